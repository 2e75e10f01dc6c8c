#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "codescan.h"

// The tables of Inno Setup's [Code] run-time routines and classes that the completion and
// the item dialogs' Check/BeforeInstall/AfterInstall lists draw on.
//
// Both loaders take the bytes of a table file: UTF-8 (a byte-order mark is dropped), or
// Shift_JIS when they are not valid UTF-8; lines may end in CR LF, LF or CR; fields are
// separated by TAB.
//
// Functions, one routine a line: kind ("F" in either case: a function, anything else a
// procedure), name, one field per parameter, and for a function the result type last.
//
// Classes: a line starting with "[" names the class of the member lines below it, as
// "[Parent,Class]" or "[Class]", and gives a record of its own with an empty Name (see
// IsClassDeclaration), so that a class without members still has its parent. A member line
// is kind, declaration, parameters, result type. Kind "F" (function) and "T" (property), in
// either case, have the result type last; others ("c" constructor, "p" procedure) have
// parameters in every field from the third. A property's name is its declaration cut before
// the first "[" and the first ":"; an indexed property keeps its index in the declaration
// only, so that no call parentheses are inserted for it.
//
// Lines with fewer than two fields give nothing. skippedLines, when given, receives how many
// such lines held any text (empty lines are not counted), so that a shipped or user table can
// be checked for lines that fit no format.
std::vector<TINOCodeItem> LoadSupportFunctions(std::string_view fileBytes, size_t *skippedLines = nullptr);
std::vector<TINOCodeItemCLS> LoadSupportClasses(std::string_view fileBytes, size_t *skippedLines = nullptr);

// The record a class header gives: ClassName and ParentClassName, no member name. Lists of
// members skip it; the class chain reads it like any member.
inline bool IsClassDeclaration(const TINOCodeItemCLS &item)
{
    return item.Name.empty();
}

// The tables the program carries, read from the embedded files once, on first use.
const std::vector<TINOCodeItem> &BuiltInSupportFunctions();
const std::vector<TINOCodeItemCLS> &BuiltInSupportClasses();

// The bytes of the embedded files (SupportFunctions.txt, SupportClasses.txt).
std::string_view BuiltInSupportFunctionsText();
std::string_view BuiltInSupportClassesText();

// File names of the user's tables in the program folder.
inline constexpr const char *SupportFunctionsFileName = "SupportFunctions.txt";
inline constexpr const char *SupportClassesFileName = "SupportClasses.txt";

struct TSupportTables
{
    std::vector<TINOCodeItem> Functions;
    std::vector<TINOCodeItemCLS> Classes;
};

// The tables the program uses. With extPascalDb on, each of SupportFunctions.txt and
// SupportClasses.txt in programFolder that can be read replaces its built-in table on its
// own; a missing or unreadable file keeps the built-in one, and so does an empty folder name.
TSupportTables LoadSupportTables(bool extPascalDb, const std::string &programFolder);
