// The race entry table over a small calendar of this week's races: the slot arithmetic and its
// read-backs, places checked against each race's field size, the swap-with-last removal, the
// none slot that nothing writes and that reads as an empty list, the booked jockey of a horse's
// next race; and the declared counts with their limits, an invalid code and the recount.
#include "database/race_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/result_archive_fixture.h"
#include "framework/memory_block.h"

namespace {

class RaceEntries : public ResultArchiveTest {
protected:
    enum : uint32_t {
        kTwelve = 300,     // Kanto, this week's Saturday race 3: a field of 12
        kEighteen = 301,   // Kansai, this week's Sunday race 10: a field of 18
        kAmerican = 302,   // this week's American race 14: a field of 14
        kNextWeek = 400,   // Kanto, next week's Saturday race 3
    };
    static constexpr uint32_t kWeek = 20;

    void AddRaces() override
    {
        twelve = AddRace(kTwelve, kRaceKindKanto, kWeek, 0, 3);
        eighteen = AddRace(kEighteen, kRaceKindKansai, kWeek, 1, 10);
        calendar.races.Set(kEighteen, kRaceFieldSizeCode, 3);
        american = AddRace(kAmerican, kRaceKindAmerican, kWeek, 0, 14);
        calendar.races.Set(kAmerican, kRaceFieldSizeCode, 1);
        nextWeek = AddRace(kNextWeek, kRaceKindKanto, kWeek + 1, 0, 3);
    }
    void SetUp() override
    {
        ResultArchiveTest::SetUp();
        SetCurrentPeriod(kWeek / 4);
        SetCurrentWeek(kWeek % 4);
        ClearRaceEntries();
        ClearRaceDeclaredCounts();
    }

    static std::vector<uint32_t> Horses(uint32_t slot)
    {
        uint16_t horses[kRaceEntryPlaces];
        const uint32_t n = GetRaceEntryList(slot, horses, nullptr);
        return std::vector<uint32_t>(horses, horses + n);
    }
    static std::vector<uint32_t> Jockeys(uint32_t slot)
    {
        uint16_t jockeys[kRaceEntryPlaces];
        const uint32_t n = GetRaceEntryList(slot, nullptr, jockeys);
        return std::vector<uint32_t>(jockeys, jockeys + n);
    }
    static uint8_t* NoneRecord() { return g_RaceEntries.Data() + kRaceEntrySlotNone * kRaceEntryRecordSize; }

    uint16_t twelve = 0, eighteen = 0, american = 0, nextWeek = 0;
};

TEST_F(RaceEntries, SlotsOfKindDayAndNumberAndTheirReadBacks)
{
    struct Case {
        uint32_t kind, day, number, slot;
    } cases[] = {
        {1, 1, 10, 43}, {4, 0, 14, 95}, {5, 0, 0, 96}, {0, 0, 11, 97}, {0, 0, 0, 0},   {2, 1, 10, 65},
        {3, 0, 0, 66},  {3, 0, 15, 97}, {4, 0, 0, 81}, {5, 0, 1, 97},  {6, 0, 0, 97},  {0, 2, 0, 97},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeRaceEntrySlot(c.kind, c.day, c.number), c.slot) << c.kind << " " << c.day << " " << c.number;
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) {
        EXPECT_TRUE(IsRaceEntrySlot(slot));
        EXPECT_EQ(MakeRaceEntrySlot(GetEntrySlotKind(slot), GetEntrySlotDay(slot), GetEntrySlotNumber(slot)), slot);
    }
    EXPECT_FALSE(IsRaceEntrySlot(97));
    // A race's slot, this week's only with the flag; the slot's race read back.
    const uint32_t slot = GetRaceEntrySlot(eighteen, 1);
    EXPECT_EQ(slot, 43u);
    EXPECT_EQ(GetEntrySlotRaceCode(slot), eighteen);
    EXPECT_EQ(GetEntrySlotRaceId(slot), kEighteen);
    EXPECT_EQ(GetRaceEntrySlot(nextWeek, 1), 97u);
    EXPECT_EQ(GetRaceEntrySlot(nextWeek, 0), 3u);
    EXPECT_EQ(GetEntrySlotRaceCode(97), kRaceCodeNone);
    EXPECT_EQ(GetEntrySlotRaceId(97), kRaceIdNone);
}

TEST_F(RaceEntries, TheCapacityIsTheFieldSizeOfTheRaceHeldThisWeek)
{
    EXPECT_EQ(GetRaceEntryCapacity(GetRaceEntrySlot(twelve, 1)), 12u);
    EXPECT_EQ(GetRaceEntryCapacity(GetRaceEntrySlot(eighteen, 1)), 18u);
    EXPECT_EQ(GetRaceEntryCapacity(GetRaceEntrySlot(american, 1)), 14u);
    // No regional race this week, and the none slot: no room at all.
    EXPECT_EQ(GetRaceEntryCapacity(96), 0u);
    EXPECT_EQ(GetRaceEntryCapacity(97), 0u);
    EXPECT_EQ(GetRaceEntryCapacity(500), 0u);
}

TEST_F(RaceEntries, ATwelveRunnerRaceRefusesAThirteenth)
{
    const uint32_t slot = GetRaceEntrySlot(twelve, 1);
    for (uint32_t n = 0; n < 12; ++n) EXPECT_EQ(AddRaceEntryHorse(slot, 100 + n, n), n);
    EXPECT_EQ(AddRaceEntryHorse(slot, 200, 5), kRaceEntryRefused);
    EXPECT_EQ(GetRaceEntryHorse(slot, 11), 111u);
    EXPECT_EQ(GetRaceEntryHorse(slot, 12), 10000u);
    EXPECT_EQ(GetRaceEntryJockey(slot, 12), 400u);
    EXPECT_EQ(FindRaceEntryHorse(slot, 200), 12u);
    SetRaceEntryJockey(slot, 12, 7);  // beyond the capacity: ignored
    EXPECT_EQ(ReadUnaligned<uint16_t>(g_RaceEntries.Data(), slot * kRaceEntryRecordSize + 2 * (18 + 12)), 400);
    SetRaceEntryJockey(slot, 4, 77);
    EXPECT_EQ(GetRaceEntryJockey(slot, 4), 77u);
    EXPECT_EQ(FindRaceEntryHorse(slot, 104), 4u);
    EXPECT_EQ(GetRaceEntryList(slot, nullptr, nullptr), 12u);
}

TEST_F(RaceEntries, AFullSlotHasNoEndMarkAndCopiesAllEighteen)
{
    const uint32_t slot = GetRaceEntrySlot(eighteen, 1);
    for (uint32_t n = 0; n < 18; ++n) AddRaceEntryHorse(slot, 1000 + n, 300 + n);
    EXPECT_EQ(AddRaceEntryHorse(slot, 2000, 1), kRaceEntryRefused);
    uint16_t horses[18], jockeys[18];
    EXPECT_EQ(GetRaceEntryList(slot, horses, jockeys), 18u);
    EXPECT_EQ(horses[17], 1017);
    EXPECT_EQ(jockeys[17], 317);
}

TEST_F(RaceEntries, RemovingARunnerMovesTheLastIntoItsPlace)
{
    const uint32_t slot = GetRaceEntrySlot(american, 1);
    for (uint32_t n = 0; n < 5; ++n) AddRaceEntryHorse(slot, n, 10 + n);
    RemoveRaceEntryHorse(slot, 2);
    EXPECT_EQ(Horses(slot), (std::vector<uint32_t>{0, 1, 4, 3}));
    EXPECT_EQ(Jockeys(slot), (std::vector<uint32_t>{10, 11, 14, 13}));
    uint16_t horses[18] = {}, jockeys[18] = {};
    GetRaceEntryList(slot, horses, jockeys);
    EXPECT_EQ(horses[4], 10000);  // the end mark is copied too
    EXPECT_EQ(jockeys[4], 400);
    RemoveRaceEntryHorse(slot, 9);  // not entered
    EXPECT_EQ(Horses(slot), (std::vector<uint32_t>{0, 1, 4, 3}));
    RemoveRaceEntryHorse(slot, 3);  // the last runner
    EXPECT_EQ(Horses(slot), (std::vector<uint32_t>{0, 1, 4}));
}

TEST_F(RaceEntries, TheNoneSlotIsNeverWrittenAndReadsEmpty)
{
    // Whatever the none record holds, it reads as an empty list and nothing writes it.
    std::memset(NoneRecord(), 0x11, kRaceEntryRecordSize);
    const std::vector<uint8_t> before(NoneRecord(), NoneRecord() + kRaceEntryRecordSize);
    EXPECT_EQ(AddRaceEntryHorse(97, 5, 5), kRaceEntryRefused);
    EXPECT_EQ(AddRaceEntryHorse(96, 5, 5), kRaceEntryRefused);  // no regional race this week
    SetRaceEntryJockey(97, 0, 3);
    RemoveRaceEntryHorse(97, 0x1111);
    ClearRaceEntrySlot(97);
    ClearRaceEntries();
    EXPECT_EQ(std::vector<uint8_t>(NoneRecord(), NoneRecord() + kRaceEntryRecordSize), before);
    uint16_t horses[18] = {1, 2}, jockeys[18] = {1, 2};
    EXPECT_EQ(GetRaceEntryList(97, horses, jockeys), 0u);
    EXPECT_EQ(horses[0], 10000);
    EXPECT_EQ(jockeys[0], 400);
    EXPECT_EQ(GetRaceEntryHorse(97, 0), 10000u);
    EXPECT_EQ(GetRaceEntryJockey(97, 0), 400u);
    EXPECT_EQ(FindRaceEntryHorse(97, 0x1111), 0u);
}

TEST_F(RaceEntries, ClearingEmptiesEverySlot)
{
    AddRaceEntryHorse(GetRaceEntrySlot(twelve, 1), 1, 1);
    AddRaceEntryHorse(GetRaceEntrySlot(eighteen, 1), 2, 2);
    ClearRaceEntrySlot(GetRaceEntrySlot(twelve, 1));
    EXPECT_EQ(GetRaceEntryList(GetRaceEntrySlot(twelve, 1), nullptr, nullptr), 0u);
    EXPECT_EQ(GetRaceEntryList(GetRaceEntrySlot(eighteen, 1), nullptr, nullptr), 1u);
    ClearRaceEntries();
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot)
        for (uint32_t place = 0; place < kRaceEntryPlaces; ++place) {
            const uint8_t* r = g_RaceEntries.Data() + slot * kRaceEntryRecordSize;
            ASSERT_EQ(ReadUnaligned<uint16_t>(r, 2 * place), 10000);
            ASSERT_EQ(ReadUnaligned<uint16_t>(r, 2 * (18 + place)), 400);
        }
}

TEST_F(RaceEntries, TheJockeyOfTheHorsesNextRaceOfThisWeek)
{
    for (uint32_t h : {10u, 11u, 12u}) MakeHorse(h, 4);
    const uint32_t slot = GetRaceEntrySlot(twelve, 1);
    SetRaceHorseNextRace(10, twelve, 1);
    AddRaceEntryHorse(slot, 10, 250);
    // Next week's race: 400 even though the horse stands in this week's slot.
    SetRaceHorseNextRace(11, nextWeek, 0);
    AddRaceEntryHorse(slot, 11, 251);
    // This week's race, but not among its runners.
    SetRaceHorseNextRace(12, twelve, 1);
    EXPECT_EQ(GetEnteredHorseJockey(10), 250u);
    EXPECT_EQ(GetEnteredHorseJockey(11), 400u);
    EXPECT_EQ(GetEnteredHorseJockey(12), 400u);
    EXPECT_EQ(GetEnteredHorseJockey(10000), 400u);
}

TEST_F(RaceEntries, DeclaredCountsStayWithin0And10000AndAnInvalidCodeNamesNone)
{
    EXPECT_EQ(ResultIndex(MakeRaceCode(12, 3, 0, kRaceKindRegional, 0, 3)), 5043u);
    EXPECT_EQ(ResultIndex(MakeRaceCode(12, 3, 0, kRaceKindEuropean, 14, 3)), 4991u);
    EXPECT_EQ(ResultIndex(kRaceCodeNone), 5044u);
    EXPECT_EQ(DecRaceDeclaredCount(twelve), 0u);
    EXPECT_EQ(IncRaceDeclaredCount(twelve), 1u);
    SetRaceDeclaredCount(twelve, 20000);
    EXPECT_EQ(GetRaceDeclaredCount(twelve), 10000u);
    EXPECT_EQ(IncRaceDeclaredCount(twelve), 10000u);
    EXPECT_EQ(DecRaceDeclaredCount(twelve), 9999u);
    // The age field does not matter: the same occurrence.
    uint16_t older = twelve;
    SetRaceCodeAge(older, 6);
    EXPECT_EQ(GetRaceDeclaredCount(older), 9999u);
    // An invalid code reads 0 and writes nothing, not even the year's last occurrence.
    const uint16_t last = MakeRaceCode(12, 3, 0, kRaceKindRegional, 0, 3);
    SetRaceDeclaredCount(last, 7);
    for (uint16_t bad : {kRaceCodeNone, MakeRestRaceCode(4), uint16_t(0xE000)}) {
        ASSERT_EQ(ResultIndex(bad), 5044u);
        SetRaceDeclaredCount(bad, 3);
        EXPECT_EQ(IncRaceDeclaredCount(bad), 0u);
        EXPECT_EQ(DecRaceDeclaredCount(bad), 0u);
        EXPECT_EQ(GetRaceDeclaredCount(bad), 0u);
    }
    EXPECT_EQ(GetRaceDeclaredCount(last), 7u);
    ClearRaceDeclaredCounts();
    EXPECT_EQ(GetRaceDeclaredCount(twelve), 0u);
    EXPECT_EQ(GetRaceDeclaredCount(last), 0u);
}

// Over every code: a valid one names an occurrence of the year whatever its age field, an
// invalid one none, and every occurrence is named.
TEST_F(RaceEntries, EveryCodeNamesItsOccurrenceOrNone)
{
    std::vector<bool> named(kRaceOccurrences, false);
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        const uint16_t code = uint16_t(c);
        const uint32_t k = ResultIndex(code);
        if (!IsRaceCodeValid(code)) {
            ASSERT_EQ(k, kRaceOccurrences) << std::hex << c;
            continue;
        }
        ASSERT_LT(k, kRaceOccurrences) << std::hex << c;
        ASSERT_EQ(k, ResultIndex(ClearRaceCodeAge(code))) << std::hex << c;
        named[k] = true;
    }
    EXPECT_EQ(std::count(named.begin(), named.end(), true), ptrdiff_t(kRaceOccurrences));
}

TEST_F(RaceEntries, TheRecountCountsTheHorsesThatAreNotRetired)
{
    for (uint32_t h = 0; h < 7; ++h) MakeHorse(h, 4);
    for (uint32_t h = 0; h < 3; ++h) SetRaceHorseNextRace(h, nextWeek, 0);
    SetRaceHorseNextRace(3, g2, 0);
    SetRaceHorseNextRace(5000, nextWeek, 0);  // a short-table horse counts too
    SetRaceHorseRetireState(4, 1);
    SetRaceHorseNextRace(4, nextWeek, 0);  // retired: not counted
    SetRaceHorseRetireState(5, 2);
    SetRaceHorseNextRace(5, nextWeek, 0);  // retiring, still racing: counted
    SetRaceHorseNextRace(6, MakeRestRaceCode(3), 0);  // a rest counts for no race
    // The counts lost: the recount of some occurrences rebuilds their counts alone, that of all
    // of them every count.
    SetRaceDeclaredCount(nextWeek, 900);
    SetRaceDeclaredCount(g2, 0);
    SetRaceDeclaredCount(twelve, 5);
    const uint16_t some[] = {nextWeek, kRaceCodeNone, twelve};
    RecountRaceDeclaredCounts(some, 3);
    EXPECT_EQ(GetRaceDeclaredCount(nextWeek), 5u);
    EXPECT_EQ(GetRaceDeclaredCount(twelve), 0u);
    EXPECT_EQ(GetRaceDeclaredCount(g2), 0u);
    RecountRaceDeclaredCounts();
    EXPECT_EQ(GetRaceDeclaredCount(nextWeek), 5u);
    EXPECT_EQ(GetRaceDeclaredCount(g2), 1u);
    EXPECT_EQ(GetRaceDeclaredCount(twelve), 0u);
}

}  // namespace
