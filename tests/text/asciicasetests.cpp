#include <gtest/gtest.h>

#include "asciicase.h"

namespace {

TEST(AsciiCase, OnlyAsciiLettersFold)
{
    struct Case
    {
        const char *a;
        const char *b;
        bool same;
    };
    const Case cases[] = {
        {"Reserved Word", "reserved WORD", true},
        {"", "", true},
        {"abc", "abcd", false},
        {"[", "{", false}, // a fold by setting bit 5 would join these
        {"@", "`", false},
        {"\xC3\x89", "\xC3\xA9", false}, // É and é: not ASCII, compared as they are
        {"日本", "日本", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameIgnoringAsciiCase(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

} // namespace
