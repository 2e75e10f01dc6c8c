// Arbitrary bytes as an icon file or a program: the reader must give icons whose images lie
// inside the bytes, or a reason, and wrapping an image as an .ico must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "winicons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string error;
    const auto file = ReadIcons(std::string(reinterpret_cast<const char *>(data), size), error);
    if (!file) {
        if (error.empty())
            std::abort();
        return 0;
    }
    for (const TIconGroup &icon : file->Icons)
        for (const TIconImage &image : icon.Images) {
            if (image.Offset > size || image.Size > size - image.Offset || image.Size == 0)
                std::abort();
            if (image.Width < 1 || image.Width > 256 || image.Height < 1 || image.Height > 256)
                std::abort();
            std::string again;
            const auto wrapped = ReadIcons(SingleImageIco(image, file->Data(image)), again);
            if (!wrapped || wrapped->Icons.size() != 1 || wrapped->Icons[0].Images.size() != 1 ||
                wrapped->Data(wrapped->Icons[0].Images[0]) != file->Data(image))
                std::abort();
        }
    return 0;
}
