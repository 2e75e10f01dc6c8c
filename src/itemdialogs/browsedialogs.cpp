/*
 * Sets up a QFileDialog for a folder, a file to open or a file to save, then runs it through Run.
 * Run prepares the dialog, starts it at the nearest existing folder of the start path and
 * preselects the file name when that file's own folder exists. It returns the chosen path cleaned,
 * or an empty string. BrowseStart works out the start path from a field's text.
 */
#include "browsedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "quietfiledialog.h"
#include "scriptpath.h"

namespace {

// The nearest existing folder of path, or empty.
QString ExistingFolder(const QString &path)
{
    // Climbs parent folders until one is a directory. For "/a/b/c.txt" with only /a present, it
    // passes c.txt, then the missing /a/b, and stops at /a.
    if (path.isEmpty())
        return {};
    QFileInfo info(path);
    while (!info.isDir()) {
        const QString parent = info.absolutePath();
        // At the root, the parent is the path itself; returning there ends the climb when no
        // folder exists.
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

QString Run(QFileDialog &dialog, const QString &start)
{
    PrepareFileDialog(dialog);
    if (const QString folder = ExistingFolder(start); !folder.isEmpty()) {
        dialog.setDirectory(folder);
        const QFileInfo info(start);
        // The name is preselected only when the file's own folder exists. If /a/b is missing, the
        // dialog opens at /a with nothing selected.
        if (!info.isDir() && info.absolutePath() == folder)
            dialog.selectFile(info.fileName());
    }
    // Cancelling, or accepting with no selection, gives the empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // cleanPath drops repeated separators and "." and ".." segments.
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

} // namespace

QString BrowseForFolder(QWidget *parent, const QString &title, const QString &start)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("folderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    // ShowDirsOnly hides files, so only folders can be picked.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return Run(dialog, start);
}

QString BrowseForOpenFile(QWidget *parent, const QString &filter, const QString &start, const QString &title)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets only a file that exists be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    return Run(dialog, start);
}

QString BrowseForSaveFile(QWidget *parent, const QString &filter, const QString &start)
{
    QFileDialog dialog(parent, QStringLiteral("名前を付けて保存"));
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile allows a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    return Run(dialog, start);
}

QString BrowseStart(const QString &fieldText, const QString &baseFolder)
{
    const QString trimmed = fieldText.trimmed();
    // An empty field starts at baseFolder, which may itself be empty.
    if (trimmed.isEmpty())
        return baseFolder;
    const QString native = QString::fromStdString(ScriptPathToNative(trimmed.toStdString()));
    // An absolute path, or a relative one with no base folder, is used as it is. Otherwise it is
    // joined to baseFolder.
    if (QDir::isAbsolutePath(native) || baseFolder.isEmpty())
        return native;
    return QDir(baseFolder).filePath(native);
}
