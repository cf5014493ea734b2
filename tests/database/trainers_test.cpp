// Trainers: the accessors of both tables and their none records, the special groups' skills, the
// counts, the friendship and the rank history, as one table of edge cases.
#include "database/trainers.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>

#include "edge_cases.h"
#include "person_tables.h"

namespace {

// A trainer as the initial world writes one: names, region and face in its record.
void PutTrainer(uint32_t id, const char* family, const char* given, uint32_t initial)
{
    // The id alone picks the table, and the record and the field set must come from the same one,
    // since each table has its own offsets for the shared fields. ShortTrainerIndex turns an id
    // past the limit into a slot of the short table, where id 100 is slot 0 and 221 is slot 121.
    const bool detailed = id < kFirstShortTrainer;
    uint8_t* r = detailed ? TrainerRecord(id) : g_TrainerSubTable.Record(ShortTrainerIndex(id));
    const TrainerSharedFields& f = detailed ? kTrainerShared : kTrainerSubShared;
    WriteText(r, f.family, family);
    WriteText(r, f.given, given);
    WriteField(r, f.givenInitial, initial);
    // The face depends on the id, so a read from the wrong record shows up: trainer 150 must give
    // 450.
    WriteField(r, f.face, 300 + id);
}

TEST(Trainers, EdgeCases)
{
    // Each row packs several results into one number by decimal place. Rows that write and then
    // read back put the calls in a braced list for Sum, because braces are evaluated left to right
    // while the operands of a plain + have no fixed order.
    const EdgeCase cases[] = {
        {"the special groups' skills read 8", [] { return GetTrainerSkill2Level(201) * 100 + GetTrainerSkill4Level(205); }, 808},
        {"a short trainer's skills read 0", [] { return GetTrainerSkill2Level(150) + GetTrainerSkill0Level(206); }, 0},
        {"skill class of 201", [] { return GetTrainerSkill0Class(201); }, 4},
        {"a detailed trainer's skill and class",
         [] {
             // Level 10 falls in class 5, so the row gives 10 * 10 + 5 = 105.
             WriteField(TrainerRecord(5), TrainerSkillField(1), 10);
             return GetTrainerSkill1Level(5) * 10 + GetTrainerSkill1Class(5);
         },
         105},
        {"finish count 1000 refused, 999 stored",
         [] { return Sum({SetTrainerFinishCount(5, 0, 1000) * 10000, SetTrainerFinishCount(5, 0, 999) * 1000, GetTrainerFinishCount(5, 0)}); },
         1999},
        {"IncTrainerFinishCount at 999", [] { SetTrainerFinishCount(150, 3, 999); return IncTrainerFinishCount(150, 3); }, 999},
        {"count k 4", [] { return Sum({SetTrainerFinishCount(5, 4, 1) * 10, IncTrainerFinishCount(5, 4), GetTrainerFinishCount(5, 4)}); }, 0},
        {"last year's counts of a short trainer",
         [] {
             SetTrainerFinishCount(150, 1, 7);
             // Archiving has to follow the write, as it carries this year's 7 over to last year's
             // count. The later write of 1000 is refused and adds 0, leaving 70.
             ArchiveTrainerFinishCounts(150);
             return Sum({GetTrainerLastYearFinishCount(150, 1) * 10, SetTrainerLastYearFinishCount(150, 0, 1000)});
         },
         70},
        {"SubTrainerFriendship 10 from 50, 5, 1, 0",
         [] {
             int64_t v = 0;
             for (uint32_t old : {50, 5, 1, 0}) {
                 // The friendship is set anew for each start value, so no step builds on the one
                 // before.
                 SetTrainerFriendship(5, old);
                 // Two decimal digits per result: 40, 2, 1 and 0 make 40020100. A loss of 10 from
                 // 5 therefore leaves 2, not 0, and 1 stays 1.
                 v = v * 100 + SubTrainerFriendship(5, 10);
             }
             return v;
         },
         40020100},
        {"friendship 101 refused, a short trainer's ignored",
         [] { return Sum({SetTrainerFriendship(5, 101) * 100, SetTrainerFriendship(150, 5) * 10, GetTrainerFriendship(150)}); }, 0},
        {"AddTrainerFriendship clamps at 100", [] { SetTrainerFriendship(5, 95); return AddTrainerFriendship(5, 10); }, 100},
        {"a short trainer's stable jockey", [] { return Sum({SetTrainerStableJockey(150, 3) * 1000, GetTrainerStableJockey(150)}); }, 400},
        {"stable jockey 401 refused, 400 taken",
         [] { return Sum({SetTrainerStableJockey(5, 401) * 10, SetTrainerStableJockey(5, 400), GetTrainerStableJockey(5) * 100}); }, 40001},
        {"further jockey k 2", [] { return Sum({SetTrainerSubJockey(5, 2, 3) * 1000, GetTrainerSubJockey(5, 2)}); }, 400},
        {"further jockeys", [] { SetTrainerSubJockey(5, 1, 17); return GetTrainerSubJockey(5, 1) * 1000 + GetTrainerSubJockey(5, 0); }, 17000},
        {"TrainerSubJockeyMask", [] { return int64_t(TrainerSubJockeyMask(0)) << 32 | TrainerSubJockeyMask(1) | TrainerSubJockeyMask(2); },
         int64_t(0x3FE00) << 32 | 0x7FC0000},
        {"win rate of 3 wins in 8 starts",
         [] {
             // The counts become 3, 1, 1 and 3, which is 8 starts. The rate is in thousandths, 3 /
             // 8 = 375, and the row reads 8 * 1000 + 375.
             for (uint32_t k = 0; k < 4; ++k) SetTrainerFinishCount(5, k, k == 0 ? 3 : k == 3 ? 3 : 1);
             return GetTrainerTotalStarts(5) * 1000 + GetTrainerWinRate(5);
         },
         8375},
        {"win rate without starts", [] { return GetTrainerWinRate(6); }, 0},
        {"prize money clamps", [] { SetTrainerPrizeMoney(150, 9'999'990); return AddTrainerPrizeMoney(150, 100); }, 9'999'999},
        {"prize money above the maximum", [] { return SetTrainerPrizeMoney(5, 10'000'000); }, 0},
        {"the none record of 222",
         [] {
             // Face 1023 supplies the whole total. The two jockey readings cancel out, and policy,
             // region and prize money add nothing.
             return GetTrainerFaceId(222) * 1000 + GetTrainerStableJockey(222) - GetTrainerSubJockey(222, 1) + GetTrainerPolicy(222) +
                    GetTrainerRegion(222) + GetTrainerPrizeMoney(222);
         },
         1023000},
        {"no writes to 222", [] { return SetTrainerPrizeMoney(222, 1) + SetTrainerFinishCount(222, 0, 1) + AddTrainerPrizeMoney(222, 5); }, 0},
        {"rank history k 5", [] { return Sum({SetTrainerRankHistory(5, 5, 1) * 10, GetTrainerRankHistory(5, 5)}); }, 0},
        {"PushTrainerRankHistory moves the years on",
         [] {
             // Six pushes into five places: the newest, 6, ends at index 0, the 2 at index 4, and
             // the 1 drops out.
             for (uint32_t v : {1, 2, 3, 4, 5, 6}) PushTrainerRankHistory(5, v);
             return GetTrainerRankHistory(5, 0) * 100 + GetTrainerRankHistory(5, 4) * 10 + GetTrainerRankHistory(150, 0);
         },
         620},
        {"id classes",
         [] {
             // Ids on either side of the limits: 199 is ranked and 200 is not, 202 is in group 1,
             // 203 in group 2, and 222 is no short trainer.
             return IsRankedTrainerId(199) * 10000 + IsRankedTrainerId(200) * 1000 + IsTrainerGroup1Id(202) * 100 +
                    IsTrainerGroup2Id(203) * 10 + IsShortTrainerId(222);
         },
         10110},
        {"ShortTrainerIndex", [] { return ShortTrainerIndex(100) * 1000 + ShortTrainerIndex(221); }, 121},
        {"ShortTrainerIndex out of the short table", [] { return ShortTrainerIndex(99) * 1000 + ShortTrainerIndex(222); }, 122122},
    };
    for (const EdgeCase& c : cases) {
        // Many rows write to trainers 5 and 150, so each row runs on its own PersonTables, built
        // before the call.
        PersonTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST(Trainers, NamesFacesAndTheShortName)
{
    PersonTables tables;
    PutTrainer(5, "山田", "太郎", 1);
    PutTrainer(150, "山田", "花子", 0);
    EXPECT_STREQ(GetTrainerFullName(5), "山田太郎");
    // With the given initial set, the short name takes the first character of the given name after
    // the family name; trainer 150, written with 0, keeps the family name alone.
    EXPECT_STREQ(GetTrainerShortName(5), "山田太");
    EXPECT_STREQ(GetTrainerShortName(150), "山田");
    EXPECT_EQ(GetTrainerFaceId(150), 450u);
    EXPECT_FALSE(IsTrainerSlotFree(150));
    // Nothing was written to 151, so its slot still counts as free.
    EXPECT_TRUE(IsTrainerSlotFree(151));
    EXPECT_STREQ(GetTrainerFamilyName(222), "");
    EXPECT_EQ(HasTrainerGivenInitial(5) * 10 + HasTrainerGivenInitial(150), 10u);
}

}  // namespace
