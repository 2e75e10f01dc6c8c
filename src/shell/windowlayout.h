#pragma once

#include <string>

#include "settingsfile.h"

class QMainWindow;
class QString;
class QWidget;

// The window layout file: one section per toolbar and dock widget of the main window (by
// object name), TBXMainToolBar for the menu bar's visibility, and Wnd for the window's
// bounds and Qt's own state of the bars (QtState), which alone can float a toolbar.

// Writes the layout of window into path. Sections of bars that no longer exist stay.
TFileResult SaveLayout(QMainWindow &window, const std::string &path);
// Restores the layout stored in path: QtState first, then the keys for the bars it does
// not cover, the visibility of every bar and the bounds. A missing file changes nothing;
// a missing section or key keeps what the window has.
TFileResult LoadLayout(QMainWindow &window, const std::string &path);
