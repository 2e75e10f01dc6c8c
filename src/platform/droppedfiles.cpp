/*
 * Turns dropped data into local file paths, skipping absent data, non-file URLs and URLs whose
 * local path comes out empty.
 */
#include "droppedfiles.h"

#include <QMimeData>
#include <QUrl>

QStringList LocalFilesFromMimeData(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.append(url.toLocalFile());
    }
    return files;
}
