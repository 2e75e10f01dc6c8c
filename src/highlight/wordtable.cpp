/*
 * Builds a case-insensitive hash table with linear probing. The constructor sizes the slots, finds
 * the longest word and inserts each entry, skipping repeats. Find probes from the hash until it
 * meets the word or an empty slot.
 */
#include "wordtable.h"

#include <cassert>

TWordTable::TWordTable(const std::vector<TEntry> &entries)
{
    // The size is a power of two, at least 16 and at least four times the entry count: 10 entries
    // give 40, so 64 slots. At most a quarter of the slots are full, so an empty slot always ends
    // a probe.
    size_t capacity = 16;
    while (capacity < entries.size() * 4)
        capacity *= 2;
    m_slots.resize(capacity);
    m_mask = static_cast<uint32_t>(capacity - 1);
    // m_maxLength must be known before inserting, because Find, used for the repeat check, rejects
    // any word longer than it. While it is 0, no repeat would be found.
    for (const auto &entry : entries) {
        if (entry.Word.size() > m_maxLength)
            m_maxLength = entry.Word.size();
    }
    for (const auto &entry : entries) {
        assert(!entry.Word.empty() && entry.Word.size() < 256);
        if (Find(entry.Word) >= 0)
            continue;
        uint32_t index = Hash(entry.Word) & m_mask;
        while (m_slots[index].Word)
            index = (index + 1) & m_mask;
        // The length is stored in one byte, hence the assert that words are shorter than 256.
        m_slots[index] = {entry.Word.data(), static_cast<uint8_t>(entry.Word.size()), entry.Value};
        ++m_size;
    }
}

uint32_t TWordTable::Hash(std::string_view word) noexcept
{
    uint32_t hash = 2166136261u;
    // FNV-1a over lower-cased bytes, so "BEGIN" and "begin" hash alike.
    for (const char c : word)
        hash = (hash ^ LowerAscii(static_cast<unsigned char>(c))) * 16777619u;
    // Folds high bits down, since the mask keeps only the low ones.
    return hash ^ (hash >> 15);
}

int TWordTable::Find(std::string_view word) const noexcept
{
    // An empty word, or one longer than every stored word, cannot match.
    if (word.empty() || word.size() > m_maxLength)
        return -1;
    uint32_t index = Hash(word) & m_mask;
    for (;;) {
        const TSlot &slot = m_slots[index];
        // An empty slot ends the probe: the word would have been placed here or earlier.
        if (!slot.Word)
            return -1;
        if (slot.Length == word.size()) {
            size_t i = 0;
            while (i < word.size()
                   && LowerAscii(static_cast<unsigned char>(slot.Word[i]))
                          == LowerAscii(static_cast<unsigned char>(word[i])))
                ++i;
            if (i == word.size())
                return slot.Value;
        }
        index = (index + 1) & m_mask;
    }
}
