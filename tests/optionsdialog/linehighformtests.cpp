// The rule dialog of line highlighting, driven through its widgets offscreen.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "colorbox.h"
#include "linehigheditform.h"

namespace {

// The rule dialog's widgets, found by object name, so the tests drive the form as a user would.
struct TParts
{
    QLineEdit *Pattern;
    QLabel *Error;
    TColorBox *Fg;
    TColorBox *Bg;
    QPushButton *Ok;
};

TParts PartsOf(TLinehighEditForm &form)
{
    // These object names tie the form to its tests: renaming a widget makes the lookup return
    // null.
    return {form.findChild<QLineEdit *>(QStringLiteral("Pattern")), form.findChild<QLabel *>(QStringLiteral("PatternError")),
            form.findChild<TColorBox *>(QStringLiteral("FgColor")),
            form.findChild<TColorBox *>(QStringLiteral("BgColor")), form.findChild<QPushButton *>(QStringLiteral("OKBtn"))};
}

TEST(LinehighEditForm, OkOnlyWithAPatternAndAFaultyOneIsShownButAllowed)
{
    TLinehighEditForm form;
    form.show();
    const TParts parts = PartsOf(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("行強調"));
    // OK is disabled while the pattern is empty.
    EXPECT_FALSE(parts.Ok->isEnabled());
    // "(ab" leaves a group open: the error label shows, yet OK is enabled, so a faulty pattern can
    // still be saved.
    QTest::keyClicks(parts.Pattern, QStringLiteral("(ab"));
    EXPECT_TRUE(parts.Ok->isEnabled());
    EXPECT_TRUE(parts.Error->isVisible());
    EXPECT_FALSE(parts.Error->text().isEmpty());
    // Closing the group hides the error again.
    QTest::keyClick(parts.Pattern, ')');
    EXPECT_FALSE(parts.Error->isVisible());
    parts.Pattern->selectAll();
    // Deleting all the text disables OK again.
    QTest::keyClick(parts.Pattern, Qt::Key_Delete);
    EXPECT_FALSE(parts.Ok->isEnabled());
}

TEST(LinehighEditForm, RuleRoundTripsWithReadableColourNames)
{
    struct TCase
    {
        TColor Colour;
        const char *Shown;
    };
    // The cases cover a named colour, a system colour shown as clWindow, clNone, the default value
    // and a custom colour shown as "$" and eight hex digits.
    const TCase cases[] = {
        {0x0000FF, "clRed"},
        {static_cast<TColor>(0x80000005u), "clWindow"},
        {clNone, "clNone"},
        {0x20000000, "clDefault"},
        {0x00123456, "$00123456"}, // a colour of its own
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Shown);
        TLinehighEditForm form;
        form.SetRule({"^;", c.Colour, 0x00FF00});
        const TParts parts = PartsOf(form);
        EXPECT_EQ(parts.Fg->currentText(), QString::fromLatin1(c.Shown));
        EXPECT_EQ(parts.Bg->currentText(), QStringLiteral("clLime"));
        // Rule() gives back exactly what SetRule took, so showing a colour by name loses nothing.
        EXPECT_EQ(form.Rule(), (TLineHigiItem{"^;", c.Colour, 0x00FF00}));
    }

    // Picking another entry changes the rule's colour; a second custom colour replaces the
    // first custom entry.
    TLinehighEditForm form;
    form.SetRule({"x", 0x00123456, clNone});
    const TParts parts = PartsOf(form);
    const int entries = parts.Fg->count();
    // Choosing clNavy first and then a new custom value leaves the count as it was: the custom
    // entry made for 0x00123456 is replaced, not added to.
    parts.Fg->setCurrentIndex(parts.Fg->findText(QStringLiteral("clNavy")));
    parts.Fg->SetValue(0x00654321);
    EXPECT_EQ(parts.Fg->count(), entries);
    EXPECT_EQ(form.Rule().FgColor, 0x00654321);
    parts.Bg->setCurrentIndex(parts.Bg->findText(QStringLiteral("clInfoBk")));
    // Choosing an entry by its text sets the rule's colour to that entry's value.
    EXPECT_EQ(form.Rule().BgColor, static_cast<TColor>(0x80000018u));
}

TEST(LinehighEditForm, ExpressionMenuInsertsAtTheCaret)
{
    TLinehighEditForm form;
    form.show();
    const TParts parts = PartsOf(form);
    parts.Pattern->setText(QStringLiteral("abc"));
    // The caret is after "a", so an insertion lands between "a" and "bc".
    parts.Pattern->setCursorPosition(1);
    auto *button = form.findChild<QToolButton *>(QStringLiteral("PatternMenu"));
    ASSERT_NE(button, nullptr);
    // The menu action is found by its caption and inserts "$" at the caret, giving "a$bc".
    for (QAction *action : button->menu()->actions())
        if (action->text() == QStringLiteral("文尾($)"))
            action->trigger();
    EXPECT_EQ(parts.Pattern->text(), QStringLiteral("a$bc"));
}

} // namespace
