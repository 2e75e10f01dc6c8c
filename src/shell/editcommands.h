#pragma once

#include <QObject>
#include <QStringList>

#include "panekeys.h"

class QAction;
class QKeyEvent;
class QMenu;
class TCommandRegistry;
class TEditor;
class TMainForm;
struct TCommandState;

// The Edit menu's clipboard and selection commands: on the text page they are the active
// pane's, on the list pages the entries'. Also the list pages' context menu and files
// dropped on the Files page.
class TEditCommands : public QObject
{
    Q_OBJECT
public:
    TEditCommands(TMainForm &form, TCommandRegistry &commands);

    // Gives a new document window its menus and hooks its panes' keys and its list pages.
    void Attach(TEditor *editor, QMenu *editMenu);
    // What the Edit commands' states depend on in the active document.
    void FillState(TCommandState &state) const;

    void Undo();
    void Redo();
    void Copy();
    void Cut();
    void Paste();
    void Delete();
    void SelectAll();
    void InvertSelection();

    // Adds the dropped files and folders to the document's [Files] section as one step of
    // the undo history; paths that are neither are left out.
    void ImportDroppedFiles(TEditor &editor, const QStringList &paths);

    QMenu *ListTreePopup() const { return m_listTreePopup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *CommandForKey(const QKeyEvent &key) const;
    static bool IsEditCommand(const QAction *action);
    void ReadClipboard();

    TMainForm &m_form;
    TCommandRegistry &m_commands;
    TPaneKeys m_paneKeys;
    QMenu *m_listTreePopup = nullptr;
    bool m_clipboardHasText = false;
    bool m_clipboardHasItems = false;
};
