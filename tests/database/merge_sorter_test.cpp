// The merge sorter: stable in both orders, its return value, companions that move with their
// keys (or are absent), inclusive bounds, one pump per merge, and its temporaries.
#include "database/merge_sorter.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "framework/utility.h"
#include "support/framework_fixture.h"

namespace {

// This is shared by all compares, so each case sets it to 0 before sorting.
int g_compares = 0;

int CountingCompare(int user, uint32_t left, uint32_t right)
{
    ++g_compares;
    return CompareUnsigned(user, left, right);
}

// Whole-array sorts pump messages: a headless machine answers them.
class MergeSorterTest : public ::testing::Test {
protected:
    void SetUp() override { plat::headless::Install(); }
};

// Each tuple gives the types of the key, the first companion and the second companion, in that
// order.
template <typename Instance>
class MergeSorterInstances : public MergeSorterTest {};

using Instances = ::testing::Types<
    std::tuple<uint32_t, uint16_t, uint32_t>, std::tuple<uint32_t, uint16_t, uint16_t>,
    std::tuple<uint32_t, uint32_t, uint32_t>, std::tuple<uint32_t, uint32_t, uint16_t>,
    std::tuple<uint32_t, uint16_t, uint8_t>, std::tuple<uint32_t, uint8_t, uint8_t>,
    std::tuple<uint16_t, uint16_t, uint32_t>, std::tuple<uint16_t, uint16_t, uint16_t>,
    std::tuple<uint16_t, uint8_t, uint8_t>>;
TYPED_TEST_SUITE(MergeSorterInstances, Instances);

// Every instance keeps equal keys in their input order, both ways, and carries both companions.
TYPED_TEST(MergeSorterInstances, EqualKeysKeepTheirOrderInBothDirections)
{
    using Key = std::tuple_element_t<0, TypeParam>;
    using First = std::tuple_element_t<1, TypeParam>;
    using Second = std::tuple_element_t<2, TypeParam>;
    // Ten elements keep the companions' values at 0 to 9 and 100 to 109, which fit even the 8-bit
    // types. Ascending, the first companion ends as 6, 3, 9, 1, 4, 8, 0, 2, 5, 7. Descending is
    // not its reverse: the three fives still come as 0, 2, 5.
    const std::vector<Key> input = {5, 3, 5, 1, 3, 5, 0, 200, 3, 1};
    for (int ascending : {1, 0}) {
        SCOPED_TRACE(ascending);
        std::vector<Key> keys = input;
        std::vector<First> first(keys.size());
        std::vector<Second> second(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            first[i] = First(i);
            second[i] = Second(100 + i);
        }
        EXPECT_EQ(MergeSortArray(keys.data(), first.data(), second.data(), uint32_t(keys.size()), ascending,
                                 CompareUnsigned),
                  1);
        for (size_t i = 0; i < keys.size(); ++i) {
            // The first companion holds each element's input position, so it shows where a key
            // came from and whether the second companion moved with it.
            EXPECT_EQ(keys[i], input[first[i]]);
            EXPECT_EQ(second[i], Second(100 + first[i]));
            if (i == 0) continue;
            if (keys[i] == keys[i - 1]) {
                EXPECT_LT(first[i - 1], first[i]) << "at " << i;
            } else {
                EXPECT_EQ(keys[i - 1] < keys[i], ascending == 1) << "at " << i;
            }
        }
    }
}

TEST(MergeSorter, TheResultTellsWhetherAnythingMoved)
{
    // The result is 1 only if an element changed place. {2, 1} ascending needs one compare and a
    // swap, so it gives 1, while {3, 3, 3} stays put and gives 0.
    struct Case {
        std::vector<uint32_t> keys;
        int ascending;
        int result;
        int compares;  // -1: not counted
    } cases[] = {
        {{7}, 1, 0, 0},             // one element: no compare at all
        {{1, 2, 2, 9}, 1, 0, -1},   // already in order
        {{9, 2, 2, 1}, 0, 0, -1},   // already in descending order
        {{2, 1}, 1, 1, 1},
        {{1, 2}, 0, 1, 1},
        {{3, 3, 3}, 0, 0, -1},      // equal keys never count as moved
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> keys = c.keys;
        g_compares = 0;
        MergeSorter<uint32_t, uint16_t, uint32_t> sorter(keys.data(), nullptr, nullptr, uint32_t(keys.size()),
                                                         c.ascending, CountingCompare);
        // The upper bound is inclusive, hence size - 1, and a single key sorts from 0 to 0 without
        // a compare. The last argument 0 turns message pumping off, so no headless machine is
        // needed.
        EXPECT_EQ(sorter.Sort(0, uint32_t(keys.size() - 1), 0), c.result);
        if (c.compares >= 0) {
            EXPECT_EQ(g_compares, c.compares);
        }
    }
}

TEST_F(MergeSorterTest, WithoutCompanionsOnlyTheKeysMove)
{
    std::vector<uint32_t> keys = {4, 2, 8, 6};
    std::vector<uint16_t> untouched = {1, 2, 3, 4};
    EXPECT_EQ((MergeSortArray<uint32_t, uint16_t, uint32_t>(keys.data(), nullptr, nullptr, 4, 1, CompareUnsigned)), 1);
    EXPECT_EQ(keys, (std::vector<uint32_t>{2, 4, 6, 8}));
    // A second companion alone moves with its keys.
    keys = {4, 2, 8, 6};
    std::vector<uint32_t> second = {40, 20, 80, 60};
    // A null first companion must not stop the second from moving: descending keys 8, 6, 4, 2
    // bring 80, 60, 40, 20.
    MergeSortArray<uint32_t, uint16_t, uint32_t>(keys.data(), nullptr, second.data(), 4, 0, CompareUnsigned);
    EXPECT_EQ(second, (std::vector<uint32_t>{80, 60, 40, 20}));
    EXPECT_EQ(untouched, (std::vector<uint16_t>{1, 2, 3, 4}));
}

TEST(MergeSorter, BoundsAreInclusiveAndNothingOutsideIsTouched)
{
    // Sentinels around the sorted part, and inside the array before `first` and after `last`.
    std::vector<uint32_t> keys = {0xAAAA, 9, 8, 7, 6, 5, 4, 0xBBBB};
    std::vector<uint16_t> ids = {100, 1, 2, 3, 4, 5, 6, 200};
    // The sorter starts one element in, so its index 0 is the key 9. Sorting 1 to 4 reorders 8, 7,
    // 6, 5 and leaves 9 and 4, which are inside the array but outside the bounds.
    MergeSorter<uint32_t, uint16_t, uint32_t> sorter(keys.data() + 1, ids.data() + 1, nullptr, 6, 1, CompareUnsigned);
    EXPECT_EQ(sorter.Sort(1, 4, 0), 1);
    EXPECT_EQ(keys, (std::vector<uint32_t>{0xAAAA, 9, 5, 6, 7, 8, 4, 0xBBBB}));
    EXPECT_EQ(ids, (std::vector<uint16_t>{100, 1, 5, 4, 3, 2, 6, 200}));
    EXPECT_EQ(sorter.Sort(0, 5, 0), 1);
    EXPECT_EQ(keys, (std::vector<uint32_t>{0xAAAA, 4, 5, 6, 7, 8, 9, 0xBBBB}));
}

TEST(MergeSorter, TheCopyStepsMoveAnElementWithItsCompanions)
{
    std::vector<uint32_t> keys = {1, 2, 3};
    std::vector<uint16_t> a = {10, 20, 30};
    std::vector<uint8_t> b = {7, 8, 9};
    MergeSorter<uint32_t, uint16_t, uint8_t> sorter(keys.data(), a.data(), b.data(), 3, 1, CompareUnsigned);
    // The order matters: key 3 is saved to the temporary first, then key 1 moves from place 0 to
    // place 2, and only then does the saved key go to place 0. Moving first would overwrite the 3.
    sorter.CopyToTemp(2, 0);
    sorter.MoveWithin(0, 2);
    sorter.CopyBack(0, 0);
    EXPECT_EQ(keys, (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(a, (std::vector<uint16_t>{30, 20, 10}));
    EXPECT_EQ(b, (std::vector<uint8_t>{9, 8, 7}));
}

int g_pumps = 0;
int CountPump()
{
    ++g_pumps;
    return 0;
}

class MergeSorterPumpTest : public FrameworkTest {};

TEST_F(MergeSorterPumpTest, OnePumpPerMergeWhenAsked)
{
    g_App.idleHook = CountPump;
    for (uint32_t n : {2u, 3u, 10u, 1000u}) {
        SCOPED_TRACE(n);
        std::vector<uint32_t> keys(n);
        // The remainder mod 101 mixes the order, and for 1000 keys it also brings repeated values.
        for (uint32_t i = 0; i < n; ++i) keys[i] = (i * 7919) % 101;
        g_pumps = 0;
        MergeSortArray<uint32_t, uint16_t, uint32_t>(keys.data(), nullptr, nullptr, n, 1, CompareUnsigned);
        // Joining n single elements into one run takes n - 1 merges whichever way they are split,
        // so 10 keys give 9 pumps.
        EXPECT_EQ(g_pumps, int(n - 1));  // a merge for every element but the first
        g_pumps = 0;
        // The keys are ascending by now, so sorting them descending makes the quiet run do real
        // merges too.
        MergeSorter<uint32_t, uint16_t, uint32_t> quiet(keys.data(), nullptr, nullptr, n, 0, CompareUnsigned);
        quiet.Sort(0, n - 1, 0);
        EXPECT_EQ(g_pumps, 0);
    }
    // g_App outlives the test, so the hook is taken out again.
    g_App.idleHook = nullptr;
}

TEST_F(MergeSorterPumpTest, TemporariesThatCannotBeHadEndTheProgram)
{
    std::vector<uint32_t> keys = {3, 1, 2};
    const std::vector<uint32_t> before = keys;
    MemoryBlock::FailAllocation(1);
    // The exit code expected is 0, so starting at -1 tells a real exit from none at all.
    int code = -1;
    try {
        MergeSortArray<uint32_t, uint16_t, uint32_t>(keys.data(), nullptr, nullptr, 3, 1, CompareUnsigned);
    } catch (const plat::ProcessExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 0);
    // The temporaries are obtained before any key is moved, so a failure leaves the input as it
    // was.
    EXPECT_EQ(keys, before);  // nothing was sorted half-way
    ASSERT_FALSE(plat::headless::Boxes().empty());
    EXPECT_EQ(plat::headless::Boxes().back().text, plat::Cp932ToUtf8("必要なメモリを確保できません。ゲームを終了します。"));
}

}  // namespace
