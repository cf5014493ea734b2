/*
 * Ranks the horses that may take a place in a race and supplies the lookups behind its conditions
 * lines. BuildEntryCandidates drives the ranking: it collects horses from their planned races or
 * from the week's entry slot, packs each one's claim into a 32-bit key, sorts, applies the quotas
 * and numbers the rows last. The steps work in place on the caller's arrays in EntryOrderList.
 * Some functions take a 16-bit race code, others the index from RaceCodeToIndex; the two are not
 * interchangeable.
 */
#include "screens/lists/race_entry_order.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "framework/utility.h"

namespace {

constexpr uint32_t kEntryGroupShift = 29;
// Kept below 16384 so that a name part fits in 14 bits. The largest name order, 14999 << 14 |
// 14999 = 245,758,615, stays under bit 28 and cannot disturb the qualified or group bits.
constexpr uint32_t kEntryNameLimit = 14999;
// Equals 0x10FFFFFF: the qualified bit and the 24-bit score survive, while priority, group and
// bits 24 to 27 drop out before standings are compared.
constexpr uint32_t kEntryStandingMask = ~(0xE0000000u | 0x0F000000u);
constexpr uint16_t kPairedForeignBredCodes[2] = {0x4668, 0xAE60};
constexpr uint16_t kThreeForeignBredClassicCode = 0xAA68;
constexpr uint16_t kGradedWinnersCupCode = 0xBE60;
constexpr uint32_t kRegionalDomesticQuota = 4;

uint32_t LimitEntryScore(uint32_t score) { return std::min(score, kEntryScoreLimit); }

// Keys zeroed from the quota-th counted horse on, in list order; whether any was.
template <typename Counted>
bool ZeroBeyondQuota(EntryOrderList& list, uint32_t quota, Counted counted)
{
    // The count runs in list order, so the list must already be sorted for the best-placed horses
    // to keep their keys. Zeroing also removes the priority and group bits, which sinks the horse
    // at the next sort.
    uint32_t seen = 0;
    bool zeroed = false;
    for (uint32_t i = 0; i < list.count; ++i) {
        if (!counted(list.horses[i])) continue;
        if (++seen > quota) {
            list.keys[i] = 0;
            zeroed = true;
        }
    }
    return zeroed;
}

bool HasGroupRight(uint32_t group, uint32_t horse)
{
    // Indexed by GetRaceTrialGroup's result; the bound below keeps kNoTrialGroup (5) from reading
    // past the array.
    static int (*const kRights[4])(uint32_t) = {HasTrialRightA, HasTrialRightB, HasTrialRightC, IsSelectedEntrant};
    return group < 4 && kRights[group](horse);
}

}  // namespace

uint32_t GetRaceTrialGroup(uint32_t race)
{
    switch (race) {
    case 654: case 751: case 1009: return 0;
    case 643: case 742: case 975: return 1;
    case 725: return 2;
    case 828: case 1123: return 3;
    default: return kNoTrialGroup;
    }
}

uint32_t EntryNameOrder(uint32_t horse)
{
    uint32_t parts[2];
    for (uint32_t k = 0; k < 2; ++k) {
        uint32_t p = GetRaceHorseNamePart(horse, k);
        // A missing part becomes id 0 and so gets the top value 14999, while id 100 gives 14899
        // and ids from 14999 up give 0.
        if (p == 0xFFFF) p = 0;
        parts[k] = p < kEntryNameLimit ? kEntryNameLimit - p : 0;
    }
    return parts[0] << 14 | parts[1];
}

uint32_t EntryGroupBits(uint32_t horse, bool central)
{
    uint32_t group;
    if (IsLocalTrackHorseId(horse))
        group = 2;
    else if (IsForeignHorseId(horse))
        group = central ? 3 : 1;
    else
        group = central ? 1 : 3;
    return group << kEntryGroupShift;
}

uint32_t ComputeCentralEntryKey(uint32_t horse, uint16_t code, bool beforeNow, uint32_t weekOfYear)
{
    const uint32_t group = EntryGroupBits(horse, true);
    if (!IsDomesticHorseId(horse)) return group | EntryNameOrder(horse);
    const uint16_t c = ClearRaceCodeAge(code);
    const uint16_t race = RaceCodeToIndex(c);
    bool qualified = false;
    bool recordRace = true;
    if (IsOlderG1Race(c))
        qualified = IsRaceHorseOlderG1Winner(horse) || IsLastGradedWinWithinYear(horse, c);
    else if (IsDirtG1Race(c))
        qualified = HasOlderG1Win(horse) || IsLastGradedWinWithinYear(horse, c);
    else if (c == kGradedWinnersCupCode)
        qualified = IsRaceHorseGradedWinner2(horse) || HasRecentOlderG1Place(horse, c);
    else
        recordRace = false;
    // Bit 28 lifts a qualified horse above the unqualified ones of its group whatever their
    // scores, since LimitEntryScore holds a score to 24 bits.
    if (qualified) return group | kEntryKeyQualified | LimitEntryScore(GetRaceHorseRecentGradedCredit(horse, c));
    // A race that is neither a record race nor open class compares class alone, classes under 2
    // counting as 2. An unqualified horse in a record race falls through to its earnings.
    if (!recordRace && !IsRaceOpenClass(race)) return group | std::max<uint32_t>(2, GetRaceHorseClass(horse));
    return group | LimitEntryScore(GetRaceHorseClassEarningsAt(horse, beforeNow ? 1 : 0, weekOfYear));
}

uint32_t ComputeNonCentralEntryKey(uint32_t horse)
{
    const uint32_t group = EntryGroupBits(horse, false);
    if (IsDomesticHorseId(horse)) return group | EntryNameOrder(horse);
    return group | LimitEntryScore(GetRaceHorseCurrentClassEarnings(horse));
}

void SortEntryOrder(EntryOrderList& list)
{
    if (list.count < 2) return;
    if (list.jockeys)
        MergeSortArray<uint32_t, uint16_t, uint16_t>(list.keys, list.horses, list.jockeys, list.count, 0,
                                                     CompareUnsigned);
    else
        MergeSortArray<uint32_t, uint16_t, uint16_t>(list.keys, list.horses, nullptr, list.count, 0,
                                                     CompareUnsigned);
}

uint32_t EntryForeignBredQuota(uint16_t code)
{
    const uint16_t c = ClearRaceCodeAge(code);
    if (c == kPairedForeignBredCodes[0] || c == kPairedForeignBredCodes[1]) return 2;
    if (IsClassicRace(c)) return c == kThreeForeignBredClassicCode ? 3 : 2;
    return 0;
}

void ApplyEntryQuotas(uint16_t code, EntryOrderList& list)
{
    bool zeroed;
    if (IsRaceCodeRegional(code)) {
        zeroed = ZeroBeyondQuota(list, kRegionalDomesticQuota, [](uint32_t h) { return IsDomesticHorseId(h); });
    } else {
        const uint32_t quota = EntryForeignBredQuota(code);
        // Here 0 means that no limit applies, not that no horse is allowed.
        if (quota == 0) return;
        zeroed = ZeroBeyondQuota(list, quota, [](uint32_t h) { return IsForeignBredDomesticHorse(h) != 0; });
    }
    if (zeroed) SortEntryOrder(list);
}

void ComputeEntryStandings(EntryOrderList& list, bool central)
{
    // For a domestic horse without priority in a central race, the standing is the number of rows
    // above the first row with its score, so ties share one. Two foreign horses followed by
    // domestic scores 500, 500 and 300 get 1, 2, 2, 2 and 4.
    uint32_t least = 0xFFFFFFFFu, standing = 0;
    for (uint32_t i = 0; i < list.count; ++i) {
        const uint32_t key = list.keys[i];
        if ((key & kEntryKeyPriority) || !IsDomesticHorseId(list.horses[i])) {
            ++standing;
        } else if (central) {
            const uint32_t k = key & kEntryStandingMask;
            if (k < least) {
                standing = i;
                least = k;
            }
        }
        list.standings[i] = standing;
    }
}

uint32_t BuildEntryCandidates(uint16_t code, int32_t mode, EntryOrderList& list)
{
    code = ClearRaceCodeAge(code);
    const uint16_t race = RaceCodeToIndex(code);
    const bool central = IsRaceCodeCentral(code) != 0;
    const uint32_t group = GetRaceTrialGroup(race);
    // The right counts only while the group's list is for this very race; testing the group first
    // keeps kNoTrialGroup out of GetRaceRightListRace.
    const bool rightTarget = group != kNoTrialGroup && GetRaceRightListRace(group) == race;
    const bool thisWeek = GetRaceCodePeriod(code) == GetCurrentPeriod() && GetRaceCodeWeek(code) == GetCurrentWeek();
    list.count = 0;
    const auto add = [&](uint32_t horse, uint16_t jockey, bool beforeNow, uint32_t weekOfYear) {
        uint32_t key = central ? ComputeCentralEntryKey(horse, code, beforeNow, weekOfYear) : ComputeNonCentralEntryKey(horse);
        if (rightTarget && HasGroupRight(group, horse)) key |= kEntryKeyPriority;
        list.horses[list.count] = uint16_t(horse);
        if (list.jockeys) list.jockeys[list.count] = jockey;
        list.keys[list.count++] = key;
    };
    if (mode == 2 || mode == 3 || !thisWeek) {
        const bool beforeNow = IsRaceCodeBeforeNow(code) != 0;
        const uint32_t weekOfYear = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
        // Stopping at the capacity leaves the last array element free for the end mark.
        for (uint32_t h = 0; h < kRaceHorseNone && list.count < kEntryListCapacity; ++h) {
            const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
            if (!IsRaceCodeRegular(next) || ClearRaceCodeAge(next) != code) continue;
            if (h < 4500 && (IsRaceHorseRetired(h) || IsRaceHorseAtPasture(h))) continue;
            add(h, uint16_t(kRaceEntryJockeyNone), beforeNow, weekOfYear);
        }
    } else {
        const uint32_t slot = GetRaceEntrySlot(code, 1);
        if (IsRaceEntrySlot(slot)) {
            const uint32_t weekOfYear = GetCurrentPeriod() * 4 + GetCurrentWeek();
            for (uint32_t place = 0; place < kRaceEntryPlaces; ++place) {
                const uint32_t h = GetRaceEntryHorse(slot, place);
                if (h >= kRaceHorseNone) break;
                add(h, uint16_t(GetRaceEntryJockey(slot, place)), false, weekOfYear);
            }
        }
    }
    list.horses[list.count] = uint16_t(kEntryListEnd);
    // Quotas count in sorted order and sort again if they zero a key, and standings do not move
    // with a sort, so these three calls must stay in this sequence. The end mark lies past count
    // and is not sorted.
    SortEntryOrder(list);
    ApplyEntryQuotas(code, list);
    ComputeEntryStandings(list, central);
    return list.count;
}

bool IsEntryRowBeyondField(uint32_t horse, uint32_t standing, uint32_t fieldSize)
{
    // With a field of 18, standing 17 still fits (18 > 18 is false) and standing 18 is beyond it.
    return IsDetailedDomesticHorseId(horse) && standing + 1 > fieldSize;
}

void FormatEntryConditions(bool central, uint32_t openness, uint32_t sex, bool mixed, char* out)
{
    out[0] = '\0';
    const size_t n = 64;
    if (!central) {
        if (sex) std::snprintf(out, n, "%s　", GetSexConditionName(int32_t(sex)));
        return;
    }
    // Openness takes precedence: when it is set, the mixed flag is not shown. With just a sex
    // condition, the domestic-only text is left out.
    if (openness) {
        std::snprintf(out, n, "%s　", GetRaceOpennessName(int32_t(openness)));
        if (sex) std::strncat(out, GetSexConditionName(int32_t(sex)), n - std::strlen(out) - 1);
    } else if (sex) {
        std::snprintf(out, n, "%s　", GetSexConditionName(int32_t(sex)));
        if (mixed) std::strncat(out, "混合", n - std::strlen(out) - 1);
    } else {
        std::snprintf(out, n, "%s", mixed ? "混合" : "内国産限定");
    }
}

uint16_t TrialTargetRace(uint32_t target)
{
    constexpr uint16_t kTargets[7] = {654, 751, 1009, 643, 742, 975, 725};
    return target >= 1 && target <= 7 ? kTargets[target - 1] : uint16_t(0xFFFF);
}

uint32_t TrialPriorityPlaces(uint32_t grade)
{
    if (grade == 8) return 4;
    if (grade == 6 || grade == 7) return 3;
    return 2;
}

// Separate from the allowance that ApplyEntryQuotas enforces, so changing one leaves the other as
// it was. Race 643 alone depends on the year: 0 while the counter is 0, then 2.
uint32_t ConditionsForeignBredQuota(uint32_t race, uint32_t gameYearCounter)
{
    switch (race) {
    case 654: case 690: case 742: case 751: case 990: return 2;
    case 1009: return 3;
    case 643: return gameYearCounter == 0 ? 0 : 2;
    default: return 0;
    }
}
