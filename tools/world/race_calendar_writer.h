// The race calendar in memory, and FRLDATA5.FRL written from it through the game's own layouts
// (database/race_calendar.h). The generator's calendar stage fills one; the tests build their
// fixture calendars with it.
//
//   RaceCalendar calendar;                        // every race unused, every slot empty
//   calendar.tracks.SetText(4, kTrackName, sjis);  // records through the layouts' descriptors
//   calendar.tracks.Set(4, kTrackKind, kTrackKindKanto);
//   calendar.SetVenue(kRaceKindKanto, 51, 5);     // the meeting's track of a week of the year
//   const uint16_t code = calendar.Open(kRaceKindKanto, 51, 1, 9, 1123);  // Sunday, race 9
//   calendar.races.Set(1123, kRaceRecordCode, code);
//   calendar.races.Set(1123, kRaceClass, 10);
//   calendar.SetRaceName(1123, name, shortName);  // Shift-JIS
//   calendar.ListGradedRacesInPlanOrder(0);       // or SetGradedRace for each position
//   world::Bytes file = calendar.Write();
//
// Every value is checked against its field as it is set, and Write checks the rest (RaceIds,
// name room); a calendar the game would refuse stops the generation with a message naming the
// race, slot or track.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "world_writer.h"

namespace world {

class RaceCalendar {
public:
    RaceCalendar();

    // Records 0..2384 and 0..66 (their none records are not written). A race's name slot is the
    // writer's: it is given by SetRaceName.
    TableImage races{kRaceLayout};
    TableImage tracks{kTrackLayout};

    // The long and the short name; races with the same two names share a name slot, equal
    // texts share their bytes. A race without names reads the empty text.
    void SetRaceName(uint32_t id, const std::string& name, const std::string& shortName);
    // Places the race (or 0xFFFF, an empty slot) into the slot of the week of the year; the
    // day counts for kinds 0..2, the number for kinds 0..4. Returns the slot's race code.
    uint16_t Open(uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number, uint32_t id);
    uint16_t OpenedRace(uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number) const;
    // The track of a meeting kind 0..2 in a week of the year (67, none, until set).
    void SetVenue(uint32_t kind, uint32_t weekOfYear, uint32_t track);
    void SetGradedRace(uint32_t position, uint32_t id);
    // The graded list as the game's race plan will read the opening table: each grade's lists
    // by region, each in calendar order; positions left over take the filler. A list with more
    // races than its room stops the generation.
    void ListGradedRacesInPlanOrder(uint16_t filler);

    Bytes Write() const;

private:
    uint32_t Entry(uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number) const;

    TableImage openings_{kOpenLayout};
    std::array<uint8_t, kVenueBytes> venues_;
    std::array<uint16_t, kGradedRaceCount> graded_;
    std::vector<std::pair<std::string, std::string>> names_;
};

}  // namespace world
