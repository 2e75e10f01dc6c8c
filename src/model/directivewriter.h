#pragma once

#include <string>
#include <string_view>

class TLineList;

// The words a yes/no directive is written with, chosen by the Bool option:
// 1 "True"/"False", 2 "1"/"0", anything else "Yes"/"No".
struct TBoolWords
{
    std::string TrueWord = "Yes";
    std::string FalseWord = "No";

    static TBoolWords FromOption(int boolOption);
};

// Sets, replaces or deletes (empty value) one Key=Value line in start..end.
void SetDirective(std::string_view key, std::string_view value, TLineList &lines, int start, int &end);
void SetBoolDirective(std::string_view key, bool state, bool defaultState, TLineList &lines, int start,
                      int &end, const TBoolWords &words = {});
void SetDirectiveUnlessDefault(std::string_view key, std::string_view value, std::string_view defaultValue,
                               TLineList &lines, int start, int &end);
