/*
 * The main window builds the command registry, the command controllers, the MDI area, bars, menus
 * and docks, then applies the settings and the stored layout, in an order the constructor depends
 * on. OpenDocument creates each TEditor on the shared editor context, places it in an MDI
 * subwindow and a tab, and wires its signals to the tab bar, the status bar and command enabling.
 * A 250 ms idle timer refreshes status and enabling and checks for outside changes. Closing passes
 * through CloseQuery, which saves the start layout, stops builds and tools, and asks about
 * modified documents. Dropped local files open as documents unless a section page under the
 * pointer keeps the drop.
 */
#include "mainform.h"

#include "appsettings.h"
#include "backupcontroller.h"
#include "buildcontroller.h"
#include "closeform.h"
#include "commandregistry.h"
#include "commandstate.h"
#include "documenttabbar.h"
#include "directivevalue.h"
#include "droppedfiles.h"
#include "editcommands.h"
#include "editor.h"
#include "fileerrortext.h"
#include "filecommands.h"
#include "fileimport.h"
#include "filercommands.h"
#include "filerpanel.h"
#include "gesturecontroller.h"
#include "snippetcontroller.h"
#include "snippetpanel.h"
#include "highlightcolours.h"
#include "importcommands.h"
#include "insertcommands.h"
#include "issicontroller.h"
#include "versioncommand.h"
#include "zipcontroller.h"
#include "wizardcontroller.h"
#include "printcontroller.h"
#include "itemcommands.h"
#include "layoutcontroller.h"
#include "linecolours.h"
#include "loadsettings.h"
#include "mainsetting.h"
#include "mainstatusbar.h"
#include "matchcore.h"
#include "navigationcommands.h"
#include "grepcommands.h"
#include "helpcontroller.h"
#include "toolcontroller.h"
#include "outputpanel.h"
#include "scriptpath.h"
#include "sectionkinds.h"
#include "settingfolder.h"
#include "searchcommands.h"
#include "settingcommands.h"
#include "shellcommands.h"
#include "textcommands.h"
#include "toolbarcommands.h"
#include "viewcommands.h"
#include "windowcommands.h"
#include "windowsettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <set>

namespace {

// Work done at idle moments: the enabling, the status panels and the external-change check.
constexpr int IdleInterval = 250;

// One line for each kind of loss, at its first place (a damaged file may have thousands).
QString RoundTripText(const TEditor &editor)
{
    // Reasons are collected per loss kind. The set keeps only the first issue of each kind, which
    // supplies the byte offset.
    QStringList reasons;
    std::set<TRoundTripLoss> told;
    for (const TRoundTripIssue &issue : editor.RoundTripIssues()) {
        // Example: invalid bytes at offsets 10, 50 and 90 plus mixed line ends give two lines, the
        // first citing byte 11.
        if (!told.insert(issue.Loss).second)
            continue;
        QString reason;
        switch (issue.Loss) {
        case TRoundTripLoss::InvalidBytes:
            // Offsets are counted from 0 in the issue and shown counted from 1.
            reason = QStringLiteral("・%1 文字コードとして読めないバイトがあります（%2 バイト目）。保存すると置き換わります。")
                         .arg(QString::fromUtf8(DocumentEncodingName(editor.Encoding())))
                         .arg(issue.Offset + 1);
            break;
        case TRoundTripLoss::TwoSpellings:
            reason = QStringLiteral("・保存すると別の符号で書かれる文字があります（%1 バイト目）。").arg(issue.Offset + 1);
            break;
        case TRoundTripLoss::MixedLineEnds:
            reason = QStringLiteral("・改行コードが混在しています。保存するとすべて %1 になります。")
                         .arg(QString::fromUtf8(LineEndName(editor.LineEnd())));
            break;
        }
        reasons.append(reason);
    }
    // Empty when the editor reports no issues.
    return reasons.join(u'\n');
}

} // namespace

TMainForm::TMainForm(TAppSettings &settings, const std::string &settingFolder, QWidget *parent)
    : QMainWindow(parent), m_settings(settings), m_settingFolder(settingFolder),
      m_colours(std::make_unique<THighlightColours>()), m_sharedRegExp(std::make_unique<TSecondAWKStr>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tessarin"));
    resize(833, 640);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    setAcceptDrops(true);

    // Every command list is registered before any controller is built, because controllers look up
    // their actions by name, as the layout controller does with aaSaveWin.
    m_commands = new TCommandRegistry(this);
    m_commands->Register(FileCommandList());
    m_commands->Register(EditCommandList());
    m_commands->Register(ViewCommandList());
    m_commands->Register(WindowCommandList());
    m_commands->Register(TextEditCommandList());
    m_commands->Register(BookmarkCommandList());
    m_commands->Register(ImportCommandList());
    m_commands->Register(SearchCommandList());
    m_commands->Register(NavigationCommandList());
    m_commands->Register(ToolbarCommandList());
    m_commands->Register(BuildCommandList());
    m_commands->Register(FilerCommandList());
    m_commands->Register(SettingCommandList());
    m_commands->Register(ToolCommandList());
    m_commands->Register(HelpCommandList());
    m_commands->Register(IssiCommandList());
    m_commands->Register(VersionCommandList());
    m_commands->Register(ZipCommandList());
    m_commands->Register(WizardCommandList());
    m_commands->Register(PrintCommandList());
    m_commands->Register(LayoutCommandList());
    m_commands->Register(SnippetCommandList());
    // The shortcuts keep working while the menu bar is hidden.
    addActions(QList<QAction *>(m_commands->Actions().begin(), m_commands->Actions().end()));

    // Creation order makes window cycling follow the order in which documents were opened.
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    m_mdiArea->setActivationOrder(QMdiArea::CreationOrder);
    setCentralWidget(m_mdiArea);

    m_tabBar = new TDocumentTabBar(m_mdiArea, this);
    m_output = new TOutputPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_output);
    // The text keeps most of the height; the log is a strip below it.
    resizeDocks({m_output}, {120}, Qt::Vertical);
    m_status = new TMainStatusBar(this);
    setStatusBar(m_status);

    // The controllers below take the registry by reference and attach to its actions as they are
    // built.
    m_fileCommands = std::make_unique<TFileCommands>(*this, *m_commands);
    m_editCommands = std::make_unique<TEditCommands>(*this, *m_commands);
    m_itemCommands = std::make_unique<TItemCommands>(*this, *m_commands);
    m_windowCommands = std::make_unique<TWindowCommands>(*this, *m_commands);
    m_viewCommands = std::make_unique<TViewCommands>(*this, *m_commands);
    m_textCommands = std::make_unique<TTextCommands>(*this, *m_commands);
    m_insertCommands = std::make_unique<TInsertCommands>(*this, *m_commands);
    m_importCommands = std::make_unique<TImportCommands>(*this, *m_commands);
    m_searchCommands = std::make_unique<TSearchCommands>(*this, *m_commands);
    m_navigationCommands = std::make_unique<TNavigationCommands>(*this, *m_commands);
    m_grepCommands = std::make_unique<TGrepCommands>(*this, *m_commands);
    // Any command ends incremental search before it runs.
    m_commands->SetBeforeCommand([this] {
        // Runs before every command, over all open editors and not just the active one.
        for (TEditor *editor : Editors())
            editor->SetIncSearch(false);
    });
    m_buildController = new TBuildController(*this, *m_commands);
    m_filerCommands = std::make_unique<TFilerCommands>(*this, *m_commands);
    m_toolbarCommands = std::make_unique<TToolbarCommands>(*this, *m_commands);
    m_settingCommands = new TSettingCommands(*this, *m_commands);
    m_toolController = new TToolController(*this, *m_commands);
    m_helpController = new THelpController(*this, *m_commands);
    // Not stored; nothing here holds a pointer to it after construction.
    new TIssiController(*this, *m_commands); // owned by the form
    new TVersionCommand(*this, *m_commands); // owned by the form
    new TZipController(*this, *m_commands);  // owned by the form
    new TWizardController(*this, *m_commands); // owned by the form
    new TPrintController(*this, *m_commands); // owned by the form
    // Must exist before BuildBars, because it registers "#LayoutMenu", which BuildSubmenu looks up
    // first.
    m_layouts = new TLayoutController(*this, *m_commands);
    m_snippets = new TSnippetController(*this, *m_commands);

    // Read from Histry.DB in the setting folder; the destructor writes it back.
    m_recentFiles.Load(HistoryFile());
    // Applies hot keys to the registered actions, so it must follow registration.
    LoadProgramSettings();
    // With the settings loaded, so that the tools and helps get their stored shortcuts.
    m_toolController->LoadUserTools();
    m_helpController->LoadUserHelps();
    // Needs the view commands for Bind and the submenus registered above.
    BuildBars();
    // Before the layout is applied, so that the bars made from the files are there for it.
    m_toolbarCommands->Restore();

    // The panels' docks come after the bars, and the file panel's folder after the settings.
    m_filerCommands->CreatePanel();
    // Ties the View toggle to the file panel's dock, which exists only after CreatePanel.
    m_viewCommands->Bind(QStringLiteral("aaViewFile"), m_filerCommands->Panel());
    m_filerCommands->RestoreFilerFolder();
    m_snippets->CreatePanel();
    m_viewCommands->Bind(QStringLiteral("aaViewSnipett"), m_snippets->Panel());

    m_supportTables = LoadSupportTables(m_settings.ExtPascalDB, ProgramFolder());
    // The context must be complete before any editor is made; it holds pointers into this form's
    // members, so no editor may outlive the form.
    m_editorContext.SupportTables = &m_supportTables;
    m_editorContext.Settings = &m_settings;
    m_editorContext.SettingFolder = m_settingFolder;
    m_editorContext.ScriptAttributes = m_colours->Script();
    m_editorContext.CodeAttributes = m_colours->Code();
    // With no synonym groups configured, an empty set is used.
    m_sharedRegExp->SetSynonyms(m_settings.Synonyms.value_or(TSynonymGroups{}));
    m_editorContext.SharedRegExp = m_sharedRegExp.get();
    // ApplySettings later replaces this object's contents in place, so the pointer the editors
    // hold stays valid.
    m_lineRules = std::make_unique<TLineHighlightRules>(m_settings.LineHighRules);
    m_editorContext.LineRules = m_lineRules.get();
    // Open windows repaint with the rules and bookmark colours just loaded.
    connect(this, &TMainForm::SettingsApplied, this, [this] {
        for (TEditor *editor : Editors())
            editor->ApplyLineRules();
    });
    // These lambdas resolve the controllers only when an editor calls them.
    m_editorContext.Migemo = [this] { return m_navigationCommands->Migemo(); };
    m_editorContext.Save = [this](TEditor &editor) {
        // A declined or failed save counts as not saved for the editor.
        return m_fileCommands->SaveOrAsk(editor) == TSaveOutcome::Saved;
    };

    // Runs when the active subwindow changes, including when none is active.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // A document brought forward is there to be typed into; the area alone would give
        // the focus to the window's first control. Only on a change of document (the area
        // also reports none while the program is in the background), so that coming back
        // to the program leaves the focus where the user had it.
        if (window && window != m_focusedWindow) {
            m_focusedWindow = window;
            if (auto *editor = qobject_cast<TEditor *>(window->widget()))
                editor->FocusText();
        }
        ShowEditorStatus();
        UpdateActions();
    });
    // A chosen encoding applies to the active editor only; with no document it is dropped.
    connect(m_status, &TMainStatusBar::EncodingChosen, this, [this](TDocumentEncoding encoding) {
        if (TEditor *editor = ActiveEditor())
            editor->SetEncoding(encoding);
    });
    connect(m_status, &TMainStatusBar::ReopenEncodingChosen, m_fileCommands.get(), &TFileCommands::ReopenIn);
    connect(m_status, &TMainStatusBar::LineEndChosen, this, [this](TLineEnd lineEnd) {
        if (TEditor *editor = ActiveEditor())
            editor->SetLineEnd(lineEnd);
    });

    // With the settings loaded and the status bar there to show the strokes.
    new TGestureController(*this, *m_commands); // owned by the form

    // Parented to the form, so Qt deletes it with the window.
    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(IdleInterval);
    connect(m_idleTimer, &QTimer::timeout, this, &TMainForm::IdleWork);
    m_idleTimer->start();

    // Bars, panels and submenus all exist now.
    ApplyWindowSettings(*this, m_settings);
    // The settings are loaded for the timer; the layout comes last, once every bar and
    // panel it may place exists.
    m_backups = new TBackupController(*this);
    // Applied last, because a layout can only place bars and docks that already exist.
    m_layouts->RestoreStartLayout();
    ShowEditorStatus();
    UpdateActions();
}

TMainForm::~TMainForm()
{
    // Stopped first, so that IdleWork cannot run on a half-destroyed window.
    m_idleTimer->stop();
    // The document windows use the context and the settings; they go first.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        delete window;
    // Written after the windows are gone, so any documents opened up to the end are in the
    // history.
    m_recentFiles.Save(HistoryFile());
}

std::string TMainForm::HistoryFile() const { return SettingFilePath(m_settingFolder, "Histry.DB"); }

void TMainForm::LoadProgramSettings()
{
    // Each problem is logged and loading goes on; none of them stops start-up.
    for (const std::string &warning : LoadSettings(m_settings, m_settingFolder))
        m_output->AddLog(QString::fromStdString(warning));
    for (const QString &problem : m_colours->Load(m_settingFolder))
        m_output->AddLog(problem);
    // Re-applied on every reload, so shortcuts edited in the settings take effect.
    m_commands->ApplyHotKeys(m_settings.HotKeys);
}

void TMainForm::ApplySettings()
{
    // Re-reads the files, so changes made in the settings take effect in the running program.
    LoadProgramSettings();
    m_sharedRegExp->SetSynonyms(m_settings.Synonyms.value_or(TSynonymGroups{}));
    *m_lineRules = TLineHighlightRules(m_settings.LineHighRules);
    // Listeners rebuild their menus and panels here; the window settings come after them.
    emit SettingsApplied();
    // After the parts that rebuild their menus and panels on the signal.
    ApplyWindowSettings(*this, m_settings);
    UpdateActions();
}

void TMainForm::RegisterSubmenu(const QString &name, QMenu *menu) { m_submenus.insert(name, menu); }

// A menu registered under the name wins. The built-in names below make a new menu on each call
// without storing it.
QMenu *TMainForm::BuildSubmenu(const QString &name)
{
    if (QMenu *menu = m_submenus.value(name))
        return menu;
    if (name == u"#recent") {
        auto *menu = new QMenu(QStringLiteral("最近使ったファイルを開く"), this);
        menu->setObjectName(QStringLiteral("RecentMenu"));
        // Filled at opening, so it shows the history as it stands then.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { m_fileCommands->FillRecentMenu(menu); });
        return menu;
    }
    if (name == u"#pages") {
        auto *menu = new QMenu(QStringLiteral("コードエディタページ"), this);
        menu->setObjectName(QStringLiteral("PageMenu"));
        for (const char *command : PageCommandNames())
            menu->addAction(m_commands->Action(QString::fromLatin1(command)));
        return menu;
    }
    if (name == u"#bars") {
        auto *menu = new QMenu(QStringLiteral("メインツールバー"), this);
        menu->setObjectName(QStringLiteral("BarMenu"));
        // Toggles of bars dropped in BuildBars were hidden, so this menu, built while the menus
        // are filled, leaves them out.
        for (const char *command : {"aaMenuBar", "aaViewFileBar", "aaViewEditBar", "aaViewOtherBar", "aaViewTabBar"})
            if (QAction *action = m_commands->Action(QString::fromLatin1(command)); action && action->isVisible())
                menu->addAction(action);
        // Bars made by the user are shown and hidden in the customisation dialog.
        if (QAction *customize = m_commands->Action(QStringLiteral("aaToolCustom"))) {
            menu->addSeparator();
            QAction *hint = menu->addAction(
                QStringLiteral("作ったツールバーについては、ツールバーのカスタマイズから設定してください。"));
            // The hint entry forwards to the customisation command and mirrors its enabled state
            // on each change.
            connect(hint, &QAction::triggered, customize, &QAction::trigger);
            connect(customize, &QAction::changed, hint, [hint, customize] { hint->setEnabled(customize->isEnabled()); });
        }
        return menu;
    }
    for (const TBarLayout &layout : SubmenuLayouts()) {
        if (name != QLatin1String(layout.Name))
            continue;
        auto *menu = new QMenu(QString::fromUtf8(layout.Caption), this);
        // The object name is the layout's name without the leading '#'.
        menu->setObjectName(name.mid(1));
        FillMenu(menu, layout.Entries);
        // An empty submenu gives null, so FillMenu leaves its entry out.
        return menu->actions().isEmpty() ? nullptr : menu;
    }
    return nullptr;
}

// A '-' entry only marks a pending separator, and the separator is placed just before the next
// action that exists. Leading, trailing and doubled separators therefore vanish. Example: {"-",
// "A", "-", "-", "missing", "B", "-"} gives A, separator, B.
void TMainForm::FillMenu(QMenu *menu, std::span<const char *const> entries)
{
    bool separator = false;
    for (const char *entry : entries) {
        if (entry[0] == '-') {
            separator = !menu->actions().isEmpty();
            continue;
        }
        QAction *action = nullptr;
        // '#' names a submenu. Names BuildSubmenu does not know, or that come out empty, are
        // skipped.
        if (entry[0] == '#') {
            if (QMenu *submenu = BuildSubmenu(QString::fromLatin1(entry)))
                action = submenu->menuAction();
        } else {
            action = m_commands->Action(QString::fromLatin1(entry));
        }
        if (!action)
            continue;
        if (separator)
            menu->addSeparator();
        separator = false;
        menu->addAction(action);
    }
}

void TMainForm::BuildBars()
{
    // Toolbars first: a bar without a single command of its own is left out, with its toggle.
    for (const TBarLayout &layout : ToolBarLayouts()) {
        auto *bar = new QToolBar(QString::fromUtf8(layout.Caption), this);
        bar->setObjectName(QString::fromLatin1(layout.Name));
        bool separator = false;
        for (const char *entry : layout.Entries) {
            if (entry[0] == '-') {
                separator = !bar->actions().isEmpty();
                continue;
            }
            if (QAction *action = m_commands->Action(QString::fromLatin1(entry))) {
                if (separator)
                    bar->addSeparator();
                separator = false;
                bar->addAction(action);
            }
        }
        QAction *toggle = m_commands->Action(QString::fromLatin1(layout.Toggle));
        // An empty bar is deleted and its toggle hidden, so neither the View menu nor "#bars"
        // offers it.
        if (bar->actions().isEmpty()) {
            delete bar;
            toggle->setVisible(false);
            continue;
        }
        addToolBar(Qt::TopToolBarArea, bar);
        m_toolBars.push_back(bar);
        m_viewCommands->Bind(toggle->objectName(), bar);
    }
    // The tabs get a row of their own, so that many documents still show their names.
    addToolBarBreak(Qt::TopToolBarArea);
    // Added after the break, so the tab bar sits alone on its own row below the command bars.
    addToolBar(Qt::TopToolBarArea, m_tabBar);
    m_tabBar->SetCloseAllAction(m_commands->Action(QStringLiteral("aaAllClose")));
    m_viewCommands->Bind(QStringLiteral("aaViewTabBar"), m_tabBar);
    m_viewCommands->Bind(QStringLiteral("aaViewOutPut"), m_output);
    m_viewCommands->Bind(QStringLiteral("aaMenuBar"), menuBar());

    for (const TBarLayout &layout : MenuLayouts()) {
        auto *menu = new QMenu(QString::fromUtf8(layout.Caption), this);
        menu->setObjectName(QString::fromLatin1(layout.Name));
        FillMenu(menu, layout.Entries);
        if (menu->actions().isEmpty()) {
            delete menu;
            continue;
        }
        menuBar()->addMenu(menu);
        // Kept for the status bar's context menu, the toolbars' menu and ConnectEditor, which
        // hands the Edit menu to each editor.
        if (layout.Name == std::string_view("ViewMenu"))
            m_viewMenu = menu;
        if (layout.Name == std::string_view("EditMenu"))
            m_editMenu = menu;
        // Shown states and enabling are fresh whenever a menu opens.
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::UpdateActions);
    }
    // Right-clicking the status bar opens the View menu.
    m_status->SetContextMenu(m_viewMenu);
    // The toolbars' menu shows the same View menu under another name.
    auto *barMenu = m_barMenu = new QMenu(this);
    barMenu->setObjectName(QStringLiteral("ToolBarMenu"));
    QAction *viewSettings = barMenu->addAction(QStringLiteral("表示設定"));
    // "表示設定" opens the View menu as a submenu.
    viewSettings->setMenu(m_viewMenu);
    if (QAction *customize = m_commands->Action(QStringLiteral("aaToolCustom")))
        barMenu->addAction(customize);
    for (QToolBar *bar : m_toolBars) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        // The request carries a bar-local point, which exec needs in screen coordinates.
        connect(bar, &QWidget::customContextMenuRequested, this,
                [barMenu, bar](const QPoint &position) { barMenu->exec(bar->mapToGlobal(position)); });
    }
}

TEditor *TMainForm::ActiveEditor() const
{
    QMdiSubWindow *window = m_mdiArea->currentSubWindow();
    // Null when no subwindow is active or its widget is not an editor.
    return window ? qobject_cast<TEditor *>(window->widget()) : nullptr;
}

std::vector<TEditor *> TMainForm::Editors() const
{
    std::vector<TEditor *> editors;
    // Creation order keeps this list stable for CloseQuery's captions and for the document list
    // handed to later starts.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *editor = qobject_cast<TEditor *>(window->widget()))
            editors.push_back(editor);
    return editors;
}

QMdiSubWindow *TMainForm::WindowOf(const TEditor *editor) const
{
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        if (window->widget() == editor)
            return window;
    return nullptr;
}

TEditor *TMainForm::OpenDocument(const QString &path, bool asTemplate)
{
    // An empty path or a missing file gives a new document. A missing path keeps its name unless
    // it is a template, so the first save writes there.
    const bool exists = !path.isEmpty() && QFileInfo::exists(path);
    auto editor = std::make_unique<TEditor>(m_editorContext);
    if (exists) {
        if (const TEditorFileResult result = editor->LoadFromFile(path, asTemplate); !result) {
            // An empty window under the name of a file it could not read would overwrite
            // that file with nothing on the next save.
            QMessageBox::warning(this, QStringLiteral("Tessarin"), LoadFailureMessage(path, result.Error.Errno));
            return nullptr;
        }
        // A template is not added to the recent list and gets an untitled caption, so saving it
        // asks for a name.
        if (!asTemplate)
            m_recentFiles.MoveToTop(path.toStdString());
    } else if (!asTemplate) {
        editor->SetFileName(path);
    }
    const QString caption =
        exists && !asTemplate ? path : QStringLiteral("新規%1").arg(++m_untitledCounter);
    editor->setWindowTitle(caption);

    // Released here because the subwindow takes ownership once the editor is added to the area.
    TEditor *shown = editor.release();
    QMdiSubWindow *window = m_mdiArea->addSubWindow(shown);
    window->setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
    // The window's own menu would claim Ctrl+F4 and Ctrl+W, which belong to the commands.
    if (QMenu *menu = window->systemMenu())
        for (QAction *action : menu->actions())
            action->setShortcuts({});
    m_tabBar->AddWindow(window, caption, shown->FileName());
    ConnectEditor(shown, window);
    // Documents opened from templates are not registered with the backup controller.
    if (!asTemplate)
        m_backups->DocumentOpened(*shown);
    window->showMaximized();
    // Activation triggers the subWindowActivated handler, which updates the status and enabling.
    m_mdiArea->setActiveSubWindow(window);
    shown->FocusText();
    return shown;
}

void TMainForm::ConnectEditor(TEditor *editor, QMdiSubWindow *window)
{
    // The tab's modified mark and the enabling follow each change of the editor's modified state.
    connect(editor, &TEditor::ModifiedChanged, this, [this, window](bool modified) {
        m_tabBar->SetModified(window, modified);
        UpdateActions();
    });
    connect(editor, &QWidget::windowTitleChanged, this,
            [this, window, editor](const QString &title) { m_tabBar->SetCaption(window, title, editor->FileName()); });
    // Both signals share one handler, which only refreshes the status bar for the active editor.
    for (auto status : {&TEditor::StatusChanged, &TEditor::FormatChanged})
        connect(editor, status, this, [this, editor] {
            if (editor == ActiveEditor())
                ShowEditorStatus();
        });
    connect(editor, &TEditor::SectionKindChanged, this, &TMainForm::UpdateActions);
    connect(editor, &TEditor::FileDropped, this, [this](const QString &path) { OpenDocument(path, false); });
    // Tells the backup controller when this editor closes, matching DocumentOpened.
    connect(editor, &TEditor::Closed, this, [this, editor] { m_backups->DocumentClosed(*editor); });
    m_editCommands->Attach(editor, m_editMenu);
    m_itemCommands->Attach(editor);
}

void TMainForm::OpenDroppedFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        OpenDocument(path, false);
}

// A copy skips the round-trip question and leaves the title and tab alone, since the document
// keeps its own file. The question defaults to No.
TSaveOutcome TMainForm::SaveDocumentTo(TEditor &editor, const QString &path, bool asCopy)
{
    if (!asCopy && !editor.SurvivesRoundTrip()) {
        const auto answer = QMessageBox::warning(
            this, QStringLiteral("Tessarin"),
            QStringLiteral("%1\nを保存すると、編集していない部分も読み込んだときと変わります。\n%2\n保存しますか？")
                .arg(path, RoundTripText(editor)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return TSaveOutcome::Declined;
    }
    const TEditorFileResult result = editor.SaveToFile(path, asCopy);
    if (!result) {
        QMessageBox::warning(this, QStringLiteral("Tessarin"),
                             QStringLiteral("保存に失敗しました\n%1\n%2").arg(path, result.Reason));
        return TSaveOutcome::Failed;
    }
    // Only a real save renames the document. Title, tab caption and tab file name all become the
    // new path.
    if (!asCopy) {
        editor.setWindowTitle(path);
        if (QMdiSubWindow *window = WindowOf(&editor)) {
            m_tabBar->SetCaption(window, path, path);
            m_tabBar->SetModified(window, false);
        }
        ShowEditorStatus();
        UpdateActions();
    }
    return TSaveOutcome::Saved;
}

void TMainForm::ShowEditorStatus()
{
    TEditor *editor = ActiveEditor();
    // With no document the caret, insert-mode and format panels are emptied.
    if (!editor) {
        m_status->SetCaret(QString());
        m_status->SetInsertMode(QString());
        m_status->SetDocumentFormat(std::nullopt, TLineEnd::CrLf);
        return;
    }
    m_status->SetCaret(editor->CaretStatusText());
    m_status->SetInsertMode(editor->InsertModeText());
    m_status->SetDocumentFormat(editor->Encoding(), editor->LineEnd());
    m_status->SetReopenEnabled(!editor->FileName().isEmpty());
}

void TMainForm::UpdateActions()
{
    // Built fresh each time. Each controller fills its part, and ApplyCommandState then enables
    // the actions and sets their checked states.
    TCommandState state;
    if (TEditor *editor = ActiveEditor()) {
        state.HasDocument = true;
        // isFile is false for a folder or a file deleted since it was opened.
        state.DocumentFileExists = !editor->FileName().isEmpty() && QFileInfo(editor->FileName()).isFile();
        state.SectionListShown = editor->IsSectionListVisible();
    }
    m_editCommands->FillState(state);
    m_itemCommands->FillState(state);
    m_searchCommands->FillState(state);
    m_buildController->FillState(state);
    m_filerCommands->FillState(state);
    m_helpController->FillState(state);
    m_snippets->FillState(state);
    for (const auto &bar : m_viewCommands->ShownBars())
        state.Shown.insert(bar.Command, bar.Shown);
    ApplyCommandState(*m_commands, state);
}

namespace {

std::string NativeName(const QString &path)
{
    // Gives the path as bytes in the local file-system encoding, the form the script helpers take.
    return QFile::encodeName(path).toStdString();
}

TImportBase ImportBaseOf(TEditor *editor)
{
    // With no active editor the base is empty.
    if (!editor)
        return {};
    // The source folder comes from the document's own lines, together with the document's file
    // name.
    return {SetupSourceDir(editor->Lines()), NativeName(editor->FileName())};
}

} // namespace

QString TMainForm::PathForScript(const QString &path) const
{
    const TImportBase base = ImportBaseOf(ActiveEditor());
    return QString::fromStdString(::PathForScript(NativeName(path), base.SourceDir, base.DocumentFile));
}

// sectionEnd is in-out. Without an active editor nothing is imported and sectionEnd is left as it
// was.
void TMainForm::ImportFile(const QString &path, int sectionStart, int &sectionEnd)
{
    if (TEditor *editor = ActiveEditor())
        ::ImportFile(editor->Lines(), ImportBaseOf(editor), NativeName(path), sectionStart, sectionEnd);
}

void TMainForm::ImportFilesOf(const QString &folder, int sectionStart, int &sectionEnd)
{
    if (TEditor *editor = ActiveEditor())
        ::ImportFilesOf(editor->Lines(), ImportBaseOf(editor), NativeName(folder), sectionStart, sectionEnd);
}

void TMainForm::IdleWork()
{
    // Idle moments belong to the main loop, not to the loop of a question being asked.
    if (m_inIdleWork || QApplication::activeModalWidget())
        return;
    m_inIdleWork = true;
    // An active editor keeps the status current through its own signals, so only the empty state
    // is refreshed here.
    if (!ActiveEditor())
        ShowEditorStatus();
    UpdateActions();
    if (TEditor *editor = ActiveEditor())
        editor->CheckFileChanged();
    m_inIdleWork = false;
}

void TMainForm::BringToFront()
{
    // A minimized window is restored first; raise and activateWindow then bring it forward and
    // give it focus.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

std::string TMainForm::ReadMainSetting(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const
{
    return ::ReadMainSetting(m_settingFolder, section, key, defaultValue);
}

void TMainForm::WriteMainSetting(std::string_view section, std::string_view key, std::string_view value)
{
    // Dialog states are a convenience; a failed write only loses the state.
    ::WriteMainSetting(m_settingFolder, section, key, value);
}

bool TMainForm::CloseQuery()
{
    // Saved before anything is asked, so the layout is kept even when the user cancels the close.
    m_layouts->SaveStartLayout();
    // A running build ends first, so that its compiler no longer reads the temporary
    // scripts; both happen even when the user then keeps the program open.
    m_buildController->StopForClose();
    m_buildController->DeleteTempScripts();
    m_toolController->StopForClose();
    std::vector<TEditor *> modified;
    for (TEditor *editor : Editors())
        if (editor->IsModified())
            modified.push_back(editor);
    if (!modified.empty()) {
        QStringList captions;
        for (TEditor *editor : modified)
            captions.append(editor->windowTitle());
        TCloseForm form(captions, this);
        form.exec();
        if (form.Answer() == TCloseForm::Cancel)
            return false;
        if (form.Answer() == TCloseForm::Save) {
            bool keepRunning = false;
            // The rows index the modified list, in the same order as the captions given to the
            // form.
            for (int row : form.SelectedRows()) {
                const TSaveOutcome outcome = m_fileCommands->SaveOrAsk(*modified[static_cast<size_t>(row)]);
                // A document the user chose to save that was not saved (its name not given,
                // its save refused or failed) keeps the program open, so that its changes
                // are not lost behind the user's back.
                if (outcome != TSaveOutcome::Saved)
                    keepRunning = true;
            }
            if (keepRunning)
                return false;
        }
    }
    // Only reached when the close will go ahead.
    for (TEditor *editor : Editors())
        editor->SetClosingAll(true);
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!CloseQuery()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    m_mdiArea->closeAllSubWindows();
    // Saved only once the close is accepted.
    m_filerCommands->SaveFilerFolder();
    event->accept();
}

bool TMainForm::event(QEvent *event)
{
    // Status tips go to the status bar's hint panel instead of being handled by QMainWindow.
    if (event->type() == QEvent::StatusTip) {
        m_status->SetHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::DropOpensFiles(const QPoint &position) const
{
    // Over a document window that shows a section page, a drop belongs to that page (only
    // the Files table takes one); it reaches this window only when the page refused it.
    for (QWidget *widget = childAt(position); widget && widget != this; widget = widget->parentWidget())
        if (auto *editor = qobject_cast<TEditor *>(widget))
            return editor->SectionKind() == ScriptKind;
    return true;
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering needs local files. Moving only rechecks the place, since a drag that got in already
    // carries files.
    if (!LocalFilesFromMimeData(event->mimeData()).isEmpty() && DropOpensFiles(event->position().toPoint()))
        event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent *event)
{
    if (DropOpensFiles(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QStringList files = LocalFilesFromMimeData(event->mimeData());
    // Checked again at the drop, because the pointer may have moved onto a page that keeps it.
    if (files.isEmpty() || !DropOpensFiles(event->position().toPoint()))
        return;
    event->acceptProposedAction();
    OpenDroppedFiles(files);
}
