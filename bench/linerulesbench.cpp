// Line-highlight rules over a 10 MB script: 20 rules tried on every line through the rule
// matcher, against PCRE2's JIT matching the same 20 compiled patterns on the same lines
// (goal: at most 1.5x); and scrolling that script page by page in a document window with
// the 20 rules against none (goal: at most 1.3x).
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "appsettings.h"
#include "editor.h"
#include "filesscript.h"
#include "linecolours.h"
#include "linelist.h"
#include "linerulematcher.h"
#include "matchcore.h"
#include "ratioreporter.h"

namespace {

// 60,000 generated [Files] entries make one CRLF-terminated line each, between the short [Setup]
// and [Code] parts.
constexpr int Entries = 60000; // about 10 MB
// This is the number of pages scrolled in each timed round, after the first page is drawn at the
// top.
constexpr int ScrollPages = 300;

// Rules of the kinds people write; nearly every line is tried against all of them.
const std::vector<TLineHigiItem> &Rules()
{
    // The rules are built once. The loop count of 20 must match the number of patterns above.
    // Every rule gets a black foreground and its own background, 0x00E0F0 plus its index.
    static const std::vector<TLineHigiItem> rules = [] {
        const char *patterns[] = {
            "^;", "^\\[", "TODO", "FIXME", "Flags:.*deleteafterinstall", "\\{sys\\}", "\\{win\\}",
            "onlyifdoesntexist", "regserver", "Check: Is", "^#", "Tasks: ", "Languages: ja", "\\.ocx\"",
            "\\.msi\"", "\\{tmp\\}", "uninsneveruninstall", "sharedfile", "MinVersion", "folder1234\\\\",
        };
        std::vector<TLineHigiItem> list;
        for (int i = 0; i < 20; ++i)
            list.push_back({patterns[i], static_cast<TColor>(0x000000), static_cast<TColor>(0x00E0F0 + i)});
        return list;
    }();
    return rules;
}

const std::string &Script()
{
    static const std::string text = MakeFilesScript(Entries);
    return text;
}

const std::vector<std::string_view> &Lines()
{
    // The script is split on CRLF only. The views point into the static script, so they stay valid
    // for the whole run. A trailing CRLF adds no empty last line: for "a\r\nb\r\n", `start` goes
    // 0, 3, 6, and the loop stops at 6.
    static const std::vector<std::string_view> lines = [] {
        std::vector<std::string_view> list;
        std::string_view text = Script();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            if (end == std::string_view::npos)
                end = text.size();
            list.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return list;
    }();
    return lines;
}

void BM_RuleMatcher(benchmark::State &state)
{
    std::vector<std::string> patterns;
    for (const TLineHigiItem &rule : Rules())
        patterns.push_back(rule.Pattern);
    // The matcher is built outside the timed loop. FirstMatch >= 0 counts the lines that match at
    // least one rule.
    const TLineRuleMatcher matcher(patterns);
    for (auto _ : state) {
        int matched = 0;
        for (std::string_view line : Lines())
            matched += matcher.FirstMatch(line) >= 0;
        benchmark::DoNotOptimize(matched);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Script().size()));
}

// The same patterns as the expression layer hands them to PCRE2, with its flags.
void BM_Pcre2Jit(benchmark::State &state)
{
    // Each compiled pattern gets its own match data, sized from that pattern.
    struct TCode
    {
        pcre2_code *Code;
        pcre2_match_data *Data;
    };
    std::vector<TCode> codes;
    for (const TLineHigiItem &rule : Rules()) {
        TSecondAWKStr re;
        // The pattern goes through the expression layer with an LF separator, matching the
        // PCRE2_NEWLINE_LF set on the compile context below.
        re.SetLineSeparator(TMatchCORE2::TLineSeparator::Lf);
        re.SetRegExp(rule.Pattern);
        const std::string &pattern = re.CompiledPattern();
        pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(context, PCRE2_NEWLINE_LF);
        int error = 0;
        PCRE2_SIZE offset = 0;
        // PCRE2_MATCH_INVALID_UTF lets a UTF pattern run on byte strings that are not valid UTF-8.
        // PCRE2_MULTILINE with PCRE2_ALT_CIRCUMFLEX changes how ^ treats newlines, as the
        // expression layer asks.
        pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                         PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX,
                                         &error, &offset, context);
        pcre2_compile_context_free(context);
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
        codes.push_back({code, pcre2_match_data_create_from_pattern(code, nullptr)});
    }
    for (auto _ : state) {
        int matched = 0;
        for (std::string_view line : Lines()) {
            for (const TCode &code : codes) {
                // Rules are tried in order and the loop stops at the first hit, like FirstMatch,
                // so both benchmarks count the same lines.
                if (pcre2_jit_match(code.Code, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(), 0, 0, code.Data,
                                    nullptr) >= 0) {
                    ++matched;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(matched);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Script().size()));
    // The compiled patterns and their match data are freed after timing, so the cleanup is not
    // measured.
    for (const TCode &code : codes) {
        pcre2_match_data_free(code.Data);
        pcre2_code_free(code.Code);
    }
}

QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

std::unique_ptr<TEditor> &EditorHolder(bool withRules)
{
    // Slot 0 holds the window without rules and slot 1 the window with them.
    static std::unique_ptr<TEditor> editors[2];
    return editors[withRules ? 1 : 0];
}

TEditor &Editor(bool withRules)
{
    static TAppSettings settings;
    // The rules are static, so the pointer stored in the context stays valid for as long as the
    // window lives.
    static TLineHighlightRules rules(Rules());
    // One context per slot, so creating one window never rewrites the settings the other was
    // given.
    static TEditorContext contexts[2];
    std::unique_ptr<TEditor> &editor = EditorHolder(withRules);
    // One window at a time, so that both runs paint the same.
    EditorHolder(!withRules).reset();
    if (!editor) {
        settings.BColorF = clNone; // bookmark colours off: the rules alone
        TEditorContext &context = contexts[withRules ? 1 : 0];
        context.Settings = &settings;
        context.LineRules = withRules ? &rules : nullptr;
        editor = std::make_unique<TEditor>(context);
        editor->resize(1000, 700);
        editor->show();
        // The text is marked unmodified after loading.
        editor->Lines().SetText(Script());
        editor->SetModified(false);
        QCoreApplication::processEvents();
    }
    return *editor;
}

// Counts the paints of a pane: with the rules, a page should still be painted once.
class TPaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter only counts. It returns the base result, so every paint is still delivered.
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// Pages down through the first ScrollPages pages, painting each at once.
void BM_ScrollPages(benchmark::State &state)
{
    const bool withRules = state.range(0) != 0;
    TEditor &editor = Editor(withRules);
    QsciScintilla *pane = editor.SynEdit1();
    const long page = pane->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    TPaintCounter counter;
    pane->viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        state.PauseTiming();
        // Each round starts afresh: no line matched yet.
        editor.ApplyLineRules();
        // The paused part resets to the top and paints it, so the timed part starts from an
        // already drawn first page.
        pane->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 0UL);
        pane->viewport()->repaint();
        state.ResumeTiming();
        for (int i = 1; i <= ScrollPages; ++i) {
            // repaint paints at once. processEvents then handles anything the scroll queued, such
            // as extra paints, and the counter sees them too.
            pane->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(i * page));
            pane->viewport()->repaint();
            QCoreApplication::processEvents();
        }
    }
    state.counters["pages"] = ScrollPages;
    // kAvgIterations divides the total by the iteration count. Paints in the paused part are
    // counted too, so one paint per page gives about 301 per round.
    state.counters["paints"] = benchmark::Counter(counter.Paints, benchmark::Counter::kAvgIterations);
    // The filter is removed before the counter on the stack is destroyed.
    pane->viewport()->removeEventFilter(&counter);
}

BENCHMARK(BM_RuleMatcher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcre2Jit)->Unit(benchmark::kMillisecond);
// The arguments 0 and 1 become the names rules:0 and rules:1 that main passes to PrintRatio.
BENCHMARK(BM_ScrollPages)->Arg(0)->Arg(1)->ArgName("rules")->Iterations(2)->Unit(benchmark::kMillisecond);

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
    reporter.PrintRatio("20 rules on every line (rule matcher / PCRE2 JIT)", "BM_RuleMatcher", "BM_Pcre2Jit",
                        "at most 1.5x");
    reporter.PrintRatio("Scrolling page by page (20 rules / none)", "BM_ScrollPages/rules:1", "BM_ScrollPages/rules:0",
                        "at most 1.3x");
    // Both windows are destroyed here, while the QApplication still exists, rather than when the
    // statics are destroyed after main returns.
    EditorHolder(false).reset();
    EditorHolder(true).reset();
    benchmark::Shutdown();
    return 0;
}
