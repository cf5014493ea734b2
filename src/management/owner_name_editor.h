// The renaming of an owner taken from an owner file (48..55): its name, its farm's name and
// its crown names, each typed in the input dialogs with the secretary speaking and stored at
// once.
#pragma once

#include <cstdint>

void RunOwnerNameEditor(uint32_t owner);
void EditOwnerNames(uint32_t owner);
void EditOwnerFarmNames(uint32_t owner);
void EditOwnerCrownName1(uint32_t owner);
void EditOwnerCrownName2(uint32_t owner);
// The first `limit` bytes of a Shift-JIS text, never ending inside a character.
void CutSjisText(char* text, uint32_t limit);
