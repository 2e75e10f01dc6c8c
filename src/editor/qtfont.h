#pragma once

#include <QFont>

struct TFontGroupValues;

// font with what a stored font group sets (family, size, style); the rest stays font's own.
QFont QtFontOf(const TFontGroupValues &stored, QFont font);
