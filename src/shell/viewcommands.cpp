/*
 * Connects the view toggle actions. The section list toggle goes to the active editor, and each
 * bound command goes to its bar's visibility; the window's actions are refreshed after each
 * change.
 */
#include "viewcommands.h"

#include "commandregistry.h"
#include "editor.h"
#include "mainform.h"

#include <QAction>
#include <QWidget>

TViewCommands::TViewCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form), m_commands(commands)
{
    connect(commands.Action(QStringLiteral("aaSectionList")), &QAction::triggered, this, [this](bool checked) {
        if (TEditor *editor = m_form.ActiveEditor())
            editor->SetSectionListVisible(checked);
        m_form.UpdateActions();
    });
}

void TViewCommands::Bind(const QString &command, QWidget *bar)
{
    QAction *action = m_commands.Action(command);
    if (!action || !bar)
        return;
    // Kept so that ShownBars can report each bound bar by command, in binding order.
    m_bars.emplace_back(command, bar);
    connect(action, &QAction::triggered, bar, [this, bar](bool checked) {
        bar->setVisible(checked);
        m_form.UpdateActions();
    });
}

std::vector<TViewCommands::TShownBar> TViewCommands::ShownBars() const
{
    std::vector<TShownBar> shown;
    for (const auto &[command, bar] : m_bars)
        shown.push_back({command, !bar->isHidden()});
    return shown;
}
