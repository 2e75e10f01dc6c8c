/*
 * Gathers the version of each library the program uses, keyed as the credits text names them.
 * PCRE2 and libzip are asked at run time. QScintilla gives its build-time string, and Migemo
 * reports only whether it is loaded.
 */
#include "libraryversions.h"

#include <Qsci/qsciglobal.h>
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <zip.h>

std::vector<TLibraryVersion> RunningLibraryVersions(bool migemoLoaded)
{
    // Zeroed, so the string is empty if PCRE2 writes nothing.
    char pcre2Version[64] = {};
    pcre2_config(PCRE2_CONFIG_VERSION, pcre2Version);
    return {
        {QStringLiteral("QT"), QString::fromLatin1(qVersion())},
        // The text control's library offers no run-time query; this is the version built with.
        {QStringLiteral("QSCINTILLA"), QStringLiteral(QSCINTILLA_VERSION_STR)},
        {QStringLiteral("PCRE2"), QString::fromLatin1(pcre2Version)},
        {QStringLiteral("LIBZIP"), QString::fromLatin1(zip_libzip_version())},
        {QStringLiteral("MIGEMO"), migemoLoaded ? QStringLiteral("読み込み済み") : QStringLiteral("未読み込み")},
    };
}
