#pragma once

class TInnoSetupInstallation;

// Opens the compiler's help file (TInnoSetupInstallation::HelpFile) with the desktop's
// viewer; there is no keyword navigation. False when there is no help file or the desktop
// refused it.
bool OpenInnoSetupHelp(const TInnoSetupInstallation &installation);
