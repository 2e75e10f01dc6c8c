#include "codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <vector>

#include "utf8.h"

namespace {

inline iconv_t InvalidCd()
{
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
            if (entry.To == to && entry.From == from) {
                iconv(entry.Cd, nullptr, nullptr, nullptr, nullptr); // reset shift state
                return entry.Cd;
            }
        }
        iconv_t cd = iconv_open(to, from);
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

thread_local TIconvCache g_iconvCache;

// Runs iconv over the input straight into out; on a bad sequence calls onBad (which may
// append to out and returns the number of input bytes to skip, 0 to give up). Returns false
// when given up.
template <typename OnBad>
bool Convert(iconv_t cd, std::string_view input, std::string &out, OnBad onBad)
{
    char *in = const_cast<char *>(input.data());
    size_t inLeft = input.size();
    size_t used = out.size();
    out.resize(used + input.size() * 2 + 16);
    while (true) {
        char *outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t rc = iconv(cd, inLeft > 0 ? &in : nullptr, inLeft > 0 ? &inLeft : nullptr,
                                &outPtr, &outLeft);
        const int code = errno;
        used = static_cast<size_t>(outPtr - out.data());
        if (rc != static_cast<size_t>(-1) && inLeft == 0) {
            // Flush any final shift sequence.
            outPtr = out.data() + used;
            outLeft = out.size() - used;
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
        // EILSEQ, or EINVAL for a sequence cut off at the end.
        out.resize(used);
        const size_t skip = onBad(out, inLeft);
        used = out.size();
        if (skip == 0)
            return false;
        in += skip;
        inLeft -= skip;
        out.resize(used + inLeft * 2 + 16);
        if (inLeft == 0) {
            out.resize(used);
            return true;
        }
    }
}

} // namespace

std::string DecodeCodePage(std::string_view bytes, const char *charset, size_t *firstInvalid)
{
    std::string out;
    size_t invalid = std::string_view::npos;
    iconv_t cd = g_iconvCache.Get("UTF-8", charset);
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
    if (!Convert(cd, text, out, [](std::string &, size_t) -> size_t { return 0; }))
        return std::nullopt;
    return out;
}
