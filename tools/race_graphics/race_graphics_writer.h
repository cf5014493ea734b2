// The race graphics archive FRLDATAC.FRL and the course file FRLDATAE.FRL: every entry painted
// in its role's format (race_view/race_graphics_layout.h), the courses from the tracks of
// data/world/races. The same sources give the same bytes. The tests also build a small fixture
// archive: every entry of its role's size, its pictures plain in a colour that names the entry.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "archive_writer.h"
#include "course_model.h"

namespace race_graphics {

inline constexpr uint32_t kEntryCount = kGraphicsEntryCount;

// One entry, painted.
Bytes PaintGraphicsEntry(uint32_t entry, const std::vector<TrackSource>& tracks);
// All entries, painted on `threads` threads (0: as many as the machine has).
std::vector<Bytes> PaintGraphicsEntries(const std::vector<TrackSource>& tracks, int threads = 0);
archive::Bytes BuildGraphicsArchive(const std::vector<TrackSource>& tracks, int threads = 0);

// The fixture: 8-bit pictures all index 1, whose colour (and every 16-bit picture's) is
// FixtureColour(entry).
uint16_t FixtureColour(uint32_t entry);
std::vector<Bytes> FixtureEntries();
// Entries packed as the fixture is (a damaged fixture packs its changed entries so), and the
// fixture archive itself, packed once per process.
archive::Bytes PackFixtureEntries(const std::vector<Bytes>& entries);
const archive::Bytes& FixtureArchive();

}  // namespace race_graphics
