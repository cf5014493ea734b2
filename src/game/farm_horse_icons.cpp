/*
 * Puts horses into the home screen's paddock and animates them. PlaceFarmHorses chooses the
 * horses, their points and the picture size, and Place turns each horse into a child window of the
 * screen. From then on OnTick calls Step, which draws the next frame or, at the end of a pose,
 * asks the subclass's NextPose for another. The image is the pose's first picture plus the frame,
 * so the start tables here must agree with the frame counts in the header.
 */
#include "game/farm_horse_icons.h"

#include <algorithm>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/random.h"
#include "game/home_screen.h"
#include "ui/farm_scene.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kFarmHorseIconStyle = 0x8080;  // drawn transparently, not raised by a click
constexpr int32_t kPicturesPerSize = 369, kPicturesPerGroup = 123, kFoalPictures = 57;
// Each start is the sum of the frame counts before it: 16, then 16 + 16 = 32. The last 25 frames
// end at 57, where the foal's pictures begin.
constexpr int32_t kMarePoseStart[kFarmHorsePoses] = {0, 16, 32};
constexpr int32_t kFoalPoseStart[kFarmHorsePoses] = {0, 22, 44};
// The broodmares of the first three months; from the fourth, this year's foals.
constexpr uint32_t kMareMonths = 3;
constexpr uint32_t kBroodmaresAtFarm = 0x80000000u;  // the domestic locations
constexpr uint32_t kFoalsAtFarm = 0x84000000u;       // the domestic locations, age one
constexpr uint32_t kGrazeChance = 70, kBesideDamChance = 50, kNeighChance = 50;
// Mares and foals share the pose numbers 0 to 2 with different meanings, so a pose is only
// understood together with IsFoal.
enum : int32_t { kPoseStanding = 0, kPoseGrazing = 1, kPoseWalking = 2 };
enum : int32_t { kPoseLying = 0, kPoseBesideDam = 1, kPoseFrisking = 2 };

bool IsNoPlace(const Point& p) { return p.x == 0 && p.y == 0; }

}  // namespace

Point FarmHorseSpot(uint32_t scenery, uint32_t point)
{
    if (scenery >= kFarmHorseSceneries || point >= kFarmHorseSpotPoints) return Point();
    const FarmHorsePoint& p = g_FarmHorseSpots[scenery][point];
    return Point(p.x, p.y);
}

uint32_t FarmHorseCoatGroup(uint32_t coat)
{
    if (coat == 2 || coat == 3) return 1;
    return coat >= 6 ? 2 : 0;
}

// A foal of size 1, coat 7 and pose 1 starts at 2008 + 369 + 2 x 123 + 57 + 22 = 2702.
int32_t GetFarmHorsePicture(uint32_t size, uint32_t coat, uint32_t pose, int foal)
{
    if (size > 1 || pose >= kFarmHorsePoses || coat > 9) return kFarmHorsePictures;
    const int32_t base = kFarmHorsePictures + kPicturesPerSize * int32_t(size) + kPicturesPerGroup * int32_t(FarmHorseCoatGroup(coat));
    return foal ? base + kFoalPictures + kFoalPoseStart[pose] : base + kMarePoseStart[pose];
}

// ---- The icons --------------------------------------------------------------------------------------

void FarmHorseIcon::Place(Window& ownerWindow, const Point& at, uint16_t id, int32_t size, int32_t horseCoat)
{
    horse = id;
    sizeIndex = size;
    coat = horseCoat;
    // Pose 1 is grazing for a mare and the place beside the dam for a foal.
    pose = 1;
    frame = 0;
    lastStep = plat::GetTickCount();
    const int32_t side = kFarmHorseIconSizes[size];
    Create(ownerWindow.osWindow, kFarmHorseIconId, kFarmHorseIconStyle, at.x, at.y, side, side, 0);
    ownerWindow.AddChild(this);
}

int32_t FarmHorseIcon::FrameCount() const
{
    const uint32_t p = uint32_t(pose) < kFarmHorsePoses ? uint32_t(pose) : 0;
    return IsFoal() ? kFoalPoseFrames[p] : kMarePoseFrames[p];
}

void FarmHorseIcon::Step()
{
    // This step only changes the pose, so the last frame stays on the screen for one step more.
    // Draw calls Step as well, so a redraw also advances the animation.
    if (frame >= FrameCount()) {
        frame = 0;
        pose = NextPose();
        return;
    }
    ScreenUpdate update;
    // The frame replaces the whole surface: its clear pixels leave the farm showing.
    g_ImageCache.DrawImage(GetFarmHorsePicture(uint32_t(sizeIndex), uint32_t(coat), uint32_t(pose), IsFoal()) + frame, 0,
                           0, 0, this, 0);
    AddDirty(Rect(0, 0, w, h));
    ++frame;
}

void FarmHorseIcon::OnTick(Event& e)
{
    // The comparison is strict: a tick exactly 100 ms after the last step still waits.
    if (e.time - lastStep <= kFarmHorseStepMs) return;
    lastStep = e.time;
    Step();
}

int MareIcon::OnButton1(Event& e)
{
    // Only a drawn pixel counts as the horse. The point is made relative to the icon and checked
    // against the window and the bitmap before the pixel is read; value 0 is clear.
    const Point at(e.x - position.x, e.y - position.y);
    if (!PointInRect(at, Rect(0, 0, w, h)) || !dib.pixels || at.x >= dib.width || at.y >= dib.height ||
        *dib.At(at.x, at.y) == 0)
        return 0;
    // A neigh still sounding on the channel is not cut off by another.
    if (RandomChance(kNeighChance) && !g_AudioSystem.IsSoundPlaying(kNeighChannel))
        g_AudioSystem.PlaySound(kFirstNeighSound + RandomBelow(kNeighSounds), 0, kNeighChannel, 0);
    return 0;
}

int32_t MareIcon::NextPose() { return RandomChance(kGrazeChance) ? kPoseGrazing : kPoseWalking; }

int32_t FoalIcon::NextPose()
{
    if (RandomChance(kBesideDamChance)) return kPoseBesideDam;
    // Drawn only when the first chance failed. Temperament 4 gives lying down a chance of 4 x 5 +
    // 30 = 50.
    return RandomChance(GetFoalTemperament(horse) * 5 + 30) ? kPoseLying : kPoseFrisking;
}

// ---- Placing them -------------------------------------------------------------------------------------

void HomeScreen::PlaceFarmHorses()
{
    // Cleared before the early returns, so a paddock without horses leaves null in every slot.
    for (uint32_t k = 0; k < kFarmHorseIconSlots; ++k) {
        mareIcons[k] = nullptr;
        foalIcons[k] = nullptr;
    }
    if (IsAutoAdvanceActive()) return;
    const uint32_t scenery = GetFarmScenery(kPlayerFarm);
    // A scenery without a row in the spot table has no places for horses.
    if (scenery >= kFarmHorseSceneries) return;
    const bool mares = GetCurrentMonth() < kMareMonths;
    const Rect paddock = GetFarmStableRect(scenery);
    uint16_t list[std::max(kBroodmareNone, kFoalNone) + 1];
    const uint32_t count = mares ? ListBroodmaresAtFarm(kBroodmaresAtFarm, kPlayerFarm, list)
                                 : ListFoalsAtFarm(kFoalsAtFarm, kPlayerFarm, list);
    // Shuffling the whole list and taking its front gives a random choice without repeats.
    ShuffleArray16(list, count, count);
    // A farm of scale 1 shows up to two horses; the loop below also stops at the three slots.
    const uint32_t n = std::min(GetFarmScale(kPlayerFarm) + 1, count);
    const int32_t size = IsStableSpotInFirstFive(kPlayerFarm) ? 1 : 0;
    // Point 0 belongs to the decorations. The point runs apart from the slot to skip the empty
    // places: in scenery 1, three horses stand at points 1, 2 and 4.
    uint32_t j = 1;
    for (uint32_t k = 0; k < n && k < kFarmHorseIconSlots && j < kFarmHorseSpotPoints; ++k) {
        while (j < kFarmHorseSpotPoints && IsNoPlace(FarmHorseSpot(scenery, j))) ++j;
        if (j >= kFarmHorseSpotPoints) break;
        const Point spot = FarmHorseSpot(scenery, j);
        const Point at(paddock.x + spot.x, paddock.y + spot.y);
        if (mares) {
            mareIcons[k] = new MareIcon;
            mareIcons[k]->Place(*this, at, list[k], size, int32_t(GetBroodmareCoatColour(list[k])));
        } else {
            const uint32_t dam = GetFoalDam(list[k]);
            // Without a dam still breeding on a player's farm the foal stands alone, and the
            // mare's slot stays null.
            if (!IsBroodmareRetired(dam) && IsPlayerFarm(GetBroodmareFarm(dam))) {
                mareIcons[k] = new MareIcon;
                mareIcons[k]->Place(*this, at, uint16_t(dam), size, int32_t(GetBroodmareCoatColour(dam)));
            }
            foalIcons[k] = new FoalIcon;
            foalIcons[k]->Place(*this, Point(at.x + kFoalOffsetX, at.y + kFoalOffsetY), list[k], size,
                                int32_t(GetFoalCoatColour(list[k])));
        }
        ++j;
    }
}
