#pragma once

#include <QStringList>

// The file arguments as absolute paths with each component spelled as stored on disk,
// in order; empty arguments are skipped. Relative names are taken against the current folder
// of this process, so a running instance opens the file that was meant.
QStringList CommandLineFiles(const QStringList &fileArguments);

// Only the paths that name something existing other than a folder, in order.
QStringList ExistingFiles(const QStringList &paths);
