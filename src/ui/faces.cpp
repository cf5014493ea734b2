/*
 * Draws persons' faces and builds portraits by laying a face over a background picture. A face id
 * in the custom range is drawn from the raw 16-bit pixels of its slot, and any other id goes to
 * the face cache. Each portrait function picks a background from the person's database record and
 * hands it on with the face id. The scaled versions run the same functions at (0, 0) of an
 * off-screen window and stretch the result.
 */
#include "ui/faces.h"

#include <cstring>

#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "framework/memory_block.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "ui/offscreen_window.h"

namespace {

// The copied slots: the player's picture and those of the imported owners.
constexpr uint32_t kFirstCopiedFace = kFirstCustomFace + 1;

const uint16_t* CustomFace(uint32_t face) { return reinterpret_cast<const uint16_t*>(CustomFacePixels(face)); }

bool IsCustomFace(uint32_t face) { return face >= kFirstCustomFace && face <= kLastCustomFace; }
// One slot narrower than IsCustomFace: face 588 can be drawn, but the copy functions below refuse
// it as source and as target.
bool IsCopiedFace(uint32_t face) { return face >= kFirstCopiedFace && face <= kLastCustomFace; }

void DrawPortrait(Canvas* canvas, int32_t x, int32_t y, int32_t background, uint32_t face, int32_t mode)
{
    if (!canvas) return;
    // The background must go first, since the face is laid over it; the caller's mode applies to
    // the face alone.
    g_ImageCache.DrawImage(background, x, y, 0, canvas, 0);
    DrawFace(canvas, x, y, face, mode);
}

// A portrait drawn by `draw` at (0, 0) of a window off the screen, stretched into the target.
template <typename Draw>
void DrawScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, Draw draw)
{
    // The callers' lambdas hold their parameters by reference, so draw must run within this call
    // and not be stored.
    DrawScaledThroughWindow(canvas, Rect(x, y, w, h), kFaceSide, kFaceSide, draw);
}

}  // namespace

// ---- Faces ----------------------------------------------------------------------------------

void DrawFace(Canvas* canvas, int32_t x, int32_t y, uint32_t face, int32_t mode)
{
    if (!canvas) return;
    if (IsCustomFace(face)) {
        canvas->DrawImage16(x, y, kFaceSide, kFaceSide, mode, CustomFace(face), 1);
        return;
    }
    g_FaceCache.DrawImage(int32_t(face), x, y, mode, canvas, 0);
}

void DrawFaceStretched(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t face, int32_t mode)
{
    if (!canvas) return;
    if (IsCustomFace(face)) {
        canvas->StretchImage(x, y, w, h, mode, CustomFace(face), kFaceSide, kFaceSide);
        return;
    }
    g_FaceCache.DrawImageStretched(int32_t(face), x, y, w, h, mode, canvas);
}

int CopyCustomFaceTo(uint32_t face, void* buffer)
{
    // The buffer's size is not passed in, so the caller must provide room for
    // kCustomFacePictureBytes.
    const uint8_t* slot = IsCopiedFace(face) ? CustomFacePixels(face) : nullptr;
    if (!slot || !buffer) return 0;
    std::memcpy(buffer, slot, kCustomFacePictureBytes);
    return 1;
}

uint32_t CopyCustomFace(uint32_t a, uint32_t b)
{
    // The target is tested first, so a = 588 gives 0 whatever b is. With a = 590, b = 595 copies
    // and returns 590, while b = 120 returns 120 and leaves slot 590 alone.
    if (!IsCopiedFace(a)) return 0;
    if (!IsCopiedFace(b)) return b;
    CopyCustomFacePicture(a, b);
    return a;
}

// ---- Portrait backgrounds --------------------------------------------------------------------

int32_t OwnerPortraitBackground(uint32_t owner)
{
    // Used only for owners who are not female and whose farm is above 97. The mask keeps the index
    // inside the table: a scale of 5 would read entry 1.
    static const int32_t kByScale[4] = {394, 394, 398, 395};
    if (IsOwnerFemale(owner)) return 396;
    if (GetOwnerFarm(owner) <= 97) return 397;
    return kByScale[GetOwnerScale(owner) & 3];
}

int32_t JockeyPortraitBackground(uint32_t jockey)
{
    // Tested before the growth values are read, so these ids get 391 whatever their record holds.
    if (jockey >= 300) return 391;
    // The sum alone decides: growths 3, 2 and 2 give 7 and picture 389, while a sum of 3 or less
    // falls through to 392.
    const uint32_t s = GetJockeyGrowth0(jockey) + GetJockeyGrowth1(jockey) + GetJockeyGrowth2(jockey);
    if (s >= 7) return 389;
    if (s == 6) return 391;
    if (s == 5) return 393;
    if (s == 4) return 390;
    return 392;
}

int32_t TrainerPortraitBackground(uint32_t trainer)
{
    if (IsTrainerFemale(trainer)) return 403;
    // Policies outside 2..6 share the default picture.
    switch (GetTrainerPolicy(trainer)) {
    case 2:
    case 3:
    case 4: return 404;
    case 5: return 405;
    case 6: return 402;
    default: return 406;
    }
}

int32_t FarmManagerPortraitBackground(uint32_t manager)
{
    if (IsFarmManagerFemale(manager)) return 385;
    // The order sets the priority: a manager with both rearing and pedigree class 5 gets 384, not
    // 388.
    if (GetFarmManagerRearingClass(manager) == 5) return 384;
    if (GetFarmManagerPedigreeClass(manager) == 5) return 388;
    return GetFarmManagerBreedingClass(manager) < 5 ? 387 : 386;
}

// ---- Portraits --------------------------------------------------------------------------------

void DrawOwnerPortrait(Canvas* canvas, int32_t x, int32_t y, uint32_t owner, int32_t mode)
{
    DrawPortrait(canvas, x, y, OwnerPortraitBackground(owner), GetOwnerFaceId(owner), mode);
}

void DrawJockeyPortrait(Canvas* canvas, int32_t x, int32_t y, uint32_t jockey, int32_t mode)
{
    DrawPortrait(canvas, x, y, JockeyPortraitBackground(jockey), GetJockeyFaceId(jockey), mode);
}

void DrawTrainerPortrait(Canvas* canvas, int32_t x, int32_t y, uint32_t trainer, int32_t mode)
{
    DrawPortrait(canvas, x, y, TrainerPortraitBackground(trainer), GetTrainerFaceId(trainer), mode);
}

void DrawFarmManagerPortrait(Canvas* canvas, int32_t x, int32_t y, uint32_t manager, int32_t mode)
{
    DrawPortrait(canvas, x, y, FarmManagerPortraitBackground(manager), GetFarmManagerFaceId(manager), mode);
}

void DrawOwnerSilhouette(Canvas* canvas, int32_t x, int32_t y, uint32_t owner, int32_t mode)
{
    if (!canvas) return;
    g_ImageCache.DrawImage(OwnerPortraitBackground(owner), x, y, 0, canvas, 0);
    MemoryBlock work;
    // The background is already drawn, so a failed allocation leaves it without a shape.
    if (!work.bAlloc(kCustomFacePictureBytes)) return;
    // Cleared so that an absent slot leaves zero pixels, which the recolouring skips.
    std::memset(work.Data(), 0, work.Size());
    const uint32_t face = GetOwnerFaceId(owner);
    if (IsCustomFace(face)) {
        if (const uint8_t* slot = CustomFacePixels(face)) std::memcpy(work.Data(), slot, kCustomFacePictureBytes);
    } else {
        g_FaceCache.CopyImagePixels(int32_t(face), work.Data());
    }
    auto* pixels = reinterpret_cast<uint16_t*>(work.Data());
    // Zero pixels stay zero to keep the face's outline. The loop covers 115,200 / 2 = 57,600
    // pixels, which is 240 x 240, and changes only the work copy, so the stored face keeps its
    // colours.
    for (uint32_t i = 0; i < kCustomFacePictureBytes / 2; ++i)
        if (pixels[i] != 0) pixels[i] = 0x0421;
    canvas->DrawImage16(x, y, kFaceSide, kFaceSide, mode, pixels, 1);
}

void DrawOwnerPortraitScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t owner, int32_t mode)
{
    // The mode is applied at full size in the off-screen window, before the stretch.
    DrawScaled(canvas, x, y, w, h, [&](Canvas* c) { DrawOwnerPortrait(c, 0, 0, owner, mode); });
}

void DrawJockeyPortraitScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t jockey, int32_t mode)
{
    DrawScaled(canvas, x, y, w, h, [&](Canvas* c) { DrawJockeyPortrait(c, 0, 0, jockey, mode); });
}

void DrawTrainerPortraitScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t trainer, int32_t mode)
{
    DrawScaled(canvas, x, y, w, h, [&](Canvas* c) { DrawTrainerPortrait(c, 0, 0, trainer, mode); });
}

void DrawFarmManagerPortraitScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t manager,
                                   int32_t mode)
{
    DrawScaled(canvas, x, y, w, h, [&](Canvas* c) { DrawFarmManagerPortrait(c, 0, 0, manager, mode); });
}
