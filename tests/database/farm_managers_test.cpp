// Farm managers: the accessors of both tables as one table of edge cases (with the experience,
// talents and standing of managers 5..101 ignored and read as 0), experience that overflows into
// a level, the reset, and a rival player's take-over of an owner file's manager.
#include "database/farm_managers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "edge_cases.h"
#include "person_tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A copy of the bytes that FarmManagerRecord gives for 5, the first manager without a detailed
// record. Being a copy, it keeps the earlier state while a case writes, so a second call can be
// compared with it.
Bytes NoneRecord() { return Bytes(FarmManagerRecord(5), FarmManagerRecord(5) + kFarmManagerRecordSize); }

TEST(FarmManagers, EdgeCases)
{
    // Each case packs its results into one decimal number, with a weight for each part, so that a
    // wrong digit tells which part failed. Sum is used where a setter and a getter stand in one
    // expression, because the operands of + have no fixed order of evaluation.
    const EdgeCase cases[] = {
        {"rearing experience from 95 with 10: a level up",
         [] {
             SetFarmManagerRearingLevel(2, 4);
             SetFarmManagerRearingExp(2, 95);
             // 95 + 10 is 105: a hundred goes into the level, 4 to 5, and 5 stays as experience,
             // so 5 * 100 + 5 gives 505. The add returns the experience left over, not the sum.
             return Sum({AddFarmManagerRearingExp(2, 10) * 100, GetFarmManagerRearingLevel(2)});
         },
         505},
        {"rearing experience from 95 with 4",
         [] {
             SetFarmManagerRearingExp(2, 95);
             return Sum({AddFarmManagerRearingExp(2, 4) * 100, GetFarmManagerRearingLevel(2)});
         },
         9900},
        {"an overflow at level 10 keeps the level and still takes 100",
         [] {
             SetFarmManagerAppraisalLevel(2, 10);
             SetFarmManagerAppraisalExp(2, 98);
             // 98 + 5 is 103, which leaves 3 although level 10 cannot rise: 3 * 100 + 10 gives
             // 310.
             return Sum({AddFarmManagerAppraisalExp(2, 5) * 100, GetFarmManagerAppraisalLevel(2)});
         },
         310},
        {"each experience raises its own level",
         [] {
             SetFarmManagerPedigreeExp(1, 99);
             SetFarmManagerBreedingExp(1, 50);
             // 99 + 1 reaches exactly 100, which is already a level: pedigree goes to level 1 with
             // 0 experience. Breeding stops at 51 and stays at level 0, as does appraisal, hence
             // 1000.
             AddFarmManagerPedigreeExp(1, 1);
             AddFarmManagerBreedingExp(1, 1);
             return GetFarmManagerPedigreeLevel(1) * 1000 + GetFarmManagerPedigreeExp(1) * 100 + GetFarmManagerBreedingLevel(1) * 10 +
                    GetFarmManagerAppraisalLevel(1);
         },
         1000},
        {"more than a level's worth at once", [] { SetFarmManagerBreedingExp(1, 90); return AddFarmManagerBreedingExp(1, 300); }, 100},
        {"policy and face of 102", [] { return GetFarmManagerPolicy(102) * 10000 + GetFarmManagerFaceId(102); }, 1023},
        {"level 11 refused", [] { return Sum({SetFarmManagerAppraisalLevel(3, 11) * 10, GetFarmManagerAppraisalLevel(3)}); }, 0},
        {"a short manager's levels",
         [] {
             SetFarmManagerBreedingLevel(70, 9);
             // Level 9 reads back as 90 and falls in class 4, and the refused level 11 adds 0,
             // which makes 94.
             return Sum({GetFarmManagerBreedingLevel(70) * 10, GetFarmManagerBreedingClass(70), SetFarmManagerRearingLevel(70, 11) * 100});
         },
         94},
        {"policy 4 refused", [] { return Sum({SetFarmManagerPolicy(70, 4) * 10, SetFarmManagerPolicy(70, 3), GetFarmManagerPolicy(70) * 100}); }, 301},
        {"FindFreeOwnerFileFarmManager when 86..93 are used",
         [] {
             // A family name is enough to make a slot used. With all eight slots of the owner
             // files taken, the search answers 102, the id that stands for no manager.
             for (uint32_t m = 86; m <= 93; ++m) SetFarmManagerFamilyName(m, "牧");
             return FindFreeOwnerFileFarmManager();
         },
         102},
        {"the first free ones", [] { SetFarmManagerFamilyName(78, "牧"); return FindFreeRivalFarmManager() * 1000 + FindFreeOwnerFileFarmManager(); }, 79086},
        {"the standing of 7", [] { return Sum({GetFarmManagerStanding(7) * 10, AddFarmManagerStanding(7, 5), GetFarmManagerStanding(7)}); }, 0},
        {"the standing clamps at 100", [] { SetFarmManagerStanding(0, 98); return AddFarmManagerStanding(0, 5); }, 100},
        // Managers 5..101 have no experience or talents: nothing is kept for them.
        {"experience of a short manager ignored",
         [] {
             // The copy is taken before the writes. Setters that answer 0 could still have written
             // to the record shared by managers without details, and the last term would show that
             // as 1000.
             const Bytes none = NoneRecord();
             const int64_t set = SetFarmManagerAppraisalExp(7, 5) * 100 + AddFarmManagerRearingExp(7, 30);
             return set * 10 + GetFarmManagerAppraisalExp(7) + GetFarmManagerRearingExp(70) + (NoneRecord() != none) * 1000;
         },
         0},
        {"talents of a short manager ignored",
         [] {
             const Bytes none = NoneRecord();
             const int64_t set = SetFarmManagerPedigreeTalent(7, 1);
             return set * 10 + HasFarmManagerPedigreeTalent(7) + HasFarmManagerPedigreeTalent(80) + (NoneRecord() != none) * 100;
         },
         0},
        {"talents of a detailed manager",
         [] {
             SetFarmManagerRearingTalent(4, 1);
             // The value 2 is refused and the talent set before stays, giving 10; the appraisal
             // talent stays 0, so setting one talent does not spill into another.
             return Sum({SetFarmManagerRearingTalent(4, 2) * 100, HasFarmManagerRearingTalent(4) * 10, HasFarmManagerAppraisalTalent(4)});
         },
         10},
        {"female and face",
         [] {
             // Sex takes 0 or 1 and the face an id below 1024. The refused 2 and 1024 add nothing,
             // the accepted values and the sex read back give 10000 + 1000 + 1.
             return Sum({SetFarmManagerFemale(70, 2) * 100000, SetFarmManagerFemale(70, 1) * 10000, IsFarmManagerFemale(70) * 1000, SetFarmManagerFaceId(70, 1024) * 100, SetFarmManagerFaceId(70, 45)});
         },
         11001},
        {"ShortFarmManagerIndex", [] { return ShortFarmManagerIndex(5) * 1000 + ShortFarmManagerIndex(4); }, 97},
        {"id classes",
         [] {
             // The ids sit at the edges of their classes: 4 is the last detailed manager, 102 is
             // past the short ones, 85 is the last of the rivals and 94 the first past the owner
             // files.
             return IsDetailedFarmManagerId(4) * 1000 + IsShortFarmManagerId(102) * 100 + IsRivalFarmManagerId(85) * 10 +
                    IsOwnerFileFarmManagerId(94);
         },
         1010},
    };
    for (const EdgeCase& c : cases) {
        // Built anew inside the loop, before the run, so that no case sees what an earlier one
        // wrote; many cases count on levels that start at 0.
        PersonTables tables;
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST(FarmManagers, NamesReadingsAndTheReset)
{
    PersonTables tables;
    EXPECT_EQ(SetFarmManagerFamilyName(2, "佐々木"), 1);
    // The refused name must leave the field as it was, and the next call then stores a name that
    // fits.
    EXPECT_EQ(SetFarmManagerGivenName(2, "一二三四五"), 0);  // 10 bytes
    EXPECT_EQ(SetFarmManagerGivenName(2, "一"), 1);
    EXPECT_EQ(SetFarmManagerReading(2, "ササキハジメ"), 1);
    // The name is the family name and the given name joined without a space.
    EXPECT_STREQ(GetFarmManagerName(2), "佐々木一");
    EXPECT_STREQ(GetFarmManagerReading(2), "ササキハジメ");
    // The reading is carried in its stored form from a detailed manager to a short one, so both
    // tables must keep it in the same form. Manager 102 refuses it below.
    EXPECT_EQ(SetFarmManagerReadingField(70, GetFarmManagerReadingField(2)), 1);
    EXPECT_STREQ(GetFarmManagerReading(70), "ササキハジメ");
    EXPECT_EQ(SetFarmManagerReadingField(102, GetFarmManagerReadingField(2)), 0);
    EXPECT_STREQ(GetFarmManagerName(102), "");

    // Values other than those of an empty slot go in first; otherwise the checks after the reset
    // would pass even if it cleared nothing.
    SetFarmManagerAppraisalLevel(2, 7);
    SetFarmManagerPolicy(2, 3);
    SetFarmManagerFemale(2, 1);
    SetFarmManagerFaceId(2, 20);
    SetFarmManagerRearingExp(2, 40);
    SetFarmManagerBreedingTalent(2, 1);
    SetFarmManagerStanding(2, 60);
    ResetFarmManager(2);
    EXPECT_TRUE(IsFarmManagerSlotFree(2));
    EXPECT_STREQ(GetFarmManagerReading(2), "");
    EXPECT_EQ(GetFarmManagerAppraisalLevel(2) + GetFarmManagerPolicy(2) + IsFarmManagerFemale(2) + GetFarmManagerRearingExp(2) +
                  HasFarmManagerBreedingTalent(2) + GetFarmManagerStanding(2),
              0u);
    // A free slot has face 1023 and not 0, since 0 is a face id like the others. Manager 102 reads
    // the same.
    EXPECT_EQ(GetFarmManagerFaceId(2), 1023u);
    // Manager 70 lives in the short table, so this takes the other path of the reset, with the
    // same result for the face.
    ResetFarmManager(70);
    EXPECT_EQ(GetFarmManagerFaceId(70), 1023u);
    EXPECT_STREQ(GetFarmManagerReading(70), "");
}

TEST(FarmManagers, ARivalPlayerTakesOverTheManagerOfAnOwnerFile)
{
    PersonTables tables;
    SetFarmManagerFamilyName(88, "外村");
    SetFarmManagerGivenName(88, "花");
    SetFarmManagerReading(88, "ソトムラハナ");
    SetFarmManagerFemale(88, 1);
    SetFarmManagerFaceId(88, 600);
    SetFarmManagerPedigreeLevel(88, 8);
    SetFarmManagerPolicy(88, 2);
    // The first id receives, the second gives. Levels and policy come over from 88, while the
    // name, reading, sex and face of 80 are not those of 88.
    TakeOverFarmManager(80, 88);
    EXPECT_EQ(GetFarmManagerPedigreeLevel(80), 8u);
    EXPECT_EQ(GetFarmManagerPolicy(80), 2u);
    EXPECT_EQ(IsFarmManagerFemale(80), 0u);
    EXPECT_EQ(GetFarmManagerFaceId(80), 40u);
    EXPECT_STREQ(GetFarmManagerName(80), "中川誠");
    EXPECT_STREQ(GetFarmManagerReading(80), "ナカガワマコト");
    EXPECT_STREQ(GetFarmManagerName(88), "外村花");  // b stays until its slot is reset

    // Only a rival player's manager takes over, and only an owner file's.
    Bytes before(g_FarmManagerSubTable.Data(), g_FarmManagerSubTable.Data() + kFarmManagerSubLayout.ImageSize());
    // Each of these three calls breaks one bound: 86 is no rival's manager, 94 is just past the
    // owner files, and 77 is just below the rivals. The whole table is compared afterwards, so a
    // write to a wrong record shows too.
    TakeOverFarmManager(86, 88);
    TakeOverFarmManager(80, 94);
    TakeOverFarmManager(77, 88);
    EXPECT_EQ(Bytes(g_FarmManagerSubTable.Data(), g_FarmManagerSubTable.Data() + kFarmManagerSubLayout.ImageSize()), before);

    // The records move whole by their short index.
    Bytes record(kFarmManagerSubRecordSize);
    // The short index is the id less 5, so 80 is record 75 and 60 is record 55.
    CopyFarmManagerOut(ShortFarmManagerIndex(80), record.data());
    CopyFarmManagerIn(ShortFarmManagerIndex(60), record.data());
    EXPECT_STREQ(GetFarmManagerName(60), "中川誠");
    // The short table has records 0 to 96, for managers 5 to 101; 97 is what ShortFarmManagerIndex
    // gives for an id without one.
    CopyFarmManagerIn(97, record.data());  // the none record is no place to write
    EXPECT_STREQ(GetFarmManagerName(102), "");
}

}  // namespace
