// The painter of FRLDATAV.FRL: entries 0..340 at the sizes the commemorative picture reads
// (race_view/commemorative_picture.h). Together the pieces make the winner's photograph in the
// unsaddling enclosure on one shared pose; entries 154..340 are the big races' title pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive_writer.h"

namespace commem {

using Bytes = std::vector<uint8_t>;

// What a title picture letters: the race's name (UTF-8, as the calendar holds it), its grade,
// track and distance.
struct TitleRace {
    uint32_t id = 0;
    std::string name, track;
    uint32_t grade = 0;  // 0..8
    uint32_t distance = 0, surface = 0;
};

// The races of the title list from the calendar file's bytes (FRLDATA5.FRL); throws when the
// file is not a calendar or a listed race has no name.
std::vector<TitleRace> ReadTitleRaces(const std::string& calendarPath);
std::vector<TitleRace> TitleRacesFromCalendar(const Bytes& calendar);

// The colour of each of the 14 colour tables (X1R5G5B5): the ramps' base colours.
extern const uint16_t kTableColours[14];
// The shared layout of the 8-bit pieces: index 0 transparent, 1..16 the ramp from shadow to
// highlight, 17 the outline.
inline constexpr uint8_t kRampFirst = 1, kRampLevels = 16, kOutlineIndex = 17;

// The title pictures of the races, in order.
std::vector<Bytes> PaintTitlePictures(const std::vector<TitleRace>& titles, const std::string& fontDir);
// Every entry, in order.
std::vector<Bytes> BuildCommemorativeEntries(const std::vector<TitleRace>& titles, const std::string& fontDir);
Bytes BuildCommemorativeArchive(const std::vector<TitleRace>& titles, const std::string& fontDir);

}  // namespace commem
