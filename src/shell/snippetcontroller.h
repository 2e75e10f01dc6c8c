#pragma once

#include <QObject>
#include <QString>

#include <span>
#include <string>

#include "commandregistry.h"

class QMenu;
class TMainForm;
class TSnippetPanel;
struct TCommandState;

// The snippet commands (category "スニペット"), the panel's View toggle and "テンプレート".
std::span<const TCommandInfo> SnippetCommandList();

// The snippet panel and its commands over the store in the settings folder, and the
// template dialog.
class TSnippetController : public QObject
{
    Q_OBJECT
public:
    TSnippetController(TMainForm &form, TCommandRegistry &commands);

    // Creates the dock (bottom, beside the output panel, hidden) and fills it.
    TSnippetPanel *CreatePanel();
    TSnippetPanel *Panel() const { return m_panel; }
    void FillState(TCommandState &state) const;

    // SettingFolder()/Snippet and SettingFolder()/New.
    std::string SnippetRoot() const;
    QString TemplateRoot() const;

    // Fills the drop-down (the last category selected); then the list of its text.
    void LoadSnippetCategories();
    void LoadSnippetList();

    void NewCategory();
    void DeleteCategory();
    void NewSnippet();
    void EditSnippet();
    void DeleteSnippets();
    void InsertSnippet();
    void ShowTemplates();

private:
    void Connect(std::initializer_list<const char *> names, void (TSnippetController::*handler)());
    // A share of the bottom area beside the log wide enough to read both columns.
    void GiveDefaultWidth();
    void Tell(const QString &message);

    TMainForm &m_form;
    TCommandRegistry &m_commands;
    TSnippetPanel *m_panel = nullptr;
    QMenu *m_menu = nullptr;
    bool m_shownOnce = false;
};
