// The archives the build generates beside the game, read through the program's own caches
// and archives as start-up opens them: every image id has an image, faces come in three
// strips, and one frame drawn with an image of each archive, a picture and a face is written
// as a PNG to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "support/framework_fixture.h"

namespace {

struct PictureFile {
    PictureArchive* archive;
    const char* name;
};
const PictureFile kPictureFiles[] = {
    {&g_PictureArchive6, "DAVARUV6.FRL"}, {&g_PictureArchiveK, "FRLDATAK.FRL"}, {&g_PictureArchiveL, "FRLDATAL.FRL"},
    {&g_PictureArchiveM, "FRLDATAM.FRL"}, {&g_PictureArchiveN, "FRLDATAN.FRL"}, {&g_PictureArchiveO, "FRLDATAO.FRL"},
    {&g_PictureArchiveP, "FRLDATAP.FRL"}, {&g_PictureArchiveQ, "FRLDATAQ.FRL"}, {&g_PictureArchiveR, "FRLDATAR.FRL"},
    {&g_PictureArchiveS, "FRLDATAS.FRL"}, {&g_PictureArchiveT, "FRLDATAT.FRL"}, {&g_PictureArchiveY, "FRLDATAY.FRL"},
};

class GameArchivesTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        // The start-up sequence's steps for the caches and archives.
        ASSERT_EQ(g_ImageCacheMem.bAlloc(MainImageCache::kBufferSize), 1);
        ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
        ASSERT_EQ(g_ImageCache.SetBuffer(g_ImageCacheMem.Data(), g_ImageCacheMem.Size()), 1);
        g_FaceCache.Init();
        for (const PictureFile& p : kPictureFiles) ASSERT_EQ(p.archive->Open(p.name), 1) << p.name;
    }
    void TearDown() override
    {
        // The shutdown order.
        g_ImageCache.Clear();
        g_FaceCache.Release();
        for (size_t k = 1; k < std::size(kPictureFiles); ++k) kPictureFiles[k].archive->Close();
        g_PictureArchive6.Close();
        g_ImageCacheMem.Free();
        g_StripPool.Free();
        GameFolderTest::TearDown();
    }
    static uint16_t Back(int x, int y) { return g_Screen.back.At(x, y)[0]; }
};

TEST_F(GameArchivesTest, EveryImageIdHasAnImage)
{
    for (int32_t id = 0; id < MainImageCache::kImageCount; ++id) {
        int32_t w = 0, h = 0;
        const uint32_t size = g_ImageCache.GetImageSize(id, &w, &h);
        ASSERT_GT(size, 0u) << id;
        ASSERT_EQ(size, uint32_t(w * h * 2)) << id;
        ASSERT_LE(size, MainImageCache::kBufferSize) << id;
    }
    EXPECT_EQ(g_ImageCache.GetImageSize(MainImageCache::kImageCount, nullptr, nullptr), 0u);
}

TEST_F(GameArchivesTest, FacesAreThreeStripsOf240By80)
{
    for (int32_t key : {0, 46, 47, 538, 585, 586, 655, 974}) {
        int32_t w = 0, h = 0;
        EXPECT_EQ(g_FaceCache.GetImageSize(key, &w, &h), FaceCache::kFaceBytes) << key;
        EXPECT_EQ(w, 240);
        EXPECT_EQ(h, 240);
    }
    // The custom-face slots and the none face are no keys of the archive.
    EXPECT_EQ(g_FaceCache.IsValidId(600), 0);
    EXPECT_EQ(g_FaceCache.IsValidId(1023), 0);
    EXPECT_EQ(g_FaceCache.StripCount() % 3, 0);
    std::vector<uint16_t> a(240 * 240), b(240 * 240);
    g_FaceCache.CopyFace(538, a.data());
    g_FaceCache.CopyFace(539, b.data());
    EXPECT_NE(a, b);  // faces differ
}

// The body pictures of FRLDATAT and the marking overlays drawn over them: a body is
// 272 x 208, an overlay smaller than the body it lies on.
TEST_F(GameArchivesTest, HorseBodiesAndTheirMarkings)
{
    const std::vector<StripIndexEntry>& index = g_PictureArchiveT.Index();
    auto sizeOf = [&](uint32_t key, uint32_t& w, uint32_t& h) {
        const int32_t first = FindStrip(index, key);
        w = h = 0;
        if (first < 0) return false;
        w = index[size_t(first)].width;
        for (size_t k = size_t(first); k < index.size() && index[k].key == key; ++k) h += index[k].height;
        return true;
    };
    struct Group {
        const char* name;
        std::vector<uint32_t> keys;
        bool body;
    };
    const Group groups[] = {
        {"adult set 0 bases by coat", {45, 34, 56, 100, 1, 12, 67, 23, 89, 78}, true},
        {"adult set 1 bases by coat", {150, 140, 160, 200, 110, 120, 170, 130, 190, 180}, true},
        {"age-2 young horses by coat", {44, 33, 55, 99, 0, 11, 66, 22, 88, 77}, true},
        {"age-1 young horses by coat", {234, 228, 235, 251, 210, 211, 236, 212, 250, 249}, true},
        {"leg markings, sets 0 and 1", {240, 239, 242, 241, 246, 245, 248, 247}, false},
        {"face markings, sets 0 and 1", {237, 243, 238, 244}, false},
        {"age-1 foal leg markings", {230, 231, 213, 229}, false},
        {"age-1 foal face markings", {233, 232}, false},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        for (uint32_t key : g.keys) {
            uint32_t w, h;
            ASSERT_TRUE(sizeOf(key, w, h)) << key;
            if (g.body) {
                EXPECT_EQ(w, 272u) << key;
                EXPECT_EQ(h, 208u) << key;
            } else {
                EXPECT_LT(w, 272u) << key;
                EXPECT_LT(h, 208u) << key;
            }
        }
    }
}

TEST_F(GameArchivesTest, AFrameOfEveryArchive)
{
    Canvas canvas;
    canvas.Attach(g_MainWindowHandle, nullptr);
    g_Screen.BeginEndUpdate(0);
    g_PictureArchive6.DrawPicture(15, 0, 0, 0, &canvas);           // a race-course backdrop
    g_PictureArchiveT.DrawPicture(219, 24, 24, 0, &canvas);        // summer pasture behind
    g_PictureArchiveT.DrawPicture(45, 24, 24, 4, &canvas);         // a bay horse's body
    g_PictureArchiveY.DrawPicture(7 * 4 + 2, 312, 24, 0, &canvas);  // a chestnut head with a blaze
    g_FaceCache.DrawImage(540, 460, 24, 0, &canvas, 0);            // a face from its strips
    g_ImageCache.DrawImage(13, 24, 300, 0, &canvas, 0);            // FRLDATA7: title menu button
    g_ImageCache.DrawImage(1209, 216, 300, 0, &canvas, 0);         // FRLDATAW: close button
    g_ImageCache.DrawImage(2008, 320, 300, 4, &canvas, 0);         // FRLDATAF: farm horse icon
    g_ImageCache.DrawImage(3412, 400, 300, 0, &canvas, 0);         // FRLDATAI: back icon
    for (int d = 0; d < 10; ++d) g_ImageCache.DrawImage(5724 + d, 480 + 10 * d, 310, 4, &canvas, 0);  // FRLDATAJ digits
    g_ImageCache.DrawImageAt(&canvas, 4603, Point(600, 310), 0, 0);  // FRLDATAJ: week label
    g_Screen.BeginEndUpdate(1);

    // What reached the screen is what the caches hold.
    std::vector<uint16_t> face(240 * 240);
    ASSERT_EQ(g_FaceCache.CopyFace(540, face.data()), FaceCache::kFaceBytes);
    for (int y : {0, 79, 80, 160, 239})
        for (int x : {0, 120, 239}) ASSERT_EQ(Back(460 + x, 24 + y), face[size_t(y) * 240 + x]) << x << "," << y;
    int32_t w = 0, h = 0;
    ASSERT_GT(g_ImageCache.GetImageSize(3412, &w, &h), 0u);
    std::vector<uint16_t> icon(size_t(w) * h);
    g_ImageCache.CopyImagePixels(3412, icon.data());
    EXPECT_EQ(Back(400 + w / 2, 300 + h / 2), icon[size_t(h / 2) * w + w / 2]);

    const std::string png = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/game_archives_frame.png";
    ASSERT_TRUE(plat::headless::WriteFrontBufferPng(png));
}

}  // namespace
