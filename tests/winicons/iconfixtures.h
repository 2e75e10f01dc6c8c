#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Icon files and PE programs built in memory, byte for byte as Windows' tools lay them out,
// for the tests of the icon reader, the command line and the icon viewer.

// A 32-bit bitmap image (BITMAPINFOHEADER, pixels bottom-up, mask) filled with one colour.
std::string BitmapImage(int width, int height, std::uint32_t argb);
// A PNG file of one colour (uncompressed deflate blocks).
std::string PngImage(int width, int height, std::uint32_t argb);

struct TFixtureImage
{
    int Width = 32; // 256 is stored as 0
    int Height = 32;
    std::string Data;
    int BitCount = 32;
};

// An .ico file holding the images in order.
std::string IcoFile(const std::vector<TFixtureImage> &images);

struct TFixtureGroup
{
    std::string Name;        // a named group when not empty, else numbered by Id
    std::uint16_t Id = 0;
    std::vector<std::uint16_t> ImageIds; // RT_ICON ids; a missing one is listed as 16x16
    // When not empty, the group has a second language (after the first) naming these.
    std::vector<std::uint16_t> SecondLanguageIds;
};

struct TFixtureProgram
{
    bool Pe32Plus = false;
    // Stored in this order; a linker puts the named ones first.
    std::vector<TFixtureGroup> Groups;
    std::vector<std::pair<std::uint16_t, TFixtureImage>> Images; // RT_ICON resources
};

// A program with one section ".rsrc" holding the resources; places of its parts for tests
// that damage it.
struct TFixtureBytes
{
    std::string Bytes;
    std::size_t ResourceOffset = 0;   // file offset of the root directory
    std::size_t GroupTypeDirectory = 0; // offset of the RT_GROUP_ICON directory from the root
    std::size_t FirstImageData = 0;   // file offset of the first RT_ICON's bytes
};
TFixtureBytes ProgramFile(const TFixtureProgram &program);

void PutU16At(std::string &bytes, std::size_t offset, std::uint16_t value);
void PutU32At(std::string &bytes, std::size_t offset, std::uint32_t value);
