/*
 * Gives each entry section a dialog class of its own by binding the shared TItemDialog to that
 * section's data function as a template argument. The class adds only a constructor, and the
 * aliases name one class per section.
 */
#pragma once

#include "filesform.h"
#include "itemdialog.h"
#include "itemformdata.h"

// The dialog of one entry section: the shared base on that section's data.
template <const TItemDialogData &(*DataOf)()>
class TItemForm : public TItemDialog
{
public:
    // The data function is called once, here, and the base keeps a reference to its result. It
    // must therefore return a reference to data that outlives the dialog, not to a temporary.
    explicit TItemForm(TItemDialogContext context, QWidget *parent = nullptr)
        : TItemDialog(DataOf(), std::move(context), parent)
    {
    }
};

using TTypesForm = TItemForm<&TypesFormData>;
using TComponentsForm = TItemForm<&ComponentsFormData>;
using TTasksForm = TItemForm<&TasksFormData>;
using TDirsForm = TItemForm<&DirsFormData>;
using TIconsForm = TItemForm<&IconsFormData>;
using TIniForm = TItemForm<&IniFormData>;
using TInstallDeleteForm = TItemForm<&InstallDeleteFormData>;
using TUninstallDeleteForm = TItemForm<&UninstallDeleteFormData>;
using TLanguagesForm = TItemForm<&LanguagesFormData>;
using TRegistryForm = TItemForm<&RegistryFormData>;
using TRunForm = TItemForm<&RunFormData>;
using TUninstallRunForm = TItemForm<&UninstallRunFormData>;
