// The colour box of the options dialog and the rule dialog, driven offscreen.
#include <QApplication>
#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "colorbox.h"

namespace {

using TNoColour = TColorBox::TNoColour;

TEST(ColorBox, NoColourAndOwnValuesReadAsTheCallerAsks)
{
    struct TCase
    {
        const char *Name;
        TNoColour NoColour;
        const char *None;    // the text shown for clNone
        const char *Default; // ... for the control's own colour
    };
    const TCase cases[] = {
        {"options dialog", TNoColour::Unspecified, "<無指定>", "$20000000"},
        {"rule dialog", TNoColour::Named, "clNone", "clDefault"},
        {"colours only", TNoColour::Refused, "$1FFFFFFF", "$20000000"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TColorBox box(c.NoColour);
        const int entries = box.count();
        QSignalSpy changed(&box, &TColorBox::ValueChanged);
        // A value read from a file is kept as it is, under an entry of its own; a second one
        // takes that entry's place.
        for (TColor value : {clNone, static_cast<TColor>(0x20000000), static_cast<TColor>(0x00123456), clRed,
                             static_cast<TColor>(0x80000018u)}) {
            box.SetValue(value);
            EXPECT_EQ(box.Value(), value);
        }
        EXPECT_EQ(box.currentText(), QStringLiteral("clInfoBk"));
        box.SetValue(clNone);
        EXPECT_EQ(box.currentText(), QString::fromUtf8(c.None));
        box.SetValue(0x20000000);
        EXPECT_EQ(box.currentText(), QString::fromUtf8(c.Default));
        box.SetValue(0x00123456);
        EXPECT_EQ(box.currentText(), QStringLiteral("$00123456"));
        EXPECT_LE(box.count(), entries + 1);
        EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("その他の色..."));
        // Told once per change, not for the same value again.
        const int told = static_cast<int>(changed.count());
        box.SetValue(0x00123456);
        EXPECT_EQ(changed.count(), told);
    }
}

// The last entry opens the colour dialog: a colour picked there is the value; cancelled,
// the value and the entry shown stay.
TEST(ColorBox, ColourOfTheUsersOwnFromTheDialog)
{
    TColorBox box(TNoColour::Unspecified);
    box.show();
    box.SetValue(0x00FF00);
    QSignalSpy changed(&box, &TColorBox::ValueChanged);
    for (const QColor &answer : {QColor(0x12, 0x34, 0x56), QColor()}) {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answered = true;
            if (answer.isValid()) {
                dialog->setCurrentColor(answer);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_End);
        EXPECT_TRUE(answered);
        EXPECT_EQ(box.Value(), 0x00563412);
        EXPECT_EQ(box.currentText(), QStringLiteral("$00563412"));
    }
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<TColor>(), 0x00563412);
}

} // namespace
