# Turns a file into a C++ source whose function returns its bytes, so that a library without
# Qt resources can carry a data file. Run as a script:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<name> -P EmbedTextFile.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line keep the generated file readable in a diff or a debugger.
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated from ${name} at build time; edit that file instead.
#include <string_view>

namespace {
// A trailing zero keeps the array legal when the file is empty.
const unsigned char kBytes[] = {
    ${bytes}0x00};
} // namespace

std::string_view ${FUNCTION}()
{
    return {reinterpret_cast<const char *>(kBytes), ${size}};
}
")
# Only a changed file touches the output, so that an unchanged table rebuilds nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
