/*
 * Lets the user open an .ico, .exe, .dll or .ocx file, through a file dialog, by dropping it or by
 * path, and shows each icon in it under its index. LoadFile rebuilds the shared model from
 * LoadIcons and IconPixmap. A list view and a tree view show that model through one selection
 * model, and SetViewStyle switches between them. Choose, reached by double-click or Return, stores
 * the chosen index and accepts the dialog.
 */
#include "iconviewform.h"

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "droppedfiles.h"
#include "iconpixmaps.h"
#include "quietfiledialog.h"
#include "winicons.h"

namespace {

// This role holds an icon's index as an int; Choose reads the index from here, not from the item
// text.
constexpr int kIndexRole = Qt::UserRole + 1;

} // namespace

TIconViewForm::TIconViewForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("簡易アイコンビュワー"));
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_open = toolBar->addAction(QStringLiteral("開く"), this, &TIconViewForm::Open);
    toolBar->addSeparator();
    m_styleGroup = new QActionGroup(this);
    m_styleGroup->setExclusive(true);
    const QString captions[] = {QStringLiteral("大きなアイコン"), QStringLiteral("小さなアイコン"),
                                QStringLiteral("一覧表示"), QStringLiteral("レポート表示")};
    // The loop needs the style values to run from 0 to 3 in caption order, because they index both
    // captions and m_styles.
    for (int style = LargeIcons; style <= ReportStyle; ++style) {
        QAction *action = toolBar->addAction(captions[style]);
        action->setCheckable(true);
        m_styleGroup->addAction(action);
        // Each action passes its own style, so the exclusive group and m_style stay in step.
        connect(action, &QAction::triggered, this, [this, style] { SetViewStyle(TViewStyle(style)); });
        m_styles[style] = action;
    }
    layout->addWidget(toolBar);

    m_model = new QStandardItemModel(this);
    // One list view for the three icon styles, a table of one column for the report; both show
    // the same icons and share the selection.
    m_list = new QListView;
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_report = new QTreeView;
    m_report->setModel(m_model);
    // Sharing the list's selection model keeps the current selection when the style switches to
    // the report and back.
    m_report->setSelectionModel(m_list->selectionModel());
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->header()->hide();
    m_report->setIconSize(QSize(16, 16));
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_report);
    layout->addWidget(m_stack, 1);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_report)}) {
        // The filter takes Return and Enter from both views; see eventFilter.
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this, &TIconViewForm::Choose);
    }

    m_status = new QStatusBar;
    m_status->setSizeGripEnabled(false);
    m_status->showMessage(QStringLiteral("ﾚﾃﾞｨ"));
    layout->addWidget(m_status);

    SetViewStyle(LargeIcons);
    // The keys choose among the icons from the start, not among the tool buttons.
    m_list->setFocus();
    resize(480, 340);
}

std::optional<int> TIconViewForm::ChooseIcon(QWidget *parent, const QString &path)
{
    TIconViewForm form(parent);
    // An empty path opens the viewer empty, waiting for 開く or a drop.
    if (!path.isEmpty())
        form.LoadFile(path);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.ChosenIndex();
}

QAbstractItemView *TIconViewForm::CurrentView() const
{
    return m_style == ReportStyle ? static_cast<QAbstractItemView *>(m_report) : m_list;
}

void TIconViewForm::SetViewStyle(TViewStyle style)
{
    m_style = style;
    m_styles[style]->setChecked(true);
    switch (style) {
    case LargeIcons:
        m_list->setViewMode(QListView::IconMode);
        m_list->setFlow(QListView::LeftToRight);
        m_list->setIconSize(QSize(32, 32));
        m_list->setGridSize(QSize(64, 56));
        break;
    case SmallIcons:
        m_list->setViewMode(QListView::ListMode);
        m_list->setFlow(QListView::LeftToRight);
        m_list->setIconSize(QSize(16, 16));
        m_list->setGridSize(QSize(72, 22));
        break;
    case ListStyle:
        m_list->setViewMode(QListView::ListMode);
        m_list->setFlow(QListView::TopToBottom);
        m_list->setIconSize(QSize(16, 16));
        m_list->setGridSize(QSize(72, 22));
        break;
    case ReportStyle:
        // The report keeps its own 16-pixel tree view, and the list's settings stay as they were.
        break;
    }
    // Both icon styles and the list wrap, each in its direction.
    m_list->setWrapping(true);
    QWidget *view = CurrentView();
    // Focus moves to the new view only if the old one had it, so switching style does not take
    // focus from another widget that holds it.
    const bool hadFocus = m_stack->currentWidget() && m_stack->currentWidget()->hasFocus();
    m_stack->setCurrentWidget(view);
    if (hadFocus)
        view->setFocus();
}

bool TIconViewForm::LoadFile(const QString &path)
{
    // The model is cleared first, so a failed load leaves an empty list and no chosen index.
    m_model->clear();
    m_chosen.reset();
    std::string error;
    // encodeName gives the path in the local file-system encoding, which LoadIcons takes as bytes.
    const auto file = LoadIcons(QFile::encodeName(path).toStdString(), error);
    if (!file) {
        ShowStatus(QStringLiteral("アイコンを読み込めませんでした: %1 (%2)").arg(path, QString::fromStdString(error)));
        return false;
    }
    for (std::size_t index = 0; index < file->Icons.size(); ++index) {
        QIcon icon;
        // Each icon carries a 32-pixel and a 16-pixel picture, so the large icon view and the
        // 16-pixel styles each draw one at their own size.
        icon.addPixmap(IconPixmap(*file, file->Icons[index], 32));
        icon.addPixmap(IconPixmap(*file, file->Icons[index], 16));
        // For example, the third icon of a file shows as "2" and stores 2 under kIndexRole.
        auto *item = new QStandardItem(icon, QString::number(index));
        item->setData(int(index), kIndexRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    ShowStatus(path);
    return true;
}

void TIconViewForm::ShowStatus(const QString &text)
{
    // A long path does not fit the bar; the tip shows it whole.
    m_status->showMessage(text);
    m_status->setToolTip(text);
}

void TIconViewForm::Open()
{
    QFileDialog dialog(this, QStringLiteral("開く"));
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile mode allows only one file, so selectedFiles holds at most that file.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("対応ファイル(*.ico *.exe *.dll *.ocx)"), QStringLiteral("すべてのファイル(*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    LoadFile(dialog.selectedFiles().constFirst());
}

void TIconViewForm::Choose(const QModelIndex &index)
{
    // An invalid index is ignored; otherwise the index comes from kIndexRole, not from the row.
    if (!index.isValid())
        return;
    m_chosen = index.data(kIndexRole).toInt();
    accept();
}

void TIconViewForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying at least one local file are accepted; anything else gets no drop.
    if (!LocalFilesFromMimeData(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TIconViewForm::dropEvent(QDropEvent *event)
{
    // For example, dropping a.ico and then b.txt loads both in turn. If b.txt fails, LoadFile has
    // already cleared the model, so the list ends up empty with the error shown in the status bar.
    const QStringList files = LocalFilesFromMimeData(event->mimeData());
    if (files.isEmpty())
        return;
    // One after the other: the last one stays shown.
    for (const QString &file : files)
        LoadFile(file);
    event->acceptProposedAction();
}

bool TIconViewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const auto *view = qobject_cast<QAbstractItemView *>(watched);
            if (view && view->currentIndex().isValid())
                Choose(view->currentIndex());
            // Return and Enter are consumed even without a current item, so they never reach the
            // dialog's own handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
