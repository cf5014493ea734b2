// The checks of the race graphics and the course file the build made, through the game's own
// readers: every entry a builder reads, for every course a race can have (each track and
// surface, each going, both directions, with and without the alternate scenery) and every
// runner (each pace variant, coat group, runner number), has the size its reader takes, and no
// entry is read at two sizes; every course's records keep to the tables' room, every start of a
// race lies on its course at the race's distance with the distances falling along the links to
// the finish, every point lies on the drawn course map, the segments fall along their links and
// are of the kinds the strip knows, the race hall's course test agrees with the start table, each
// trial course class's home distance is offered on its surface at a course of 0..9 or 51..66 and
// at one of 10..50, and every race of the calendar has its start. A broken rule is a fault naming the check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PackedArchive;

struct GraphicsFault {
    std::string check;
    std::string detail;
    std::string Text() const { return check + ": " + detail; }
};

// The archive's entries as the builders read them.
std::vector<GraphicsFault> CheckGraphicsArchive(PackedArchive& archive);
// The course file's bytes (its structure), and the course file of the program's folder through
// the game's loader against the archive's maps and the loaded race calendar (when `calendar`).
std::vector<GraphicsFault> CheckCourseFile(const std::vector<uint8_t>& file, PackedArchive& archive, bool calendar);
