/*
 * Checks the version dialog against the version the two executables print. Each program is run
 * offscreen with --version, and its output is stripped of the program name and the final newline.
 * The result must match between the two programs and equal the build's version macro, and it must
 * appear in the dialog's version label. The dialog must also have a fixed size, no minimize or
 * maximize buttons and the expected texts on its named children. Its read-only credits view must
 * name each listed library and the running Qt version, with no unfilled {{ placeholder left.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "runprocess.h"
#include "tessarinversion.h"
#include "testpaths.h"
#include "varinfoform.h"

namespace {

// The version both programs print, without their names.
std::string PrintedVersion(const char *pathVariable, const char *name)
{
    // The offscreen platform lets a GUI executable start without a display.
    const TProcessResult result = RunProcess({TestPath(pathVariable), "--version"}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    const std::string prefix = std::string(name) + " ";
    // rfind with position 0 can only match at the start, so this checks the output begins with the
    // name and one space.
    EXPECT_EQ(result.out.rfind(prefix, 0), 0u) << result.out;
    EXPECT_EQ(result.out.back(), '\n');
    // Length is the total minus the prefix minus one, so output "NAME V\n" yields just "V".
    return result.out.substr(prefix.size(), result.out.size() - prefix.size() - 1);
}

} // namespace

TEST(VersionDialog, ShowsTheVersionBothProgramsPrintAndKeepsItsSize)
{
    const std::string cliVersion = PrintedVersion("TESSARIN_CLI_PATH", "tessarin-cli");
    EXPECT_EQ(PrintedVersion("TESSARIN_PATH", "tessarin"), cliVersion);
    EXPECT_EQ(cliVersion, TESSARIN_VERSION);

    // Set before the form is built; the version label checked below must show this same text.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARIN_VERSION));
    TVarInfoForm form(QStringLiteral("https://tessarin.example.org/"), false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("バージョン情報"));
    // Equal minimum and maximum sizes leave the user no way to resize the dialog.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("ProductName"))->text(), QStringLiteral("Tessarin"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("VersionLabel"))->text(),
              QStringLiteral("version: %1").arg(QString::fromStdString(cliVersion)));
    EXPECT_TRUE(form.findChild<QLabel *>(QStringLiteral("LinkLabel"))->text().contains(u"https://tessarin.example.org/"));
    EXPECT_EQ(form.findChild<QGroupBox *>(QStringLiteral("CreditsGroup"))->title(),
              QStringLiteral("感謝のページ(ここの情報はヘルプでも確認できます)"));
    EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("OKButton"))->text(), QStringLiteral("OK(&O)"));

    // Every library is named with the version running now; no placeholder is left over.
    auto *credits = form.findChild<QTextBrowser *>(QStringLiteral("CreditsText"));
    // ASSERT rather than EXPECT, since the pointer is dereferenced on the following lines.
    ASSERT_TRUE(credits);
    EXPECT_TRUE(credits->isReadOnly());
    const QString text = credits->toPlainText();
    for (const char *library : {"Qt", "QScintilla", "PCRE2", "libzip", "libmigemo", "uchardet"})
        EXPECT_TRUE(text.contains(QLatin1String(library))) << library;
    EXPECT_TRUE(text.contains(QLatin1String(qVersion())));
    EXPECT_TRUE(text.contains(u"未読み込み"));
    EXPECT_FALSE(text.contains(u"{{"));
    // toPlainText drops link targets, so the href is checked in the raw HTML instead.
    EXPECT_TRUE(form.CreditsHtml().contains(u"href=\"https://www.pcre.org/\""));
}
