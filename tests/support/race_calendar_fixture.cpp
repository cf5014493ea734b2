/*
 * Gives each test a calendar that it fills in memory and then reads back through the game's
 * loader. SetUp starts the framework on a fresh folder before the horse tables are allocated and
 * the tracks filled; AddRace then fills records, and Load writes the file and builds the race
 * tables from it. A test with bytes of its own uses PutCalendarFile and calls AllocRaceTables
 * itself, since Load would overwrite them.
 */
#include "support/race_calendar_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "database/abilities.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"

uint32_t KindOfTrackId(uint32_t t)
{
    // The single ids are tested before the range that holds them: 8 must be caught as Kansai, or t
    // < 10 would make it local as it does 9.
    if (t == 4 || t == 5) return kTrackKindKanto;
    if (t == 0 || t == 8) return kTrackKindKansai;
    if (t < 10) return kTrackKindLocal;
    if (t <= 28) return kTrackKindUsa;
    if (t == 29) return kTrackKindHongKong;
    if (t <= 48) return kTrackKindEurope;
    if (t == 49) return kTrackKindOceania;
    if (t == 50) return kTrackKindDubai;
    return kTrackKindRegional;
}

void RaceCalendarTest::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = FreshTestFolder(std::string("calendar_") + info->test_suite_name() + "_" + info->name());
    plat::headless::Config config;
    config.programDirectory = folder;
    StartHeadlessFramework(config);
    AllocAbilityTable();
    AllocRaceHorseTable();
    AllocRaceHorseSubTable();
    for (uint32_t t = 0; t < kTrackCount; ++t) {
        calendar.tracks.SetText(t, kTrackName, "T" + std::to_string(t));
        calendar.tracks.Set(t, kTrackKind, KindOfTrackId(t));
    }
}

void RaceCalendarTest::TearDown()
{
    ResetFramework();
    std::filesystem::remove_all(folder);
}

uint16_t RaceCalendarTest::AddRace(uint32_t id, uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number,
                                   uint32_t raceClass)
{
    const uint16_t code = calendar.Open(kind, weekOfYear, day, number, id);
    calendar.races.Set(id, kRaceRecordCode, code);
    calendar.races.Set(id, kRaceClass, raceClass);
    calendar.races.Set(id, kRaceDistanceIndex, 7);
    calendar.races.Set(id, kRaceOrganiser, kind <= kRaceKindLocal ? 0 : kind == kRaceKindRegional ? 2 : 1);
    calendar.SetRaceName(id, "R" + std::to_string(id), "R" + std::to_string(id));
    return code;
}

std::vector<uint8_t> RaceCalendarTest::CalendarFile()
{
    // The list is made anew before every write, so races have to be added before this call to be
    // in it.
    calendar.ListGradedRacesInPlanOrder(kRaceCount - 1);
    return calendar.Write();
}

void RaceCalendarTest::PutCalendarFile(const std::vector<uint8_t>& bytes)
{
    // Truncating lets a shorter file replace a longer one without an old tail left behind.
    std::ofstream out(std::filesystem::path(folder) / kRaceCalendarFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void RaceCalendarTest::RemoveCalendarFile() { std::filesystem::remove(std::filesystem::path(folder) / kRaceCalendarFileName); }

void RaceCalendarTest::Load()
{
    PutCalendarFile(CalendarFile());
    AllocRaceTables();
}
