/*
 * Checks how tab-separated support tables are parsed into routine records and class-member
 * records. It then checks the built-in tables and the program-folder override.
 * LoadSupportFunctions and LoadSupportClasses take raw text and an optional skipped-line counter.
 * The tests feed them single lines, mixed line ends, and Shift_JIS or UTF-8 bytes, then compare
 * the parsed fields. Class text is read in order: each bracketed header sets the class and parent
 * for the member lines below it, and also yields a nameless record of its own, which
 * IsClassDeclaration tells apart from members. LoadSupportTables picks, for each table separately,
 * either a file from the program folder or the built-in table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codecompletion.h"
#include "supporttables.h"
#include "testhome.h"

namespace fs = std::filesystem;

namespace {

using TStrings = std::vector<std::string>;

// Joins parameters as "<p1><p2>", so one string compare covers the whole list and still tells one
// empty parameter ("<>") from no parameter ("").
std::string Params(const TINOCodeItem &item)
{
    std::string joined;
    for (const auto &param : item.Params)
        joined += "<" + param + ">";
    return joined;
}

// Searches linearly for an exact name and returns a pointer into the caller's table, or null when
// the name is absent, so the pointer is valid only while that table lives.
const TINOCodeItem *FindFunction(const std::vector<TINOCodeItem> &table, const std::string &name)
{
    auto found = std::find_if(table.begin(), table.end(), [&](const TINOCodeItem &item) { return item.Name == name; });
    return found == table.end() ? nullptr : &*found;
}

// Drops the header records that IsClassDeclaration accepts and keeps pointers to the member
// records, which still live in the caller's table.
std::vector<const TINOCodeItemCLS *> Members(const std::vector<TINOCodeItemCLS> &table)
{
    std::vector<const TINOCodeItemCLS *> members;
    for (const auto &item : table)
        if (!IsClassDeclaration(item))
            members.push_back(&item);
    return members;
}

// Writes the bytes unchanged in binary mode. The temporary stream is destroyed at the end of the
// statement, so the file is complete before the next line reads it.
void WriteFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(SupportFunctions, LinesGiveRoutinesByKind)
{
    struct TCase
    {
        std::string Line;
        std::string Name;
        bool IsFunction;
        std::string Params;
        std::string ResultType;
    };
    // For a function, the last field is the result type and the fields between name and result are
    // parameters. So "F\tEmptyParam\t\tBoolean" gives one empty parameter and Boolean, while
    // "F\tNoResult" has neither. The kind is a whole field compared without case: "f" is a
    // function, "FUNC" is not.
    const std::vector<TCase> cases = {
        {"F\tExpandConstant\tconst S: String\tString", "ExpandConstant", true, "<const S: String>", "String"},
        {"f\tGetCmdTail\tString", "GetCmdTail", true, "", "String"},
        {"P\tAbort", "Abort", false, "", ""},
        // Anything but F is a procedure, so that its last field is a parameter too.
        {"x\tSleep\tconst A: Integer\tB: String", "Sleep", false, "<const A: Integer><B: String>", ""},
        {"FUNC\tLooksLikeF\tString", "LooksLikeF", false, "<String>", ""},
        {"F\tNoResult", "NoResult", true, "", ""},
        {"F\tEmptyParam\t\tBoolean", "EmptyParam", true, "<>", "Boolean"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Line);
        // Starts at 99, so the check below proves the loader writes zero rather than leaving the
        // value as it was.
        size_t skipped = 99;
        const auto items = LoadSupportFunctions(c.Line + "\n", &skipped);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(skipped, 0u);
        EXPECT_EQ(items[0].Name, c.Name);
        EXPECT_EQ(items[0].IsFunction, c.IsFunction);
        EXPECT_EQ(Params(items[0]), c.Params);
        EXPECT_EQ(items[0].ResultType, c.ResultType);
    }
}

TEST(SupportFunctions, ShortLinesAreSkippedAndCounted)
{
    size_t skipped = 0;
    // A line needs at least a kind and a name field to be kept, so the one-field lines "Lonely"
    // and "F" are dropped, as is the line of spaces, which has no tab.
    const auto items = LoadSupportFunctions("Lonely\n\nP\tAbort\n   \nF\n\nP\tBeep", &skipped);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Name, "Abort");
    EXPECT_EQ(items[1].Name, "Beep"); // the last line without a line end still counts
    EXPECT_EQ(skipped, 3u);           // "Lonely", the blanks and "F"; empty lines are no finding
}

TEST(SupportFunctions, AnyLineEndAndEncoding)
{
    // CR LF, a lone CR and LF in one file; a byte-order mark before the first kind.
    const auto mixed = LoadSupportFunctions("\xEF\xBB\xBF" "F\tA\tString\r\nP\tB\rP\tC\nP\tD\r\n");
    // CR LF, a lone CR and LF each end a line, so B, C and D come out as separate records.
    ASSERT_EQ(mixed.size(), 4u);
    // Being a function proves the byte-order mark was removed before the kind field was compared
    // with F.
    EXPECT_TRUE(mixed[0].IsFunction);
    EXPECT_EQ(mixed[0].ResultType, "String"); // no CR left on the last field
    EXPECT_EQ(mixed[1].Name, "B");
    EXPECT_EQ(mixed[3].Name, "D");

    // "表示: String" in Shift_JIS: 0x95 0x5C has a backslash as its trail byte.
    const auto sjis = LoadSupportFunctions("F\t\x8A\xD6\x90\x94\tconst \x95\x5C\x8E\xA6: String\tBoolean\r\n");
    ASSERT_EQ(sjis.size(), 1u);
    EXPECT_EQ(sjis[0].Name, "関数");
    EXPECT_EQ(Params(sjis[0]), "<const 表示: String>");
    EXPECT_EQ(sjis[0].ResultType, "Boolean");

    // The same text in UTF-8 is not read as Shift_JIS.
    const auto utf8 = LoadSupportFunctions("F\t関数\tconst 表示: String\tBoolean\n");
    // Valid UTF-8 goes through as it is; the loader gets no encoding hint and tells the two apart
    // from the bytes alone.
    ASSERT_EQ(utf8.size(), 1u);
    EXPECT_EQ(utf8[0].Name, "関数");
}

TEST(SupportClasses, HeadersNameClassAndParent)
{
    // One text runs through every header form. It has a member before any header, a one-part
    // header, parent-then-class with text after the bracket, blanks inside the brackets, three
    // parts and an empty "[]".
    const auto items = LoadSupportClasses("p\tOrphan\n"
                                          "[TObject]\n"
                                          "c\tCreate\n"
                                          "[TObject,TPersistent]ignored\n"
                                          "p\tAssign\tSource: TPersistent\n"
                                          "[ TPersistent , TStrings ]\n"
                                          "[TPersistent,TEmpty,Extra]\n"
                                          "[]\n");
    struct TExpect
    {
        std::string Name, ClassName, Parent;
    };
    // Seven records from eight lines. "[TPersistent,TEmpty,Extra]" uses only its first two parts,
    // and "[]" yields no record.
    const std::vector<TExpect> expected = {
        {"Orphan", "", ""},                 // before any header: no class
        {"", "TObject", ""},                // one part: a class without parent
        {"Create", "TObject", ""},          //
        {"", "TPersistent", "TObject"},     // two parts: parent, then class
        {"Assign", "TPersistent", "TObject"},
        {"", "TStrings", "TPersistent"},    // blanks around the parts do not count
        {"", "TEmpty", "TPersistent"},      // a class without members keeps its parent
    };
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].Name, expected[i].Name);
        EXPECT_EQ(items[i].ClassName, expected[i].ClassName);
        EXPECT_EQ(items[i].ParentClassName, expected[i].Parent);
        // Here the header records are exactly the nameless ones, so IsClassDeclaration must agree
        // with an empty Name.
        EXPECT_EQ(IsClassDeclaration(items[i]), expected[i].Name.empty());
    }
}

TEST(SupportClasses, MemberLinesByKind)
{
    struct TCase
    {
        std::string Line;
        std::string Name;
        bool IsFunction, IsProperty;
        std::string Params, ResultType, PropertyText;
    };
    // T/t lines are functions and properties. Their first field is kept whole as PropertyText, and
    // the name is cut at the first ':' or '[', e.g. "Strings[Index: Integer]: String" gives
    // "Strings". Fields between that text and the result are parameters. C/c and P/p lines are
    // procedures whose remaining fields are all parameters.
    const std::vector<TCase> cases = {
        {"F\tIndexOf\tconst S: String\tInteger", "IndexOf", true, false, "<const S: String>", "Integer", ""},
        {"f\tShowModal\tInteger", "ShowModal", true, false, "", "Integer", ""},
        {"T\tCount: Integer\tInteger", "Count", true, true, "", "Integer", "Count: Integer"},
        {"t\tComponents:[Index: Integer]:Tcomponent\tTcomponent", "Components", true, true, "", "Tcomponent",
         "Components:[Index: Integer]:Tcomponent"},
        {"T\tStrings[Index: Integer]: String\tIndex: Integer\tString", "Strings", true, true, "<Index: Integer>",
         "String", "Strings[Index: Integer]: String"},
        {"c\tCreate\tAOwner: TComponent", "Create", false, false, "<AOwner: TComponent>", "", ""},
        {"C\tCreateNew\tAOwner: TComponent", "CreateNew", false, false, "<AOwner: TComponent>", "", ""},
        {"p\tSetText\tconst Msg1: String\tconst Msg2: String", "SetText", false, false,
         "<const Msg1: String><const Msg2: String>", "", ""},
        {"P\tClear", "Clear", false, false, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Line);
        size_t skipped = 99;
        // Each member sits under a two-part header, so items[0] is the header record and items[1]
        // is the member.
        const auto items = LoadSupportClasses("[TObject,TThing]\r\n" + c.Line + "\r\n", &skipped);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(skipped, 0u);
        const auto &member = items[1];
        EXPECT_EQ(member.Name, c.Name);
        EXPECT_EQ(member.ClassName, "TThing");
        EXPECT_EQ(member.ParentClassName, "TObject");
        EXPECT_EQ(member.IsFunction, c.IsFunction);
        EXPECT_EQ(member.IsProperty, c.IsProperty);
        EXPECT_EQ(Params(member), c.Params);
        EXPECT_EQ(member.ResultType, c.ResultType);
        EXPECT_EQ(member.PropertyText, c.PropertyText);
    }
}

TEST(SupportClasses, ShortLinesAndShiftJis)
{
    size_t skipped = 0;
    // A Shift_JIS property name ("名前") and type, CR line ends, a short line and a blank one.
    const auto items = LoadSupportClasses("[TObject,TJapan]\r\x96\xBC\x91\x4F\rT\t\x96\xBC\x91\x4F: String\tString\r\r",
                                          &skipped);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(skipped, 1u);
    EXPECT_EQ(items[1].Name, "名前");
    EXPECT_EQ(items[1].ResultType, "String");
}

TEST(ShippedSupportTables, LoadWithoutASkippedLine)
{
    size_t skipped = 99;
    const auto functions = LoadSupportFunctions(BuiltInSupportFunctionsText(), &skipped);
    EXPECT_EQ(skipped, 0u);
    // The 211 and 63 below are lower bounds, so adding entries to the shipped text keeps the test
    // passing; the size must still match the prebuilt tables.
    EXPECT_GE(functions.size(), 211u);
    EXPECT_EQ(functions.size(), BuiltInSupportFunctions().size());

    skipped = 99;
    const auto classes = LoadSupportClasses(BuiltInSupportClassesText(), &skipped);
    EXPECT_EQ(skipped, 0u);
    EXPECT_EQ(classes.size(), BuiltInSupportClasses().size());
    std::set<std::string> classNames;
    for (const auto &item : classes) {
        if (IsClassDeclaration(item)) {
            // insert returns false for a name already in the set, so a class declared twice fails
            // here.
            EXPECT_TRUE(classNames.insert(item.ClassName).second) << item.ClassName << " declared twice";
        }
    }
    EXPECT_GE(classNames.size(), 63u);
    EXPECT_FALSE(Members(classes).empty());
}

TEST(ShippedSupportTables, RoutinesAreWholeAndOneParameterAField)
{
    const auto &functions = BuiltInSupportFunctions();
    std::set<std::string> names;
    for (const auto &item : functions) {
        SCOPED_TRACE(item.Name);
        EXPECT_TRUE(names.insert(item.Name).second) << "listed twice";
        // Across the whole shipped table, a routine is a function exactly when it has a result
        // type.
        EXPECT_EQ(item.IsFunction, !item.ResultType.empty());
        for (const auto &param : item.Params) {
            // A group "A, B: T" split into fields, each a name with its type.
            EXPECT_EQ(param.find(','), std::string::npos) << param;
            EXPECT_EQ(param.find(';'), std::string::npos) << param;
        }
    }
    // Spot checks: a one-parameter function, a four-parameter function with a var parameter, and a
    // procedure without parameters.
    const TINOCodeItem *expand = FindFunction(functions, "ExpandConstant");
    ASSERT_TRUE(expand);
    EXPECT_EQ(Params(*expand), "<const S: String>");
    EXPECT_EQ(expand->ResultType, "String");

    const TINOCodeItem *query = FindFunction(functions, "RegQueryStringValue");
    ASSERT_TRUE(query);
    EXPECT_EQ(Params(*query),
              "<const RootKey: Integer><const SubKeyName: String><const ValueName: String><var ResultStr: String>");
    EXPECT_EQ(query->ResultType, "Boolean");

    const TINOCodeItem *abort = FindFunction(functions, "Abort");
    ASSERT_TRUE(abort);
    EXPECT_FALSE(abort->IsFunction);
    EXPECT_TRUE(abort->Params.empty());
}

TEST(ShippedSupportTables, EveryClassReachesTObject)
{
    const auto &classes = BuiltInSupportClasses();
    // Maps each declared class to its parent, so the walk below can follow parents from any class.
    std::map<std::string, std::string> parents;
    for (const auto &item : classes)
        if (IsClassDeclaration(item))
            parents[item.ClassName] = item.ParentClassName;
    for (const auto &[name, parent] : parents) {
        SCOPED_TRACE(name);
        std::string current = name;
        std::set<std::string> seen;
        // The walk ends at TObject. seen stops a cycle, and the count check stops at an undeclared
        // parent before parents[current] could insert an empty entry.
        while (current != "TObject") {
            ASSERT_TRUE(seen.insert(current).second) << "a class is its own ancestor";
            ASSERT_TRUE(parents.count(current)) << current << " is not declared";
            current = parents[current];
        }
    }
    // Members sit under a declared class, and a property's name is cut from its declaration.
    for (const auto *member : Members(classes)) {
        EXPECT_TRUE(parents.count(member->ClassName)) << member->Name;
        if (member->IsProperty) {
            // find returning 0 means PropertyText starts with the name, as "Strings[Index:
            // Integer]: String" starts with "Strings".
            EXPECT_EQ(member->PropertyText.find(member->Name), 0u) << member->PropertyText;
        }
    }
    const auto strings = std::find_if(classes.begin(), classes.end(), [](const TINOCodeItemCLS &item) {
        return item.ClassName == "TStrings" && item.Name == "Strings";
    });
    ASSERT_NE(strings, classes.end());
    EXPECT_TRUE(strings->IsProperty);
    EXPECT_EQ(strings->ResultType, "String");
    EXPECT_TRUE(strings->Params.empty()); // the index stays in the declaration
}

TEST(ExtPascalDB, ProgramFolderFilesReplaceEachTableOnItsOwn)
{
    // Both table files are removed before each case, so a case never sees files left by an earlier
    // one.
    const fs::path folder = fs::path(TestHome()) / "program";
    fs::create_directories(folder);
    const fs::path functionsFile = folder / SupportFunctionsFileName;
    const fs::path classesFile = folder / SupportClassesFileName;
    // Each own table holds two records (a function and a procedure; a header and one member), so
    // the size checks tell them apart from the built-in tables.
    const std::string ownFunctions = "F\tMyCheck\tBoolean\r\nP\tMyStep\tconst S: String\r\n";
    const std::string ownClasses = "[TObject,TMine]\r\np\tGo\r\n";

    struct TCase
    {
        const char *Label;
        bool ExtPascalDb, WriteFunctions, WriteClasses;
        bool OwnFunctions, OwnClasses;
    };
    const std::vector<TCase> cases = {
        {"off: files ignored", false, true, true, false, false},
        {"on: both replaced", true, true, true, true, true},
        {"on: functions only", true, true, false, true, false},
        {"on: classes only", true, false, true, false, true},
        {"on: neither file", true, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Label);
        fs::remove(functionsFile);
        fs::remove(classesFile);
        if (c.WriteFunctions)
            WriteFile(functionsFile, ownFunctions);
        if (c.WriteClasses)
            WriteFile(classesFile, ownClasses);

        // ExtPascalDB off must ignore both files. ExtPascalDB on must replace a table only when
        // its own file exists.
        const TSupportTables tables = LoadSupportTables(c.ExtPascalDb, folder.string());
        if (c.OwnFunctions) {
            ASSERT_EQ(tables.Functions.size(), 2u);
            EXPECT_EQ(tables.Functions[0].Name, "MyCheck");
            EXPECT_EQ(Params(tables.Functions[1]), "<const S: String>");
        } else {
            EXPECT_EQ(tables.Functions.size(), BuiltInSupportFunctions().size());
        }
        if (c.OwnClasses) {
            ASSERT_EQ(tables.Classes.size(), 2u);
            EXPECT_EQ(tables.Classes[1].ClassName, "TMine");
            EXPECT_EQ(tables.Classes[1].Name, "Go");
        } else {
            EXPECT_EQ(tables.Classes.size(), BuiltInSupportClasses().size());
        }
    }

    // A folder given with its closing slash, and a table file that is a folder (unreadable).
    WriteFile(functionsFile, ownFunctions);
    fs::remove(classesFile);
    fs::create_directory(classesFile);
    const TSupportTables slash = LoadSupportTables(true, folder.string() + "/");
    EXPECT_EQ(slash.Functions.size(), 2u);
    EXPECT_EQ(slash.Classes.size(), BuiltInSupportClasses().size());

    // An empty file is a table, and an empty one: the user chose it.
    WriteFile(functionsFile, "");
    EXPECT_TRUE(LoadSupportTables(true, folder.string()).Functions.empty());

    // No program folder is not the working folder, even when that holds table files.
    WriteFile(functionsFile, ownFunctions);
    // The working folder is switched to one holding table files, then restored right after the
    // load and before any check.
    const fs::path oldCwd = fs::current_path();
    fs::current_path(folder);
    // An empty program folder gives the built-in tables even though the file names alone would
    // resolve in the working folder.
    const TSupportTables noFolder = LoadSupportTables(true, "");
    fs::current_path(oldCwd);
    EXPECT_EQ(noFolder.Functions.size(), BuiltInSupportFunctions().size());
}

TEST(ShippedSupportTables, MembersOfAClassWithoutOwnMembers)
{
    // TNewButton declares no member; its list comes from TButton up to TObject, and the
    // headers' own records add no nameless entry.
    const std::string text = "[Code]\nvar\n  B: TNewButton;\nbegin\n";
    const std::string line = "  B.";
    // line.size() puts the cursor just after the dot. The var declaration in the text gives B its
    // type.
    const auto entries = ListMembers(text, line, line.size(), BuiltInSupportClasses(), false);
    std::set<std::string> names;
    for (const auto &entry : entries) {
        // Every entry must carry a name, so the headers' nameless records never show up as
        // members.
        EXPECT_FALSE(entry.Name.empty());
        names.insert(entry.Name);
    }
    for (const char *name : {"Caption", "ModalResult", "SetBounds", "Name", "Free"})
        EXPECT_TRUE(names.count(name)) << name;
}
