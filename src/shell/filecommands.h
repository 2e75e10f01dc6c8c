#pragma once

#include <QObject>

class QMenu;
class TCommandRegistry;
class TEditor;
class TMainForm;
enum class TSaveOutcome;
enum class TDocumentEncoding;

// The File menu: new, open, reload, save, save as, save all, close, close all, end, and the
// recently used files.
class TFileCommands : public QObject
{
    Q_OBJECT
public:
    TFileCommands(TMainForm &form, TCommandRegistry &commands);

    void NewFile();
    void Open();
    void Reload();
    // Reads the active document's file again in the encoding given, asking first when the
    // document has unsaved edits.
    void ReopenIn(TDocumentEncoding encoding);
    void Save();
    void SaveAs();
    void SaveAll();
    void Close();
    void CloseAll();

    // Saves to the document's file when it exists, otherwise under a name asked for.
    TSaveOutcome SaveOrAsk(TEditor &editor);
    // Asks for a name and saves there; the name goes to the top of the recent files.
    TSaveOutcome SaveWithDialog(TEditor &editor);

    // Rebuilds the recent-files submenu (each time it opens).
    void FillRecentMenu(QMenu *menu);

private:
    TMainForm &m_form;
};
