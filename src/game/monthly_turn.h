// The month end: the month's operations (guest licences, debut placements, the foreign
// juveniles, the conception checks), the growth of every horse, the settlement of the player's
// month with its report screen, the bankruptcy check and the month's events.
#pragma once

#include <cstdint>

void RunMonthlyTurn();

// The month's report: 24 items, each clamped at 999,999 (money items in units of 10,000 yen).
inline constexpr uint32_t kMonthlyReportItems = 24;
inline constexpr uint32_t kMonthlyReportMax = 999999;
enum MonthlyReportItem : uint32_t {
    kReportHorsesRun,
    kReportStarts,
    kReportWins,
    kReportSeconds,
    kReportThirds,
    kReportOthers,
    kReportPrizes,
    kReportYoungHorseSales,
    kReportMareSales,
    kReportStallionSales,
    kReportTourism,
    kReportStudFeesReceived,
    kReportIncome,
    kReportFacilityUpkeep,
    kReportYoungHorsePurchases,
    kReportMarePurchases,
    kReportStallionPurchases,
    kReportFarmUpkeep,
    kReportStableFees,
    kReportStudFeesPaid,
    kReportEntryFees,
    kReportBuildingCosts,
    kReportTravelCosts,
    kReportExpenses,
};
struct MonthlyReport {
    uint32_t items[kMonthlyReportItems] = {};
};
// The report of the last settlement.
const MonthlyReport& GetMonthlyReport();

// The settlement of the player's month: the report filled, the cash items paid, the
// accumulators cleared, then (unless auto-advance runs, and only with the report option on)
// the report screen.
void MonthlyBalance();
// The eleven income and expense accumulators of the month (travel, sales, purchases, building,
// stud fees, other prizes) back to 0.
void ClearMonthlyAccumulators();
// With the player's money at 0: the one rescue of the first five years, or the end of the game.
void CheckBankruptcy();
// Tests only: a function the month end calls after its balance, before the bankruptcy check (the
// headless years' player keeps its money there); null none. Nothing of it is saved.
void SetMonthEndHook(void (*hook)());
// The monthly upkeep of the player's farm from its scale and facility levels, at most 999,999.
uint32_t GetFacilityUpkeep();
// The farm's monthly cost as the breeding and management screens ask for it: the same upkeep.
inline uint32_t GetPlayerFarmMonthlyCost() { return GetFacilityUpkeep(); }
// The entry fee of one start in the race (a RaceId).
uint32_t GetEntryFee(uint32_t race);

// The report screen and the pages of the player's record, each run modally.
void RunMonthlyBalanceScreen();
void RunPlayDataScreen();

// The region groups of the guest licences: the home-region bits of the jockey queries.
inline constexpr uint32_t kGuestRegionsEurope = 1u << 26;  // home regions 3..5
inline constexpr uint32_t kGuestRegionAmerica = 1u << 27;  // home region 2
// Half of the time one jockey of the group gets the guest licence.
void GrantGuestJockeyLicence(uint32_t regions);
// The licensed jockey of the group with the lowest id loses the licence.
void EndGuestJockeyLicence(uint32_t regions);
