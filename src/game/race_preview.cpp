/*
 * Picks the week's featured race and horse, lists its graded races and shows both on the preview
 * screen. PickWeeklyFeature tries the overseas races first; failing that, PickDomesticFeature
 * gathers the domestic races of the highest class, sometimes adds newcomer races, and takes the
 * one whose best entrant scores highest by RateNotableEntrant. ShowWeeklyRacePreview stores the
 * pick in g_Announced before opening the screen, and GetWeekFeature returns that stored pick while
 * year and week still match, or picks afresh.
 */
#include "game/race_preview.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/screen_surface.h"
#include "framework/application.h"
#include "framework/utility.h"
#include "game/race_preview_screen.h"
#include "ui/modal_loop.h"

namespace {

constexpr uint16_t kRacePreviewNoHorse = 10000;
constexpr uint16_t kNoRace = 0xFFFF;
constexpr uint32_t kPreviewMainRaceNumber = 9;
constexpr uint32_t kDays = 2;  // Saturday, Sunday
constexpr uint32_t kDomesticKinds = 3;
constexpr uint32_t kGradedClass = 8, kNewcomerClass = 0;
constexpr uint32_t kNewcomerWeeksAfter = 22;
constexpr uint32_t kFirstNewcomerNumber = 1, kLastNewcomerNumber = 5;
constexpr uint32_t kForeignScoredRace = 1059;
// The most candidates a week can have: three main races a day, five newcomer races a day in
// each meeting.
constexpr uint32_t kMaxCandidates = kDays * kDomesticKinds * (1 + kLastNewcomerNumber);

uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }
// max(a - b, 0) without leaving the unsigned numbers.
uint32_t LessOrNone(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }

// The meeting kinds the week's domestic picks look at: Kanto and Kansai, and the local circuit
// when it holds races this week.
uint32_t ExaminedKinds(uint32_t period, uint32_t week)
{
    // The result is used as a loop bound over kinds 0, 1, 2, so it depends on the local circuit
    // being the last kind.
    return HasRacesOfKind(kRaceKindLocal, period, week) ? 3 : 2;
}

// With best 2000 and spread 200 the range is 1800 to 2200: 2000 scores 100 and 2200 scores 80. A
// race of 1600 is 200 short, loses 200 / 5 = 40 and scores 40; from 400 outside the range the
// score is 0.
uint32_t DistanceFit(uint32_t distance, uint32_t best, uint32_t spread)
{
    const uint32_t lo = LessOrNone(best, spread), hi = best + spread;
    if (distance == best) return 100;
    if (distance >= lo && distance <= hi) return 80;
    return LessOrNone(80, (distance < lo ? lo - distance : distance - hi) / 5);
}

uint32_t SurfaceFit(uint32_t race, uint32_t aptitude)
{
    // Indexed by aptitude 0 to 2; the two tables mirror each other, and 1 scores 18 on both
    // surfaces.
    static constexpr uint32_t kTurf[3] = {30, 18, 0}, kDirt[3] = {0, 18, 30};
    if (aptitude > 2) return 0;
    return IsRaceTurf(race) ? kTurf[aptitude] : kDirt[aptitude];
}

// What the horse's last race adds: the winner's prize (up to 10000) for a place among the first
// five, more the better the place, twice as much abroad.
uint32_t LastRaceCredit(uint32_t horse)
{
    const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
    if (!IsRaceCodeRegular(last)) return 0;
    const uint32_t age = GetRaceHorseAge(horse), raceAge = GetRaceCodeAge(last);
    // The race code carries an age, and the difference tells how many years back to look: age 5
    // with race age 4 means last year's result. A larger race age would wrap the unsigned
    // subtraction.
    if (raceAge > age) return 0;
    const uint32_t place = FindResultPlace(last, horse, age - raceAge);
    if (place > 4) return 0;
    const uint16_t race = RaceCodeToIndex(last);
    if (race >= kRaceCount) return 0;
    // With the prize capped at 10000, a domestic win adds 10000 * 5 / 500 = 100 and a fifth place
    // 20; abroad these are 200 and 40.
    const uint32_t divisor = IsRaceOverseas(race) ? 250 : 500;
    return Min(GetRacePrize(race, 0), 10000) * (5 - place) / divisor;
}

}  // namespace

uint32_t RateNotableEntrant(uint32_t horse, uint32_t race)
{
    // A score of 0 keeps a horse from being featured by PickDomesticFeature, which needs more than
    // 0.
    if (IsLocalTrackHorseId(horse) || horse >= kRaceHorseNone) return 0;
    const bool foreign = IsForeignHorseId(horse);
    if (foreign && race != kForeignScoredRace) return 0;
    const uint32_t earnings = GetRaceHorseCurrentClassEarnings(horse);
    // Both branches top out at 200 points, but a detailed foreign horse gets there with half the
    // earnings.
    uint32_t score = foreign && IsDetailedHorseId(horse) ? Min(earnings, 10000) / 50 : Min(earnings, 20000) / 100;
    score += LastRaceCredit(horse);
    // Development counts only above 40: a value of 50 adds 3 * (100 - 80) = 60.
    score += GetRaceHorseReputation(horse) + 5 * GetRaceHorseSpeed(horse) +
             3 * LessOrNone(2 * GetRaceHorseDevelopment(horse), 80);
    score += DistanceFit(GetRaceDistance(race), GetRaceHorseBestDistance(horse), GetRaceHorseDistanceSpread(horse));
    score += SurfaceFit(race, GetRaceHorseSurfaceAptitude(horse));
    return score;
}

uint32_t ListPreviewCandidateHorses(uint16_t* list) { return QueryRaceHorses(kQueryDetailedHorses, nullptr, list); }

bool PickOverseasFeature(const uint16_t* horses, uint32_t count, PreviewFeature& out)
{
    // Table order is the priority: the first race held this week with an entrant wins. On false,
    // out is left untouched.
    for (uint16_t code : g_PreviewOverseasRaces) {
        if (!IsRaceCodeThisWeek(code)) continue;
        uint16_t best = kRacePreviewNoHorse;
        uint32_t bestSpeed = 0;
        for (uint32_t k = 0; k < count; ++k) {
            const uint16_t h = horses[k];
            if (ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(h))) != code) continue;
            // By speed, the first in id order among equals: a stable descending sort's first.
            const uint32_t speed = GetRaceHorseSpeed(h);
            // The test for no horse yet lets the first entrant in even at speed 0.
            if (best == kRacePreviewNoHorse || speed > bestSpeed) {
                best = h;
                bestSpeed = speed;
            }
        }
        if (best == kRacePreviewNoHorse) continue;
        out.code = code;
        out.race = RaceCodeToIndex(code);
        out.horse = best;
        return true;
    }
    return false;
}

void PickDomesticFeature(const uint16_t* horses, uint32_t count, PreviewFeature& out)
{
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek();
    const uint32_t kinds = ExaminedKinds(period, week);
    uint16_t codes[kMaxCandidates];
    uint16_t races[kMaxCandidates];
    uint32_t n = 0, highest = 0;
    for (uint32_t day = 0; day < kDays; ++day)
        for (uint32_t kind = 0; kind < kinds; ++kind) {
            const uint16_t race = GetOpenRaceId(kind, period, week, day, kPreviewMainRaceNumber);
            if (race >= kRaceCount) continue;
            const uint32_t raceClass = GetRaceClass(race);
            // Keeps just the races of the highest class seen so far. Classes 8, 10, 9, 10 in turn
            // leave the two 10s: the first 10 resets n, the 9 is skipped and the second 10 is
            // appended.
            if (n > 0 && raceClass < highest) continue;
            if (n == 0 || raceClass > highest) {
                n = 0;
                highest = raceClass;
            }
            // Entrants are matched below against ClearRaceCodeAge results, so the last argument
            // must agree with what that call leaves in the age field.
            codes[n] = MakeRaceCode(period, week, day, kind, kPreviewMainRaceNumber, 3);
            races[n++] = race;
        }
    // Also true when no main race was found, as highest is then still 0. Newcomer races join the
    // list without replacing the main races.
    if (highest <= kGradedClass && GetCurrentWeekIndex() > kNewcomerWeeksAfter)
        for (uint32_t kind = 0; kind < kinds; ++kind) {
            if (GetMeetingWeek(kind, period, week) > 1) continue;
            for (uint32_t day = 0; day < kDays; ++day)
                for (uint32_t number = kFirstNewcomerNumber; number <= kLastNewcomerNumber; ++number) {
                    const uint16_t race = GetOpenRaceId(kind, period, week, day, number);
                    if (race >= kRaceCount || GetRaceClass(race) != kNewcomerClass) continue;
                    codes[n] = MakeRaceCode(period, week, day, kind, number, 3);
                    races[n++] = race;
                }
        }
    out = PreviewFeature{};
    if (n == 0) return;
    // Each candidate's best entrant; a later horse replaces it only with a strictly higher score.
    uint32_t scores[kMaxCandidates] = {};
    uint16_t best[kMaxCandidates];
    std::fill(best, best + n, kRacePreviewNoHorse);
    for (uint32_t k = 0; k < count; ++k) {
        const uint16_t h = horses[k];
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (!IsRaceCodeRegular(next) || !IsRaceCodeThisWeek(next)) continue;
        const uint16_t canonical = ClearRaceCodeAge(next);
        for (uint32_t c = 0; c < n; ++c) {
            if (codes[c] != canonical) continue;
            const uint32_t score = RateNotableEntrant(h, races[c]);
            if (score > scores[c]) {
                scores[c] = score;
                best[c] = h;
            }
            // Candidate codes differ in day, kind or number, so a horse can match only one.
            break;
        }
    }
    uint16_t order[kMaxCandidates];
    for (uint32_t c = 0; c < n; ++c) order[c] = uint16_t(c);
    // Sorts candidate indices by their best score. If nobody scored, a race is still chosen and
    // its horse stays 10000.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(scores, order, nullptr, n, 0, CompareUnsigned);
    out.code = codes[order[0]];
    out.race = races[order[0]];
    out.horse = best[order[0]];
}

PreviewFeature PickWeeklyFeature()
{
    uint16_t horses[kDetailedRaceHorseCount + 1];
    const uint32_t count = ListPreviewCandidateHorses(horses);
    PreviewFeature feature;
    // PickDomesticFeature resets the feature itself, so nothing from the first attempt carries
    // over.
    if (!PickOverseasFeature(horses, count, feature)) PickDomesticFeature(horses, count, feature);
    return feature;
}

uint32_t ListWeekGradedRaces(uint16_t (&list)[kPreviewGradedRaces])
{
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek();
    const uint32_t kinds = ExaminedKinds(period, week);
    uint32_t keys[kPreviewGradedRaces];
    uint32_t n = 0;
    for (uint32_t day = 0; day < kDays; ++day)
        for (uint32_t kind = 0; kind < kinds; ++kind) {
            const uint16_t race = GetOpenRaceId(kind, period, week, day, kPreviewMainRaceNumber);
            if (race >= kRaceCount || !IsRaceGraded(race)) continue;
            // Class decides first, then the lower kind: class 9 gives 589827 for kind 0 and 589825
            // for kind 2. The factor 65536 keeps the kind from outweighing the class.
            keys[n] = GetRaceClass(race) * 65536 + (3 - kind);
            list[n++] = MakeRaceCode(period, week, day, kind, kPreviewMainRaceNumber, 3);
        }
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, list, nullptr, n, 0, CompareUnsigned);
    return n;
}

namespace {
struct AnnouncedFeature {
    // Starting values no real year or week should match, so GetWeekFeature picks afresh until
    // something is announced.
    uint32_t year = ~0u, week = ~0u;
    PreviewFeature feature;
};
AnnouncedFeature g_Announced;
}  // namespace

void AnnounceWeekFeature(const PreviewFeature& feature)
{
    g_Announced = AnnouncedFeature{GetGameYearCounter(), GetCurrentWeekIndex(), feature};
}

PreviewFeature GetWeekFeature()
{
    // Returning the stored pick keeps later callers in line with what was announced, even if
    // entries have changed since.
    if (g_Announced.year == GetGameYearCounter() && g_Announced.week == GetCurrentWeekIndex()) return g_Announced.feature;
    return PickWeeklyFeature();
}

void ShowWeeklyRacePreview()
{
    if (IsAutoAdvanceActive() || !IsRacePreviewOn()) {
        // The update call is made on this path too, so skipping the preview leaves the screen's
        // update state as showing it does.
        g_Screen.BeginEndUpdate(1);
        return;
    }
    const PreviewFeature feature = PickWeeklyFeature();
    // Stored before the screen opens, so GetWeekFeature already agrees with what the screen shows.
    AnnounceWeekFeature(feature);
    uint16_t graded[kPreviewGradedRaces];
    const uint32_t gradedCount = ListWeekGradedRaces(graded);
    RacePreviewScreen screen;
    screen.Open(feature, graded, gradedCount);
    g_Screen.BeginEndUpdate(1);
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}
