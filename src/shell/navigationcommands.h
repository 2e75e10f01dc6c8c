#pragma once

#include <memory>

#include <QObject>

class TCommandRegistry;
class TMainForm;
class TZQCMigemo;

// Incremental search and the jump to a position in the active document's text.
class TNavigationCommands : public QObject
{
    Q_OBJECT
public:
    TNavigationCommands(TMainForm &form, TCommandRegistry &commands);
    ~TNavigationCommands() override;

    // Starts incremental search in the active document; the first start of the run opens
    // the romaji engine, which then stays for the rest of the run.
    void StartIncSearch();
    // Asks for a line and a column ("移動") and moves the active pane's caret there.
    void Jump();

    // The romaji engine; nullptr until incremental search first started.
    const TZQCMigemo *Migemo() const { return m_migemo.get(); }

private:
    TMainForm &m_form;
    std::unique_ptr<TZQCMigemo> m_migemo;
};
