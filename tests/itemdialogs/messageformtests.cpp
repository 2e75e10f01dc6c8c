// The [Messages] and [CustomMessages] dialogs: identifiers from Default.isl, a new line,
// editing one and several entries, and an unchanged OK over every such entry of the corpus.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "appsettings.h"
#include "corpusmanifest.h"
#include "directiveparser.h"
#include "documentfile.h"
#include "innosetupinstallation.h"
#include "itemwriter.h"
#include "linelist.h"
#include "messageforms.h"
#include "onelinememo.h"
#include "standininstallation.h"

namespace {

// The identifiers of the stand-in installation's Default.isl, or of one without that file.
std::optional<TDefaultMessages> InstalledDefaults(bool withDefaultIsl)
{
    // The temporary folder is removed when this function returns, so InstalledDefaultMessages must
    // read Default.isl here, while the laid-out files still exist, and must hand back parsed
    // identifiers rather than paths into the folder.
    QTemporaryDir folder;
    // No help files are laid out, and Default.isl is written only when withDefaultIsl is set;
    // without it the result is empty, as the add-a-line test asserts.
    const TStandInInstallation standIn = LayOutStandInInstallation(
        folder.path().toStdString(), TStandInInstallation::THelp::None, withDefaultIsl);
    TAppSettings settings;
    // The installation is located from the compiler path alone, so pointing ISCC at the laid-out
    // executable is enough for InstalledDefaultMessages to find Default.isl beside it.
    settings.ISCC = standIn.IsccExe.string();
    return InstalledDefaultMessages(TInnoSetupInstallation(settings));
}

const std::optional<TDefaultMessages> &StandInDefaults()
{
    // A function-local static, so the folder is laid out and parsed once, on the first call, and
    // every later test shares the same optional.
    static const std::optional<TDefaultMessages> defaults = InstalledDefaults(true);
    return defaults;
}

// A script, the entries of one key/value section and a dialog over some of them.
struct TMessagesFixture
{
    // Data is kept by reference, so the dialog data passed in, including the default from
    // MessagesFormData(), must outlive the fixture.
    explicit TMessagesFixture(const std::string &text, const TMessageDialogData &data = MessagesFormData())
        : Lines(text), Data(data)
    {
        // Parsing once here makes Messages match Lines before any dialog is opened on it.
        Reread();
    }

    void Reread()
    {
        // Cleared first so that a reread after a commit holds only the entries of the current
        // text, with their Changed flags reset.
        Messages.clear();
        // Only the entries under Data.Header are collected; the corpus of kEntries shows that a
        // key/value line inside a conditional block is not taken as an entry.
        ParseSectionDirectives(Lines, Data.Header, Messages);
    }

    // rows empty: add mode. Opened as the editor opens it.
    std::unique_ptr<TMessageDialog> Open(std::vector<int> rows = {}, std::optional<TDefaultMessages> defaults = {})
    {
        // The context holds pointers to this fixture's Lines and Messages, so the dialog edits
        // them in place and the fixture must outlive every form it opens.
        TMessageDialogContext context;
        context.Lines = &Lines;
        context.Messages = &Messages;
        context.Rows = std::move(rows);
        context.Defaults = std::move(defaults);
        // Decided from context.Rows, which already holds the moved rows; no rows means add mode.
        const bool add = context.Rows.empty();
        auto form = std::make_unique<TMessageDialog>(Data, std::move(context));
        // Loading comes before SetAddMode and ApplyIdentifier so that the default memo is filled
        // for the loaded identifier without any typing, which the load test checks.
        if (!add)
            form->LoadSelected();
        form->SetAddMode(add);
        form->ApplyIdentifier();
        return form;
    }

    // The changed entries written back, as the page commits them.
    std::string Commit()
    {
        // Only entries flagged Changed are rewritten, so an untouched line keeps its exact
        // spelling, such as the spaces in "ButtonOK   =Fine", while a rewritten one comes out as
        // Name=Value.
        for (const auto &entry : Messages)
            if (entry->Changed)
                Lines.Put(entry->Line, DirectiveToText(*entry));
        // Text() joins the lines with CRLF and ends with a CRLF, whatever breaks the input had, as
        // every expected string shows.
        return Lines.Text();
    }

    TStringLineList Lines;
    // Chooses the section header and the dialog's captions; see the constructor for its lifetime.
    const TMessageDialogData &Data;
    // The entries of that section, each with its Line index, Name, Value and Changed flag, which
    // the dialogs read and mark.
    TDirectiveList Messages;
};

// Selecting all and pressing Delete first makes the typed text replace the old one instead of
// appending to it; an empty text leaves the box empty. Real key presses make the dialog react as
// it does to a user.
void TypeIdentifier(TMessageDialog &form, const QString &text)
{
    QLineEdit *edit = form.IdentifierBox()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Same replace-by-typing as TypeIdentifier, on the text memo.
void TypeText(TMessageDialog &form, const QString &text)
{
    form.TextMemo()->selectAll();
    QTest::keyClick(form.TextMemo(), Qt::Key_Delete);
    QTest::keyClicks(form.TextMemo(), text);
}

// Only QGroupBox titles are kept, in findChildren order; all other widgets are skipped, so the
// result lists the groups of a page.
std::vector<std::string> Names(const QList<QWidget *> &widgets)
{
    std::vector<std::string> names;
    for (QWidget *widget : widgets)
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            names.push_back(group->title().toStdString());
    return names;
}

// Each of the two sections maps to its own dialog data with caption, one page, two groups and a
// help keyword; every other section maps to none.
TEST(MessageForms, EachIsItsSectionsDialogWithItsCaptionsAndHelp)
{
    struct TCase
    {
        const char *Header;
        const char *Caption;
        const char *Keyword;
    };
    // The second header is spelled in mixed case, so the lookup is shown to ignore case.
    for (const TCase &c : {TCase{"[Messages]", "Messagesセクションエディタ", "Messages"},
                           TCase{"[customMESSAGES]", "CustomMessagesセクションエディタ", "CustomMessages"}}) {
        const TMessageDialogData *data = MessageDialogFor(c.Header);
        ASSERT_NE(data, nullptr) << c.Header;
        TStringLineList lines;
        TDirectiveList messages;
        QString asked;
        TMessageDialogContext context;
        context.Lines = &lines;
        context.Messages = &messages;
        // The help callback only records the keyword, so clicking Help can be checked without
        // opening any help.
        context.OpenHelp = [&asked](const QString &keyword) { asked = keyword; };
        TMessageDialog form(*data, std::move(context));
        EXPECT_EQ(form.windowTitle().toStdString(), c.Caption);
        ASSERT_EQ(form.Tabs()->count(), 1);
        EXPECT_EQ(form.Tabs()->tabText(0), QStringLiteral("通常"));
        EXPECT_EQ(Names(form.Tabs()->widget(0)->findChildren<QWidget *>()),
                  (std::vector<std::string>{"メッセージ", "デフォルトメッセージ"}));
        EXPECT_TRUE(form.IdentifierBox()->isEditable());
        EXPECT_TRUE(form.DefaultMemo()->isReadOnly());
        // The read-only default memo is told apart by a background colour different from the
        // editable memo's.
        EXPECT_NE(form.DefaultMemo()->palette().color(QPalette::Base), form.TextMemo()->palette().color(QPalette::Base));
        EXPECT_EQ(form.OkButton()->text(), QStringLiteral("OK(&O)"));
        EXPECT_NE(form.findChild<QPushButton *>(QStringLiteral("CancelButton")), nullptr);
        EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("CancelButton"))->text(), QStringLiteral("キャンセル"));
        QTest::mouseClick(form.HelpButton(), Qt::LeftButton);
        EXPECT_EQ(asked.toStdString(), c.Keyword);
    }
    // Other sections, including one that also holds key/value lines, get no message dialog.
    EXPECT_EQ(MessageDialogFor("[Files]"), nullptr);
    EXPECT_EQ(MessageDialogFor("[LangOptions]"), nullptr);
}

TEST(MessageForms, OfferTheIdentifiersOfDefaultIslWithTheirDefaultTexts)
{
    // Every check below needs the parsed Default.isl, so a failed layout stops the test here.
    ASSERT_TRUE(StandInDefaults().has_value());
    TMessagesFixture messages("");
    auto form = messages.Open({}, StandInDefaults());
    const QStringList ids = form->Identifiers();
    // Over 100 identifiers, so the list is the file's, not a short built-in one.
    ASSERT_GT(ids.size(), 100);
    // BeveledLabel first (the file lists it too, later: it is offered once).
    EXPECT_EQ(ids.first(), QStringLiteral("BeveledLabel"));
    EXPECT_EQ(ids.count(QStringLiteral("BeveledLabel")), 1);
    EXPECT_EQ(ids.at(1), QStringLiteral("SetupAppTitle"));
    // NameAndVersion is left out of the [Messages] list and offered first in the [CustomMessages]
    // one below, so each section gets its own identifiers.
    EXPECT_FALSE(ids.contains(QStringLiteral("NameAndVersion")));

    // The grey memo follows the identifier, chosen or typed in any case.
    struct TCase
    {
        const char *Typed;
        const char *Default;
    };
    // "buttonok" still finds ButtonOK's default "OK", so typed identifiers match ignoring case; an
    // unknown or empty identifier gives an empty memo, as does BeveledLabel, whose default is
    // empty.
    for (const TCase &c : {TCase{"SetupAppTitle", "Setup"}, TCase{"buttonok", "OK"}, TCase{"BeveledLabel", ""},
                           TCase{"NoSuchMessage", ""}, TCase{"", ""}}) {
        TypeIdentifier(*form, QString::fromUtf8(c.Typed));
        EXPECT_EQ(form->DefaultText().toStdString(), c.Default) << c.Typed;
    }
    // Choosing from the drop-down list by index, without typing, updates the default memo as well.
    form->IdentifierBox()->setCurrentIndex(ids.indexOf(QStringLiteral("ButtonOK")));
    EXPECT_EQ(form->DefaultText(), QStringLiteral("OK"));

    TMessagesFixture custom("", CustomMessagesFormData());
    auto customForm = custom.Open({}, StandInDefaults());
    EXPECT_EQ(customForm->Identifiers().first(), QStringLiteral("NameAndVersion"));
    EXPECT_FALSE(customForm->Identifiers().contains(QStringLiteral("BeveledLabel")));
    TypeIdentifier(*customForm, QStringLiteral("NameAndVersion"));
    EXPECT_EQ(customForm->DefaultText(), QStringLiteral("%1 version %2"));
}

TEST(MessageForms, AddALineAndCreateTheSectionWhenMissingWithOrWithoutDefaultIsl)
{
    // Without Default.isl there are no defaults, and the dialog must still add lines, only with an
    // empty identifier list.
    const std::optional<TDefaultMessages> none = InstalledDefaults(false);
    EXPECT_FALSE(none.has_value());
    struct TCase
    {
        const TMessageDialogData &Data;
        std::string Before;
        std::string After;
    };
    // A missing [Messages] is inserted before the next section with a blank line on each side; an
    // existing section gets the new line after its last entry, before the blank line; a missing
    // section with nothing after it is appended at the end.
    const TCase cases[] = {
        {MessagesFormData(), "[Setup]\nAppName=a\n\n[Code]\nbegin end.",
         "[Setup]\r\nAppName=a\r\n\r\n[Messages]\r\nBeveledLabel=Tessarin 1.0\r\n\r\n[Code]\r\nbegin end.\r\n"},
        {MessagesFormData(), "[Messages]\nButtonOK=Yes\n\n[Files]\n",
         "[Messages]\r\nButtonOK=Yes\r\nBeveledLabel=Tessarin 1.0\r\n\r\n[Files]\r\n"},
        {CustomMessagesFormData(), "[Setup]\nAppName=a",
         "[Setup]\r\nAppName=a\r\n\r\n[CustomMessages]\r\nBeveledLabel=Tessarin 1.0\r\n"},
    };
    // Every case runs once without and once with the defaults; the written text must be the same
    // both times.
    for (const std::optional<TDefaultMessages> &defaults : {none, StandInDefaults()}) {
        for (const TCase &c : cases) {
            TMessagesFixture fixture(c.Before, c.Data);
            auto form = fixture.Open({}, defaults);
            // The identifier list is empty exactly when there are no defaults.
            EXPECT_EQ(form->Identifiers().isEmpty(), !defaults.has_value());
            // OK needs both fields.
            EXPECT_FALSE(form->OkButton()->isEnabled());
            TypeIdentifier(*form, QStringLiteral("BeveledLabel"));
            EXPECT_FALSE(form->OkButton()->isEnabled());
            TypeText(*form, QStringLiteral("Tessarin 1.0"));
            EXPECT_TRUE(form->OkButton()->isEnabled());
            // Emptying the identifier turns OK off again even though the text is still filled.
            TypeIdentifier(*form, QString());
            EXPECT_FALSE(form->OkButton()->isEnabled());
            TypeIdentifier(*form, QStringLiteral("BeveledLabel"));
            // In add mode OK writes into Lines at once, with no Commit, unlike the edit tests,
            // where accepting only marks the entry.
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->Changed());
            EXPECT_EQ(fixture.Lines.Text(), c.After) << c.Before;
        }
    }
}

TEST(MessageForms, TheTextStaysOneLineAgainstEnterAndPastedBreaks)
{
    TMessagesFixture fixture("[Messages]\n");
    auto form = fixture.Open();
    TypeIdentifier(*form, QStringLiteral("WelcomeLabel1"));
    QTest::keyClicks(form->TextMemo(), QStringLiteral("Hello"));
    // Enter is the dialog's: with OK still off it neither breaks the line nor closes.
    form->show();
    TypeText(*form, QString());
    // With an empty text OK is off, so Return must neither close the dialog nor put a break into
    // the memo.
    QTest::keyClick(form->TextMemo(), Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->TextMemo()->toPlainText(), QString());
    QTest::keyClicks(form->TextMemo(), QStringLiteral("Hello"));
    // Shift+Return must not insert a break either.
    QTest::keyClick(form->TextMemo(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(form->TextMemo()->toPlainText(), QStringLiteral("Hello"));
    // The clipboard holds a CRLF, an LF and a trailing CR; the breaks are removed, not turned into
    // spaces, so " to", "the" and "wizard" join as " tothewizard".
    QApplication::clipboard()->setText(QStringLiteral(" to\r\nthe\nwizard\r"));
    form->TextMemo()->moveCursor(QTextCursor::End);
    form->TextMemo()->paste();
    EXPECT_EQ(form->TextMemo()->toPlainText(), QStringLiteral("Hello tothewizard"));
    // Enter presses OK once it is on.
    QTest::keyClick(form->TextMemo(), Qt::Key_Enter);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Index 1 is the first entry after the "[Messages]" header at index 0.
    EXPECT_EQ(fixture.Lines.Get(1), "WelcomeLabel1=Hello tothewizard");
}

// Four entries (lines 1, 2, 3, 7); the one inside the conditional block is none.
const std::string kEntries = "ButtonOK   =Fine\n"
                             "ButtonCancel=Stop\n"
                             "buttonok=fine\n"
                             "#ifdef Big\n"
                             "ButtonNo=x\n"
                             "#endif\n"
                             "ButtonYes=Fine\n";
// With the header first, the four entries sit at indexes 1, 2, 3 and 7, and the conditional block
// spans indexes 4 to 6.
const std::string kMessages = "[Messages]\n" + kEntries;

TEST(MessageForms, LoadShowsWhatAllSelectedEntriesShareIgnoringCase)
{
    struct TCase
    {
        std::vector<int> Rows;
        const char *Identifier;
        const char *Text;
    };
    TMessagesFixture fixture(kMessages);
    // Four entries: the ButtonNo line inside the conditional block is not counted.
    ASSERT_EQ(fixture.Messages.size(), 4u);
    // Rows 0 and 2 differ only in case, so both fields show the first row's spelling; rows 0 and 3
    // share only the text; rows 0 and 1 share nothing, so both fields load empty.
    for (const TCase &c : {TCase{{0}, "ButtonOK", "Fine"}, TCase{{0, 2}, "ButtonOK", "Fine"},
                           TCase{{0, 3}, "", "Fine"}, TCase{{0, 1}, "", ""}, TCase{{1}, "ButtonCancel", "Stop"}}) {
        auto form = fixture.Open(c.Rows, StandInDefaults());
        EXPECT_EQ(form->Identifier().toStdString(), c.Identifier);
        EXPECT_EQ(form->Text().toStdString(), c.Text);
        // The default text of the loaded identifier shows at once.
        EXPECT_EQ(form->DefaultText().toStdString(), std::string(c.Identifier) == "ButtonOK" ? "OK" :
                                                     std::string(c.Identifier) == "ButtonCancel" ? "Cancel" : "");
        // OK is on after loading even when both fields are empty.
        EXPECT_TRUE(form->OkButton()->isEnabled());
    }
}

TEST(MessageForms, EditOneEntryTakesBothFieldsAndNeedsAnIdentifier)
{
    TMessagesFixture fixture("[CustomMessages]\n" + kEntries, CustomMessagesFormData());
    // Row 1 is the ButtonCancel entry at index 2.
    auto form = fixture.Open({1});
    TypeIdentifier(*form, QString());
    EXPECT_FALSE(form->OkButton()->isEnabled()) << "an entry without identifier";
    // An identifier holding '=' is refused, since the written line would split at it.
    TypeIdentifier(*form, QStringLiteral("a=b"));
    EXPECT_FALSE(form->OkButton()->isEnabled()) << "an identifier the line would split";
    TypeIdentifier(*form, QStringLiteral("ButtonCancel"));
    // An empty text is allowed when editing a single entry; the identifier alone opens OK.
    TypeText(*form, QString());
    EXPECT_TRUE(form->OkButton()->isEnabled());
    form->accept();
    // The rewritten entry reads "ButtonCancel=" with nothing after the '=', and every other line
    // is kept as it was.
    EXPECT_EQ(fixture.Commit(), "[CustomMessages]\r\nButtonOK   =Fine\r\nButtonCancel=\r\nbuttonok=fine\r\n#ifdef Big\r\n"
                                "ButtonNo=x\r\n#endif\r\nButtonYes=Fine\r\n");

    // Rereading gives fresh entries with Changed cleared, so the next commit writes only what the
    // next dialog changes.
    fixture.Reread();
    form = fixture.Open({0});
    // Only the identifier is retyped; the loaded text "Fine" is kept and the line is rewritten
    // without the old spaces.
    TypeIdentifier(*form, QStringLiteral("ButtonAbort"));
    form->accept();
    // Accepting only marks the entry; Lines changes only when Commit writes the marked entries.
    EXPECT_EQ(fixture.Lines.Get(1), "ButtonOK   =Fine") << "not yet written back";
    fixture.Commit();
    EXPECT_EQ(fixture.Lines.Get(1), "ButtonAbort=Fine");
}

TEST(MessageForms, EditSeveralAppliesOnlyFilledChangedFieldsAndMarksOnlyWhatChanged)
{
    struct TCase
    {
        const char *Identifier; // null: left as loaded
        const char *Text;
        std::vector<std::string> Lines; // lines 1, 2, 3, 7 after the commit
    };
    const TCase cases[] = {
        {nullptr, nullptr, {"ButtonOK   =Fine", "ButtonCancel=Stop", "buttonok=fine", "ButtonYes=Fine"}},
        {nullptr, "Good", {"ButtonOK=Good", "ButtonCancel=Good", "buttonok=Good", "ButtonYes=Good"}},
        // "buttonok" already reads "Fine" ignoring case, but the text set is written as typed.
        {nullptr, "Fine", {"ButtonOK   =Fine", "ButtonCancel=Fine", "buttonok=Fine", "ButtonYes=Fine"}},
        {"ButtonOK", "", {"ButtonOK   =Fine", "ButtonOK=Stop", "ButtonOK=fine", "ButtonOK=Fine"}},
        {"", "", {"ButtonOK   =Fine", "ButtonCancel=Stop", "buttonok=fine", "ButtonYes=Fine"}},
    };
    for (const TCase &c : cases) {
        TMessagesFixture fixture(kMessages);
        // Rows 0 to 3 are all four entries of kMessages.
        auto form = fixture.Open({0, 1, 2, 3});
        EXPECT_TRUE(form->OkButton()->isEnabled());
        if (c.Identifier)
            TypeIdentifier(*form, QString::fromUtf8(c.Identifier));
        if (c.Text)
            TypeText(*form, QString::fromUtf8(c.Text));
        form->accept();
        fixture.Commit();
        const std::vector<std::string> after{fixture.Lines.Get(1), fixture.Lines.Get(2), fixture.Lines.Get(3),
                                             fixture.Lines.Get(7)};
        EXPECT_EQ(after, c.Lines) << (c.Identifier ? c.Identifier : "-") << " / " << (c.Text ? c.Text : "-");
        // The conditional block is never touched by a multi-entry edit.
        EXPECT_EQ(fixture.Lines.Get(4), "#ifdef Big");
        EXPECT_EQ(fixture.Lines.Get(5), "ButtonNo=x");
        bool anyChanged = false;
        for (const auto &entry : fixture.Messages)
            anyChanged = anyChanged || entry->Changed;
        // The dialog reports a change exactly when at least one entry was marked.
        EXPECT_EQ(form->Changed(), anyChanged);
    }
}

// ---- the corpus --------------------------------------------------------------------------

std::string ReadBytes(const std::string &path)
{
    // Binary mode keeps any CR bytes, so DecodeDocument sees the file as it is stored.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MessageForms, UnchangedOkLeavesEveryCorpusEntryAsItWas)
{
    // Failures are counted and the first one shown.
    size_t entries = 0;
    std::vector<std::string> changed;
    for (const TCorpusFile &file : CorpusFiles()) {
        const TDocumentText document = DecodeDocument(ReadBytes(file.Path));
        for (const TMessageDialogData *data : {&MessagesFormData(), &CustomMessagesFormData()}) {
            TMessagesFixture fixture("", *data);
            // The decoded lines are put in directly rather than through the text constructor, so
            // the lines compared later are the file's own.
            fixture.Lines.Lines() = document.Lines;
            fixture.Reread();
            // Files without this section are skipped.
            if (fixture.Messages.empty())
                continue;
            const std::vector<std::string> before = fixture.Lines.Lines();
            std::vector<int> all;
            for (int row = 0; row < static_cast<int>(fixture.Messages.size()); ++row) {
                const TInnoSetupItemSetup &entry = *fixture.Messages[static_cast<size_t>(row)];
                auto form = fixture.Open({row});
                // Each entry opened alone must load exactly its Name and Value.
                if (form->Identifier().toStdString() != entry.Name || form->Text().toStdString() != entry.Value)
                    changed.push_back(file.Name + ": loaded as " + form->Identifier().toStdString() + "=" +
                                      form->Text().toStdString());
                form->accept();
                // Accepting without typing must leave the entry unmarked and report no change.
                if (entry.Changed || form->Changed())
                    changed.push_back(file.Name + ": " + DirectiveToText(entry));
                all.push_back(row);
            }
            entries += all.size();
            // Then all entries of the section are opened and accepted together; none may be
            // marked.
            fixture.Open(all)->accept();
            for (const auto &entry : fixture.Messages)
                if (entry->Changed)
                    changed.push_back(file.Name + " (all at once): " + DirectiveToText(*entry));
            fixture.Commit();
            // After the commit the lines must match the snapshot taken before any dialog.
            if (fixture.Lines.Lines() != before)
                changed.push_back(file.Name + ": text differs");
        }
    }
    EXPECT_GT(entries, 1000u);
    // GoogleTest builds the streamed message only when the check fails, so front() is read only
    // when there is a first failure to show.
    EXPECT_EQ(changed.size(), 0u) << changed.front();
}

} // namespace
