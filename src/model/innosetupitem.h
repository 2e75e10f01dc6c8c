#pragma once

#include <memory>
#include <string>
#include <vector>

// A parsed entry with its line range. Only entries marked Changed are written back.
class TInnoSetupItemTop
{
public:
    virtual ~TInnoSetupItemTop() = default;

    bool Changed = false;
    int Line = 0;      // first line of the entry
    int LastLine = 0;  // its last line
    int LineCount = 0; // physical lines, continuation lines included
};

// One "Name: value" parameter. Value is trimmed of spaces and tabs but keeps its quotes.
struct TInnoSetupItemToken
{
    std::string Name;
    std::string Value;

    bool operator==(const TInnoSetupItemToken &) const = default;
};

// An entry of a list section ([Files], [Icons], ...) with its parameters in written order.
class TInnoSetupItem : public TInnoSetupItemTop
{
public:
    std::vector<TInnoSetupItemToken> Tokens;
};

// A "Key=Value" line of a directive section. Name has every blank removed; Value is
// everything after the first "=", not trimmed.
class TInnoSetupItemSetup : public TInnoSetupItemTop
{
public:
    std::string Name;
    std::string Value;
};

using TItemList = std::vector<std::unique_ptr<TInnoSetupItem>>;
using TDirectiveList = std::vector<std::unique_ptr<TInnoSetupItemSetup>>;
