#define PCRE2_CODE_UNIT_WIDTH 8
#include "matchcore.h"

#include <pcre2.h>

#include <cstdio>

#include "codeescape.h"
#include "patternrewrite.h"
#include "searchmessages.h"
#include "utf8.h"

// The compiled pattern with what matching it needs. Match data is kept with it (objects are
// used by one thread each), so a search allocates nothing per call.
struct TMatchCORE2::TCompiled {
    pcre2_code *Code = nullptr;
    pcre2_match_data *Data = nullptr;
    // The large JIT stack, made the first time a match needs it.
    mutable pcre2_match_context *Context = nullptr;
    mutable pcre2_jit_stack *Stack = nullptr;
    bool Jit = false;

    TCompiled() = default;
    TCompiled(const TCompiled &) = delete;
    TCompiled &operator=(const TCompiled &) = delete;
    ~TCompiled()
    {
        pcre2_match_data_free(Data);
        pcre2_match_context_free(Context);
        pcre2_jit_stack_free(Stack);
        pcre2_code_free(Code);
    }
};

namespace {

std::string PcreMessage(int code)
{
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "PCRE2 error " + std::to_string(code);
    return reinterpret_cast<const char *>(buffer);
}

// The program's own message where one says the same, else PCRE2's.
std::string CompileMessage(int code)
{
    switch (code) {
    case PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS: return searchmessages::MissingParenthesis;
    case PCRE2_ERROR_MISSING_SQUARE_BRACKET: return searchmessages::MissingBracket;
    case PCRE2_ERROR_UNMATCHED_CLOSING_PARENTHESIS: return searchmessages::ExtraCharacters;
    case PCRE2_ERROR_UNKNOWN_POSIX_CLASS:
    case PCRE2_ERROR_POSIX_CLASS_NOT_IN_CLASS:
    case PCRE2_ERROR_POSIX_NO_SUPPORT_COLLATING: return searchmessages::BadClass;
    case PCRE2_ERROR_CLASS_RANGE_ORDER:
    case PCRE2_ERROR_CLASS_INVALID_RANGE: return searchmessages::BadRange;
    case PCRE2_ERROR_END_BACKSLASH: return searchmessages::EndBackslash;
    default: return PcreMessage(code);
    }
}

} // namespace

TMatchCORE2::TMatchCORE2() = default;
TMatchCORE2::~TMatchCORE2() = default;

void TMatchCORE2::SetRegExp(std::string_view pattern)
{
    Pattern.assign(pattern);
    HasPattern = true;
    Compile();
}

void TMatchCORE2::SetLineSeparator(TLineSeparator separator)
{
    if (Separator == separator)
        return;
    Separator = separator;
    Compile();
}

void TMatchCORE2::SetUseFuzzyCharDic(bool on)
{
    if (Fuzzy == on)
        return;
    Fuzzy = on;
    Compile();
}

void TMatchCORE2::SetUseSynonymDic(bool on)
{
    if (Synonym == on)
        return;
    Synonym = on;
    Compile();
}

void TMatchCORE2::SetMatchCase(bool on)
{
    if (Case == on)
        return;
    Case = on;
    Compile();
}

void TMatchCORE2::SetSynonyms(std::vector<std::vector<std::string>> groups)
{
    SynonymGroups = std::move(groups);
    if (Synonym)
        Compile();
}

void TMatchCORE2::Compile()
{
    Code.reset();
    Rewritten.clear();
    // Nothing set yet: nothing to compile (an empty pattern set on purpose matches everywhere).
    if (!HasPattern)
        return;
    TRewriteOptions options;
    options.Fuzzy = Fuzzy;
    options.Synonym = Synonym;
    options.MatchCase = Case;
    options.Groups = &SynonymGroups;
    Rewritten = RewritePattern(Pattern, options);

    auto compiled = std::make_shared<TCompiled>();
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, Separator == TLineSeparator::CrLf ? PCRE2_NEWLINE_ANYCRLF : PCRE2_NEWLINE_LF);
    // Invalid UTF-8 in a text is matched around, never checked in full at each call: a check
    // per call would make a search through many matches quadratic.
    // The empty line after a final line end is a line of the editor too: ^ holds there.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX;
    if (!Case)
        flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    compiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Rewritten.data()), Rewritten.size(), flags,
                                   &error, &errorOffset, context);
    pcre2_compile_context_free(context);
    if (!compiled->Code)
        throw TRegexError(CompileMessage(error));
    compiled->Jit = pcre2_jit_compile(compiled->Code, PCRE2_JIT_COMPLETE) == 0;
    compiled->Data = pcre2_match_data_create_from_pattern(compiled->Code, nullptr);
    Code = std::move(compiled);
}

std::string TMatchCORE2::ExpandReplacement(std::string_view text)
{
    if (utf8::FirstInvalid(text) != std::string_view::npos)
        throw TRegexError(searchmessages::BadCharacter);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t next = text.find('\\', i);
        if (next == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, next - i));
        i = next + 1;
        if (i >= text.size())
            throw TRegexError(searchmessages::EndBackslash);
        switch (text[i]) {
        case 'b': out += '\b'; ++i; break;
        case 'n': out += '\n'; ++i; break;
        case 'r': out += '\r'; ++i; break;
        case 't': out += '\t'; ++i; break;
        case 'x': utf8::Append(out, codeescape::ReadHex(text, i)); break;
        default:
            if (codeescape::IsOctalDigit(text[i])) {
                utf8::Append(out, codeescape::ReadOctal(text, i));
            } else {
                // Any other character stands for itself.
                const size_t start = i;
                utf8::Next(text, i);
                out.append(text.substr(start, i - start));
            }
            break;
        }
    }
    return out;
}

std::string TMatchCORE2::QuoteLiteral(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Every ASCII character but letters and digits is escaped: a backslash before it is
        // always the character itself (digits after one would read as octal).
        if (u < 0x80 && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            if (u < 0x20 || u == 0x7F) {
                // Braced, so that hex digits after it are not read into the code.
                char code[8];
                std::snprintf(code, sizeof code, "\\x{%x}", u);
                out += code;
                continue;
            }
            out += '\\';
        }
        out += c;
    }
    return out;
}

std::pair<int, int> TSecondAWKStr::Match(std::string_view text) const
{
    size_t start = 0, end = 0;
    if (!MatchFrom(text, 0, start, end))
        return {0, 0};
    return {static_cast<int>(start) + 1, static_cast<int>(end - start)};
}

bool TSecondAWKStr::MatchFrom(std::string_view text, size_t start, size_t &matchStart, size_t &matchEnd) const
{
    if (!Code || start > text.size())
        return false;
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    int rc;
    if (Code->Jit) {
        // The JIT's own entry skips the checks pcre2_match makes on every call. It starts on
        // the default stack; a deep pattern (a repeated group over a long line) that runs out
        // of it is matched again on a large stack of its own, made on first need.
        rc = pcre2_jit_match(Code->Code, subject, text.size(), start, 0, Code->Data, nullptr);
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
            if (!Code->Context) {
                Code->Stack = pcre2_jit_stack_create(32 * 1024, 64 * 1024 * 1024, nullptr);
                Code->Context = pcre2_match_context_create(nullptr);
                pcre2_jit_stack_assign(Code->Context, nullptr, Code->Stack);
            }
            rc = pcre2_jit_match(Code->Code, subject, text.size(), start, 0, Code->Data, Code->Context);
        }
    } else {
        rc = pcre2_match(Code->Code, subject, text.size(), start, 0, Code->Data, nullptr);
    }
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    if (rc < 0)
        throw TRegexError(PcreMessage(rc));
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(Code->Data);
    matchStart = ovector[0];
    matchEnd = ovector[1];
    // \K in a look-ahead can put the end before the start; the match is then empty.
    if (matchEnd < matchStart)
        matchEnd = matchStart;
    return true;
}
