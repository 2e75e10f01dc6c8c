/*
 * Carries out the file panel's actions on disk through the fileroperations functions and keeps
 * open editors in step with files that moved or vanished. Renaming checks the answer, renames
 * without replacing and then rewrites the file name of every editor at or below the old path, as
 * well as the recent-files entry. Trashing and deleting go path by path, mark each editor whose
 * file no longer exists as modified, and gather failures into one warning shown after the last
 * path. Duplicating gathers its failures the same way but leaves editors alone.
 */
#include "filerentryactions.h"

#include "editor.h"
#include "fileerrortext.h"
#include "fileroperations.h"
#include "mainform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

// Whether path is target or lies inside the folder target.
bool IsAtOrBelow(const QString &path, const QString &target)
{
    // "/" is added before the prefix test, so "/a/bc" is not taken as inside "/a/b"; e.g. with
    // target "/a/b", "/a/b/c" matches and "/a/bc" does not.
    return path == target || path.startsWith(target.endsWith(u'/') ? target : target + u'/');
}

void ReportFailures(QWidget *parent, const QStringList &failures)
{
    // Nothing is shown when every step succeeded; failures are separated by a blank line.
    if (!failures.isEmpty())
        QMessageBox::warning(parent, QStringLiteral("Tessarin"), failures.join(QStringLiteral("\n\n")));
}

// Documents whose files went away keep their text as unsaved work (also when a folder went
// only in part).
void MarkRemoved(TMainForm &form, const QString &path)
{
    for (TEditor *editor : form.Editors()) {
        const QString file = editor->FileName();
        // Only editors whose file is really gone are marked, so a failed or partial removal leaves
        // the others as they were.
        if (!file.isEmpty() && IsAtOrBelow(file, path) && !QFileInfo::exists(file))
            editor->SetModified(true);
    }
}

} // namespace

bool IsScriptFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Case is ignored: "SETUP.ISS" counts as a script.
    return suffix == u"iss" || suffix == u"isl" || suffix == u"isi";
}

void OpenEntries(TMainForm &form, const QStringList &paths)
{
    for (const QString &path : paths) {
        // A folder named like a script still goes to the desktop.
        if (IsScriptFile(path) && !QFileInfo(path).isDir())
            form.OpenDocument(path);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}

void AskRenameEntry(TMainForm &form, QWidget *parent, const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // There is nothing to ask for a path with no name, such as a root or a path ending in "/", or
    // for the parent entry.
    if (name.isEmpty() || name == u"..")
        return;
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, QStringLiteral("新しい名前"),
                                                 name + QStringLiteral("\r\nの新しい名前を入力してください"),
                                                 QLineEdit::Normal, name, &ok);
    if (!ok || answer.isEmpty() || answer == name)
        return;
    // A name with a folder part would move the entry elsewhere.
    if (answer.contains(u'/') || answer == u"." || answer == u"..") {
        QMessageBox::warning(parent, QStringLiteral("Tessarin"),
                             QStringLiteral("「%1」は名前に使えません。\n名前に \"/\" は使えず、\".\" と \"..\" も使えません。").arg(answer));
        return;
    }
    const QString target = info.path() + u'/' + answer;
    const int error = RenameEntry(path, target);
    // EEXIST comes either from the no-replace rename or from the check made on file systems
    // without it.
    if (error == EEXIST) {
        QMessageBox::warning(parent, QStringLiteral("Tessarin"),
                             QStringLiteral("%1\nは既にあります。別の名前を入力してください。").arg(target));
        return;
    }
    if (error) {
        QMessageBox::warning(parent, QStringLiteral("Tessarin"),
                             QStringLiteral("%1\nの名前を変更できませんでした。\n%2").arg(path, FileErrorText(error)));
        return;
    }
    for (TEditor *editor : form.Editors()) {
        const QString file = editor->FileName();
        if (file.isEmpty() || !IsAtOrBelow(file, path))
            continue;
        // The old prefix is swapped for the new one; e.g. renaming "/p/old" to "/p/new" turns
        // "/p/old/x.iss" into "/p/new/x.iss".
        const QString renamed = target + file.mid(path.size());
        editor->SetFileName(renamed);
        editor->setWindowTitle(renamed); // the tab follows the caption
    }
    // The recent-files list is keyed by native-encoded paths.
    form.RecentFiles().Rename(QFile::encodeName(path).toStdString(), QFile::encodeName(target).toStdString());
}

void TrashEntries(TMainForm &form, QWidget *parent, const QStringList &paths)
{
    QStringList failures;
    for (const QString &path : paths) {
        const TTrashResult result = TrashEntry(path);
        // Editors are marked whether or not the move failed, because a folder may have gone in
        // part.
        MarkRemoved(form, path);
        if (!result.Ok)
            failures.append(QStringLiteral("%1\nをゴミ箱へ移動できませんでした。\n%2").arg(path, result.Reason));
    }
    ReportFailures(parent, failures);
}

void DeleteEntries(TMainForm &form, QWidget *parent, const QStringList &paths)
{
    QStringList failures;
    for (const QString &path : paths) {
        if (const int error = RemoveEntry(path))
            failures.append(QStringLiteral("%1\nを削除できませんでした。\n%2").arg(path, FileErrorText(error)));
        MarkRemoved(form, path);
    }
    ReportFailures(parent, failures);
}

void DuplicateEntries(QWidget *parent, const QStringList &paths)
{
    QStringList failures;
    for (const QString &path : paths)
        if (const TDuplicateResult result = DuplicateEntry(path); result.Error)
            failures.append(QStringLiteral("%1\nを複製できませんでした。\n%2").arg(path, FileErrorText(result.Error)));
    ReportFailures(parent, failures);
}

QString RelativePathForScript(const QString &path, const QString &document)
{
    if (document.isEmpty())
        return path;
    QString relative = QDir(QFileInfo(document).path()).relativeFilePath(path);
    if (relative.size() > 1 && relative.endsWith(u'/'))
        relative.chop(1); // "../" for the document's parent folder
    // e.g. path /a/c/x.isl with document /a/b/s.iss gives "../c/x.isl", written "..\c\x.isl".
    relative.replace(u'/', u'\\');
    return relative;
}
