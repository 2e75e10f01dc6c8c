#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Little-endian reads from a span of bytes; every read is checked by the caller with Has.
struct TIconBytes
{
    std::string_view Bytes;

    bool Has(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= Bytes.size() && length <= Bytes.size() - offset;
    }
    std::uint8_t U8(std::size_t offset) const { return static_cast<std::uint8_t>(Bytes[offset]); }
    std::uint16_t U16(std::size_t offset) const
    {
        return static_cast<std::uint16_t>(U8(offset) | (U8(offset + 1) << 8));
    }
    std::uint32_t U32(std::size_t offset) const
    {
        return static_cast<std::uint32_t>(U16(offset)) | (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
    }
};
