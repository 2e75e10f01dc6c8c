#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A fixed set of ASCII words, each with a small value, looked up without regard to letter
// case. Open addressing over a power-of-two table built once; a lookup hashes the word and
// compares at most a few entries, with no allocation.
class TWordTable
{
public:
    struct TEntry
    {
        std::string_view Word;
        uint8_t Value;
    };

    // The words must stay alive as long as the table (string literals in practice).
    explicit TWordTable(const std::vector<TEntry> &entries);

    // The value of word, or -1 when it is not in the table.
    int Find(std::string_view word) const noexcept;
    size_t Size() const { return m_size; }

private:
    struct TSlot
    {
        const char *Word = nullptr;
        uint8_t Length = 0;
        uint8_t Value = 0;
    };

    static uint32_t Hash(std::string_view word) noexcept;

    std::vector<TSlot> m_slots;
    uint32_t m_mask = 0;
    size_t m_maxLength = 0;
    size_t m_size = 0;
};

// ASCII lower case of one byte; other bytes are returned unchanged.
inline unsigned char LowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c | 0x20) : c;
}
