#pragma once

#include <QString>

// The user's words for why a file could not be read or written: an errno value or a
// refusal of the file-reading layer ("アクセスが拒否されました").
QString FileErrorText(int error);

// The message shown when the file at path could not be loaded into a document: a refused
// file is named with the reason it is refused, any other failure as a failed read.
QString LoadFailureMessage(const QString &path, int error);
