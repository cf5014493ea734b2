/*
 * Gathers the horses put up for entry into one work area, each with a key, a score and the jockeys
 * it would prefer. An EntryCandidatesRun clears the area and makes it current through a shared
 * pointer; AddEntryCandidate then appends to whichever run is current, and does nothing without
 * one. The score is a capped number with flags for the horse's standing in that race added on top,
 * and can also be asked for alone.
 */
#include "game/entry_candidates.h"

#include <algorithm>
#include <cstring>

#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/utility.h"
#include "game/jockey_booking.h"
#include "race/race_choice.h"

namespace {

EntryCandidates* g_EntryCandidates = nullptr;

bool IsJockey(uint32_t j) { return j < kJockeyNone; }

// Jockeys keep the order of the calls; once kPreferredJockeys are held, later ones are dropped.
void AddPreferred(EntryCandidates& c, uint32_t horse, uint32_t jockey)
{
    if (IsJockey(jockey) && c.preferredCount[horse] < kPreferredJockeys)
        c.preferred[horse][c.preferredCount[horse]++] = uint16_t(jockey);
}

// The score with the horse's last ride already looked up (read only for the domestic horses of the detailed table).
uint32_t EntryScoreAfterRide(uint32_t horse, uint32_t race, const LastRide& last);

}  // namespace

EntryCandidates* GetEntryCandidates() { return g_EntryCandidates; }

// Without memory for the work area work_ stays null and the run before, if there was one, stays
// current.
EntryCandidatesRun::EntryCandidatesRun() : work_(nullptr), previous_(g_EntryCandidates)
{
    if (!array_.Data()) return;
    work_ = array_.Data();
    EntryCandidates& c = *work_;
    c.count = 0;
    c.ids[0] = kRaceHorseNone;
    std::fill(std::begin(c.booked), std::end(c.booked), uint16_t(kJockeyNone));
    std::memset(c.preferredCount, 0, sizeof c.preferredCount);
    std::memset(c.rideMarks, 0, sizeof c.rideMarks);
    std::memset(c.playerSlotMarks, 0, sizeof c.playerSlotMarks);
    std::memset(c.dayCounts, 0, sizeof c.dayCounts);
    std::memset(c.venues, kVenueUndecided, sizeof c.venues);
    std::fill(std::begin(c.lastJockey), std::end(c.lastJockey), kLastJockeyUnknown);
    c.quota = 0;
    c.period = c.week = 0;
    c.context = BookingContext();
    c.rankedCount = 0;
    c.ranked[0] = kJockeyNone;
    for (BookableJockeys& list : c.bookable) list.taken = false;
    g_EntryCandidates = work_;
}

EntryCandidatesRun::~EntryCandidatesRun()
{
    // Runs may nest, so the outer one becomes current again; a run that got no memory changed
    // nothing and restores nothing.
    if (work_) g_EntryCandidates = previous_;
}

void AddEntryCandidate(uint32_t horse, uint32_t race, uint32_t key, uint32_t slot)
{
    EntryCandidates* run = g_EntryCandidates;
    // The count stops at kRaceHorseNone, so the end mark written after the last id lands at that
    // index at the furthest.
    if (!run || horse >= kRaceHorseNone || run->count >= kRaceHorseNone) return;
    EntryCandidates& c = *run;
    const uint32_t i = c.count;
    // The last ride gives both the score's place and a computer horse's last jockey: one look
    // into the results for both (the booking then reads the jockey kept here).
    const bool computerDomestic = IsDomesticHorseId(horse) && !IsPlayerHorse(horse);
    const LastRide last = IsDetailedDomesticHorseId(horse) || computerDomestic ? GetRaceHorseLastRide(horse) : LastRide{};
    c.ids[i] = uint16_t(horse);
    c.keys[i] = key;
    c.scores[i] = EntryScoreAfterRide(horse, race, last);
    c.booked[horse] = kJockeyNone;
    c.slotOf[horse] = uint8_t(slot < kRaceEntrySlots ? slot : kRaceEntrySlotNone);
    c.preferredCount[horse] = 0;
    if (IsDomesticHorseId(horse)) {
        if (IsPlayerHorse(horse)) {
            AddPreferred(c, horse, GetManagedHorseJockey(ManagedHorseSlot(horse)));
            if (slot < kRaceEntrySlots) c.playerSlotMarks[slot] = 1;
        } else {
            // The horse's own jockey comes first, then its last rider, then the trainer's two sub
            // jockeys and stable jockey, so the trainer's are the first to go when places run out.
            AddPreferred(c, horse, GetRaceHorseJockey(horse));
            c.lastJockey[horse] = uint16_t(last.jockey);
            AddPreferred(c, horse, last.jockey);
            const uint32_t trainer = GetRaceHorseTrainer(horse);
            if (trainer < kTrainerNone) {
                AddPreferred(c, horse, GetTrainerSubJockey(trainer, 0));
                AddPreferred(c, horse, GetTrainerSubJockey(trainer, 1));
                AddPreferred(c, horse, GetTrainerStableJockey(trainer));
            }
        }
    }
    c.count = i + 1;
    c.ids[c.count] = kRaceHorseNone;
}

// For best 2000 and spread 200: 2000 gives 100, 1800 to 2200 gives 80, 2300 lies 100 outside and
// gives 60, and from 2600 on it is 0. The low end stops at 0 because the subtraction is unsigned.
uint32_t EntryDistanceFit(uint32_t m, uint32_t best, uint32_t spread)
{
    const uint32_t lo = best > spread ? best - spread : 0, hi = best + spread;
    if (m == best) return 100;
    if (m >= lo && m <= hi) return 80;
    const uint32_t outside = m < lo ? lo - m : m - hi;
    return outside / 5 < 80 ? 80 - outside / 5 : 0;
}

// Aptitude 1 gets a middling 18 on every surface; 0 gets 30 on surface 0 alone, and 2 gets 30 on
// the others.
uint32_t EntrySurfaceFit(uint32_t surface, uint32_t aptitude)
{
    if (aptitude == 1) return 18;
    if (surface == 0) return aptitude == 0 ? 30 : 0;
    return aptitude == 2 ? 30 : 0;
}

uint32_t GetEntryScore(uint32_t horse, uint32_t race)
{
    return EntryScoreAfterRide(horse, race, IsDetailedDomesticHorseId(horse) ? GetRaceHorseLastRide(horse) : LastRide{});
}

namespace {

// Detailed domestic horses are scored on form, foreign ones on total earnings, and the remaining
// domestic ones on the race's prize alone.
uint32_t EntryScoreAfterRide(uint32_t horse, uint32_t race, const LastRide& last)
{
    uint32_t s = 0;
    if (IsDetailedDomesticHorseId(horse)) {
        s = 1 + std::min(GetRaceHorseCurrentClassEarnings(horse), 20000u) / 100;
        if (last.place < 5) {
            const uint16_t lastRace = RaceCodeToIndex(uint16_t(GetRaceHorseLastRace(horse)));
            const uint32_t prize = std::min(GetRacePrize(lastRace, 0), 10000u);
            // Place 0 weighs 5 and place 4 weighs 1: a prize of 10000 at place 0 adds 100, or 200
            // if that race was overseas.
            s += MulDiv(prize, 5 - last.place, IsRaceOverseas(lastRace) ? 250 : 500);
        }
        s += GetRaceHorseReputation(horse) + 5 * GetRaceHorseSpeed(horse);
        const uint32_t development = 2 * GetRaceHorseDevelopment(horse);
        // Development counts only above 40: 50 doubles to 100, is 20 over, and adds 60.
        s += 3 * (development > 80 ? development - 80 : 0);
        s += EntryDistanceFit(GetRaceDistance(race), GetRaceHorseBestDistance(horse), GetRaceHorseDistanceSpread(horse));
        s += EntrySurfaceFit(GetRaceSurface(race), GetRaceHorseSurfaceAptitude(horse));
    } else if (!IsDomesticHorseId(horse)) {
        s = GetRaceHorseTotalEarnings(horse);
    }
    // The cap comes before the flags are set, so large earnings cannot spill past kEntryScoreMax
    // into them.
    s = std::min(s + GetRacePrize(race, 0) / 20, kEntryScoreMax);

    const bool domestic = IsDomesticHorseId(horse);
    if (IsRaceOverseas(race)) {
        // Each side has two id ranges and counts as home in one overseas track group only; horse
        // 8200 in a group A race gets the other flag.
        const bool americanSide = (horse >= 2900 && horse <= 3699) || (horse >= 8100 && horse <= 8699);
        const bool europeanSide = (horse >= 3700 && horse <= 4499) || (horse >= 8700 && horse <= 9299);
        if (domestic)
            s |= IsPlayerHorse(horse) ? kEntryFlagPlayerAbroad : kEntryFlagHome;
        else if ((americanSide && IsRaceOverseasTrackGroupB(race)) || (europeanSide && IsRaceOverseasTrackGroupA(race)))
            s |= kEntryFlagHome;
        else
            s |= kEntryFlagOther;
    } else if (!domestic) {
        // A domestic horse in a domestic race carries no flag.
        s |= IsRaceRegional(race) ? kEntryFlagOther : kEntryFlagHome;
    }
    return s;
}

}  // namespace
