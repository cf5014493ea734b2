/*
 * Turns a race's track, surface, going and course flags, or a runner's attributes, into entry
 * numbers of the graphics archive; nothing is read from the archive here. The three Choose
 * functions first reduce the race to a course kind, take that kind's table row, add the going to
 * the columns that are bases, and pair each number with the role it is to be read as. The
 * functions keep no state between calls, so they can be called in any order, and out-of-range
 * table indexes fall back to fixed rows or entries.
 */
#include "race_view/race_graphics_entries.h"

namespace {

constexpr uint32_t kTracks = 67;

// c0..c10 of the course kinds 0..23.
constexpr uint16_t kCourseKinds[24][kCourseKindColumns] = {
    {256, 249, 295, 287, 263, 231, 214, 244, 221, 284, 323}, {257, 254, 296, 288, 263, 234, 205, 238, 224, 281, 326},
    {256, 251, 295, 294, 264, 231, 214, 244, 221, 284, 329}, {258, 251, 297, 289, 264, 234, 205, 238, 224, 281, 332},
    {259, 253, 298, 290, 265, 231, 214, 244, 221, 284, 335}, {261, 253, 300, 292, 265, 234, 205, 238, 224, 284, 338},
    {256, 250, 295, 294, 266, 231, 214, 244, 221, 284, 329}, {258, 248, 297, 294, 266, 228, 205, 238, 224, 281, 332},
    {258, 252, 297, 291, 267, 231, 214, 244, 221, 284, 341}, {260, 255, 299, 291, 267, 234, 205, 238, 224, 281, 344},
    {258, 253, 297, 292, 268, 231, 214, 244, 221, 284, 341}, {260, 255, 299, 292, 268, 234, 205, 238, 224, 281, 344},
    {258, 253, 297, 292, 265, 231, 214, 244, 221, 284, 347}, {261, 253, 300, 292, 265, 234, 205, 238, 224, 281, 350},
    {261, 253, 300, 292, 273, 234, 214, 244, 224, 284, 356}, {261, 253, 300, 292, 269, 237, 217, 247, 227, 284, 373},
    {261, 253, 300, 292, 273, 234, 214, 244, 224, 284, 353}, {261, 253, 300, 292, 269, 237, 217, 247, 227, 284, 372},
    {262, 252, 301, 293, 270, 234, 208, 241, 224, 284, 359}, {258, 255, 297, 289, 270, 228, 214, 244, 218, 281, 362},
    {260, 254, 299, 291, 271, 234, 214, 244, 224, 281, 365}, {260, 254, 299, 291, 271, 234, 214, 244, 224, 281, 368},
    {256, 254, 295, 291, 274, 234, 214, 244, 224, 281, 368}, {260, 252, 299, 291, 272, 237, 217, 247, 227, 281, 371},
};

// Per track: the course map and the finish pole (the turf one for tracks 0..9).
constexpr uint16_t kTrackPictures[kTracks][2] = {
    {501, 438}, {506, 448}, {508, 452}, {503, 442}, {499, 434}, {500, 436}, {504, 444}, {507, 450}, {502, 440},
    {505, 446}, {548, 482}, {561, 496}, {556, 489}, {544, 478}, {550, 490}, {551, 484}, {543, 476}, {549, 483},
    {554, 487}, {550, 477}, {542, 475}, {555, 488}, {552, 485}, {553, 486}, {545, 480}, {547, 481}, {550, 489},
    {551, 479}, {546, 490}, {559, 495}, {534, 470}, {535, 489}, {524, 469}, {533, 492}, {523, 468}, {528, 489},
    {525, 490}, {530, 491}, {527, 489}, {529, 490}, {531, 491}, {532, 489}, {526, 492}, {538, 489}, {536, 471},
    {537, 472}, {539, 491}, {540, 473}, {560, 497}, {562, 498}, {541, 474}, {509, 454}, {518, 463}, {515, 460},
    {520, 465}, {513, 458}, {516, 461}, {521, 466}, {522, 467}, {514, 459}, {519, 464}, {517, 462}, {511, 456},
    {512, 457}, {510, 455}, {558, 494}, {511, 493},
};

// The course kind of track 50 (ナドアルシバ), whose bend has a single middle part.
constexpr uint32_t kNadAlShebaKind = 23;

// Clamps goings and pace variants to 2, since their entries come in threes and a larger value
// would step into the next group.
uint32_t Min2(uint32_t v) { return v < 2 ? v : 2; }

GraphicsRead Read(uint32_t entry, uint32_t role) { return GraphicsRead{entry, role}; }

}  // namespace

// Tracks 0..28 have an even kind for turf with the dirt kind right after it; from track 29 on the
// surface plays no part in the kind.
uint32_t GetCourseKind(uint32_t track, uint32_t surface, uint32_t courseFlags)
{
    // Reduced to 0 or 1 because it is added to a kind: any larger value would land in another
    // track's pair.
    const uint32_t s = surface ? 1 : 0;
    switch (track) {
        case 4: return 0 + s;
        case 5: return 2 + s;
        case 0: return 4 + s;
        case 8: return 6 + s;
        case 2: case 6: case 7: case 9: return 8 + s;
        case 1: return 10 + s;
        case 3: return 12 + s;
        case 29: return 22;
        case 50: return kNadAlShebaKind;
        default: break;
    }
    if (track >= 10 && track <= 28) return 18 + s;
    if (track >= 30 && track <= 49) return (courseFlags & kGraphicsMirrorFlag) ? 20 : 21;
    // Four kinds by two flags: with both the alternate scenery and the mirrored direction set, 14
    // + 1 + 2 gives 17.
    if (track >= 51 && track <= 66)
        return 14 + ((courseFlags & kGraphicsSpecialFlag) ? 1 : 0) + ((courseFlags & kGraphicsMirrorFlag) ? 2 : 0);
    // Reached only by tracks of 67 and above, as the cases and ranges before it cover 0..66.
    return 0;
}

uint32_t GetCourseKindEntry(uint32_t kind, uint32_t column)
{
    // If either index is out of range the result is 256, kind 0's near band, whichever column was
    // asked for.
    return kind < 24 && column < kCourseKindColumns ? kCourseKinds[kind][column] : kCourseKinds[0][0];
}

uint32_t GetCourseMapEntry(uint32_t track) { return kTrackPictures[track < kTracks ? track : 0][0]; }

uint32_t GetFinishPoleEntry(uint32_t track, uint32_t surface)
{
    // On dirt, track 4 gives 434 + 1 = 435. An invalid track takes row 0 but never the added 1,
    // because the test is on the track as passed.
    return kTrackPictures[track < kTracks ? track : 0][1] + (track <= 9 && surface ? 1 : 0);
}

uint32_t GetDistancePoleEntry(uint32_t track, uint32_t surface)
{
    // This test must come first: it takes out turf races on tracks 0..9, so the switch below sees
    // only their dirt races.
    if (track >= kTracks || (track <= 9 && !surface) || track >= 51) return 427;
    if (track >= 10) return track <= 28 ? 428 : 429;
    switch (track) {
        case 2: case 4: return 433;
        case 3: case 8: case 9: return 431;
        case 5: case 6: return 432;
        default: return 430;  // 0, 1, 7
    }
}

uint32_t GetSceneryGoing(uint32_t going, uint32_t courseFlags) { return (courseFlags & kGraphicsSpecialFlag) ? 0 : Min2(going); }

uint32_t GetPaceVariant(uint32_t gateClass)
{
    // Classes 0 and 4 share variant 2, and classes above 4 are treated as 4.
    static constexpr uint8_t kVariantOfClass[5] = {2, 0, 1, 1, 2};
    return kVariantOfClass[gateClass < 5 ? gateClass : 4];
}

uint32_t GetWalkingBodyEntry(uint32_t variant, uint32_t coatGroup, bool mirror)
{
    // Five coat groups per variant and three variants make 15 entries per direction, mirrored ones
    // first: variant 2, coat group 3, not mirrored is 10 + 15 + 3 = 28.
    return 5 * Min2(variant) + (mirror ? 0 : 15) + (coatGroup < kCoatGroups ? coatGroup : 0);
}

uint32_t GetGallopBodyEntry(uint32_t coatGroup, bool mirror) { return 30 + (mirror ? 0 : 5) + (coatGroup < kCoatGroups ? coatGroup : 0); }

// The direction order is the reverse of the galloping bodies': the straight is seen from the other
// side, so here the mirrored direction comes second.
uint32_t GetStraightBodyEntry(uint32_t coatGroup, bool mirror) { return 40 + (mirror ? 5 : 0) + (coatGroup < kCoatGroups ? coatGroup : 0); }

uint32_t GetSaddleClothEntry(uint32_t variant, uint32_t runner, bool mirror)
{
    // 18 runners by three variants make 54 entries per direction: variant 1, runner 4, not
    // mirrored is 56 + 18 + 54 + 4 = 132. Runners past the last slot share its cloth.
    return 56 + 18 * Min2(variant) + (mirror ? 0 : 54) + (runner < kRunnerSlots ? runner : kRunnerSlots - 1);
}

uint32_t GetPaddockBodyEntry(uint32_t pose, uint32_t coatGroup)
{
    // There is no direction here because the paddock pictures all face left; pose 3 with coat
    // group 4 gives the last entry, 593.
    return 574 + 5 * (pose < kPaddockPoses ? pose : 0) + (coatGroup < kCoatGroups ? coatGroup : 0);
}

uint32_t GetPaddockGroomEntry(uint32_t pose) { return 594 + (pose < kPaddockPoses ? pose : 0); }

uint32_t GetTurnBodyEntry(uint32_t coatGroup, bool mirror) { return (mirror ? 170 : 175) + (coatGroup < kCoatGroups ? coatGroup : 0); }

SceneryEntries ChooseSceneryEntries(const GraphicsConditions& c)
{
    SceneryEntries e;
    const uint32_t kind = GetCourseKind(c.track, c.surface, c.courseFlags);
    const uint32_t g = GetSceneryGoing(c.going, c.courseFlags);
    auto column = [&](uint32_t k) { return GetCourseKindEntry(kind, k); };
    e.startPole = Read(ByDirection(196, c.Mirror()), kRoleStartPole);
    // The alternate scenery's ground is of the race's surface, as every other's.
    const uint32_t alternate = c.surface ? 204 : kAlternateTurfPanel;
    // Normal panels are 198..200 for turf and 201..203 for dirt by going, so dirt with going 1 is
    // 202; the alternate scenery has one panel per surface.
    e.leftPanel = Read(c.Special() ? alternate : (c.surface ? 201 : 198) + g, kRoleLeftPanel);
    e.nearBand = Read(column(kC0), kRoleNearBand);
    e.startTile = Read(column(kC6) + g, kRoleStartTile);
    e.startLowerLeft = Read(column(kC8) + g, kRoleStartLowerLeft);
    // The band flags compare the column's base, not the chosen entry, which already has the going
    // added: base 218 with going 1 is read as 219 and would no longer match.
    e.hasLowerBand = column(kC8) == 218 || column(kC8) == 221;
    e.straightTile = Read(column(kC5) + g, kRoleStraightTile);
    e.straightTopLowerBand = column(kC5) == 228 || column(kC5) == 231;
    e.straightLowerLeft = Read(column(kC7) + g, kRoleStraightLowerLeft);
    e.lowNearBand = column(kC7) == 238 || column(kC7) == 241;
    e.lowerBand = Read(column(kC1), kRoleLowerBand);
    e.courseMap = Read(GetCourseMapEntry(c.track), kRoleCourseMap);
    return e;
}

StripEntries ChooseStripEntries(const GraphicsConditions& c)
{
    StripEntries e;
    const uint32_t kind = GetCourseKind(c.track, c.surface, c.courseFlags);
    const uint32_t g = GetSceneryGoing(c.going, c.courseFlags);
    e.tops = Read(GetCourseKindEntry(kind, kC2), kRoleStripTop);
    // The same entry and role as the scenery's lower band: the strip piece is stored behind the
    // band picture in it.
    e.piece = Read(GetCourseKindEntry(kind, kC1), kRoleLowerBand);
    // Dirt uses 278..280 and turf the three before them, so turf with going 2 is 277.
    e.surface = Read(278 + g - (c.surface ? 0 : 3), kRoleStripSurface);
    e.bottom = Read(GetCourseKindEntry(kind, kC9) + g, kRoleStripBottom);
    e.farBand = Read(GetCourseKindEntry(kind, kC3), kRoleFarBand);
    e.frame = Read(302, kRoleStripFrame);
    e.finishPole = Read(GetFinishPoleEntry(c.track, c.surface), kRoleFinishPole);
    e.distancePoles = Read(GetDistancePoleEntry(c.track, c.surface), kRoleDistancePoles);
    return e;
}

TurnViewEntries ChooseTurnViewEntries(const GraphicsConditions& c)
{
    TurnViewEntries e;
    const bool m = c.Mirror(), special = c.Special();
    const uint32_t kind = GetCourseKind(c.track, c.surface, c.courseFlags);
    const uint32_t e2 = special ? 2 : Min2(c.going);
    auto column = [&](uint32_t k) { return GetCourseKindEntry(kind, k); };
    e.silks = Read(m ? 192 : 193, kRoleTurnSilks);
    // The mirrored near parts are turf 303..305, dirt 306..308, a second turf set 309..311 for
    // courses whose c8 is 221, and the alternate turf 312; the other direction has the same order
    // ten entries later.
    uint32_t nearPart;
    if (special) nearPart = c.surface ? (m ? kAlternateDirtNearMirrored : kAlternateDirtNear) : (m ? 312 : 322);
    else if (c.surface) nearPart = (m ? 306 : 316) + e2;
    else nearPart = (column(kC8) == 221 ? (m ? 309 : 319) : (m ? 303 : 313)) + e2;
    e.nearPart = Read(nearPart, kRoleTurnNear);
    // Track 50's kind has one middle part, of turf; its dirt races take their own.
    const uint32_t middle = kind == kNadAlShebaKind && c.surface ? kAlternateDirtMiddle : column(kC10) + (special ? 0 : e2);
    // With the alternate scenery c10 is the entry itself, without the going: kinds 15, 17 and 23
    // hold the single pictures 373, 372 and 371.
    e.middlePart = Read(middle, kRoleTurnMiddle);
    uint32_t sky;
    // Normal skies fill 374..385: going 1 on a course whose c4 is 265, not mirrored, is 374 + 1 +
    // 6 + 3 = 384. Column c4 serves only as a key here and is not read as an entry.
    if (special) sky = c.track == 50 ? 388 : (m ? 386 : 387);
    else sky = 374 + e2 + (column(kC4) == 265 ? 6 : 0) + (m ? 0 : 3);
    e.sky = Read(sky, kRoleTurnSky);
    // Races that match neither branch keep the default dirtBand, for which Valid() is false, so a
    // reader has to check it.
    if (kind == 18) {
        e.dirtBand = Read(m ? 418 : 421, kRoleTurnDirtBand);
    } else if (c.surface && kind < 14) {
        // Dirt kinds below 14 are odd, so kind - 1 is the same course's turf row; kind 5 looks at
        // row 4, whose c0 of 259 gives band 419 mirrored or 422 otherwise. The test for 0 keeps an
        // invalid track's kind from wrapping.
        const uint32_t c0 = GetCourseKindEntry(kind == 0 ? 0 : kind - 1, kC0);
        const uint32_t band = (c0 < 257 ? 417 : c0 < 259 ? 418 : 419) + (m ? 0 : 3);
        if (band < 601) e.dirtBand = Read(band, kRoleTurnDirtBand);
    }
    // c0 of 262 is folded to 259 because each direction has six stand pairs: unfolded, the
    // mirrored 405 + 6 would be 411, the first pair of the other direction.
    const uint32_t c1 = column(kC1), c0 = column(kC0) >= 262 ? 259 : column(kC0);
    // Eight big stands per direction follow c1 from 248 up, so 253 mirrored is 389 + 5 = 394.
    e.standBig = Read((m ? 389 : 397) + (c1 > 248 ? c1 - 248 : 0), kRoleTurnStandBig);
    e.standPair = Read((m ? 405 : 411) + (c0 > 256 ? c0 - 256 : 0), kRoleTurnStandPair);
    e.standLow = Read((column(kC8) == 224 ? 425 : 423) + (m ? 0 : 1), kRoleTurnStandLow);
    e.riderSheet = Read(m ? 180 : 181, kRoleTurnRiderSheet);
    e.silksPieces = Read(m ? 194 : 195, kRoleTurnSilksPieces);
    e.pieceSheet = Read(m ? 182 : 183, kRoleTurnPieceSheet);
    return e;
}
