/*
 * Composes horse pictures in layers: a background, a body chosen by coat and build, then white
 * legs and a face marking. For each kind of horse a getter reads the records into a HorseLook, or
 * answers false when there is no such horse, and DrawHorsePicture turns the look into picture
 * keys. Key functions answer -1 for values outside their tables and drawing skips negative keys,
 * so a bad value costs only the layers that use it. Heads bypass the look: they have their own
 * archive and a computed key. The scaled forms run the same drawing on a work canvas.
 */
#include "ui/horse_pictures.h"

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/foals.h"
#include "database/hall_of_fame.h"
#include "database/pedigree_careers.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "framework/canvas.h"
#include "framework/picture_archive.h"
#include "ui/offscreen_window.h"
#include "ui/screen_update.h"

namespace {

bool InRange(int32_t v, int32_t most) { return v >= 0 && v <= most; }

// Body bases by coat: adults of the two sets, broodmares of the two sets, young horses of age
// 1 and 2.
constexpr int32_t kAdultBase[2][10] = {{45, 34, 56, 100, 1, 12, 67, 23, 89, 78},
                                       {150, 140, 160, 200, 110, 120, 170, 130, 190, 180}};
// Each entry is the adult base of the same coat and set plus 5, the one offset that kBuildOffset
// leaves out (it goes from 6 to 4). Changing either table alone could make a broodmare share a
// picture with an adult build.
constexpr int32_t kBroodmareBody[2][10] = {{50, 39, 61, 105, 6, 17, 72, 28, 94, 83},
                                           {155, 145, 165, 205, 115, 125, 175, 135, 195, 185}};
// The first row is age 1, the second age 2. The second row is the set-0 adult base less 1, so coat
// 4 has key 0, which is a real picture.
constexpr int32_t kYoungBody[2][10] = {{234, 228, 235, 251, 210, 211, 236, 212, 250, 249},
                                       {44, 33, 55, 99, 0, 11, 66, 22, 88, 77}};
// The body picture's offset from its base by size + 3 x length.
constexpr int32_t kBuildOffset[9] = {9, 8, 7, 6, 4, 3, 2, 1, 0};

// White legs 0..3 and faces of the two sets: where they stand by body length.
constexpr int32_t kLegPicture[2][4] = {{240, 239, 242, 241}, {246, 245, 248, 247}};
// Columns are body lengths 0..2. Only legs 0 and 1 shift with the length, further left as it
// grows; legs 2 and 3 stay in place.
constexpr int32_t kLegX[4][3] = {{112, 107, 101}, {96, 91, 85}, {160, 160, 160}, {180, 180, 180}};
constexpr int32_t kLegY[4] = {160, 160, 156, 156};
constexpr int32_t kFacePicture[2][2] = {{237, 238}, {243, 244}};  // markings 1..2, 3..20
// Each step of body length moves the face 6 pixels to the left.
constexpr int32_t kFaceX[3] = {34, 28, 22};
constexpr int32_t kFaceY = 36;

// A young horse of age 1: its own leg and face pictures and places.
constexpr int32_t kFoalLegPicture[4] = {230, 231, 213, 229};
// Indexed by leg number, in the same order as the bits of legMarkings.
const Point kFoalLegAt[4] = {{90, 162}, {104, 158}, {56, 154}, {72, 154}};
constexpr int32_t kFoalFacePicture[2] = {233, 232};
const Point kFoalFaceAt{114, 42};
// Older young horses wear the set-0 pictures: legs as for length 1, the face a little lower.
const Point kYoungFaceAt{32, 40};

// Young horses of age 3 are drawn as age 2; other ages have no picture.
int32_t YoungPictureAge(int32_t age) { return age == 1 ? 1 : age == 2 || age == 3 ? 2 : 0; }

void Picture(Canvas* canvas, int32_t key, int32_t x, int32_t y, int32_t mode)
{
    // The test must let key 0 through, because kYoungBody uses it; -1 stands for no picture.
    if (canvas && key >= 0) g_PictureArchiveT.DrawPicture(uint32_t(key), x, y, mode, canvas);
}

// Marking 0 would also give index 0, so callers have to drop it first.
int32_t FacePictureIndex(int32_t marking) { return marking <= 2 ? 0 : 1; }

// Chooses between three sources: age-1 pictures with places of their own, set-0 pictures for older
// young horses, and the length-dependent pictures for adults and broodmares. It draws no body, so
// it relies on DrawHorsePicture having put one there.
void DrawMarkings(Canvas* canvas, int32_t x, int32_t y, const HorseLook& look)
{
    const bool foal = look.figure == HorseFigure::Young && YoungPictureAge(look.age) == 1;
    const bool young = look.figure == HorseFigure::Young && !foal;
    // Broodmares and young horses have no length in their look, so they take the middle column of
    // the place tables.
    const int32_t length = look.figure == HorseFigure::Adult ? look.length : 1;
    const int32_t set = young ? 0 : look.set;
    for (int32_t leg = 0; leg < 4; ++leg) {
        // Bit n is leg n: a value of 5 draws legs 0 and 2.
        if (!(look.legMarkings >> leg & 1)) continue;
        if (foal) Picture(canvas, kFoalLegPicture[leg], x + kFoalLegAt[leg].x, y + kFoalLegAt[leg].y, 4);
        else DrawHorseLegMarking(canvas, x, y, leg, length, set);
    }
    // 0 means an unmarked face; a value above 20 is treated the same way.
    if (!InRange(look.faceMarking, 20) || look.faceMarking == 0) return;
    const int32_t index = FacePictureIndex(look.faceMarking);
    if (foal) Picture(canvas, kFoalFacePicture[index], x + kFoalFaceAt.x, y + kFoalFaceAt.y, 4);
    else if (young) Picture(canvas, kFacePicture[0][index], x + kYoungFaceAt.x, y + kYoungFaceAt.y, 4);
    else DrawHorseFaceMarking(canvas, x, y, look.faceMarking, length, set);
}

// The white legs of a record as the look's bits.
uint32_t LegMarkings(uint32_t id, uint32_t (*has)(uint32_t id, uint32_t leg))
{
    uint32_t legs = 0;
    // A non-zero answer sets the leg's bit, so white legs 1 and 3 give 2 + 8 = 10.
    for (uint32_t leg = 0; leg < 4; ++leg)
        if (has(id, leg)) legs |= 1u << leg;
    return legs;
}

// The records' getters of an adult's coat, build and markings.
struct AdultGetters {
    // The first four members have the same signature, so two getters swapped in a braced list
    // still compile and merely draw the wrong horse. Keep the order coat, size, length, face, leg.
    uint32_t (*coat)(uint32_t id);
    uint32_t (*size)(uint32_t id);
    uint32_t (*length)(uint32_t id);
    uint32_t (*face)(uint32_t id);
    uint32_t (*leg)(uint32_t id, uint32_t leg);
};

// Passes the id on to the getters without a check; the caller must have made sure that the record
// exists. The age keeps its default, as adults are drawn without it.
HorseLook AdultLook(uint32_t id, int32_t set, int32_t background, const AdultGetters& get)
{
    HorseLook look;
    look.background = background;
    look.figure = HorseFigure::Adult;
    look.set = set;
    look.coat = int32_t(get.coat(id));
    look.size = int32_t(get.size(id));
    look.length = int32_t(get.length(id));
    look.faceMarking = int32_t(get.face(id));
    look.legMarkings = LegMarkings(id, get.leg);
    return look;
}

// Draws a kind's look when its getter finds the horse.
using LookGetter = bool (*)(uint32_t id, int32_t set, HorseLook& look);
// When the getter answers false nothing is drawn, not even a background, and the canvas keeps what
// it had.
void DrawLookOf(LookGetter get, Canvas* canvas, int32_t x, int32_t y, uint32_t id, int32_t set)
{
    HorseLook look;
    if (get(id, set, look)) DrawHorsePicture(canvas, x, y, look);
}
void DrawScaledLookOf(LookGetter get, Canvas* canvas, const Rect& target, uint32_t id, int32_t set)
{
    HorseLook look;
    if (get(id, set, look)) DrawHorsePictureScaled(canvas, target, look);
}

// Fits GetFoalLook to the LookGetter signature. The set is dropped because young bodies are chosen
// by age and coat alone.
bool GetFoalLookOfSet(uint32_t id, int32_t, HorseLook& look) { return GetFoalLook(id, look); }

}  // namespace

// ---- Backgrounds ------------------------------------------------------------------------------

int32_t RaceHorseBackground(uint32_t id, uint32_t place, uint32_t region, uint32_t ailment, uint32_t season)
{
    // The region matters only at place 0, the ailment and season only at place 1. An unlisted
    // place gives -1, and the horse is then drawn without a background.
    switch (place) {
    case 0: return region == 0 ? 214 : 215;
    case 1:
        // Tested before the ailment, so a horse with neither kind of id gets 223 whatever its
        // ailment or the season.
        if (!IsDomesticHorseId(id) && !IsLocalTrackHorseId(id)) return 223;
        // The remainder keeps the key within 218..221: season 2 gives 220. An ailment of 2 or more
        // replaces the seasonal picture by 222.
        return ailment < 2 ? int32_t(218 + season % 4) : 222;
    case 2: return 217;
    default: return -1;
    }
}

int32_t StallionBackground(bool overseas, uint32_t season) { return overseas ? 223 : int32_t(218 + season % 4); }
int32_t BreedingHorseBackground(bool foreignFarm, uint32_t season) { return foreignFarm ? 223 : int32_t(218 + season % 4); }

// ---- Picture keys ----------------------------------------------------------------------------------

int32_t HorseBodyPictureId(int32_t coat, int32_t size, int32_t length, int32_t set)
{
    // All four values index tables below, so they are checked together before the first access.
    if (!InRange(coat, 9) || !InRange(size, 2) || !InRange(length, 2) || !InRange(set, 1)) return -1;
    // Coat 0, size 1, length 2 in set 0: the base is 45, the build index 1 + 3 x 2 = 7 and its
    // offset 1, so the key is 46.
    return kAdultBase[set][coat] + kBuildOffset[size + 3 * length];
}

int32_t BroodmareBodyPictureId(int32_t coat, int32_t set)
{
    return InRange(coat, 9) && InRange(set, 1) ? kBroodmareBody[set][coat] : -1;
}

int32_t FoalBodyPictureId(int32_t coat, int32_t age)
{
    const int32_t pictureAge = YoungPictureAge(age);
    // Age 3 is turned into 2 and reads the second row: coat 0 gives 44. An age without a picture
    // comes back as 0 and must be caught before the subtraction, which would index row -1.
    return InRange(coat, 9) && pictureAge ? kYoungBody[pictureAge - 1][coat] : -1;
}

// Packs the head's properties into one key: seven face classes for each coat, ten coats for each
// row, twelve rows for each value of young. Keys run from 0 to 1679.
int32_t HorseHeadPictureId(int32_t young, int32_t variant, int32_t coat, int32_t marking)
{
    if (!InRange(young, 1) || !InRange(variant, 14) || !InRange(coat, 9) || !InRange(marking, 20)) return -1;
    // Three markings share each class but fall into different groups, so class and group together
    // still tell all the markings apart.
    static const int8_t kFaceClass[21] = {0, 0, 0, 1, 1, 2, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    // Group A, B or C of each marking.
    static const int8_t kGroup[21] = {0, 1, 2, 2, 1, 1, 0, 0, 2, 2, 1, 0, 0, 1, 2, 0, 1, 2, 2, 1, 0};
    // Indexed by young, group and variant / 4. Each half holds every row 0..11 exactly once; a
    // repeated number would make two different heads share a key.
    static const int8_t kRow[2][3][4] = {{{0, 4, 6, 11}, {1, 5, 7, 8}, {2, 3, 9, 10}},
                                         {{1, 7, 8, 9}, {0, 2, 5, 6}, {3, 4, 10, 11}}};
    // Variants are taken in fours, the last column covering just 12..14. For an adult with variant
    // 5, coat 3 and marking 8, the group is 2 and the column 1, so d is 3 and the key (3 + 30) x 7
    // + 2 = 233.
    const int32_t d = kRow[young][kGroup[marking]][variant / 4];
    return (coat + 10 * d + 120 * young) * 7 + kFaceClass[marking];
}

// ---- The parts ---------------------------------------------------------------------------------------

void DrawHorseBody(Canvas* canvas, int32_t x, int32_t y, int32_t coat, int32_t size, int32_t length, int32_t set)
{
    Picture(canvas, HorseBodyPictureId(coat, size, length, set), x, y, 4);
}

void DrawBroodmareBody(Canvas* canvas, int32_t x, int32_t y, int32_t coat, int32_t set)
{
    Picture(canvas, BroodmareBodyPictureId(coat, set), x, y, 4);
}

void DrawFoalBody(Canvas* canvas, int32_t x, int32_t y, int32_t coat, int32_t age)
{
    Picture(canvas, FoalBodyPictureId(coat, age), x, y, 4);
}

void DrawHorseLegMarking(Canvas* canvas, int32_t x, int32_t y, int32_t leg, int32_t length, int32_t set)
{
    if (!InRange(leg, 3) || !InRange(length, 2) || !InRange(set, 1)) return;
    Picture(canvas, kLegPicture[set][leg], x + kLegX[leg][length], y + kLegY[leg], 4);
}

void DrawHorseFaceMarking(Canvas* canvas, int32_t x, int32_t y, int32_t marking, int32_t length, int32_t set)
{
    // Checks the marking itself although DrawMarkings has done so, since it can also be called
    // directly, and marking 0 would otherwise draw a face.
    if (!InRange(marking, 20) || marking == 0 || !InRange(length, 2) || !InRange(set, 1)) return;
    Picture(canvas, kFacePicture[set][FacePictureIndex(marking)], x + kFaceX[length], y + kFaceY, 4);
}

// ---- Whole pictures ---------------------------------------------------------------------------------

void DrawHorsePicture(Canvas* canvas, int32_t x, int32_t y, const HorseLook& look)
{
    if (!canvas) return;
    ScreenUpdate update;
    // The background has to come first, in mode 0, because the body and markings are laid over it
    // in mode 4.
    Picture(canvas, look.background, x, y, 0);
    switch (look.figure) {
    case HorseFigure::Adult: DrawHorseBody(canvas, x, y, look.coat, look.size, look.length, look.set); break;
    case HorseFigure::Broodmare: DrawBroodmareBody(canvas, x, y, look.coat, look.set); break;
    case HorseFigure::Young:
        // Leaves with just the background drawn. Going on would put the markings of an older young
        // horse on a body that isn't there.
        if (!YoungPictureAge(look.age)) return;
        DrawFoalBody(canvas, x, y, look.coat, look.age);
        break;
    }
    DrawMarkings(canvas, x, y, look);
}

void DrawHorsePictureScaled(Canvas* canvas, const Rect& target, const HorseLook& look)
{
    // The whole picture is composed at its own size from (0, 0) and then scaled as one, because
    // the marking offsets are in unscaled pixels.
    DrawScaledThroughWindow(canvas, target, kHorsePictureWidth, kHorsePictureHeight,
                            [&](Canvas* work) { DrawHorsePicture(work, 0, 0, look); });
}

void DrawHorseHead(Canvas* canvas, int32_t x, int32_t y, int32_t young, int32_t variant, int32_t coat, int32_t marking)
{
    const int32_t key = HorseHeadPictureId(young, variant, coat, marking);
    // Head keys belong to this archive and body keys to the other; the two ranges overlap, so a
    // key passed to the wrong one would draw an unrelated picture.
    if (canvas && key >= 0) g_PictureArchiveY.DrawPicture(uint32_t(key), x, y, 4, canvas);
}

void DrawHorseHeadScaled(Canvas* canvas, const Rect& target, int32_t young, int32_t variant, int32_t coat,
                         int32_t marking)
{
    DrawScaledThroughWindow(canvas, target, kHorseHeadWidth, kHorseHeadHeight,
                            [&](Canvas* work) { DrawHorseHead(work, 0, 0, young, variant, coat, marking); });
}

// ---- Race horses ------------------------------------------------------------------------------------

bool GetRaceHorseLook(uint32_t id, int32_t set, HorseLook& look)
{
    if (id >= kRaceHorseNone) return false;
    // Place, region, ailment and season are read at this moment, so a look that is kept does not
    // follow later changes of the background.
    look = AdultLook(id, set,
                     RaceHorseBackground(id, GetRaceHorsePlace(id), GetRaceHorseRegion(id), GetRaceHorseAilment(id),
                                         GetCurrentSeason()),
                     {GetRaceHorseCoatColour, GetRaceHorseBodySize, GetRaceHorseBodyLength, GetRaceHorseFaceMarking,
                      HasRaceHorseLegMarking});
    return true;
}

void DrawRaceHorsePicture(Canvas* canvas, int32_t x, int32_t y, uint32_t id, int32_t set)
{
    DrawLookOf(GetRaceHorseLook, canvas, x, y, id, set);
}

void DrawRaceHorsePictureScaled(Canvas* canvas, const Rect& target, uint32_t id, int32_t set)
{
    DrawScaledLookOf(GetRaceHorseLook, canvas, target, id, set);
}

void DrawRaceHorseHead(Canvas* canvas, int32_t x, int32_t y, uint32_t id)
{
    // Heads are drawn without a look, so the id test of the getter is repeated here, before the
    // record is read.
    if (id >= kRaceHorseNone) return;
    DrawHorseHead(canvas, x, y, 0, int32_t(GetRaceHorseHeadVariant(id)), int32_t(GetRaceHorseCoatColour(id)),
                  int32_t(GetRaceHorseFaceMarking(id)));
}

void DrawRaceHorseHeadScaled(Canvas* canvas, const Rect& target, uint32_t id)
{
    if (id >= kRaceHorseNone) return;
    DrawHorseHeadScaled(canvas, target, 0, int32_t(GetRaceHorseHeadVariant(id)), int32_t(GetRaceHorseCoatColour(id)),
                        int32_t(GetRaceHorseFaceMarking(id)));
}

// ---- Breeding horses and career records ----------------------------------------------------------------

bool GetStallionLook(uint32_t id, int32_t set, HorseLook& look)
{
    // The range test stands first so that the slot test is never asked about an id past the table.
    if (id >= kStallionNone || IsStallionSlotFree(id)) return false;
    look = AdultLook(id, set, StallionBackground(IsStallionOverseas(id), GetCurrentSeason()),
                     {GetStallionCoatColour, GetStallionBodySize, GetStallionBodyLength, GetStallionFaceMarking,
                      HasStallionLegMarking});
    return true;
}

void DrawStallionPicture(Canvas* canvas, int32_t x, int32_t y, uint32_t id, int32_t set)
{
    DrawLookOf(GetStallionLook, canvas, x, y, id, set);
}

void DrawStallionPictureScaled(Canvas* canvas, const Rect& target, uint32_t id, int32_t set)
{
    DrawScaledLookOf(GetStallionLook, canvas, target, id, set);
}

void DrawStallionHead(Canvas* canvas, int32_t x, int32_t y, uint32_t id)
{
    if (id >= kStallionNone || IsStallionSlotFree(id)) return;
    DrawHorseHead(canvas, x, y, 0, int32_t(GetStallionHeadVariant(id)), int32_t(GetStallionCoatColour(id)),
                  int32_t(GetStallionFaceMarking(id)));
}

bool GetBroodmareLook(uint32_t id, int32_t set, HorseLook& look)
{
    if (id >= kBroodmareNone || IsBroodmareSlotFree(id)) return false;
    // Starts from a fresh look, so nothing of the caller's earlier horse remains. Size and length
    // stay at their defaults: the broodmare body depends on coat and set only.
    look = HorseLook{};
    look.background = BreedingHorseBackground(IsBroodmareOnForeignFarm(id), GetCurrentSeason());
    look.figure = HorseFigure::Broodmare;
    look.set = set;
    look.coat = int32_t(GetBroodmareCoatColour(id));
    look.faceMarking = int32_t(GetBroodmareFaceMarking(id));
    look.legMarkings = LegMarkings(id, GetBroodmareLegMarking);
    return true;
}

void DrawBroodmarePicture(Canvas* canvas, int32_t x, int32_t y, uint32_t id, int32_t set)
{
    DrawLookOf(GetBroodmareLook, canvas, x, y, id, set);
}

void DrawBroodmarePictureScaled(Canvas* canvas, const Rect& target, uint32_t id, int32_t set)
{
    DrawScaledLookOf(GetBroodmareLook, canvas, target, id, set);
}

void DrawBroodmareHead(Canvas* canvas, int32_t x, int32_t y, uint32_t id)
{
    if (id >= kBroodmareNone || IsBroodmareSlotFree(id)) return;
    DrawHorseHead(canvas, x, y, 0, int32_t(GetBroodmareHeadVariant(id)), int32_t(GetBroodmareCoatColour(id)),
                  int32_t(GetBroodmareFaceMarking(id)));
}

bool GetFoalLook(uint32_t id, HorseLook& look)
{
    if (id >= kFoalNone || IsFoalIdFree(id)) return false;
    look = HorseLook{};
    look.background = BreedingHorseBackground(IsFoalOnForeignFarm(id), GetCurrentSeason());
    look.figure = HorseFigure::Young;
    // The raw age is stored; the mapping to a picture age happens when drawing, and an age outside
    // 1..3 then shows the background alone.
    look.age = int32_t(GetFoalAge(id));
    look.coat = int32_t(GetFoalCoatColour(id));
    look.faceMarking = int32_t(GetFoalFaceMarking(id));
    look.legMarkings = LegMarkings(id, HasFoalLegMarking);
    return true;
}

void DrawFoalPicture(Canvas* canvas, int32_t x, int32_t y, uint32_t id)
{
    // The 0 only fills the set parameter and has no effect on a foal.
    DrawLookOf(GetFoalLookOfSet, canvas, x, y, id, 0);
}

void DrawFoalPictureScaled(Canvas* canvas, const Rect& target, uint32_t id)
{
    DrawScaledLookOf(GetFoalLookOfSet, canvas, target, id, 0);
}

void DrawFoalHead(Canvas* canvas, int32_t x, int32_t y, uint32_t id)
{
    if (id >= kFoalNone || IsFoalIdFree(id)) return;
    // The 1 selects the upper half of the head keys, 840 and above, where young horses are kept.
    DrawHorseHead(canvas, x, y, 1, int32_t(GetFoalHeadVariant(id)), int32_t(GetFoalCoatColour(id)),
                  int32_t(GetFoalFaceMarking(id)));
}

bool GetCareerHorseLook(uint32_t record, int32_t set, HorseLook& look)
{
    // Both tests come before any getter: a free record is refused as well as one past the end. The
    // look is left untouched then.
    if (record >= kCareerNone || IsCareerFree(record)) return false;
    look = AdultLook(record, set, CareerRecordBackground(record),
                     {GetCareerCoatColour, GetCareerBodySize, GetCareerBodyLength, GetCareerFaceMarking,
                      HasCareerLegMarking});
    return true;
}

void DrawCareerHorsePicture(Canvas* canvas, int32_t x, int32_t y, uint32_t record, int32_t set)
{
    DrawLookOf(GetCareerHorseLook, canvas, x, y, record, set);
}

bool GetHallOfFameLook(uint32_t slot, int32_t set, HorseLook& look)
{
    if (slot >= kHallOfFameCount || !IsHallOfFameSlotUsed(slot)) return false;
    // The background is one fixed picture here, independent of season and place.
    look = AdultLook(slot, set, kHallOfFameBackground,
                     {GetHallOfFameCoatColour, GetHallOfFameBodySize, GetHallOfFameBodyLength, GetHallOfFameFaceMarking,
                      HasHallOfFameLegMarking});
    return true;
}

void DrawHallOfFamePicture(Canvas* canvas, int32_t x, int32_t y, uint32_t slot, int32_t set)
{
    DrawLookOf(GetHallOfFameLook, canvas, x, y, slot, set);
}

void DrawHallOfFameHead(Canvas* canvas, int32_t x, int32_t y, uint32_t slot)
{
    // This test asks whether the slot is used, the opposite sense of the free tests of the other
    // kinds, hence the negation.
    if (slot >= kHallOfFameCount || !IsHallOfFameSlotUsed(slot)) return;
    DrawHorseHead(canvas, x, y, 0, int32_t(GetHallOfFameHeadVariant(slot)), int32_t(GetHallOfFameCoatColour(slot)),
                  int32_t(GetHallOfFameFaceMarking(slot)));
}
