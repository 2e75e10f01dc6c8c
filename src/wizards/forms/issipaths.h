#pragma once

#include <functional>

#include <QString>

// How the ISSI dialogs turn a chosen file into the text of a field: ForScript writes a native
// path as the script's lines write paths (relative to the script's base); BaseFolder is the
// native folder relative fields are read against (empty for an untitled script).
struct TIssiPaths
{
    std::function<QString(const QString &nativePath)> ForScript;
    QString BaseFolder;
};

// A filter written "caption|pattern|caption|pattern" as Qt's file dialog takes it.
QString IssiQtFilter(QStringView filter);
