// Opening a script of the largest size the program opens (MaxFileBytes) in the main window
// until its window is shown and the visible text is highlighted, against a bare
// QsciScintilla given the same text and shown; and the start-up of the main window until it
// is shown. The main window opens with word wrap off and on (on is the default setting);
// the ratios to the bare control are printed at the end (goal: at most 1.5).
//
// The size limit for opening files: scripts of half the limit and of the limit, opened in
// the main window with word wrap on (time, and the memory held), the first jump to the end
// (which lays out the whole text), then a key typed and a page scrolled at the end, each
// until painted. The text control counts the characters from the start of the text up to
// every edit, so typing at the end of a large text is the slowest; the limit keeps it
// usable there.

#include "appsettings.h"
#include "editor.h"
#include "filebytes.h"
#include "mainform.h"
#include "ratioreporter.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <sys/resource.h>

namespace {

// The largest script the program opens.
constexpr qsizetype ScriptSize = static_cast<qsizetype>(MaxFileBytes);

// Folder of the run: the script and a settings root of its own.
QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The UTF-8 and ASCII scripts of the corpus (sections, entries and [Code] of real
// installers) one after the other, again and again, up to size bytes, written to name.
QString WriteScript(const QString &name, qsizetype size)
{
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
    const QString file = Folder().filePath(name);
    QFile out(file);
    bool written = out.open(QIODevice::WriteOnly);
    for (qsizetype left = size; written && left > 0; left -= pieces.size())
        written = out.write(pieces.constData(), std::min(left, pieces.size())) >= 0;
    if (!written)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return file;
}

const QString &ScriptPath()
{
    static const QString path = WriteScript(QStringLiteral("large.iss"), ScriptSize);
    return path;
}

// The most memory the process has held so far, in megabytes.
double PeakMegabytes()
{
    rusage usage{};
    return ::getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss / 1024.0 : 0;
}

// Resident memory of the process in megabytes.
double ResidentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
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

// The main window as a user sees it, ready for documents.
void ShowForm(TMainForm &form)
{
    form.resize(1000, 800);
    form.show();
    QCoreApplication::processEvents();
}

// Opens the script in the shown window and paints it; none, with the run marked, when it
// cannot be opened.
TEditor *OpenAndPaint(TMainForm &form, const QString &path, benchmark::State &state)
{
    TEditor *editor = form.OpenDocument(path);
    if (!editor) {
        state.SkipWithError("cannot open the script");
        return nullptr;
    }
    ShowAndPaint(&form, editor->ActiveSynEdit());
    return editor;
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
    ShowForm(form);
    const QString path = ScriptPath();
    for (auto _ : state) {
        TEditor *editor = OpenAndPaint(form, path, state);
        if (!editor)
            break;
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

// ---- the size limit ------------------------------------------------------------------

// A script of megabytes MB, written once per size.
const QString &SizedScriptPath(int64_t megabytes)
{
    static std::map<int64_t, QString> paths;
    auto it = paths.find(megabytes);
    if (it == paths.end())
        it = paths.emplace(megabytes, WriteScript(QStringLiteral("sized%1.iss").arg(megabytes), megabytes << 20)).first;
    return it->second;
}

// A main window with word wrap on (the default setting) and the script of state.range(0) MB
// open and painted.
struct TOpenScript
{
    explicit TOpenScript(benchmark::State &state) : Form(Settings, SettingFolder(true))
    {
        ShowForm(Form);
        Editor = OpenAndPaint(Form, SizedScriptPath(state.range(0)), state);
        if (Editor)
            Pane = Editor->ActiveSynEdit();
    }

    // A key as the keyboard sends it, then the paint that shows its effect.
    void Key(int key, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(Pane, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(Pane, &release);
        Pane->repaint();
    }

    // The caret to the end of the text, and the paint that shows it there.
    void JumpToEnd()
    {
        Pane->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        Pane->repaint();
    }

    TAppSettings Settings;
    TMainForm Form;
    TEditor *Editor = nullptr;
    QsciScintilla *Pane = nullptr;
};

void BM_OpenSized(benchmark::State &state)
{
    TAppSettings settings;
    TMainForm form(settings, SettingFolder(true));
    ShowForm(form);
    const QString path = SizedScriptPath(state.range(0));
    const double before = ResidentMegabytes();
    for (auto _ : state) {
        TEditor *editor = OpenAndPaint(form, path, state);
        if (!editor)
            break;
        state.PauseTiming();
        state.counters["held_MB"] = ResidentMegabytes() - before;
        state.counters["peak_MB"] = PeakMegabytes();
        delete form.MdiArea()->currentSubWindow();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The first jump to the end styles and lays out what shows there.
void BM_JumpToEndSized(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<TOpenScript>(state);
        if (!open->Editor)
            break;
        state.ResumeTiming();
        open->JumpToEnd();
        state.PauseTiming();
        open.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Typing and paging at the end of the text, the farthest from its start, once the first
// jump there has laid out the text: every edit makes the control count the characters up
// to the caret.
void BM_TypeAtTheEndSized(benchmark::State &state)
{
    TOpenScript open(state);
    if (!open.Editor)
        return;
    open.JumpToEnd();
    for (auto _ : state)
        open.Key(Qt::Key_A, QStringLiteral("a"));
}

void BM_PageUpFromTheEndSized(benchmark::State &state)
{
    TOpenScript open(state);
    if (!open.Editor)
        return;
    open.JumpToEnd();
    for (auto _ : state)
        open.Key(Qt::Key_PageUp);
}

// Half the limit and the limit, in MB.
void LimitSizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("MB")->Arg(static_cast<int64_t>(MaxFileBytes >> 21))->Arg(static_cast<int64_t>(MaxFileBytes >> 20));
}

BENCHMARK(BM_OpenBareScintilla)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenInMainWindow)->ArgName("wrap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenSized)->Apply(LimitSizes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_JumpToEndSized)->Apply(LimitSizes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TypeAtTheEndSized)->Apply(LimitSizes)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PageUpFromTheEndSized)->Apply(LimitSizes)->Unit(benchmark::kMillisecond)->MinTime(1.0);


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
    for (const char *args : {"wrap:0", "wrap:1"})
        reporter.PrintRatio((std::string("open ratio, ") + args + " (main window / bare QsciScintilla)").c_str(),
                            std::string("BM_OpenInMainWindow/") + args, "BM_OpenBareScintilla", "at most 1.5x");
    benchmark::Shutdown();
    return 0;
}
