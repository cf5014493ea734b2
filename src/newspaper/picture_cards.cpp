// Picture cards and the race prediction score of the newspaper's stories.
#include "newspaper/picture_cards.h"

#include <algorithm>

#include "database/broodmares.h"
#include "database/enum_texts.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/canvas.h"
#include "newspaper/page_text.h"
#include "ui/faces.h"
#include "ui/font_table.h"
#include "ui/horse_pictures.h"

namespace {

// Each card draws a scaled picture first and stops there unless its caption flag is set. Horse
// cards build an age text and perhaps a third line and pass both to one shared caption helper,
// while person cards print their own lines at fixed offsets from the top. The At and Feature
// functions forward to these drawers unchanged. Separately, GetRacePredictionScore collects a
// horse's figures from the tables and hands them to ComputeRacePredictionScore, which works on
// those inputs alone with integer arithmetic.
constexpr int32_t kCardFont = 2, kCardNameBytes = 18, kCardAgeX = 112;
// Person captions are placed from y alone, not from h: a card at y = 100 has its lines at 224 and
// 236 whatever its height. A picture taller than 124 would run under them.
constexpr int32_t kPersonCaptionY = 124, kPersonSecondLineY = 136;
constexpr int32_t kTransparent = 4;
// These are exclusive limits: owner ids from 238 and farm ids from 98 print no line, and horses
// from id 4500 are scored without reputation and development.
constexpr uint32_t kCardOwnerNone = 238, kCardFarmNone = 98, kDetailedTableEnd = 4500;

// The caption lines of a horse card: name, age text and, where given, a third line.
void CardHorseCaption(Canvas* c, int32_t x, int32_t y, int32_t h, const char* name, const char* ageText, const char* third)
{
    // The font choice outlives this call, so the selection and the restore at the end must stay
    // paired around the prints.
    SelectFont(kCardFont);
    c->PrintTextFit(x, y + h + 4, name, kCardNameBytes);
    c->PrintText(x + kCardAgeX, y + h + 4, ageText, 0xFFFF);
    // Horse captions do follow the height: with y = 10 and h = 90 the name and age stand at 104
    // and this line at 120.
    if (third) c->PrintText(x, y + h + 20, third, 0xFFFF);
    RestoreDefaultFont();
}

// A null result makes the caption helper leave out the third line, so a horse without a listed
// farm needs no special case in the callers.
const char* CardFarmLine(uint32_t farm) { return farm < kCardFarmNone ? GetFarmNameWithAbbrevSuffix(farm) : nullptr; }

}  // namespace

void DrawRaceHorseCard(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t horse, int caption, int owner)
{
    // The picture comes before the caption test, so a card without a caption still shows its
    // horse.
    DrawRaceHorsePictureScaled(c, Rect(x, y, w, h), horse, 0);
    if (!caption) return;
    char age[32];
    FormatToBuffer(age, "%y%s", GetRaceHorseAge(horse), GetRaceHorseSexText(horse));
    // Zero filling matters: an untouched buffer starts with a null character, which is how the
    // call below sees that no owner line was written.
    char ownerLine[64] = {};
    const uint32_t o = GetRaceHorseOwner(horse);
    if (owner && o < kCardOwnerNone) {
        // An owner with a company name is printed under it; the others get their personal name
        // with an honorific.
        if (HasOwnerCompanyName(o)) FormatToBuffer(ownerLine, "%s所有", GetOwnerCompanyName(o));
        else FormatToBuffer(ownerLine, "%s氏所有", GetOwnerFullName(o));
    }
    CardHorseCaption(c, x, y, h, GetRaceHorseName(horse, 0), age, ownerLine[0] ? ownerLine : nullptr);
}

void DrawStallionCard(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t stallion, int caption)
{
    DrawStallionPictureScaled(c, Rect(x, y, w, h), stallion, 0);
    if (!caption) return;
    char age[32];
    FormatToBuffer(age, "%y牡", GetStallionAge(stallion));
    CardHorseCaption(c, x, y, h, GetStallionName(stallion), age, CardFarmLine(GetStallionFarm(stallion)));
}

void DrawMareCard(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t mare, int caption)
{
    DrawBroodmarePictureScaled(c, Rect(x, y, w, h), mare, 0);
    if (!caption) return;
    char age[32];
    FormatToBuffer(age, "%y牝", GetBroodmareAge(mare));
    CardHorseCaption(c, x, y, h, GetBroodmareName(mare), age, CardFarmLine(GetBroodmareFarm(mare)));
}

void DrawYoungHorseCard(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t foal, int caption)
{
    DrawFoalPictureScaled(c, Rect(x, y, w, h), foal);
    if (!caption) return;
    char age[48];
    // The foal's age is a ready text rather than a number, hence the different format and larger
    // buffer than on the other horse cards.
    FormatToBuffer(age, "%s%s", GetFoalAgeText(foal), GetSexName(int32_t(GetFoalSex(foal))));
    CardHorseCaption(c, x, y, h, GetFoalDisplayName(foal), age, CardFarmLine(GetFoalFarm(foal)));
}

void DrawOwnerCard(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t owner, int caption)
{
    DrawOwnerPortraitScaled(c, x, y, w, h, owner, kTransparent);
    if (!caption) return;
    SelectFont(kCardFont);
    PrintPageText(c, x, y + kPersonCaptionY, "%s氏", GetOwnerFullName(owner));
    RestoreDefaultFont();
}

void DrawFarmCard(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t farm, int caption)
{
    // The farm card shows its manager's portrait, so the manager is looked up before drawing and
    // used again for the second caption line.
    const uint32_t manager = GetFarmManager(farm);
    DrawFarmManagerPortraitScaled(c, x, y, w, h, manager, kTransparent);
    if (!caption) return;
    SelectFont(kCardFont);
    c->PrintText(x, y + kPersonCaptionY, GetFarmNameWithSuffix(farm), 0xFFFF);
    PrintPageText(c, x, y + kPersonSecondLineY, "%s氏", GetFarmManagerName(manager));
    RestoreDefaultFont();
}

void DrawJockeyCard(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t jockey, int caption)
{
    DrawJockeyPortraitScaled(c, x, y, w, h, jockey, kTransparent);
    if (!caption) return;
    SelectFont(kCardFont);
    PrintPageText(c, x, y + kPersonCaptionY, "%s騎手", GetJockeyFullName(jockey));
    RestoreDefaultFont();
}

void DrawTrainerCard(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t trainer, int caption)
{
    DrawTrainerPortraitScaled(c, x, y, w, h, trainer, kTransparent);
    if (!caption) return;
    SelectFont(kCardFont);
    PrintPageText(c, x, y + kPersonCaptionY, "%s師", GetTrainerFullName(trainer));
    RestoreDefaultFont();
}

// ---- The other names ----------------------------------------------------------------------------

void DrawRaceHorseCardAt(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id, int caption, int owner)
{
    DrawRaceHorseCard(c, x, y, w, h, id, caption, owner);
}
void DrawStallionCardAt(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id, int caption)
{
    DrawStallionCard(c, x, y, w, h, id, caption);
}
void DrawMareCardAt(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id, int caption)
{
    DrawMareCard(c, x, y, w, h, id, caption);
}
void DrawYoungHorseCardAt(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id, int caption)
{
    DrawYoungHorseCard(c, x, y, w, h, id, caption);
}
void DrawOwnerCardAt(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id, int caption)
{
    DrawOwnerCard(c, x, y, w, h, id, caption);
}
void DrawFarmCardAt(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id, int caption)
{
    DrawFarmCard(c, x, y, w, h, id, caption);
}
void DrawJockeyCardAt(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id, int caption)
{
    DrawJockeyCard(c, x, y, w, h, id, caption);
}
void DrawTrainerCardAt(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t id, int caption)
{
    DrawTrainerCard(c, x, y, w, h, id, caption);
}
void DrawFeatureHorseCard(Canvas* c, const Rect& r, uint32_t id, int caption, int owner)
{
    DrawRaceHorseCard(c, r.x, r.y, r.w, r.h, id, caption, owner);
}
void DrawFeatureStallionCard(Canvas* c, const Rect& r, uint32_t id, int caption) { DrawStallionCard(c, r.x, r.y, r.w, r.h, id, caption); }
void DrawFeatureMareCard(Canvas* c, const Rect& r, uint32_t id, int caption) { DrawMareCard(c, r.x, r.y, r.w, r.h, id, caption); }
void DrawFeatureFoalCard(Canvas* c, const Rect& r, uint32_t id, int caption) { DrawYoungHorseCard(c, r.x, r.y, r.w, r.h, id, caption); }
void DrawFeatureOwnerCard(Canvas* c, const Rect& r, uint32_t id, int caption) { DrawOwnerCard(c, r.x, r.y, r.w, r.h, id, caption); }
void DrawFeatureFarmCard(Canvas* c, const Rect& r, uint32_t id, int caption) { DrawFarmCard(c, r.x, r.y, r.w, r.h, id, caption); }
void DrawFeatureJockeyCard(Canvas* c, const Rect& r, uint32_t id, int caption) { DrawJockeyCard(c, r.x, r.y, r.w, r.h, id, caption); }
void DrawFeatureTrainerCard(Canvas* c, const Rect& r, uint32_t id, int caption) { DrawTrainerCard(c, r.x, r.y, r.w, r.h, id, caption); }

// ---- The prediction score -----------------------------------------------------------------------

uint32_t ComputeRacePredictionScore(const PredictionInputs& in, uint32_t distance)
{
    // The cap limits this part to 200 points; earnings of 12,345 give 123, the remainder being
    // dropped.
    uint32_t s = std::min<uint32_t>(in.classEarnings, 20000) / 100;
    // Places count from 0, so the first five finishers score, weighted 5 down to 1. A second place
    // with a prize of 8,000 gives 8,000 x 4 / 500 = 64, or 128 abroad. The place test also keeps
    // the unsigned 5 - lastPlace from wrapping.
    if (in.hasLastRun && in.lastPlace <= 4)
        s += std::min<uint32_t>(in.lastPrize, 10000) * (5 - in.lastPlace) / (in.lastAbroad ? 250 : 500);
    if (in.detailed) s += in.reputation;
    s += 5 * in.speed;
    // Computed signed: a development below 40 gives nothing rather than a huge unsigned value.
    if (in.detailed) s += 3 * uint32_t(std::max(2 * int32_t(in.development) - 80, 0));
    // Signed copies let the differences below go negative, which unsigned distances could not.
    const int32_t c = int32_t(in.centre), r = int32_t(in.halfWidth), d = int32_t(distance);
    const int32_t lo = std::max(c - r, 0), hi = c + r;
    if (d == c) {
        s += 100;
    } else if (d >= lo && d <= hi) {
        s += 80;
    } else {
        // Outside the range the 80 points shrink by one for each full 5 metres. With centre 2000
        // and half width 200, a race of 2000 gives 100, 2200 gives 80, 2400 gives 80 - 200 / 5 =
        // 40, and 2600 or more gives nothing.
        const int32_t gap = d < lo ? lo - d : d - hi;
        s += uint32_t(std::max(80 - gap / 5, 0));
    }
    return s;
}

uint32_t GetRacePredictionScore(uint32_t horse, uint32_t distance)
{
    // The inputs start at their zero defaults, so whatever is skipped below adds nothing to the
    // score.
    PredictionInputs in;
    in.classEarnings = GetRaceHorseCurrentClassEarnings(horse);
    const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
    if (IsRaceCodeRegular(last)) {
        const uint32_t age = GetRaceHorseAge(horse), raceAge = GetRaceCodeAge(last);
        // A race dated after the horse's present age has no result to look in.
        if (age >= raceAge) {
            // The age difference tells how many years back the result lies: a horse now 5 whose
            // last race was at age 4 is looked up one year ago.
            const uint32_t place = FindResultPlace(last, horse, age - raceAge);
            // A place at or beyond the limit means the horse was not found, and the last run then
            // stays out of the score.
            if (place < kResultPlaces) {
                in.hasLastRun = true;
                in.lastPlace = place;
                // This is the winner's prize whatever the horse's own place; the place weighting
                // happens in ComputeRacePredictionScore.
                in.lastPrize = GetRacePrize(RaceCodeToIndex(last), 0);
                in.lastAbroad = IsRaceCodeOverseas(last) != 0;
            }
        }
    }
    in.detailed = horse < kDetailedTableEnd;
    if (in.detailed) {
        in.reputation = GetRaceHorseReputation(horse);
        in.development = GetRaceHorseDevelopment(horse);
    }
    in.speed = GetRaceHorseSpeed(horse);
    in.centre = GetRaceHorseBestDistance(horse);
    in.halfWidth = GetRaceHorseDistanceSpread(horse);
    return ComputeRacePredictionScore(in, distance);
}
