#include "support/quick_click_sweep.h"

#include "platform/headless/headless.h"

namespace hl = plat::headless;

namespace {

// What a click does is judged once it has held this long and the screen is ready again (so that
// a word said or a sound faded on the way is over); a click that has not done it this long after
// it was handed over did nothing.
constexpr uint32_t kSettledMs = 300, kGiveUpMs = 3000;

}  // namespace

void QuickClickSweep::Pump()
{
    const uint32_t now = hl::Now();
    if (Done()) {
        if (!finished_ && hl::ScriptDone() && ready()) {
            finished_ = true;
            if (finish) finish();
        }
        return;
    }
    if (clicked_) {
        if (!acted(k_)) actedSince_ = 0;
        else if (!actedSince_) actedSince_ = now;
        const bool settled = actedSince_ && now - actedSince_ >= kSettledMs && hl::ScriptDone() && ready();
        if (!settled && now - clickedAt_ < kGiveUpMs) return;
        if (!settled) lost_.push_back(k_);
        clicked_ = aimed_ = false;
        ++k_;
        return;
    }
    if (!aimed_) {
        if (!hl::ScriptDone() || !ready()) return;
        at_ = aim(k_);
        hl::Inject(hl::Script().MoveTo(at_.x, at_.y));
        aimed_ = true;
        pumps_ = 0;
        return;
    }
    if (pumps_++ < k_) return;
    hl::Inject(hl::Script().Press(at_.x, at_.y).Release(at_.x, at_.y));
    clicked_ = true;
    clickedAt_ = now;
    actedSince_ = 0;
}
