// The owner-file import: a body installed into its slot with every part in place, its farm and
// its farm manager in their blocks, and a table of hostile bodies, each refused without a change
// or brought into range.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/rival_horses.h"
#include "person_tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the value in the host's byte order, and memcpy lets it sit at an unaligned offset.
// Neither this helper nor Put16 checks bounds, so the caller must keep the whole value inside the
// body.
void Put32(Bytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void Put16(Bytes& b, uint32_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }
// Clears the field, then copies at most size bytes. A text that fills the field therefore has no
// terminator after it, which the cases below use: nine letters in a 9-byte name leave no zero
// byte.
void PutText(Bytes& b, uint32_t at, uint32_t size, const char* text)
{
    std::memset(b.data() + at, 0, size);
    std::memcpy(b.data() + at, text, std::min<size_t>(std::strlen(text), size));
}

// Each part is within its range, so the word must come back unchanged. The two silks cases below
// show the limits: 20 at bit 0, 19 at bit 5 and 12 at bit 10 are kept, while 21, 20 and 13 there
// become 0 rather than the nearest maximum.
constexpr uint32_t kSilks = 5 | (3 << 5) | (4u << 10) | (6u << 14) | (12u << 18) | (1u << 22);

// The player's farm as another player's game exports it: a breeding farm of Hokkaido with a
// few facilities, on layout 5, with its money and ranks, and the manager of that game.
void WriteFarmRecord(uint8_t* r)
{
    // Manager 3 belongs to the game that wrote the file. The import must replace it with the
    // manager it installs, so no test expects a 3 here afterwards.
    WriteField(r, kFarmManager, 3);
    WriteField(r, kFarmRating, 44);
    WriteField(r, kFarmLocation, 3);
    WriteField(r, kFarmScale, 2);
    WriteField(r, kFarmSlopeLevel, 1);
    WriteField(r, kFarmNurseryLevel, 2);
    WriteField(r, kFarmSuffixKind, 2);
    WriteField(r, kFarmVetLevel, 1);
    WriteField(r, kFarmScenery, 5);
    WriteField(r, kFarmPrizeMoney, 1234);
    WriteField(r, kFarmLastYearPrizeMoney, 5678);
    WriteField(r, kFarmReserved, 255);
    WriteText(r, kFarmName, "サトウ");
    const uint8_t packed[] = {12, 20, 3, 0};
    std::memcpy(r + kFarmPackedName.offset, packed, sizeof packed);
    // Only the newest entry holds a rank, 7; the other four hold 255.
    for (uint32_t k = 0; k < 5; ++k) WriteField(r, FieldAt(kFarmRankHistory, 1, k), k == 0 ? 7 : 255);
    for (uint32_t k = 0; k < 11; ++k) {
        // Spots 0 to 4 take facilities 1 to 5 and spot 6 takes 6; spots 5 and 7 to 10 stay empty.
        // Variants run through 0 to 7 and start again at spot 8, and only spot 6 has a level.
        // Neighbouring spots thus differ, so a record read one spot off would not compare equal.
        WriteField(r, FieldAt(kFarmSpotFacility, 2, k), k < 5 ? k + 1 : k == 6 ? 6 : 0);
        WriteField(r, FieldAt(kFarmSpotVariant, 2, k), k % 8);
        WriteField(r, FieldAt(kFarmSpotLevel, 2, k), k == 6 ? 1 : 0);
    }
}

// An owner file's body as another player's game writes it, the checksum bits still set.
Bytes FixtureBody()
{
    Bytes b(kOwnerFileSize, 0);
    // The pattern repeats after 251 bytes, not 256, so a picture copied from 256 bytes further on
    // would still differ: byte 0 holds 0 and byte 256 holds 5.
    for (uint32_t i = 0; i < kOwnerFileRivalHorses - 20; ++i) b[i] = uint8_t(i % 251);
    // Female; crown positions 1 and 3; scale 2; bit 7; west; rule 1; period 5, week 2; checksum.
    Put32(b, kOwnerFileOwnerWord, 1 | (1 << 1) | (3 << 3) | (2 << 5) | (1 << 7) | (1 << 8) | (1 << 13) | (5 << 15) |
                                      (2 << 19) | (0x2A5u << 22));
    // Female manager; levels 3, 4, 5, 6; policy 2; checksum.
    Put32(b, kOwnerFileManagerWord, 1 | (3 << 1) | (4 << 5) | (5 << 9) | (6 << 13) | (2 << 17) | (0x5A5u << 21));
    // Both trainers are at or below 222, the highest number the import keeps.
    Put16(b, kOwnerFileTrainers, 12);
    Put16(b, kOwnerFileTrainers + 2, 63);
    // Manager 4 is the one that NameManagers gives a different given name, so the installed
    // manager's name shows that this id was used.
    Put16(b, kOwnerFileManagerId, 4);
    Put32(b, kOwnerFileSilks, kSilks);
    // Thirty records of 24 bytes. The install test compares them byte for byte, so each value must
    // already be in range: 60 + k ends at 89, 40 + k at 69, k % 21 at 20 and k * 7 at 203.
    for (uint32_t k = 0; k < 30; ++k) {
        const uint32_t at = kOwnerFileRivalHorses + 24 * k;
        Put32(b, at, 0x15555555 + k);
        Put32(b, at + 4, (1u << 17) | ((60 + k) << 18) | ((40 + k) << 25) | (1u << 8));
        Put16(b, at + 8, uint16_t(k % 15 | (k % 21) << 7));
        Put16(b, at + 10, uint16_t(k * 7));
        // The third byte changes with k, so the horses have different names; the zero ends the
        // name. For horse 0 the bytes 2, 4, 6 read back as アイウ.
        const uint8_t name[] = {2, 4, uint8_t(6 + k % 40), 0};
        std::memcpy(b.data() + at + 12, name, sizeof name);
    }
    WriteFarmRecord(b.data() + kOwnerFileFarm);
    // Taking n + 1 modulo max + 1 gives neighbouring fields different values without leaving the
    // range: with a maximum of 2, fields 0, 1 and 2 get 1, 2 and 0.
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n)  // every field within its range
        WriteField(b.data() + kOwnerFilePrefs, kOwnerPrefFields[n], (n + 1) % (kOwnerPrefFields[n].max + 1));
    // The sizes include the terminator, so a name has room for 8 bytes, the reading for 32 and
    // each of the two adjacent crown texts for 10.
    PutText(b, kOwnerFileFamilyName, 9, "佐藤");
    PutText(b, kOwnerFileGivenName, 9, "一郎");
    PutText(b, kOwnerFileReading, 33, "サトウイチロウ");
    PutText(b, kOwnerFileCrownTexts, 11, "ハヤテ");
    PutText(b, kOwnerFileCrownTexts + 11, 11, "カゼ");
    return b;
}

Bytes Prefs(uint32_t index)
{
    Bytes r(kOwnerPrefRecordSize);
    CopyOwnerPrefOut(index, r.data());
    return r;
}

Bytes RivalHorse(uint32_t index)
{
    Bytes r(kRivalHorseRecordSize);
    CopyRivalHorseOut(index, r.data());
    return r;
}

// The player's candidate managers of this world, whose names an imported manager takes.
void NameManagers()
{
    for (uint32_t m = 0; m < 5; ++m) {
        SetFarmManagerFamilyName(m, "田中");
        // Only manager 4 is 四郎, so a name taken from the wrong manager is noticed. Managers 5 and
        // up get no name here, which is why a file naming manager 50 is refused below.
        SetFarmManagerGivenName(m, m == 4 ? "四郎" : "一郎");
        SetFarmManagerReading(m, "タナカシロウ");
    }
}

// The owner-file slots and the blocks of their farms and managers, free again.
void FreeFileBlocks()
{
    // The three blocks run in step, eight entries each. With all of them free, the first import
    // takes farm 33 and manager 86, numbers the install test relies on.
    for (uint32_t k = 0; k < 8; ++k) {
        ResetOwner(kFirstOwnerFileSlot + k);
        ResetFarm(kFirstOwnerFileFarm + k);
        ResetFarmManager(kFirstOwnerFileFarmManager + k);
    }
}

// Starts each test from a zeroed game state with named managers and free blocks. The state is
// global, so TearDown zeroes it again for the tests that follow. The tables_ member is constructed
// before SetUp and destroyed after TearDown, so it is there for both.
class OwnerImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Bytes zero(kGameStateSize, 0);
        LoadGameStateImage(zero.data());
        NameManagers();
        FreeFileBlocks();
    }
    void TearDown() override
    {
        const Bytes zero(kGameStateSize, 0);
        LoadGameStateImage(zero.data());
    }
    PersonTables tables_;
};

// Dirties slot 48 first, imports the fixture over it and then checks each part against the body.
// Every value of the fixture is in range, so nothing may be altered on the way except the farm's
// manager.
TEST_F(OwnerImportTest, AFileIsInstalledIntoItsSlot)
{
    const Bytes body = FixtureBody();
    // Whatever the slot held before is replaced.
    SetOwnerG1Wins(48, 4);
    SetOwnerFame(48, 900);
    SetOwnerCompanyName(48, "旧会社");
    // Unlike the three values set before it, this count must survive the import; it is read back
    // as 1 below.
    SetOwnerBigRaceWins(48, 3, 1);
    // An assertion, not an expectation, because everything after it reads what this import
    // installed.
    ASSERT_EQ(ImportOwnerFileRecord(48, body.data()), 1);

    EXPECT_STREQ(GetOwnerFamilyName(48), "佐藤");
    EXPECT_STREQ(GetOwnerGivenName(48), "一郎");
    EXPECT_STREQ(GetOwnerCompanyName(48), "");
    // The reading is encoded here separately and compared over all 17 bytes. The array starts at
    // zero, so the bytes after the text must be zero in the record too.
    uint8_t packed[17] = {};
    EncodeNameText("サトウイチロウ", packed, sizeof packed);
    EXPECT_EQ(std::memcmp(GetOwnerReadingField(48), packed, 17), 0);
    EXPECT_STREQ(GetOwnerReading(48), "サトウイチロウ");
    EXPECT_STREQ(GetOwnerCrownNameText(48, 0), "ハヤテ");
    EXPECT_STREQ(GetOwnerCrownNameText(48, 1), "カゼ");
    // These come from the owner word of the body: 1 at bit 1 and 3 at bit 3.
    EXPECT_EQ(GetOwnerCrownNamePosition(48, 0), 1u);
    EXPECT_EQ(GetOwnerCrownNamePosition(48, 1), 3u);
    // Both fields hold 0xFFFF, while the crown names themselves are read from the texts of the
    // file.
    EXPECT_EQ(g_OwnerTable.Get(48, kOwnerCrownName0), 0xFFFFu);
    EXPECT_EQ(g_OwnerTable.Get(48, kOwnerCrownName1), 0xFFFFu);
    EXPECT_EQ(GetOwnerCrownNameRule(48), 1u);
    EXPECT_EQ(GetOwnerScale(48), 2u);
    EXPECT_EQ(IsOwnerFemale(48), 1u);
    EXPECT_EQ(GetOwnerRegion(48), 1u);
    EXPECT_EQ(GetOwnerTrainer(48, 0), 12u);
    EXPECT_EQ(GetOwnerTrainer(48, 1), 63u);
    EXPECT_EQ(GetOwnerSilksWord(48), kSilks);
    EXPECT_EQ(GetOwnerFaceId(48), 597u);
    // The picture lies at the very start of the body and goes to face 597, the face slot 48
    // reports.
    EXPECT_EQ(std::memcmp(CustomFacePixels(597), body.data(), kCustomFacePictureBytes), 0);
    // The sum is 0 when each of these counters is 0, so one comparison covers all seven, including
    // the wins and fame set before the import.
    EXPECT_EQ(GetOwnerPrizeMoney(48) + GetOwnerG1Wins(48) + GetOwnerOverseasG1Wins(48) + GetOwnerFriendship(48) +
                  GetOwnerWins(48) + GetOwnerFame(48) + GetOwnerLastYearPrizeMoney(48),
              0u);
    EXPECT_EQ(OwnerRecord(48)[kOwnerReserved.offset], 255);
    EXPECT_EQ(GetOwnerRankHistory(48, 4), 255u);
    EXPECT_EQ(GetOwnerBigRaceWins(48, 3), 1u);  // the reset keeps them
    // The fixture's preferences are all in range, so the 12 bytes arrive as they stand in the
    // file.
    EXPECT_EQ(Prefs(48), Bytes(body.begin() + kOwnerFilePrefs, body.begin() + kOwnerFilePrefs + 12));
    for (uint32_t k = 0; k < 30; ++k) {
        const uint32_t at = kOwnerFileRivalHorses + 24 * k;
        EXPECT_EQ(RivalHorse(RivalHorseIndex(48, k)), Bytes(body.begin() + at, body.begin() + at + 24)) << k;
    }
    EXPECT_STREQ(GetRivalHorseName(RivalHorseIndex(48, 0)), "アイウ");
    // The horses of the next slot must stay empty.
    EXPECT_EQ(RivalHorse(RivalHorseIndex(49, 0)), Bytes(24, 0));

    // The first farm and manager of the blocks: the farm is the file's with this manager, the
    // manager the file's skills with the names of manager 4 of this world.
    EXPECT_EQ(GetOwnerFarm(48), 33u);
    EXPECT_EQ(GetOwnerFarmManager(48), 86u);
    // The link must hold both ways: the owner names farm 33, and farm 33 names owner 48.
    EXPECT_EQ(GetFarmOwner(33), 48u);
    Bytes farm(kFarmRecordSize);
    WriteFarmRecord(farm.data());
    // The expected record is built by the function that filled the body, and only the manager is
    // changed, from 3 to 86. Comparing the whole record then shows that no other byte of the farm
    // moved.
    WriteField(farm.data(), kFarmManager, 86);
    EXPECT_EQ(Bytes(FarmRecord(33), FarmRecord(33) + kFarmRecordSize), farm);
    EXPECT_STREQ(GetFarmNameWithSuffix(33), "サトウファーム");
    EXPECT_STREQ(GetFarmManagerName(86), "田中四郎");
    EXPECT_STREQ(GetFarmManagerReading(86), "タナカシロウ");
    // Puts the four levels side by side as decimal digits: 3, 4, 5 and 6 make 3456, so two swapped
    // levels would show.
    EXPECT_EQ(GetFarmManagerAppraisalLevel(86) * 1000 + GetFarmManagerBreedingLevel(86) * 100 +
                  GetFarmManagerPedigreeLevel(86) * 10 + GetFarmManagerRearingLevel(86),
              3456u);
    EXPECT_EQ(GetFarmManagerPolicy(86), 2u);
    EXPECT_EQ(IsFarmManagerFemale(86), 1u);
    // The file brings no face for the manager; 1023 is also what the accessors of other persons
    // return for no face.
    EXPECT_EQ(GetFarmManagerFaceId(86), 1023u);
    // The next file takes the next of each block.
    ASSERT_EQ(ImportOwnerFileRecord(49, body.data()), 1);
    EXPECT_EQ(GetOwnerFarm(49), 34u);
    EXPECT_EQ(GetOwnerFarmManager(49), 87u);
}

// What a slot holds, to see that a refused body changes nothing.
Bytes SlotSnapshot(uint32_t slot)
{
    // Joins everything an import could touch into one byte string, so that a single comparison
    // before and after shows any change.
    Bytes s(OwnerRecord(slot), OwnerRecord(slot) + kOwnerRecordSize);
    const Bytes p = Prefs(slot);
    s.insert(s.end(), p.begin(), p.end());
    for (uint32_t k = 0; k < 30; ++k) {
        const Bytes h = RivalHorse(RivalHorseIndex(slot, k));
        s.insert(s.end(), h.begin(), h.end());
    }
    // The whole game state is included, not only the parts an owner is known to use, so a stray
    // write elsewhere in it counts as a change too.
    s.insert(s.end(), GameStateBytes(), GameStateBytes() + kGameStateSize);
    s.insert(s.end(), CustomFacePixels(597), CustomFacePixels(597) + kCustomFacePictureBytes);
    // All eight farms and managers are taken, because a refused import must not leave an entry of
    // either block claimed.
    for (uint32_t k = 0; k < 8; ++k) {
        const uint8_t* farm = FarmRecord(kFirstOwnerFileFarm + k);
        const uint8_t* manager = g_FarmManagerSubTable.Record(ShortFarmManagerIndex(kFirstOwnerFileFarmManager + k));
        s.insert(s.end(), farm, farm + kFarmRecordSize);
        s.insert(s.end(), manager, manager + kFarmManagerSubRecordSize);
    }
    return s;
}

// The farm record of the owner-file slot, read back.
uint32_t FarmOf(uint32_t slot) { return GetOwnerFarm(slot); }

// A farm record of the body changed by f.
std::function<void(Bytes&)> FarmRecordOf(std::function<void(uint8_t*)> f)
{
    // The closure keeps its own copy of f, so it stays valid after this call returns. It hands f a
    // pointer into the body, not a copy of the record.
    return [f](Bytes& b) { f(b.data() + kOwnerFileFarm); };
}

// One damaged body and what must come of it. A result of 0 means refused, and check is then never
// called, so it may be null. A result of 1 needs a check, since calling an empty std::function
// throws.
struct HostileCase {
    const char* what;
    uint32_t slot;
    std::function<void(Bytes&)> damage;
    int result;
    std::function<void()> check;  // for a body brought in
};

TEST_F(OwnerImportTest, HostileBodiesAreRefusedOrBroughtIn)
{
    // The lambda that uses this string captures it by reference, so it must live until the loop at
    // the end has run.
    std::string nineLeads(9, '\x82');
    const HostileCase cases[] = {
        {"slot 47", 47, [](Bytes&) {}, 0, nullptr},
        {"slot 56", 56, [](Bytes&) {}, 0, nullptr},
        {"slot 238", 238, [](Bytes&) {}, 0, nullptr},
        {"no family name", 48, [](Bytes& b) { PutText(b, kOwnerFileFamilyName, 9, ""); }, 0, nullptr},
        {"a family name of a lone lead byte", 48, [](Bytes& b) { PutText(b, kOwnerFileFamilyName, 9, "\x82"); }, 0, nullptr},
        {"names without terminators", 50,
         [](Bytes& b) {
             // Nine letters fill the field without a terminator; the import keeps the first 8. The
             // given name is four two-byte characters and an X, also 9 bytes, and loses the X.
             PutText(b, kOwnerFileFamilyName, 9, "ABCDEFGHI");
             PutText(b, kOwnerFileGivenName, 9, "山田太郎X");
         },
         1,
         [] {
             EXPECT_STREQ(GetOwnerFamilyName(50), "ABCDEFGH");
             EXPECT_STREQ(GetOwnerGivenName(50), "山田太郎");
         }},
        {"a name cut in the middle of a character", 50,
         [](Bytes& b) {
             // Seven letters and a two-byte character make 9 bytes. Keeping 8 would leave the lead
             // byte 0x83 alone, so only 7 are kept. The given name below has its terminator but
             // ends in a lone lead byte, which is dropped as well.
             PutText(b, kOwnerFileFamilyName, 9, "ABCDEFG\x83\x41");
             PutText(b, kOwnerFileGivenName, 9, "ABCDEF\x83");
         },
         1,
         [] {
             EXPECT_STREQ(GetOwnerFamilyName(50), "ABCDEFG");
             EXPECT_STREQ(GetOwnerGivenName(50), "ABCDEF");
         }},
        {"nine lead bytes", 50, [&](Bytes& b) { PutText(b, kOwnerFileFamilyName, 9, nineLeads.c_str()); }, 1,
         [] { EXPECT_EQ(std::strlen(GetOwnerFamilyName(50)), 8u); }},
        {"a reading of 33 bytes", 51,
         [](Bytes& b) {
             std::string r;
             // Seventeen two-byte characters are 34 bytes, of which PutText copies 33: 16 whole
             // characters and half of the last. The import keeps the 16, hence 32 bytes.
             for (int i = 0; i < 17; ++i) r += "ア";
             PutText(b, kOwnerFileReading, 33, r.c_str());
         },
         1, [] { EXPECT_EQ(std::string(GetOwnerReading(51)).size(), 32u); }},
        {"a reading outside the name code", 51, [](Bytes& b) { PutText(b, kOwnerFileReading, 33, "漢字かな"); }, 1,
         [] { EXPECT_STREQ(GetOwnerReading(51), ""); }},
        {"crown texts of 11 bytes", 52,
         [](Bytes& b) {
             PutText(b, kOwnerFileCrownTexts, 11, "ABCDEFGHIJK");
             // Five two-byte characters and a lone lead byte fill all 11 bytes; only the five
             // characters remain.
             PutText(b, kOwnerFileCrownTexts + 11, 11, "アイウエオ\x83");
         },
         1,
         [] {
             EXPECT_STREQ(GetOwnerCrownNameText(52, 0), "ABCDEFGHIJ");
             EXPECT_STREQ(GetOwnerCrownNameText(52, 1), "アイウエオ");
         }},
        {"region 31 and rule 3", 53,
         [](Bytes& b) { Put32(b, kOwnerFileOwnerWord, (31 << 8) | (3 << 13) | (3 << 5) | 0xFFC00000u); }, 1,
         [] {
             // Region 31 is brought to 1 and rule 3 to 0, while scale 3 is valid and stays. The
             // ten checksum bits, all set here, do not affect the result.
             EXPECT_EQ(GetOwnerRegion(53), 1u);
             EXPECT_EQ(GetOwnerCrownNameRule(53), 0u);
             EXPECT_EQ(GetOwnerScale(53), 3u);
         }},
        {"home base 0", 53, [](Bytes& b) { Put32(b, kOwnerFileOwnerWord, 0); }, 1, [] { EXPECT_EQ(GetOwnerRegion(53), 0u); }},
        {"silks out of range", 54,
         [](Bytes& b) { Put32(b, kOwnerFileSilks, 21 | (20 << 5) | (13u << 10) | (12u << 14) | (15u << 18) | (0x3Fu << 26)); }, 1,
         [] { EXPECT_EQ(GetOwnerSilksWord(54), 12u << 14); }},
        {"the largest silks", 54, [](Bytes& b) { Put32(b, kOwnerFileSilks, 20 | (19 << 5) | (12u << 10) | (12u << 22)); }, 1,
         [] { EXPECT_EQ(GetOwnerSilksWord(54), 20 | (19u << 5) | (12u << 10) | (12u << 22)); }},
        {"preferences above their maxima", 55,
         [](Bytes& b) { std::memset(b.data() + kOwnerFilePrefs, 0xFF, 12); }, 1,
         [] {
             // Preferences are lowered to their maximum, not reset to 0: a 2-bit field of ones
             // reads 3 and becomes 2, a 3-bit one reads 7 and becomes 5.
             for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) EXPECT_EQ(GetOwnerPrefField(55, n), kOwnerPrefFields[n].max) << n;
             EXPECT_EQ(OwnerPrefRecord(55)[11], 0);  // word 2's reserved bits
         }},
        {"trainers above 222", 55,
         [](Bytes& b) {
             // One value at the top of the 16 bits and one just past the limit; both must come
             // back as 222.
             Put16(b, kOwnerFileTrainers, 0xFFFF);
             Put16(b, kOwnerFileTrainers + 2, 223);
         },
         1, [] { EXPECT_EQ(GetOwnerTrainer(55, 0) * 1000 + GetOwnerTrainer(55, 1), 222222u); }},
        {"rival horses of all ones", 49,
         [](Bytes& b) { std::memset(b.data() + kOwnerFileRivalHorses, 0xFF, 720); }, 1,
         [] {
             // The 720 bytes of ones cover all 30 records. Speed and stamina come down to 100 and
             // the trainer to 222, and the last byte of each record must be 0 so that a name
             // reaching that far still ends.
             for (uint32_t k = 0; k < 30; ++k) {
                 const uint32_t i = RivalHorseIndex(49, k);
                 EXPECT_EQ(GetRivalHorseSpeed(i), 100u);
                 EXPECT_EQ(GetRivalHorseStamina(i), 100u);
                 EXPECT_EQ(GetRivalHorseFaceMarking(i), 20u);
                 EXPECT_EQ(GetRivalHorseHeadVariant(i), 15u);
                 EXPECT_EQ(GetRivalHorseTrainer(i), 222u);
                 EXPECT_EQ(RivalHorseRecord(i)[23], 0);
             }
         }},
        {"the farm manager's word of all ones", 49, [](Bytes& b) { Put32(b, kOwnerFileManagerWord, 0xFFFFFFFF); }, 1,
         [] {
             // The import is accepted with each 4-bit level lowered from 15 to 10; the manager
             // must still come from the owner-file block.
             const uint32_t m = GetOwnerFarmManager(49);
             EXPECT_TRUE(IsOwnerFileFarmManagerId(m));
             for (uint32_t skill = 0; skill < 4; ++skill) EXPECT_EQ(GetFarmManagerLevel(m, skill), 10u) << skill;
             EXPECT_EQ(GetFarmManagerPolicy(m), 3u);
             EXPECT_EQ(IsFarmManagerFemale(m), 1u);
         }},
        // The new manager's names are those of a manager of this world.
        {"manager id 0xFFFF", 49, [](Bytes& b) { Put16(b, kOwnerFileManagerId, 0xFFFF); }, 0, nullptr},
        {"manager id 102", 49, [](Bytes& b) { Put16(b, kOwnerFileManagerId, 102); }, 0, nullptr},
        {"a free manager's id", 49, [](Bytes& b) { Put16(b, kOwnerFileManagerId, 50); }, 0, nullptr},
        {"manager id 0", 49, [](Bytes& b) { Put16(b, kOwnerFileManagerId, 0); }, 1,
         [] { EXPECT_STREQ(GetFarmManagerName(GetOwnerFarmManager(49)), "田中一郎"); }},
        // The farm record: ended texts, values in range, its own manager.
        {"a farm record of all ones", 50, FarmRecordOf([](uint8_t* r) { std::memset(r, 0xFF, kFarmRecordSize); }), 1,
         [] {
             // Out-of-range values go two ways here. Rating, money and levels come down to their
             // maximum, while location, scenery and spot facility become 0 and the suffix kind
             // becomes 1.
             const uint32_t farm = FarmOf(50);
             ASSERT_TRUE(IsOwnerFileFarmId(farm));
             EXPECT_EQ(GetFarmManager(farm), GetOwnerFarmManager(50));
             EXPECT_TRUE(IsOwnerFileFarmManagerId(GetFarmManager(farm)));
             EXPECT_LE(std::strlen(GetFarmName(farm)), 16u);
             // strnlen is bounded at 9 so that the check itself cannot run past the field if the
             // terminator is missing.
             EXPECT_LE(strnlen(GetFarmPackedName(farm), 9), 8u);
             EXPECT_EQ(GetFarmLocation(farm) + GetFarmScenery(farm), 0u);
             EXPECT_EQ(GetFarmRating(farm), 100u);
             EXPECT_EQ(GetFarmSuffixKind(farm), 1u);
             EXPECT_EQ(GetFarmScale(farm), 3u);
             for (uint32_t code = 4; code <= 11; ++code) EXPECT_EQ(GetFarmFacilityLevel(farm, code), 2u) << code;
             EXPECT_EQ(GetFarmPastureLevel(farm), 2u);
             EXPECT_EQ(GetFarmPrizeMoney(farm), 9'999'999u);
             for (uint32_t k = 0; k < 11; ++k) {
                 EXPECT_EQ(GetFarmSpotFacility(farm, k), 0u) << k;
                 // Variant 7 is in range and stays, unlike the facility, which is emptied, and the
                 // level, which is lowered to 2.
                 EXPECT_EQ(GetFarmSpotVariant(farm, k), 7u) << k;
                 EXPECT_EQ(GetFarmSpotLevel(farm, k), 2u) << k;
                 // A spot is a 2-byte word from byte 48 on, and its bits 9 to 15 must be cleared.
                 EXPECT_EQ(ReadWord(FarmRecord(farm) + 48 + 2 * k, 2) >> 9, 0u) << k;
             }
             EXPECT_EQ(ReadWord(FarmRecord(farm) + 4, 4) >> 13, 0u);
             // The eleven spots end at byte 48 + 22 = 70, so these are the two bytes right after
             // them; they must be cleared as well.
             EXPECT_EQ(ReadWord(FarmRecord(farm) + 70, 2), 0u);
         }},
        {"a farm name of 17 bytes", 50, FarmRecordOf([](uint8_t* r) { std::memset(r + kFarmName.offset, 'A', 17); }), 1,
         [] { EXPECT_STREQ(GetFarmName(FarmOf(50)), "AAAAAAAAAAAAAAAA"); }},
        {"a farm name ending in a lead byte", 50,
         FarmRecordOf([](uint8_t* r) {
             // Fifteen letters and a two-byte character make 17 bytes. The limit of 16 would split
             // the character, so it is dropped whole and 15 letters remain.
             std::memset(r + kFarmName.offset, 'A', 15);
             r[kFarmName.offset + 15] = 0x83;
             r[kFarmName.offset + 16] = 0x41;
         }),
         1, [] { EXPECT_STREQ(GetFarmName(FarmOf(50)), "AAAAAAAAAAAAAAA"); }},
        {"a stallion station, location 13, scenery 14, a spot kind 13", 51,
         FarmRecordOf([](uint8_t* r) {
             // Four values that fit their bits but are not accepted. The import must still
             // succeed, with the suffix kind brought to 1 and the other three to 0.
             WriteField(r, kFarmSuffixKind, 4);
             WriteField(r, BitField(0, 4, 14, 4), 13);
             WriteField(r, BitField(4, 4, 9, 4), 14);
             WriteField(r, BitField(48, 2, 0, 4), 13);
         }),
         1,
         [] {
             const uint32_t farm = FarmOf(51);
             EXPECT_EQ(GetFarmSuffixKind(farm), 1u);
             EXPECT_EQ(GetFarmLocation(farm), 0u);
             EXPECT_EQ(GetFarmScenery(farm), 0u);
             EXPECT_EQ(GetFarmSpotFacility(farm, 0), 0u);
             EXPECT_EQ(GetFarmSpotFacility(farm, 1), 2u);  // the others as they came
             EXPECT_EQ(GetFarmOwner(farm), 51u);
         }},
        {"everything all ones but the family name", 48,
         [](Bytes& b) {
             // Sets every byte from the owner word to the end except the family name, without
             // which the body would be refused.
             std::memset(b.data() + kOwnerFileOwnerWord, 0xFF, kOwnerFileFamilyName - kOwnerFileOwnerWord);
             std::memset(b.data() + kOwnerFileGivenName, 0xFF, kOwnerFileSize - kOwnerFileGivenName);
             // The fill has made the manager id 0xFFFF, which is refused, so a usable id is put
             // back to let the other damage be tested.
             Put16(b, kOwnerFileManagerId, 4);
         },
         1,
         [] {
             EXPECT_STREQ(GetOwnerFamilyName(48), "佐藤");
             EXPECT_LE(std::strlen(GetOwnerGivenName(48)), 8u);
             EXPECT_LE(std::strlen(GetOwnerCrownNameText(48, 0)), 10u);
             EXPECT_STREQ(GetOwnerReading(48), "");
         }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Slot 48 (and the case's slot) hold an owner imported before.
        const Bytes fixture = FixtureBody();
        // Each case starts from free blocks and a fresh copy of the body, so neither the damage
        // nor the installed owners of one case reach the next.
        FreeFileBlocks();
        ASSERT_EQ(ImportOwnerFileRecord(48, fixture.data()), 1);
        Bytes body = fixture;
        c.damage(body);
        // Slots such as 47, 56 and 238 are outside the owner-file block, so for them the owner in
        // slot 48 is watched instead.
        const uint32_t watched = IsRivalOwnerFileSlot(c.slot) ? c.slot : 48;
        // Must come after the import into slot 48 and before the one under test, so that the
        // comparison starts from a real owner where slot 48 is watched.
        const Bytes before = SlotSnapshot(watched);
        EXPECT_EQ(ImportOwnerFileRecord(c.slot, body.data()), c.result);
        if (c.result == 0) {
            EXPECT_EQ(SlotSnapshot(watched), before);
        } else {
            c.check();
        }
    }
    // Slot 48 has just accepted the fixture in every case, so the refusal here is due to the null
    // body alone.
    EXPECT_EQ(ImportOwnerFileRecord(48, nullptr), 0);
}

}  // namespace
