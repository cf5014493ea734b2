// The layout of the race graphics, shared by the game's builders and the tool that paints
// FRLDATAC.FRL (tools/race_graphics): the size and contents of every kind of entry, the places of
// the pieces of markings, gear, saddle cloths and silks on the frames, the index ranges of the
// 8-bit pictures and the fixed colours behind them, and where each built picture lives in the two
// buffers. A change here changes both sides at once; the static checks below keep every picture
// inside its buffer.
//
// Entry formats: 16-bit pictures are X1R5G5B5 words in rows; 8-bit pictures are index bytes in
// rows followed by their 256-entry colour table (512 bytes). An entry of several pictures holds
// them one after the other in the order given. Sprite sets are their frames stacked vertically.
//
// Every runner picture is painted facing right and mirrored for the other direction: the entries
// of a pair "by direction" hold the direction with MirrorCourse set first (the runners of the side
// view then run to the left) and the clear one second. The straight view is seen from the other
// side: its pictures face the other way (SetMirrored).
#pragma once

#include <cstdint>

// ---- Geometry -------------------------------------------------------------------------------------

inline constexpr uint32_t kColourTableBytes = 512;

inline constexpr int32_t kBodyWidth = 128, kBodyHeight = 80;
inline constexpr uint32_t kWalkFrames = 12, kGallopFrames = 8;
inline constexpr uint32_t kPaceVariants = 3;  // calm, on its toes, fractious
inline constexpr uint32_t kCoatGroups = 5;
inline constexpr uint32_t kRunnerSlots = 18;
inline constexpr int32_t kWalkRiderWidth = 24, kWalkRiderHeight = 44;
// Galloping, straight-view and winner's lap riders: two rows of eight frames, riding then urging.
inline constexpr int32_t kRiderWidth = 72, kRiderHeight = 50;
inline constexpr uint32_t kRiderRows = 2;
inline constexpr int32_t kSmallBodyWidth = 72, kSmallBodyHeight = 45;
inline constexpr int32_t kSmallRiderWidth = 36, kSmallRiderHeight = 24;

inline constexpr uint32_t Pixels(int32_t w, int32_t h) { return uint32_t(w) * uint32_t(h); }
inline constexpr uint32_t Picture16Bytes(int32_t w, int32_t h) { return 2 * Pixels(w, h); }
inline constexpr uint32_t Picture8Bytes(int32_t w, int32_t h) { return Pixels(w, h) + kColourTableBytes; }

inline constexpr uint32_t kBodyFrame16 = Picture16Bytes(kBodyWidth, kBodyHeight);
inline constexpr uint32_t kBodyFrame8 = Pixels(kBodyWidth, kBodyHeight);
inline constexpr uint32_t kWalkRiderFrame = Pixels(kWalkRiderWidth, kWalkRiderHeight);
inline constexpr uint32_t kRiderFrame = Pixels(kRiderWidth, kRiderHeight);
inline constexpr uint32_t kRiderSetBytes = kRiderFrame * kRiderRows * kGallopFrames;  // 57,600
inline constexpr uint32_t kSmallBodyFrame16 = Picture16Bytes(kSmallBodyWidth, kSmallBodyHeight);
inline constexpr uint32_t kSmallBodyFrame8 = Pixels(kSmallBodyWidth, kSmallBodyHeight);
inline constexpr uint32_t kSmallRiderFrame = Pixels(kSmallRiderWidth, kSmallRiderHeight);
inline constexpr uint32_t kSmallRiderSetBytes = kSmallRiderFrame * kRiderRows * kGallopFrames;

// Where the riders stand on their bodies, for the direction with MirrorCourse clear (the other
// direction mirrors them in the body's width). The views draw them there; the painter paints them so.
inline constexpr int32_t kWalkRiderX = 62, kWalkRiderY = 0;
inline constexpr int32_t kRiderX = 56, kRiderY = -4;
inline constexpr int32_t kSmallRiderX = 30, kSmallRiderY = 1;

// ---- Pieces ---------------------------------------------------------------------------------------

// A rectangle of a frame, for the direction with MirrorCourse clear.
struct PieceRect {
    int32_t x, y, w, h;
    constexpr uint32_t Bytes() const { return Pixels(w, h); }
    // The same rectangle on a frame of that width painted for the other direction.
    constexpr PieceRect Mirrored(int32_t frameWidth) const { return {frameWidth - x - w, y, w, h}; }
};
inline constexpr PieceRect PieceRectFor(const PieceRect& r, int32_t frameWidth, bool mirror)
{
    return mirror ? r.Mirrored(frameWidth) : r;
}

// The pieces of markings and gear, one per frame, each at one place per set. Legs are pieces by
// the place they are drawn at (near fore, far fore, near hind, far hind for the direction with
// MirrorCourse clear); LegPieceSlot gives a leg's piece.
enum MarkingPiece : uint32_t {
    kPieceLeg0 = 0,  // + leg slot 0..3
    kPieceFace1 = 4,  // + face-marking group - 1: star, stripe, blaze, snip
    kPieceHood = 8,       // gear colour 1
    kPieceBandages = 9,   // gear colour 2
    kPieceNoseBand = 10,  // gear colour 3
    kMarkingPieceKinds = 11,
};
// Leg k of the card (0 near fore, 1 far fore, 2 near hind, 3 far hind as the horse is painted):
// the near and far pieces change places with MirrorCourse.
inline constexpr uint32_t LegPieceSlot(uint32_t leg, bool mirror) { return mirror ? leg ^ 1u : leg; }

// The sets that carry markings and gear.
enum MarkingSet : uint32_t { kSetWalking = 0, kSetGallop = 1, kSetStraight = 2, kSetSmall = 3, kMarkingSets = 4 };
// Whether a set's pictures are the mirror images of the ones painted facing right: the runners of
// the side view face left with MirrorCourse set, those of the straight view right.
inline constexpr bool SetMirrored(bool straight, bool mirrorCourse) { return straight ? !mirrorCourse : mirrorCourse; }

struct MarkingSetLayout {
    int32_t frameWidth;
    uint32_t frames;    // frames of one pace variant
    uint32_t variants;  // the walking sheet has the three pace variants' pieces
    PieceRect fore, hind, face, bandages;
};
inline constexpr MarkingSetLayout kMarkingSetLayouts[kMarkingSets] = {
    {kBodyWidth, kWalkFrames, kPaceVariants, {60, 51, 42, 27}, {14, 53, 39, 25}, {90, 0, 36, 44}, {13, 47, 89, 31}},
    {kBodyWidth, kGallopFrames, 1, {51, 46, 69, 32}, {0, 49, 63, 29}, {97, 5, 31, 35}, {0, 40, 120, 39}},
    {kBodyWidth, kGallopFrames, 1, {47, 45, 79, 33}, {0, 49, 64, 29}, {98, 8, 30, 38}, {0, 38, 126, 41}},
    {kSmallBodyWidth, kGallopFrames, 1, {28, 26, 40, 18}, {0, 28, 36, 16}, {54, 2, 18, 21}, {0, 22, 69, 22}},
};
inline constexpr PieceRect MarkingPieceRect(uint32_t set, uint32_t piece)
{
    const MarkingSetLayout& l = kMarkingSetLayouts[set];
    if (piece < kPieceFace1) return piece < 2 ? l.fore : l.hind;
    if (piece == kPieceBandages) return l.bandages;
    return l.face;
}
// The pieces of one kind of a set follow each other, variant by variant and frame by frame; the
// kinds follow each other in their order.
inline constexpr uint32_t MarkingKindBytes(uint32_t set, uint32_t piece)
{
    return MarkingPieceRect(set, piece).Bytes() * kMarkingSetLayouts[set].frames * kMarkingSetLayouts[set].variants;
}
inline constexpr uint32_t MarkingPieceOffset(uint32_t set, uint32_t piece, uint32_t variant = 0)
{
    uint32_t offset = 0;
    for (uint32_t k = 0; k < piece; ++k) offset += MarkingKindBytes(set, k);
    return offset + variant * MarkingPieceRect(set, piece).Bytes() * kMarkingSetLayouts[set].frames;
}
inline constexpr uint32_t MarkingPiecesBytes(uint32_t set) { return MarkingPieceOffset(set, kMarkingPieceKinds); }

// Saddle cloths: one entry per runner number, its pieces for the 12 walking frames, the 8
// galloping and the 8 straight-view ones, then its table.
inline constexpr PieceRect kWalkClothRect{47, 23, 36, 27};
inline constexpr PieceRect kGallopClothRect{47, 20, 36, 30};
inline constexpr uint32_t kClothWalkOffset = 0;
inline constexpr uint32_t kClothGallopOffset = kClothWalkOffset + kWalkClothRect.Bytes() * kWalkFrames;
inline constexpr uint32_t kClothStraightOffset = kClothGallopOffset + kGallopClothRect.Bytes() * kGallopFrames;
inline constexpr uint32_t kClothTableOffset = kClothStraightOffset + kGallopClothRect.Bytes() * kGallopFrames;

// Silks: the pieces of card patterns 1..10 for the body (pattern 0) and the sleeves (pattern 1),
// one per frame, recoloured with silks colour 0 or 1. The galloping, straight-view and lap riders'
// pieces stand where the winner's lap composes its own.
inline constexpr uint32_t kSilksPatterns = 10;
enum SilksRiderSet : uint32_t {
    kSilksWalking = 0,   // 12 frames of 24 x 44
    kSilksGallop = 1,    // 16 frames (two rows) of 72 x 50
    kSilksStraight = 2,  // the same for the straight view
    kSilksSmall = 3,     // 16 frames of 36 x 24
    kSilksRiderSets = 4,
};
struct SilksSetLayout {
    int32_t frameWidth;
    uint32_t frames;
    PieceRect body, sleeves;
};
inline constexpr SilksSetLayout kSilksSetLayouts[kSilksRiderSets] = {
    {kWalkRiderWidth, kWalkFrames, {3, 6, 16, 24}, {5, 8, 16, 21}},
    {kRiderWidth, kRiderRows * kGallopFrames, {12, 8, 20, 20}, {20, 4, 24, 16}},
    {kRiderWidth, kRiderRows * kGallopFrames, {12, 8, 20, 20}, {20, 4, 24, 16}},
    {kSmallRiderWidth, kRiderRows * kGallopFrames, {7, 2, 12, 12}, {12, 2, 12, 9}},
};
// Pattern p (1..10) of part 0 (body) or 1 (sleeves): its frames' pieces.
inline constexpr uint32_t SilksPiecesBytes(uint32_t set, uint32_t part)
{
    const SilksSetLayout& l = kSilksSetLayouts[set];
    return (part ? l.sleeves : l.body).Bytes() * l.frames * kSilksPatterns;
}
inline constexpr uint32_t SilksPieceOffset(uint32_t set, uint32_t part, uint32_t pattern)
{
    const SilksSetLayout& l = kSilksSetLayouts[set];
    return (part ? SilksPiecesBytes(set, 0) : 0) + (part ? l.sleeves : l.body).Bytes() * l.frames * (pattern - 1);
}
inline constexpr uint32_t SilksSetBytes(uint32_t set) { return SilksPiecesBytes(set, 0) + SilksPiecesBytes(set, 1); }

// ---- Entries --------------------------------------------------------------------------------------

// What a reader takes an entry for; the role fixes the entry's size.
enum GraphicsRole : uint32_t {
    kRoleWalkBodies,      // 0..29: 12 frames 128 x 80, 8-bit
    kRoleGallopBodies,    // 30..49: 8 frames 128 x 80, 8-bit (also the straight view's)
    kRoleWalkSheet,       // 50/51: the walking set's markings and gear of the three pace variants
    kRoleGallopSheet,     // 52/53: the galloping set's markings and gear
    kRoleStraightSheet,   // 54/55: the straight view's set's markings and gear
    kRoleSaddleCloth,     // 56..163
    kRoleRiderSilks,      // 164/165: silks pieces of the walking and galloping riders
    kRoleStraightSilks,   // 166/167: silks pieces of the straight-view and small riders
    kRoleSmallSheet,      // 168/169: the small bodies of the five coat groups, their markings and gear
    kRoleTurnBodies,      // 170..179
    kRoleTurnRiderSheet,  // 180/181
    kRoleTurnPieceSheet,  // 182/183
    kRoleWalkRiders,      // 184/185: 12 frames 24 x 44
    kRoleGallopRiders,    // 186/187 and 190/191: 16 frames 72 x 50
    kRoleSmallRiders,     // 188/189: 16 frames 36 x 24
    kRoleTurnSilks,       // 192/193
    kRoleTurnSilksPieces, // 194/195
    kRoleStartPole,       // 196/197: 152 x 440, 8-bit
    kRoleLeftPanel,       // 198..204 and 601: standing and running pictures, 200 x 390 each, 16-bit
    kRoleStartTile,       // c6 (205..217): 200 x 48, 16-bit
    kRoleStartLowerLeft,  // c8 (218..227): 200 x 162, 16-bit
    kRoleStraightTile,    // c5 (228..237): 200 x 104, 16-bit
    kRoleStraightLowerLeft, // c7 (238..247): 200 x 106, 16-bit
    kRoleLowerBand,       // c1 (248..255): 800 x 35 8-bit, then the strip piece 500 x 14 8-bit
    kRoleNearBand,        // c0 (256..262): 800 x 35, 8-bit
    kRoleTurnPiece,       // c4 (263..274): not read by the builders
    kRoleStripSurface,    // 275..280: 500 x 24, 16-bit
    kRoleStripBottom,     // c9 (281..286): 500 x 8, 16-bit
    kRoleFarBand,         // c3 (287..294): 800 x 18, 8-bit
    kRoleStripTop,        // c2 (295..301): the six strip pictures' tops, 500 x 40 each, 16-bit
    kRoleStripFrame,      // 302: edges 800 x 8 (top, bottom) and 8 x 88 (left, right), 16-bit
    kRoleTurnNear,        // 303..322 and 602/603: 992 x 352, 16-bit
    kRoleTurnMiddle,      // c10 (323..373) and 604: 992 x 80 and 208 x 432, 16-bit
    kRoleTurnSky,         // 374..388: 1200 x 184, 16-bit
    kRoleTurnStandBig,    // 389..404: 392 x 180, 8-bit
    kRoleTurnStandPair,   // 405..416: 320 x 88 and 320 x 32, 8-bit each
    kRoleTurnDirtBand,    // 417..422: 1200 x 40, 8-bit
    kRoleTurnStandLow,    // 423..426: 368 x 88 and 368 x 36, 8-bit each
    kRoleDistancePoles,   // 427..433: 600 m and 400 m (40 x 108), 200 m and 100 m (40 x 106), 8-bit each
    kRoleFinishPole,      // 434..498: 248 x 108, 8-bit
    kRoleCourseMap,       // 499..562: 232 x 132, 8-bit
    kRoleSpeaker,         // 563..567: a 128 x 120 face and three 40 x 40 mouths, 16-bit
    kRoleSpriteSheet,     // 568: the small pictures below, 8-bit, one table
    kRoleLeadPony,        // 569/570: 12 frames 128 x 80 and the outrider's 12 frames 24 x 44, 8-bit, one table
    kRoleLapRider,        // 571/572: 16 frames 72 x 50, the pattern-0 set (10 of 20 x 20), the pattern-1 set (10 of 24 x 16), one table
    // The paddock of the race-week newspaper (its pictures face left, as the entries of the
    // MirrorCourse-set direction do; no colour tables: the program's own colour them).
    kRolePaddockBackdrop,  // 573: the ring's far side 1008 x 240 and the view's frame 352 x 256, 16-bit
    kRolePaddockBodies,    // 574..593: 12 frames 128 x 80, 8-bit, pose 0..3 by coat group
    kRolePaddockGroom,     // 594, 595: the groom at the horse's head, 12 frames 44 x 60, 8-bit
    kRolePaddockGroomTall, // 596, 597: the same for the tall poses, 12 frames 48 x 76
    kRoleCallGear,         // 598: the standing pose's gear pieces
    kRoleCallFaces,        // 599: its face markings
    kRoleCallLegs,         // 600: its leg markings
    kGraphicsRoles,
};
// The alternate scenery (CourseFlags bit 7: track 50's and the floodlit races') has a single
// ground for the left panel (204, dirt), a single near part of the bend for each direction
// (312/322, turf) and, at track 50, a single middle part (371, turf), while its races run on both
// surfaces: a race on the other surface takes these, painted in its own.
inline constexpr uint32_t kAlternateTurfPanel = 601;
inline constexpr uint32_t kAlternateDirtNearMirrored = 602, kAlternateDirtNear = 603;
inline constexpr uint32_t kAlternateDirtMiddle = 604;
inline constexpr uint32_t kGraphicsEntryCount = 605;

// The scenery pictures.
inline constexpr int32_t kStartPoleWidth = 152, kStartPoleHeight = 440;
inline constexpr int32_t kPanelWidth = 200, kPanelHeight = 390;
inline constexpr int32_t kTileWidth = 200;
inline constexpr int32_t kStartTileHeight = 48, kStartLowerHeight = 162;
inline constexpr int32_t kStraightTileHeight = 104, kStraightLowerHeight = 106;
inline constexpr int32_t kBandWidth = 800, kBandHeight = 35, kFarBandHeight = 18;
inline constexpr int32_t kStripWidth = 500, kStripHeight = 72, kStripPictures = 6;
inline constexpr int32_t kStripTopHeight = 40, kStripPieceHeight = 14, kStripSurfaceHeight = 24, kStripBottomHeight = 8;
inline constexpr int32_t kStripPieceY = 28, kStripSurfaceY = 40, kStripBottomY = 64;
inline constexpr int32_t kStripEdgeWidth = 800, kStripEdgeHeight = 8, kStripSideWidth = 8, kStripSideHeight = 88;
inline constexpr int32_t kPoleWidth = 40, kSidePoleHeight = 108, kStraightPoleHeight = 106;
inline constexpr int32_t kFinishPoleWidth = 248, kFinishPoleHeight = 108;
inline constexpr int32_t kCourseMapWidth = 232, kCourseMapHeight = 132;
inline constexpr int32_t kCourseMapBarY = 112, kCourseMapBarHeight = 20;
inline constexpr int32_t kFaceWidth = 128, kFaceHeight = 120, kMouthSize = 40, kMouths = 3;
// Where the mouths go on the face: announcers and guest commentators.
inline constexpr int32_t kAnnouncerMouthX = 64, kCommentatorMouthX = 32, kMouthY = 56;
inline constexpr int32_t kPanoramaWidth = 1200, kPanoramaHeight = 600;
inline constexpr int32_t kTurnNearWidth = 992, kTurnNearHeight = 352;
inline constexpr int32_t kTurnMiddleWidth = 992, kTurnMiddleHeight = 80, kTurnSideWidth = 208, kTurnSideHeight = 432;
inline constexpr int32_t kTurnSkyWidth = 1200, kTurnSkyHeight = 184;
inline constexpr int32_t kTurnDirtBandWidth = 1200, kTurnDirtBandHeight = 40;
// The five stand overlays of the turn view: the big one, a pair, and a low pair.
inline constexpr int32_t kStandBigWidth = 392, kStandBigHeight = 180;
inline constexpr int32_t kStandPairWidth = 320, kStandPairHeights[2] = {88, 32};
inline constexpr int32_t kStandLowWidth = 368, kStandLowHeights[2] = {88, 36};
// The turn view's sets and sheets (turn_view_model.h places the frames and pieces in them): a coat
// group's body set, the near riders (180/181), the markings and gear (182/183), the silks patterns
// (192/193) and the turf thrown up by the nearest runners (194/195). The model's needs are checked
// against these room sizes by the painter and the tests.
inline constexpr uint32_t kTurnBodySetPixels = 412000;
inline constexpr uint32_t kTurnRiderSheetPixels = 165000;
inline constexpr uint32_t kTurnPieceSheetPixels = 752000;
inline constexpr uint32_t kTurnSilksPixels = 295000;
inline constexpr uint32_t kTurnSilksPiecePixels = 80000;
inline constexpr int32_t kTurnPieceWidth = 200, kTurnPieceHeight = 100;
// The lap rider's pattern pieces (the winner's lap composes them).
inline constexpr int32_t kLapBodyPieceSize = 20, kLapSleevePieceWidth = 24, kLapSleevePieceHeight = 16;

// The sprite sheet's pictures, one after another.
enum SpriteSheetPicture : uint32_t {
    kSheetBadges = 0,           // 18 of 24 x 24: runners 1..18
    kSheetPlayerMarkers = 18,   // 4 of 16 x 16
    kSheetParticles = 22,       // 6 of 8 x 8: rain with drift 0, 1, 2, snow with drift 0, 1, 2
    kSheetTrackMarker = 28,     // 1 of 8 x 8
    kSheetSpeechSmall = 29,     // 5 of 16 x 16
    kSheetSpeechBig = 34,       // 5 of 24 x 24
    kSheetPictures = 39,
};
inline constexpr int32_t SheetPictureSize(uint32_t picture)
{
    if (picture < kSheetPlayerMarkers) return 24;
    if (picture < kSheetParticles) return 16;
    if (picture < kSheetSpeechSmall) return 8;
    return picture < kSheetSpeechBig ? 16 : 24;
}
inline constexpr uint32_t SheetPictureOffset(uint32_t picture)
{
    uint32_t offset = 0;
    for (uint32_t p = 0; p < picture; ++p) offset += Pixels(SheetPictureSize(p), SheetPictureSize(p));
    return offset;
}
inline constexpr uint32_t kSheetPixels = SheetPictureOffset(kSheetPictures);

// The lead pony's entry: its 12 frames, the outrider's 12 frames, the table.
inline constexpr uint32_t kPonyRiderOffset = kBodyFrame8 * kWalkFrames;
inline constexpr uint32_t kPonyTableOffset = kPonyRiderOffset + kWalkRiderFrame * kWalkFrames;
// The lap rider's entry.
inline constexpr uint32_t kLapPattern0Offset = kRiderSetBytes;
inline constexpr uint32_t kLapPattern1Offset = kLapPattern0Offset + kSilksPatterns * Pixels(kLapBodyPieceSize, kLapBodyPieceSize);
inline constexpr uint32_t kLapTableOffset =
    kLapPattern1Offset + kSilksPatterns * Pixels(kLapSleevePieceWidth, kLapSleevePieceHeight);
// The speaker's entry: the face, then the mouths closed, half open and open.
inline constexpr uint32_t kMouthsOffset = Picture16Bytes(kFaceWidth, kFaceHeight);
inline constexpr uint32_t kSpeakerBytes = kMouthsOffset + kMouths * Picture16Bytes(kMouthSize, kMouthSize);
// The small sheet: the five coat groups' small bodies, then the pieces.
inline constexpr uint32_t kSmallBodiesBytes = kSmallBodyFrame8 * kGallopFrames * kCoatGroups;
inline constexpr uint32_t kSmallPiecesOffset = kSmallBodiesBytes;

// ---- The paddock ----------------------------------------------------------------------------------

// The paddock shows one runner at a time in one of four poses: 0..2 walk as the pace variants of
// the parade do (the same body frames and pieces), 3 stands tall and calls. Everything faces left.
inline constexpr uint32_t kPaddockPoses = 4;
inline constexpr uint32_t kCallPose = 3;
inline constexpr bool kPaddockMirror = true;
inline constexpr int32_t kPaddockStripWidth = 1008, kPaddockStripHeight = 240;
inline constexpr int32_t kPaddockViewWidth = 352, kPaddockViewHeight = 256;
inline constexpr uint32_t kPaddockFrameOffset = Picture16Bytes(kPaddockStripWidth, kPaddockStripHeight);
inline constexpr uint32_t kPaddockBackdropBytes = kPaddockFrameOffset + Picture16Bytes(kPaddockViewWidth, kPaddockViewHeight);
inline constexpr uint32_t kPaddockBodyBytes = kBodyFrame8 * kWalkFrames;
// Where the view's frame leaves the ring to be seen, and the dark band of the entry lines below.
inline constexpr int32_t kPaddockWindowBottom = 156, kPaddockBandBottom = 248;
// The groom's frames and where they stand on the body frame (facing left): at the horse's head.
struct GroomFrameLayout {
    int32_t w, h, x, y;
    constexpr uint32_t Bytes() const { return Pixels(w, h) * kWalkFrames; }
};
inline constexpr GroomFrameLayout kGroomFrames[2] = {{44, 60, 16, 28}, {48, 76, 12, 12}};
// The groom overlay of a pose: 0 and 1 the short frames, 2 and 3 the tall ones.
inline constexpr const GroomFrameLayout& GroomLayoutOfPose(uint32_t pose) { return kGroomFrames[pose >= 2 ? 1 : 0]; }
// The standing pose's pieces, as the walking set's are cut (rectangles facing right): legs in 600,
// face markings in 599, gear in 598, each entry its kinds in order, 12 frames each.
inline constexpr PieceRect kCallFore{69, 59, 22, 17}, kCallHind{21, 59, 22, 17}, kCallFace{92, 0, 29, 22},
    kCallBandages{18, 53, 74, 23};
inline constexpr PieceRect CallPieceRect(uint32_t piece)
{
    if (piece < kPieceFace1) return piece < 2 ? kCallFore : kCallHind;
    if (piece == kPieceBandages) return kCallBandages;
    return kCallFace;
}
inline constexpr uint32_t CallPieceEntry(uint32_t piece) { return piece < kPieceFace1 ? 600 : piece < kPieceHood ? 599 : 598; }
inline constexpr uint32_t CallPieceOffset(uint32_t piece)
{
    uint32_t offset = 0;
    for (uint32_t k = 0; k < piece; ++k)
        if (CallPieceEntry(k) == CallPieceEntry(piece)) offset += CallPieceRect(k).Bytes() * kWalkFrames;
    return offset;
}
inline constexpr uint32_t CallPieceEntryBytes(uint32_t entry)
{
    uint32_t bytes = 0;
    for (uint32_t k = 0; k < kMarkingPieceKinds; ++k)
        if (CallPieceEntry(k) == entry) bytes += CallPieceRect(k).Bytes() * kWalkFrames;
    return bytes;
}

inline constexpr uint32_t GraphicsRoleBytes(uint32_t role)
{
    switch (role) {
        case kRoleWalkBodies: return kBodyFrame8 * kWalkFrames + kColourTableBytes;
        case kRoleGallopBodies: return kBodyFrame8 * kGallopFrames + kColourTableBytes;
        case kRoleWalkSheet: return MarkingPiecesBytes(kSetWalking) + kColourTableBytes;
        case kRoleGallopSheet: return MarkingPiecesBytes(kSetGallop) + kColourTableBytes;
        case kRoleStraightSheet: return MarkingPiecesBytes(kSetStraight) + kColourTableBytes;
        case kRoleSaddleCloth: return kClothTableOffset + kColourTableBytes;
        case kRoleRiderSilks: return SilksSetBytes(kSilksWalking) + SilksSetBytes(kSilksGallop) + kColourTableBytes;
        case kRoleStraightSilks: return SilksSetBytes(kSilksStraight) + SilksSetBytes(kSilksSmall) + kColourTableBytes;
        case kRoleSmallSheet: return kSmallPiecesOffset + MarkingPiecesBytes(kSetSmall) + kColourTableBytes;
        case kRoleTurnBodies: return kTurnBodySetPixels + kColourTableBytes;
        case kRoleTurnRiderSheet: return kTurnRiderSheetPixels + kColourTableBytes;
        case kRoleTurnPieceSheet: return kTurnPieceSheetPixels + kColourTableBytes;
        case kRoleWalkRiders: return kWalkRiderFrame * kWalkFrames + kColourTableBytes;
        case kRoleGallopRiders: return kRiderSetBytes + kColourTableBytes;
        case kRoleSmallRiders: return kSmallRiderSetBytes + kColourTableBytes;
        case kRoleTurnSilks: return kTurnSilksPixels + kColourTableBytes;
        case kRoleTurnSilksPieces: return kTurnSilksPiecePixels + kColourTableBytes;
        case kRoleStartPole: return Picture8Bytes(kStartPoleWidth, kStartPoleHeight);
        case kRoleLeftPanel: return 2 * Picture16Bytes(kPanelWidth, kPanelHeight);
        case kRoleStartTile: return Picture16Bytes(kTileWidth, kStartTileHeight);
        case kRoleStartLowerLeft: return Picture16Bytes(kTileWidth, kStartLowerHeight);
        case kRoleStraightTile: return Picture16Bytes(kTileWidth, kStraightTileHeight);
        case kRoleStraightLowerLeft: return Picture16Bytes(kTileWidth, kStraightLowerHeight);
        case kRoleLowerBand: return Picture8Bytes(kBandWidth, kBandHeight) + Picture8Bytes(kStripWidth, kStripPieceHeight);
        case kRoleNearBand: return Picture8Bytes(kBandWidth, kBandHeight);
        case kRoleTurnPiece: return Picture8Bytes(kTurnPieceWidth, kTurnPieceHeight);
        case kRoleStripSurface: return Picture16Bytes(kStripWidth, kStripSurfaceHeight);
        case kRoleStripBottom: return Picture16Bytes(kStripWidth, kStripBottomHeight);
        case kRoleFarBand: return Picture8Bytes(kBandWidth, kFarBandHeight);
        case kRoleStripTop: return kStripPictures * Picture16Bytes(kStripWidth, kStripTopHeight);
        case kRoleStripFrame:
            return 2 * Picture16Bytes(kStripEdgeWidth, kStripEdgeHeight) + 2 * Picture16Bytes(kStripSideWidth, kStripSideHeight);
        case kRoleTurnNear: return Picture16Bytes(kTurnNearWidth, kTurnNearHeight);
        case kRoleTurnMiddle: return Picture16Bytes(kTurnMiddleWidth, kTurnMiddleHeight) + Picture16Bytes(kTurnSideWidth, kTurnSideHeight);
        case kRoleTurnSky: return Picture16Bytes(kTurnSkyWidth, kTurnSkyHeight);
        case kRoleTurnStandBig: return Picture8Bytes(kStandBigWidth, kStandBigHeight);
        case kRoleTurnStandPair: return Picture8Bytes(kStandPairWidth, kStandPairHeights[0]) + Picture8Bytes(kStandPairWidth, kStandPairHeights[1]);
        case kRoleTurnDirtBand: return Picture8Bytes(kTurnDirtBandWidth, kTurnDirtBandHeight);
        case kRoleTurnStandLow: return Picture8Bytes(kStandLowWidth, kStandLowHeights[0]) + Picture8Bytes(kStandLowWidth, kStandLowHeights[1]);
        case kRoleDistancePoles: return 2 * Picture8Bytes(kPoleWidth, kSidePoleHeight) + 2 * Picture8Bytes(kPoleWidth, kStraightPoleHeight);
        case kRoleFinishPole: return Picture8Bytes(kFinishPoleWidth, kFinishPoleHeight);
        case kRoleCourseMap: return Picture8Bytes(kCourseMapWidth, kCourseMapHeight);
        case kRoleSpeaker: return kSpeakerBytes;
        case kRoleSpriteSheet: return kSheetPixels + kColourTableBytes;
        case kRoleLeadPony: return kPonyTableOffset + kColourTableBytes;
        case kRoleLapRider: return kLapTableOffset + kColourTableBytes;
        case kRolePaddockBackdrop: return kPaddockBackdropBytes;
        case kRolePaddockBodies: return kPaddockBodyBytes;
        case kRolePaddockGroom: return kGroomFrames[0].Bytes();
        case kRolePaddockGroomTall: return kGroomFrames[1].Bytes();
        case kRoleCallGear: return CallPieceEntryBytes(598);
        case kRoleCallFaces: return CallPieceEntryBytes(599);
        case kRoleCallLegs: return CallPieceEntryBytes(600);
        default: return 0;
    }
}

// The role each entry is painted as.
inline constexpr uint32_t GraphicsEntryRole(uint32_t entry)
{
    if (entry < 30) return kRoleWalkBodies;
    if (entry < 50) return kRoleGallopBodies;
    if (entry < 52) return kRoleWalkSheet;
    if (entry < 54) return kRoleGallopSheet;
    if (entry < 56) return kRoleStraightSheet;
    if (entry < 164) return kRoleSaddleCloth;
    if (entry < 166) return kRoleRiderSilks;
    if (entry < 168) return kRoleStraightSilks;
    if (entry < 170) return kRoleSmallSheet;
    if (entry < 180) return kRoleTurnBodies;
    if (entry < 182) return kRoleTurnRiderSheet;
    if (entry < 184) return kRoleTurnPieceSheet;
    if (entry < 186) return kRoleWalkRiders;
    if (entry < 188) return kRoleGallopRiders;
    if (entry < 190) return kRoleSmallRiders;
    if (entry < 192) return kRoleGallopRiders;
    if (entry < 194) return kRoleTurnSilks;
    if (entry < 196) return kRoleTurnSilksPieces;
    if (entry < 198) return kRoleStartPole;
    if (entry < 205) return kRoleLeftPanel;
    if (entry < 218) return kRoleStartTile;
    if (entry < 228) return kRoleStartLowerLeft;
    if (entry < 238) return kRoleStraightTile;
    if (entry < 248) return kRoleStraightLowerLeft;
    if (entry < 256) return kRoleLowerBand;
    if (entry < 263) return kRoleNearBand;
    if (entry < 275) return kRoleTurnPiece;
    if (entry < 281) return kRoleStripSurface;
    if (entry < 287) return kRoleStripBottom;
    if (entry < 295) return kRoleFarBand;
    if (entry < 302) return kRoleStripTop;
    if (entry < 303) return kRoleStripFrame;
    if (entry < 323) return kRoleTurnNear;
    if (entry < 374) return kRoleTurnMiddle;
    if (entry < 389) return kRoleTurnSky;
    if (entry < 405) return kRoleTurnStandBig;
    if (entry < 417) return kRoleTurnStandPair;
    if (entry < 423) return kRoleTurnDirtBand;
    if (entry < 427) return kRoleTurnStandLow;
    if (entry < 434) return kRoleDistancePoles;
    if (entry < 499) return kRoleFinishPole;
    if (entry < 563) return kRoleCourseMap;
    if (entry < 568) return kRoleSpeaker;
    if (entry < 569) return kRoleSpriteSheet;
    if (entry < 571) return kRoleLeadPony;
    if (entry < 573) return kRoleLapRider;
    if (entry < 574) return kRolePaddockBackdrop;
    if (entry < 594) return kRolePaddockBodies;
    if (entry < 596) return kRolePaddockGroom;
    if (entry < 598) return kRolePaddockGroomTall;
    if (entry < 599) return kRoleCallGear;
    if (entry < 600) return kRoleCallFaces;
    if (entry < 601) return kRoleCallLegs;
    if (entry < 602) return kRoleLeftPanel;
    if (entry < 604) return kRoleTurnNear;
    if (entry < 605) return kRoleTurnMiddle;
    return kGraphicsRoles;
}

// ---- Colour indexes -------------------------------------------------------------------------------

// Bodies (racehorses, small bodies, the lead pony, the turn view's sets) are painted in these
// ranges; each coat group's table colours them (kCoatRamps), the rest is the same in every table.
enum BodyIndex : uint8_t {
    kBodyRamp = 1,      // 16 steps, dark to light
    kDappleRamp = 17,   // 16: the body where a dappled grey shows its lighter rings
    kManeRamp = 33,     // 12: mane and tail
    kLegRamp = 45,      // 12: the lower legs
    kHoofRamp = 57,     // 4
    kEyeDark = 61,      // 4: eye, nostril, mouth, the eye's glint last
    kMuzzleRamp = 65,   // 8
    kSaddleRamp = 73,   // 8: the racing saddle, black
    kTackRamp = 81,     // 8: bridle, reins, girth
    kMetalRamp = 89,    // 4: irons and bit
    kBlanketRamp = 93,  // 8: the lead pony's saddle blanket
    kJacketRamp = 101,  // 8: the outrider's coat
    kWhiteRamp = 109,   // 8: the outrider's breeches
    kBlackRamp = 117,   // 8: the outrider's helmet and boots
    kSkinRamp = 125,    // 4
    kTurnReplacedPairs = 162,  // 162..167: the turn view's bracket and silks colour pairs
};
inline constexpr uint32_t kBodyRampSteps = 16, kManeRampSteps = 12, kLegRampSteps = 12;

// Riders (walking, galloping, straight-view, the lap rider): silks in the nine-step source
// ranges, the rest in fixed colours. Small riders use the six-step ranges.
enum RiderIndex : uint8_t {
    kRiderSleeves = 184,   // 9 steps, silks colour 3 (colour b)
    kRiderBody = 193,      // 9 steps, silks colour 2 (colour a); also the pattern pieces
    kRiderCap = 202,       // 9 steps, the bracket
    kRiderBreeches = 211,  // 8
    kRiderBoots = 219,     // 6
    kRiderSkin = 225,      // 6
    kRiderGoggles = 231,   // 4
    kRiderWhip = 235,      // 4
    kRiderGloves = 239,    // 4
};
inline constexpr uint32_t kNineSteps = 9, kSixSteps = 6, kGearSteps = 8;
enum SmallRiderIndex : uint8_t {
    kSmallSleeves = 117,   // 6 steps, colour b
    kSmallBody = 123,      // 6 steps, colour a; also the pattern pieces
    kSmallCap = 129,       // 6 steps, the bracket
    kSmallBreeches = 135,  // 6
    kSmallBoots = 141,     // 4
    kSmallSkin = 145,      // 4
    kSmallWhip = 149,      // 2
};
// The ramp targets: the nine-step and six-step bases of colour slots 0..13, and the eight-step
// bases of the gear colours 1..8 (slots 0..7).
inline constexpr uint8_t kNineStepBase[14] = {10, 19, 28, 37, 46, 55, 127, 73, 64, 82, 91, 100, 109, 118};
inline constexpr uint8_t kSixStepBase[14] = {1, 7, 13, 19, 25, 31, 79, 43, 37, 49, 55, 161, 67, 73};
inline constexpr uint8_t kGearStepBase[8] = {133, 141, 149, 157, 165, 173, 237, 189};
// Silks colour 0..12 to its slot (13 and above give slot 0); brackets 0..7 are slots themselves.
inline constexpr uint8_t kSilksColourSlot[13] = {0, 7, 2, 4, 5, 9, 3, 11, 10, 13, 8, 12, 1};
inline constexpr uint32_t SilksColourSlot(uint32_t colour) { return colour < 13 ? kSilksColourSlot[colour] : 0; }

// Markings and gear pieces: white markings in their ramp, gear in the eight-step source range
// recoloured to the gear colour's ramp, a hood's eye cups in fixed darks.
enum PieceIndex : uint8_t {
    kGearSource = 109,    // 8 steps
    kMarkingWhite = 240,  // 8 steps
    kMarkingPink = 248,   // 4: skin under a snip
    kGearDark = 252,      // 4: eye cups
};
// Saddle cloths: the cloth and its number.
enum ClothIndex : uint8_t {
    kClothWhite = 1,   // 8 steps
    kClothInk = 9,     // 4: the number
    kClothTrim = 13,   // 4: the edging
};

// ---- Colours ----------------------------------------------------------------------------------------

inline constexpr uint16_t Rgb555(uint32_t rgb)
{
    return uint16_t(((rgb >> 19) & 31) << 10 | ((rgb >> 11) & 31) << 5 | ((rgb >> 3) & 31));
}
// A ramp's step k of n between two colours (0xRRGGBB): the dark end at 0.
inline constexpr uint32_t RampRgb(uint32_t dark, uint32_t light, uint32_t k, uint32_t n)
{
    auto ch = [&](int shift) {
        const uint32_t a = dark >> shift & 255, b = light >> shift & 255;
        return (a * (n - 1 - k) + b * k) / (n - 1);
    };
    return n < 2 ? dark : ch(16) << 16 | ch(8) << 8 | ch(0);
}
// Through a middle colour: the first 60 % from dark to middle, the rest to light.
inline constexpr uint32_t Ramp3Rgb(uint32_t dark, uint32_t mid, uint32_t light, uint32_t k, uint32_t n)
{
    const uint32_t m = (n * 6 + 5) / 10;  // the middle's step
    return k < m ? RampRgb(dark, mid, k, m + 1) : RampRgb(mid, light, k - m, n - m);
}

struct CoatColours {
    uint32_t bodyDark, bodyMid, bodyLight;
    uint32_t dappleDark, dappleMid, dappleLight;
    uint32_t maneDark, maneLight;
    uint32_t legDark, legLight;
    uint32_t muzzleDark, muzzleLight;
};
// 白毛 and light grey, dappled grey, 鹿毛 (black mane, tail and lower legs), 黒鹿毛 and 青毛, 栗毛.
inline constexpr CoatColours kCoatColours[kCoatGroups] = {
    {0x8C8C94, 0xD2D2D6, 0xFCFCFC, 0x8C8C94, 0xD2D2D6, 0xFCFCFC, 0xA8A8AE, 0xF4F4F4, 0x8A8A90, 0xEEEEF0, 0x806A6E, 0xC8ACAC},
    {0x505258, 0x9A9CA2, 0xE2E2E6, 0x6E7076, 0xC4C6CA, 0xFAFAFA, 0x36383C, 0xB8BABE, 0x3C3E42, 0x9C9EA2, 0x2E2C2E, 0x7A7478},
    {0x3C1A0A, 0x8E4E24, 0xD89A5E, 0x3C1A0A, 0x8E4E24, 0xD89A5E, 0x0C0A0A, 0x4A4442, 0x0E0C0C, 0x4C4644, 0x1E1612, 0x6A5A50},
    {0x120D0A, 0x3A2A22, 0x7E6656, 0x120D0A, 0x3A2A22, 0x7E6656, 0x080808, 0x38383C, 0x0A0A0A, 0x3A3A3E, 0x0E0C0C, 0x4A423E},
    {0x5A220A, 0xB0541E, 0xF0A05C, 0x5A220A, 0xB0541E, 0xF0A05C, 0x7A3210, 0xF0B070, 0x5A220A, 0xD88448, 0x3A1C10, 0xA07058},
};
// The ranges every coat table shares.
inline constexpr uint32_t kHoofRgb[4] = {0x1E1C1A, 0x3A3632, 0x5A5450, 0x7E7670};
inline constexpr uint32_t kEyeRgb[4] = {0x060606, 0x1E1A18, 0x46403C, 0xE6E6E6};
inline constexpr uint32_t kSaddleDark = 0x0A0A0E, kSaddleLight = 0x6A6A74;
inline constexpr uint32_t kTackDark = 0x24140A, kTackLight = 0x9A6838;
inline constexpr uint32_t kMetalRgb[4] = {0x585A60, 0x8E9096, 0xC4C6CC, 0xF2F2F6};
inline constexpr uint32_t kBlanketDark = 0x5A0A10, kBlanketLight = 0xF04A4A;
inline constexpr uint32_t kJacketDark = 0x6A0A0A, kJacketLight = 0xF0503C;
inline constexpr uint32_t kWhiteDark = 0x9C9CA4, kWhiteLight = 0xFCFCFC;
inline constexpr uint32_t kBlackDark = 0x08080A, kBlackLight = 0x5A5A62;
inline constexpr uint32_t kSkinRgb[4] = {0x8A5A44, 0xBC8462, 0xDEA884, 0xF4C8A4};

// The riders' fixed colours (also of the small riders).
inline constexpr uint32_t kBreechesDark = 0xA4A4AC, kBreechesLight = 0xFCFCFC;
inline constexpr uint32_t kBootsDark = 0x060608, kBootsLight = 0x5E5E66;
inline constexpr uint32_t kRiderSkinDark = 0x7A4C36, kRiderSkinLight = 0xF6CCA8;
inline constexpr uint32_t kGogglesRgb[4] = {0x101418, 0x2A3440, 0x5A7488, 0xD8E8F0};
inline constexpr uint32_t kWhipRgb[4] = {0x1A120C, 0x3E2A1A, 0x6A4A2E, 0x9A7450};
inline constexpr uint32_t kGloveRgb[4] = {0x7A7A80, 0xA8A8AE, 0xD4D4D8, 0xF4F4F6};
// A silks range before it is recoloured: a neutral grey.
inline constexpr uint32_t kUnrecolouredDark = 0x3A3A3E, kUnrecolouredLight = 0xC8C8CC;

// Markings and cloths.
inline constexpr uint32_t kMarkingDark = 0xA8A8AC, kMarkingLight = 0xFFFFFF;
inline constexpr uint32_t kMarkingPinkRgb[4] = {0x9A6E6E, 0xC49494, 0xE2B4B0, 0xF6D4D0};
inline constexpr uint32_t kGearDarkRgb[4] = {0x060608, 0x18181C, 0x34343A, 0x5A5A62};
inline constexpr uint32_t kClothDark = 0xA6A8AE, kClothLight = 0xFFFFFF;
inline constexpr uint32_t kClothInkRgb[4] = {0x040406, 0x141418, 0x28282E, 0x44444C};
inline constexpr uint32_t kClothTrimRgb[4] = {0x0A1A5A, 0x14287E, 0x2440A8, 0x4064D0};

// A coat group's table (X1R5G5B5; index 0 is 0, transparent).
struct ColourTable {
    uint16_t c[256] = {};
};
inline constexpr ColourTable MakeCoatTable(uint32_t group)
{
    ColourTable t{};
    const CoatColours& k = kCoatColours[group < kCoatGroups ? group : 0];
    for (uint32_t i = 0; i < kBodyRampSteps; ++i) {
        t.c[kBodyRamp + i] = Rgb555(Ramp3Rgb(k.bodyDark, k.bodyMid, k.bodyLight, i, kBodyRampSteps));
        t.c[kDappleRamp + i] = Rgb555(Ramp3Rgb(k.dappleDark, k.dappleMid, k.dappleLight, i, kBodyRampSteps));
    }
    for (uint32_t i = 0; i < kManeRampSteps; ++i) t.c[kManeRamp + i] = Rgb555(RampRgb(k.maneDark, k.maneLight, i, kManeRampSteps));
    for (uint32_t i = 0; i < kLegRampSteps; ++i) t.c[kLegRamp + i] = Rgb555(RampRgb(k.legDark, k.legLight, i, kLegRampSteps));
    for (uint32_t i = 0; i < 8; ++i) {
        t.c[kMuzzleRamp + i] = Rgb555(RampRgb(k.muzzleDark, k.muzzleLight, i, 8));
        t.c[kSaddleRamp + i] = Rgb555(RampRgb(kSaddleDark, kSaddleLight, i, 8));
        t.c[kTackRamp + i] = Rgb555(RampRgb(kTackDark, kTackLight, i, 8));
        t.c[kBlanketRamp + i] = Rgb555(RampRgb(kBlanketDark, kBlanketLight, i, 8));
        t.c[kJacketRamp + i] = Rgb555(RampRgb(kJacketDark, kJacketLight, i, 8));
        t.c[kWhiteRamp + i] = Rgb555(RampRgb(kWhiteDark, kWhiteLight, i, 8));
        t.c[kBlackRamp + i] = Rgb555(RampRgb(kBlackDark, kBlackLight, i, 8));
    }
    for (uint32_t i = 0; i < 4; ++i) {
        t.c[kHoofRamp + i] = Rgb555(kHoofRgb[i]);
        t.c[kEyeDark + i] = Rgb555(kEyeRgb[i]);
        t.c[kMetalRamp + i] = Rgb555(kMetalRgb[i]);
        t.c[kSkinRamp + i] = Rgb555(kSkinRgb[i]);
    }
    // No colour of a 16-bit frame may be 0 or a key colour: a black pixel is the darkest grey.
    for (uint32_t i = 1; i < 256; ++i)
        if (t.c[i] == 0) t.c[i] = 0x0421;
    return t;
}

// A table's ramp of n steps from `first`, and four fixed colours.
inline constexpr void FillRamp(ColourTable& t, uint32_t first, uint32_t n, uint32_t dark, uint32_t light)
{
    for (uint32_t k = 0; k < n; ++k) t.c[first + k] = Rgb555(RampRgb(dark, light, k, n));
}
inline constexpr void FillFour(ColourTable& t, uint32_t first, const uint32_t (&rgb)[4])
{
    for (uint32_t k = 0; k < 4; ++k) t.c[first + k] = Rgb555(rgb[k]);
}
// The riders' table without the silks ramps (which the program adds): the silks source ranges in
// a neutral grey, breeches, boots, skin, goggles, whip and gloves as worn. The small riders' in
// their ranges.
inline constexpr ColourTable MakeRiderTableBase(bool small)
{
    ColourTable t{};
    if (small) {
        FillRamp(t, kSmallSleeves, 3 * kSixSteps, kUnrecolouredDark, kUnrecolouredLight);
        FillRamp(t, kSmallBreeches, 6, kBreechesDark, kBreechesLight);
        FillRamp(t, kSmallBoots, 4, kBootsDark, kBootsLight);
        FillRamp(t, kSmallSkin, 4, kRiderSkinDark, kRiderSkinLight);
        FillRamp(t, kSmallWhip, 2, kWhipRgb[1], kWhipRgb[3]);
    } else {
        FillRamp(t, kRiderSleeves, 3 * kNineSteps, kUnrecolouredDark, kUnrecolouredLight);
        FillRamp(t, kRiderBreeches, 8, kBreechesDark, kBreechesLight);
        FillRamp(t, kRiderBoots, 6, kBootsDark, kBootsLight);
        FillRamp(t, kRiderSkin, 6, kRiderSkinDark, kRiderSkinLight);
        FillFour(t, kRiderGoggles, kGogglesRgb);
        FillFour(t, kRiderWhip, kWhipRgb);
        FillFour(t, kRiderGloves, kGloveRgb);
    }
    return t;
}
// The pieces' table without the gear ramps: white markings, the skin of a snip, the gear's source
// range in a neutral grey and the eye cups' darks.
inline constexpr ColourTable MakePieceTableBase()
{
    ColourTable t{};
    FillRamp(t, kMarkingWhite, 8, kMarkingDark, kMarkingLight);
    FillFour(t, kMarkingPink, kMarkingPinkRgb);
    FillRamp(t, kGearSource, kGearSteps, kUnrecolouredDark, kUnrecolouredLight);
    FillFour(t, kGearDark, kGearDarkRgb);
    return t;
}

// ---- Buffers ----------------------------------------------------------------------------------------

// The scenery buffer (the main image cache's, 5,017,600 bytes).
inline constexpr uint32_t kSceneryBufferSize = 5017600;
struct SceneryLayout {
    static constexpr uint32_t kStartTop = 0;  // 800 x 48, 16-bit
    static constexpr uint32_t kStraightTop = kStartTop + Picture16Bytes(kBandWidth, kStartTileHeight);  // 800 x 104
    static constexpr uint32_t kNearBand = kStraightTop + Picture16Bytes(kBandWidth, kStraightTileHeight);  // entry c0
    static constexpr uint32_t kLowerBand = kNearBand + GraphicsRoleBytes(kRoleNearBand);  // entry c1's band
    static constexpr uint32_t kFarBand = kLowerBand + Picture8Bytes(kBandWidth, kBandHeight);  // entry c3
    // The left panel: the start area's tile (standing picture over the start area's lower left
    // picture, 200 x 552) and the straight's (running over the straight's lower left, 200 x 496),
    // then the standing and running pictures themselves.
    static constexpr uint32_t kStartPanel = kFarBand + GraphicsRoleBytes(kRoleFarBand);
    static constexpr uint32_t kStraightPanel = kStartPanel + Picture16Bytes(kPanelWidth, kPanelHeight + kStartLowerHeight);
    static constexpr uint32_t kStanding = kStraightPanel + Picture16Bytes(kPanelWidth, kPanelHeight + kStraightLowerHeight);
    static constexpr uint32_t kRunning = kStanding + Picture16Bytes(kPanelWidth, kPanelHeight);
    static constexpr uint32_t kStripTiles = kRunning + Picture16Bytes(kPanelWidth, kPanelHeight);  // six 500 x 72, 16-bit
    static constexpr uint32_t kStripFrame = kStripTiles + kStripPictures * Picture16Bytes(kStripWidth, kStripHeight);  // entry 302
    static constexpr uint32_t kStartPole = kStripFrame + GraphicsRoleBytes(kRoleStripFrame);  // entry
    static constexpr uint32_t kFinishPole = kStartPole + GraphicsRoleBytes(kRoleStartPole);  // entry
    static constexpr uint32_t kDistancePoles = kFinishPole + GraphicsRoleBytes(kRoleFinishPole);  // entry
    static constexpr uint32_t kAnnouncer = kDistancePoles + GraphicsRoleBytes(kRoleDistancePoles);  // entry
    static constexpr uint32_t kCommentator = kAnnouncer + kSpeakerBytes;  // entry
    static constexpr uint32_t kSpriteSheet = kCommentator + kSpeakerBytes;  // entry
    static constexpr uint32_t kCourseMap = kSpriteSheet + GraphicsRoleBytes(kRoleSpriteSheet);  // 232 x 132, 16-bit
    // Per runner: the straight view's 8 frames of 128 x 80, 16-bit.
    static constexpr uint32_t kStraightBodies = kCourseMap + Picture16Bytes(kCourseMapWidth, kCourseMapHeight);
    static constexpr uint32_t kStraightBodiesBytes = kBodyFrame16 * kGallopFrames;
    static constexpr uint32_t kEnd = kStraightBodies + kRunnerSlots * kStraightBodiesBytes;
    static constexpr uint32_t StraightBodies(uint32_t runner) { return kStraightBodies + runner * kStraightBodiesBytes; }
};
static_assert(SceneryLayout::kEnd <= kSceneryBufferSize, "the scenery must fit the image cache's buffer");

// The sprite buffer (17,369,156 bytes of g_WorkPool).
inline constexpr uint32_t kSpriteBufferBytes = 17369156;
struct SpriteLayout {
    // A runner's block: walking bodies (12 frames, 16-bit), galloping bodies (8, 16-bit), walking
    // rider (12, 8-bit), galloping rider (16, 8-bit), straight-view rider (16, 8-bit), small
    // bodies (8, 16-bit), small rider (16, 8-bit).
    static constexpr uint32_t kWalkBodies = 0;
    static constexpr uint32_t kGallopBodies = kWalkBodies + kBodyFrame16 * kWalkFrames;
    static constexpr uint32_t kWalkRider = kGallopBodies + kBodyFrame16 * kGallopFrames;
    static constexpr uint32_t kGallopRider = kWalkRider + kWalkRiderFrame * kWalkFrames;
    static constexpr uint32_t kStraightRider = kGallopRider + kRiderSetBytes;
    static constexpr uint32_t kSmallBodies = kStraightRider + kRiderSetBytes;
    static constexpr uint32_t kSmallRider = kSmallBodies + kSmallBodyFrame16 * kGallopFrames;
    static constexpr uint32_t kRunnerBytes = kSmallRider + kSmallRiderSetBytes;
    static constexpr uint32_t Runner(uint32_t runner) { return runner * kRunnerBytes; }
    // The lead pony: its 12 frames (16-bit), the outrider's (8-bit) and the pony's own table.
    static constexpr uint32_t kPony = kRunnerSlots * kRunnerBytes;
    static constexpr uint32_t kPonyRider = kPony + kBodyFrame16 * kWalkFrames;
    static constexpr uint32_t kPonyTable = kPonyRider + kWalkRiderFrame * kWalkFrames;
    // The turn view: the panorama (1200 x 600, 16-bit), the stand overlays (entries), the body
    // sets of the five coat groups (entries), the sheets (entries).
    static constexpr uint32_t kPanorama = kPonyTable + kColourTableBytes;
    static constexpr uint32_t kStandBig = kPanorama + Picture16Bytes(kPanoramaWidth, kPanoramaHeight);
    static constexpr uint32_t kStandPair = kStandBig + GraphicsRoleBytes(kRoleTurnStandBig);
    static constexpr uint32_t kStandLow = kStandPair + GraphicsRoleBytes(kRoleTurnStandPair);
    static constexpr uint32_t kTurnBodies = kStandLow + GraphicsRoleBytes(kRoleTurnStandLow);
    static constexpr uint32_t TurnBodies(uint32_t group) { return kTurnBodies + group * GraphicsRoleBytes(kRoleTurnBodies); }
    static constexpr uint32_t kTurnRiderSheet = kTurnBodies + kCoatGroups * GraphicsRoleBytes(kRoleTurnBodies);
    static constexpr uint32_t kTurnPieceSheet = kTurnRiderSheet + GraphicsRoleBytes(kRoleTurnRiderSheet);
    static constexpr uint32_t kTurnSilks = kTurnPieceSheet + GraphicsRoleBytes(kRoleTurnPieceSheet);
    static constexpr uint32_t kTurnSilksPieces = kTurnSilks + GraphicsRoleBytes(kRoleTurnSilks);
    // Where entries are unpacked before they are converted; the builders run one after another,
    // so they share it.
    static constexpr uint32_t kWork = kTurnSilksPieces + GraphicsRoleBytes(kRoleTurnSilksPieces);
    static constexpr uint32_t kWorkBytes = 1100000;
    static constexpr uint32_t kEnd = kWork + kWorkBytes;
};
static_assert(SpriteLayout::kEnd <= kSpriteBufferBytes, "the runner frames, the turn view and the work area must fit");
// The work area holds what the largest step unpacks at once: the walking step's three sheets and
// a body set; the turn view's near part alone.
static_assert(GraphicsRoleBytes(kRoleWalkSheet) + GraphicsRoleBytes(kRoleGallopSheet) + GraphicsRoleBytes(kRoleRiderSilks) +
                  GraphicsRoleBytes(kRoleLeadPony) <=
              SpriteLayout::kWorkBytes, "the walking step's work");
static_assert(GraphicsRoleBytes(kRoleSmallSheet) + GraphicsRoleBytes(kRoleStraightSheet) + GraphicsRoleBytes(kRoleStraightSilks) +
                  GraphicsRoleBytes(kRoleGallopBodies) + GraphicsRoleBytes(kRoleStripTop) <=
              SpriteLayout::kWorkBytes, "the galloping step's work");
static_assert(GraphicsRoleBytes(kRoleTurnNear) <= SpriteLayout::kWorkBytes, "the turn view's work");
static_assert(GraphicsRoleBytes(kRoleLeftPanel) <= SpriteLayout::kWorkBytes, "the scenery's work");
// The winner's lap takes the first 57,600 bytes of its entry as a galloping rider set.
static_assert(kRiderSetBytes == 57600, "the lap rider's frames");

// The sizes the paddock's work block is laid out by.
static_assert(kPaddockBackdropBytes == 664064 && kPaddockBodyBytes == 122880, "the paddock's backdrop and base sheets");
static_assert(kGroomFrames[0].Bytes() == 31680 && kGroomFrames[1].Bytes() == 43776, "the paddock's state overlays");
