// The panels that show one stallion: its figure with the paging and sell buttons and the stud
// fee, its name, the badge of its stud region and last year's sire rank, its career remark, its
// aptitudes, its racing record, its sire line, its fee alone, the ticker about its offspring and
// the graph of its sire ranks over five years. The stallion window shows most of them, the pair
// view with a mare the name, badge, fee and aptitudes, the stallion list the sire line and fee.
#pragma once

#include <cstdint>

#include "screens/info/breeding_picture_panel.h"
#include "screens/info/info_window.h"
#include "screens/info/ticker_panel.h"
#include "ui/buttons.h"
#include "ui/info_panel_controls.h"

inline constexpr uint16_t kNoStallion = 450;
inline constexpr int32_t kSellStallionCommand = 264;

// Feature flags the picture panel reads (the stallion window's, and 0x200 for the fee).
inline constexpr int32_t kStallionPanelPrevious = 0x002;
inline constexpr int32_t kStallionPanelNext = 0x004;
inline constexpr int32_t kStallionPanelSell = 0x010;
inline constexpr int32_t kStallionPanelFee = 0x200;

// ---- The rules of the panels -------------------------------------------------------------------

// Last year's sire rank (1..) shown in the badge, 0 when none is shown: not while the year change's
// stud steps run (the game state's annual event steps 3, 5 and 6: the fee list, the buying and
// the thinning, when last year's ranking is being replaced), not in the first
// week of the year, not before three years at stud, not without a rank.
int32_t StallionBadgeRank(uint32_t stallion);
// The graph's five values, the oldest year first: 201 - min(rank entry, 200), or -1 for no rank
// and for every year of a stallion with fewer than three years at stud that is still at stud.
void FillSireRankValues(uint32_t stallion, int32_t values[5]);
// The label under a graph value: "--位" without one, else "%2d位" of the rank it stands for.
void FormatSireRankLabel(int32_t value, char* out, uint32_t size);
// The colour of the rank whose index (rank - 1) is given: red for the top ten, blue to 30.
uint16_t RankColour(int32_t rankIndex);
// The ticker's lines about the stallion's offspring (at most six, 55 bytes each): runners, graded
// wins, then the notable offspring until the first empty slot. The count.
int32_t MakeStallionTickerLines(uint32_t stallion, char lines[6][kTickerLineSize]);

// The farm the record panels of the stallion and broodmare windows name as where the horse
// stands: any farm of the world, the short table's breeding farms too, but not the holding farm
// where the year change's offers wait for a buyer; null for none.
const char* RecordPanelFarmName(uint32_t farm);
// A main win's row of those record panels at y: the race's short name (up to 14 bytes) at x 244
// and, unless its grade is hidden, the grade right of the widest name with its outline and
// shadow; "－－－－－－－" for none (a RaceId above 2384).
void DrawRecordPanelWin(Canvas* canvas, int32_t y, uint32_t race, const char* name);

// ---- The panels ---------------------------------------------------------------------------------

// An information panel that slides from hidden position B in four steps.
class StallionPicturePanel : public BreedingPicturePanel {
public:
    StallionPicturePanel(uint16_t stallion, int32_t featureFlags, int32_t markSeal);
    void RefreshButtons() override;

protected:
    bool IsShown() const override;
    int32_t Backdrop() const override;
    void DrawFigure() override;
    void DrawHead() override;
    void DrawPlate() override;
};

class StallionNamePanel : public InfoPanel {
public:
    // The window's (68, 0), shimmering, or where the pair view puts it, without the shimmer.
    explicit StallionNamePanel(uint16_t stallion);
    StallionNamePanel(uint16_t stallion, uint16_t id, Point shown, Point hiddenB);
    void Draw() override;
};

class StallionBadgePanel : public InfoPanel {
public:
    explicit StallionBadgePanel(uint16_t stallion);
    void Draw() override;
};

class StallionRemarkPanel : public InfoPanel {
public:
    explicit StallionRemarkPanel(uint16_t stallion);
    void Draw() override;
};

class StallionAptitudePanel : public InfoPanel {
public:
    StallionAptitudePanel(uint16_t stallion, int32_t y);
    StallionAptitudePanel(uint16_t stallion, uint16_t id, Point shown, Point hiddenB);
    void Draw() override;
};

class StallionRecordPanel : public InfoPanel {
public:
    explicit StallionRecordPanel(uint16_t stallion);
    void Draw() override;
};

class StallionSireLinePanel : public InfoPanel {
public:
    explicit StallionSireLinePanel(uint16_t stallion);
    void Draw() override;
};

class StallionFeePanel : public InfoPanel {
public:
    StallionFeePanel(uint16_t stallion, int32_t x, int32_t y);
    void Draw() override;
};

class StallionRemarksPanel : public TickerPanel {
public:
    uint16_t stallion = kNoStallion;
    StallionRemarksPanel();
    // Another stallion: the lines made again.
    void SetStallion(uint16_t id);
};

class SireRankGraphPanel : public Panel {
public:
    LineGraph graph;
    GraphSeries series;
    uint16_t stallion = kNoStallion;

    explicit SireRankGraphPanel(uint16_t id);
    void SetStallion(uint16_t id);
    void FillSeries();
    void Draw() override;
};
