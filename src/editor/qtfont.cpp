/*
 * Copies onto the given font only the stored fields that are present and usable: a non-empty
 * family, a positive point size, and all four style flags.
 */
#include "qtfont.h"

#include "fontgroup.h"
#include "fontstyle.h"

QFont QtFontOf(const TFontGroupValues &stored, QFont font)
{
    if (stored.Name && !stored.Name->empty())
        font.setFamily(QString::fromStdString(*stored.Name));
    if (stored.Size && *stored.Size > 0)
        font.setPointSize(*stored.Size);
    if (stored.Style) {
        font.setBold(*stored.Style & fsBold);
        font.setItalic(*stored.Style & fsItalic);
        font.setUnderline(*stored.Style & fsUnderline);
        font.setStrikeOut(*stored.Style & fsStrikeOut);
    }
    return font;
}
