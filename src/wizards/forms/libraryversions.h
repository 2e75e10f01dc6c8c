#pragma once

#include <QString>

#include <vector>

// A library's version as the running program sees it, under the key the credits text names it by.
struct TLibraryVersion
{
    QString Key;     // "QT", "QSCINTILLA", "PCRE2", "LIBZIP", "MIGEMO"
    QString Version;
};

// The versions of the libraries loaded now (not those the program was built against, where the
// library can tell).
std::vector<TLibraryVersion> RunningLibraryVersions(bool migemoLoaded);
