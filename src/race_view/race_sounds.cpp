// The race display's channel operations, the crowd's base volume and the fade at the end.
#include "race_view/race_sounds.h"

#include <atomic>

#include "framework/audio_system.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race_view/race_scene.h"

namespace {

constexpr int32_t kSilent = -10000;

std::atomic<void (*)(const char*, int64_t)> g_soundProbe{nullptr};

void Probe(const char* name, int64_t argument)
{
    if (auto probe = g_soundProbe.load(std::memory_order_acquire)) probe(name, argument);
}

// Plays and sets the volume afterwards too: the audio system leaves a channel's volume as it was
// when asked for full volume (attenuation 0).
void Play(int channel, int sound, uint32_t v, int flags)
{
    const int32_t attenuation = PercentToAttenuation(v);
    g_AudioSystem.PlaySound(sound, attenuation, channel, flags);
    g_AudioSystem.SetSoundVolume(channel, attenuation);
}

}  // namespace

void SetSoundCallProbe(void (*probe)(const char* name, int64_t argument))
{
    g_soundProbe.store(probe, std::memory_order_release);
}

int32_t PercentToAttenuation(uint32_t v)
{
    if (v == 0) return kSilent;
    return -int32_t(1500 * (100 - MinUInt(v, 100)) / 100);
}

void SetChannelVolume(int channel, uint32_t v)
{
    Probe("SetChannelVolume", SoundCallArgument(channel, 0, v));
    g_AudioSystem.SetSoundVolume(channel, PercentToAttenuation(v));
}

void PlayOnce(int channel, int sound, uint32_t v)
{
    Probe("PlayOnce", SoundCallArgument(channel, sound, v));
    if (g_AudioSystem.IsSoundPlaying(channel)) g_AudioSystem.StopSound(channel, 0, 0);
    Play(channel, sound, v, 0);
}

void PlayLooping(int channel, int sound, uint32_t v)
{
    Probe("PlayLooping", SoundCallArgument(channel, sound, v));
    if (g_AudioSystem.IsSoundPlaying(channel)) g_AudioSystem.StopSound(channel, 0, 0);
    Play(channel, sound, v, 1);
}

void StopAllSounds()
{
    Probe("StopAllSounds", 0);
    for (int c = 0; c < kSoundChannels; ++c) g_AudioSystem.StopSound(c, 0, 1);
}

void FadeOutChannel(int channel, uint32_t seconds)
{
    Probe("FadeOutChannel", SoundCallArgument(channel, 0, seconds));
    g_AudioSystem.StopSound(channel, int(seconds * 1000), 1);
}

void FadeOutAllSounds(uint32_t seconds)
{
    Probe("FadeOutAllSounds", seconds);
    for (int c = 0; c < kSoundChannels; ++c) g_AudioSystem.StopSound(c, int(seconds * 1000), 0);
    for (;;) {
        bool playing = false;
        for (int c = 0; c < kSoundChannels && !playing; ++c) playing = g_AudioSystem.IsSoundPlaying(c) != 0;
        if (!playing || IsRightButtonDown()) break;
    }
    for (int c = 0; c < kSoundChannels; ++c) g_AudioSystem.StopSound(c, 0, 1);
}

uint32_t GetCrowdBase(const RaceDescriptor& descriptor)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    if (c.Mode != kRaceModeGame) return 80;
    if (descriptor.IsNotCentral()) return descriptor.IsTopGrade() ? 100 : 90;
    static constexpr uint8_t kByNumber[10] = {50, 50, 50, 50, 70, 70, 70, 80, 90, 100};
    const uint32_t base = c.RaceNumber < 10 ? kByNumber[c.RaceNumber] : 80;
    if (descriptor.IsTopGrade()) return base;
    return Percent(base, descriptor.IsGraded() ? 90 : 80);
}
