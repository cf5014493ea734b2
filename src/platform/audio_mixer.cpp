/*
 * Keeps the mixer's voices and mixes them into one mono stream. Render and Advance both go through
 * StepAll, which moves the effect voices and then the music, so positions and fades change alike
 * whether or not samples are written. Music sits in three places: the current track, one queued
 * track and a tail that carries a cut-off track through its fade. The public methods that touch
 * this state take the mutex; the private helpers expect it held, since a std::mutex must not be
 * locked twice by one thread.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
// A track that is cut off or stopped without a fade still fades this long, so that it ends
// without a click; it no longer counts as playing meanwhile.
constexpr uint32_t kMusicCutMs = 40;
}  // namespace

// Dividing by 2000 turns hundredths of a decibel into a power of ten for amplitude: -600 gives
// 10^-0.3, about 0.50. The silent end is cut to exact zero because the formula would still yield
// 0.00001 there.
float AudioMixer::GainOf(int32_t volume) {
    if (volume <= kSilent) return 0.0f;
    if (volume >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

uint32_t AudioMixer::AddVoice(Samples samples) {
    std::lock_guard lock(mutex_);
    uint32_t id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    Voice v;
    v.samples = std::move(samples);
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioMixer::RemoveVoice(uint32_t id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

void AudioMixer::RemoveAllVoices() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool AudioMixer::HasVoice(uint32_t id) const {
    std::lock_guard lock(mutex_);
    return voices_.count(id) != 0;
}

bool AudioMixer::PlayVoice(uint32_t id, bool loop) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.samples || it->second.samples->empty()) return false;
    Voice& v = it->second;
    v.pos = 0;
    v.playing = true;
    v.loop = loop;
    // Worked out afresh from the volume, since a fade replaced by a shorter one may have scaled
    // the gain down.
    v.gain = GainOf(v.volume);
    v.fadeTotal = v.fadeLeft = 0;
    return true;
}

void AudioMixer::StartFade(Voice& v, uint64_t frames) {
    if (!v.playing) return;
    if (frames == 0) {
        v.playing = false;
        v.fadeTotal = v.fadeLeft = 0;
        return;
    }
    // A shorter fade takes over without a jump in loudness: with 250 of 1,000 frames left, the
    // gain is multiplied by 0.25 before the new count starts.
    if (v.fadeTotal) {
        if (v.fadeLeft <= frames) return;  // already ending sooner
        // Go on from the level the running fade has reached.
        v.gain *= static_cast<float>(v.fadeLeft) / static_cast<float>(v.fadeTotal);
    }
    v.fadeTotal = v.fadeLeft = frames;
}

void AudioMixer::StopVoice(uint32_t id, uint32_t fadeMs) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it != voices_.end()) StartFade(it->second, FramesOf(fadeMs));
}

bool AudioMixer::VoicePlaying(uint32_t id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.playing;
}

void AudioMixer::SetVoiceVolume(uint32_t id, int32_t volume) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.volume = std::clamp(volume, kSilent, 0);
    // A voice that is fading keeps fading, now from the new level.
    v.gain = GainOf(v.volume);
}

int32_t AudioMixer::VoiceVolume(uint32_t id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    return it == voices_.end() ? 0 : it->second.volume;
}

// A track without samples comes back with playing false. StartMusic then leaves silence after the
// cut, and QueueMusic during a playing track empties the queue.
AudioMixer::MusicVoice AudioMixer::Track(int track, Samples samples, bool loop) {
    MusicVoice m;
    if (!samples || samples->empty()) return m;
    m.track = track;
    m.voice.samples = std::move(samples);
    m.voice.playing = true;
    m.voice.loop = loop;
    return m;
}

// The track is copied to the tail before music_ is reset, so it fades while already reported as
// stopped. With nothing playing, a tail from an earlier call is left to finish. The shortest fade
// is 40 ms, which is 882 frames.
void AudioMixer::EndMusic(uint32_t fadeMs) {
    if (music_.voice.playing) {
        musicTail_ = music_.voice;
        StartFade(musicTail_, FramesOf(std::max(fadeMs, kMusicCutMs)));
    }
    music_ = MusicVoice{};
    queued_ = MusicVoice{};
}

void AudioMixer::StartMusic(int track, Samples samples, bool loop) {
    EndMusic(0);
    music_ = Track(track, std::move(samples), loop);
}

void AudioMixer::PlayMusic(int track, Samples samples, bool loop) {
    std::lock_guard lock(mutex_);
    StartMusic(track, std::move(samples), loop);
}

void AudioMixer::QueueMusic(int track, Samples samples, bool loop) {
    std::lock_guard lock(mutex_);
    if (music_.voice.playing)
        queued_ = Track(track, std::move(samples), loop);
    else
        StartMusic(track, std::move(samples), loop);
}

void AudioMixer::StopMusic(uint32_t fadeMs) {
    std::lock_guard lock(mutex_);
    EndMusic(fadeMs);
}

bool AudioMixer::MusicPlaying() const {
    std::lock_guard lock(mutex_);
    return music_.voice.playing;
}

bool AudioMixer::MusicPosition(int& track, uint64_t& frame) const {
    std::lock_guard lock(mutex_);
    if (!music_.voice.playing) return false;
    track = music_.track;
    frame = music_.voice.pos;
    return true;
}

// Works in runs that end at the nearest of three points: the block's end, the samples' end or the
// fade's end. The inner loops therefore need no checks per sample.
uint64_t AudioMixer::Step(Voice& v, float* acc, uint64_t frames) {
    if (!v.playing) return 0;
    if (!v.samples || v.samples->empty()) {
        v.playing = false;
        return 0;
    }
    const std::vector<int16_t>& s = *v.samples;
    const size_t length = s.size();
    uint64_t done = 0;
    while (done < frames && v.playing) {
        // A length of 1,000 at position 900 moved on by 250 lands at 150. A fading voice can't
        // take this way, as its fade must run out at the right frame.
        if (!acc && v.loop && !v.fadeTotal) {
            // Nothing to hear and nothing ends: only the position moves.
            v.pos = static_cast<size_t>((v.pos + (frames - done)) % length);
            return frames;
        }
        uint64_t n = std::min<uint64_t>(frames - done, length - v.pos);
        if (v.fadeTotal) n = std::min(n, v.fadeLeft);
        if (acc) {
            float* a = acc + done;
            const int16_t* src = s.data() + v.pos;
            if (v.fadeTotal) {
                // The gain's share per remaining frame. Counting down from fadeLeft keeps the
                // slope unbroken when a fade spans several blocks.
                float step = v.gain / static_cast<float>(v.fadeTotal);
                for (uint64_t i = 0; i < n; ++i)
                    a[i] += static_cast<float>(src[i]) * step * static_cast<float>(v.fadeLeft - i);
            } else if (v.gain > 0.0f) {
                for (uint64_t i = 0; i < n; ++i) a[i] += static_cast<float>(src[i]) * v.gain;
            }
        }
        v.pos += static_cast<size_t>(n);
        done += n;
        if (v.fadeTotal) {
            v.fadeLeft -= n;
            if (v.fadeLeft == 0) {
                v.playing = false;
                v.fadeTotal = 0;
                break;
            }
        }
        // Going back to 0 keeps the position below the length; otherwise the next run of a loop
        // would be 0 frames long and never move on.
        if (v.pos >= length) {
            v.pos = 0;
            if (!v.loop) {
                v.playing = false;
                break;
            }
        }
    }
    return done;
}

void AudioMixer::StepMusic(float* acc, uint64_t frames) {
    Step(musicTail_, acc, frames);
    uint64_t done = 0;
    // The queued track begins inside the same block: if the current one ends after 200 of 512
    // frames, the next fills the other 312 without a gap.
    while (done < frames && music_.voice.playing) {
        Voice& v = music_.voice;
        // With a track queued the current pass is the last one.
        bool loop = v.loop;
        if (queued_.voice.playing) v.loop = false;
        done += Step(v, acc ? acc + done : nullptr, frames - done);
        // The flag is put back because a later QueueMusic without samples can empty the queue, and
        // the track must then go on looping.
        v.loop = loop;
        if (!v.playing && queued_.voice.playing) {
            music_ = std::move(queued_);
            // Moving copies the plain fields, so without this reset queued_ would still read as
            // playing.
            queued_ = MusicVoice{};
        }
    }
}

void AudioMixer::StepAll(float* acc, uint64_t frames) {
    for (auto& [id, v] : voices_) Step(v, acc, frames);
    StepMusic(acc, frames);
}

void AudioMixer::Render(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    acc_.assign(frames, 0.0f);
    StepAll(acc_.data(), frames);
    for (size_t i = 0; i < frames; ++i) {
        // Clamped after all voices are summed, so two samples of 20,000 give 32,767 instead of
        // wrapping round to a negative value.
        float v = std::clamp(acc_[i], -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lrint(v));
    }
}

void AudioMixer::Advance(uint64_t frames) {
    std::lock_guard lock(mutex_);
    StepAll(nullptr, frames);
}

}  // namespace plat
