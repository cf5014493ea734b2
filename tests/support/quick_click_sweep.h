// Quick clicks as the desktop hands them to the program: press and release together, taken from
// the queue in one pump, so that the button is no longer down when a screen looks at it. Click k
// of a sweep is handed over k pumps after the screen stood ready, so that over enough clicks
// one lands at every pump of a tick's cycle, and a screen that takes a click for itself while
// its tick runs is caught wherever in the cycle that happens.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/geometry.h"

struct QuickClickSweep {
    int32_t clicks = 60;
    // Whether the screen waits for the next click (its loop open, nothing sliding or said).
    std::function<bool()> ready;
    // Where click k goes; the test notes what the click should do.
    std::function<Point(int32_t k)> aim;
    // Whether click k has done it (asked at every pump until it has held a while).
    std::function<bool(int32_t k)> acted;
    // After the last click, while the screen is ready: how the test leaves it.
    std::function<void()> finish;

    // From the pump hook.
    void Pump();
    bool Done() const { return k_ >= clicks; }
    // The clicks that did nothing.
    const std::vector<int32_t>& Lost() const { return lost_; }

private:
    int32_t k_ = 0, pumps_ = 0;
    bool aimed_ = false, clicked_ = false, finished_ = false;
    uint32_t clickedAt_ = 0, actedSince_ = 0;
    Point at_;
    std::vector<int32_t> lost_;
};
