// The farm's background sounds, one call a tick of a farm screen: two seasonal loops on
// channels 1 and 2, each started again at random some while after it ended, and now and then a
// random animal or nature sound of the month on a channel of its own.
#pragma once

#include <cstdint>

inline constexpr int32_t kAmbientChannels[2] = {1, 2};
inline constexpr int32_t kAmbientPlaying = -1;
inline constexpr int32_t kAmbientRestTicks = 200;

// The two channel counters: -1 while the channel's sound plays, else ticks since it ended.
extern int32_t g_AmbientCounters[2];

// The wave list of the month (0..11); its length in *count.
const int32_t* GetAmbientWaveList(uint32_t month, uint32_t* count);
void PlayAmbientSounds(int seasonal);
// The counters cleared, and every channel stopped.
void StopAmbientSounds();
// The counters cleared.
void ResetAmbientSounds();
