// The small synthesiser behind every sound file of the game: oscillators over cached
// harmonic tables, envelopes, filters, a few instruments, noise and a room reverb. Everything
// is mono at 22,050 samples a second and deterministic: randomness comes only from Rng with a
// fixed seed, so the same sources give the same bytes.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

inline size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
// Equal-tempered pitch of a MIDI note number (69 = A 440 Hz).
float NoteHz(float midi);

// xorshift32: the only source of randomness.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    float Uniform();                    // 0..1
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n);                   // 0..n-1
    bool Chance(float p) { return Uniform() < p; }

private:
    uint32_t s_;
};

// ---- Mixing ------------------------------------------------------------------------------
// Adds src into dst starting at `at`; with wrap the part beyond the end continues at the
// start (for seamless loops), otherwise dst grows to hold it.
void Mix(Buffer& dst, const Buffer& src, long at, float gain = 1.0f, bool wrap = false);
void Scale(Buffer& b, float gain);
float Peak(const Buffer& b);
// Scales to the given peak (nothing for silence).
void Normalize(Buffer& b, float peak);
// A straight fade in over the first `samples` samples (fewer when the buffer is shorter).
void FadeIn(Buffer& b, size_t samples);
// Short fades at both ends so that a one-shot starts and ends without a click.
void EdgeFades(Buffer& b, double inSeconds, double outSeconds);
// Cuts a one-shot's tail where it has fallen below `relative` of its peak, fading the cut.
void TrimTail(Buffer& b, float relative);
// Removes the average; a one-shot also loses any slow drift through a gentle high-pass.
void RemoveDc(Buffer& b, bool loop);

// ---- Oscillators -------------------------------------------------------------------------
// One cycle of a sum of harmonics, 4096 points; cached by content.
struct Table {
    std::vector<float> v;
    float At(double phase) const;  // phase in cycles
};
// Harmonic k (1-based) has amplitude amps[k-1]; harmonics above ~9.5 kHz at `hz` are left
// out so that nothing folds back.
const Table& Harmonics(const std::vector<float>& amps, float hz);

enum class Wave { Sine, Triangle, Saw, Square, Soft, Reed, Brass, Organ, String };
const Table& WaveTable(Wave w, float hz);

// A free-running oscillator with an optional pitch curve.
class Osc {
public:
    Osc(Wave w, float hz) : table_(&WaveTable(w, hz)) {}
    float Next(float hz) {
        float v = table_->At(phase_);
        phase_ += static_cast<double>(hz) / kRate;
        if (phase_ >= 1.0) phase_ -= static_cast<double>(static_cast<long>(phase_));
        return v;
    }
    void SetPhase(double p) { phase_ = p; }

private:
    const Table* table_;
    double phase_ = 0.0;
};

// ---- Envelopes ---------------------------------------------------------------------------
// Attack, decay to sustain, hold until `length`, release after it; seconds.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.8f;
    float release = 0.1f;
    float At(float t, float length) const;
    float Total(float length) const { return length + release; }
};
inline float Decay(float t, float tau) { return std::exp(-t / tau); }

// ---- Filters -----------------------------------------------------------------------------
struct OnePole {
    float a = 0.0f, z = 0.0f;
    void Lowpass(float hz);
    float Low(float x) { return z += a * (x - z); }
    float High(float x) { return x - Low(x); }
};

struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Lowpass(float hz, float q);
    void Highpass(float hz, float q);
    void Bandpass(float hz, float q);  // peak gain 1
    float Run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// ---- Noise -------------------------------------------------------------------------------
Buffer WhiteNoise(Rng& rng, size_t n);
// Smooth random curve between lo and hi that changes about `rate` times a second; with a
// loop length it returns to its start value so that it loops.
Buffer RandomCurve(Rng& rng, size_t n, float rate, float lo, float hi, bool loop);

// ---- Instruments (one note each; velocity 0..1) --------------------------------------------
Buffer Pluck(Rng& rng, float hz, float seconds, float velocity, float brightness = 0.5f);
Buffer Mallet(float hz, float seconds, float velocity, bool bell);  // marimba or glockenspiel
Buffer Bell(float hz, float seconds, float velocity);               // church or hand bell
Buffer Sustained(Wave w, float hz, float seconds, float velocity, const Adsr& env, float vibrato = 0.0f);
Buffer BrassNote(float hz, float seconds, float velocity);
Buffer EPiano(float hz, float seconds, float velocity);
Buffer Kick(float velocity);
Buffer Snare(Rng& rng, float velocity);
Buffer HiHat(Rng& rng, float velocity, bool open = false);
Buffer Shaker(Rng& rng, float velocity);
Buffer Timpani(Rng& rng, float hz, float seconds, float velocity, bool roll);
Buffer Cymbal(Rng& rng, float seconds, float velocity);

// ---- Voices and creatures ------------------------------------------------------------------
// A buzzing source through vowel formants: a syllable of speech-like sound.
struct Formants {
    float f1, f2, f3;
};
Buffer Voiced(Rng& rng, const std::vector<float>& pitchCurve, const Formants& vowelStart, const Formants& vowelEnd,
              float breath, Wave source = Wave::Saw);

// ---- Rooms -------------------------------------------------------------------------------
// A small hall: adds `wet` of reverb. With loop the buffer is treated as circular so that the
// reverb's tail carries over the loop point.
void Reverb(Buffer& b, float wet, float size, bool loop);

}  // namespace synth
