#include "quietfiledialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSize>

TNameOnlyIconProvider::TNameOnlyIconProvider()
    : m_folder(QFileIconProvider::icon(QFileIconProvider::Folder)),
      m_file(QFileIconProvider::icon(QFileIconProvider::File)),
      m_drive(QFileIconProvider::icon(QFileIconProvider::Drive))
{
}

QIcon TNameOnlyIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return m_drive;
    return info.isDir() ? m_folder : m_file;
}

QString TNameOnlyIconProvider::type(const QFileInfo &info) const
{
    // The kind comes from the stat the model has already made; nothing here opens the entry.
    if (info.isDir())
        return QStringLiteral("フォルダ");
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("リンク切れ");
    if (!info.isFile())
        return QStringLiteral("特殊ファイル");
    // By the name only: the default match would read the file when its extension is unknown
    // or shared by several types (.ts).
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    if (mime.isDefault() || mime.comment().isEmpty())
        return QStringLiteral("ファイル");
    return mime.comment();
}

TNameOnlyIconProvider &SharedFileIconProvider()
{
    // Never destroyed: at exit its icons would go after the application object and the
    // graphics they were made with.
    static auto *provider = new TNameOnlyIconProvider;
    return *provider;
}

void PrepareFileDialog(QFileDialog &dialog)
{
    // First, so that the dialog has its own widgets and model for the provider to reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&SharedFileIconProvider());
    // Qt's first size cuts the size and date columns short.
    dialog.resize(dialog.size().expandedTo(QSize(820, 500)));
}
