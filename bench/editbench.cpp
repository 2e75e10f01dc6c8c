// Sorting all lines and removing duplicate lines of a 10 MB text of 200,000 lines, end to end
// in the main window (dialog answered, one undo step), each as a ratio to replacing the
// whole text of a bare text control with the same bytes. Goal: at most 2x.
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "appsettings.h"
#include "commandregistry.h"
#include "editor.h"
#include "mainform.h"
#include "ratioreporter.h"

#include <QAction>

namespace {

// 200,000 lines of about 50 bytes, one in five a repeat of an earlier line.
const std::string &BigText()
{
    static const std::string text = [] {
        std::mt19937 random(17);
        std::vector<std::string> lines;
        std::string out;
        for (int i = 0; i < 200000; ++i) {
            std::string line;
            if (i > 10 && random() % 5 == 0) {
                line = lines[random() % lines.size()];
            } else {
                line = "Source: \"files\\" + std::to_string(random()) + ".dat\"; DestDir: \"{app}\"";
                line.resize(50, 'x');
            }
            lines.push_back(line);
            out += line + '\n';
        }
        return out;
    }();
    return text;
}

void Replace(QsciScintilla &control, const std::string &text)
{
    control.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    control.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, 0UL);
    control.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND,
                          static_cast<unsigned long>(control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)));
    control.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.data());
    control.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

void BM_ReplaceBare(benchmark::State &state)
{
    QsciScintilla control;
    control.resize(800, 600);
    control.show();
    Replace(control, BigText());
    for (auto _ : state) {
        Replace(control, BigText());
        QApplication::processEvents();
    }
}

struct TWindow
{
    QTemporaryDir Home;
    TAppSettings Settings;
    std::unique_ptr<TMainForm> Form;
    TEditor *Editor = nullptr;

    TWindow()
    {
        Form = std::make_unique<TMainForm>(Settings, Home.filePath(QStringLiteral("Setting")).toStdString());
        Form->show();
        Editor = Form->OpenDocument(QString());
        Replace(*Editor->SynEdit1(), BigText());
    }
    void Run(const char *name)
    {
        Form->UpdateActions();
        Form->Commands().Action(QString::fromLatin1(name))->trigger();
        QApplication::processEvents();
    }
    // Undoing a whole-text edit puts the caret, and so the view, at the end of the text, and
    // the next edit would then be timed with highlighting all 200,000 lines up to the shown
    // ones, which the bare control (at the start, without a highlighter) never does: the view
    // goes back to the start, where every timed edit begins on both sides.
    void Undo()
    {
        Run("aaUndo");
        Editor->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
        QApplication::processEvents();
    }
};

void BM_SortAll(benchmark::State &state)
{
    TWindow window;
    // The sort dialog: "全部" is checked without a selection; OK.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    answer.start();
    for (auto _ : state) {
        window.Run("aaSortA");
        state.PauseTiming();
        window.Undo();
        state.ResumeTiming();
    }
}

void BM_DeleteDuplicates(benchmark::State &state)
{
    TWindow window;
    for (auto _ : state) {
        window.Run("aaDeleteDup");
        state.PauseTiming();
        window.Undo();
        state.ResumeTiming();
    }
}

// The same replacement in the window's text pane, without any command: what the document
// window's own listeners add to every whole-text edit.
void BM_ReplaceInWindow(benchmark::State &state)
{
    TWindow window;
    for (auto _ : state) {
        Replace(*window.Editor->SynEdit1(), BigText());
        QApplication::processEvents();
    }
}

BENCHMARK(BM_ReplaceBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceInWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteDuplicates)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("sort all / bare replace", "BM_SortAll", "BM_ReplaceBare", "at most 2x");
    reporter.PrintRatio("replace in the window / bare replace", "BM_ReplaceInWindow", "BM_ReplaceBare");
    reporter.PrintRatio("duplicate removal / bare replace", "BM_DeleteDuplicates", "BM_ReplaceBare", "at most 2x");
    benchmark::Shutdown();
    return 0;
}
