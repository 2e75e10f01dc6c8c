/*
 * Runs the Edit commands against the active document: on the script page they go to the active
 * text pane, on item pages to the item pages object, and elsewhere they do nothing. The
 * constructor wires each registered Edit action to its handler followed by UpdateActions, builds
 * the list and tree context menu from its layout, and caches what the clipboard holds. FillState
 * then reports those cached flags and the pane or list state for the command states. An event
 * filter on panes and lists turns a command's shortcut key into that command, so the control does
 * not act on the key itself.
 */
#include "editcommands.h"

#include "appsettings.h"
#include "commandregistry.h"
#include "commandstate.h"
#include "directivevalue.h"
#include "editor.h"
#include "fileimport.h"
#include "itempages.h"
#include "mainform.h"
#include "scintillalines.h"
#include "sectionedit.h"
#include "sectionkinds.h"
#include "sectionrange.h"
#include "shellcommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

namespace {

std::string NativeName(const QString &path)
{
    // QFile::encodeName gives the path as the file system's 8-bit name, for the std::string import
    // functions.
    return QFile::encodeName(path).toStdString();
}

} // namespace

TEditCommands::TEditCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form), m_commands(commands)
{
    // Actions missing from the registry are skipped; after each handler runs, the command states
    // are refreshed so the menus reflect the change.
    auto on = [this, &commands](const char *name, void (TEditCommands::*handler)()) {
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, handler] {
                (this->*handler)();
                m_form.UpdateActions();
            });
    };
    on("aaUndo", &TEditCommands::Undo);
    on("aaRedo", &TEditCommands::Redo);
    on("aaCopy", &TEditCommands::Copy);
    on("aaCut", &TEditCommands::Cut);
    on("aaPaste", &TEditCommands::Paste);
    on("aaDelete", &TEditCommands::Delete);
    on("aaAllSelete", &TEditCommands::SelectAll);
    on("aaSelectRev", &TEditCommands::InvertSelection);

    const TBarLayout &layout = ListTreePopupLayout();
    m_listTreePopup = new QMenu(&m_form);
    m_listTreePopup->setObjectName(QString::fromLatin1(layout.Name));
    bool separator = false;
    // A '-' entry only marks a pending separator, and only once the menu has an action; it is
    // added before the next action found, so leading, doubled and trailing separators, and those
    // around missing commands, never appear.
    for (const char *entry : layout.Entries) {
        if (entry[0] == '-') {
            separator = !m_listTreePopup->actions().isEmpty();
            continue;
        }
        if (QAction *action = commands.Action(QString::fromLatin1(entry))) {
            if (separator)
                m_listTreePopup->addSeparator();
            separator = false;
            m_listTreePopup->addAction(action);
        }
    }
    connect(m_listTreePopup, &QMenu::aboutToShow, &m_form, &TMainForm::UpdateActions);

    // Pane keys were applied from the registry at Attach time, so each pane of every open editor
    // gets them again whenever shortcuts change.
    connect(&commands, &TCommandRegistry::ShortcutsChanged, this, [this] {
        for (TEditor *editor : m_form.Editors())
            for (QsciScintilla *pane : {editor->SynEdit1(), editor->SynEdit2()})
                m_paneKeys.Apply(*pane, m_commands);
    });

    // Paste follows what the clipboard holds, also when another program changes it. What it
    // holds is asked once per change: asking another program at every idle moment would
    // fetch its data each time.
    ReadClipboard();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        ReadClipboard();
        m_form.UpdateActions();
    });
}

void TEditCommands::ReadClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // No mime data counts as holding neither text nor items.
    m_clipboardHasText = data && data->hasText();
    m_clipboardHasItems = data && data->hasFormat(QString::fromLatin1(TItemPages::ClipboardMimeType));
}

void TEditCommands::Attach(TEditor *editor, QMenu *editMenu)
{
    editor->SetPaneContextMenu(editMenu);
    editor->ItemPages().SetContextMenu(m_listTreePopup);
    for (QsciScintilla *pane : {editor->SynEdit1(), editor->SynEdit2()}) {
        m_paneKeys.Apply(*pane, m_commands);
        pane->installEventFilter(this);
        // Copy, Cut and Delete follow the selection at once, not only at the next idle moment.
        connect(pane, &QsciScintilla::copyAvailable, &m_form, &TMainForm::UpdateActions);
    }
    connect(editor, &TEditor::ItemSelectionChanged, &m_form, &TMainForm::UpdateActions);
    connect(editor, &TEditor::SectionKindChanged, this, [this, editor] {
        if (QWidget *list = editor->IsItemPage() ? editor->ItemPages().View() : nullptr)
            list->installEventFilter(this); // once per list, however often it is shown
    });
    connect(editor, &TEditor::ItemFilesDropped, this,
            [this, editor](const QStringList &paths) { ImportDroppedFiles(*editor, paths); });
}

void TEditCommands::FillState(TCommandState &state) const
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    // Only the script page is a text target; item pages report their selection and the item
    // clipboard, and other kinds leave the state at its defaults, with EditTarget None.
    if (editor->SectionKind() == ScriptKind) {
        QsciScintilla *pane = editor->ActiveSynEdit();
        state.EditTarget = TCommandState::TEditTarget::Text;
        state.TextReadOnly = pane->isReadOnly();
        state.CanUndo = pane->isUndoAvailable();
        state.CanRedo = pane->isRedoAvailable();
        // The control answers for itself (read-only, protected text); what there is to paste
        // is the clipboard's.
        state.CanPaste = pane->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0 && m_clipboardHasText;
        state.HasSelection = pane->hasSelectedText();
    } else if (editor->IsItemPage()) {
        state.EditTarget = TCommandState::TEditTarget::Items;
        state.HasSelection = editor->ItemPages().HasSelection();
        state.ClipboardHasItems = m_clipboardHasItems;
    }
}

void TEditCommands::Undo()
{
    TEditor *editor = m_form.ActiveEditor();
    if (editor && editor->SectionKind() == ScriptKind)
        editor->ActiveSynEdit()->undo();
}

void TEditCommands::Redo()
{
    TEditor *editor = m_form.ActiveEditor();
    if (editor && editor->SectionKind() == ScriptKind)
        editor->ActiveSynEdit()->redo();
}

void TEditCommands::Copy()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    // Copy, Cut and Delete on item pages need a selection; Paste and SelectAll do not.
    if (editor->SectionKind() == ScriptKind)
        editor->ActiveSynEdit()->copy();
    else if (editor->IsItemPage() && editor->ItemPages().HasSelection())
        editor->ItemPages().Copy();
}

void TEditCommands::Cut()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    if (editor->SectionKind() == ScriptKind)
        editor->ActiveSynEdit()->cut();
    else if (editor->IsItemPage() && editor->ItemPages().HasSelection())
        editor->ItemPages().Cut();
}

void TEditCommands::Paste()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    if (editor->SectionKind() == ScriptKind)
        editor->ActiveSynEdit()->paste();
    else if (editor->IsItemPage())
        editor->ItemPages().Paste();
}

void TEditCommands::Delete()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    if (editor->SectionKind() == ScriptKind)
        editor->ActiveSynEdit()->removeSelectedText();
    else if (editor->IsItemPage() && editor->ItemPages().HasSelection())
        editor->ItemPages().Delete();
}

void TEditCommands::SelectAll()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    if (editor->SectionKind() == ScriptKind)
        editor->ActiveSynEdit()->selectAll(true);
    else if (editor->IsItemPage())
        editor->ItemPages().SelectAll();
}

void TEditCommands::InvertSelection()
{
    // The text page has no inverse of a selection.
    TEditor *editor = m_form.ActiveEditor();
    if (editor && editor->IsItemPage())
        editor->ItemPages().InvertSelection();
}

void TEditCommands::ImportDroppedFiles(TEditor &editor, const QStringList &paths)
{
    // Drops on other pages are ignored; paths that are neither a file nor a folder are left out
    // first, and a drop with none left changes nothing.
    if (editor.SectionKind() != FilesKind)
        return;
    QStringList existing;
    for (const QString &path : paths)
        if (QFileInfo info(path); info.isFile() || info.isDir())
            existing.append(path);
    if (existing.isEmpty())
        return;

    TLineList &lines = editor.Lines();
    {
        // The group's scope ends before the list page is refreshed, so committing the page,
        // creating the section and every import undo as one step in the first pane.
        const TUndoGroup group(*editor.SynEdit1());
        // The current page is committed into the lines before they are searched and changed.
        editor.CommitPage(editor.SectionKind());
        const std::string header(SectionKindInfo(FilesKind).Header);
        auto [start, end] = FindSection(lines, header);
        // start below zero means there is no [Files] section, so one is created with the
        // configured new-section code.
        if (start < 0)
            CreateSection(header, lines, start, end, m_form.Settings().NewSecCode);
        // Each import gets the same base: the source folder read from the lines and the document's
        // own file name.
        const TImportBase base{SetupSourceDir(lines), NativeName(editor.FileName())};
        for (const QString &path : existing) {
            // Folders go through ImportFilesOf and files through ImportFile, in the order they
            // were dropped.
            if (QFileInfo(path).isDir())
                ImportFilesOf(lines, base, NativeName(path), start, end);
            else
                ImportFile(lines, base, NativeName(path), start, end);
        }
    }
    // After the undo group closes, the list page is reread, the document marked modified and the
    // command states refreshed.
    editor.ItemPages().RefreshListPage(SectionKindInfo(FilesKind).Header);
    editor.SetModified(true);
    m_form.UpdateActions();
}

bool TEditCommands::IsEditCommand(const QAction *action)
{
    // Matches by object name against the Edit command list, so only those commands are claimed
    // from a focused list.
    for (const TCommandInfo &info : EditCommandList())
        if (action->objectName() == QLatin1String(info.Name))
            return true;
    return false;
}

QAction *TEditCommands::CommandForKey(const QKeyEvent &key) const
{
    // A key event with no usable key code matches no command.
    if (key.key() == 0 || key.key() == Qt::Key_unknown)
        return nullptr;
    // The keypad flag is dropped, so Ctrl with the keypad's Delete matches a Ctrl+Del shortcut;
    // the first action in registry order whose shortcut is exactly this one key wins.
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (QAction *action : m_commands.Actions())
        if (action->shortcut() == pressed)
            return action;
    return nullptr;
}

bool TEditCommands::eventFilter(QObject *watched, QEvent *event)
{
    // A key that is a command's shortcut does that command's job and nothing else: the text
    // control would otherwise take some of them for its own (Ctrl+D duplicates there).
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto &key = *static_cast<QKeyEvent *>(event);
    QAction *command = CommandForKey(key);
    if (!command)
        return false;
    // Keys the control has no use for reach the commands as shortcuts. A list would copy its
    // current cell as text on Ctrl+C, even with no row selected.
    bool claimed = false;
    // Panes claim only the keys TPaneKeys releases, passed as key code plus modifiers; lists claim
    // only Edit commands, and any other watched object claims nothing, leaving the key to normal
    // handling.
    if (qobject_cast<QsciScintilla *>(watched))
        claimed = m_paneKeys.Released(key.key() | int(key.modifiers() & ~Qt::KeypadModifier));
    else if (qobject_cast<QAbstractItemView *>(watched))
        claimed = IsEditCommand(command);
    if (!claimed)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here, the key comes back as a key press, where the command runs once.
        event->accept();
        return true;
    }
    // With states as they are now: an undo step typed a moment ago counts.
    m_form.UpdateActions();
    // A disabled command still consumes the key, so the control never sees it.
    if (command->isEnabled())
        command->trigger();
    return true;
}
