// The image cache (least-recently-used order, eviction with compaction, lending), image
// archives and their index, the main cache's id ranges, and faces assembled from strips.
#include "framework/image_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "archive_fixture.h"
#include "framework/canvas.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Images made up in memory: id n is 10 x 20 pixels (400 bytes), except the ids given other
// sizes; pixel i holds n * 500 + i, so a piece moved to the wrong place shows.
class FakeCache : public ImageCache {
public:
    std::map<int32_t, std::pair<int32_t, int32_t>> sizes;
    std::vector<int32_t> loads;

    int IsValidId(int32_t id) override { return id >= 0 && id < 100; }
    void LoadImage(int32_t id, CacheNode* node) override
    {
        loads.push_back(id);
        for (int32_t i = 0; i < node->width * node->height; ++i) node->pixels[i] = uint16_t(id * 500 + i);
    }
    int Open() override { return 1; }
    void Close() override {}
    uint32_t GetImageSize(int32_t id, int32_t* w, int32_t* h) override
    {
        auto it = sizes.find(id);
        const auto wh = it == sizes.end() ? std::pair<int32_t, int32_t>(10, 20) : it->second;
        if (w) *w = wh.first;
        if (h) *h = wh.second;
        return uint32_t(wh.first * wh.second * 2);
    }
    ~FakeCache() override { Clear(); }

    std::vector<int32_t> Order() const
    {
        std::vector<int32_t> ids;
        for (const CacheNode* n = Head(); n; n = n->next) ids.push_back(n->id);
        return ids;
    }
    // Every cached image still holds its own pixels after the moves.
    bool PixelsIntact() const
    {
        for (const CacheNode* n = Head(); n; n = n->next)
            for (int32_t i = 0; i < n->width * n->height; ++i)
                if (n->pixels[i] != uint16_t(n->id * 500 + i)) return false;
        return true;
    }
};

class FakeCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(cache.SetBuffer(buffer, sizeof buffer), 1); }
    alignas(4) uint8_t buffer[1000];
    FakeCache cache;
};

TEST_F(FakeCacheTest, LookupsMoveImagesToTheHead)
{
    ASSERT_NE(cache.Lookup(10), nullptr);
    ASSERT_NE(cache.Lookup(10), nullptr);
    EXPECT_EQ(cache.loads, std::vector<int32_t>({10}));  // loaded once
    cache.Lookup(11);
    EXPECT_EQ(cache.Order(), std::vector<int32_t>({11, 10}));
    cache.Lookup(10);
    EXPECT_EQ(cache.Order(), std::vector<int32_t>({10, 11}));
    EXPECT_EQ(cache.Tail()->id, 11);
    EXPECT_EQ(cache.NodeCount(), 2);
    EXPECT_EQ(cache.FreeBytes(), 200u);
    EXPECT_EQ(cache.Lookup(100), nullptr);  // invalid id
}

TEST_F(FakeCacheTest, LoadingEvictsTheLeastRecentlyUsedAndCompacts)
{
    const CacheNode* a = cache.Lookup(1);
    cache.Lookup(2);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(a->pixels), buffer);
    const CacheNode* c = cache.Lookup(3);
    // 1 was evicted; 2 moved to the start of the buffer and 3 follows it.
    EXPECT_EQ(cache.Order(), std::vector<int32_t>({3, 2}));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cache.Tail()->pixels), buffer);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(c->pixels), buffer + 400);
    EXPECT_EQ(cache.FreeBytes(), 200u);
    EXPECT_TRUE(cache.PixelsIntact());

    // 2 is used again, so loading 4 evicts 3, the true least recently used, though 2 is older.
    cache.Lookup(2);
    cache.Lookup(4);
    EXPECT_EQ(cache.Order(), std::vector<int32_t>({4, 2}));
    EXPECT_TRUE(cache.PixelsIntact());
    EXPECT_EQ(cache.loads, std::vector<int32_t>({1, 2, 3, 4}));
}

TEST_F(FakeCacheTest, EvictingFromTheMiddleLowersWhatFollows)
{
    cache.sizes[7] = {5, 10};  // 100 bytes
    cache.Lookup(7);
    cache.Lookup(8);  // 400 bytes at 100
    cache.Lookup(7);
    cache.Lookup(9);  // 400 bytes at 500: full but for 100
    cache.sizes[6] = {10, 25};  // 500 bytes: evicting 8, the least recently used, makes room
    ASSERT_NE(cache.Lookup(6), nullptr);
    EXPECT_EQ(cache.Order(), std::vector<int32_t>({6, 9, 7}));
    // 9 moved down over 8; 7 below it stayed; 6 follows 9.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cache.Tail()->pixels), buffer);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cache.Head()->next->pixels), buffer + 100);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cache.Head()->pixels), buffer + 500);
    EXPECT_EQ(cache.FreeBytes(), 0u);
    EXPECT_TRUE(cache.PixelsIntact());
}

TEST_F(FakeCacheTest, EvictingASmallImageMovesMuchMoreThanItsOwnSize)
{
    cache.sizes[7] = {5, 6};  // 60 bytes, then 800 bytes above it: not a whole number of gaps
    cache.Lookup(7);
    cache.Lookup(8);
    cache.Lookup(9);
    cache.sizes[6] = {10, 10};  // 200 bytes, with 140 free: 7 goes
    ASSERT_NE(cache.Lookup(6), nullptr);
    EXPECT_EQ(cache.Order(), std::vector<int32_t>({6, 9, 8}));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cache.Tail()->pixels), buffer);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cache.Head()->next->pixels), buffer + 400);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cache.Head()->pixels), buffer + 800);
    EXPECT_EQ(cache.FreeBytes(), 0u);
    EXPECT_TRUE(cache.PixelsIntact());
}

TEST_F(FakeCacheTest, AnImageLargerThanTheBufferEvictsEverythingAndFails)
{
    cache.Lookup(1);
    cache.sizes[50] = {20, 26};  // 1040 bytes
    EXPECT_EQ(cache.Lookup(50), nullptr);
    EXPECT_EQ(cache.NodeCount(), 0);
    EXPECT_EQ(cache.FreeBytes(), 1000u);
    uint16_t out[4] = {};
    EXPECT_EQ(cache.CopyImagePixels(50, out), 0u);
    EXPECT_EQ(cache.CopyImagePixels(1, nullptr), 0u);
}

TEST_F(FakeCacheTest, WhileLentNothingIsFound)
{
    cache.Lookup(1);
    cache.Lookup(2);
    // The borrower's steps.
    cache.SetLentFlag(1);
    cache.EvictAll();
    EXPECT_EQ(cache.FreeBytes(), 1000u);
    EXPECT_EQ(cache.Lookup(1), nullptr);
    EXPECT_EQ(cache.Lookup(3), nullptr);
    EXPECT_EQ(cache.NodeCount(), 0);
    EXPECT_EQ(cache.loads.size(), 2u);
    cache.SetLentFlag(0);
    EXPECT_NE(cache.Lookup(1), nullptr);
    EXPECT_EQ(cache.loads.size(), 3u);
}

TEST(ImageCache, WithoutABufferNothingLoads)
{
    FakeCache cache;
    EXPECT_EQ(cache.Lookup(1), nullptr);
    EXPECT_EQ(cache.NodeCount(), 0);
}

// ---- Image archives read from files -------------------------------------------------------

archive::Image Solid(uint32_t w, uint32_t h, uint16_t colour)
{
    return archive::Image{w, h, std::vector<uint16_t>(size_t(w) * h, colour)};
}

class ImageArchiveTest : public ArchiveFolderTest {};

TEST_F(ImageArchiveTest, ReadsAnImageAtItsIndexOffset)
{
    // Count 3; entry 1 is {offset 100, size 8, width 2, height 2}: its pixels lie at file
    // offset 4 + 48 + 100 = 152.
    Bytes file;
    archive::PutLE32(file, 3);
    const uint32_t entries[3][4] = {{0, 2, 1, 1}, {100, 8, 2, 2}, {2, 4, 2, 1}};
    for (const auto& e : entries)
        for (uint32_t v : e) archive::PutLE32(file, v);
    file.resize(52 + 108, 0);
    for (int k = 0; k < 8; ++k) file[152 + size_t(k)] = uint8_t(0x30 + k);
    Put("FRLDATA7.FRL", file);

    ImageArchive a;
    ASSERT_EQ(a.Open("FRLDATA7.FRL"), 1);
    EXPECT_EQ(a.Count(), 3u);
    uint8_t out[8] = {};
    EXPECT_EQ(a.ReadImage(1, out), 8u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(out[k], 0x30 + k);
    uint8_t untouched[8];
    std::memset(untouched, 0xEE, sizeof untouched);
    EXPECT_EQ(a.ReadImage(3, untouched), 0u);
    EXPECT_EQ(untouched[0], 0xEE);
    int32_t w = -1, h = -1;
    EXPECT_EQ(a.GetImageInfo(1, &w, &h), 8u);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(a.GetImageInfo(3, &w, &h), 0u);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(a.GetImageInfo(3, nullptr, nullptr), 0u);

    // A second open of an open archive fails and keeps the index.
    Put("FRLDATAW.FRL", archive::BuildImageArchive({Solid(1, 1, 5)}));
    EXPECT_EQ(a.Open("FRLDATAW.FRL"), 0);
    EXPECT_EQ(a.Count(), 3u);
    a.Close();
    EXPECT_EQ(a.Count(), 0u);
    EXPECT_EQ(a.ReadImage(0, out), 0u);
}

TEST_F(ImageArchiveTest, AnIndexThatDoesNotFitTheFileIsRefused)
{
    const Bytes good = archive::BuildImageArchive({Solid(2, 3, 1), Solid(4, 1, 2)});
    // Image 1 has no pixels: width x height x 2 is 0 whatever the other dimension says.
    const Bytes withEmpty = archive::BuildImageArchive({Solid(2, 3, 1), Solid(0, 0, 0)});
    auto patchedFrom = [](const Bytes& base, size_t at, uint32_t v) {
        Bytes b = base;
        for (int k = 0; k < 4; ++k) b[at + size_t(k)] = uint8_t(v >> (8 * k));
        return b;
    };
    auto patched = [&](size_t at, uint32_t v) { return patchedFrom(good, at, v); };
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short count", Bytes{1, 0}},
        {"count past the file", patched(0, 1000000)},
        {"largest count", patched(0, 0xFFFFFFFF)},
        {"size not width x height x 2", patched(4 + 4, 10)},
        {"pixels past the end", patched(4 + 16, 14)},
        {"offset past 4 GiB", patched(4 + 16, 0xFFFFFFF0)},
        {"huge dimensions", patched(4 + 8, 0x80000000)},
        // The cache and the frame routines take dimensions as signed 32-bit numbers.
        {"no pixels, a height past 31 bits", patchedFrom(withEmpty, 4 + 16 + 12, 0xFFFFFFFF)},
        {"no pixels, a width past 31 bits", patchedFrom(withEmpty, 4 + 16 + 8, 0x80000000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("BAD.FRL", c.file);
        ImageArchive a;
        EXPECT_EQ(a.Open("BAD.FRL"), 0);
        EXPECT_FALSE(a.IsOpen());
        EXPECT_EQ(a.Count(), 0u);
    }
    Put("GOOD.FRL", good);
    ImageArchive a;
    EXPECT_EQ(a.Open("GOOD.FRL"), 1);
    Put("EMPTY.FRL", patchedFrom(withEmpty, 4 + 16 + 12, 0x7FFFFFFF));
    ImageArchive empty;
    ASSERT_EQ(empty.Open("EMPTY.FRL"), 1);
    int32_t w = -1, h = -1;
    EXPECT_EQ(empty.GetImageInfo(1, &w, &h), 0u);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0x7FFFFFFF);
}

// The five archives of the main cache; image k of each archive has width k + 1 and height 2,
// every pixel (archive << 12) | k.
class MainCacheTest : public ArchiveFolderTest {
protected:
    MainCacheTest() : ArchiveFolderTest(true) {}
    void SetUp() override
    {
        ArchiveFolderTest::SetUp();
        for (int a = 0; a < MainImageCache::kArchiveCount; ++a) {
            std::vector<archive::Image> images;
            for (uint16_t k = 0; k < 4; ++k) images.push_back(Solid(k + 1u, 2, uint16_t(a << 12 | k)));
            Put(MainImageCache::kArchiveNames[a], archive::BuildImageArchive(images));
        }
        ASSERT_EQ(memory.bAlloc(4000), 1);
    }
    void TearDown() override
    {
        cache.Clear();
        ArchiveFolderTest::TearDown();
    }
    MemoryBlock memory;
    MainImageCache cache;
};

TEST_F(MainCacheTest, IdsSelectArchiveAndEntry)
{
    ASSERT_EQ(cache.SetBuffer(memory.Data(), memory.Size()), 1);
    struct Case {
        int32_t id;
        uint32_t size;
        uint16_t pixel;
    };
    const Case cases[] = {
        {0, 4, 0x0000},      {3, 16, 0x0003},    {4, 0, 0},           {732, 0, 0},
        {733, 4, 0x1000},    {735, 12, 0x1002},  {2008, 4, 0x2000},   {3226, 4, 0x3000},
        {4488, 4, 0x4000},   {4491, 16, 0x4003}, {5770, 0, 0},        {5771, 0, 0},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int32_t w = 0, h = 0;
        EXPECT_EQ(cache.GetImageSize(c.id, &w, &h), c.size);
        uint16_t out[8] = {};
        EXPECT_EQ(cache.CopyImagePixels(c.id, out), c.size);
        if (c.size) {
            EXPECT_EQ(out[0], c.pixel);
            EXPECT_EQ(out[c.size / 2 - 1], c.pixel);
        }
    }
}

TEST_F(MainCacheTest, DrawsByIdOntoACanvas)
{
    ASSERT_EQ(cache.SetBuffer(memory.Data(), memory.Size()), 1);
    Canvas canvas;
    canvas.Attach(g_MainWindowHandle, nullptr);
    g_Screen.BeginEndUpdate(0);
    cache.DrawImage(733, 10, 20, 0, &canvas, 0);
    cache.DrawImageAt(&canvas, 3, Point(30, 40), 0, 0);
    cache.DrawImage(5771, 50, 50, 0, &canvas, 0);  // nothing
    g_Screen.BeginEndUpdate(1);
    auto back = [](int x, int y) { return g_Screen.back.At(x, y)[0]; };
    EXPECT_EQ(back(10, 20), 0x1000);
    EXPECT_EQ(back(10, 21), 0x1000);
    EXPECT_EQ(back(11, 20), 0);
    EXPECT_EQ(back(30, 40), 0x0003);
    EXPECT_EQ(back(33, 41), 0x0003);
    EXPECT_EQ(back(34, 40), 0);
    EXPECT_EQ(back(50, 50), 0);
    EXPECT_EQ(cache.NodeCount(), 2);

    // While lent nothing is drawn and the cache stays as it is.
    cache.SetLentFlag(1);
    cache.EvictAll();
    cache.DrawImage(4488, 60, 60, 0, &canvas, 0);
    EXPECT_EQ(back(60, 60), 0);
    EXPECT_EQ(cache.NodeCount(), 0);
    EXPECT_EQ(cache.FreeBytes(), memory.Size());
    cache.SetLentFlag(0);
}

TEST_F(MainCacheTest, AMissingArchiveStopsTheOpening)
{
    std::filesystem::remove(dir_ / "FRLDATAF.FRL");
    EXPECT_EQ(cache.SetBuffer(memory.Data(), memory.Size()), 0);
    EXPECT_TRUE(cache.Archive(0).IsOpen());
    EXPECT_TRUE(cache.Archive(1).IsOpen());
    EXPECT_FALSE(cache.Archive(2).IsOpen());
    EXPECT_FALSE(cache.Archive(3).IsOpen());  // not tried
    // Ids of archives that are not open have no images.
    EXPECT_EQ(cache.GetImageSize(3226, nullptr, nullptr), 0u);
    EXPECT_NE(cache.Lookup(733), nullptr);
    cache.Clear();
    EXPECT_FALSE(cache.Archive(0).IsOpen());
    EXPECT_EQ(cache.NodeCount(), 0);
}

// ---- Strip indexes -----------------------------------------------------------------------

class StripIndexTest : public ArchiveFolderTest {};

TEST_F(StripIndexTest, AnIndexIsReadOnlyWhenItsStripsAreInTheArchive)
{
    auto records = [](std::initializer_list<uint32_t> keys) {
        Bytes b;
        for (uint32_t key : keys) {
            archive::PutLE32(b, key);
            archive::PutLE32(b, 1);
            archive::PutLE32(b, 1);
        }
        return b;
    };
    const Bytes strip = {1, 2};
    Bytes withTail = records({4, 5});
    withTail.insert(withTail.end(), {9, 9, 9, 9, 9});
    struct Case {
        const char* name;
        Bytes file;
        size_t expected;  // records read
    };
    const Case cases[] = {
        {"one record a strip", archive::PackArchive({records({4, 5}), strip, strip}), 2},
        {"bytes after the last record", archive::PackArchive({withTail, strip, strip}), 2},
        {"fewer records than strips", archive::PackArchive({records({4}), strip, strip}), 1},
        {"a record without its strip", archive::PackArchive({records({4, 5, 6}), strip, strip}), 0},
        // A few bytes of stream that unpack to a hundred records.
        {"a stream that unpacks past the strips", archive::PackArchive({Bytes(1200, 0), strip, strip}), 0},
        // What the directory claims is never taken as a size to hold before it is believed.
        {"a size of nearly 4 GiB",
         HandMadeArchive({RawEntry{4, 0xFFFFFFF0u, {0, 0, 0, 0}}, RawEntry{2, 2, strip}}), 0},
        {"an index too short for a record", archive::PackArchive({Bytes(11, 0), strip}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("STRIPS.FRL", c.file);
        PackedArchive a;
        ASSERT_EQ(a.bOpen("STRIPS.FRL"), 1);
        const std::vector<StripIndexEntry> index = ReadStripIndex(a);
        EXPECT_EQ(index.size(), c.expected);
        if (!index.empty()) {
            EXPECT_EQ(index[0].key, 4u);
        }
    }
}

// ---- Faces -------------------------------------------------------------------------------

std::vector<uint16_t> FaceStrip(uint32_t w, uint32_t h, uint16_t base)
{
    std::vector<uint16_t> p(size_t(w) * h);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint16_t(base + i % 97);
    return p;
}

class FaceCacheTest : public ArchiveFolderTest {
protected:
    void TearDown() override
    {
        faces.Release();
        ArchiveFolderTest::TearDown();
    }
    // Each picture is given as its strips; the strips of one key follow each other.
    void Write(const std::vector<std::pair<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>>>& pictures)
    {
        archive::StripArchiveBuilder b;
        uint16_t base = 1;
        for (const auto& [key, strips] : pictures)
            for (const auto& [w, h] : strips) {
                b.AddPicture(key, w, h, FaceStrip(w, h, base));
                base = uint16_t(base + 1000);
            }
        Put("FRLDATA8.FRL", b.Build());
    }
    FaceCache faces;
};

TEST_F(FaceCacheTest, AFaceIsAssembledFromItsStrips)
{
    Write({{7, {{240, 120}, {240, 120}}}, {5, {{240, 80}, {240, 80}, {240, 80}}}, {9, {{240, 240}}}});
    faces.Init();
    EXPECT_EQ(faces.StripCount(), 7);  // face 9 is cut into two strips
    EXPECT_EQ(faces.BufferSize(), FaceCache::kBufferSize);
    int32_t w = 0, h = 0;
    EXPECT_EQ(faces.GetImageSize(5, &w, &h), FaceCache::kFaceBytes);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 240);

    const CacheNode* node = faces.Lookup(5);
    ASSERT_NE(node, nullptr);
    // Strip k's pixels follow strip k - 1's.
    const std::vector<uint16_t> s0 = FaceStrip(240, 80, 2001), s2 = FaceStrip(240, 80, 4001);
    EXPECT_EQ(node->pixels[0], s0[0]);
    EXPECT_EQ(node->pixels[240 * 80 - 1], s0.back());
    EXPECT_EQ(node->pixels[240 * 160], s2[0]);
    EXPECT_EQ(node->pixels[240 * 240 - 1], s2.back());

    std::vector<uint16_t> copy(240 * 240);
    EXPECT_EQ(faces.CopyFace(5, copy.data()), FaceCache::kFaceBytes);
    EXPECT_EQ(std::memcmp(copy.data(), node->pixels, FaceCache::kFaceBytes), 0);

    // Three faces fit the cache; a fourth evicts the least recently used.
    faces.Lookup(7);
    faces.Lookup(9);
    faces.Lookup(5);
    EXPECT_EQ(faces.NodeCount(), 3);
    EXPECT_EQ(faces.IsValidId(8), 0);
    EXPECT_EQ(faces.Lookup(8), nullptr);
}

TEST_F(FaceCacheTest, AMissingKeyGivesABlackFace)
{
    Write({{5, {{240, 240}}}});
    faces.Init();
    std::vector<uint16_t> copy(240 * 240, 0x7FFF);
    EXPECT_EQ(faces.CopyFace(6, copy.data()), 0u);
    for (uint16_t p : copy) ASSERT_EQ(p, 0);
}

TEST_F(FaceCacheTest, StripsBeyondOneFaceAreNeverWrittenPastIt)
{
    // Four strips of 240 x 80 hold 153,600 bytes; the copy stops at the face's 115,200.
    Write({{3, {{240, 80}, {240, 80}, {240, 80}, {240, 80}}}, {4, {{240, 80}, {200, 80}}}});
    faces.Init();
    std::vector<uint8_t> copy(FaceCache::kFaceBytes);  // exactly the face: the sanitizer checks
    EXPECT_EQ(faces.CopyFace(3, copy.data()), FaceCache::kFaceBytes);
    // Strips of different widths do not make a width x height picture: not cached.
    EXPECT_EQ(faces.Lookup(4), nullptr);
    // Too large for one face but inside the cache: cached whole.
    const CacheNode* tall = faces.Lookup(3);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->height, 320);
}

TEST_F(FaceCacheTest, WithoutTheArchiveThereAreNoFaces)
{
    faces.Init();
    EXPECT_EQ(faces.StripCount(), 0);
    EXPECT_EQ(faces.Lookup(0), nullptr);
    std::vector<uint16_t> copy(240 * 240, 1);
    EXPECT_EQ(faces.CopyFace(0, copy.data()), 0u);
    EXPECT_EQ(copy[12345], 0);
    faces.Release();
    EXPECT_EQ(faces.BufferSize(), 0u);
}

}  // namespace
