/*
 * Routes the Search menu's find, find next and replace commands to the active editor. Item pages
 * (tables, trees, key/value lists) go to the item selection form and a remembered item search key.
 * Script panes go to the find form, which is made on first use and then reused, or to a replace
 * form built fresh for each use. Any other section kind makes the commands do nothing. The
 * constructor binds each registry action by name, and every handler is followed by the main form's
 * UpdateActions, so state reported through FillState can be refreshed after each command.
 */
#include "searchcommands.h"

#include "appsettings.h"
#include "commandregistry.h"
#include "commandstate.h"
#include "editor.h"
#include "findform.h"
#include "findsearch.h"
#include "itemcolumns.h"
#include "itempages.h"
#include "itemselectform.h"
#include "mainform.h"
#include "repform.h"
#include "sectionkinds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>

TSearchCommands::TSearchCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    // Binds a named action to a member handler. A name the registry does not return an action for
    // is skipped without error, leaving that command unbound.
    auto on = [this, &commands](const char *name, void (TSearchCommands::*handler)()) {
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, handler] {
                (this->*handler)();
                // Runs after every handler, so the main form can refresh its command states. For
                // example, FindItems may have just stored the first item key.
                m_form.UpdateActions();
            });
    };
    on("aaFind", &TSearchCommands::Find);
    on("aaFindNext", &TSearchCommands::FindNext);
    on("aaReplace", &TSearchCommands::Replace);
}

TSearchCommands::~TSearchCommands() = default;

void TSearchCommands::FillState(TCommandState &state) const
{
    // Find text counts only once the find form exists. Because that form is made lazily, this
    // stays false until the first Find on a script pane.
    state.FindTextPresent = m_findForm && !m_findForm->SearchText().isEmpty();
    // Set by an accepted item search. Nothing in these commands clears it again.
    state.ItemSearchDone = m_itemKey.has_value();
}

TFindForm &TSearchCommands::EnsureFindForm()
{
    // The form is parented to the main form and held through QPointer. If it is destroyed, the
    // pointer becomes null and the next call builds a new form.
    if (!m_findForm)
        m_findForm = new TFindForm(m_form.Settings(), m_form.SettingFolder(), &m_form);
    return *m_findForm;
}

void TSearchCommands::Find()
{
    TEditor *editor = m_form.ActiveEditor();
    // Item pages are tested before the section kind check, so they reach the item search even
    // though they are not script sections.
    if (editor && editor->IsItemPage()) {
        FindItems(*editor);
        return;
    }
    if (!editor || editor->SectionKind() != ScriptKind)
        return;
    TFindForm &form = EnsureFindForm();
    // The pane is set on every call because the active editor, or its split pane, may differ from
    // the one the kept form last used.
    form.SetPane(editor->ActiveSynEdit());
    form.exec();
}

namespace {

// Message sections share one page index; their columns and fields come from the message list
// rather than the item list.
bool IsMessagePage(const TEditor &editor)
{
    return SectionKindInfo(editor.SectionKind()).Page == MessagePageIndex;
}

std::span<const std::string_view> PageColumns(const TEditor &editor)
{
    return IsMessagePage(editor) ? MessageColumns() : ItemColumns(editor.SectionKind());
}

std::vector<std::vector<TItemField>> PageFields(TEditor &editor)
{
    TItemPages &pages = editor.ItemPages();
    return IsMessagePage(editor) ? MessageFields(pages.MessageList()) : ItemFields(pages.ItemList());
}

} // namespace

void TSearchCommands::FindItems(TEditor &editor)
{
    TItemPages &pages = editor.ItemPages();
    QStringList columns;
    for (std::string_view caption : PageColumns(editor))
        columns << QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    // The form is given the current selection as its starting rows. Only on OK are the chosen rows
    // selected and the key kept for FindNextItem; a cancel leaves the old key in place.
    TItemSelectForm form(m_form.Settings(), m_form.SettingFolder(), columns, PageFields(editor), pages.SelectedRows(),
                         &m_form);
    if (form.exec() == QDialog::Accepted) {
        pages.SelectEntries(form.Selection());
        m_itemKey = form.SearchKey();
    }
}

void TSearchCommands::FindNextItem(TEditor &editor)
{
    // With no earlier accepted item search, find next behaves like find.
    if (!m_itemKey) {
        FindItems(editor);
        return;
    }
    const TItemSearchKey &key = *m_itemKey;
    std::vector<std::string> columns = key.Columns;
    // AllColumns swaps the stored column list for every caption of the current page, so the same
    // key adapts to whichever page it is used on.
    if (key.AllColumns) {
        columns.clear();
        for (std::string_view column : PageColumns(editor))
            columns.emplace_back(column);
    }
    TItemPages &pages = editor.ItemPages();
    // Stands in when the settings hold no synonym groups, so the search always receives a
    // reference.
    static const TSynonymGroups NoSynonyms;
    int found = -1;
    try {
        // m_itemRe is the commands' own expression object, reused across searches. A faulty
        // pattern throws TRegexError, which is caught below and told with a beep and a warning.
        const TFindSearch search(key.Options, key.Pattern, m_itemRe,
                                 m_form.Settings().Synonyms ? *m_form.Settings().Synonyms : NoSynonyms, {});
        // Each field value is searched whole, from 0 to its size. NextMatchingItem starts from the
        // current row and gives -1 when no entry matches.
        found = NextMatchingItem(PageFields(editor), columns, [&search](std::string_view value) {
            return search.Search(value, 0, value.size()).Found;
        }, pages.CurrentRow());
    } catch (const TRegexError &error) {
        QApplication::beep();
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"), QString::fromUtf8(error.what()));
        return;
    }
    // As in the text: no wrapping at the end, a beep and the message.
    if (found < 0) {
        QApplication::beep();
        QMessageBox::information(&m_form, QStringLiteral("Tessarin"),
                                 QString::fromStdString(key.Pattern) + QStringLiteral("はヒットしませんでした"));
        return;
    }
    // A list holding only the found row is passed.
    pages.SelectEntries({found});
}

void TSearchCommands::FindNext()
{
    TEditor *editor = m_form.ActiveEditor();
    if (editor && editor->IsItemPage()) {
        FindNextItem(*editor);
        return;
    }
    if (!editor || editor->SectionKind() != ScriptKind)
        return;
    TFindForm &form = EnsureFindForm();
    // Find next always searches forward. The backward box is cleared on the kept form, so the next
    // Find also opens with it cleared.
    form.OptionBox("FindUp")->setChecked(false);
    form.SetPane(editor->ActiveSynEdit());
    form.RunFind();
}

void TSearchCommands::Replace()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor || editor->SectionKind() != ScriptKind)
        return;
    // Built on the stack for each use, so the replace form exists only while its dialog is open.
    TRepForm form(m_form.Settings(), m_form.SettingFolder(), &m_form);
    form.SetPane(editor->ActiveSynEdit());
    form.exec();
}
