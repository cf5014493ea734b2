// The racehorse and its rider, posed frame by frame and laid on a raster: the walks of the
// three pace variants, the gallop, the final drive of the straight view, the small gallop of the
// overview strip, the lead pony with its outrider and the winner's lap rider. Everything is posed
// facing right in a body frame's coordinates; the other direction is the mirror image.
#pragma once

#include <cstdint>
#include <vector>

#include "raster.h"

namespace race_graphics {

// What a pixel is made of; materials become index ramps.
enum Material : uint8_t {
    kMatNone = 0,
    kMatBody,
    kMatDapple,
    kMatMane,
    kMatLeg,
    kMatHoof,
    kMatEye,
    kMatEyeGlint,
    kMatMuzzle,
    kMatSaddle,
    kMatTack,
    kMatMetal,
    kMatBlanket,
    kMatJacket,
    kMatWhite,
    kMatBlack,
    kMatSkin,
    // The rider's.
    kMatSleeves,
    kMatSilks,
    kMatCap,
    kMatBreeches,
    kMatBoots,
    kMatRiderSkin,
    kMatGoggles,
    kMatWhip,
    kMatGloves,
    kMaterials,
};

// The parts pieces are cut from.
enum Part : uint8_t {
    kPartNone = 0,
    kPartBody,
    kPartNeck,
    kPartHead,
    kPartEar,
    kPartMane,
    kPartTail,
    kPartLegUpper,  // + leg 0..3
    kPartCannon = kPartLegUpper + 4,
    kPartSock = kPartCannon + 4,
    kPartHoof = kPartSock + 4,
    kPartSaddle = kPartHoof + 4,
    kPartTack,
    kPartNoseBand,
    kPartRiderBody,
    kPartRiderSleeve,   // the upper arms
    kPartRiderForearm,
    kPartRiderOther,
};

enum Gait : uint32_t {
    kGaitWalkCalm = 0,   // pace variant 0
    kGaitWalkToes = 1,   // pace variant 1
    kGaitWalkFractious = 2,
    kGaitGallop = 3,
    kGaitDrive = 4,      // the straight view
    kGaitPony = 5,       // the lead pony's walk
    kGaitCall = 6,       // the paddock: standing tall on the spot, head up, calling
};

// Which rider sits on the horse.
enum RiderKind : uint32_t { kRiderWalking, kRiderGalloping, kRiderUrging, kRiderLap, kRiderOutrider };

struct PaintedFrame {
    std::vector<Pixel> pixels;  // width x height
    int width = 0, height = 0;
    // Where the barrel's middle, the poll, the muzzle and the eye lie, for the patterns and pieces
    // that follow the body.
    Vec2 barrel, poll, muzzle, eye;
    float scale = 1;
    bool mirrored = false;

    const Pixel& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // The picture for the other direction.
    PaintedFrame Mirrored() const;
};

// A horse's frame: the gait's frame at a scale (1 for 128 x 80, 0.5625 for the small bodies),
// with extra shapes of the gear (the noseband) when asked.
PaintedFrame PaintHorse(uint32_t gait, uint32_t frame, float scale, int width, int height, bool gear);
// The rider of a horse's frame, in a frame of its own at (originX, originY) of the body frame.
PaintedFrame PaintRider(uint32_t gait, uint32_t frame, RiderKind kind, float scale, int width, int height, int originX,
                        int originY);
// Frames of a gait.
uint32_t GaitFrames(uint32_t gait);

// The saddle cloth's area of a horse frame: its quad, and where its number stands.
struct ClothPlace {
    Vec2 corners[4];
    Vec2 number;  // the middle of the number
};
ClothPlace ClothOf(uint32_t gait, uint32_t frame);

// The groom leading a horse of a gait on the near side, at its head: the frame of the groom
// alone, w x h at (originX, originY) of the body frame, facing right.
PaintedFrame PaintGroom(uint32_t gait, uint32_t frame, int width, int height, int originX, int originY);

}  // namespace race_graphics
