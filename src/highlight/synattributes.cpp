/*
 * Looks up a highlighter's attributes by stored name, ignoring letter case, and maps an editor
 * role to the attribute index that a highlighter gave for it.
 */
#include "synattributes.h"

#include "asciicase.h"

TSynAttribute *TSynAttributes::Find(std::string_view name)
{
    // A linear search; with duplicate names, the first one in creation order wins.
    for (auto &item : m_items) {
        if (SameIgnoringAsciiCase(item.StoredName, name))
            return &item;
    }
    return nullptr;
}

const TSynAttribute *TSynAttributes::Find(std::string_view name) const
{
    return const_cast<TSynAttributes *>(this)->Find(name);
}

int SynRoleAttribute(TSynRole role, const TSynRoleAttributes &attributes)
{
    switch (role) {
    case TSynRole::Comment:
        return attributes.Comment;
    case TSynRole::Identifier:
        return attributes.Identifier;
    case TSynRole::Keyword:
        return attributes.Keyword;
    case TSynRole::String:
        return attributes.String;
    case TSynRole::Whitespace:
        return attributes.Whitespace;
    case TSynRole::Symbol:
        // Symbol falls through to the return below, which also serves any value outside the enum.
        break;
    }
    return attributes.Symbol;
}
