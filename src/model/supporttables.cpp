/*
 * Turns tab-separated table files into TINOCodeItem and TINOCodeItemCLS records, and chooses
 * between the user's files and the embedded ones. Both loaders decode the bytes, split them into
 * lines and then into fields, and count the lines that give no record. The class loader keeps the
 * class and parent of the last header as state that each following member line takes. The built-in
 * tables are parsed once, and LoadSupportTables copies either them or the parsed user tables into
 * its result.
 */
#include "supporttables.h"

#include "filebytes.h"
#include "textdecode.h"

#include <optional>

namespace {

// CR LF counts as one break, empty lines are kept as empty views, and a final break adds no line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Always gives at least one field: a, two tabs, b gives a, an empty field and b, and a trailing
// tab gives an empty last field.
std::vector<std::string> SplitFields(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

bool IsKind(const std::string &field, char upper)
{
    // The kind is one character; upper - 'A' + 'a' is its lower-case form, so F and f both count.
    return field.size() == 1 && (field[0] == upper || field[0] == upper - 'A' + 'a');
}

std::string Trim(std::string_view text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

// The parameters are the fields from the third on; a function's (or property's) result type
// is the last of them, when there is one besides the name.
void FillParams(TINOCodeItem &item, const std::vector<std::string> &fields)
{
    // For the fields F, Name, A, B the result type is B and Params holds A; a function with only a
    // kind and a name gets neither.
    auto end = fields.end();
    if (item.IsFunction && fields.size() > 2)
        item.ResultType = *--end;
    item.Params.assign(fields.begin() + 2, end);
}

void CountSkipped(std::string_view line, size_t *skippedLines)
{
    if (skippedLines && !line.empty())
        ++*skippedLines;
}

} // namespace

std::vector<TINOCodeItem> LoadSupportFunctions(std::string_view fileBytes, size_t *skippedLines)
{
    if (skippedLines)
        *skippedLines = 0;
    std::vector<TINOCodeItem> items;
    const std::string text = DecodeUtf8OrShiftJis(fileBytes);
    for (std::string_view line : SplitLines(text)) {
        std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 2) {
            CountSkipped(line, skippedLines);
            continue;
        }
        TINOCodeItem item;
        item.IsFunction = IsKind(fields[0], 'F');
        item.Name = fields[1];
        FillParams(item, fields);
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<TINOCodeItemCLS> LoadSupportClasses(std::string_view fileBytes, size_t *skippedLines)
{
    if (skippedLines)
        *skippedLines = 0;
    std::vector<TINOCodeItemCLS> items;
    std::string className;
    std::string parentName;
    const std::string text = DecodeUtf8OrShiftJis(fileBytes);
    for (std::string_view line : SplitLines(text)) {
        if (!line.empty() && line[0] == '[') {
            const size_t close = line.find(']');
            // A header without ] takes the rest of the line as its inner text. In
            // [TButton,TNewButton] the part before the comma is the parent and the part after it
            // is the class; anything after a second comma is ignored.
            std::string_view inner = line.substr(1, close == std::string_view::npos ? close : close - 1);
            size_t comma = inner.find(',');
            if (comma == std::string_view::npos) {
                className = Trim(inner);
                parentName.clear();
            } else {
                parentName = Trim(inner.substr(0, comma));
                std::string_view rest = inner.substr(comma + 1);
                className = Trim(rest.substr(0, rest.find(',')));
            }
            if (className.empty()) {
                CountSkipped(line, skippedLines);
                continue;
            }
            // The class itself, so that a class without members still links its parent
            // into the chain (TNewButton has none of its own and lists TButton's).
            TINOCodeItemCLS declaration;
            declaration.ClassName = className;
            declaration.ParentClassName = parentName;
            items.push_back(std::move(declaration));
            continue;
        }
        std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 2) {
            CountSkipped(line, skippedLines);
            continue;
        }
        // Member lines before the first header, or after a header that named no class, get an
        // empty ClassName.
        TINOCodeItemCLS item;
        item.ClassName = className;
        item.ParentClassName = parentName;
        const bool isProperty = IsKind(fields[0], 'T');
        // A property also counts as a function so that FillParams takes its type from the last
        // field; for Items[Index: Integer]: String the name becomes Items.
        item.IsFunction = isProperty || IsKind(fields[0], 'F');
        item.IsProperty = isProperty;
        if (isProperty) {
            item.PropertyText = fields[1];
            item.Name = fields[1].substr(0, fields[1].find_first_of("[:"));
        } else {
            item.Name = fields[1];
        }
        FillParams(item, fields);
        items.push_back(std::move(item));
    }
    return items;
}

const std::vector<TINOCodeItem> &BuiltInSupportFunctions()
{
    // A function-local static is parsed on the first call, with initialization thread-safe by the
    // language rules, and is never parsed again; skipped lines go uncounted here.
    static const std::vector<TINOCodeItem> table = LoadSupportFunctions(BuiltInSupportFunctionsText());
    return table;
}

const std::vector<TINOCodeItemCLS> &BuiltInSupportClasses()
{
    static const std::vector<TINOCodeItemCLS> table = LoadSupportClasses(BuiltInSupportClassesText());
    return table;
}

TSupportTables LoadSupportTables(bool extPascalDb, const std::string &programFolder)
{
    TSupportTables tables;
    std::optional<std::string> functionsFile;
    std::optional<std::string> classesFile;
    // No folder (a test, or a program that could not tell where it lies): nothing beside it.
    if (extPascalDb && !programFolder.empty()) {
        std::string folder = programFolder;
        // A separator is added only when it is missing, so a folder name with or without a
        // trailing slash names the same files.
        if (folder.back() != '/')
            folder += '/';
        functionsFile = ReadFileBytes(folder + SupportFunctionsFileName);
        classesFile = ReadFileBytes(folder + SupportClassesFileName);
    }
    // Each file is chosen on its own, so a readable functions file with no classes file pairs the
    // user's functions with the built-in classes. A built-in vector is copied into the result.
    tables.Functions = functionsFile ? LoadSupportFunctions(*functionsFile) : BuiltInSupportFunctions();
    tables.Classes = classesFile ? LoadSupportClasses(*classesFile) : BuiltInSupportClasses();
    return tables;
}
