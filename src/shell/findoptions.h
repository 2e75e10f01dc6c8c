#pragma once

#include <string>
#include <string_view>

// The check boxes of the find and replace forms. Kept in MainSetting.ini, [FindDialog] and
// [RepDialog], written "-1" and "0".
struct TFindOptions
{
    bool Up = false;        // FindUp "後方検索"
    bool Case = false;      // FindCase "大文字小文字の区別"
    bool Word = false;      // FindWord "ワード単位検索"
    bool Selection = false; // FindSentaku "選択範囲のみ"
    bool RegEx = false;     // FindRegEx "正規表現検索"
    bool Synonym = false;   // FindSynonym "同意語検索"
    bool Fuzzy = false;     // FindFuzzyChar "文字同一視検索"
    bool RepConf = false;   // RepConf "置換前に確認" (replace form only)
};

inline constexpr std::string_view FindDialogSection = "FindDialog";
inline constexpr std::string_view RepDialogSection = "RepDialog";

// Reads each key of section, keeping the value in options where the key is missing.
// withRepConf: also RepConf.
void ReadFindOptions(const std::string &settingFolder, std::string_view section, bool withRepConf,
                     TFindOptions &options);
void WriteFindOptions(const std::string &settingFolder, std::string_view section, bool withRepConf,
                      const TFindOptions &options);
