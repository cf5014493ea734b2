// The convention every world table follows, on a small table of its own: lookups land on the
// none record, writers leave it alone, setters refuse values above the maximum, Add and Sub
// clamp, and the image is the whole array.
#include "database/table.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/world_tables.h"
#include "support/framework_fixture.h"

namespace {

constexpr Field kSpeed = BitField(0, 4, 0, 7, 100);      // bits 0-6
constexpr Field kFlag = BitField(0, 4, 7, 1);            // bit 7, its neighbour
constexpr Field kOwner = WordField(4, 2, 238);
constexpr Field kEarnings = WordField(6, 4, 9999999);
constexpr Field kWhole = WordField(6, 4);                // the same word without a limit
constexpr RecordText kName{10, 6};
constexpr FieldValue kNone[] = {{kOwner, 238}, {kSpeed, 0}, {kFlag, 1}};
constexpr TableLayout kLayout{"test", 5, 16, kNone};
static_assert(FieldFits(kLayout, kSpeed) && FieldFits(kLayout, kOwner) && FieldFits(kLayout, kEarnings));
static_assert(TextFits(kLayout, kName));
static_assert(!FieldFits(kLayout, WordField(14, 4)));               // past the record
static_assert(!FieldFits(kLayout, Field{0, 1, 0x100, 1}));          // outside its word
static_assert(!FieldFits(kLayout, Field{0, 3, 1, 1}));              // no such word
static_assert(!FieldFits(kLayout, Field{0, 1, 0x0E, 9}));           // a maximum the bits cannot hold
static_assert(kLayout.ImageSize() == 96);

MemoryBlock g_TestMem;
WorldTable g_Test(g_TestMem, kLayout);

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { g_Test.Alloc(); }
    void TearDown() override { g_Test.Free(); }
    std::vector<uint8_t> Image() const
    {
        std::vector<uint8_t> out(kLayout.ImageSize());
        g_Test.SaveImage(out.data());
        return out;
    }
};

TEST_F(TableTest, AllocationClearsTheEntriesAndWritesTheNoneRecord)
{
    EXPECT_TRUE(g_TestMem.IsLocked());
    EXPECT_EQ(g_Test.Data(), g_TestMem.Data());
    EXPECT_EQ(g_TestMem.Size(), 96u);
    std::vector<uint8_t> expected(96, 0);
    WriteNoneRecord(kLayout, expected.data() + 5 * 16);
    EXPECT_EQ(Image(), expected);
    EXPECT_EQ(expected[5 * 16 + 4], 238);
    EXPECT_EQ(expected[5 * 16 + 0], 0x80);
}

TEST_F(TableTest, EveryIdFromTheCountOnReadsTheNoneRecord)
{
    for (uint32_t id : {5u, 6u, 0xFFFFu, 0x10000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(g_Test.Record(id), g_Test.Record(5));
        EXPECT_EQ(g_Test.Get(id, kOwner), 238u);
        EXPECT_EQ(g_Test.Get(id, kFlag), 1u);
        EXPECT_FALSE(g_Test.IsEntry(id));
    }
    EXPECT_EQ(g_Test.Record(4), g_Test.Data() + 64);
}

TEST_F(TableTest, WritersLeaveTheNoneRecordAlone)
{
    const std::vector<uint8_t> before = Image();
    for (uint32_t id : {5u, 0xFFFFu, 0xFFFFFFFFu}) {
        EXPECT_EQ(g_Test.Set(id, kSpeed, 50), 0);
        EXPECT_EQ(g_Test.Add(id, kEarnings, 10), 0u);
        EXPECT_EQ(g_Test.Sub(id, kOwner, 10), 0u);
        EXPECT_EQ(g_Test.SetText(id, kName, "AB"), 0);
    }
    EXPECT_EQ(Image(), before);
}

TEST_F(TableTest, SettersRefuseValuesAboveTheMaximumAndKeepTheNeighbours)
{
    ASSERT_EQ(g_Test.Set(2, kFlag, 1), 1);
    ASSERT_EQ(g_Test.Set(2, kSpeed, 100), 1);
    EXPECT_EQ(g_Test.Set(2, kSpeed, 101), 0);
    EXPECT_EQ(g_Test.Set(2, kSpeed, 127), 0);  // fits the bits, but not the field
    EXPECT_EQ(g_Test.Get(2, kSpeed), 100u);
    EXPECT_EQ(g_Test.Get(2, kFlag), 1u);
    EXPECT_EQ(g_Test.Set(2, kOwner, 239), 0);
    EXPECT_EQ(g_Test.Set(2, kOwner, 238), 1);
    EXPECT_EQ(g_Test.Get(2, kOwner), 238u);
    // Little-endian in the record.
    EXPECT_EQ(g_Test.Record(2)[4], 238);
    EXPECT_EQ(g_Test.Record(2)[0], 0x80 | 100);
}

TEST_F(TableTest, AddAndSubClampAndReturnTheNewValue)
{
    struct Case {
        uint32_t start;
        bool add;
        uint32_t n;
        uint32_t result;
    } cases[] = {
        {9999000, true, 5000, 9999999},      // passes the maximum
        {9999999, true, 1, 9999999},         // at the maximum
        {100, true, 0xFFFFFFFFu, 9999999},   // would wrap
        {100, false, 30, 70},
        {100, false, 100, 0},
        {100, false, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.add ? " + " : " - ") << c.n);
        ASSERT_EQ(g_Test.Set(1, kEarnings, c.start), 1);
        EXPECT_EQ(c.add ? g_Test.Add(1, kEarnings, c.n) : g_Test.Sub(1, kEarnings, c.n), c.result);
        EXPECT_EQ(g_Test.Get(1, kEarnings), c.result);
    }
    // A whole 32-bit word without a smaller limit stops at its top instead of wrapping.
    ASSERT_EQ(g_Test.Set(3, kWhole, 0xFFFFFFF0u), 1);
    EXPECT_EQ(g_Test.Add(3, kWhole, 0x20), 0xFFFFFFFFu);
}

TEST_F(TableTest, TextsAreRefusedWhenTheyDoNotFitWithTheirEnd)
{
    EXPECT_EQ(g_Test.SetText(0, kName, "ABCDE"), 1);
    EXPECT_STREQ(g_Test.GetText(0, kName), "ABCDE");
    EXPECT_EQ(g_Test.SetText(0, kName, "ABCDEF"), 0);
    EXPECT_STREQ(g_Test.GetText(0, kName), "ABCDE");
    EXPECT_EQ(g_Test.SetText(0, kName, "X"), 1);
    EXPECT_EQ(g_Test.Record(0)[kName.offset + 2], 0);  // the field is cleared, not overlaid
}

TEST_F(TableTest, ImagesLoadAndSaveTheWholeArray)
{
    std::vector<uint8_t> image(kLayout.ImageSize());
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 7);
    g_Test.LoadImage(image.data());
    EXPECT_EQ(Image(), image);
    EXPECT_EQ(g_Test.Get(5, kOwner), uint32_t(image[84] | image[85] << 8));  // the none record came too
}

TEST(Table, AFailedAllocationEndsTheProgramWithTheOutOfMemoryBox)
{
    StartHeadlessFramework();
    MemoryBlock::FailAllocation(1);
    int code = -1;
    try {
        g_Test.Alloc();
    } catch (const plat::ProcessExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_Test.Data(), nullptr);
    ASSERT_FALSE(plat::headless::Boxes().empty());
    EXPECT_EQ(plat::headless::Boxes().back().text, plat::Cp932ToUtf8("必要なメモリを確保できません。ゲームを終了します。"));
    EXPECT_EQ(plat::headless::Boxes().back().caption, "Furlonga");
    ResetFramework();
}

}  // namespace
