#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TLineList;

// One run of the ISSI wizard as its OK sees it: the feature page shown and what its fields hold.
// Fields are named by the symbols of issifeatures.h; a field left out is empty, a spin left out
// has its start value.
struct TIssiZipRow
{
    std::string Zip;
    std::string Destination;
};

struct TIssiInput
{
    int Page = 3;
    std::string IncludePath; // the library's folder; written only where [ISSI] is created
    std::map<std::string, std::string, std::less<>> Texts; // text, memo and key-table fields
    std::map<std::string, int, std::less<>> Numbers;        // spins
    std::set<std::string, std::less<>> Checked;             // check boxes and languages
    std::vector<TIssiZipRow> ZipRows;                       // page 6
    std::vector<std::string> BatchScripts;                  // page 8
};

inline constexpr std::string_view kIssiHeader = "[ISSI]";

// The lines of the feature in the order they are listed (each later goes in above the one
// before). Values go in as typed; a line break in one becomes a blank, except the About text,
// which loses its breaks.
std::vector<std::string> IssiFeatureLines(const TIssiInput &input);

// The include lines of a new [ISSI] section, in the order they are inserted.
std::vector<std::string> IssiIncludeLines(std::string_view includePath);

// The folder an existing [ISSI] section names: the text after "#define ISSI_IncludePath" of its
// first line of that form, unquoted; empty when there is none.
std::string IssiIncludePathOf(const TLineList &lines);

// The wizard's OK: creates [ISSI] with the include lines when missing (in front of [Code], or at
// the end with newSecCode), then inserts the feature's lines below the header. One edit of the
// list.
void RunIssiWizard(TLineList &lines, const TIssiInput &input, bool newSecCode);
