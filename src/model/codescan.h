#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "innosetupitem.h"

class TLineList;

// A routine found in [Code], a member of a built-in class, or a section header.
class TINOCodeItem
{
public:
    virtual ~TINOCodeItem() = default;

    std::string Name;
    std::vector<std::string> Params;
    bool IsFunction = false;
    std::string ResultType;
    int Line = 0; // 1-based
};

class TINOCodeItemCLS : public TINOCodeItem
{
public:
    std::string ClassName;
    std::string ParentClassName;
    std::string PropertyText; // the declaration, for a property
    bool IsProperty = false;  // a property (its IsFunction is set too: it has a result type)
};

class TINOCodeItemForSetup : public TINOCodeItem
{
};

using TCodeItemList = std::vector<std::unique_ptr<TINOCodeItem>>;

void ScanCodeRoutines(std::string_view text, TCodeItemList &list);
void ListSectionHeaders(const TLineList &lines, TCodeItemList &list);

// One installed path per [Files] entry: DestDir, a backslash and the target name.
void ListFilesTargets(std::string_view text, std::vector<std::string> &targets);
struct TFilesTarget
{
    std::string Path;
    std::unique_ptr<TInnoSetupItem> Item;
};
void ListFilesTargets(std::string_view text, std::vector<TFilesTarget> &targets);
