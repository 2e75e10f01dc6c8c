/*
 * Browses a templates folder tree in icon mode. ShowFolder rebuilds the model from one directory,
 * giving each item its path and a folder flag in custom roles; OpenSelected reads them back to
 * enter a folder or to close the dialog and pass the files to the callback. m_root limits how far
 * ".." leads up, and m_folder is the folder shown, where new folders and dropped files go. Drag
 * events arrive both at the dialog and, through the event filter, at the list's viewport; both go
 * through HandleDrop.
 */
#include "tempform.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "noreplacecopy.h"
#include "quietfiledialog.h"

namespace {

// Roles above Qt::UserRole, so they do not clash with the display and decoration roles the view
// reads.
constexpr int PathRole = Qt::UserRole + 1;
constexpr int FolderRole = Qt::UserRole + 2;

// Keeps only local file URLs. A null MIME object or one without URLs gives an empty list, which
// HandleDrop takes as nothing to accept.
QStringList LocalFiles(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

} // namespace

// The root is cleaned so that ShowFolder's comparison against the cleaned m_folder matches, e.g.
// "a/b/" becomes "a/b".
TTempForm::TTempForm(const QString &root, std::function<void(const QString &)> openTemplate, QWidget *parent)
    : QDialog(parent), m_root(QDir::cleanPath(root)), m_openTemplate(std::move(openTemplate))
{
    setObjectName(QStringLiteral("TempForm"));
    setWindowTitle(QStringLiteral("テンプレート"));
    resize(520, 380);
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);

    m_model = new QStandardItemModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("TemplateList"));
    m_list->setViewMode(QListView::IconMode);
    // Icon mode would let the icons be dragged about; they keep their places in the grid.
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setIconSize(QSize(32, 32));
    // Long names wrap under their icon instead of being cut short.
    m_list->setGridSize(QSize(104, 84));
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setModel(m_model);
    m_list->setAcceptDrops(true);
    m_list->viewport()->setAcceptDrops(true);
    // The viewport, not the view, receives the drag events over the list; the filter routes them
    // to HandleDrop.
    m_list->viewport()->installEventFilter(this);
    layout->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
    m_newFolder = new QPushButton(QStringLiteral("新規フォルダ"), this);
    m_newFolder->setObjectName(QStringLiteral("NewFolderButton"));
    m_open = new QPushButton(QStringLiteral("開く(&O)"), this);
    m_open->setObjectName(QStringLiteral("OpenButton"));
    m_open->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_newFolder);
    buttons->addStretch(1);
    buttons->addWidget(m_open);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    auto *status = new QLabel(QStringLiteral("ファイルの追加はエクスプローラからのドラッグドロップで追加できます。"), this);
    status->setObjectName(QStringLiteral("StatusLine"));
    status->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(status);

    connect(m_newFolder, &QPushButton::clicked, this, &TTempForm::AskNewFolder);
    connect(m_open, &QPushButton::clicked, this, &TTempForm::OpenSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            OpenSelected();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TTempForm::UpdateOpen);

    // mkpath also succeeds when the folder already exists, so a missing root is created and the
    // dialog opens on it.
    QDir().mkpath(m_root);
    ShowFolder(m_root);
}

void TTempForm::ShowFolder(const QString &folder)
{
    m_folder = QDir::cleanPath(folder);
    m_model->clear();
    // Icons by kind: under a desktop's icon theme the stock provider reads the head of every
    // file listed.
    const TNameOnlyIconProvider &icons = SharedFileIconProvider();
    // Only below the root is ".." offered, pointing at the parent: for root/A/B it leads to
    // root/A. The comparison ignores case.
    if (m_folder.compare(m_root, Qt::CaseInsensitive) != 0) {
        auto *parent = new QStandardItem(icons.icon(QFileIconProvider::Folder), QStringLiteral(".."));
        parent->setData(QFileInfo(m_folder).path(), PathRole);
        parent->setData(true, FolderRole);
        m_model->appendRow(parent);
    }
    // Hidden and system entries are listed too; "." and ".." are left out because the parent entry
    // above is built by hand.
    QFileInfoList entries = QDir(m_folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Folders come before files, then names in order without regard to case; stable_sort keeps the
    // directory order of names that compare equal.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        if (a.isDir() != b.isDir())
            return a.isDir();
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    });
    for (const QFileInfo &entry : entries) {
        // Folders show their whole name: a dot in a folder's name starts no extension.
        const QString caption = entry.isDir() ? entry.fileName() : entry.completeBaseName();
        auto *item = new QStandardItem(icons.icon(entry), caption);
        item->setData(entry.absoluteFilePath(), PathRole);
        item->setData(entry.isDir(), FolderRole);
        item->setToolTip(entry.fileName());
        m_model->appendRow(item);
    }
    // The model was cleared, so the selection is gone and this disables "開く(&O)".
    UpdateOpen();
}

QStringList TTempForm::EntryPaths() const
{
    QStringList paths;
    for (int row = 0; row < m_model->rowCount(); ++row)
        paths << m_model->item(row)->data(PathRole).toString();
    return paths;
}

void TTempForm::OpenSelected()
{
    // selectedIndexes comes in the order of selection; sorted by row, the first folder in list
    // order wins and files open in list order.
    QList<QModelIndex> selected = m_list->selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    if (selected.isEmpty())
        return;
    for (const QModelIndex &index : selected) {
        // Any selected folder, ".." included, means navigation; the selected files are ignored
        // then.
        if (index.data(FolderRole).toBool()) {
            ShowFolder(index.data(PathRole).toString());
            return;
        }
    }
    QStringList files;
    for (const QModelIndex &index : selected)
        files << index.data(PathRole).toString();
    // The dialog closes before the callback opens the files; their paths have been gathered
    // beforehand.
    accept();
    for (const QString &file : files)
        m_openTemplate(file);
}

bool TTempForm::CreateFolder(const QString &typed)
{
    // Backslashes count as separators too: "a\b" becomes "a/b". A leading slash is refused, as is
    // any ".." step; empty steps, as in "a//b", are dropped.
    QString name = typed;
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    const QStringList steps = name.split(u'/', Qt::SkipEmptyParts);
    if (steps.isEmpty() || steps.contains(QStringLiteral("..")))
        return false;
    // mkpath creates every missing step and also returns true when the folder already exists; the
    // list is refreshed either way.
    const bool made = QDir(m_folder).mkpath(steps.join(u'/'));
    ShowFolder(m_folder);
    return made;
}

void TTempForm::AskNewFolder()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("フォルダ名"), QStringLiteral("新規フォルダの名前を指定してください"),
                                               QLineEdit::Normal, QString(), &ok);
    // A cancelled or empty entry does nothing; the result of CreateFolder is not reported.
    if (ok && !name.isEmpty())
        CreateFolder(name);
}

void TTempForm::AddFiles(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo source(path);
        // Folders and other non-files among the dropped paths are skipped.
        if (!source.isFile())
            continue;
        const QString target = m_folder + u'/' + source.fileName();
        // Both paths are converted with QFile::encodeName to the local 8-bit encoding the store
        // function takes.
        StoreCopyNoReplace(QFile::encodeName(target).toStdString(), QFile::encodeName(source.absoluteFilePath()).toStdString());
    }
    ShowFolder(m_folder);
}

void TTempForm::UpdateOpen()
{
    m_open->setEnabled(m_list->selectionModel()->hasSelection());
}

bool TTempForm::HandleDrop(QEvent *event)
{
    // Enter and move events are accepted only when local files are carried; otherwise they are
    // ignored but still reported as handled, so the list view does not treat them itself.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!LocalFiles(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths = LocalFiles(drop->mimeData());
        // A drop without local files is returned as unhandled, so the default handling still sees
        // it.
        if (paths.isEmpty())
            return false;
        drop->acceptProposedAction();
        AddFiles(paths);
        return true;
    }
    default:
        return false;
    }
}

bool TTempForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport's events are examined; everything else goes to the default filter.
    if (watched == m_list->viewport() && HandleDrop(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Drags over the rest of the dialog go through the same handling as those over the list.
void TTempForm::dragEnterEvent(QDragEnterEvent *event) { HandleDrop(event); }
void TTempForm::dragMoveEvent(QDragMoveEvent *event) { HandleDrop(event); }
void TTempForm::dropEvent(QDropEvent *event) { HandleDrop(event); }
