#include "world/eligibility_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "race/weight_rules.h"

std::string EligibilityFault::Text() const
{
    return check + ": " + who + (detail.empty() ? "" : " (" + detail + ")");
}

namespace {

std::string Hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", v);
    return text;
}
std::string Race(uint32_t id) { return "race " + std::to_string(id); }
uint32_t WeekOf(uint16_t code) { return GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code); }

// The ages a race's age condition admits, as bits 3..8.
uint32_t AgesOf(uint32_t race)
{
    uint32_t ages = 0;
    for (uint32_t age = 3; age <= 8; ++age)
        if (RaceAllowsAge(race, age)) ages |= 1u << age;
    return ages;
}
bool SexesOverlap(uint32_t a, uint32_t b) { return a == 0 || b == 0 || a == b; }

}  // namespace

std::vector<EligibilityFault> CheckEligibilityTables()
{
    std::vector<EligibilityFault> faults;
    auto fault = [&](const char* check, std::string who, std::string detail = "") {
        faults.push_back({check, std::move(who), std::move(detail)});
    };

    // A trial is a used race of open class or above, earlier in the year than its target, for
    // horses the target takes too.
    for (auto table : {GetCentralNextBigRaces(), GetOverseasNextBigRaces()})
        for (const NextBigRace& n : table) {
            if (n.race >= kRaceCount || !IsRaceRecordUsed(n.race) || RaceCodeToIndex(GetRaceCode(n.race)) != n.race) {
                fault("trial is a race of the calendar", Race(n.race));
                continue;
            }
            if (GetRaceClass(n.race) < 7) fault("trial of open class", Race(n.race), "class " + std::to_string(GetRaceClass(n.race)));
            const uint16_t target = RaceCodeToIndex(n.next);
            if (target >= kRaceCount) {
                fault("trial's target is a race", Race(n.race), Hex(n.next));
                continue;
            }
            if (WeekOf(GetRaceCode(n.race)) >= WeekOf(n.next))
                fault("trial before its target", Race(n.race),
                      "week " + std::to_string(WeekOf(GetRaceCode(n.race))) + ", target " + Hex(n.next));
            if ((AgesOf(n.race) & AgesOf(target)) == 0 || !SexesOverlap(GetRaceSexCondition(n.race), GetRaceSexCondition(target)))
                fault("trial fits its target's horses", Race(n.race), "target " + Hex(n.next));
        }

    for (uint16_t code : GetQualificationTrialCodes())
        if (RaceCodeToIndex(code) >= kRaceCount) fault("qualifying trial is a race", "code " + Hex(code));

    // The races foreign runners are invited to, and the graded winners' cup.
    for (uint16_t code : {0x4E60, 0x5A60, 0x5648, 0x6668, 0x9E60, 0xBA68, 0xA260, 0xB668, 0xBE60}) {
        const uint16_t id = RaceCodeToIndex(code);
        const uint32_t openness = id < kRaceCount ? GetRaceOpenness(id) : 0;
        if (id != 907 && openness != 1 && openness != 2 && openness != 4)
            fault("foreign runners admitted", "code " + Hex(code), "openness " + std::to_string(openness));
    }
    return faults;
}

namespace {

// Horses whose eligibility is alike for every race at week 0: the same id group, age, sex,
// class, class earnings (by the thresholds the class rules read) and, for a raced newcomer, the
// kind of its last race. A foreign-bred domestic horse is a group of its own: its wins count.
struct Profile {
    uint32_t first;  // the horse that stands for the group
    uint32_t count = 0;
};

uint64_t ProfileKey(uint32_t h)
{
    if (IsForeignBredDomesticHorse(h)) return (1ull << 63) | h;
    uint32_t group = IsLocalTrackHorseId(h) ? 4 : h >= 9350 && h < 9400 ? 3 : IsForeignHorseId(h) ? 2 : h < 2900 ? 0 : 1;
    const uint32_t m = GetRaceHorseClassEarnings(h), cls = GetRaceHorseClass(h);
    uint32_t bucket = 0;
    for (uint32_t bound : {0u, 500u, 900u, 1000u, 1600u, 1800u, 3200u})
        if (m > bound) ++bucket;
    const uint32_t lastKind = cls == 1 ? GetRaceCodeKind(uint16_t(GetRaceHorseLastRace(h))) : 0;
    return uint64_t(group) << 40 | uint64_t(GetRaceHorseAge(h)) << 32 | GetRaceHorseSex(h) << 24 | cls << 16 | bucket << 8 |
           lastKind;
}

struct YearRace {
    uint16_t code;
    uint16_t id;
};

std::vector<YearRace> RacesOfKinds(uint32_t kindBits)
{
    std::vector<uint16_t> list(kYearRaceSlots + 1);
    const uint32_t n = QueryRaces(kindBits, nullptr, list.data());
    std::vector<YearRace> races;
    for (uint32_t i = 0; i < n; ++i) races.push_back({list[i], RaceCodeToIndex(list[i])});
    return races;
}

}  // namespace

std::vector<EligibilityFault> CheckRacesThroughTheYear(std::vector<ThinnestRace>* thinnest)
{
    std::vector<EligibilityFault> faults;
    SetGameYearCounter(0);
    SetCurrentPeriod(0);
    SetCurrentWeek(0);

    std::map<uint64_t, Profile> profiles;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h) || GetRaceHorseAge(h) > 8) continue;
        auto [it, added] = profiles.try_emplace(ProfileKey(h), Profile{h});
        ++it->second.count;
    }
    std::vector<Profile> bySize;
    for (const auto& [key, p] : profiles) bySize.push_back(p);
    std::stable_sort(bySize.begin(), bySize.end(), [](const Profile& a, const Profile& b) { return a.count > b.count; });

    // Enough runners for every central race; age-3 graded races get theirs from horses that
    // earn class money during the year. The world has no 4-year-old newcomers yet (its history
    // gives every 4-year-old a start): the newcomer races of 4-year-olds are left out until it
    // has some.
    constexpr uint32_t kEnough = 5;
    const std::vector<YearRace> central = RacesOfKinds(0x70000000), overseas = RacesOfKinds(0x0C000000),
                                regional = RacesOfKinds(0x02000000);
    std::vector<ThinnestRace> weeks(52);
    for (uint32_t w = 0; w < 52; ++w) weeks[w] = {w, 0xFFFF, UINT32_MAX};
    for (const YearRace& r : central) {
        if (IsRaceGraded(r.id) && GetRaceAgeCondition(r.id) == 0) continue;
        if (GetRaceClass(r.id) == 0 && GetRaceAgeCondition(r.id) == 1) continue;
        uint32_t eligible = 0;
        for (const Profile& p : bySize)
            if (IsHorseEligibleForRace(r.code, p.first, 1)) eligible += p.count;
        ThinnestRace& t = weeks[WeekOf(r.code)];
        if (eligible < t.eligible) t = {t.week, r.code, eligible};
        if (eligible < kEnough)
            faults.push_back({"five horses for every central race", Race(r.id),
                              Hex(r.code) + ": " + std::to_string(eligible) + " eligible"});
    }
    if (thinnest) *thinnest = weeks;

    // The weight a penalty rule puts on each horse an open race admits, as the game's own rule
    // reckons it from the horse's main prize money and graded wins: no more than the handicap
    // ever puts on a horse in an open race. A rule that adds weight by prize money grows without
    // end, and the champions of a world of big prizes would carry 70 kg under it.
    for (const std::vector<YearRace>* races : {&central, &overseas, &regional})
        for (const YearRace& r : *races) {
            const uint32_t rule = GetRaceWeightRule(r.id);
            if (!IsRaceOpenClass(r.id) || rule < kFirstPenaltyRule || rule > kLastPenaltyRule) continue;
            uint32_t heaviest = 0, carrier = kRaceHorseNone;
            for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
                if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h)) continue;
                const uint32_t age = GetRaceHorseAge(h);
                if (!RaceAllowsAge(r.id, age) || !RaceAllowsSex(r.id, GetRaceHorseSex(h))) continue;
                const uint16_t code = uint16_t((r.code & ~kRaceCodeAgeMask) | (age - 3));
                const uint32_t kg = ComputeRaceWeight(kRaceEntrySlotNone, code, h, nullptr, 0);
                if (kg > heaviest) heaviest = kg, carrier = h;
            }
            if (heaviest > kOpenHandicapTopWeight)
                faults.push_back({"penalty weights within an open handicap's", Race(r.id),
                                  "rule " + std::to_string(rule) + ": horse " + std::to_string(carrier) + " would carry " +
                                      std::to_string(heaviest) + " kg"});
        }

    // A race of its own circuit in every period the circuit races for horses of its age and sex.
    for (const Profile& p : bySize) {
        const uint32_t h = p.first, age = GetRaceHorseAge(h);
        if (h >= 9350 && h < 9400) continue;  // they run only the races open to foreign horses
        const bool foreignBred = IsForeignBredDomesticHorse(h);
        const std::vector<YearRace>& circuit = IsDomesticHorseId(h) ? central : IsLocalTrackHorseId(h) ? regional : overseas;
        uint32_t firstPeriod = 0;
        if (age == 3 && IsDomesticHorseId(h)) {
            firstPeriod = 13;
            for (const YearRace& r : circuit)
                if (GetRaceClass(r.id) == 0) {
                    firstPeriod = GetRaceCodePeriod(r.code);
                    break;
                }
        }
        for (uint32_t period = firstPeriod; period < 13; ++period) {
            bool races = false, entered = false;
            for (const YearRace& r : circuit) {
                if (GetRaceCodePeriod(r.code) != period || !RaceAllowsAge(r.id, age) ||
                    !RaceAllowsSex(r.id, GetRaceHorseSex(h)) || (foreignBred && !IsRaceMixed(r.id)))
                    continue;
                races = true;
                if (IsHorseEligibleForRace(r.code, h, 1)) {
                    entered = true;
                    break;
                }
            }
            if (races && !entered)
                faults.push_back({"a race every four weeks", "horse " + std::to_string(h),
                                  "period " + std::to_string(period) + ", " + std::to_string(p.count) + " horses like it"});
        }
    }
    return faults;
}
