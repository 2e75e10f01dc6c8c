// Feeds arbitrary bytes to the script model's parsers and writer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codescan.h"
#include "directiveparser.h"
#include "itemparser.h"
#include "itemwriter.h"
#include "linelist.h"
#include "sectionedit.h"
#include "sectionrange.h"

// The option byte's bits pick the header and switch each branch below, so every mode can be
// reached from the input alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Empty input has no option byte, so it returns without parsing.
    if (size == 0)
        return 0;
    // The first byte picks the options, the rest is the script.
    const uint8_t options = data[0];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    static const char *const headers[] = {"[Files]", "[Setup]", "[Code]", "[Icons]", "[", ""};
    // "[" and "" exercise a malformed and an empty header next to the real ones.
    const char *header = headers[options % 6];

    TStringLineList lines(text);
    TItemList items;
    ParseSectionItems(text, header, items);
    for (size_t i = 0; i < items.size(); ++i) {
        auto &item = *items[i];
        // Changed alternates from item to item, starting from bits 3 and up; for example options
        // 0x08 leaves item 0 unchanged and changes item 1.
        item.Changed = ((options >> 3) + i) % 2 == 0;
        // Bit 0x40 drops each item's last token before it is written.
        if (!item.Tokens.empty() && (options & 0x40))
            item.Tokens.pop_back();
        (void)ItemToText(item);
    }
    WriteChangedItems(items, lines, options & 0x80);

    TDirectiveList directives;
    ParseDirectives(text, directives);
    auto range = FindSection(lines, header);
    if (range.Exists()) {
        (void)FindInsertLine(range.startLine, range.endLine, lines);
    } else {
        // When the header is not found, a [Files] section is created at the range the search
        // returned, with bit 0x20 passed on.
        CreateSection("[Files]", lines, range.startLine, range.endLine, options & 0x20);
    }
    // Runs on the lines as already edited above.
    DeleteEmptySection(header, lines);

    TCodeItemList routines;
    ScanCodeRoutines(text, routines);
    ListSectionHeaders(lines, routines);
    std::vector<std::string> targets;
    ListFilesTargets(text, targets);
    return 0;
}
