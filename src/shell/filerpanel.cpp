/*
 * Builds the filer dock: one bottom tab whose page holds the drive box with the favourites and
 * desktop buttons, a vertical splitter with the folder list above the file list, and the mask box.
 * Navigation runs through signals: the drive box's Changed sets the folder list's drive, and the
 * folder list's Changed reaches FolderChanged, which loads its directory into the model and sets
 * the drive box to match. The mask box's text feeds the model's masks. Activating a row opens a
 * folder in the folder list or emits FileActivated for a file. The mask box stays empty and the
 * delegate has no colours until ApplySettings runs.
 */
#include "filerpanel.h"

#include "appsettings.h"
#include "filelistdelegate.h"
#include "filelistmodel.h"
#include "qtcolor.h"
#include "zqdrivecombobox.h"
#include "zqfilelistbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Turns a settings colour into a QColor, resolved against the panel's palette.
QColor RuleColour(TColor colour, const QPalette &palette) { return ToQColor(colour, palette); }

} // namespace

TFilerPanel::TFilerPanel(QAction *desktopAction, QMenu *fileMenu, QWidget *parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("TBXDockablePanel2"));
    setWindowTitle(QStringLiteral("ファイラバー"));

    auto *tabs = new QTabWidget(this);
    tabs->setTabPosition(QTabWidget::South);
    auto *page = new QWidget(tabs);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto *top = new QHBoxLayout;
    top->setSpacing(2);
    m_drives = new TZQDriveComboBox(page);
    m_drives->setObjectName(QStringLiteral("DriveComboBox"));
    top->addWidget(m_drives, 1);
    // Parented to the panel and left empty here; FavouritesMenu() hands it out.
    m_favouritesMenu = new QMenu(this);
    m_favouritesMenu->setObjectName(QStringLiteral("FavouritesMenu"));
    m_favourites = new QToolButton(page);
    m_favourites->setObjectName(QStringLiteral("FavouritesButton"));
    m_favourites->setToolTip(QStringLiteral("お気に入りを開く"));
    const QIcon bookmarks = QIcon::fromTheme(QStringLiteral("bookmarks"));
    // Falls back to a standard style icon when the icon theme has no "bookmarks".
    m_favourites->setIcon(bookmarks.isNull() ? style()->standardIcon(QStyle::SP_DirLinkIcon) : bookmarks);
    m_favourites->setMenu(m_favouritesMenu);
    // A click opens the menu at once, because the button has no action of its own.
    m_favourites->setPopupMode(QToolButton::InstantPopup);
    m_favourites->setAutoRaise(true);
    top->addWidget(m_favourites);
    m_desktop = new QToolButton(page);
    m_desktop->setObjectName(QStringLiteral("DesktopButton"));
    m_desktop->setDefaultAction(desktopAction);
    // The action itself gets the fallback icon, so every widget showing desktopAction shows it
    // too.
    if (desktopAction->icon().isNull())
        desktopAction->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    m_desktop->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_desktop->setAutoRaise(true);
    top->addWidget(m_desktop);
    layout->addLayout(top);

    m_splitter = new QSplitter(Qt::Vertical, page);
    m_folders = new TZQFileListBox(m_splitter);
    m_folders->setObjectName(QStringLiteral("FolderList"));
    // The model is a child of the panel, not of the view; the delegate below holds it by
    // reference.
    m_model = new TFileListModel(this);
    m_files = new QListView(m_splitter);
    m_files->setObjectName(QStringLiteral("FileList"));
    m_files->setModel(m_model);
    m_delegate = new TFileListDelegate(*m_model, m_files);
    m_files->setItemDelegate(m_delegate);
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Uniform item sizes and batched layout spare the view from measuring every row of a large
    // folder.
    m_files->setUniformItemSizes(true);
    m_files->setLayoutMode(QListView::Batched);
    m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_files->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_files->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view reports the position in viewport coordinates, so it is mapped from the viewport;
    // fileMenu is held as a raw pointer and must outlive the panel.
    connect(m_files, &QWidget::customContextMenuRequested, this, [this, fileMenu](const QPoint &position) {
        fileMenu->exec(m_files->viewport()->mapToGlobal(position));
    });
    m_splitter->addWidget(m_folders);
    m_splitter->addWidget(m_files);
    // Extra height is shared one part to the folder list and two parts to the file list.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 2);
    layout->addWidget(m_splitter, 1);

    m_masks = new QComboBox(page);
    m_masks->setObjectName(QStringLiteral("MaskBox"));
    layout->addWidget(m_masks);

    tabs->addTab(page, QStringLiteral("ファイル"));
    setWidget(tabs);

    // Folder list to model, drive box to folder list, masks to model, activated rows to Activate.
    connect(m_folders, &TZQFileListBox::Changed, this, &TFilerPanel::FolderChanged);
    connect(m_drives, &TZQDriveComboBox::Changed, m_folders, &TZQFileListBox::SetDrive);
    connect(m_masks, &QComboBox::currentTextChanged, m_model, &TFileListModel::SetMasks);
    connect(m_files, &QAbstractItemView::activated, this, &TFilerPanel::Activate);
}

// Rebuilds the delegate's colours against the panel's current palette and replaces the mask box's
// entries.
void TFilerPanel::ApplySettings(const TAppSettings &settings)
{
    const QPalette palette = this->palette();
    TFilerColours colours;
    colours.ReadOnly = RuleColour(settings.cReadOnly, palette);
    colours.Hidden = RuleColour(settings.cHidde, palette);
    colours.System = RuleColour(settings.cSys, palette);
    colours.Exe = RuleColour(settings.cExe, palette);
    colours.Editor = RuleColour(settings.cEditor, palette);
    colours.Directory = RuleColour(settings.cDirectory, palette);
    colours.SelLine = RuleColour(settings.cSelLine, palette);
    m_delegate->SetColours(colours);

    QStringList masks;
    for (const std::string &mask : settings.Masks)
        masks.append(QString::fromStdString(mask));
    // With no masks in the settings there are two default entries, and the first one becomes
    // current.
    if (masks.isEmpty())
        masks = {QStringLiteral("*.iss;*.isl;*.isi;"), QStringLiteral("*.*")};
    // Signals stay blocked while the box is cleared and refilled, so SetMasks does not run for
    // each passing text; it runs once below with the final choice.
    m_masks->blockSignals(true);
    m_masks->clear();
    m_masks->addItems(masks);
    m_masks->setCurrentIndex(0);
    m_masks->blockSignals(false);
    m_model->SetMasks(m_masks->currentText());
    // The view is repainted so that the new colours show without a reload.
    m_files->viewport()->update();
}

void TFilerPanel::ShowFolder(const QString &folder)
{
    // Only the folder list is told; the model and the drive box follow through its Changed signal,
    // which reaches FolderChanged.
    m_folders->ChangeDirectory(folder);
}

// Comes from the model, so it is the folder last loaded into the list.
QString TFilerPanel::Folder() const { return m_model->Folder(); }

void TFilerPanel::FolderChanged()
{
    // The model loads first, then the drive box is set to the folder list's drive.
    m_model->SetFolder(m_folders->Directory());
    m_drives->SetDrive(m_folders->Drive());
}

void TFilerPanel::Activate(const QModelIndex &index)
{
    const TFileListItem item = m_model->Item(index);
    // A row whose item has no name does nothing.
    if (item.Name.isEmpty())
        return;
    // Covers ".." as well, whose path is handed to the folder list as it is.
    if (item.IsFolder) {
        // ".." shows the parent; the folder list cleans the path.
        m_folders->ChangeDirectory(item.FullPath);
        return;
    }
    emit FileActivated(item);
}

std::vector<TFileListItem> TFilerPanel::SelectedItems() const
{
    // The selection model gives no fixed order, so the rows are sorted to list order.
    QModelIndexList rows = m_files->selectionModel()->selectedIndexes();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    std::vector<TFileListItem> items;
    for (const QModelIndex &index : rows)
        items.push_back(m_model->Item(index));
    return items;
}

bool TFilerPanel::HasCurrent() const
{
    const QModelIndex current = m_files->currentIndex();
    // An index of another model counts as no current entry.
    return current.isValid() && current.model() == m_model;
}

TFileListItem TFilerPanel::CurrentItem() const
{
    // A default item when there is no current entry.
    return HasCurrent() ? m_model->Item(m_files->currentIndex()) : TFileListItem{};
}

int TFilerPanel::EntryCount() const { return m_model->rowCount(); }
