#pragma once

#include <QString>

#include <string>

#include "settingsfile.h"

// The command-line switches that register or remove a file association instead of starting.
enum class TStartSwitch
{
    None,
    SetIss, // "-setiss"
    SetIsl, // "-setisl"
    DelIss, // "-deliss"
    DelIsl, // "-delisl"
};

// The switch named by the first argument, compared without regard to case.
TStartSwitch ParseStartSwitch(const QString &firstArgument);

// Runs the association operation of a switch (None does nothing) for the program file
// programPath, on the folders of the environment.
TFileResult RunStartSwitch(TStartSwitch startSwitch, const std::string &programPath);
