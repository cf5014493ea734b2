// The year change's 42 steps in the order the game must run them, as the tests and the headless
// years hold the game's own table to it.
#pragma once

inline constexpr const char* kYearChangeOrder[42] = {
    "RecomputeSireLineStats", "TryFoundSireLine", "ShowHomeScreen", "ClearYearEndSlots", "UpdateSeasonRecords",
    "RetirePlayerHorses", "RetireRaceHorsesByQuota", "AgeBroodmares", "AgeStallions", "MakeNewBroodmares",
    "MakeNewStallions", "CheckChronologySireLines", "InductHallOfFameHorses", "ChooseLeadPony",
    "ShowYearEndStudLists", "ChooseYoungHorsesToKeep", "UpdateStallionYear", "UpdateBroodmarePrices",
    "ReleaseRetiredRaceHorses", "OfferBroodmaresToPlayer", "OfferStallionsToPlayer", "ThinPlayerMares",
    "ThinPlayerStallions", "AgeRaceHorses", "RunYearChangePersons", "ChoosePlayerTrainers",
    "AssignYoungHorseTrainers", "RetireRivalOwners", "FreeDepartedStallionsAndMares", "CollectPedigreeGarbage",
    "CleanNamePool", "AgeStallionsAndMares", "ClearSireLineStats", "ChooseCareerRemarks", "IncGameYearCounter",
    "ClearJockeysOfRetired", "GainRearingExperience", "ClearAllSireLineValues", "ClearYearEndSlots",
    "ClearTrainerYearCounts", "SetAnnualEventContext", "RedrawHomeScreen"};
