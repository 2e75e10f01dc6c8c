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

// kind 0..18.
const TSectionKindInfo &SectionKindInfo(int kind);
