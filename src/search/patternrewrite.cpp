/*
 * Rewrites a search pattern into the PCRE2 pattern that is compiled. TRewriter first checks that
 * the pattern is valid UTF-8. It then splits it into tokens: literal characters, quantifiers,
 * character classes and raw text copied through. While doing so it tracks open groups, so
 * characters inside a look-behind are marked fixed-length. When synonyms are on, the groups are
 * decoded to UTF-32 and sorted longest first. Emit then walks the tokens, gathering runs of
 * unquantified literals so synonym words and half-width voiced pairs can become alternations, and
 * widening characters and classes with their fuzzy equivalents when that option is set.
 */
#include "patternrewrite.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "codeescape.h"
#include "fuzzychars.h"
#include "matchcore.h"
#include "searchmessages.h"
#include "utf8.h"

namespace {

bool IsAsciiAlnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Braced, so a hex digit written after it is never read into the code: a tab (9) becomes \x{9}.
void AppendHexEscape(std::string &out, char32_t c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\x{%x}", static_cast<unsigned>(c));
    out += buf;
}

// A character outside a class, matching itself only.
void AppendLiteral(std::string &out, char32_t c)
{
    // Letters, digits and all non-ASCII codes go out as UTF-8; ASCII 0x21-0x7E punctuation gets a
    // backslash, which PCRE2 reads as the punctuation itself; space, controls and DEL become
    // \x{..}. Example: '.' gives \. and a space gives \x{20}.
    if (IsAsciiAlnum(c) || c >= 0x80)
        utf8::Append(out, c);
    else if (c > 0x20 && c < 0x7F)
        (out += '\\') += static_cast<char>(c);
    else
        AppendHexEscape(out, c);
}

// A character inside a class.
void AppendClassChar(std::string &out, char32_t c)
{
    // Every other ASCII character, including ], -, ^ and \, is hex-escaped, so none of them can
    // close the class, form a range or negate it.
    if (IsAsciiAlnum(c) || c >= 0x80)
        utf8::Append(out, c);
    else
        AppendHexEscape(out, c);
}

// Single holds one code in Lo (and Hi); Range holds Lo through Hi; Raw holds text handed to PCRE2
// as written, such as [:alpha:], \d or \p{..}.
struct TClassItem {
    enum class TKind { Single, Range, Raw } Kind = TKind::Single;
    char32_t Lo = 0, Hi = 0;
    std::string Raw;
};

// Literal uses Code; Quantifier and Raw use Raw; Class uses Negated and Items.
struct TToken {
    enum class TKind { Literal, Quantifier, Class, Raw } Kind = TKind::Raw;
    char32_t Code = 0;
    std::string Raw;
    bool Negated = false;
    std::vector<TClassItem> Items;
    // Inside a look-behind, which PCRE2 wants of fixed length: no alternatives of other
    // lengths (a voiced katakana's pair, synonyms) are added there.
    bool FixedLength = false;
};

class TRewriter {
public:
    // Only a view of the pattern and a reference to the options are kept, so both must outlive the
    // rewriter; RewritePattern uses it within one expression.
    TRewriter(std::string_view pattern, const TRewriteOptions &options) : P(pattern), O(options) {}

    std::string Run()
    {
        // Checked in full up front, so the reading code below decodes with utf8::Next without
        // meeting a broken sequence.
        if (utf8::FirstInvalid(P) != std::string_view::npos)
            throw TRegexError(searchmessages::BadCharacter);
        // Tokenizing must be complete before emitting: Emit looks one token ahead to see whether a
        // literal is quantified.
        Tokenize();
        // Groups stays empty when synonyms are off or no groups were given, which turns the
        // synonym lookup in EmitRun off.
        if (O.Synonym && O.Groups)
            PrepareSynonyms();
        Emit();
        return Out;
    }

private:
    std::string_view P;
    const TRewriteOptions &O;
    size_t I = 0;
    std::vector<TToken> Tokens;
    std::string Out;
    // Synonym groups as UTF-32 words, kept only when two or more words are usable, each sorted
    // longest first.
    std::vector<std::vector<std::u32string>> Groups;
    // LookBehinds counts the open look-behinds; while it is above zero, new literals and classes
    // are marked FixedLength.
    std::vector<bool> OpenGroups; // for each open group: whether it is a look-behind
    int LookBehinds = 0;

    // --- reading ---

    char32_t NextCode()
    {
        return utf8::Next(P, I);
    }

    // The text from I through the first of the closing characters (or to the end: PCRE2 then
    // reports what is missing).
    std::string RawThrough(std::string_view closers)
    {
        const size_t start = I;
        size_t end = P.find_first_of(closers, I);
        I = end == std::string_view::npos ? P.size() : end + 1;
        return std::string(P.substr(start, I - start));
    }

    void PushLiteral(char32_t c)
    {
        TToken t;
        t.Kind = TToken::TKind::Literal;
        t.Code = c;
        // Taken from the look-behind depth at the moment the literal is read.
        t.FixedLength = LookBehinds > 0;
        Tokens.push_back(std::move(t));
    }
    void PushRaw(std::string raw, TToken::TKind kind = TToken::TKind::Raw)
    {
        // Adjacent raw pieces merge into one token (quantifiers never merge); ReadGroup relies on
        // this when it measures what a group opening added to the last raw token.
        if (kind == TToken::TKind::Raw && !Tokens.empty() && Tokens.back().Kind == TToken::TKind::Raw) {
            Tokens.back().Raw += raw;
            return;
        }
        TToken t;
        t.Kind = kind;
        t.Raw = std::move(raw);
        Tokens.push_back(std::move(t));
    }

    // \Q...\E: every character literal. I is just past the "Q".
    template <typename F>
    void ReadQuoted(F push)
    {
        while (I < P.size()) {
            // With no \E the quote runs to the end of the pattern.
            if (P.compare(I, 2, "\\E") == 0) {
                I += 2;
                return;
            }
            // The callback gets each code point, so the same loop fills tokens outside a class and
            // items inside one.
            push(NextCode());
        }
    }

    // An escape that takes a braced or bracketed argument (\p{..}, \g<..>, \k'..', ...): I is
    // at the backslash.
    std::string RawEscapeWithArgument()
    {
        const size_t start = I;
        I += 2;
        if (I < P.size()) {
            const char open = P[I];
            // { pairs with }, < with > and a quote with itself; any other character means the
            // argument is not bracketed.
            const char close = open == '{' ? '}' : open == '<' ? '>' : open == '\'' ? '\'' : 0;
            if (close) {
                size_t end = P.find(close, I + 1);
                // An unclosed bracket takes the rest of the pattern, and PCRE2 then reports the
                // error.
                I = end == std::string_view::npos ? P.size() : end + 1;
            } else if (P[start + 1] == 'p' || P[start + 1] == 'P') {
                // A one-letter property such as \pL takes just that one character.
                NextCode(); // \pL
            } else if (P[start + 1] == 'g') {
                // An unbraced \g takes an optional sign and digits, as in \g-1 or \g2.
                if (P[I] == '+' || P[I] == '-')
                    ++I;
                while (I < P.size() && IsDigit(P[I]))
                    ++I;
            }
        }
        // For \k, \o, \N or \x with no bracket, only the backslash and the letter are taken.
        return std::string(P.substr(start, I - start));
    }

    // The escapes meaning one character, shared by classes and the rest; I is at the backslash.
    // Returns false (I unchanged) for any other escape.
    bool ReadCharacterEscape(char32_t &code, bool inClass)
    {
        // Callers have checked that a character follows the backslash.
        const char e = P[I + 1];
        size_t pos = I + 1;
        switch (e) {
        case 'x':
            if (I + 2 < P.size() && P[I + 2] == '{')
                return false; // PCRE2's own \x{...}
            code = codeescape::ReadHex(P, pos);
            I = pos;
            return true;
        case 'a': code = 7; break;
        case 'e': code = 27; break;
        case 'f': code = 12; break;
        case 'n': code = 10; break;
        case 'r': code = 13; break;
        case 't': code = 9; break;
        // Outside a class \b is the word boundary, so only inside a class is it backspace (8).
        case 'b':
            if (!inClass)
                return false;
            code = 8;
            break;
        default:
            if (codeescape::IsOctalDigit(e)) {
                code = codeescape::ReadOctal(P, pos);
                I = pos;
                return true;
            }
            // Other ASCII letter or digit escapes (\d, \w, \B, \Q, and \8 or \9, which are not
            // octal) are not single characters; the caller handles them.
            if (static_cast<unsigned char>(e) < 0x80 && (IsAsciiLetter(e) || IsDigit(e)))
                return false;
            // A backslash before any other character: that character itself.
            I += 1;
            code = NextCode();
            return true;
        }
        // The one-letter escapes above are all two bytes long.
        I += 2;
        return true;
    }

    void Tokenize()
    {
        while (I < P.size()) {
            const char c = P[I];
            switch (c) {
            case '\\': ReadEscape(); break;
            case '[': ReadClass(); break;
            case '(': ReadGroup(); break;
            case '*':
            case '+':
            case '?':
                ++I;
                PushQuantifier(std::string(1, c));
                break;
            case '{': {
                // A brace opens a quantifier only as {n}, {n,} or {n,m}: "a{2,3}" gives the
                // quantifier "{2,3}", while "{,3}" has no leading digit and its brace is a
                // literal.
                size_t end = QuantifierEnd(I);
                if (end) {
                    std::string q(P.substr(I, end - I));
                    I = end;
                    PushQuantifier(std::move(q));
                } else {
                    ++I;
                    PushLiteral('{');
                }
                break;
            }
            case ')':
                // An unmatched ) is still copied out so that PCRE2 reports it; only a tracked
                // group is popped, undoing its look-behind count.
                if (!OpenGroups.empty()) {
                    LookBehinds -= OpenGroups.back() ? 1 : 0;
                    OpenGroups.pop_back();
                }
                ++I;
                PushRaw(")");
                break;
            case '|':
            // These pass through unchanged and, as non-literals, end any literal run in Emit.
            case '^':
            case '$':
            case '.':
                ++I;
                PushRaw(std::string(1, c));
                break;
            // Any other character, including a lone ] or }, is a literal that the fuzzy and
            // synonym options may widen.
            default: PushLiteral(NextCode()); break;
            }
        }
    }

    // {n}, {n,} or {n,m}: the offset past it, or 0 when the brace is a literal.
    size_t QuantifierEnd(size_t at) const
    {
        // Example: at "{3,}" the digits stop at ',', the comma and no further digits are skipped,
        // '}' follows, and the offset past '}' is returned.
        size_t j = at + 1;
        const size_t digits = j;
        while (j < P.size() && IsDigit(P[j]))
            ++j;
        if (j == digits)
            return 0;
        if (j < P.size() && P[j] == ',') {
            ++j;
            while (j < P.size() && IsDigit(P[j]))
                ++j;
        }
        return j < P.size() && P[j] == '}' ? j + 1 : 0;
    }

    void PushQuantifier(std::string q)
    {
        // A trailing ? (lazy) or + (possessive) joins the quantifier's token.
        if (I < P.size() && (P[I] == '?' || P[I] == '+'))
            q += P[I++];
        PushRaw(std::move(q), TToken::TKind::Quantifier);
    }

    void ReadEscape()
    {
        // A backslash as the last character has nothing to escape.
        if (I + 1 >= P.size())
            throw TRegexError(searchmessages::EndBackslash);
        char32_t code;
        // Escapes meaning one character become literals, so the fuzzy and synonym options treat
        // them as ordinary text.
        if (ReadCharacterEscape(code, false)) {
            PushLiteral(code);
            return;
        }
        const char e = P[I + 1];
        switch (e) {
        case 'Q':
            I += 2;
            ReadQuoted([this](char32_t ch) { PushLiteral(ch); });
            return;
        case 'E':
            I += 2;
            return;
        // Only \x{...} reaches this case as x, since ReadCharacterEscape has already taken a bare
        // \x.
        case 'p': case 'P': case 'g': case 'k': case 'o': case 'N': case 'x':
            PushRaw(RawEscapeWithArgument());
            return;
        case 'c': {
            const size_t start = I;
            I = std::min(P.size(), I + 3);
            PushRaw(std::string(P.substr(start, I - start)));
            return;
        }
        default:
            // Escapes such as \d, \w, \s, \b, \B, \A or \z are copied as their two bytes.
            PushRaw(std::string(P.substr(I, 2)));
            I += 2;
            return;
        }
    }

    // A parenthesis: the construct it opens is copied; a group left open is remembered.
    void ReadGroup()
    {
        // PushRaw may merge the opening into the preceding raw token, so its text is the part
        // added after before: "|" then "(?:" gives "|(?:" with before 1, and opened is "(?:".
        const bool merged = !Tokens.empty() && Tokens.back().Kind == TToken::TKind::Raw;
        const size_t before = merged ? Tokens.back().Raw.size() : 0;
        ReadGroupOpen();
        const std::string_view opened = std::string_view(Tokens.back().Raw).substr(merged ? before : 0);
        // Comments, option settings, recursions, callouts and verbs close themselves; a
        // condition leaves its conditional group open.
        if (!opened.starts_with("(?(") && opened.ends_with(")"))
            return;
        // The look-behinds are (?<= and (?<!, and (* forms whose name contains lb: or lookbehind:.
        const bool lookBehind = opened.starts_with("(?<=") || opened.starts_with("(?<!")
                                || (opened.starts_with("(*") && (opened.find("lb:") != std::string_view::npos
                                                                 || opened.find("lookbehind:") != std::string_view::npos));
        // Each open group is stacked with its look-behind flag so its ) undoes exactly what it
        // added.
        OpenGroups.push_back(lookBehind);
        LookBehinds += lookBehind ? 1 : 0;
    }

    void ReadGroupOpen()
    {
        const size_t start = I;
        // "(?" followed by at least one more character.
        if (P.compare(I, 2, "(?") == 0 && I + 2 < P.size()) {
            const char k = P[I + 2];
            I += 3;
            switch (k) {
            // A comment (?#...) is copied whole through its ), so nothing in it is read as
            // pattern.
            case '#': I = start; PushRaw(RawThrough(")")); return;
            case ':': case '=': case '!': case '|': case '>': case '*':
                // These group kinds open with their three characters and stay open.
                PushRaw(std::string(P.substr(start, 3)));
                return;
            case '<':
                // (?<=, (?<! and (?<* are look-behinds; any other (?< starts a named group, copied
                // through its >.
                if (I < P.size() && (P[I] == '=' || P[I] == '!' || P[I] == '*')) {
                    ++I;
                    PushRaw(std::string(P.substr(start, 4)));
                    return;
                }
                I = start;
                PushRaw(RawThrough(">"));
                return;
            case '\'':
                // (?'name' is copied through its closing quote.
                I = start + 3;
                {
                    std::string tail = RawThrough("'");
                    PushRaw(std::string(P.substr(start, 3)) + tail);
                }
                return;
            case 'P':
                I = start;
                // (?P<name> opens a named group; other (?P forms are copied through their ) and
                // close themselves.
                if (start + 3 < P.size() && P[start + 3] == '<')
                    PushRaw(RawThrough(">"));
                else
                    PushRaw(RawThrough(")"));
                return;
            case '(':
                // A condition: an assertion follows as a group of its own; a name or number
                // runs to its parenthesis.
                if (I < P.size() && (P[I] == '?' || P[I] == '*')) {
                    // The assertion's own parenthesis is the next one, read as a group.
                    I = start + 2;
                    PushRaw("(?");
                    return;
                }
                // A condition by name or number, such as (?(1), is copied through its ) and leaves
                // the conditional group open.
                I = start + 3;
                {
                    std::string tail = RawThrough(")");
                    PushRaw("(?(" + tail);
                }
                return;
            default:
                // Options (?i) (?i:...), recursion (?R) (?1) (?&name), callouts (?C...).
                I = start;
                // (?&name), (?R), (?1), (?+1), (?-1) and callouts end at their ); a - before a
                // non-digit is an option setting such as (?-i: or (?-i), ended by : or ).
                if (k == '&' || k == 'R' || k == 'C' || k == '+' || k == '-' || IsDigit(k)) {
                    if (k == '-' && start + 3 < P.size() && !IsDigit(P[start + 3]))
                        PushRaw(RawThrough(":)"));
                    else
                        PushRaw(RawThrough(")"));
                } else {
                    // Option settings: (?i) closes itself, while (?i: opens a group.
                    PushRaw(RawThrough(":)"));
                }
                return;
            }
        }
        if (P.compare(I, 2, "(*") == 0 && I + 2 < P.size()) {
            // Lower-case names open a group ((*pla:...)); verbs run to their parenthesis.
            const char k = P[I + 2];
            // Example: (*pla: opens a look-ahead group, while an upper-case verb such as (*SKIP)
            // is copied through its ).
            PushRaw(RawThrough(k >= 'a' && k <= 'z' ? ":)" : ")"));
            return;
        }
        ++I;
        // A plain capturing parenthesis.
        PushRaw("(");
    }

    void ReadClass()
    {
        TToken t;
        t.Kind = TToken::TKind::Class;
        t.FixedLength = LookBehinds > 0;
        ++I;
        // ^ only right after [ negates the class.
        if (I < P.size() && P[I] == '^') {
            t.Negated = true;
            ++I;
        }
        bool first = true;
        for (;;) {
            if (I >= P.size())
                throw TRegexError(searchmessages::MissingBracket);
            // A ] first in the class is a member, not the end: []a] holds ] and a.
            if (P[I] == ']' && !first) {
                ++I;
                break;
            }
            first = false;
            TClassItem item = ReadClassItem(t.Items);
            // These items add nothing; \Q...\E has already pushed its characters into t.Items.
            if (item.Kind == TClassItem::TKind::Raw && item.Raw.empty())
                continue; // \E or an emptied \Q\E
            // [\d-z]: the dash stays with the escape, so PCRE2 reports the faulty range.
            if (item.Kind == TClassItem::TKind::Raw && I + 1 < P.size() && P[I] == '-' && P[I + 1] != ']') {
                // The dash is kept with the raw item.
                item.Raw += '-';
                ++I;
            }
            // A range: a member, "-", and a member other than the closing bracket.
            if (item.Kind == TClassItem::TKind::Single && I + 1 < P.size() && P[I] == '-' && P[I + 1] != ']') {
                // Example: [a-f] reads a, the dash and f, and becomes one Range item from a to f.
                const size_t dash = I;
                ++I;
                TClassItem hi = ReadClassItem(t.Items);
                if (hi.Kind == TClassItem::TKind::Single) {
                    // A reversed range such as [z-a] is rejected with the program's own message.
                    if (hi.Lo < item.Lo)
                        throw TRegexError(searchmessages::BadRange);
                    item.Kind = TClassItem::TKind::Range;
                    item.Hi = hi.Lo;
                } else {
                    // [a-\d]: PCRE2 judges it, from the text as written.
                    TClassItem raw;
                    // Example: [a-\d] becomes the raw text a-\d.
                    raw.Kind = TClassItem::TKind::Raw;
                    std::string lo;
                    AppendClassChar(lo, item.Lo);
                    raw.Raw = lo + std::string(P.substr(dash, 1)) + hi.Raw;
                    item = std::move(raw);
                }
            }
            t.Items.push_back(std::move(item));
        }
        Tokens.push_back(std::move(t));
    }

    // One member of a class; \Q...\E pushes its characters straight into items and gives an
    // empty raw item.
    TClassItem ReadClassItem(std::vector<TClassItem> &items)
    {
        TClassItem item;
        // POSIX [:alpha:], collating [.x.] and equivalence [=x=] are copied whole; with no closing
        // pair the [ is read as a plain member below.
        if (P[I] == '[' && I + 1 < P.size() && (P[I + 1] == ':' || P[I + 1] == '.' || P[I + 1] == '=')) {
            const char kind = P[I + 1];
            const std::string closing{kind, ']'};
            size_t end = P.find(closing, I + 2);
            if (end != std::string_view::npos) {
                item.Kind = TClassItem::TKind::Raw;
                item.Raw = std::string(P.substr(I, end + 2 - I));
                I = end + 2;
                return item;
            }
        }
        if (P[I] == '\\') {
            if (I + 1 >= P.size())
                throw TRegexError(searchmessages::EndBackslash);
            char32_t code;
            if (ReadCharacterEscape(code, true)) {
                item.Lo = item.Hi = code;
                return item;
            }
            item.Kind = TClassItem::TKind::Raw;
            const char e = P[I + 1];
            if (e == 'Q') {
                I += 2;
                // Inside a class \Q...\E adds each character as its own Single member and returns
                // an empty raw item, which ReadClass skips.
                ReadQuoted([&items](char32_t ch) {
                    TClassItem q;
                    q.Lo = q.Hi = ch;
                    items.push_back(q);
                });
                return item;
            }
            if (e == 'E') {
                I += 2;
                return item;
            }
            // Escapes with an argument inside a class; \g and \k are not read as such here.
            if (e == 'p' || e == 'P' || e == 'x' || e == 'o' || e == 'N') {
                item.Raw = RawEscapeWithArgument();
                return item;
            }
            // Other escapes such as \d or \w stay raw as their two bytes.
            item.Raw = std::string(P.substr(I, 2));
            I += 2;
            return item;
        }
        item.Lo = item.Hi = NextCode();
        return item;
    }

    // --- writing ---

    void PrepareSynonyms()
    {
        for (const auto &group : *O.Groups) {
            std::vector<std::u32string> words;
            for (const std::string &w : group) {
                // Empty words and words that are not valid UTF-8 are skipped.
                if (w.empty() || !utf8::IsValid(w))
                    continue;
                std::u32string u;
                for (size_t p = 0; p < w.size();)
                    u += utf8::Next(w, p);
                words.push_back(std::move(u));
            }
            // A group with fewer than two usable words offers no alternative and is dropped.
            if (words.size() > 1) {
                // Longer words first, so the alternation prefers the longest.
                std::stable_sort(words.begin(), words.end(),
                                 [](const auto &a, const auto &b) { return a.size() > b.size(); });
                Groups.push_back(std::move(words));
            }
        }
    }

    static char32_t FoldAscii(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

    bool SameCode(char32_t a, char32_t b) const
    {
        // Without match case only ASCII letters are folded when finding a synonym word in the
        // pattern; the compiled pattern itself is caseless, so the matcher handles case in the
        // text.
        return a == b || (!O.MatchCase && FoldAscii(a) == FoldAscii(b));
    }

    void EmitCode(char32_t c, bool fixedLength)
    {
        if (!O.Fuzzy) {
            AppendLiteral(Out, c);
            return;
        }
        const auto singles = fuzzychars::Equivalents(c);
        // Multi-character equivalents change the match length, so none are added inside a
        // look-behind.
        const auto sequences = fixedLength ? std::vector<std::u32string>() : fuzzychars::SequenceEquivalents(c);
        if (singles.empty() && sequences.empty()) {
            AppendLiteral(Out, c);
            return;
        }
        // Output shape: each sequence then |, then c or a class of c with its single equivalents,
        // as in (?:S1|S2|[cE1E2]) or (?:S1|c).
        if (!sequences.empty()) {
            Out += "(?:";
            for (const auto &seq : sequences) {
                for (char32_t s : seq)
                    AppendLiteral(Out, s);
                Out += '|';
            }
        }
        if (singles.empty()) {
            AppendLiteral(Out, c);
        } else {
            Out += '[';
            AppendClassChar(Out, c);
            for (char32_t s : singles)
                AppendClassChar(Out, s);
            Out += ']';
        }
        if (!sequences.empty())
            Out += ')';
    }

    // The literal run [from, to): synonyms and half-width voiced pairs are looked for only
    // inside it.
    void EmitRun(const std::vector<char32_t> &run, bool fixedLength)
    {
        size_t p = 0;
        while (p < run.size()) {
            // Synonyms are tried first at each position, so a synonym word wins over half-width
            // composition.
            if (!fixedLength && !Groups.empty() && EmitSynonymAt(run, p))
                continue;
            if (O.Fuzzy && !fixedLength && p + 1 < run.size()) {
                // When ComposeHalfWidth gives a nonzero code for the two characters, the pair is
                // emitted as that one code with its equivalents.
                if (char32_t full = fuzzychars::ComposeHalfWidth(run[p], run[p + 1])) {
                    EmitCode(full, false);
                    p += 2;
                    continue;
                }
            }
            EmitCode(run[p++], fixedLength);
        }
    }

    bool EmitSynonymAt(const std::vector<char32_t> &run, size_t &p)
    {
        // The longest word found at p across all groups wins; on equal length the first one found
        // stays, because shorter or equal words are skipped.
        size_t bestLength = 0;
        std::vector<const std::u32string *> alternatives;
        for (const auto &group : Groups) {
            for (const auto &word : group) {
                if (word.size() <= bestLength || p + word.size() > run.size())
                    continue;
                bool same = true;
                for (size_t k = 0; k < word.size() && same; ++k)
                    same = SameCode(run[p + k], word[k]);
                if (same) {
                    bestLength = word.size();
                    alternatives.clear();
                    for (const auto &w : group)
                        alternatives.push_back(&w);
                }
            }
        }
        if (!bestLength)
            return false;
        // Example: with the group {colour, color} and the run "colors", "color" matches at 0, so
        // (?:colour|color) is written, p advances by 5 and s follows as a literal.
        Out += "(?:";
        for (size_t k = 0; k < alternatives.size(); ++k) {
            if (k)
                Out += '|';
            for (char32_t c : *alternatives[k])
                EmitCode(c, false);
        }
        Out += ')';
        p += bestLength;
        return true;
    }

    void EmitClass(const TToken &t)
    {
        std::string body;
        std::vector<std::u32string> sequences;
        for (const TClassItem &item : t.Items) {
            switch (item.Kind) {
            case TClassItem::TKind::Raw: body += item.Raw; break;
            case TClassItem::TKind::Single: AppendClassChar(body, item.Lo); break;
            case TClassItem::TKind::Range:
                AppendClassChar(body, item.Lo);
                body += '-';
                AppendClassChar(body, item.Hi);
                break;
            }
            if (!O.Fuzzy || item.Kind == TClassItem::TKind::Raw)
                continue;
            // For a Single item Lo equals Hi, so this gives that one character's equivalents.
            auto eq = fuzzychars::RangeEquivalents(item.Lo, item.Hi);
            for (auto [lo, hi] : eq.Ranges) {
                AppendClassChar(body, lo);
                if (hi != lo) {
                    body += '-';
                    AppendClassChar(body, hi);
                }
            }
            for (auto &seq : eq.Sequences)
                sequences.push_back(std::move(seq));
        }
        // A negated class can only leave out single characters: the pairs stay matchable.
        if (t.Negated || t.FixedLength)
            sequences.clear();
        // In a look-behind the multi-character alternatives are dropped as well, since they would
        // change the match length.
        if (!sequences.empty()) {
            Out += "(?:";
            for (const auto &seq : sequences) {
                for (char32_t s : seq)
                    AppendLiteral(Out, s);
                Out += '|';
            }
        }
        Out += t.Negated ? "[^" : "[";
        Out += body;
        Out += ']';
        if (!sequences.empty())
            Out += ')';
    }

    void Emit()
    {
        // A run of literals lies within one group, so its first literal tells for all.
        std::vector<char32_t> run;
        bool runFixed = false;
        for (size_t k = 0; k < Tokens.size(); ++k) {
            const TToken &t = Tokens[k];
            if (t.Kind == TToken::TKind::Literal) {
                // A quantified literal ends the run and is emitted alone; EmitCode writes it as
                // one unit (a character, a class or a (?:...) group), so the following quantifier
                // covers all of it: "ab+" gives a, then b, then +.
                const bool quantified = k + 1 < Tokens.size() && Tokens[k + 1].Kind == TToken::TKind::Quantifier;
                if (quantified) {
                    // A quantifier binds the last character alone.
                    EmitRun(run, runFixed);
                    run.clear();
                    EmitCode(t.Code, t.FixedLength);
                } else {
                    if (run.empty())
                        runFixed = t.FixedLength;
                    run.push_back(t.Code);
                }
                continue;
            }
            // Any other token ends the current run, which is written before the token.
            EmitRun(run, runFixed);
            run.clear();
            if (t.Kind == TToken::TKind::Class)
                EmitClass(t);
            else
                Out += t.Raw;
        }
        // The literals after the last non-literal token are written here.
        EmitRun(run, runFixed);
    }
};

} // namespace

// Throws TRegexError for invalid UTF-8, a trailing backslash, an unclosed or reversed class range.
std::string RewritePattern(std::string_view pattern, const TRewriteOptions &options)
{
    return TRewriter(pattern, options).Run();
}
