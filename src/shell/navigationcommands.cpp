/*
 * Connects the incremental-search and jump commands of the registry to the active document.
 * Incremental search creates the TZQCMigemo object on first use from the settings' MigemoDir and
 * keeps it. The jump asks for a position in a modal dialog and moves the active pane's caret
 * there.
 */
#include "navigationcommands.h"

#include "appsettings.h"
#include "commandregistry.h"
#include "editor.h"
#include "jumpform.h"
#include "mainform.h"
#include "zqmigemo.h"

#include <QAction>
#include <QApplication>
#include <Qsci/qsciscintilla.h>

TNavigationCommands::TNavigationCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    // A command missing from the registry is simply left unconnected.
    if (QAction *action = commands.Action(QStringLiteral("aaIncliserch")))
        connect(action, &QAction::triggered, this, &TNavigationCommands::StartIncSearch);
    if (QAction *action = commands.Action(QStringLiteral("aaJump")))
        connect(action, &QAction::triggered, this, &TNavigationCommands::Jump);
}

TNavigationCommands::~TNavigationCommands() = default;

void TNavigationCommands::StartIncSearch()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    if (!m_migemo) {
        // Reading the main dictionary takes a moment, once.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_migemo = std::make_unique<TZQCMigemo>(m_form.Settings().MigemoDir);
        QApplication::restoreOverrideCursor();
    }
    editor->SetIncSearch(true);
}

void TNavigationCommands::Jump()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    TJumpForm form(&m_form);
    // A cancelled dialog leaves the caret where it was; after a move, the view scrolls to the
    // caret and the text takes the focus back from the dialog.
    if (form.exec() != QDialog::Accepted)
        return;
    QsciScintilla *pane = editor->ActiveSynEdit();
    TJumpForm::MoveCaret(*pane, form.Line(), form.Column());
    pane->ensureCursorVisible();
    editor->FocusText();
}
