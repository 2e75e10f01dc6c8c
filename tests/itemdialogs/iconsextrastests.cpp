// The [Icons] dialog's extras: the quick-setting menu beside Name, the HotKey list and its
// picker, and the icon viewer that fills IconIndex from the IconFilename file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "hotkeyedit.h"
#include "hotkeyform.h"
#include "iconfixtures.h"
#include "iconviewform.h"
#include "itemdialog.h"
#include "itemdialogtable.h"
#include "itemparser.h"
#include "linelist.h"

namespace {

// The [Icons] dialog has no class of its own in these tests; the generic TItemDialog is built from
// this table entry.
const TItemDialogData &IconsData()
{
    const TItemDialogData *data = ItemDialogFor("[Icons]");
    EXPECT_NE(data, nullptr);
    return *data;
}

// An [Icons] dialog in add mode over a script saved as setup.iss in folder.
struct TIconsFixture
{
    // The script is an empty [Icons] section. An empty folder leaves DocumentFile unset, which is
    // how the tests model an untitled script.
    explicit TIconsFixture(const QString &folder = {}) : Lines("[Icons]\n")
    {
        ParseSectionItems(Lines.Text(), "[Icons]", Items);
        TItemDialogContext context;
        context.Lines = &Lines;
        context.Items = &Items;
        if (!folder.isEmpty())
            context.DocumentFile = QDir(folder).filePath(QStringLiteral("setup.iss")).toStdString();
        Form = std::make_unique<TItemDialog>(IconsData(), std::move(context));
        Form->SetAddMode(true);
    }

    TStringLineList Lines;
    TItemList Items;
    std::unique_ptr<TItemDialog> Form;
};

// Runs answer on the next popup (a menu) or modal dialog other than the item dialog, as soon
// as it shows; one still open afterwards is closed, so that no test can hang on it.
void WhenShown(std::function<void(QWidget *)> answer)
{
    // The timer has no parent and ends with deleteLater. It polls every 5 ms, and the shared
    // counter keeps its count across the copies of the lambda.
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, tries] {
        QWidget *shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        // The item dialog itself is never taken for the window to answer, even when it is the
        // active modal.
        if (!shown || !shown->isVisible() || qobject_cast<TItemDialog *>(shown)) {
            // After 1000 empty polls, about five seconds, the test records a failure and removes
            // the timer.
            if (++*tries > 1000) {
                timer->deleteLater();
                ADD_FAILURE() << "nothing showed";
            }
            return;
        }
        // Stopped before the answer runs, so a second tick cannot fire while the answer is still
        // working.
        timer->stop();
        timer->deleteLater();
        // The guard becomes null if the answer deletes the window, and the cleanup below then
        // skips it.
        QPointer<QWidget> guard(shown);
        answer(shown);
        if (guard && guard->isVisible()) {
            // A dialog is rejected rather than closed, so that its exec returns as cancelled.
            if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                dialog->reject();
            else
                guard->close();
        }
    });
    timer->start();
}

void Press(TItemDialog &form, const char *param, TFieldButton kind, std::function<void(QWidget *)> answer)
{
    QPushButton *button = form.FieldButton(param, kind);
    ASSERT_NE(button, nullptr) << param;
    // Uses WhenShown rather than a modal-only hook, because the quick-setting button opens a popup
    // menu.
    WhenShown(std::move(answer));
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(IconsExtras, QuickSettingMenuReplacesNameWithTheChosenPlace)
{
    const QString app = QStringLiteral("ここにアプリケーション名");
    struct TCase
    {
        QString Caption;
        QString Name;
    };
    const TCase cases[] = {
        {"スタートメニューに作る", "{group}\\" + app},
        {"クイックランチに作る(User)", "{userappdata}\\Microsoft\\Internet Explorer\\Quick Launch\\" + app},
        {"デスクトップに作る(User)", "{userdesktop}\\" + app},
        {"クイックランチに作る(All User)", "{commonappdata}\\Microsoft\\Internet Explorer\\Quick Launch\\" + app},
        {"デスクトップに作る(All User)", "{commondesktop}\\" + app},
    };
    TIconsFixture fixture;
    TItemDialog &form = *fixture.Form;
    EXPECT_EQ(form.FieldButton("Name", TFieldButton::QuickSetting)->text(), QStringLiteral("クイック設定"));
    for (const TCase &test : cases) {
        // Reset on every pass, so that each case shows the whole Name being replaced.
        form.SetFieldText("Name", QStringLiteral("{app}\\old"));
        // The cursor is placed so that the menu's position can be checked against it.
        QCursor::setPos(200, 150);
        Press(form, "Name", TFieldButton::QuickSetting, [&](QWidget *shown) {
            auto *menu = qobject_cast<QMenu *>(shown);
            ASSERT_NE(menu, nullptr);
            // Five places, the ones for all users after a separator; the menu is at the mouse.
            QStringList captions;
            for (QAction *action : menu->actions())
                captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
            EXPECT_EQ(captions, (QStringList{cases[0].Caption, cases[1].Caption, cases[2].Caption, "-",
                                             cases[3].Caption, cases[4].Caption}));
            EXPECT_EQ(menu->pos(), QPoint(200, 150));
            for (QAction *action : menu->actions())
                if (action->text() == test.Caption)
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        EXPECT_EQ(form.FieldText("Name"), test.Name) << test.Caption.toStdString();
    }
    // Closing the menu without a choice leaves Name.
    Press(form, "Name", TFieldButton::QuickSetting, [](QWidget *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    // Name still holds what the last case left in it.
    EXPECT_EQ(form.FieldText("Name"), cases[4].Name);
}

TEST(IconsExtras, HotKeyOffersItsListAndThePickerReplacesTheField)
{
    TIconsFixture fixture;
    TItemDialog &form = *fixture.Form;
    auto *combo = qobject_cast<QComboBox *>(form.FieldWidget("HotKey"));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->currentText().isEmpty());
    // 204 entries in all; the marks below check the start and end of each block.
    ASSERT_EQ(combo->count(), 204);
    // Each block starts and ends where the modifiers change; "alt+Shift+" as the list spells it.
    const std::pair<int, const char *> marks[] = {
        {0, "Ctrl+A"},     {25, "Ctrl+Z"},         {26, "Alt+A"},       {52, "Ctrl+Alt+A"},    {77, "Ctrl+Alt+Z"},
        {78, "F1"},        {89, "F12"},            {90, "Ctrl+F1"},     {102, "Alt+F1"},       {114, "Ctrl+Alt+F1"},
        {125, "Ctrl+Alt+F12"}, {126, "Shift+A"},   {152, "Ctrl+Shift+A"}, {178, "alt+Shift+A"}, {203, "alt+Shift+Z"},
    };
    for (const auto &[index, text] : marks)
        EXPECT_EQ(combo->itemText(index), QString::fromUtf8(text)) << index;

    // The picker's chord replaces whatever the field held; cancelling leaves it.
    EXPECT_EQ(form.FieldButton("HotKey", TFieldButton::HotKey)->text(), QStringLiteral("ホットキーの直接指定"));
    // Selecting "Ctrl+A" first shows that the picker replaces the field instead of adding to it.
    combo->setCurrentIndex(0);
    Press(form, "HotKey", TFieldButton::HotKey, [](QWidget *shown) {
        auto *picker = qobject_cast<THotKeyForm *>(shown);
        ASSERT_NE(picker, nullptr);
        QTest::keyClick(picker->Edit(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        picker->accept();
    });
    EXPECT_EQ(form.FieldText("HotKey"), QStringLiteral("Ctrl+Alt+S"));
    Press(form, "HotKey", TFieldButton::HotKey, [](QWidget *shown) {
        auto *picker = qobject_cast<THotKeyForm *>(shown);
        ASSERT_NE(picker, nullptr);
        QTest::keyClick(picker->Edit(), Qt::Key_Q, Qt::ControlModifier);
        // Rejected after a chord was pressed, so the field must keep Ctrl+Alt+S.
        picker->reject();
    });
    EXPECT_EQ(form.FieldText("HotKey"), QStringLiteral("Ctrl+Alt+S"));
}

TEST(IconsExtras, IconViewerOpensOnIconFilenameAndItsChoiceReplacesIconIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    TFixtureProgram program;
    // Two images, and three icon groups built from them; the viewer lists one row per group.
    program.Images = {{1, {32, 32, BitmapImage(32, 32, 0xff0000ff), 32}}, {2, {16, 16, PngImage(16, 16, 0xffff0000), 32}}};
    program.Groups = {{"MAINICON", 0, {1}, {}}, {"", 2, {2}, {}}, {"", 3, {1, 2}, {}}};
    const QString dll = dir.filePath(QStringLiteral("bin/icons.dll"));
    std::ofstream(std::filesystem::path(dll.toStdString()), std::ios::binary) << ProgramFile(program).Bytes;
    // The same file named as a Windows path: "Z:" in front of the cleaned path, with backslashes.
    const QString windowsDll = QStringLiteral("Z:") + QDir::cleanPath(dll).replace(u'/', u'\\');

    struct TCase
    {
        const char *Name;
        QString IconFilename;
        int Icons;  // what the viewer lists
        int Choose; // the row chosen; -1 closes the viewer without a choice
        QString IconIndex;
        bool Untitled = false;
    };
    const TCase cases[] = {
        {"relative to the script", QStringLiteral("bin\\icons.dll"), 3, 2, QStringLiteral("2")},
        {"a full Windows path", windowsDll, 3, 0, QStringLiteral("0")},
        {"closed without a choice", QStringLiteral("bin\\icons.dll"), 3, -1, QStringLiteral("7")},
        {"a constant the viewer cannot follow", QStringLiteral("{app}\\icons.dll"), 0, -1, QStringLiteral("7")},
        {"no file named", QString(), 0, -1, QStringLiteral("7")},
        // Not looked up from the folder the program runs in.
        {"relative in an untitled script", QStringLiteral("bin\\icons.dll"), 0, -1, QStringLiteral("7"), true},
    };
    // The working folder is saved because the untitled case changes it.
    const QString startFolder = QDir::currentPath();
    for (const TCase &test : cases) {
        // For the untitled script the working folder is the temporary one, so a lookup there would
        // find the file; the expected count of 0 shows that it is not used.
        QDir::setCurrent(test.Untitled ? dir.path() : startFolder);
        TIconsFixture fixture(test.Untitled ? QString() : dir.path());
        TItemDialog &form = *fixture.Form;
        EXPECT_EQ(form.FieldButton("IconIndex", TFieldButton::IconIndex)->text(),
                  QStringLiteral("イメージインデックスセレクタツール"));
        form.SetFieldText("IconFilename", test.IconFilename);
        // IconIndex starts at 7, so any case without a choice shows the field left alone.
        form.SetFieldText("IconIndex", QStringLiteral("7"));
        Press(form, "IconIndex", TFieldButton::IconIndex, [&](QWidget *shown) {
            auto *viewer = qobject_cast<TIconViewForm *>(shown);
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(viewer->Icons()->rowCount(), test.Icons) << test.Name;
            if (test.Icons > 0) {
                // When the file is found, the status bar shows its full path.
                EXPECT_EQ(viewer->StatusBar()->currentMessage(), dll) << test.Name;
            }
            if (test.Choose < 0)
                return;
            QAbstractItemView *view = viewer->CurrentView();
            view->setCurrentIndex(viewer->Icons()->index(test.Choose, 0));
            // Return takes the current row, so the row number becomes the new IconIndex.
            QTest::keyClick(view, Qt::Key_Return);
        });
        EXPECT_EQ(form.FieldText("IconIndex"), test.IconIndex) << test.Name;
    }
    // The working folder is restored for the tests that follow.
    QDir::setCurrent(startFolder);
}

} // namespace
