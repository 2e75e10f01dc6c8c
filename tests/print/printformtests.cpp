// The print dialog and the preview window, driven through their real widgets offscreen.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "inifile.h"
#include "previewform.h"
#include "printform.h"
#include "rtfdocument.h"
#include "runprocess.h"
#include "scriptprinter.h"
#include "testhome.h"

namespace fs = std::filesystem;

namespace {

// Runs answer on the first modal widget of type T once it shows (polling, as a modal
// dialog's exec blocks the caller).
template <class T>
void WhenModal(std::function<void(T *)> answer)
{
    // The timer has no parent and deletes itself once it has answered. It stops before calling
    // answer, so an answer that opens another modal widget doesn't fire again.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto *widget = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(widget);
        }
    });
    timer->start();
}

// Types text into widget as key events (the Qt Test helpers take ASCII only).
void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Key code 0 with the character as its text lets the widget insert any Unicode character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

std::string Script(int lines)
{
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "; line " + std::to_string(i) + "\n";
    return text;
}

class PrintForm : public testing::Test
{
protected:
    void SetUp() override
    {
        // 120 lines give the preview the three or more pages that PreviewPagesZoomAndPanels needs.
        m_printer.SetSource({QString::fromStdString(Script(120)), QFont(QStringLiteral("DejaVu Sans Mono"), 10)});
    }

    // Gives field the focus and puts the caret at its end.
    static void Focus(QTextEdit *field)
    {
        // Activating the window and processing events lets the focus change reach the form, so it
        // can update its toolbar actions.
        field->activateWindow();
        field->setFocus();
        QApplication::processEvents();
        field->moveCursor(QTextCursor::End);
    }

    TScriptPrinter m_printer;
};

// Every field is set away from its default, so a save and load that lost any field would show as
// unequal settings.
TPrintSettings Changed()
{
    TPrintSettings s;
    s.High = s.ColorPrint = s.Wrap = false;
    s.LinePrint = s.LineNumbersM = s.MGMirror = s.BackColorOn = s.TextColorOn = true;
    s.Copy = 2;
    s.TabWidth = 8;
    s.OffPage = 3;
    s.LineOff = 7;
    s.Title = "題名";
    s.DocTitle = "文書";
    s.Margins = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1.5"};
    s.MGType = 3;
    s.Header = {false, true, true, true, true, 0x0000FF, 0x00FF00};
    s.Footer = {true, true, false, false, true, 0x112233, 0x445566};
    s.BackColor = 0x00FFFF;
    s.TextColor = 0x800000;
    TRtfFormat gothic;
    gothic.FontName = "ＭＳ Ｐゴシック";
    gothic.HalfPoints = 28;
    gothic.Bold = true;
    TRtfFormat serif;
    serif.FontName = "Noto Serif CJK JP";
    serif.HalfPoints = 18;
    serif.Italic = true;
    serif.Underline = true;
    serif.Colour = 0x336699;
    // Two header lines in different fonts, so each line's font has to survive on its own.
    s.Blocks[pbHeaderLeft] = SplitRtfLines(WriteRtf({{{{"$TITLE$ 見出し", gothic}}}, {{{"二行目", serif}}}}));
    s.Blocks[pbFooterRight] = SplitRtfLines(WriteRtf({{{{"$PAGENUM$", serif}}}}));
    return s;
}

} // namespace

TEST_F(PrintForm, ToolbarInsertsMacrosAtTheCaretOfTheFocusedField)
{
    TPrintForm form(m_printer, TestHome());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QAction *date = form.ToolAction(QStringLiteral("日付"));
    QAction *time = form.ToolAction(QStringLiteral("時間"));
    QAction *bold = form.ToolAction(QStringLiteral("太字"));
    ASSERT_TRUE(date && time && bold);
    EXPECT_FALSE(date->isEnabled()); // no field has the focus

    QTextEdit *field = form.Field(pbFooterCenter);
    Focus(field);
    EXPECT_TRUE(date->isEnabled());
    EXPECT_FALSE(bold->isEnabled()); // nothing to format yet
    Type(field, QStringLiteral("作成 "));
    // Each macro goes in at the caret between the typed pieces, which gives the exact text below.
    date->trigger();
    Type(field, QStringLiteral(" "));
    time->trigger();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("作成 $DATE$ $TIME$"));
    EXPECT_TRUE(bold->isEnabled());
    // The other fields are untouched.
    EXPECT_TRUE(form.Field(pbHeaderLeft)->toPlainText().isEmpty());
}

TEST_F(PrintForm, ItalicOnABoldLineTwice)
{
    TPrintForm form(m_printer, TestHome());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTextEdit *field = form.Field(pbHeaderCenter);
    Focus(field);
    Type(field, QStringLiteral("一行目"));
    QTest::keyClick(field, Qt::Key_Return);
    Type(field, QStringLiteral("二行目"));
    // With no selection, the format commands apply to the whole caret line.
    field->moveCursor(QTextCursor::Start); // the caret line is the first

    const auto formatOf = [&](int line) { return DocumentLines(*field->document())[static_cast<size_t>(line)].Runs; };
    form.ToolAction(QStringLiteral("太字"))->trigger();
    form.ToolAction(QStringLiteral("斜体"))->trigger();
    ASSERT_EQ(formatOf(0).size(), 1u); // the whole line changed
    EXPECT_TRUE(formatOf(0)[0].Format.Bold);
    EXPECT_TRUE(formatOf(0)[0].Format.Italic);
    // A second italic turns italic off again, while bold stays.
    form.ToolAction(QStringLiteral("斜体"))->trigger();
    EXPECT_TRUE(formatOf(0)[0].Format.Bold);
    EXPECT_FALSE(formatOf(0)[0].Format.Italic);
    EXPECT_FALSE(formatOf(1)[0].Format.Bold); // the other line kept its own
    form.ToolAction(QStringLiteral("アンダーライン"))->trigger();
    EXPECT_TRUE(formatOf(0)[0].Format.Underline);

    // A two-line field gives two items, lines 1 and 2, each with its own font.
    TIniFile ini;
    // A round trip through an INI applies the form's settings to the printer's job.
    WritePrintSettings(ini, form.Settings());
    m_printer.Apply(ini);
    const auto &items = m_printer.Job().HeaderItems;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, "一行目");
    EXPECT_EQ(items[0].LineNumber, 1);
    EXPECT_TRUE(items[0].Font.Bold && items[0].Font.Underline);
    EXPECT_EQ(items[1].Text, "二行目");
    EXPECT_EQ(items[1].LineNumber, 2);
    EXPECT_FALSE(items[1].Font.Bold);
    // Items of pbHeaderCenter take the Center alignment.
    EXPECT_EQ(items[1].Alignment, TPrintAlignment::Center);
}

TEST_F(PrintForm, SaveAndLoadRestoreEveryControl)
{
    const std::string path = TestHome() + "/mine.ini";
    const TPrintSettings changed = Changed();
    {
        TPrintForm form(m_printer, TestHome());
        form.SetSettings(changed);
        // SaveTo writes only the given path, so the next form still starts from the initial
        // values.
        ASSERT_TRUE(form.SaveTo(path));
        EXPECT_EQ(form.Settings(), changed);
    }
    TPrintForm other(m_printer, TestHome());
    EXPECT_EQ(other.Settings(), TPrintSettings()); // no Settings/Print.ini yet: the initial values
    ASSERT_TRUE(other.LoadFrom(path));
    EXPECT_EQ(other.Settings(), changed);
    // The file reads back to identical items, fonts included.
    TIniFile fromFile, fromSettings;
    ASSERT_TRUE(fromFile.Load(path));
    WritePrintSettings(fromSettings, changed);
    TPrintJob a, b;
    ApplyPrintSettings(fromFile, a);
    ApplyPrintSettings(fromSettings, b);
    EXPECT_EQ(a.HeaderItems, b.HeaderItems);
    ASSERT_EQ(a.HeaderItems.size(), 2u);
    EXPECT_EQ(a.HeaderItems[0].Font.FontName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(a.HeaderItems[1].Font.Colour, 0x336699u);

    // OK keeps them in Settings/Print.ini, which the next dialog opens with.
    other.Ok();
    EXPECT_TRUE(fs::exists(other.SavedSettingsPath()));
    TPrintForm next(m_printer, TestHome());
    EXPECT_EQ(next.Settings(), changed);
}

TEST_F(PrintForm, OkThatCannotWriteTellsAndStaysOpen)
{
    // A file where the folder Settings should be.
    std::ofstream(TestHome() + "/Settings") << "x";
    TPrintForm form(m_printer, TestHome());
    form.show();
    QString told;
    // Registered before Ok, so the polling timer answers the message box that Ok shows modally.
    WhenModal<QMessageBox>([&told](QMessageBox *box) {
        told = box->text();
        box->accept();
    });
    form.Ok();
    EXPECT_TRUE(told.contains(QString::fromStdString(form.SavedSettingsPath()))) << told.toStdString();
    EXPECT_TRUE(form.isVisible());
    // A result of 0 is QDialog::Rejected: OK did not accept the dialog.
    EXPECT_EQ(form.result(), 0);
}

TEST_F(PrintForm, PreviewPagesZoomAndPanels)
{
    TIniFile ini;
    WritePrintSettings(ini, TPrintSettings{});
    m_printer.Apply(ini);
    TPreviewForm preview(m_printer);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const int pages = preview.PageCount();
    ASSERT_GE(pages, 3);
    const auto panel = [&] { return preview.PagePanel()->text(); };
    const auto enabled = [&](const char *caption) { return preview.Command(QString::fromUtf8(caption))->isEnabled(); };
    EXPECT_EQ(panel(), QStringLiteral("1/%1").arg(pages));
    EXPECT_EQ(preview.ScalePanel()->text(), QStringLiteral("100%"));
    EXPECT_FALSE(enabled("最初へ"));
    EXPECT_FALSE(enabled("前へ"));
    EXPECT_TRUE(enabled("次へ"));
    preview.Command(QStringLiteral("次へ"))->trigger();
    EXPECT_EQ(panel(), QStringLiteral("2/%1").arg(pages));
    EXPECT_TRUE(enabled("前へ"));
    preview.Command(QStringLiteral("最後へ"))->trigger();
    EXPECT_EQ(panel(), QStringLiteral("%1/%1").arg(pages));
    EXPECT_FALSE(enabled("次へ"));
    EXPECT_FALSE(enabled("最後へ"));

    // Out in steps of 20 % while above 20 %, in by left clicks, out by other clicks.
    for (int i = 0; i < 6; ++i)
        preview.Command(QStringLiteral("縮小"))->trigger();
    // From 100%, four steps reach 20% (80, 60, 40, 20). The last two steps change nothing, and
    // zooming out is then disabled.
    EXPECT_EQ(preview.Scale(), 20);
    EXPECT_FALSE(enabled("縮小"));
    QWidget *page = preview.View()->findChild<QGraphicsView *>()->viewport();
    // Each left click zooms in one step: 20 → 40 → 60.
    QTest::mouseClick(page, Qt::LeftButton);
    QTest::mouseClick(page, Qt::LeftButton);
    EXPECT_EQ(preview.ScalePanel()->text(), QStringLiteral("60%"));
    QTest::mouseClick(page, Qt::RightButton);
    EXPECT_EQ(preview.Scale(), 40);
    preview.Command(QStringLiteral("等倍"))->trigger();
    EXPECT_EQ(preview.Scale(), 100);
}

// The preview applies the settings, and its print command applies them again: the PDF still
// shows each header item once a page.
TEST_F(PrintForm, PrintingFromThePreviewPrintsEachItemOnce)
{
    const std::string pdf = TestHome() + "/out.pdf";
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(QString::fromStdString(pdf));
    TPrintForm form(m_printer, TestHome());
    TPrintSettings settings;
    TRtfFormat font;
    font.FontName = "Noto Sans Mono CJK JP";
    settings.Blocks[pbHeaderLeft] = SplitRtfLines(WriteRtf({{{{"HEADMARK $PAGENUM$", font}}}}));
    form.SetSettings(settings);
    int previews = 0;
    // The preview that Preview opens is modal, so its answer is registered first. Inside it, the
    // print-dialog watcher is set before print is triggered, because triggering blocks in the
    // dialog's exec.
    WhenModal<TPreviewForm>([&previews](TPreviewForm *preview) {
        ++previews;
        WhenModal<QPrintDialog>([](QPrintDialog *dialog) { dialog->accept(); });
        preview->Command(QStringLiteral("印刷"))->trigger();
    });
    form.Preview();
    EXPECT_EQ(previews, 1);
    // Applying the settings twice, once by the preview and once by print, still leaves one header
    // item.
    EXPECT_EQ(m_printer.Job().HeaderItems.size(), 1u);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_TRUE(fs::exists(form.WorkingSettingsPath())); // printing's working copy
    const std::string text = RunProcess({"pdftotext", pdf, "-"}).out;
    int marks = 0;
    for (size_t at = text.find("HEADMARK"); at != std::string::npos; at = text.find("HEADMARK", at + 1))
        ++marks;
    // The page count comes from pdfinfo's "Pages:" line via sed. There must be exactly one
    // HEADMARK a page.
    const int pages = std::stoi(RunProcess({"sh", "-c", "pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'"}).out);
    EXPECT_GE(pages, 3);
    EXPECT_EQ(marks, pages);
    EXPECT_NE(text.find("HEADMARK 2"), std::string::npos);
    // The preview's working file is gone.
    for (const auto &entry : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_EQ(entry.path().filename().string().rfind("tessarin-preview-", 0), std::string::npos) << entry.path();
}
