// The [Code] helpers in a document window whose [Code] section is 5 MB, caret at its end:
// the member list shown after "L." and the parameter hint shown after "MsgBox(S, ", each
// against ScanCodeRoutines over the same text in the same run (goal: at most 2x).

#include <QApplication>
#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "appsettings.h"
#include "codeassist.h"
#include "codescan.h"
#include "editor.h"
#include "heaptuning.h"
#include "linelist.h"
#include "memberlist.h"
#include "ratioreporter.h"

namespace {

constexpr size_t CodeBytes = 5 * 1024 * 1024;

// Routines with var blocks, calls and comments, then an unfinished routine whose last line
// is tail.
std::string MakeScript(const std::string &tail)
{
    std::string text = "[Setup]\nAppName=Bench\n\n[Code]\n";
    for (int n = 0; text.size() < CodeBytes; ++n) {
        const std::string id = std::to_string(n);
        text += "// Step " + id + " copies the files of one group (Files(a, b) in comments count too)\n"
                "function Step" + id + "(const Name: String; Count: Integer; var Done: Boolean): Integer;\n"
                "var\n"
                "  I, J: Integer;\n"
                "  S: String;\n"
                "  Items: TStringList;\n"
                "begin\n"
                "  for I := 0 to Count - 1 do\n"
                "    S := ExpandConstant('{app}\\' + Name) + IntToStr(I);\n"
                "  Items.Add(Format('%s (%d)', [S, I]));\n"
                "  MsgBox(S, mbInformation, MB_OK);\n"
                "  Result := Length(S);\n"
                "end;\n\n";
    }
    text += "procedure Last;\nvar\n  L: TStringList;\n  S: String;\nbegin\n" + tail;
    return text;
}

QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

std::unique_ptr<TEditor> &EditorHolder()
{
    static std::unique_ptr<TEditor> editor;
    return editor;
}

// The document window, holding the script with this tail, caret at the end.
TEditor &EditorWith(const std::string &script)
{
    static TAppSettings settings;
    static TEditorContext context;
    std::unique_ptr<TEditor> &editor = EditorHolder();
    if (!editor) {
        settings.hokanclasshojyuumode = true;
        context.Settings = &settings;
        editor = std::make_unique<TEditor>(context);
        editor->resize(1000, 700);
        editor->show();
        editor->activateWindow();
    }
    editor->Lines().SetText(script);
    editor->SetModified(false);
    // The line list ends the text with a line end; the caret goes to the end of the tail.
    QsciScintilla *pane = editor->SynEdit1();
    const long lastLine = pane->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 2;
    pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                        pane->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine)));
    editor->SynEdit1()->setFocus();
    QCoreApplication::processEvents();
    return *editor;
}

const std::string &MemberScript()
{
    static const std::string text = MakeScript("  L.");
    return text;
}

const std::string &ParamScript()
{
    static const std::string text = MakeScript("  MsgBox(S, ");
    return text;
}

void Scan(benchmark::State &state, const std::string &text)
{
    for (auto _ : state) {
        TCodeItemList list;
        ScanCodeRoutines(text, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ScanCodeRoutines_Member(benchmark::State &state) { Scan(state, MemberScript()); }
void BM_ScanCodeRoutines_Param(benchmark::State &state) { Scan(state, ParamScript()); }

void BM_ShowMemberList(benchmark::State &state)
{
    TEditor &editor = EditorWith(MemberScript());
    TCodeAssist &assist = editor.CodeAssist();
    for (auto _ : state) {
        assist.ShowMemberList(editor.SynEdit1());
        assist.MemberList()->repaint();
        state.PauseTiming();
        const bool shown = assist.MemberListShown();
        assist.CloseMemberList();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("no member list");
            break;
        }
    }
    state.counters["entries"] = assist.MemberList()->count();
}

// Paints the call tip window alone. Processing events instead would time the offscreen
// platform repainting the whole window under every tool tip window shown or hidden.
bool PaintCallTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->inherits("QsciSciCallTip")) {
            widget->repaint();
            return true;
        }
    return false;
}

void BM_ShowParamHint(benchmark::State &state)
{
    TEditor &editor = EditorWith(ParamScript());
    TCodeAssist &assist = editor.CodeAssist();
    for (auto _ : state) {
        assist.ShowParamHint(editor.SynEdit1());
        const bool painted = PaintCallTip();
        state.PauseTiming();
        const bool shown = painted && assist.ParamHintShown() && assist.ParamHintIndex() == 1;
        // Closing the tip repaints the text under it; that is not part of showing the next.
        editor.SynEdit1()->SendScintilla(QsciScintillaBase::SCI_CALLTIPCANCEL);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("no parameter hint at the second parameter");
            break;
        }
    }
}

BENCHMARK(BM_ScanCodeRoutines_Member)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowMemberList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanCodeRoutines_Param)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowParamHint)->Unit(benchmark::kMillisecond);

} // namespace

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
    reporter.PrintRatio("Member list ratio (shown / ScanCodeRoutines)", "BM_ShowMemberList",
                        "BM_ScanCodeRoutines_Member", "at most 2x");
    reporter.PrintRatio("Parameter hint ratio (shown / ScanCodeRoutines)", "BM_ShowParamHint",
                        "BM_ScanCodeRoutines_Param", "at most 2x");
    EditorHolder().reset();
    benchmark::Shutdown();
    return 0;
}
