/*
 * Runs iconv by itself to give reference results. IconvConvert converts a whole text in one call
 * and gives nothing on any failure. IconvDecodeEach decodes into UTF-8 past failures, writing a
 * caller-chosen replacement for each byte that does not decode.
 */
#include "testiconv.h"

#include <cerrno>
#include <iconv.h>

std::optional<std::string> IconvConvert(std::string_view text, const char *from, const char *to)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // The buffer allows four output bytes per input byte plus 16. A conversion that needs more
    // fails with E2BIG and gives nothing.
    std::string out(text.size() * 4 + 16, '\0');
    char *in = const_cast<char *>(text.data());
    size_t inLeft = text.size();
    char *outPtr = out.data();
    size_t outLeft = out.size();
    // The second call has no input and writes the closing shift sequence of a stateful target; &&
    // skips it when the first call failed.
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)
        && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string IconvDecodeEach(std::string_view bytes, const char *charset, std::string (*replace)(unsigned char byte))
{
    iconv_t cd = iconv_open("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<unknown charset>";
    std::string result;
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char buffer[4096];
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        // errno is saved at once, before append can change it, and only counts when rc is -1.
        const int code = errno;
        result.append(buffer, static_cast<size_t>(out - buffer));
        // E2BIG only means the buffer is full, so the loop goes on. Any other error replaces the
        // byte at in, steps past it and resets the converter's shift state.
        if (rc == static_cast<size_t>(-1) && code != E2BIG) {
            result += replace(static_cast<unsigned char>(*in));
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char buffer[64];
    char *out = buffer;
    size_t outLeft = sizeof buffer;
    // Writes whatever shift sequence the converter still owes at the end.
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    result.append(buffer, static_cast<size_t>(out - buffer));
    iconv_close(cd);
    return result;
}
