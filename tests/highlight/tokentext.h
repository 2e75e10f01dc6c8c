#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scripthighlighter.h"

// Tokens as "kind'text'" joined by blanks, the form the test tables are written in.
inline std::string TokenText(std::string_view line, const std::vector<TSynToken> &tokens)
{
    std::string text;
    for (const auto &token : tokens) {
        if (!text.empty())
            text += ' ';
        text += TScriptHighlighter::KindName(token);
        text += '\'';
        text += line.substr(token.Start, token.Length);
        text += '\'';
    }
    return text;
}
