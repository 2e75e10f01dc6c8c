#include "folderdialog.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace {

class TNameOnlyIconProvider : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo &info) const override
    {
        return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    QString type(const QFileInfo &info) const override
    {
        return info.isDir() ? QStringLiteral("フォルダ") : QStringLiteral("ファイル");
    }
};

} // namespace

QString AskFolder(QWidget *parent, const QString &title, const QString &start)
{
    TNameOnlyIconProvider icons;
    QFileDialog dialog(parent, title, start);
    dialog.setObjectName(QStringLiteral("folderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
