#pragma once

#include <QIcon>
#include <QString>

// The picture of a command: the desktop's icon theme's picture of exactly that freedesktop
// name when the theme has one, otherwise the program's own picture of the name (null when
// it has none either).
QIcon CommandIcon(const QString &name);
