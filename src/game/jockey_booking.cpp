#include "game/jockey_booking.h"

#include <algorithm>
#include <cstring>

#include "database/calendar.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/utility.h"

namespace {

constexpr uint32_t kQuotaWithLocalCircuit = 40, kQuotaWithout = 60;
constexpr uint32_t kGuestRank = 9, kUnrankedRank = 79;
constexpr uint32_t kAbroadFirst = 3, kAbroadLast = 6, kVenueRegional = 7, kNoVenue = 9;
constexpr uint32_t kPreferredGuestChance = 25;
constexpr uint32_t kBestCandidatesPercent = 75;

constexpr uint32_t Bit(uint32_t b) { return 1u << b; }
// Jockey query flags: home regions Kanto, Kansai, 2, 3..5, 6, 7 and the regional tracks; the
// two tables; guests (short jockeys only with the licence).
constexpr uint32_t kRegionKanto = Bit(29), kRegionKansai = Bit(28), kRegion2 = Bit(27), kRegion3To5 = Bit(26);
constexpr uint32_t kRegion7 = Bit(24), kRegionTracks = Bit(23);
constexpr uint32_t kWithGuests = Bit(20);

EntryCandidates& Run() { return *GetEntryCandidates(); }
bool IsAbroad(uint32_t venue) { return venue >= kAbroadFirst && venue <= kAbroadLast; }
bool IsGuest(uint32_t jockey) { return jockey >= kFirstShortJockey && jockey < kJockeyNone && IsJockeyGuestLicensed(jockey); }
bool HasJockey(const EntryCandidates& c, uint32_t index) { return c.booked[c.ids[index]] < kJockeyNone; }

void MarkRide(EntryCandidates& c, uint32_t jockey, uint32_t slot)
{
    if (slot < kRaceEntrySlots) c.rideMarks[jockey][slot] = 1;
}

// The guest predicate's week: what QueryJockeys' predicate reads.
uint32_t g_QueryPeriod, g_QueryWeek;
uint32_t InGuestSeason(uint32_t jockey)
{
    return jockey < kFirstShortJockey || IsJockeyGuestSeason(jockey, g_QueryPeriod, g_QueryWeek) ? 1 : 0;
}

// The riding type of a horse and the ability a jockey needs for it.
uint32_t RidingTypeAbility(uint32_t type) { return type == 0 ? 0 : type == 3 ? 2 : 1; }

// The run's list of the jockeys of the query flags, taken on first use.
const BookableJockeys& BookableJockeysOf(EntryCandidates& c, uint32_t flags)
{
    BookableJockeys* free = nullptr;
    for (BookableJockeys& list : c.bookable) {
        if (list.taken && list.flags == flags) return list;
        if (!list.taken && !free) free = &list;
    }
    // Every search uses one of a few flag sets: a sixth would only be taken again each time.
    static BookableJockeys spare;
    BookableJockeys& list = free ? *free : spare;
    uint16_t ids[kJockeyNone + 1];
    list.flags = flags;
    list.count = QueryJockeys(flags, nullptr, ids);
    for (uint32_t k = 0; k < list.count; ++k) {
        list.ids[k] = ids[k];
        list.regions[k] = uint8_t(GetJockeyRegion(ids[k]));
    }
    list.taken = free != nullptr;
    return list;
}

// What the program's sort pumps for n elements: one waiting message after each of its n - 1
// merges. The free-jockey searches pick without sorting and pump as the sort did, so that the
// message queue and the clock move as before.
void PumpAsSortOf(uint32_t n)
{
    uint64_t mark = Application::kNoPumpMark;
    for (uint32_t k = 1; k < n; ++k) g_App.PumpMessageAfterDataWork(mark);
}

// The jockeys free on the context's day (or already at its venue) of the query flags, tried by
// their values, highest first, equal values in query order, until one is booked. value(j,
// region) is asked once for each of them, in query order.
template <typename Value>
void TryFreeJockeysByValue(uint32_t flags, Value value)
{
    EntryCandidates& c = Run();
    const BookableJockeys& pool = BookableJockeysOf(c, flags);
    uint16_t list[kJockeyNone];
    int64_t values[kJockeyNone];
    uint32_t n = 0;
    const uint32_t day = c.context.day, location = c.context.location;
    for (uint32_t k = 0; k < pool.count; ++k) {
        const uint32_t j = pool.ids[k], v = c.venues[j][day];
        if (v != kVenueUndecided && v != location) continue;
        list[n] = uint16_t(j);
        values[n++] = int64_t(value(j, pool.regions[k]));
    }
    PumpAsSortOf(n);
    // Most searches book their first pick: the best left is found afresh after each refusal.
    for (uint32_t tries = 0; tries < n; ++tries) {
        uint32_t best = 0;
        for (uint32_t k = 1; k < n; ++k)
            if (values[k] > values[best]) best = k;
        if (values[best] < 0) return;
        if (TryBookJockey(list[best])) return;
        values[best] = -1;
    }
}

// ---- The passes ------------------------------------------------------------------------------------

void SortByScore(EntryCandidates& c)
{
    MergeSortArray<uint32_t, uint16_t, uint32_t>(c.scores, c.ids, c.keys, c.count, 0, CompareUnsigned);
    c.ids[c.count] = kRaceHorseNone;
}

uint32_t LastJockeyOf(EntryCandidates& c, uint32_t horse)
{
    if (c.lastJockey[horse] == kLastJockeyUnknown) c.lastJockey[horse] = uint16_t(GetRaceHorseLastRaceJockey(horse));
    return c.lastJockey[horse];
}

// Licensed guests book the candidates they rode last; their free weekend days go to the
// circuit of their id's parity.
void BookGuests(EntryCandidates& c)
{
    uint16_t guests[kJockeyNone + 1];
    const uint32_t n = QueryJockeys(kWithGuests | Bit(30), InGuestSeason, guests);
    for (uint32_t g = 0; g < n; ++g) {
        const uint32_t guest = guests[g];
        if (guest < kFirstShortJockey) continue;
        for (uint32_t i = 0; i < c.count; ++i)
            if (!HasJockey(c, i) && LastJockeyOf(c, c.ids[i]) == guest) TryBookJockeyForCandidate(guest, i);
        for (uint32_t day = 1; day < kJockeyDays; ++day)
            if (c.venues[guest][day] == kVenueUndecided) c.venues[guest][day] = uint8_t(guest % 2);
    }
}

// The bookable jockeys (detailed ones of Kanto, Kansai and regions 2..5, and the guests licensed
// this week) by rank, then id: guests 9, others last year's leading rank, 79 unranked.
void RankJockeys(EntryCandidates& c)
{
    c.rankedCount = QueryJockeys(kRegionKanto | kRegionKansai | kRegion2 | kRegion3To5 | kWithGuests, InGuestSeason, c.ranked);
    uint32_t ranks[kJockeyNone];
    for (uint32_t k = 0; k < c.rankedCount; ++k) {
        const uint32_t j = c.ranked[k];
        const uint32_t history = GetJockeyRankHistory(j, 0);
        c.jockeyRank[j] = j >= kFirstShortJockey ? kGuestRank : history == kJockeyRankNone ? kUnrankedRank : history;
        ranks[k] = c.jockeyRank[j];
    }
    MergeSortArray<uint32_t, uint16_t, uint16_t>(ranks, c.ranked, nullptr, c.rankedCount, 1, CompareUnsigned);
}

// Per jockey, the candidates that list it, in candidate order (each once).
void IndexPreferredJockeys(EntryCandidates& c)
{
    std::memset(c.preferredStart, 0, sizeof c.preferredStart);
    auto forEach = [&](auto&& visit) {
        for (uint32_t i = 0; i < c.count; ++i) {
            const uint32_t h = c.ids[i];
            for (uint32_t k = 0; k < c.preferredCount[h]; ++k) {
                const uint32_t j = c.preferred[h][k];
                bool seen = false;
                for (uint32_t e = 0; e < k; ++e) seen = seen || c.preferred[h][e] == j;
                if (!seen) visit(j, i);
            }
        }
    };
    forEach([&](uint32_t j, uint32_t) { ++c.preferredStart[j + 1]; });
    for (uint32_t j = 0; j < kJockeyNone; ++j) c.preferredStart[j + 1] += c.preferredStart[j];
    uint32_t fill[kJockeyNone];
    std::memcpy(fill, c.preferredStart, sizeof fill);
    forEach([&](uint32_t j, uint32_t i) { c.preferredBy[fill[j]++] = uint16_t(i); });
}

// Each ranked jockey books the candidates that ask for him, in order; a jockey who likes the
// player keeps free for the player's horse when a rival in its race is only a little stronger.
void BookPreferredJockeys(EntryCandidates& c)
{
    IndexPreferredJockeys(c);
    auto offer = [&](uint32_t j, uint32_t b, uint32_t i) {
        const uint32_t h = c.ids[i];
        const uint32_t slot = c.slotOf[h];
        if (b > 0 && !IsPlayerHorse(h) && slot < kRaceEntrySlots && c.playerSlotMarks[slot] &&
            TryKeepJockeyForPlayer(j, i, b))
            return;
        TryBookJockeyForCandidate(j, i);
    };
    for (uint32_t r = 0; r < c.rankedCount; ++r) {
        const uint32_t j = c.ranked[r];
        if (j >= kFirstShortJockey) {
            // A guest: every computer horse draws whether it asks for him.
            for (uint32_t i = 0; i < c.count; ++i)
                if (!HasJockey(c, i) && IsPreferredJockey(j, c.ids[i])) offer(j, 0, i);
            continue;
        }
        const uint32_t friendship = GetJockeyFriendship(j);
        const uint32_t b = 50 * (friendship > 30 ? friendship - 30 : 0);
        for (uint32_t e = c.preferredStart[j]; e < c.preferredStart[j + 1]; ++e)
            if (!HasJockey(c, c.preferredBy[e])) offer(j, b, c.preferredBy[e]);
    }
}

// The free weekend days of the home circuits' jockeys, within the quotas: the home region, the
// other one when it is full (for the rest of the weekend), else the local circuit.
void BalanceVenues(EntryCandidates& c)
{
    for (uint32_t r = 0; r < c.rankedCount; ++r) {
        const uint32_t j = c.ranked[r];
        uint32_t region = GetJockeyRegion(j);
        // Only Kanto and Kansai have counters to balance.
        if (j >= kFirstShortJockey || region > 1) continue;
        for (uint32_t day = 1; day < kJockeyDays; ++day) {
            if (c.venues[j][day] != kVenueUndecided) continue;
            if (c.dayCounts[day][region] >= c.quota) {
                region = 1 - region;
                if (c.dayCounts[day][region] >= c.quota) {
                    c.venues[j][day] = kRaceKindLocal;
                    ++c.dayCounts[day][kRaceKindLocal];
                    continue;
                }
            }
            c.venues[j][day] = uint8_t(region);
            ++c.dayCounts[day][region];
        }
    }
}

void BookBestCandidates(EntryCandidates& c)
{
    const uint32_t n = Percent(c.count, kBestCandidatesPercent);
    for (uint32_t i = 0; i < n; ++i) {
        if (HasJockey(c, i)) continue;
        // A try changes no plan: the context holds for every jockey tried for the candidate.
        if (c.rankedCount > 0) SetBookingContext(c.ids[i]);
        for (uint32_t r = 0; r < c.rankedCount; ++r)
            if (TryBookJockey(c.ranked[r])) break;
    }
}

void BookLastResort(EntryCandidates& c)
{
    const uint32_t n = c.rankedCount;
    ShuffleArray16(c.ranked, n, n);
    for (uint32_t i = 0; i < c.count; ++i) {
        if (HasJockey(c, i)) continue;
        const uint32_t start = RandomBelow(n);
        if (n > 0) SetBookingContext(c.ids[i]);
        for (uint32_t t = 0; t < n; ++t)
            if (TryBookJockey(c.ranked[(start + t) % n])) break;
    }
}

}  // namespace

bool CanJockeyRideHorse(uint32_t horse, uint32_t jockey)
{
    return JockeyGroupMayRide(horse, jockey, IsJockeyGuestLicensed(jockey) != 0);
}

uint32_t GetRaceHorseLastRaceJockey(uint32_t horse)
{
    if (IsPlayerHorse(horse)) return GetManagedHorseJockey(ManagedHorseSlot(horse));
    return GetRaceHorseLastRide(horse).jockey;
}

void ResetJockeyVenues()
{
    if (EntryCandidates* c = GetEntryCandidates()) std::memset(c->venues, kVenueUndecided, sizeof c->venues);
}

void RestoreJockeyVenues()
{
    const EntryCandidates* c = GetEntryCandidates();
    if (!c) return;
    for (uint32_t j = 0; j < kJockeyNone; ++j)
        for (uint32_t day = 0; day < kJockeyDays; ++day) SetJockeyVenue(j, day, c->venues[j][day]);
}

uint32_t GetBookingVenue(uint32_t jockey, uint32_t day)
{
    const EntryCandidates* c = GetEntryCandidates();
    return c && jockey < kJockeyNone && day < kJockeyDays ? c->venues[jockey][day] : kVenueUndecided;
}

bool IsJockeyBookedInRace(uint32_t jockey, uint32_t slot)
{
    const EntryCandidates* c = GetEntryCandidates();
    return c && jockey < kJockeyNone && slot < kRaceEntrySlots && c->rideMarks[jockey][slot];
}

void SetBookingContext(uint32_t horse)
{
    BookingContext& x = Run().context;
    x.horse = horse;
    x.code = ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(horse)));
    // Next week's trial books on next week's slots: no this-week test.
    x.slot = GetRaceEntrySlot(x.code, 0);
    // A horse without a race this week or next has no venue: nothing books it.
    x.location = IsRaceCodeValid(x.code) ? GetRaceCodeLocation(x.code) : kNoVenue;
    x.day = GetRaceCodeDayNumber(x.code);
}

const BookingContext& GetBookingContext() { return Run().context; }

int TryBookJockey(uint32_t j)
{
    EntryCandidates& c = Run();
    const BookingContext& x = c.context;
    if (j >= kJockeyNone || IsJockeyRetired(j) || !CanJockeyRideHorse(x.horse, j)) return 0;
    const bool abroad = IsAbroad(x.location);
    if (abroad) {
        if (IsGuest(j)) return 0;
        for (uint32_t day = 0; day < kJockeyDays; ++day)
            if (c.venues[j][day] != kVenueUndecided && c.venues[j][day] != x.location) return 0;
    }
    const uint32_t v = c.venues[j][x.day];
    if (v == kVenueUndecided) {
        if (x.location == kVenueRegional) {
            c.venues[j][x.day] = uint8_t(x.location);
        } else if (abroad) {
            for (uint32_t day = 0; day < kJockeyDays; ++day) c.venues[j][day] = uint8_t(x.location);
        } else if (x.location < kCountedVenues) {
            if (j < kFirstShortJockey) {
                uint32_t& counter = c.dayCounts[x.day][x.location];
                if (counter >= c.quota) return 0;
                ++counter;
            }
            c.venues[j][x.day] = uint8_t(x.location);
        } else {
            return 0;  // no race venue
        }
    } else if (v != x.location || IsJockeyBookedInRace(j, x.slot)) {
        return 0;
    }
    MarkRide(c, j, x.slot);
    c.booked[x.horse] = uint16_t(j);
    return 1;
}

int TryBookJockeyForCandidate(uint32_t jockey, uint32_t index)
{
    SetBookingContext(Run().ids[index]);
    return TryBookJockey(jockey);
}

bool IsPreferredJockey(uint32_t jockey, uint32_t horse)
{
    const EntryCandidates& c = Run();
    for (uint32_t k = 0; k < c.preferredCount[horse]; ++k)
        if (c.preferred[horse][k] == jockey) return true;
    if (IsPlayerHorse(horse) || !IsGuest(jockey)) return false;
    return RandomChance(kPreferredGuestChance) != 0;
}

int TryKeepJockeyForPlayer(uint32_t jockey, uint32_t index, uint32_t b)
{
    EntryCandidates& c = Run();
    const uint32_t floor = c.scores[index] > b ? c.scores[index] - b : 0;
    for (uint32_t k = index + 1; k < c.count && c.scores[k] >= floor; ++k) {
        const uint32_t h = c.ids[k];
        if (IsPlayerHorse(h) && c.preferredCount[h] > 0 && c.preferred[h][0] == jockey && !HasJockey(c, k) &&
            TryBookJockeyForCandidate(jockey, k))
            return 1;
    }
    return 0;
}

void BookPriorityCandidateJockey(uint32_t index)
{
    EntryCandidates& c = Run();
    const uint32_t h = c.ids[index];
    if (h >= 4500 && h < 8100) return;
    SetBookingContext(h);
    if (IsDomesticHorseId(h) && IsPlayerHorse(h)) {
        TryBookJockey(GetManagedHorseJockey(ManagedHorseSlot(h)));
        return;
    }
    if (TryBookJockey(GetRaceHorseJockey(h))) return;
    if (IsDomesticHorseId(h)) {
        const uint32_t ability = RidingTypeAbility(GetRaceHorseStyleMark(h));
        TryFreeJockeysByValue(0, [&](uint32_t j, uint32_t) { return GetJockeyAbility(j, ability) + 1; });
        return;
    }
    uint32_t flags = kRegion3To5;
    if (IsLocalTrackHorseId(h))
        flags = kRegionTracks;
    else if ((h >= 2900 && h <= 3699) || (h >= 8100 && h <= 8699))
        flags = kRegion2;
    else if (h >= 9350 && h <= 9399)
        flags = kRegion7;
    const uint32_t home = GetRaceHorseRegion(h);
    TryFreeJockeysByValue(flags, [&](uint32_t, uint32_t region) { return region == home ? 100u : RandomBelow(100); });
}

void AssignWeekJockeys(uint32_t period, uint32_t week)
{
    EntryCandidates* run = GetEntryCandidates();
    if (!run) return;
    EntryCandidates& c = *run;
    c.period = g_QueryPeriod = period;
    c.week = g_QueryWeek = week;
    SortByScore(c);
    std::memset(c.dayCounts, 0, sizeof c.dayCounts);
    c.quota = HasRacesOfKind(kRaceKindLocal, period, week) ? kQuotaWithLocalCircuit : kQuotaWithout;
    for (BookableJockeys& list : c.bookable) list.taken = false;
    for (uint32_t i = 0; i < c.count && (c.scores[i] & kEntryScoreFlags); ++i) BookPriorityCandidateJockey(i);
    BookGuests(c);
    RankJockeys(c);
    BookPreferredJockeys(c);
    BalanceVenues(c);
    BookBestCandidates(c);
    BookLastResort(c);
}

void MarkJockeysUnavailableForRace(const uint16_t* jockeys, uint8_t* unavailable)
{
    const EntryCandidates& c = Run();
    const BookingContext& x = c.context;
    for (uint32_t k = 0; jockeys[k] < kJockeyNone; ++k) {
        const uint32_t j = jockeys[k];
        const uint32_t v = c.venues[j][x.day];
        SetJockeyCurrentVenue(j, v);
        unavailable[j] = IsAbroad(v) || (v != kVenueUndecided && v != x.location) ||
                         (v == x.location && IsJockeyBookedInRace(j, x.slot));
    }
}
