// The weekly feature record's field groups: one per feature story of the year, in the order in
// which they follow each other at the start of the newspaper's work block. Only the group of the
// week is filled in an opening; its places that find nobody hold the kind's none id (a page prints
// such a place empty), figures 0 and race 0xFFFF. The record is never saved.
#pragma once

#include <cstdint>

// None ids of the subjects the groups name.
inline constexpr uint16_t kFeatureNoHorse = 10000, kFeatureNoYoungHorse = 2400, kFeatureNoMare = 2310,
                          kFeatureNoStallion = 450, kFeatureNoOwner = 238, kFeatureNoFarm = 98,
                          kFeatureNoJockey = 400, kFeatureNoTrainer = 222, kFeatureNoRace = 0xFFFF;
// The layout code of a feature that found nothing to tell.
inline constexpr uint32_t kFeatureLayoutEmpty = 5;

// Week 1: the year's jockeys of the home regions.
struct JockeyFeature {
    uint16_t top;
    uint16_t sameRegion;
    uint16_t otherRegion[2];
    uint32_t layout;
};

// Week 2: the leading sire, and two sires by stud fee with their runners.
struct SireFeature {
    uint16_t first, second, third;
    uint16_t firstHorses[2];
    uint16_t secondHorses[2];
    uint32_t secondFee;
    uint32_t layout;
};

// Week 3: owners by last year's place with their strings.
struct OwnerFeature {
    uint16_t owners[3];
    uint32_t horseCounts[3];
    uint16_t firstHorses[2];
    uint16_t secondHorses[2];
    uint32_t layout;
};

// Week 4: breeders by last year's place.
struct BreederFeature {
    uint16_t farms[3];
    uint16_t firstHorses[2];
    uint16_t secondHorses[2];
    uint32_t layout;
};

// Week 5: the open-class colts with the most appeal.
struct AppealFeature {
    uint16_t horses[10];
    uint32_t scores[10];
    uint32_t layout;
};

// Weeks 6 and 7: the year's new stallion, the new broodmare.
struct NewStallionFeature {
    uint16_t stallion;
    uint32_t layout;
};
struct NewBroodmareFeature {
    uint16_t broodmare;
    uint32_t layout;
};

// Week 8: a race abroad, the home entrant and its rank among the field.
struct RacePreviewFeature {
    uint16_t domestic;
    uint16_t foreign[2];
    uint32_t rank;
    uint32_t layout;
};

// Weeks 9, 10 and 11: two pairs of horses at two distances.
struct DistancePairsFeature {
    uint16_t first[2];
    uint16_t second[2];
    uint32_t layout;
};

// Weeks 13 to 16: four yearlings.
struct YearlingFourFeature {
    uint16_t youngHorses[4];
    uint32_t layout;
};

// Week 17: the new sires and the best mares booked to them.
struct NewSireFeature {
    uint16_t sires[2];
    uint16_t firstMares[2];
    uint16_t secondMares[2];
    uint32_t layout;
};

// Week 18: the busiest stallions and their mares.
struct BusyStallionFeature {
    uint16_t stallions[3];
    uint16_t firstMares[2];
    uint16_t secondMares[2];
    uint16_t thirdMare;
    uint32_t layout;
};

// Week 19: the stallions with the fewest matings.
struct QuietStallionFeature {
    uint16_t stallions[3];
    uint32_t layout;
};

// Weeks 20 and 23, 47 and 49: a grand prix's fan-vote standings as the vote count gives them.
struct FanVoteFeature {
    uint16_t leaders[3];
    uint32_t leaderVotes[3];
    uint32_t leaderPositions[3];
    uint16_t ids[10];
    uint32_t votes[10];
    uint8_t states[10];
    uint16_t wins[10];
    uint32_t layout;
};

// Week 22: the mud lover.
struct HeavyGroundFeature {
    uint16_t horse;
    uint32_t wins;
    uint16_t race;     // a RaceId
    uint32_t margin;   // tenths of a second
    uint32_t layout;
};

// Weeks 24 and 25: the two classics told together.
struct TwoRaceFeature {
    uint16_t horses[4];
    uint32_t doubleWinner;
    uint32_t layout;
};

// Week 26: owners and breeders; week 27: jockeys and trainers, each with their leading horse.
struct RankingLeadersFeature {
    uint16_t first[3];
    uint16_t firstHorses[3];
    uint16_t second[3];
    uint16_t secondHorses[3];
    uint32_t layout;
};

// Weeks 28 to 31, 48 and 50: ten young horses.
struct YoungTenFeature {
    uint16_t youngHorses[10];
    uint32_t layout;
};

// Four race horses (weeks 32, 33, 42, 44, 45 and 46).
struct HorseFourFeature {
    uint16_t horses[4];
    uint32_t layout;
};

// Weeks 35 and 36: up to three horses and how many were found.
struct RisingHorsesFeature {
    uint16_t horses[3];
    uint32_t layout;
    uint32_t count;
};

// Week 39: owners and jockeys near a round number of wins, with their best horses.
struct RoundWinsFeature {
    uint16_t owners[2];
    uint16_t ownerHorses[2];
    uint16_t jockeys[2];
    uint16_t jockeyHorses[2];
    uint32_t layout;
};

// Week 37: a race abroad with the home entrants counted.
struct EntrantsFeature {
    uint32_t domesticCount;
    uint16_t horses[4];
    uint32_t layout;
};

// Week 38: the broodmare sale's entries.
struct MareSaleFeature {
    uint16_t mares[10];
    uint32_t prices[10];
    uint32_t layout;
};

// Weeks 40 and 41: a breeding farm and its runners.
struct FarmStoryFeature {
    uint16_t farm;
    uint16_t horses[2];
    uint32_t count;
    uint32_t layout;
};

// Week 51: the year's big-race points.
struct RacePointsFeature {
    uint16_t horses[3];
    uint32_t points[3];
    uint16_t races[3];  // RaceIds
    uint32_t layout;
};

// The young-horse preview of the week (headline slot 7): three horses with their scores, and
// the owner or sire the preview is about. Slots no horse fills hold 10000.
struct PreviewBlock {
    uint16_t horses[3];
    int32_t keys[3];
    uint16_t owner;
    uint16_t stallion;   // 450: none
    int32_t offspring;   // the stallion's age-3 runners
    int32_t headline;
    int32_t text1;
    int32_t text2;
};

// The win-milestone story's subject and what the rankings find for it.
struct MilestoneBlock {
    uint16_t owner;         // 238: none, the jockey is the subject
    uint16_t jockey;        // 400: none
    uint16_t race;          // the race code of the milestone win
    int32_t rankPosition;   // 0-based, -1 when not ranked
    int32_t layout;         // the section's layout kind
};

// The first region of the work block.
struct WeeklyFeatureRecord {
    JockeyFeature week1;
    SireFeature week2;
    OwnerFeature week3;
    BreederFeature week4;
    AppealFeature week5;
    NewStallionFeature week6;
    NewBroodmareFeature week7;
    RacePreviewFeature week8;
    DistancePairsFeature week11;
    DistancePairsFeature week9;
    DistancePairsFeature week10;
    YearlingFourFeature week13, week14, week15, week16;
    NewSireFeature week17;
    BusyStallionFeature week18;
    QuietStallionFeature week19;
    FanVoteFeature firstFanVote;  // weeks 20 and 23
    HeavyGroundFeature week22;
    TwoRaceFeature week24;
    TwoRaceFeature week25;
    RankingLeadersFeature week26;
    RankingLeadersFeature week27;
    YoungTenFeature week28, week29, week30, week31;
    HorseFourFeature week32;
    HorseFourFeature week33;
    RisingHorsesFeature week35;
    RisingHorsesFeature week36;
    RoundWinsFeature week39;
    EntrantsFeature week37;
    HorseFourFeature week42;
    HorseFourFeature week44;
    MareSaleFeature week38;
    FarmStoryFeature week40;
    FarmStoryFeature week41;
    HorseFourFeature abroadPreview;  // weeks 45 and 46
    YoungTenFeature week48;
    FanVoteFeature secondFanVote;  // weeks 47 and 49
    YoungTenFeature week50;
    RacePointsFeature week51;
    PreviewBlock preview;
    MilestoneBlock milestone;
};
