/*
 * Line work for the sort and duplicate-removal commands. SplitBufferLines cuts a text into views
 * at LF, the sorting and filtering functions reorder or drop those views, and JoinBufferLines
 * writes them back. The views point into the text given to SplitBufferLines, so that text must
 * outlive every vector made from it. StableLineOrder sorts indexes rather than lines, so any key,
 * such as the one LineNumber computes, can be compared through the callback.
 */
#include "linesort.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_set>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string_view> SplitBufferLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // Counted first: a text of many lines would otherwise have its list copied as it grows.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    // A text of just "\n" gives one empty line: the LF at 0 pushes an empty view and start then
    // equals the size.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string JoinBufferLines(const std::vector<std::string_view> &lines)
{
    std::size_t size = 0;
    for (std::string_view line : lines)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

std::int64_t LineNumber(std::string_view line)
{
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    bool negative = false;
    // Only one sign is taken, so "--5" leaves "-5", whose '-' fails the digit test and gives 0.
    if (!line.empty() && (line.front() == '+' || line.front() == '-')) {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    // A line of only blanks, or a lone sign, is 0.
    if (line.empty())
        return 0;
    // Gathered as a negative number, so that the smallest 64-bit value fits too.
    std::int64_t value = 0;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    for (char c : line) {
        if (c < '0' || c > '9')
            return 0;
        const int digit = c - '0';
        // This keeps value * 10 - digit at or above lowest; division truncating toward zero gives
        // the needed ceiling. After "-922337203685477580", digit 8 passes and reaches lowest
        // exactly, while digit 9 is refused.
        if (value < (lowest + digit) / 10)
            return 0;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // "+9223372036854775808" gathers to lowest, which has no positive counterpart, so it counts as
    // 0 like any other overflow; with a minus sign it is returned as lowest.
    return value == lowest ? 0 : -value;
}

std::vector<std::size_t> StableLineOrder(std::size_t count, TSortOrder order,
                                         const std::function<int(std::size_t, std::size_t)> &compare)
{
    std::vector<std::size_t> indexes(count);
    std::iota(indexes.begin(), indexes.end(), std::size_t{0});
    // Descending uses the reversed test rather than reversing an ascending result, so lines with
    // equal keys keep their original order in both directions.
    if (order == TSortOrder::Ascending)
        std::stable_sort(indexes.begin(), indexes.end(), [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
    else
        std::stable_sort(indexes.begin(), indexes.end(), [&](std::size_t a, std::size_t b) { return compare(a, b) > 0; });
    return indexes;
}

std::vector<std::string_view> SortLinesByNumber(const std::vector<std::string_view> &lines, TSortOrder order)
{
    std::vector<std::int64_t> numbers;
    numbers.reserve(lines.size());
    for (std::string_view line : lines)
        numbers.push_back(LineNumber(line));
    const auto indexes = StableLineOrder(lines.size(), order, [&](std::size_t a, std::size_t b) {
        // The keys were computed once per line above, so a comparison only reads two numbers
        // instead of parsing the lines again.
        return numbers[a] < numbers[b] ? -1 : numbers[a] > numbers[b] ? 1 : 0;
    });
    std::vector<std::string_view> sorted;
    sorted.reserve(lines.size());
    for (std::size_t index : indexes)
        sorted.push_back(lines[index]);
    return sorted;
}

std::vector<std::string_view> WithoutDuplicateLines(const std::vector<std::string_view> &lines)
{
    std::unordered_set<std::string_view> seen;
    seen.reserve(lines.size());
    std::vector<std::string_view> kept;
    kept.reserve(lines.size());
    for (std::string_view line : lines)
        if (seen.insert(line).second)
            kept.push_back(line);
    return kept;
}
