// The newspaper's rankings of horses and persons, computed on first demand while the viewer is
// open and kept in its work block until it closes.
#pragma once

#include <cstdint>

inline constexpr uint32_t kClassListLength = 50;
inline constexpr uint32_t kTopTenLength = 10;
inline constexpr uint32_t kOwnerRankingLength = 50;
inline constexpr uint32_t kJockeyRankingLength = 10;
inline constexpr uint16_t kNoRepresentative = 10000;

// A race-horse list by current class earnings (pages 6 to 9).
struct ClassEarningsList {
    uint8_t count;
    uint16_t horses[kClassListLength];
};

// Ten horses by this year's prize money with their tied positions (0-based).
struct HorseTopTen {
    uint8_t count;
    uint8_t positions[kTopTenLength];
    uint16_t horses[kTopTenLength];
};

struct SireRanking {
    uint8_t count;
    uint8_t positions[kTopTenLength];
    uint16_t stallions[kTopTenLength];
    uint16_t offspring[kTopTenLength];  // each stallion's leading runner
};

// Persons or farms with their two leading horses (10000 where there is none).
template <uint32_t N>
struct PersonRanking {
    uint8_t count;
    uint8_t positions[N];
    uint16_t ids[N];
    uint16_t representatives[N][2];
};

enum ClassListKind : uint32_t { kClassListOverall, kClassListAge4Colts, kClassListAge4Fillies, kClassListAge3 };
enum TopTenKind : uint32_t { kTopTenOverall, kTopTenAge4Colts, kTopTenAge4Fillies, kTopTenDirt };

inline constexpr uint32_t kSireLineSlots = 100, kRankedRootLines = 15, kSireLineRegionCount = 4;
inline constexpr uint16_t kNoBestStallion = 450;

// One stud region's sire-line shares: per line its score (its share in tenths of a percent once
// the region is ranked) and best stallion, then the fifteen leading root lines.
struct SireLineShareTable {
    uint32_t scores[kSireLineSlots];
    uint16_t best[kSireLineSlots];
    uint16_t roots[kRankedRootLines];
    uint16_t rootShares[kRankedRootLines];
    uint16_t rootBest[kRankedRootLines];
};

// The ranking region of the work block.
struct RankingRegion {
    ClassEarningsList classLists[4];
    HorseTopTen topTens[4];
    SireRanking sires;
    PersonRanking<kOwnerRankingLength> owners;
    PersonRanking<kOwnerRankingLength> breeders;
    PersonRanking<kJockeyRankingLength> jockeys;
    PersonRanking<kJockeyRankingLength> trainers;
    uint32_t nickRootFlags[kSireLineSlots];  // non-zero while no line of the root has a nick partner
    SireLineShareTable shares[kSireLineRegionCount];  // domestic, America, Europe, all three
};

// The list-built bits of the rankings (bits 1 and 2 are the race news').
enum RankingListBit : int {
    kListBitMilestone = 0,
    kListBitClassOverall = 3,
    kListBitClassAge4Colts = 4,
    kListBitClassAge4Fillies = 5,
    kListBitClassAge3 = 6,
    kListBitTopTenOverall = 7,
    kListBitTopTenAge4Colts = 8,
    kListBitTopTenAge4Fillies = 9,
    kListBitTopTenDirt = 10,
    kListBitSires = 11,
    kListBitJockeys = 12,
    kListBitTrainers = 13,
    kListBitBreeders = 14,
    kListBitOwners = 15,
    kListBitSireShares = 16,  // + region 0..2
    kListBitAllSireShares = 19,
    kListBitNickRoots = 20,
};

// The person's 0-based tied position in the ranking order over the whole population (not cut
// to the stored length), computed afresh; -1 when the person is not in the population.
int32_t GetOwnerRankPosition(uint32_t owner);
int32_t GetJockeyRankPosition(uint32_t jockey);

// Each jockey's (400 entries) or trainer's (222 entries) first two horses in the standing order
// of the racing horses, as the rankings name them (10000 where there is none).
void FindJockeyRepresentatives(uint16_t (*out)[2]);
void FindTrainerRepresentatives(uint16_t (*out)[2]);

// The jockey and trainer order: ids sorted by wins x 65536 + seconds, then each run of equal
// keys (over the first `limit` passed) reordered by thirds and fewer unplaced; positions shared
// only by equal four counts. The keys are the run keys afterwards. Exposed for the tests.
void OrderByFinishCounts(uint32_t* keys, uint16_t* ids, uint8_t* positions, uint32_t count, uint32_t limit,
                         uint32_t (*finishCount)(uint32_t id, uint32_t k));
