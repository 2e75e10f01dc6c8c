// A grep through the grep form whose 100,000 results go into the Grep list: the time until
// the form is idle again with every result listed, and the longest time the window's event
// loop went without turning (a 1 ms timer's largest gap), which must stay short.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

#include "appsettings.h"
#include "grepform.h"

namespace {

// One temporary folder serves the whole run. It holds the generated tree and the form's setting
// file, and main exports it as TESSARIN_HOME before the QApplication is built.
QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// 100 files of 1,000 lines, each line one match.
QString Tree()
{
    // The tree is built once, on the first call, and every iteration greps the same files. 1,000
    // lines times 100 files gives 100,000 lines containing "hit", the count the benchmark checks.
    // A file that fails to open is skipped without a message and later shows up as "results
    // missing".
    static const QString tree = [] {
        const QString path = Folder().filePath(QStringLiteral("tree"));
        QDir().mkpath(path);
        QByteArray text;
        for (int i = 0; i < 1000; ++i)
            text += "a hit in line " + QByteArray::number(i) + "\n";
        for (int i = 0; i < 100; ++i) {
            QFile file(path + QStringLiteral("/f%1.txt").arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write(text);
        }
        return path;
    }();
    return tree;
}

void BM_HundredThousandResults(benchmark::State &state)
{
    TAppSettings settings;
    QTabWidget tabs;
    auto *list = new QListWidget;
    tabs.addTab(list, QStringLiteral("Grep"));
    tabs.show();
    TGrepForm form(settings, Folder().filePath(QStringLiteral("Setting")).toStdString(), list, &tabs, nullptr);
    form.FoldBox()->setText(Tree());
    form.FindBox()->setEditText(QStringLiteral("hit"));
    form.show();
    // This value is kept across all iterations, so the counter reports the worst gap seen in any
    // run, not just the last one.
    qint64 longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        // Each 1 ms timeout records the time since the previous one. A large value means the event
        // loop was blocked that long, for example while results were being added.
        QTimer tick;
        tick.setInterval(1);
        // `last` starts at 0 when the clock starts, so the first gap also includes the wait until
        // the timer first fires.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longestGap = std::max(longestGap, now - last);
            last = now;
        });
        tick.start();
        bool ended = false;
        // The connection is made before StartGrep, so the end is caught however soon GrepEnded is
        // emitted.
        const auto connection = QObject::connect(&form, &TGrepForm::GrepEnded, [&] { ended = true; });
        if (!form.StartGrep()) {
            state.SkipWithError("the search did not start");
            return;
        }
        // WaitForMoreEvents sleeps until an event arrives instead of spinning. The 1 ms timer
        // keeps waking the loop, so the gaps keep being measured.
        while (!ended)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The lambda captures this iteration's `ended`. Leaving it connected would let a later
        // GrepEnded write to a variable that no longer exists.
        QObject::disconnect(connection);
        // Exactly 100,000 rows are expected, one per line of the tree. Any other count ends the
        // benchmark with an error.
        if (list->count() != 100000) {
            state.SkipWithError("results missing");
            return;
        }
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longestGap);
}

BENCHMARK(BM_HundredThousandResults)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller chose one, so the benchmark runs without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TESSARIN_HOME", Folder().path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
