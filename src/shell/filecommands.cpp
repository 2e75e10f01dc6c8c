/*
 * Binds the File menu's named actions to handlers that work on the main form's active editor or
 * its MDI windows, and most handlers return quietly when no editor is active. Saving goes through
 * SaveOrAsk, which writes to the document's existing file or falls back to SaveWithDialog. Only a
 * save through the dialog moves the chosen path to the top of the recent files. FillRecentMenu
 * rebuilds its submenu from the recent-files list and passes IsFile as the test for each path.
 */
#include "filecommands.h"

#include "backupcontroller.h"
#include "commandregistry.h"
#include "editor.h"
#include "fileerrortext.h"
#include "filedialogs.h"
#include "mainform.h"
#include "settingfolder.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>

namespace {

// An untitled document's empty name counts as no file without asking the file system; otherwise
// the path must name an existing regular file.
bool IsFile(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

} // namespace

TFileCommands::TFileCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    // Action names paired with member handlers; the loop below connects each one to its action's
    // triggered signal, so a new command needs only a new entry here.
    const std::pair<const char *, void (TFileCommands::*)()> handlers[] = {
        {"aaNewFile", &TFileCommands::NewFile}, {"aaOpen", &TFileCommands::Open},
        {"aaReload", &TFileCommands::Reload},   {"aaSave", &TFileCommands::Save},
        {"aaSaveAs", &TFileCommands::SaveAs},   {"aaAllSave", &TFileCommands::SaveAll},
        {"aaClose", &TFileCommands::Close},     {"aaAllClose", &TFileCommands::CloseAll},
    };
    for (const auto &[name, handler] : handlers)
        connect(commands.Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    // aaEnd closes the main window itself instead of going through a handler of this class.
    connect(commands.Action(QStringLiteral("aaEnd")), &QAction::triggered, &m_form, &QWidget::close);
}

void TFileCommands::NewFile() { m_form.OpenDocument(QString(), false); }

void TFileCommands::Open()
{
    QString folder;
    // The dialog starts in the active document's folder; with no editor or an untitled one, folder
    // stays empty and the dialog keeps its default.
    if (TEditor *editor = m_form.ActiveEditor(); editor && !editor->FileName().isEmpty())
        folder = QFileInfo(editor->FileName()).path();
    // Each chosen path is opened in turn; a cancelled dialog gives an empty list and opens
    // nothing.
    for (const QString &path : AskOpenFileNames(&m_form, folder))
        m_form.OpenDocument(path, false);
}

void TFileCommands::Reload()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    // Reloading throws away unsaved edits, so it asks first with No as the default; any answer but
    // Yes leaves the document alone.
    const auto answer = QMessageBox::warning(
        &m_form, QStringLiteral("Tessarin"),
        QStringLiteral("現在の編集状況を破棄し再読み込みを行います。\n本当によろしいですか？\n"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    editor->ShowScriptPage();
    // On failure the message is built from the file name and the errno carried in the result.
    if (const TEditorFileResult result = editor->ReloadFromDisk(); !result)
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                             LoadFailureMessage(editor->FileName(), result.Error.Errno));
}

void TFileCommands::ReopenIn(TDocumentEncoding encoding)
{
    TEditor *editor = m_form.ActiveEditor();
    // An untitled document has no file to read again, so nothing happens.
    if (!editor || editor->FileName().isEmpty())
        return;
    // Only a modified document asks first; an unmodified one is reopened straight away, since
    // nothing would be lost.
    if (editor->IsModified()) {
        const auto answer = QMessageBox::warning(
            &m_form, QStringLiteral("Tessarin"),
            QStringLiteral("%1\nは変更されています。%2 で開き直すと、保存していない編集内容はファイルの内容に"
                           "置き換わります（元に戻すで戻せます）。\n開き直しますか？")
                .arg(editor->FileName(), QString::fromUtf8(DocumentEncodingName(encoding))),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    editor->ShowScriptPage();
    // The same reload as Reload, but with the chosen encoding passed on.
    if (const TEditorFileResult result = editor->ReloadFromDisk(encoding); !result)
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                             LoadFailureMessage(editor->FileName(), result.Error.Errno));
}

void TFileCommands::Save()
{
    // When BeforeSave returns false, no save is attempted.
    TEditor *editor = m_form.ActiveEditor();
    // Only this command backs up before overwriting, not Save All or the close query.
    if (editor && m_form.Backups().BeforeSave(*editor))
        SaveOrAsk(*editor);
}

void TFileCommands::SaveAs()
{
    if (TEditor *editor = m_form.ActiveEditor())
        SaveWithDialog(*editor);
}

void TFileCommands::SaveAll()
{
    // Each editor is saved in turn, and an untitled one opens its own save dialog. The outcomes
    // are ignored, so cancelling one dialog does not stop the rest.
    for (TEditor *editor : m_form.Editors())
        SaveOrAsk(*editor);
}

void TFileCommands::Close()
{
    // Closing goes through the window's normal close handling; with no current window nothing
    // happens.
    if (QMdiSubWindow *window = m_form.MdiArea()->currentSubWindow())
        window->close();
}

void TFileCommands::CloseAll()
{
    // Windows are closed from the newest back to the oldest.
    const QList<QMdiSubWindow *> windows = m_form.MdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // Shown first, so that its question names the window the user sees.
        m_form.MdiArea()->setActiveSubWindow(*it);
        (*it)->close();
    }
}

TSaveOutcome TFileCommands::SaveOrAsk(TEditor &editor)
{
    // A name whose file no longer exists is treated like an untitled document, and a name is asked
    // for again.
    if (IsFile(editor.FileName()))
        return m_form.SaveDocumentTo(editor, editor.FileName(), false);
    return SaveWithDialog(editor);
}

TSaveOutcome TFileCommands::SaveWithDialog(TEditor &editor)
{
    // An untitled document suggests its window title as the file name.
    const QString suggested = editor.FileName().isEmpty() ? editor.windowTitle() : editor.FileName();
    const QString path = AskSaveFileName(&m_form, suggested);
    if (path.isEmpty())
        return TSaveOutcome::Cancelled;
    const TSaveOutcome outcome = m_form.SaveDocumentTo(editor, path, false);
    // Only the Saved outcome records the path; any other outcome leaves the recent files as they
    // were.
    if (outcome == TSaveOutcome::Saved)
        m_form.RecentFiles().MoveToTop(path.toStdString());
    return outcome;
}

void TFileCommands::FillRecentMenu(QMenu *menu)
{
    // Cleared first because this runs each time the submenu opens, and the old actions would
    // otherwise pile up.
    menu->clear();
    const auto entries = m_form.RecentFiles().MenuEntries(
        ProgramFolder(), [](const std::string &path) { return IsFile(QString::fromStdString(path)); });
    for (const auto &entry : entries) {
        QString caption = QString::fromStdString(entry.Caption);
        // A single & would mark a mnemonic in the menu text; doubling it shows the character as it
        // is.
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *action = menu->addAction(caption);
        const QString path = QString::fromStdString(entry.Path);
        // The full path goes to the status tip and tooltip, since the caption may differ from it.
        action->setStatusTip(path);
        action->setToolTip(path);
        // The path is captured by value, so each action opens its own entry long after the loop
        // has finished.
        connect(action, &QAction::triggered, this, [this, path] { m_form.OpenDocument(path, false); });
    }
}
