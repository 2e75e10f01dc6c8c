#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editorcontext.h"
#include "recentfiles.h"
#include "supporttables.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class TBackupController;
class TBuildController;
class TCommandRegistry;
class TDocumentTabBar;
class TEditCommands;
class TImportCommands;
class TInsertCommands;
class TItemCommands;
class TSearchCommands;
class TEditor;
class TFileCommands;
class TFilerCommands;
class THighlightColours;
class TMainStatusBar;
class TNavigationCommands;
class TGrepCommands;
class THelpController;
class TLayoutController;
class TToolController;
class TSecondAWKStr;
class TSettingCommands;
class TSnippetController;
struct TLineHighlightRules;
class TOutputPanel;
class TTextCommands;
class TToolbarCommands;
class TViewCommands;
class TWindowCommands;
struct TAppSettings;

// How a save ended.
enum class TSaveOutcome {
    Saved,
    Cancelled, // the user cancelled the save dialog
    Declined,  // the user would not have the file's bytes changed
    Failed     // the write failed (reported to the user)
};

// The main window: menus and toolbars over one command registry, the document windows
// with their tab bar, the output panel and the status bar, and the operations by which
// documents are opened and saved.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // Loads the settings from settingFolder into settings, which must outlive the window.
    explicit TMainForm(TAppSettings &settings, const std::string &settingFolder, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The active document window, or none.
    TEditor *ActiveEditor() const;
    // The document windows in the order they were opened.
    std::vector<TEditor *> Editors() const;

    // Opens path in a new document window (an untitled one when no such file exists) and
    // shows it. A template is loaded without taking its name. Nothing when the file exists
    // but cannot be read (the user is told).
    TEditor *OpenDocument(const QString &path, bool asTemplate = false);
    // Opens each path in order, as for files dropped on the window.
    void OpenDroppedFiles(const QStringList &paths);
    // Writes the document to path. A real save (not asCopy) makes it unmodified under the
    // new name. Asks first when the save would change bytes the user did not edit; a
    // failed write is reported and leaves the document as it was.
    TSaveOutcome SaveDocumentTo(TEditor &editor, const QString &path, bool asCopy);

    // Sets the enabled and checked states of the commands.
    void UpdateActions();

    // Reads the settings again (after the options dialog's OK) and applies them to what is
    // open; SettingsApplied then tells the parts that follow the settings.
    void ApplySettings();
    // A submenu that a controller fills itself (user tools, external help, layouts): menu
    // layouts name it with "#" + name. Call before the bars are built.
    void RegisterSubmenu(const QString &name, QMenu *menu);
    // The submenu registered under name, or none.
    QMenu *Submenu(const QString &name) const { return m_submenus.value(name); }

signals:
    void SettingsApplied();

public:

    // A file path as the active document's lines name it: relative to its [Setup]
    // SourceDir or its folder where that can be, else in the full Windows form.
    QString PathForScript(const QString &path) const;
    // Add the [Files] line of a file, or of every file below a folder, to the active
    // document's [Files] section start..end (which must exist), where FindInsertLine puts
    // it; end advances by the lines added.
    void ImportFile(const QString &path, int sectionStart, int &sectionEnd);
    void ImportFilesOf(const QString &folder, int sectionStart, int &sectionEnd);

    // Restores a minimised window and brings it to the front.
    void BringToFront();

    std::string ReadMainSetting(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    void WriteMainSetting(std::string_view section, std::string_view key, std::string_view value);

    TCommandRegistry &Commands() const { return *m_commands; }
    TRecentFiles &RecentFiles() { return m_recentFiles; }
    int UntitledCounter() const { return m_untitledCounter; }
    QMdiArea *MdiArea() const { return m_mdiArea; }
    TDocumentTabBar *TabBar() const { return m_tabBar; }
    TOutputPanel *OutputPanel() const { return m_output; }
    // The toolbars' context menu.
    QMenu *ToolBarMenu() const { return m_barMenu; }
    TMainStatusBar *StatusPanels() const { return m_status; }
    TFileCommands &FileCommands() const { return *m_fileCommands; }
    TEditCommands &EditCommands() const { return *m_editCommands; }
    TGrepCommands &GrepCommands() const { return *m_grepCommands; }
    TSearchCommands &SearchCommands() const { return *m_searchCommands; }
    TNavigationCommands &NavigationCommands() const { return *m_navigationCommands; }
    TBuildController &BuildCommands() const { return *m_buildController; }
    TFilerCommands &FilerCommands() const { return *m_filerCommands; }
    TToolController &ToolCommands() const { return *m_toolController; }
    THelpController &HelpCommands() const { return *m_helpController; }
    TBackupController &Backups() const { return *m_backups; }
    TLayoutController &Layouts() const { return *m_layouts; }
    TSnippetController &Snippets() const { return *m_snippets; }
    const TAppSettings &Settings() const { return m_settings; }
    TSecondAWKStr &SharedRegExp() const { return *m_sharedRegExp; }
    // The [Code] routines and classes, read once at creation (ExtPascalDB: the program
    // folder's files where they exist).
    const TSupportTables &SupportTables() const { return m_supportTables; }
    const std::string &SettingFolder() const { return m_settingFolder; }
    std::string HistoryFile() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void LoadProgramSettings();
    void BuildBars();
    QMenu *BuildSubmenu(const QString &name);
    // Adds the commands, separators ("-") and submenus ("#name") of a layout to menu.
    void FillMenu(QMenu *menu, std::span<const char *const> entries);
    QMdiSubWindow *WindowOf(const TEditor *editor) const;
    void ConnectEditor(TEditor *editor, QMdiSubWindow *window);
    void ShowEditorStatus();
    void IdleWork();
    bool CloseQuery();
    // Whether files dropped at position (in this window) are opened as documents.
    bool DropOpensFiles(const QPoint &position) const;

    TAppSettings &m_settings;
    std::string m_settingFolder;
    std::unique_ptr<THighlightColours> m_colours;
    // The shared expression object (incremental search; CR LF lines, the synonym groups).
    std::unique_ptr<TSecondAWKStr> m_sharedRegExp;
    TSupportTables m_supportTables;
    // LineHighRules compiled once per load; the document windows paint with them.
    std::unique_ptr<TLineHighlightRules> m_lineRules;
    TEditorContext m_editorContext;

    TCommandRegistry *m_commands = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    TDocumentTabBar *m_tabBar = nullptr;
    TOutputPanel *m_output = nullptr;
    TMainStatusBar *m_status = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_barMenu = nullptr;
    std::vector<QToolBar *> m_toolBars;
    QHash<QString, QMenu *> m_submenus; // by "#" name
    QTimer *m_idleTimer = nullptr;
    QPointer<QMdiSubWindow> m_focusedWindow; // the document last given the focus
    bool m_inIdleWork = false;

    std::unique_ptr<TFileCommands> m_fileCommands;
    std::unique_ptr<TEditCommands> m_editCommands;
    std::unique_ptr<TItemCommands> m_itemCommands;
    std::unique_ptr<TWindowCommands> m_windowCommands;
    std::unique_ptr<TViewCommands> m_viewCommands;
    std::unique_ptr<TTextCommands> m_textCommands;
    std::unique_ptr<TInsertCommands> m_insertCommands;
    std::unique_ptr<TImportCommands> m_importCommands;
    std::unique_ptr<TSearchCommands> m_searchCommands;
    std::unique_ptr<TNavigationCommands> m_navigationCommands;
    std::unique_ptr<TGrepCommands> m_grepCommands;
    std::unique_ptr<TToolbarCommands> m_toolbarCommands;
    TBuildController *m_buildController = nullptr; // a child of this window
    std::unique_ptr<TFilerCommands> m_filerCommands;
    TSettingCommands *m_settingCommands = nullptr;  // a child of this window
    TToolController *m_toolController = nullptr;   // a child of this window
    THelpController *m_helpController = nullptr;   // a child of this window
    TBackupController *m_backups = nullptr;        // a child of this window
    TLayoutController *m_layouts = nullptr;        // a child of this window
    TSnippetController *m_snippets = nullptr;      // a child of this window

    TRecentFiles m_recentFiles;
    int m_untitledCounter = 0;
};
