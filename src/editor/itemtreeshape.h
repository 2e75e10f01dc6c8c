#pragma once

#include <vector>

#include "innosetupitem.h"

// The parent of each entry of a [Components] or [Tasks] tree, by the entries' Name values
// (quotes dropped, compared without regard to case): -1 for a top-level node. An entry
// right after "a" whose name begins with "a\" is a child; it goes under the entry before it
// when that one is its direct parent, else under the top-level node that began the run.
// So a, a\b, a\b\c, a\d give a(b(c), d), and a, a\b, a\b\c, a\b\e give a(b(c), e): depth
// beyond two levels holds only while each entry directly follows its parent. Every parent
// comes before its children, so node i in pre-order is entry i.
std::vector<int> TreeParents(const TItemList &items);
