#pragma once

#include <QColor>

#include "inivalue.h"

class QPalette;

// A colour of the settings files as Qt draws it: red in the low byte, or with the top bit
// set a system colour, taken from the palette's nearest role. clNone gives an invalid
// QColor.
QColor ToQColor(TColor color, const QPalette &palette);
