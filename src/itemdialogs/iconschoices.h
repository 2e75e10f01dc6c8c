#pragma once

// The fixed choices of the [Icons] dialog: the HotKey drop-down and the quick-setting menu
// beside Name. Bounds are part of the declarations so that a dialog's constant data can
// hold them as spans.

// The HotKey entries in the order offered: Ctrl+, Alt+ and Ctrl+Alt+ with each letter; the
// function keys alone and with those modifiers; Shift+, Ctrl+Shift+ and alt+Shift+ with each
// letter. "alt+Shift+" keeps the spelling the list has always offered.
extern const char *const IconsHotKeys[204];

// One entry of the quick-setting menu: its caption and the Name it gives the shortcut. A
// null Caption is a separator.
struct TQuickSetting
{
    const char *Caption;
    const char *Name;
};

extern const TQuickSetting IconsQuickSettings[6];
