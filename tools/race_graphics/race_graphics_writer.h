// The race graphics archive FRLDATAC.FRL as it stands until the race graphics are painted: a
// valid packed archive of the 573 entries 0..572 the race display reads, each a small record
// that names its entry and carries one colour, from which the race display's builders paint
// plain pictures (skies, turf, number plates).
//
// Entry record, little-endian: "FRLC", the entry number (16 bits), its colour (16 bits,
// X1R5G5B5, never 0).
#pragma once

#include <cstdint>
#include <vector>

#include "archive_writer.h"

namespace race_graphics {

inline constexpr uint32_t kEntryCount = 573;
inline constexpr uint32_t kRecordSize = 8;

// The colour entry `entry` carries.
uint16_t EntryColour(uint32_t entry);
// The 573 entries.
std::vector<archive::Bytes> StandInEntries();
// The archive's bytes.
archive::Bytes BuildStandInArchive();

}  // namespace race_graphics
