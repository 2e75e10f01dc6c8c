#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Values stored under keys formed from command captions ("上書き保存(ファイル)"), as in the
// [HotKey] section and the command part of [Ges]. Keys match without regard to ASCII case;
// file order is kept for writing.
class TCommandKeyMap
{
public:
    void Set(std::string_view key, std::string_view value);
    std::optional<std::string> Find(std::string_view key) const;
    void Clear();

    const std::vector<std::pair<std::string, std::string>> &Entries() const { return m_entries; }
    bool operator==(const TCommandKeyMap &other) const { return m_entries == other.m_entries; }

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
    std::unordered_map<std::string, size_t> m_index; // folded key -> entry
};
