// Reading files whole: only regular files, never blocking, and none above the size limit.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "filebytes.h"
#include "textfiledetect.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named by process id and test name. It is cleared first so
// leftovers from an earlier run do not interfere.
class FileBytes : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("tessarin-filebytes-" + std::to_string(::getpid()) + "-"
                                             + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const char *name, const std::string &bytes) const
    {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // A file of size bytes that takes no room on the disk.
    std::string Sparse(const char *name, std::uint64_t size) const
    {
        const std::string path = Write(name, "");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
        return path;
    }

    std::string Fifo(const char *name) const
    {
        const std::string path = (m_dir / name).string();
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    fs::path m_dir;
};

// Reads on a thread, so that a read that blocks fails the test instead of hanging it; a
// writer is then opened on the FIFO to set the reader free.
template <typename Read>
auto WithoutBlocking(const std::string &fifo, Read read)
{
    // launch::async forces a thread of its own, so wait_for below really times out on a blocked
    // read.
    auto reading = std::async(std::launch::async, read);
    if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading " << fifo << " blocked";
        // O_NONBLOCK makes this open return at once instead of waiting. Closing the writer then
        // gives a blocked reader end of file.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    // get() waits for the read to finish, so the thread never outlives the test.
    return reading.get();
}

TEST_F(FileBytes, RegularFileIsReadWhole)
{
    // Seeded with -1 to show that a successful read writes 0 into it.
    int error = -1;
    EXPECT_EQ(ReadFileBytes(Write("a.iss", "[Setup]\r\n\x83\x65"), &error), "[Setup]\r\n\x83\x65");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadFileBytes(Write("empty.iss", "")), "");
}

TEST_F(FileBytes, WhatIsNotARegularFileIsRefusedWithoutBlocking)
{
    const std::string fifo = Fifo("pipe.iss");
    const fs::path link = m_dir / "link.iss";
    fs::create_symlink(fifo, link);
    struct TRow
    {
        const char *Name;
        std::string Path;
        int Error;
    };
    // Devices and FIFOs give the program's own refusal code, while a folder and a missing path
    // give the system's errno.
    const TRow rows[] = {
        {"FIFO without a writer", fifo, ReadErrorNotRegular},
        {"link to the FIFO", link.string(), ReadErrorNotRegular},
        {"endless device", "/dev/zero", ReadErrorNotRegular},
        {"empty device", "/dev/null", ReadErrorNotRegular},
        {"folder", m_dir.string(), EISDIR},
        {"missing", (m_dir / "none.iss").string(), ENOENT},
    };
    for (const TRow &row : rows) {
        int error = 0;
        const auto bytes = WithoutBlocking(row.Path, [&] { return ReadFileBytes(row.Path, &error); });
        EXPECT_FALSE(bytes) << row.Name;
        EXPECT_EQ(error, row.Error) << row.Name;
    }
}

TEST_F(FileBytes, SizeLimit)
{
    struct TRow
    {
        const char *Name;
        std::uint64_t Size;
        std::uint64_t Limit;
        bool Read;
    };
    // The limit is inclusive: 1000 bytes under a 1000 limit is read, 1001 is not, and a zero limit
    // passes only an empty file. 64ull << 30 is 64 GiB.
    const TRow rows[] = {
        {"at a small limit", 1000, 1000, true},
        {"one byte over a small limit", 1001, 1000, false},
        {"empty under a zero limit", 0, 0, true},
        {"one byte over the program's limit", MaxFileBytes + 1, MaxFileBytes, false},
        {"many gigabytes", 64ull << 30, MaxFileBytes, false},
    };
    for (const TRow &row : rows) {
        // Sparse files keep even the 64 GiB row cheap. The same name is reused, and each row
        // resizes it.
        const std::string path = Sparse("sparse.iss", row.Size);
        int error = -1;
        const auto bytes = ReadFileBytes(path, &error, row.Limit);
        EXPECT_EQ(bytes.has_value(), row.Read) << row.Name;
        EXPECT_EQ(error, row.Read ? 0 : ReadErrorTooLarge) << row.Name;
        if (bytes) {
            EXPECT_EQ(bytes->size(), row.Size) << row.Name;
        }
    }
}

TEST_F(FileBytes, FileLongerThanItsSizeSaysIsHeldToTheLimit)
{
    // The system's files under /proc say they are empty and are not.
    int error = 0;
    // /proc files report size 0 yet hold text, so the limit holds for the bytes actually read: 16
    // bytes is too few for the maps text.
    EXPECT_FALSE(ReadFileBytes("/proc/self/maps", &error, 16));
    EXPECT_EQ(error, ReadErrorTooLarge);
    // Under the default limit the same file is read.
    EXPECT_TRUE(ReadFileBytes("/proc/self/maps", &error));
}

TEST_F(FileBytes, DetectingLoaderSkipsAFifo)
{
    const std::string fifo = Fifo("pipe.txt");
    int error = 0;
    // The detecting loader refuses the FIFO with the same code rather than blocking on it.
    const auto text = WithoutBlocking(fifo, [&] { return LoadTextFileDetect(fifo, &error); });
    EXPECT_FALSE(text);
    EXPECT_EQ(error, ReadErrorNotRegular);
}

TEST(FileBytesText, NamesTheRefusalsAndTheSystemErrors)
{
    EXPECT_EQ(ReadErrorText(ReadErrorNotRegular), "not a regular file");
    // Shifting right by 20 divides by 1,048,576, so the text names the limit in whole megabytes.
    EXPECT_EQ(ReadErrorText(ReadErrorTooLarge), "larger than " + std::to_string(MaxFileBytes >> 20) + " MB");
    // Plain errno values fall through to the system's own message.
    EXPECT_EQ(ReadErrorText(ENOENT), "No such file or directory");
}

} // namespace
