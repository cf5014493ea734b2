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
    bool IsAttached(const HotSpot* element) const
    {
        for (HotSpot* c = firstChild; c; c = c->link2)
            if (c == element) return true;
        return false;
    }
    void Attach(Panel* panel)
    {
        if (panel && !IsAttached(panel)) AddChild(panel);
    }
    void Detach(Panel* panel)
    {
        if (panel && IsAttached(panel)) RemoveChild(panel);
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
