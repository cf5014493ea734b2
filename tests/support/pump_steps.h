// A play test's steps: each runs once, in order, when its condition first holds at a pump with
// the script played out, and not sooner than 50 ms after the step before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/headless/headless.h"

struct PumpSteps {
    struct Step {
        std::function<bool()> when;
        std::function<void()> then;
    };
    std::vector<Step> steps;
    size_t next = 0;
    uint32_t notBefore = 0;

    void Add(std::function<bool()> when, std::function<void()> then) { steps.push_back({when, then}); }
    void Pump()
    {
        namespace hl = plat::headless;
        if (next >= steps.size() || hl::Now() < notBefore || !hl::ScriptDone() || !steps[next].when()) return;
        steps[next++].then();
        notBefore = hl::Now() + 50;
    }
    bool Done() const { return next == steps.size(); }
};
