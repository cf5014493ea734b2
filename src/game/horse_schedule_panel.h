// The drawer of the player's race horses at the foot of the home screen: a tab, and when opened
// 36 slots (six for each age from 3 to 8) whose horses are browsed by a click. Its drawer is
// built; its slots stand in, all empty, until the schedule's icons and hints exist.
#pragma once

#include <cstdint>

#include "game/home_panels.h"
#include "game/home_screen.h"

class HorseSchedulePanel : public DrawerPanel {
public:
    uint16_t horseIds[kScheduleSlots];  // 10000: an empty slot

    HorseSchedulePanel();
    // The slots from the horses of this moment; standing in: every slot empty.
    void Refresh();
    void Draw() override;
};
