// The folder list: its rows for a path, the listing, the colours and the input rules.
#include "qtcolor.h"
#include "zqdirmodel.h"
#include "zqfilelistbox.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <dirent.h>

#include <gtest/gtest.h>

namespace {

// Reduces a row to its name and indent level so that a whole listing compares with one EXPECT_EQ;
// the defaulted operator== compares both fields.
struct TRow
{
    QString Name;
    int Level;
    bool operator==(const TRow &) const = default;
};

// Copies the box's row items in display order, so a failed comparison prints the complete listing
// through PrintTo.
std::vector<TRow> Rows(const TZQFileListBox &box)
{
    std::vector<TRow> rows;
    for (const TZQDirItem &item : box.Rows().Items())
        rows.push_back({item.Name, item.Level});
    return rows;
}

// gtest finds this overload by argument-dependent lookup in the same namespace and prints a row as
// name@level, e.g. alpha@5.
void PrintTo(const TRow &row, std::ostream *out) { *out << row.Name.toStdString() << '@' << row.Level; }

class FolderList : public ::testing::Test
{
protected:
    // Builds deep/b with four subfolders that mix case and include a dot name, plus one empty file
    // that is listed only once SetFileListUp is on; a failing ASSERT here skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(tree.isValid());
        for (const char *folder : {"deep/b/c", "deep/b/Zeta", "deep/b/alpha", "deep/b/.hidden"})
            QDir().mkpath(tree.filePath(QString::fromLatin1(folder)));
        QFile file(tree.filePath(QStringLiteral("deep/b/file.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Absolute path of deep/b with no trailing separator, the form Directory() and each row's Path
    // are compared against.
    QString Deep() const { return tree.filePath(QStringLiteral("deep/b")); }

    // Declared before box, so the box is destroyed first and the folder tree is removed last.
    QTemporaryDir tree;
    TZQFileListBox box;
};

TEST_F(FolderList, PathRowsThenSortedSubfolders)
{
    // A fixed locale keeps the expected collation order the same on every machine.
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QSignalSpy changed(&box, &TZQFileListBox::Changed);
    // Doubled and trailing separators are the same folder.
    box.ChangeDirectory(Deep().replace(QStringLiteral("/deep/"), QStringLiteral("//deep//")) + u'/');
    // The stored directory is normalised, e.g. /tmp/x//deep//b/ comes back as /tmp/x/deep/b.
    EXPECT_EQ(box.Directory(), Deep());
    // One ChangeDirectory call gives exactly one Changed signal.
    EXPECT_EQ(changed.count(), 1);

    const QStringList components = Deep().split(u'/', Qt::SkipEmptyParts);
    std::vector<TRow> expected{{QStringLiteral("/"), 0}};
    for (const QString &component : components)
        expected.push_back({component, static_cast<int>(expected.size())});
    // Subfolders sit one level below the folder itself; with / plus four components this is 5, and
    // the folder's own row is at index level - 1.
    const int level = static_cast<int>(expected.size());
    // Folders only (no FileListUp), in the language's order (case-sensitive collation).
    for (const char *name : {".hidden", "alpha", "c", "Zeta"})
        expected.push_back({QString::fromLatin1(name), level});
    EXPECT_EQ(Rows(box), expected);
    EXPECT_EQ(box.currentIndex().row(), level - 1) << "the folder's own row is selected";
    // The folder's own row carries its full path.
    EXPECT_EQ(box.Rows().Item(level - 1)->Path, Deep());

    // Turning FileListUp on lists the folder again at once, with the file after the folders.
    box.SetFileListUp(true);
    // ASSERT first so that back() below is only read on a list of the right size.
    ASSERT_EQ(box.Rows().Items().size(), expected.size() + 1);
    EXPECT_EQ(box.Rows().Items().back().Name, QStringLiteral("file.txt"));
    EXPECT_FALSE(box.Rows().Items().back().IsFolder);
}

TEST_F(FolderList, RootAndMissingFolders)
{
    box.ChangeDirectory(QStringLiteral("/"));
    EXPECT_EQ(box.Directory(), QStringLiteral("/"));
    ASSERT_GT(box.Rows().Items().size(), 1u);
    EXPECT_EQ(Rows(box).front(), (TRow{QStringLiteral("/"), 0}));
    // At the root the only path row is / itself, so its subfolders are at level 1 and the selected
    // row is 0.
    EXPECT_EQ(box.Rows().Items()[1].Level, 1);
    EXPECT_EQ(box.currentIndex().row(), 0);

    // A folder that does not exist empties the list and keeps the path asked for.
    const QString missing = tree.filePath(QStringLiteral("nothing/here"));
    box.ChangeDirectory(missing);
    EXPECT_EQ(box.Directory(), missing);
    EXPECT_TRUE(box.Rows().Items().empty());
}

TEST_F(FolderList, UnsortedKeepsTheFileSystemOrder)
{
    // With sorting off the listing must match readdir order, so the test reads that order itself.
    box.SetSort(false);
    box.ChangeDirectory(Deep());
    QStringList system;
    // readdir also returns ".", ".." and files; only the other directories are kept, to match the
    // folders-only listing.
    if (DIR *dir = ::opendir(QFile::encodeName(Deep()).constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name != u"." && name != u".." && QFileInfo(Deep() + u'/' + name).isDir())
                system.append(name);
        }
        ::closedir(dir);
    }
    QStringList shown;
    for (const TZQDirItem &item : box.Rows().Items())
        if (item.Level > Deep().count(u'/'))
            shown.append(item.Name);
    EXPECT_EQ(shown, system);
}

TEST_F(FolderList, HiddenColourAndNoColour)
{
    box.ChangeDirectory(Deep());
    // Points into the row model and is only valid until the box lists again.
    const TZQDirItem *hidden = nullptr;
    for (const TZQDirItem &item : box.Rows().Items())
        if (item.Name == u".hidden")
            hidden = &item;
    ASSERT_NE(hidden, nullptr);
    // A leading dot sets the hidden attribute alongside the directory one.
    EXPECT_TRUE(hidden->Attr & zqHidden);
    EXPECT_TRUE(hidden->Attr & zqDirectory);
    EXPECT_EQ(box.TextColorOf(*hidden), box.HiddenColor());

    // "No colour" is no rule: the font colour stays, whatever the other colours are.
    box.SetHiddenColor(ToQColor(0x1FFFFFFF, box.palette()));
    box.SetReadOnlyColor(Qt::red);
    EXPECT_EQ(box.TextColorOf(*hidden), box.palette().color(QPalette::Text));
    // Later rules win over earlier ones.
    TZQDirItem both = *hidden;
    both.Attr |= zqReadOnly;
    // With a real hidden colour again, both rules match the copy, and red, not blue, is expected.
    box.SetHiddenColor(Qt::blue);
    EXPECT_EQ(box.TextColorOf(both), QColor(Qt::red));
}

TEST_F(FolderList, EnterDoubleClickAndWheel)
{
    // Forty subfolders n00 to n39 under c make its listing taller than the 120-pixel box, so it
    // can scroll.
    for (int i = 0; i < 40; ++i)
        QDir().mkpath(Deep() + QStringLiteral("/c/n%1").arg(i, 2, 10, QLatin1Char('0')));
    box.resize(200, 120);
    box.ChangeDirectory(Deep());
    box.show();
    // The key and mouse events below need the window mapped.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    // Enter on a folder row opens it.
    int row = 0;
    for (const TZQDirItem &item : box.Rows().Items())
        if (item.Name == u"c")
            row = static_cast<int>(&item - box.Rows().Items().data());
    box.setCurrentIndex(box.model()->index(row, 0));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Directory(), Deep() + QStringLiteral("/c"));

    // One row per notch, whatever the desktop says.
    box.verticalScrollBar()->setValue(0);
    const QPoint inside = box.viewport()->rect().center();
    // An angle delta of -120 is one notch down in Qt's units; each notch must move the scroll bar
    // by exactly one.
    QWheelEvent down(inside, box.viewport()->mapToGlobal(inside), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.viewport(), &down);
    EXPECT_EQ(box.verticalScrollBar()->value(), 1);
    QApplication::sendEvent(box.viewport(), &down);
    EXPECT_EQ(box.verticalScrollBar()->value(), 2);

    // A double click on a path row goes back up.
    box.verticalScrollBar()->setValue(0);
    // After Enter the selected row is c's own path row, so the row above it is deep/b.
    const QRect parentRow = box.visualRect(box.model()->index(box.currentIndex().row() - 1, 0));
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, parentRow.center());
    EXPECT_EQ(box.Directory(), Deep());
}

} // namespace
