#pragma once

#include <QString>

class QWidget;

// A folder chosen in a QFileDialog made for one use (object name "folderDialog"), starting at
// start; empty when cancelled.
QString AskFolder(QWidget *parent, const QString &title, const QString &start);
