#include "itemtreeshape.h"

#include <string>

#include "scriptstrings.h"

namespace {

std::string NameOf(const TInnoSetupItem &item)
{
    for (const auto &token : item.Tokens)
        if (SameName(token.Name, "Name"))
            return Unquote(token.Value);
    return {};
}

bool IsBelow(const std::string &name, const std::string &parent)
{
    return name.size() > parent.size() && name[parent.size()] == '\\' && StartsWithNoCase(name, parent);
}

} // namespace

std::vector<int> TreeParents(const TItemList &items)
{
    std::vector<int> parents(items.size(), -1);
    std::string prev;     // name of the top-level node that began the run
    std::string previous; // name of the entry before
    int runTop = -1;      // that top-level node
    for (size_t i = 0; i < items.size(); ++i) {
        std::string name = NameOf(*items[i]);
        if (!prev.empty() && IsBelow(name, prev)) {
            // The last node added is always the deepest last one of the tree, so "under
            // the tree's last node" is under entry i - 1.
            parents[i] = IsBelow(name, previous) ? static_cast<int>(i) - 1 : runTop;
        } else {
            prev = name;
            runTop = static_cast<int>(i);
        }
        previous = std::move(name);
    }
    return parents;
}
