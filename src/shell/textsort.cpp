#include "textsort.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A line as its code units are read: an ASCII line straight from the text, its letters
// lowered (all the case folding ASCII has); any other line through its folded key.
struct TLineUnits
{
    std::string_view Ascii;
    const std::u16string *Key = nullptr; // set for a line with other characters
};

// A line in one round of the sort: the next few of its code units packed so that comparing
// the numbers compares the units in order (missing ones are 0), then how many of them the
// line has (so a line that ends within them goes before one that goes on), then the line's
// place. In a descending sort the units and their count are turned around, so one order of
// the keys serves both ways and equal lines keep their order.
struct TSortItem
{
    unsigned __int128 Key = 0;

    std::uint64_t Units() const { return static_cast<std::uint64_t>(Key >> 64); }
    std::uint32_t Rank() const { return static_cast<std::uint32_t>(Key >> 32); }
    std::uint32_t Index() const { return static_cast<std::uint32_t>(Key); }
    bool SameUnits(const TSortItem &other) const { return (Key >> 32) == (other.Key >> 32); }
};

// How many items on the lines are asked for ahead of being read.
constexpr std::ptrdiff_t Ahead = 32;

// Groups of at most so many lines are ordered by comparing them whole.
constexpr std::ptrdiff_t FewLines = 8;
// Groups of more lines than this are sorted by their bytes instead of by comparisons.
constexpr std::ptrdiff_t RadixLines = 256;

// How the units of a round are read: eight bytes when every line is ASCII, else four
// UTF-16 code units.
struct TRound
{
    bool Wide = false;
    bool Descending = false;
    std::size_t From = 0; // the first unit not yet compared

    std::size_t Units() const { return Wide ? 4 : 8; }
};

// Each character case-folded on its own (simple folding, a pair of surrogates as one
// character), in UTF-16.
std::u16string FoldedKey(std::string_view line)
{
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    std::u16string key;
    key.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, text.at(i + 1)));
            key += static_cast<char16_t>(QChar::highSurrogate(folded));
            key += static_cast<char16_t>(QChar::lowSurrogate(folded));
            ++i;
        } else {
            key += static_cast<char16_t>(QChar::toCaseFolded(unit.unicode()));
        }
    }
    return key;
}

bool IsAscii(std::string_view text)
{
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (std::uint64_t bytes; i + 8 <= text.size(); i += 8) {
        std::memcpy(&bytes, text.data() + i, sizeof bytes);
        if (bytes & highBits)
            return false;
    }
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

std::uint64_t LowerAscii(char c)
{
    return static_cast<std::uint64_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// Four bytes (the first the highest) spread to one per 16-bit unit.
std::uint64_t SpreadBytes(std::uint32_t bytes)
{
    std::uint64_t spread = bytes;
    spread = (spread | (spread << 16)) & 0x0000FFFF0000FFFFULL;
    spread = (spread | (spread << 8)) & 0x00FF00FF00FF00FFULL;
    return spread;
}

// Eight ASCII bytes with their capitals lowered, all at once: a byte gains 0x20 when it is
// at least 'A' and not beyond 'Z' (no byte is above 0x7F, so no sum carries into the next).
std::uint64_t LowerEightAscii(std::uint64_t bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    const std::uint64_t fromA = bytes + (0x80 - 'A') * ones;
    const std::uint64_t beyondZ = bytes + (0x80 - 'Z' - 1) * ones;
    return bytes | (((fromA ^ beyondZ) & (0x80 * ones)) >> 2);
}

// The units of a round of one line and how many of them it has, packed.
std::pair<std::uint64_t, std::size_t> ReadUnits(const TLineUnits &line, const TRound &round)
{
    const std::size_t from = round.From;
    const std::size_t wanted = round.Units();
    const int width = round.Wide ? 16 : 8;
    std::uint64_t packed = 0;
    if (line.Key) {
        const std::u16string &key = *line.Key;
        const std::size_t count = from < key.size() ? std::min(wanted, key.size() - from) : 0;
        for (std::size_t i = 0; i < count; ++i)
            packed |= static_cast<std::uint64_t>(key[from + i]) << (48 - 16 * i);
        return {packed, count};
    }
    const std::string_view text = line.Ascii;
    const std::size_t count = from < text.size() ? std::min(wanted, text.size() - from) : 0;
    if (count == 8) {
        std::memcpy(&packed, text.data() + from, sizeof packed);
        if constexpr (std::endian::native == std::endian::little)
            packed = __builtin_bswap64(packed);
        return {LowerEightAscii(packed), count};
    }
    if (count == 4 && round.Wide) {
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, text.data() + from, sizeof bytes);
        if constexpr (std::endian::native == std::endian::little)
            bytes = __builtin_bswap32(bytes);
        return {SpreadBytes(static_cast<std::uint32_t>(LowerEightAscii(bytes))), count};
    }
    for (std::size_t i = 0; i < count; ++i)
        packed |= LowerAscii(text[from + i]) << (64 - width * static_cast<int>(i + 1));
    return {packed, count};
}

TSortItem MakeItem(const TLineUnits &line, const TRound &round, std::uint32_t index)
{
    auto [units, count] = ReadUnits(line, round);
    if (round.Descending) {
        units = ~units;
        count = round.Units() - count;
    }
    return {static_cast<unsigned __int128>(units) << 64 | static_cast<unsigned __int128>(count) << 32 | index};
}

bool AllUnitsRead(const TSortItem &item, const TRound &round)
{
    return item.Rank() == (round.Descending ? 0 : round.Units());
}

// Whether line a goes before line b, by all their units from the round's on: a few lines
// are ordered so at once, instead of a round of the sort for each of their shared units.
bool Before(const TLineUnits &a, std::uint32_t indexA, const TLineUnits &b, std::uint32_t indexB, TRound round)
{
    for (;; round.From += round.Units()) {
        const TSortItem x = MakeItem(a, round, indexA);
        const TSortItem y = MakeItem(b, round, indexB);
        if (!x.SameUnits(y) || !AllUnitsRead(x, round))
            return x.Key < y.Key;
    }
}

// Sorts the items by their units and rank, keeping the order of items alike: a stable radix
// sort, a byte at a time from the last, skipping the bytes every item has the same. The
// keys are unique numbers of the lines but few of their bytes differ (lines alike up to a
// name or a number), where a comparison sort would spend most of its time.
void RadixSort(TSortItem *first, TSortItem *last, std::vector<TSortItem> &spare)
{
    constexpr int Digits = 9; // the rank (at most 8), then the eight bytes of the units
    const auto digit = [](const TSortItem &item, int place) {
        return place == 0 ? item.Rank() & 0xFF : static_cast<std::uint32_t>(item.Units() >> (8 * (place - 1))) & 0xFF;
    };
    const auto size = static_cast<std::size_t>(last - first);
    std::vector<std::array<std::size_t, 256>> counts(Digits);
    for (const TSortItem *item = first; item != last; ++item) {
        for (int place = 0; place < Digits; ++place)
            ++counts[static_cast<std::size_t>(place)][digit(*item, place)];
    }
    spare.resize(std::max(spare.size(), size));
    TSortItem *from = first;
    TSortItem *to = spare.data();
    for (int place = 0; place < Digits; ++place) {
        std::array<std::size_t, 256> &count = counts[static_cast<std::size_t>(place)];
        if (count[digit(*from, place)] == size)
            continue;
        std::size_t start = 0;
        for (std::size_t &bucket : count)
            start += std::exchange(bucket, start);
        for (const TSortItem *item = from; item != from + size; ++item)
            to[count[digit(*item, place)]++] = *item;
        std::swap(from, to);
    }
    if (from != first)
        std::copy(from, from + size, first);
}

} // namespace

// The lines are ordered eight code units at a time: by their first eight, then each group
// that shares them by the next eight, and so on. Each round sorts small fixed-size keys held
// in the items, instead of following two lines through the text on every comparison, and
// a beginning that many lines share (a section's entries alike up to a name) is read once
// per line, not once per comparison.
std::vector<std::string_view> SortLinesAsText(const std::vector<std::string_view> &lines, TSortOrder order)
{
    if (lines.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many lines to sort");
    std::vector<TSortItem> items(lines.size());
    std::size_t folded = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        items[i].Key = i;
        folded += !IsAscii(lines[i]);
    }
    // The folded keys of the lines with other characters; none at all for an ASCII text.
    std::vector<std::u16string> keys;
    std::vector<const std::u16string *> keyOfLine;
    if (folded > 0) {
        keys.reserve(folded); // never moves, so the lines can point at their keys
        keyOfLine.resize(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!IsAscii(lines[i])) {
                keys.push_back(FoldedKey(lines[i]));
                keyOfLine[i] = &keys.back();
            }
        }
    }
    const auto line = [&lines, &keyOfLine](std::uint32_t index) {
        return TLineUnits{lines[index], keyOfLine.empty() ? nullptr : keyOfLine[index]};
    };

    struct TGroup
    {
        std::size_t Begin;
        std::size_t End;
        std::size_t From;
    };
    // Groups wait on a list instead of a call stack: lines that are each a little longer
    // prefix of the next nest one group per line.
    std::vector<TGroup> pending;
    std::vector<TSortItem> spare;
    if (items.size() > 1)
        pending.push_back({0, items.size(), 0});
    TRound round{folded > 0, order == TSortOrder::Descending, 0};
    while (!pending.empty()) {
        const TGroup group = pending.back();
        pending.pop_back();
        round.From = group.From;
        const auto begin = items.begin() + static_cast<std::ptrdiff_t>(group.Begin);
        const auto end = items.begin() + static_cast<std::ptrdiff_t>(group.End);
        if (end - begin <= FewLines) {
            // An insertion sort, stable like the rounds.
            for (auto item = begin + 1; item != end; ++item) {
                const TSortItem moved = *item;
                const TLineUnits movedLine = line(moved.Index());
                auto place = item;
                for (; place != begin; --place) {
                    const TSortItem &previous = *(place - 1);
                    if (!Before(movedLine, moved.Index(), line(previous.Index()), previous.Index(), round))
                        break;
                    *place = previous;
                }
                *place = moved;
            }
            continue;
        }
        bool alike = true;
        for (auto item = begin; item != end; ++item) {
            // The lines of a group lie anywhere in the text: the ones a few items on are
            // asked for ahead, while these are read.
            if (end - item > Ahead) {
                const TLineUnits next = line((item + Ahead)->Index());
                __builtin_prefetch(next.Key ? static_cast<const void *>(next.Key->data() + std::min(round.From, next.Key->size()))
                                            : next.Ascii.data() + std::min(round.From, next.Ascii.size()));
                if (end - item > 2 * Ahead) {
                    __builtin_prefetch(&lines[(item + 2 * Ahead)->Index()]);
                    if (!keyOfLine.empty())
                        __builtin_prefetch(&keyOfLine[(item + 2 * Ahead)->Index()]);
                }
            }
            *item = MakeItem(line(item->Index()), round, item->Index());
            alike = alike && item->SameUnits(*begin);
        }
        // Items with the same units so far are in the order of their lines, so a group that
        // goes on to its next units is in that order already, and equal lines keep it.
        if (!alike && end - begin <= RadixLines)
            std::sort(begin, end, [](const TSortItem &a, const TSortItem &b) { return a.Key < b.Key; });
        else if (!alike)
            RadixSort(&*begin, &*end, spare);
        for (auto first = begin; first != end;) {
            auto last = first + 1;
            while (last != end && last->SameUnits(*first))
                ++last;
            // Lines that end within these units and have them all alike are equal.
            if (last - first > 1 && AllUnitsRead(*first, round))
                pending.push_back({static_cast<std::size_t>(first - items.begin()),
                                   static_cast<std::size_t>(last - items.begin()), round.From + round.Units()});
            first = last;
        }
    }

    std::vector<std::string_view> sorted;
    sorted.reserve(lines.size());
    for (const TSortItem &item : items)
        sorted.push_back(lines[item.Index()]);
    return sorted;
}
