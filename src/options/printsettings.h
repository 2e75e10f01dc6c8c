#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inivalue.h"
#include "rtftext.h"
#include "settingsfile.h"

class TIniFile;

// The file of the print dialog, in the folder Settings beside Setting; printing also writes a
// working copy into Setting itself.
inline constexpr std::string_view PrintIniName = "Print.ini";
inline constexpr std::string_view PrintSettingsFolderName = "Settings";

// Frame, mirroring and numbering of the header or of the footer.
struct TPrintFrame
{
    bool LineFrame = true;
    bool BoxFrame = false;
    bool ShadowFrame = false;
    bool Mirror = false;
    bool Roman = false;
    TColor LineColor = clBlack;
    TColor ShadowColor = clSilver;

    bool operator==(const TPrintFrame &) const = default;
};

// The six rich-text blocks, in the order they are applied.
enum TPrintBlock { pbHeaderLeft, pbHeaderCenter, pbHeaderRight, pbFooterLeft, pbFooterCenter, pbFooterRight, PrintBlockCount };
// Their sections in Print.ini ("FooterLRight" as it has always been spelt).
std::string_view PrintBlockSection(int block);

// Margins in the unit of MGType, in the order of TPrintSettings::Margins.
enum TPrintMargin { pmBottom, pmTop, pmRight, pmLeft, pmHeader, pmFooter, pmGutter, pmRightHF, pmLeftHF, pmHFInternal, PrintMarginCount };
// The [MG] key of each margin.
std::string_view PrintMarginKey(int margin);

enum class TPrintUnit { Millimetres = 0, ThousandthsOfInches = 1, Centimetres = 2, Inches = 3 };

// What Print.ini holds, with the print dialog's initial values. Margins stay the text typed.
struct TPrintSettings
{
    bool High = true;
    bool ColorPrint = true;
    bool LinePrint = false;
    bool LineNumbersM = false;
    bool Wrap = true;
    int Copy = 1;
    int TabWidth = 4;
    int OffPage = 0;
    int LineOff = 0;
    std::string Title;
    std::string DocTitle;

    std::array<std::string, PrintMarginCount> Margins{"35", "25", "15", "25", "20", "30", "0", "2", "2", "0.5"};
    int MGType = 0;
    bool MGMirror = false;

    TPrintFrame Header;
    TPrintFrame Footer;

    // Each block as RTF text cut into its lines (keys 0, 1, ...).
    std::array<std::vector<std::string>, PrintBlockCount> Blocks;

    bool BackColorOn = false;
    TColor BackColor = 0xFFFFFF;
    bool TextColorOn = false;
    TColor TextColor = static_cast<TColor>(0x80000008u); // the window text colour

    bool operator==(const TPrintSettings &) const = default;
};

// Reads every key present in ini over settings (a missing or unreadable value keeps what
// settings holds; the integer fields are kept within their ranges). A block takes its
// section's values in key order.
void ReadPrintSettings(const TIniFile &ini, TPrintSettings &settings);
// Writes every key; each block's section is erased first and then written line by line.
void WritePrintSettings(TIniFile &ini, const TPrintSettings &settings);

// RTF text cut into the lines a block stores, and joined back.
std::vector<std::string> SplitRtfLines(std::string_view rtf);
std::string JoinRtfLines(const std::vector<std::string> &lines);

TFileResult LoadPrintSettingsFile(const std::string &path, TPrintSettings &settings);
TFileResult SavePrintSettingsFile(const std::string &path, const TPrintSettings &settings);

// ---- What a settings file gives the print component.

enum class TPrintAlignment { Left, Center, Right };

// One line of a header or footer block.
struct TPrintItem
{
    std::string Text;
    TRtfFormat Font;
    int LineNumber = 1; // from 1
    TPrintAlignment Alignment = TPrintAlignment::Left;

    bool operator==(const TPrintItem &) const = default;
};

// The values of the print component. Margins are numbers in the unit.
struct TPrintJob
{
    bool High = true;
    bool ColorPrint = true;
    bool LinePrint = false;
    bool LineNumbersM = false;
    bool Wrap = true;
    int Copy = 1;
    int TabWidth = 4;
    int OffPage = 0;
    int LineOff = 0;
    std::string Title;
    std::string DocTitle;

    std::array<double, PrintMarginCount> Margins{35, 25, 15, 25, 20, 30, 0, 2, 2, 0.5};
    TPrintUnit Unit = TPrintUnit::Millimetres;
    bool MirrorMargins = false;

    TPrintFrame Header;
    TPrintFrame Footer;
    std::vector<TPrintItem> HeaderItems;
    std::vector<TPrintItem> FooterItems;

    std::optional<TColor> BackColor; // replaces the printed background
    std::optional<TColor> TextColor; // replaces the printed text colour

    // A margin in points (1/72 inch).
    double MarginPoints(int margin) const;
};

// Applies a settings file to the component's values: [Option] and [MG] (numbers that do not
// parse keep the job's value; a missing MGType means inches), the header's and footer's
// frames (a missing shading colour takes the line colour), their items rebuilt from the six
// blocks (each line one item, in block order), then the colour replacements.
void ApplyPrintSettings(const TIniFile &ini, TPrintJob &job);

// The margin text as a number ("." as the decimal point); nothing when it is not one.
std::optional<double> ParseMargin(std::string_view text);
