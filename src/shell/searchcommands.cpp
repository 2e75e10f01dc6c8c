#include "searchcommands.h"

#include "commandregistry.h"
#include "commandstate.h"
#include "editor.h"
#include "findform.h"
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
    if (!editor || editor->SectionKind() != ScriptKind)
        return;
    TFindForm &form = EnsureFindForm();
    form.SetPane(editor->ActiveSynEdit());
    form.exec();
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
