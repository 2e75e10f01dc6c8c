#pragma once

#include <QString>

class QWidget;

// A folder chosen in a QFileDialog made for one use (object name "folderDialog"), starting at
// start; empty when cancelled. The dialog tells files and folders apart by their names and
// types alone: the stock dialog reads the head of every file it shows to guess its kind, and
// a file such as /proc/kmsg or a FIFO then holds the whole program up.
QString AskFolder(QWidget *parent, const QString &title, const QString &start);
