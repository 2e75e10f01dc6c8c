#include "commandlinefiles.h"

#include <QDir>
#include <QFileInfo>

#include "paths.h"

QStringList CommandLineFiles(const QStringList &fileArguments)
{
    QStringList files;
    for (const QString &argument : fileArguments) {
        if (argument.isEmpty())
            continue;
        const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(argument));
        files.append(QString::fromStdString(LongPathName(absolute.toStdString())));
    }
    return files;
}

QStringList ExistingFiles(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        // Whatever is there but a folder goes: the running instance tells the user why it
        // will not open a FIFO or a device, rather than it vanishing here.
        const QFileInfo info(path);
        if (info.exists() && !info.isDir())
            files.append(path);
    }
    return files;
}
