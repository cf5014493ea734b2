// Standing in for the naming of the player's race horse and foal until the horse and foal
// records give their facts (sex, coat, speed, parents, where bred): a name under the player's
// crown names alone, never one the duplicate-name index holds.
#include "database/auto_naming.h"
#include "database/name_index.h"
#include "database/owners.h"

namespace {

void ProposePlayerName(char* text)
{
    NamingFacts f;
    for (uint32_t k = 0; k < 2; ++k) {
        f.crown[k] = uint16_t(GetOwnerCrownName(kPlayerOwner, k));
        f.crownPosition[k] = uint8_t(GetOwnerCrownNamePosition(kPlayerOwner, k));
    }
    f.crownRule = uint8_t(GetOwnerCrownNameRule(kPlayerOwner));
    f.lengthLimit = kPlayerNameLimit;
    const NamingResult r = ChoosePlayerHorseName(f, [](const uint8_t* code) { return IsDuplicateNameCode(code); });
    text[0] = 0;
    if (r.ids[0] != kNoNameId) ComposeNameText(r.ids[0], r.ids[1], text, 0);
}

}  // namespace

void NamePlayerHorse(uint32_t, char* text) { ProposePlayerName(text); }
void NamePlayerFoal(uint32_t, char* text) { ProposePlayerName(text); }
