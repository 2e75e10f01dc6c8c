// Printing a 20,000-line highlighted script to PDF through the print component (header and
// footer with page macros, with and without the counting pass of $PAGECOUNT$), as a ratio to a bare
// QsciPrinter::printRange of the same text from a bare text control with no header or footer.
// Goal: at most 1.5x.
#include <QApplication>
#include <QTemporaryDir>

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <string>

#include <benchmark/benchmark.h>

#include "inifile.h"
#include "printsettings.h"
#include "ratioreporter.h"
#include "scriptprinter.h"

namespace {

// Built once on first use: 5 header lines, 19,000 [Files] entries, 2 lines opening [Code] and 995
// code lines, 20,002 lines in all, with Japanese text in entries and code.
const QString &ScriptText()
{
    static const QString text = [] {
        std::string out = "[Setup]\nAppName=ベンチ\nAppVersion=1.0\n\n[Files]\n";
        for (int i = 0; i < 19000; ++i)
            out += "Source: \"files\\\\file" + std::to_string(i) + ".dat\"; DestDir: \"{app}\\\\データ\"; Flags: ignoreversion\n";
        out += "\n[Code]\n";
        for (int i = 0; i < 995; ++i)
            out += "  if i = " + std::to_string(i) + " then Result := 'テキスト'; // comment\n";
        // QString::fromStdString reads the bytes as UTF-8, so the Japanese text stays whole.
        return QString::fromStdString(out);
    }();
    return text;
}

// Both benchmarks give the script this font, so the two print the same text laid out alike.
QFont TextFont()
{
    return QFont(QStringLiteral("DejaVu Sans Mono"), 10);
}

void BM_BarePrintRange(benchmark::State &state)
{
    QTemporaryDir dir;
    QsciScintilla control;
    control.setUtf8(true);
    control.setFont(TextFont());
    control.setText(ScriptText());
    // A new printer in each iteration puts its setup inside the timed part, as the component's
    // printer is.
    for (auto _ : state) {
        QsciPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("bare.pdf")));
        // With no range given, printRange prints the whole text; each iteration overwrites the
        // same PDF.
        printer.printRange(&control);
    }
}

// state.range(0): whether the footer shows $PAGECOUNT$ (a counting pass first).
void BM_PrintComponent(benchmark::State &state)
{
    QTemporaryDir dir;
    TPrintSettings settings;
    TRtfFormat font;
    font.FontName = "Noto Sans Mono CJK JP";
    font.HalfPoints = 20;
    // Header and footer blocks are stored as RTF split into lines, the form the print settings
    // keep.
    settings.Blocks[pbHeaderCenter] = SplitRtfLines(WriteRtf({{{{"$TITLE$ $DATE$", font}}}}));
    settings.Blocks[pbFooterRight] = SplitRtfLines(WriteRtf({{{{state.range(0) ? "$PAGENUM$ / $PAGECOUNT$" : "$PAGENUM$", font}}}}));
    TIniFile ini;
    // The settings go through an ini that Apply reads in every iteration, so loading them is timed
    // too.
    WritePrintSettings(ini, settings);
    for (auto _ : state) {
        TScriptPrinter printer;
        printer.SetSource({ScriptText(), TextFont()});
        printer.Apply(ini);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("component.pdf")));
        const TPrintOutcome outcome = printer.PrintTo();
        // A skipped run is dropped by TRatioReporter, so its ratio is not printed.
        if (!outcome.Ok)
            state.SkipWithError("print failed");
        state.counters["pages"] = outcome.Pages;
    }
}

BENCHMARK(BM_BarePrintRange)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintComponent)->ArgName("pagecount")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The run names carry the ArgName, as in "pagecount:0", and must match what the reporter
    // recorded.
    reporter.PrintRatio("print component / bare printRange", "BM_PrintComponent/pagecount:0", "BM_BarePrintRange",
                        "at most 1.5x");
    reporter.PrintRatio("print component with $PAGECOUNT$ / bare printRange", "BM_PrintComponent/pagecount:1",
                        "BM_BarePrintRange", "at most 1.5x");
    return 0;
}
