// BackupDocument of a 10 MB script to two places (beside the file and BackUp), against a
// plain copy with the same durability to the same two folders: copy, fsync, link.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "appsettings.h"
#include "backupplan.h"
#include "ratioreporter.h"

namespace {

namespace fs = std::filesystem;

struct TBenchFolder
{
    fs::path Root;
    std::string Script;
    std::string BackUp;

    TBenchFolder()
    {
        // mkdtemp fills in the trailing XXXXXX of pattern in place, so it needs the string's
        // writable buffer; Root takes the name it returns.
        std::string pattern = (fs::temp_directory_path() / "tessarin-backupbench-XXXXXX").string();
        Root = ::mkdtemp(pattern.data());
        Script = (Root / "Setup.iss").string();
        BackUp = (Root / "BackUp").string();
        fs::create_directories(BackUp);
        // 10 MB of script lines.
        std::string text;
        // The loop stops at the first line that brings the text to 10 MiB (10,485,760 bytes) or
        // more, so the script ends up slightly larger than that.
        for (int i = 0; text.size() < 10u * 1024 * 1024; ++i)
            text += "Source: \"files\\file" + std::to_string(i) + ".dll\"; DestDir: \"{app}\"; Flags: ignoreversion\r\n";
        std::FILE *file = std::fopen(Script.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    ~TBenchFolder() { fs::remove_all(Root); }

    // Removes what an iteration made, so that the next one stores under free names again.
    void Clear() const
    {
        // Only regular files other than the script are removed from Root, so the BackUp folder
        // itself survives and is then emptied below.
        for (const auto &entry : fs::directory_iterator(Root))
            if (entry.is_regular_file() && entry.path().string() != Script)
                fs::remove(entry.path());
        for (const auto &entry : fs::directory_iterator(BackUp))
            fs::remove(entry.path());
    }
};

// A function-local static is built on first use and shared by both benchmarks; its destructor
// removes the whole tree at exit.
TBenchFolder &Folder()
{
    static TBenchFolder folder;
    return folder;
}

void BM_BackupDocument(benchmark::State &state)
{
    TAppSettings settings;
    settings.BKTypeTime = false;
    settings.BKTypeRand = false;
    settings.BKPointFileDir = true;
    settings.BKPointroDir = true;
    settings.BKPointGomibako = false;
    // With these flags the plan is expected to give exactly two outcomes, both Stored, which the
    // loop checks on every iteration.
    const TBackupPlan plan(settings, Folder().BackUp);
    TBackupDocument document;
    document.FileName = Folder().Script;
    for (auto _ : state) {
        const auto outcomes = plan.Backup(document);
        if (outcomes.size() != 2 || outcomes[0].Result != TBackupOutcome::Stored ||
            outcomes[1].Result != TBackupOutcome::Stored)
            state.SkipWithError("backup not stored");
        // Clearing is untimed; without it the next backup would find its names already taken.
        state.PauseTiming();
        Folder().Clear();
        state.ResumeTiming();
    }
}
// Real time is measured because fsync waits on the disk, not the CPU.
BENCHMARK(BM_BackupDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes the plainest durable way: a temporary file, the kernel's copy, fsync, link.
void PlainCopy(const std::string &source, const std::string &folder, const std::string &name)
{
    const int in = ::open(source.c_str(), O_RDONLY);
    std::string temporary = folder + "/tmpXXXXXX";
    const int out = ::mkstemp(temporary.data());
    // Each call copies up to 1 GiB from the current file positions; the loop ends when a call
    // returns 0 at end of file or -1 on error.
    while (::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0) > 0) {
    }
    ::fsync(out);
    ::close(out);
    ::close(in);
    ::link(temporary.c_str(), (folder + "/" + name).c_str());
    ::unlink(temporary.c_str());
}

void BM_PlainCopy(benchmark::State &state)
{
    for (auto _ : state) {
        // Two copies match the two places the backup stores to.
        PlainCopy(Folder().Script, Folder().Root.string(), "Setup.bak");
        PlainCopy(Folder().Script, Folder().BackUp, "Setup.bak");
        state.PauseTiming();
        Folder().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BackupDocument, 10 MB to two places, against a plain durable copy", "BM_BackupDocument",
                        "BM_PlainCopy", "at most 1.3x");
    benchmark::Shutdown();
    return 0;
}
