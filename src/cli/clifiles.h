#pragma once

#include <optional>
#include <string>

#include "linelist.h"

// A script file as the command line edits it: its lines and how to write them back.
struct TCliScript
{
    TStringLineList Lines;
    std::string LineEnd = "\r\n";
    bool FinalLineEnd = true;
};

// Reads a script; on failure returns nothing and sets error to a message for the user.
std::optional<TCliScript> ReadCliScript(const std::string &path, std::string &error);
// Writes it back in place through a temporary file and a rename.
bool WriteCliScript(const std::string &path, const TCliScript &script, std::string &error);
// The whole text as the model's text operations take it.
std::string ScriptText(const TCliScript &script);
