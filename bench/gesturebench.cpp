// The cost of the gesture filter on the program's busiest events: 10^6 mouse moves and paints
// sent through QApplication::notify with the filter installed (idle, and during a gesture)
// and without it. Goal: at most 1.1x.
#include "ratioreporter.h"

#include "zqmousegestures.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int EventCount = 1'000'000;

// Paints nothing, so that the run measures the delivery of the event.
class TQuietWidget : public QWidget
{
public:
    using QWidget::QWidget;
    long Seen = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++Seen; }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        ++Seen;
        event->accept();
    }
};

struct TBench
{
    TBench()
    {
        window.setCentralWidget(pad);
        window.resize(400, 300);
        window.show();
        QApplication::processEvents();
        gestures.GestureComponents = {QStringLiteral("QMainWindow")};
        gestures.MouseRightStopComponent = {QStringLiteral("QAbstractItemView")};
    }
    QMainWindow window;
    TQuietWidget *pad = new TQuietWidget;
    TZQMouseGestures gestures;
};

TBench &Bench()
{
    static TBench *bench = new TBench; // never destroyed: the window must not outlive the application
    return *bench;
}

void SendEvents(TBench &bench)
{
    const QRect area(0, 0, 100, 100);
    for (int i = 0; i < EventCount / 2; ++i) {
        const QPointF local(i % 200, i % 150);
        QMouseEvent move(QEvent::MouseMove, local, bench.pad->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bench.pad, &move);
        QPaintEvent paint(area);
        QApplication::sendEvent(bench.pad, &paint);
    }
    benchmark::DoNotOptimize(bench.pad->Seen);
}

void BM_NoFilter(benchmark::State &state)
{
    TBench &bench = Bench();
    for (auto _ : state)
        SendEvents(bench);
}

void BM_FilterIdle(benchmark::State &state)
{
    TBench &bench = Bench();
    bench.gestures.InstallHook();
    for (auto _ : state)
        SendEvents(bench);
}

// A gesture in progress: every move is tracked against the anchor.
void BM_FilterGesturing(benchmark::State &state)
{
    TBench &bench = Bench();
    bench.gestures.InstallHook();
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, bench.pad->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bench.pad, &press);
    for (auto _ : state)
        SendEvents(bench);
    QMouseEvent release(QEvent::MouseButtonRelease, at, bench.pad->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bench.pad, &release);
}

// The filter is installed once and stays, so the run without it comes first.
BENCHMARK(BM_NoFilter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterIdle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterGesturing)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Moves and paints with the gesture filter", "BM_FilterIdle", "BM_NoFilter", "at most 1.1x");
    reporter.PrintRatio("The same during a gesture", "BM_FilterGesturing", "BM_NoFilter", "at most 1.1x");
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
