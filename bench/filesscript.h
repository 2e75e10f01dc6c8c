#pragma once

// A script whose [Files] section holds the given number of entries, between a small [Setup]
// and a small [Code]; shared by the benchmarks that parse or show a large section.
#include <string>

inline std::string MakeFilesScript(int entries)
{
    std::string t = "[Setup]\r\nAppName=Bench\r\nAppVersion=1.0\r\n\r\n[Files]\r\n";
    for (int i = 0; i < entries; ++i) {
        const auto n = std::to_string(i);
        t += "Source: \"C:\\Build\\Release\\payload\\folder" + n + "\\file" + n +
             ".dat\"; DestDir: \"{app}\\data\\folder" + n + "\"; Components: main extra; "
             "Flags: ignoreversion recursesubdirs createallsubdirs\r\n";
    }
    t += "\r\n[Code]\r\nprocedure InitializeWizard;\r\nbegin\r\nend;\r\n";
    return t;
}
