#pragma once

#include <span>
#include <string_view>

// The features of the ISSI wizard as data: one page per feature, its fields named by the
// preprocessor symbol of the line each feeds. The dialog builds its pages from this table and
// the command line takes its inputs by these symbols.

inline constexpr int kIssiFirstFeaturePage = 3;
inline constexpr int kIssiLastFeaturePage = 21;
// The library takes no more than these (the notes on pages 6 and 8).
inline constexpr int kIssiMaxZipRows = 20;
inline constexpr int kIssiMaxBatchScripts = 50;

enum class TIssiFieldKind
{
    Text,   // one line
    Memo,   // several lines, written as one
    Number, // a spin box: a whole number >= 0
    Check,  // a check box: its symbol stands alone when on
};

enum class TIssiBrowse
{
    None,
    File,   // a file dialog with Filter; the path goes in as the script writes paths
    Folder, // a folder dialog; the folder goes in its Windows form
};

struct TIssiField
{
    std::string_view Symbol;
    std::string_view Caption;
    TIssiFieldKind Kind = TIssiFieldKind::Text;
    int Start = 0; // a spin's start value
    TIssiBrowse Browse = TIssiBrowse::None;
    std::string_view Filter; // "caption|pattern|caption|pattern..."
    std::string_view Group;  // the caption of the group box holding the field; "" for none
};

enum class TIssiPageKind
{
    Fields,    // the fields only (perhaps none)
    Languages, // a multi-select list of language symbols
    ZipTable,  // rows of zip file and destination
    BatchList, // a folder field and a list of scripts
    KeyTable,  // fixed keys, each with a path
};

struct TIssiFeature
{
    int Page = 0;
    std::string_view Entry; // the entry of the feature list, also the page's title
    TIssiPageKind Kind = TIssiPageKind::Fields;
    std::span<const TIssiField> Fields; // for KeyTable: the keys (Caption empty)
    std::string_view Note;
};

// The nineteen features in list order (pages 3 to 21).
std::span<const TIssiFeature> IssiFeatures();
// The feature shown on page; nullptr outside 3..21.
const TIssiFeature *IssiFeatureOfPage(int page);
// A field of the feature by its symbol (exact case); nullptr when it has none of that name.
const TIssiField *IssiFieldOf(const TIssiFeature &feature, std::string_view symbol);

// Page 5's list: each entry's symbol and the text written after "#define " (as the list holds
// it; one entry carries two tabs).
struct TIssiLanguage
{
    std::string_view Symbol;
    std::string_view Text;
};
std::span<const TIssiLanguage> IssiLanguages();

// Symbols of the rows of pages 6 and 8 (numbered from 1 in the written lines).
inline constexpr std::string_view kIssiUnZipSymbol = "ISSI_UnZip";
inline constexpr std::string_view kIssiUnZipDirSymbol = "ISSI_UnZipDir";
inline constexpr std::string_view kIssiBatchCompileSymbol = "ISSI_BatchCompile";
inline constexpr std::string_view kIssiBatchSymbol = "ISSI_Batch";
