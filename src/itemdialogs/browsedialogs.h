#pragma once

#include <QString>

class QWidget;

// The file dialogs of the directive forms and the item dialogs. They are Qt's own dialogs rather than the
// desktop's, so that they look and behave the same everywhere. Each returns the chosen
// native path, or an empty string when cancelled.

// A folder, starting at start (native; a missing folder starts at its nearest parent).
QString BrowseForFolder(QWidget *parent, const QString &title, const QString &start);
// An existing file, filter as Qt writes it ("対応ファイル(*.txt *.rtf)").
QString BrowseForOpenFile(QWidget *parent, const QString &filter, const QString &start,
                          const QString &title = QStringLiteral("開く"));
// A file name to write.
QString BrowseForSaveFile(QWidget *parent, const QString &filter, const QString &start);

// The native place a browse for a field should start at: the field's script path made
// native, a relative one taken from baseFolder; empty when there is nothing to start from.
QString BrowseStart(const QString &fieldText, const QString &baseFolder);
