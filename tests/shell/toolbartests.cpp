// Every toolbar button shows a picture, from the icon theme or the program's own.
#include "shelltestutil.h"

#include "commandicon.h"

#include <QImage>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Walks every toolbar among the form's children and each action it holds; the count of buttons
// checked keeps the test from passing on a window that has none.
TEST(ToolBars, EveryButtonShowsAPictureWithItsCaptionAsTooltip)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QList<QToolBar *> bars = form.findChildren<QToolBar *>();
    int buttons = 0;
    for (QToolBar *bar : bars) {
        for (QAction *action : bar->actions()) {
            // qobject_cast gives null when the bar shows the action through some other widget, so
            // such actions are skipped along with separators.
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            if (action->isSeparator() || !button)
                continue; // separators, and widgets such as the tab bar's tabs
            ++buttons;
            const QString where = bar->objectName() + u' ' + action->objectName();
            EXPECT_FALSE(action->icon().isNull()) << where.toStdString();
            // A non-null icon is not enough: it must also yield a 16 by 16 pixmap, the size the
            // bars draw.
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << where.toStdString();
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << where.toStdString();
            EXPECT_EQ(button->toolTip(), action->text()) << where.toStdString();
        }
    }
    EXPECT_GT(buttons, 0);
}

// A theme of one picture in a temporary folder.
class IconTheme : public ::testing::Test
{
protected:
    // Theme search paths and name are process-wide, so SetUp keeps the old ones and TearDown puts
    // them back for later tests.
    void SetUp() override
    {
        m_searchPaths = QIcon::themeSearchPaths();
        m_themeName = QIcon::themeName();
        const QString folder = m_dir.filePath(QStringLiteral("testtheme"));
        QDir().mkpath(folder + QStringLiteral("/16x16/actions"));
        // One fixed 16-pixel actions folder holding a plain red picture, so the themed icon can be
        // told apart by its centre pixel.
        WriteBytes(folder + QStringLiteral("/index.theme"),
                   "[Icon Theme]\nName=testtheme\nDirectories=16x16/actions\n\n"
                   "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(folder + QStringLiteral("/16x16/actions/document-save.png")));
        QIcon::setThemeSearchPaths({m_dir.path()});
        QIcon::setThemeName(QStringLiteral("testtheme"));
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_themeName);
    }

    QTemporaryDir m_dir;
    QStringList m_searchPaths;
    QString m_themeName;
};

TEST_F(IconTheme, ThemePictureFirstThenTheProgramsOwn)
{
    // The theme holds document-save, so the icon keeps the theme name and draws red.
    const QIcon themed = CommandIcon(QStringLiteral("document-save"));
    EXPECT_EQ(themed.name(), QStringLiteral("document-save"));
    EXPECT_EQ(themed.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    // The theme lacks this name, so the program's own icon is used: it has no theme name and four
    // sizes of its own.
    const QIcon own = CommandIcon(QStringLiteral("document-save-all"));
    EXPECT_FALSE(own.isNull());
    EXPECT_TRUE(own.name().isEmpty());
    EXPECT_EQ(own.availableSizes().size(), 4);

    EXPECT_TRUE(CommandIcon(QStringLiteral("no-such-picture")).isNull());
}

} // namespace
