// File: opening modes, creation over an existing file, reads and writes at offsets, seeking,
// sizes, and that reads pump messages on the user-interface thread only.
#include "framework/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "archive_fixture.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

int g_messagesSeen = 0;

int64_t CountingProc(plat::WindowHandle, uint32_t, uint64_t, int64_t)
{
    ++g_messagesSeen;
    return 0;
}

class FileTest : public ArchiveFolderTest {
protected:
    void SetUp() override
    {
        ArchiveFolderTest::SetUp();
        fs::create_directories(dir_ / "WORKDIR");
    }
};

TEST_F(FileTest, OpenModesAndClosedFile)
{
    Put("DATA.BIN", {1, 2, 3, 4, 5});
    File f;
    uint8_t b[8] = {};
    // A closed file does nothing.
    EXPECT_EQ(f.Read(b, 4), 0u);
    EXPECT_EQ(f.Write(b, 4), 0u);
    EXPECT_EQ(f.Seek(0, 0), -1);
    EXPECT_EQ(f.GetSize(), 0u);
    EXPECT_EQ(f.Close(), -1);

    EXPECT_EQ(f.bOpen("NOFILE.BIN", File::kModeRead), 0);
    EXPECT_FALSE(f.IsOpen());

    // The name is matched without regard to case.
    ASSERT_EQ(f.bOpen("data.bin", File::kModeRead), 1);
    EXPECT_EQ(f.bOpen("DATA.BIN", File::kModeRead), 0);  // already has a handle
    EXPECT_EQ(f.Read(b, 8), 5u);
    EXPECT_EQ(b[4], 5);
    EXPECT_EQ(f.Write(b, 1), 0u);  // read-only
    EXPECT_EQ(f.Close(), 1);
    EXPECT_EQ(f.Close(), -1);

    // Mode 0 writes but cannot read; an unknown mode can do neither.
    ASSERT_EQ(f.bOpen("DATA.BIN", File::kModeWrite), 1);
    EXPECT_EQ(f.Read(b, 1), 0u);
    EXPECT_EQ(f.Write("\x09", 1), 1u);
    f.Close();
    ASSERT_EQ(f.bOpen("DATA.BIN", 7), 1);
    EXPECT_EQ(f.Read(b, 1), 0u);
    EXPECT_EQ(f.Write(b, 1), 0u);
    f.Close();

    ASSERT_EQ(f.bOpen("DATA.BIN", File::kModeReadWrite), 1);
    EXPECT_EQ(f.Read(b, 2), 2u);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(b[1], 2);
}

// A data file that is no regular file is refused at once in every mode: a FIFO with no
// writer (whose open would wait for one), a folder, a device.
TEST_F(FileTest, OnlyRegularFilesOpenAndNothingBlocks)
{
    ASSERT_EQ(mkfifo((dir_ / "PIPE.FRL").c_str(), 0600), 0);
    fs::create_directories(dir_ / "FOLDER.FRL");
    fs::create_symlink("/dev/zero", dir_ / "ZERO.FRL");
    timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (const char* name : {"PIPE.FRL", "pipe.frl", "FOLDER.FRL", "ZERO.FRL"}) {
        SCOPED_TRACE(name);
        for (int mode : {File::kModeRead, File::kModeWrite, File::kModeReadWrite}) {
            File f;
            EXPECT_EQ(f.bOpen(name, mode), 0) << mode;
            EXPECT_FALSE(f.IsOpen());
        }
        File f;
        EXPECT_EQ(f.bCreate(name), 0);
        EXPECT_EQ(GetFileSizeByName(name), 0u);
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    EXPECT_LT(end.tv_sec - start.tv_sec, 2);
    // The FIFO is still one: nothing was made in its place.
    struct stat st;
    ASSERT_EQ(stat((dir_ / "PIPE.FRL").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // A plain file beside them opens as before.
    Put("PLAIN.FRL", {7});
    File f;
    EXPECT_EQ(f.bOpen("PLAIN.FRL", File::kModeRead), 1);
}

TEST_F(FileTest, CreateTruncatesAndOffsetsWork)
{
    Put("WORKDIR/OLD.FRL", std::vector<uint8_t>(100, 0xAA));
    File f;
    ASSERT_EQ(f.bCreate("WORKDIR\\OLD.FRL"), 1);
    EXPECT_EQ(f.GetSize(), 0u);
    EXPECT_EQ(f.bCreate("WORKDIR\\OLD.FRL"), 0);  // already has a handle
    EXPECT_EQ(f.WriteAt(10, "abcd", 4), 4u);
    EXPECT_EQ(f.GetSize(), 14u);
    EXPECT_EQ(f.Seek(0, 1), 14);
    EXPECT_EQ(f.Seek(-4, 2), 10);
    EXPECT_EQ(f.Seek(2, 1), 12);
    EXPECT_EQ(f.Seek(-20, 1), -1);  // before the start: refused, position kept
    EXPECT_EQ(f.Seek(0, 1), 12);
    EXPECT_EQ(f.Seek(3, 5), 3);  // any other origin is the start
    char got[5] = {};
    EXPECT_EQ(f.ReadAt(10, got, 4), 4u);
    EXPECT_STREQ(got, "abcd");
    // The size leaves the position where it was.
    f.Seek(5, 0);
    EXPECT_EQ(f.GetSize(), 14u);
    EXPECT_EQ(f.Seek(0, 1), 5);
    // Reading past the end gives what there is.
    uint8_t tail[32];
    EXPECT_EQ(f.ReadAt(12, tail, 32), 2u);
    EXPECT_EQ(f.ReadAt(40, tail, 32), 0u);
    f.Close();

    ASSERT_EQ(f.bCreate("WORKDIR\\NEW.FRL"), 1);
    EXPECT_EQ(f.Write("xy", 2), 2u);
    f.Close();
    EXPECT_EQ(GetFileSizeByName("WORKDIR\\NEW.FRL"), 2u);
}

TEST_F(FileTest, SizeByName)
{
    Put("SIZE.BIN", std::vector<uint8_t>(1234, 1));
    EXPECT_EQ(GetFileSizeByName("SIZE.BIN"), 1234u);
    EXPECT_EQ(GetFileSizeByName("MISSING.BIN"), 0u);
    // It opens for writing too, so a read-only file reads as 0 (unless we are all-powerful).
    chmod((dir_ / "SIZE.BIN").c_str(), 0444);
    if (access((dir_ / "SIZE.BIN").c_str(), W_OK) != 0) {
        EXPECT_EQ(GetFileSizeByName("SIZE.BIN"), 0u);
    }
    // A folder is not a data file.
    File f;
    EXPECT_EQ(f.bOpen("WORKDIR", File::kModeRead), 0);
}

TEST_F(FileTest, ReadsPumpOnlyOnTheUserInterfaceThread)
{
    Put("PUMP.BIN", std::vector<uint8_t>(16, 7));
    plat::WindowHandle w = plat::CreateMainWindow("Furlonga", CountingProc);
    ASSERT_NE(w, nullptr);
    File f;
    ASSERT_EQ(f.bOpen("PUMP.BIN", File::kModeRead), 1);

    // A message posted before a read on another thread stays in the queue.
    g_messagesSeen = 0;
    plat::PostMessage(w, plat::msg::User, 0, 0);
    uint8_t b[4];
    std::thread other([&] { EXPECT_EQ(f.ReadAt(0, b, 4), 4u); });
    other.join();
    EXPECT_EQ(g_messagesSeen, 0);

    // On this thread the read dispatches it.
    EXPECT_EQ(f.ReadAt(4, b, 4), 4u);
    EXPECT_EQ(g_messagesSeen, 1);
    plat::DestroyWindow(w);
}

TEST(ReadBigEndian32, TakesTheFirstByteAsMostSignificant)
{
    const uint8_t b[4] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(ReadBigEndian32(b), 0x12345678u);
    const uint8_t h[4] = {0xFF, 0, 0, 1};
    EXPECT_EQ(ReadBigEndian32(h), 0xFF000001u);
}

}  // namespace
