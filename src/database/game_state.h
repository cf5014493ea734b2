// The game state: the one record of a game that is not a table. The player's money, the
// calendar and options, counters and monthly accounts, the week's weather, event flags and
// subjects, rotation plans, preference scores, the season's record board, facility work and the
// broodmare sale list, in one 3,244-byte block saved verbatim as the first image of the main
// save part. Everything else reads and writes it only through these accessors; its offsets are
// part of the save format and are declared once, in game_state.cpp.
//
// The rules of every accessor: a getter given an index outside its array gives 0 (the id
// space's none value for ids); a setter refuses an out-of-range index or value and leaves the
// block unchanged; Add clamps at the field's maximum and Sub at 0, both returning the new
// value; a one-bit flag stores 1 for any non-zero argument. Texts are Shift-JIS,
// NUL-terminated inside their fixed fields, and refused, never cut, when they do not fit (the
// imported owners' crown names alone are cut).
#pragma once

#include <cstdint>

inline constexpr uint32_t kGameStateSize = 3244;

// ---- The block ------------------------------------------------------------------------------

// For a new game (the registration and the initial world).
void ResetGameState();
void LoadGameStateImage(const void* source);    // 3,244 bytes
void* SaveGameStateImage(void* destination);    // returns destination
const uint8_t* GameStateBytes();

// ---- Money, counters and accounts -----------------------------------------------------------

inline constexpr uint32_t kMoneyMax = 9999999;  // in units of 10,000 yen

uint32_t GetMoney();
int SetMoney(uint32_t money);
// Passing 1,000,000 for the first time writes the chronology's money milestone.
uint32_t AddMoney(uint32_t n);
uint32_t SubMoney(uint32_t n);

// Finishes of the player's horses (owner 56) and of the club's (owner 57): index 0 wins,
// 1 seconds, 2 thirds, 3 fourth or lower; 0..99,999 each.
uint32_t GetPlayerFinishCount(uint32_t k);
int SetPlayerFinishCount(uint32_t k, uint32_t count);
// The 100th win and every 1,000th write their chronology entries.
uint32_t IncPlayerFinishCount(uint32_t k);
uint32_t SumPlayerFinishCount();
uint32_t GetClubFinishCount(uint32_t k);
int SetClubFinishCount(uint32_t k, uint32_t count);
uint32_t IncClubFinishCount(uint32_t k);

uint32_t GetSavedRandomSeed();
void SetSavedRandomSeed(uint32_t seed);

uint32_t GetGameYearCounter();
void SetGameYearCounter(uint32_t value);  // stores any 16-bit value
uint32_t IncGameYearCounter();             // stops at 65535

// How the secretary addresses the player: at most 16 bytes.
const char* GetPlayerFormOfAddress();
int SetPlayerFormOfAddress(const char* text);

// Prize money won in Japan, the USA (track kind 3) and Europe (kind 4): 0..4,000,000,000.
uint32_t GetPrizeTotalJapan();
int SetPrizeTotalJapan(uint32_t v);
uint32_t AddPrizeTotalJapan(uint32_t n);
uint32_t GetPrizeTotalUsa();
int SetPrizeTotalUsa(uint32_t v);
uint32_t AddPrizeTotalUsa(uint32_t n);
uint32_t GetPrizeTotalEurope();
int SetPrizeTotalEurope(uint32_t v);
uint32_t AddPrizeTotalEurope(uint32_t n);

// The month's accounts, 0..9,999,999 each, read and cleared by the monthly balance.
uint32_t GetMonthlyTravelCost();
int SetMonthlyTravelCost(uint32_t v);
uint32_t AddMonthlyTravelCost(uint32_t n);
void ClearMonthlyTravelCost();
uint32_t GetMonthlyYoungHorseSales();
int SetMonthlyYoungHorseSales(uint32_t v);
uint32_t AddMonthlyYoungHorseSales(uint32_t n);
void ClearMonthlyYoungHorseSales();
uint32_t GetMonthlyMareSales();
int SetMonthlyMareSales(uint32_t v);
uint32_t AddMonthlyMareSales(uint32_t n);
void ClearMonthlyMareSales();
uint32_t GetMonthlyStallionSales();
int SetMonthlyStallionSales(uint32_t v);
uint32_t AddMonthlyStallionSales(uint32_t n);
void ClearMonthlyStallionSales();
uint32_t GetMonthlyYoungHorsePurchases();
int SetMonthlyYoungHorsePurchases(uint32_t v);
uint32_t AddMonthlyYoungHorsePurchases(uint32_t n);
void ClearMonthlyYoungHorsePurchases();
uint32_t GetMonthlyMarePurchases();
int SetMonthlyMarePurchases(uint32_t v);
uint32_t AddMonthlyMarePurchases(uint32_t n);
void ClearMonthlyMarePurchases();
uint32_t GetMonthlyStallionPurchases();
int SetMonthlyStallionPurchases(uint32_t v);
uint32_t AddMonthlyStallionPurchases(uint32_t n);
void ClearMonthlyStallionPurchases();
uint32_t GetMonthlyStudFeeIncome();
int SetMonthlyStudFeeIncome(uint32_t v);
uint32_t AddMonthlyStudFeeIncome(uint32_t n);
void ClearMonthlyStudFeeIncome();
uint32_t GetMonthlyStudFeeCost();
int SetMonthlyStudFeeCost(uint32_t v);
uint32_t AddMonthlyStudFeeCost(uint32_t n);
void ClearMonthlyStudFeeCost();
uint32_t GetMonthlyBuildingCost();
int SetMonthlyBuildingCost(uint32_t v);
uint32_t AddMonthlyBuildingCost(uint32_t n);
void ClearMonthlyBuildingCost();
uint32_t GetMonthlyOtherIncome();
int SetMonthlyOtherIncome(uint32_t v);
uint32_t AddMonthlyOtherIncome(uint32_t n);
void ClearMonthlyOtherIncome();

// ---- The calendar word ------------------------------------------------------------------------

uint32_t GetCurrentPeriod();       // 0..12
int SetCurrentPeriod(uint32_t v);
void AdvancePeriod();              // (period + 1) mod 13
uint32_t GetCurrentWeek();         // 0..3
int SetCurrentWeek(uint32_t v);
void AdvanceWeek();
uint32_t GetWeekPhase();           // 0 weekdays, 1 Saturday races, 2 Sunday races
int SetWeekPhase(uint32_t v);
void AdvanceWeekPhase();
uint32_t GetBirthdayMonth();       // 0..11
int SetBirthdayMonth(uint32_t v);
uint32_t GetBirthdayDay();         // 0-based; refused past the stored month's last day
int SetBirthdayDay(uint32_t v);
// The organisation 0..5 whose face and name the player's club shows.
uint32_t GetClubOrganization();
int SetClubOrganization(uint32_t v);
// Which special person 0..2 is the player's secretary.
uint32_t GetSelectedSpecialPerson();
int SetSelectedSpecialPerson(uint32_t v);
int IsMusicOn();
void SetMusicOn(int on);           // also switches the music player
int IsSoundEffectsOn();
void SetSoundEffectsOn(int on);    // also the sound player's enable flag
// Both options given to the sound player again (after a film restarted it).
void ReapplySoundOptions();
int IsQuitRequested();
void SetQuitRequested(int on);
int IsJustLoaded();
void SetJustLoaded(int on);
int IsWindowAnimationOn();
void SetWindowAnimationOn(int on);
int IsRacePreviewOn();
void SetRacePreviewOn(int on);
int IsMonthlyReportOn();
void SetMonthlyReportOn(int on);
uint32_t GetNewspaperMode();       // 0..2
void SetNewspaperMode(uint32_t v); // stores the field's two bits unchecked

// ---- The progress word ------------------------------------------------------------------------

// Newspaper coverage, 0 all races .. 3 none.
uint32_t GetOwnRaceCoverage();
int SetOwnRaceCoverage(uint32_t v);
uint32_t GetOtherRaceCoverage();
int SetOtherRaceCoverage(uint32_t v);
uint32_t GetFacilityWeeksLeft();   // 0..15
int SetFacilityWeeksLeft(uint32_t v);
uint32_t DecFacilityWeeksLeft();
uint32_t GetFacilityUnderConstruction();  // 0 none, 1..12
int SetFacilityUnderConstruction(uint32_t v);
// An order placed this week: the weekly facility update still has to give the map spots their
// facility and colour; and whether the first spot takes a new building then.
int IsFacilitySpotUpdatePending();
void SetFacilitySpotUpdatePending(int on);
int IsNewFacilityToBePlaced();
void SetNewFacilityToBePlaced(int on);
uint32_t GetAutoAdvanceWeeks();    // 0..52
int SetAutoAdvanceWeeks(uint32_t v);
uint32_t DecAutoAdvanceWeeks();
int IsAutoAdvanceActive();
// The five stop options of the automatic advance.
enum AutoAdvanceStop : uint32_t {
    kStopBeforeWeek30 = 0,
    kStopBeforeWeek50 = 1,
    kStopBeforeWeek39 = 2,
    kStopBeforeWeek51 = 3,
    kStopBeforeWeeks17And22 = 4,
};
int IsAutoAdvanceStopOn(uint32_t option);
void SetAutoAdvanceStopOn(uint32_t option, int on);
// Stores as the auto-advance weeks the chosen number (at most 52), cut by every set stop
// option to the weeks before its week; returns what was stored.
uint32_t StartAutoAdvanceWithStops(uint32_t weeks);
// Closes the auto-advance panel, ends the advance and waits until no mouse button is down.
void CancelAutoAdvance();
uint32_t GetTalkRepeatCount();     // 0..3
int SetTalkRepeatCount(uint32_t v);
uint32_t IncTalkRepeatCount();
// Goals 0..2; a larger goal reads as achieved.
int IsGameGoalAchieved(uint32_t k);
void SetGameGoalAchieved(uint32_t k, int on);
// Whether the farm scene draws building work for a facility type.
int IsFacilityUnderConstruction(uint32_t type);

// ---- The week's weather ---------------------------------------------------------------------

// Weather areas 0..8, days 0..2. Weather 0..4, going 0..3 (turf and dirt); the going of the
// areas 6..8 is read on day 1 only.
uint32_t GetAreaWeather(uint32_t area, uint32_t day);
int SetAreaWeather(uint32_t area, uint32_t day, uint32_t v);
uint32_t GetAreaTurfGoing(uint32_t area, uint32_t day);
int SetAreaTurfGoing(uint32_t area, uint32_t day, uint32_t v);
uint32_t GetAreaDirtGoing(uint32_t area, uint32_t day);
int SetAreaDirtGoing(uint32_t area, uint32_t day, uint32_t v);
// Surface 0 turf, 1 dirt; any other surface gives 0 and changes nothing.
uint32_t GetAreaGoing(uint32_t area, uint32_t day, uint32_t surface);
int SetAreaGoing(uint32_t area, uint32_t day, uint32_t surface, uint32_t v);

// ---- Events -----------------------------------------------------------------------------------

// Done flags 0..479.
inline constexpr uint32_t kEventDoneFlagCount = 480;
void SetEventDoneFlag(uint32_t bit, int on);
int IsEventDoneFlag(uint32_t bit);

// The entities the current event talks about: five slots per kind.
enum EventSubjectKind : uint32_t {
    kEventSubjectRaceHorse,  // none 10000
    kEventSubjectFoal,       // none 2400
    kEventSubjectStallion,   // none 450
    kEventSubjectBroodmare,  // none 2310
    kEventSubjectOwner,      // none 238
    kEventSubjectJockey,     // none 400
    kEventSubjectTrainer,    // none 222
    kEventSubjectFarm,       // none 98
    kEventSubjectKinds,
};
uint32_t GetEventSubjectNone(uint32_t kind);
// Refuses a slot above 4 or an id above the kind's none value.
int SetEventSubject(uint32_t kind, uint32_t slot, uint32_t id);
void ClearEventSubject(uint32_t kind, uint32_t slot);
uint32_t GetEventSubject(uint32_t kind, uint32_t slot);  // the none value outside
int IsEventSubjectEmpty(uint32_t kind, uint32_t slot);
// All 40 slots; also the last offering owner (239) and the proposed club organisation (7).
void ClearEventSubjectSlots();

// Which annual event is in progress: 0 none, 1..7 the year change, 8..10 the sales.
uint32_t GetAnnualEventContext();
int SetAnnualEventContext(uint32_t v);
// The owner the player last talked with (238 none) and the talk's outcome 0..17.
uint32_t GetLastTalkOwner();
int SetLastTalkOwner(uint32_t owner);
uint32_t GetLastTalkTopic();
int SetLastTalkTopic(uint32_t topic);
// The owner who last delivered the after-race approach (239 none).
uint32_t GetLastOfferOwner();
void SetLastOfferOwner(uint32_t owner);
// The organisation proposed for the player's club events (7 none).
uint32_t GetProposedClubOrganization();
void SetProposedClubOrganization(uint32_t organization);

// ---- Plans, preferences, sales, trophies, notices ---------------------------------------------

inline constexpr uint32_t kRotationPlans = 30;
inline constexpr uint32_t kRotationPlanSteps = 10;
// Race codes of the saved rotation plans; 0xFFFF ends a plan and is read outside them.
uint32_t GetRotationPlanStep(uint32_t plan, uint32_t step);
int SetRotationPlanStep(uint32_t plan, uint32_t step, uint32_t code);
const char* GetRotationPlanName(uint32_t plan);  // empty outside
int SetRotationPlanName(uint32_t plan, const char* name);  // at most 26 bytes
// The plan's empty state: "未登録" and no steps.
void ClearRotationPlan(uint32_t plan);

// The player's preference scores 0..33, 0..100 each; every change also sets the level of the
// same field in the player's preference record. Add and Sub do nothing during the automatic
// advance.
inline constexpr uint32_t kPreferenceScores = 34;
uint32_t GetPlayerPreferenceScore(uint32_t k);
int SetPlayerPreferenceScore(uint32_t k, uint32_t v);
uint32_t AddPlayerPreferenceScore(uint32_t k, uint32_t n);
uint32_t SubPlayerPreferenceScore(uint32_t k, uint32_t n);

// This year's broodmare sale list: ten entries of a broodmare (2310 none) and a price.
uint32_t GetMareSaleEntry(uint32_t k);
int SetMareSaleEntry(uint32_t k, uint32_t broodmare);
uint32_t GetMareSalePrice(uint32_t k);  // in money units, kept in hundreds
int SetMareSalePrice(uint32_t k, uint32_t price);

// The crown names (at most 10 bytes, cut on a character boundary) of the owners 48..55 imported
// from owner files, k 0..1; other owners read an empty text.
const char* GetImportedOwnerCrownName(uint32_t owner, uint32_t k);
int SetImportedOwnerCrownName(uint32_t owner, uint32_t k, const char* text);
void ClearImportedOwnerCrownName(uint32_t owner, uint32_t k);

// The player's race-win flags of graded-race positions 0..678, the win counts of big races
// 21..42 (k 0..21), the counts of honours 0..6 and the three flags of honours 7..9; their
// meaning is big_races.h's. Counts stop at 255; indexes outside read 0 and set nothing.
uint32_t GetRaceWinFlag(uint32_t k);
void SetRaceWinFlag(uint32_t k, uint32_t flag);
uint32_t GetOverseasBigRaceWins(uint32_t k);
uint32_t IncOverseasBigRaceWins(uint32_t k);
uint32_t GetHonourCountValue(uint32_t k);
uint32_t IncHonourCountValue(uint32_t k);
uint32_t GetHonourFlag(uint32_t bit);
void SetHonourFlag(uint32_t bit, uint32_t flag);

// The first-visit help offers made (flags 0..127); a larger bit reads as made. Set only sets.
int IsHelpShown(uint32_t bit);
void SetHelpShown(uint32_t bit);

// The six notices of the week.
int GetWeeklyNoticeFlag(uint32_t k);
void SetWeeklyNoticeFlag(uint32_t k, int on);
void ClearWeeklyNoticeFlags();

// The report of the last finished facility work: its fields, stored unchecked (callers pass
// values that fit).
enum FacilityReportField : uint32_t {
    kReportType,             // 1..12
    kReportLevelBefore,
    kReportLevelAfter,
    kReportSecondLevelBefore,
    kReportSecondLevelAfter,
    kReportValue,            // recorded per facility type when the work is ordered
    kReportPictureVariant,
    kReportPending,          // set when the work finishes, cleared by the report
    kReportSingleSpot,       // the facility takes one map spot (else two)
    kReportFirstSpot,
    kReportSecondSpot,
    kReportFields,
};
uint32_t GetFacilityReport(uint32_t field);
void SetFacilityReport(uint32_t field, uint32_t v);
// Every field but the pending flag.
void ClearFacilityReport();

// ---- The season's record board --------------------------------------------------------------

// The three highest total earnings and class earnings of domestic horses, best first; names of
// at most 18 bytes.
uint32_t GetEarningsBestThreeValue(uint32_t k);
int SetEarningsBestThreeValue(uint32_t k, uint32_t v);
const char* GetEarningsBestThreeName(uint32_t k);
int SetEarningsBestThreeName(uint32_t k, const char* name);
uint32_t GetClassEarningsBestThreeValue(uint32_t k);
int SetClassEarningsBestThreeValue(uint32_t k, uint32_t v);
const char* GetClassEarningsBestThreeName(uint32_t k);
int SetClassEarningsBestThreeName(uint32_t k, const char* name);
// Offers the value of a domestic horse of the detailed table to the three: kept when above the third.
void UpdateEarningsBestThree(uint32_t horse, uint32_t v);
void UpdateClassEarningsBestThree(uint32_t horse, uint32_t v);

// Each record below is a value with its holder's name; values are given and read in their
// own units (kilograms, yen, counts) and stored in the block's encodings.
enum HorseRecord : uint32_t {
    kMostStarts,
    kMostWins,
    kMostGradedStarts,
    kMostGradedWins,
    kMostG1Starts,
    kMostG1Wins,
    kHeaviestBodyWeight,   // kg, 370..610
    kLightestBodyWeight,   // kg, 370..610; 610 after the reset
    kHeaviestCarriedWeight,  // kg, 48..79
    kLongestInterval,      // weeks, 0..312
    kHorseRecords,
};
enum StallionRecord : uint32_t {
    kHighestStudFee,       // 0..5,000, in steps of 50
    kMostOffspringG1Wins,
    kHighestOffspringEarnings,  // 24 bits
    kMostOffspringWins,
    kMostOffspringGradedWins,
    kMostOffspringDomesticG1Wins,
    kStallionRecords,
};
enum AnnualRecord : uint32_t {
    kAnnualPrizeMoney,     // owners: 24 bits
    kAnnualWins,
    kAnnualGradedWins,
    kAnnualG1Wins,         // owners: 0..255
    kAnnualRecords,
};
enum PayoutRecord : uint32_t {
    kWinPayout,
    kPlacePayout,
    kQuinellaPayout,
    kWidePayout,
    kPayoutRecords,
};
uint32_t GetHorseRecordValue(uint32_t k);
int SetHorseRecordValue(uint32_t k, uint32_t v);
const char* GetHorseRecordHolder(uint32_t k);
int SetHorseRecordHolder(uint32_t k, const char* name);
inline constexpr uint32_t kHorseRecordNameBytes = 18;
// The first six horse records are careers (starts, wins, graded and G1 starts and wins), which
// a horse's record tells at any time; the others are figures of single wins.
inline constexpr uint32_t kCareerRecords = 6;
// The horse's figure becomes record k when it beats the one held (for the lightest body weight
// when it is smaller) and the horse's name fits the holder's field; only domestic horses of the
// detailed table take part.
void OfferHorseRecord(uint32_t k, uint32_t horse, uint32_t value);
uint32_t GetStallionRecordValue(uint32_t k);
int SetStallionRecordValue(uint32_t k, uint32_t v);
const char* GetStallionRecordHolder(uint32_t k);
int SetStallionRecordHolder(uint32_t k, const char* name);
uint32_t GetOwnerAnnualRecordValue(uint32_t k);
int SetOwnerAnnualRecordValue(uint32_t k, uint32_t v);
const char* GetOwnerAnnualRecordHolder(uint32_t k);
int SetOwnerAnnualRecordHolder(uint32_t k, const char* name);
uint32_t GetBreederAnnualRecordValue(uint32_t k);
int SetBreederAnnualRecordValue(uint32_t k, uint32_t v);
const char* GetBreederAnnualRecordHolder(uint32_t k);
int SetBreederAnnualRecordHolder(uint32_t k, const char* name);
// The name-suffix kind 0..4 of each breeder record's farm. Entries 1..3 have two bits: kind 4
// is kept as 3, which shows the same letter.
uint32_t GetBreederAnnualRecordSuffix(uint32_t k);
int SetBreederAnnualRecordSuffix(uint32_t k, uint32_t kind);
// Payouts are the yen paid for a 100-yen ticket, kept in tens.
uint32_t GetPayoutRecordValue(uint32_t k);
int SetPayoutRecordValue(uint32_t k, uint32_t v);
uint32_t GetPayoutRecordRace(uint32_t k);  // RaceId 0..2384
int SetPayoutRecordRace(uint32_t k, uint32_t race);
// The horse names: one for win and place, two (h 0..1) for quinella and wide.
const char* GetPayoutRecordHorse(uint32_t k, uint32_t h);
int SetPayoutRecordHorse(uint32_t k, uint32_t h, const char* name);
// Finishing places 0..2: one for the place payout, two for the wide one; 18 where none is kept.
uint32_t GetPayoutRecordPlace(uint32_t k, uint32_t h);
int SetPayoutRecordPlace(uint32_t k, uint32_t h, uint32_t place);

// ---- The player's farm --------------------------------------------------------------------------

// The manager of the player's farm 41.
uint32_t GetPlayerFarmManager();
// The stallions the player's farm can stand by its stallion-barn level: 0, 10, 20.
uint32_t GetPlayerStallionCapacity();
// The broodmares it can keep by its scale: 5, 10, 20, 20.
uint32_t GetPlayerMareCapacity();
// The stallions (ended by 450) and broodmares (ended by 2310) at farm 41, in id order; the count.
uint32_t ListPlayerStallions(uint16_t* list);
uint32_t ListPlayerBroodmares(uint16_t* list);
