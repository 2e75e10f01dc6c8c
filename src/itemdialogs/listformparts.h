#pragma once

#include "itemdialogdata.h"

// The fields the dialogs of the list sections share, each placed in the group a dialog gives.
// None of them is quoted.
namespace ListFormParts {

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

} // namespace ListFormParts
