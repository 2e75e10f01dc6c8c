#include "messageforms.h"

#include "scriptstrings.h"

namespace {

// BeveledLabel, the text on the wizard's bevel, is offered first: it is the message scripts
// set most, and older language files lack it.
const TMessageDialogData Messages{"MessagesForm", "Messagesセクションエディタ", "[Messages]", "Messages",
                                  &TDefaultMessages::Messages, "BeveledLabel"};
const TMessageDialogData CustomMessages{"CustomMessagesForm", "CustomMessagesセクションエディタ", "[CustomMessages]",
                                        "CustomMessages", &TDefaultMessages::CustomMessages, nullptr};

} // namespace

const TMessageDialogData &MessagesFormData()
{
    return Messages;
}

const TMessageDialogData &CustomMessagesFormData()
{
    return CustomMessages;
}

const TMessageDialogData *MessageDialogFor(std::string_view header)
{
    for (const TMessageDialogData *data : {&Messages, &CustomMessages})
        if (SameName(data->Header, header))
            return data;
    return nullptr;
}
