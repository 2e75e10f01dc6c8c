#pragma once

#include <string>
#include <string_view>

class TLineList;

// The line of a [Messages] or [CustomMessages] entry: identifier "=" text, each with every CR
// and LF removed, so that the entry stays one line.
std::string MessageLine(std::string_view identifier, std::string_view text);

// Whether a message dialog may add identifier "=" text: an identifier that is not blank and
// holds no "=" (which would end it early), and a text.
bool MessageMeetsAddRule(std::string_view identifier, std::string_view text);

// Adds identifier "=" text as a new entry of the key/value section of header ("[Messages]",
// "[CustomMessages]"): the section is created when missing (before [Code] unless
// newSecCode) and the line goes in at FindInsertLine. Returns the index of the new line.
int InsertMessageLine(TLineList &lines, std::string_view header, std::string_view identifier,
                      std::string_view text, bool newSecCode = false);
