// The races the next-race choice names, held to their rules on the calendar the build generated;
// and the checks trusted because each fails, naming the category and the key race, on that
// calendar with its fault planted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "race/big_race_rotations.h"
#include "support/file_bytes.h"
#include "support/race_calendar_fixture.h"
#include "world/race_choice_checks.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The file is read anew on each call and its size is not checked here; the tests assert it before
// they use offsets into the bytes.
Bytes BuiltChoiceCalendar()
{
    return ReadFileBytes(std::filesystem::path(FURLONGA_GAME_DIR) / kRaceCalendarFileName);
}

// The pointer goes into the caller's bytes, so a write through it changes that copy of the file
// and not the tables the game has loaded.
uint8_t* ChoiceRaceRecordIn(Bytes& file, uint32_t id)
{
    return file.data() + RaceCalendarPieceOffset(kPieceRaces) + id * kRaceRecordSize;
}
uint8_t* ChoiceOpenEntryIn(Bytes& file, uint32_t kind, uint32_t week, uint32_t day, uint32_t number)
{
    return file.data() + RaceCalendarPieceOffset(kPieceOpenings) + week * kOpenRecordSize +
           OpenEntryIndex(kind, day, number) * 2;
}
// Gives the week of the year counted from 0: 0x5A60 has period 5 and week 2, so 5 * 4 + 2 = 22.
uint32_t WeekOf(uint16_t code) { return GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code); }

class RaceChoiceChecks : public RaceCalendarTest {
protected:
    // The file has to be in place before AllocRaceTables loads it, and the tables are freed again
    // so that the next call loads its own file. The faults own their strings and outlive the
    // tables.
    std::vector<ChoiceFault> Check(const Bytes& file)
    {
        PutCalendarFile(file);
        AllocRaceTables();
        std::vector<ChoiceFault> faults = CheckRaceChoiceRaces();
        FreeRaceTables();
        return faults;
    }
};

TEST_F(RaceChoiceChecks, TheRacesTheChoiceNamesAreInTheBuiltCalendarForTheirHorses)
{
    const Bytes file = BuiltChoiceCalendar();
    ASSERT_EQ(file.size(), kRaceCalendarFileSize);
    const std::vector<ChoiceFault> faults = Check(file);
    for (const ChoiceFault& f : faults) ADD_FAILURE() << f.Text();
    EXPECT_TRUE(faults.empty());
}

// The weeks asked for lie on both sides of the changes at 44 and 48, where a comparison off by one
// would show. Category 13 belongs to none of the groups and has no ages in the week asked.
TEST_F(RaceChoiceChecks, TheAgesOfTheCategoriesByWeek)
{
    using Ages = std::vector<uint32_t>;
    EXPECT_EQ(ChoiceCategoryAges(0, 43), (Ages{5, 6, 7, 8}));
    EXPECT_EQ(ChoiceCategoryAges(4, 44), (Ages{4, 5, 6, 7, 8}));
    EXPECT_EQ(ChoiceCategoryAges(5, 43), (Ages{4}));
    EXPECT_TRUE(ChoiceCategoryAges(6, 45).empty()) << "no classic contender in weeks 44..47";
    EXPECT_EQ(ChoiceCategoryAges(6, 48), (Ages{3}));
    EXPECT_EQ(ChoiceCategoryAges(11, 10), (Ages{4}));
    EXPECT_TRUE(ChoiceCategoryAges(13, 10).empty());
}

// A fault planted into the built calendar, and the check that must report it for the category
// and key race (0xFFFF: trial right C's race) and code.
struct PlantedChoiceFault {
    const char* what;
    const char* check;
    uint32_t category, key, code;
    // Run while the built calendar is loaded, because the lookups from code to race and back read
    // the loaded tables, while the change itself goes into the bytes passed in.
    void (*plant)(Bytes&) = nullptr;
};

// Category 0's row after RaceId 714 names 0x5A60 alone; category 1's after 1059 names 0xCE60.
const PlantedChoiceFault kPlantedChoiceFaults[] = {
    {"a rotation's race made a 1600万下 race", "named race of open class", 0, 714, 0x5A60,
     [](Bytes& f) { WriteField(ChoiceRaceRecordIn(f, RaceCodeToIndex(0x5A60)), kRaceClass, 6); }},
    {"a rotation's race made one for four-year-olds", "named race open to the category", 0, 714, 0x5A60,
     [](Bytes& f) { WriteField(ChoiceRaceRecordIn(f, RaceCodeToIndex(0x5A60)), kRaceAgeCondition, 1); }},
    {"trial right C's race for three-year-olds", "named race open to the category", 10, 0xFFFF, 0x4A60,
     [](Bytes& f) { WriteField(ChoiceRaceRecordIn(f, RaceCodeToIndex(0x4A60)), kRaceAgeCondition, 0); }},
    {"a rotation's race taken off the calendar", "named race held", 1, 1059, 0xCE60,
     [](Bytes& f) { WriteWord(ChoiceOpenEntryIn(f, kRaceKindKanto, WeekOf(0xCE60), 1, 9), 2, kRaceIdNone); }},
    {"a key race moved to the week after its target", "rotation target within 24 weeks", 0, 714, 0x5A60,
     [](Bytes& f) {
         const uint16_t key = GetRaceCode(714);
         // The old slot must be emptied, since the checker takes the first slot of the year that
         // holds a race and could otherwise still find the key race at its old date.
         WriteWord(ChoiceOpenEntryIn(f, GetRaceCodeKind(key), WeekOf(key), GetRaceCodeDay(key), GetRaceCodeNumber(key)), 2,
                   kRaceIdNone);
         // The target is in week 22 and the key race goes to week 23, so the checker counts (22 +
         // 52 - 23) % 52 = 51 weeks, well over 24.
         WriteWord(ChoiceOpenEntryIn(f, kRaceKindKansai, (WeekOf(0x5A60) + 1) % 52, 0, 0), 2, 714);
     }},
    {"a key race made one for three-year-olds", "rotation key race run by the category", 1, 1059, 0xFFFF,
     [](Bytes& f) { WriteField(ChoiceRaceRecordIn(f, 1059), kRaceAgeCondition, 0); }},
};

TEST_F(RaceChoiceChecks, EachPlantedFaultIsReportedWithItsCategoryAndKeyRace)
{
    const Bytes built = BuiltChoiceCalendar();
    ASSERT_EQ(built.size(), kRaceCalendarFileSize);
    // The planting reads the built calendar's codes.
    PutCalendarFile(built);
    AllocRaceTables();
    std::vector<std::pair<const PlantedChoiceFault*, Bytes>> planted;
    for (const PlantedChoiceFault& p : kPlantedChoiceFaults) {
        // Every fault gets its own copy of the built file, so no case can pass on the strength of
        // another's change.
        Bytes file = built;
        p.plant(file);
        planted.emplace_back(&p, std::move(file));
    }
    // Check loads and frees the tables itself, so the ones used for planting are released first.
    FreeRaceTables();
    // Without a row for race 714 the cases of category 0 would have nothing to break.
    ASSERT_FALSE(GetRotationTargets(0, 714).empty());
    for (const auto& [p, file] : planted) {
        SCOPED_TRACE(p->what);
        const std::vector<ChoiceFault> faults = Check(file);
        // One matching fault is enough and others may stand beside it, because a changed race can
        // break more than one rule or row. Check, category, key and code must all agree.
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const ChoiceFault& f) {
            return f.check == p->check && f.category == p->category && f.key == p->key && f.code == p->code;
        });
        std::string reported;
        for (const ChoiceFault& f : faults) reported += "\n  " + f.Text();
        EXPECT_TRUE(found) << "expected \"" << p->check << "\", got:" << reported;
    }
}

}  // namespace
