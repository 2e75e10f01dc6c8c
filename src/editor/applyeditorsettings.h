#pragma once

class QsciScintilla;
struct TAppSettings;

// Applies the [Editor] options to one text pane (when a document window is created).
void ApplyEditorSettings(QsciScintilla &pane, const TAppSettings &settings);
