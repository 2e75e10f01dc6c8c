// The program's file dialogs list any folder without opening what is in it: a FIFO nobody
// writes, a file whose head would tell its type, /proc and /dev.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "browsedialogs.h"
#include "filedialogs.h"
#include "folderdialog.h"
#include "printform.h"
#include "quietfiledialog.h"
#include "scriptprinter.h"
#include "settingform.h"
#include "tempform.h"
#include "testhome.h"
#include "watchdog.h"

namespace {

// Counts the turns of the event loop (one each 20 ms at most): a window that stops answering
// stops counting.
struct TTicks
{
    TTicks()
    {
        QObject::connect(&Timer, &QTimer::timeout, [this] { ++Count; });
        Timer.start(20);
    }
    int Count = 0;
    QTimer Timer;
};

// Every open of a file in the watched folder, whoever made it (a reader of a FIFO included,
// once a writer came). Listing the folder or one below it is no open of a file.
class TOpenWatch
{
public:
    TOpenWatch() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~TOpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Watch(const QString &folder) const
    {
        return ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN) >= 0;
    }
    // The names opened since the last call, each followed by a space.
    std::string Opened() const
    {
        std::string names;
        alignas(inotify_event) char buffer[16384];
        ssize_t got;
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    names += std::string(event->name) + ' ';
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_fd;
};

// A folder with what the stock dialog would open: a file whose extension says nothing (its
// head is a PNG's), one whose extension two types share, a FIFO nobody writes, a link to
// nowhere and a sub-folder.
class DialogFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Write(QStringLiteral("picture"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        Write(QStringLiteral("clip.ts"), QByteArray(188, '\x47'));
        Write(QStringLiteral("notes.txt"), "text\n");
        m_fifo = Path(QStringLiteral("pipe"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(Path(QStringLiteral("gone")), Path(QStringLiteral("dangling"))));
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        // Watched only now: making the files opened them.
        ASSERT_TRUE(m_opens.Watch(m_dir.path()));
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    void Write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Shows dialog on the folder in the detail view and waits until every entry has its type.
    static void ShowListed(QFileDialog &dialog, const QString &folder, int entries)
    {
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        dialog.setDirectory(folder);
        dialog.show();
        auto *model = dialog.findChild<QAbstractItemModel *>(QStringLiteral("qt_filesystem_model"));
        ASSERT_NE(model, nullptr);
        const auto typed = [&] {
            const QModelIndex root = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))->rootIndex();
            if (model->rowCount(root) != entries)
                return false;
            for (int row = 0; row < entries; ++row)
                if (model->index(row, 2, root).data().toString().isEmpty())
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(typed(), 60000);
    }

    // The type column of each entry of the listed folder, by name.
    static std::map<std::string, std::string> Types(const QFileDialog &dialog)
    {
        const auto *model = dialog.findChild<QAbstractItemModel *>(QStringLiteral("qt_filesystem_model"));
        const QModelIndex root = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))->rootIndex();
        std::map<std::string, std::string> types;
        for (int row = 0; row < model->rowCount(root); ++row)
            types[model->index(row, 0, root).data().toString().toStdString()] =
                model->index(row, 2, root).data().toString().toStdString();
        return types;
    }

    QTemporaryDir m_dir;
    QString m_fifo;
    TOpenWatch m_opens;
};

TEST_F(DialogFolder, ListsTypesWithoutOpeningAnyFile)
{
    const TWatchdog watchdog("listing the test folder", std::chrono::seconds(30), QFile::encodeName(m_fifo).toStdString());
    {
        auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("開く"));
        PrepareFileDialog(*dialog);
        ShowListed(*dialog, m_dir.path(), 6);
        const auto comment = [](const char *mime) {
            return QMimeDatabase().mimeTypeForName(QString::fromLatin1(mime)).comment().toStdString();
        };
        EXPECT_EQ(Types(*dialog), (std::map<std::string, std::string>{
                                      {"clip.ts", comment("text/vnd.trolltech.linguist")},
                                      {"dangling", "リンク切れ"},
                                      {"notes.txt", comment("text/plain")},
                                      {"picture", "ファイル"},
                                      {"pipe", "特殊ファイル"},
                                      {"sub", "フォルダ"},
                                  }));
        // The name field's completer and the sidebar show entries through the same model.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QStringLiteral("p"));
        dialog->setSidebarUrls({QUrl::fromLocalFile(m_dir.path()), QUrl::fromLocalFile(Path(QStringLiteral("picture")))});
        QTest::qWait(300);
        dialog->reject();
    } // the model's worker is waited for here
    EXPECT_EQ(m_opens.Opened(), "");
}

// The check above is only worth something if an open shows: Qt's own provider reads the
// head of the file whose name says nothing.
TEST_F(DialogFolder, StockProviderIsSeenOpeningFiles)
{
    const TWatchdog watchdog("listing the test folder with the stock provider", std::chrono::seconds(30), QFile::encodeName(m_fifo).toStdString());
    {
        QFileDialog dialog(nullptr, QStringLiteral("開く"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        ShowListed(dialog, m_dir.path(), 6);
        dialog.reject();
    }
    EXPECT_NE(m_opens.Opened().find("picture "), std::string::npos);
}

// A folder of 20,000 files whose names say nothing: listed and typed without one open, the
// window turning all along.
TEST_F(DialogFolder, ManyFilesListedWithoutOpens)
{
    constexpr int count = 20000;
    for (int i = 0; i < count; ++i) {
        const int fd = ::open(QFile::encodeName(Path(QStringLiteral("f%1").arg(i))).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "x", 1), 1);
        ::close(fd);
    }
    m_opens.Opened(); // the making of them
    const TWatchdog watchdog("listing 20,000 files", std::chrono::seconds(120), QFile::encodeName(m_fifo).toStdString());
    TTicks ticks;
    {
        QFileDialog dialog(nullptr, QStringLiteral("開く"));
        PrepareFileDialog(dialog);
        ShowListed(dialog, m_dir.path(), count + 6);
        QTest::qWait(300);
        dialog.reject();
    }
    EXPECT_EQ(m_opens.Opened(), "");
    EXPECT_GT(ticks.Count, 10);
}

// The template list draws its entries with the same provider. (Qt's own reads a file's head
// for its icon only under a desktop's icon theme, which the tests do not have.)
TEST_F(DialogFolder, TemplateListDrawsByKind)
{
    TTempForm form(m_dir.path(), [](const QString &) {});
    const auto *list = form.findChild<QListView *>(QStringLiteral("TemplateList"));
    ASSERT_NE(list, nullptr);
    const QAbstractItemModel *model = list->model();
    const TNameOnlyIconProvider &icons = SharedFileIconProvider();
    std::map<std::string, bool> folders;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const qint64 key = index.data(Qt::DecorationRole).value<QIcon>().cacheKey();
        SCOPED_TRACE(index.data().toString().toStdString());
        EXPECT_TRUE(key == icons.icon(QFileIconProvider::Folder).cacheKey() ||
                    key == icons.icon(QFileIconProvider::File).cacheKey());
        folders[index.data().toString().toStdString()] = key == icons.icon(QFileIconProvider::Folder).cacheKey();
    }
    EXPECT_TRUE(folders["sub"]);
    EXPECT_FALSE(folders["picture"]);
    EXPECT_FALSE(folders["pipe"]);
}

TEST(NameOnlyIconProvider, IconsByKind)
{
    const TNameOnlyIconProvider &icons = SharedFileIconProvider();
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 folder = icons.icon(QFileIconProvider::Folder).cacheKey();
    const qint64 file = icons.icon(QFileIconProvider::File).cacheKey();
    EXPECT_NE(folder, file);
    EXPECT_EQ(icons.icon(QFileInfo(dir.path())).cacheKey(), folder);
    EXPECT_EQ(icons.icon(QFileInfo(QStringLiteral("/dev/null"))).cacheKey(), file);
    EXPECT_EQ(icons.icon(QFileInfo(QStringLiteral("/"))).cacheKey(), icons.icon(QFileIconProvider::Drive).cacheKey());
}

// Folders whose files can block a read (/proc/kmsg) or are devices: the window keeps
// turning while the dialog lists them, and closing the dialog does not wait on a reader.
TEST(SpecialFolders, ListedWhileTheWindowTurns)
{
    struct TCase
    {
        const char *Folder;
        const char *Entry;
        const char *Type;
    };
    for (const TCase &c : {TCase{"/proc", "self", nullptr}, TCase{"/proc", "meminfo", "ファイル"},
                           TCase{"/dev", "null", "特殊ファイル"}}) {
        SCOPED_TRACE(c.Folder);
        const TWatchdog watchdog(c.Folder, std::chrono::seconds(30));
        TTicks ticks;
        {
            QFileDialog dialog(nullptr, QStringLiteral("開く"));
            PrepareFileDialog(dialog);
            dialog.setViewMode(QFileDialog::Detail);
            dialog.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
            dialog.setDirectory(QString::fromLatin1(c.Folder));
            dialog.show();
            const auto *model = dialog.findChild<QAbstractItemModel *>(QStringLiteral("qt_filesystem_model"));
            auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
            const auto typeOfEntry = [&] {
                const QModelIndexList hits = model->match(model->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                                          QString::fromLatin1(c.Entry), 1, Qt::MatchExactly);
                return hits.isEmpty() ? QString() : hits.first().siblingAtColumn(2).data().toString();
            };
            QTRY_VERIFY_WITH_TIMEOUT(!typeOfEntry().isEmpty(), 10000);
            if (c.Type) {
                EXPECT_EQ(typeOfEntry(), QString::fromUtf8(c.Type));
            }
            // Every row shown, so that each has been typed and drawn.
            QTest::qWait(500);
            view->scrollToBottom();
            QTest::qWait(500);
            dialog.reject();
        }
        EXPECT_GT(ticks.Count, 10);
    }
}

// What a dialog of the program showed, noted while it was open.
struct TSeenDialog
{
    bool Seen = false;
    bool Prepared = false;
    QString Title;
    QStringList Filters;
    QFileDialog::FileMode Mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode Accept = QFileDialog::AcceptOpen;
};

// Runs open, notes the file dialog it shows and cancels that.
TSeenDialog RunAndCancel(const std::function<void()> &open)
{
    TSeenDialog seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.Seen = true;
        seen.Prepared = dialog->iconProvider() == &SharedFileIconProvider() &&
                        dialog->testOption(QFileDialog::DontUseNativeDialog);
        seen.Title = dialog->windowTitle();
        seen.Filters = dialog->nameFilters();
        seen.Mode = dialog->fileMode();
        seen.Accept = dialog->acceptMode();
        dialog->reject();
    });
    poll.start(10);
    open();
    return seen;
}

QPushButton *ButtonCaptioned(QWidget &form, const QString &caption)
{
    for (auto *button : form.findChildren<QPushButton *>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Every way the program opens a file dialog goes through the shared preparation, and each
// keeps its own caption, filters and mode.
TEST(ProgramDialogs, PreparedAndKeepTheirOwnSettings)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString start = dir.path();
    TScriptPrinter printer;
    TPrintForm print(printer, TestHome());
    TSettingFormContext context;
    context.SettingFolder = TestHome() + "/Setting";
    context.ThemeInUse = QApplication::style()->name();
    TSettingForm settings(context);
    const auto click = [](QPushButton *button) {
        ASSERT_NE(button, nullptr);
        button->click();
    };

    using M = QFileDialog::FileMode;
    using A = QFileDialog::AcceptMode;
    struct TCase
    {
        const char *Name;
        std::function<void()> Open;
        QString Title; // empty: not checked
        QStringList Filters;
        M Mode;
        A Accept;
    };
    const QStringList any{QStringLiteral("全てのファイル (*)")};
    const std::vector<TCase> cases{
        {"AskSaveFileName", [&] { AskSaveFileName(nullptr, start + QStringLiteral("/a.iss")); }, {},
         {QStringLiteral("issスクリプト (*.iss)"), QStringLiteral("全てのファイル (*)")}, M::AnyFile, A::AcceptSave},
        {"AskSaveTextFileName", [&] { AskSaveTextFileName(nullptr); }, {},
         {QStringLiteral("テキストファイル(*.txt) (*.txt)"), QStringLiteral("全てのファイル(*.*) (*)")}, M::AnyFile,
         A::AcceptSave},
        {"AskOpenFileNames", [&] { AskOpenFileNames(nullptr, start); }, {},
         {QStringLiteral("InnoSetup関連ファイル (*.iss *.isl)"), QStringLiteral("全てのファイル (*)")}, M::ExistingFiles,
         A::AcceptOpen},
        {"AskOpenFileName", [&] { AskOpenFileName(nullptr, any, start); }, {}, any, M::ExistingFile, A::AcceptOpen},
        {"AskFolder", [&] { AskFolder(nullptr, QStringLiteral("フォルダの選択"), start); },
         QStringLiteral("フォルダの選択"), {}, M::Directory, A::AcceptOpen},
        {"BrowseForFolder", [&] { BrowseForFolder(nullptr, QStringLiteral("参照"), start); }, QStringLiteral("参照"), {},
         M::Directory, A::AcceptOpen},
        {"BrowseForOpenFile", [&] { BrowseForOpenFile(nullptr, QStringLiteral("x (*.x)"), start, QStringLiteral("開く")); },
         QStringLiteral("開く"), {QStringLiteral("x (*.x)")}, M::ExistingFile, A::AcceptOpen},
        {"BrowseForSaveFile", [&] { BrowseForSaveFile(nullptr, QStringLiteral("x (*.x)"), start); },
         QStringLiteral("名前を付けて保存"), {QStringLiteral("x (*.x)")}, M::AnyFile, A::AcceptSave},
        {"print settings save", [&] { click(ButtonCaptioned(print, QStringLiteral("保存"))); }, QStringLiteral("保存"),
         {QStringLiteral("Mirrel印刷設定(*.ini)")}, M::AnyFile, A::AcceptSave},
        {"print settings load", [&] { click(ButtonCaptioned(print, QStringLiteral("読み込み"))); },
         QStringLiteral("読み込み"), {QStringLiteral("Mirrel印刷設定(*.ini)")}, M::ExistingFile, A::AcceptOpen},
        {"compiler path", [&] { click(settings.findChild<QPushButton *>(QStringLiteral("ISCCBrowse"))); }, {},
         {QStringLiteral("ISCC.exe (ISCC.exe)"), QStringLiteral("実行ファイル(*.exe) (*.exe)")}, M::ExistingFile,
         A::AcceptOpen},
        {"dictionary folder", [&] { click(settings.findChild<QPushButton *>(QStringLiteral("MigemoDirBrowse"))); },
         QStringLiteral("ディレクトリの選択"), {}, M::Directory, A::AcceptOpen},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TWatchdog watchdog(c.Name, std::chrono::seconds(30));
        const TSeenDialog seen = RunAndCancel(c.Open);
        ASSERT_TRUE(seen.Seen);
        EXPECT_TRUE(seen.Prepared);
        if (!c.Title.isEmpty()) {
            EXPECT_EQ(seen.Title, c.Title);
        }
        if (!c.Filters.isEmpty()) {
            EXPECT_EQ(seen.Filters, c.Filters);
        }
        EXPECT_EQ(seen.Mode, c.Mode);
        EXPECT_EQ(seen.Accept, c.Accept);
    }
}

} // namespace
