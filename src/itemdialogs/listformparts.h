#pragma once

#include "itemdialogdata.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

// The pieces the dialogs of the list sections share: the fields, each placed in the group a
// dialog gives (none of them is quoted), and the common tabs, groups, check lists and order tails.
namespace ListFormParts {

// A dialog's own rows followed by the shared ones, as one table the data's spans can hold.
template <typename T, std::size_t N, std::size_t M>
constexpr std::array<T, N + M> Joined(const T (&own)[N], const std::array<T, M> &shared)
{
    std::array<T, N + M> joined{};
    std::copy(std::begin(own), std::end(own), joined.begin());
    std::copy(shared.begin(), shared.end(), joined.begin() + N);
    return joined;
}

inline constexpr TFieldButton ConstantButton[] = {TFieldButton::Constant};
inline constexpr TFieldButton PermissionsButton[] = {TFieldButton::Permissions};
inline constexpr TFieldButton VersionButton[] = {TFieldButton::Version};
inline constexpr TFieldButton LanguageFileButton[] = {TFieldButton::OpenLanguageFile};

constexpr TFieldData MinVersion(int group)
{
    return {"MinVersion", "最小動作バージョン", group, false, TFieldChoices::None, {}, VersionButton};
}

constexpr TFieldData OnlyBelowVersion(int group)
{
    return {"OnlyBelowVersion", "最高動作バージョン", group, false, TFieldChoices::None, {}, VersionButton};
}

constexpr TFieldData Check(int group)
{
    return {"Check", "Checkパラメータ", group, false, TFieldChoices::Check};
}

constexpr TFieldData BeforeInstall(int group)
{
    return {"BeforeInstall", "インストール前に１回呼び出す関数", group, false, TFieldChoices::Procedures};
}

constexpr TFieldData AfterInstall(int group)
{
    return {"AfterInstall", "インストール後に１回呼び出す関数", group, false, TFieldChoices::Procedures};
}

// The parameters every entry of most list sections takes, as fields: the versions in group
// versions, the script functions in group script.
constexpr std::array<TFieldData, 5> CommonFields(int versions, int script)
{
    return {MinVersion(versions), OnlyBelowVersion(versions), Check(script), BeforeInstall(script),
            AfterInstall(script)};
}

inline constexpr std::array<TTabData, 3> CommonTabs{{{"コモンパラメータ"}, {"言語"}, {"スクリプト拡張"}}};

// The groups of CommonTabs when the first of them is tab commonTab. A dialog's group enum ends
// with Versions, Components, Tasks, Languages, Script, the order of these.
constexpr std::array<TGroupData, 5> CommonGroups(int commonTab)
{
    return {{
        {"動作バージョン設定", commonTab},
        {"所属するコンポーネント", commonTab},
        {"所属するタスク", commonTab},
        {"言語アイテム", commonTab + 1},
        {"スクリプト系項目", commonTab + 2},
    }};
}

constexpr std::array<TCheckListData, 3> CommonCheckLists(int components, int tasks, int languages)
{
    return {{
        {"Components", TCheckListSource::Components, components},
        {"Tasks", TCheckListSource::Tasks, tasks},
        {"Languages", TCheckListSource::Languages, languages},
    }};
}

// What follows a dialog's own parameters in a new line, and in the order the edit mode applies
// them: the two differ only in where Check stands.
inline constexpr std::array<const char *, 8> NewLineTail{
    "Components", "Tasks", "MinVersion", "OnlyBelowVersion", "Languages", "BeforeInstall", "AfterInstall", "Check",
};

inline constexpr std::array<const char *, 8> EditTail{
    "Components", "Tasks", "MinVersion", "OnlyBelowVersion", "Languages", "Check", "BeforeInstall", "AfterInstall",
};

} // namespace ListFormParts
