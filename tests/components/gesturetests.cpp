// Mouse gestures drawn with real mouse events on real widgets, with a clock of the test's own.
// The mouse goes through the window system's path, so that Qt itself asks for the context menu
// on the press, as it does on X11.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "zqmousegestures.h"

namespace {

// Counts the context menus and wheel turns it is given.
class TMenuCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int Menus = 0;
    int Wheels = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        ++Menus;
        event->accept();
    }
    void wheelEvent(QWheelEvent *event) override
    {
        ++Wheels;
        event->accept();
    }
};

// A main window whose pad may start gestures, and a window of its own beside it that may not.
struct TGestureFixture
{
    QMainWindow Window;
    TMenuCounter *Pad = new TMenuCounter;
    TMenuCounter Outside;
    TZQMouseGestures Gestures;
    qint64 Now = 1000;
    int Starts = 0;
    QString Progress;   // the last string reported
    QString Caption;    // and the caption with it
    QStringList Shown;  // every string reported, in order

    TGestureFixture()
    {
        Window.setCentralWidget(Pad);
        Window.resize(600, 500);
        Window.show();
        Outside.resize(300, 300);
        Outside.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Outside));
        Gestures.GestureComponents = {QStringLiteral("QMainWindow")};
        Gestures.MouseRightStopComponent = {QStringLiteral("QAbstractItemView")};
        Gestures.SetClock([this] { return Now; });
        QObject::connect(&Gestures, &TZQMouseGestures::GestureStart, [this](bool &) { ++Starts; });
        QObject::connect(&Gestures, &TZQMouseGestures::GestureProgress,
                         [this](const QString &gesture, const QString &caption) {
                             Progress = gesture;
                             Caption = caption;
                             Shown << gesture;
                         });
        QObject::connect(&Gestures, &TZQMouseGestures::GestureWheel, &Gestures, &TZQMouseGestures::WheelSymbol);
        Gestures.InstallHook();
    }

    QAction *Command(const QString &gesture, const QString &caption)
    {
        auto *action = new QAction(caption, &Window);
        Gestures.AddGesture(gesture, action);
        return action;
    }

    // Holds the right button at `from`, moves by each step (waiting its milliseconds on the
    // fake clock first) and lets go where the last step ends.
    struct TStep
    {
        int Dx, Dy;
        qint64 RestMs = 0;
    };
    void Draw(QWidget *on, QPoint from, std::initializer_list<TStep> steps)
    {
        QTest::mousePress(on, Qt::RightButton, {}, from);
        QPoint at = from;
        for (const TStep &step : steps) {
            Now += step.RestMs;
            at += QPoint(step.Dx, step.Dy);
            QTest::mouseMove(on, at);
            Now += 5;
        }
        QTest::mouseRelease(on, Qt::RightButton, {}, at);
        QApplication::processEvents();
    }
};

int TriggerCount(QAction *action)
{
    return action->property("count").toInt();
}

void CountTriggers(QAction *action)
{
    QObject::connect(action, &QAction::triggered, action,
                     [action] { action->setProperty("count", action->property("count").toInt() + 1); });
}

// A right click without moving opens the context menu once, after the release, and runs
// nothing, even with a command on the empty-looking gestures around it.
TEST(MouseGestures, AStillRightClickOpensTheMenuOnceAndRunsNothing)
{
    TGestureFixture f;
    QAction *right = f.Command(QStringLiteral("→"), QStringLiteral("右"));
    CountTriggers(right);
    QTest::mousePress(f.Pad, Qt::RightButton, {}, QPoint(100, 100));
    EXPECT_EQ(f.Pad->Menus, 0); // held while a gesture may follow
    EXPECT_EQ(f.Starts, 1);
    QTest::mouseMove(f.Pad, QPoint(120, 110)); // shorter than a stroke
    QTest::mouseRelease(f.Pad, Qt::RightButton, {}, QPoint(120, 110));
    QApplication::processEvents();
    EXPECT_EQ(f.Pad->Menus, 1);
    EXPECT_EQ(TriggerCount(right), 0);
    EXPECT_TRUE(f.Shown.isEmpty());
    EXPECT_FALSE(f.Gestures.Gesturing());

    // A drawn gesture takes the release: no menu at all.
    f.Draw(f.Pad, QPoint(100, 100), {{100, 0}});
    EXPECT_EQ(f.Pad->Menus, 1);
    EXPECT_EQ(TriggerCount(right), 1);
}

// Strokes as the pointer moves: one symbol per continuous move, the same direction again only
// after a rest, a diagonal giving both symbols in one move (horizontal first), and the
// no-duplication switch. Each case's gesture runs its command.
TEST(MouseGestures, StrokesFromMovesAndRests)
{
    struct TCase
    {
        const char *Name;
        std::initializer_list<TGestureFixture::TStep> Steps;
        bool NoDuplication;
        const char *Expected;
        const char *Reported; // every progress string, joined by "|"
    };
    const TCase cases[] = {
        {"200 px right in small moves", {{10, 0}, {10, 0}, {30, 0}, {50, 0}, {50, 0}, {50, 0}}, false, "→", "→|→|→|→"},
        {"right, rest 1 s, right", {{50, 0}, {50, 0, 1000}}, false, "→→", "→|→→"},
        {"a rest just under the limit", {{50, 0}, {50, 0, 794}}, false, "→", "→|→"},
        {"a rest of exactly the limit", {{50, 0}, {50, 0, 795}}, false, "→→", "→|→→"},
        {"a 40/40 diagonal in one step", {{40, 40}}, false, "→↓", "→|→↓"},
        {"no duplication: right, rest, right", {{50, 0}, {50, 0, 1000}}, true, "→", "→|→"},
        {"no duplication allows a return", {{50, 0}, {0, 50}, {50, 0}}, true, "→↓→", "→|→↓|→↓→"},
        {"left then up", {{-60, 0}, {0, -60}}, false, "←↑", "←|←↑"},
        {"39 px is no stroke", {{39, 0}, {0, 39}}, false, "", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TGestureFixture f;
        f.Gestures.GestureNoDuplication = c.NoDuplication;
        QAction *command = f.Command(QString::fromUtf8(c.Expected), QStringLiteral("命令"));
        CountTriggers(command);
        f.Draw(f.Pad, QPoint(250, 250), c.Steps);
        EXPECT_EQ(f.Shown.join(u'|'), QString::fromUtf8(c.Reported));
        EXPECT_EQ(TriggerCount(command), *c.Expected ? 1 : 0);
        EXPECT_EQ(f.Pad->Menus, *c.Expected ? 0 : 1);
    }
}

// Where no gesture may start, or gestures are off, or the owner cancels: the right button is
// the widget's own (its menu comes on the press as usual) and nothing runs.
TEST(MouseGestures, NoGestureOutsideWhenOffOrCancelled)
{
    struct TCase
    {
        const char *Name;
        bool Outside, Enabled, Cancel;
    };
    const TCase cases[] = {
        {"a window outside the listed classes", true, true, false},
        {"gestures off", false, false, false},
        {"the start cancelled", false, true, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TGestureFixture f;
        f.Gestures.Enabled = c.Enabled;
        QObject::connect(&f.Gestures, &TZQMouseGestures::GestureStart, [&](bool &cancel) { cancel = c.Cancel; });
        QAction *right = f.Command(QStringLiteral("→"), QStringLiteral("右"));
        CountTriggers(right);
        TMenuCounter *target = c.Outside ? &f.Outside : f.Pad;
        f.Draw(target, QPoint(50, 50), {{150, 0}});
        EXPECT_EQ(f.Starts, c.Cancel ? 1 : 0);
        EXPECT_TRUE(f.Shown.isEmpty());
        EXPECT_EQ(TriggerCount(right), 0);
        EXPECT_EQ(target->Menus, 1);
        EXPECT_FALSE(f.Gestures.Gesturing());
    }
}

// A disabled command runs nothing and is named nowhere; the first matching item decides.
TEST(MouseGestures, ADisabledCommandRunsNothingAndHasNoCaption)
{
    TGestureFixture f;
    QAction *down = f.Command(QStringLiteral("↓"), QStringLiteral("下"));
    QAction *second = f.Command(QStringLiteral("↓"), QStringLiteral("二番目"));
    CountTriggers(down);
    CountTriggers(second);
    int execs = 0;
    QObject::connect(&f.Gestures, &TZQMouseGestures::GestureExec, [&] { ++execs; });

    down->setEnabled(false);
    f.Draw(f.Pad, QPoint(100, 100), {{0, 80}});
    EXPECT_EQ(f.Progress, QStringLiteral("↓"));
    EXPECT_EQ(f.Caption, QString());
    EXPECT_EQ(TriggerCount(down) + TriggerCount(second), 0);
    EXPECT_EQ(execs, 1);

    // The owner refreshes the enabled states on exec, before the command is looked at.
    QObject::connect(&f.Gestures, &TZQMouseGestures::GestureExec, [&] { down->setEnabled(true); });
    f.Draw(f.Pad, QPoint(100, 100), {{0, 80}});
    EXPECT_EQ(TriggerCount(down), 1);
    EXPECT_EQ(TriggerCount(second), 0);
    EXPECT_EQ(f.Gestures.CaptionFor(QStringLiteral("↓")), QStringLiteral("下"));
    EXPECT_EQ(f.Gestures.CaptionFor(QStringLiteral("↓↓")), QString());
}

// The wheel during a gesture adds its symbols, even twice in a row, and does not scroll the
// widget; outside a gesture the wheel is the widget's.
TEST(MouseGestures, WheelSymbolsDuringAGesture)
{
    TGestureFixture f;
    QAction *command = f.Command(QStringLiteral("→△△▽"), QStringLiteral("車輪"));
    CountTriggers(command);
    auto wheel = [&](int delta) {
        const QPoint pos(200, 100);
        QWheelEvent event(pos, f.Pad->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::RightButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.Pad, &event);
    };
    QTest::mousePress(f.Pad, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(f.Pad, QPoint(200, 100));
    wheel(120);
    wheel(120);
    wheel(-120);
    EXPECT_EQ(f.Progress, QStringLiteral("→△△▽"));
    EXPECT_EQ(f.Caption, QStringLiteral("車輪"));
    QTest::mouseRelease(f.Pad, Qt::RightButton, {}, QPoint(200, 100));
    EXPECT_EQ(TriggerCount(command), 1);
    EXPECT_EQ(f.Pad->Wheels, 0);
    wheel(120);
    EXPECT_EQ(f.Pad->Wheels, 1);
}

// A list does not select under a drawn gesture; a still right click selects the entry under
// the pointer before its menu opens, as without gestures, so that the menu acts on that entry.
TEST(MouseGestures, AListSelectsOnlyOnAStillClick)
{
    TGestureFixture f;
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    int menus = 0;
    int rowAtMenu = -1;
    QObject::connect(list, &QWidget::customContextMenuRequested, [&] {
        ++menus;
        rowAtMenu = list->currentRow();
    });
    f.Window.setCentralWidget(list);
    list->setCurrentRow(0);
    QApplication::processEvents();
    const QPoint second = list->visualItemRect(list->item(1)).center();
    const QPoint third = list->visualItemRect(list->item(2)).center();

    f.Draw(list->viewport(), third, {{100, 0}});
    EXPECT_EQ(f.Progress, QStringLiteral("→"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(menus, 0);

    QTest::mousePress(list->viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(list->currentRow(), 0); // kept while a gesture may follow
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, second);
    QApplication::processEvents();
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(rowAtMenu, 1);
}

} // namespace
