// The find and replace forms and the Search menu, driving the real widgets.
#include "shelltestutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include "editor.h"
#include "findform.h"
#include "repform.h"
#include "searchcommands.h"

namespace {

// A main window with one document holding text (LF line ends).
class TSearchFixture : public TShellFixture
{
public:
    explicit TSearchFixture(const QByteArray &text)
    {
        m_path = Write(QStringLiteral("a.iss"), text);
        Open();
    }

    void Open()
    {
        m_editor = Form().OpenDocument(m_path);
        ASSERT_NE(m_editor, nullptr);
    }
    QsciScintilla &Pane() const { return *m_editor->ActiveSynEdit(); }
    TEditor &Editor() const { return *m_editor; }
    QByteArray Text() const { return Pane().text().toUtf8(); }
    // Selects the bytes start..end of the buffer (caret at end).
    void Select(long start, long end) const { Pane().SendScintilla(QsciScintillaBase::SCI_SETSEL, start, end); }
    long SelStart() const { return Pane().SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART); }
    long SelEnd() const { return Pane().SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND); }
    QString Selected() const { return Pane().selectedText(); }
    QByteArray Setting(const char *name) const
    {
        return ReadBytes(SettingFolder() + QLatin1Char('/') + QString::fromLatin1(name));
    }

private:
    QString m_path;
    TEditor *m_editor = nullptr;
};

template <typename TForm>
TForm *FormOf(QWidget *modal)
{
    return qobject_cast<TForm *>(modal);
}

// Clicks once the answer has returned: a question the click asks is then answered by the
// same set of answers (their timer does not fire again inside its own answer).
void Click(QPushButton *button)
{
    ASSERT_NE(button, nullptr);
    QTimer::singleShot(0, button, &QPushButton::click);
}

void SetOption(TSearchForm &form, const char *name, bool on)
{
    form.OptionBox(name)->setChecked(on);
}

// Answers the find form: the text typed, options set, the find button pressed.
TModalAnswers::TAnswer FindWith(const QString &text, std::function<void(TFindForm &)> options = {})
{
    return [text, options](QWidget *modal) {
        auto *form = FormOf<TFindForm>(modal);
        ASSERT_NE(form, nullptr);
        form->SetSearchText(text);
        if (options)
            options(*form);
        Click(form->findChild<QPushButton *>(QStringLiteral("FindButton")));
    };
}

TModalAnswers::TAnswer ReplaceWith(const QString &find, const QString &replace, const char *button,
                                   std::function<void(TRepForm &)> options = {})
{
    return [find, replace, button, options](QWidget *modal) {
        auto *form = FormOf<TRepForm>(modal);
        ASSERT_NE(form, nullptr);
        form->SetSearchText(find);
        form->SetReplaceText(replace);
        if (options)
            options(*form);
        Click(form->findChild<QPushButton *>(QString::fromLatin1(button)));
    };
}

// Runs a command with a fresh set of answers (the find form is kept, so each opening of it
// is a new modal dialog to answer); what was seen.
std::vector<TSeenDialog> RunAnswered(TMainForm &form, const char *command, std::vector<TModalAnswers::TAnswer> answers)
{
    TModalAnswers modal;
    for (TModalAnswers::TAnswer &answer : answers)
        modal.Then(std::move(answer));
    RunCommand(form, command);
    EXPECT_EQ(modal.Left(), 0u) << command;
    return modal.Seen();
}

} // namespace

TEST(SearchFormTest, FindSelectsTheMatchAndFindNextGoesOnForwardAfterABackwardFind)
{
    TSearchFixture fixture("ab1 ab2\nab3 ab4\n");
    const char *const commands[] = {"aaFind", "aaFindNext", "aaReplace"};
    // Find next waits for a find form with a text.
    EXPECT_EQ(EnabledStates(fixture.Form(), commands), "101");

    fixture.Select(12, 12); // in "ab4" after its "a"
    RunAnswered(fixture.Form(), "aaFind",
                {FindWith(QStringLiteral("ab"), [](TFindForm &form) { SetOption(form, "FindUp", true); })});
    // Backward: the last "ab" ending before the caret, on the second line.
    EXPECT_EQ(fixture.SelStart(), 8);
    EXPECT_EQ(fixture.SelEnd(), 10);
    EXPECT_EQ(EnabledStates(fixture.Form(), commands), "111");

    RunCommand(fixture.Form(), "aaFindNext");
    EXPECT_EQ(fixture.SelStart(), 12);
    EXPECT_FALSE(fixture.Form().SearchCommands().FindForm()->OptionBox("FindUp")->isChecked());
    EXPECT_FALSE(fixture.Editor().IsModified());

    // The form is kept: opened again it shows the text, focused in its box.
    bool focused = false;
    QString shown;
    RunAnswered(fixture.Form(), "aaFind", {[&](QWidget *modal) {
                    auto *form = FormOf<TFindForm>(modal);
                    ASSERT_NE(form, nullptr);
                    shown = form->SearchText();
                    // The focus arrives with the dialog's activation, which a loaded machine
                    // may deliver after the dialog shows.
                    focused = QTest::qWaitFor([form] { return form->SearchBox()->lineEdit()->hasFocus(); }, 5000);
                    form->reject();
                }});
    EXPECT_EQ(shown, QStringLiteral("ab"));
    EXPECT_TRUE(focused);

    // Not on a section page.
    fixture.Editor().ShowSectionPage(1);
    EXPECT_EQ(EnabledStates(fixture.Form(), commands), "000");
}

TEST(SearchFormTest, EnterInTheSearchBoxRunsTheDefaultButton)
{
    TSearchFixture fixture("x 検索 y 検索\n");
    fixture.Select(3, 3);
    const auto seen = RunAnswered(fixture.Form(), "aaFind", {[](QWidget *modal) {
                                      auto *form = FormOf<TFindForm>(modal);
                                      ASSERT_NE(form, nullptr);
                                      form->SetSearchText(QStringLiteral("検索"));
                                      QTimer::singleShot(0, form, [form] {
                                          QTest::keyClick(form->SearchBox()->lineEdit(), Qt::Key_Return);
                                      });
                                  }});
    EXPECT_EQ(seen.size(), 1u);
    // Bytes: "x " 2, 検索 6, " y " 3: the second one.
    EXPECT_EQ(fixture.SelStart(), 11);
    EXPECT_EQ(fixture.Selected(), QStringLiteral("検索"));
}

TEST(SearchFormTest, MessagesAndTheTextLeftAsItWas)
{
    TSearchFixture fixture("abc [x]\n");
    const QByteArray before = fixture.Text();
    auto regex = [](TSearchForm &form) { SetOption(form, "FindRegEx", true); };
    auto confirm = [](TRepForm &form) { SetOption(form, "RepConf", true); };
    const QString empty = QStringLiteral("検索キーが空です。空文字は検索できません。");
    struct TCase
    {
        const char *Name;
        const char *Command;
        TModalAnswers::TAnswer Answer;
        bool Message;   // a message box follows the form
        QString Text;   // its text, when the form's own (else the engine's)
    };
    const TCase cases[] = {
        {"empty find", "aaFind", FindWith(QString()), true, empty},
        {"no match", "aaFind", FindWith(QStringLiteral("xyz")), true, QStringLiteral("xyzはヒットしませんでした")},
        {"faulty pattern", "aaFind", FindWith(QStringLiteral("[x"), regex), true, QString()},
        {"empty replace", "aaReplace", ReplaceWith(QString(), QStringLiteral("q"), "ReplaceButton"), true, empty},
        {"replace answered No", "aaReplace", ReplaceWith(QStringLiteral("c"), QStringLiteral("q"), "ReplaceButton", confirm),
         true, QStringLiteral("置換しますか？\r\n")},
        {"faulty replacement escape", "aaReplace",
         ReplaceWith(QStringLiteral("c"), QStringLiteral("a\\"), "ReplaceAllButton", regex), true, QString()},
        // Replace all ends with a beep, not a message.
        {"replace all, nothing found", "aaReplace",
         ReplaceWith(QStringLiteral("zz"), QStringLiteral("q"), "ReplaceAllButton"), false, QString()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        fixture.Select(0, 0);
        TModalAnswers answers;
        answers.Then(c.Answer);
        if (c.Message)
            answers.Then(Press(QMessageBox::No));
        RunCommand(fixture.Form(), c.Command);
        EXPECT_EQ(answers.Left(), 0u);
        ASSERT_EQ(answers.Seen().size(), c.Message ? 2u : 1u);
        if (c.Message) {
            EXPECT_EQ(answers.Seen()[1].ClassName, QStringLiteral("QMessageBox"));
            if (!c.Text.isEmpty()) {
                EXPECT_EQ(answers.Seen()[1].Text, c.Text);
            } else {
                EXPECT_FALSE(answers.Seen()[1].Text.isEmpty());
                EXPECT_FALSE(answers.Seen()[1].Text.contains(QStringLiteral("ヒット")));
            }
        }
        EXPECT_EQ(fixture.Text(), before);
        EXPECT_FALSE(fixture.Editor().IsModified());
    }
}

TEST(SearchFormTest, ReplaceAllIsOneUndoStep)
{
    struct TCase
    {
        const char *Name;
        QByteArray Text;
        QString Find, Replace;
        std::vector<QMessageBox::StandardButton> Answers; // with confirmation
        QByteArray Result;
        bool Regex = false;
    };
    const TCase cases[] = {
        {"a to aa in aaa", "aaa\n", QStringLiteral("a"), QStringLiteral("aa"), {}, "aaaaaa\n"},
        {"No, then Yes to all", "a a\na a\n", QStringLiteral("a"), QStringLiteral("b"),
         {QMessageBox::No, QMessageBox::YesToAll}, "a b\nb b\n"},
        {"Yes, then Cancel keeps the first", "a a a\n", QStringLiteral("a"), QStringLiteral("b"),
         {QMessageBox::Yes, QMessageBox::Cancel}, "b a a\n"},
        // Line breaks in and out of the replacement; the pane keeps LF.
        {"expression over line ends", "x1\nx2\n", QStringLiteral("\\d\\r\\n"), QStringLiteral("-\\t"), {}, "x-\tx-\t",
         true},
        // The final line end starts an empty last line, where ^ holds as well.
        {"empty matches move on by a character", "日本\n", QStringLiteral("^|本"), QStringLiteral("#"), {},
         "#日#\n#", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TSearchFixture fixture(c.Text);
        fixture.Select(0, 0);
        TModalAnswers answers;
        const bool confirm = !c.Answers.empty();
        const bool regex = c.Regex;
        answers.Then(ReplaceWith(c.Find, c.Replace, "ReplaceAllButton", [confirm, regex](TRepForm &form) {
            SetOption(form, "RepConf", confirm);
            SetOption(form, "FindRegEx", regex);
        }));
        for (QMessageBox::StandardButton answer : c.Answers)
            answers.Then(Press(answer));
        RunCommand(fixture.Form(), "aaReplace");
        EXPECT_EQ(answers.Left(), 0u);
        EXPECT_EQ(answers.Seen().size(), 1 + c.Answers.size());
        EXPECT_EQ(fixture.Text(), c.Result);
        EXPECT_TRUE(fixture.Editor().IsModified());
        fixture.Pane().undo();
        EXPECT_EQ(fixture.Text(), c.Text);
    }
}

TEST(SearchFormTest, ReplaceReplacesTheNextMatch)
{
    TSearchFixture fixture("ab ab\n");
    fixture.Select(1, 1);
    TModalAnswers answers;
    answers.Then(ReplaceWith(QStringLiteral("AB"), QStringLiteral("x\\ty"), "ReplaceButton",
                             [](TRepForm &form) { SetOption(form, "RepConf", true); }))
        .Then(Press(QMessageBox::Yes));
    RunCommand(fixture.Form(), "aaReplace");
    // Plain text: the replacement is taken as it is; letter case off by default.
    EXPECT_EQ(fixture.Text(), QByteArray("ab x\\ty\n"));
}

TEST(SearchFormTest, OptionsAndHistoriesAreKeptAcrossFormsAndRestarts)
{
    TSearchFixture fixture("one two\n");
    // A history written by the old program in Shift_JIS: 検索 is 0x8C 0x9F 0x8D 0xF5.
    WriteBytes(fixture.SettingFolder() + QStringLiteral("/RepFind.db"), QByteArray("old\r\n\x8C\x9F\x8D\xF5\r\n"));
    TMainForm &main = fixture.Form();
    RunAnswered(main, "aaFind", {FindWith(QStringLiteral("two"), [](TFindForm &form) {
                                     SetOption(form, "FindCase", true);
                                     SetOption(form, "FindWord", true);
                                 })});
    // Case on: not found.
    RunAnswered(main, "aaFind", {FindWith(QStringLiteral("One")), Press(QMessageBox::Ok)});
    RunAnswered(main, "aaFind", {FindWith(QStringLiteral("TWO")), Press(QMessageBox::Ok)});
    RunAnswered(main, "aaFind", {FindWith(QString()), Press(QMessageBox::Ok)});
    RunAnswered(main, "aaReplace", {ReplaceWith(QStringLiteral("検索"), QString(), "ReplaceButton",
                                                [](TRepForm &form) {
                                                    SetOption(form, "RepConf", true);
                                                    SetOption(form, "FindRegEx", true);
                                                }),
                                    Press(QMessageBox::Ok)});

    // Written "-1" and "0"; the history UTF-8, oldest first, an equal entry (case aside)
    // moved to the end, the empty text left out.
    const QByteArray mainSetting = fixture.Setting("MainSetting.ini");
    EXPECT_TRUE(mainSetting.contains("[FindDialog]")) << mainSetting.constData();
    EXPECT_TRUE(mainSetting.contains("Case=-1")) << mainSetting.constData();
    EXPECT_TRUE(mainSetting.contains("RepConf=-1")) << mainSetting.constData();
    EXPECT_TRUE(mainSetting.contains("Back=0")) << mainSetting.constData();
    const QByteArray findHistory = fixture.Setting("Find.db");
    EXPECT_TRUE(findHistory == "One\nTWO\n" || findHistory == "One\r\nTWO\r\n") << findHistory.constData();
    EXPECT_TRUE(fixture.Setting("RepFind.db").startsWith("old")) ;
    EXPECT_TRUE(fixture.Setting("RepFind.db").contains("検索"));
    EXPECT_FALSE(fixture.Setting("RepRep.db").contains("\n\n"));

    // A new replace form, and after a restart a new find form, load them back.
    struct TSeenForm
    {
        TFindOptions Options;
        QStringList History;
    };
    auto look = [](TSeenForm &seen) {
        return [&seen](QWidget *modal) {
            auto *form = qobject_cast<TSearchForm *>(modal);
            ASSERT_NE(form, nullptr);
            seen.Options = form->Options();
            for (int i = 0; i < form->SearchBox()->count(); ++i)
                seen.History.append(form->SearchBox()->itemText(i));
            form->reject();
        };
    };
    TSeenForm replaceForm, findForm;
    RunAnswered(main, "aaReplace", {look(replaceForm)});
    EXPECT_TRUE(replaceForm.Options.RepConf);
    EXPECT_TRUE(replaceForm.Options.RegEx);
    EXPECT_FALSE(replaceForm.Options.Case);
    EXPECT_EQ(replaceForm.History, (QStringList{QStringLiteral("検索"), QStringLiteral("old")}));

    fixture.DestroyForm();
    fixture.Open();
    RunAnswered(fixture.Form(), "aaFind", {look(findForm)});
    EXPECT_TRUE(findForm.Options.Case);
    EXPECT_TRUE(findForm.Options.Word);
    EXPECT_FALSE(findForm.Options.RegEx);
    EXPECT_EQ(findForm.History, (QStringList{QStringLiteral("TWO"), QStringLiteral("One")}));
}

TEST(SearchFormTest, BoxSelectionFindsOnlyInsideTheRectangle)
{
    // Boxes of columns 2-4; "ab" stands left of and across their edges.
    TSearchFixture fixture("abab\nab ab\nxxab\n");
    QsciScintilla &pane = fixture.Pane();
    pane.SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 2L);
    pane.SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, 15L); // line 2, column 4
    ASSERT_NE(pane.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE), 0);
    auto inBox = [](TFindForm &form) { SetOption(form, "FindSentaku", true); };
    const auto seen =
        RunAnswered(fixture.Form(), "aaFind", {FindWith(QStringLiteral("b a"), inBox), Press(QMessageBox::Ok)});
    // "b a" on line 1 runs from column 1: outside.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].Text, QStringLiteral("b aはヒットしませんでした"));

    pane.SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 7L); // line 1, column 2
    pane.SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, 15L);
    RunAnswered(fixture.Form(), "aaFind", {FindWith(QStringLiteral("ab"), inBox)});
    // Columns 2-4 of lines 1-2: line 1's "ab"s stand left of the box and across its right
    // edge (columns 3-5); line 2's is taken.
    EXPECT_EQ(fixture.SelStart(), 13);
    EXPECT_EQ(fixture.SelEnd(), 15);
}

TEST(SearchFormTest, RegexMenusInsertAtTheCaretAndRegexDisablesBackward)
{
    TShellFixture shell;
    TAppSettings settings;
    TRepForm form(settings, shell.SettingFolder().toStdString(), nullptr);
    struct TMenuCase
    {
        const char *Button;
        QComboBox *Box;
        int Entries;
    };
    for (const TMenuCase &c : {TMenuCase{"FindTextMenu", form.SearchBox(), 12}, TMenuCase{"RepTextMenu", form.ReplaceBox(), 2}}) {
        auto *button = form.findChild<QToolButton *>(QString::fromLatin1(c.Button));
        ASSERT_NE(button, nullptr) << c.Button;
        const QList<QAction *> entries = button->menu()->actions();
        ASSERT_EQ(entries.size(), c.Entries) << c.Button;
        for (QAction *entry : entries) {
            // Each entry inserts what its caption shows in its last brackets, at the caret.
            const QString caption = entry->text();
            const QString piece = caption.mid(caption.indexOf(u'(') + 1).chopped(1);
            c.Box->setEditText(QStringLiteral("ab"));
            c.Box->lineEdit()->setCursorPosition(1);
            entry->trigger();
            EXPECT_EQ(c.Box->currentText(), u'a' + piece + u'b') << caption.toStdString();
        }
    }
    QCheckBox *up = form.OptionBox("FindUp");
    up->setChecked(true);
    form.OptionBox("FindRegEx")->setChecked(true);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(up->isChecked());
    form.OptionBox("FindRegEx")->setChecked(false);
    EXPECT_TRUE(up->isEnabled());
}
