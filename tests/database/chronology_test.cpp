// The chronology on the generated world: entries and their limits, milestones, the slots and
// extinct flags, the reset and the yearly sire-line check, the earnings record, and every writer
// with its longest arguments fitting its 66 bytes.
#include "database/chronology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/pedigrees.h"
#include "database/initial_world.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "support/chronology_log.h"
#include "support/framework_fixture.h"
#include "ui/message_engine.h"

namespace {

class ChronologyTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        AllocateAllTables();
        LoadInitialWorld();
        OpenMessageEngine(0x8000);
    }
};

std::string Repeat(const char* unit, uint32_t n)
{
    std::string s;
    for (uint32_t i = 0; i < n; ++i) s += unit;
    return s;
}

}  // namespace

TEST_F(ChronologyTest, EntriesKeepTheirOrderAndTheLastEightHundred)
{
    SetGameYearCounter(1234);
    SetCurrentPeriod(12);  // December
    for (uint32_t k = 0; k < 801; ++k) ASSERT_EQ(AddChronologyEntry(std::to_string(k).c_str(), k % 8), 1);
    EXPECT_EQ(CountChronologyEntries(), 800u);
    const ChronologyEntry* first = GetChronologyEntry(0);
    EXPECT_STREQ(GetChronologyEntryText(first), "1");
    EXPECT_STREQ(GetChronologyEntryText(GetChronologyEntry(799)), "800");
    EXPECT_EQ(GetChronologyEntryKind(GetChronologyEntry(799)), 0u);
    EXPECT_EQ(GetChronologyEntryKind(first), 1u);
    EXPECT_EQ(GetChronologyEntryYear(first), 234u);
    EXPECT_EQ(GetChronologyEntryMonth(first), 11u);
    EXPECT_EQ(first->bytes[1] & 0x40, 0x40) << "bit 14 of the date";
    EXPECT_EQ(GetChronologyEntry(800), first);
    EXPECT_EQ(GetChronologyEntry(65535), first);
}

TEST_F(ChronologyTest, TextsOfMoreThanSixtySixBytesAreDropped)
{
    EXPECT_EQ(AddChronologyEntry(Repeat("a", 67).c_str(), 0), 0);
    EXPECT_EQ(AddChronologyEntry(Repeat("ア", 33).c_str(), 0), 1);
    EXPECT_EQ(CountChronologyEntries(), 1u);
    // A writer whose text comes to 67 bytes writes nothing: 34036 holds 14 bytes of its own.
    EXPECT_EQ(AddChronologyMessage(34036, 0, Repeat("x", 53).c_str()), 0);
    EXPECT_EQ(AddChronologyMessage(34036, 0, Repeat("x", 52).c_str()), 1);
    EXPECT_EQ(CountChronologyEntries(), 2u);
    EXPECT_EQ(StrLen(GetChronologyEntryText(GetChronologyEntry(1))), 66u);
    // An entry read back stays within its 67 bytes even without a terminator.
    ChronologyEntry* e = reinterpret_cast<ChronologyEntry*>(g_Chronology.Data());
    std::fill(e->bytes + 2, e->bytes + 70, uint8_t('x'));
    EXPECT_EQ(std::string(GetChronologyEntryText(e)), std::string(67, 'x'));
}

TEST_F(ChronologyTest, MilestonesAndSlots)
{
    SetChronologyMilestoneDone(15);
    SetChronologyMilestoneDone(16);
    EXPECT_EQ(IsChronologyMilestoneDone(15), 1);
    EXPECT_EQ(IsChronologyMilestoneDone(16), 0);
    EXPECT_EQ(ReadUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset), 0x8000);

    // Sire line 57 is bit 4 of stallion slot 17's flag byte.
    ResetChronology();
    const uint8_t* flags17 = g_Chronology.Data() + kChronologyStallionSlotOffset + 17 * 16 + 15;
    const uint8_t before = *flags17;
    SetSireLineReportedExtinct(57);
    EXPECT_EQ(*flags17, before | 0x10);
    EXPECT_EQ(IsSireLineReportedExtinct(57), 1);
    EXPECT_EQ(IsSireLineReportedExtinct(100), 0);
    EXPECT_EQ(FindStallionSlot(), 0u) << "the extinct flags do not fill a slot";

    // Twenty stallions fill the slots; the 21st is not recorded.
    uint32_t recorded = 0;
    for (uint32_t s = 0; s < kStallionNone && recorded < 21; ++s) {
        if (IsStallionSlotFree(s)) continue;
        RecordStallion(s);
        EXPECT_EQ(IsStallionRecorded(s), recorded < 20 ? 1 : 0) << s;
        ++recorded;
    }
    EXPECT_EQ(AreStallionSlotsFull(), 1);
    EXPECT_EQ(FindStallionSlot(), kChronologyNotFound);
    EXPECT_EQ(IsSireLineReportedExtinct(57), 1);
    EXPECT_EQ(FindBroodmareSlot(), 0u);
    RecordBroodmare(3);
    EXPECT_EQ(IsBroodmareRecorded(3), 1);
    EXPECT_EQ(FindBroodmareSlot(), 1u);
}

// After a new game the lines without horses are already marked, so the first yearly check
// reports none of them; a line that loses its last horse later is reported once.
TEST_F(ChronologyTest, TheResetAndTheYearlyCheck)
{
    uint32_t counts[100];
    CountSireLineHorses(counts);
    for (uint32_t line = 0; line < 100; ++line)
        EXPECT_EQ(IsSireLineReportedExtinct(line), !IsSireLineUnused(line) && counts[line] == 0 ? 1 : 0) << line;
    CheckChronologySireLines();
    EXPECT_EQ(CountChronologyEntries(), 0u);

    // A used line with horses: take every one away.
    uint32_t line = 0;
    while (line < 100 && (IsSireLineUnused(line) || counts[line] == 0)) ++line;
    ASSERT_LT(line, 100u);
    for (uint32_t s = 0; s < kStallionNone; ++s)
        if (!IsStallionSlotFree(s) && GetStallionSireLine(s) == line) SetStallionAbilityIndex(s, 15160);
    for (uint32_t h = 0; h < 4500; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseSireLine(h) == line) SetRaceHorseSex(h, 1);
    for (uint32_t f = 0; f < kFoalNone; ++f)
        if (!IsFoalIdFree(f) && GetFoalSireLine(f) == line) SetFoalSex(f, 1);
    CountSireLineHorses(counts);
    ASSERT_EQ(counts[line], 0u);
    CheckChronologySireLines();
    CheckChronologySireLines();
    EXPECT_EQ(ChronologyTexts(), std::vector<std::string>{ChronologyText(34029, GetSireLineName(line))});
    EXPECT_EQ(IsSireLineReportedExtinct(line), 1);
}

// The record a new game starts with: 102,400, or the highest total of the world's domestic
// horses when one earned more, with that horse as its holder (the first of equal totals); the
// foreign horses of the detailed table do not count.
TEST_F(ChronologyTest, TheEarningsRecordStartsAboveEveryDomesticHorse)
{
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd; ++h)
        if (!IsRaceHorseSlotFree(h)) SetRaceHorseTotalEarnings(h, std::min(GetRaceHorseTotalEarnings(h), 90000u));
    uint32_t foreign = 0;
    while (!IsForeignHorseId(foreign) || IsRaceHorseSlotFree(foreign)) ++foreign;
    SetRaceHorseTotalEarnings(foreign, 900000);
    ResetChronology();
    EXPECT_EQ(GetEarningsRecord(), kChronologyStartingEarningsRecord);
    EXPECT_STREQ(GetEarningsRecordName(), "");

    // Four domestic horses in id order with these totals: the second holds the record.
    std::vector<uint32_t> horses;
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd && horses.size() < 4; ++h)
        if (!IsRaceHorseSlotFree(h)) horses.push_back(h);
    ASSERT_EQ(horses.size(), 4u);
    const uint32_t totals[4] = {120000, 150000, 150000, 102400};
    for (size_t k = 0; k < 4; ++k) SetRaceHorseTotalEarnings(horses[k], totals[k]);
    ResetChronology();
    EXPECT_EQ(GetEarningsRecord(), 150000u);
    EXPECT_STREQ(GetEarningsRecordName(), GetRaceHorseName(horses[1], 0));
    EXPECT_EQ(CountChronologyEntries(), 0u);
    // Its own next prize is no new record; a horse that passes it is.
    SetRaceHorseTotalEarnings(horses[1], 150500);
    UpdateChronologyEarningsRecord(horses[1]);
    EXPECT_EQ(CountChronologyEntries(), 0u);
    SetRaceHorseTotalEarnings(horses[2], 151000);
    UpdateChronologyEarningsRecord(horses[2]);
    EXPECT_EQ(CountChronologyEntries(), 1u);
    EXPECT_STREQ(GetEarningsRecordName(), GetRaceHorseName(horses[2], 0));
}

TEST_F(ChronologyTest, TheEarningsRecord)
{
    const uint32_t horse = 7;
    ASSERT_FALSE(IsRaceHorseSlotFree(horse));
    SetEarningsRecord(kChronologyStartingEarningsRecord);
    SetRaceHorseTotalEarnings(horse, 102400);
    UpdateChronologyEarningsRecord(horse);
    EXPECT_EQ(CountChronologyEntries(), 0u) << "not above the record";
    SetRaceHorseTotalEarnings(horse, 200000);
    UpdateChronologyEarningsRecord(horse);
    SetRaceHorseTotalEarnings(horse, 300000);
    UpdateChronologyEarningsRecord(horse);
    EXPECT_EQ(GetEarningsRecord(), 300000u);
    EXPECT_STREQ(GetEarningsRecordName(), GetRaceHorseName(horse, 0));
    EXPECT_EQ(CountChronologyEntries(), 1u) << "the same holder is written once";
    SetRaceHorseTotalEarnings(3000, 900000);
    UpdateChronologyEarningsRecord(3000);
    EXPECT_EQ(GetEarningsRecord(), 300000u) << "foreign horses do not count";
    // A name code without its terminator reads within its 15 codes and 19 bytes.
    std::fill(g_Chronology.Data() + kChronologyEarningsNameOffset, g_Chronology.Data() + kChronologyEarningsNameOffset + 20, 1);
    EXPECT_EQ(std::string(GetEarningsRecordName()), Repeat("ァ", 9));
}

// Every writer with the longest arguments the game gives it: the text fits and is written.
TEST_F(ChronologyTest, EveryWriterFitsWithItsLongestArguments)
{
    // The longest names: 18 bytes for race horses, 28 for stallions and broodmares and sire
    // lines, 16 for persons, farms and clubs.
    const uint32_t horse = 7, stallion = 0, jockey = 0, line = 0;
    uint32_t foal = 0, mare = 0;
    while (IsFoalIdFree(foal)) ++foal;
    while (IsBroodmareSlotFree(mare) || mare == GetFoalDam(foal)) ++mare;
    ASSERT_FALSE(IsStallionSlotFree(stallion));
    SetRaceHorseOwner(horse, kPlayerOwner);
    for (uint32_t owner : {5u, kPlayerClubOwner}) {
        ASSERT_EQ(SetOwnerFamilyName(owner, "長谷川原"), 1);
        ASSERT_EQ(SetOwnerGivenName(owner, "源五郎丸"), 1);
        ASSERT_EQ(SetOwnerCompanyName(owner, owner == 5 ? "" : "株式会社長谷川原"), 1);
    }
    ASSERT_EQ(SetFarmName(kPlayerFarm, "長谷川原源五郎丸"), 1);
    ASSERT_EQ(SetFarmSuffixKind(kPlayerFarm, 2), 1);
    ASSERT_EQ(SetJockeyFamilyName(jockey, "長谷川原"), 1);
    ASSERT_EQ(SetJockeyGivenName(jockey, "源五郎丸"), 1);
    // The longest track and short race names of the calendar.
    uint32_t race = 0, longest = 0;
    for (uint32_t r = 0; r < kRaceCount; ++r) {
        const uint32_t n = StrLen(GetTrackName(GetRaceTrack(r))) + StrLen(GetRaceShortName(r));
        if (n > longest) longest = n, race = r;
    }
    uint32_t recordRace = 0;  // record times are run on the central tracks
    for (uint32_t r = 0; r < kRaceCount; ++r)
        if (GetRaceTrack(r) < 10 && StrLen(GetTrackName(GetRaceTrack(r))) >= StrLen(GetTrackName(GetRaceTrack(recordRace))))
            recordRace = r;
    const char* title = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮ";  // 28 bytes
    const std::string name28 = Repeat("ア", 14);
    // The names of the horses come from their name words; the writers read them as they are.
    struct Writer {
        uint32_t message;
        std::function<void()> write;
    };
    const Writer writers[] = {
        {34000, [] { AddChronologyG1Flag(); }},
        {34001, [] { AddChronologyOverseasG1Flag(); }},
        {34002, [] { AddChronologyRegionalFlags(); }},
        {34003, [] { AddChronologyHundredthWin(); }},
        {34004, [] { AddChronologyThousandthWin(99); }},
        {34005, [&] { AddChronologyBigPayout(race, 99990); }},
        {34006, [&] { AddChronologyFirstWin(horse); }},
        {34007, [&] { AddChronologyFirstG1Win(horse); }},
        {34008, [&] { AddChronologyFirstOverseasGradedWin(horse); }},
        {34009, [&] { AddChronologyTripleCrown(horse); }},
        {34010, [&] { AddChronologyFilliesTripleCrown(horse); }},
        {34011, [&] { AddChronologyUsTripleCrown(horse); }},
        {34012, [&] { AddChronologyEuropeanTripleCrown(horse); }},
        {34013, [&] { AddChronologyEventCrown(horse); }},
        {34014, [&] { AddChronologyGreatBroodmare(mare); }},
        {34015, [&] { AddChronologyEarningsRecord(horse); }},
        {34016, [&] { AddChronologyRecordTime(horse, recordRace, 5999); }},
        {34017, [&] { AddChronologyTopTenHorse(horse); }},
        {34018, [&] { AddChronologyClubTopTenHorse(horse); }},
        {34020, [] { AddChronologyWhiteFoal(); }},
        {34021, [] { AddChronologyFirstFoal(); }},
        {34022, [] { AddChronologyTopTenBreeder(); }},
        {34023, [&] { AddChronologyAwardStallion(stallion); }},
        {34024, [&] { AddChronologyAwardHorse(horse); }},
        {34025, [&] { AddChronologyHallOfFame(horse, title); }},
        {34026, [&] { AddChronologySonsAtStud(stallion); }},
        {34027, [&] { AddChronologyJockeyWins(jockey, 65535); }},
        {34028, [&] { AddChronologySireLineFounded(stallion); }},
        {34029, [&] { AddChronologySireLineExtinct(line); }},
        {34030, [] { AddChronologyMoneyMilestone(); }},
        {34031, [] { AddChronologyMoneyAbove10000000(); }},
        {34032, [] { AddChronologyFameAbove5000(); }},
        {34033, [] { AddChronologyFameAbove10000(); }},
        {34034, [] { AddChronologyFameAbove30000(); }},
        {34035, [] { AddChronologyClubFounded(); }},
        {34036, [] { AddChronologyAcquaintance(5); }},
        {34037, [] { AddChronologyFriendship50(5); }},
        {34038, [] { AddChronologyFriendship100(5); }},
        {34039, [&] { AddChronologyFoalSale(foal, 9999999); }},
        {34040, [&] { AddChronologyBroodmareSale(mare, 9999999); }},
        {34041, [&] { AddChronologyFoalSold(foal, 9999999, 5); }},
        {34042, [&] { AddChronologyBroodmareBought(mare, 9999999, kPlayerFarm); }},
        {34043, [] { AddChronologyFarmFounded(); }},
        {34044, [] { AddChronologyFacilityBuilt("長谷川原源五郎丸"); }},
        {34045, [] { AddChronologyFacilityExtended("長谷川原源五郎丸"); }},
    };
    ASSERT_EQ(std::size(writers), 45u);
    // The names the writers read, made as long as they can be: 18 bytes for the race horse, 28
    // for the stallion and the broodmare, 22 for the young horse (its dam's 18 and a number).
    const uint16_t nine = AddUserName("アアアアアアアアア"), five = AddUserName("イイイイイ");
    ASSERT_EQ(SetRaceHorseNamePart(horse, 0, nine) && SetRaceHorseNamePart(horse, 1, 0xFFFF), 1);
    ASSERT_EQ(SetPedigreeNamePart(GetStallionPedigree(stallion), 0, nine) &&
                  SetPedigreeNamePart(GetStallionPedigree(stallion), 1, five),
              1);
    ASSERT_EQ(SetPedigreeNamePart(GetBroodmarePedigree(GetFoalDam(foal)), 0, nine) &&
                  SetPedigreeNamePart(GetBroodmarePedigree(GetFoalDam(foal)), 1, 0xFFFF),
              1);
    ASSERT_EQ(SetPedigreeNamePart(GetBroodmarePedigree(mare), 0, nine) &&
                  SetPedigreeNamePart(GetBroodmarePedigree(mare), 1, five),
              1);
    SetSireLineName(line, name28.c_str());
    EXPECT_EQ(StrLen(GetRaceHorseName(horse, 0)), 18u);
    EXPECT_EQ(StrLen(GetStallionNameInForm(stallion, 0)), 28u);
    EXPECT_EQ(StrLen(GetBroodmareNameForm(mare, 0)), 28u);
    EXPECT_EQ(StrLen(GetFoalDisplayName(foal)), 22u);
    EXPECT_EQ(StrLen(GetSireLineName(line)), 28u);

    for (const Writer& w : writers) {
        SCOPED_TRACE(w.message);
        ResetChronology();
        EXPECT_FALSE(std::string(GetMessageText(w.message)).empty());
        w.write();
        ASSERT_EQ(CountChronologyEntries(), 1u);
        const ChronologyEntry* e = GetChronologyEntry(0);
        EXPECT_LE(StrLen(GetChronologyEntryText(e)), 66u);
    }
    // The player's farm is named with its suffix, as at its founding.
    ResetChronology();
    AddChronologyFirstFoal();
    EXPECT_EQ(std::string(GetChronologyEntryText(GetChronologyEntry(0))),
              ChronologyText(34021, GetFarmNameWithShortSuffix(kPlayerFarm)));
    EXPECT_NE(std::string(GetFarmNameWithShortSuffix(kPlayerFarm)), GetFarmName(kPlayerFarm));
    // The first win is the owner's, won with the horse: the horse is not its subject.
    ResetChronology();
    AddChronologyFirstWin(horse);
    EXPECT_EQ(std::string(GetChronologyEntryText(GetChronologyEntry(0))),
              std::string(GetRaceHorseName(horse, 0)) + "で馬主として初めての勝利を挙げた");
    // The kinds: the player's horse 1, another's earnings record 2, a jockey 3.
    ResetChronology();
    AddChronologyEarningsRecord(horse);
    SetRaceHorseOwner(horse, 5);
    AddChronologyEarningsRecord(horse);
    AddChronologyJockeyWins(jockey, 200);
    AddChronologyMoneyMilestone();
    EXPECT_EQ(GetChronologyEntryKind(GetChronologyEntry(0)), 1u);
    EXPECT_EQ(GetChronologyEntryKind(GetChronologyEntry(1)), 2u);
    EXPECT_EQ(GetChronologyEntryKind(GetChronologyEntry(2)), 3u);
    EXPECT_EQ(GetChronologyEntryKind(GetChronologyEntry(3)), 0u);
    EXPECT_EQ(std::string(GetChronologyEntryText(GetChronologyEntry(1))),
              ChronologyText(34015, "長谷川原源五郎丸氏", GetRaceHorseName(horse, 0)));
}
