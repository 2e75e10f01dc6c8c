/*
 * Tests that print settings survive a save to an INI file and a load back, and how a loaded file
 * is applied to a print job. ChangedSettings gives every field a value that differs from a default
 * TPrintSettings, so an equality check after the round trip catches any field that is lost. Header
 * and footer blocks are RTF text split into lines by SplitRtfLines and saved as one key per line.
 * ApplyPrintSettings turns those lines into header and footer items with their fonts and
 * alignment, and moves margins, colours and counts into the job.
 */
#include <string>

#include <gtest/gtest.h>

#include "inifile.h"
#include "printsettings.h"
#include "testfolder.h"

namespace {

// Two RTF lines of one run each: a bold first line at 28 half-points (14 points) in a font with a
// charset, and a small Arial line with charset 0, so the apply test can check the font of each
// line.
std::string TwoLineHeader()
{
    TRtfFormat big;
    big.FontName = "ＭＳ Ｐゴシック";
    big.HalfPoints = 28;
    big.Bold = true;
    TRtfFormat small;
    small.FontName = "Arial";
    small.HalfPoints = 16;
    small.Charset = 0;
    return WriteRtf({{{{"第一行 $TITLE$", big}}}, {{{"page $PAGENUM$", small}}}});
}

// The save/load test depends on each field here differing from a default TPrintSettings; the apply
// test expects MGType 2 to give centimetre margins.
TPrintSettings ChangedSettings()
{
    TPrintSettings s;
    s.High = false;
    s.ColorPrint = false;
    s.LinePrint = true;
    s.LineNumbersM = true;
    s.Wrap = false;
    s.Copy = 3;
    s.TabWidth = 8;
    s.OffPage = 10;
    s.LineOff = 100;
    s.Title = "題名";
    s.DocTitle = "文書";
    s.Margins = {"10", "11.5", "12", "13", "14", "15", "1", "0", "3", "0.25"};
    s.MGType = 2;
    s.MGMirror = true;
    // The last of the two colours is saved as HShadowColor, which the file test reads back.
    s.Header = {false, true, true, true, true, 0x0000FF, 0x00FF00};
    s.Footer = {true, false, true, false, true, 0x123456, 0x654321};
    s.Blocks[pbHeaderLeft] = SplitRtfLines(TwoLineHeader());
    s.Blocks[pbFooterRight] = SplitRtfLines(WriteRtf({{{{"$PAGENUM$/$PAGECOUNT$", {}}}}}));
    s.BackColorOn = true;
    s.BackColor = 0x00FFFF;
    s.TextColorOn = true;
    s.TextColor = 0x800000;
    return s;
}

} // namespace

TEST(PrintSettings, SaveAndLoadGiveBackEveryValue)
{
    TTestFolder folder;
    const std::string path = folder / "Print.ini";
    const TPrintSettings saved = ChangedSettings();
    ASSERT_TRUE(SavePrintSettingsFile(path, saved));

    TPrintSettings loaded; // initial values, every one of which the file replaces
    ASSERT_TRUE(LoadPrintSettingsFile(path, loaded));
    EXPECT_EQ(loaded, saved);

    TIniFile ini;
    ASSERT_TRUE(ini.Load(path));
    // Blocks are stored as one key per line, numbered from 0: the one-line footer block has only
    // key 0, and the two-line header block reaches key 1.
    EXPECT_TRUE(ini.ValueExists("FooterLRight", "0"));
    EXPECT_TRUE(ini.ValueExists("HeaderLeft", "1"));
    // Margins keep the text they were given; the second entry, 11.5, is saved under [MG] Ue, the
    // key the apply test reads as the top margin.
    EXPECT_EQ(ini.ReadString("MG", "Ue", ""), "11.5");
    EXPECT_EQ(ini.ReadString("Header", "HShadowColor", ""), std::to_string(0x00FF00));
    EXPECT_EQ(ini.ReadString("ColorF", "True", ""), "1");

    // A second save over a shorter block leaves none of the old lines behind.
    TPrintSettings shorter = saved;
    shorter.Blocks[pbHeaderLeft] = SplitRtfLines(WriteRtf({{{{"one", {}}}}}));
    // If key 1 of the two-line block were left in the file, loading would give a second line, and
    // the comparison would fail.
    ASSERT_TRUE(SavePrintSettingsFile(path, shorter));
    TPrintSettings again;
    ASSERT_TRUE(LoadPrintSettingsFile(path, again));
    EXPECT_EQ(again.Blocks[pbHeaderLeft], shorter.Blocks[pbHeaderLeft]);
}

TEST(PrintSettings, MissingFileAndKeysKeepTheValuesHeld)
{
    TTestFolder folder;
    TPrintSettings settings = ChangedSettings();
    // A missing file counts as success and changes nothing, so the values already held stand.
    ASSERT_TRUE(LoadPrintSettingsFile(folder / "none.ini", settings));
    EXPECT_EQ(settings, ChangedSettings());

    // Shift_JIS text from an older file; out-of-range and unreadable numbers.
    WriteBytes(folder / "old.ini", "[Option]\r\nTitle=\x93\xfa\x96\x7b\r\nCopy=0\r\nTabWidth=x\r\nOffPage=5000\r\n");
    ASSERT_TRUE(LoadPrintSettingsFile(folder / "old.ini", settings));
    EXPECT_EQ(settings.Title, "日本");
    // Copy=0 is below range and comes back as 1, OffPage=5000 is above range and comes back as
    // 1000, and the unreadable TabWidth leaves the 8 already held.
    EXPECT_EQ(settings.Copy, 1);
    EXPECT_EQ(settings.TabWidth, 8);
    EXPECT_EQ(settings.OffPage, 1000);
}

TEST(PrintApply, BlocksBecomeItemsOncePerApply)
{
    TIniFile ini;
    WritePrintSettings(ini, ChangedSettings());
    TPrintJob job;
    ApplyPrintSettings(ini, job);
    // Applying twice must replace the item lists rather than append to them: two header lines give
    // two items, not four.
    ApplyPrintSettings(ini, job); // printing from the preview applies the file again

    // Each header item carries the 1-based number of its RTF line and that line's font; the
    // pbHeaderLeft block gives Left alignment and pbFooterRight gives Right.
    ASSERT_EQ(job.HeaderItems.size(), 2u);
    EXPECT_EQ(job.HeaderItems[0].Text, "第一行 $TITLE$");
    EXPECT_EQ(job.HeaderItems[0].LineNumber, 1);
    EXPECT_EQ(job.HeaderItems[0].Font.FontName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(job.HeaderItems[0].Font.HalfPoints, 28);
    EXPECT_TRUE(job.HeaderItems[0].Font.Bold);
    EXPECT_EQ(job.HeaderItems[1].Text, "page $PAGENUM$");
    EXPECT_EQ(job.HeaderItems[1].LineNumber, 2);
    EXPECT_EQ(job.HeaderItems[1].Font.FontName, "Arial");
    EXPECT_EQ(job.HeaderItems[1].Alignment, TPrintAlignment::Left);
    ASSERT_EQ(job.FooterItems.size(), 1u);
    EXPECT_EQ(job.FooterItems[0].Alignment, TPrintAlignment::Right);

    EXPECT_EQ(job.Unit, TPrintUnit::Centimetres);
    EXPECT_DOUBLE_EQ(job.Margins[pmTop], 11.5);
    // MarginPoints converts centimetres to points at 72 per inch: 11.5 * 72 / 2.54 ≈ 326.0 points.
    EXPECT_DOUBLE_EQ(job.MarginPoints(pmTop), 11.5 * 72 / 2.54);
    EXPECT_EQ(job.BackColor, 0x00FFFF);
    EXPECT_EQ(job.TextColor, 0x800000);
    EXPECT_EQ(job.Copy, 3);
    EXPECT_EQ(job.LineOff, 100);
}

TEST(PrintApply, RulesForMissingAndUnreadableValues)
{
    TPrintJob job;
    job.Margins[pmTop] = 7;
    job.Copy = 2;
    job.HeaderItems.push_back({"old", {}, 1, TPrintAlignment::Left});
    job.BackColor = 0x112233;
    // Only margin, line colour and Copy keys are given, so each check shows what a missing or
    // unreadable key does to a job that already holds values.
    TIniFile ini("[MG]\nUe=abc\nSita=1,5\nHidari=-3\n[Header]\nHLineColor=255\n[Footer]\nFLineColor=65280\n"
                 "FShadowColor=16711680\n[Option]\nCopy=many\n");
    ApplyPrintSettings(ini, job);
    EXPECT_DOUBLE_EQ(job.Margins[pmTop], 7);       // not a number: kept
    EXPECT_DOUBLE_EQ(job.Margins[pmBottom], 35);   // "1,5" is not a number either
    EXPECT_DOUBLE_EQ(job.Margins[pmLeft], -3);     // a number; the printer refuses it later
    EXPECT_EQ(job.Unit, TPrintUnit::Inches);       // no MGType
    EXPECT_EQ(job.Copy, 2);
    EXPECT_EQ(job.Header.ShadowColor, 255);        // no shading colour: the line colour
    EXPECT_EQ(job.Footer.ShadowColor, 0xFF0000);
    // Without block keys the old header item is dropped, and without a back-colour key the colour
    // is cleared; neither is kept the way the margins and Copy are.
    EXPECT_TRUE(job.HeaderItems.empty());
    EXPECT_FALSE(job.BackColor);
}
