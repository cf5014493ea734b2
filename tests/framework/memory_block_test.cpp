#include "framework/memory_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

TEST(MemoryBlock, AllocFreeAndLock)
{
    MemoryBlock block;
    EXPECT_EQ(block.Data(), nullptr);
    const uint32_t before = MemoryBlock::BlockCount();

    ASSERT_EQ(block.bAlloc(100), 1);
    EXPECT_NE(block.Data(), nullptr);
    EXPECT_EQ(block.Size(), 100u);
    EXPECT_EQ(MemoryBlock::BlockCount(), before + 1);

    // A holding block is never reallocated in place.
    uint8_t* data = block.Data();
    EXPECT_EQ(block.bAlloc(200), 0);
    EXPECT_EQ(block.Data(), data);
    EXPECT_EQ(block.Size(), 100u);

    block.Lock();
    EXPECT_EQ(block.IsLocked(), 1);
    block.Free();
    EXPECT_EQ(block.Data(), nullptr);
    EXPECT_EQ(block.Size(), 0u);
    EXPECT_EQ(block.IsLocked(), 0);
    EXPECT_EQ(MemoryBlock::BlockCount(), before);

    block.Free();  // freeing an empty block does nothing
    EXPECT_EQ(MemoryBlock::BlockCount(), before);
}

TEST(MemoryBlock, PointersAndCopiesAreClampedToTheBlock)
{
    MemoryBlock empty;
    uint8_t buffer[16] = {};
    EXPECT_EQ(empty.GetPtr(0), nullptr);
    EXPECT_EQ(empty.ReadData(0, buffer, 4), 0u);
    EXPECT_EQ(empty.CopyData(0, 0, buffer, 4), 0u);

    MemoryBlock block;
    ASSERT_EQ(block.bAlloc(20), 1);
    EXPECT_EQ(block.GetPtr(5), block.Data() + 5);
    EXPECT_EQ(block.GetPtr(30), block.Data() + 20);

    for (uint8_t i = 0; i < 20; ++i)
        block.Data()[i] = i;

    // Direction 1 reads, clamped to what is left after the offset.
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(block.ReadData(18, buffer, 10), 2u);
    EXPECT_EQ(buffer[0], 18);
    EXPECT_EQ(buffer[1], 19);
    EXPECT_EQ(buffer[2], 0xEE);
    EXPECT_EQ(block.ReadData(25, buffer, 10), 0u);

    // Direction 0 writes.
    const uint8_t source[4] = {0xA1, 0xA2, 0xA3, 0xA4};
    EXPECT_EQ(block.CopyData(0, 17, const_cast<uint8_t*>(source), 4), 3u);
    EXPECT_EQ(block.Data()[16], 16);
    EXPECT_EQ(block.Data()[17], 0xA1);
    EXPECT_EQ(block.Data()[19], 0xA3);

    // Any other direction copies nothing.
    std::vector<uint8_t> snapshot(block.Data(), block.Data() + 20);
    std::memset(buffer, 0x55, sizeof buffer);
    EXPECT_EQ(block.CopyData(2, 0, buffer, 4), 4u);
    EXPECT_EQ(std::memcmp(snapshot.data(), block.Data(), 20), 0);
    EXPECT_EQ(buffer[0], 0x55);
}

TEST(MemoryBlock, HeapLivesWhileAnyBlockHoldsMemory)
{
    MemoryBlock survivor;  // exists throughout, holds nothing
    // The heap is shared by the whole process: the rule can only be seen where no other block
    // holds memory, as when this test runs on its own (ctest runs every test alone).
    if (MemoryBlock::BlockCount() != 0) GTEST_SKIP() << "another block of this process holds memory";
    {
        MemoryBlock a;
        MemoryBlock b;
        ASSERT_EQ(a.bAlloc(10), 1);
        ASSERT_EQ(b.bAlloc(10), 1);
        EXPECT_TRUE(MemoryBlock::HeapExists());
        b.Free();
    }
    // a was the last holder: its destruction took the heap down.
    EXPECT_FALSE(MemoryBlock::HeapExists());
    ASSERT_EQ(survivor.bAlloc(10), 1);
    EXPECT_TRUE(MemoryBlock::HeapExists());
    survivor.Free();
}

TEST(MemoryBlock, TheArmedAllocationFailsOnceAndEveryAttemptIsObserved)
{
    std::vector<uint32_t> seen;
    MemoryBlock::SetAllocationObserver([&](const MemoryBlock&, uint32_t size) { seen.push_back(size); });
    MemoryBlock::FailAllocation(2);
    MemoryBlock a, b, c;
    MemoryPool pool;
    EXPECT_EQ(a.bAlloc(10), 1);
    EXPECT_EQ(b.bAlloc(20), 0);  // the second from arming
    EXPECT_EQ(b.Data(), nullptr);
    EXPECT_EQ(b.bAlloc(20), 1);  // the seam fires once
    EXPECT_EQ(c.bAlloc(0), 1);
    EXPECT_EQ(pool.bAlloc(30), 1);
    MemoryBlock::SetAllocationObserver(nullptr);
    EXPECT_EQ(seen, (std::vector<uint32_t>{10, 20, 20, 0, 30 + MemoryPool::kHeaderSize}));

    // A block that already holds memory makes no attempt.
    const uint32_t count = MemoryBlock::AllocationCount();
    EXPECT_EQ(a.bAlloc(10), 0);
    EXPECT_EQ(MemoryBlock::AllocationCount(), count);

    MemoryBlock::FailAllocation(1);
    MemoryBlock::FailAllocation(0);  // disarmed
    MemoryBlock d;
    EXPECT_EQ(d.bAlloc(5), 1);
}

// Large blocks given up while keeping is on come back, cleared, to the next block of exactly
// their size; smaller ones, other sizes and everything after keeping is turned off go back to
// the heap. Kept blocks are unreachable: under AddressSanitizer they are poisoned until handed
// out again.
TEST(MemoryBlock, KeptLargeBlocksComeBackClearedForTheSameSizeOnly)
{
    constexpr uint32_t kLarge = 64 * 1024;
    struct Case {
        const char* what;
        uint32_t given, asked;
        bool keeping, reused;
    };
    const Case cases[] = {
        {"the same large size", kLarge, kLarge, true, true},
        {"a larger one of the same size", 5 * kLarge + 3, 5 * kLarge + 3, true, true},
        {"one byte more", kLarge, kLarge + 1, true, false},
        {"one byte less", kLarge, kLarge - 1, true, false},
        {"below the large size", kLarge - 1, kLarge - 1, true, false},
        {"keeping off", kLarge, kLarge, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryBlock::KeepGivenUpBlocks(c.keeping);
        MemoryBlock first;
        ASSERT_EQ(first.bAlloc(c.given), 1);
        std::memset(first.Data(), 0x5A, c.given);
        uint8_t* const given = first.Data();
        const uint32_t blocks = MemoryBlock::BlockCount();
        first.Free();
        EXPECT_EQ(MemoryBlock::BlockCount(), blocks - 1);
#if defined(__SANITIZE_ADDRESS__)
        if (c.reused) {
            EXPECT_TRUE(__asan_address_is_poisoned(given));
            EXPECT_TRUE(__asan_address_is_poisoned(given + c.given - 1));
        }
#endif
        MemoryBlock second;
        ASSERT_EQ(second.bAlloc(c.asked), 1);
        EXPECT_EQ(second.Size(), c.asked);
        // A block not kept went back to the heap, which may hand the same memory out again.
        if (c.reused) {
            EXPECT_EQ(second.Data(), given);
            EXPECT_EQ(std::count(second.Data(), second.Data() + c.asked, 0), std::ptrdiff_t(c.asked)) << "not cleared";
        }
        second.Free();
        MemoryBlock::KeepGivenUpBlocks(false);
    }

    // The armed failure still fails with a block of the size kept, and the kept one serves the
    // next attempt.
    MemoryBlock::KeepGivenUpBlocks(true);
    MemoryBlock block;
    ASSERT_EQ(block.bAlloc(kLarge), 1);
    uint8_t* const kept = block.Data();
    block.Free();
    MemoryBlock::FailAllocation(1);
    EXPECT_EQ(block.bAlloc(kLarge), 0);
    EXPECT_EQ(block.bAlloc(kLarge), 1);
    EXPECT_EQ(block.Data(), kept);
    block.Free();
    MemoryBlock::KeepGivenUpBlocks(false);
}

class MemoryPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pool.bAlloc(1000), 1); }
    uint8_t* Base() { return pool.Data(); }
    std::vector<uint8_t> Snapshot() { return {Base(), Base() + pool.Size()}; }

    MemoryPool pool;
};

TEST_F(MemoryPoolTest, RoomIsTheRequestedSize)
{
    EXPECT_EQ(pool.Size(), 1016u);
    void* all = pool.Alloc(984);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all, Base() + 32);
    EXPECT_EQ(pool.Alloc(1), nullptr);
    EXPECT_EQ(pool.Alloc(0), nullptr);

    pool.Free(all);
    EXPECT_EQ(pool.Alloc(985), nullptr);
    EXPECT_EQ(pool.Alloc(984), all);
}

TEST_F(MemoryPoolTest, ChunksFollowEachOtherUnaligned)
{
    uint8_t* a = static_cast<uint8_t*>(pool.Alloc(3));
    uint8_t* b = static_cast<uint8_t*>(pool.Alloc(5));
    uint8_t* c = static_cast<uint8_t*>(pool.Alloc(0));
    uint8_t* d = static_cast<uint8_t*>(pool.Alloc(7));
    EXPECT_EQ(a, Base() + 32);
    EXPECT_EQ(b, a + 3 + 16);
    EXPECT_EQ(c, b + 5 + 16);
    EXPECT_EQ(d, c + 0 + 16);
}

TEST_F(MemoryPoolTest, FreedGapIsReusedFirstFit)
{
    uint8_t* a = static_cast<uint8_t*>(pool.Alloc(100));
    uint8_t* b = static_cast<uint8_t*>(pool.Alloc(200));
    uint8_t* c = static_cast<uint8_t*>(pool.Alloc(300));
    ASSERT_TRUE(a && b && c);
    std::memset(a, 0xAA, 100);
    std::memset(c, 0xCC, 300);

    pool.Free(b);
    EXPECT_EQ(pool.Alloc(200), b);

    // A smaller request also takes the first gap, and the rest of the gap stays usable.
    pool.Free(b);
    uint8_t* small = static_cast<uint8_t*>(pool.Alloc(50));
    EXPECT_EQ(small, b);
    uint8_t* rest = static_cast<uint8_t*>(pool.Alloc(200 - 50 - 16));
    EXPECT_EQ(rest, b + 50 + 16);
    // The gap is full now; the next chunk goes after c.
    EXPECT_EQ(pool.Alloc(1), c + 300 + 16);

    // Neighbours' data is untouched by all of this.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a[i], 0xAA);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(c[i], 0xCC);

    // Freeing adjacent chunks merges their space without bookkeeping.
    pool.Free(small);
    pool.Free(rest);
    uint8_t* again = static_cast<uint8_t*>(pool.Alloc(200));
    EXPECT_EQ(again, b);

    // c's back link followed every insertion: freeing it keeps the chunks before it.
    pool.Free(c);
    EXPECT_EQ(pool.Alloc(300), c);
}

TEST_F(MemoryPoolTest, FreeOfUnknownPointerChangesNothing)
{
    uint8_t* a = static_cast<uint8_t*>(pool.Alloc(10));
    uint8_t* b = static_cast<uint8_t*>(pool.Alloc(10));
    pool.Free(a);
    const std::vector<uint8_t> before = Snapshot();

    int outside = 0;
    void* const foreign[] = {a, b + 1, Base(), Base() + 16, &outside, nullptr};
    for (void* p : foreign) {
        pool.Free(p);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST(MemoryPool, HugeRequestsFailInsteadOfWrapping)
{
    MemoryPool pool;
    EXPECT_EQ(pool.bAlloc(0xFFFFFFF8u), 0);
    EXPECT_EQ(pool.Data(), nullptr);
    ASSERT_EQ(pool.bAlloc(64), 1);
    EXPECT_EQ(pool.Alloc(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(pool.Alloc(0xFFFFFFF0u), nullptr);
    EXPECT_NE(pool.Alloc(48), nullptr);
}

TEST(MemoryPool, WithoutMemoryAllocIsNullAndFreeIgnored)
{
    MemoryPool pool;
    int x = 0;
    EXPECT_EQ(pool.Alloc(1), nullptr);
    pool.Free(&x);

    ASSERT_EQ(pool.bAlloc(100), 1);
    ASSERT_NE(pool.Alloc(10), nullptr);
    pool.Free();
    EXPECT_EQ(pool.Alloc(1), nullptr);

    // A new allocation starts with an empty chunk list.
    ASSERT_EQ(pool.bAlloc(100), 1);
    EXPECT_EQ(pool.Alloc(84), pool.Data() + 32);
}

}  // namespace
