/*
 * Builds the context menu for files and folders as a QMenu that deletes itself, with actions that
 * capture the path list by value so they still work after the caller's list is gone. When the
 * owner's top-level window is a TMainForm, opening, renaming and trashing go through that form.
 * Without one, opening falls back to the desktop's default handler and rename and trash are not
 * offered. ShowShellContextMenu only pops up what CreateShellContextMenu returns, so both follow
 * the same rule that every path must exist.
 */
#include "shellpopupmenu.h"

#include "filepropertiesform.h"
#include "filerentryactions.h"
#include "mainform.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace {

// A dangling symbolic link still counts as existing: QFileInfo::exists follows the link and
// reports false, but isSymLink catches it.
bool Exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QMenu *CreateShellContextMenu(QWidget *owner, const QStringList &paths)
{
    // An empty list, or any single missing path, gives no menu at all rather than a partial one,
    // so callers must handle nullptr.
    if (paths.isEmpty())
        return nullptr;
    for (const QString &path : paths)
        if (!Exists(path))
            return nullptr;
    // owner->window() is the top-level window. A null owner, or a window of another kind, leaves
    // form null, which drops rename and trash below.
    auto *form = owner ? qobject_cast<TMainForm *>(owner->window()) : nullptr;
    auto *menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("ShellPopupMenu"));
    // The menu is parented to owner yet deleted when it closes, so repeated popups do not pile up
    // hidden menus under the owner.
    menu->setAttribute(Qt::WA_DeleteOnClose);

    menu->addAction(QStringLiteral("開く"), menu, [form, paths] {
        if (form) {
            OpenEntries(*form, paths);
        } else {
            for (const QString &path : paths)
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        }
    });
    menu->addAction(QStringLiteral("既定のアプリケーションで開く"), menu, [paths] {
        for (const QString &path : paths)
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
    menu->addAction(QStringLiteral("フォルダを開く"), menu, [paths] {
        QStringList folders;
        // Parent folders are deduplicated: three files selected in one folder open that folder
        // once, not three times.
        for (const QString &path : paths)
            if (const QString folder = QFileInfo(path).absolutePath(); !folders.contains(folder))
                folders.append(folder);
        for (const QString &folder : folders)
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("パスをコピー"), menu, [paths] {
        // A single path is copied bare. Several are joined with CRLF and end in one, so a and b
        // become "a\r\nb\r\n".
        QApplication::clipboard()->setText(paths.size() == 1 ? paths.first() : paths.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    });
    // Renaming needs exactly one path and a main form to go through.
    if (paths.size() == 1 && form)
        menu->addAction(QStringLiteral("名前の変更"), menu, [form, owner, path = paths.first()] {
            AskRenameEntry(*form, owner, path);
        });
    if (form)
        menu->addAction(QStringLiteral("ゴミ箱へ移動"), menu, [form, owner, paths] {
            QApplication::beep();
            if (QMessageBox::warning(owner, QStringLiteral("Tessarin"),
                                     QStringLiteral("選択しているファイル、フォルダをゴミ箱へ削除します。\r\nよろしいですか？\r\n"),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
                TrashEntries(*form, owner, paths);
        });
    menu->addSeparator();
    // Properties always describe the first path, even when several are selected. The dialog is
    // modeless and frees itself on close.
    menu->addAction(QStringLiteral("プロパティ"), menu, [owner, path = paths.first()] {
        auto *dialog = new TFilePropertiesForm(path, owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    });
    return menu;
}

void ShowShellContextMenu(QWidget *owner, const QStringList &paths, std::optional<QPoint> point)
{
    if (QMenu *menu = CreateShellContextMenu(owner, paths))
        menu->popup(point.value_or(QCursor::pos()));
}
