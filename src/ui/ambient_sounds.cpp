/*
 * Plays seasonal and monthly background sounds from a call made once a tick. Each seasonal channel
 * has a counter that switches between playing and resting, while the monthly sound keeps no state
 * and asks the audio system whether its channel is free. Resetting clears just the counters;
 * stopping also silences the channels.
 */
#include "ui/ambient_sounds.h"

#include "database/calendar.h"
#include "framework/audio_system.h"
#include "framework/random.h"

int32_t g_AmbientCounters[2] = {0, 0};

namespace {
constexpr int32_t kSpringWaves[] = {57, 58, 59, 60, 61, 62, 81, 82, 83, 84};
constexpr int32_t kSummerWaves[] = {63, 64, 65, 66, 67, 68, 81, 82, 83, 84};
constexpr int32_t kAutumnWaves[] = {69, 70, 71, 72, 73, 74, 81, 82, 83, 84};
constexpr int32_t kWinterWaves[] = {75, 76, 77, 78, 79, 80};
constexpr int32_t kFirstSeasonalWave[2] = {49, 50};
}  // namespace

const int32_t* GetAmbientWaveList(uint32_t month, uint32_t* count)
{
    // Winter is the default, so months 11, 0 and 1, and any number above 11, get its list of 6.
    const int32_t* list = kWinterWaves;
    uint32_t n = 6;
    if (month >= 2 && month <= 5) list = kSpringWaves, n = 10;
    else if (month >= 6 && month <= 7) list = kSummerWaves, n = 10;
    else if (month >= 8 && month <= 10) list = kAutumnWaves, n = 10;
    if (count) *count = n;
    return list;
}

void PlayAmbientSounds(int seasonal)
{
    if (seasonal) {
        for (int32_t k = 0; k < 2; ++k) {
            int32_t& counter = g_AmbientCounters[k];
            const int32_t channel = kAmbientChannels[k];
            if (counter == kAmbientPlaying) {
                if (!g_AudioSystem.IsSoundPlaying(channel)) counter = 0;
            } else if (++counter > kAmbientRestTicks && RandomBelow(300) != 0) {
                // Each season has two neighbouring waves: season 1 gives 49 + 2 = 51 on the first
                // channel and 52 on the second.
                g_AudioSystem.PlaySound(kFirstSeasonalWave[k] + 2 * int32_t(GetCurrentSeason()), 0, channel, 0);
                counter = kAmbientPlaying;
            }
        }
    }
    if (RandomBelow(200) != 0) return;
    uint32_t count = 0;
    const int32_t* list = GetAmbientWaveList(GetCurrentMonth(), &count);
    const int32_t wave = list[RandomBelow(uint16_t(count))];
    // The channel follows from the wave, so a wave cannot overlap itself: 57 goes to channel 0 and
    // 81 to channel 4.
    const int32_t channel = (wave + 3) % 5;
    if (!g_AudioSystem.IsSoundPlaying(channel)) g_AudioSystem.PlaySound(wave, 0, channel, 0);
}

void ResetAmbientSounds()
{
    g_AmbientCounters[0] = g_AmbientCounters[1] = 0;
}

void StopAmbientSounds()
{
    ResetAmbientSounds();
    for (int32_t channel = 0; channel < kSoundChannels; ++channel) g_AudioSystem.StopSound(channel, 0, 1);
}
