// Loading, saving, outside changes, reloading and closing of a document window.
#include <filesystem>

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include "appsettings.h"
#include "editortestsupport.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

// Joins the folder that TestPath gives for that key with the text subfolder and the file's name.
QString DataFile(const char *name)
{
    return QString::fromStdString(TestPath("TESSARIN_TEST_DATA_DIR") + "/text/" + name);
}

// One row per data file: the encoding and line end that loading the file must detect.
struct TFixtureRow
{
    const char *File;
    TDocumentEncoding Encoding;
    TLineEnd LineEnd;
};

using EditorDocument = EditorFixture;

// Each row gets a new editor, so nothing carries over from the row before. Saving under a new path
// renames the document to that path; the empty file row shows what an empty file is detected as.
TEST_F(EditorDocument, UneditedSaveGivesBackTheSameBytes)
{
    const TFixtureRow rows[] = {
        {"sjis-crlf.iss", TDocumentEncoding::ShiftJis, TLineEnd::CrLf},
        {"utf8bom-lf.iss", TDocumentEncoding::Utf8Bom, TLineEnd::Lf},
        {"utf8-cr-nofinal.iss", TDocumentEncoding::Utf8, TLineEnd::Cr},
        {"empty.iss", TDocumentEncoding::Utf8, TLineEnd::CrLf},
    };
    for (const auto &row : rows) {
        auto editor = MakeEditor();
        const QString source = DataFile(row.File);
        ASSERT_TRUE(editor->LoadFromFile(source)) << row.File;
        EXPECT_EQ(editor->Encoding(), row.Encoding) << row.File;
        EXPECT_EQ(editor->LineEnd(), row.LineEnd) << row.File;
        EXPECT_TRUE(editor->SurvivesRoundTrip()) << row.File;
        EXPECT_FALSE(editor->IsModified()) << row.File;
        EXPECT_EQ(editor->FileName(), source);
        // A loaded file records a nonzero time, unlike a template, which keeps zero.
        EXPECT_NE(editor->FileTime(), 0);

        const QString target = PathOf(QString::fromUtf8(row.File));
        ASSERT_TRUE(editor->SaveToFile(target)) << row.File;
        EXPECT_EQ(ReadFile(target), ReadFile(source)) << row.File;
        EXPECT_EQ(editor->FileName(), target);
    }
}

// One editor is reused: each load replaces the document. Files that would not survive a round trip
// are skipped rather than failed, and the count at the end keeps an empty or unreadable corpus
// folder from passing.
TEST_F(EditorDocument, EveryCorpusScriptThatSurvivesRoundTripSavesByteExact)
{
    int checked = 0;
    auto editor = MakeEditor();
    for (const auto &entry : fs::recursive_directory_iterator(TestPath("TESSARIN_CORPUS_DIR"))) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".iss" && ext != ".isl"))
            continue;
        const QString source = QString::fromStdString(entry.path().string());
        ASSERT_TRUE(editor->LoadFromFile(source)) << entry.path();
        if (!editor->SurvivesRoundTrip())
            continue;
        const QString target = PathOf(QStringLiteral("copy") + QString::fromStdString(ext.string()));
        // The second argument saves a copy, so the name the document holds stays the source, as
        // the check below shows; every copy overwrites the same file.
        ASSERT_TRUE(editor->SaveToFile(target, true)) << entry.path();
        EXPECT_EQ(ReadFile(target), ReadFile(source)) << entry.path();
        EXPECT_EQ(editor->FileName(), source) << "a copy keeps the document's name";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Typing into a Shift_JIS file and saving must write the new line in the same encoding and with
// the same CR LF line end.
TEST_F(EditorDocument, EditedSaveKeepsEncodingAndLineEnd)
{
    auto editor = MakeEditor();
    editor->show();
    const QString path = WriteFile(QStringLiteral("a.iss"), QByteArray("[Setup]\r\nAppName=\x83\x65\x83\x58\x83\x67\r\n"));
    ASSERT_TRUE(editor->LoadFromFile(path));
    ASSERT_EQ(editor->Encoding(), TDocumentEncoding::ShiftJis);
    // Counts ModifiedChanged: it fires on the change of state, not on each edit.
    QSignalSpy modified(editor.get(), &TEditor::ModifiedChanged);

    auto *pane = editor->SynEdit1();
    pane->setCursorPosition(1, 0);
    TypeText(pane, QStringLiteral("日本"));
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_TRUE(editor->IsModified());
    // Two characters and a Return gave a single signal, since only the first edit changes the
    // state.
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified.at(0).at(0).toBool());

    ASSERT_TRUE(editor->SaveToFile(path));
    EXPECT_FALSE(editor->IsModified());
    // The save clears the modified state, which is the second signal.
    EXPECT_EQ(modified.count(), 2);
    EXPECT_EQ(ReadFile(path), QByteArray("[Setup]\r\n\x93\xfa\x96\x7b\r\nAppName=\x83\x65\x83\x58\x83\x67\r\n"));
}

// A line typed into the middle of a file with bytes that do not decode, or of a file in
// another code page, is the only change the save makes; the held bytes show as boxes.
TEST_F(EditorDocument, TypedLineIsTheOnlyChangeInADamagedOrLegacyFile)
{
    // LineEnd holds the raw bytes that end each line in Bytes; they are used to find where the
    // typed line must go.
    struct TRow
    {
        const char *Name;
        QByteArray Bytes;
        TDocumentEncoding Encoding;
        QByteArray LineEnd;
    };
    const TRow rows[] = {
        {"damaged Shift_JIS", QByteArray("[Setup]\r\nAppName=\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x58\x83\x67\x81\r\n"
                                         "; \x83\x74\x83\x40\x83\x43\x83\x8b\xfd\r\n[Files]\r\n"),
         TDocumentEncoding::ShiftJis, "\r\n"},
        {"damaged UTF-8", QByteArray("[Setup]\nAppName=日本語のテスト\xe8\xaa\n; コメント \xff\xfe です\n[Files]"),
         TDocumentEncoding::Utf8, "\n"},
        {"CP1251 with UTF-8 signs", QByteArray(), TDocumentEncoding::Cp1251, "\n"},
    };
    for (const TRow &row : rows) {
        // An empty Bytes field means the row's text is read from that corpus file instead.
        const QByteArray original = row.Bytes.isEmpty()
            ? ReadFile(QString::fromStdString(TestPath("TESSARIN_CORPUS_DIR")) + QStringLiteral("/iss/211-ProjectSoft-STUDIONIONS_radioappnwjs-.install.iss"))
            : row.Bytes;
        ASSERT_FALSE(original.isEmpty()) << row.Name;
        auto editor = MakeEditor();
        editor->show();
        const QString path = WriteFile(QStringLiteral("legacy.iss"), original);
        ASSERT_TRUE(editor->LoadFromFile(path)) << row.Name;
        EXPECT_EQ(editor->Encoding(), row.Encoding) << row.Name;
        EXPECT_TRUE(editor->SurvivesRoundTrip()) << row.Name;

        auto *pane = editor->SynEdit1();
        const int line = pane->lines() / 2;
        pane->setCursorPosition(line, 0);
        TypeText(pane, QStringLiteral("; typed"));
        QTest::keyClick(pane, Qt::Key_Return);
        ASSERT_TRUE(editor->SaveToFile(path)) << row.Name;

        // The bytes of the line typed, in front of the line it was typed at.
        qsizetype at = 0;
        for (int i = 0; i < line; ++i)
            at = original.indexOf(row.LineEnd, at) + row.LineEnd.size();
        QByteArray expected = original;
        expected.insert(at, "; typed" + row.LineEnd);
        EXPECT_EQ(ReadFile(path), expected) << row.Name;
    }
}

// A byte that does not decode is held in the text as one character of its own, 0xF700 plus the
// byte, here 0xF783 for 0x83.
TEST_F(EditorDocument, HeldBytesShowAsTheirValue)
{
    auto editor = MakeEditor();
    const QString path = WriteFile(QStringLiteral("held.iss"), QByteArray("AppName=日本語のテスト\x83 です\n"));
    ASSERT_TRUE(editor->LoadFromFile(path));
    const QString text = editor->SynEdit1()->text();
    EXPECT_TRUE(text.contains(QChar(0xF783))) << text.toStdString();
    for (auto *pane : {editor->SynEdit1(), editor->SynEdit2()}) {
        char shown[8] = {};
        // Both panes must carry a representation for that character's UTF-8 bytes, so the held
        // byte shows as its hex value.
        pane->SendScintilla(QsciScintillaBase::SCI_GETREPRESENTATION, "\xEF\x9E\x83", shown);
        EXPECT_STREQ(shown, "x83");
    }

    // A file that really holds such a character shows it as the font has it.
    const QString real = WriteFile(QStringLiteral("real.iss"), QByteArray("AppName=\xEF\x9E\x83\n"));
    ASSERT_TRUE(editor->LoadFromFile(real));
    char shown[8] = {};
    editor->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_GETREPRESENTATION, "\xEF\x9E\x83", shown);
    EXPECT_STREQ(shown, "");
}

// Setting the encoding and the line end marks the document modified, and only the next save
// converts the bytes to both.
TEST_F(EditorDocument, ChangedEncodingAndLineEndApplyToTheNextSave)
{
    auto editor = MakeEditor();
    const QString path = WriteFile(QStringLiteral("a.iss"), QByteArray("[Setup]\r\nAppName=\x83\x65\r\n"));
    ASSERT_TRUE(editor->LoadFromFile(path));
    editor->SetEncoding(TDocumentEncoding::Utf8);
    editor->SetLineEnd(TLineEnd::Lf);
    EXPECT_TRUE(editor->IsModified());
    ASSERT_TRUE(editor->SaveToFile(path));
    EXPECT_EQ(ReadFile(path), QByteArray("[Setup]\nAppName=テ\n"));
}

// Each failure below must leave the file on disk and the modified state as they were.
TEST_F(EditorDocument, FailedSaveKeepsFileAndModifiedState)
{
    auto editor = MakeEditor();
    editor->show();
    const QByteArray original("[Setup]\r\nAppName=\x83\x65\r\n");
    const QString path = WriteFile(QStringLiteral("a.iss"), original);
    ASSERT_TRUE(editor->LoadFromFile(path));

    // A character Shift_JIS has no code for.
    editor->SynEdit1()->setCursorPosition(1, 8);
    TypeText(editor->SynEdit1(), QStringLiteral("😀"));
    auto result = editor->SaveToFile(path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error.Kind, TDocumentError::Unencodable);
    EXPECT_TRUE(result.Reason.contains(QStringLiteral("2 行 9 桁"))) << result.Reason.toStdString();
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(ReadFile(path), original);

    // A folder that does not exist.
    editor->SetEncoding(TDocumentEncoding::Utf8);
    result = editor->SaveToFile(PathOf(QStringLiteral("missing/a.iss")));
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Reason.isEmpty());
    EXPECT_TRUE(editor->IsModified());
    // A failed save under a new path keeps the old name.
    EXPECT_EQ(editor->FileName(), path);

    // A folder that may not be written.
    if (::geteuid() != 0) {
        // Write permission is given back before any check, so the temporary folder can still be
        // removed even if a check fails.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        result = editor->SaveToFile(path);
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Reason, QStringLiteral("アクセスが拒否されました"));
        EXPECT_TRUE(editor->IsModified());
        EXPECT_EQ(ReadFile(path), original);
    }
}

TEST_F(EditorDocument, LoadFailureChangesNothing)
{
    auto editor = MakeEditor();
    const QString path = WriteFile(QStringLiteral("a.iss"), "[Files]\n");
    ASSERT_TRUE(editor->LoadFromFile(path));
    const auto result = editor->LoadFromFile(PathOf(QStringLiteral("none.iss")));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Reason, QStringLiteral("ファイルまたはフォルダが見つかりません"));
    EXPECT_EQ(editor->FileName(), path);
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Files]\n");
}

TEST_F(EditorDocument, TemplateStaysUntitled)
{
    auto editor = MakeEditor();
    const QString path = WriteFile(QStringLiteral("t.iss"), "[Setup]\n");
    ASSERT_TRUE(editor->LoadFromFile(path, true));
    EXPECT_TRUE(editor->FileName().isEmpty());
    EXPECT_EQ(editor->FileTime(), 0);
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Setup]\n");
    EXPECT_FALSE(editor->CheckFileChanged());
}

// CheckFileChanged returns true only when it asked. After an answer of No, the new time is taken,
// so a second call does not ask again. Each rewrite gets a time further ahead, so each one counts
// as a new change.
TEST_F(EditorDocument, OutsideChangeAsksOncePerChange)
{
    auto editor = MakeEditor();
    const QString path = WriteFile(QStringLiteral("a.iss"), "[Setup]\n");
    ASSERT_TRUE(editor->LoadFromFile(path));
    EXPECT_FALSE(editor->CheckFileChanged());

    TMessageBoxAnswerer no(QMessageBox::No);
    ChangeOutside(path, "[Files]\n", 10);
    EXPECT_TRUE(editor->CheckFileChanged());
    EXPECT_FALSE(editor->CheckFileChanged());
    EXPECT_EQ(no.Count(), 1);
    EXPECT_EQ(no.LastText(), path + QStringLiteral("\nは外部で編集されています。\n読み直しますか？\n"));
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Setup]\n") << "No keeps the text";

    ChangeOutside(path, "[Dirs]\n", 20);
    EXPECT_TRUE(editor->CheckFileChanged());
    EXPECT_EQ(no.Count(), 2);

    // NoEditCheck turns the check off; a change made while it is set is not reported.
    m_settings.NoEditCheck = true;
    ChangeOutside(path, "[Icons]\n", 30);
    EXPECT_FALSE(editor->CheckFileChanged());
    m_settings.NoEditCheck = false;

    // A vanished file is not checked.
    QFile::remove(path);
    // After the file is removed, the check returns false without asking.
    EXPECT_FALSE(editor->CheckFileChanged());
    EXPECT_EQ(no.Count(), 2);
}

// Yes throws away the unsaved edit and loads the file again. The pane holds LF line ends while
// LineEnd records the file's CR LF, and the document is no longer modified.
TEST_F(EditorDocument, OutsideChangeAnsweredYesReloads)
{
    auto editor = MakeEditor();
    const QString path = WriteFile(QStringLiteral("a.iss"), "[Setup]\n");
    ASSERT_TRUE(editor->LoadFromFile(path));
    TypeText(editor->SynEdit1(), QStringLiteral("; edited\n"));
    TMessageBoxAnswerer yes(QMessageBox::Yes);
    ChangeOutside(path, "[Files]\r\n", 10);
    EXPECT_TRUE(editor->CheckFileChanged());
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Files]\n");
    EXPECT_EQ(editor->LineEnd(), TLineEnd::CrLf);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_FALSE(editor->CheckFileChanged());
}

// Reloading an unchanged file keeps the caret line and the top line.
TEST_F(EditorDocument, ReloadKeepsCaretAndTopLineWithinTheShorterText)
{
    auto editor = MakeEditor();
    editor->show();
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text += "Line" + QByteArray::number(i) + "\n";
    const QString path = WriteFile(QStringLiteral("a.iss"), text);
    ASSERT_TRUE(editor->LoadFromFile(path));
    auto *pane = editor->SynEdit1();
    pane->setCursorPosition(120, 2);
    pane->setFirstVisibleLine(100);

    ASSERT_TRUE(editor->ReloadFromDisk());
    EXPECT_EQ(CaretLine(pane), 120);
    EXPECT_EQ(pane->firstVisibleLine(), 100);

    ChangeOutside(path, text.left(text.indexOf("Line50\n")), 10); // lines 0..49 and a final empty one
    ASSERT_TRUE(editor->ReloadFromDisk());
    EXPECT_EQ(CaretLine(pane), 50);
    EXPECT_LE(pane->firstVisibleLine(), 50);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_FALSE(editor->CheckFileChanged()) << "reloading took the file's new time";
}

// Reloading switches back from section page 6 to the script page, kind 0. A failed reload, of a
// removed file, returns false and keeps the text.
TEST_F(EditorDocument, ReloadReturnsToTheScriptPage)
{
    auto editor = MakeEditor();
    const QString path = WriteFile(QStringLiteral("a.iss"), "[Files]\nSource: a\n");
    ASSERT_TRUE(editor->LoadFromFile(path));
    editor->ShowSectionPage(6);
    ASSERT_TRUE(editor->ReloadFromDisk());
    EXPECT_EQ(editor->SectionKind(), 0);

    QFile::remove(path);
    EXPECT_FALSE(editor->ReloadFromDisk());
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Files]\nSource: a\n");
}

// One close case: the button that answers the question, what the save hook returns, whether close
// must succeed, and how many saves must run.
struct TCloseRow
{
    const char *Name;
    QMessageBox::StandardButton Answer;
    bool SaveSucceeds;
    bool MayClose;
    int Saves;
};

// For each row the save hook is set before the editor is made. It counts its calls and returns the
// row's result. QWidget::close returns whether the window closed. The question names the document
// by its window title, and closing first switches away from section page 6.
TEST_F(EditorDocument, CloseQuestionFollowsTheAnswer)
{
    const TCloseRow rows[] = {
        {"yes saves and closes", QMessageBox::Yes, true, true, 1},
        {"yes with a save that did not happen stays", QMessageBox::Yes, false, false, 1},
        {"no closes unsaved", QMessageBox::No, true, true, 0},
        {"cancel stays", QMessageBox::Cancel, true, false, 0},
    };
    for (const auto &row : rows) {
        int saves = 0;
        m_context.Save = [&saves, &row](TEditor &) {
            ++saves;
            return row.SaveSucceeds;
        };
        auto editor = MakeEditor();
        editor->setWindowTitle(QStringLiteral("新規1"));
        editor->show();
        editor->ShowSectionPage(6);
        TypeText(editor->SynEdit1(), QStringLiteral("x"));
        TMessageBoxAnswerer answer(row.Answer);
        EXPECT_EQ(editor->close(), row.MayClose) << row.Name;
        EXPECT_EQ(answer.Count(), 1) << row.Name;
        EXPECT_EQ(answer.LastText(), QStringLiteral("新規1は編集されています。\n上書き保存して終了しますか？\n"));
        EXPECT_EQ(saves, row.Saves) << row.Name;
        EXPECT_EQ(editor->SectionKind(), 0) << "closing shows the script page first";
    }
}

// The Cancel answerer would keep the window open if any question showed, so a count of zero proves
// none did. An unmodified document closes without asking, and so does a modified one once
// closing-all is set.
TEST_F(EditorDocument, CloseDoesNotAskForAnUnmodifiedDocumentOrWhenClosingAll)
{
    auto editor = MakeEditor();
    TMessageBoxAnswerer cancel(QMessageBox::Cancel);
    EXPECT_TRUE(editor->CloseQuery());
    TypeText(editor->SynEdit1(), QStringLiteral("x"));
    editor->SetClosingAll(true);
    EXPECT_TRUE(editor->CloseQuery());
    EXPECT_EQ(cancel.Count(), 0);
}

} // namespace
