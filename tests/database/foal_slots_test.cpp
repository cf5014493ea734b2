// The player's foal slots: the none record, names of at most 40 bytes and their reading from a
// damaged save, the player's slot against any slot, acquiring a slot with the provisional name,
// and the memo card.
#include "database/foal_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/pedigrees.h"
#include "edge_cases.h"
#include "name_fixture.h"
#include "person_tables.h"

namespace {

// Both tables exist before anything is reset, and persons_ outlives them, being built before SetUp
// and destroyed after TearDown. Each test therefore begins with reset foals and 40 free slots.
class FoalSlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocFoalTable();
        AllocFoalSlots();
        for (uint32_t id = 0; id < kFoalCount; ++id) ResetFoal(id);
        ResetFoalSlots();
    }
    void TearDown() override
    {
        FreeFoalSlots();
        FreeFoalTable();
    }
    // Owner 56 is what FindFoalSlot looks for: with owner 12 the same foal is reported as having
    // no slot.
    static void PlayersFoal(uint32_t foal) { SetFoalOwner(foal, 56); }

    PersonTables persons_;
};

TEST_F(FoalSlots, EdgeCases)
{
    const std::string forty(40, 'a');
    // Each case packs several checks into one number. A record is 132 bytes, so record 40 lies
    // 5280 bytes after record 0, and the equality adds 1. In 701 the refused foal gives 0, the
    // kept foal 7 gives 700 and the accepted 2400 gives 1.
    const EdgeCase cases[] = {
        {"slots 40 and 65535 give record 40",
         [] { return Sum({FoalSlotRecord(40) == FoalSlotRecord(65535), FoalSlotRecord(40) - FoalSlotRecord(0)}); },
         1 + 40 * 132},
        {"slot 40 holds foal 2400 and an empty name",
         [] { return Sum({GetFoalSlotFoal(40), int64_t(std::strlen(GetFoalSlotName(40)))}); }, 2400},
        {"a reset slot is free, foal 2400",
         [] { return Sum({GetFoalSlotFoal(3), IsFoalSlotFree(3) * 10000}); }, 12400},
        {"foal 2401 refused, 2400 stored",
         [] { SetFoalSlotFoal(3, 7); return Sum({SetFoalSlotFoal(3, 2401) * 10, GetFoalSlotFoal(3) * 100, SetFoalSlotFoal(3, 2400)}); },
         701},
        {"slot 40 ignores the setters",
         [] { return Sum({SetFoalSlotFoal(40, 3), SetFoalSlotName(40, "x"), GetFoalSlotFoal(40) - 2400}); }, 0},
        {"a 41-byte name is refused and the name stays",
         [] {
             SetFoalSlotName(3, "old");
             return Sum({SetFoalSlotName(3, std::string(41, 'b').c_str()) * 10, std::strcmp(GetFoalSlotName(3), "old") == 0});
         },
         1},
        {"a 40-byte name is stored whole with its terminator in byte 42",
         [&] {
             // The name fills bytes 2 to 41. Bytes 42 and 43 start as 0x55 to show that the
             // terminator clears the first and leaves the second: 100 + 1 + 0 + 1 = 102.
             std::memset(FoalSlotRecord(3) + 42, 0x55, 2);
             return Sum({SetFoalSlotName(3, forty.c_str()) * 100, GetFoalSlotName(3) == forty, FoalSlotRecord(3)[42] * 10,
                         FoalSlotRecord(3)[43] == 0x55});
         },
         102},
        {"a name without a terminator reads as its 40 bytes",
         [&] {
             // Filling 42 bytes overwrites the terminator too, so the reader has to stop at 40 by
             // itself: length 40 plus 1 for the match.
             std::memset(FoalSlotRecord(3) + 2, 'c', 42);
             return Sum({int64_t(std::strlen(GetFoalSlotName(3))), GetFoalSlotName(3) == std::string(40, 'c')});
         },
         41},
        {"clearing zeroes the 40 name bytes",
         [&] {
             SetFoalSlotName(3, forty.c_str());
             ClearFoalSlotName(3);
             int64_t sum = 0;
             for (uint32_t i = 2; i < 42; ++i) sum += FoalSlotRecord(3)[i];
             return sum + int64_t(std::strlen(GetFoalSlotName(3)));
         },
         0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases write to slot 3, so without this reset one case would read what the last one left.
        ResetFoalSlots();
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(FoalSlots, ThePlayersSlotAndAnySlot)
{
    SetFoalSlotFoal(5, 30);
    SetFoalOwner(30, 12);
    EXPECT_EQ(FindFoalSlot(30), 40u) << "another owner's young horse";
    EXPECT_EQ(FindFoalSlotAny(30), 5u);
    PlayersFoal(30);
    EXPECT_EQ(FindFoalSlot(30), 5u);
    EXPECT_EQ(FindFoalSlot(31), 40u);
    // Free slots hold 2400, yet searching for 2400 must not find one of them.
    EXPECT_EQ(FindFoalSlotAny(2400), 40u);
}

TEST_F(FoalSlots, AcquiringGivesTheProvisionalNameOnceAndTheDisplayName)
{
    // The provisional name joins the dam's pedigree name part, looked up in this one-word
    // dictionary, with two full-width digits; year counter 5 and age 1 give 08 here.
    NameDictionaryFixture words(std::vector<FixtureWord>{{"アオ", "Ao"}});
    g_PedigreeTable.Set(9, kPedigreeNamePart, 0);
    SetBroodmareAbilityId(4, 1);
    SetBroodmarePedigree(4, 9);
    SetGameYearCounter(5);
    SetFoalDam(3, 4);
    SetFoalAge(3, 1);
    PlayersFoal(3);
    SetFoalSlotFoal(0, 99);  // slot 0 is taken

    EXPECT_EQ(AcquireFoalSlot(3), 1u);
    EXPECT_STREQ(GetFoalSlotName(1), "アオ０８");
    EXPECT_EQ(FindFoalSlot(3), 1u);
    ASSERT_EQ(SetFoalSlotName(1, "ハヤテ"), 1);
    EXPECT_STREQ(GetFoalDisplayName(3), "ハヤテ");
    EXPECT_EQ(AcquireFoalSlot(3), 1u) << "its own slot";
    EXPECT_STREQ(GetFoalSlotName(1), "ハヤテ") << "the given name stays";

    // Distinct foals fill the remaining slots, so foal 4 has neither a slot of its own nor a free
    // one.
    for (uint32_t slot = 0; slot < kFoalSlotCount; ++slot)
        if (IsFoalSlotFree(slot)) SetFoalSlotFoal(slot, 100 + slot);
    EXPECT_EQ(AcquireFoalSlot(4), 40u) << "all 40 slots used";
    // The year counter is global and this fixture does not reset it.
    SetGameYearCounter(0);
}

TEST_F(FoalSlots, TheMemoCardCopiesRatingsAndCommentOnly)
{
    MemoCard memo;
    std::memset(memo.bytes, 0x77, sizeof memo.bytes);
    SetFoalSlotMemo(2, &memo);
    // The card starts at byte 44, so its byte 87 is byte 131, the last of the record. The
    // comment's 81 bytes from 6 end at 86, exactly where copying stops.
    const uint8_t* stored = FoalSlotRecord(2) + 44;
    EXPECT_EQ(stored[0], 0x77);
    EXPECT_EQ(stored[86], 0x77);
    EXPECT_EQ(stored[87], 0) << "byte 87 is not copied";
    EXPECT_EQ(std::memcmp(GetMemoCardComment(GetFoalSlotMemo(2)), memo.bytes + 6, 81), 0);
    // An out-of-range slot gives the card of slot 0 here, although FoalSlotRecord(40) gives record
    // 40.
    EXPECT_EQ(GetFoalSlotMemo(40), GetFoalSlotMemo(0));
    ResetFoalSlotMemo(2);
    EXPECT_EQ(stored[0] + stored[5] + stored[6] + stored[86], 0);
}

}  // namespace
