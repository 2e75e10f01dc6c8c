/*
 * Strips a UTF-8 mark and keeps valid UTF-8, or UTF-8 cut short at its end (sanitized), before
 * falling back to CP932.
 */
#include "textdecode.h"

#include "codepage.h"
#include "utf8.h"

std::string DecodeUtf8OrShiftJis(std::string_view bytes)
{
    if (utf8::HasBom(bytes))
        bytes.remove_prefix(utf8::Bom.size());
    if (utf8::IsValid(bytes))
        return std::string(bytes);
    if (utf8::TruncatedTail(bytes) > 0)
        return utf8::Sanitize(bytes);
    return DecodeCodePage(bytes, "CP932");
}
