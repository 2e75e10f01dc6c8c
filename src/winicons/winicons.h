#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One image of an icon as the icon's directory describes it. Its bytes (a PNG file or a
// bitmap: BITMAPINFOHEADER, colours, pixels and mask) lie at Offset in the file's bytes.
struct TIconImage
{
    int Width = 0;  // 1 to 256 (the directory stores 256 as 0)
    int Height = 0;
    int ColorCount = 0;
    int Planes = 0;
    int BitCount = 0;
    std::size_t Offset = 0;
    std::size_t Size = 0;
};

// One icon: its images in the order of its directory. Images whose bytes are missing or lie
// outside the file are left out, so an icon can hold none.
struct TIconGroup
{
    std::vector<TIconImage> Images;
};

// The icons of a file, numbered from 0 as Windows numbers them (IconIndex): an .ico file holds
// one, a program the RT_GROUP_ICON resources in the order its resource directory stores them.
struct TIconFile
{
    std::string Bytes;
    std::vector<TIconGroup> Icons;

    std::string_view Data(const TIconImage &image) const
    {
        return std::string_view(Bytes).substr(image.Offset, image.Size);
    }
};

// The largest file looked at: programs with many resources run to some tens of megabytes.
inline constexpr std::uint64_t MaxIconFileBytes = 256ull * 1024 * 1024;

// Reads the icons of an .ico file or a PE32/PE32+ program from its bytes. A file that is
// neither, or whose structure is damaged, gives nothing and error holds the reason, in
// Japanese for the user.
std::optional<TIconFile> ReadIcons(std::string bytes, std::string &error);
// The same from a file; a file that cannot be read gives its reason too.
std::optional<TIconFile> LoadIcons(const std::string &path, std::string &error);

// Whether an image's bytes are a PNG file (otherwise they are a bitmap).
bool IsPngImage(std::string_view data);
// A bitmap image wrapped as an .ico file of one image, the form decoders of .ico files take.
std::string SingleImageIco(const TIconImage &image, std::string_view data);
