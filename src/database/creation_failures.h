// What the world could not make when its tables were full or no place fitted: counted for the
// headless years' checks and reports, reset with each new or loaded game, never saved.
#pragma once

#include <cstdint>

enum CreationFailure : uint32_t {
    kBirthDropped,       // a foal not born: no young-horse record free
    kRecordNotMade,      // a stallion, broodmare, pedigree entry or career not made
    kPromotionLost,      // a young horse that could not become a race horse
    kFarmChoiceFailed,   // a horse left where it stood: no farm to take it
    kCreationFailureKinds,
};

void CountCreationFailure(CreationFailure kind);
uint32_t GetCreationFailures(CreationFailure kind);
void ResetCreationFailures();
const char* CreationFailureName(CreationFailure kind);
