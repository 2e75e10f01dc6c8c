// Highlighting a large script: a 10 MB script whose second half is a [Code] section,
// scanned line by line with the section switch, against a pass that only splits it into
// lines. The counter "xSplit" is the ratio of the two.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "scripthighlighter.h"
#include "textlines.h"

namespace {

// Each half is 5 MiB. The script part grows until the text reaches 5,242,880 bytes, and then the
// [Code] part grows until it reaches 10,485,760.
constexpr size_t HalfSize = 5 * 1024 * 1024;

// The block mixes section headers, multibyte UTF-8 text, constants, comments and a preprocessor
// line. The empty last entry puts a blank line between repetitions.
const char *const ScriptBlock[] = {
    "[Setup]",
    "AppName=サンプル アプリケーション",
    "AppVersion=1.2.3",
    "DefaultDirName={autopf}\\Sample",
    "OutputBaseFilename=setup-{#AppVersion}",
    "; 日本語のコメント",
    "#define AppVersion \"1.2.3\"",
    "[Files]",
    "Source: \"bin\\app.exe\"; DestDir: \"{app}\"; Flags: ignoreversion restartreplace",
    "Source: \"{#SrcDir}\\*.dll\"; DestDir: \"{app}\\lib\"; Flags: ignoreversion recursesubdirs; Components: main",
    "[Registry]",
    "Root: HKLM; Subkey: \"Software\\Sample\"; ValueType: string; ValueName: \"Path\"; ValueData: \"{app}\"",
    "[Run]",
    "Filename: \"{app}\\app.exe\"; Description: \"{cm:LaunchProgram,Sample}\"; Flags: nowait postinstall skipifsilent",
    "[Icons]",
    "Name: \"{group}\\Sample\"; Filename: \"{app}\\app.exe\"; WorkingDir: \"{app}\"; IconIndex: 0",
    "",
};

// The Pascal block includes a brace comment spanning two lines, a (* *) comment, a // comment,
// quoted strings, #13#10, hex and float numbers, and #ifdef/#endif. Because of these, the
// highlighter state must carry from one line to the next.
const char *const CodeBlock[] = {
    "function InitializeSetup(): Boolean;",
    "var",
    "  ResultCode: Integer;",
    "  S: String;",
    "begin",
    "  { check the previous version",
    "    before anything else }",
    "  S := ExpandConstant('{app}') + '\\data' + #13#10;",
    "  if RegQueryStringValue(HKLM, 'Software\\Sample', 'Path', S) then",
    "    Result := MsgBox('上書きしますか？', mbConfirmation, MB_YESNO) = IDYES  // ask",
    "  else",
    "    Result := True;",
    "  ResultCode := $FF + 1.5e3 * {#Count};",
    "#ifdef DEBUG",
    "  Log('debug build');",
    "#endif",
    "end;",
    "",
    "procedure CurStepChanged(CurStep: TSetupStep);",
    "begin",
    "  (* nothing to do here *)",
    "  if CurStep = ssPostInstall then Exec(ExpandConstant('{app}\\app.exe'), '', '', SW_SHOW, ewNoWait, ResultCode);",
    "end;",
    "",
};

// The size is checked only between whole blocks, so the text can pass `until` by up to one block's
// worth of lines, each ending in CRLF.
std::string AppendLines(std::string &text, const char *const *lines, size_t count, size_t until)
{
    while (text.size() < until) {
        for (size_t i = 0; i < count; ++i) {
            text += lines[i];
            text += "\r\n";
        }
    }
    return text;
}

const std::string &Script()
{
    // The script is built once and shared by both benchmarks. The reserve adds 4096 bytes to cover
    // the "[Code]" line and the overshoot from AppendLines.
    static const std::string text = [] {
        std::string text;
        text.reserve(2 * HalfSize + 4096);
        AppendLines(text, ScriptBlock, std::size(ScriptBlock), HalfSize);
        text += "[Code]\r\n";
        AppendLines(text, CodeBlock, std::size(CodeBlock), 2 * HalfSize);
        return text;
    }();
    return text;
}

// This is the baseline pass. It does the same SplitLineViews call and sums the line lengths, so
// the split has a result that cannot be dropped.
size_t SplitOnly(const std::string &text)
{
    const auto lines = SplitLineViews(text);
    size_t total = 0;
    for (auto line : lines)
        total += line.size();
    return total;
}

size_t Highlight(const std::string &text, TScriptHighlighter &highlighter, std::vector<TSynToken> &tokens)
{
    const auto lines = SplitLineViews(text);
    // One state is threaded through the whole script. Each ScanLine receives the state returned
    // for the line before it, which is how the [Code] switch and multi-line comments carry over.
    THighlightState state;
    size_t total = 0;
    for (auto line : lines) {
        // The vector is cleared per line but keeps its capacity. `total` counts the tokens of
        // every line.
        tokens.clear();
        state = highlighter.ScanLine(line, state, tokens);
        total += tokens.size();
    }
    return total;
}

// Processor time of this thread: the machine may be shared, and waiting is not work.
double ThreadSeconds()
{
    timespec now {};
    // CLOCK_THREAD_CPUTIME_ID counts only the processor time this thread used, so time spent
    // descheduled is left out.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class F>
double BestSeconds(F &&pass, int rounds)
{
    // 1e9 seconds is an upper bound that any real round beats. With zero rounds, this value would
    // be returned unchanged.
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const double start = ThreadSeconds();
        benchmark::DoNotOptimize(pass());
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

void BM_SplitLines(benchmark::State &state)
{
    const std::string &text = Script();
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitOnly(text));
    // Bytes times iterations lets the framework report throughput in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

void BM_HighlightScript(benchmark::State &state)
{
    const std::string &text = Script();
    TScriptHighlighter highlighter;
    std::vector<TSynToken> tokens;
    size_t count = 0;
    for (auto _ : state) {
        count = Highlight(text, highlighter, tokens);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // The token count comes from the last iteration; every pass scans the same text.
    state.counters["tokens"] = static_cast<double>(count);
    // Both passes timed here the same way, best of several, so the ratio does not depend on
    // how the framework chose its iteration counts.
    const double split = BestSeconds([&] { return SplitOnly(text); }, 10);
    const double scan = BestSeconds([&] { return Highlight(text, highlighter, tokens); }, 10);
    // For example, a scan of 0.30 s against a split of 0.05 s gives xSplit = 6.
    state.counters["xSplit"] = scan / split;
}
BENCHMARK(BM_HighlightScript)->Unit(benchmark::kMillisecond);

} // namespace
