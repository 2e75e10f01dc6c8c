/*
 * Connects the snippet commands to a dock panel and to a store of categories, kept as folders
 * under the snippet root, each holding .sni files. The constructor connects each toolbar command
 * and its context-menu twin to one handler. CreatePanel then builds the context menu and the dock,
 * places the dock beside the output panel and loads the first lists. Every handler that changes
 * the store reloads the categories or the list afterwards. Reloading calls the main form's
 * UpdateActions, whose FillState reports the category count, whether the current category exists
 * and how many items are selected. Handlers that need the panel return early until CreatePanel has
 * run.
 */
#include "snippetcontroller.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "commandstate.h"
#include "editor.h"
#include "layoutcontroller.h"
#include "mainform.h"
#include "outputpanel.h"
#include "scintillalines.h"
#include "sniform.h"
#include "snippetpanel.h"
#include "snippetstore.h"
#include "tempform.h"

namespace {

// Toolbar commands come in pairs with menu twins that share the caption but have no icon; the
// constructor connects both of a pair to the same handler.
const TCommandInfo SnippetCommands[] = {
    {"aaSnipetAddSec", "新規カテゴリ", "スニペット", "", false, "folder-import"},
    {"aaSniMenuActionAdd", "新規カテゴリ", "スニペット"},
    {"aaSnipetDelSec", "カテゴリの削除", "スニペット", "", false, "edit-delete"},
    {"aaSniMenuActionDel", "カテゴリの削除", "スニペット"},
    {"aaSniAdd", "アイテムの作成", "スニペット", "", false, "list-add"},
    {"aaSniMenuActionNItem", "アイテムの作成", "スニペット"},
    {"aaSniEdi", "アイテムの編集", "スニペット", "", false, "document-edit"},
    {"aaSniMenuActionEItem", "アイテムの編集", "スニペット"},
    {"aaSniDel", "アイテムの削除", "スニペット", "", false, "edit-clear"},
    {"aaSniMenuActionDItem", "アイテムの削除", "スニペット"},
    {"aaSniInsert", "エディタに挿入", "スニペット", "", false, "edit-paste"},
    {"aaSniMenuActionInsert", "エディタに挿入", "スニペット"},
    {"aaViewSnipett", "スニペットウインドウ", "表示", "", true},
    {"aaTemplete", "テンプレート", "ファイル", "", false, "text-x-generic-template"},
};

// The panel's context menu.
const char *const SnippetMenu[] = {
    "aaSniMenuActionInsert", "-", "aaSniMenuActionAdd", "aaSniMenuActionDel", "-",
    "aaSniMenuActionNItem",  "aaSniMenuActionEItem", "aaSniMenuActionDItem",
};

// Turns a path in the local file-system encoding, as the std::string store paths hold it, into a
// QString; QString::fromStdString would read it as UTF-8 instead.
QString FromNative(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString JoinLines(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << QString::fromStdString(line);
    // Lines are joined with a bare LF for display in the dialog's text editor.
    return text.join(u'\n');
}

} // namespace

std::span<const TCommandInfo> SnippetCommandList()
{
    // The fixed array converts to a span over all its entries, so adding a row here registers it
    // with no other change.
    return SnippetCommands;
}

TSnippetController::TSnippetController(TMainForm &form, TCommandRegistry &commands)
    : QObject(&form), m_form(form), m_commands(commands)
{
    // Each handler serves two commands, the panel's toolbar button and its context-menu twin.
    Connect({"aaSnipetAddSec", "aaSniMenuActionAdd"}, &TSnippetController::NewCategory);
    Connect({"aaSnipetDelSec", "aaSniMenuActionDel"}, &TSnippetController::DeleteCategory);
    Connect({"aaSniAdd", "aaSniMenuActionNItem"}, &TSnippetController::NewSnippet);
    Connect({"aaSniEdi", "aaSniMenuActionEItem"}, &TSnippetController::EditSnippet);
    Connect({"aaSniDel", "aaSniMenuActionDItem"}, &TSnippetController::DeleteSnippets);
    Connect({"aaSniInsert", "aaSniMenuActionInsert"}, &TSnippetController::InsertSnippet);
    Connect({"aaTemplete"}, &TSnippetController::ShowTemplates);
    // The buttons show only the picture; the caption stays as their tooltip.
    for (const char *name : {"aaSnipetAddSec", "aaSnipetDelSec", "aaSniAdd", "aaSniEdi", "aaSniDel", "aaSniInsert"})
        if (QAction *action = m_commands.Action(QString::fromLatin1(name)))
            action->setToolTip(action->text());
}

void TSnippetController::Connect(std::initializer_list<const char *> names, void (TSnippetController::*handler)())
{
    // Names the registry does not know are skipped silently, so such a command simply gets no
    // handler.
    for (const char *name : names)
        if (QAction *action = m_commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
}

TSnippetPanel *TSnippetController::CreatePanel()
{
    // The menu belongs to the form, not to the panel, and CreatePanel hands it to the panel for
    // use as its context menu.
    m_menu = new QMenu(&m_form);
    m_menu->setObjectName(QStringLiteral("SnippetPopupMenu"));
    for (const char *name : SnippetMenu) {
        if (std::strcmp(name, "-") == 0)
            m_menu->addSeparator();
        else
            m_menu->addAction(m_commands.Action(QString::fromLatin1(name)));
    }
    // Enablement is refreshed just before the menu opens, so its entries match the current
    // selection.
    connect(m_menu, &QMenu::aboutToShow, &m_form, &TMainForm::UpdateActions);

    std::vector<QAction *> itemButtons;
    for (const char *name : {"aaSniAdd", "aaSniEdi", "aaSniDel", "aaSniInsert"})
        itemButtons.push_back(m_commands.Action(QString::fromLatin1(name)));
    m_panel = new TSnippetPanel(m_commands.Action(QStringLiteral("aaSnipetDelSec")),
                                m_commands.Action(QStringLiteral("aaSnipetAddSec")), itemButtons, m_menu, &m_form);
    m_form.addDockWidget(Qt::BottomDockWidgetArea, m_panel);
    // Side by side with the log, not below it.
    if (m_form.OutputPanel())
        m_form.splitDockWidget(m_form.OutputPanel(), m_panel, Qt::Horizontal);
    // The dock is added and placed first, then hidden, so it already has its position when it is
    // first shown.
    m_panel->hide();
    // Qt gives a dock added beside another only its minimum width. Without a layout of the
    // user's, the first showing makes it readable; later the user's own width stays.
    connect(m_panel, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // This runs only on the first showing: m_shownOnce stays set for the controller's
        // lifetime, so later hiding and reshowing keeps whatever width the dock has by then.
        if (!visible || m_shownOnce)
            return;
        m_shownOnce = true;
        if (!m_form.Layouts().Restored())
            QTimer::singleShot(0, this, &TSnippetController::GiveDefaultWidth);
    });
    connect(m_panel, &TSnippetPanel::CategoryChosen, this, &TSnippetController::LoadSnippetList);
    // Activating an item inserts the current selection, just as the insert command does.
    connect(m_panel, &TSnippetPanel::ItemActivated, this, &TSnippetController::InsertSnippet);
    // The panel hides while the window is taken down; by then the window is a TMainForm no
    // more (its own destructor has run) and has nothing left to update.
    const auto update = [this] {
        if (qobject_cast<TMainForm *>(m_panel->parentWidget()))
            m_form.UpdateActions();
    };
    connect(m_panel, &TSnippetPanel::SelectionChanged, this, update);
    connect(m_panel, &QDockWidget::visibilityChanged, this, update);
    // Categories are loaded first, because LoadSnippetList reads the current category from the
    // drop-down that has just been filled.
    LoadSnippetCategories();
    LoadSnippetList();
    return m_panel;
}

std::string TSnippetController::SnippetRoot() const
{
    return SnippetFolder(m_form.SettingFolder());
}

QString TSnippetController::TemplateRoot() const
{
    // Templates live in the New subfolder of the settings folder.
    return FromNative(m_form.SettingFolder() + "/New");
}

void TSnippetController::FillState(TCommandState &state) const
{
    // Without a panel, the state keeps whatever values it already had.
    if (!m_panel)
        return;
    state.SnippetCategories = m_panel->CategoryCount();
    const std::string category = m_panel->CurrentCategory();
    std::error_code error;
    // Passing error makes is_directory return false rather than throw, so a missing or unreadable
    // folder simply counts as not existing; an empty category is ruled out before any path is
    // built.
    state.SnippetCategoryExists = !category.empty() && std::filesystem::is_directory(SnippetRoot() + "/" + category, error);
    // Counts whole selected rows, so several cells of one row count once.
    state.SnippetsSelected = static_cast<int>(m_panel->List()->selectionModel()->selectedRows().size());
}

void TSnippetController::LoadSnippetCategories()
{
    if (m_panel)
        m_panel->SetCategories(::LoadSnippetCategories(SnippetRoot()));
}

void TSnippetController::LoadSnippetList()
{
    if (m_panel)
        m_panel->SetItems(::LoadSnippetList(SnippetRoot(), m_panel->CurrentCategory()));
    // UpdateActions runs even without a panel, so every reload also refreshes the command state.
    m_form.UpdateActions();
}

void TSnippetController::GiveDefaultWidth()
{
    QDockWidget *output = m_form.OutputPanel();
    // Hidden again before this ran, or placed elsewhere: nothing to share.
    if (!m_panel->isVisible() || !output || !output->isVisible() || output->isFloating() || m_panel->isFloating() ||
        m_form.dockWidgetArea(m_panel) != Qt::BottomDockWidgetArea ||
        m_form.dockWidgetArea(output) != Qt::BottomDockWidgetArea)
        return;
    const int total = output->width() + m_panel->width();
    // The panel gets its readable width, clamped to between 40% and 60% of the two docks' total.
    // With a total of 1000 and a readable width of 300, max(300, 400) gives 400, and min(400, 600)
    // keeps it, so the output keeps 600. With a readable width of 700, the panel is capped at 600.
    const int width = std::min(std::max(m_panel->ReadableWidth(), total * 2 / 5), total * 3 / 5);
    m_form.resizeDocks({output, m_panel}, {total - width, width}, Qt::Horizontal);
}

void TSnippetController::Tell(const QString &message)
{
    QMessageBox::critical(&m_form, QStringLiteral("エラー"), message);
}

void TSnippetController::NewCategory()
{
    bool ok = false;
    const QString typed = QInputDialog::getText(
        &m_form, QStringLiteral("スニペットの作成"),
        QStringLiteral("作るスニペットディレクトリの名前を指定してください。\nWindowsのフォルダ名に使えない文字は使えません。"),
        QLineEdit::Normal, QString(), &ok);
    // The typed text goes through SnippetEntryName. A cancelled dialog, or a name that comes back
    // empty, creates nothing.
    const std::string name = SnippetEntryName(typed.toStdString());
    if (!ok || name.empty())
        return;
    std::error_code error;
    // A category that already exists is no error: create_directories leaves the folder as it is
    // and reports nothing.
    std::filesystem::create_directories(SnippetRoot() + "/" + name, error);
    if (error)
        Tell(QStringLiteral("カテゴリを作れませんでした。\n%1").arg(QString::fromLocal8Bit(error.message())));
    // Both lists are reloaded whether or not creation succeeded.
    LoadSnippetCategories();
    LoadSnippetList();
}

void TSnippetController::DeleteCategory()
{
    if (!m_panel)
        return;
    // Only a category the drop-down lists: its text alone could name the whole store.
    const int index = m_panel->CategoryBox()->currentIndex();
    const std::string category = index >= 0 ? m_panel->CategoryBox()->itemText(index).toStdString() : std::string();
    const std::string folder = SnippetRoot() + "/" + category;
    std::error_code error;
    // Deletion is offered only when SnippetEntryName returns the name unchanged and non-empty, and
    // when the folder itself is a directory. symlink_status does not follow a link, so a link to a
    // folder is not treated as one. Any other case skips the question and only reloads.
    if (!SnippetEntryName(category).empty() && SnippetEntryName(category) == category
        && std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) {
        const auto answer = QMessageBox::warning(
            &m_form, QStringLiteral("確認"),
            QStringLiteral("現在のスニペットディレクトリを削除します。\n元には戻せません。よろしいですか？\n"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // No is the default button, so pressing Enter in the dialog keeps the category.
        if (answer == QMessageBox::Yes)
            RemoveSnippetCategory(folder);
    }
    LoadSnippetCategories();
    LoadSnippetList();
}

void TSnippetController::NewSnippet()
{
    if (!m_panel)
        return;
    TSniForm dialog(&m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new file goes into whichever category is current when OK is pressed. A name that
    // SnippetEntryName empties saves nothing, but the list is still reloaded.
    const std::string name = SnippetEntryName(dialog.Name().toStdString());
    if (!name.empty()) {
        TSnippet snippet;
        snippet.Description = dialog.Description().toStdString();
        snippet.Lines = SnippetLinesOf(dialog.Text().toStdString());
        const std::string path = SnippetRoot() + "/" + m_panel->CurrentCategory() + "/" + name + ".sni";
        // WriteSnippet returns an errno value, 0 on success, which strerror turns into the message
        // shown.
        if (const int error = WriteSnippet(path, snippet))
            Tell(QStringLiteral("スニペットを保存できませんでした。\n%1").arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    LoadSnippetList();
}

void TSnippetController::EditSnippet()
{
    if (!m_panel)
        return;
    const std::vector<TSnipettItem> selected = m_panel->SelectedItems();
    if (selected.empty())
        return;
    // With several items selected, only the first one is edited.
    const TSnipettItem item = selected.front();
    TSnippet snippet;
    int readError = 0;
    // If the file cannot be read, no dialog opens and the list is not reloaded.
    if (!ReadSnippet(item.Path, snippet, &readError)) {
        Tell(QStringLiteral("スニペットを読み込めませんでした。\n%1").arg(QString::fromLocal8Bit(std::strerror(readError))));
        return;
    }
    TSniForm dialog(&m_form);
    dialog.SetName(QString::fromStdString(item.Name()));
    dialog.SetDescription(QString::fromStdString(snippet.Description));
    dialog.SetText(JoinLines(snippet.Lines));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new content is written under the old path first, and only then renamed, so a failed
    // rename leaves the new content under the old name.
    snippet.Description = dialog.Description().toStdString();
    snippet.Lines = SnippetLinesOf(dialog.Text().toStdString());
    if (const int error = WriteSnippet(item.Path, snippet)) {
        Tell(QStringLiteral("スニペットを保存できませんでした。\n%1").arg(QString::fromLocal8Bit(std::strerror(error))));
    } else {
        const std::string name = SnippetEntryName(dialog.Name().toStdString());
        // The target stays in the item's own folder with the .sni extension.
        const std::string target = std::filesystem::path(item.Path).parent_path().string() + "/" + name + ".sni";
        if (name.empty())
            Tell(QStringLiteral("スニペットの名前を変更できませんでした。"));
        else if (const int error = RenameSnippetFile(item.Path, target))
            Tell(QStringLiteral("スニペットの名前を変更できませんでした。\n%1").arg(
                error == EEXIST ? QStringLiteral("同じ名前のスニペットがあります。") : QString::fromLocal8Bit(std::strerror(error))));
    }
    LoadSnippetList();
}

void TSnippetController::DeleteSnippets()
{
    if (!m_panel)
        return;
    const std::vector<TSnipettItem> selected = m_panel->SelectedItems();
    if (selected.empty())
        return;
    // No is the default button, and a single confirmation covers every selected item.
    const auto answer = QMessageBox::warning(
        &m_form, QStringLiteral("確認"), QStringLiteral("選択しているスニペットを削除します。\n元には戻せません。よろしいですか？\n"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    for (const TSnipettItem &item : selected)
        std::filesystem::remove(item.Path);
    LoadSnippetList();
}

void TSnippetController::InsertSnippet()
{
    TEditor *editor = m_form.ActiveEditor();
    // Insertion needs both an active editor and the panel; only the first selected snippet is
    // inserted.
    if (!editor || !m_panel)
        return;
    const std::vector<TSnipettItem> selected = m_panel->SelectedItems();
    if (selected.empty())
        return;
    TSnippet snippet;
    int error = 0;
    if (!ReadSnippet(selected.front().Path, snippet, &error)) {
        Tell(QStringLiteral("スニペットを読み込めませんでした。\n%1").arg(QString::fromLocal8Bit(std::strerror(error))));
        return;
    }
    QsciScintilla *pane = editor->ActiveSynEdit();
    if (!pane)
        return;
    // The text control's own line break: the document's convention applies when it is saved.
    const char *lineEnd = pane->eolMode() == QsciScintilla::EolWindows ? "\r\n"
                          : pane->eolMode() == QsciScintilla::EolMac   ? "\r"
                                                                       : "\n";
    // The current selection goes to ExpandSnippet, and the result replaces it; with nothing
    // selected, replaceSelectedText inserts at the caret.
    const std::string text = ExpandSnippet(snippet.Lines, pane->selectedText().toStdString(), lineEnd);
    {
        // The inner block limits the TUndoGroup's lifetime to the replacement alone, ending it
        // before focus moves to the pane.
        const TUndoGroup group(*pane);
        pane->replaceSelectedText(QString::fromStdString(text));
    }
    pane->setFocus();
}

void TSnippetController::ShowTemplates()
{
    // The modal dialog lives on the stack and calls back with each chosen path, which the main
    // form opens.
    TTempForm dialog(TemplateRoot(), [this](const QString &path) { m_form.OpenDocument(path, true); }, &m_form);
    dialog.exec();
}
