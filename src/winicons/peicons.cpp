/*
 * Reads the icon groups of a PE32 or PE32+ program from its resource tree. TProgramReader::Read
 * runs the steps in order: ReadHeaders collects the section table and the resource address, Map
 * turns that address into a span of the file, and ReadDirectory walks the type, name and language
 * levels inside m_resources. ReadIconImages must run before ReadGroups, because it fills m_images,
 * the map from RT_ICON id to bytes that each group entry is looked up in. One reader serves one
 * file: m_visited, m_imageCount and m_error hold across all steps, and only the first failure's
 * reason is reported.
 */
#include "peicons.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "iconbytes.h"

namespace {

constexpr std::uint32_t kIconType = 3;      // RT_ICON
constexpr std::uint32_t kGroupIconType = 14; // RT_GROUP_ICON
constexpr std::size_t kSectionSize = 40;
constexpr std::size_t kDirectorySize = 16;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::uint32_t kHighBit = 0x80000000u;
// Images of all icons together: a crafted file can make every group name one large directory
// of images, and the list of them must stay small whatever the file claims.
constexpr std::size_t kMaxImages = 1u << 20;
// The most groups one program may list; ReadGroups fails beyond it.
constexpr std::size_t kMaxIcons = 65535;

struct TSection
{
    // Declared in the order ReadHeaders fills them, from section-header offsets 12, 8, 16 and 20.
    std::uint32_t VirtualAddress, VirtualSize, RawSize, RawOffset;
};

// Where an address of the loaded program lies in the file, and how many bytes of it the file
// holds from there.
struct TFileSpan
{
    std::size_t Offset = 0;
    // Runs to the earlier of the section's raw end and the file's end; in m_images it holds the
    // resource's declared size instead.
    std::size_t Available = 0;
};

struct TEntry
{
    // A named entry is identified by a string offset rather than a number, and Id then holds that
    // offset.
    bool Named = false;
    std::uint32_t Id = 0;
    // When set, Target points to a subdirectory; otherwise it points to a data entry.
    bool Directory = false;
    std::uint32_t Target = 0; // offset from the start of the resources
};

class TProgramReader
{
public:
    explicit TProgramReader(std::string_view bytes) : m_file{bytes} {}

    std::optional<std::vector<TIconGroup>> Read(std::string &error);

private:
    // Keeps only the first reason and returns false, so callers can write return Fail(...) and an
    // outer failure never overwrites the inner one that caused it.
    bool Fail(const char *reason)
    {
        if (m_error.empty())
            m_error = reason;
        return false;
    }
    bool ReadHeaders(std::uint32_t &resourceAddress);
    std::optional<TFileSpan> Map(std::uint32_t address) const;
    bool ReadDirectory(std::uint32_t offset, std::vector<TEntry> &entries);
    // The data entry of the first language under a name's directory, as a span of the file;
    // nothing when the data lies outside it.
    bool FirstLanguageData(const TEntry &name, std::optional<TFileSpan> &data, std::uint32_t &size);
    bool ReadIconImages(const TEntry &type);
    bool ReadGroups(const TEntry &type, std::vector<TIconGroup> &icons);

    TIconBytes m_file;
    std::vector<TSection> m_sections;
    TIconBytes m_resources; // from the root directory to the end of its section's bytes
    // Every directory offset read so far, over the whole read and not per branch.
    std::set<std::uint32_t> m_visited;
    std::unordered_map<std::uint32_t, TFileSpan> m_images; // RT_ICON id -> its bytes
    // Entries declared by all groups together, checked against kMaxImages.
    std::size_t m_imageCount = 0;
    std::string m_error;
};

// Fills m_sections and sets resourceAddress to the resource directory's address in the loaded
// program, leaving it 0 when the program declares none; it fails only when headers do not fit or
// the format is neither PE32 nor PE32+.
bool TProgramReader::ReadHeaders(std::uint32_t &resourceAddress)
{
    resourceAddress = 0;
    if (!m_file.Has(0, 64))
        return Fail("実行ファイルのヘッダーが途中で切れています");
    // Offset 0x3C of the DOS header holds the offset of the PE signature; 24 bytes there cover the
    // 4-byte signature and the 20-byte file header.
    const std::uint32_t pe = m_file.U32(0x3C);
    if (!m_file.Has(pe, 24))
        return Fail("PE形式の実行ファイルではありません");
    if (m_file.Bytes.substr(pe, 4) != std::string_view("PE\0\0", 4))
        return Fail("PE形式の実行ファイルではありません");
    const std::size_t coff = pe + 4;
    const std::size_t sectionCount = m_file.U16(coff + 2);
    // The optional header's size, taken from the file header, also places the section table right
    // after it.
    const std::size_t optionalSize = m_file.U16(coff + 16);
    const std::size_t optional = coff + 20;
    if (optionalSize < 2 || !m_file.Has(optional, optionalSize))
        return Fail("実行ファイルのヘッダーが途中で切れています");
    std::size_t countAt = 0, directoriesAt = 0;
    // Picks where the optional header stores its count of data directories and the first
    // directory; in the 64-bit form both lie 16 bytes further in.
    switch (m_file.U16(optional)) {
    case 0x10b: // PE32
        countAt = 92;
        directoriesAt = 96;
        break;
    case 0x20b: // PE32+
        countAt = 108;
        directoriesAt = 112;
        break;
    default:
        return Fail("PE32とPE32+のどちらでもない実行ファイルです");
    }
    const std::size_t sections = optional + optionalSize;
    if (!m_file.Has(sections, sectionCount * kSectionSize))
        return Fail("セクション表がファイルの途中で切れています");
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t at = sections + i * kSectionSize;
        m_sections.push_back({m_file.U32(at + 12), m_file.U32(at + 8), m_file.U32(at + 16), m_file.U32(at + 20)});
    }
    // The resource directory is the third data directory; a program with fewer has none.
    if (optionalSize < countAt + 4 || m_file.U32(optional + countAt) < 3 ||
        optionalSize < directoriesAt + 3 * 8)
        return true;
    // Each data directory is 8 bytes, an address and a size, so the third starts 16 bytes in: for
    // PE32 at optional + 112. Its size is not used; the tree's bounds come from the section
    // instead.
    resourceAddress = m_file.U32(optional + directoriesAt + 2 * 8);
    return true;
}

// Uses the first section whose extent, the larger of its virtual and raw size, holds the address.
// Example: a section at 0x1000 with virtual size 0x3000, raw size 0x2000 and raw offset 0x400 maps
// 0x2800 to file offset 0x1C00 with 0x800 bytes available (fewer if the file ends sooner), and
// gives nothing for 0x3800.
std::optional<TFileSpan> TProgramReader::Map(std::uint32_t address) const
{
    for (const TSection &section : m_sections) {
        const std::uint64_t extent = std::max(section.VirtualSize, section.RawSize);
        if (address < section.VirtualAddress || address - section.VirtualAddress >= extent)
            continue;
        const std::uint64_t inside = address - section.VirtualAddress;
        // The rest of the section is zeros that only the loaded program has.
        if (inside >= section.RawSize)
            return std::nullopt;
        const std::uint64_t offset = std::uint64_t(section.RawOffset) + inside;
        if (offset >= m_file.Bytes.size())
            return std::nullopt;
        const std::uint64_t available = std::min<std::uint64_t>(section.RawSize - inside, m_file.Bytes.size() - offset);
        return TFileSpan{static_cast<std::size_t>(offset), static_cast<std::size_t>(available)};
    }
    return std::nullopt;
}

// Reads the 16-byte directory header at an offset into m_resources, followed by its named and
// numbered entries together, whose counts sit at offsets 12 and 14. The high bit of an entry's
// first word marks a name and that of its second a subdirectory; both flags are stripped from the
// stored values.
bool TProgramReader::ReadDirectory(std::uint32_t offset, std::vector<TEntry> &entries)
{
    entries.clear();
    // A directory reached a second time makes a loop, or a tree whose size grows with the
    // power of its depth; neither comes from a linker.
    if (!m_visited.insert(offset).second)
        return Fail("リソースの目録が循環しています");
    if (!m_resources.Has(offset, kDirectorySize))
        return Fail("リソースの目録がファイルの途中で切れています");
    const std::size_t count = std::size_t(m_resources.U16(offset + 12)) + m_resources.U16(offset + 14);
    if (!m_resources.Has(offset + kDirectorySize, count * kEntrySize))
        return Fail("リソースの目録がファイルの途中で切れています");
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = offset + kDirectorySize + i * kEntrySize;
        const std::uint32_t name = m_resources.U32(at);
        const std::uint32_t target = m_resources.U32(at + 4);
        entries.push_back({(name & kHighBit) != 0, name & ~kHighBit, (target & kHighBit) != 0, target & ~kHighBit});
    }
    return true;
}

// Goes one level below a name entry and reads the data entry of its first language: the data's
// address in the loaded program at offset 0 and its size at 4. It returns false only on a damaged
// tree; data stays empty when the language level is empty, holds a directory, or the data is not
// wholly in the file.
bool TProgramReader::FirstLanguageData(const TEntry &name, std::optional<TFileSpan> &data, std::uint32_t &size)
{
    data.reset();
    size = 0;
    if (!name.Directory)
        return Fail("リソースの目録が壊れています");
    std::vector<TEntry> languages;
    if (!ReadDirectory(name.Target, languages))
        return false;
    // The third level holds data; a deeper directory is not followed.
    if (languages.empty() || languages.front().Directory)
        return true;
    const std::uint32_t entry = languages.front().Target;
    if (!m_resources.Has(entry, kDataEntrySize))
        return Fail("リソースの目録がファイルの途中で切れています");
    size = m_resources.U32(entry + 4);
    data = Map(m_resources.U32(entry));
    // A span shorter than the declared size counts as not in the file, so later reads of size
    // bytes from it stay inside.
    if (data && data->Available < size)
        data.reset();
    return true;
}

// Fills m_images with each numbered RT_ICON resource that has bytes in the file.
bool TProgramReader::ReadIconImages(const TEntry &type)
{
    if (!type.Directory)
        return Fail("リソースの目録が壊れています");
    std::vector<TEntry> names;
    if (!ReadDirectory(type.Target, names))
        return false;
    for (const TEntry &name : names) {
        std::optional<TFileSpan> data;
        std::uint32_t size = 0;
        if (!FirstLanguageData(name, data, size))
            return false;
        // Group entries name images by a 16-bit id, so named resources and larger ids could never
        // be found and are skipped; try_emplace keeps the first of two equal ids. The span's
        // Available is set to the resource's size.
        if (!name.Named && name.Id <= 0xFFFF && data && size > 0)
            m_images.try_emplace(name.Id, TFileSpan{data->Offset, size});
    }
    return true;
}

// Adds one TIconGroup per RT_GROUP_ICON name, in directory order, and fills it from the group's
// data: a 6-byte header (0, 1, count) followed by count 14-byte entries, each ending in the 16-bit
// RT_ICON id at offset 12.
bool TProgramReader::ReadGroups(const TEntry &type, std::vector<TIconGroup> &icons)
{
    if (!type.Directory)
        return Fail("リソースの目録が壊れています");
    std::vector<TEntry> names;
    if (!ReadDirectory(type.Target, names))
        return false;
    if (names.size() > kMaxIcons)
        return Fail("アイコンの数が多すぎます");
    for (const TEntry &name : names) {
        std::optional<TFileSpan> data;
        std::uint32_t size = 0;
        if (!FirstLanguageData(name, data, size))
            return false;
        // A group whose directory is not in the file keeps its number, without images.
        TIconGroup &icon = icons.emplace_back();
        if (!data)
            continue;
        // The substring cannot come out short, because FirstLanguageData keeps only data with at
        // least size bytes.
        const TIconBytes group{m_file.Bytes.substr(data->Offset, size)};
        if (!group.Has(0, kGroupHeaderSize) || group.U16(0) != 0 || group.U16(2) != 1)
            return Fail("アイコングループが壊れています");
        const std::size_t count = group.U16(4);
        if (!group.Has(kGroupHeaderSize, count * kGroupEntrySize))
            return Fail("アイコングループが壊れています");
        // Counted before the lookups, so entries that point at missing images still use up the
        // limit.
        m_imageCount += count;
        if (m_imageCount > kMaxImages)
            return Fail("アイコンの数が多すぎます");
        // An entry whose id has no RT_ICON bytes is left out, so a group can end up with no
        // images.
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = kGroupHeaderSize + i * kGroupEntrySize;
            const auto found = m_images.find(group.U16(at + 12));
            if (found == m_images.end())
                continue;
            TIconImage image;
            // Dimensions and colour data come from the group entry, while offset and size come
            // from the RT_ICON resource itself.
            image.Width = group.U8(at) == 0 ? 256 : group.U8(at);
            image.Height = group.U8(at + 1) == 0 ? 256 : group.U8(at + 1);
            image.ColorCount = group.U8(at + 2);
            image.Planes = group.U16(at + 4);
            image.BitCount = group.U16(at + 6);
            image.Offset = found->second.Offset;
            image.Size = found->second.Available;
            icon.Images.push_back(image);
        }
    }
    return true;
}

// Runs the steps in the order they depend on; the failed lambda copies the first recorded reason
// into error. A program with no resource directory, or with no RT_GROUP_ICON type, succeeds with
// no icons.
std::optional<std::vector<TIconGroup>> TProgramReader::Read(std::string &error)
{
    std::vector<TIconGroup> icons;
    std::uint32_t resourceAddress = 0;
    const auto failed = [&]() -> std::optional<std::vector<TIconGroup>> {
        error = m_error;
        return std::nullopt;
    };
    if (!ReadHeaders(resourceAddress))
        return failed();
    if (resourceAddress == 0)
        return icons;
    const auto root = Map(resourceAddress);
    if (!root) {
        Fail("リソースの位置がファイルの中にありません");
        return failed();
    }
    // Offsets inside the tree are relative to its root, so this span starts there and the root
    // directory is read at offset 0.
    m_resources = TIconBytes{m_file.Bytes.substr(root->Offset, root->Available)};
    std::vector<TEntry> types;
    if (!ReadDirectory(0, types))
        return failed();
    const auto type = [&](std::uint32_t id) -> const TEntry * {
        for (const TEntry &entry : types)
            if (!entry.Named && entry.Id == id)
                return &entry;
        return nullptr;
    };
    // Without groups RT_ICON is not even read; with groups but no RT_ICON, every group comes back
    // without images.
    const TEntry *groups = type(kGroupIconType);
    if (!groups)
        return icons;
    if (const TEntry *images = type(kIconType); images && !ReadIconImages(*images))
        return failed();
    if (!ReadGroups(*groups, icons))
        return failed();
    return icons;
}

} // namespace

// Only the two DOS-header letters are checked; ReadProgramIcons finds out whether a PE follows.
bool LooksLikeProgram(std::string_view bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z';
}

std::optional<std::vector<TIconGroup>> ReadProgramIcons(std::string_view bytes, std::string &error)
{
    // A new reader for each call, since its visited set, image count and error belong to one file.
    return TProgramReader(bytes).Read(error);
}
