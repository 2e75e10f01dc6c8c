#pragma once

#include <string_view>

// What belongs to each page kind of a document window: its tab caption, its section
// button, the header of its section (empty for the script page), the page of the stack
// that shows it and that page's heading.
struct TSectionKindInfo
{
    std::string_view Tab;
    std::string_view Button;
    std::string_view Header;
    int Page;
    std::string_view Heading;
};

inline constexpr int ScriptKind = 0;
inline constexpr int SectionKindCount = 19;
inline constexpr int PageCount = 7;
inline constexpr int FilesKind = 6;

// The pages of the stack.
inline constexpr int ScriptPageIndex = 0;
inline constexpr int SetupPageIndex = 1;
inline constexpr int TablePageIndex = 2;
inline constexpr int TreePageIndex = 3;
inline constexpr int LangOptionsPageIndex = 4;
inline constexpr int MessagePageIndex = 5;
inline constexpr int PrivatePageIndex = 6;

// kind 0..18.
const TSectionKindInfo &SectionKindInfo(int kind);
