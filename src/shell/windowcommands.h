#pragma once

#include <QList>
#include <QObject>

class QMdiArea;
class QMdiSubWindow;
class TCommandRegistry;
class TMainForm;

// The Window menu and the page commands: arranging the document windows, moving between
// them, splitting the active document's text, and showing one of its pages.
class TWindowCommands : public QObject
{
    Q_OBJECT
public:
    TWindowCommands(TMainForm &form, TCommandRegistry &commands);

    // Side by side (vertical tiling) or one above the other.
    void TileSideBySide();
    void TileAboveEachOther();
    void Cascade();
    void ShowPage(int kind);

private:
    QList<QMdiSubWindow *> ArrangedWindows() const;
    void Tile(Qt::Orientation orientation);

    TMainForm &m_form;
};
