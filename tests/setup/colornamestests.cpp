/*
 * Checks how 32-bit colour values map to their script spellings and back. Named constants such as
 * clRed are covered, as are system colours with a high byte of FF and the clNone sentinel. Any
 * value without a name is written as $ followed by eight hex digits, and reading must undo
 * writing.
 */
#include <gtest/gtest.h>

#include "colornames.h"

namespace {

TEST(ColourNames, WrittenByNameOrAsEightHexDigits)
{
    struct Case
    {
        std::uint32_t value;
        const char *text;
    };
    const Case cases[] = {
        {0x000000, "clBlack"},       {0x0000FF, "clRed"},         {0xFF0000, "clBlue"},
        {0x800000, "clNavy"},        {0xFFFFFF, "clWhite"},       {0xC0DCC0, "clMoneyGreen"},
        {0xFF000005, "clWindow"},    {0xFF00000F, "clBtnFace"},   {0xFF00001E, "clMenuBar"},
        {ColourNone, "clNone"},          {0x00123456, "$00123456"},   {0x0000FE, "$000000FE"},
        {0xFF000019, "$FF000019"}, // index 25 has no system colour
    };
    // Each case is checked in both directions, so every name and its value must map to each other
    // one-to-one. For example, 0x0000FE has no name, so it writes as $000000FE and reads back as
    // 0x0000FE.
    for (const auto &c : cases) {
        EXPECT_EQ(ColourToString(c.value), c.text);
        EXPECT_EQ(StringToColour(c.text), c.value) << c.text;
    }
}

TEST(ColourNames, ReadingIsLenientOnlyWhereItIsSafe)
{
    EXPECT_EQ(StringToColour("CLNAVY"), 0x800000u);
    EXPECT_EQ(StringToColour(" clTeal\t"), 0x808000u);
    EXPECT_EQ(StringToColour("$ff"), 0xFFu);
    EXPECT_EQ(StringToColour("$FFFFFFFF"), 0xFFFFFFFFu);
    // Reading rejects empty text, a bare $, nine hex digits, a non-hex digit, unknown or extended
    // names, plain decimal and # notation.
    for (const char *bad : {"", "$", "$123456789", "$12G4", "blue", "clBlueish", "255", "#FF0000"})
        EXPECT_FALSE(StringToColour(bad).has_value()) << bad;
}

TEST(ColourNames, EveryNameReadsBackToItsOwnValue)
{
    for (const auto &entry : ColourNames())
        EXPECT_EQ(StringToColour(ColourToString(entry.Value)), entry.Value) << entry.Name;
}

} // namespace
