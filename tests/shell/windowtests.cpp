// The document windows: tab bar, arranging, moving between them, split and pages, and the
// bars and panels of the View menu.
#include "shelltestutil.h"

#include "documenttabbar.h"
#include "editor.h"
#include "mainstatusbar.h"
#include "outputpanel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

class Windows : public ::testing::Test
{
protected:
    Windows() : shell("[Tessarin]\nNoEditCheck=1\nNoSecList=0\n") {}

    void SetUp() override
    {
        // Documents open in this order, so editors[0..2] match one.iss, two.iss and three.iss, and
        // three.iss, opened last, is the active document that several tests start from.
        for (const char *name : {"one.iss", "two.iss", "three.iss"})
            editors.push_back(form().OpenDocument(shell.Write(QString::fromLatin1(name), name)));
    }
    TMainForm &form() { return shell.Form(); }
    QTabBar *tabs() { return form().TabBar()->Tabs(); }

    TShellFixture shell;
    // Entries keep opening order and are never updated after a close, so they are compared by
    // pointer with Editors() and ActiveEditor(), not by position.
    std::vector<TEditor *> editors;
};

TEST_F(Windows, TabsFollowTheWindows)
{
    // The tab text is the bare file name, while the tooltip carries the full FileName().
    ASSERT_EQ(tabs()->count(), 3);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("one.iss"));
    EXPECT_EQ(tabs()->tabToolTip(2), editors[2]->FileName());
    EXPECT_EQ(tabs()->currentIndex(), 2);

    // Clicking the centre of tab 0's rectangle drives the real mouse path, so the switch reaches
    // the active editor through the tab bar itself.
    QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(0).center());
    EXPECT_EQ(form().ActiveEditor(), editors[0]);

    // An unmodified document has no tab icon; typing one character modifies it and the tab gains
    // one.
    EXPECT_TRUE(tabs()->tabIcon(0).isNull());
    QTest::keyClicks(editors[0]->SynEdit1(), QStringLiteral("x"));
    EXPECT_FALSE(tabs()->tabIcon(0).isNull());

    // This checks the reverse direction: activating a subwindow in the MDI area moves the tab
    // bar's current index.
    form().MdiArea()->setActiveSubWindow(form().MdiArea()->subWindowList()[1]);
    EXPECT_EQ(tabs()->currentIndex(), 1);
    RunCommand(form(), "aaClose");
    // Flushing DeferredDelete events lets the close finish before counting; the remaining tabs
    // shift, so three.iss moves to index 1.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("three.iss"));
}

TEST_F(Windows, TabMenuClosesThatTabsDocument)
{
    QString shown;
    // The popup opened by sendEvent below blocks until it closes, so this timer, queued first,
    // records every action text followed by '|', triggers the first action and then closes the
    // menu.
    QTimer::singleShot(50, [&shown] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                shown += action->text() + u'|';
            menu->actions().first()->trigger();
            menu->close();
        }
    });
    // The event carries both the local and the global position of tab 0, so the menu acts on that
    // tab.
    QContextMenuEvent event(QContextMenuEvent::Mouse, tabs()->tabRect(0).center(),
                            tabs()->mapToGlobal(tabs()->tabRect(0).center()));
    QCoreApplication::sendEvent(tabs(), &event);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown, QStringLiteral("閉じる|すべて閉じる|"));
    // Only one.iss is gone, though three.iss was active, which shows the menu acted on the clicked
    // tab; two.iss now comes first.
    ASSERT_EQ(form().Editors().size(), 2u);
    EXPECT_EQ(form().Editors()[0], editors[1]);
}

TEST_F(Windows, NextAndPreviousGoRound)
{
    EXPECT_EQ(form().ActiveEditor(), editors[2]);
    // From the last document aaNext wraps to the first, and aaBack wraps back from the first to
    // the last before stepping down to the second.
    RunCommand(form(), "aaNext");
    EXPECT_EQ(form().ActiveEditor(), editors[0]);
    RunCommand(form(), "aaBack");
    EXPECT_EQ(form().ActiveEditor(), editors[2]);
    RunCommand(form(), "aaBack");
    EXPECT_EQ(form().ActiveEditor(), editors[1]);
}

TEST_F(Windows, TilingPutsTheWindowsSideBySideOrAboveEachOther)
{
    const QRect space = form().MdiArea()->viewport()->rect();
    // CreationOrder ties windows[i] to the i-th opened document whatever the activation history,
    // so expected positions can be computed from i.
    const QList<QMdiSubWindow *> windows = form().MdiArea()->subWindowList(QMdiArea::CreationOrder);

    // After aaTate each window takes the full height and a third of the width, left to right; with
    // a 900-pixel viewport, window 1 starts near 300 and is about 300 wide, and the tolerance of 1
    // absorbs integer rounding.
    RunCommand(form(), "aaTate");
    for (int i = 0; i < 3; ++i) {
        const QRect r = windows[i]->geometry();
        EXPECT_FALSE(windows[i]->isMaximized());
        EXPECT_EQ(r.top(), 0);
        EXPECT_EQ(r.height(), space.height());
        EXPECT_NEAR(r.left(), space.width() * i / 3, 1);
        EXPECT_NEAR(r.width(), space.width() / 3, 1);
    }
    // aaYoko gives each window the full width and stacks them top to bottom at thirds of the
    // height.
    RunCommand(form(), "aaYoko");
    for (int i = 0; i < 3; ++i) {
        const QRect r = windows[i]->geometry();
        EXPECT_EQ(r.left(), 0);
        EXPECT_EQ(r.width(), space.width());
        EXPECT_NEAR(r.top(), space.height() * i / 3, 1);
    }
    // Cascaded windows step down and right and stay inside the area, whatever their page
    // tabs would ask for; the active document stays in front.
    form().MdiArea()->setActiveSubWindow(windows[1]);
    RunCommand(form(), "aaCasc");
    EXPECT_LT(windows[0]->geometry().top(), windows[1]->geometry().top());
    EXPECT_LT(windows[0]->geometry().left(), windows[1]->geometry().left());
    for (QMdiSubWindow *window : windows)
        EXPECT_TRUE(space.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().width();
    EXPECT_EQ(form().MdiArea()->activeSubWindow(), windows[1]);
    // The active window must also be last in StackingOrder, that is, drawn above the others.
    EXPECT_EQ(form().MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), windows[1]);
}

TEST_F(Windows, SplitAndPageCommandsWorkOnTheActiveDocument)
{
    TEditor *editor = editors[2];
    // Only the active editor changes: the second pane sits below the first after aaWndTate2 and to
    // its right after aaWndYoko2.
    RunCommand(form(), "aaWndTate2");
    EXPECT_TRUE(editor->IsSplit());
    EXPECT_TRUE(editor->SynEdit2()->isVisible());
    EXPECT_GT(editor->SynEdit2()->geometry().top(), editor->SynEdit1()->geometry().top());
    RunCommand(form(), "aaWndYoko2");
    EXPECT_GT(editor->SynEdit2()->geometry().left(), editor->SynEdit1()->geometry().left());
    RunCommand(form(), "aaBunKaijyo");
    EXPECT_FALSE(editor->IsSplit());
    EXPECT_FALSE(editors[1]->IsSplit());

    // Each move command sets the active editor's SectionKind to its own value, checked here in
    // sequence.
    RunCommand(form(), "aaMoveFiles");
    EXPECT_EQ(editor->SectionKind(), 6);
    RunCommand(form(), "aaMoveTessarin");
    EXPECT_EQ(editor->SectionKind(), 18);
    RunCommand(form(), "aaMoveScript");
    EXPECT_EQ(editor->SectionKind(), 0);

    // The section list action starts checked; triggering it hides the list only in the active
    // editor and clears the mark.
    QAction *sectionList = form().Commands().Action(QStringLiteral("aaSectionList"));
    EXPECT_TRUE(sectionList->isChecked());
    sectionList->trigger();
    EXPECT_FALSE(editor->IsSectionListVisible());
    EXPECT_FALSE(sectionList->isChecked());
    EXPECT_TRUE(editors[1]->IsSectionListVisible());
}

TEST(DroppedFiles, OpenInTheirOrder)
{
    // Without the Windows fixture the form starts empty, so any editors counted below come from
    // the drop alone.
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString b = shell.Write(QStringLiteral("b.iss"), "b");
    const QString a = shell.Write(QStringLiteral("a.iss"), "a");
    QMimeData data;
    // Two local files, b before a, surround a non-local URL; only the local files open, in list
    // order rather than alphabetical order.
    data.setUrls({QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.org/x.iss")), QUrl::fromLocalFile(a)});

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);

    ASSERT_EQ(form.Editors().size(), 2u);
    EXPECT_EQ(form.Editors()[0]->FileName(), b);
    EXPECT_EQ(form.Editors()[1]->FileName(), a);
}

TEST(ViewCommands, BarsAndPanelsShowAndHideWithTheirCheckMarks)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // Each command is paired with the widget it toggles; the tool bar is looked up by object name.
    const std::pair<const char *, QWidget *> toggles[] = {
        {"aaMenuBar", form.menuBar()},
        {"aaViewFileBar", form.findChild<QWidget *>(QStringLiteral("MainToolBar"))},
        {"aaViewTabBar", form.TabBar()},
        {"aaViewOutPut", form.OutputPanel()},
    };
    for (const auto &[name, bar] : toggles) {
        SCOPED_TRACE(name);
        ASSERT_NE(bar, nullptr);
        QAction *action = form.Commands().Action(QString::fromLatin1(name));
        EXPECT_TRUE(action->isChecked());
        action->trigger();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(action->isChecked());
        // Hidden some other way (the panel's own close button), the mark follows.
        bar->hide();
        form.UpdateActions();
        EXPECT_FALSE(action->isChecked());
        bar->show();
    }

    QTabWidget *output = form.OutputPanel()->Tabs();
    ASSERT_EQ(output->count(), 2);
    EXPECT_EQ(output->tabText(0), QStringLiteral("ログ"));
    EXPECT_EQ(output->tabText(1), QStringLiteral("Grep"));
}

TEST(StatusBar, ShowsTheActiveDocumentAndClearsWithout)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TMainStatusBar *status = form.StatusPanels();
    // With no document open the encoding button is hidden.
    EXPECT_TRUE(status->EncodingButton()->isHidden());

    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("s.iss"), "ab\ncd\n"));
    // setCursorPosition is zero-based, so (1, 1) reads "2:2" in the caret panel; WaitFor polls
    // until the panel has updated and prints the last text on failure.
    editor->SynEdit1()->setCursorPosition(1, 1);
    EXPECT_TRUE(WaitFor([&] { return status->CaretPanel()->text() == QStringLiteral("2:2"); }))
        << status->CaretPanel()->text().toStdString();
    EXPECT_EQ(status->ModePanel()->text(), QStringLiteral("挿入"));
    EXPECT_FALSE(status->EncodingButton()->isHidden());
    EXPECT_EQ(status->LineEndButton()->text(), QStringLiteral("LF"));

    // The hint of whatever is under the mouse goes to the first panel.
    QStatusTipEvent tip(QStringLiteral("ヒント"));
    // A status tip sent to the form shows up in the hint panel.
    QCoreApplication::sendEvent(&form, &tip);
    EXPECT_EQ(status->HintPanel()->text(), QStringLiteral("ヒント"));

    // Closing the only document clears the caret and mode panels and hides the encoding button
    // again.
    RunCommand(form, "aaClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(status->CaretPanel()->text().isEmpty());
    EXPECT_TRUE(status->ModePanel()->text().isEmpty());
    EXPECT_TRUE(status->EncodingButton()->isHidden());
}

} // namespace
