#pragma once

#include <QObject>

class TCommandRegistry;
class TMainForm;
class TZQMouseGestures;

// The main window's mouse gestures: the commands' [Ges] strokes registered at creation and
// again whenever the settings are applied, the stroke being drawn in the status bar, and the
// start refused unless the main window is the active one.
class TGestureController : public QObject
{
    Q_OBJECT
public:
    // Call once the settings are loaded and the status bar exists.
    TGestureController(TMainForm &form, TCommandRegistry &commands);

    TZQMouseGestures &Gestures() const { return *m_gestures; }
    // Reads [Ges] again: the switch, the stroke length, the rest and one item per command.
    void Apply();

private:
    TMainForm &m_form;
    TCommandRegistry &m_commands;
    TZQMouseGestures *m_gestures = nullptr; // a child of this object
};
