#include "searchcommands.h"

#include "commandregistry.h"
#include "commandstate.h"
#include "editor.h"
#include "findform.h"
#include "itemcolumns.h"
#include "itempages.h"
#include "itemselectform.h"
#include "mainform.h"
#include "repform.h"
#include "sectionkinds.h"

#include <QAction>
#include <QCheckBox>

TSearchCommands::TSearchCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    auto on = [this, &commands](const char *name, void (TSearchCommands::*handler)()) {
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, handler] {
                (this->*handler)();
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
    state.FindTextPresent = m_findForm && !m_findForm->SearchText().isEmpty();
}

TFindForm &TSearchCommands::EnsureFindForm()
{
    if (!m_findForm)
        m_findForm = new TFindForm(m_form.Settings(), m_form.SettingFolder(), &m_form);
    return *m_findForm;
}

void TSearchCommands::Find()
{
    TEditor *editor = m_form.ActiveEditor();
    if (editor && editor->IsItemPage()) {
        FindItems(*editor);
        return;
    }
    if (!editor || editor->SectionKind() != ScriptKind)
        return;
    TFindForm &form = EnsureFindForm();
    form.SetPane(editor->ActiveSynEdit());
    form.exec();
}

void TSearchCommands::FindItems(TEditor &editor)
{
    TItemPages &pages = editor.ItemPages();
    const bool messages = SectionKindInfo(editor.SectionKind()).Page == MessagePageIndex;
    QStringList columns;
    for (std::string_view caption : messages ? MessageColumns() : ItemColumns(editor.SectionKind()))
        columns << QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    TItemSelectForm form(m_form.Settings(), m_form.SettingFolder(), columns,
                         messages ? MessageFields(pages.MessageList()) : ItemFields(pages.ItemList()),
                         pages.SelectedRows(), &m_form);
    if (form.exec() == QDialog::Accepted)
        pages.SelectEntries(form.Selection());
}

void TSearchCommands::FindNext()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor || editor->SectionKind() != ScriptKind)
        return;
    TFindForm &form = EnsureFindForm();
    form.OptionBox("FindUp")->setChecked(false);
    form.SetPane(editor->ActiveSynEdit());
    form.RunFind();
}

void TSearchCommands::Replace()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor || editor->SectionKind() != ScriptKind)
        return;
    TRepForm form(m_form.Settings(), m_form.SettingFolder(), &m_form);
    form.SetPane(editor->ActiveSynEdit());
    form.exec();
}
