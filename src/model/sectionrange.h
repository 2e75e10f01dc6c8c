#pragma once

#include <string>
#include <string_view>
#include <vector>

class TLineList;

// Content lines of a section: startLine..endLine (0-based). An absent section has both -1;
// a section without content has endLine == startLine - 1.
struct TSectionRange
{
    int startLine = -1;
    int endLine = -1;
    bool Exists() const { return startLine >= 0; }
};

// A section header as the finders take it: "Setup" and "[Setup]" both give "[Setup]" (blanks
// around the name dropped), so that a bare name never matches a directive line that starts
// with it.
std::string SectionHeader(std::string_view nameOrHeader);

void FindSection(std::string_view text, std::string_view header, int &startLine, int &endLine);
TSectionRange FindSection(std::string_view text, std::string_view header);
TSectionRange FindSection(const std::vector<std::string_view> &lines, std::string_view header);
TSectionRange FindSection(const TLineList &lines, std::string_view header);

// Content lines joined with CR LF (each followed by one). An absent section leaves result
// untouched and returns false.
bool GetSectionText(std::string_view text, std::string_view header, std::string &result);
