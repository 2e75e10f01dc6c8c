/*
 * Drives the real dialog inside a running Qt application and checks it from outside: its caption,
 * control texts, default button and icon, how OK, Cancel, Enter and Escape end it, whether its
 * layout holds at other font sizes, and what its BackUp button shows. The BackUp test writes a
 * profile into a temporary folder and hands that path to the dialog. It answers the modal box
 * through a timer queued before the click, then checks the box and that the profile was left
 * untouched. Controls are looked up by object name, so the names backUp, ok, cancel and sample are
 * part of what these tests require.
 */
#include "pindledialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Searches all descendants for a push button with this object name and yields null when none has
// it.
QPushButton *Button(const TPindleDialog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

// What the message box opened by BackUp looked like.
struct ShownBox
{
    // Stays false when the timer finds no message box as the active modal widget, so a test can
    // tell "no box" apart from "a box with empty text".
    bool shown = false;
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::Information;
    // Counts every button on the box, so a test can require OK to be the only one.
    QList<QAbstractButton *>::size_type buttonCount = 0;
    bool okButton = false;
    bool hasOwner = true;
};

// Clicks BackUp; the box it opens is read and answered by a check queued beforehand.
ShownBox ClickBackUp(TPindleDialog &dialog)
{
    ShownBox result;
    // The zero-delay timer fires inside the nested event loop of the modal box that the click
    // below opens, so by then the box is the active modal widget. Clicking its OK ends that loop,
    // which lets the outer click return with result already filled in.
    QTimer::singleShot(0, [&result] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        result.shown = true;
        result.caption = box->windowTitle();
        result.text = box->text();
        result.format = box->textFormat();
        result.icon = box->icon();
        result.buttonCount = box->buttons().size();
        result.okButton = box->button(QMessageBox::Ok) != nullptr;
        result.hasOwner = box->parentWidget() != nullptr;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // Does not return until the box is answered, because the box's own event loop runs inside this
    // click.
    QTest::mouseClick(Button(dialog, "backUp"), Qt::LeftButton);
    return result;
}

struct BackUpCase
{
    const char *name;
    const char *file; // nullptr: no profile file at all
    // The text the box must show; it is empty whenever the value cannot be found.
    const char *shown;
};

// Google Test prints a parameter through PrintTo, so failure messages name the case instead of
// dumping its fields.
void PrintTo(const BackUpCase &c, std::ostream *os) { *os << c.name; }

class PindleBackUp : public ::testing::TestWithParam<BackUpCase>
{
};

TEST_P(PindleBackUp, ShowsTheValueAndLeavesTheProfileAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pindle.ini"));
    // Left empty when no file is written; it is compared only when the file exists.
    const QByteArray bytes = GetParam().file ? QByteArray(GetParam().file) : QByteArray();
    if (GetParam().file) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Taken before the dialog exists, so any write made by the dialog or its box would change it.
    // For the missing-file case the value is kept but never compared.
    const QDateTime written = QFileInfo(path).lastModified();

    TPindleDialog dialog(path);
    dialog.show();
    // BackUp is pressed only once the dialog is on screen, so the box can become the active modal
    // widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const ShownBox box = ClickBackUp(dialog);

    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.caption, QStringLiteral("INIの中身"));
    EXPECT_EQ(box.text, QString::fromUtf8(GetParam().shown));
    // Plain-text format stops markup in the value from being rendered, which the markup case
    // relies on.
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_TRUE(box.okButton);
    // The box must have no parent widget.
    EXPECT_FALSE(box.hasOwner);
    EXPECT_TRUE(dialog.isVisible()) << "answering the box must not close the dialog";

    // Reading never writes: the file keeps its bytes, a missing one stays missing.
    EXPECT_EQ(QFileInfo::exists(path), GetParam().file != nullptr);
    if (GetParam().file) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), written);
    }
    // Counting every entry in the folder catches a profile created for the missing-file case, or
    // any other file left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
              GetParam().file ? 1 : 0);
}

// The "present" case puts a BackUP key in another section first, so it passes only if the value
// comes from the BackUP section. Backslashes and non-ASCII text must come through as written. The
// three missing cases expect an empty box, not the absence of a box.
INSTANTIATE_TEST_SUITE_P(
    Cases, PindleBackUp,
    ::testing::Values(
        BackUpCase{"present", "[Other]\nBackUP=no\n[BackUP]\nBackUP=D:\\保存\\2024\n", "D:\\保存\\2024"},
        BackUpCase{"markup_shown_as_text", "[BackUP]\nBackUP=<b>bold</b> &amp;\n", "<b>bold</b> &amp;"},
        BackUpCase{"missing_file", nullptr, ""},
        BackUpCase{"missing_section", "[Other]\nBackUP=no\n", ""},
        BackUpCase{"missing_key", "[BackUP]\nBackUp2=no\n", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PindleDialog, CaptionControlsAndIcon)
{
    // A path that does not exist is enough, because this test never presses BackUp.
    TPindleDialog dialog(QStringLiteral("/nonexistent/pindle.ini"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pindle2"));
    EXPECT_EQ(Button(dialog, "ok")->text(), QStringLiteral("OK"));
    EXPECT_EQ(Button(dialog, "cancel")->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(Button(dialog, "backUp")->text(), QStringLiteral("BackUp"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("sample"))->text(),
              QStringLiteral("サンプルサンプル"));
    // OK being the default button is what lets Enter accept the dialog in the next test.
    EXPECT_TRUE(Button(dialog, "ok")->isDefault());
    EXPECT_FALSE(Button(dialog, "backUp")->isDefault());

    // The icon must supply each of the three square sizes itself before its pixels are checked.
    const QList<QSize> sizes = dialog.windowIcon().availableSizes();
    for (int side : {48, 32, 16})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    // The icon is drawn, not left blank: its middle is opaque at every size.
    for (int side : {48, 32, 16}) {
        const QImage image = dialog.windowIcon().pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(image.size(), QSize(side, side));
        // The centre pixel must be fully opaque: alpha 255 at (24,24), (16,16) and (8,8).
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255) << side;
    }
}

TEST(PindleDialog, OkCancelEnterAndEscapeCloseIt)
{
    const struct
    {
        const char *how;
        QDialog::DialogCode result;
    } cases[] = {
        {"ok", QDialog::Accepted},
        {"cancel", QDialog::Rejected},
        {"enter", QDialog::Accepted},
        {"escape", QDialog::Rejected},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh dialog, because ending one hides it and emits finished.
        TPindleDialog dialog(QStringLiteral("/nonexistent/pindle.ini"));
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Key clicks are sent to the dialog, so it is made the active window first.
        dialog.activateWindow();
        const std::string how = c.how;
        if (how == "enter")
            QTest::keyClick(&dialog, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(Button(dialog, c.how), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << how;
        // finished must fire exactly once, carrying Accepted or Rejected as its integer argument.
        ASSERT_EQ(finished.count(), 1) << how;
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.result) << how;
    }
}

// At any font size every control shows its whole text, stays inside the window and clear
// of the others, and keeps its place: the text above, BackUp left, OK then Cancel right.
TEST(PindleDialog, LayoutHoldsAtOtherFontSizes)
{
    QSize previous;
    // Sizes rise from 7 to 24 points, so each dialog can be compared with the one before it.
    for (int points : {7, 9, 14, 24}) {
        TPindleDialog dialog(QStringLiteral("/nonexistent/pindle.ini"));
        dialog.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), points));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

        auto *label = dialog.findChild<QLabel *>(QStringLiteral("sample"));
        QWidget *const controls[] = {label, Button(dialog, "backUp"), Button(dialog, "ok"),
                                     Button(dialog, "cancel")};
        for (QWidget *w : controls) {
            // The geometry is in parent coordinates and is compared against the dialog's own
            // rectangle.
            EXPECT_TRUE(dialog.rect().contains(w->geometry())) << points << "pt " << w->objectName().toStdString();
            // A control narrower or shorter than its size hint would clip its text.
            EXPECT_GE(w->width(), w->sizeHint().width()) << points << "pt " << w->objectName().toStdString();
            EXPECT_GE(w->height(), w->sizeHint().height()) << points << "pt " << w->objectName().toStdString();
            for (QWidget *other : controls) {
                if (other != w) {
                    // Every pair is checked in both orders, and any overlap at all fails.
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << points << "pt " << w->objectName().toStdString() << " / "
                        << other->objectName().toStdString();
                }
            }
        }
        const QRect backUp = Button(dialog, "backUp")->geometry();
        const QRect ok = Button(dialog, "ok")->geometry();
        const QRect cancel = Button(dialog, "cancel")->geometry();
        EXPECT_LT(label->geometry().bottom(), ok.top()) << points;
        EXPECT_LT(backUp.right(), ok.left()) << points;
        EXPECT_LT(ok.right(), cancel.left()) << points;
        EXPECT_EQ(ok.top(), cancel.top()) << points;
        EXPECT_EQ(backUp.top(), ok.top()) << points;
        // The label's left edge must lie to the right of BackUp's left edge.
        EXPECT_GT(label->geometry().left(), backUp.left()) << points;

        // The window grows with its font and cannot be resized out of shape.
        if (previous.isValid()) {
            // Width and height must both grow strictly from one font size to the next.
            EXPECT_GT(dialog.width(), previous.width()) << points;
            EXPECT_GT(dialog.height(), previous.height()) << points;
        }
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << points;
        previous = dialog.size();
    }
}

} // namespace
