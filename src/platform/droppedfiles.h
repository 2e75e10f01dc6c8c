#pragma once

#include <QStringList>

class QMimeData;

// The local files among the URLs of dropped data, in order; other URLs are left out.
QStringList LocalFilesFromMimeData(const QMimeData *data);
