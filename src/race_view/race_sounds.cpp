// The race display's channel operations, the crowd and the hooves of the race, the phases'
// sounds and the weather's particles.
#include "race_view/race_sounds.h"

#include <atomic>

#include "framework/audio_system.h"
#include "framework/random.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race_view/race_graphics_layout.h"
#include "race_view/race_scene.h"
#include "race_view/race_sprites.h"

namespace {

// Plays the sounds of the race display and moves its weather. The playing functions turn percent
// into attenuation, hand the sound to the audio system and note loops in g_loopingSound; stopping
// and fading strike that note out, and RestartLoopingSounds plays again what is still noted but
// silent. The crowd, hooves and rain choose sound and volume from the race's conditions and go
// through the same functions. InitParticles sets the count that the rain's sound and DrawParticles
// read, so it has to run before both.
constexpr int32_t kSilent = -10000;

// Stored with release and loaded with acquire, so a probe set on one thread may be called from
// another; null means no report.
std::atomic<void (*)(const char*, int64_t)> g_soundProbe{nullptr};
// The looping sound each channel was last asked for, -1 none: a loop the audio library cut short
// plays again; a sound played once, stopped or faded is not brought back.
int g_loopingSound[kSoundChannels] = {-1, -1, -1, -1, -1, -1, -1, -1};

void ForgetLoop(int channel)
{
    if (channel >= 0 && channel < kSoundChannels) g_loopingSound[channel] = -1;
}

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
    // A sound played once writes -1 here and so also ends the claim of a loop that held the
    // channel before.
    if (channel >= 0 && channel < kSoundChannels) g_loopingSound[channel] = flags ? sound : -1;
}

// The race the scene shows, none before a scene was prepared.
const RaceDescriptor* SceneDescriptor() { return g_RaceScene.Descriptor; }

}  // namespace

void SetSoundCallProbe(void (*probe)(const char* name, int64_t argument))
{
    g_soundProbe.store(probe, std::memory_order_release);
}

// One percent is worth 15: 60 gives -(1500 * 40 / 100) = -600 and 1 gives -1485, while 0 drops to
// silence. The cap at 100 keeps the unsigned subtraction from wrapping.
int32_t PercentToAttenuation(uint32_t v)
{
    if (v == 0) return kSilent;
    return -int32_t(1500 * (100 - MinUInt(v, 100)) / 100);
}

// The loop's note is left alone, so a loop cut short later restarts at the volume set here.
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
    for (int c = 0; c < kSoundChannels; ++c) {
        ForgetLoop(c);
        g_AudioSystem.StopSound(c, 0, 1);
    }
}

void FadeOutChannel(int channel, uint32_t seconds)
{
    Probe("FadeOutChannel", SoundCallArgument(channel, 0, seconds));
    // Forgotten as the fade begins; otherwise RestartLoopingSounds would bring the loop back once
    // the fade has ended.
    ForgetLoop(channel);
    g_AudioSystem.StopSound(channel, int(seconds * 1000), 1);
}

void FadeOutAllSounds(uint32_t seconds)
{
    Probe("FadeOutAllSounds", seconds);
    for (int c = 0; c < kSoundChannels; ++c) {
        ForgetLoop(c);
        g_AudioSystem.StopSound(c, int(seconds * 1000), 0);
    }
    // The right button ends the wait early, and the stops below then cut off what is still fading.
    for (;;) {
        bool playing = false;
        for (int c = 0; c < kSoundChannels && !playing; ++c) playing = g_AudioSystem.IsSoundPlaying(c) != 0;
        if (!playing || IsRightButtonDown()) break;
    }
    for (int c = 0; c < kSoundChannels; ++c) g_AudioSystem.StopSound(c, 0, 1);
}

// Race number 8 at a central track has base 90: it stays 90 at the top grade, becomes 81 when
// graded below it and 72 otherwise.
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

uint32_t CrowdSound(const RaceDescriptor& descriptor)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    if (c.Mode != kRaceModeGame) return 128;
    if (descriptor.IsTopGrade()) return 127;
    if (descriptor.IsNotCentral() || descriptor.IsGraded() || c.RaceNumber == 9) return 128;
    return 129;
}

void PlayCrowd(const RaceDescriptor& descriptor, uint32_t v)
{
    PlayLooping(3, int(CrowdSound(descriptor)), MinUInt(v, 100) * GetCrowdBase(descriptor) / 100);
}

void SetCrowdVolume(const RaceDescriptor& descriptor, uint32_t v)
{
    SetChannelVolume(3, MinUInt(v, 100) * GetCrowdBase(descriptor) / 100);
}

// Field size moves the sound by 0, 5 or 10, surface and going by 0 to 4, so the choices do not
// collide: kind 1 spans 97 to 111 and kind 2 spans 112 to 126. Kind 2 with 14 runners on dirt at
// going 1 gives 112 + 10 + 2 + 1 = 125 at 100 percent.
HoofSound ChooseHoofSound(uint32_t kind, uint32_t runners, uint32_t surface, uint32_t going)
{
    const bool dirt = surface != 0;
    HoofSound h;
    h.sound = kind == 1 ? 97 : 112;
    if (runners <= 7) h.percent = 80;
    else if (runners <= 12) h.sound += 5, h.percent = 90;
    else h.sound += 10, h.percent = 100;
    if (dirt) h.sound += 2 + (going == 0 ? 0 : going <= 2 ? 1 : 2);
    else h.sound += (going == 2 || going == 3) ? 1 : 0;
    return h;
}

void PlayHooves(uint32_t kind, const RaceDescriptor&, uint32_t runners, uint32_t v)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    const HoofSound h = ChooseHoofSound(kind, runners, c.TrackSurface, c.Going);
    // The kind is also the channel. A volume of 60 with 10 runners plays at 54.
    PlayLooping(int(kind), h.sound, v * h.percent / 100);
}

void PlayWeatherSound(uint32_t particles, uint32_t weather)
{
    if (particles == 0 || weather == kWeatherSnow) return;
    PlayLooping(4, particles < 300 ? 132 : 133, 2);
}

void RestartLoopingSounds()
{
    for (int c = 0; c < kSoundChannels; ++c) {
        const int sound = g_loopingSound[c];
        if (sound < 0 || g_AudioSystem.IsSoundPlaying(c)) continue;
        Probe("RestartLooping", SoundCallArgument(c, sound, 0));
        // The volume is read back from the channel because g_loopingSound holds the sound alone,
        // and the volume may have changed since the loop began.
        const int32_t attenuation = g_AudioSystem.GetSoundVolume(c);
        g_AudioSystem.PlaySound(sound, attenuation, c, 1);
        g_AudioSystem.SetSoundVolume(c, attenuation);
    }
}

void StartPhaseSounds(uint32_t phase)
{
    RaceScene& s = g_RaceScene;
    const RaceDescriptor* d = SceneDescriptor();
    const RaceConditions& c = RaceDescriptor::conditions;
    switch (phase) {
        case kPhaseStart: PlayWeatherSound(s.ParticleCount, c.Weather); break;
        case kPhaseRunning:
            if (d) PlayHooves(1, *d, s.RunnerCount(), 60);
            break;
        case kPhaseBend:
            FadeOutChannel(7, 2);
            s.SceneFlags.Clear(kCheerPlaying);
            FadeOutChannel(1, 2);
            if (d) {
                PlayHooves(2, *d, s.RunnerCount(), 0);
                PlayCrowd(*d, 10);
            }
            break;
        case kPhaseStraight:
            // With a bend view the bend has already started channels 2 and 3; starting them here
            // would cut those loops and begin them anew.
            if (!s.SceneFlags.Has(kHasBendView) && d) {
                PlayHooves(2, *d, s.RunnerCount(), 0);
                PlayCrowd(*d, 0);
            }
            SetChannelVolume(4, 4);
            break;
        default: break;  // the parade and the lap start their own
    }
}

uint32_t ParticleCountFor(uint32_t weather, uint32_t going)
{
    static constexpr uint32_t kByGoing[4] = {150, 200, 300, 600};
    if (weather < kWeatherRain) return 0;
    // The cap keeps the index inside the table. Going 3 gives 200 in light rain (3 / 2 = 1) and
    // 600 in the other wet weathers, which equals kMaxParticles.
    const uint32_t g = MinUInt(going, 3);
    return kByGoing[weather == kWeatherRain ? g / 2 : g];
}

void InitParticles()
{
    RaceScene& s = g_RaceScene;
    const RaceConditions& c = RaceDescriptor::conditions;
    s.ParticleCount = ParticleCountFor(c.Weather, c.Going);
    const uint16_t highest = c.Weather == kWeatherSnow ? 1 : 5;
    for (uint32_t i = 0; i < s.ParticleCount; ++i) {
        WeatherParticle& p = s.Particles[i];
        p.speed = RandomBelow(highest) + 1u;
        p.y = int16_t(RandomBelow(600));
        p.x = int16_t(RandomBelow(800));
    }
}

void DrawParticles(Surface& surface, int moving, int drift)
{
    RaceScene& s = g_RaceScene;
    if (s.ParticleCount == 0) return;
    int d = drift;
    if (s.Phase != kPhaseBend && s.Phase != kPhaseParade && s.SceneFlags.Has(kViewMoving)) {
        const bool mirror = s.SceneFlags.Has(kMirrorCourse);
        d = s.Phase == kPhaseStraight ? (mirror ? 1 : 2) : (mirror ? 2 : 1);
    }
    // With 0 to 4 added below, a step is -5 to -1 for drift 1, 5 to 9 for drift 2 and -3 to 1 for
    // drift 0, so the paths waver.
    const int dx = d == 1 ? -5 : d == 2 ? 5 : -3;
    const uint32_t picture = kSheetParticles + uint32_t(d) + (RaceDescriptor::conditions.Weather == kWeatherSnow ? 3 : 0);
    for (uint32_t i = 0; i < s.ParticleCount; ++i) {
        WeatherParticle& p = s.Particles[i];
        if (moving) {
            p.x = int16_t(p.x + dx + RandomBelow(5));
            p.y = int16_t(p.y + 8 * int32_t(p.speed));
            if (p.y > 591) {
                // The new x runs from -200 to 999, wider than the screen, so that drifting
                // particles also come in over the side edges.
                p.x = int16_t(int32_t(RandomBelow(1200)) - 200);
                p.y = int16_t(int32_t(RandomBelow(8)) - 8);
            }
        }
        DrawSheetPicture(surface, picture, p.x, p.y);
    }
}
