/*
 * Builds the properties dialog. The constructor reads the path once through QFileInfo and
 * QStorageInfo and lays out one selectable label per caption through AddRow; each label's object
 * name is its caption, so Value can find it again. A folder's size row starts as a placeholder,
 * and StartCounting walks the tree with CountAt on a detached thread. The result comes back to the
 * GUI thread as a queued call that fills that row and clears the counting flag. The thread holds a
 * copy of the shared stop flag and a guarded pointer, so a result that arrives after the dialog is
 * closed or gone is dropped.
 */
#include "filepropertiesform.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Totals gathered by CountAt. Bytes are the st_size of non-folders. Files counts every non-folder
// entry, links, devices and FIFOs included. Folders counts the folders below the start, not the
// start itself.
struct TCount
{
    qint64 Bytes = 0;
    qint64 Files = 0;
    qint64 Folders = 0;
};

// Adds up what lies below the folder open at dirFd, links not followed.
void CountAt(int dirFd, TCount &count, const std::atomic<bool> &stop)
{
    // fdopendir takes over dirFd, and the closedir at the end closes it; the descriptor has to be
    // closed by hand only when fdopendir fails.
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        // The flag is checked once per entry, so a stop takes effect after the current entry, and
        // every deeper call sees it too and unwinds.
        if (stop)
            break;
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // Entries that vanish or cannot be examined are skipped and not counted.
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            ++count.Folders;
            // A folder that cannot be opened is still counted as a folder, but its contents are
            // not; the recursive call takes over the child descriptor and closes it.
            const int child = ::openat(dirFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                CountAt(child, count, stop);
        } else {
            ++count.Files;
            // st_size is the apparent size, not the blocks used, and a file with several hard
            // links is counted once per name.
            count.Bytes += info.st_size;
        }
    }
    ::closedir(dir);
}

// Nine letters in owner, group, other order; e.g. mode 0754 gives "rwxr-xr--". QFile's permissions
// carry no setuid, setgid or sticky bit, so those never show.
QString PermissionText(const QFileInfo &info)
{
    const QFile::Permissions p = info.permissions();
    QString text;
    const std::pair<QFile::Permission, char> bits[] = {
        {QFile::ReadOwner, 'r'}, {QFile::WriteOwner, 'w'}, {QFile::ExeOwner, 'x'},
        {QFile::ReadGroup, 'r'}, {QFile::WriteGroup, 'w'}, {QFile::ExeGroup, 'x'},
        {QFile::ReadOther, 'r'}, {QFile::WriteOther, 'w'}, {QFile::ExeOther, 'x'},
    };
    for (const auto &[bit, letter] : bits)
        text += (p & bit) ? QChar::fromLatin1(letter) : u'-';
    return text;
}

} // namespace

// Exact count with the locale's grouping, and from 1024 bytes up a rounded size in parentheses;
// e.g. 512 gives only "512 バイト".
QString SizeText(qint64 bytes)
{
    const QLocale locale;
    QString text = locale.toString(bytes) + QStringLiteral(" バイト");
    if (bytes >= 1024)
        text += QStringLiteral(" (") + locale.formattedDataSize(bytes) + u')';
    return text;
}

TFilePropertiesForm::TFilePropertiesForm(const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FilePropertiesForm"));
    const QFileInfo info(path);
    // A root such as "/" has an empty fileName, so the whole path stands in for the title and the
    // name.
    setWindowTitle(QStringLiteral("%1 のプロパティ").arg(info.fileName().isEmpty() ? path : info.fileName()));
    auto *layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    layout->addLayout(m_form);

    const QStorageInfo volume(path);
    // The path is a volume's root when it compares equal to the mount point QStorageInfo reports.
    // Such a folder is not counted, and the volume rows are added below.
    const bool isRoot = volume.isValid() && QDir(volume.rootPath()) == QDir(path);
    AddRow(QStringLiteral("名前"), info.fileName().isEmpty() ? path : info.fileName());
    AddRow(QStringLiteral("場所"), info.path());
    QString type;
    if (info.isSymLink())
        type = QStringLiteral("シンボリックリンク (%1)").arg(info.symLinkTarget());
    else
        // Contents are looked at only in regular files that say they hold something: a read of
        // /proc/kmsg, a FIFO or a device would wait for ever.
        type = QMimeDatabase()
                   .mimeTypeForFile(info, info.isFile() && info.size() > 0 ? QMimeDatabase::MatchDefault
                                                                           : QMimeDatabase::MatchExtension)
                   .comment();
    AddRow(QStringLiteral("種類"), type);
    if (info.isDir()) {
        // m_size is kept so that the counting thread's result can replace the placeholder later.
        m_size = AddRow(QStringLiteral("サイズ"), QStringLiteral("計算中..."));
        if (!isRoot)
            StartCounting(path);
        else
            m_size->setText(QStringLiteral("-"));
    } else {
        AddRow(QStringLiteral("サイズ"), SizeText(info.size()));
    }
    AddRow(QStringLiteral("更新日時"), QLocale().toString(info.lastModified(), QLocale::LongFormat));
    AddRow(QStringLiteral("アクセス許可"), PermissionText(info));
    AddRow(QStringLiteral("所有者"), info.owner() + u':' + info.group());
    if (isRoot) {
        AddRow(QStringLiteral("ファイルシステム"), QString::fromLatin1(volume.fileSystemType()));
        AddRow(QStringLiteral("容量"), SizeText(volume.bytesTotal()));
        AddRow(QStringLiteral("空き領域"), SizeText(volume.bytesAvailable()));
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The thread stops with the dialog, whichever way it closes.
    connect(this, &QDialog::finished, this, [this] { m_stop->store(true); });
}

// The counting thread is detached and may outlive the dialog; setting the shared flag makes it
// stop walking and drop its result.
TFilePropertiesForm::~TFilePropertiesForm() { m_stop->store(true); }

QLabel *TFilePropertiesForm::AddRow(const QString &caption, const QString &value)
{
    auto *label = new QLabel(value, this);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Value looks the row up by this name with findChild.
    label->setObjectName(caption);
    m_form->addRow(caption + QStringLiteral(":"), label);
    return label;
}

QString TFilePropertiesForm::Value(const QString &caption) const
{
    const auto *label = findChild<QLabel *>(caption);
    return label ? label->text() : QString();
}

void TFilePropertiesForm::StartCounting(const QString &folder)
{
    m_counting = true;
    // The thread gets copies of the flag and a guarded pointer, never this, because the dialog may
    // be gone by the time the thread runs or reports.
    const std::shared_ptr<std::atomic<bool>> stop = m_stop;
    QPointer<TFilePropertiesForm> self(this);
    // The path is encoded on the GUI thread, in the file-name encoding that open expects.
    const QByteArray native = QFile::encodeName(folder);
    std::thread([stop, self, native] {
        TCount count;
        const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            CountAt(fd, count, *stop);
        // A stopped walk has only partial totals, which are not shown.
        if (*stop)
            return;
        // The call is queued to the application object, so the label changes on the GUI thread.
        // The flag and pointer are checked again there because the dialog may have closed or been
        // deleted while the call waited.
        QMetaObject::invokeMethod(
            qApp,
            [stop, self, count] {
                if (*stop || !self)
                    return;
                self->m_counting = false;
                self->m_size->setText(SizeText(count.Bytes) +
                                      QStringLiteral("\n%1 個のファイル、%2 個のフォルダ").arg(count.Files).arg(count.Folders));
            },
            Qt::QueuedConnection);
    }).detach();
}
