#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "matchcore.h"

namespace {

// Whether PCRE2 alone takes the pattern.
bool PcreCompiles(const std::string &pattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_MULTILINE, &error, &offset, nullptr);
    pcre2_code_free(code);
    return code != nullptr;
}

// Random patterns of PCRE2's grammar (without the escapes the program reads otherwise): every
// one PCRE2 takes must still compile after the rewriting, with every option, and match what
// it matched before the options were added.
TEST(PatternRewrite, RandomPatternsPcreTakesStillCompile)
{
    const std::vector<std::string> pieces{
        "a", "B", "7", "ガ", "ｶ", "ﾞ", "ア", " ", "-", "(", ")", "(?:", "(?<=", "(?<!", "(?=", "(?!", "(?<n>",
        "\\k<n>", "[", "]", "[^", "a-z", "ア-オ", "^", "$", ".", "*", "+", "?", "{2}", "{1,3}", "{", "}", "|",
        "\\d", "\\w", "\\s", "\\b", "\\.", "\\\\", "\\-", "\\]", "[:alpha:]", "(?i)", "\\Q", "\\E", "\\x{41}",
        "\\t", "\\r\\n", "\\p{Han}", "(*SKIP)", "(?#x)", "(?(?=a)", "(?(?<=ア)", "(?(1)", "導入", "file",
    };
    const std::vector<std::vector<std::string>> groups{{"導入", "インストール"}, {"file", "ファイル"}};
    std::mt19937 random(12345);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1), length(1, 8);
    int compiled = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string pattern;
        for (size_t n = length(random); n > 0; --n)
            pattern += pieces[pick(random)];
        if (!PcreCompiles(pattern))
            continue;
        ++compiled;
        const bool negated = pattern.find("[^") != std::string::npos || pattern.find("(?!") != std::string::npos
                             || pattern.find("(?<!") != std::string::npos;
        TSecondAWKStr plain;
        try {
            plain.SetRegExp(pattern);
        } catch (const TRegexError &e) {
            ADD_FAILURE() << pattern << ": " << e.what() << " as " << plain.CompiledPattern();
            continue;
        }
        for (int options = 0; options < 8; ++options) {
            TSecondAWKStr re;
            re.SetSynonyms(groups);
            re.SetUseFuzzyCharDic(options & 1);
            re.SetUseSynonymDic(options & 2);
            re.SetMatchCase(!(options & 4));
            try {
                re.SetRegExp(pattern);
            } catch (const TRegexError &e) {
                ADD_FAILURE() << pattern << " options " << options << ": " << e.what() << " as "
                              << re.CompiledPattern();
                continue;
            }
            // More options never lose a match the plain pattern has (unless something is negated:
            // a negated class or assertion then leaves out more).
            if (negated)
                continue;
            for (const char *text : {"a", "B7", "ガa", "ア-z", "file導入", "x y\tz", "ab\r\ncd"}) {
                if (plain.Match(text).first != 0) {
                    EXPECT_NE(re.Match(text).first, 0) << pattern << " options " << options << " in " << text
                                                       << " as " << re.CompiledPattern();
                }
            }
        }
    }
    EXPECT_GT(compiled, 1000); // the generator makes enough valid patterns to mean something
}

} // namespace
