/*
 * Builds icon test fixtures in memory: 32-bit bitmap and PNG icon images, ICO files holding them,
 * and a minimal PE program whose resource section holds icons and icon group directories. Small
 * little-endian and big-endian writers and the CRC-32 and Adler-32 checksums feed these builders.
 * ProgramFile works out every offset of its resource tree in one pass, then writes the bytes in
 * the same order in a second pass. It returns the offsets tests need to find parts of the file.
 */
#include "iconfixtures.h"

#include <array>
#include <map>

namespace {

// Appends the low 16 bits, low byte first; higher bits are dropped.
void Put16(std::string &out, std::uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string &out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Put32BigEndian(std::string &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

// CRC-32 as PNG chunks use: reflected polynomial, starting from all ones and inverted at the end.
// 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the XOR needs no
// branch.
std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// zlib's Adler-32: a sums the bytes starting from 1, b sums the running values of a, both mod
// 65521, and b forms the high half.
std::uint32_t Adler32(std::string_view bytes)
{
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : bytes) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The length counts only the data; the CRC covers the type and the data.
void PngChunk(std::string &out, const char *type, const std::string &data)
{
    Put32BigEndian(out, std::uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    Put32BigEndian(out, Crc32(typed));
}

void Align(std::string &out, std::size_t to)
{
    while (out.size() % to)
        out += '\0';
}

} // namespace

// Overwrites two bytes of an existing string, so offset + 1 must already be inside it.
void PutU16At(std::string &bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

void PutU32At(std::string &bytes, std::size_t offset, std::uint32_t value)
{
    PutU16At(bytes, offset, value & 0xFFFF);
    PutU16At(bytes, offset + 2, value >> 16);
}

// Writes a 40-byte info header, the pixels, then the AND mask, with the height doubled to cover
// both. Mask rows are padded to 32 bits, so width 16 gives 4 bytes a row and width 33 gives 8. For
// 16x16 the size field is 1024 + 64 = 1088.
std::string BitmapImage(int width, int height, std::uint32_t argb)
{
    std::string out;
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height * 2)); // pixels and mask
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    const std::uint32_t maskStride = ((width + 31) / 32) * 4;
    Put32(out, std::uint32_t(width * height * 4 + maskStride * height));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int i = 0; i < width * height; ++i)
        Put32(out, argb); // B, G, R, A in memory
    // An all-zero mask.
    out.append(maskStride * height, '\0');
    return out;
}

std::string PngImage(int width, int height, std::uint32_t argb)
{
    std::string raw;
    // Each row starts with filter byte 0, then R, G, B and A taken from argb.
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < width; ++x) {
            raw += char((argb >> 16) & 0xFF);
            raw += char((argb >> 8) & 0xFF);
            raw += char(argb & 0xFF);
            raw += char(argb >> 24);
        }
    }
    // A zlib header, then the raw rows in stored deflate blocks of at most 65535 bytes, so no
    // compressor is needed.
    std::string z = "\x78\x01";
    // at == 0 still gives an empty image one final empty block. A 16x16 image has 16 rows of 65
    // bytes, 1040 bytes in one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length >= raw.size();
        // Bit 0 marks the last block; the type bits stay 0 for a stored block.
        z += char(last ? 1 : 0);
        Put16(z, std::uint32_t(length));
        // A stored block gives its length, then the ones' complement of it.
        Put16(z, std::uint32_t(~length & 0xFFFF));
        z.append(raw, at, length);
        at += length;
        if (last)
            break;
    }
    // The Adler-32 of the uncompressed rows closes the stream, big-endian.
    Put32BigEndian(z, Adler32(raw));

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32BigEndian(header, std::uint32_t(width));
    Put32BigEndian(header, std::uint32_t(height));
    // Bit depth 8 and colour type 6, then compression, filter and interlace all 0.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    PngChunk(out, "IHDR", header);
    PngChunk(out, "IDAT", z);
    PngChunk(out, "IEND", "");
    return out;
}

// Writes a header of reserved 0, type 1 and count, a 16-byte entry per image, then the image data
// in the same order. Data starts after the directory: two images of 1088 and 100 bytes sit at 38
// and 1126.
std::string IcoFile(const std::vector<TFixtureImage> &images)
{
    std::string out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, std::uint32_t(images.size()));
    std::size_t offset = 6 + 16 * images.size();
    for (const auto &image : images) {
        // Only the low byte of width and height is kept, so 256 becomes 0.
        out += char(image.Width & 0xFF);
        out += char(image.Height & 0xFF);
        out += '\0';
        out += '\0';
        Put16(out, 1);
        Put16(out, std::uint32_t(image.BitCount));
        Put32(out, std::uint32_t(image.Data.size()));
        Put32(out, std::uint32_t(offset));
        offset += image.Data.size();
    }
    for (const auto &image : images)
        out += image.Data;
    return out;
}

TFixtureBytes ProgramFile(const TFixtureProgram &program)
{
    constexpr std::uint32_t kSectionAddress = 0x1000;
    constexpr std::size_t kSectionFileOffset = 0x200;
    constexpr std::uint16_t kJapanese = 0x411, kEnglish = 0x409;

    // The group directories (RT_GROUP_ICON data), built first: each needs the sizes of its images.
    std::map<std::uint16_t, const TFixtureImage *> images;
    // Looks images up by id for the group directories; emplace keeps the first image of a repeated
    // id.
    for (const auto &[id, image] : program.Images)
        images.emplace(id, &image);
    // Like the ICO header, but each entry is 14 bytes and ends with the image's resource id
    // instead of a file offset.
    const auto groupData = [&](const std::vector<std::uint16_t> &ids) {
        std::string out;
        Put16(out, 0);
        Put16(out, 1);
        Put16(out, std::uint32_t(ids.size()));
        for (const std::uint16_t id : ids) {
            const auto found = images.find(id);
            // An id with no image gets a 16x16 32-bit entry of size 0.
            const TFixtureImage fallback{16, 16, {}, 32};
            const TFixtureImage &image = found == images.end() ? fallback : *found->second;
            out += char(image.Width & 0xFF);
            out += char(image.Height & 0xFF);
            out += '\0';
            out += '\0';
            Put16(out, 1);
            Put16(out, std::uint32_t(image.BitCount));
            Put32(out, std::uint32_t(image.Data.size()));
            Put16(out, id);
        }
        return out;
    };

    // The tree: types, names, languages. Each leaf is an index into blobs.
    struct TLeaf
    {
        std::uint16_t Language;
        std::size_t Blob;
    };
    struct TName
    {
        // An empty Name means the entry is found by Id, otherwise by the name string.
        std::string Name;
        std::uint16_t Id;
        std::vector<TLeaf> Languages;
    };
    std::vector<std::string> blobs;
    std::vector<TName> iconNames, groupNames;
    // Each group gets a Japanese leaf. A non-empty SecondLanguageIds adds an English leaf with its
    // own directory blob.
    for (const auto &group : program.Groups) {
        TName name{group.Name, group.Id, {}};
        blobs.push_back(groupData(group.ImageIds));
        name.Languages.push_back({kJapanese, blobs.size() - 1});
        if (!group.SecondLanguageIds.empty()) {
            blobs.push_back(groupData(group.SecondLanguageIds));
            name.Languages.push_back({kEnglish, blobs.size() - 1});
        }
        groupNames.push_back(name);
    }
    // The images after the group directories, so that a file cut short loses images first.
    const std::size_t firstImageBlob = blobs.size();
    for (const auto &[id, image] : program.Images) {
        blobs.push_back(image.Data);
        iconNames.push_back({{}, id, {{kJapanese, blobs.size() - 1}}});
    }
    // Type 3 holds the images and type 14 the groups; index 1 is the group type that
    // GroupTypeDirectory reports.
    const std::array<std::pair<std::uint32_t, std::vector<TName> *>, 2> types{{{3, &iconNames}, {14, &groupNames}}};

    // Layout: root, type directories, language directories, data entries, names, blobs.
    std::size_t at = 16 + 8 * types.size();
    std::array<std::size_t, 2> typeAt{};
    for (std::size_t t = 0; t < types.size(); ++t) {
        typeAt[t] = at;
        at += 16 + 8 * types[t].second->size();
    }
    std::vector<std::vector<std::size_t>> languageAt(types.size());
    for (std::size_t t = 0; t < types.size(); ++t)
        for (const auto &name : *types[t].second) {
            languageAt[t].push_back(at);
            at += 16 + 8 * name.Languages.size();
        }
    std::vector<std::size_t> dataEntryAt(blobs.size());
    for (auto &entry : dataEntryAt) {
        entry = at;
        at += 16;
    }
    std::vector<std::vector<std::size_t>> nameAt(types.size());
    for (std::size_t t = 0; t < types.size(); ++t)
        for (const auto &name : *types[t].second) {
            nameAt[t].push_back(at);
            // A name string is a 16-bit length and one 16-bit unit per character.
            at += 2 + 2 * name.Name.size();
            at += at % 2;
        }
    // Blobs start on an 8-byte boundary and each is padded to 8.
    at = (at + 7) / 8 * 8;
    std::vector<std::size_t> blobAt(blobs.size());
    for (std::size_t b = 0; b < blobs.size(); ++b) {
        blobAt[b] = at;
        at = (at + blobs[b].size() + 7) / 8 * 8;
    }

    // Second pass. It must write the same sizes in the same order as the first pass, or the stored
    // offsets point at the wrong bytes.
    std::string rsrc;
    // A 16-byte directory header: characteristics, time stamp and version left zero, then the
    // counts of named and id entries.
    const auto directory = [&](std::size_t named, std::size_t ids) {
        Put32(rsrc, 0);
        Put32(rsrc, 0);
        Put32(rsrc, 0);
        Put16(rsrc, std::uint32_t(named));
        Put16(rsrc, std::uint32_t(ids));
    };
    directory(0, types.size());
    for (std::size_t t = 0; t < types.size(); ++t) {
        Put32(rsrc, types[t].first);
        // The high bit marks an offset to a subdirectory.
        Put32(rsrc, 0x80000000u | std::uint32_t(typeAt[t]));
    }
    for (std::size_t t = 0; t < types.size(); ++t) {
        std::size_t named = 0;
        for (const auto &name : *types[t].second)
            named += !name.Name.empty();
        directory(named, types[t].second->size() - named);
        for (std::size_t n = 0; n < types[t].second->size(); ++n) {
            const auto &name = (*types[t].second)[n];
            // A named entry stores the offset of its string with the high bit set; an id entry
            // stores the id.
            Put32(rsrc, name.Name.empty() ? name.Id : 0x80000000u | std::uint32_t(nameAt[t][n]));
            Put32(rsrc, 0x80000000u | std::uint32_t(languageAt[t][n]));
        }
    }
    for (std::size_t t = 0; t < types.size(); ++t)
        for (const auto &name : *types[t].second) {
            directory(0, name.Languages.size());
            for (const auto &leaf : name.Languages) {
                Put32(rsrc, leaf.Language);
                // Leaves point to their data entries, with no high bit.
                Put32(rsrc, std::uint32_t(dataEntryAt[leaf.Blob]));
            }
        }
    for (std::size_t b = 0; b < blobs.size(); ++b) {
        // The blob's virtual address is the section address plus its offset; its size and two zero
        // fields follow.
        Put32(rsrc, kSectionAddress + std::uint32_t(blobAt[b]));
        Put32(rsrc, std::uint32_t(blobs[b].size()));
        Put32(rsrc, 0);
        Put32(rsrc, 0);
    }
    for (std::size_t t = 0; t < types.size(); ++t)
        for (const auto &name : *types[t].second) {
            Put16(rsrc, std::uint32_t(name.Name.size()));
            for (char c : name.Name)
                Put16(rsrc, std::uint8_t(c));
            Align(rsrc, 2);
        }
    Align(rsrc, 8);
    for (std::size_t b = 0; b < blobs.size(); ++b) {
        rsrc += blobs[b];
        Align(rsrc, 8);
    }
    // Pads the section to a multiple of 0x200, the raw size given in the headers.
    Align(rsrc, 0x200);

    // Headers: DOS stub, PE signature, COFF header, optional header, one section.
    std::string out(64, '\0');
    out[0] = 'M';
    out[1] = 'Z';
    // The offset at 0x3C points to the PE signature just after the 64-byte DOS header.
    PutU32At(out, 0x3C, 64);
    out += std::string("PE\0\0", 4);
    const std::uint16_t optionalSize = program.Pe32Plus ? 240 : 224;
    // Machine type, one section, then zero time stamp and symbol fields.
    Put16(out, program.Pe32Plus ? 0x8664 : 0x14C);
    Put16(out, 1);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put16(out, optionalSize);
    Put16(out, 0x2102);
    const std::size_t optional = out.size();
    out.append(optionalSize, '\0');
    // Optional header magic: 0x20B for PE32+, 0x10B for PE32.
    PutU16At(out, optional, program.Pe32Plus ? 0x20B : 0x10B);
    // The directory count sits 108 or 92 bytes into the optional header with 16 entries after it;
    // entry 2, the resource table, gets the section's address and size.
    const std::size_t countAt = optional + (program.Pe32Plus ? 108 : 92);
    PutU32At(out, countAt, 16);
    const std::size_t directories = countAt + 4;
    PutU32At(out, directories + 2 * 8, kSectionAddress);
    PutU32At(out, directories + 2 * 8 + 4, std::uint32_t(rsrc.size()));
    // Section header: name, virtual size, address, raw size and raw offset, then 16 zero bytes for
    // the remaining fields.
    out += std::string(".rsrc\0\0\0", 8);
    Put32(out, std::uint32_t(rsrc.size()));
    Put32(out, kSectionAddress);
    Put32(out, std::uint32_t(rsrc.size()));
    Put32(out, kSectionFileOffset);
    out.append(16, '\0');
    // Pads the headers to the section's file offset, so they must stay under 0x200 bytes.
    out.resize(kSectionFileOffset, '\0');
    out += rsrc;

    TFixtureBytes result;
    result.Bytes = std::move(out);
    result.ResourceOffset = kSectionFileOffset;
    // GroupTypeDirectory is relative to the section start. FirstImageData is a file offset, or 0
    // when there are no images.
    result.GroupTypeDirectory = typeAt[1];
    result.FirstImageData = firstImageBlob < blobs.size() ? kSectionFileOffset + blobAt[firstImageBlob] : 0;
    return result;
}
