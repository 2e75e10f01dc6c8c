// Window layouts: ToolbarPos.ini and the named layouts.
#include "shelltestutil.h"

#include <QDockWidget>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "inifile.h"
#include "layoutcontroller.h"
#include "windowlayout.h"

namespace {

QToolBar *Bar(TMainForm &form, const char *name)
{
    return form.findChild<QToolBar *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

QDockWidget *Output(TMainForm &form)
{
    return form.findChild<QDockWidget *>(QStringLiteral("TBXDockablePanel1"), Qt::FindDirectChildrenOnly);
}

// Where the bars stand, as one comparable text: area, line, order in it, shown, floating.
QString Arrangement(TMainForm &form)
{
    QStringList parts;
    for (const char *name : {"MainToolBar", "EditTBXToolBar", "OtherBar", "TBXToolWindow1"}) {
        QToolBar *bar = Bar(form, name);
        if (!bar)
            continue;
        parts.append(QStringLiteral("%1:%2:%3:%4").arg(QLatin1String(name)).arg(form.toolBarArea(bar))
                         .arg(bar->toggleViewAction()->isChecked()).arg(bar->isFloating()));
    }
    QDockWidget *output = Output(form);
    parts.append(QStringLiteral("output:%1:%2:%3").arg(form.dockWidgetArea(output))
                     .arg(output->toggleViewAction()->isChecked()).arg(output->isFloating()));
    parts.append(QStringLiteral("menu:%1").arg(!form.menuBar()->isHidden()));
    return parts.join(u' ');
}

// The bars of an area from left to right (or top to bottom) and line by line, as names.
QString Lines(TMainForm &form, Qt::ToolBarArea area)
{
    QList<QToolBar *> bars;
    for (QToolBar *bar : form.findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        if (form.toolBarArea(bar) == area && !bar->isHidden())
            bars.append(bar);
    const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    std::sort(bars.begin(), bars.end(), [horizontal](QToolBar *a, QToolBar *b) {
        const QPoint pa = a->pos(), pb = b->pos();
        return horizontal ? std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x())
                          : std::pair(pa.x(), pa.y()) < std::pair(pb.x(), pb.y());
    });
    QString text;
    int lastLine = INT_MIN;
    for (QToolBar *bar : bars) {
        const int line = horizontal ? bar->y() : bar->x();
        if (!text.isEmpty())
            text += line != lastLine ? QStringLiteral(" / ") : QStringLiteral(" ");
        lastLine = line;
        text += bar->objectName();
    }
    return text;
}

void Settle(TMainForm &form)
{
    QApplication::processEvents();
    QTest::qWait(50);
    form.layout()->activate();
    QApplication::processEvents();
}

// A layout unlike the built-in one: the tab bar at the bottom, the edit bar alone on the
// left, the other bar on a line of its own below the file bar, the menu bar hidden, the
// output panel floating, the window moved and resized.
void Rearrange(TMainForm &form)
{
    form.addToolBar(Qt::LeftToolBarArea, Bar(form, "EditTBXToolBar"));
    form.addToolBar(Qt::BottomToolBarArea, Bar(form, "TBXToolWindow1"));
    form.addToolBarBreak(Qt::TopToolBarArea);
    form.addToolBar(Qt::TopToolBarArea, Bar(form, "OtherBar"));
    form.menuBar()->hide();
    Output(form)->setFloating(true);
    Output(form)->setGeometry(40, 50, 300, 200);
    form.setGeometry(20, 30, 700, 500);
    Settle(form);
}

struct LayoutTest : ::testing::Test
{
    TShellFixture shell{"[Tessarin]\nNoEditCheck=1\n[ToolBars]\neEndSavePos=0\n"};
};

TEST_F(LayoutTest, RoundTripRestoresTheArrangement)
{
    const std::string path = shell.Path(QStringLiteral("layout.ini")).toStdString();
    QString saved;
    QString savedTop;
    {
        TMainForm &form = shell.Form();
        Settle(form);
        Rearrange(form);
        saved = Arrangement(form);
        savedTop = Lines(form, Qt::TopToolBarArea);
        ASSERT_EQ(savedTop, QStringLiteral("MainToolBar / OtherBar"));
        ASSERT_TRUE(SaveLayout(form, path));
        shell.DestroyForm();
    }
    TIniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.ReadString("EditTBXToolBar", "DockName", ""), "TBXDockLeft");
    EXPECT_EQ(ini.ReadString("TBXToolWindow1", "DockName", ""), "TBXDockBottom");
    EXPECT_EQ(ini.ReadInteger("OtherBar", "Row", -1), 1);
    EXPECT_EQ(ini.ReadInteger("MainToolBar", "Row", -1), 0);
    EXPECT_EQ(ini.ReadString("TBXDockablePanel1", "Float", ""), "1");
    EXPECT_EQ(ini.ReadString("TBXMainToolBar", "Visible", ""), "0");
    EXPECT_EQ(ini.ReadInteger("Wnd", "Width", 0), 700);
    EXPECT_FALSE(ini.ReadString("Wnd", "QtState", "").empty());

    TMainForm &form = shell.Form();
    Settle(form);
    ASSERT_NE(Arrangement(form), saved);
    ASSERT_TRUE(LoadLayout(form, path));
    Settle(form);
    EXPECT_EQ(Arrangement(form), saved);
    EXPECT_EQ(Lines(form, Qt::TopToolBarArea), savedTop);
    EXPECT_EQ(form.geometry(), QRect(20, 30, 700, 500));
    EXPECT_EQ(Output(form)->size(), QSize(300, 200));
}

// The keys alone (a file without QtState) place the docked bars by dock, line and order,
// float a panel, and leave what a section or key does not name as it is.
TEST_F(LayoutTest, KeysWithoutQtState)
{
    const std::string path = shell.Path(QStringLiteral("keys.ini")).toStdString();
    ASSERT_TRUE(WriteBytes(QString::fromStdString(path),
                           "[OtherBar]\nDockName=TBXDockTop\nRow=0\nPos=0\n"
                           "[MainToolBar]\nDockName=TBXDockTop\nRow=0\nPos=500\n"
                           "[EditTBXToolBar]\nDockName=TBXDockRight\nVisible=0\n"
                           "[TBXToolWindow1]\nDockName=TBXDockLeft\n"
                           "[TBXDockablePanel1]\nFloat=1\nFlortX=60\nFlortY=70\nFloatW=320\nFloatH=210\n"
                           "[Wnd]\nWidth=640\n"));
    TMainForm &form = shell.Form();
    Settle(form);
    const QPoint position = form.pos();
    const int height = form.height();
    ASSERT_TRUE(LoadLayout(form, path));
    Settle(form);
    // The tab bar, which the file cannot move to the left, keeps its line; the bars placed
    // come after it, in the order of their Pos.
    EXPECT_EQ(Lines(form, Qt::TopToolBarArea), QStringLiteral("TBXToolWindow1 / OtherBar MainToolBar"));
    EXPECT_EQ(form.toolBarArea(Bar(form, "EditTBXToolBar")), Qt::RightToolBarArea);
    EXPECT_FALSE(Bar(form, "EditTBXToolBar")->toggleViewAction()->isChecked());
    // The tab bar docks only at the top or the bottom.
    EXPECT_NE(form.toolBarArea(Bar(form, "TBXToolWindow1")), Qt::LeftToolBarArea);
    EXPECT_TRUE(Output(form)->isFloating());
    EXPECT_EQ(Output(form)->pos(), QPoint(60, 70));
    EXPECT_EQ(Output(form)->size(), QSize(320, 210));
    EXPECT_EQ(form.width(), 640);
    EXPECT_EQ(form.height(), height);
    EXPECT_EQ(form.pos(), position);
    EXPECT_FALSE(form.menuBar()->isHidden());

    // A missing file changes nothing.
    const QString before = Arrangement(form);
    EXPECT_TRUE(LoadLayout(form, shell.Path(QStringLiteral("none.ini")).toStdString()));
    EXPECT_EQ(Arrangement(form), before);
}

// At start-up the window is not shown yet: a section without Visible leaves its bar shown.
TEST(LayoutStart, MissingVisibleKeepsTheBarShown)
{
    TShellFixture shell("[Tessarin]\nNoEditCheck=1\n[ToolBars]\neEndSavePos=1\n");
    ASSERT_TRUE(WriteBytes(shell.SettingFolder() + QStringLiteral("/ToolbarPos.ini"),
                           "[MainToolBar]\nDockName=TBXDockTop\n[EditTBXToolBar]\nDockName=TBXDockLeft\n"
                           "[OtherBar]\nVisible=0\n"));
    TMainForm &form = shell.Form();
    Settle(form);
    EXPECT_TRUE(Bar(form, "MainToolBar")->isVisible());
    EXPECT_TRUE(Bar(form, "EditTBXToolBar")->isVisible());
    EXPECT_EQ(form.toolBarArea(Bar(form, "EditTBXToolBar")), Qt::LeftToolBarArea);
    EXPECT_FALSE(Bar(form, "OtherBar")->isVisible());
    EXPECT_TRUE(Output(form)->isVisible());
}

TEST(LayoutNames, OneFileNameOnly)
{
    for (const char *name : {"作業用", "a b", "v1.2", "..x"})
        EXPECT_TRUE(IsLayoutName(QString::fromUtf8(name))) << name;
    for (const char *name : {"", ".", "..", "../Setting", "a/b", "a\\b", "a:b", "a*", "a?", "a\"", "<a>", "a|b", "a\tb", "a\nb"})
        EXPECT_FALSE(IsLayoutName(QString::fromUtf8(name))) << name;
}

// Through the commands: a refused name tells the user and writes nothing; a saved layout is
// offered in the submenu; restoring it and quitting makes it the start-up layout.
TEST(LayoutCommands, NamedLayoutBecomesTheStartLayout)
{
    TShellFixture shell("[Tessarin]\nNoEditCheck=1\n[ToolBars]\neEndSavePos=1\n");
    const QByteArray settingIni = ReadBytes(shell.SettingFolder() + QStringLiteral("/Setting.ini"));
    auto typeName = [](const QString &name) {
        return [name](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(name);
            dialog->accept();
        };
    };
    {
        TMainForm &form = shell.Form();
        Settle(form);
        {
            TModalAnswers answers;
            answers.Then(typeName(QStringLiteral("../Setting"))).Then(Press(QMessageBox::Ok));
            RunCommand(form, "aaSaveWin");
            ASSERT_EQ(answers.Seen().size(), 2u);
            EXPECT_EQ(answers.Seen()[0].Title, QStringLiteral("ウインドウの保存"));
            EXPECT_TRUE(answers.Seen()[1].Text.contains(QStringLiteral("../Setting")));
        }
        EXPECT_EQ(ReadBytes(shell.SettingFolder() + QStringLiteral("/Setting.ini")), settingIni);
        EXPECT_FALSE(QFileInfo::exists(shell.SettingFolder() + QStringLiteral("/Setting.ini.ini")));

        Rearrange(form);
        TModalAnswers named;
        named.Then(typeName(QStringLiteral("作業用")));
        RunCommand(form, "aaSaveWin");
        EXPECT_TRUE(QFileInfo::exists(shell.SettingFolder() + QStringLiteral("/Windows/作業用.ini")));
        form.close();
        ASSERT_TRUE(WaitFor([&] { return !form.isVisible(); }));
        shell.DestroyForm();
    }
    // Started with the rearranged layout; put back to the built-in one and quit.
    QString rearranged;
    {
        TMainForm &form = shell.Form();
        Settle(form);
        rearranged = Arrangement(form);
        EXPECT_TRUE(rearranged.contains(QStringLiteral("menu:0"))) << rearranged.toStdString();
        ASSERT_TRUE(QFile::remove(shell.SettingFolder() + QStringLiteral("/ToolbarPos.ini")));
        shell.DestroyForm();
    }
    {
        TMainForm &form = shell.Form();
        Settle(form);
        const QString builtIn = Arrangement(form);
        ASSERT_NE(builtIn, rearranged);
        QMenu *menu = form.Submenu(QStringLiteral("#LayoutMenu"));
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("作業用"));
        menu->actions()[0]->trigger();
        Settle(form);
        EXPECT_EQ(Arrangement(form), rearranged);
        form.close();
        ASSERT_TRUE(WaitFor([&] { return !form.isVisible(); }));
        shell.DestroyForm();
    }
    TMainForm &form = shell.Form();
    Settle(form);
    EXPECT_EQ(Arrangement(form), rearranged);
}

} // namespace
