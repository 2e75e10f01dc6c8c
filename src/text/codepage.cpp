/*
 * Converts between UTF-8 and named charsets with iconv, keeping descriptors per thread in
 * TIconvCache. DecodeCodePage puts a replacement character for each bad byte, and EncodeCodePage
 * gives nothing at the first character it cannot convert. DecodeCodePageHolding turns undecodable
 * bytes into held bytes in the text, and EncodeCodePageReleasing writes each held byte back as its
 * raw value, converting the text between them. Single-byte charsets go through SingleByteTable
 * character by character. Convert is the shared loop that grows the output and hands bad input to
 * a callback.
 */
#include "codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <unordered_map>
#include <vector>

#include "heldbytes.h"
#include "utf8.h"

namespace {

inline iconv_t InvalidCd()
{
    // This is the error value iconv_open returns.
    return reinterpret_cast<iconv_t>(-1);
}

// iconv descriptors are costly to open and must not be shared between threads, so each
// thread keeps the few it uses.
class TIconvCache
{
public:
    ~TIconvCache()
    {
        for (auto &entry : m_entries)
            iconv_close(entry.Cd);
    }

    iconv_t Get(const char *to, const char *from)
    {
        for (auto &entry : m_entries) {
            // Names are compared by content, so the same charset passed through different pointers
            // hits one entry.
            if (entry.To == to && entry.From == from) {
                // A reused descriptor may still hold shift state from a conversion that stopped
                // midway, so it is reset before each hand-out.
                iconv(entry.Cd, nullptr, nullptr, nullptr, nullptr); // reset shift state
                return entry.Cd;
            }
        }
        iconv_t cd = iconv_open(to, from);
        // A failed open is not cached, so an unknown charset tries iconv_open again on every call.
        if (cd == InvalidCd())
            return cd;
        m_entries.push_back({to, from, cd});
        return cd;
    }

private:
    struct TEntry
    {
        std::string To;
        std::string From;
        iconv_t Cd;
    };
    std::vector<TEntry> m_entries;
};

// Each thread's cache is destroyed when that thread exits, which closes its descriptors.
thread_local TIconvCache g_iconvCache;

// Runs iconv over the input straight into out; on a bad sequence calls onBad (which may
// append to the string it is given, what then goes into out, and returns the number of
// input bytes to skip, 0 to give up). Returns false when given up.
template <typename OnBad>
bool Convert(iconv_t cd, std::string_view input, std::string &out, OnBad onBad)
{
    char *in = const_cast<char *>(input.data());
    size_t inLeft = input.size();
    size_t used = out.size();
    // Room starts at twice the input plus 16 bytes after what out already held. For example, 100
    // input bytes make room for 216, and E2BIG doubles the whole string.
    out.resize(used + input.size() * 2 + 16);
    while (true) {
        char *outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        // Empty input takes the null form, which only flushes the shift state.
        const size_t rc = iconv(cd, inLeft > 0 ? &in : nullptr, inLeft > 0 ? &inLeft : nullptr,
                                &outPtr, &outLeft);
        const int code = errno;
        // used follows outPtr even after an error, so the text converted before the error is kept.
        used = static_cast<size_t>(outPtr - out.data());
        if (rc != static_cast<size_t>(-1) && inLeft == 0) {
            // Flush any final shift sequence.
            outPtr = out.data() + used;
            outLeft = out.size() - used;
            // Only E2BIG retries the flush, with 16 more bytes. Any other outcome ends as success.
            if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1) && errno == E2BIG) {
                out.resize(out.size() + 16);
                continue;
            }
            used = static_cast<size_t>(outPtr - out.data());
            out.resize(used);
            return true;
        }
        if (rc != static_cast<size_t>(-1))
            continue;
        if (code == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ, or EINVAL for a sequence cut off at the end. The room after used stays:
        // making it again would clear it anew for every bad byte of a file.
        std::string replacement;
        // The bad sequence starts at input.size() - inLeft, which is how the callbacks find its
        // offset.
        const size_t skip = onBad(replacement, inLeft);
        if (skip == 0) {
            // On giving up, out keeps only what was converted before the bad sequence.
            out.resize(used);
            return false;
        }
        // Growth covers the replacement plus 16 bytes of working room for the next iconv call.
        if (out.size() - used < replacement.size() + 16)
            out.resize(out.size() * 2 + replacement.size() + 16);
        std::memcpy(out.data() + used, replacement.data(), replacement.size());
        used += replacement.size();
        in += skip;
        inLeft -= skip;
        // The skipped bytes were the last of the input, so out is cut to what was written.
        if (inLeft == 0) {
            out.resize(used);
            return true;
        }
    }
}

// The characters of a single-byte code page, byte by byte, and the way back. Built once per
// thread and charset by decoding each byte alone.
struct TSingleByteTable
{
    // Indexed by byte value; each entry is that byte's UTF-8 text.
    std::array<std::string, 256> Decoded; // empty: the byte has no character
    // Holds only bytes that decode to exactly one code point. When two bytes give the same code
    // point, emplace keeps the lower byte.
    std::unordered_map<char32_t, unsigned char> Encoded;
};

// Nothing for a charset with multi-byte characters (a byte alone is an incomplete sequence)
// or one iconv does not know.
const TSingleByteTable *SingleByteTable(const char *charset)
{
    // Results are cached per thread by charset name, failures included: a null table is stored, so
    // a multi-byte or unknown charset is not probed again.
    thread_local std::vector<std::pair<std::string, std::unique_ptr<TSingleByteTable>>> tables;
    for (const auto &[name, table] : tables) {
        if (name == charset)
            return table.get();
    }
    auto table = std::make_unique<TSingleByteTable>();
    iconv_t cd = g_iconvCache.Get("UTF-8", charset);
    bool single = cd != InvalidCd();
    for (int b = 0; single && b < 256; ++b) {
        // Each byte is decoded from the initial state, so no state left by the previous byte
        // affects it.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char byte = static_cast<char>(b);
        char *in = &byte;
        size_t inLeft = 1;
        char buffer[32];
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
            // EILSEQ means the byte has no character and leaves its slot empty. EINVAL or any
            // other error marks the charset as not single-byte.
            if (errno != EILSEQ)
                single = false;
            continue;
        }
        // Flush what a composing converter holds back.
        if (iconv(cd, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) {
            single = false;
            continue;
        }
        std::string decoded(buffer, static_cast<size_t>(out - buffer));
        size_t pos = 0;
        // A byte that decodes to nothing, or to invalid UTF-8, also rules the charset out.
        if (decoded.empty() || !utf8::IsValid(decoded)) {
            single = false;
            continue;
        }
        const char32_t code = utf8::Next(decoded, pos);
        // A byte that decodes to several code points keeps its Decoded text but gets no entry for
        // the way back.
        if (pos == decoded.size())
            table->Encoded.emplace(code, static_cast<unsigned char>(b));
        table->Decoded[static_cast<size_t>(b)] = std::move(decoded);
    }
    // Leaves the shared descriptor in its initial state after the probing.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (!single)
        table.reset();
    tables.emplace_back(charset, std::move(table));
    return tables.back().second.get();
}

} // namespace

std::string DecodeCodePage(std::string_view bytes, const char *charset, size_t *firstInvalid)
{
    std::string out;
    size_t invalid = std::string_view::npos;
    iconv_t cd = g_iconvCache.Get("UTF-8", charset);
    // Without iconv support for the charset, ASCII passes through and every other byte becomes one
    // replacement character.
    if (cd == InvalidCd()) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (static_cast<unsigned char>(bytes[i]) < 0x80) {
                out += bytes[i];
            } else {
                out += utf8::Replacement;
                invalid = std::min(invalid, i);
            }
        }
    } else {
        // Each bad byte costs one replacement and a one-byte skip. For example, a two-byte
        // sequence cut off at the end gives two replacements.
        Convert(cd, bytes, out, [&](std::string &o, size_t inLeft) -> size_t {
            o += utf8::Replacement;
            invalid = std::min(invalid, bytes.size() - inLeft);
            return 1;
        });
    }
    if (firstInvalid)
        *firstInvalid = invalid;
    return out;
}

std::optional<std::string> EncodeCodePage(std::string_view text, const char *charset)
{
    iconv_t cd = g_iconvCache.Get(charset, "UTF-8");
    if (cd == InvalidCd())
        return std::nullopt;
    std::string out;
    // A callback returning 0 makes the first character that cannot be converted fail the whole
    // call.
    if (!Convert(cd, text, out, [](std::string &, size_t) -> size_t { return 0; }))
        return std::nullopt;
    return out;
}

std::string DecodeCodePageHolding(std::string_view bytes, const char *charset, size_t *firstHeld, size_t *heldCount)
{
    size_t held = std::string_view::npos;
    size_t count = 0;
    std::string out;
    if (std::strcmp(charset, "UTF-8") == 0) {
        // UTF-8 needs no iconv: HoldInvalidUtf8 keeps valid sequences and holds the rest.
        out = HoldInvalidUtf8(bytes, &held, &count);
    } else if (const TSingleByteTable *table = SingleByteTable(charset)) {
        out.reserve(bytes.size() + bytes.size() / 2);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            const std::string &decoded = table->Decoded[b];
            // An ASCII byte is copied raw when the table has no character for it or maps it to
            // itself. For example, 0x41 decoding to "A" is copied as 0x41.
            if (b < 0x80 && (decoded.empty() || (decoded.size() == 1 && decoded[0] == static_cast<char>(b)))) {
                out += static_cast<char>(b);
            } else if (!decoded.empty()) {
                out += decoded;
            } else {
                // held records the earliest held offset, and count the total number of held bytes.
                held = std::min(held, i);
                ++count;
                AppendHeldByte(out, b);
            }
        }
    } else if (iconv_t cd = g_iconvCache.Get("UTF-8", charset); cd != InvalidCd()) {
        // Other charsets go through iconv. A bad byte is held and skipped on its own, so decoding
        // resumes at the very next byte.
        Convert(cd, bytes, out, [&](std::string &o, size_t inLeft) -> size_t {
            const size_t at = bytes.size() - inLeft;
            const auto b = static_cast<unsigned char>(bytes[at]);
            if (b < 0x80) {
                // ASCII is itself in every page the program keeps files in.
                o += static_cast<char>(b);
                return 1;
            }
            held = std::min(held, at);
            ++count;
            AppendHeldByte(o, b);
            return 1;
        });
    } else {
        // For a charset iconv does not know, ASCII passes through and each high byte is held.
        for (size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b < 0x80) {
                out += static_cast<char>(b);
            } else {
                held = std::min(held, i);
                ++count;
                AppendHeldByte(out, b);
            }
        }
    }
    if (firstHeld)
        *firstHeld = held;
    if (heldCount)
        *heldCount = count;
    return out;
}

std::optional<std::string> EncodeCodePageReleasing(std::string_view text, const char *charset, size_t *failedAt)
{
    auto fail = [&](size_t at) -> std::optional<std::string> {
        if (failedAt)
            *failedAt = at;
        return std::nullopt;
    };
    // For UTF-8 there is no table or descriptor: its runs are validated and copied instead of
    // converted.
    const bool utf8Charset = std::strcmp(charset, "UTF-8") == 0;
    const TSingleByteTable *table = utf8Charset ? nullptr : SingleByteTable(charset);
    iconv_t cd = utf8Charset ? InvalidCd() : g_iconvCache.Get(charset, "UTF-8");
    if (!utf8Charset && cd == InvalidCd())
        return fail(0);
    std::string out;
    out.reserve(text.size());
    // A run of text between held bytes, through iconv.
    auto encodeRun = [&](size_t start, size_t end) -> bool {
        // A failure stores the absolute offset in text, start plus the offset inside the run.
        const std::string_view run = text.substr(start, end - start);
        if (utf8Charset) {
            const size_t bad = utf8::FirstInvalid(run);
            if (bad != std::string_view::npos) {
                fail(start + bad);
                return false;
            }
            out.append(run);
            return true;
        }
        // Each run starts from the initial shift state.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t badAt = 0;
        const bool ok = Convert(cd, run, out, [&](std::string &, size_t inLeft) -> size_t {
            badAt = run.size() - inLeft;
            return 0;
        });
        if (!ok)
            fail(start + badAt);
        return ok;
    };
    size_t pos = 0;
    size_t runStart = 0;
    while (pos < text.size()) {
        const auto b = static_cast<unsigned char>(text[pos]);
        // ASCII stays in the current run; only high bytes can end a run.
        if (b < 0x80) {
            ++pos;
            continue;
        }
        // A held byte flushes the run before it and is written back as its original value. For
        // example, "ab", a held 0x81 and then "c" give the runs "ab" and "c" around the raw byte
        // 0x81.
        if (HeldByteAt(text, pos)) {
            if (runStart < pos && !encodeRun(runStart, pos))
                return std::nullopt;
            size_t next = pos;
            out += static_cast<char>(HeldByteValue(utf8::Next(text, next)));
            pos = runStart = next;
            continue;
        }
        if (table) {
            // Character by character through the table, so that an accent stays its own byte.
            const size_t length = utf8::SequenceLength(text, pos);
            // A length of 0 means an invalid sequence at pos, and the call fails at that offset.
            if (length == 0)
                return fail(pos);
            size_t next = pos;
            const auto found = table->Encoded.find(utf8::Next(text, next));
            // A character the table lacks stays in the run and is left for iconv to convert or
            // reject.
            if (found != table->Encoded.end()) {
                if (runStart < pos && !encodeRun(runStart, pos))
                    return std::nullopt;
                out += static_cast<char>(found->second);
                runStart = next;
            }
            pos = next;
            continue;
        }
        // Without a table, high bytes advance one at a time and stay in the run.
        ++pos;
    }
    // The run after the last held or table-mapped character is converted here.
    if (runStart < text.size() && !encodeRun(runStart, text.size()))
        return std::nullopt;
    return out;
}
