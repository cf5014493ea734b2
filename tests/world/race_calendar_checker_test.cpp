// The race calendar the build generated, held to every rule of the calendar checks through the
// game's own loader and plan; and the checks themselves, trusted because each one fails on a
// calendar with its fault planted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "support/file_bytes.h"
#include "support/race_calendar_fixture.h"
#include "world/race_calendar_checks.h"

namespace {

using Bytes = std::vector<uint8_t>;

const CalendarFacts& WorldCalendarFacts()
{
    static const CalendarFacts facts = ReadCalendarFacts(FURLONGA_WORLD_DATA);
    return facts;
}

Bytes BuiltCalendar()
{
    return ReadFileBytes(std::filesystem::path(FURLONGA_GAME_DIR) / kRaceCalendarFileName);
}

std::string CalendarSjis(const char* utf8) { return world::ToShiftJis(utf8, 64, world::SourceLine{"test", 0, {}}); }

// The calendar's fields in the file, through the game's layouts.
uint8_t* RaceRecordIn(Bytes& file, uint32_t id)
{
    return file.data() + RaceCalendarPieceOffset(kPieceRaces) + id * kRaceRecordSize;
}
uint8_t* OpenEntryIn(Bytes& file, uint32_t kind, uint32_t week, uint32_t day, uint32_t number)
{
    return file.data() + RaceCalendarPieceOffset(kPieceOpenings) + week * kOpenRecordSize +
           OpenEntryIndex(kind, day, number) * 2;
}
uint32_t OpenedIn(Bytes& file, uint32_t kind, uint32_t week, uint32_t day, uint32_t number)
{
    return ReadWord(OpenEntryIn(file, kind, week, day, number), 2);
}

class RaceCalendarChecks : public RaceCalendarTest {
protected:
    // Loads the calendar from the bytes through the game's loader and checks it.
    std::vector<CalendarFault> Check(const Bytes& file)
    {
        PutCalendarFile(file);
        AllocRaceTables();
        return CheckRaceCalendar(WorldCalendarFacts());
    }
};

TEST_F(RaceCalendarChecks, TheBuiltCalendarKeepsEveryRule)
{
    const Bytes file = BuiltCalendar();
    ASSERT_EQ(file.size(), kRaceCalendarFileSize);
    const std::vector<CalendarFault> faults = Check(file);
    for (const CalendarFault& f : faults) ADD_FAILURE() << f.Text();
    EXPECT_TRUE(faults.empty());
}

TEST_F(RaceCalendarChecks, TheGameFindsItsRacesInTheBuiltCalendar)
{
    ASSERT_TRUE(Check(BuiltCalendar()).empty());
    EXPECT_EQ(QueryPlanRaces(0, nullptr, nullptr), 678u);
    EXPECT_EQ(GetRaceName(1123), CalendarSjis("有馬記念"));
    EXPECT_EQ(GetRaceName(828), CalendarSjis("宝塚記念"));
    EXPECT_EQ(RaceCodeToIndex(0xCE60), 1123);
    EXPECT_EQ(GetGradedRaceId(0), 1590);
    EXPECT_EQ(GetRaceShortName(395), CalendarSjis("ＢＣクラシック"));
}

// The race's short name made the text, written after the last of the name texts.
void SetShortNameIn(Bytes& f, uint32_t race, const std::string& text)
{
    uint8_t* texts = f.data() + RaceCalendarPieceOffset(kPieceNameTexts);
    uint32_t end = kRaceNameTextSize;
    while (end > 0 && texts[end - 1] == 0) --end;
    std::memcpy(texts + end + 1, text.c_str(), text.size() + 1);
    const uint32_t slot = ReadField(RaceRecordIn(f, race), kRaceNameSlot);
    WriteField(f.data() + RaceCalendarPieceOffset(kPieceNameSlots) + slot * kRaceNameSlotSize, kNameSlotShortOffset, end + 1);
}

// One fault planted into the built calendar, and the check that must report it with its race or
// slot.
struct PlantedCalendarFault {
    const char* what;
    const char* check;
    // Plants the fault; returns the race (or 0xFFFF) and the slot's code (or 0xFFFF) reported.
    std::function<std::pair<uint32_t, uint32_t>(Bytes&)> plant;
};

const PlantedCalendarFault kPlantedCalendarFaults[] = {
    {"a graded race in two slots", "graded race in one slot",
     [](Bytes& f) {
         WriteWord(OpenEntryIn(f, kRaceKindKanto, 0, 0, 0), 2, 1123);
         return std::pair<uint32_t, uint32_t>{1123, 0xCE60};
     }},
    {"a GI too many", "central GIs are the big races",
     [](Bytes& f) {
         const uint32_t id = OpenedIn(f, kRaceKindKanto, 0, 1, 9);  // the first Sunday's main race
         WriteField(RaceRecordIn(f, id), kRaceClass, 10);
         return std::pair<uint32_t, uint32_t>{id, SlotRaceCode(kRaceKindKanto, 0, 0, 1, 9)};
     }},
    {"a trial after its target", "trial before its target",
     [](Bytes& f) {
         WriteField(RaceRecordIn(f, 751), kRaceTrialTarget, 1);  // the Derby, after the trial's target 654
         return std::pair<uint32_t, uint32_t>{751, 0x5660};
     }},
    {"a short name of 15 bytes", "short name of at most 14 bytes",
     [](Bytes& f) {
         SetShortNameIn(f, 1123, CalendarSjis("ＡＢＣＤＥＦＧ") + "H");
         return std::pair<uint32_t, uint32_t>{1123, 0xCE60};
     }},
    {"a short name cut inside a word", "short name of whole words",
     [](Bytes& f) {
         SetShortNameIn(f, 1059, CalendarSjis("ジャパンカッ"));  // of ジャパンカップ
         return std::pair<uint32_t, uint32_t>{1059, 0xBE60};
     }},
    {"a local-circuit week without its Saturday race 0", "kind-2 week and its Saturday race 0",
     [](Bytes& f) {
         WriteWord(OpenEntryIn(f, kRaceKindLocal, 31, 0, 0), 2, kRaceIdNone);
         return std::pair<uint32_t, uint32_t>{0xFFFF, SlotRaceCode(kRaceKindLocal, 7, 3, 0, 0)};
     }},
    {"a gap in an overseas week", "overseas races from number 0 without a gap",
     [](Bytes& f) {
         WriteWord(OpenEntryIn(f, kRaceKindAmerican, 44, 0, 2), 2, kRaceIdNone);
         return std::pair<uint32_t, uint32_t>{OpenedIn(f, kRaceKindAmerican, 44, 0, 3),
                                              SlotRaceCode(kRaceKindAmerican, 11, 0, 0, 3)};
     }},
    {"a 40th regional race", "39 regional races",
     [](Bytes& f) {
         // An unused record made a regional GIII of the first week, which has none.
         uint32_t id = 1;
         while (ReadField(RaceRecordIn(f, id), kRaceRecordCode) != 0xFFFF) ++id;
         uint8_t* record = RaceRecordIn(f, id);
         std::memcpy(record, RaceRecordIn(f, 1243), kRaceRecordSize);
         WriteField(record, kRaceClass, 8);
         WriteField(record, kRaceRecordCode, SlotRaceCode(kRaceKindRegional, 0, 0, 0, 0));
         WriteWord(OpenEntryIn(f, kRaceKindRegional, 0, 0, 0), 2, id);
         // The 40th in the year's order is the last week's.
         return std::pair<uint32_t, uint32_t>{OpenedIn(f, kRaceKindRegional, 51, 0, 0),
                                              SlotRaceCode(kRaceKindRegional, 12, 3, 0, 0)};
     }},
    {"Kanto's three-year-olds' newcomers before its first debut week", "newcomer race of its season",
     [](Bytes& f) {
         const uint32_t id = OpenedIn(f, kRaceKindKanto, 28, 0, 1);
         WriteWord(OpenEntryIn(f, kRaceKindKanto, 24, 0, 1), 2, id);
         return std::pair<uint32_t, uint32_t>{id, SlotRaceCode(kRaceKindKanto, 6, 0, 0, 1)};
     }},
    {"a central track in a rest week of the local circuit", "kind-2 rest week without a track",
     [](Bytes& f) {
         f[RaceCalendarPieceOffset(kPieceOpenings) + kVenueOffset + 2 * kOpenWeeks + 0] = 1;
         return std::pair<uint32_t, uint32_t>{0xFFFF, SlotRaceCode(kRaceKindLocal, 0, 0, 0, 0)};
     }},
};

TEST_F(RaceCalendarChecks, EachPlantedFaultIsReportedWithItsRaceAndCheck)
{
    const Bytes built = BuiltCalendar();
    ASSERT_EQ(built.size(), kRaceCalendarFileSize);
    for (const PlantedCalendarFault& p : kPlantedCalendarFaults) {
        SCOPED_TRACE(p.what);
        Bytes file = built;
        const auto [race, code] = p.plant(file);
        const std::vector<CalendarFault> faults = Check(file);
        FreeRaceTables();
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const CalendarFault& f) {
            return f.check == p.check && f.race == race && f.code == code;
        });
        std::string reported;
        for (const CalendarFault& f : faults) reported += "\n  " + f.Text();
        EXPECT_TRUE(found) << "expected \"" << p.check << "\" for race " << race << ", got:" << reported;
    }
}

}  // namespace
