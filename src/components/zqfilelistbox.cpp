/*
 * Implements the folder list view. ChangeDirectory resolves a path, BuildDirRows produces the
 * rows, and Rebuild installs them, selects the folder's own row and emits Changed. The private
 * delegate draws each row indented by level, with a folder or file image and a colour from
 * TextColorOf, and sizes it from RowWidth and RowHeight. Enter and double-click open a folder row;
 * the first show lists the starting folder, and font changes rebuild the rows.
 */
#include "zqfilelistbox.h"

#include "zqdirmodel.h"
#include "zqdirrows.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws the rows by the list's own rules: indentation by level, an image before the name,
// the attribute colours.
class TZQDirDelegate : public QStyledItemDelegate
{
public:
    explicit TZQDirDelegate(TZQFileListBox &box) : QStyledItemDelegate(&box), m_box(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TZQDirItem *item = m_box.Rows().Item(index.row());
        if (!item)
            return;
        const QRect row = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &palette = m_box.palette();
        painter->save();
        painter->fillRect(row, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
        if (selected) {
            QStyleOptionFocusRect focus;
            focus.rect = row;
            focus.state = QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
            focus.backgroundColor = palette.color(QPalette::Highlight);
            m_box.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, &m_box);
        }
        // The image is drawn ending at x, and the name begins ImageMargin+1 past x. With
        // LeftMargin 20, LevelMargin 10 and level 2, x is 40 and a 16-pixel image covers 24 to 40.
        const int x = row.left() + m_box.LeftMargin() + item->Level * m_box.LevelMargin();
        const QPixmap image = item->IsFolder ? m_box.FolderImage() : m_box.FileImage();
        if (!image.isNull()) {
            // deviceIndependentSize keeps the image at its logical size on high-density screens.
            const QSize size = image.deviceIndependentSize().toSize();
            painter->drawPixmap(x - size.width(), row.top() + (row.height() - size.height()) / 2, image);
        }
        // A row without an attribute colour takes the highlight's text colour when selected,
        // so that it stays readable on the highlight.
        QColor text = m_box.TextColorOf(*item);
        if (selected && text == palette.color(QPalette::Text))
            text = palette.color(QPalette::HighlightedText);
        painter->setPen(text);
        painter->setFont(m_box.font());
        const QRect textRect(x + m_box.ImageMargin() + 1, row.top(), row.right() - x, row.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->Name);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const TZQDirItem *item = m_box.Rows().Item(index.row());
        return {item ? m_box.RowWidth(*item) : 0, m_box.RowHeight()};
    }

private:
    TZQFileListBox &m_box;
};

QPixmap StandardImage(QStyle::StandardPixmap kind, const QWidget *widget)
{
    return widget->style()->standardIcon(kind, nullptr, widget).pixmap(16, 16);
}

} // namespace

TZQFileListBox::TZQFileListBox(QWidget *parent) : QListView(parent), m_model(new TZQDirModel(this))
{
    setModel(m_model);
    setItemDelegate(new TZQDirDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The application's own folder is the starting folder, but nothing is listed before the first
    // show.
    m_directory = QCoreApplication::applicationDirPath();
    m_folderImage = StandardImage(QStyle::SP_DirIcon, this);
    m_fileImage = StandardImage(QStyle::SP_FileIcon, this);
}

// An empty path lists the root.
void TZQFileListBox::ChangeDirectory(const QString &path)
{
    // The full form: relative paths against the current folder, "." and ".." resolved.
    const QString full = path.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(QDir::current().absoluteFilePath(path));
    const QFileInfo info(full);
    // A path that is not an existing folder is stored as given, unresolved, and the list is
    // emptied. Changed is not emitted, and m_drive keeps its old value.
    if (!info.isDir()) {
        m_directory = path;
        m_model->SetItems({});
        return;
    }
    m_directory = full;
    Rebuild();
}

void TZQFileListBox::SetDrive(const QString &root)
{
    // Nothing happens when there is no folder, no root, or the root is already the current
    // folder's volume. Otherwise the list moves to the volume's mount point and leaves the current
    // folder.
    if (m_directory.isEmpty() || root.isEmpty() || m_drive == root)
        return;
    ChangeDirectory(root);
}

void TZQFileListBox::Rebuild()
{
    QCollator collator(locale());
    // Names are compared case-sensitively, by the widget's locale.
    collator.setCaseSensitivity(Qt::CaseSensitive);
    TZQDirRows rows = BuildDirRows(m_directory, m_fileListUp, m_sort, collator);
    m_shown = true;
    // The normalised path replaces the requested one, so after a rebuild m_directory has no
    // doubled or trailing slashes.
    m_directory = rows.Directory;
    // m_drive is the mount point that holds the folder, which SetDrive compares against.
    m_drive = QStorageInfo(m_directory).rootPath();
    m_model->SetItems(std::move(rows.Items));
    // Selected is never below 0 here, since the root row always exists; the folder's row becomes
    // current and is scrolled into view.
    if (rows.Selected >= 0) {
        const QModelIndex selected = m_model->index(rows.Selected);
        setCurrentIndex(selected);
        scrollTo(selected);
    }
    emit Changed();
}

void TZQFileListBox::SetFolderImage(const QPixmap &image)
{
    m_folderImage = image;
    viewport()->update();
}

void TZQFileListBox::SetFileImage(const QPixmap &image)
{
    m_fileImage = image;
    viewport()->update();
}

QColor TZQFileListBox::TextColorOf(const TZQDirItem &item) const
{
    QColor colour = palette().color(QPalette::Text);
    // Later rules win; a colour that is not set is no rule at all.
    const std::pair<int, const QColor *> rules[] = {
        {zqHidden, &m_hiddenColor},
        {zqReadOnly, &m_readOnlyColor},
        {zqSystem, &m_sysFileColor},
        {zqVolumeId, &m_volumeIdColor},
    };
    // Example: a hidden, read-only file with both colours set takes the read-only colour; with
    // only the hidden colour set, it takes the hidden colour.
    for (const auto &[bit, rule] : rules)
        if ((item.Attr & bit) && rule->isValid())
            colour = *rule;
    return colour;
}

// m_topMargin is added to the font height. RowWidth adds 20 pixels beyond the name, the
// indentation and the left margin.
int TZQFileListBox::RowHeight() const { return fontMetrics().height() + m_topMargin; }

int TZQFileListBox::RowWidth(const TZQDirItem &item) const
{
    return fontMetrics().horizontalAdvance(item.Name) + item.Level * m_levelMargin + m_leftMargin + 20;
}

void TZQFileListBox::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    // Rebuild sets m_shown, so a folder already listed before the first show is not listed again.
    // A failed ChangeDirectory leaves it false, and the show retries the stored path.
    if (!m_shown)
        ChangeDirectory(m_directory);
}

void TZQFileListBox::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    // Row sizes come from font metrics, so a font change rebuilds the rows. Before the first
    // listing, nothing is rebuilt.
    if (event->type() == QEvent::FontChange && m_shown)
        Rebuild();
}

void TZQFileListBox::OpenRow(const QModelIndex &index)
{
    const TZQDirItem *item = m_model->Item(index.row());
    // File rows do nothing; a path row opens that ancestor folder.
    if (item && item->IsFolder)
        ChangeDirectory(item->Path);
}

void TZQFileListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenRow(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void TZQFileListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        OpenRow(index);
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void TZQFileListBox::wheelEvent(QWheelEvent *event)
{
    // One row per notch, whatever the desktop's wheel setting says.
    m_wheelRest += event->angleDelta().y();
    // Partial deltas accumulate: two 60-unit events from a smooth wheel make one notch. The
    // remainder keeps its sign because integer division truncates toward zero, so -180 gives -1
    // notch with -60 left over.
    const int notches = m_wheelRest / 120;
    m_wheelRest %= 120;
    // A positive delta lowers the bar value by one step per notch, and with ScrollPerItem a step
    // is one row. The event is accepted, so no parent scrolls as well.
    if (notches != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - notches);
    event->accept();
}
