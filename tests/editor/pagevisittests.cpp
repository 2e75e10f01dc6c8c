// Every page of the document window, list pages and forms alike, shown in a mixed order and
// left without an edit, leaves a script byte for byte: in the text, in a save made while a
// page is shown, and through the close question.
#include "appsettings.h"
#include "corpusmanifest.h"
#include "editortestsupport.h"

namespace {

using PageVisits = EditorFixture;

TEST_F(PageVisits, NoPageChangesAnyCorpusScript)
{
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    // Forms between list pages, a page shown twice in a row, back to the script page midway.
    const int order[] = {1, 6, 14, 12, 3, 2, 4, 1, 5, 7, 8, 0, 9, 10, 11, 13, 13, 15, 16, 17, 18};
    const QString copy = PathOf(QStringLiteral("saved.iss"));
    // Fixed lists, which show values outside their entries as entries of their own, are the
    // riskier form; the forms' own tests go through the corpus with both.
    m_settings.DropDownList = true;
    auto editor = MakeEditor();
    editor->show();
    for (const TCorpusFile &file : files) {
        const QString path = QString::fromStdString(file.Path);
        ASSERT_TRUE(editor->LoadFromFile(path)) << file.Name;
        const std::string before = PaneText(editor->SynEdit1());
        for (const int kind : order)
            editor->ShowSectionPage(kind);
        EXPECT_FALSE(editor->IsModified()) << file.Name;
        // Saved while the [Tessarin] form is shown: the save commits the page first.
        if (editor->SurvivesRoundTrip()) {
            ASSERT_TRUE(editor->SaveToFile(copy)) << file.Name;
            EXPECT_EQ(ReadFile(copy), ReadFile(path)) << file.Name;
        }
        editor->ShowSectionPage(6);
        const TMessageBoxAnswerer answerer(QMessageBox::No);
        EXPECT_TRUE(editor->CloseQuery()) << file.Name;
        EXPECT_EQ(answerer.Count(), 0) << file.Name << ": asked to save an unedited script";
        EXPECT_EQ(PaneText(editor->SynEdit1()), before) << file.Name;
    }
}

} // namespace
