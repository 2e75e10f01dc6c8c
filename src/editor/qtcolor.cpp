#include "qtcolor.h"

#include <QPalette>

namespace {

// Indexes of the system colours the settings use, with the palette role that plays the
// same part here.
QPalette::ColorRole SystemColourRole(int index)
{
    switch (index) {
    case 1: return QPalette::Window;           // desktop
    case 2: case 13: return QPalette::Highlight; // active caption, selection
    case 5: return QPalette::Base;             // window background
    case 6: case 16: case 21: return QPalette::Dark; // frame, shadows
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 9: return QPalette::HighlightedText;  // caption text
    case 14: return QPalette::HighlightedText; // selected text
    case 15: case 4: return QPalette::Button;  // button face, menu
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 20: case 22: return QPalette::Light;  // button highlights
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

} // namespace

QColor ToQColor(TColor color, const QPalette &palette)
{
    if (color == clNone)
        return {};
    const auto bits = static_cast<std::uint32_t>(color);
    if (bits & 0x80000000u)
        return palette.color(QPalette::Active, SystemColourRole(static_cast<int>(bits & 0xFF)));
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}
