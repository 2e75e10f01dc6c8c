// The zip package tool's window, driven as a user drives it.
#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <zip.h>

#include "linelist.h"
#include "rovideredeform.h"

namespace {

// An assertion failure here returns only from this helper, so the calling test keeps running after
// a file that could not be opened.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Answers the save dialog the output button opens: fileName chosen, or cancelled when empty.
void AnswerSaveDialog(const QString &fileName)
{
    // The zero-delay timer fires once the event loop spins inside the modal dialog that the
    // following click opens. This helper must therefore be called before that click, and it finds
    // the dialog as the active modal widget.
    QTimer::singleShot(0, [fileName] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("saveDialog"));
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Zip(*.zip)")});
        if (fileName.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(fileName);
            // The accept slot is invoked by name through the meta-object system.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}

class ZipForm : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Write(m_dir.filePath(QStringLiteral("readme.md")), "readme");
        m_script = m_dir.filePath(QStringLiteral("app.iss"));
    }

    TZipPackage Package(const char *text) const
    {
        // The script path is converted with the platform file-name encoding because FromText takes
        // a std::string. Sources such as readme.md are found beside that script, inside the
        // temporary folder.
        return TZipPackage::FromText(TStringLineList(std::string(text)), QFile::encodeName(m_script).toStdString());
    }

    QTemporaryDir m_dir;
    QString m_script;
};

TEST_F(ZipForm, ListsFilesThenDirsInThreeColumns)
{
    // The blank-padded, quoted source shows up trimmed and unquoted. [Files] rows come before the
    // [Dirs] row even though [Dirs] comes first in the script, and an empty cell stands for a
    // missing DestDir or DestName.
    TRovIdurEdeForm form(Package("[Dirs]\nName: \"{app}\\data\"\n[Files]\n"
                                 "Source: \" readme.md \"; DestDir: \"{app}\"; DestName: \"readme.txt\"\n"
                                 "Source: bin\\*; DestDir: {app}\\bin\n"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("RovIdurEdeTool"));
    QTreeWidget *list = form.EntryList();
    const QStringList headers{list->headerItem()->text(0), list->headerItem()->text(1), list->headerItem()->text(2)};
    EXPECT_EQ(headers, (QStringList{QStringLiteral("名前"), QStringLiteral("出力位置"), QStringLiteral("出力名")}));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const QString rows[3][3] = {{"readme.md", "{app}", "readme.txt"}, {"bin\\*", "{app}\\bin", ""}, {"{app}\\data", "", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(list->topLevelItem(r)->text(c), rows[r][c]) << r << "," << c;
    EXPECT_TRUE(form.OutputButton()->isEnabled());
    EXPECT_TRUE(form.CancelButton()->isEnabled());
}

TEST_F(ZipForm, ACancelledSaveDialogPacksNothingAndCloses)
{
    TRovIdurEdeForm form(Package("[Files]\nSource: readme.md; DestDir: {app}\n"));
    QSignalSpy packed(&form, &TRovIdurEdeForm::Packed);
    form.show();
    AnswerSaveDialog({});
    QTest::mouseClick(form.OutputButton(), Qt::LeftButton);
    // Cancelling still emits Packed exactly once with false as its first argument, and the form
    // then closes as rejected.
    EXPECT_EQ(packed.count(), 1);
    EXPECT_FALSE(packed.constFirst().constFirst().toBool());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.Packing());
    // Nothing written anywhere near: the project holds its two files only.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("readme.md")});
}

TEST_F(ZipForm, ButtonsStayDisabledWhilePackingThenTheWindowCloses)
{
    // gone.txt does not exist, so packing logs one copy failure yet still reports success.
    TRovIdurEdeForm form(Package("[Files]\nSource: readme.md; DestDir: {app}\nSource: gone.txt; DestDir: {app}\n"));
    QSignalSpy packed(&form, &TRovIdurEdeForm::Packed);
    QStringList log;
    QObject::connect(&form, &TRovIdurEdeForm::LogLine, [&](const QString &line) {
        // Lines come before the end, while the buttons are still off.
        EXPECT_FALSE(form.OutputButton()->isEnabled());
        log << line;
    });
    form.show();
    // The target chosen in the dialog gets the default extension.
    AnswerSaveDialog(m_dir.filePath(QStringLiteral("chosen")));
    QTest::mouseClick(form.OutputButton(), Qt::LeftButton);
    EXPECT_FALSE(form.OutputButton()->isEnabled());
    EXPECT_FALSE(form.CancelButton()->isEnabled());
    EXPECT_TRUE(form.Packing());
    // Escape while packing must not close the window; the visibility check right after confirms
    // it.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "Escape waits for the packing";
    // Packed may already have fired while the click was processed, so the count is checked before
    // waiting up to ten seconds.
    ASSERT_TRUE(packed.count() == 1 || packed.wait(10000));
    EXPECT_TRUE(packed.constFirst().constFirst().toBool());
    EXPECT_EQ(log, QStringList{QStringLiteral("コピー失敗: gone.txt")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    int error = 0;
    // The name "chosen" typed in the dialog comes back with .zip added.
    zip_t *archive = zip_open(QFile::encodeName(m_dir.filePath(QStringLiteral("chosen.zip"))).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    // Two entries: the app folder and app/readme.md at index 1. The missing gone.txt adds nothing.
    EXPECT_EQ(zip_get_num_entries(archive, 0), 2);
    EXPECT_STREQ(zip_get_name(archive, 1, 0), "app/readme.md");
    zip_close(archive);
}

} // namespace
