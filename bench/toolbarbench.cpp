// The toolbars built from the toolbar files, 30 bars of 40 commands, against the same bars
// built from a list in memory (the entries alone, no files). Goal: at most 2x.
#include "ratioreporter.h"

#include "toolbarfiles.h"
#include "toolbarrestore.h"
#include "zqcustomtbxitem.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <benchmark/benchmark.h>

namespace {

constexpr int BarCount = 30;
constexpr int CommandCount = 40;

// A window with one menu of CommandCount commands, and the files of BarCount bars each
// holding every command (every fifth slot a separator).
struct TBench
{
    TBench()
    {
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("メニュー"));
        for (int i = 0; i < CommandCount; ++i) {
            auto *action = menu->addAction(QStringLiteral("コマンド %1").arg(i));
            action->setObjectName(QStringLiteral("aaCommand%1").arg(i));
            commands.insert(action->objectName(), action);
        }
        setup.Window = &window;
        setup.MenuBar = window.menuBar();
        setup.Commands = [this](const QString &name) { return commands.value(name); };
        std::vector<TToolbarRecord> records;
        for (int bar = 0; bar < BarCount; ++bar) {
            TToolbarRecord record{"バー" + std::to_string(bar), "TZQCustomTBXBench" + std::to_string(bar), true, false, {}};
            for (int i = 0; i < CommandCount; ++i)
                record.Items.push_back(i % 5 == 4 ? std::string(SeparatorItemName) : "aaCommand" + std::to_string(i));
            records.push_back(std::move(record));
        }
        SaveToolbarFiles(folder.path().toStdString(), records);
        RestoreToolbars(folder.path().toStdString(), setup); // the bars exist from now on
        window.show();
        // Shown and laid out once, so that neither run pays for the first polish of the bars.
        QApplication::processEvents();
        ReleaseToolbarTags(setup);
        RestoreToolbars(folder.path().toStdString(), setup);
        QApplication::processEvents();
    }

    QTemporaryDir folder;
    QMainWindow window;
    QHash<QString, QAction *> commands;
    TToolbarSetup setup;
};

// Never destroyed: its window must not outlive the application object.
TBench &Bench()
{
    static TBench *bench = new TBench;
    return *bench;
}

void BM_RestoreToolbars(benchmark::State &state)
{
    TBench &bench = Bench();
    for (auto _ : state) {
        ReleaseToolbarTags(bench.setup);
        RestoreToolbars(bench.folder.path().toStdString(), bench.setup);
        QApplication::processEvents(); // the bars lay out their new buttons
    }
}

void BM_InMemoryBars(benchmark::State &state)
{
    TBench &bench = Bench();
    const QList<QToolBar *> bars = ToolbarsTakingPart(bench.setup);
    for (auto _ : state) {
        ReleaseToolbarTags(bench.setup);
        for (QToolBar *bar : bars) {
            bar->setUpdatesEnabled(false);
            for (int i = 0; i < CommandCount; ++i) {
                if (i % 5 == 4) {
                    bar->addAction(new TZQCustomTBXItem(QString::fromLatin1(SeparatorItemName), bar));
                } else {
                    const QString name = QStringLiteral("aaCommand%1").arg(i);
                    bar->addAction(new TZQCustomTBXItem(name, bench.commands.value(name), bar));
                }
            }
            bar->setUpdatesEnabled(true);
        }
        QApplication::processEvents();
    }
}

BENCHMARK(BM_RestoreToolbars)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InMemoryBars)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("RestoreToolbars against bars from memory", "BM_RestoreToolbars",
                        "BM_InMemoryBars", "at most 2x");
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
