#pragma once

#include <string_view>

#include "messagedialog.h"

const TMessageDialogData &MessagesFormData();
const TMessageDialogData &CustomMessagesFormData();
// The dialog of a key/value section by its header; nullptr for any other section.
const TMessageDialogData *MessageDialogFor(std::string_view header);

// The dialog of the [Messages] entries.
class TMessagesForm : public TMessageDialog
{
    Q_OBJECT
public:
    explicit TMessagesForm(TMessageDialogContext context, QWidget *parent = nullptr)
        : TMessageDialog(MessagesFormData(), std::move(context), parent)
    {
    }
};

// The dialog of the [CustomMessages] entries.
class TCustomMessagesForm : public TMessageDialog
{
    Q_OBJECT
public:
    explicit TCustomMessagesForm(TMessageDialogContext context, QWidget *parent = nullptr)
        : TMessageDialog(CustomMessagesFormData(), std::move(context), parent)
    {
    }
};
