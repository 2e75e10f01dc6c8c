/*
 * Shows a dialog that lists a zip package's entries and packs them on a worker thread. `Output`
 * picks the target (asking with a save dialog when the package has none) and disables the buttons.
 * It then starts the thread, whose progress callbacks are posted queued back to this window.
 * `OnPacked` joins the thread, beeps, emits `Packed` and closes the dialog. While a worker exists,
 * `reject` does nothing and the destructor joins it.
 */
#include "rovideredeform.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "quietfiledialog.h"

namespace {

QString FromUtf8(const std::string &text) { return QString::fromStdString(text); }

} // namespace

// Sizes scale with the width. For example, 120×320 gives a folder 84 wide and 63 high at x 18, y
// 102.4, and a label 20 px high.
QPixmap RovIdurEdePicture(int width, int height)
{
    // The gradient fill covers the whole pixmap, so its uninitialised contents never show.
    QPixmap picture(width, height);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, height);
    band.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
    band.setColorAt(1, QColor(0x6f, 0xa8, 0xdc));
    painter.fillRect(picture.rect(), band);

    // A folder with a zip fastener down its front.
    const qreal w = width * 0.7, h = w * 0.75;
    const qreal x = (width - w) / 2, y = height * 0.32;
    QPainterPath tab;
    tab.addRoundedRect(QRectF(x, y - h * 0.12, w * 0.42, h * 0.2), 4, 4);
    painter.fillPath(tab, QColor(0xe0, 0xa8, 0x30));
    QPainterPath body;
    body.addRoundedRect(QRectF(x, y, w, h), 6, 6);
    QLinearGradient folder(0, y, 0, y + h);
    folder.setColorAt(0, QColor(0xff, 0xd8, 0x6a));
    folder.setColorAt(1, QColor(0xe8, 0xae, 0x2c));
    painter.fillPath(body, folder);
    painter.setPen(QPen(QColor(0x8a, 0x5a, 0x10), 1.5));
    painter.drawPath(body);
    const qreal cx = x + w / 2;
    painter.setPen(Qt::NoPen);
    // Two staggered columns of 4×3 teeth every 6 px, stopping 14 px short of the folder's bottom
    // to leave room for the slider drawn at `y + h - 16`.
    for (qreal ty = y + 4; ty < y + h - 14; ty += 6) {
        painter.setBrush(QColor(0x50, 0x50, 0x58));
        painter.drawRect(QRectF(cx - 5, ty, 4, 3));
        painter.drawRect(QRectF(cx + 1, ty + 3, 4, 3));
    }
    painter.setBrush(QColor(0xc8, 0xc8, 0xd0));
    painter.drawRoundedRect(QRectF(cx - 5, y + h - 16, 10, 12), 2, 2);

    QFont font = painter.font();
    font.setBold(true);
    // Text is never smaller than 12 px, however narrow the picture.
    font.setPixelSize(std::max(12, width / 6));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, y + h + 12, width, font.pixelSize() * 2), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("ZIP"));
    return picture;
}

TRovIdurEdeForm::TRovIdurEdeForm(TZipPackage package, QWidget *parent)
    : QDialog(parent), m_package(std::move(package))
{
    setObjectName(QStringLiteral("RovIdurEdeForm"));
    setWindowTitle(QStringLiteral("RovIdurEdeTool"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(RovIdurEdePicture(120, 320));
    picture->setAlignment(Qt::AlignTop);

    auto *heading = new QLabel(QStringLiteral("RovIdurEdeツールへようこそ"), this);
    heading->setObjectName(QStringLiteral("Heading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("EntryList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("名前"), QStringLiteral("出力位置"), QStringLiteral("出力名")});
    // The list only shows entries; nothing can be selected.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->header()->setStretchLastSection(true);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    // The maximum is at least 1, because a 0..0 range would make the bar a busy indicator for an
    // empty package.
    m_progress->setRange(0, std::max<int>(1, static_cast<int>(m_package.Entries.Items.size())));
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_output = new QPushButton(QStringLiteral("出力(&N)"), this);
    m_output->setObjectName(QStringLiteral("OutputButton"));
    m_output->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(m_output, &QPushButton::clicked, this, &TRovIdurEdeForm::Output);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_output);
    buttons->addWidget(m_cancel);
    auto *right = new QVBoxLayout;
    right->addWidget(heading);
    right->addWidget(m_list, 1);
    right->addWidget(m_progress);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);

    FillList();
    resize(620, 360);
}

TRovIdurEdeForm::~TRovIdurEdeForm()
{
    // The thread reports to this window: it ends before the window goes.
    if (m_worker && m_worker->joinable())
        m_worker->join();
}

void TRovIdurEdeForm::FillList()
{
    const TZipEntries &entries = m_package.Entries;
    for (size_t i = 0; i < entries.Items.size(); ++i) {
        const TInnoSetupItem &item = *entries.Items[i];
        const bool named = ZipEntryHas(item, "Name");
        auto *row = new QTreeWidgetItem(m_list);
        // Entries that have a Name show it; the others show their Source.
        row->setText(0, FromUtf8(ZipEntryValue(item, named ? "Name" : "Source")));
        row->setText(1, FromUtf8(ZipEntryValue(item, "DestDir")));
        row->setText(2, FromUtf8(ZipEntryValue(item, "DestName")));
    }
    // Sized after all rows exist, so the columns fit the longest text.
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
}

void TRovIdurEdeForm::SetZipPath(const QString &path)
{
    // Stored in the local file-name encoding; a path set here makes `Output` skip the save dialog.
    m_package.ZipPath = QFile::encodeName(path).toStdString();
}

void TRovIdurEdeForm::Output()
{
    // A second click while packing is ignored.
    if (m_worker)
        return;
    // The buttons are not re-enabled, since the dialog closes when packing ends or the save dialog
    // is cancelled.
    m_output->setEnabled(false);
    m_cancel->setEnabled(false);
    QString target = QFile::decodeName(QByteArray::fromStdString(m_package.ZipPath));
    if (target.isEmpty()) {
        QFileDialog dialog(this, QStringLiteral("名前を付けて保存"));
        dialog.setObjectName(QStringLiteral("saveDialog"));
        PrepareFileDialog(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Zip(*.zip)"));
        dialog.setDefaultSuffix(QStringLiteral("zip"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            // Nothing is packed; the window closes as after packing.
            emit Packed(false);
            // This `reject` reaches `QDialog::reject`, because no worker has been started yet.
            reject();
            return;
        }
        target = dialog.selectedFiles().constFirst();
    }

    const std::string zip = QFile::encodeName(target).toStdString();
    // The callbacks run on the packing thread; each one reaches this window queued.
    TZipPackProgress progress;
    progress.EntryDone = [this](size_t done, size_t count) {
        QMetaObject::invokeMethod(
            this, [this, done, count] { OnEntryDone(static_cast<int>(done), static_cast<int>(count)); },
            Qt::QueuedConnection);
    };
    progress.Writing = [this](double fraction) {
        // Rounds the 0..1 fraction to whole percent, e.g. 0.456 → 45.6 + 0.5 = 46.1 → 46.
        const int percent = static_cast<int>(fraction * 100 + 0.5);
        QMetaObject::invokeMethod(this, [this, percent] { OnWriting(percent); }, Qt::QueuedConnection);
    };
    progress.Log = [this](const std::string &line) {
        const QString text = FromUtf8(line);
        QMetaObject::invokeMethod(this, [this, text] { emit LogLine(text); }, Qt::QueuedConnection);
    };
    // The path and the callbacks are copied into the thread; `m_package` is reached through
    // `this`.
    m_worker = std::make_unique<std::thread>([this, zip, progress] {
        const bool written = m_package.Pack(zip, progress);
        // The thread's last act is posting its result; `OnPacked` then joins and clears
        // `m_worker`.
        QMetaObject::invokeMethod(this, [this, written] { OnPacked(written); }, Qt::QueuedConnection);
    });
}

// The Cancel button and Escape both come here, so neither closes the window while packing runs.
void TRovIdurEdeForm::reject()
{
    if (!m_worker)
        QDialog::reject();
}

void TRovIdurEdeForm::OnEntryDone(int done, int count)
{
    // The range is reset from the packer's count on every call, replacing the entry count set in
    // the constructor.
    m_progress->setRange(0, std::max(1, count));
    m_progress->setValue(done);
}

void TRovIdurEdeForm::OnWriting(int percent)
{
    // When writing starts, the bar switches from counting entries to a percent scale.
    if (m_progress->maximum() != 100)
        m_progress->setRange(0, 100);
    m_progress->setValue(percent);
}

void TRovIdurEdeForm::OnPacked(bool written)
{
    // Clearing `m_worker` lets `reject` close the dialog again and keeps the destructor from
    // joining a finished thread.
    if (m_worker) {
        m_worker->join();
        m_worker.reset();
    }
    QApplication::beep();
    emit Packed(written);
    accept();
}
