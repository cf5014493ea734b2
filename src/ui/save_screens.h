// The save and load screens: the secretary (or the given speaker) in the dialogue window, the
// four slots in a list popup.
#pragma once

#include <cstdint>

#include "ui/person_ids.h"

// The four descriptions in a list popup; the slot 0..3, or 4 when cancelled. The row is handed
// to the list popup, which ignores it.
uint32_t ChooseSaveSlot(int32_t row);
// The save screen: 0 when cancelled, 1 after a save, 2 after a save that failed (reported with
// 8045; the slot keeps what it held).
inline constexpr int kSaveScreenFailed = 2;
int RunSaveScreen(PersonId speaker);
// The load screen: 1 when cancelled, 0 after a load, 2 after a failed one.
int RunLoadScreen(PersonId speaker);
