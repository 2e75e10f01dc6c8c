#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windowsarguments.h"

namespace {

TEST(SplitWindowsArguments, RulesOfWindowsPrograms)
{
    struct TCase
    {
        const char *Line;
        std::vector<std::string> Arguments;
    };
    const TCase cases[] = {
        {"", {}},
        {" \t ", {}},
        {"/Q", {"/Q"}},
        {"  /Q \t/O\"out\"  ", {"/Q", "/Oout"}},
        // Quotes group blanks, also inside an argument.
        {"\"C:\\Program Files\\x\" /F\"my setup\"", {"C:\\Program Files\\x", "/Fmy setup"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"a\tb\"", {"a\tb"}},
        {"\"\" x \"\"", {"", "x", ""}},
        {"\"unclosed part", {"unclosed part"}},
        // Backslashes before a quote: 2n give n and the quote counts, 2n+1 give n and a quote.
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"a\\\\\" b", {"a\\", "b"}},
        {"\"x\\\\\\\" y\"", {"x\\\" y"}},
        // Other backslashes are literal, also at the end and in runs.
        {"C:\\dir\\ D:\\\\", {"C:\\dir\\", "D:\\\\"}},
        // "" inside quotes gives one quote and the quoted part goes on.
        {"\"a\"\"b c\"", {"a\"b c"}},
        {"\"\"\"\"", {"\""}},
        {"\"\"\"x y\"", {"\"x y"}},
        // Outside quotes "" is an opening and a closing quote.
        {"a\"\"b", {"ab"}},
        {"/DName=\"日本語 フォルダ\"", {"/DName=日本語 フォルダ"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitWindowsArguments(c.Line), c.Arguments) << c.Line;
}

} // namespace
