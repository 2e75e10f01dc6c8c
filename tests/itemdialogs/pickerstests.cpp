// The pickers: what each returns, when OK is open, and what cancelling leaves.
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "aclform.h"
#include "editorconst.h"
#include "hotkeyedit.h"
#include "hotkeyform.h"
#include "langidform.h"
#include "versionform.h"

namespace {

// Runs answer on the picker of type T as soon as it shows modally; whatever answer leaves
// open is then rejected, so that no test can hang on a dialog.
template <class T>
void WhenShown(std::function<void(T &)> answer)
{
    // Pick runs a modal loop that blocks the test, so the answer has to come from a timer firing
    // inside that loop; the timer has no parent and deletes itself through deleteLater.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // Shared, so the count survives between calls of the copied lambda: 1000 tries at 5 ms each
    // give roughly five seconds before giving up.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, tries] {
        // Only a visible modal dialog of type T counts; no modal widget, or one of another type,
        // means not shown yet.
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            // After the tries run out, a failure is recorded and the timer is deleted; no dialog
            // is rejected then.
            if (++*tries > 1000) {
                timer->deleteLater();
                ADD_FAILURE() << "the picker never showed";
            }
            return;
        }
        // Stopped before the answer runs, since the answer may close the dialog or spin events,
        // and a second tick must not answer again.
        timer->stop();
        timer->deleteLater();
        // The guard turns null if the dialog is deleted while the answer runs, so the reject below
        // never touches a destroyed dialog.
        QPointer<T> guard(dialog);
        answer(*dialog);
        // Rejecting whatever is left open makes Pick return, so a case whose answer does not close
        // the dialog cannot hang the test.
        if (guard && guard->isVisible())
            guard->reject();
    });
    timer->start();
}

// The widget keys go to when the user types in the dialog.
QWidget *Focused(QWidget &dialog)
{
    // If focus lies outside the dialog, or nowhere, the keys go to the dialog itself.
    QWidget *focus = QApplication::focusWidget();
    return focus && dialog.isAncestorOf(focus) ? focus : &dialog;
}

void Show(QWidget &dialog)
{
    // Waiting until the window is exposed gives real geometry, so clicks at item centres and the
    // column widths measured below are meaningful.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// A double-click as the user makes it: a click, then the second press that doubles it.
void DoubleClick(QWidget *viewport, QPoint at)
{
    // mouseDClick alone sends only the double-click press, so a full click comes first, as a
    // user's double-click starts with one.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

QPoint RowCentre(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    // Scrolled into view first, since the rect of a row outside the viewport would give a point
    // the click cannot reach.
    list->scrollToItem(item);
    return list->visualItemRect(item).center();
}

QPoint CellCentre(QTableWidget *grid, int row)
{
    // Aims at column 1; clicking that cell makes its row current just as the key column would.
    grid->scrollToItem(grid->item(row, 1));
    return grid->visualItemRect(grid->item(row, 1)).center();
}

} // namespace

TEST(ConstantPicker, ListsTheConstantsInOrderAndOffersOkOnlyWithASelectedRow)
{
    TEditorConst dialog;
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("定数エディタ"));
    QTreeWidget *list = dialog.List();
    // 53 constants; the pairs below spot-check the order at its start, middle and end.
    ASSERT_EQ(list->topLevelItemCount(), 53);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("項目"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("説明"));
    const std::vector<std::pair<int, QString>> rows = {
        {0, QStringLiteral("{app}")},          {3, QStringLiteral("compiler:")}, {10, QStringLiteral("{dao}")},
        {27, QStringLiteral("{\\}")},          {28, QStringLiteral("{%環境変数名|デフォルト値}")},
        {39, QStringLiteral("{param:コマンドラインパラメータ名|デフォルト値}")}, {52, QStringLiteral("{cf64}")},
    };
    for (const auto &[row, constant] : rows)
        EXPECT_EQ(list->topLevelItem(row)->text(0), constant) << row;
    EXPECT_EQ(list->topLevelItem(10)->text(1), QStringLiteral("{cf}\\Microsoft Shared\\DAO"));
    // Nothing cut off at the default size: every constant and description fits its column,
    // and the columns fit the list.
    EXPECT_GE(list->columnWidth(0), 90);
    EXPECT_GE(list->columnWidth(1), 500);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            const QString text = list->topLevelItem(row)->text(column);
            // The 6 pixels leave room for the cell padding around the text.
            EXPECT_GE(list->columnWidth(column), list->fontMetrics().horizontalAdvance(text) + 6) << text.toStdString();
        }
    }
    // The columns together fit the viewport, so no horizontal scrolling is needed.
    EXPECT_LE(list->header()->length(), list->viewport()->width());

    // OK stays off and Result stays empty until a row is selected; clearing the selection turns
    // both back.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 5));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.Result(), QStringLiteral("{sys}"));
    list->clearSelection();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.Result(), QString());
}

TEST(ConstantPicker, PickReturnsTheChosenRowsConstantOrNothing)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TEditorConst &)> Answer;
        std::optional<QString> Expected;
    };
    const TCase cases[] = {
        {"row and OK",
         [](TEditorConst &d) {
             QTest::mouseClick(d.List()->viewport(), Qt::LeftButton, {}, RowCentre(d.List(), 5));
             QTest::mouseClick(d.OkButton(), Qt::LeftButton);
         },
         QStringLiteral("{sys}")},
        {"double-click keeps the placeholders",
         [](TEditorConst &d) { DoubleClick(d.List()->viewport(), RowCentre(d.List(), 38)); },
         QStringLiteral("{reg:HKxx\\サブキー名,値名|デフォルト値}")},
        {"OK without a row does nothing",
         [](TEditorConst &d) {
             // OK with no row selected does not close the dialog; WhenShown then rejects it, so
             // Pick yields nothing.
             QTest::mouseClick(d.OkButton(), Qt::LeftButton);
             EXPECT_TRUE(d.isVisible());
         },
         std::nullopt},
        {"cancel after choosing",
         [](TEditorConst &d) {
             QTest::mouseClick(d.List()->viewport(), Qt::LeftButton, {}, RowCentre(d.List(), 0));
             QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
         },
         std::nullopt},
    };
    // Each answer is armed before Pick is called, because Pick blocks until the dialog closes.
    for (const auto &test : cases) {
        WhenShown<TEditorConst>(test.Answer);
        EXPECT_EQ(TEditorConst::Pick(nullptr), test.Expected) << test.Name;
    }
}

TEST(AclPicker, JoinsTheGroupAndTheAccessType)
{
    {
        // Scoped so this dialog is destroyed before the Pick cases open their own.
        TACLForm dialog;
        Show(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ACLセレクタ"));
        EXPECT_FALSE(dialog.IdList()->isEditable());
        EXPECT_FALSE(dialog.AccessList()->isEditable());
        EXPECT_EQ(dialog.IdList()->count(), 6);
        EXPECT_EQ(dialog.AccessList()->count(), 3);
    }
    struct TCase
    {
        const char *Name;
        std::function<void(TACLForm &)> Answer;
        std::optional<QString> Expected;
    };
    const TCase cases[] = {
        {"untouched", [](TACLForm &d) { d.accept(); }, QStringLiteral("admins-full")},
        {"chosen by keys",
         [](TACLForm &d) {
             // End picks the last group and Down the second access type; Return then presses the
             // default button.
             QTest::keyClick(d.IdList(), Qt::Key_End);
             QTest::keyClick(d.AccessList(), Qt::Key_Down);
             QTest::keyClick(Focused(d), Qt::Key_Return);
         },
         QStringLiteral("users-modify")},
        {"cancelled", [](TACLForm &d) { QTest::keyClick(Focused(d), Qt::Key_Escape); }, std::nullopt},
    };
    for (const auto &test : cases) {
        WhenShown<TACLForm>(test.Answer);
        EXPECT_EQ(TACLForm::Pick(nullptr), test.Expected) << test.Name;
    }
}

TEST(VersionEditor, JoinsTheVersionsWithACommaAndTheServicePack)
{
    {
        TVersionForm dialog;
        Show(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョンエディタ"));
        for (QComboBox *list : {dialog.WindowsList(), dialog.NtList()}) {
            // Each list holds nine entries and starts with an empty current text; the cases below
            // choose "" by findText, so an empty entry is in every list.
            ASSERT_EQ(list->count(), 9);
            EXPECT_EQ(list->currentText(), QString());
            EXPECT_EQ(list->itemText(8), QStringLiteral("4.9.3000"));
        }
        ASSERT_EQ(dialog.ServicePackList()->count(), 7);
        EXPECT_EQ(dialog.ServicePackList()->itemText(6), QStringLiteral("sp6"));
    }
    struct TCase
    {
        const char *Windows, *Nt, *ServicePack;
        std::optional<QString> Expected;
    };
    const TCase cases[] = {
        {"", "", "", QStringLiteral(",")},
        {"4.0", "4.0", "sp6", QStringLiteral("4.0,4.0sp6")},
        {"0", "4.1.2222", "", QStringLiteral("0,4.1.2222")},
        {"", "", "sp2", QStringLiteral(",sp2")},
    };
    for (const auto &test : cases) {
        WhenShown<TVersionForm>([&test](TVersionForm &d) {
            const auto choose = [](QComboBox *list, const char *text) {
                const int index = list->findText(QString::fromUtf8(text));
                // A failed ASSERT only leaves this lambda; the dialog stays open and WhenShown
                // rejects it, so Pick yields nothing.
                ASSERT_GE(index, 0) << text;
                list->setCurrentIndex(index);
            };
            choose(d.WindowsList(), test.Windows);
            choose(d.NtList(), test.Nt);
            choose(d.ServicePackList(), test.ServicePack);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OkButton")), Qt::LeftButton);
        });
        EXPECT_EQ(TVersionForm::Pick(nullptr), test.Expected) << test.Windows << "|" << test.Nt << "|" << test.ServicePack;
    }
    WhenShown<TVersionForm>([](TVersionForm &d) { d.reject(); });
    EXPECT_EQ(TVersionForm::Pick(nullptr), std::nullopt);
}

TEST(HotKeyPicker, TakesOneChordWithCtrlOrAlt)
{
    struct TKey
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    struct TCase
    {
        const char *Name;
        std::vector<TKey> Keys;
        QString Expected;
    };
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const TCase cases[] = {
        {"Ctrl+Alt", {{Qt::Key_A, ctrlAlt}}, QStringLiteral("Ctrl+Alt+A")},
        {"Alt and a function key", {{Qt::Key_F5, Qt::AltModifier}}, QStringLiteral("Alt+F5")},
        {"Ctrl with Shift", {{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}, QStringLiteral("Ctrl+Shift+Z")},
        {"no modifier", {{Qt::Key_A, Qt::NoModifier}}, QString()},
        {"Shift alone", {{Qt::Key_A, Qt::ShiftModifier}}, QString()},
        {"Super", {{Qt::Key_A, Qt::MetaModifier | Qt::ControlModifier}}, QString()},
        {"a modifier key held alone", {{Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, ctrlAlt}}, QString()},
        {"a refused key keeps the chord", {{Qt::Key_A, ctrlAlt}, {Qt::Key_B, Qt::ShiftModifier}}, QStringLiteral("Ctrl+Alt+A")},
        {"a second chord replaces the first", {{Qt::Key_A, ctrlAlt}, {Qt::Key_B, Qt::AltModifier}}, QStringLiteral("Alt+B")},
        {"Backspace empties", {{Qt::Key_A, ctrlAlt}, {Qt::Key_Backspace, Qt::NoModifier}}, QString()},
    };
    for (const auto &test : cases) {
        // A fresh dialog for each case, so no chord carries over from the previous one.
        THotKeyForm dialog;
        Show(dialog);
        EXPECT_EQ(dialog.Result(), QString()) << "no key at start";
        for (const auto &key : test.Keys)
            QTest::keyClick(Focused(dialog), key.Key, key.Modifiers);
        EXPECT_EQ(dialog.Result(), test.Expected) << test.Name;
        // No key, accepted or refused, may close the dialog; only Return and Escape end it.
        EXPECT_TRUE(dialog.isVisible()) << test.Name << ": a key closed the dialog";
    }
}

TEST(HotKeyPicker, ReturnConfirmsAndEscapeCancels)
{
    WhenShown<THotKeyForm>([](THotKeyForm &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ホットキー入力"));
        QTest::keyClick(Focused(d), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(Focused(d), Qt::Key_Return);
    });
    EXPECT_EQ(THotKeyForm::Pick(nullptr), QStringLiteral("Ctrl+Alt+S"));
    WhenShown<THotKeyForm>([](THotKeyForm &d) {
        QTest::keyClick(Focused(d), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        // Escape cancels even after a chord was taken, so Pick yields nothing.
        QTest::keyClick(Focused(d), Qt::Key_Escape);
    });
    EXPECT_EQ(THotKeyForm::Pick(nullptr), std::nullopt);
}

TEST(LangIdPicker, ListsJapaneseTheSpecialIdsAndTheWindowsTable)
{
    TLangIDForm dialog;
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("LangIDセレクタ"));
    QTableWidget *grid = dialog.Grid();
    // 168 rows: Japanese first, then the special ids, then the Windows table, where Japanese
    // appears again.
    ASSERT_EQ(grid->rowCount(), 168);
    ASSERT_EQ(grid->columnCount(), 2);
    const QString first[][2] = {{QStringLiteral("$0411"), QStringLiteral("Japanese")},
                                {QStringLiteral("$0000"), QStringLiteral("Language Neutral")},
                                {QStringLiteral("$007f"), QString()},
                                {QStringLiteral("$0400"), QStringLiteral("Process or User Default Language")},
                                {QStringLiteral("$0800"), QStringLiteral("System Default Language")},
                                {QStringLiteral("$0436"), QStringLiteral("Afrikaans")}};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(grid->item(row, 0)->text(), first[row][0]) << row;
        // The name of $007f is not compared here; the loop below still requires every name to be
        // non-empty.
        if (!first[row][1].isEmpty()) {
            EXPECT_EQ(grid->item(row, 1)->text(), first[row][1]) << row;
        }
    }
    // Every key as LanguageID takes it; none twice, except Japanese, which also keeps its
    // place in the Windows table.
    const QRegularExpression keyForm(QStringLiteral("^\\$[0-9a-f]{4}$"));
    std::multiset<QString> keys;
    int widest = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString key = grid->item(row, 0)->text();
        EXPECT_TRUE(keyForm.match(key).hasMatch()) << key.toStdString();
        EXPECT_FALSE(grid->item(row, 1)->text().isEmpty()) << row;
        keys.insert(key);
        widest = std::max(widest, grid->fontMetrics().horizontalAdvance(grid->item(row, 1)->text()));
    }
    EXPECT_EQ(keys.count(QStringLiteral("$0411")), 2U);
    // 168 rows minus the repeated Japanese row leaves 167 distinct keys.
    EXPECT_EQ(std::set<QString>(keys.begin(), keys.end()).size(), 167U);
    // Nothing cut off at the default size: the longest name fits its column.
    EXPECT_GE(grid->columnWidth(1), widest + 6);
    EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());

    // OK only with a current row; Japanese is current at start.
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.Result(), QStringLiteral("$0411"));
    // Clearing the current index turns OK off and empties Result.
    grid->setCurrentIndex(QModelIndex());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.Result(), QString());
    // Row 5 is the first row of the Windows table, Afrikaans.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 5));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.Result(), QStringLiteral("$0436"));
}

TEST(LangIdPicker, PickReturnsTheCurrentRowsKeyOrNothing)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TLangIDForm &)> Answer;
        std::optional<QString> Expected;
    };
    const TCase cases[] = {
        {"OK at once", [](TLangIDForm &d) { QTest::mouseClick(d.OkButton(), Qt::LeftButton); }, QStringLiteral("$0411")},
        {"double-click",
         [](TLangIDForm &d) {
             // findItems takes the first match; $0409 occurs once, since only $0411 is repeated.
             const int row = d.Grid()->findItems(QStringLiteral("$0409"), Qt::MatchExactly).first()->row();
             DoubleClick(d.Grid()->viewport(), CellCentre(d.Grid(), row));
         },
         QStringLiteral("$0409")},
        {"last row by keys",
         [](TLangIDForm &d) {
             d.Grid()->setFocus();
             // Ctrl+End moves the current index to the last row, whose key is $0435.
             QTest::keyClick(d.Grid(), Qt::Key_End, Qt::ControlModifier);
             QTest::mouseClick(d.OkButton(), Qt::LeftButton);
         },
         QStringLiteral("$0435")},
        {"no current row",
         [](TLangIDForm &d) {
             // With no current row OK does nothing, the dialog stays open, and WhenShown's reject
             // makes Pick yield nothing.
             d.Grid()->setCurrentIndex(QModelIndex());
             QTest::mouseClick(d.OkButton(), Qt::LeftButton);
             EXPECT_TRUE(d.isVisible());
         },
         std::nullopt},
        {"cancelled", [](TLangIDForm &d) { QTest::keyClick(Focused(d), Qt::Key_Escape); }, std::nullopt},
    };
    for (const auto &test : cases) {
        WhenShown<TLangIDForm>(test.Answer);
        EXPECT_EQ(TLangIDForm::Pick(nullptr), test.Expected) << test.Name;
    }
}
