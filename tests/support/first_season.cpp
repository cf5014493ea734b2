/*
 * Lists a year's held races by trying week, kind, day and number combinations, keeps those whose
 * stored result is empty, and matches these against a table of predicates that explain an expected
 * gap. SeasonWatch works apart from that: it is fed one finished phase at a time and keeps running
 * counters and a copy of the record table between calls, so its figures cover only the phases
 * passed to it.
 */
#include "support/first_season.h"

#include <cstdio>
#include <cstring>

#include "database/calendar.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"

namespace {

const char* const kKindNames[kRaceKinds] = {"Kanto", "Kansai", "local circuit", "America", "Europe", "regional"};

}  // namespace

std::string UnfilledRace::Text() const
{
    char text[160];
    std::snprintf(text, sizeof text, "week %u %s race 0x%04X (RaceId %u, class %u, age condition %u)", week, kKindNames[kind % kRaceKinds], code, race,
                  raceClass, ageCondition);
    return text;
}

std::vector<HeldRace> ListHeldRaces()
{
    std::vector<HeldRace> list;
    for (uint32_t w = 0; w < 52; ++w)
        for (uint32_t kind = 0; kind < kRaceKinds; ++kind)
            for (uint32_t day = 0; day < (kind <= kRaceKindLocal ? 2u : 1u); ++day)
                for (uint32_t number = 0; number < (kind <= kRaceKindLocal ? 11u : kind == kRaceKindRegional ? 1u : 15u); ++number) {
                    // The week index splits into a month and a week within it, both from 0: w = 13
                    // gives month 3, week 1. The loops try more combinations than the calendar
                    // has; those without a race come back as kRaceCodeNone and are dropped.
                    const uint16_t code = MakeOpenRaceCode(kind, w / 4, w % 4, day, number);
                    if (code != kRaceCodeNone) list.push_back({code, w, kind});
                }
    return list;
}

std::vector<UnfilledRace> ListUnfilledRaces(uint32_t yearsAgo)
{
    std::vector<UnfilledRace> list;
    for (const HeldRace& held : ListHeldRaces()) {
        if (!IsResultEmpty(held.code, yearsAgo)) continue;
        const uint16_t race = RaceCodeToIndex(held.code);
        list.push_back({held.code, race, held.week, held.kind, GetRaceClass(race), GetRaceAgeCondition(race)});
    }
    return list;
}

namespace {

// The debut weeks of the monthly development by meeting kind, each with the week after it.
bool IsDebutWeek(uint32_t kind, uint32_t week)
{
    // Only the first week of each pair is listed: for the third row, 23 covers weeks 23 and 24,
    // while 25 is between debuts. No entry is 51, so the week after never has to wrap to 0.
    static const std::vector<uint32_t> kFirstWeeks[3] = {
        {28, 32, 36, 40, 44, 48, 0, 4, 8}, {28, 32, 36, 40, 44, 48, 0, 4, 8}, {23, 27, 31, 35, 39, 43, 47, 4}};
    for (uint32_t first : kFirstWeeks[kind % 3])
        if (week == first || week == first + 1) return true;
    return false;
}

// Counted from 0 like the other weeks: 12 / 4 is month 3, remainder 0, hence April's first week.
constexpr uint32_t kDubaiNightWeek = 12;

}  // namespace

const std::vector<ExpectedGap>& FirstSeasonGaps()
{
    // The order matters where predicates overlap, since GapReason reports the first that covers a
    // race: a European race of week 12 with age condition 1 gets the overseas reason, not the
    // Dubai one.
    static const std::vector<ExpectedGap> gaps = {
        {"the four-year-olds' newcomer races of November's debut row: the months before placed all but the crop's last few",
         [](const UnfilledRace& r) { return r.raceClass == 0 && r.ageCondition == 1 && r.kind <= kRaceKindKansai && (r.week == 8 || r.week == 9); }},
        {"a newcomer race between debut weeks: only the losers of its meeting's debuts come back to it",
         [](const UnfilledRace& r) { return r.raceClass == 0 && r.kind <= kRaceKindLocal && !IsDebutWeek(r.kind, r.week); }},
        {"an overseas race for four-year-olds only: the foreign crop of that age declared near its country is shared by the week's "
         "races",
         [](const UnfilledRace& r) { return r.ageCondition == 1 && (r.kind == kRaceKindAmerican || r.kind == kRaceKindEuropean); }},
        {"the Dubai night of April's first week: its races share the few older horses abroad planned so early in their season",
         [](const UnfilledRace& r) { return r.kind == kRaceKindEuropean && r.week == kDubaiNightWeek; }},
    };
    return gaps;
}

std::vector<UnfilledRace> UnexplainedGaps(const std::vector<UnfilledRace>& unfilled)
{
    std::vector<UnfilledRace> left;
    for (const UnfilledRace& r : unfilled) {
        bool explained = false;
        for (const ExpectedGap& g : FirstSeasonGaps()) explained = explained || g.covers(r);
        if (!explained) left.push_back(r);
    }
    return left;
}

const char* GapReason(const UnfilledRace& race)
{
    for (const ExpectedGap& g : FirstSeasonGaps())
        if (g.covers(race)) return g.why;
    return "unexplained";
}

void SeasonWatch::AfterPhase(TurnPhase phase)
{
    if (phase == kPhaseRaceDay) {
        const uint8_t* table = g_JapanRecordData.Data();
        // Without an earlier weekly turn there is nothing to compare with, so this race day only
        // sets the baseline and counts nothing.
        if (records_.empty()) records_.assign(table, table + kRecordEntries * kRecordSize);
        // Entries are compared as raw bytes, so one counts at most once per race day however often
        // it was broken. Those below kRecordSlots are national records, the rest course records.
        for (uint32_t e = 0; e < kRecordEntries; ++e)
            if (std::memcmp(table + e * kRecordSize, records_.data() + e * kRecordSize, kRecordSize) != 0) ++(e < kRecordSlots ? nationalRecords : courseRecords);
        records_.assign(table, table + kRecordEntries * kRecordSize);
    }
    if (phase != kPhaseWeeklyTurn) return;
    if (records_.empty()) records_.assign(g_JapanRecordData.Data(), g_JapanRecordData.Data() + kRecordEntries * kRecordSize);
    waiting_.resize(kDetailedRaceHorseCount, 0);
    longest_.resize(kDetailedRaceHorseCount, 0);
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        const bool racing = !IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && HasRaceHorseEnteredStable(h) && !IsRaceHorseAtPasture(h) &&
                            GetRaceHorseAge(h) <= 8 && !IsPlayerHorse(h);
        // A plan, or a week out of racing, sets the run back to 0; the longest run stays. Three
        // weeks without a plan, one with and one without give 1, 2, 3, 0, 1 and a longest wait of
        // 3.
        waiting_[h] = racing && GetRaceHorseNextRace(h) == kRaceCodeNone ? waiting_[h] + 1 : 0;
        longest_[h] = std::max(longest_[h], waiting_[h]);
    }
}

std::vector<std::string> SeasonWatch::LongWaits(uint32_t weeks) const
{
    std::vector<std::string> out;
    for (uint32_t h = 0; h < longest_.size(); ++h)
        if (longest_[h] > weeks) out.push_back("horse " + std::to_string(h) + " waited " + std::to_string(longest_[h]) + " weeks for a plan");
    return out;
}
