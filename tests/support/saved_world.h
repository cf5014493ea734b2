// The world as a save holds it: every part's payload as SaveGame would write it now, one after
// another, so that two worlds compare table by table, the random state included.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> SavedWorld();
