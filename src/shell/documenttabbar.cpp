/*
 * Keeps a tab bar in step with the document windows of an MDI area. Each tab stores its window as
 * tab data, so IndexOf and WindowAt map between tabs and windows by a linear search, and the tab
 * text is the file-name part of the caption. Two connections keep the current tab and the active
 * window in step, each checking first so that the pair does not keep setting each other. A
 * window's destroyed signal removes its tab, and the right-click menu closes the clicked tab's
 * window.
 */
#include "documenttabbar.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>

namespace {

QIcon ModifiedIcon()
{
    // Drawn once, on first use, and shared by every modified tab: a 10 by 10 transparent pixmap
    // with a filled 8-pixel circle inset by one pixel.
    static const QIcon icon = [] {
        QPixmap pixmap(10, 10);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xd0, 0x40, 0x30));
        painter.drawEllipse(QRectF(1, 1, 8, 8));
        return QIcon(pixmap);
    }();
    return icon;
}

// Only the last path part is shown: a caption of /work/setup.iss gives setup.iss, and the full
// name goes to the tooltip instead.
QString TabCaption(const QString &caption) { return QFileInfo(caption).fileName(); }

} // namespace

TDocumentTabBar::TDocumentTabBar(QMdiArea *area, QWidget *parent)
    : QToolBar(QStringLiteral("タブバー"), parent), m_area(area)
{
    setObjectName(QStringLiteral("TBXToolWindow1"));
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    setMovable(true);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("EditTab"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(m_tabs);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Activates only when the area's active window differs, so a tab change caused by
        // subWindowActivated does not set the same window again.
        if (QMdiSubWindow *window = WindowAt(index); window && m_area->activeSubWindow() != window)
            m_area->setActiveSubWindow(window);
    });
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // A window with no tab, such as one activated before AddWindow ran, gives -1 and leaves
        // the current tab as it is.
        if (const int index = IndexOf(window); index >= 0)
            m_tabs->setCurrentIndex(index);
    });
    connect(m_tabs, &QTabBar::customContextMenuRequested, this, &TDocumentTabBar::ShowTabMenu);
}

void TDocumentTabBar::AddWindow(QMdiSubWindow *window, const QString &caption, const QString &hint)
{
    const QSignalBlocker blocker(m_tabs); // the window is shown and activated by its opener
    const int index = m_tabs->addTab(TabCaption(caption));
    // Stored as a QObject pointer so that RemoveWindow can match it from destroyed, which passes
    // only a QObject.
    m_tabs->setTabData(index, QVariant::fromValue(static_cast<QObject *>(window)));
    m_tabs->setTabToolTip(index, hint);
    connect(window, &QObject::destroyed, this, &TDocumentTabBar::RemoveWindow);
}

void TDocumentTabBar::SetCaption(QMdiSubWindow *window, const QString &caption, const QString &hint)
{
    if (const int index = IndexOf(window); index >= 0) {
        m_tabs->setTabText(index, TabCaption(caption));
        m_tabs->setTabToolTip(index, hint);
    }
}

void TDocumentTabBar::SetModified(QMdiSubWindow *window, bool modified)
{
    if (const int index = IndexOf(window); index >= 0)
        m_tabs->setTabIcon(index, modified ? ModifiedIcon() : QIcon());
}

int TDocumentTabBar::IndexOf(const QMdiSubWindow *window) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).value<QObject *>() == window)
            return i;
    return -1;
}

QMdiSubWindow *TDocumentTabBar::WindowAt(int index) const
{
    // Out-of-range indices, including the -1 that tabAt gives for a point past the last tab, give
    // null.
    if (index < 0 || index >= m_tabs->count())
        return nullptr;
    return static_cast<QMdiSubWindow *>(m_tabs->tabData(index).value<QObject *>());
}

void TDocumentTabBar::RemoveWindow(QObject *window)
{
    // The area picks the next active window itself (and may be in its own destructor), so
    // removing the tab must not activate a window through the tab bar.
    const QSignalBlocker blocker(m_tabs);
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).value<QObject *>() == window) {
            m_tabs->removeTab(i);
            return;
        }
}

void TDocumentTabBar::ShowTabMenu(const QPoint &position)
{
    QMdiSubWindow *window = WindowAt(m_tabs->tabAt(position));
    if (!window)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("tabMenu"));
    QAction *close = menu.addAction(QStringLiteral("閉じる"));
    connect(close, &QAction::triggered, window, &QMdiSubWindow::close);
    if (m_closeAll)
        menu.addAction(m_closeAll);
    menu.exec(m_tabs->mapToGlobal(position));
}
