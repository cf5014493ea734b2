// What the jockey, owner, trainer and farm windows share: the header panel with the portrait,
// arrows, stamp and friendship gauge; the five-year ranking chart and its panel; the choose
// icon's look and the header's stamp by the window's flags.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"
#include "ui/info_panel_controls.h"

class AnimatedButton;

// Flags of the person windows.
inline constexpr int32_t kPersonCloseIcon = 0x01;
inline constexpr int32_t kPersonPrevious = 0x02;
inline constexpr int32_t kPersonNext = 0x04;
// The jockey window's choose mode; the visit icon's slot on the other three.
inline constexpr int32_t kPersonJockeyChoose = 0x08;
inline constexpr int32_t kPersonVisitSlot = 0x08;
inline constexpr int32_t kPersonChoose = 0x10;

// A 0-based rank's colour: the first ten red, up to thirty blue, the rest dark.
uint16_t RankColour(uint32_t rank);

// The choose icon's look: 3 hidden outside choose mode or with the limit reached, 0 for a single
// choice, 2 on a marked entry, 1 otherwise.
int32_t PersonChooseLook(bool chooseMode, int32_t markLimit, int32_t markCount, bool marked);

// The jockey header's stamp: during the jockeys' year-change step the jockey's change (0
// freelance, 1 retired, 2 rookie); otherwise 3 on a marked entry of a multiple choice, else 4
// (nothing). Its picture: 802, 801, 803, 804, or -1.
int32_t JockeyStampValue(bool yearChangeStep, uint32_t yearChange, bool chooseMode, int32_t markLimit, bool marked);
int32_t JockeyStampPicture(int32_t stamp);

// The five-year ranking chart: history entries (0 last year .. 4, 0-based ranks, 255 none)
// plotted from the oldest at the left with the first place at the top.
inline constexpr uint16_t kRankChartId = 238;
inline constexpr uint32_t kNoRank = 255;
class RankChart : public Window {
public:
    int32_t bottomRank = 0;
    LineGraph graph;
    GraphSeries series;

    RankChart(Window* holder, const uint8_t* history, int32_t bottom, int32_t scale);
    // The series value of slot i (entry 4 - i): -1 without a rank, else bottom - rank + 1.
    void SetRanks(const uint8_t* history);
    void SetRanksAndRedraw(const uint8_t* history);
    void Draw() override;

    uint8_t ranks[5] = {kNoRank, kNoRank, kNoRank, kNoRank, kNoRank};
};

// The header panel in the top right: portrait, arrows 257 and 258, stamp and gauge. The window
// gives what it shows through the three drawing operations.
class PersonHeaderPanel : public InfoPanel {
public:
    int32_t flags = 0;
    int32_t stamp = 0;
    AnimatedButton* previous = nullptr;
    AnimatedButton* next = nullptr;

    PersonHeaderPanel(uint16_t panelId, int32_t flags);
    ~PersonHeaderPanel() override;
    void SetIdAndStamp(uint16_t id, int32_t newStamp);
    // The arrows shown by their flags.
    void SetFlags(int32_t newFlags);
    void DismantleArrows();
    void Draw() override;

protected:
    virtual void DrawPortrait() = 0;
    virtual void DrawStamp() = 0;
    virtual void DrawGauge() = 0;
};

// The ranking chart's panel in the lower left, over its background picture.
class RankPanel : public InfoPanel {
public:
    RankChart* chart = nullptr;
    int32_t background = 0;

    RankPanel(uint16_t panelId, int32_t backgroundPicture, int32_t bottom, int32_t scale);
    ~RankPanel() override;
    // Stores the id and plots its history again.
    void Update(uint16_t id);
    void DismantleChart();
    void Draw() override;

protected:
    virtual void ReadHistory(uint16_t id, uint8_t* history) const = 0;
};
