// Farms: the accessors of both tables as one table of edge cases, the reset, the owner of a farm,
// the export and a rival player's take-over of an owner file's farm; and what the game state
// reads of the player's farm.
#include "database/farms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "database/broodmares.h"
#include "database/game_state.h"
#include "database/stallions.h"
#include "database/owners.h"
#include "database/abilities.h"
#include "database/race_horses.h"
#include "edge_cases.h"
#include "person_tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Farms, EdgeCases)
{
    const EdgeCase cases[] = {
        {"the manager of 98", [] { return GetFarmManager(98); }, 102},
        {"a short farm's rating and scale", [] { return Sum({GetFarmRating(60) * 10, GetFarmScale(60), SetFarmScale(60, 2) * 100}); }, 0},
        {"spot 11 and a short farm's spot", [] { return GetFarmSpotFacility(5, 11) * 100 + GetFarmSpotVariant(60, 0) * 10 + GetFarmSpotLevel(60, 0); }, 1380},
        {"the spots of 98", [] { return GetFarmSpotFacility(98, 0) * 10 + GetFarmSpotVariant(98, 10); }, 138},
        {"spot kind 13, variant 8, level 3 refused",
         [] { return SetFarmSpotFacility(5, 0, 13) * 100 + SetFarmSpotVariant(5, 0, 8) * 10 + SetFarmSpotLevel(5, 0, 3); }, 0},
        {"a spot", [] {
             // The highest value of each field in the last spot: kind 12, variant 7 and level 2,
             // read back as 1272. One more of each is refused in the case above, and spot 11 reads
             // as kind 13, no facility.
             SetFarmSpotFacility(5, 10, 12);
             SetFarmSpotVariant(5, 10, 7);
             SetFarmSpotLevel(5, 10, 2);
             return GetFarmSpotFacility(5, 10) * 100 + GetFarmSpotVariant(5, 10) * 10 + GetFarmSpotLevel(5, 10);
         },
         1272},
        {"facility level by code 3 and 9",
         [] {
             SetFarmTourismLevel(5, 2);
             // Code 9 is the tourism level just set. Code 3 lies below the first construction code
             // and reads 0, so 0 * 10 + 2 gives 2.
             return GetFarmFacilityLevel(5, 3) * 10 + GetFarmFacilityLevel(5, 9);
         },
         2},
        {"every construction code",
         [] {
             // The order is that of the construction codes 4 to 11, as the index code - 4 relies
             // on it. A setter put in the wrong place would make its code read a level that was
             // not set.
             int (*const setters[])(uint32_t, uint32_t) = {SetFarmSlopeLevel,       SetFarmTrackLevel,   SetFarmNurseryLevel,
                                                            SetFarmStallionBarnLevel, SetFarmRestBarnLevel, SetFarmTourismLevel,
                                                            SetFarmVetLevel,         SetFarmSpaLevel};
             int64_t levels = 0;
             for (uint32_t code = 4; code <= 11; ++code) {
                 // Even codes get level 1 and odd ones level 2, so neighbouring codes differ and a
                 // mix-up between them shows. The digits build up to 12121212, and code 12, past
                 // the last, appends a 0.
                 setters[code - 4](5, (code % 2) + 1);
                 levels = levels * 10 + GetFarmFacilityLevel(5, code);
             }
             return levels * 10 + GetFarmFacilityLevel(5, 12);
         },
         121212120},
        {"facility level 3 refused", [] { return Sum({SetFarmPastureLevel(5, 3) * 10, SetFarmPastureLevel(60, 1), GetFarmPastureLevel(5)}); }, 0},
        {"location 13 refused", [] { return Sum({SetFarmLocation(5, 13) * 100, SetFarmLocation(60, 12) * 10, GetFarmLocation(60)}); }, 22},
        {"scenery 14 refused", [] { return Sum({SetFarmScenery(5, 14) * 10, SetFarmScenery(5, 13), GetFarmScenery(5) * 100}); }, 1301},
        {"suffix 5 refused", [] { return Sum({SetFarmSuffixKind(60, 5) * 10, SetFarmSuffixKind(60, 4), GetFarmSuffixKind(60) * 100}); }, 401},
        {"the owner of a stallion station",
         [] {
             // The owner needs a name to count at all, so the answer 238, no owner, comes from the
             // farm's suffix kind 3 and not from a free owner slot.
             SetOwnerFamilyName(3, "馬主");
             SetOwnerFarm(3, 5);
             SetFarmSuffixKind(5, 3);
             return GetFarmOwner(5);
         },
         238},
        {"the owner of a breeding farm",
         [] {
             SetOwnerFamilyName(3, "馬主");
             SetOwnerFarm(3, 60);
             // Owner 4 has no family name, so owner 3 remains the one found: 3 * 1000, plus 238
             // for farm 61, which nobody owns.
             SetOwnerFarm(4, 60);  // a free slot does not count
             SetFarmSuffixKind(60, 1);
             return GetFarmOwner(60) * 1000 + GetFarmOwner(61);
         },
         3238},
        {"the owner of 98", [] { return GetFarmOwner(98); }, 238},
        {"domestic and foreign ids",
         [] {
             // The domestic farms end at 41 in the detailed table and at 95 in the short one; 42
             // and 96 are the first foreign ids of each.
             return IsDomesticFarmId(41) * 1000 + IsDomesticFarmId(95) * 100 + IsDomesticFarmId(42) * 10 + IsDomesticFarmId(96);
         },
         1100},
        {"foreign groups",
         [] { return IsForeignFarmId(47) * 1000 + IsForeignFarmId(97) * 100 + IsForeignFarmGroup1Id(45) * 10 + IsForeignFarmGroup2Id(45); }, 1101},
        {"SubFarmRating 3 from 3 and from 10",
         [] {
             SetFarmRating(5, 3);
             // 3 - 3 would be 0, but a subtraction stops at 1. From 10 it gives the plain 7, hence
             // 107.
             const int64_t low = SubFarmRating(5, 3);
             SetFarmRating(5, 10);
             return low * 100 + SubFarmRating(5, 3);
         },
         107},
        {"AddFarmRating clamps at 100", [] { SetFarmRating(5, 120); return AddFarmRating(5, 1) * 10 + AddFarmRating(60, 5); }, 1000},
        {"the abbreviated suffix of a station of kind 4",
         [] {
             SetFarmName(5, "朝日");
             SetFarmSuffixKind(5, 4);
             // Each text is compared before the next accessor is called, so the check holds even
             // if the two share a buffer. Kind 4 is a letter in one form and half-width katakana
             // in the other.
             return std::strcmp(GetFarmNameWithAbbrevSuffix(5), "朝日Ｓ") == 0 && std::strcmp(GetFarmNameWithShortSuffix(5), "朝日ｽﾀｯﾄﾞ") == 0;
         },
         1},
        {"a name of 17 bytes refused", [] { return SetFarmName(5, "ABCDEFGHIJKLMNOPQ") * 10 + SetFarmName(5, nullptr); }, 0},
        {"a packed reading of at most 8 bytes",
         [] {
             // Five kana are 10 bytes in Shift-JIS and are refused; four are 8 and fit. They are
             // stored packed, one byte for each kana, so the length is 4, and with a first byte of
             // 2 the case gives 402.
             const int64_t refused = SetFarmPackedName(60, "アサヒノマ");
             SetFarmPackedName(60, "アサヒノ");
             return refused * 10000 + std::strlen(GetFarmPackedName(60)) * 100 + uint8_t(GetFarmPackedName(60)[0]);
         },
         402},
        {"prize money clamps", [] { SetFarmPrizeMoney(60, 9'999'990); return AddFarmPrizeMoney(60, 100); }, 9'999'999},
        {"last year's money of a short farm", [] { return Sum({SetFarmLastYearPrizeMoney(60, 5) * 10, GetFarmLastYearPrizeMoney(60)}); }, 0},
        {"manager 103 refused", [] { return Sum({SetFarmManager(60, 103) * 10, SetFarmManager(60, 102), GetFarmManager(60) * 100}); }, 10201},
        {"a free farm: no name or no manager",
         [] {
             SetFarmName(30, "空");
             SetFarmManager(30, 102);
             // A name alone does not take the slot: with manager 102, which means none, the farm
             // still counts as free. Manager 80 completes it.
             const int64_t noManager = IsFarmSlotFree(30);
             SetFarmManager(30, 80);
             return noManager * 10 + IsFarmSlotFree(30);
         },
         10},
        {"the first free farms",
         [] {
             // Farm 25 is the first of the rivals' slots and needs both a name and a manager to be
             // passed over. The search then gives 26, while the owner files still begin at 33.
             SetFarmName(25, "甲");
             SetFarmManager(25, 78);
             return FindFreeRivalOwnerFarm() * 1000 + FindFreeOwnerFileFarm();
         },
         26033},
        {"rank history",
         [] {
             ClearFarmRankHistory(5);
             PushFarmRankHistory(5, 9);
             // The newest rank is at index 0 and the cleared entries read 255. Index 5 is past the
             // five entries and farm 60 keeps no history, so both add 0: 9000 + 255.
             return GetFarmRankHistory(5, 0) * 1000 + GetFarmRankHistory(5, 1) + GetFarmRankHistory(5, 5) + GetFarmRankHistory(60, 0);
         },
         9255},
        {"the domestic horses resting at the farm",
         [] {
             // Horses 7 and 2950 rest at farm 5 (ability records 0 and 1), 8 stands there
             // without rest, 9 rests elsewhere; 2950 is foreign.
             const uint32_t horses[] = {7, 2950, 8, 9}, farms[] = {5, 5, 5, 6}, rest[] = {3, 3, 0, 3};
             for (uint32_t k = 0; k < 4; ++k) {
                 // A horse is tied to a farm through its ability record, while the rest weeks are
                 // its own, so a horse needs both to be listed.
                 SetRaceHorseAbilityId(horses[k], k);
                 SetAbilitySpeed(k, 50);
                 SetAbilityFarm(k, farms[k]);
                 SetRaceHorseRestWeeks(horses[k], rest[k]);
             }
             // Filled with 1 beforehand so that the end mark is seen to be written. One horse,
             // number 7, and the end mark 10000 make 100000000 + 700000 + 10000.
             uint16_t list[3] = {1, 1, 1};
             return ListRestingHorsesAtFarm(5, list) * 100000000 + list[0] * 100000 + list[1];
         },
         100710000},
        {"ShortFarmIndex", [] { return ShortFarmIndex(48) * 1000 + ShortFarmIndex(47); }, 50},
    };
    for (const EdgeCase& c : cases) {
        // The tables are made before the run and dropped after it, so the farms, owners and horses
        // that one case sets up cannot change the searches of the next.
        PersonTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

// A detailed farm with something in every field.
void FillFarm(uint32_t id)
{
    // The id must be that of a detailed farm: a short one keeps no scale, rating, spots, rank
    // history or last year's money, and those setters would do nothing. The values differ from
    // those of a reset farm, so that a field left alone by a reset or a take-over can be told from
    // a cleared one.
    SetFarmName(id, "朝日");
    SetFarmPackedName(id, "アサヒ");
    SetFarmManager(id, 88);
    SetFarmLocation(id, 4);
    SetFarmSuffixKind(id, 1);
    SetFarmPrizeMoney(id, 300);
    SetFarmLastYearPrizeMoney(id, 900);
    SetFarmScale(id, 3);
    SetFarmRating(id, 60);
    SetFarmSlopeLevel(id, 2);
    SetFarmSpaLevel(id, 1);
    SetFarmScenery(id, 9);
    PushFarmRankHistory(id, 4);
    SetFarmSpotFacility(id, 3, 6);
    SetFarmSpotVariant(id, 3, 5);
    SetFarmSpotLevel(id, 3, 1);
}

TEST(Farms, TheResetLeavesAFreeFarm)
{
    PersonTables tables;
    FillFarm(20);
    ResetFarm(20);
    // The expected record is built byte by byte and compared whole, so bytes that no accessor
    // reads are checked too. All is zero except the fields written next: manager 102 for none, the
    // reserved field, and five ranks of 255.
    Bytes expected(kFarmRecordSize, 0);
    WriteField(expected.data(), kFarmManager, 102);
    WriteField(expected.data(), kFarmReserved, 255);
    for (uint32_t k = 0; k < 5; ++k) WriteField(expected.data(), FieldAt(kFarmRankHistory, 1, k), 255);
    EXPECT_EQ(Bytes(FarmRecord(20), FarmRecord(20) + kFarmRecordSize), expected);
    EXPECT_TRUE(IsFarmSlotFree(20));

    SetFarmName(60, "北");
    SetFarmManager(60, 50);
    SetFarmSuffixKind(60, 2);
    SetFarmPrizeMoney(60, 10);
    ResetFarm(60);
    Bytes shortExpected(kFarmSubRecordSize, 0);
    // The short record has no rank history or reserved field to fill, so the manager is its one
    // value that is not zero.
    WriteField(shortExpected.data(), kFarmSubManager, 102);
    // A short farm is found by its index, its id less 48, so farm 60 is record 12.
    const uint8_t* r = g_FarmSubTable.Record(ShortFarmIndex(60));
    EXPECT_EQ(Bytes(r, r + kFarmSubRecordSize), shortExpected);
}

TEST(Farms, TheExportAndARivalPlayersTakeOver)
{
    PersonTables tables;
    FillFarm(35);
    // Owner 50 gets a name, which makes the slot a used one, and then farm 35, whose record the
    // export must find through the owner.
    SetOwnerFamilyName(50, "輸入");
    SetOwnerFarm(50, 35);
    // The filler differs from the farm's record, so the comparison shows whether the export wrote
    // the full record. In the second call the same filler shows that nothing was written.
    Bytes exported(kFarmRecordSize, 0xAA);
    CopyOwnerFarmOut(50, exported.data());
    EXPECT_EQ(exported, Bytes(FarmRecord(35), FarmRecord(35) + kFarmRecordSize));
    Bytes untouched(kFarmRecordSize, 0xAA);
    SetOwnerFarm(51, 98);
    CopyOwnerFarmOut(51, untouched.data());  // an owner without a farm
    EXPECT_EQ(untouched, Bytes(kFarmRecordSize, 0xAA));

    // The rival's farm 28 receives from the owner file's farm 35. Name, manager, scale, facilities
    // and spots come over: scale 3, slope 2 and spa 1 read as 321.
    TakeOverFarm(28, 35);
    EXPECT_STREQ(GetFarmName(28), "朝日");
    EXPECT_EQ(GetFarmManager(28), 88u);
    EXPECT_EQ(GetFarmScale(28) * 100 + GetFarmSlopeLevel(28) * 10 + GetFarmSpaLevel(28), 321u);
    EXPECT_EQ(GetFarmSpotFacility(28, 3), 6u);
    // The record of results does not come over: farm 35 had 300, 900 and a rating of 60, and farm
    // 28 starts with none of them.
    EXPECT_EQ(GetFarmPrizeMoney(28) + GetFarmLastYearPrizeMoney(28) + GetFarmRating(28), 0u);
    EXPECT_EQ(FarmRecord(28)[16], 255);
    // The rank 4 pushed for farm 35 is dropped as well, so the history starts empty.
    for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(GetFarmRankHistory(28, k), 255u);
    // Only a rival player's farm takes over, and only an owner file's.
    const Bytes before(g_FarmTable.Data(), g_FarmTable.Data() + kFarmLayout.ImageSize());
    // One bound is broken in each call: 33 is just past the rivals' farms 25 to 32, 41 is just
    // past the owner files' farms 33 to 40, and 24 is just below the rivals.
    TakeOverFarm(33, 35);
    TakeOverFarm(28, 41);
    TakeOverFarm(24, 35);
    EXPECT_EQ(Bytes(g_FarmTable.Data(), g_FarmTable.Data() + kFarmLayout.ImageSize()), before);

    // The import writes only an owner file's farm of 33..40.
    SetOwnerFarm(51, 20);
    // The exported record has the name of farm 35, so a write to farm 20 would be seen in its
    // name.
    ImportOwnerFarm(51, exported.data());
    EXPECT_STREQ(GetFarmName(20), "");
}

TEST(Farms, ThePlayersFarmInTheGameState)
{
    PersonTables tables;
    // The player's farm is 41, which the game state's functions look up themselves; they take no
    // farm id.
    SetFarmManager(41, 3);
    EXPECT_EQ(GetPlayerFarmManager(), 3u);
    // Indexed by the level of the stallion barn and by the scale of the farm. Scales 2 and 3 both
    // allow 20 mares, so the last step adds no room.
    const uint32_t stallions[3] = {0, 10, 20}, mares[4] = {5, 10, 20, 20};
    for (uint32_t level = 0; level < 3; ++level) {
        SetFarmStallionBarnLevel(41, level);
        EXPECT_EQ(GetPlayerStallionCapacity(), stallions[level]) << level;
    }
    for (uint32_t scale = 0; scale < 4; ++scale) {
        SetFarmScale(41, scale);
        EXPECT_EQ(GetPlayerMareCapacity(), mares[scale]) << scale;
    }
    // The filler 7 shows that an empty list still gets its end mark: 450 for stallions and 2310
    // for broodmares. The mark is not part of the returned count.
    uint16_t list[3] = {7, 7, 7};
    EXPECT_EQ(ListPlayerStallions(list), 0u);
    EXPECT_EQ(list[0], 450);
    EXPECT_EQ(ListPlayerBroodmares(list), 0u);
    EXPECT_EQ(list[0], 2310);
    // A stallion and a mare at farm 41, another of each elsewhere: the lists hold the first.
    for (uint32_t k = 0; k < 2; ++k) {
        SetStallionAbilityIndex(10 + k, 100 + k);
        // The two kinds are placed crosswise: stallion 10 and mare 21 stand at farm 41, stallion
        // 11 and mare 20 at farm 5. A list that ignored the farm, or took the first of each kind,
        // would fail for one of them.
        SetStallionFarm(10 + k, k ? 5 : 41);
        SetBroodmareAbilityId(20 + k, 200 + k);
        SetBroodmareFarm(20 + k, k ? 41 : 5);
    }
    EXPECT_EQ(ListPlayerStallions(list), 1u);
    EXPECT_EQ(list[0], 10);
    // The end mark moves up behind the one entry. A reader must stop at it or at the count, since
    // what follows is left from earlier calls.
    EXPECT_EQ(list[1], 450);
    EXPECT_EQ(ListPlayerBroodmares(list), 1u);
    EXPECT_EQ(list[0], 21);
    EXPECT_EQ(list[1], 2310);
}

}  // namespace
