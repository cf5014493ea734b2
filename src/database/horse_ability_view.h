// The ability-record fields that the breeding tables (stallions, broodmares, young horses) read
// through their record's AbilityId: one definition of each getter, and setter where the table
// has one, over the ability table's own accessor. Used inside those tables' sources only.
#pragma once

#include "database/abilities.h"

#define HORSE_ABILITY_GET(Getter, AbilityGetter, abilityOf) \
    uint32_t Getter(uint32_t id) { return AbilityGetter(abilityOf(id)); }
#define HORSE_ABILITY_GET_SET(Getter, Setter, AbilityGetter, AbilitySetter, abilityOf) \
    HORSE_ABILITY_GET(Getter, AbilityGetter, abilityOf)                                 \
    int Setter(uint32_t id, uint32_t v) { return AbilitySetter(abilityOf(id), v); }
