// Two real copies of the program, offscreen: a later start opens its files in the first.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include "childprocess.h"
#include "platformtestutil.h"
#include "testpaths.h"

namespace {

// The copies share an instance name and a runtime folder, so later starts reach the first copy.
// The expected lines show the first copy printing its whole tab-separated document list, after
// "documents", each time files are handed over.
TEST(TessarinProcess, ALaterStartOpensItsFilesInTheRunningProgram)
{
    QTemporaryDir runtime;
    QTemporaryDir files;
    ASSERT_TRUE(runtime.isValid() && files.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The process id in the instance name keeps test runs that happen at the same time from
    // reaching each other's program.
    environment.insert(QStringLiteral("TESSARIN_INSTANCE_NAME"), QStringLiteral("tessarin-test-%1").arg(::getpid()));
    environment.insert(QStringLiteral("TESSARIN_HOME"), files.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), files.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), files.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("TESSARIN_PRINT_OPENED"), QStringLiteral("1"));

    QStringList paths;
    for (const char *name : {"first.iss", "日本語.iss", "language.isl"}) {
        paths.append(files.filePath(QString::fromUtf8(name)));
        WriteText(paths.back().toStdString(), "[Setup]\r\nAppName=テスト\r\n");
    }
    const QString program = QString::fromStdString(TestPath("TESSARIN_PATH"));

    TChild first(program, {paths[0]}, environment, files.path());
    // The long timeout allows for the first start of the program; at this point the list holds
    // only first.iss.
    ASSERT_EQ(first.NextLine(60000), QStringLiteral("documents\t") + paths[0]) << first.Errors().toStdString();

    TChild second(program, {paths[1], QStringLiteral("missing.iss"), paths[2]}, environment, files.path());
    // The second copy exits with 0 and prints nothing itself. Its missing.iss never shows up in
    // the first copy's list.
    EXPECT_EQ(second.Finish(30000), 0) << second.Errors().toStdString();
    EXPECT_EQ(second.RemainingOutput(), QByteArray());
    // The list is cumulative: first.iss, then the two existing files the second copy passed on, in
    // order.
    EXPECT_EQ(first.NextLine(30000), QStringLiteral("documents\t") + paths.join(QLatin1Char('\t')));

    // Without files the running program only comes to the front.
    TChild third(program, {}, environment, files.path());
    EXPECT_EQ(third.Finish(30000), 0) << third.Errors().toStdString();
    // A start without files adds nothing, so the same three documents are printed again.
    EXPECT_EQ(first.NextLine(30000), QStringLiteral("documents\t") + paths.join(QLatin1Char('\t')));
}

} // namespace
