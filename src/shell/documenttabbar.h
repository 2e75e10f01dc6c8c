#pragma once

#include <QToolBar>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;

// The tab bar of the document windows: one tab per window, captioned with the file-name
// part of the window's caption, its hint the document's file name. Clicking a tab shows its
// window; the tab follows the active window and goes when its window closes.
class TDocumentTabBar : public QToolBar
{
    Q_OBJECT
public:
    TDocumentTabBar(QMdiArea *area, QWidget *parent = nullptr);

    QTabBar *Tabs() const { return m_tabs; }

    // Adds the window's tab as the last one.
    void AddWindow(QMdiSubWindow *window, const QString &caption, const QString &hint);
    void SetCaption(QMdiSubWindow *window, const QString &caption, const QString &hint);
    void SetModified(QMdiSubWindow *window, bool modified);
    int IndexOf(const QMdiSubWindow *window) const;
    QMdiSubWindow *WindowAt(int index) const;

    // The menu of a tab: "閉じる" closes that tab's window; closeAll is the command that
    // closes every window.
    void SetCloseAllAction(QAction *closeAll) { m_closeAll = closeAll; }

private:
    void RemoveWindow(QObject *window);
    void ShowTabMenu(const QPoint &position);

    QMdiArea *m_area = nullptr;
    QTabBar *m_tabs = nullptr;
    QAction *m_closeAll = nullptr;
};
