// The main window's gestures: registered from [Ges], again after the settings are applied,
// drawn in the status bar, and only while the main window is the active one.
#define QTEST_QPA_MOUSE_HANDLING
#include "shelltestutil.h"

#include <QLabel>
#include <QMdiArea>

#include <gtest/gtest.h>

#include "mainstatusbar.h"

namespace {

struct TDrawn
{
    QString WhileDrawing; // the gesture panel before the release
    QString After;        // and after it
    int Menus = 0;        // context menus that opened
};

// Draws one straight stroke of 150 px over the document area.
TDrawn Draw(TMainForm &form, QPoint direction)
{
    auto *area = qobject_cast<QMdiArea *>(form.centralWidget());
    QWidget *on = area->viewport();
    const QPoint from = on->rect().center();
    auto *panel = form.StatusPanels()->findChild<QLabel *>(QStringLiteral("gesturePanel"));
    // A context menu runs its own loop: it is counted and closed.
    int menus = 0;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            ++menus;
            popup->close();
        }
    });
    closer.start();
    QTest::mousePress(on, Qt::RightButton, {}, from);
    QTest::mouseMove(on, from + direction * 75);
    QTest::mouseMove(on, from + direction * 150);
    TDrawn drawn{panel->text(), QString()};
    QTest::mouseRelease(on, Qt::RightButton, {}, from + direction * 150);
    QApplication::processEvents();
    QTest::qWait(20);
    drawn.After = panel->text();
    drawn.Menus = menus;
    return drawn;
}

// Makes the window the application's active one. Waiting for the window alone is not enough:
// a just-closed menu's window still counts as part of it until the activation arrives.
bool Activate(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

TEST(MainGestures, FollowTheSettingsAndTheActiveWindow)
{
    TShellFixture shell("[Tessarin]\nNoEditCheck=1\n[Ges]\neGes=1\neGesNinsiki=40\n新規作成(ファイル)=→\n");
    TMainForm &form = shell.Form();
    ASSERT_TRUE(Activate(form));
    const QPoint right(1, 0), down(0, 1);

    TDrawn drawn = Draw(form, right);
    EXPECT_EQ(drawn.WhileDrawing, QStringLiteral("■→(新規作成)"));
    EXPECT_EQ(drawn.After, QString());
    EXPECT_EQ(drawn.Menus, 0);
    EXPECT_EQ(form.Editors().size(), 1);
    // A stroke with no command shows without a caption and runs nothing.
    drawn = Draw(form, down);
    EXPECT_EQ(drawn.WhileDrawing, QStringLiteral("■↓"));
    EXPECT_EQ(form.Editors().size(), 1);

    // The options' OK registers the gestures anew.
    shell.Write(QStringLiteral("Setting/Setting.ini"), "[Tessarin]\nNoEditCheck=1\n[Ges]\neGes=1\n新規作成(ファイル)=↓\n");
    form.ApplySettings();
    Draw(form, right);
    EXPECT_EQ(form.Editors().size(), 1);
    Draw(form, down);
    EXPECT_EQ(form.Editors().size(), 2);

    // Another window active: no gesture starts.
    QWidget other;
    other.show();
    ASSERT_TRUE(Activate(other));
    drawn = Draw(form, down);
    EXPECT_EQ(drawn.WhileDrawing, QString());
    EXPECT_EQ(form.Editors().size(), 2);
    other.close();
    ASSERT_TRUE(Activate(form));

    // Gestures switched off in the options stop at once, without a restart.
    shell.Write(QStringLiteral("Setting/Setting.ini"), "[Tessarin]\nNoEditCheck=1\n[Ges]\neGes=0\n新規作成(ファイル)=↓\n");
    form.ApplySettings();
    drawn = Draw(form, down);
    EXPECT_EQ(drawn.WhileDrawing, QString());
    EXPECT_EQ(drawn.Menus, 1); // the right button is the window's own again
    EXPECT_EQ(form.Editors().size(), 2);
    // And back on, again at once.
    shell.Write(QStringLiteral("Setting/Setting.ini"), "[Tessarin]\nNoEditCheck=1\n[Ges]\neGes=1\n新規作成(ファイル)=↓\n");
    form.ApplySettings();
    // The offscreen platform leaves the closed menu's window active.
    ASSERT_TRUE(Activate(form));
    drawn = Draw(form, down);
    EXPECT_EQ(drawn.WhileDrawing, QStringLiteral("■↓(新規作成)"));
    EXPECT_EQ(form.Editors().size(), 3);
}

} // namespace
