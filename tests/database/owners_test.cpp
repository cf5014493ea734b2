// Owners: the accessors' rules and edge cases as one table, the friendship and fame entries of
// the chronology, the resets, the crown-name texts and the take-over of an owner-file slot.
#include "database/owners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/chronology.h"
#include "database/custom_faces.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/organizations.h"
#include "platform/headless/headless.h"
#include "support/chronology_log.h"
#include "name_fixture.h"
#include "edge_cases.h"
#include "person_tables.h"

namespace {

// Word 0 of the dictionary is an ordinary word, 1 a crown word of five katakana.
const std::vector<FixtureWord> kWords = {{"アオ", "Ao"}, {"ミナセカゼノ", "Minase", kNameNeverAuto}};

// Overwrites the whole game state with zero bytes. That state is reached through free functions
// and belongs to no fixture object, so values one test sets would otherwise still be there for the
// next.
void ClearOwnerGameState()
{
    const std::vector<uint8_t> zero(kGameStateSize, 0);
    LoadGameStateImage(zero.data());
}

// Gives each test empty person tables, a zeroed game state and a two-word name dictionary. A test
// may call FreshWorld again in the middle to start over; that rebuilds the tables and the game
// state but leaves the dictionary as it is.
class OwnerTest : public ::testing::Test {
protected:
    void SetUp() override { FreshWorld(); }
    // The tables and the dictionary go with the fixture object; the game state does not and has to
    // be zeroed by hand.
    void TearDown() override { ClearOwnerGameState(); }
    // Cleared tables and game state.
    void FreshWorld()
    {
        // The old tables are destroyed before the new ones are constructed, so two sets never
        // exist at the same time.
        tables_.reset();
        tables_.emplace();
        ClearOwnerGameState();
    }

    // Optional only so that FreshWorld can destroy and rebuild the tables within one test.
    std::optional<PersonTables> tables_;
    // The crown-name cases depend on these indices: words 0 and 1 exist, while 2 and 14999 are no
    // words and are refused.
    NameDictionaryFixture dictionary_{kWords};
};

// Each row runs a few accessor calls and packs their results into one integer, with decimal
// weights wide enough to keep them apart. In the first row owners 58 and 237 both read 100, so 100
// * 1000 + 100 gives 100100. A setter contributes 1 when it accepts the value and 0 when it
// refuses. Owner 238 stands for no owner throughout: its getters give the none value and its
// setters refuse.
TEST_F(OwnerTest, EdgeCases)
{
    const EdgeCase cases[] = {
        {"a short owner's friendship", [] { return GetOwnerFriendship(58) * 1000 + GetOwnerFriendship(237); }, 100100},
        {"the friendship of 238", [] { return GetOwnerFriendship(238); }, 100},
        {"the player's friendship takes only 0",
         [] {
             // The add brings the friendship to 7. Setting 5 returns 0 and leaves the 7, so
             // refused is 7; setting 0 returns 1 and leaves 0. Together that is 7 * 1000 + 1 * 100
             // + 0.
             AddOwnerFriendship(56, 7);
             const int64_t refused = SetOwnerFriendship(56, 5) * 100 + GetOwnerFriendship(56);
             return refused * 1000 + SetOwnerFriendship(56, 0) * 100 + GetOwnerFriendship(56);
         },
         7100},
        {"SetOwnerFriendship(3, 101)", [] { return SetOwnerFriendship(3, 101) * 1000 + GetOwnerFriendship(3); }, 0},
        {"SubOwnerFriendship: 0 becomes 1", [] { return SubOwnerFriendship(3, 5); }, 1},
        {"SubOwnerFriendship: 1 stays 1", [] { SetOwnerFriendship(3, 1); return SubOwnerFriendship(3, 0); }, 1},
        {"SubOwnerFriendship: 10 - 8", [] { SetOwnerFriendship(3, 10); return SubOwnerFriendship(3, 8); }, 2},
        {"SubOwnerFriendship: 10 - 9", [] { SetOwnerFriendship(3, 10); return SubOwnerFriendship(3, 9); }, 1},
        {"SubOwnerFriendship: 10 - 4,294,967,295", [] { SetOwnerFriendship(3, 10); return SubOwnerFriendship(3, 0xFFFFFFFF); }, 1},
        {"SubOwnerFriendship of a short owner", [] { return SubOwnerFriendship(60, 1) * 1000 + GetOwnerFriendship(60); }, 100},
        {"AddOwnerFriendship clamps at 100", [] { SetOwnerFriendship(3, 90); return AddOwnerFriendship(3, 0xFFFFFFFF); }, 100},
        {"IncOwnerWins at 99,999", [] { SetOwnerWins(4, 99999); return IncOwnerWins(4); }, 99999},
        {"SetOwnerWins(4, 100,000)", [] { return SetOwnerWins(4, 100000) * 10 + GetOwnerWins(4); }, 0},
        {"AddOwnerPrizeMoney stops at 9,999,999",
         [] { SetOwnerPrizeMoney(4, 9999990); return AddOwnerPrizeMoney(4, 0xFFFFFFF0); }, 9999999},
        {"a short owner's prize money", [] { AddOwnerPrizeMoney(200, 9999998); return AddOwnerPrizeMoney(200, 5); }, 9999999},
        {"prize money of 238", [] { return AddOwnerPrizeMoney(238, 5) * 10 + GetOwnerPrizeMoney(238); }, 0},
        {"crown name with position 0 reads none",
         [] {
             // The word is stored while the position is still 0, but the getter hides it and gives
             // 0xFFFF. Setting a position brings the same word back, so a 0xFFFF from the getter
             // does not prove that the field is empty.
             SetOwnerCrownName(5, 0, 1);
             const int64_t before = GetOwnerCrownName(5, 0);
             SetOwnerCrownNamePosition(5, 0, 2);
             return before * 10 + GetOwnerCrownName(5, 0);
         },
         0xFFFF * 10 + 1},
        {"a short owner's crown name ignores the position", [] { SetOwnerCrownName(70, 1, 1); return GetOwnerCrownName(70, 1); }, 1},
        {"crown name k 2", [] { return SetOwnerCrownName(5, 2, 1) * 100000 + GetOwnerCrownName(5, 2); }, 0xFFFF},
        {"a crown name that is no word", [] { return SetOwnerCrownName(5, 0, 2) * 10 + SetOwnerCrownName(5, 0, 14999); }, 0},
        {"a pool word as crown name", [] { return SetOwnerCrownName(5, 0, 39999); }, 1},
        {"position 4 or k 2", [] { return SetOwnerCrownNamePosition(5, 0, 4) * 10 + SetOwnerCrownNamePosition(5, 2, 1); }, 0},
        {"CrownNamePositionMask", [] { return int64_t(CrownNamePositionMask(0)) << 16 | CrownNamePositionMask(1) | CrownNamePositionMask(2); },
         int64_t(0x180) << 16 | 0x600},
        {"CountOwnerCrownNames with only position 1",
         [] { SetOwnerCrownNamePosition(6, 1, 3); return CountOwnerCrownNames(6); }, 0},
        {"CountOwnerCrownNames with both", [] { SetOwnerCrownNamePosition(6, 0, 1); SetOwnerCrownNamePosition(6, 1, 3); return CountOwnerCrownNames(6); }, 2},
        {"the rule refuses 3", [] { return SetOwnerCrownNameRule(6, 3) * 10 + SetOwnerCrownNameRule(100, 2) + GetOwnerCrownNameRule(100); }, 3},
        {"GetOwnerRankHistory k 5", [] { return GetOwnerRankHistory(3, 5); }, 0},
        {"ClearOwnerRankHistory",
         [] {
             // An empty year reads 255, not 0, so the five years add up to 1275.
             ClearOwnerRankHistory(3);
             int64_t sum = 0;
             for (uint32_t k = 0; k < 5; ++k) sum += GetOwnerRankHistory(3, k);
             return sum;
         },
         5 * 255},
        {"PushOwnerRankHistory moves the years on",
         [] {
             // Index 0 is the newest year and there are five of them. After pushing 1 to 6 the
             // record holds 6, 5, 4, 3, 2 and the 1 has dropped off the end: 6 * 10000 + 5 * 1000
             // + 2.
             ClearOwnerRankHistory(3);
             for (uint32_t v : {1, 2, 3, 4, 5, 6}) PushOwnerRankHistory(3, v);
             return GetOwnerRankHistory(3, 0) * 10000 + GetOwnerRankHistory(3, 1) * 1000 + GetOwnerRankHistory(3, 4);
         },
         65002},
        {"rank history of a short owner reads the none record", [] { return SetOwnerRankHistory(80, 0, 3) * 10 + GetOwnerRankHistory(80, 0); }, 0},
        {"the face of the club follows its organisation",
         [] {
             // The 10 given to the club itself never shows. Owner 57 reads the face of whichever
             // organisation is set as the club's, here the 700 written into record 2.
             SetOwnerFaceId(57, 10);
             WriteField(g_OrganizationTable.Record(2), kOrganizationFace, 700);
             SetClubOrganization(2);
             return GetOwnerFaceId(57);
         },
         700},
        {"face 1024", [] { return SetOwnerFaceId(3, 1024) * 10000 + GetOwnerFaceId(3); }, 0},
        {"the face of 238", [] { return GetOwnerFaceId(238); }, 1023},
        {"farm 99 refused, 98 none", [] { return SetOwnerFarm(3, 99) * 10 + SetOwnerFarm(3, 98) + HasOwnerFarm(3) * 100; }, 1},
        {"a farm and its manager",
         [] {
             // The manager belongs to the farm, not to the owner: GetOwnerFarmManager goes through
             // farm 41 and finds 2. The leading 1 is HasOwnerFarm.
             SetOwnerFarm(3, 41);
             SetFarmManager(41, 2);
             return HasOwnerFarm(3) * 1000 + GetOwnerFarmManager(3);
         },
         1002},
        {"a farm without a manager",
         [] {
             // 102 is the none value for a manager. An owner with a farm but no manager reads the
             // same as owner 238, who has no farm at all.
             SetOwnerFarm(3, 60);
             SetFarmManager(60, 102);
             return GetOwnerFarmManager(3);
         },
         102},
        {"the farm of 238", [] { return GetOwnerFarm(238) * 1000 + GetOwnerFarmManager(238); }, 98102},
        {"region 22", [] { return SetOwnerRegion(3, 22) * 10 + SetOwnerRegion(150, 21) * 100 + GetOwnerRegion(150); }, 121},
        {"scale of a short owner", [] { return SetOwnerScale(150, 2) * 10 + GetOwnerScale(150) + SetOwnerScale(3, 4) * 100; }, 0},
        {"trainers", [] { return SetOwnerTrainer(3, 1, 223) * 100 + SetOwnerTrainer(3, 2, 5) * 10 + SetOwnerTrainer(150, 1, 222); }, 1},
        {"the trainers of 238", [] { return GetOwnerTrainer(238, 0) * 1000 + GetOwnerTrainer(3, 2); }, 222222},
        {"G1 wins 10,000", [] { return SetOwnerG1Wins(3, 10000) * 10 + SetOwnerG1Wins(70, 1) + GetOwnerG1Wins(70); }, 0},
        {"IncOwnerOverseasG1Wins at 9999", [] { SetOwnerOverseasG1Wins(3, 9999); return IncOwnerOverseasG1Wins(3); }, 9999},
        {"fame 50,001", [] { return SetOwnerFame(3, 50001); }, 0},
        {"SubOwnerFame floors at 0", [] { SetOwnerFame(3, 10); return SubOwnerFame(3, 11); }, 0},
        {"AddFameToDetailedOwner of a short owner", [] { AddFameToDetailedOwner(60, 5); return GetOwnerFame(60); }, 0},
        {"big races k 21", [] { return SetOwnerBigRaceWins(3, 21, 1) * 10 + GetOwnerBigRaceWins(3, 21) + IncOwnerBigRaceWins(3, 21); }, 0},
        {"IncOwnerBigRaceWins at 255", [] { SetOwnerBigRaceWins(3, 20, 255); return IncOwnerBigRaceWins(3, 20); }, 255},
        {"silks ranges",
         [] {
             // The first four calls are one past their limits and add 0. Pattern 0 accepts 20 and
             // adds 10, pattern 1 accepts 19 and adds 100, so the two patterns have different
             // upper limits.
             return SetOwnerSilksPattern0(3, 21) + SetOwnerSilksPattern1(3, 20) + SetOwnerSilksColour0(3, 13) +
                    SetOwnerSilksColour3(3, 13) + SetOwnerSilksPattern0(3, 20) * 10 + SetOwnerSilksPattern1(3, 19) * 100;
         },
         110},
        {"silks word", [] { SetOwnerSilksColour2(100, 12); SetOwnerSilksPattern1(100, 3); return GetOwnerSilksWord(100); }, (12 << 18) | (3 << 5)},
        {"leaving only for 40..47", [] { return SetRivalOwnerLeaving(39, 1) * 100 + SetRivalOwnerLeaving(48, 1) * 10 + SetRivalOwnerLeaving(40, 1); }, 1},
        {"the talk flag of a short owner", [] { MarkOwnerTalkedThisWeek(60); return IsOwnerTalkedThisWeek(60); }, 0},
        {"FindFreeRivalOwner", [] { SetOwnerFamilyName(40, "一"); return FindFreeRivalOwner(); }, 41},
        {"FindFreeRivalOwnerFileSlot with all used",
         [] {
             // With slots 48 to 55 all named, the search for a file slot gives 238, the none id.
             // The search for a rival covers other ids and still finds 40, hence 238 * 1000 + 40.
             for (uint32_t id = 48; id <= 55; ++id) SetOwnerFamilyName(id, "名");
             return FindFreeRivalOwnerFileSlot() * 1000 + FindFreeRivalOwner();
         },
         238040},
        {"ShortOwnerIndex", [] { return ShortOwnerIndex(58) * 1000000 + ShortOwnerIndex(237) * 1000 + ShortOwnerIndex(57); }, 179180},
        {"id classes",
         [] {
             // The ids sit on the edges of their ranges: 107 is tallied and 108 is not, 147 is
             // still in group 1 and 148 is in group 2, 238 lies just past the short owners. Read
             // digit by digit, 101101 is yes, no, yes, yes, no, yes.
             return IsTalliedOwnerId(107) * 100000 + IsTalliedOwnerId(108) * 10000 + IsOwnerGroup1Id(147) * 1000 +
                    IsOwnerGroup2Id(148) * 100 + IsShortOwnerId(238) * 10 + IsSaleConsignmentOwner(58);
         },
         101101},
    };
    for (const EdgeCase& c : cases) {
        // Many rows reuse owner 3 and expect untouched defaults, so what one row stores must not
        // reach the next. This also lets rows be added or reordered freely.
        FreshWorld();
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

// Setters return 1 or 0, and a refused text must leave the field as it was. Most characters here
// take two bytes, so four of them make eight bytes, which a family name accepts, and five make
// ten, which it refuses.
TEST_F(OwnerTest, NamesAreRefusedWhenTooLongAndTheReadingIsPacked)
{
    EXPECT_EQ(SetOwnerFamilyName(3, "山田太郎"), 1);
    EXPECT_EQ(SetOwnerFamilyName(3, "山田太郎次"), 0);
    EXPECT_EQ(SetOwnerFamilyName(3, nullptr), 0);
    EXPECT_EQ(SetOwnerGivenName(3, "花子花子"), 1);
    EXPECT_STREQ(GetOwnerFullName(3), "山田太郎花子花子");
    // Without a company name the display name falls back to the full name; once a company name is
    // set, it takes precedence.
    EXPECT_STREQ(GetOwnerDisplayName(3), "山田太郎花子花子");
    EXPECT_EQ(SetOwnerCompanyName(3, "１２３４５６７８９"), 0);  // 18 bytes
    EXPECT_EQ(SetOwnerCompanyName(3, "北斗商事"), 1);
    EXPECT_TRUE(HasOwnerCompanyName(3));
    EXPECT_STREQ(GetOwnerDisplayName(3), "北斗商事");
    EXPECT_EQ(SetOwnerReading(3, "ヤマダタロウハナコ"), 1);
    EXPECT_STREQ(GetOwnerReading(3), "ヤマダタロウハナコ");
    EXPECT_EQ(SetOwnerReading(3, "アイウエオカキクケコサシスセソタチ"), 0);  // 34 bytes
    // The refused reading has not overwritten the earlier one.
    EXPECT_STREQ(GetOwnerReading(3), "ヤマダタロウハナコ");
    // Sixteen codes fit the field; a longer reading of letters is cut to them.
    EXPECT_EQ(SetOwnerReading(150, "ABCDEFGHIJKLMNOPQRST"), 1);
    // The twenty letters pass the length check on the text, since they are fewer bytes than the
    // refused 34, but each letter needs its own code, so only the first sixteen are kept.
    EXPECT_STREQ(GetOwnerReading(150), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(SetOwnerFamilyName(238, "山"), 0);
    EXPECT_STREQ(GetOwnerFamilyName(238), "");
    EXPECT_TRUE(IsOwnerSlotUsed(3));
    EXPECT_FALSE(IsOwnerSlotUsed(238));
}

// One entry a call, in the order acquaintance, 50, 100, each once per owner; none for the
// player, the club and the owner-file slots; nothing for short owners.
TEST_F(OwnerTest, TheFriendshipEntriesOfTheChronology)
{
    using Texts = std::vector<std::string>;
    plat::headless::Install();  // the message file is read through the platform
    const ChronologyMessages messages;
    ASSERT_EQ(SetOwnerFamilyName(5, "北村"), 1);
    ASSERT_EQ(SetOwnerFamilyName(47, "南"), 1);
    // The texts expected for one owner, in the order they must appear: acquaintance, friendship
    // 50, friendship 100.
    const auto friendship = [](uint32_t owner) {
        const char* name = GetOwnerFullName(owner);
        return Texts{ChronologyText(34036, name), ChronologyText(34037, name), ChronologyText(34038, name)};
    };
    // The first call jumps straight to 100 and passes every threshold, yet it writes only the
    // acquaintance. The next two calls add nothing to the value but write the 50 and the 100
    // entries. The fourth has nothing left to write.
    EXPECT_EQ(AddOwnerFriendship(5, 100), 100u);
    EXPECT_EQ(AddOwnerFriendship(5, 0), 100u);
    EXPECT_EQ(AddOwnerFriendship(5, 0), 100u);
    EXPECT_EQ(AddOwnerFriendship(5, 0), 100u);
    EXPECT_EQ(ChronologyTexts(), friendship(5));
    EXPECT_TRUE(IsOwnerAcquainted(5) && IsOwnerFriendship50Recorded(5) && IsOwnerFriendship100Recorded(5));
    EXPECT_STREQ(GetOwnerSlotName(5), GetOwnerFullName(5));

    // Starts an empty chronology so that the entries of the next owner can be compared on their
    // own.
    FreeChronology();
    AllocChronology();
    // The call reaching 30 writes the acquaintance, 60 the second entry and the first 100 the
    // third. The calls reaching 90 and the repeated 100 write none, so five calls leave three
    // entries.
    for (uint32_t step : {30, 30, 30, 10, 10}) AddOwnerFriendship(47, step);  // 30, 60, 90, 100, 100
    EXPECT_EQ(ChronologyTexts(), friendship(47));

    FreeChronology();
    AllocChronology();
    // 48 and 55 are the two ends of the owner-file slots, 56 is the player and 57 the club. Their
    // friendship still rises to 100; only the entries are withheld.
    for (uint32_t id : {48u, 55u, 56u, 57u}) EXPECT_EQ(AddOwnerFriendship(id, 100), 100u) << id;
    EXPECT_EQ(AddOwnerFriendship(60, 100), 0u);
    EXPECT_EQ(AddOwnerFriendship(238, 100), 0u);
    EXPECT_EQ(CountChronologyEntries(), 0u);

    // A reset owner is met anew.
    ResetOwner(5);
    EXPECT_FALSE(IsOwnerAcquainted(5));
    AddOwnerFriendship(5, 1);
    // The acquaintance is written a second time, with an empty name because the reset also cleared
    // the owner's name.
    EXPECT_EQ(ChronologyTexts(), Texts{ChronologyText(34036, "")});
}

TEST_F(OwnerTest, TheFameMilestonesOfThePlayerOneACall)
{
    using Texts = std::vector<std::string>;
    plat::headless::Install();  // the message file is read through the platform
    const ChronologyMessages messages;
    // Starts below the first milestone, which needs more than 5,000, so that the single add that
    // follows crosses it.
    SetOwnerFame(kPlayerOwner, 4000);
    AddOwnerFame(kPlayerOwner, 36000);
    EXPECT_EQ(GetOwnerFame(kPlayerOwner), 40000u);
    EXPECT_EQ(ChronologyTexts(), Texts{ChronologyText(34032)});
    // Milestone 9 is the flag that goes with the first fame entry; it is marked done as the entry
    // is written.
    EXPECT_TRUE(IsChronologyMilestoneDone(9));
    AddOwnerFame(kPlayerOwner, 0);
    AddOwnerFame(kPlayerOwner, 20000);  // stops at 50,000
    AddOwnerFame(kPlayerOwner, 0);
    EXPECT_EQ(GetOwnerFame(kPlayerOwner), 50000u);
    // One call writes at most one entry, so milestones passed together are caught up by later
    // calls, even by one that adds 0.
    EXPECT_EQ(ChronologyTexts(), (Texts{ChronologyText(34032), ChronologyText(34033), ChronologyText(34034)}));
    // 5,000 exactly is not above it, and other owners write nothing.
    FreshWorld();
    AddOwnerFame(kPlayerOwner, 5000);
    AddOwnerFame(3, 40000);
    EXPECT_EQ(CountChronologyEntries(), 0u);
}

// One owner of each kind is filled with values other than the defaults and then reset: 5 is a
// detailed owner, 44 a rival player, 50 an owner-file slot and 60 a short owner. Setters for
// fields an owner lacks simply refuse, so the same list serves all four.
TEST_F(OwnerTest, ResetOwnerKeepsSilksBigRacesAndTheTwoFlags)
{
    for (uint32_t id : {5u, 44u, 50u, 60u}) {
        SetOwnerFamilyName(id, "山田");
        SetOwnerGivenName(id, "一");
        SetOwnerReading(id, "ヤマダ");
        SetOwnerCompanyName(id, "会社");
        SetOwnerFarm(id, 3);
        SetOwnerRegion(id, 1);
        SetOwnerPrizeMoney(id, 500);
        SetOwnerTrainer(id, 0, 5);
        SetOwnerCrownNamePosition(id, 1, 2);
        SetOwnerCrownName(id, 1, 1);
        SetOwnerCrownNameRule(id, 2);
        SetOwnerFemale(id, 1);
        SetOwnerFaceId(id, 600);
        SetOwnerSilksWord(id, 0x12345);
        SetOwnerG1Wins(id, 3);
        SetOwnerOverseasG1Wins(id, 1);
        SetOwnerScale(id, 3);
        SetOwnerWins(id, 40);
        SetOwnerFame(id, 900);
        SetOwnerLastYearPrizeMoney(id, 700);
        SetOwnerRankHistory(id, 2, 7);
        MarkOwnerTalkedThisWeek(id);
        SetOwnerWinMilestone(id, 1);
        SetRivalOwnerLeaving(id, 1);
        SetOwnerBigRaceWins(id, 4, 2);
        // Besides raising the value, this makes owners 5 and 44 acquainted, which the checks after
        // the loop need to see undone.
        AddOwnerFriendship(id, 20);
    }
    for (uint32_t id : {5u, 44u, 50u, 60u}) {
        SCOPED_TRACE(id);
        ResetOwner(id);
        EXPECT_STREQ(GetOwnerFullName(id), "");
        EXPECT_STREQ(GetOwnerReadingField(id), "");
        EXPECT_STREQ(GetOwnerCompanyName(id), "");
        // Several cleared fields do not go to zero but to their own none value: 98 for the farm,
        // 222 for a trainer, 1023 for the face, 0xFFFF for a crown word and 255 for a rank.
        EXPECT_EQ(GetOwnerFarm(id), 98u);
        EXPECT_EQ(GetOwnerRegion(id), 0u);
        EXPECT_EQ(GetOwnerPrizeMoney(id), 0u);
        EXPECT_EQ(GetOwnerTrainer(id, 0), 222u);
        EXPECT_EQ(GetOwnerCrownNamePosition(id, 1), 0u);
        // The crown word is read straight from its table. The getter gives 0xFFFF for a detailed
        // owner whose position is 0, and would hide a word that was left behind. Short owners are
        // numbered from 58 in their table, so owner 60 is record 2.
        const OwnerSharedFields& f = id < 58 ? kOwnerShared : kOwnerSubShared;
        const WorldTable& t = id < 58 ? g_OwnerTable : g_OwnerSubTable;
        EXPECT_EQ(t.Get(id < 58 ? id : id - 58, f.crownName[1]), 0xFFFFu);
        EXPECT_EQ(GetOwnerCrownNameRule(id), 0u);
        EXPECT_EQ(IsOwnerFemale(id), 0u);
        EXPECT_EQ(GetOwnerFaceId(id), 1023u);
        EXPECT_EQ(GetOwnerSilksWord(id), 0x12345u);
        // No term can be negative and all are small, so a sum of 0 means that each one is 0.
        EXPECT_EQ(GetOwnerG1Wins(id) + GetOwnerOverseasG1Wins(id) + GetOwnerScale(id) + GetOwnerWins(id) + GetOwnerFame(id) +
                      GetOwnerLastYearPrizeMoney(id) + IsOwnerTalkedThisWeek(id),
                  0u);
        // A short owner has no friendship of its own and reads 100 whatever was added.
        EXPECT_EQ(GetOwnerFriendship(id), id < 58 ? 0u : 100u);
        if (id < 58) {
            EXPECT_EQ(GetOwnerRankHistory(id, 2), 255u);
            EXPECT_EQ(OwnerRecord(id)[kOwnerReserved.offset], 255);
            // The win milestone and the big-race wins outlive the reset, as do the silks checked
            // above.
            EXPECT_EQ(HasOwnerWinMilestone(id), 1u);
            EXPECT_EQ(GetOwnerBigRaceWins(id, 4), 2u);
        }
    }
    EXPECT_EQ(IsRivalOwnerLeaving(44), 1u);
    EXPECT_FALSE(IsOwnerAcquainted(5));
    EXPECT_FALSE(IsOwnerAcquainted(44));
    // The chronology's slots of 5 and 44 are emptied: no owner, no name, no flags.
    for (uint32_t id : {5u, 44u}) {
        // Each owner has 20 bytes here: a two-byte owner id followed by 18 bytes that must all be
        // zero. For owner 44 the slot begins 880 bytes into the area.
        const uint8_t* slot = g_Chronology.Data() + kChronologyOwnerSlotOffset + 20 * id;
        EXPECT_EQ(ReadUnaligned<uint16_t>(slot, 0), kOwnerNone) << id;
        EXPECT_EQ(std::count(slot + 2, slot + 20, 0), 18) << id;
    }
}

TEST_F(OwnerTest, ThePlayerAndTheClub)
{
    SetOwnerFamilyName(56, "山田");
    SetOwnerCompanyName(57, "会社");
    SetOwnerFaceId(56, 588);
    ResetPlayerOwner();
    ResetClubOwner();
    EXPECT_FALSE(IsOwnerSlotUsed(56));
    EXPECT_FALSE(HasOwnerCompanyName(57));
    EXPECT_EQ(GetOwnerFaceId(56), 1023u);

    SetPlayerCrownNames(2);
    // Without a position the getter would give 0xFFFF for any stored word, and the checks for
    // cleared names further down would pass without proving anything.
    for (uint32_t k = 0; k < 2; ++k) SetOwnerCrownNamePosition(56, k, 1);
    EXPECT_EQ(GetOwnerCrownName(56, 0), 15000u);
    EXPECT_EQ(GetOwnerCrownName(56, 1), 15001u);
    // A count of 1 keeps the first name and takes the second away.
    SetPlayerCrownNames(1);
    EXPECT_EQ(GetOwnerCrownName(56, 1), 0xFFFFu);
    SetPlayerCrownNames(3);  // nothing
    EXPECT_EQ(GetOwnerCrownName(56, 0), 15000u);
    SetPlayerCrownNames(0);
    EXPECT_EQ(GetOwnerCrownName(56, 0), 0xFFFFu);
    SetPlayerCrownNames(2);
    ClearPlayerCrownNames();
    // The AND is 0xFFFF only if both names are 0xFFFF, so one check covers both.
    EXPECT_EQ(GetOwnerCrownName(56, 0) & GetOwnerCrownName(56, 1), 0xFFFFu);
    // The position is set first so that the final 0xFFFF comes from the clearing and not from a
    // missing position.
    SetOwnerCrownNamePosition(57, 0, 1);
    SetOwnerCrownName(57, 0, 15002);
    ClearClubCrownNames();
    EXPECT_EQ(GetOwnerCrownName(57, 0), 0xFFFFu);
}

TEST_F(OwnerTest, TheTalkFlagsOfTheWeek)
{
    for (uint32_t id : {3u, 4u, 9u, 42u, 50u, 56u, 57u}) SetOwnerFamilyName(id, "名");
    SetOwnerRegion(4, 1);
    SetOwnerRegion(9, 2);
    SetLastTalkOwner(3);
    SetLastTalkTopic(5);
    SetTalkRepeatCount(2);
    SetAllOwnerTalkFlags(1);
    // Only 3, 4 and 42 are marked. Owner 9 is named too but has region 2, 50 is an owner-file
    // slot, 56 and 57 are the player and the club, and the remaining ids have no name.
    for (uint32_t id = 0; id < 58; ++id) EXPECT_EQ(IsOwnerTalkedThisWeek(id), id == 3 || id == 4 || id == 42 ? 1u : 0u) << id;
    // Setting the flags also forgets the last talk: its owner becomes 238, the none id, and the
    // topic and the repeat count become 0.
    EXPECT_EQ(GetLastTalkOwner(), 238u);
    EXPECT_EQ(GetLastTalkTopic(), 0u);
    EXPECT_EQ(GetTalkRepeatCount(), 0u);
    SetAllOwnerTalkFlags(0);
    for (uint32_t id = 0; id < 58; ++id) EXPECT_EQ(IsOwnerTalkedThisWeek(id), 0u) << id;
}

TEST_F(OwnerTest, CrownNameTexts)
{
    // An owner-file slot's stored text, the empty text for k 2.
    SetImportedOwnerCrownName(48, 1, "ハヤテ");
    // No position was set for slot 48; its stored text is given regardless.
    EXPECT_STREQ(GetOwnerCrownNameText(48, 1), "ハヤテ");
    EXPECT_STREQ(GetOwnerCrownName2Text(48), "ハヤテ");
    EXPECT_STREQ(GetOwnerCrownNameText(48, 2), "");
    // A short owner's word whatever its position; a detailed owner's only with one.
    SetOwnerCrownName(100, 0, 0);
    EXPECT_STREQ(GetOwnerCrownName1Text(100), "アオ");
    SetOwnerCrownName(7, 0, 0);
    EXPECT_STREQ(GetOwnerCrownNameText(7, 0), "");
    SetOwnerCrownNamePosition(7, 0, 3);
    EXPECT_STREQ(GetOwnerCrownNameText(7, 0), "アオ");
    // A word of six katakana is cut to the buffer's ten bytes.
    SetOwnerCrownName(7, 0, 1);
    EXPECT_STREQ(GetOwnerCrownNameText(7, 0), "ミナセカゼ");
    EXPECT_STREQ(GetOwnerCrownNameText(238, 0), "");
    // Each of the two rings holds eight texts.
    const char* first = GetOwnerCrownNameText(7, 0);
    // These compare pointers, not texts. The call above and these seven use up all eight buffers
    // of one ring. Owner 100 is then served from the other ring, so the ninth call for owner 7
    // comes back to the first buffer. A caller must copy a text it wants to keep beyond seven more
    // calls.
    for (int i = 0; i < 7; ++i) EXPECT_NE(GetOwnerCrownNameText(7, 0), first);
    EXPECT_NE(GetOwnerCrownNameText(100, 0), first);
    EXPECT_EQ(GetOwnerCrownNameText(7, 0), first);
}

// A take-over copies who the owner is (name, region, scale, silks, face and crown names) into a
// rival player's record, while the career values start afresh.
TEST_F(OwnerTest, TakingOverAnOwnerFileSlot)
{
    // Slot 48 as the import leaves it.
    SetOwnerFamilyName(48, "佐藤");
    SetOwnerGivenName(48, "一郎");
    SetOwnerRegion(48, 1);
    SetOwnerFaceId(48, 597);
    SetOwnerCrownNamePosition(48, 0, 1);
    SetOwnerCrownNamePosition(48, 1, 2);
    SetImportedOwnerCrownName(48, 0, "ハヤテ");
    SetImportedOwnerCrownName(48, 1, "");
    SetOwnerScale(48, 2);
    SetOwnerSilksWord(48, 0x4321);
    // From here to the friendship come career values, all nonzero, so that any of them carried
    // over to the rival would show.
    SetOwnerPrizeMoney(48, 50);
    SetOwnerG1Wins(48, 2);
    SetOwnerWins(48, 9);
    SetOwnerFame(48, 300);
    SetOwnerRankHistory(48, 0, 3);
    MarkOwnerTalkedThisWeek(48);
    WriteField(OwnerRecord(48), kOwnerFriendship, 40);
    // Gives the slot's own face picture a recognisable byte; the first and last bytes of the copy
    // are checked later.
    std::memset(CustomFacePixels(597), 0x5A, kCustomFacePictureBytes);

    // 47 is no owner-file slot, 48 no rival player.
    const std::vector<uint8_t> before(OwnerRecord(41), OwnerRecord(41) + kOwnerRecordSize);
    TakeOverRivalOwner(41, 47);
    TakeOverRivalOwner(48, 48);
    // The whole record is compared, so a refused take-over may not change even a single field.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), OwnerRecord(41)));
    EXPECT_FALSE(IsOwnerSlotUsed(41));

    TakeOverRivalOwner(41, 48);
    EXPECT_STREQ(GetOwnerFullName(41), "佐藤一郎");
    EXPECT_EQ(GetOwnerRegion(41), 1u);
    EXPECT_EQ(GetOwnerScale(41), 2u);
    EXPECT_EQ(GetOwnerSilksWord(41), 0x4321u);
    // The rival does not share picture 597 with the slot but gets one of its own: 590 for owner 41
    // and 591 for 42.
    EXPECT_EQ(GetOwnerFaceId(41), 590u);
    EXPECT_EQ(CustomFacePixels(590)[0], 0x5A);
    EXPECT_EQ(CustomFacePixels(590)[kCustomFacePictureBytes - 1], 0x5A);
    // The slot holds its crown name as text, while a rival's record holds a word number. The text
    // is therefore entered in the user-name pool, whose first word is 15000.
    EXPECT_EQ(GetOwnerCrownName(41, 0), 15000u);
    EXPECT_STREQ(GetOwnerCrownNameText(41, 0), "ハヤテ");
    // The position is copied even though this name had no text to turn into a word.
    EXPECT_EQ(GetOwnerCrownNamePosition(41, 1), 2u);
    EXPECT_EQ(g_OwnerTable.Get(41, kOwnerCrownName1), 0xFFFFu);  // its text was empty
    EXPECT_EQ(GetOwnerPrizeMoney(41) + GetOwnerG1Wins(41) + GetOwnerWins(41) + GetOwnerFame(41) + GetOwnerFriendship(41) +
                  IsOwnerTalkedThisWeek(41),
              0u);
    EXPECT_EQ(GetOwnerRankHistory(41, 0), 255u);
    EXPECT_EQ(OwnerRecord(41)[kOwnerReserved.offset], 255);

    // A full pool leaves the crown name none.
    std::vector<uint8_t> full(kUserNameSlots * kUserNameSlotSize, 97);
    // Every slot of the pool now holds nonzero bytes, so there is no free one for the crown name.
    LoadUserNamePoolImage(full.data());
    TakeOverRivalOwner(42, 48);
    EXPECT_EQ(g_OwnerTable.Get(42, kOwnerCrownName0), 0xFFFFu);
    EXPECT_EQ(GetOwnerFaceId(42), 591u);
}

}  // namespace
