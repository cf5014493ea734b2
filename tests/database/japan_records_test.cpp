// Japan records and race rights: distance slots by their hundreds, record lookups by group and
// track, updates that only a strictly faster time makes (and never an entry without a record),
// holders' names within their field, the file, and the rights lists with their races by week
// and the trial rights by class.
#include "database/japan_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "database/name_index.h"
#include "database/race_calendar.h"
#include "edge_cases.h"
#include "name_fixture.h"
#include "platform/platform.h"
#include "result_archive_fixture.h"
#include "support/framework_fixture.h"

namespace {

// Gives each test a record table in which no entry holds a record, plus one named horse that can
// break records. A test first puts a record into the entry it needs with SetOffset, because
// updates leave an entry without a record alone.
class JapanRecords : public ResultArchiveTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first: starting the framework installs a name dictionary of
        // its own, which the two-word fixture below then replaces.
        ResultArchiveTest::SetUp();
        names_ = std::make_unique<NameDictionaryFixture>(std::vector<FixtureWord>{{"スター", "Star"}, {"ライト", "Light"}});
        // The bound is inclusive, so the entry just past the last indexed one is emptied too;
        // RecordIndexOf yields that index, 275, for a distance without a slot.
        for (uint32_t i = 0; i <= kRecordEntries; ++i) PutNoRecordEntry(g_JapanRecordData.Data() + i * kRecordSize);
        MakeHorse(kHorse, 4);
        // The parts are positions in the word list above, so 0 and 1 compose スターライト, the holder
        // name expected later.
        SetRaceHorseNamePart(kHorse, 0, 0);
        SetRaceHorseNamePart(kHorse, 1, 1);
    }
    // Stores a record with an empty holder name. The offset counts tenths of a second above the
    // base time of the entry's slot: with the 1600 turf base of 884, an offset of 30 reads back as
    // 914.
    static void SetOffset(uint32_t index, uint32_t offset)
    {
        const uint8_t none[1] = {0};
        PutRecordEntry(g_JapanRecordData.Data() + index * kRecordSize, none, kRecordHolderOther, offset);
    }
    static constexpr uint32_t kHorse = 300;
    std::unique_ptr<NameDictionaryFixture> names_;
};

TEST_F(JapanRecords, SlotsAndIndexes)
{
    // An index is group * 25 + slot, with turf in slots 0 to 15 and dirt from 16 to 24. Group 3 at
    // 1600 turf is 3 * 25 + 4 = 79, and group 10 at dirt 2400 is 10 * 25 + 24 = 274. A missing
    // slot gives 0xFFFF from the Find functions but 275 from RecordIndexOf.
    struct Case {
        const char* what;
        uint32_t got, expected;
    } cases[] = {
        {"1450 turf is the 1400 slot", RecordSlotOfDistance(1450, 0), 2},
        {"2100 dirt", RecordSlotOfDistance(2100, 1), 22},
        {"2100 turf has none", RecordSlotOfDistance(2100, 0), 0xFFFF},
        {"3600 turf", RecordSlotOfDistance(3600, 0), 15},
        {"1000 dirt", RecordSlotOfDistance(1000, 1), 16},
        {"999 has none", RecordSlotOfDistance(999, 0), 0xFFFF},
        {"index of group 3", RecordIndexOf(3, 1600, 0), 79},
        {"index without a slot", RecordIndexOf(3, 1100, 0), 275},
        {"find 999 m", FindRecordIndex(0, 999, 0), 0xFFFF},
        {"find group 11", FindRecordIndex(11, 1600, 0), 0xFFFF},
        {"find group 10 dirt 2400", FindRecordIndex(10, 2400, 1), 274},
        {"track 10 has no course records", FindTrackRecordIndex(10, 1600, 0), 0xFFFF},
        {"track 4 is group 1", FindTrackRecordIndex(4, 1600, 0), 29},
        {"track 1 is group 10", FindTrackRecordIndex(1, 1000, 0), 250},
        {"1000 dirt of groups 0, 1, 2 are short", uint32_t(IsShortRecordSlot(16) + IsShortRecordSlot(41) + IsShortRecordSlot(66)), 3},
        {"1500 turf is not", uint32_t(IsShortRecordSlot(3)), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(JapanRecords, OnlyAStrictlyFasterTimeSetsARecord)
{
    const uint32_t index = FindRecordIndex(0, 1600, 0);
    SetOffset(index, 30);
    // The cases run in order on the same entry, so each starts from what the last one left. Most
    // pack two results into one number: 129 is an accepted update (1 * 100) with the stored offset
    // now 29, while 30 is a refusal with the old offset kept.
    const EdgeCase cases[] = {
        {"an equal time is refused", [&] { return UpdateRecordEntry(index, kHorse, 30) * 100 + int64_t(GetJapanRecordTime(index) - 884); }, 30},
        {"one tenth faster is stored", [&] { return UpdateRecordEntry(index, kHorse, 29) * 100 + int64_t(GetJapanRecordTime(index) - 884); }, 129},
        {"no horse", [&] { return UpdateRecordEntry(index, 10000, 1); }, 0},
        {"index 275", [&] { return UpdateRecordEntry(275, kHorse, 1); }, 0},
        {"an entry without a record is never set", [&] { return UpdateRecordEntry(index + 1, kHorse, 0) * 10 + (GetJapanRecordTime(index + 1) == 0xFFFF); }, 1},
        {"the Japan record through its distance", [&] { return UpdateJapanRecord(1650, 0, kHorse, 10) * 100 + int64_t(GetJapanRecordTime(index) - 884); }, 110},
        {"reached at or below its offset", [&] { SetOffset(index, 30); return IsJapanRecordTimeReached(1600, 0, 30) * 10 + IsJapanRecordTimeReached(1600, 0, 31); }, 10},
        {"an entry without a record counts as reached", [&] { return IsJapanRecordTimeReached(1700, 0, 254); }, 1},
        {"a track without course records", [&] { return UpdateTrackRecord(20, 1600, 0, kHorse, 0); }, 0},
    };
    for (const EdgeCase& e : cases) EXPECT_EQ(e.run(), e.expected) << e.what;
    EXPECT_EQ(GetJapanRecordTime(300), 0xFFFFu) << "index 300 reads record 0";
    // Entry 0 has been empty since SetUp, which explains the 0xFFFF above. Changing only this
    // entry moves the time read at index 300 to 1428 + 4 = 1432.
    SetOffset(0, 4);
    EXPECT_EQ(GetJapanRecordTime(300), 1428u + 4) << "with slot 24's base time";
}

TEST_F(JapanRecords, HolderNamesStayWithinTheirField)
{
    const uint32_t index = FindTrackRecordIndex(4, 2000, 0);
    // The entry needs a record to beat, or the update to 40 below would be refused.
    SetOffset(index, 50);
    ASSERT_EQ(UpdateTrackRecord(4, 2000, 0, kHorse, 40), 1);
    EXPECT_STREQ(GetJapanRecordHolderName(index), "スターライト");
    EXPECT_FALSE(IsJapanRecordPlayers(index));
    // The entry keeps the holder's kind from the moment it is set, so the new owner shows only
    // after another update, and 39 is just fast enough to beat 40.
    SetRaceHorseOwner(kHorse, 56);
    ASSERT_EQ(UpdateRecordEntry(index, kHorse, 39), 1);
    EXPECT_TRUE(IsJapanRecordPlayers(index));
    // Fourteen name codes without a terminator: all of them, and no byte of the next field.
    uint8_t* r = g_JapanRecordData.Data() + index * kRecordSize;
    uint8_t code[16];
    EncodeNameText("スターライトスターライトスタ", code, sizeof code);
    // The offset 7 shares the record with the full-length name; reading 1127 back, 1120 being the
    // slot's base, shows that neither disturbs the other.
    PutRecordEntry(r, code, kRecordHolderOther, 7);
    EXPECT_STREQ(GetJapanRecordHolderName(index), "スターライトスターライトスタ");
    EXPECT_EQ(GetJapanRecordTime(index), 1120u + 7);
    // The holders join the duplicate-name index; entries without a record do not.
    static std::vector<std::string> added;
    // Static, so the lambda can reach it without a capture; it outlives the test, hence the clear
    // before use.
    added.clear();
    AddRecordHolderNamesToIndex([](const char* name) { added.push_back(name); });
    // Exactly one name is expected because SetUp emptied the other entries and this test wrote to
    // a single one.
    EXPECT_EQ(added, std::vector<std::string>{"スターライトスターライトスタ"});
}

TEST_F(JapanRecords, TheFileIsReadWholeAndAMissingOneEndsTheProgram)
{
    const auto path = std::filesystem::path(folder) / kJapanRecordFileName;
    std::vector<uint8_t> bytes(kJapanRecordDataSize, 0x11);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ReadJapanRecordFile();
    // The file holds 0x11 throughout, so finding it at this offset shows that the read went far
    // beyond the first records.
    EXPECT_EQ(g_JapanRecordData.Data()[4415], 0x11);
    // One byte too many is refused just like a missing file, through an exit with code 0.
    std::filesystem::resize_file(path, kJapanRecordDataSize + 1);
    EXPECT_EQ(ExitCodeOf([] { ReadJapanRecordFile(); }), 0);
    g_JapanRecordData.Alloc();  // the end freed every table
    std::filesystem::remove(path);
    EXPECT_EQ(ExitCodeOf([] { ReadJapanRecordFile(); }), 0);
}

TEST_F(JapanRecords, RightsLists)
{
    ClearAllRaceRights();
    for (uint32_t h = 1; h <= 9; ++h) AddTrialRightA(h);
    // The first list has nine places, all taken by now. A tenth horse, a repeated one and 10000,
    // the mark of an empty place, must leave horses 1 to 9 in entries 0 to 8.
    AddTrialRightA(10);
    AddTrialRightA(3);
    AddTrialRightA(10000);
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(GetRaceRightEntry(i), i + 1);
    EXPECT_EQ(GetRaceRightEntry(9), 10000u) << "list 1 untouched";
    EXPECT_FALSE(HasTrialRightA(10));
    EXPECT_FALSE(HasTrialRightA(10000));
    AddTrialRightC(7);
    AddSelectedEntrantB(8);
    EXPECT_TRUE(HasTrialRightC(7) && IsSelectedEntrantB(8) && !HasTrialRightB(7) && !IsSelectedEntrant(8));
    // Entries are numbered across the lists: the first takes 0 to 8, list 1 starts at 9 and the C
    // rights at 18.
    EXPECT_EQ(GetRaceRightEntry(18), 7u);
    EXPECT_EQ(GetRaceRightEntry(39), 8u);
    // Index 57 reads the same as entry 0. This is checked before the clearing below, while entry 0
    // still holds horse 1 and differs from an empty place.
    EXPECT_EQ(GetRaceRightEntry(57), GetRaceRightEntry(0));
    ClearTrialRightsA();
    EXPECT_FALSE(HasTrialRightA(1));
    EXPECT_TRUE(HasTrialRightC(7));
}

TEST_F(JapanRecords, TheRaceAListServesByWeek)
{
    // Weeks count through the year from 0 and are split into a period of four weeks and a week
    // within it: week 22 is period 5, week 2. A list can serve different races over the year, and
    // 0xFFFF means none that week.
    struct Case {
        uint32_t list, week;
        uint16_t race;
    } cases[] = {{0, 22, 0xFFFF}, {0, 16, 751}, {0, 10, 654}, {0, 42, 1009}, {1, 14, 643}, {1, 15, 742},
                 {2, 18, 725},    {2, 19, 0xFFFF}, {3, 51, 1123}, {4, 46, 2010}, {5, 46, 0xFFFF}};
    for (const Case& c : cases) {
        SetCurrentPeriod(c.week / 4);
        SetCurrentWeek(c.week % 4);
        EXPECT_EQ(GetRaceRightListRace(c.list), c.race) << "list " << c.list << ", week " << c.week;
    }
}

TEST_F(JapanRecords, TrialRightsByClassAndPlace)
{
    SetRaceHorseClassEarnings(kHorse, 400);
    // Both differ from kHorse in one respect, so a refusal can be traced to birth country or to
    // earnings.
    const uint32_t foreignBred = 301, unearned = 302;
    MakeHorse(foreignBred, 4);
    SetRaceHorseClassEarnings(foreignBred, 400);
    // Birth country belongs to the ability record, so it is reached through the horse's ability
    // id.
    SetAbilityBirthCountry(GetRaceHorseAbilityId(foreignBred), 1);
    MakeHorse(unearned, 4);
    struct Case {
        const char* what;
        // The target is the right earned, 0 for none. The last place that still earns one is 1 in
        // an open race, 2 in a GII and 3 in a GI. Cases that test another reason for refusal use
        // place 0, so the place cannot be what refuses them.
        uint32_t race, place, horse, target;
    } cases[] = {
        {"open place 1", kOpenTurf1100, 1, kHorse, 2},   {"open place 2", kOpenTurf1100, 2, kHorse, 0},
        {"GII place 2", kG2, 2, kHorse, 4},              {"GII place 3", kG2, 3, kHorse, 0},
        {"GIII place 2", kG3Dirt1800, 2, kHorse, 6},     {"GI place 3", kG1Turf1600, 3, kHorse, 3},
        {"GI place 4", kG1Turf1600, 4, kHorse, 0},       {"a maiden gives none", kMaiden, 0, kHorse, 0},
        {"no target", kOverseasG1, 0, kHorse, 0},         {"RaceId 2385", 2385, 0, kHorse, 0},
        {"foreign-bred: not target 3", kG1Turf1600, 0, foreignBred, 0},
        {"foreign-bred: target 6", kG3Dirt1800, 0, foreignBred, 6},
        {"no class earnings", kG1Turf1600, 0, unearned, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetTrialRight(c.race, c.place, c.horse), c.target) << c.what;
}

}  // namespace
