#pragma once

#include "itemdialog.h"
#include "itemformdata.h"

// The dialog of the [Files] entries.
class TFilesForm : public TItemDialog
{
public:
    explicit TFilesForm(TItemDialogContext context, QWidget *parent = nullptr)
        : TItemDialog(FilesFormData(), std::move(context), parent)
    {
    }
};
