// The world as a save holds it: every part's payload as SaveGame would write it now, one after
// another, so that two worlds compare table by table, the random state included.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> SavedWorld();
// The same into `world`, whose memory is reused: a test that takes the world again and again in
// a loop keeps one buffer instead of faulting in tens of fresh megabytes each time.
void SavedWorld(std::vector<uint8_t>& world);
