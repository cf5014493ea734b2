// The questions of crown names, shared by the registration and the founding of the player's
// club: how many, the name typed, where it goes, and the confirmations that show it on a panel.
#pragma once

#include <cstdint>

#include "ui/person_ids.h"

// A centred list without a cancel row; asked again until an item is chosen.
int32_t ChooseListItem(const char* const* items, int32_t count);

// "使用しない", "１つ使用する", "２つ使用する": 0..2.
int32_t ChooseCrownNameCount();
// Full-width katakana, at least two characters, into a buffer of at least 11 bytes.
void InputCrownName(char* buffer, PersonId speaker);
// "馬名の前につける", "馬名の後につける", "特に指定しない": 0..2.
int32_t ChooseCrownPosition();
// The name with its position on the confirmation panel while the question is asked in the open
// message window: crown name k of two, or the one crown name. 1 for yes.
int ConfirmCrownNameEntry(const char* name, int32_t position, int32_t index);
int ConfirmSingleCrownName(const char* name, int32_t position);
// 1 when the texts differ.
int IsTextDifferent(const char* a, const char* b);
