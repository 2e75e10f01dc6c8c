#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The program's regular-expression layer over PCRE2 (8-bit, UTF, JIT). Patterns, texts and
// replacements are UTF-8; offsets are bytes. Qt-free, so grep workers use it on their threads:
// one object per thread.

// A faulty pattern or replacement. what() is the message shown to the user (UTF-8): one of the
// program's own Japanese messages where one fits, else PCRE2's.
class TRegexError : public std::runtime_error {
public:
    explicit TRegexError(const std::string &message) : std::runtime_error(message) {}
};

class TMatchCORE2 {
public:
    enum class TLineSeparator { CrLf, Lf };

    TMatchCORE2();
    virtual ~TMatchCORE2();
    TMatchCORE2(const TMatchCORE2 &) = delete;
    TMatchCORE2 &operator=(const TMatchCORE2 &) = delete;

    // Compiles the pattern with the current options; throws TRegexError and then leaves no
    // compiled pattern (IsCompiled false) but keeps the text in RegExp.
    void SetRegExp(std::string_view pattern);
    const std::string &RegExp() const { return Pattern; }

    // Each setter compiles the current pattern again when it changes something (and may throw).
    void SetLineSeparator(TLineSeparator separator);
    TLineSeparator LineSeparator() const { return Separator; }
    void SetUseFuzzyCharDic(bool on);
    bool UseFuzzyCharDic() const { return Fuzzy; }
    void SetUseSynonymDic(bool on);
    bool UseSynonymDic() const { return Synonym; }
    void SetMatchCase(bool on);
    bool MatchCase() const { return Case; }
    // The Douitu.ini groups (each a list of words); recompiles when synonyms are on.
    void SetSynonyms(std::vector<std::vector<std::string>> groups);
    const std::vector<std::vector<std::string>> &Synonyms() const { return SynonymGroups; }

    // The replacement text with its escapes expanded (\b \n \r \t, \x + 1-4 hex digits, a
    // backslash + 1-6 octal digits up to 0xFFFF, any other character itself); codes are
    // written as UTF-8. No group references. Throws TRegexError.
    static std::string ExpandReplacement(std::string_view text);
    // A pattern that matches the text literally (so the equivalence and synonym options also
    // work for searches without regular expressions).
    static std::string QuoteLiteral(std::string_view text);

    // The pattern handed to PCRE2 after the escapes, equivalence and synonym rewriting
    // (benchmarks and tests compare against it).
    const std::string &CompiledPattern() const { return Rewritten; }

protected:
    struct TCompiled;
    std::shared_ptr<const TCompiled> Code;

private:
    void Compile();

    std::string Pattern;
    bool HasPattern = false;
    std::string Rewritten;
    TLineSeparator Separator = TLineSeparator::CrLf;
    bool Fuzzy = false;
    bool Synonym = false;
    bool Case = true;
    std::vector<std::vector<std::string>> SynonymGroups;
};

class TSecondAWKStr : public TMatchCORE2 {
public:
    // The first match in text: 1-based byte position and byte length; 0, 0 when none (or when
    // no pattern is compiled).
    std::pair<int, int> Match(std::string_view text) const;
    // The first match starting at or after start. ^ and look-behind still see the text before
    // start. Byte offsets into text. Throws TRegexError when PCRE2 gives up (a resource limit).
    bool MatchFrom(std::string_view text, size_t start, size_t &matchStart, size_t &matchEnd) const;
    bool IsCompiled() const { return Code != nullptr; }
};
