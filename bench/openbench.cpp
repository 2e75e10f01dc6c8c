// Opening a 10 MB script in the main window until its window is shown and the visible text
// is highlighted, against a bare QsciScintilla given the same text and shown; and the
// start-up of the main window until it is shown. The main window opens with word wrap off
// and on (on is the default setting); the ratios to the bare control are printed at the end
// (goal: at most 1.5).

#include "appsettings.h"
#include "editor.h"
#include "mainform.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr qsizetype ScriptSize = 10 * 1024 * 1024;

// Folder of the run: the script and a settings root of its own.
QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The UTF-8 and ASCII scripts of the corpus (sections, entries and [Code] of real
// installers) one after the other, again and again, up to 10 MB.
const QString &ScriptPath()
{
    static const QString path = [] {
        QByteArray pieces;
        QDirIterator it(QStringLiteral(TESSARIN_CORPUS_DIR "/iss"), {QStringLiteral("*.iss")}, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            if (!bytes.startsWith("\xEF\xBB\xBF") && QString::fromUtf8(bytes).toUtf8() == bytes)
                pieces += bytes + "\r\n";
        }
        if (pieces.isEmpty())
            pieces = "[Setup]\r\nAppName=テスト\r\n[Code]\r\nbegin\r\nend;\r\n";
        QByteArray script;
        while (script.size() < ScriptSize)
            script += pieces;
        const QString file = Folder().filePath(QStringLiteral("large.iss"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(script) != script.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return file;
    }();
    return path;
}

// The settings folder, with [Editor] eWrap as given.
std::string SettingFolder(bool wrap)
{
    const QString folder = Folder().filePath(QStringLiteral("Setting"));
    QDir().mkpath(folder);
    QFile ini(folder + QStringLiteral("/Setting.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(wrap ? "[Editor]\neWrap=1\n" : "[Editor]\neWrap=0\n");
    return folder.toStdString();
}

// Lets pending layout and paint events run, then paints the pane now, which styles what it
// shows.
void ShowAndPaint(QWidget *window, QsciScintilla *pane)
{
    window->show();
    QCoreApplication::processEvents();
    pane->repaint();
}

void BM_OpenBareScintilla(benchmark::State &state)
{
    QFile file(ScriptPath());
    for (auto _ : state) {
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the script");
        const QByteArray bytes = file.readAll();
        file.close();
        auto pane = std::make_unique<QsciScintilla>();
        pane->resize(800, 600);
        pane->setUtf8(true);
        pane->SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.constData());
        ShowAndPaint(pane.get(), pane.get());
        state.PauseTiming();
        pane.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void BM_OpenInMainWindow(benchmark::State &state)
{
    TAppSettings settings;
    TMainForm form(settings, SettingFolder(state.range(0) != 0));
    form.resize(1000, 800);
    form.show();
    QCoreApplication::processEvents();
    const QString path = ScriptPath();
    for (auto _ : state) {
        TEditor *editor = form.OpenDocument(path);
        if (!editor) {
            state.SkipWithError("cannot open the script");
            break;
        }
        ShowAndPaint(&form, editor->ActiveSynEdit());
        state.PauseTiming();
        if (editor->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) <= 0)
            state.SkipWithError("nothing was highlighted");
        delete form.MdiArea()->currentSubWindow();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_StartUp(benchmark::State &state)
{
    const std::string folder = SettingFolder(true);
    for (auto _ : state) {
        TAppSettings settings;
        auto form = std::make_unique<TMainForm>(settings, folder);
        form->show();
        QCoreApplication::processEvents();
        form->repaint();
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenBareScintilla)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenInMainWindow)->ArgName("wrap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps the time per iteration of each run, for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                m_times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        const auto bare = m_times.find("BM_OpenBareScintilla/");
        if (bare == m_times.end() || bare->second <= 0)
            return;
        for (const char *args : {"wrap:0", "wrap:1"})
            if (const auto ours = m_times.find(std::string("BM_OpenInMainWindow/") + args); ours != m_times.end())
                std::printf("open ratio, %s (main window / bare QsciScintilla): %.2fx (goal: at most 1.5x)\n", args,
                            ours->second / bare->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TESSARIN_HOME", Folder().path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
