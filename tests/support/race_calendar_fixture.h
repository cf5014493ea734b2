// Race calendars of the tests' own: built in memory with the world generator's calendar writer,
// written into a program folder of the test's own and read through the game's loader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "race_calendar_writer.h"
#include "support/framework_fixture.h"

// The kind of a track by its id range: Kanto 4, 5; Kansai 0, 8; the local circuit's others of
// 0..9; America 10..28 (Woodbine, 12, in Canada among them); Hong Kong 29; Europe 30..48;
// Oceania 49; Dubai 50; the regional tracks 51..66.
uint32_t KindOfTrackId(uint32_t t);

class RaceCalendarTest : public FrameworkTest {
protected:
    // The framework on a folder of its own, the race horse tables, and a calendar whose tracks
    // are all named ("T" and the id) with the kinds of their id ranges.
    void SetUp() override;
    void TearDown() override;

    // An open race in the slot: its code, class, a name ("R" and the id), distance index 7,
    // prize index 0 and organiser of its kind. Returns the code.
    uint16_t AddRace(uint32_t id, uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number,
                     uint32_t raceClass = 7);
    // Writes the calendar (its graded list in plan order, record 2384 the filler) as
    // FRLDATA5.FRL and loads it through AllocRaceTables, which builds the plan.
    void Load();
    std::vector<uint8_t> CalendarFile();
    void PutCalendarFile(const std::vector<uint8_t>& bytes);
    void RemoveCalendarFile();

    world::RaceCalendar calendar;
    std::string folder;
};
