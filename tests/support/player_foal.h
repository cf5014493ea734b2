// A named foal of the world given to the player with a name slot of its own, for the tests of
// the young horse's commands.
#pragma once

#include <cstdint>

#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/owners.h"

struct PlayerFoal {
    uint32_t foal = 0;
    uint32_t slot = kFoalSlotCount;  // kFoalSlotCount when none could be had
};

// The first foal of the world with a name that is not the player's yet, now the player's.
inline PlayerFoal GiveThePlayerANamedFoal()
{
    PlayerFoal given;
    while (given.foal < 2400 && (!*GetFoalDisplayName(given.foal) || GetFoalOwner(given.foal) == kPlayerOwner)) ++given.foal;
    if (given.foal == 2400) return given;
    SetFoalOwner(given.foal, kPlayerOwner);
    given.slot = AcquireFoalSlot(given.foal);
    return given;
}
