// The text order of the line sort, against a plain reading of its rule: every character
// case-folded, the lines compared as UTF-16 strings, equal lines in their old order.
#include "textsort.h"

#include <QChar>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

std::u16string Folded(std::string_view line)
{
    QString folded;
    for (const uint c : QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).toUcs4()) {
        const char32_t character = QChar::toCaseFolded(static_cast<char32_t>(c));
        folded += QString::fromUcs4(&character, 1);
    }
    return folded.toStdU16String();
}

std::vector<std::string_view> Reference(std::vector<std::string_view> lines, TSortOrder order)
{
    std::stable_sort(lines.begin(), lines.end(), [order](std::string_view a, std::string_view b) {
        return order == TSortOrder::Ascending ? Folded(a) < Folded(b) : Folded(b) < Folded(a);
    });
    return lines;
}

// Lines that share beginnings of 0 to 17 characters, so they part just before, at and just
// after every length the sort reads at once; each ends in a few characters that differ in
// case only, come in both widths or lie on both sides of the ASCII letters. Some lines
// repeat others, some are prefixes of others, and groups of alike lines come in every size.
std::vector<std::string> MakeLines(bool asciiOnly, std::mt19937 &random)
{
    const std::string beginning = "Source: files\\ab{";
    const std::vector<std::string> ascii = {"a", "A", "b", "Z", "[", "_", "`", "{", "0", " ", "\t", std::string(1, '\0')};
    const std::vector<std::string> other = {"ä", "Ä", "ß", "ａ", "Ａ", "😀", "𐐀", "𐐨", "ǅ", "\xff"};
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        if (i > 0 && random() % 6 == 0) {
            lines.push_back(lines[random() % lines.size()]);
            continue;
        }
        std::string line = beginning.substr(0, random() % (beginning.size() + 1));
        for (int end = static_cast<int>(random() % 4); end > 0; --end) {
            const bool wide = !asciiOnly && random() % 3 == 0;
            const std::vector<std::string> &from = wide ? other : ascii;
            line += from[random() % from.size()];
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(TextSort, OrderOfTheRuleBothWays)
{
    std::mt19937 random(5);
    for (const bool asciiOnly : {true, false}) {
        const std::vector<std::string> text = MakeLines(asciiOnly, random);
        const std::vector<std::string_view> lines(text.begin(), text.end());
        for (const TSortOrder order : {TSortOrder::Ascending, TSortOrder::Descending}) {
            const std::vector<std::string_view> sorted = SortLinesAsText(lines, order);
            const std::vector<std::string_view> expected = Reference(lines, order);
            ASSERT_EQ(sorted.size(), expected.size());
            // Equal lines are told apart by where they were.
            for (size_t i = 0; i < sorted.size(); ++i)
                ASSERT_EQ(sorted[i].data(), expected[i].data())
                    << "ASCII only: " << asciiOnly << ", descending: " << (order == TSortOrder::Descending) << ", line "
                    << i << ": " << sorted[i] << " / " << expected[i];
        }
    }
}

} // namespace
