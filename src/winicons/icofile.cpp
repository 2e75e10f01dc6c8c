/*
 * Parses the .ico container: ReadIcoIcons reads the 6-byte header and its 16-byte directory
 * entries and turns them into one TIconGroup whose images point into the same bytes.
 */
#include "icofile.h"

#include "iconbytes.h"

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

} // namespace

bool LooksLikeIco(std::string_view bytes)
{
    const TIconBytes b{bytes};
    return b.Has(0, kHeaderSize) && b.U16(0) == 0 && b.U16(2) == 1;
}

// Expects bytes that passed LooksLikeIco, as ReadIcons checks first; that test guarantees the
// 6-byte header whose count is read here.
std::optional<std::vector<TIconGroup>> ReadIcoIcons(std::string_view bytes, std::string &error)
{
    const TIconBytes b{bytes};
    const std::size_t count = b.U16(4);
    if (!b.Has(kHeaderSize, count * kEntrySize)) {
        error = "アイコンの目録がファイルの途中で切れています";
        return std::nullopt;
    }
    // A file with an empty directory holds no icon at all, not one without images.
    std::vector<TIconGroup> icons;
    if (count == 0)
        return icons;
    TIconGroup &icon = icons.emplace_back();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kHeaderSize + i * kEntrySize;
        TIconImage image;
        // A stored width or height of 0 means 256, so a 256 by 256 image comes out as 256 rather
        // than 0.
        image.Width = b.U8(entry) == 0 ? 256 : b.U8(entry);
        image.Height = b.U8(entry + 1) == 0 ? 256 : b.U8(entry + 1);
        image.ColorCount = b.U8(entry + 2);
        image.Planes = b.U16(entry + 4);
        image.BitCount = b.U16(entry + 6);
        image.Size = b.U32(entry + 8);
        image.Offset = b.U32(entry + 12);
        // Entries with no bytes, or whose bytes run past the end, are dropped; Has works in 64
        // bits, so Offset plus Size cannot wrap.
        if (image.Size > 0 && b.Has(image.Offset, image.Size))
            icon.Images.push_back(image);
    }
    return icons;
}
