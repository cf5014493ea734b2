// Picture archives: a picture drawn strip by strip from its index run, draw modes, and
// damaged archives or a missing strip buffer, which draw nothing of what they cannot.
#include "framework/picture_archive.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "framework/canvas.h"

namespace {

std::vector<uint16_t> Filled(uint32_t w, uint32_t h, uint16_t colour)
{
    return std::vector<uint16_t>(size_t(w) * h, colour);
}

// Three bands of w x h stacked, coloured first, first + 1 and first + 2.
std::vector<uint16_t> ThreeBands(uint32_t w, uint32_t h, uint16_t first)
{
    std::vector<uint16_t> pixels;
    for (uint16_t s = 0; s < 3; ++s) {
        const auto band = Filled(w, h, uint16_t(first + s));
        pixels.insert(pixels.end(), band.begin(), band.end());
    }
    return pixels;
}

class PictureArchiveTest : public ArchiveFolderTest {
protected:
    PictureArchiveTest() : ArchiveFolderTest(true) {}
    void SetUp() override
    {
        ArchiveFolderTest::SetUp();
        ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
        canvas.Attach(g_MainWindowHandle, nullptr);
    }
    void TearDown() override
    {
        pictures.Close();
        g_StripPool.Free();
        ArchiveFolderTest::TearDown();
    }
    static uint16_t Back(int x, int y) { return g_Screen.back.At(x, y)[0]; }
    void Open(const archive::StripArchiveBuilder& b)
    {
        Put("DAVARUV6.FRL", b.Build());
        ASSERT_EQ(pictures.Open("DAVARUV6.FRL"), 1);
    }

    PictureArchive pictures;
    Canvas canvas;
};

TEST_F(PictureArchiveTest, StripsStackFromThePicturesTop)
{
    // Three strips of 800 x 40, each its own colour.
    archive::StripArchiveBuilder b;
    b.AddPicture(1, 800, 120, ThreeBands(800, 40, 0x1000));
    ASSERT_EQ(b.Records().size(), 3u);
    Open(b);
    EXPECT_EQ(pictures.StripCount(), 3);

    const int presents = plat::headless::PresentCount();
    pictures.DrawPicture(1, 0, 0, 0, &canvas);
    EXPECT_EQ(Back(0, 0), 0x1000);
    EXPECT_EQ(Back(799, 39), 0x1000);
    EXPECT_EQ(Back(0, 40), 0x1001);
    EXPECT_EQ(Back(400, 119), 0x1002);
    EXPECT_EQ(Back(400, 120), 0);
    // The whole picture reaches the screen in one output.
    EXPECT_EQ(plat::headless::PresentCount(), presents + 1);
}

TEST_F(PictureArchiveTest, APictureAboveOrLeftOfTheCanvasShowsItsVisiblePart)
{
    archive::StripArchiveBuilder b;
    b.AddPicture(1, 100, 30, ThreeBands(100, 10, 0x2000), 10);
    Open(b);
    struct Case {
        int32_t x, y;
        int probeX, probeY;
        uint16_t expected;
    };
    const Case cases[] = {
        {0, -5, 0, 4, 0x2000},     // the first strip's last rows
        {0, -15, 0, 0, 0x2001},    // the first strip hidden, the second at the top
        {-50, -25, 49, 4, 0x2002}, // only the last strip's last rows, cut at the left too
        {0, -30, 0, 0, 0},         // all of it above the canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        canvas.FillRect(0, 0, 200, 40, 0, 0, 0);
        pictures.DrawPicture(1, c.x, c.y, 0, &canvas);
        EXPECT_EQ(Back(c.probeX, c.probeY), c.expected);
    }
}

TEST_F(PictureArchiveTest, OnlyTheFirstRunOfAKeyIsDrawn)
{
    archive::StripArchiveBuilder b;
    b.AddPicture(4, 10, 6, Filled(10, 6, 0x0101), 3);  // two strips of 10 x 3
    b.AddPicture(5, 10, 3, Filled(10, 3, 0x0202));
    b.AddPicture(4, 10, 3, Filled(10, 3, 0x0303));  // the key again, after another
    b.AddPicture(6, 20, 2, Filled(20, 2, 0x0404), 1);  // the index's last records
    Open(b);
    pictures.DrawPicture(4, 5, 5, 0, &canvas);
    EXPECT_EQ(Back(5, 5), 0x0101);
    EXPECT_EQ(Back(14, 10), 0x0101);
    EXPECT_EQ(Back(5, 11), 0);  // the second run is not drawn below it
    pictures.DrawPicture(6, 100, 100, 0, &canvas);
    EXPECT_EQ(Back(119, 101), 0x0404);
    EXPECT_EQ(Back(100, 102), 0);
    pictures.DrawPicture(99, 200, 200, 0, &canvas);  // no such key
    EXPECT_EQ(Back(200, 200), 0);
}

TEST_F(PictureArchiveTest, TransparentAndBlendedModes)
{
    archive::StripArchiveBuilder b;
    std::vector<uint16_t> p = Filled(4, 1, 0x7C00);
    p[1] = 0;
    b.AddPicture(2, 4, 1, p);
    Open(b);
    canvas.FillRect(0, 0, 8, 4, 0, 0, 0x001F);
    pictures.DrawPicture(2, 0, 0, 4, &canvas);
    EXPECT_EQ(Back(0, 0), 0x7C00);
    EXPECT_EQ(Back(1, 0), 0x001F);  // pixel 0 leaves the canvas visible
    // Level 1 is half and half.
    pictures.DrawPicture(2, 0, 1, 5, &canvas);
    EXPECT_EQ(Back(0, 1), (0x0F << 10) | 0x0F);
    pictures.DrawPicture(2, 0, 2, 6, &canvas);
    EXPECT_EQ(Back(1, 2), 0x001F);
    EXPECT_EQ(Back(2, 2), (0x0F << 10) | 0x0F);
}

TEST_F(PictureArchiveTest, WithoutAStripBufferNothingIsDrawn)
{
    archive::StripArchiveBuilder b;
    b.AddPicture(1, 8, 8, Filled(8, 8, 0x1234));
    Open(b);
    void* held = g_StripPool.Alloc(100);  // the pool's only buffer no longer fits
    ASSERT_NE(held, nullptr);
    pictures.DrawPicture(1, 0, 0, 0, &canvas);
    EXPECT_EQ(Back(0, 0), 0);
    g_StripPool.Free(held);
    pictures.DrawPicture(1, 0, 0, 0, &canvas);
    EXPECT_EQ(Back(0, 0), 0x1234);
}

TEST_F(PictureArchiveTest, AStripBufferBehindAnOddChunkIsReadWithoutAnUnalignedPixel)
{
    // A pool with room for a one-byte chunk before the strip buffer: the buffer then starts at
    // an odd address, and the pixels must still arrive whole (the sanitizer checks alignment).
    g_StripPool.Free();
    ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize + MemoryPool::kHeaderSize + 1), 1);
    void* odd = g_StripPool.Alloc(1);
    ASSERT_NE(odd, nullptr);
    archive::StripArchiveBuilder b;
    b.AddPicture(1, 8, 8, Filled(8, 8, 0x2345));
    Open(b);
    pictures.DrawPicture(1, 0, 0, 0, &canvas);
    EXPECT_EQ(Back(7, 7), 0x2345);
    g_StripPool.Free(odd);
}

TEST_F(PictureArchiveTest, StripsThatDoNotMatchTheirRecordsAreSkipped)
{
    // Entry 0 is a hand-made index: key 1 has a strip too large for the buffer, a strip
    // whose entry is shorter than its record says, then a good one.
    std::vector<archive::Bytes> entries(4);
    auto record = [&](uint32_t key, uint32_t w, uint32_t h) {
        archive::PutLE32(entries[0], key);
        archive::PutLE32(entries[0], w);
        archive::PutLE32(entries[0], h);
    };
    record(1, 800, 41);  // 65,600 bytes: larger than the strip buffer
    record(1, 4, 2);
    record(1, 4, 1);
    entries[1] = archive::Bytes(65600, 0x11);
    entries[2] = archive::Bytes(6, 0x22);  // 4 x 2 needs 16
    entries[3] = archive::Bytes(8, 0x33);
    Put("FRLDATAT.FRL", archive::PackArchive(entries));
    ASSERT_EQ(pictures.Open("FRLDATAT.FRL"), 1);
    pictures.DrawPicture(1, 0, 0, 0, &canvas);
    EXPECT_EQ(Back(0, 0), 0);
    EXPECT_EQ(Back(0, 41), 0);
    // The good strip keeps its place below the skipped ones.
    EXPECT_EQ(Back(0, 43), 0x3333);
    EXPECT_EQ(Back(3, 43), 0x3333);
}

TEST_F(PictureArchiveTest, AMissingArchiveDrawsNothing)
{
    EXPECT_EQ(pictures.Open("FRLDATAY.FRL"), 0);
    EXPECT_EQ(pictures.StripCount(), 0);
    pictures.DrawPicture(0, 0, 0, 0, &canvas);
    EXPECT_EQ(Back(0, 0), 0);
}

}  // namespace
