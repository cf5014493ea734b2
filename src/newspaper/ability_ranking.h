// The newspaper's weekly ability ranking: one of 26 top-ten rankings of jockeys, race horses,
// young horses, broodmares and trainers, chosen by the week of the year.
#pragma once

#include <cstdint>

class Canvas;

inline constexpr uint32_t kAbilityRankings = 26;
inline constexpr int32_t kAbilityPageHeight = 408;

enum AbilityPopulation : uint32_t {
    kAbilityJockeys,
    kAbilityRaceHorses,
    kAbilityTwoYearOlds,
    kAbilityBroodmares,
    kAbilityTrainers,
    kAbilityYearlings,
};

struct AbilityRankingRow {
    AbilityPopulation population;
    uint32_t (*key)(uint32_t id);
    const char* title;
};

// The ranking of the week index (0..51): index / 2.
uint32_t GetAbilityRankingIndex(uint32_t weekIndex);
const AbilityRankingRow& GetAbilityRanking(uint32_t g);

// The population of the ranking sorted by its key, largest first and equal keys in ascending
// id; the count. `ids` has room for the kind's whole id space and its end.
uint32_t RankAbilityPopulation(uint32_t g, uint16_t* ids, uint32_t* keys);

// The framed head of an ability table: title bar, headings centred between their column
// bounds, the frame of ten rows and the column lines.
void DrawAbilityTableFrame(Canvas* canvas, int32_t y, int32_t rows, int32_t columns, const char* title,
                           const char* const* headings, const int32_t* lines);
