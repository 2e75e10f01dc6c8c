// The file panel's list model on temporary folders: the order and attributes of its rows, and
// changes made by another process applied without losing the selection or the current entry.
#include "filelistmodel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename Condition>
bool WaitUntil(Condition condition)
{
    for (int i = 0; i < 3000 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

QStringList Names(const TFileListModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.Item(model.index(row)).Name);
    return names;
}

// The rows once the folder is listed and no change waits.
QStringList Listed(const TFileListModel &model)
{
    WaitUntil([&] { return !model.Pending(); });
    return Names(model);
}

bool Make(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void RunShell(const QString &folder, const QString &command)
{
    QProcess shell;
    shell.setWorkingDirectory(folder);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    ASSERT_TRUE(shell.waitForFinished(30000));
    ASSERT_EQ(shell.exitCode(), 0) << command.toStdString();
}

TEST(FileListModel, OrderAndAttributesOfEveryKindOfEntry)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    ASSERT_TRUE(Make(d + "/b.txt", "abc") && Make(d + "/A.txt") && Make(d + "/a.txt") && Make(d + "/.dot"));
    ASSERT_TRUE(QDir(d).mkdir("Zeta") && QDir(d).mkdir("alpha"));
    ASSERT_EQ(::symlink("alpha", QFile::encodeName(d + "/toFolder").constData()), 0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(d + "/broken").constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + "/pipe").constData(), 0600), 0);

    TFileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetFolder(d);
    // Folders (a link to one is one) first with ".." on top; names without regard to case,
    // and names equal but for case in a fixed order.
    EXPECT_EQ(Listed(model), (QStringList{"..", "alpha", "toFolder", "Zeta", ".dot", "A.txt", "a.txt", "b.txt",
                                          "broken", "pipe"}));

    auto item = [&](const char *name) {
        return model.Item(model.index(static_cast<int>(Names(model).indexOf(QString::fromLatin1(name)))));
    };
    struct TCase
    {
        const char *Name;
        bool Folder;
        int Attributes;
        qint64 Size;
    } cases[] = {
        {"..", true, TFileListItem::Folder, 0},
        {"toFolder", true, TFileListItem::Folder, 0},
        {".dot", false, TFileListItem::Hidden, 1},
        {"b.txt", false, 0, 3},
        {"broken", false, TFileListItem::ReadOnly, 7}, // a dangling link: a file with nothing to write to, not a device
        {"pipe", false, TFileListItem::System, 0},
    };
    for (const TCase &c : cases) {
        const TFileListItem entry = item(c.Name);
        EXPECT_EQ(entry.IsFolder, c.Folder) << c.Name;
        EXPECT_EQ(entry.Attributes, c.Attributes) << c.Name;
        EXPECT_EQ(entry.Size, c.Size) << c.Name;
        EXPECT_EQ(entry.FullPath, d + u'/' + QString::fromLatin1(c.Name)) << c.Name;
    }
    EXPECT_EQ(item("b.txt").Time, QFileInfo(d + "/b.txt").lastModified());

    // The masks let folders through; the root has no way up.
    model.SetMasks(QStringLiteral("*.TXT"));
    EXPECT_EQ(Names(model), (QStringList{"..", "alpha", "toFolder", "Zeta", "A.txt", "a.txt", "b.txt"}));
    model.SetFolder(QStringLiteral("/"));
    EXPECT_FALSE(Listed(model).contains(QStringLiteral("..")));
    EXPECT_EQ(model.Item(model.index(0)).FullPath.count(u'/'), 1);
}

// Changes by another process, few and together or many and scattered: the rows end as a
// fresh listing has them, the selected entries stay selected and the current one current.
TEST(FileListModel, ChangesKeepTheSelectionAndTheCurrentEntry)
{
    struct TCase
    {
        const char *Title;
        const char *Command;
    } cases[] = {
        {"few", "touch f011 f101 && rm f012 && touch -d 2001-02-03 f100"},
        {"scattered", "i=1; while [ $i -lt 200 ]; do touch $(printf f%03d $i); i=$((i+2)); done; rm f012; "
                      "touch -d 2001-02-03 f100"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Title);
        QTemporaryDir dir;
        for (int i = 0; i < 200; i += 2)
            ASSERT_TRUE(Make(dir.filePath(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0')))));
        TFileListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.SetFolder(dir.path());
        ASSERT_EQ(Listed(model).size(), 101);
        QItemSelectionModel selection(&model);
        auto rowOf = [&](const char *name) {
            return model.index(static_cast<int>(Names(model).indexOf(QString::fromLatin1(name))));
        };
        selection.select(rowOf("f010"), QItemSelectionModel::Select);
        selection.select(rowOf("f190"), QItemSelectionModel::Select);
        selection.setCurrentIndex(rowOf("f100"), QItemSelectionModel::Select);

        RunShell(dir.path(), QString::fromLatin1(c.Command));
        TFileListModel fresh;
        fresh.SetFolder(dir.path());
        const QStringList expected = Listed(fresh);
        ASSERT_TRUE(WaitUntil([&] { return !model.Pending() && Names(model) == expected; }))
            << Names(model).join(u' ').toStdString();

        QStringList selected;
        for (const QModelIndex &index : selection.selectedIndexes())
            selected.append(model.Item(index).Name);
        selected.sort();
        EXPECT_EQ(selected, (QStringList{"f010", "f100", "f190"}));
        EXPECT_EQ(model.Item(selection.currentIndex()).Name, QStringLiteral("f100"));
        EXPECT_EQ(model.Item(selection.currentIndex()).Time.date(), QDate(2001, 2, 3)) << "a changed entry shows so";
    }
}

// A listing still under way when another folder is shown never shows its rows, and one still
// under way when the model goes hands its rows to nobody.
TEST(FileListModel, ListingsOverlappedByAnotherFolderOrTheModelsEnd)
{
    QTemporaryDir big;
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(Make(big.filePath(QStringLiteral("big%1").arg(i))));
    QTemporaryDir small;
    ASSERT_TRUE(Make(small.filePath(QStringLiteral("one"))));

    TFileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetFolder(big.path());
    model.SetFolder(small.path());
    EXPECT_EQ(Listed(model), (QStringList{"..", "one"}));
    QTest::qWait(300); // what the first listing might still hand over
    EXPECT_EQ(Names(model), (QStringList{"..", "one"}));

    for (int i = 0; i < 5; ++i) {
        auto gone = std::make_unique<TFileListModel>();
        gone->SetFolder(big.path());
        QTest::qWait(i * 20);
    }
    QTest::qWait(300);
}

} // namespace
