/*
 * Prepares the global race state that the graphics builders work from, runs them, and composes
 * what they leave into PNG pictures. A GraphicsBuffers has to be alive first, since it points
 * g_RaceGraphics at its memory; SetUpGraphicsRace then fills the conditions, the scene and the
 * field, and BuildGraphics runs the builders on them. Picture copies pixels out of the buffers, so
 * a finished one may outlive them. Because the state is global, one course is handled at a time.
 */
#include "race_graphics_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "database/race_results.h"
#include "framework/packed_archive.h"
#include "platform/platform.h"
#include "platform/png_writer.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/race_scene.h"
#include "support/file_bytes.h"
#include "support/kept_vector.h"

namespace {
// The buffers the last GraphicsBuffers gave up, cleared again for the next: a test that builds
// course after course took fresh blocks of twenty megabytes each time, and the sanitized build
// mapped and faulted them in page by page.
std::vector<uint8_t> g_spareScenery, g_spareSprites;
}  // namespace

// Only one may be alive at a time: a second would repoint the globals, and the first to go would
// clear them for both.
GraphicsBuffers::GraphicsBuffers()
    : scenery(TakeClearedVector(g_spareScenery, SceneryLayout::kEnd)), sprites(TakeClearedVector(g_spareSprites, kSpriteBufferBytes))
{
    g_RaceGraphics.Scenery = scenery.data();
    g_RaceGraphics.ScenerySize = uint32_t(scenery.size());
    g_RaceGraphics.Sprites = sprites.data();
}

GraphicsBuffers::~GraphicsBuffers()
{
    // The globals are cleared before the memory is given up, so no builder can be left with a
    // pointer into it.
    g_RaceGraphics = RaceGraphicsBuffers{};
    // The vectors are public and a test may have changed their size; one that is no longer full
    // size is freed instead of kept.
    if (scenery.size() == SceneryLayout::kEnd) g_spareScenery = std::move(scenery);
    if (sprites.size() == kSpriteBufferBytes) g_spareSprites = std::move(sprites);
}

void SetUpGraphicsRace(const GraphicsCourse& course, uint32_t runners)
{
    RaceConditions& c = RaceDescriptor::conditions;
    c = RaceConditions{};
    RaceDescriptor::SetTrack(course.track);
    RaceDescriptor::SetSurface(course.surface);
    RaceDescriptor::SetGoing(course.going);
    RaceDescriptor::SetDistanceIndex(7);
    c.Mode = kRaceModeHall;
    // The flags are worked out from the track and surface set above, and have to be ready before
    // the alternate scenery bit is added and the direction is read from them.
    g_CustomRaceDescriptor.ComputeCourseFlags(1);
    if (course.special) c.CourseFlags |= kCourseAlternateScene;
    RaceScene& s = g_RaceScene;
    // This also drops the loaded flags of the previous course, so a failed build cannot pass for a
    // finished one.
    s.SceneFlags.Reset();
    s.SceneFlags.Assign(kMirrorCourse, (c.CourseFlags & kCourseDirection) != 0);
    s.Descriptor = &g_CustomRaceDescriptor;
    s.AnnouncerPicture = uint8_t(course.track % 2);
    s.CommentatorIndex = uint8_t(course.track % 4);
    RunnerFieldData& f = RunnerField::data;
    f = RunnerFieldData{};
    f.RunnerCount = runners;
    for (uint32_t i = 0; i < runners; ++i) {
        RunnerCard& card = f.Cards[i];
        card = RunnerCard{};
        card.SetCoatGroup(i % 5);
        // The extra i / 5 shifts the class by one for each round of coats: coat group 0 gets
        // classes 0, 1, 2 and 3 at runners 0, 5, 10 and 15.
        f.GateClasses[i] = uint8_t((i / 5 + i) % 5);
        f.Brackets[i] = uint8_t(BracketOfHorseNumber(runners, i));
        // The bits of the index choose the legs, and every third runner has none: runner 5 is
        // marked on legs 0 and 2, runner 6 on no leg.
        for (uint32_t leg = 0; leg < 4; ++leg) card.SetLegMarking(leg, (i >> leg & 1) != 0 && i % 3 != 0);
        card.SetFaceMarkingGroup(i % 5);
        // The gear colours run from 1 to 8, and runners outside the pattern keep the cleared
        // card's value. Runners 2, 8 and 14 get 3, 1 and 7 here.
        if (i % 6 == 2) card.SetGearColour(1, 1 + i % 8);  // a hood
        if (i % 7 == 3) card.SetGearColour(2, 1 + (i + 3) % 8);  // bandages
        if (i % 4 == 1) card.SetGearColour(3, 1 + (i + 5) % 8);  // a noseband
        card.SetSilksColour(2, i % 13);
        card.SetSilksColour(3, (i * 5 + 3) % 13);
        card.SetSilksColour(0, (i * 7 + 6) % 13);
        card.SetSilksColour(1, (i * 3 + 9) % 13);
        // Patterns run from 0, a plain part, to 10. The factor 3 below gives the sleeves another
        // order, so body and sleeves differ for most runners.
        card.SetSilksPattern(0, i % 11);
        card.SetSilksPattern(1, (i * 3 + 1) % 11);
    }
}

std::vector<uint8_t> ReadBuiltFile(const char* name)
{
    return ReadFileBytes(std::filesystem::path(FURLONGA_GAME_DIR) / name);
}

void PutProgramFile(const char* name, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path path = std::filesystem::path(plat::ProgramDirectory()) / name;
    // Removing the link first makes the stream create a new file; writing through it would change
    // the build's own.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void BuildGraphics(bool parade)
{
    PackedArchive archive;
    // Nothing is reported here: the loaded flags stay unset, and callers can test them.
    if (!archive.bOpen("FRLDATAC.FRL")) return;
    BuildRaceScenery(archive);
    BuildWalkingSprites(archive, parade ? 1 : 0);
    BuildGallopSprites(archive);
    BuildTurnViewPanorama(archive);
    archive.Close();
    g_RaceScene.SceneFlags.Set(kSceneryLoaded | kRunnerSpritesLoaded | kTurnViewLoaded);
}

Picture::Picture(int width, int height, uint16_t background) : w(width), h(height), px(size_t(width) * height, background) {}

void Picture::Blit16(int x, int y, int width, int height, const uint8_t* words, bool keyed)
{
    for (int r = 0; r < height; ++r)
        for (int q = 0; q < width; ++q) {
            // The low byte comes first. Source rows are read width pixels apart, so width is also
            // the picture's row length.
            const uint16_t v = uint16_t(words[2 * (r * width + q)] | words[2 * (r * width + q) + 1] << 8);
            // With keyed set, the values 0, 0x03E0 and 0x7C1F are see-through.
            if (keyed && (v == 0 || v == 0x03E0 || v == 0x7C1F)) continue;
            if (x + q >= 0 && x + q < w && y + r >= 0 && y + r < h) px[size_t(y + r) * w + x + q] = v;
        }
}

void Picture::Blit8(int x, int y, int width, int height, const uint8_t* indexes, const uint16_t* table)
{
    for (int r = 0; r < height; ++r)
        for (int q = 0; q < width; ++q) {
            const uint8_t v = indexes[r * width + q];
            // Index 0 is not drawn whatever its table entry. Pixels outside the picture are
            // dropped one by one, so a negative position is allowed.
            if (v && x + q >= 0 && x + q < w && y + r >= 0 && y + r < h) px[size_t(y + r) * w + x + q] = table[v];
        }
}

void Picture::Fill(int x, int y, int width, int height, uint16_t colour)
{
    for (int r = std::max(0, y); r < std::min(h, y + height); ++r)
        for (int q = std::max(0, x); q < std::min(w, x + width); ++q) px[size_t(r) * w + q] = colour;
}

Picture Picture::Zoomed(int x, int y, int width, int height, int k) const
{
    Picture out(width * k, height * k, 0);
    for (int r = 0; r < height * k; ++r)
        for (int q = 0; q < width * k; ++q) {
            // Dividing by k repeats a source pixel k times: with k = 3, columns 0 to 2 show x and
            // 3 to 5 show x + 1. Parts outside the source stay black.
            const int sx = x + q / k, sy = y + r / k;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) out.px[size_t(r) * out.w + q] = px[size_t(sy) * w + sx];
        }
    return out;
}

bool Picture::Write(const std::string& name) const
{
    const std::string folder = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race";
    std::filesystem::create_directories(folder);
    plat::PixelView view;
    view.top = px.data();
    // Rows are packed without padding, so the stride is the width.
    view.stride = w;
    view.width = w;
    view.height = h;
    return plat::WritePng(folder + "/" + name + ".png", view);
}
