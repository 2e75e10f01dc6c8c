/*
 * Applies a page to every corpus file in a folder that has the page's section. An unedited commit
 * must change nothing, and an edit of any one field must change exactly the lines the test
 * predicts. The prediction is built on its own: the section is parsed into directives, and the
 * first line naming the field is replaced or deleted, or a new line goes under the header, and
 * then an emptied section is dropped. The committed text is read into a fresh page, which must
 * match the original in every field but the edited one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "colornames.h"
#include "directiveparser.h"
#include "linelist.h"
#include "scriptstrings.h"
#include "sectionedit.h"
#include "sectionrange.h"
#include "setupbinding.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

struct CorpusScript
{
    std::string name;
    TStringLineList lines;
};

// The scripts of one corpus folder that hold the header, as the editor sees them: the
// document layer keeps a byte-order mark apart from the lines.
std::vector<CorpusScript> ScriptsWith(const char *folder, std::string_view header)
{
    std::vector<CorpusScript> scripts;
    for (const auto &entry : fs::directory_iterator(fs::path(TestPath("TESSARIN_CORPUS_DIR")) / folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.erase(0, 3);
        TStringLineList lines{std::string_view(bytes)};
        if (FindSection(lines, header).Exists())
            scripts.push_back({entry.path().filename().string(), std::move(lines)});
    }
    // directory_iterator order is unspecified, so scripts are sorted by name to give a stable
    // order.
    std::sort(scripts.begin(), scripts.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    return scripts;
}

// A value the user could pick that differs from what the field shows.
void EditToSomethingElse(TSetupPage &page, int index)
{
    const auto &def = page.Def(index);
    const auto &value = page.Value(index);
    switch (def.Kind) {
    case TFieldKind::Text:
        // Each kind chooses between two candidates, whichever differs from the current value, so
        // the edit always changes the field.
        page.EditText(index, value.Text == "tessarin-test" ? "tessarin-other" : "tessarin-test");
        break;
    case TFieldKind::YesNo:
        page.EditChecked(index, !value.Checked);
        break;
    case TFieldKind::Choice:
        // A choice without an entry list gets a number. Otherwise it switches between its first
        // two entries, which needs at least two.
        if (def.Entries.empty())
            page.EditText(index, value.Text == "7" ? "8" : "7");
        else
            page.EditText(index, SameName(value.Text, def.Entries[1]) ? def.Entries[0] : def.Entries[1]);
        break;
    case TFieldKind::VersionPair:
        // Either branch gives a minimum version different from the current one.
        if (value.Text == "4.0")
            page.EditVersion(index, "0", "5.0.2195");
        else
            page.EditVersion(index, "4.0", "5.0.2195");
        break;
    case TFieldKind::Colour:
        page.EditColour(index, value.Colour == 0x808000u ? 0x000080u : 0x808000u);
        break;
    }
}

// The line the edited field should become, or empty for its removal.
std::string ExpectedValue(const TFieldDef &def, const TFieldValue &value)
{
    switch (def.Kind) {
    case TFieldKind::YesNo:
        // For YesNo and Choice, a value equal to the default gives empty text, meaning the line is
        // removed.
        return value.Checked == def.DefaultChecked ? "" : (value.Checked ? "Yes" : "No");
    case TFieldKind::Choice:
        return SameName(value.Text, def.DefaultText) ? "" : value.Text;
    case TFieldKind::VersionPair:
        return value.Text + "," + value.Text2;
    case TFieldKind::Colour:
        // Dereferencing relies on EditToSomethingElse always setting a colour.
        return ColourToString(*value.Colour);
    case TFieldKind::Text:
        break;
    }
    return value.Text;
}

void CheckPageOverCorpus(const char *folder, TSetupPage (*makePage)())
{
    const std::string_view header = makePage().Header();
    const auto scripts = ScriptsWith(folder, header);
    ASSERT_FALSE(scripts.empty());
    for (const auto &script : scripts) {
        SCOPED_TRACE(script.name);
        const auto &original = script.lines.Lines();

        auto shown = makePage();
        LoadPage(shown, script.lines);
        {
            TStringLineList lines = script.lines;
            // A copy of the loaded page is committed unedited and must report no change and keep
            // every line.
            auto page = shown;
            EXPECT_FALSE(CommitPage(page, lines));
            EXPECT_EQ(lines.Lines(), original);
        }

        const auto range = FindSection(script.lines, header);
        // The section is rejoined with CRLF and parsed. Item lines are then shifted by the section
        // start, so each directive's Line indexes the whole script.
        std::string sectionText;
        for (int i = range.startLine; i <= range.endLine; ++i)
            sectionText += script.lines.Get(i) + "\r\n";
        TDirectiveList directives;
        ParseDirectives(sectionText, directives);
        ShiftItemLines(directives, range.startLine);

        // Every field the section spells out (replaced or removed), and one absent field of
        // each kind (inserted).
        std::vector<int> fields;
        std::vector<TFieldKind> insertedKinds;
        // Every field spelled out in the section is tested, plus the first absent field of each
        // kind, so insertion is covered once per kind.
        for (int field = 0; field < shown.Count(); ++field) {
            const auto &def = shown.Def(field);
            bool present = false;
            for (const auto &directive : directives)
                present = present || SameName(directive->Name, def.Name);
            if (present) {
                fields.push_back(field);
            } else if (std::find(insertedKinds.begin(), insertedKinds.end(), def.Kind) == insertedKinds.end()) {
                insertedKinds.push_back(def.Kind);
                fields.push_back(field);
            }
        }

        for (const int field : fields) {
            const auto &def = shown.Def(field);
            SCOPED_TRACE(std::string(def.Name));
            auto page = shown;
            EditToSomethingElse(page, field);
            const TFieldValue edited = page.Value(field);

            // The first visible line of the key is the one that changes.
            std::vector<std::string> expected = original;
            const std::string value = ExpectedValue(def, edited);
            // Only the first directive naming the field is edited.
            const TInnoSetupItemSetup *existing = nullptr;
            for (const auto &directive : directives) {
                if (SameName(directive->Name, def.Name)) {
                    existing = directive.get();
                    break;
                }
            }
            if (existing) {
                auto &line = expected[existing->Line];
                if (value.empty())
                    expected.erase(expected.begin() + existing->Line);
                else
                    line = line.substr(0, line.find('=') + 1) + value;
            } else if (!value.empty()) {
                expected.insert(expected.begin() + range.startLine, std::string(def.Name) + "=" + value);
            }
            TStringLineList expectedLines(expected);
            // If removing a line left the section empty, its header is expected to go as well.
            DeleteEmptySection(header, expectedLines);

            TStringLineList lines = script.lines;
            CommitPage(page, lines);
            ASSERT_EQ(lines.Lines(), expectedLines.Lines());

            // Shown again, the page differs in that one field only, unless an earlier
            // duplicate line of the key took the edit.
            auto reread = makePage();
            LoadPage(reread, lines);
            // With the key on more than one line, reading shows the last line while the edit went
            // to the first, so the edited field is not compared.
            int sameKeyLines = 0;
            for (const auto &directive : directives)
                sameKeyLines += SameName(directive->Name, def.Name) ? 1 : 0;
            for (int other = 0; other < shown.Count(); ++other) {
                const auto &want = other == field ? edited : shown.Value(other);
                if (other == field && sameKeyLines > 1)
                    continue;
                const auto &got = reread.Value(other);
                EXPECT_EQ(got.Text, want.Text) << shown.Def(other).Name;
                EXPECT_EQ(got.Text2, want.Text2) << shown.Def(other).Name;
                EXPECT_EQ(got.Checked, want.Checked) << shown.Def(other).Name;
                EXPECT_EQ(got.Colour, want.Colour) << shown.Def(other).Name;
            }
        }
    }
}

TEST(SetupCorpus, FieldEditChangesOnlyItsOwnLine)
{
    CheckPageOverCorpus("iss", MakeSetupPage);
}

TEST(SetupCorpus, LangOptionsOfLanguageFiles)
{
    CheckPageOverCorpus("isl", MakeLangOptionsPage);
}

} // namespace
