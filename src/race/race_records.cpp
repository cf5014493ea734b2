#include "race/race_records.h"

#include <iterator>

#include "database/big_races.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "events/event_manager.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/race_outcome.h"
#include "race/race_settlement.h"

namespace {

constexpr uint32_t kPlacesWithThird = 7;     // more runners than this pay a third place
constexpr uint32_t kPairPayoutRunners = 9;   // the quinella and wide records need this many

// Stores a record through the board's setters; when one of them refuses (a name too long for its
// field, a value outside the record's range) the board is put back as it was.
template <typename Store>
void StoreRecord(Store store)
{
    uint8_t saved[kGameStateSize];
    SaveGameStateImage(saved);
    if (!store()) LoadGameStateImage(saved);
}

void OfferSireRecord(uint32_t stallion, uint32_t value)
{
    if (value <= GetStallionRecordValue(kMostOffspringG1Wins)) return;
    StoreRecord([&] {
        return SetStallionRecordValue(kMostOffspringG1Wins, value) && SetStallionRecordHolder(kMostOffspringG1Wins, GetStallionName(stallion));
    });
}

// A payout (odds in tenths, so odds x 10 is the yen paid for 100) of the race to its horses at
// their places.
void OfferPayoutRecord(PayoutRecord k, uint32_t odds, uint32_t race, uint32_t horseA, uint32_t placeA,
                       uint32_t horseB = kRaceHorseNone, uint32_t placeB = 0)
{
    const uint32_t payout = odds * 10;
    if (payout <= GetPayoutRecordValue(k)) return;
    StoreRecord([&] {
        if (!SetPayoutRecordValue(k, payout) || !SetPayoutRecordRace(k, race)) return false;
        if (!SetPayoutRecordHorse(k, 0, GetRaceHorseName(horseA, 0))) return false;
        if (k == kPlacePayout) return SetPayoutRecordPlace(k, 0, placeA) != 0;
        if (k == kWinPayout) return true;
        if (!SetPayoutRecordHorse(k, 1, GetRaceHorseName(horseB, 0))) return false;
        return k != kWidePayout || (SetPayoutRecordPlace(k, 0, placeA) && SetPayoutRecordPlace(k, 1, placeB));
    });
}

void UpdatePayoutRecords(const SettlementContext& c)
{
    const uint32_t race = RaceDescriptor::conditions.RaceIndex, n = RunnerField::data.RunnerCount;
    OfferPayoutRecord(kWinPayout, g_RaceOdds.GetWinOdds(c.RunnerAt(0)), race, c.HorseAt(0), 0);
    const uint32_t placesPaid = n > kPlacesWithThird ? 3 : 2;
    for (uint32_t k = 0; k < placesPaid; ++k) OfferPayoutRecord(kPlacePayout, g_RaceOdds.GetPlacePayoutOdds(k), race, c.HorseAt(k), k);
    if (n < kPairPayoutRunners) return;
    OfferPayoutRecord(kQuinellaPayout, g_RaceOdds.GetQuinellaOdds(c.RunnerAt(0), c.RunnerAt(1)), race, c.HorseAt(0), 0, c.HorseAt(1), 1);
    constexpr uint32_t kWidePairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t a = kWidePairs[k][0], b = kWidePairs[k][1];
        OfferPayoutRecord(kWidePayout, g_RaceOdds.GetWidePayoutOdds(k), race, c.HorseAt(a), a, c.HorseAt(b), b);
    }
}

// ---- Honours ----------------------------------------------------------------------------------------------

// The nine groups of graded races, in the order the all-graded honour scans them, with the test
// that the player has won every race of the group.
struct RaceGroup {
    int32_t flag;
    int (*complete)();
    bool overseas;
};
constexpr RaceGroup kRaceGroups[9] = {
    {kCentralG1Flag, HasAllDomesticG1Positions, false},  {kCentralG2Flag, HasAllDomesticG2Positions, false},
    {kCentralG3Flag, HasAllDomesticG3Positions, false},  {kOverseasG1Flag, HasAllOverseasG1Positions, true},
    {kOverseasG2Flag, HasAllOverseasG2Positions, true},  {kOverseasG3Flag, HasAllOverseasG3Positions, true},
    {kRegionalG1Flag, HasAllRegionalG1Positions, false}, {kRegionalG2Flag, HasAllRegionalG2Positions, false},
    {kRegionalG3Flag, HasAllRegionalG3Positions, false},
};

int IsRaceFlagSet(int32_t flag) { return g_EventManager.IsEventDone(kRaceFlagGroup, flag); }
void SetRaceFlag(int32_t flag) { g_EventManager.SetEventDone(kRaceFlagGroup, flag, 1); }

// The group of a graded race: central, overseas or regional (rows of three), by its grade.
const RaceGroup& GroupOf(const RaceDescriptor& d)
{
    const uint32_t row = d.IsCentral() ? 0 : d.IsLocalTrack() ? 6 : 3;
    return kRaceGroups[row + (d.IsTopGrade() ? 0 : d.IsSecondGrade() ? 1 : 2)];
}

void UpdateGroupHonours(const RaceDescriptor& d)
{
    const RaceGroup& group = GroupOf(d);
    if (!IsRaceFlagSet(group.flag) && group.complete()) SetRaceFlag(group.flag);
    if (!HasAllDomesticG1Won() && IsRaceFlagSet(kCentralG1Flag) && IsRaceFlagSet(kRegionalG1Flag)) SetAllDomesticG1Won(1);
    if (HasAllGradedRacesWon()) return;
    // An overseas group completed by earlier wins is noticed on the way; any other group still
    // open ends the scan.
    for (const RaceGroup& g : kRaceGroups) {
        if (IsRaceFlagSet(g.flag)) continue;
        if (!g.overseas) return;
        if (g.complete()) SetRaceFlag(g.flag);
    }
    for (const RaceGroup& g : kRaceGroups)
        if (!IsRaceFlagSet(g.flag)) return;
    SetAllDomesticG1Won(1);
    SetAllOverseasG1Won(1);
    SetAllGradedRacesWon(1);
}

// The triple crowns by their last legs.
struct Crown {
    int (*atStake)(uint32_t horse, uint32_t raceId);
    void (*write)(uint32_t horse);
    uint32_t honour;
};
constexpr Crown kCrowns[] = {
    {IsTripleCrownAtStake, AddChronologyTripleCrown, 0},
    {IsFilliesTripleCrownAtStake, AddChronologyFilliesTripleCrown, 1},
    {IsEuropeanTripleCrownAtStake, AddChronologyEuropeanTripleCrown, 2},
    {IsUsTripleCrownAtStake, AddChronologyUsTripleCrown, 3},
};

enum Milestone : uint32_t {
    kMilestoneCentralG1 = 0,
    kMilestoneOverseasG1 = 1,
    kMilestoneRegional = 2,
    kMilestoneFirstWin = 4,
    kMilestoneFirstG1 = 5,
    kMilestoneOverseasGraded = 6,
};

// Writes the milestone's entry once.
template <typename Write>
void ReachMilestone(Milestone m, Write write)
{
    if (IsChronologyMilestoneDone(m)) return;
    write();
    SetChronologyMilestoneDone(m);
}

void UpdatePlayerWinHonours(const RaceDescriptor& d, uint32_t winner)
{
    const uint32_t race = RaceDescriptor::conditions.RaceIndex;
    if (d.IsGraded()) {
        SetPlayerWonRace(race, 1);
        UpdateGroupHonours(d);
    }
    if (d.IsTopGrade()) {
        for (const Crown& crown : kCrowns)
            if (crown.atStake(winner, race)) {
                crown.write(winner);
                IncHonourCount(crown.honour);
            }
        ReachMilestone(kMilestoneFirstG1, [&] { AddChronologyFirstG1Win(winner); });
        if (IsRaceFlagSet(kCentralG1Flag)) ReachMilestone(kMilestoneCentralG1, AddChronologyG1Flag);
        if (d.IsOverseas() && IsRaceFlagSet(kOverseasG1Flag))
            ReachMilestone(kMilestoneOverseasG1, [] {
                AddChronologyOverseasG1Flag();
                SetAllOverseasG1Won(1);
            });
    }
    if (d.IsGraded() && d.IsLocalTrack() && IsRaceFlagSet(kRegionalG1Flag) && IsRaceFlagSet(kRegionalG2Flag) &&
        IsRaceFlagSet(kRegionalG3Flag))
        ReachMilestone(kMilestoneRegional, AddChronologyRegionalFlags);
    ReachMilestone(kMilestoneFirstWin, [&] { AddChronologyFirstWin(winner); });
    if (d.IsOverseas() && d.IsGraded()) ReachMilestone(kMilestoneOverseasGraded, [&] { AddChronologyFirstOverseasGradedWin(winner); });
}

// The player's horses out of the dam that won a G1.
uint32_t CountPlayersG1WinnersOutOf(uint32_t dam)
{
    uint32_t n = 0;
    for (uint32_t h = 0; h < kFirstShortRaceHorse; ++h)
        if (GetRaceHorseDam(h) == dam && IsPlayerHorse(h) && IsRaceHorseG1Winner(h)) ++n;
    return n;
}

// A dam on the player's farm whose third horse of the player has won a G1 joins the chronology's
// list of notable dams.
void UpdateGreatBroodmare(const RaceDescriptor& d, uint32_t winner)
{
    if (!d.IsTopGrade() || !IsDetailedHorseId(winner)) return;
    const uint32_t dam = GetRaceHorseDam(winner);
    if (dam >= kBroodmareNone || !IsBroodmareOnPlayerFarm(dam) || GetBroodmareBestProgenyClass(dam) != 3) return;
    if (AreBroodmareSlotsFull() || IsBroodmareRecorded(dam) || CountPlayersG1WinnersOutOf(dam) < 3) return;
    AddChronologyGreatBroodmare(dam);
    RecordBroodmare(dam);
}

}  // namespace

void UpdateGameRecords(const SettlementContext& c)
{
    const RaceDescriptor& d = c.descriptor;
    const RunnerFieldData& data = RunnerField::data;
    const uint32_t n = MinUInt(data.RunnerCount, kMaxRunners);
    for (uint32_t place = 0; place < n; ++place) {
        const uint32_t horse = c.HorseAt(place), runner = c.RunnerAt(place);
        // Only the domestic horses of the detailed table take part in the horse records.
        if (!IsDetailedDomesticHorseId(horse)) continue;
        if (place < 5 && d.IsOpenClass()) UpdateEarningsBestThree(horse, GetRaceHorseTotalEarnings(horse));
        if ((place == 0 && d.IsOpenClass()) || (place == 1 && d.IsGraded()))
            UpdateClassEarningsBestThree(horse, GetRaceHorseClassEarnings(horse));

        const uint32_t starts = GetRaceHorseStartCount(horse);
        OfferHorseRecord(kMostStarts, horse, starts);
        if (d.IsGraded()) {
            // Graded starts never exceed starts: the history is walked only when they might.
            if (starts > GetHorseRecordValue(kMostGradedStarts)) OfferHorseRecord(kMostGradedStarts, horse, CountHorseGradedStarts(horse));
            if (place == 0) OfferHorseRecord(kMostGradedWins, horse, CountHorseGradedWins(horse));
        }
        if (d.IsTopGrade()) {
            if (starts > GetHorseRecordValue(kMostG1Starts)) OfferHorseRecord(kMostG1Starts, horse, CountHorseG1Starts(horse));
            if (place == 0) {
                OfferHorseRecord(kMostG1Wins, horse, GetRaceHorseG1Wins(horse));
                const uint32_t sire = GetRaceHorseSire(horse);
                if (sire < kStallionNone && IsStallionDomestic(sire)) OfferSireRecord(sire, GetStallionProgenyG1Wins(sire));
            }
        }
        if (place > 0) continue;
        OfferHorseRecord(kMostWins, horse, GetRaceHorseWinCount(horse));
        const uint32_t weight = RunnerField::Card(runner).BodyWeight;
        OfferHorseRecord(kHeaviestBodyWeight, horse, weight);
        OfferHorseRecord(kLightestBodyWeight, horse, weight);
        OfferHorseRecord(kHeaviestCarriedWeight, horse, data.CarriedWeights[runner]);
        // A winner without a previous race has no layoff to measure.
        const uint16_t previous = uint16_t(GetResultPrevRace(d.GetRaceCode(), 0, 0));
        if (d.GetGrade() != 0 && IsRaceCodeValid(previous))
            OfferHorseRecord(kLongestInterval, horse, uint32_t(RaceCodeWeekSpan(previous, uint16_t(GetRaceHorseLastRace(horse)))));
    }
    if (d.IsCentral()) UpdatePayoutRecords(c);
}

void UpdatePlayerHonours(const SettlementContext& c)
{
    const RaceDescriptor& d = c.descriptor;
    const uint32_t winner = c.HorseAt(0);
    if (IsPlayerHorse(winner)) UpdatePlayerWinHonours(d, winner);
    UpdateGreatBroodmare(d, winner);
    if (c.outcome.RecordFlags != 0 && IsPlayerHorse(winner))
        AddChronologyRecordTime(winner, RaceDescriptor::conditions.RaceIndex, c.outcome.OutcomeTimes[0]);
}
