/*
 * Pairs stay in insertion order in a vector, indexed by folded key. A repeated Set keeps the key's
 * first spelling and replaces only its value, and Clear empties both together.
 */
#include "commandkeymap.h"

#include "inifile.h"

void TCommandKeyMap::Set(std::string_view key, std::string_view value)
{
    const auto [found, added] = m_index.try_emplace(FoldIniName(key), m_entries.size());
    if (added)
        m_entries.emplace_back(std::string(key), std::string(value));
    else
        m_entries[found->second].second = std::string(value);
}

std::optional<std::string> TCommandKeyMap::Find(std::string_view key) const
{
    const auto found = m_index.find(FoldIniName(key));
    if (found == m_index.end())
        return std::nullopt;
    return m_entries[found->second].second;
}

void TCommandKeyMap::Clear()
{
    m_entries.clear();
    m_index.clear();
}
