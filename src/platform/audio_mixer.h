// Inside the platform layer: the mixer behind the music player and the effect channels.
//
// Every sound is mono 16-bit at kMixRate. Effect voices are opened from decoded waves, each
// with its own volume (hundredths of a decibel of attenuation: 0 full, -10,000 silent), loop
// flag and fade-out. One music voice plays a track once or looping, with at most one track
// queued to follow the end of the current pass. Time moves either by rendering samples (the
// audio device's callback) or by advancing without output (the headless backend's virtual
// clock): both step the same state, so a wave ends at the same sample either way.
//
// All members lock the mixer, so the device's callback thread and the user-interface thread
// may call in at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_wave.h"

namespace plat {

class AudioMixer {
public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;

    static constexpr int32_t kSilent = -10000;

    // ---- Effect voices (ids from 1 up, never reused) ----
    uint32_t AddVoice(Samples samples);
    void RemoveVoice(uint32_t id);
    void RemoveAllVoices();
    bool HasVoice(uint32_t id) const;
    // Starts from the beginning at the voice's volume; a fade under way is cancelled.
    bool PlayVoice(uint32_t id, bool loop);
    // A fade of 0 stops at once; otherwise the voice fades out linearly over fadeMs and then
    // stops, counting as playing until then.
    void StopVoice(uint32_t id, uint32_t fadeMs);
    bool VoicePlaying(uint32_t id) const;
    // Clamped to kSilent..0.
    void SetVoiceVolume(uint32_t id, int32_t volume);
    int32_t VoiceVolume(uint32_t id) const;

    // ---- Music ----
    // Starts the track now; whatever played is faded out briefly (not counted as playing) and
    // the queue is emptied.
    void PlayMusic(int track, Samples samples, bool loop);
    // The track follows the end of the current pass (looping or not); with nothing playing it
    // starts now. A second queued track replaces the first.
    void QueueMusic(int track, Samples samples, bool loop);
    // Fades the music out over fadeMs; it stops counting as playing at once and the queue is
    // emptied.
    void StopMusic(uint32_t fadeMs);
    bool MusicPlaying() const;
    // The playing track and its position in frames; false when nothing plays.
    bool MusicPosition(int& track, uint64_t& frame) const;

    // ---- Time ----
    // Mixes `frames` samples into out (overwriting it) and moves every voice on.
    void Render(int16_t* out, size_t frames);
    // Moves every voice on by `frames` without producing output.
    void Advance(uint64_t frames);

    // Gain of an attenuation in hundredths of a decibel.
    static float GainOf(int32_t volume);

private:
    struct Voice {
        Samples samples;
        size_t pos = 0;
        bool playing = false;
        bool loop = false;
        int32_t volume = 0;
        float gain = 1.0f;
        uint64_t fadeTotal = 0;  // 0: not fading
        uint64_t fadeLeft = 0;
    };
    struct MusicVoice {
        Voice voice;
        int track = -1;
    };

    static uint64_t FramesOf(uint32_t ms) { return static_cast<uint64_t>(ms) * kMixRate / 1000; }
    static void StartFade(Voice& v, uint64_t frames);
    // A track ready to play; an empty voice when it has no samples.
    static MusicVoice Track(int track, Samples samples, bool loop);
    // The callers below hold the lock. Whatever plays fades out over fadeMs (at least the cut's
    // brief fade) and the queue is emptied.
    void EndMusic(uint32_t fadeMs);
    void StartMusic(int track, Samples samples, bool loop);
    // Steps one voice; mixes into acc when it is not null. Returns the frames it used before
    // its sound came to an end (all of them while it keeps playing).
    static uint64_t Step(Voice& v, float* acc, uint64_t frames);
    void StepMusic(float* acc, uint64_t frames);
    void StepAll(float* acc, uint64_t frames);

    mutable std::mutex mutex_;
    uint32_t nextId_ = 1;
    std::map<uint32_t, Voice> voices_;
    MusicVoice music_;
    MusicVoice queued_;
    Voice musicTail_;  // the track that was cut off, fading out
    std::vector<float> acc_;
};

}  // namespace plat
