#include "messageforms.h"

#include "scriptstrings.h"

namespace {

// The text a script sets for this identifier appears on the wizard's bevel, and the
// language files leave it out.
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
