#include "synattributes.h"

#include "wordtable.h"

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(static_cast<unsigned char>(a[i])) != LowerAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

TSynAttribute *TSynAttributes::Find(std::string_view name)
{
    for (auto &item : m_items) {
        if (SameName(item.StoredName, name))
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
        break;
    }
    return attributes.Symbol;
}
