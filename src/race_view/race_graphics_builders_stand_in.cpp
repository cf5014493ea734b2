// Standing in until the race graphics are painted: the builders read the entries the race's
// course, going, direction and runners choose from FRLDATAC.FRL, each a record of one colour, and
// paint plain pictures from them (the skies and turf of the start area and the straight, a plate
// per runner in its bracket's colour with a border from its saddle cloth or body). They test the
// loader's Stop where the real builders will. They run on the loader thread: they touch only the
// archive given, the buffers and the loader's record, and draw no text.
#include <cstring>

#include "framework/packed_archive.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_graphics_stand_in.h"
#include "race_view/race_scene.h"
#include "race_week/bracket_colours.h"

namespace {

constexpr uint16_t kFallbackColour = 0x2D6B;
constexpr uint32_t kTurnViewGroups = 5;

// The colour of the entry's record; a fallback when the entry is not such a record.
uint16_t EntryColour(PackedArchive& archive, uint32_t entry)
{
    uint8_t record[64];
    const uint32_t size = archive.GetEntrySize(int(entry));
    if (size < 8 || size > sizeof record || archive.ReadEntry(int(entry), record) != size) return kFallbackColour;
    if (std::memcmp(record, "FRLC", 4) != 0 || ReadLittleEndian16(record + 4) != entry) return kFallbackColour;
    const uint16_t colour = ReadLittleEndian16(record + 6);
    return colour ? colour : kFallbackColour;
}

// d of the direction-chosen entries: 1 when the course is not mirrored.
uint32_t Direction() { return g_RaceScene.SceneFlags.Has(kMirrorCourse) ? 0 : 1; }

uint16_t Blend(uint16_t a, uint16_t b, uint32_t t, uint32_t n)
{
    auto mix = [&](int shift) { return ((a >> shift & 31) * (n - t) + (b >> shift & 31) * t) / n; };
    return uint16_t(mix(10) << 10 | mix(5) << 5 | mix(0));
}

void PutPixel(uint8_t* buffer, uint32_t offset, uint16_t colour) { std::memcpy(buffer + offset, &colour, 2); }

// A sky, the stands in the colour, the rail at the bottom.
void PaintTop(uint32_t offset, uint16_t stands, bool mirrored)
{
    constexpr uint16_t kSkyTop = 0x3AFF, kSkyLow = 0x6F9F;
    uint8_t* p = g_RaceGraphics.Scenery;
    if (!p || g_RaceGraphics.ScenerySize < kStandInTurfColourOffset + 2) return;
    for (int32_t y = 0; y < kStandInTopHeight; ++y)
        for (int32_t x = 0; x < kStandInTopWidth; ++x) {
            const int32_t sx = mirrored ? kStandInTopWidth - 1 - x : x;
            uint16_t c = Blend(kSkyTop, kSkyLow, uint32_t(y), 22);
            // Stands of three heights, a roof line and dark gaps between the blocks.
            if (y >= 36) c = 0x7FFF;
            else if (y >= 14 + (sx / 80 % 3) * 3) c = (sx % 80 < 74) ? Blend(stands, 0x7FFF, uint32_t(y % 4 == 0), 3) : 0x2108;
            PutPixel(p, offset + uint32_t(y * kStandInTopWidth + x) * 2, c);
        }
}

// The runner's plate of the set: its bracket's colour inside a two-pixel border of the colour.
void PaintPlate(uint32_t set, uint32_t runner, uint16_t border)
{
    uint8_t* p = g_RaceGraphics.Sprites;
    if (!p) return;
    const uint16_t fill = GetBracketColour(RunnerField::data.Brackets[ClampRunnerIndex(runner)]);
    const uint32_t base = StandInPlateOffset(set, runner);
    for (int32_t y = 0; y < kPlateHeight; ++y)
        for (int32_t x = 0; x < kPlateWidth; ++x) {
            const bool edge = x < 2 || y < 2 || x >= kPlateWidth - 2 || y >= kPlateHeight - 2;
            PutPixel(p, base + uint32_t(y * kPlateWidth + x) * 2, edge ? border : fill);
        }
}

uint32_t PaceVariant(uint32_t runner)
{
    static constexpr uint8_t kVariantOfClass[5] = {2, 0, 1, 1, 2};
    return kVariantOfClass[MinUInt(RunnerField::data.GateClasses[ClampRunnerIndex(runner)], 4)];
}

}  // namespace

void BuildRaceScenery(PackedArchive& archive)
{
    if (LoaderStopRequested(kStopSceneryStart)) return;
    const RaceConditions& c = RaceDescriptor::conditions;
    const uint32_t going = MinUInt(c.Going, 2);
    const uint16_t pole = EntryColour(archive, 196 + Direction());
    const uint32_t panel = (c.CourseFlags & kCourseAlternateScene) ? 204 : (c.TrackSurface ? 201 : 198) + going;
    const uint16_t ground = EntryColour(archive, panel);
    if (LoaderStopRequested(kStopSceneryEnd)) return;
    const bool mirrored = Direction() == 0;
    PaintTop(kStandInStartTopOffset, pole, mirrored);
    PaintTop(kStandInStraightTopOffset, ground, !mirrored);
    if (g_RaceGraphics.Scenery && g_RaceGraphics.ScenerySize >= kStandInTurfColourOffset + 2) {
        // The turf green, or the dirt brown, tinted by the panel's colour.
        PutPixel(g_RaceGraphics.Scenery, kStandInTurfColourOffset, Blend(c.TrackSurface ? 0x4DCB : 0x1A26, ground, 1, 5));
    }
}

void BuildWalkingSprites(PackedArchive& archive, int parade)
{
    static constexpr uint32_t kClothBases[3][2] = {{56, 110}, {74, 128}, {92, 146}};
    EntryColour(archive, 50 + Direction());
    if (LoaderStopRequested(kStopWalkingStage)) return;
    for (uint32_t i = 0; i < RunnerField::data.RunnerCount; ++i) {
        if (LoaderStopRequested(kStopWalkingRunner + i)) return;
        PaintPlate(kWalkingPlates, i, EntryColour(archive, kClothBases[PaceVariant(i)][Direction()] + i));
    }
    if (LoaderStopRequested(kStopWalkingStage + 1)) return;
    if (parade) EntryColour(archive, 569 + Direction());
}

void BuildGallopSprites(PackedArchive& archive)
{
    EntryColour(archive, 168 + Direction());
    if (LoaderStopRequested(kStopGallopStage)) return;
    for (uint32_t i = 0; i < RunnerField::data.RunnerCount; ++i) {
        if (LoaderStopRequested(kStopGallopRunner + i)) return;
        PaintPlate(kGallopPlates, i, EntryColour(archive, 30 + 5 * Direction() + RunnerField::Card(i).CoatGroup));
    }
    if (LoaderStopRequested(kStopGallopStage + 1)) return;
    EntryColour(archive, 302);
}

void BuildTurnViewPanorama(PackedArchive& archive)
{
    const uint32_t base = Direction() ? 175 : 170;
    uint32_t groups = 0, seen = 0;
    for (uint32_t i = 0; i < RunnerField::data.RunnerCount && groups < kTurnViewGroups; ++i) {
        if (LoaderStopRequested(kStopTurnViewRunner + i)) return;
        const uint32_t group = MinUInt(RunnerField::Card(i).CoatGroup, 4);
        if (seen & (1u << group)) continue;
        seen |= 1u << group;
        ++groups;
        EntryColour(archive, base + group);
    }
    for (uint32_t stage = 0; stage < 4; ++stage) {
        if (LoaderStopRequested(kStopTurnViewStage + stage)) return;
        if (stage == 0) EntryColour(archive, Direction() ? 193 : 192);
    }
}
