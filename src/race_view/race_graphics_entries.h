// Which entries of FRLDATAC.FRL a race reads: the course kinds and their table, the track table
// of course maps and finish poles, the distance poles, and the entries each builder reads for a
// course, going and direction, or for a runner. The builders read through these choices, and the
// race graphics' checker walks them over every course a race can have. Nothing here depends on the
// rest of the game, so that the tool painting the archive shares it.
#pragma once

#include <cstdint>

#include "race_view/race_graphics_layout.h"

// The course flags these choices read.
inline constexpr uint32_t kGraphicsMirrorFlag = 1u << 1;     // the course's direction (MirrorCourse)
inline constexpr uint32_t kGraphicsSpecialFlag = 1u << 7;    // the alternate scenery

inline constexpr uint32_t kNoGraphicsEntry = 0xFFFFFFFFu;

// One read: the entry and what it is read as.
struct GraphicsRead {
    uint32_t entry = kNoGraphicsEntry;
    uint32_t role = kGraphicsRoles;
    bool Valid() const { return entry != kNoGraphicsEntry; }
};

// The course kind 0..23 of a track and surface (67 and above give 0).
uint32_t GetCourseKind(uint32_t track, uint32_t surface, uint32_t courseFlags);
// The kind's row c0..c10 (columns: near band, lower band and strip piece, strip tops, far band,
// turn-view piece, straight tiles, start tiles, straight lower left, start lower left, strip
// bottoms, turn-view middle part; c5..c9 are bases for the going).
enum CourseKindColumn : uint32_t { kC0, kC1, kC2, kC3, kC4, kC5, kC6, kC7, kC8, kC9, kC10, kCourseKindColumns };
uint32_t GetCourseKindEntry(uint32_t kind, uint32_t column);
// The course map of a track (an invalid track takes track 0's).
uint32_t GetCourseMapEntry(uint32_t track);
// The finish pole: the track table's, plus 1 on dirt for tracks 0..9.
uint32_t GetFinishPoleEntry(uint32_t track, uint32_t surface);
uint32_t GetDistancePoleEntry(uint32_t track, uint32_t surface);
// The going the scenery is chosen by: the going clamped to 2, or 0 on the alternate scenery.
uint32_t GetSceneryGoing(uint32_t going, uint32_t courseFlags);

// The pace variant of a runner's gate class: 0 calm, 1 on its toes, 2 fractious.
uint32_t GetPaceVariant(uint32_t gateClass);
// Entries of a pair by direction: the first with MirrorCourse set.
inline uint32_t ByDirection(uint32_t first, bool mirror) { return mirror ? first : first + 1; }
uint32_t GetWalkingBodyEntry(uint32_t variant, uint32_t coatGroup, bool mirror);
uint32_t GetGallopBodyEntry(uint32_t coatGroup, bool mirror);
uint32_t GetStraightBodyEntry(uint32_t coatGroup, bool mirror);
uint32_t GetSaddleClothEntry(uint32_t variant, uint32_t runner, bool mirror);
uint32_t GetTurnBodyEntry(uint32_t coatGroup, bool mirror);
// The paddock's base frames of a pose 0..3 and coat group (574..593) and the groom of a pose
// (594..597); the standing pose's pieces come from CallPieceEntry.
uint32_t GetPaddockBodyEntry(uint32_t pose, uint32_t coatGroup);
uint32_t GetPaddockGroomEntry(uint32_t pose);

struct GraphicsConditions {
    uint32_t track = 0, surface = 0, going = 0;
    uint32_t courseFlags = 0;
    bool Mirror() const { return (courseFlags & kGraphicsMirrorFlag) != 0; }
    bool Special() const { return (courseFlags & kGraphicsSpecialFlag) != 0; }
};

// BuildRaceScenery's course entries (the speakers and the sprite sheet are not the course's).
struct SceneryEntries {
    GraphicsRead startPole, leftPanel, nearBand, startTile, startLowerLeft, straightTile, straightLowerLeft, lowerBand,
        courseMap;
    bool hasLowerBand = false;       // the start area has the lower band
    bool lowNearBand = false;        // the finish views' near band lies low
    bool straightTopLowerBand = false;  // the straight's top picture has the lower band drawn in
};
SceneryEntries ChooseSceneryEntries(const GraphicsConditions& c);

// BuildGallopSprites' course entries: the strip's pictures, the far band, the strip's frame, the poles.
struct StripEntries {
    GraphicsRead tops, piece, surface, bottom, farBand, frame, finishPole, distancePoles;
};
StripEntries ChooseStripEntries(const GraphicsConditions& c);

// BuildTurnViewPanorama's entries past the runners' body sets.
struct TurnViewEntries {
    GraphicsRead silks, nearPart, middlePart, sky, dirtBand, standBig, standPair, standLow, riderSheet, silksPieces, pieceSheet;
};
TurnViewEntries ChooseTurnViewEntries(const GraphicsConditions& c);
