/*
 * Extracts outline data from script text. It reads procedure and function headings in the [Code]
 * section with their parameters and result type, the header-like lines of a line list, and the
 * installed paths of [Files] entries. Headings are read one line at a time. A parameter list not
 * closed on its heading line is continued over at most 10 following lines of the section.
 */
#include "codescan.h"

#include "itemparams.h"
#include "itemparser.h"
#include "linelist.h"
#include "scriptstrings.h"
#include "sectionrange.h"
#include "textlines.h"

namespace {

constexpr int kMaxContinuationLines = 10;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view SkipBlanks(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.substr(i);
}

std::string RemoveResultNoise(std::string_view text)
{
    std::string result;
    for (char c : text) {
        if (!IsBlank(c) && c != ':' && c != ';')
            result += c;
    }
    return result;
}

// Splits one line of a parameter list into declarations. Once the list is closed only the
// piece up to the next ";" follows (the result type), so that a trailing comment or a
// "forward;" is not taken for a parameter.
void SplitParamPieces(std::string_view rest, std::vector<std::string> &params, bool &closed)
{
    while (!rest.empty()) {
        rest = SkipBlanks(rest);
        if (rest.empty())
            break;
        const bool wasClosed = closed;
        const size_t separator = wasClosed ? rest.find(';') : rest.find_first_of(";),");
        const auto piece = rest.substr(0, separator);
        if (!piece.empty())
            params.emplace_back(piece);
        if (separator == std::string_view::npos)
            break;
        if (rest[separator] == ')')
            closed = true;
        rest.remove_prefix(separator + 1);
        if (wasClosed)
            break;
    }
}

} // namespace

void ScanCodeRoutines(std::string_view text, TCodeItemList &list)
{
    const auto lines = SplitLineViews(text);
    const auto range = FindSection(lines, "[code]");
    if (!range.Exists())
        return;

    for (int index = range.startLine; index <= range.endLine; ++index) {
        auto rest = SkipBlanks(lines[static_cast<size_t>(index)]);
        if (rest.empty())
            continue;
        const char first = rest.front();
        if (first != 'f' && first != 'F' && first != 'p' && first != 'P')
            continue;
        // A keyword alone on its line, with nothing after it, is not taken as a heading.
        const size_t wordEnd = rest.find_first_of(" \t");
        if (wordEnd == std::string_view::npos)
            continue;
        const auto word = rest.substr(0, wordEnd);
        const bool isFunction = SameName(word, "function");
        if (!isFunction && !SameName(word, "procedure"))
            continue;
        rest = SkipBlanks(rest.substr(wordEnd + 1));

        auto item = std::make_unique<TINOCodeItem>();
        item->IsFunction = isFunction;
        // index counts lines of the whole text, so Line is the heading's 1-based line in the text,
        // not in the section.
        item->Line = index + 1;

        const size_t nameEnd = rest.find_first_of("(:");
        if (nameEnd == std::string_view::npos) {
            // "procedure InitializeWizard;" has no list at all but is still a heading.
            const auto trimmed = TrimBlanksView(rest);
            if (trimmed.empty() || trimmed.back() != ';')
                continue;
            // The name runs up to the first ";".
            item->Name = std::string(rest.substr(0, rest.find(';')));
            if (item->Name.empty())
                continue;
            list.push_back(std::move(item));
            continue;
        }
        item->Name = std::string(rest.substr(0, nameEnd));
        const bool hasList = rest[nameEnd] == '(';
        rest.remove_prefix(nameEnd + 1);

        if (!hasList) {
            // "function Foo: Boolean;" has no list. Its text after the colon is kept as a single
            // piece, which the step below turns into ResultType "Boolean" and leaves Params empty.
            item->Params.emplace_back(rest.substr(0, rest.find(';')));
        } else {
            bool closed = false;
            SplitParamPieces(rest, item->Params, closed);
            // Continuation stops at the closing ")", after 10 extra lines, or at the section's
            // last line, whichever comes first.
            for (int extra = 1; !closed && extra <= kMaxContinuationLines && index + extra <= range.endLine; ++extra)
                SplitParamPieces(lines[static_cast<size_t>(index + extra)], item->Params, closed);
        }
        if (item->IsFunction && !item->Params.empty()) {
            // The piece after ")" is the function's last piece; stripping blanks, ":" and ";"
            // turns ": Boolean" into "Boolean".
            item->ResultType = RemoveResultNoise(item->Params.back());
            item->Params.pop_back();
        }
        list.push_back(std::move(item));
    }
}

void ListSectionHeaders(const TLineList &lines, TCodeItemList &list)
{
    const int count = lines.Count();
    for (int i = 0; i < count; ++i) {
        auto line = lines.Get(i);
        if (!IsHeaderLike(line))
            continue;
        auto item = std::make_unique<TINOCodeItemForSetup>();
        item->Name = std::move(line);
        // Line is 1-based: the list's first line gets 1.
        item->Line = i + 1;
        list.push_back(std::move(item));
    }
}

namespace {

std::string TargetOf(const TInnoSetupItem &item)
{
    // Without DestName, the target name is Source's file name after its last "\" or "/". Source
    // "bin\app.exe" with DestDir "{app}" gives "{app}\app.exe", and an empty DestDir still leaves
    // a leading backslash.
    std::string name = GetParam("DestName", item);
    if (name.empty()) {
        const std::string source = GetParam("Source", item);
        const auto slash = source.find_last_of("\\/");
        name = slash == std::string::npos ? source : source.substr(slash + 1);
    }
    return GetParam("DestDir", item) + "\\" + name;
}

} // namespace

void ListFilesTargets(std::string_view text, std::vector<std::string> &targets)
{
    TItemList items;
    ParseSectionItems(text, "[Files]", items);
    for (const auto &item : items)
        targets.push_back(TargetOf(*item));
}

void ListFilesTargets(std::string_view text, std::vector<TFilesTarget> &targets)
{
    TItemList items;
    ParseSectionItems(text, "[Files]", items);
    for (auto &item : items) {
        auto path = TargetOf(*item);
        // The path is computed before the move, and each parsed item is handed to the result
        // together with its path.
        targets.push_back({std::move(path), std::move(item)});
    }
}
