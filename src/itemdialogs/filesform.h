#pragma once

#include "itemdialog.h"

// The data of the [Files] dialog: its tabs, fields, flag boxes and orders.
const TItemDialogData &FilesFormData();

// The dialog of the [Files] entries.
class TFilesForm : public TItemDialog
{
    Q_OBJECT
public:
    explicit TFilesForm(TItemDialogContext context, QWidget *parent = nullptr)
        : TItemDialog(FilesFormData(), std::move(context), parent)
    {
    }
};
