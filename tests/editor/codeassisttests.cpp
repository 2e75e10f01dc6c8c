// The [Code] helpers of the text panes, driven by typing real keys and resting the mouse.
#include <QLabel>
#include <QTest>

#include "appsettings.h"
#include "codeassist.h"
#include "editortestsupport.h"
#include "memberlist.h"
#include "supporttables.h"

namespace {

// Each test changes m_settings or m_context before calling Open, which makes a fresh editor
// window.
class CodeAssistTest : public EditorFixture
{
protected:
    // Both switches start off, so the helpers are on and a chosen member goes in without its
    // parameters unless a test says otherwise.
    void SetUp() override
    {
        EditorFixture::SetUp();
        m_settings.NoPascal = false;
        m_settings.hokanclasshojyuumode = false;
    }

    // A shown, active document window whose text is script, caret at the end.
    void Open(const QString &script)
    {
        // Assigning destroys the previous editor, so Open can be called again within one test.
        m_editor = MakeEditor();
        m_editor->show();
        m_editor->activateWindow();
        // The routine hint shows only in the active window, so Open waits for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_editor.get()));
        Pane()->setText(script);
        // The caret goes to the end, so typed text continues inside the script's begin block.
        Pane()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        Pane()->setFocus();
    }

    // SynEdit1 is the upper pane; SynEdit2 exists once Split has run.
    QsciScintilla *Pane() const { return m_editor->SynEdit1(); }
    TCodeAssist &Assist() const { return m_editor->CodeAssist(); }
    TMemberList &List() const { return *Assist().MemberList(); }

    bool TipActive(QsciScintilla *pane) const
    {
        // Asks Scintilla itself whether a call tip is up, apart from the assist's own
        // ParamHintShown.
        return pane->SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE) != 0;
    }

    // Typing narrows the list by hiding rows, so only the rows not hidden count, in list order.
    QStringList ShownNames() const
    {
        QStringList names;
        for (int row = 0; row < List().count(); ++row) {
            if (!List().item(row)->isHidden())
                names << List().item(row)->data(TMemberList::NameRole).toString();
        }
        return names;
    }

    // Rests the mouse on the middle of the first occurrence of word in the pane.
    void HoverOn(const char *word)
    {
        const std::string text = PaneText(Pane());
        // The pointer lands mid-word, e.g. 14 / 2 = 7 characters into ExpandConstant.
        const long position = static_cast<long>(text.find(word) + std::strlen(word) / 2);
        // The added 4 pixels move the point down from the line's top into the text.
        const QPoint point(
            static_cast<int>(Pane()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)),
            static_cast<int>(Pane()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) + 4);
        QTest::mouseMove(Pane()->viewport(), point);
        // Waits past the hover delay, with 400 ms to spare, so the hint has time to appear.
        QTest::qWait(TCodeAssist::HoverTime + 400);
    }

    std::unique_ptr<TEditor> m_editor;
};

// Declares Foo with four parameters, a script-level MsgBox and a TStringList variable L, and
// leaves the caret indented inside begin.
const QString kScript = QStringLiteral("[Setup]\nAppName=x\n[Code]\n"
                                       "procedure Foo(A: Integer; B: Integer; C: Integer; D: Integer);\n"
                                       "procedure MsgBox(Own: Integer);\n"
                                       "var\n  L: TStringList;\n"
                                       "begin\n  ");

TEST_F(CodeAssistTest, ParamHintFollowsTheCall)
{
    Open(kScript);
    // ExpandConstant comes from the built-in table; its first parameter is highlighted, index 0.
    TypeText(Pane(), QStringLiteral("ExpandConstant("));
    EXPECT_TRUE(TipActive(Pane()));
    EXPECT_EQ(Assist().ParamHintText(), QStringLiteral("const S: String"));
    EXPECT_EQ(Assist().ParamHintIndex(), 0);

    // An unknown call inside a known one keeps the known call's hint.
    TypeText(Pane(), QStringLiteral("Unknown("));
    EXPECT_TRUE(TipActive(Pane()));
    EXPECT_EQ(Assist().ParamHintText(), QStringLiteral("const S: String"));
    // Closing the known call closes the hint.
    TypeText(Pane(), QStringLiteral("x))"));
    EXPECT_FALSE(TipActive(Pane()));

    // Commas move the highlight; an inner call's commas are its own.
    TypeText(Pane(), QStringLiteral(";\nFoo(a, Bar(b, c"));
    ASSERT_TRUE(TipActive(Pane()));
    EXPECT_EQ(Assist().ParamHintText(), QStringLiteral("A: Integer, B: Integer, C: Integer, D: Integer"));
    EXPECT_EQ(Assist().ParamHintIndex(), 1);
    TypeText(Pane(), QStringLiteral("), "));
    EXPECT_EQ(Assist().ParamHintIndex(), 2);

    // A click in the text closes it.
    QTest::mouseClick(Pane()->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_FALSE(TipActive(Pane()));
    EXPECT_FALSE(Assist().ParamHintShown());
}

TEST_F(CodeAssistTest, OwnRoutinesAndTheCaretLine)
{
    Open(kScript);
    // The script's own MsgBox wins over the table's.
    TypeText(Pane(), QStringLiteral("MsgBox("));
    // The declaration in the script text overrides the table's MsgBox parameters.
    EXPECT_EQ(Assist().ParamHintText(), QStringLiteral("Own: Integer"));

    // A routine declared on the caret's line is not used for that line.
    TypeText(Pane(), QStringLiteral(");\nprocedure Mine(Z: String); begin Mine("));
    EXPECT_FALSE(TipActive(Pane()));
    TypeText(Pane(), QStringLiteral(");\nMine("));
    // One line below the declaration, Mine is known.
    EXPECT_TRUE(TipActive(Pane()));
    EXPECT_EQ(Assist().ParamHintText(), QStringLiteral("Z: String"));
}

TEST_F(CodeAssistTest, MemberListAlongTheClassChain)
{
    Open(kScript);
    // L is declared TStringList in the var block, so "L." lists that class's members.
    TypeText(Pane(), QStringLiteral("L."));
    ASSERT_TRUE(Assist().MemberListShown());
    const QStringList all = ShownNames();
    // TStringList's own members, then those of TStrings, TPersistent and TObject.
    for (const char *name : {"Sort", "Find", "Add", "Strings", "Assign", "Free"})
        EXPECT_TRUE(all.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(all.contains(QStringLiteral("FindComponent"))) << "TComponent is no ancestor";
    EXPECT_EQ(all.count(QStringLiteral("Create")), 1) << "one entry per name";
    EXPECT_LT(all.indexOf(QStringLiteral("Sort")), all.indexOf(QStringLiteral("Add")));
    EXPECT_LT(all.indexOf(QStringLiteral("Add")), all.indexOf(QStringLiteral("Assign")));

    // Typed letters narrow the list by name; Tab inserts the choice.
    TypeText(Pane(), QStringLiteral("so"));
    // Lower-case "so" matches Sorted and Sort; Sorted comes first.
    EXPECT_EQ(ShownNames(), (QStringList{QStringLiteral("Sorted"), QStringLiteral("Sort")}));
    QTest::keyClick(Pane(), Qt::Key_Down);
    // Down moves the choice to Sort, and Tab inserts it and closes the list.
    QTest::keyClick(Pane(), Qt::Key_Tab);
    EXPECT_FALSE(Assist().MemberListShown());
    // The typed "so" is replaced by the full name, leaving L.Sort.
    EXPECT_TRUE(PaneText(Pane()).ends_with("  L.Sort"));

    // A class name offers its own members and its parents'.
    TypeText(Pane(), QStringLiteral(";\nTStrings."));
    ASSERT_TRUE(Assist().MemberListShown());
    EXPECT_TRUE(ShownNames().contains(QStringLiteral("Add")));
    // TStrings offers Add but not TStringList's own Sort.
    EXPECT_FALSE(ShownNames().contains(QStringLiteral("Sort")));
    // Esc closes it and leaves the text alone.
    QTest::keyClick(Pane(), Qt::Key_Escape);
    EXPECT_FALSE(Assist().MemberListShown());
    EXPECT_TRUE(PaneText(Pane()).ends_with("TStrings."));

    // Backspace over the "." ends the list; a name nobody has leaves it closed.
    TypeText(Pane(), QStringLiteral("\nL.C"));
    ASSERT_TRUE(Assist().MemberListShown());
    // The first Backspace removes C, and the list stays for "L."; the second removes the dot and
    // ends it.
    QTest::keyClick(Pane(), Qt::Key_Backspace);
    EXPECT_TRUE(Assist().MemberListShown());
    QTest::keyClick(Pane(), Qt::Key_Backspace);
    EXPECT_FALSE(Assist().MemberListShown());
    TypeText(Pane(), QStringLiteral("\nNobody."));
    EXPECT_FALSE(Assist().MemberListShown());
}

TEST_F(CodeAssistTest, MemberExpressionAfterCallsAndAssignments)
{
    Open(kScript);
    for (const char *typed : {"x := L.", "MsgBox(L.", "Foo(a, L.", "L.Strings[0].", "L.Objects[1]."}) {
        TypeText(Pane(), QStringLiteral("\n") + QLatin1String(typed));
        // The list is expected after :=, inside a call, after a comma and after L.Objects[1], but
        // not after L.Strings[0].
        const bool expectList = std::string_view(typed) != "L.Strings[0].";
        EXPECT_EQ(Assist().MemberListShown(), expectList) << typed;
        if (expectList && std::string_view(typed).starts_with("L.Objects"))
            EXPECT_TRUE(ShownNames().contains(QStringLiteral("Free"))) << "an Objects entry is a TObject";
        // Escape closes the list, so each expression starts afresh on its own line.
        QTest::keyClick(Pane(), Qt::Key_Escape);
    }
}

TEST_F(CodeAssistTest, ChosenMemberWithAndWithoutParameters)
{
    for (const bool withParams : {false, true}) {
        SCOPED_TRACE(withParams);
        // Set before Open, so the new editor takes it.
        m_settings.hokanclasshojyuumode = withParams;
        Open(kScript);
        TypeText(Pane(), QStringLiteral("L.Inse"));
        ASSERT_EQ(ShownNames(), QStringList{QStringLiteral("Insert")});
        QTest::keyClick(Pane(), Qt::Key_Return);
        const std::string text = PaneText(Pane());
        // With the switch on, the parameter text goes in too, e.g. Insert(Index_ Integer,S_
        // String), and the caret is placed right after the "(".
        const std::string expected = withParams ? "L.Insert(Index_ Integer,S_ String)" : "L.Insert";
        EXPECT_TRUE(text.ends_with(expected)) << text;
        const long caret = Pane()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        const size_t expectedCaret = withParams ? text.rfind('(') + 1 : text.size();
        EXPECT_EQ(static_cast<size_t>(caret), expectedCaret);

        // "(" ends the name too: the member goes in, and the "(" only once.
        Pane()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        TypeText(Pane(), QStringLiteral("\nL.Clea("));
        // Typing "(" after Clea completes Clear, and the "(" appears only once.
        EXPECT_TRUE(PaneText(Pane()).ends_with("L.Clear(")) << PaneText(Pane());
        TypeText(Pane(), QStringLiteral(");\nL.IndexO("));
        EXPECT_TRUE(PaneText(Pane()).ends_with(withParams ? "L.IndexOf(const S_ String)" : "L.IndexOf("));
    }
}

TEST_F(CodeAssistTest, ArrowsPickTheEntry)
{
    Open(kScript);
    TypeText(Pane(), QStringLiteral("L.Ad"));
    ASSERT_EQ(ShownNames(), (QStringList{QStringLiteral("AddStrings"), QStringLiteral("Add")}));
    QTest::keyClick(Pane(), Qt::Key_Down);
    QTest::keyClick(Pane(), Qt::Key_Down);
    QTest::keyClick(Pane(), Qt::Key_Up);
    QTest::keyClick(Pane(), Qt::Key_Down);
    // The four arrow keys end on the second entry, Add, which Return inserts.
    QTest::keyClick(Pane(), Qt::Key_Return);
    EXPECT_TRUE(PaneText(Pane()).ends_with("L.Add"));
    EXPECT_EQ(CaretLine(Pane()), Pane()->lines() - 1) << "Return chose, it did not break the line";
}

TEST_F(CodeAssistTest, RoutineHintOnHover)
{
    Open(QStringLiteral("[Code]\nprocedure Mine(A: Integer; B: String);\nbegin\n"
                        "  ExpandConstant('x');\n  Mine(1, 'y');\nend;\n"));
    HoverOn("ExpandConstant");
    ASSERT_TRUE(Assist().RoutineHintShown());
    // A function hint reads func Name: (parameters): result type.
    EXPECT_EQ(Assist().RoutineHintText(), QStringLiteral("func ExpandConstant: (const S: String): String"));
    const auto *hint = m_editor->findChild<QLabel *>(QStringLiteral("CodeHint"));
    ASSERT_NE(hint, nullptr);
    const long wordStart = static_cast<long>(PaneText(Pane()).find("ExpandConstant"));
    const int wordTop = Pane()->viewport()->mapToGlobal(QPoint(0, static_cast<int>(Pane()->SendScintilla(
                                                                          QsciScintillaBase::SCI_POINTYFROMPOSITION,
                                                                          0UL, wordStart))))
                            .y();
    // The hint's bottom edge must not reach below the word's line top.
    EXPECT_LE(hint->geometry().bottom(), wordTop) << "the hint stays above the word";

    HoverOn("Mine(1");
    ASSERT_TRUE(Assist().RoutineHintShown());
    // A procedure hint has no result part.
    EXPECT_EQ(Assist().RoutineHintText(), QStringLiteral("proc Mine: (A: Integer; B: String)"));

    // A word that is no routine closes the hint.
    HoverOn("begin");
    EXPECT_FALSE(Assist().RoutineHintShown());
}

TEST_F(CodeAssistTest, RoutineHintOnlyInTheActiveWindow)
{
    Open(QStringLiteral("[Code]\nbegin\n  ExpandConstant('x');\n"));
    auto other = MakeEditor();
    other->show();
    other->activateWindow();
    // Another editor now holds activation, so the first window is inactive.
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
    const long position = static_cast<long>(PaneText(Pane()).find("Constant"));
    // Calling ShowRoutineHint directly skips the hover wait; it must still refuse an inactive
    // window.
    Assist().ShowRoutineHint(Pane(), static_cast<int>(position));
    EXPECT_FALSE(Assist().RoutineHintShown());
    m_editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_editor.get()));
    Assist().ShowRoutineHint(Pane(), static_cast<int>(position));
    EXPECT_TRUE(Assist().RoutineHintShown());
}

TEST_F(CodeAssistTest, NoPascalKeepsEveryHelperClosed)
{
    m_settings.NoPascal = true;
    // ExpandConstant is already in the text, so HoverOn can find it.
    Open(kScript + QStringLiteral("ExpandConstant('x');\n  "));
    TypeText(Pane(), QStringLiteral("ExpandConstant("));
    EXPECT_FALSE(TipActive(Pane()));
    TypeText(Pane(), QStringLiteral("L."));
    EXPECT_FALSE(Assist().MemberListShown());
    HoverOn("ExpandConstant");
    EXPECT_FALSE(Assist().RoutineHintShown());
    EXPECT_TRUE(PaneText(Pane()).ends_with("ExpandConstant(L.")) << "typing itself is unchanged";
}

TEST_F(CodeAssistTest, HelpersWorkInTheLowerPane)
{
    Open(kScript);
    // Split creates the lower pane, SynEdit2.
    m_editor->Split(Qt::Vertical);
    auto *lower = m_editor->SynEdit2();
    lower->setFocus();
    lower->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    TypeText(lower, QStringLiteral("ExpandConstant("));
    EXPECT_TRUE(TipActive(lower));
    // The tip shows only in the pane being typed in.
    EXPECT_FALSE(TipActive(Pane()));
    TypeText(lower, QStringLiteral("L.Fin"));
    ASSERT_TRUE(Assist().MemberListShown());
    QTest::keyClick(lower, Qt::Key_Tab);
    EXPECT_TRUE(PaneText(lower).ends_with("ExpandConstant(L.Find"));
}

TEST_F(CodeAssistTest, TablesFromTheProgramFolder)
{
    // With ExtPascalDB, files in the program folder replace the built-in tables, each alone.
    WriteFile(QStringLiteral("SupportFunctions.txt"), "F\tMadeUp\tconst Q: Integer\tBoolean\r\n");
    // "M." on a TMade lists Size and then BaseWork, its own members before those of TMadeBase.
    WriteFile(QStringLiteral("SupportClasses.txt"), "[TMadeBase]\r\np\tBaseWork\r\n[TMadeBase,TMade]\r\n"
                                                    "T\tSize: Integer\tInteger\r\n");
    // true reads the tables from the given folder instead of the built-in ones.
    const TSupportTables tables = LoadSupportTables(true, m_dir.path().toStdString());
    m_context.SupportTables = &tables;
    Open(QStringLiteral("[Code]\nvar\n  M: TMade;\nbegin\n  "));
    TypeText(Pane(), QStringLiteral("MadeUp("));
    EXPECT_EQ(Assist().ParamHintText(), QStringLiteral("const Q: Integer"));
    TypeText(Pane(), QStringLiteral("M."));
    EXPECT_EQ(ShownNames(), (QStringList{QStringLiteral("Size"), QStringLiteral("BaseWork")}));
    QTest::keyClick(Pane(), Qt::Key_Escape);
    TypeText(Pane(), QStringLiteral(");\nExpandConstant("));
    EXPECT_FALSE(TipActive(Pane())) << "the built-in functions were replaced";

    // false ignores the folder's files and gives back the built-in tables, so MadeUp is unknown
    // again.
    const TSupportTables builtIn = LoadSupportTables(false, m_dir.path().toStdString());
    m_context.SupportTables = &builtIn;
    Open(QStringLiteral("[Code]\nbegin\n  "));
    TypeText(Pane(), QStringLiteral("MadeUp("));
    EXPECT_FALSE(TipActive(Pane()));
    TypeText(Pane(), QStringLiteral(");\nExpandConstant("));
    EXPECT_TRUE(TipActive(Pane()));
}

} // namespace
