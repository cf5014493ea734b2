// An information window that attaches and detaches its panels while it is open (pages, tickers
// and legends taking turns) and runs their slides, animated unless it lies over another screen.
#pragma once

#include <cstdint>

#include "database/game_state.h"
#include "screens/info/info_window.h"

class PanelWindow : public InfoWindow {
public:
    int32_t overlay = 0;

    bool Animated() const { return !overlay && IsWindowAnimationOn(); }
    void Attach(Panel* panel)
    {
        if (panel && !IsAttached(panel)) AddChild(panel);
    }
    // Started slides to their end, paced when the window animates.
    void RunPanelSlides() { Panel::RunSlides(*this, Animated() ? 1 : 0); }
    // One panel out for another at the foot of the window (the ticker and the factor legend).
    void SwapPanels(Panel* out, Panel* in)
    {
        if (!IsAttached(out)) return;
        out->SlideOutToB(0);
        RunPanelSlides();
        Detach(out);
        Attach(in);
        in->SlideIn(1);
        RunPanelSlides();
    }
};

// The browsed windows' backdrop, and their key colour over another screen.
inline constexpr uint16_t kBrowsedBackdrop = 0x0842;

// An information window that the browse walks over a list of one kind of entity: the feature
// flags, the place in the list and its marks, built for the first entity and refreshed in place
// for the others. `chooseMode` is the kind's flag of choose mode.
class BrowsedPanelWindow : public PanelWindow, public BrowsedWindow {
public:
    const int32_t chooseMode;
    int32_t flags = 0;
    int32_t viewOnly = 0;
    int32_t position = 0;
    int32_t markLimit = 0;
    int32_t markCount = 0;
    bool built = false;

    explicit BrowsedPanelWindow(int32_t chooseModeFlag) : chooseMode(chooseModeFlag) {}

    bool Marked() const;
    // The picture's mark seal: in choose mode with more than one choice, on a marked position.
    int32_t MarkSeal() const { return (flags & chooseMode) && markLimit > 1 && Marked() ? 1 : 0; }
    // The back icon's look by the marks (BrowseChooseButtonLook).
    int32_t GetChooseButtonLook() const;
    // The browse's settings; a list of one entry has no paging (the kind's previous and next flags).
    void SetBrowse(int32_t count, int32_t pagingFlags, int32_t featureFlags, int32_t viewOnlyFlag, int32_t overlayFlag,
                   int32_t limit);

    // Built for the first entity, refreshed in place afterwards.
    virtual void Build(uint16_t id) = 0;
    void ShowEntity(uint16_t id, int32_t newPosition, int32_t newMarkCount) override;
    bool IsOpen() const override { return built; }
    void FinishSlides() override { Panel::ShowAllChildPanels(*this, 1, Animated() ? 1 : 0); }
    int32_t RunModal() override;
    void Draw() override;

protected:
    // The window at full screen over the main window; over another screen it is keyed on its
    // backdrop's colour.
    void CreateFullScreen(uint16_t windowId);
    // The command of a press of button 1 while no panel slides, -1 for anything else; a press on
    // the window itself brings every panel in at once.
    int32_t PressedCommand(const Event& e, uint16_t windowId);
    // The start of every close: false when nothing is built; else the screen below cleared
    // (unless the window lies over another screen) and the panels slid out.
    bool BeginClose();
};
