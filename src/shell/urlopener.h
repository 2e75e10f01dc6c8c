#pragma once

#include <QDesktopServices>
#include <QUrl>

#include <functional>

// Hands a file, folder or web address to the desktop's handler. Tests put a recorder in its
// place, so that no viewer or browser starts.
using TUrlOpener = std::function<bool(const QUrl &url)>;

inline TUrlOpener DesktopUrlOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}
