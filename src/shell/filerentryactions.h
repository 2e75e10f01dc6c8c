#pragma once

#include <QStringList>

class QWidget;
class TMainForm;

// What the file panel and its context menu do to entries on disk, with the user told of
// every failure (path and reason) and the open documents kept in step.

// Scripts (.iss, .isl, .isi) open in the editor, other files with their default application.
void OpenEntries(TMainForm &form, const QStringList &paths);
bool IsScriptFile(const QString &path);

// Asks "新しい名前" and renames path. Refused: an empty or unchanged answer (silently), a
// name holding "/" or being "." or "..", a name that exists. Open documents of the file, or
// of files inside a renamed folder, take the new name (caption, tab, recent files).
void AskRenameEntry(TMainForm &form, QWidget *parent, const QString &path);

// Moves each path to the trash, or deletes it for good; documents of removed files stay open
// and are marked modified, so that their text can still be saved.
void TrashEntries(TMainForm &form, QWidget *parent, const QStringList &paths);
void DeleteEntries(TMainForm &form, QWidget *parent, const QStringList &paths);

// Copies each path beside itself ("<name> - コピー", ...).
void DuplicateEntries(QWidget *parent, const QStringList &paths);

// The path relative to the folder of document (".." steps, backslashes, as script lines
// write paths); the full path when document is empty.
QString RelativePathForScript(const QString &path, const QString &document);
