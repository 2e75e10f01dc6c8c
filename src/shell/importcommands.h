#pragma once

#include <QObject>

class TCommandRegistry;
class TEditor;
class TMainForm;

// The Tools menu's commands that write the active document's text: the import of chosen
// files or of a folder's files into [Files], and going to (or creating) [Code].
class TImportCommands : public QObject
{
    Q_OBJECT
public:
    TImportCommands(TMainForm &form, TCommandRegistry &commands);

    void ImportFiles();
    void ImportFolder();
    void CreateCodeSection();

private:
    // Puts lines at the first content line of [Files] (created when missing) as one step
    // of the undo history, on the text page.
    void InsertIntoFiles(TEditor &editor, const std::vector<std::string> &lines);

    TMainForm &m_form;
};
