/*
 * Shows the print component's pages in a QPrintPreviewWidget, with a toolbar of page and zoom
 * commands above it and a status bar of page and scale below it. The widget asks for its pages
 * through paintRequested, which the printer draws into the QPrinter handed over. Each page move,
 * zoom change, regenerated preview and show of the dialog ends in Refresh, which enables the
 * commands by position and rewrites both panels.
 */
#include "previewform.h"

#include <QAction>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "scriptprinter.h"

TPreviewForm::TPreviewForm(TScriptPrinter &printer, QWidget *parent) : QDialog(parent), m_printer(printer)
{
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    resize(760, 800);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);
    m_view = new QPrintPreviewWidget(&printer, this);
    layout->addWidget(m_view, 1);
    auto *status = new QStatusBar(this);
    m_pagePanel = new QLabel(status);
    m_scalePanel = new QLabel(status);
    status->addWidget(m_pagePanel);
    status->addWidget(m_scalePanel);
    layout->addWidget(status);

    // PrintTo draws the whole document into the printer the widget hands over; this runs whenever
    // the preview is regenerated.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *target) { m_printer.PrintTo(target); });
    // A regenerated preview can change the page count, so the commands and panels are brought up
    // to date.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &TPreviewForm::Refresh);

    // The action is returned so that those whose enabled state Refresh changes can be kept in
    // members.
    const auto add = [this, bar](const QString &caption, auto handler) {
        QAction *action = bar->addAction(caption);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(QStringLiteral("印刷"), [this] { accept(); });
    bar->addSeparator();
    m_first = add(QStringLiteral("最初へ"), [this] { m_view->setCurrentPage(1); Refresh(); });
    // Refresh disables this command on page 1, so it never asks for page 0.
    m_previous = add(QStringLiteral("前へ"), [this] { m_view->setCurrentPage(CurrentPage() - 1); Refresh(); });
    m_next = add(QStringLiteral("次へ"), [this] { m_view->setCurrentPage(CurrentPage() + 1); Refresh(); });
    m_last = add(QStringLiteral("最後へ"), [this] { m_view->setCurrentPage(PageCount()); Refresh(); });
    bar->addSeparator();
    add(QStringLiteral("拡大"), [this] { ZoomIn(); });
    m_zoomOut = add(QStringLiteral("縮小"), [this] { ZoomOut(); });
    add(QStringLiteral("等倍"), [this] { SetScale(100); });
    bar->addSeparator();
    add(QStringLiteral("閉じる"), [this] { reject(); });

    // Clicks on the page zoom; they reach the page view's viewport.
    for (auto *view : m_view->findChildren<QGraphicsView *>())
        view->viewport()->installEventFilter(this);
    // Switches the widget to a custom zoom of 1.0 and fills the panels before the first show.
    SetScale(100);
}

int TPreviewForm::CurrentPage() const
{
    return m_view->currentPage();
}

int TPreviewForm::PageCount() const
{
    return m_view->pageCount();
}

QAction *TPreviewForm::Command(const QString &caption) const
{
    for (QAction *action : findChildren<QAction *>()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

void TPreviewForm::ZoomIn()
{
    // Steps of 20 percent, with no upper bound here.
    SetScale(m_scale + 20);
}

void TPreviewForm::ZoomOut()
{
    // From 100 the steps are 80, 60, 40 and 20; at 20 the command is refused and Refresh disables
    // 縮小.
    if (m_scale > 20)
        SetScale(m_scale - 20);
}

void TPreviewForm::SetScale(int scale)
{
    // Kept at 1 or more so the zoom factor never reaches 0; 150 gives a factor of 1.5.
    m_scale = std::max(1, scale);
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(m_scale / 100.0);
    Refresh();
}

void TPreviewForm::Refresh()
{
    const int page = CurrentPage();
    const int count = PageCount();
    // With 3 pages, page 1 disables the first two commands and page 3 disables the last two.
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
    m_zoomOut->setEnabled(m_scale > 20);
    m_pagePanel->setText(QStringLiteral("%1/%2").arg(page).arg(count));
    m_scalePanel->setText(QStringLiteral("%1%").arg(m_scale));
}

bool TPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            ZoomIn();
        else
            ZoomOut();
        // Every press is consumed here, so the viewport itself never sees it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Regenerates the pages with the printer's current settings before showing them.
    m_view->updatePreview();
    Refresh();
}
