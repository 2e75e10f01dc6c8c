#pragma once

#include <QObject>

#include <vector>

class QWidget;
class TCommandRegistry;
class TMainForm;

// The View menu's toggles: the menu bar, the toolbars, the tab bar, the output panel and the
// active document's section list.
class TViewCommands : public QObject
{
    Q_OBJECT
public:
    TViewCommands(TMainForm &form, TCommandRegistry &commands);

    // Binds a toggle command to the bar or panel it shows and hides.
    void Bind(const QString &command, QWidget *bar);
    // Whether each bound bar is shown, by command name.
    struct TShownBar
    {
        QString Command;
        bool Shown;
    };
    std::vector<TShownBar> ShownBars() const;

private:
    TMainForm &m_form;
    TCommandRegistry &m_commands;
    std::vector<std::pair<QString, QWidget *>> m_bars;
};
