#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The open and save dialogs of the document commands. Each is a QFileDialog made for one
// use (object names "openDialog" and "saveDialog"), so tests can answer it like any other
// modal dialog when native dialogs are switched off.

// Save as an .iss script; empty when cancelled. suggested: the name to start from.
QString AskSaveFileName(QWidget *parent, const QString &suggested);
// Save as a text file (.txt by default); empty when cancelled.
QString AskSaveTextFileName(QWidget *parent);
// Several files, in the dialog's order; empty when cancelled.
QStringList AskOpenFileNames(QWidget *parent, const QString &folder);
// One existing file, starting at start (a file or folder); empty when cancelled.
// filters: "caption (patterns)" entries in order.
QString AskOpenFileName(QWidget *parent, const QStringList &filters, const QString &start);
