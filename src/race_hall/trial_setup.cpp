/*
 * Makes a trial level's race and then its field. SetupTrialRace runs first and fills the shared
 * RaceDescriptor::conditions step by step: surface, then distance, then a track offering both,
 * then the going. PrepareTrialField relies on that result, because the boss's family and stamina
 * come from the surface and distance, and the field is prepared from the stored seed. Track facts
 * are asked through s_trackSource, which can be swapped. Levels count from 0 here.
 */
#include "race_hall/trial_setup.h"

#include <utility>

#include "database/calendar.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race/weight_rules.h"
#include "race_hall/custom_race.h"
#include "race_hall/trial_opponents.h"
#include "race_hall/trial_progress.h"

namespace {

// Distance indices by course class, not metres. Classes 5..7, the dirt ones, reuse the indices of
// classes 0..2.
constexpr uint32_t kTrialHomeDistances[kTrialCourseClasses] = {2, 7, 13, 17, 24, 2, 7, 13};
// One past the highest distance index drawn here (27), so it can stand for an empty third place.
constexpr uint8_t kTrialNoThird = 28;
// Bands: levels 10..11, 12..13, 15..16, 17..18; three distance indices, a third of 28 for two.
constexpr uint8_t kTrialBandDistances[4][kTrialCourseClasses][3] = {
    {{0, 4, 28}, {4, 9, 28}, {9, 15, 28}, {13, 15, 19}, {19, 22, 26}, {0, 4, 28}, {4, 9, 4}, {8, 9, 16}},
    {{7, 9, 28}, {0, 2, 13}, {7, 17, 18}, {9, 22, 24}, {13, 15, 17}, {7, 8, 9}, {0, 2, 13}, {4, 7, 17}},
    {{0, 4, 28}, {4, 9, 28}, {8, 9, 16}, {13, 14, 28}, {16, 17, 28}, {0, 4, 28}, {4, 9, 28}, {9, 15, 28}},
    {{7, 8, 9}, {0, 2, 13}, {4, 7, 17}, {8, 9, 28}, {13, 14, 28}, {7, 9, 28}, {0, 2, 13}, {7, 17, 18}},
};

// Three names per family in tier order, the phoenix last: family 4 with tier 1 is entry 4 * 3 + 1
// = 13. PlaceTrialBoss relies on this order.
const char* const kTrialBossNames[kTrialBosses] = {
    "スプリンスパロー", "スプリンペンギン", "スプリンイーグル", "マイラスパロー",   "マイラペンギン",
    "マイライーグル",   "ミドラスパロー",   "ミドラペンギン",   "ミドライーグル",   "クラシカスパロー",
    "クラシカペンギン", "クラシカイーグル", "ステヤスパロー",   "ステヤペンギン",   "ステヤイーグル",
    "スプリダスパロー", "スプリダペンギン", "スプリダイーグル", "マイラダスパロー", "マイラダペンギン",
    "マイラダイーグル", "ミドラダスパロー", "ミドラダペンギン", "ミドラダイーグル", "オーランフェニクス",
};

// By tier 0, 1, 2 and the phoenix.
struct TrialBossTier {
    // Stamina is not part of the tier: it comes from the boss's family or, for the phoenix, from
    // the race distance.
    uint8_t speed, guts, temperament, coat, owner;
};
constexpr TrialBossTier kTrialBossTiers[4] = {{69, 2, 0, 1, 13}, {73, 3, 0, 4, 7}, {77, 3, 3, 3, 23}, {86, 3, 3, 0, 13}};
constexpr uint8_t kBossFamilyStamina[kTrialBossFamilies] = {15, 35, 50, 60, 100, 15, 35, 60};
constexpr int32_t kPhoenixTier = 3;

int TrialDefaultOffers(uint32_t track, uint32_t surface, uint32_t d) { return IsHallCourseDistanceAvailable(track, surface, d); }
int TrialDefaultLeftHanded(uint32_t track, uint32_t surface) { return GetTrackOrientation(track, surface) ? 1 : 0; }
int TrialDefaultSlope(uint32_t track, uint32_t surface) { return GetTrackCourseFlag2(track, surface) ? 1 : 0; }
int TrialDefaultTight(uint32_t track) { return GetTrackCourseFlag4(track) ? 1 : 0; }
constexpr TrialTrackSource kTrialDefaultTrackSource = {TrialDefaultOffers, TrialDefaultLeftHanded, TrialDefaultSlope, TrialDefaultTight};
// Never null, as UseTrialTrackSource puts the default in place of null, so it is used unchecked.
// The pointer is kept, not the table, so a table passed in must stay alive while it is in use.
const TrialTrackSource* s_trackSource = &kTrialDefaultTrackSource;

int32_t TrialBand(uint32_t level)
{
    if (level == 10 || level == 11) return 0;
    if (level == 12 || level == 13) return 1;
    if (level == 15 || level == 16) return 2;
    if (level == 17 || level == 18) return 3;
    // ChooseTrialDistance deals with levels 0..9, 14, 19 and 20 up before it asks, so this value
    // never reaches the table as an index.
    return -1;
}

TrialCourseClass ValidTrialClass(TrialCourseClass c) { return c < kTrialCourseClasses ? c : 0; }

void SetTrialBossSilks(RunnerCard& card, uint32_t owner)
{
    // Three owner colours are read for four places on the card; places 2 and 3 share one.
    card.SetSilksColour(2, GetOwnerSilksColour2(owner));
    card.SetSilksColour(3, GetOwnerSilksColour2(owner));
    card.SetSilksColour(0, GetOwnerSilksColour0(owner));
    card.SetSilksColour(1, GetOwnerSilksColour1(owner));
    card.SetSilksPattern(0, MapSilksPattern0(GetOwnerSilksPattern0(owner)));
    card.SetSilksPattern(1, MapSilksPattern1(GetOwnerSilksPattern1(owner)));
}

}  // namespace

void UseTrialTrackSource(const TrialTrackSource* source) { s_trackSource = source ? source : &kTrialDefaultTrackSource; }
const TrialTrackSource& CurrentTrialTrackSource() { return *s_trackSource; }

uint32_t TrialClassSurface(TrialCourseClass c) { return ValidTrialClass(c) >= 5 ? 1 : 0; }

uint32_t ChooseTrialSurface(uint32_t level, TrialCourseClass c)
{
    const uint32_t own = TrialClassSurface(c);
    if (level <= 14 || level == 19 || level == 20) return own;
    // Levels 15..18 turn the surface round: a dirt class at level 16 runs on turf.
    if (level <= 18) return own ? 0 : 1;
    return RandomBelow(2);
}

uint32_t ChooseTrialDistance(uint32_t level, TrialCourseClass c)
{
    c = ValidTrialClass(c);
    if (level <= 9 || level == 14 || level == 19) return kTrialHomeDistances[c];
    // Any index may come up, even one no track offers on this surface; SetupTrialRace has
    // fallbacks for that.
    if (level >= 20) return RandomBelow(28);
    const uint8_t* row = kTrialBandDistances[TrialBand(level)][c];
    // At level 10 class 0 has {0, 4, 28} and draws between 0 and 4, while class 3 has {13, 15, 19}
    // and draws among all three.
    const uint16_t n = row[2] < kTrialNoThird ? 3 : 2;
    return row[RandomBelow(n)];
}

// Strict levels filter the tracks, score those left by how well they suit the horse and draw among
// the best; other levels draw evenly from the tracks on offer. A twist reverses one of the strict
// rules.
uint32_t ChooseTrialTrack(uint32_t level, uint32_t surface, uint32_t distanceIndex, const HallEntrantList& list,
                          int* heavy)
{
    const TrialTrackSource& src = *s_trackSource;
    // 0 turns the track group round, 1 the direction, 2 the slope, 3 the tightness, and 4 asks for
    // heavy going. Outside levels 5..8 it is -1, which matches none of them.
    const int32_t twist = level >= 5 && level <= 8 ? int32_t(RandomBelow(5)) : -1;
    const bool strict = level < 10 || level == 14 || level == 19;
    uint16_t candidates[kTrialNoTrack];
    uint32_t scores[kTrialNoTrack];
    uint32_t n = 0;
    const RunnerCard& horse = list.records[0].card;
    for (uint32_t t = 0; t < kTrialNoTrack; ++t) {
        // Normally drops tracks 10..50; with twist 0 it keeps those and drops the rest.
        if (strict && ((t >= 10 && t <= 50) != (twist == 0))) continue;
        if (!src.offers(t, surface, distanceIndex)) continue;
        uint32_t score = 0;
        if (strict) {
            const bool left = src.leftHanded(t, surface) != 0;
            const bool dislikes = horse.HasFlag(left ? kDislikesDirectionSet : kDislikesDirectionClear);
            // Without twist 1 a direction the horse does not mind earns the points; with it, a
            // disliked one does. The next two lines work the same way. Weights of 100, 10 and 1
            // rank the rules: a good direction alone beats slope and tightness together, 100 to
            // 11.
            if ((twist == 1) == dislikes) score += 100;
            if ((twist == 2) == (src.slope(t, surface) != 0)) score += 10;
            if ((twist == 3) == (src.tight(t) != 0)) score += 1;
        }
        candidates[n] = uint16_t(t);
        scores[n] = score;
        ++n;
    }
    // Written before the returns below, so the caller gets it even when no track fits.
    if (heavy) *heavy = twist == 4 ? 1 : 0;
    if (n == 0) return kTrialNoTrack;
    if (!strict) return candidates[RandomBelow(uint16_t(n))];
    if (n == 1) return candidates[0];
    // Highest score first, id order among equals.
    for (uint32_t i = 1; i < n; ++i)
        for (uint32_t j = i; j > 0 && scores[j - 1] < scores[j]; --j) {
            // Scores and tracks are swapped together, so entry k of both arrays stays one track.
            std::swap(scores[j - 1], scores[j]);
            std::swap(candidates[j - 1], candidates[j]);
        }
    // Counts the tracks that share the best score: sorted scores of 111, 111 and 101 give 2, and
    // the draw is between the first two.
    uint32_t top = 1;
    while (top < n && scores[top] == scores[0]) ++top;
    return candidates[RandomBelow(uint16_t(top))];
}

uint32_t ChooseTrialGoing(uint32_t level, int heavy)
{
    // On levels 5..8 the going is 2 or 3 when the twist asked for it, else 0. Later levels draw
    // 0..3, apart from 14 and 19, which stay at 0.
    if (level >= 5 && level <= 8) return heavy ? RandomBelow(2) + 2 : 0;
    if (level >= 10 && level != 14 && level != 19) return RandomBelow(4);
    return 0;
}

void SetupTrialRace(const TrialRun& run, const HallEntrantList& list)
{
    const uint32_t level = run.level < 0 ? 0 : uint32_t(run.level);
    const TrialCourseClass c = ValidTrialClass(run.courseClass);
    RaceConditions& cond = RaceDescriptor::conditions;
    cond.Mode = kRaceModeTrial;
    // Kept in the conditions because PrepareTrialField seeds the generator with it again.
    cond.Seed = uint32_t(RandomNext()) & 0xFFFF;
    RaceDescriptor::SetRaceIndex(0xFFFF);
    char name[32];
    FormatToBuffer(name, "トライアルLV%d", level + 1);
    RaceDescriptor::SetName(name);

    uint32_t surface = ChooseTrialSurface(level, c);
    uint32_t distance = ChooseTrialDistance(level, c);
    int heavy = 0;
    uint32_t track = ChooseTrialTrack(level, surface, distance, list, &heavy);
    if (track == kTrialNoTrack) {
        surface = surface ? 0 : 1;
        // Same distance on the other surface. The call draws a new twist, so the track filter may
        // differ from the first try, and heavy now belongs to this call.
        track = ChooseTrialTrack(level, surface, distance, list, &heavy);
    }
    const TrialTrackSource& src = *s_trackSource;
    if (track == kTrialNoTrack) {
        // Neither surface offers the distance anywhere: the class's own race, on any track.
        surface = TrialClassSurface(c);
        distance = kTrialHomeDistances[c];
        uint16_t candidates[kTrialNoTrack];
        uint32_t n = 0;
        for (uint32_t t = 0; t < kTrialNoTrack; ++t)
            if (src.offers(t, surface, distance)) candidates[n++] = uint16_t(t);
        if (n) track = candidates[RandomBelow(uint16_t(n))];
    }
    // Last resort: tracks in id order, the class's own surface before the other, lowest distance
    // index first. The break leaves just the distance loop; the tests on track end the outer two.
    for (uint32_t t = 0; track == kTrialNoTrack && t < kTrialNoTrack; ++t)
        for (uint32_t s = 0; track == kTrialNoTrack && s < 2; ++s) {
            const uint32_t sf = s == 0 ? TrialClassSurface(c) : 1 - TrialClassSurface(c);
            for (uint32_t d = 0; d < kHallDistances; ++d)
                if (src.offers(t, sf, d)) {
                    track = t, surface = sf, distance = d;
                    break;
                }
        }
    RaceDescriptor::SetTrack(track);
    RaceDescriptor::SetSurface(surface);
    RaceDescriptor::SetDistanceIndex(distance);
    const uint32_t going = ChooseTrialGoing(level, heavy);
    RaceDescriptor::SetGoing(going);
    // The weather is drawn to suit the going, so the going has to be settled first.
    RaceDescriptor::SetWeather(DrawWeatherForGoing(going));
    RaceDescriptor::SetRaceNumber(0);
    cond.AilingPlayerHorseCount = cond.AilingOtherHorseCount = 0;
    // Comes after track, surface and distance are in the descriptor.
    g_CustomRaceDescriptor.ComputeCourseFlags(1);
}

uint32_t TrialBossFamily(uint32_t surface, uint32_t distance)
{
    // Limits are in metres and belong to the longer family: turf 1400 is family 1 and turf 1399
    // family 0.
    if (surface == 0) return distance < 1400 ? 0 : distance < 1800 ? 1 : distance < 2200 ? 2 : distance < 2600 ? 3 : 4;
    return distance < 1400 ? 5 : distance < 1800 ? 6 : 7;
}

const char* GetTrialBossName(uint32_t boss) { return boss < kTrialBosses ? kTrialBossNames[boss] : ""; }

// A boss can appear on every fifth level, from index 4 to 49. The chained draws are tried in turn,
// so a later percentage applies to what the earlier ones left.
int32_t DrawTrialBossTier(uint32_t level)
{
    // Works out as 20 % tier 1, 56 % tier 0 (70 % of the remaining 80) and 24 % no boss.
    auto as14 = [] { return RandomChance(20) ? 1 : RandomChance(70) ? 0 : -1; };
    auto as19 = [] { return RandomChance(70) ? 1 : 0; };
    switch (level) {
    case 4: return RandomChance(20) ? 0 : -1;
    case 9: return RandomChance(70) ? 0 : -1;
    case 14: return as14();
    case 19: return as19();
    case 24: return RandomChance(10) ? 1 : RandomChance(40) ? 0 : -1;
    case 29: return RandomChance(1) ? kPhoenixTier : as14();
    case 34: return RandomChance(3) ? kPhoenixTier : RandomChance(10) ? 2 : as19();
    // Works out as 5 % phoenix, 66.5 % tier 2 and 28.5 % tier 1, so a boss is certain here.
    case 39: return RandomChance(5) ? kPhoenixTier : RandomChance(70) ? 2 : 1;
    case 44: return RandomChance(15) ? kPhoenixTier : 2;
    case 49: return RandomChance(50) ? kPhoenixTier : -1;
    default: return -1;
    }
}

// Overwrites the generated opponent's traits with fixed ones common to the bosses. Speed, stamina,
// guts, temperament, coat, silks and name are left for PlaceTrialBoss to set.
void ResetBossCard(HallEntrantRecord& target)
{
    RunnerCard& c = target.card;
    c.SetAge(5);
    c.SetSex(0);
    c.SetHealth(3);
    c.SetFlexibility(3);
    c.SetFlexibility2(3);
    c.SetGuts2(3);
    c.SetTemperament2(3);
    c.SetFaceMarkingGroup(0);
    for (uint32_t leg = 0; leg < 4; ++leg) c.SetLegMarking(leg, 0);
    c.SetBaseBodyWeight(480);
    c.SetBodyWeight(480);
    c.SetDevelopment(90);
    c.SetExperience(90);
    c.SetCondition(90);
    c.SetCourseQuirk(0);
    c.SetRunnerFlag(kDislikesDirectionSet, 0);
    c.SetRunnerFlag(kDislikesDirectionClear, 0);
    c.SetBuildType(0);
    c.SetDistanceSpread(0);
    c.SetStartCount(0);
}

uint32_t PlaceTrialBoss(HallEntrantRecord& target, uint32_t level)
{
    const int32_t tier = DrawTrialBossTier(level);
    // With no boss drawn the target stays the opponent that was generated.
    if (tier < 0) return kTrialBossNone;
    const RaceConditions& race = RaceDescriptor::conditions;
    const uint32_t family = TrialBossFamily(race.TrackSurface, race.Distance);
    const uint32_t boss = tier == kPhoenixTier ? kTrialPhoenix : family * 3 + uint32_t(tier);
    const TrialBossTier& t = kTrialBossTiers[tier];
    ResetBossCard(target);
    RunnerCard& c = target.card;
    c.SetSpeed(t.speed);
    // The phoenix is fitted to the race: 2400 metres give (2400 - 1000) / 20 = 70. The test keeps
    // the subtraction from going below zero on short races.
    if (tier == kPhoenixTier) c.SetStamina(race.Distance > 1000 ? (race.Distance - 1000) / 20 : 0);
    else c.SetStamina(kBossFamilyStamina[family]);
    c.SetGuts(t.guts);
    c.SetTemperament(t.temperament);
    c.SetCoatGroup(t.coat);
    SetTrialBossSilks(c, t.owner);
    c.SetHorseName(kTrialBossNames[boss]);
    return boss;
}

void PrepareTrialField(TrialRun& run, HallEntrantList& list)
{
    const uint32_t level = run.level < 0 ? 0 : uint32_t(run.level);
    uint16_t order[kHallEntrantCapacity];
    for (uint16_t i = 0; i < kHallEntrantCapacity; ++i) order[i] = i;
    // After this, order[r] tells which entrant starts from gate r.
    ShuffleArray16(order, kHallEntrantCapacity, kHallEntrantCapacity);
    GenerateOpponentField(list, level);
    // Must follow the generation, which would otherwise overwrite the boss.
    const uint32_t boss = PlaceTrialBoss(list.count > 1 ? list.records[1] : list.records[0], level);
    run.boss = int32_t(boss);
    run.bossSlot = 0;

    const uint32_t n = list.count < kHallEntrantCapacity ? list.count : kHallEntrantCapacity;
    g_CustomRunnerField.SetRunnerCount(n);
    RunnerFieldData& f = RunnerField::data;
    uint32_t runnerSlot = 0;
    for (uint32_t r = 0; r < n; ++r) {
        const uint32_t e = order[r] < n ? order[r] : 0;
        HallEntrantRecord& entrant = list.records[e];
        ResetHallEntrant(entrant);
        entrant.carriedWeight = uint8_t(GetStandardWeight(entrant.card.Age, entrant.card.Sex));
        entrant.assignedGate = uint8_t(r);
        f.Cards[r].CopyFrom(entrant.card);
        f.JockeyIds[r] = entrant.jockeyId;
        f.CarriedWeights[r] = entrant.carriedWeight;
        const bool player = entrant.card.HasFlag(kIsPlayerRunner);
        f.SpriteKinds[r] = player ? kSpritePlayer : kSpriteOther;
        if (player) entrant.flags |= kHallEntrantMarked;
        // Remembers where the shuffle put the player's entrant, for the style set at the end. If
        // order begins 3, 0, 1, the runner is in slot 1 and a boss, being entrant 1, in slot 2.
        if (e == 0) runnerSlot = r;
        if (boss < kTrialBossNone && e == 1) run.bossSlot = int32_t(r);
    }
    // Starts the generator from the race's own seed, so the draws made while preparing the field
    // do not depend on how many came before.
    RandomSeed(RaceDescriptor::conditions.Seed);
    g_CustomRunnerField.PrepareRunnerField(g_CustomRaceDescriptor);
    // The style chosen on the runner page, over the one the preparation gave.
    f.RunningStyles[runnerSlot] = uint8_t(run.runningStyle & 3);
}
