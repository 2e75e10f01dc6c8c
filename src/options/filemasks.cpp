/*
 * Converts the mask list between its text form, one entry a line, and a vector.
 */
#include "filemasks.h"

#include "settingsfile.h"
#include "textlines.h"

std::vector<std::string> DefaultFileMasks()
{
    return {"*.iss;*.isl;*.isi;", "*.*"};
}

std::vector<std::string> ParseFileMasks(std::string_view text)
{
    return SplitLines(text);
}

std::string FormatFileMasks(const std::vector<std::string> &masks)
{
    std::string text;
    for (const auto &mask : masks) {
        // Line breaks become spaces so each entry reads back as one line.
        for (char c : mask)
            text += (c == '\r' || c == '\n') ? ' ' : c;
        text += SettingsLineEnd;
    }
    return text;
}
