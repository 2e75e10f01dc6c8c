// Arbitrary bytes through the RTF reader of the print settings' header and footer blocks. What
// it reads must survive the writer: written and read again, the same lines come back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rtftext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto lines = ReadRtf(bytes);
    for (const auto &line : lines) {
        if (line.Runs.empty())
            std::abort();
    }
    if (ReadRtf(WriteRtf(lines)) != lines)
        std::abort();
    return 0;
}
