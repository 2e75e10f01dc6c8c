#include "windowcommands.h"

#include "commandregistry.h"
#include "editor.h"
#include "mainform.h"
#include "shellcommands.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

TWindowCommands::TWindowCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    auto on = [this, &commands](const char *name, auto handler) {
        connect(commands.Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    QMdiArea *area = m_form.MdiArea();
    on("aaTate", [this] { TileSideBySide(); });
    on("aaYoko", [this] { TileAboveEachOther(); });
    on("aaCasc", [this] { Cascade(); });
    on("aaNext", [area] { area->activateNextSubWindow(); });
    on("aaBack", [area] { area->activatePreviousSubWindow(); });
    on("aaWndTate2", [this] {
        if (TEditor *editor = m_form.ActiveEditor())
            editor->Split(Qt::Vertical);
    });
    on("aaWndYoko2", [this] {
        if (TEditor *editor = m_form.ActiveEditor())
            editor->Split(Qt::Horizontal);
    });
    on("aaBunKaijyo", [this] {
        if (TEditor *editor = m_form.ActiveEditor())
            editor->Unsplit();
    });
    int kind = 0;
    for (const char *name : PageCommandNames()) {
        on(name, [this, kind] { ShowPage(kind); });
        ++kind;
    }
}

// The windows that arranging moves: every one that is not minimised, in opening order.
QList<QMdiSubWindow *> TWindowCommands::ArrangedWindows() const
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_form.MdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (!window->isMinimized())
            windows.append(window);
    return windows;
}

void TWindowCommands::TileSideBySide() { Tile(Qt::Horizontal); }
void TWindowCommands::TileAboveEachOther() { Tile(Qt::Vertical); }

// Our own cascade: QMdiArea's sizes the windows by their size hints, and a document window's
// page tabs ask for more than the area's width, so the windows ran past its right edge.
void TWindowCommands::Cascade()
{
    QMdiArea *area = m_form.MdiArea();
    const QList<QMdiSubWindow *> windows = ArrangedWindows();
    if (windows.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    const int step = std::max(8, area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()));
    // Past a few windows the offsets would eat the area: start again at the top left.
    const int perRun = std::clamp(std::min(space.width(), space.height()) / 2 / step, 1, count);
    const QSize size(std::max(space.width() - step * (perRun - 1), space.width() / 2),
                     std::max(space.height() - step * (perRun - 1), space.height() / 2));
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows[i];
        if (window->isMaximized())
            window->showNormal();
        const int offset = step * (i % perRun);
        window->setGeometry(QRect(QPoint(offset, offset), size));
        window->raise();
    }
    // The document the user was in stays in front.
    if (QMdiSubWindow *active = area->activeSubWindow())
        active->raise();
}

void TWindowCommands::ShowPage(int kind)
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    if (kind == 0)
        editor->ShowScriptPage();
    else
        editor->ShowSectionPage(kind);
}

// Lays the windows that are not minimised out in one row (side by side) or one column.
void TWindowCommands::Tile(Qt::Orientation orientation)
{
    QMdiArea *area = m_form.MdiArea();
    const QList<QMdiSubWindow *> windows = ArrangedWindows();
    if (windows.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows[i];
        if (window->isMaximized())
            window->showNormal();
        QRect cell;
        if (orientation == Qt::Horizontal) {
            const int left = space.width() * i / count;
            cell = QRect(left, 0, space.width() * (i + 1) / count - left, space.height());
        } else {
            const int top = space.height() * i / count;
            cell = QRect(0, top, space.width(), space.height() * (i + 1) / count - top);
        }
        window->setGeometry(cell);
    }
}
