// The talk command of every horse window: the person responsible for the horse says one remark
// chosen from the horse's data and the moment (the talk context of the game state). Some moments
// hand over to the talks of the sales and of the year change.
#pragma once

#include <cstdint>

void TalkAboutStallion(uint32_t stallion);
void TalkAboutBroodmare(uint32_t mare);
void TalkAboutYoungHorse(uint32_t foal);
void TalkAboutRaceHorse(uint32_t horse);
void TalkStallionBreeding(uint32_t stallion);
void TalkBroodmareBreeding(uint32_t mare);

// ---- The rules, for the talks and their tests -----------------------------------------------------

// Where a talk goes: a remark of its own, or a talk of the sales or the year change.
enum class TalkRoute {
    Remark,
    StallionBreeding,
    BroodmareBreeding,
    StallionFame,
    StallionStud,
    MareCondition,
    MareCareer,
    SaleMare,
    SaleYoungHorse,
    TrainingSaleLot,
    FoalRating,
    WeeklyFoalTopic,
    TrainerReview,
    StudRetirement,
    DayTopic,
    OwnerChoice,
    OwnerMating,
};
struct TalkTurn {
    TalkRoute route = TalkRoute::Remark;
    uint32_t message = 0;  // the remark when the route is Remark
};
TalkTurn RouteStallionTalk(uint32_t context, bool abroad);
// month 0..11; ownedFarm: her farm has an owner.
TalkTurn RouteBroodmareTalk(uint32_t context, uint32_t month, bool ownedFarm, bool inFoal);
TalkTurn RouteYoungHorseTalk(uint32_t context);
TalkTurn RouteRaceHorseTalk(uint32_t context);

// The indexes some remarks show.
uint32_t StallionPopularity(uint32_t stallion);
uint32_t StallionSoundness(uint32_t stallion);
uint32_t StallionTemperamentIndex(uint32_t stallion);
uint32_t StallionVigour(uint32_t stallion);
uint32_t BroodmareValueIndex(uint32_t mare);
// The race horse out of the mare with the highest class earnings; 10000 none.
uint32_t BestOffspringOf(uint32_t mare);

uint32_t StallionBreedingRemark(uint32_t stallion, uint32_t* son);
uint32_t BroodmareBreedingRemark(uint32_t mare);
uint32_t OwnerChoiceRemark(uint32_t owner, uint32_t mare);
uint32_t OwnerMatingRemark(uint32_t owner, uint32_t mare);

// The farm manager's word on one of the player's young horses at the year change.
struct FoalRatingFacts {
    uint32_t rating = 0, reputation = 0, health2 = 0, growth = 0, weakness1 = 0, weakness2 = 0;
    bool bredHere = false;
};
uint32_t FoalRatingRemark(const FoalRatingFacts& f);
// The week's topic of a young horse; hasBest: its dam has a best offspring.
uint32_t WeeklyFoalTopic(uint32_t age, uint32_t month, uint32_t weekIndex, bool hasBest);

// A race horse as the trainer and the farm manager see it.
struct RaceHorseFacts {
    uint32_t age = 3, speed = 0, growth = 0, development = 0, trainerLevel = 0, horseClass = 0;
    uint32_t g1Wins = 0, lineShare = 0;
    bool filly = false, started = false, g1Winner = false, gradedWinner = false;
    bool g1ThisYear = false, gradedThisYear = false, toStud = false;
};
uint32_t TrainerReviewRemark(const RaceHorseFacts& f);
uint32_t StudRetirementRemark(const RaceHorseFacts& f);

// The day's topic of a race horse: place 0 stable, 1 pasture, 2 abroad.
struct DayTopicFacts {
    uint32_t place = 0, age = 3, month = 0, weekIndex = 0;
    bool started = false, enteredStable = false, travelling = false, travellingHome = false;
    bool overseasNext = false, domesticNext = false;
    bool raceThisWeek = false, raceLastWeek = false, raceInTwoWeeks = false;
    bool resting = false;
};
uint32_t DayTopic(const DayTopicFacts& f);
// The subject value of every topic: the trainer's first skill level + 10 - rank / 10 (not below 0).
uint32_t DayTopicValue(uint32_t trainerLevel, uint32_t lastYearRank);
