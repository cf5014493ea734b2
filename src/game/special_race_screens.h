// The two list screens of the special races: the invitees of the international races of the
// autumn and the fan vote's ranking. Both run modally until closed; nothing is kept.
#pragma once

#include <cstdint>
#include <memory>

#include "database/world_tables.h"
#include "game/special_races.h"
#include "screens/info/command_icons.h"

class VScrollBar;

// The invitees of race-right list 3 (foreign, at most 10) or of list 4 (foreign and local-track,
// at most 8), aged 4 or more, sorted by name then by the name's word ids (foreign first on the
// Saturday list). Returns the count.
uint32_t CollectInvitees(bool saturday, uint16_t* out);

// The invitee screen with the secretary's talk (`say`, run once the screen is up).
void RunInviteeListScreen(void (*say)());
// The ranking of the vote's first 50, the vote comment said over it, until closed.
void RunFanVoteScreen(uint16_t race, const FanVoteList& list, uint32_t places);

inline constexpr uint16_t kFanVoteScreenId = 0x703;
inline constexpr uint16_t kInviteeScreenId = 0x702;

// The vote's first 50 rows, 16 at a time, scrolled by the bar and the wheel. The list area under
// the rows is kept when the form is drawn, so that scrolling redraws the rows alone.
class FanVoteScreen : public ClosableScreen {
public:
    VScrollBar* bar = nullptr;
    int32_t top = 0;  // the first visible position

    void Build(uint16_t race, const FanVoteList& list);
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    int OnWheel(Event& e) override;

private:
    void DrawRows();
    // The rows again after a scroll, in one screen update.
    void RedrawRows();
    uint16_t* KeptListArea() const { return listArea_ ? listArea_->Data() : nullptr; }

    uint16_t race_ = 0;
    const FanVoteList* list_ = nullptr;
    uint32_t shown_ = 0;
    uint16_t wins_[kFanVoteShown] = {};
    std::unique_ptr<WorkPoolArray<uint16_t>> listArea_;  // the form's pixels under the rows
};
