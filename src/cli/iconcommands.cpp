/*
 * Adds the icons verb, which loads an icon file through LoadIcons and lists its icons.
 */
#include <ostream>

#include "clicommand.h"
#include "winicons.h"

namespace {

// One line per icon in the viewer's order: its index, a TAB, and the sizes of its images.
int Icons(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 1) {
        err << "usage: tessarin-cli icons FILE\n";
        return cliUsageError;
    }
    std::string error;
    const auto file = LoadIcons(args[0], error);
    if (!file) {
        err << "tessarin-cli: " << args[0] << ": " << error << '\n';
        return cliFileError;
    }
    // Image sizes print as WIDTHxHEIGHT, separated by single spaces; e.g. icon 0 with 16x16 and
    // 32x32 images prints "0", a TAB, then "16x16 32x32".
    for (std::size_t index = 0; index < file->Icons.size(); ++index) {
        out << index << '\t';
        const char *separator = "";
        for (const TIconImage &image : file->Icons[index].Images) {
            out << separator << image.Width << 'x' << image.Height;
            separator = " ";
        }
        out << '\n';
    }
    return cliOk;
}

constexpr TCliCommand kCommands[] = {
    {"icons", "FILE", Icons},
};

} // namespace

std::span<const TCliCommand> IconCommands()
{
    return kCommands;
}
