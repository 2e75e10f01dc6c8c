// A build of a talkative compiler through the program's output capture (the live view in
// the log list while it runs, the whole output in the list at its end), against the same
// compiler with its output sent to /dev/null.
#include <QApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "outputcapture.h"
#include "outputpanel.h"
#include "ratioreporter.h"

namespace fs = std::filesystem;

namespace {

constexpr long kOutputBytes = 5L * 1024 * 1024;

struct TBench
{
    fs::path Iscc, Script;
};

// A stand-in compiler named ISCC and a script, in a folder of their own.
const TBench &Bench()
{
    static QTemporaryDir folder;
    static const TBench bench = [] {
        TBench b;
        const fs::path root = folder.path().toStdString();
        b.Iscc = root / "ISCC";
        fs::copy_file(TESSARIN_STANDIN, b.Iscc);
        b.Script = root / "app.iss";
        std::ofstream(b.Script) << "[Setup]\r\nAppName=x\r\n";
        ::setenv("TESSARIN_STANDIN_LOG", (root / "calls.log").c_str(), 1);
        ::setenv("TESSARIN_STANDIN_VERBOSE_BYTES", std::to_string(kOutputBytes).c_str(), 1);
        return b;
    }();
    return bench;
}

TProgramCall CompileCall()
{
    TProgramCall call;
    call.Program = Bench().Iscc.string();
    call.Arguments = {Bench().Script.string()};
    return call;
}

void BM_CompilerToDevNull(benchmark::State &state)
{
    const TProgramCall call = CompileCall();
    for (auto _ : state) {
        QProcess process;
        process.setProgram(QString::fromStdString(call.Program));
        process.setArguments({QString::fromStdString(call.Arguments[0])});
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            state.SkipWithError("the stand-in compiler failed");
    }
}

// From the start until the list holds the whole output.
void BM_CompilerThroughCapture(benchmark::State &state)
{
    const TProgramCall call = CompileCall();
    // The log list as the program shows it.
    TOutputPanel panel;
    panel.resize(600, 200);
    panel.show();
    QListWidget &list = *panel.LogList();
    int lines = 0;
    for (auto _ : state) {
        list.clear();
        TOutputCapture capture(&list);
        QEventLoop loop;
        int exitCode = -1;
        QObject::connect(&capture, &TOutputCapture::Finished, &loop, [&](int code, bool) {
            exitCode = code;
            loop.quit();
        });
        if (!capture.Start(call)) {
            state.SkipWithError("the capture did not start the compiler");
            break;
        }
        loop.exec();
        if (exitCode != 0)
            state.SkipWithError("the stand-in compiler failed");
        lines = list.count();
    }
    state.counters["lines"] = lines;
}

} // namespace

BENCHMARK(BM_CompilerToDevNull)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CompilerThroughCapture)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("build of 5 MB of output through the log's capture, to the compiler alone",
                        "BM_CompilerThroughCapture", "BM_CompilerToDevNull", "at most 2x");
    benchmark::Shutdown();
    return 0;
}
