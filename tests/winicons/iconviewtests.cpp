/*
 * Drives the icon viewer form through its public accessors, using programs and .ico files that the
 * fixtures build in memory and that are written to a per-test temporary folder. Each test loads a
 * file through LoadFile, by drag and drop, or through the file dialog. It then checks the model
 * rows, the status bar message, the checked style action, the current view and the pixels of the
 * drawn icons. Keys and mouse clicks go in through QTest once the window is exposed. The
 * ChooseIcon test runs its steps from zero-delay timers instead, because the static call blocks in
 * its own modal loop until the form closes.
 */
#include <filesystem>
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QListView>
#include <QMimeData>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>
#include <unistd.h>

#include "iconfixtures.h"
#include "iconviewform.h"

namespace {

namespace fs = std::filesystem;

// Fully opaque colours, one per fixture image, so the centre pixel read back shows which stored
// image a size was drawn from.
constexpr std::uint32_t kBlue = 0xFF2040C0, kRed = 0xFFFF0000, kGreen = 0xFF00C000;

// Gives each test its own empty folder, removed again after the test.
class IconView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name joins the process id and the test name, so parallel runs and different tests
        // never share files; removing it first clears whatever a crashed earlier run left.
        m_dir = fs::temp_directory_path() / ("tessarin-iconview-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes the bytes under the given name, replacing any earlier file of that name, and returns
    // the path in the form LoadFile takes.
    QString Write(const char *name, const std::string &bytes)
    {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return QString::fromStdString(path.string());
    }
    // A 32-bit program: a bitmap 32 and a PNG 16; a PNG 48 only; an icon without images.
    QString Program()
    {
        // Group "MAINICON" lists image 2 before image 1, so its first entry is the 16-pixel PNG;
        // group 3 names id 77, which no RT_ICON has, so row 2 ends up with no image to draw.
        TFixtureProgram program;
        program.Images = {{1, {32, 32, BitmapImage(32, 32, kBlue), 32}},
                          {2, {16, 16, PngImage(16, 16, kRed), 32}},
                          {3, {48, 48, PngImage(48, 48, kGreen), 32}}};
        program.Groups = {{"MAINICON", 0, {2, 1}, {}}, {"", 2, {3}, {}}, {"", 3, {77}, {}}};
        return Write("app.exe", ProgramFile(program).Bytes);
    }

    fs::path m_dir;
};

// Draws the row's icon at one size and checks that the pixmap has exactly that size, so any
// scaling happened inside the icon; with one-colour images, the centre pixel is enough to identify
// the source.
QRgb Centre(const QStandardItemModel &model, int row, int size)
{
    const QIcon icon = model.item(row)->icon();
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    return image.pixel(size / 2, size / 2);
}

TEST_F(IconView, StartsReadyWithLargeIconsAndTheFourExclusiveStyles)
{
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("ico"));
    TIconViewForm form;
    EXPECT_EQ(form.windowTitle(), "簡易アイコンビュワー");
    EXPECT_EQ(form.StatusBar()->currentMessage(), "ﾚﾃﾞｨ");
    EXPECT_EQ(form.OpenAction()->text(), "開く");
    const char *captions[] = {"大きなアイコン", "小さなアイコン", "一覧表示", "レポート表示"};
    for (int style = 0; style < 4; ++style)
        EXPECT_EQ(form.StyleAction(TIconViewForm::TViewStyle(style))->text(), captions[style]);
    EXPECT_TRUE(form.StyleAction(TIconViewForm::LargeIcons)->isChecked());
    EXPECT_EQ(form.ViewStyle(), TIconViewForm::LargeIcons);

    form.LoadFile(Program());
    form.show();
    struct TStyle
    {
        TIconViewForm::TViewStyle style;
        bool report;
        QListView::ViewMode mode;
        QListView::Flow flow;
        int iconSize;
    };
    // Starts with the report style, so every step switches away from the previous style, and ends
    // on the large icons the form started with.
    const TStyle styles[] = {
        {TIconViewForm::ReportStyle, true, QListView::ListMode, QListView::TopToBottom, 16},
        {TIconViewForm::SmallIcons, false, QListView::ListMode, QListView::LeftToRight, 16},
        {TIconViewForm::ListStyle, false, QListView::ListMode, QListView::TopToBottom, 16},
        {TIconViewForm::LargeIcons, false, QListView::IconMode, QListView::LeftToRight, 32},
    };
    for (const auto &s : styles) {
        // Indexing captions by the style value relies on the enum values 0 to 3 following the
        // caption order used in the loop above.
        SCOPED_TRACE(captions[s.style]);
        form.StyleAction(s.style)->trigger();
        EXPECT_EQ(form.ViewStyle(), s.style);
        // The styles are exclusive: after each trigger, exactly one of the four actions is
        // checked.
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(form.StyleAction(TIconViewForm::TViewStyle(other))->isChecked(), other == s.style);
        QAbstractItemView *view = form.CurrentView();
        EXPECT_TRUE(view->isVisible());
        // All views show the same model, so each one sees the three rows of the program.
        EXPECT_EQ(view->model()->rowCount(), 3);
        EXPECT_EQ(view->iconSize().width(), s.iconSize);
        if (s.report) {
            EXPECT_TRUE(qobject_cast<QTreeView *>(view));
        } else {
            auto *list = qobject_cast<QListView *>(view);
            ASSERT_TRUE(list);
            EXPECT_EQ(list->viewMode(), s.mode);
            EXPECT_EQ(list->flow(), s.flow);
        }
    }
}

TEST_F(IconView, ShowsEachIndexAt32And16PixelsFromTheNearestImage)
{
    TIconViewForm form;
    const QString path = Program();
    ASSERT_TRUE(form.LoadFile(path));
    EXPECT_EQ(form.StatusBar()->currentMessage(), path);
    const auto &model = *form.Icons();
    ASSERT_EQ(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(model.item(row)->text(), QString::number(row));
    // The bitmap (through the ico reader) at 32, the PNG at 16, whatever their order.
    EXPECT_EQ(Centre(model, 0, 32), kBlue);
    EXPECT_EQ(Centre(model, 0, 16), kRed);
    // The only image, 48 pixels, scaled to both.
    EXPECT_EQ(Centre(model, 1, 32), kGreen);
    EXPECT_EQ(Centre(model, 1, 16), kGreen);
    // No image: an empty picture, the index still counted.
    EXPECT_EQ(qAlpha(Centre(model, 2, 32)), 0);
}

TEST_F(IconView, DamagedFileEmptiesTheListAndSaysWhy)
{
    TIconViewForm form;
    ASSERT_TRUE(form.LoadFile(Program()));
    // A PE32 program with one numbered group and no images; cutting it at 0x210 bytes ends it
    // inside the resource directory, as the expected reason says.
    std::string cut = ProgramFile({false, {{"", 1, {1}, {}}}, {}}).Bytes;
    cut.resize(0x210);
    const QString damaged = Write("cut.dll", cut);
    EXPECT_FALSE(form.LoadFile(damaged));
    // The earlier successful load left three rows, so zero rows here shows that a failed load
    // clears the list.
    EXPECT_EQ(form.Icons()->rowCount(), 0);
    EXPECT_EQ(form.StatusBar()->currentMessage(),
              "アイコンを読み込めませんでした: " + damaged + " (リソースの目録がファイルの途中で切れています)");
}

TEST_F(IconView, DroppedFilesLoadInOrderAndTheLastStays)
{
    TIconViewForm form;
    // A 16-pixel red PNG, so the 32-pixel check below also shows that the icon is scaled up.
    const QString ico = Write("one.ico", IcoFile({{16, 16, PngImage(16, 16, kRed), 32}}));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Program()), QUrl::fromLocalFile(ico)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    // The form accepts a drag carrying file URLs; the drop then loads each file in turn, and only
    // the second file's row and path remain.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    EXPECT_EQ(form.Icons()->rowCount(), 1);
    EXPECT_EQ(form.StatusBar()->currentMessage(), ico);
    EXPECT_EQ(Centre(*form.Icons(), 0, 32), kRed);
}

TEST_F(IconView, EnterOrDoubleClickReturnsTheIndex)
{
    const QString path = Program();
    // One list-based style and the tree-based report style, so Return is checked on both kinds of
    // view.
    for (const auto style : {TIconViewForm::LargeIcons, TIconViewForm::ReportStyle}) {
        TIconViewForm form;
        form.LoadFile(path);
        form.StyleAction(style)->trigger();
        form.show();
        // Waiting for exposure lets the key events reach a shown view that has focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QAbstractItemView *view = form.CurrentView();
        view->setFocus();
        view->setCurrentIndex(form.Icons()->index(1, 0));
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.ChosenIndex(), 1);
    }
    // A fresh form, because the previous one has already been accepted.
    TIconViewForm form;
    form.LoadFile(path);
    form.StyleAction(TIconViewForm::ReportStyle)->trigger();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QAbstractItemView *view = form.CurrentView();
    const QPoint where = view->visualRect(form.Icons()->index(2, 0)).center();
    // The press before the double-click marks the item the double-click is on.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where);
    EXPECT_EQ(form.ChosenIndex(), 2);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // A program without icons: an empty list, and neither key nor double-click chooses.
    TIconViewForm empty;
    // A program with no groups loads successfully and gives zero rows.
    ASSERT_TRUE(empty.LoadFile(Write("none.dll", ProgramFile({}).Bytes)));
    EXPECT_EQ(empty.Icons()->rowCount(), 0);
    empty.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&empty));
    // The view takes focus when the form is shown, so the Return below goes to it.
    EXPECT_TRUE(empty.CurrentView()->hasFocus());
    QTest::keyClick(empty.CurrentView(), Qt::Key_Return);
    QTest::mousePress(empty.CurrentView()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseDClick(empty.CurrentView()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(empty.isVisible());
    // With nothing to choose, the form stays open and the chosen index stays empty.
    EXPECT_EQ(empty.ChosenIndex(), std::nullopt);
}

// The static call: a path given up front, or one opened with "開く"; closing returns nothing.
TEST_F(IconView, ChooseIconReturnsTheChosenIndexOrNothing)
{
    const QString path = Program();
    // A zero-delay timer fires only once ChooseIcon's modal loop is running, so activeModalWidget
    // is the form by then.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TIconViewForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        form->CurrentView()->setCurrentIndex(form->Icons()->index(2, 0));
        // The keypad Enter key chooses just as Return does.
        QTest::keyClick(form->CurrentView(), Qt::Key_Enter);
    });
    EXPECT_EQ(TIconViewForm::ChooseIcon(nullptr, path), 2);

    QTimer::singleShot(0, [path] {
        auto *form = qobject_cast<TIconViewForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        // Triggering "開く" blocks in the file dialog's own modal loop, so this inner timer runs
        // inside that loop, picks the file and accepts the dialog.
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->nameFilters().constFirst(), "対応ファイル(*.ico *.exe *.dll *.ocx)");
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        form->OpenAction()->trigger();
        // trigger returns only after the dialog has closed, so by this point the chosen file has
        // been loaded.
        EXPECT_EQ(form->StatusBar()->currentMessage(), path);
        EXPECT_EQ(form->Icons()->rowCount(), 3);
        // Rejecting the form makes ChooseIcon return nothing.
        form->reject();
    });
    EXPECT_EQ(TIconViewForm::ChooseIcon(nullptr), std::nullopt);
}

} // namespace
