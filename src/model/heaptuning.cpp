/*
 * Raises the C library's malloc trim threshold and top pad where malloc.h defines them; elsewhere
 * it does nothing.
 */
#include "heaptuning.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void TuneHeapForParsing()
{
#if defined(M_TRIM_THRESHOLD) && defined(M_TOP_PAD)
    constexpr int kTrimThreshold = 256 * 1024 * 1024;
    constexpr int kTopPad = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_TOP_PAD, kTopPad);
#endif
}
