// The horses standing in the paddock of the player's farm on the home screen: broodmares in the
// first three months, then this year's foals with their dams, at the places of the spot table.
//
// Each horse is a small window of its own over the farm, drawn transparently, that steps through
// the frames of its idle pose every 100 ms and picks a new pose at random when one ends; a mare
// answers a click now and then with a neigh.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "framework/window.h"
#include "game/farm_horse_spots.h"

inline constexpr uint32_t kFarmHorseIconSlots = 3;

// Point k of the scenery's row; (0, 0) for a scenery or point outside the table. The paddock
// rectangle is GetFarmStableRect's.
Point FarmHorseSpot(uint32_t scenery, uint32_t point);

// ---- Pictures ---------------------------------------------------------------------------------------
//
// Each icon size (0: 64 x 64, 1: 48 x 48) and coat group (0 the bays and blacks, 1 the chestnuts of
// coats 2 and 3, 2 the greys and white of coats 6..9) has 123 images from 2008 + 369 x size + 123 x
// group: the mare's three poses of 16, 16 and 25 frames, then the foal's three of 22 each.

inline constexpr int32_t kFarmHorsePictures = 2008;
inline constexpr uint32_t kFarmHorsePoses = 3;
inline constexpr int32_t kMarePoseFrames[kFarmHorsePoses] = {16, 16, 25};
inline constexpr int32_t kFoalPoseFrames[kFarmHorsePoses] = {22, 22, 22};

// The first image of the pose; 2008 for a size above 1, a pose above 2 or a coat above 9.
int32_t GetFarmHorsePicture(uint32_t size, uint32_t coat, uint32_t pose, int foal);
// The coat group of the pictures: 1 for coats 2 and 3, 2 for 6..9, 0 for the others.
uint32_t FarmHorseCoatGroup(uint32_t coat);

// ---- The icons --------------------------------------------------------------------------------------

inline constexpr uint16_t kFarmHorseIconId = 234;
inline constexpr uint32_t kFarmHorseStepMs = 100;
// The mare's neighs 85..93, on their own channel.
inline constexpr int32_t kFirstNeighSound = 85, kNeighSounds = 9, kNeighChannel = 3;

// What the icons share: the horse, its pose and the frame within it, the icon size and the coat,
// and when it last stepped.
class FarmHorseIcon : public Window {
public:
    uint16_t horse = 0;  // a broodmare id for a mare, a young horse's id for a foal
    int32_t pose = 1;
    int32_t sizeIndex = 0;
    int32_t coat = 0;
    uint32_t lastStep = 0;
    int32_t frame = 0;

    // A window of the size of its index at the point, added to the owner.
    void Place(Window& ownerWindow, const Point& at, uint16_t id, int32_t size, int32_t horseCoat);
    // One animation step: at the end of the pose a new pose and nothing drawn, else the next frame.
    void Step();

    int OnButton2(Event&) override { return 0; }
    // Every 50-ms tick; a step once more than 100 ms have passed since the last one.
    void OnTick(Event& e) override;
    void Draw() override { Step(); }

protected:
    virtual int IsFoal() const = 0;
    virtual int32_t NextPose() = 0;
    int32_t FrameCount() const;
};

class MareIcon : public FarmHorseIcon {
public:
    // A neigh now and then for a click on the horse; the click is never taken, so it goes on to
    // the home screen behind.
    int OnButton1(Event& e) override;

protected:
    int IsFoal() const override { return 0; }
    // Grazing with chance 70, else walking: the standing pose is never chosen.
    int32_t NextPose() override;
};

class FoalIcon : public FarmHorseIcon {
public:
    int OnButton1(Event&) override { return 0; }

protected:
    int IsFoal() const override { return 1; }
    // At the dam's side with chance 50; otherwise lying down, the calmer the likelier, or frisking.
    int32_t NextPose() override;
};
