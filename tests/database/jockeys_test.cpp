// Jockeys: the accessors of both tables and their none records as one table of edge cases (with
// the finish counts of a detailed jockey refused from 1000 on), the reset, the stable trainer and
// the win ranks with ties, and the current venue's text over a week of a fixture calendar.
#include "database/jockeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>

#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/race_codes.h"
#include "database/trainers.h"
#include "edge_cases.h"
#include "person_tables.h"
#include "support/race_calendar_fixture.h"

namespace {

// Checks the accessors of jockeys held in two tables, the detailed ones with low ids and the short
// ones with ids 240 to 399, with 400 as the none id. Most checks are rows of one table: a row sets
// fields, reads them back and packs the results into one number for a single comparison. Person
// tables and game state are global, so a PersonTables object supplies the former for each row or
// test, while this function zeroes the latter. That matters because the year rotation and the
// venue text depend on the year, period and week kept there.
void ClearJockeyGameState()
{
    // The buffer spans kGameStateSize bytes because LoadGameStateImage gets a bare pointer and no
    // length.
    const std::vector<uint8_t> zero(kGameStateSize, 0);
    LoadGameStateImage(zero.data());
}

TEST(Jockeys, EdgeCases)
{
    // Results are weighted by powers of ten, so a wrong total points to the call that failed. The
    // none record, for instance, gives 0 * 100000 + 1023 * 10 + 1 = 10231: an empty name, face
    // 1023 and retired. Setters count as 1 when they store and 0 when they refuse. A braced list
    // is evaluated left to right, so in the Sum rows a setter listed before a getter has already
    // run.
    const EdgeCase cases[] = {
        {"the none record of 400",
         [] { return std::strlen(GetJockeyFamilyName(400)) * 100000 + GetJockeyFaceId(400) * 10 + IsJockeyRetired(400); }, 10231},
        {"short jockeys are never retired", [] { return Sum({IsJockeyRetired(250) * 10, SetJockeyRetired(250, 1), IsJockeyRetired(250)}); }, 0},
        {"age of a detailed and a short jockey",
         [] {
             // An age is 18 plus the stored offset, so jockey 7 is 23. The short jockey refuses
             // the offset and stays 18: 23 * 100 + 18 + 0 = 2318.
             SetJockeyAgeOffset(7, 5);
             return Sum({GetJockeyAge(7) * 100, GetJockeyAge(250), SetJockeyAgeOffset(250, 3) * 10000});
         },
         2318},
        {"IncJockeyAge at 63", [] { SetJockeyAgeOffset(7, 63); return IncJockeyAge(7); }, 63},
        {"ability marks at 50, 51, 100, 101, 190, 191",
         [] {
             // The marks go up just past 50, 100 and 190. The six values give 0, 1, 1, 2, 2, 3,
             // and the leading zero drops out of the number, leaving 11223.
             int64_t marks = 0;
             for (uint32_t v : {50, 51, 100, 101, 190, 191}) {
                 SetJockeyAbility1(7, v);
                 marks = marks * 10 + GetJockeyAbility1Mark(7);
             }
             return marks;
         },
         11223},
        {"the mark texts", [] { SetJockeyAbility2(250, 200); return std::strcmp(GetJockeyAbility2MarkText(250), "◎"); }, 0},
        {"ability 201 refused; Add clamps, Sub floors",
         [] {
             // 201 is refused (0), 190 is stored (1 * 100000), adding 20 stops at 200 (200 * 100),
             // and taking off 250 stops at 0 instead of wrapping below it.
             return SetJockeyAbility0(7, 201) * 1000000 + SetJockeyAbility0(7, 190) * 100000 + AddJockeyAbility0(7, 20) * 100 +
                    SubJockeyAbility0(7, 250);
         },
         120000},
        {"a skill is held at 200",
         [] {
             // 199 is one short of the threshold, so the first reading is 0 and the second 1,
             // which packs to 1.
             SetJockeySkillValue(7, 3, 199);
             const int64_t before = HasJockeySkill(7, 3);
             SetJockeySkillValue(7, 3, 200);
             return before * 10 + HasJockeySkill(7, 3);
         },
         1},
        {"a short jockey's skill is its flag",
         [] {
             // The flag is written straight into the record because SetJockeySkillValue refuses
             // short jockeys, as the last term shows. Skill 10 next to it must still read as not
             // held.
             WriteField(g_JockeySubTable.Record(ShortJockeyIndex(250)), JockeySubSkillField(11), 1);
             return Sum({HasJockeySkill(250, 11) * 10, HasJockeySkill(250, 10), SetJockeySkillValue(250, 11, 5) * 100});
         },
         10},
        {"talents: 0..7 and 8..11",
         [] {
             // 7 and 11 are the last talents of their ranges. Talent 8, the first of the second
             // range, must stay clear, and a short jockey refuses talents altogether.
             SetJockeySkillTalent(7, 7, 1);
             SetJockeySkillTalent(7, 11, 1);
             return Sum({HasJockeySkillTalent(7, 7) * 100, HasJockeySkillTalent(7, 11) * 10, HasJockeySkillTalent(7, 8), SetJockeySkillTalent(250, 1, 1) * 1000});
         },
         110},
        {"venue k 3 or venue 9 refused",
         [] { return SetJockeyVenue(7, 3, 1) * 100 + SetJockeyVenue(7, 1, 9) * 10 + SetJockeyVenue(300, 2, 8); }, 1},
        {"venues of a short jockey", [] { SetJockeyVenue(300, 0, 4); return GetJockeyVenue(300, 0) * 10 + GetJockeyVenue(300, 3); }, 40},
        {"JockeyVenueMask", [] { return int64_t(JockeyVenueMask(0)) << 32 | JockeyVenueMask(2) | JockeyVenueMask(3); },
         int64_t(0x7800) << 32 | 0x780000},
        {"guest season of the first foreign group: week 7 yes, week 8 no",
         [] { return IsJockeyGuestSeason(310, 1, 3) * 10 + IsJockeyGuestSeason(310, 2, 0); }, 10},
        {"guest season of the others: week 4 no, week 3 yes",
         [] { return IsJockeyGuestSeason(340, 1, 0) * 10 + IsJockeyGuestSeason(340, 0, 3); }, 1},
        {"guest season of a race", [] { return IsJockeyGuestSeasonForRace(310, MakeRaceCode(12, 0, 0, 3, 0, 3)); }, 1},
        {"the guest licence of short jockeys only",
         [] { return Sum({SetJockeyGuestLicensed(7, 1) * 100, SetJockeyGuestLicensed(310, 1) * 10, IsJockeyGuestLicensed(310)}); }, 11},
        {"IncJockeyG1Wins at 999", [] { SetJockeyG1Wins(7, 999); return IncJockeyG1Wins(7); }, 999},
        {"career wins at 65,535", [] { SetJockeyCareerWins(7, 65'535); return IncJockeyCareerWins(7) + SetJockeyCareerWins(250, 1); }, 65'535},
        // Both tables keep a count below 1000.
        {"a detailed jockey's finish count 1000 refused, 999 stored",
         [] { return Sum({SetJockeyFinishCount(7, 0, 1000) * 10000, SetJockeyFinishCount(7, 0, 999) * 1000, GetJockeyFinishCount(7, 0)}); },
         1999},
        {"a short jockey's finish count 1000 refused",
         [] { return Sum({SetJockeyFinishCount(250, 2, 1000) * 10, SetJockeyFinishCount(250, 2, 12), GetJockeyFinishCount(250, 2) * 100}); },
         1201},
        {"IncJockeyFinishCount at 999", [] { SetJockeyFinishCount(7, 1, 999); return IncJockeyFinishCount(7, 1); }, 999},
        {"last year's counts", [] { return SetJockeyLastYearFinishCount(7, 0, 1000) * 10 + SetJockeyLastYearFinishCount(250, 0, 1); }, 0},
        {"win rate",
         [] {
             // One ride in each of the four finish counts makes 4 rides with 1 win. The rate is in
             // thousandths, so 4 * 1000 + 250 = 4250; jockey 251 has no rides and must add 0
             // rather than divide by zero.
             for (uint32_t k = 0; k < 4; ++k) SetJockeyFinishCount(250, k, k == 0 ? 1 : 1);
             return GetJockeyTotalRides(250) * 1000 + GetJockeyWinRate(250) + GetJockeyWinRate(251);
         },
         4250},
        {"SubJockeyFriendship: 0 becomes 1", [] { return SubJockeyFriendship(7, 5); }, 1},
        {"SubJockeyFriendship from 30", [] { SetJockeyFriendship(7, 30); return SubJockeyFriendship(7, 5); }, 25},
        {"a short jockey's friendship", [] { return Sum({SetJockeyFriendship(250, 5) * 10, GetJockeyFriendship(250)}); }, 0},
        {"year-change mark 3 refused", [] { return Sum({SetJockeyYearChange(7, 3) * 10, SetJockeyYearChange(7, 2), GetJockeyYearChange(7) * 100}); }, 201},
        {"the year-change text", [] { SetJockeyYearChange(7, 1); return std::strcmp(GetJockeyYearChangeText(7), GetJockeyStatusName(1)); }, 0},
        {"rank history",
         [] {
             // Index 0 is the newest entry, so pushing 3 and then 4 reads back as 4, 3. The
             // remaining three reads add up to 255, which is one empty entry's 255 and two zeros.
             ClearJockeyRankHistory(7);
             for (uint32_t v : {3, 4}) PushJockeyRankHistory(7, v);
             return GetJockeyRankHistory(7, 0) * 10000 + GetJockeyRankHistory(7, 1) * 1000 + GetJockeyRankHistory(7, 2) +
                    GetJockeyRankHistory(7, 5) + GetJockeyRankHistory(250, 0);
         },
         43255},
        {"the rotation of year 0: 116..119",
         [] {
             // Each year has a block of four ids, beginning at 116 for year 0. The ids on both
             // sides of the block, 115 and 120, must not match.
             SetGameYearCounter(0);
             return IsYearRotationJockey(115) * 1000 + IsYearRotationJockey(116) * 100 + IsYearRotationJockey(119) * 10 +
                    IsYearRotationJockey(120);
         },
         110},
        {"the rotation of year 31 wraps to 0..3",
         [] {
             // 116 + 31 * 4 = 240, one past the last detailed jockey, so the block starts again at
             // id 0.
             SetGameYearCounter(31);
             return IsYearRotationJockey(0) * 10 + IsYearRotationJockey(4);
         },
         10},
        {"the rotation of year 10,001 is that of year 1",
         [] {
             // The counter has to be brought back to 1 before the block is worked out: 116 + 1 * 4
             // = 120. Wrapping 116 + 10001 * 4 at 240 directly would give 40 instead.
             SetGameYearCounter(10001);
             return IsYearRotationJockey(120) * 10 + IsYearRotationJockey(116);
         },
         10},
        {"names of at most 8 bytes", [] { return SetJockeyFamilyName(7, "ABCDEFGHI") * 10 + SetJockeyFamilyName(7, nullptr) + SetJockeyFamilyName(400, "A") * 100; }, 0},
        {"ShortJockeyIndex", [] { return ShortJockeyIndex(240) * 1000 + ShortJockeyIndex(400); }, 160},
        {"id classes",
         [] {
             // The ids are taken at the edges of their classes: 370 is no longer in group 3, and
             // the none id 400 is not a short jockey, so those two digits are 0.
             return IsDomesticJockeyId(299) * 100000 + IsForeignJockeyId(369) * 10000 + IsForeignJockeyGroup2Id(330) * 1000 +
                    IsForeignJockeyGroup3Id(370) * 100 + IsRegionalJockeyId(399) * 10 + IsShortJockeyId(400);
         },
         111010},
    };
    for (const EdgeCase& c : cases) {
        // Fresh tables and a zeroed game state for each row keep rows independent of their order;
        // otherwise a year set by one rotation row would reach the next.
        PersonTables tables;
        ClearJockeyGameState();
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
    // The game state outlives the loop, so the last row's settings are cleared before another test
    // runs.
    ClearJockeyGameState();
}

TEST(Jockeys, TheResetKeepsTheCurrentVenueTheMarkAndTheMilestone)
{
    // Each field is given a value different from its reset value first, so that a field the reset
    // misses shows up below.
    PersonTables tables;
    SetJockeyFamilyName(7, "武田");
    SetJockeyFaceId(7, 500);
    SetJockeyRegion(7, 1);
    SetJockeyAbility0(7, 120);
    SetJockeySkillValue(7, 4, 150);
    SetJockeySkillTalent(7, 9, 1);
    SetJockeyGrowth1(7, 3);
    SetJockeyCareerWins(7, 400);
    SetJockeyRetired(7, 1);
    SetJockeyCurrentVenue(7, 5);
    SetJockeyYearChange(7, 2);
    SetJockeyWinMilestone(7, 1);
    ResetJockey(7);
    EXPECT_STREQ(GetJockeyFamilyName(7), "");
    EXPECT_EQ(GetJockeyFaceId(7), 1023u);
    // The values are unsigned, so a sum of 0 means that each of the seven fields was cleared.
    EXPECT_EQ(GetJockeyRegion(7) + GetJockeyAbility0(7) + GetJockeySkillValue(7, 4) + HasJockeySkillTalent(7, 9) +
                  GetJockeyGrowth1(7) + GetJockeyCareerWins(7) + IsJockeyRetired(7),
              0u);
    // Venue 8 is the none value here, so an emptied venue reads 8 and not 0.
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(GetJockeyVenue(7, k), 8u);
    EXPECT_EQ(GetJockeyRankHistory(7, 4), 255u);
    EXPECT_EQ(JockeyRecord(7)[kJockeyReserved.offset], 255);
    // 5 * 100 + 2 * 10 + 1: the three fields that ResetJockey leaves alone still hold what was set
    // above.
    EXPECT_EQ(GetJockeyCurrentVenue(7) * 100 + GetJockeyYearChange(7) * 10 + HasJockeyWinMilestone(7), 521u);

    SetJockeyFamilyName(250, "森");
    // Prize money is the short record's field that survives the reset, while its licence, skill
    // flag and venues do not.
    SetJockeyPrizeMoney(250, 900);
    SetJockeyGuestLicensed(250, 1);
    WriteField(g_JockeySubTable.Record(ShortJockeyIndex(250)), JockeySubSkillField(0), 1);
    ResetJockey(250);
    EXPECT_TRUE(IsJockeySlotFree(250));
    EXPECT_EQ(GetJockeyPrizeMoney(250), 900u);
    EXPECT_EQ(IsJockeyGuestLicensed(250) + HasJockeySkill(250, 0), 0u);
    EXPECT_EQ(GetJockeyVenue(250, 2), 8u);
}

TEST(Jockeys, TheStableTrainerAndTheWinRanksWithTies)
{
    PersonTables tables;
    // Clearing all trainers first leaves 40 and 60 as the only ones with a stable jockey; 222 is
    // the answer when no trainer is found.
    for (uint32_t t = 0; t < kTrainerCount; ++t) SetTrainerStableJockey(t, kTrainerJockeyNone);
    SetTrainerStableJockey(40, 9);
    SetTrainerStableJockey(60, 9);  // a second trainer: the first one counts
    EXPECT_EQ(GetJockeyStableTrainer(9), 40u);
    EXPECT_EQ(GetJockeyStableTrainer(10), 222u);
    EXPECT_EQ(GetJockeyStableTrainer(400), 222u);  // not the trainers without a stable jockey

    // Used jockeys of Kanto and Kansai with their wins; a foreign and a free one do not count.
    struct Rider {
        // A rank counts the eligible jockeys with strictly more wins. With 800, 500, 500 and 200
        // wins the ranks are 0, 1, 1 and 3, so a tie shares a rank and the next one is skipped.
        // Jockey 4 has the most wins of the named ones but is foreign, and would push the others
        // down if counted.
        uint32_t id, region, wins, g1;
    } riders[] = {{0, 0, 500, 3}, {1, 1, 800, 9}, {2, 0, 500, 3}, {3, 1, 200, 0}, {4, 3, 9999, 50}};
    for (const Rider& r : riders) {
        SetJockeyFamilyName(r.id, "騎手");
        SetJockeyRegion(r.id, r.region);
        SetJockeyCareerWins(r.id, r.wins);
        SetJockeyG1Wins(r.id, r.g1);
    }
    SetJockeyCareerWins(5, 60000);  // no name: a free slot
    EXPECT_EQ(GetJockeyWinRank(1), 0u);
    EXPECT_EQ(GetJockeyWinRank(0), 1u);
    EXPECT_EQ(GetJockeyWinRank(2), 1u);
    EXPECT_EQ(GetJockeyWinRank(3), 3u);
    EXPECT_EQ(GetJockeyG1WinRank(0), 1u);
    EXPECT_EQ(GetJockeyG1WinRank(3), 3u);
    // Short and none ids also give 0, the same number as the top rank, so a caller has to check
    // the id before trusting a 0.
    EXPECT_EQ(GetJockeyWinRank(250), 0u);
    EXPECT_EQ(GetJockeyWinRank(400), 0u);
}

// The current venue's text: the track of this week's meeting of kinds 0..2, else the venue's own.
class JockeyVenueTest : public RaceCalendarTest {};

TEST_F(JockeyVenueTest, TheCurrentVenueTextReadsThisWeeksMeetings)
{
    calendar.SetVenue(kRaceKindKanto, 13, 5);
    calendar.SetVenue(kRaceKindKansai, 13, 8);
    calendar.SetVenue(kRaceKindLocal, 13, 3);
    calendar.SetVenue(kRaceKindKanto, 14, 4);
    Load();
    PersonTables tables;
    // Period 3 and week 1 make calendar week 3 * 4 + 1 = 13, the week filled in above.
    SetCurrentPeriod(3);
    SetCurrentWeek(1);  // week 13
    // A null entry means that the venue has no meeting to look up, so its own name is expected.
    const char* expected[9] = {"T5", "T8", "T3", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    for (uint32_t venue = 0; venue <= 8; ++venue) {
        SetJockeyCurrentVenue(7, venue);
        // The same venue is set in both tables, because each keeps the field in its own record.
        SetJockeyCurrentVenue(300, venue);
        const char* text = expected[venue] ? expected[venue] : GetVenueName(int32_t(venue));
        EXPECT_STREQ(GetJockeyCurrentVenueText(7), text) << venue;
        EXPECT_STREQ(GetJockeyCurrentVenueText(300), text) << venue;
    }
    EXPECT_EQ(SetJockeyCurrentVenue(7, 9), 0);
    SetCurrentWeek(2);  // the next week's meeting of Kanto
    // The loop left jockey 7 at venue 8, so venue 0 is set again. Its text changes from T5 to T4
    // with the week alone, which shows that it is looked up at each call.
    SetJockeyCurrentVenue(7, 0);
    EXPECT_STREQ(GetJockeyCurrentVenueText(7), "T4");
    ClearJockeyGameState();
}

}  // namespace
