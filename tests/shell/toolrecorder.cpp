// A user tool for tests: records its working folder and arguments (each followed by a NUL)
// into the file TESSARIN_TOOL_RECORD names, if set, and then does what its options say:
//   --print   print one UTF-8 line and one CP932 line
//   --wait    stay until killed (a tool whose capture the close query ends)
//   --sleep=N wait N milliseconds, then end
// The record is written to a temporary name and renamed, so that a test sees it whole.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (const char *record = std::getenv("TESSARIN_TOOL_RECORD"); record && *record) {
        char folder[4096] = {};
        if (!::getcwd(folder, sizeof folder))
            folder[0] = '\0';
        const std::string temporary = std::string(record) + ".part";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << folder << '\0';
            for (int i = 1; i < argc; ++i)
                out << argv[i] << '\0';
        }
        std::rename(temporary.c_str(), record);
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print") == 0) {
            std::fputs("UTF-8の行\n", stdout);
            // シフトJISの行 in CP932
            std::fputs("\x83\x56\x83\x74\x83\x67JIS\x82\xcc\x8d\x73\r\n", stdout);
            std::fflush(stdout);
        } else if (std::strcmp(argv[i], "--wait") == 0) {
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        } else if (std::strncmp(argv[i], "--sleep=", 8) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[i] + 8)));
        }
    }
    return 0;
}
