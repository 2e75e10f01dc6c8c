// The file panel on a folder of 20,000 files (mask "*.*"): the time until its list holds
// them all, as a ratio to "ls -la" on the same folder in the same run (goal: at most 2x);
// and a burst of 1,000 files created by another process while the panel shows the folder,
// with the longest time the window's event loop went without turning.
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

#include "filelistmodel.h"
#include "folderlisting.h"
#include "filerpanel.h"
#include "ratioreporter.h"

namespace {

constexpr int FileCount = 20000;

QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString Tree()
{
    static const QString tree = [] {
        const QString path = Folder().filePath(QStringLiteral("tree"));
        QDir().mkpath(path);
        for (int i = 0; i < FileCount; ++i) {
            QFile file(path + QStringLiteral("/file%1.txt").arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write("x");
        }
        return path;
    }();
    return tree;
}

void BM_LsLa(benchmark::State &state)
{
    const QString tree = Tree();
    for (auto _ : state) {
        QProcess ls;
        ls.setStandardOutputFile(QProcess::nullDevice());
        ls.start(QStringLiteral("ls"), {QStringLiteral("-la"), tree});
        ls.waitForFinished(-1);
    }
}

// The worker's part alone: reading, looking up and ordering the entries.
void BM_ListFolder(benchmark::State &state)
{
    const QString tree = Tree();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const std::atomic<bool> stop{false};
    for (auto _ : state)
        benchmark::DoNotOptimize(ListFolder(tree, collator, stop).size());
}

struct TPanel
{
    QAction desktop{QStringLiteral("desktop")};
    QMenu menu;
    TFilerPanel panel{&desktop, &menu};
    TPanel()
    {
        panel.MaskBox()->addItem(QStringLiteral("*.*"));
        panel.resize(300, 700);
        panel.show();
    }
    int Rows() const { return panel.Model()->rowCount(panel.FileList()->rootIndex()); }
};

void BM_FilerShowsFolder(benchmark::State &state)
{
    const QString tree = Tree();
    for (auto _ : state) {
        TPanel shown; // a fresh model each time: nothing gathered before
        shown.panel.ShowFolder(tree);
        while (shown.Rows() != FileCount + 1) // with ".."
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

void BM_FilerBurstOfCreations(benchmark::State &state)
{
    const QString tree = Tree();
    TPanel shown;
    shown.panel.ShowFolder(tree);
    while (shown.Rows() != FileCount + 1)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    qint64 longestGap = 0;
    int round = 0;
    for (auto _ : state) {
        const QString burst = QStringLiteral("b%1_").arg(round++);
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longestGap = std::max(longestGap, now - last);
            last = now;
        });
        tick.start();
        QProcess creator;
        creator.setWorkingDirectory(tree);
        creator.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("i=0; while [ $i -lt 1000 ]; do : > %1$i.txt; i=$((i+1)); done").arg(burst)});
        while (shown.Rows() != FileCount + 1 + 1000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        creator.waitForFinished(-1);
        tick.stop(); // the clean-up below blocks the loop itself and is not the panel's
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i)
            QFile::remove(tree + QStringLiteral("/%1%2.txt").arg(burst).arg(i));
        while (shown.Rows() != FileCount + 1)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longestGap);
}

BENCHMARK(BM_LsLa)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FilerShowsFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FilerBurstOfCreations)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
    reporter.PrintRatio("folder of 20,000 files shown, against ls -la", "BM_FilerShowsFolder", "BM_LsLa", "at most 2x");
    benchmark::Shutdown();
    return 0;
}
