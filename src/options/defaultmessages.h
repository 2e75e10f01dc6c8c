#pragma once

#include <string>
#include <vector>

// A message identifier of the compiler's Default.isl with its default text (UTF-8).
struct TDefaultMessage
{
    std::string Identifier;
    std::string Text;
};

// The identifiers of the [Messages] and [CustomMessages] sections of a language file, in
// file order, each with its default text.
struct TDefaultMessages
{
    std::vector<TDefaultMessage> Messages;
    std::vector<TDefaultMessage> CustomMessages;
};

// Reads the file as INI text in whatever encoding it is kept (UTF-8 or a code page): comment
// lines and commented-out keys are skipped, a later duplicate of an identifier is ignored
// (as an INI reader reads the first). A missing or unreadable file gives empty lists.
TDefaultMessages ReadDefaultMessages(const std::string &path);
