// Showing the Files page of a 100,000-entry [Files] section in a document window until the
// table has painted its rows, against FindSection + ParseSectionItems alone on the same text
// in the same run (goal: at most 2x); and leaving the page again without an edit.

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "appsettings.h"
#include "editor.h"
#include "filesscript.h"
#include "heaptuning.h"
#include "itemparser.h"
#include "linelist.h"
#include "itempages.h"
#include "ratioreporter.h"
#include "sectionrange.h"

namespace {

constexpr int Entries = 100000;
constexpr int FilesKind = 6;

const std::string &Script()
{
    static const std::string text = MakeFilesScript(Entries);
    return text;
}

QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The window goes before the application object does.
std::unique_ptr<TEditor> &EditorHolder()
{
    static std::unique_ptr<TEditor> editor;
    return editor;
}

// One document window holding the script, shown, on its script page.
TEditor &Editor()
{
    static TAppSettings settings;
    static TEditorContext context;
    std::unique_ptr<TEditor> &editor = EditorHolder();
    if (!editor) {
        context.Settings = &settings;
        editor = std::make_unique<TEditor>(context);
        editor->resize(1000, 700);
        editor->show();
        // Put in as text: the section is larger than the files the program opens.
        editor->Lines().SetText(Script());
        editor->SetModified(false);
        QCoreApplication::processEvents();
    }
    return *editor;
}

// The page is ready when its rows are painted.
void Paint(TEditor &editor)
{
    QCoreApplication::processEvents();
    if (QWidget *view = editor.ItemPages().View())
        view->repaint();
}

void BM_FindSectionAndParseItems(benchmark::State &state)
{
    const std::string &text = Script();
    for (auto _ : state) {
        const auto range = FindSection(text, "[Files]");
        benchmark::DoNotOptimize(range.startLine);
        TItemList items;
        ParseSectionItems(text, "[Files]", items);
        benchmark::DoNotOptimize(items.data());
    }
}

void BM_ShowFilesPage(benchmark::State &state)
{
    TEditor &editor = Editor();
    for (auto _ : state) {
        state.PauseTiming();
        editor.ShowScriptPage();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor.ShowSectionPage(FilesKind);
        Paint(editor);
    }
    state.counters["rows"] = static_cast<double>(editor.ItemPages().ItemList().size());
}

void BM_LeaveFilesPageUnedited(benchmark::State &state)
{
    TEditor &editor = Editor();
    for (auto _ : state) {
        state.PauseTiming();
        editor.ShowSectionPage(FilesKind);
        Paint(editor);
        state.ResumeTiming();
        editor.ShowScriptPage();
        QCoreApplication::processEvents();
    }
    if (editor.IsModified())
        state.SkipWithError("leaving the page changed the text");
}

BENCHMARK(BM_FindSectionAndParseItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFilesPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveFilesPageUnedited)->Unit(benchmark::kMillisecond);


} // namespace

// The program tunes the heap as every program that parses scripts; set
// TESSARIN_BENCH_DEFAULT_HEAP to see the untuned figures.
int main(int argc, char **argv)
{
    if (!std::getenv("TESSARIN_BENCH_DEFAULT_HEAP"))
        TuneHeapForParsing();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TESSARIN_HOME", Folder().path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Files page ratio (showing the page / parsing the section)", "BM_ShowFilesPage",
                        "BM_FindSectionAndParseItems", "at most 2x");
    reporter.PrintRatio("Files page ratio (leaving it unedited / parsing the section)", "BM_LeaveFilesPageUnedited",
                        "BM_FindSectionAndParseItems");
    EditorHolder().reset();
    benchmark::Shutdown();
    return 0;
}
