// What the jockey, owner, trainer and farm windows share: the header panel with the portrait,
// arrows, stamp and friendship gauge; the five-year ranking chart and its panel; the choose
// icon's look and the header's stamp by the window's flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screens/info/info_window.h"
#include "ui/info_panel_controls.h"

class AnimatedButton;
class BackIconButton;
class CommandIconButton;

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

// The window the four person windows are: its browse state, the header and ranking panels, the
// close, visit and choose icons, and the commands every one of them answers. A window makes its
// own panels in Build, shows another person in Refresh and drops its own panels on closing.
class PersonInfoWindow : public ::InfoWindow, public BrowsedWindow {
public:
    int32_t flags = 0;
    int32_t overlay = 0;
    int32_t position = 0;
    int32_t markLimit = 0;
    int32_t markCount = 0;
    bool built = false;

    PersonHeaderPanel* header = nullptr;
    RankPanel* rank = nullptr;
    CommandIconButton* closeIcon = nullptr;
    CommandIconButton* visitIcon = nullptr;  // none on a window without visits
    BackIconButton* choose = nullptr;

    PersonInfoWindow(uint16_t windowId, uint16_t backdrop) : windowId_(windowId), backdrop_(backdrop) {}

    bool Animated() const;
    bool Marked() const;
    virtual bool ChooseMode() const { return (flags & kPersonChoose) != 0; }
    // The header's stamp: 1 on a marked entry of a multiple choice.
    virtual int32_t Stamp() const { return ChooseMode() && markLimit > 1 && Marked() ? 1 : 0; }
    bool Holds(HotSpot* element) const;

    void Draw() override;
    void ShowEntity(uint16_t id, int32_t newPosition, int32_t newMarkCount) override;
    bool IsOpen() const override { return built; }
    void FinishSlides() override;
    int32_t RunModal() override;
    // Not from a destructor: it drops the panels through the window's own DropPanels.
    void CloseWindow() override;

protected:
    virtual void Build(uint16_t id) = 0;
    virtual void Refresh(uint16_t id) = 0;
    // The window's own panels and icons, removed and deleted.
    virtual void DropPanels() = 0;
    virtual bool VisitEnabled() const { return false; }
    virtual void SetIconStates();

    // The window over the whole screen; as an overlay its backdrop colour is see-through.
    void CreateFrame();
    // Close, visit (with `withVisit`, taking a slot only with its flag) and choose icons from the
    // right.
    void AddCommandIcons(bool withVisit);
    // The icons back in place after another person is shown.
    void SnapCommandIcons();
    // Built: the icons set and the panels slid in.
    void Opened();
    template <class T>
    void Drop(T*& panel)
    {
        if (!panel) return;
        if (Holds(panel)) RemoveChild(panel);
        delete panel;
        panel = nullptr;
    }
    // The jockey window blacks the screen out before it slides away.
    bool clearsOnClose_ = false;

private:
    uint16_t windowId_;
    uint16_t backdrop_;
};

// A person window of type W browsed over `ids` (ended by `noneId`); a single entry has no arrows.
template <class W, size_t N>
int32_t BrowsePersonWindows(int32_t count, int32_t& position, const uint16_t* ids, uint32_t noneId, int32_t flags,
                            int32_t overlay, BrowseHook hook, int32_t markLimit, int32_t* markCount,
                            const int32_t (&leaving)[N])
{
    if (!ids) return kInfoClose;
    if (count <= 1) flags &= ~(kPersonPrevious | kPersonNext);
    W window;
    window.flags = flags;
    window.overlay = overlay;
    window.markLimit = markLimit;
    BrowseRequest request = MakeBrowseRequest(count, position, ids, noneId, markLimit, markCount, leaving);
    request.hook = hook;
    return RunBrowseLoop(request, window);
}
