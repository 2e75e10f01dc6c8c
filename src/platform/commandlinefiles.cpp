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
        if (QFileInfo(path).isFile())
            files.append(path);
    }
    return files;
}
