// The owner window's policy page: two lines on how an owner buys in the market, the two
// trainers it uses, the marks of its appraisal and breeding styles, and three diamond charts
// that set its preferences for young horses, broodmares and stallions against what it owns.
// Everything is worked out afresh from the owner's preferences and the young horses at each
// drawing.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"

inline constexpr uint16_t kOwnerPolicyPanelId = 266;
inline constexpr int32_t kOwnerMarketKinds = 5;
inline constexpr uint32_t kOwnerPolicyNoTrainer = 222;

// The market's name of kind 0..4 (domestic foal sale, training sale, broodmare sale, weanling
// deals, two-year-old deals).
const char* OwnerMarketName(int32_t kind);

// The two market lines picked by the five interest levels (0..2): the messages, the market
// whose name the second line's format takes (-1 none), and whether the owner is the message
// subject (the cautious and the ordinary buyer).
struct OwnerMarketLines {
    int32_t first = 0;
    int32_t second = 0;
    int32_t market = -1;
    bool ownerSubject = false;
};
OwnerMarketLines PickOwnerMarketLines(const uint32_t levels[kOwnerMarketKinds]);

// A base value moved by a difference: down by at most 20 and never below 2, up by at most 20
// and never above 100.
int32_t AdjustByDifference(int32_t base, int32_t difference);

// The mark pictures of the appraisal score and of the breeding sum (805 strongest .. 809).
int32_t OwnerAppraisalMarkImage(int32_t score);
int32_t OwnerBreedingMarkImage(uint32_t sum);
// The appraisal score: the speed weight against the others, the parents' speed weights and the
// speed difference of the owner's young horses in tens (toward zero, within -3..3).
int32_t OwnerAppraisalScore(uint32_t owner, int32_t speedDifference);
uint32_t OwnerBreedingSum(uint32_t owner);

// The young horses at domestic farms against those of them the owner has: the difference of
// the averages of each measure (0 when the owner has none), and the owner's line-share term.
struct OwnerYoungHorseFigures {
    int32_t foalSpeed = 0, foalStamina = 0, foalReputation = 0, foalGrowth = 0;
    int32_t damSpeed = 0, damStamina = 0, damQuality = 0;
    int32_t sireSpeed = 0, sireStamina = 0, sireReputation = 0;
    int32_t damLine = 0, sireLine = 0;  // 4 x the owner's average share - 24; 0 without horses
    uint32_t ownerCount = 0, allCount = 0;
};
OwnerYoungHorseFigures MeasureOwnerYoungHorses(uint32_t owner);

// Chart k (0 young horses, 1 broodmares, 2 stallions): its values top, right, bottom, left.
struct OwnerChart {
    int32_t v[4];
};
OwnerChart OwnerChartValues(uint32_t owner, int32_t chart, const OwnerYoungHorseFigures& figures);
// The chart's four lines as (x1, y1, x2, y2) on the page.
void OwnerChartLines(int32_t chart, const OwnerChart& values, int32_t lines[4][4]);

// The owner's two trainers: for the player and the club the two with most of its race horses
// (ties in id order; a count of 0 gives none); for others the owner's own two. False, and both
// none, when the work pool had no room for the counters.
bool OwnerPolicyTrainers(uint32_t owner, uint32_t trainers[2]);
// "region  name厩舎", or the dashes for none.
void FormatOwnerTrainerLine(char* out, uint32_t size, uint32_t trainer);

// Whether the page shows anything for the owner: the player, the club, an imported owner or
// one with friendship.
bool OwnerPolicyShown(uint32_t owner);

class OwnerPolicyPanel : public InfoPanel {
public:
    OwnerPolicyPanel();
    void Draw() override;
};
