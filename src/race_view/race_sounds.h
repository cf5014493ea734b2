// The race display's sounds and weather: the eight effect channels with volumes in percent, the
// crowd's base volume of a race, and the rain or snow particles.
//
// Channels: 0 fanfare, 1 and 2 hooves (walking, galloping), 3 crowd, 4 rain, 5 the gates, 6 the
// roar at the start of a top race, 7 cheers by the stands.
//
// The channel operations, the volume scale, the crowd's base volume and the fade at the end of a
// race are the display's own; until the race sounds and the weather are built, the race-specific
// calls (hooves, crowd, rain, the phases' sounds, the particles) stand in and only record
// themselves (RecordStandInCall) with the argument SoundCallArgument gives. The channel
// operations report to a probe the tests may set, with the same arguments.
#pragma once

#include <cstdint>

class RaceDescriptor;
class Surface;

inline constexpr uint32_t kMaxParticles = 600;

struct WeatherParticle {
    int16_t x = 0;
    int16_t y = 0;
    uint32_t speed = 0;  // 1..5
};

// The recorded argument of a sound call: channel x 1,000,000 + sound x 1,000 + volume.
inline constexpr int64_t SoundCallArgument(int64_t channel, int64_t sound, int64_t volume)
{
    return channel * 1000000 + sound * 1000 + volume;
}

// A volume in percent as the audio system's attenuation: 0 silent (-10,000), else
// -(1,500 x (100 - v) / 100).
int32_t PercentToAttenuation(uint32_t v);

// The tests' seam: every channel operation's name and argument (SoundCallArgument: the channel,
// the sound, the volume or the fade's seconds), on the thread that calls it.
void SetSoundCallProbe(void (*probe)(const char* name, int64_t argument));

void SetChannelVolume(int channel, uint32_t v);
// A channel that plays is stopped first.
void PlayOnce(int channel, int sound, uint32_t v);
void PlayLooping(int channel, int sound, uint32_t v);
void StopAllSounds();
void FadeOutChannel(int channel, uint32_t seconds);
// Fades all eight channels over the seconds, waits until none plays or the right button is down
// (each test pumps one message), then stops them all.
void FadeOutAllSounds(uint32_t seconds);

// The crowd's base volume of the race: 80 in the race hall; away from the central tracks 100 for
// a top race, else 90; at the central tracks by race number (0..3: 50, 4..6: 70, 7: 80, 8: 90,
// 9: 100, later 80), scaled to 90 % for a graded race and 80 % for others below the top grade.
uint32_t GetCrowdBase(const RaceDescriptor& descriptor);

// ---- Standing in: recorded only ---------------------------------------------------------------
void PlayCrowd(const RaceDescriptor& descriptor, uint32_t v);
void SetCrowdVolume(const RaceDescriptor& descriptor, uint32_t v);
void PlayHooves(uint32_t kind, const RaceDescriptor& descriptor, uint32_t runners, uint32_t v);
void PlayWeatherSound(uint32_t particles, uint32_t weather);
// Once per full frame: the looping channels that stopped play again.
void RestartLoopingSounds();
// The sounds that a display phase starts.
void StartPhaseSounds(uint32_t phase);
// The particles of the race's weather; drawn over a view.
void InitParticles();
void DrawParticles(Surface& surface, int moving, int drift);
