#pragma once

#include <string>

class TEditPane;
struct TAppSettings;

// Applies the [Editor] options to one text pane (when a document window is created):
// wrapping, the option flags that the control has, scroll width, caret shapes, tab width,
// font, colours and gutter. The pane's lexer, when it has one, takes the font and colours.
void ApplyEditorSettings(TEditPane &pane, const TAppSettings &settings);

// base with every key read anew from folder's Setting.ini (a missing file or key gives the
// key's default; a file that cannot be read leaves base as it is).
TAppSettings FreshEditorSettings(const std::string &folder, const TAppSettings &base);
