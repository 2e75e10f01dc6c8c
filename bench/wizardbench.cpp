// The VC runtime wizard on a 10 MB script in the text control (through the editor's line-list
// adapter, as the command edits it), as a ratio to one FindSection of [Files] over the same
// text. Goal: at most 4x (a few section lookups, no whole-text copy per inserted line).
#include <QApplication>
#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "ratioreporter.h"
#include "runtimewizard.h"
#include "scintillalines.h"
#include "sectionrange.h"

namespace {

// A small [Setup], 200,000 [Files] lines of about 50 bytes, and a [Code] section.
const std::string &BigScript()
{
    static const std::string text = [] {
        std::string out = "[Setup]\nAppName=Big\nAppVersion=1.0\nPrivilegesRequired=none\n\n[Files]\n";
        for (int i = 0; i < 200000; ++i) {
            std::string line = "Source: \"files\\" + std::to_string(i * 7919) + ".dat\"; DestDir: \"{app}\"";
            line.resize(50, 'x');
            out += line + '\n';
        }
        out += "\n[Code]\nfunction InitializeSetup(): Boolean;\nbegin\n  Result := True;\nend;\n";
        return out;
    }();
    return text;
}

struct TControl
{
    QsciScintilla Control;
    TScintillaLineList Lines{Control};

    TControl()
    {
        Control.resize(800, 600);
        Control.show();
        Control.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, BigScript().c_str());
        QApplication::processEvents();
    }
};

void BM_FindSection(benchmark::State &state)
{
    TControl control;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSection(control.Lines, "[Files]"));
}

void BM_VCWizard(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::filesystem::path runtime = dir.filePath(QStringLiteral("rt")).toStdString();
    std::filesystem::create_directories(runtime);
    for (const auto &row : RuntimeFileTable(TRuntimeKind::VC))
        std::ofstream(runtime / row.File).put('\0');
    TControl control;
    const TWizardTarget target{false, (std::filesystem::path(dir.path().toStdString()) / "big.iss").string()};
    for (auto _ : state) {
        // Each run adds its twelve lines below the header, as a user running it again would.
        const TUndoGroup group(control.Control);
        RunRuntimeWizard(control.Lines, TRuntimeKind::VC, runtime.string(), target);
    }
}

BENCHMARK(BM_FindSection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VCWizard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("VC wizard / one FindSection", "BM_VCWizard", "BM_FindSection", "at most 4x");
    benchmark::Shutdown();
    return 0;
}
