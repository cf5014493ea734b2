// The race display's sounds and weather: the eight effect channels with volumes in percent, the
// crowd's base volume of a race, the hooves and the crowd chosen by the race's conditions, the
// sounds each display phase starts, and the rain or snow particles drawn over every view.
//
// Channels: 0 fanfare, 1 and 2 hooves (walking, galloping), 3 crowd, 4 rain, 5 the gates, 6 the
// roar at the start of a top race, 7 cheers by the stands.
//
// Every channel operation reports to a probe the tests may set, with its arguments.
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

// The crowd's murmur on channel 3, looping at min(v, 100) of the base: 128 in the race hall, 127
// for a top race, 128 away from the central tracks, for a graded race or race number 9, else 129.
uint32_t CrowdSound(const RaceDescriptor& descriptor);
void PlayCrowd(const RaceDescriptor& descriptor, uint32_t v);
void SetCrowdVolume(const RaceDescriptor& descriptor, uint32_t v);
// The hooves of kind 1 (walking and cantering, channel 1) or 2 (galloping, channel 2): the sound by
// field size, surface and going, at v scaled to 80, 90 or 100 % by field size.
struct HoofSound {
    int sound = 0;
    uint32_t percent = 0;
};
HoofSound ChooseHoofSound(uint32_t kind, uint32_t runners, uint32_t surface, uint32_t going);
void PlayHooves(uint32_t kind, const RaceDescriptor& descriptor, uint32_t runners, uint32_t v);
// Rain on channel 4 at volume 2 (132 below 300 particles, 133 from 300); none in snow.
void PlayWeatherSound(uint32_t particles, uint32_t weather);
// Once per full frame: the channels whose loop was cut short play it again at their volume.
void RestartLoopingSounds();
// The sounds that a display phase starts.
void StartPhaseSounds(uint32_t phase);
// The particles of the race's weather and going: none below rain; 150, 200, 300 or 600 by the
// going (light rain by half the going); speed, y and x drawn in that order.
uint32_t ParticleCountFor(uint32_t weather, uint32_t going);
void InitParticles();
// The particles moved (when moving) with the drift (0 straight down, 1 left, 2 right; a moving
// view's own drift outside the bend and the parade) and drawn; a particle below row 591 restarts
// above the screen.
void DrawParticles(Surface& surface, int moving, int drift);
