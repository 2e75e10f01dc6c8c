// The item search of the list pages: the form driven through the find command, the entries
// it selects, its options and history; and over the corpus against the entries' tokens.
#include "shelltestutil.h"

#include "corpusmanifest.h"
#include "editor.h"
#include "itemcolumns.h"
#include "itemparser.h"
#include "itempages.h"
#include "itemselectform.h"
#include "linelist.h"
#include "mainsetting.h"
#include "searchcommands.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <random>
#include <set>

namespace {

constexpr int ComponentsKind = 3;
constexpr int FilesKind = 6;
constexpr int MessagesKind = 12;

const QByteArray FilesScript = "[Files]\r\n"
                               "Source: \"app.exe\"; DestDir: \"{sys}\"\r\n"       // 0: app only in Source
                               "Source: \"a.dll\"; DestDir: \"{app}\\sub\"\r\n"    // 1
                               "Source: \"b.dll\"; DestDir: \"{apps}\"\r\n"        // 2
                               "Source: \"c.dll\"; DestDir: \"{APP}\"\r\n"         // 3
                               "Source: \"d.dll\"\r\n";                            // 4: no DestDir

struct TSearchInput
{
    QString Text;
    std::vector<const char *> Options; // object names of the boxes to check
    std::vector<QString> Searched;     // the captions left in the right list; empty: all
    bool NoneSearched = false;         // every caption moved to the left list
};

// Fills the form as given and presses OK; messages that follow are answered with OK.
TModalAnswers::TAnswer Search(const TSearchInput &input, QStringList *columns = nullptr)
{
    return [input, columns](QWidget *modal) {
        auto *form = qobject_cast<TItemSelectForm *>(modal);
        ASSERT_NE(form, nullptr) << modal->metaObject()->className();
        if (columns) {
            columns->clear();
            for (int i = 0; i < form->ScanList()->count(); ++i)
                *columns << form->ScanList()->item(i)->text();
            EXPECT_EQ(form->SlectList()->count(), 0);
        }
        form->FindBox()->setEditText(input.Text);
        for (auto *box : form->findChildren<QCheckBox *>())
            box->setChecked(std::any_of(input.Options.begin(), input.Options.end(),
                                        [box](const char *name) { return box->objectName() == QLatin1String(name); }));
        if (input.NoneSearched || !input.Searched.empty()) {
            for (int i = 0; i < form->ScanList()->count(); ++i) {
                QListWidgetItem *item = form->ScanList()->item(i);
                item->setSelected(input.NoneSearched ||
                                  std::find(input.Searched.begin(), input.Searched.end(), item->text()) == input.Searched.end());
            }
            form->findChild<QPushButton *>(QStringLiteral("DelBtn"))->click();
        }
        form->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    };
}

std::vector<int> Selected(TEditor &editor)
{
    return editor.ItemPages().SelectedRows();
}

class ItemSearch : public ::testing::Test
{
protected:
    TEditor *Open(const QByteArray &script, int kind, const QString &name = QStringLiteral("s.iss"))
    {
        TEditor *editor = m_shell.Form().OpenDocument(m_shell.Write(name, script));
        editor->ShowSectionPage(kind);
        return editor;
    }

    // Runs the find command with the answers given; true when they were all used.
    bool Find(TModalAnswers &answers)
    {
        RunCommand(m_shell.Form(), "aaFind");
        return answers.Left() == 0;
    }

    TShellFixture m_shell;
};

TEST_F(ItemSearch, FilesPageSelectsByTheSearchedColumns)
{
    struct TCase
    {
        const char *Name;
        TSearchInput Input;
        std::vector<int> Before;
        std::vector<int> After;
    };
    const TCase cases[] = {
        // Letter case ignored: {APP} too; the entry without DestDir keeps its selection.
        {"only DestDir", {"app", {}, {"DestDir"}}, {0, 4}, {1, 2, 3, 4}},
        {"match case", {"app", {"FindCase"}, {"DestDir"}}, {}, {1, 2}},
        {"whole word", {"app", {"FindWord"}, {"DestDir"}}, {}, {1, 3}},
        {"every column", {"app", {}, {}}, {}, {0, 1, 2, 3}},
        {"expression", {"\\{app\\}\"$", {"FindRegEx"}, {"DestDir"}}, {}, {3}},
        {"nothing searched keeps the selection", {"app", {}, {}, true}, {0, 2}, {0, 2}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TEditor *editor = Open(FilesScript, FilesKind);
        editor->ItemPages().SelectEntries(c.Before);
        const std::string before = editor->Lines().Text();
        TModalAnswers answers;
        QStringList columns;
        answers.Then(Search(c.Input, &columns));
        EXPECT_TRUE(Find(answers));
        EXPECT_EQ(Selected(*editor), c.After);
        EXPECT_TRUE(columns.contains(QStringLiteral("DestDir")) && columns.first() == QStringLiteral("Source"));
        if (!c.After.empty())
            EXPECT_EQ(editor->ItemPages().CurrentRow(), c.After.front());
        EXPECT_EQ(editor->Lines().Text(), before);
        EXPECT_FALSE(editor->IsModified());
        editor->SetClosingAll(true);
        editor->close();
    }
}

TEST_F(ItemSearch, TreePageSelectsTheNodeOfTheEntry)
{
    TEditor *editor = Open("[Components]\r\nName: a; Description: A\r\nName: a\\b; Description: B\r\n"
                           "Name: c; Description: C\r\n",
                           ComponentsKind);
    TModalAnswers answers;
    answers.Then(Search({"B", {"FindCase"}, {"Description"}}));
    EXPECT_TRUE(Find(answers));
    EXPECT_EQ(Selected(*editor), std::vector<int>{1});
    auto *view = qobject_cast<QAbstractItemView *>(editor->ItemPages().View());
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].parent().isValid()) << "the child node under a";
}

TEST_F(ItemSearch, KeyValuePageSearchesNamesUnderSectionAndValuesUnderValue)
{
    const QByteArray script = "[Messages]\r\nSetupAppTitle=Setup\r\nExitSetupTitle=Exit\r\nWizardReady=Ready to Setup\r\n";
    struct TCase
    {
        QString Column;
        std::vector<int> After;
    };
    for (const TCase &c : {TCase{QStringLiteral("Section"), {0, 1}}, TCase{QStringLiteral("Value"), {0, 2}}}) {
        SCOPED_TRACE(c.Column.toStdString());
        TEditor *editor = Open(script, MessagesKind);
        TModalAnswers answers;
        answers.Then(Search({"setup", {}, {c.Column}}));
        EXPECT_TRUE(Find(answers));
        EXPECT_EQ(Selected(*editor), c.After);
        editor->SetClosingAll(true);
        editor->close();
    }
}

TEST_F(ItemSearch, OptionsAndHistoryAreKeptAndFaultsLeaveTheSelection)
{
    TEditor *editor = Open(FilesScript, FilesKind);
    editor->ItemPages().SelectEntries({2});
    const std::string folder = m_shell.SettingFolder().toStdString();

    // An empty text is refused and not kept; an invalid expression is told; neither
    // changes the selection. Cancel then closes the form.
    {
        // (Its own scope: answers left waiting would take the next form's dialogs.)
        TModalAnswers steps;
        bool focused = false;
        bool stayed = false;
        steps.Then([&](QWidget *modal) {
            auto *form = qobject_cast<TItemSelectForm *>(modal);
            ASSERT_NE(form, nullptr);
            // The box takes the focus with the form's activation.
            focused = QTest::qWaitFor([form] { return form->FindBox()->lineEdit()->hasFocus(); });
            form->findChild<QCheckBox *>(QStringLiteral("FindRegEx"))->setChecked(true);
            form->findChild<QCheckBox *>(QStringLiteral("FindWord"))->setChecked(true);
            form->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
            // An invalid expression; Enter in the box runs OK.
            form->FindBox()->setEditText(QStringLiteral("(app"));
            QTest::keyClick(form->FindBox()->lineEdit(), Qt::Key_Return);
            stayed = form->isVisible();
            form->reject();
        });
        steps.Then(Press(QMessageBox::Ok));
        steps.Then(Press(QMessageBox::Ok));
        EXPECT_TRUE(Find(steps));
        EXPECT_TRUE(focused);
        EXPECT_TRUE(stayed);
        ASSERT_EQ(steps.Seen().size(), 3u);
        EXPECT_EQ(steps.Seen()[1].Text, QStringLiteral("検索キーが空です。空文字は検索できません。"));
        EXPECT_FALSE(steps.Seen()[2].Text.isEmpty());
        EXPECT_EQ(Selected(*editor), std::vector<int>{2});
    }
    EXPECT_EQ(ReadMainSetting(folder, "FindDialog2", "RegEx", ""), "-1");
    EXPECT_EQ(ReadMainSetting(folder, "FindDialog2", "Word", ""), "-1");
    EXPECT_EQ(ReadMainSetting(folder, "FindDialog2", "Case", ""), "0");

    // The next form opens with the options and the history.
    QStringList history;
    bool regexChecked = false;
    TModalAnswers again;
    again.Then([&](QWidget *modal) {
        auto *form = qobject_cast<TItemSelectForm *>(modal);
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < form->FindBox()->count(); ++i)
            history << form->FindBox()->itemText(i);
        regexChecked = form->findChild<QCheckBox *>(QStringLiteral("FindRegEx"))->isChecked();
        EXPECT_TRUE(form->FindBox()->currentText().isEmpty());
        form->reject();
    });
    EXPECT_TRUE(Find(again));
    EXPECT_EQ(history, QStringList{QStringLiteral("(app")}) << "the empty text was not kept";
    EXPECT_TRUE(regexChecked);
}

// Find next on a list page repeats the last item search from the current entry onwards:
// its columns and options, the one entry it finds selected and shown, no wrapping at the end.
// Without an earlier item search it opens the form.
TEST_F(ItemSearch, FindNextMovesToTheNextEntryTheLastItemSearchMatches)
{
    // Enough rows to scroll; "app" as a whole word in DestDir at 3, 60 and 115 ({APP}); not
    // at 30 ({apps}) nor at 10 (only in Source, which is not searched).
    QByteArray script = "[Files]\r\n";
    for (int i = 0; i < 120; ++i) {
        const char *dest = i == 3 ? "{app}" : i == 30 ? "{apps}" : i == 60 ? "{app}\\x" : i == 115 ? "{APP}" : "{sys}";
        script += QStringLiteral("Source: \"%1.dll\"; DestDir: \"%2\"\r\n")
                      .arg(i == 10 ? QStringLiteral("app") : QString::number(i), QLatin1String(dest))
                      .toUtf8();
    }
    TEditor *editor = Open(script, FilesKind);
    editor->resize(600, 400);
    const char *const findNext[] = {"aaFindNext"};
    EXPECT_EQ(EnabledStates(m_shell.Form(), findNext), "0");

    {
        TModalAnswers answers;
        answers.Then(Search({"app", {"FindWord"}, {"DestDir"}}));
        m_shell.Form().SearchCommands().FindNext();
        EXPECT_EQ(answers.Left(), 0u) << "the item search form opened";
    }
    EXPECT_EQ(Selected(*editor), (std::vector<int>{3, 60, 115}));
    EXPECT_EQ(EnabledStates(m_shell.Form(), findNext), "1");

    auto *view = qobject_cast<QAbstractItemView *>(editor->ItemPages().View());
    ASSERT_NE(view, nullptr);
    for (int expected : {60, 115}) {
        SCOPED_TRACE(expected);
        RunCommand(m_shell.Form(), "aaFindNext");
        EXPECT_EQ(Selected(*editor), std::vector<int>{expected});
        EXPECT_EQ(editor->ItemPages().CurrentRow(), expected);
        EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
    }

    TModalAnswers end;
    RunCommand(m_shell.Form(), "aaFindNext");
    ASSERT_EQ(end.Seen().size(), 1u);
    EXPECT_EQ(end.Seen()[0].Text, QStringLiteral("appはヒットしませんでした"));
    EXPECT_EQ(Selected(*editor), std::vector<int>{115});

    // From an entry the user chose.
    editor->ItemPages().SelectEntries({4});
    RunCommand(m_shell.Form(), "aaFindNext");
    EXPECT_EQ(Selected(*editor), std::vector<int>{60});
    EXPECT_FALSE(editor->IsModified());
}

// A search of every column carries over to another page's columns (here the tree page,
// whose Name and Description the Files page does not have).
TEST_F(ItemSearch, FindNextOfASearchOfEveryColumnSearchesTheColumnsOfThePageShown)
{
    TEditor *files = Open(FilesScript, FilesKind);
    TModalAnswers answers;
    answers.Then(Search({"dll", {}, {}}));
    EXPECT_TRUE(Find(answers));
    EXPECT_EQ(Selected(*files), (std::vector<int>{1, 2, 3, 4}));

    TEditor *tree = Open("[Components]\r\nName: a; Description: A\r\nName: a\\dll; Description: X\r\n"
                         "Name: c; Description: DLL too\r\n",
                         ComponentsKind, QStringLiteral("tree.iss"));
    tree->ItemPages().SelectEntries({0});
    for (int expected : {1, 2}) {
        RunCommand(m_shell.Form(), "aaFindNext");
        EXPECT_EQ(Selected(*tree), std::vector<int>{expected});
    }
}

// A word taken from the entries of each corpus script's [Files] section selects exactly the
// entries whose tokens hold it (letter case ignored), as read from the tokens directly.
TEST_F(ItemSearch, CorpusFilesSectionsSelectWhatTheTokensHold)
{
    const auto files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no corpus";
    std::set<std::string> columns; // lower case
    for (std::string_view column : ItemColumns(FilesKind)) {
        std::string name(column);
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        columns.insert(name);
    }
    std::mt19937 random(21);
    int searched = 0;
    for (const TCorpusFile &file : files) {
        if (file.Sections.find("Files") == std::string::npos || file.Name.rfind("iss/", 0) != 0)
            continue;
        TEditor *editor = m_shell.Form().OpenDocument(QString::fromStdString(file.Path));
        ASSERT_NE(editor, nullptr) << file.Name;
        TItemList items;
        ParseSectionItems(editor->Lines().Text(), "[Files]", items);
        // Words of letters and digits from the token values.
        std::vector<std::string> words;
        for (const auto &item : items)
            for (const TInnoSetupItemToken &token : item->Tokens) {
                std::string word;
                for (char c : token.Value + " ") {
                    if (std::isalnum(static_cast<unsigned char>(c))) {
                        word += c;
                    } else {
                        if (word.size() >= 3)
                            words.push_back(word);
                        word.clear();
                    }
                }
            }
        if (words.empty()) {
            editor->SetClosingAll(true);
            editor->close();
            continue;
        }
        const std::string word = words[random() % words.size()];
        const auto lower = [](std::string text) {
            for (char &c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        std::vector<int> expected;
        for (size_t i = 0; i < items.size(); ++i)
            for (const TInnoSetupItemToken &token : items[i]->Tokens)
                if (columns.count(lower(token.Name)) && lower(token.Value).find(lower(word)) != std::string::npos) {
                    expected.push_back(static_cast<int>(i));
                    break;
                }
        editor->ShowSectionPage(FilesKind);
        TModalAnswers answers;
        answers.Then(Search({QString::fromStdString(word), {}, {}}));
        RunCommand(m_shell.Form(), "aaFind");
        EXPECT_EQ(Selected(*editor), expected) << file.Name << " word " << word;
        ++searched;
        editor->SetClosingAll(true);
        editor->close();
    }
    EXPECT_GT(searched, 10);
}

} // namespace
