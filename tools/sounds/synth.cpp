/*
 * Builds sounds sample by sample: oscillators read one-cycle tables, envelopes and filters shape
 * them or noise, and instrument functions return the result as a new buffer. Mixing, fades and
 * reverb then work on such buffers in place. Randomness comes only from the Rng the caller passes,
 * so the same state and order of calls give the same samples. Wave tables and timpani partials are
 * kept in static maps that grow as new ones are asked for. Where a loop flag is taken, the code
 * avoids anything that would make the end differ from the start.
 */
#include "synth.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>

namespace synth {

// Equal temperament from note 69 at 440 Hz, doubling every 12 notes: note 60 gives 440 *
// 2^(-9/12), about 261.6 Hz.
float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// An xorshift step. A state of zero would map to itself for ever, so the state must start
// non-zero.
uint32_t Rng::Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216
// and 1.0 is never returned.
float Rng::Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

// For n of 1 or less this returns 0 without drawing, so the sequence does not advance.
int Rng::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

// ---- Mixing --------------------------------------------------------------------------------

void Mix(Buffer& dst, const Buffer& src, long at, float gain, bool wrap) {
    if (src.empty()) return;
    if (wrap) {
        if (dst.empty()) return;
        long size = static_cast<long>(dst.size());
        // The remainder of a negative number is negative in C++, hence the second step: with size
        // 100 and at = -30 the start is 70. A source longer than the loop goes round more than
        // once and adds onto itself.
        long start = ((at % size) + size) % size;
        for (size_t i = 0; i < src.size(); ++i) dst[static_cast<size_t>((start + static_cast<long>(i)) % size)] += src[i] * gain;
        return;
    }
    long end = at + static_cast<long>(src.size());
    // Without wrap the destination grows to hold the whole source, while samples that would land
    // before its start are dropped.
    if (end > static_cast<long>(dst.size())) dst.resize(static_cast<size_t>(end), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) {
        long k = at + static_cast<long>(i);
        if (k >= 0) dst[static_cast<size_t>(k)] += src[i] * gain;
    }
}

void Scale(Buffer& b, float gain) {
    for (float& v : b) v *= gain;
}

float Peak(const Buffer& b) {
    float p = 0.0f;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
}

void Normalize(Buffer& b, float peak) {
    float p = Peak(b);
    // A silent or empty buffer is left as it is rather than divided by a peak of zero.
    if (p > 1e-9f) Scale(b, peak / p);
}

void FadeIn(Buffer& b, size_t samples) {
    size_t in = std::min(samples, b.size());
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
}

// The first and last samples end up at exactly zero when both fades are at least a sample long. On
// a buffer shorter than the two fades together they overlap and multiply.
void EdgeFades(Buffer& b, double inSeconds, double outSeconds) {
    FadeIn(b, Samples(inSeconds));
    size_t out = std::min(Samples(outSeconds), b.size());
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Cuts the end that stays below a fraction of the peak, keeping 20 ms past the last louder sample
// so the ring is not chopped. In a silent buffer the limit is zero and nothing falls below it, so
// its length stays. An empty buffer comes back with one sample.
void TrimTail(Buffer& b, float relative) {
    float limit = Peak(b) * relative;
    size_t last = b.size();
    while (last > 0 && std::fabs(b[last - 1]) < limit) --last;
    size_t keep = std::min(b.size(), last + Samples(0.02));
    b.resize(std::max<size_t>(keep, 1));
    // The fade takes at most a quarter of what is left, so a very short sound keeps its body: 80
    // ms gets a 20 ms fade, not 40 ms.
    EdgeFades(b, 0.0, std::min(0.04, static_cast<double>(b.size()) / kRate / 4));
}

void RemoveDc(Buffer& b, bool loop) {
    if (b.empty()) return;
    double sum = 0.0;
    for (float v : b) sum += v;
    float mean = static_cast<float>(sum / static_cast<double>(b.size()));
    for (float& v : b) v -= mean;
    // A loop loses only its constant offset. The high-pass below carries memory from sample to
    // sample, so its start and end would no longer meet at the seam.
    if (loop) return;
    OnePole lp;
    lp.Lowpass(15.0f);
    for (float& v : b) v = lp.High(v);
}

// ---- Oscillators ---------------------------------------------------------------------------

namespace {
constexpr int kTableSize = 4096;
}

float Table::At(double phase) const {
    double x = phase * kTableSize;
    long i = static_cast<long>(x);
    float frac = static_cast<float>(x - static_cast<double>(i));
    // Phase counts cycles, and the mask drops whole ones: 1.25 gives 5120, which becomes 1024, a
    // quarter of the way round. It works only while the table size is a power of two.
    i &= kTableSize - 1;
    return v[static_cast<size_t>(i)] + (v[static_cast<size_t>(i) + 1] - v[static_cast<size_t>(i)]) * frac;
}

// Returns one cycle summed from the given sine amplitudes and scaled to a peak of 1. The list must
// not be empty. The reference stays valid because map entries do not move and none is removed.
const Table& Harmonics(const std::vector<float>& amps, float hz) {
    static std::map<std::vector<float>, Table> cache;
    size_t n = amps.size();
    // Harmonics above 9500 Hz are left out to prevent aliasing: at 1000 Hz nine remain. The
    // fundamental is kept however high the pitch. The shortened list is the cache key, so pitches
    // that keep the same harmonics share a table.
    size_t limit = hz > 0.0f ? static_cast<size_t>(9500.0f / hz) : n;
    n = std::max<size_t>(1, std::min(n, limit));
    std::vector<float> key(amps.begin(), amps.begin() + static_cast<long>(n));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Table t;
    t.v.assign(kTableSize + 1, 0.0f);
    for (int i = 0; i < kTableSize; ++i) {
        double x = 2.0 * 3.14159265358979323846 * i / kTableSize;
        double s = 0.0;
        for (size_t k = 0; k < n; ++k)
            if (key[k] != 0.0f) s += key[k] * std::sin(x * static_cast<double>(k + 1));
        t.v[static_cast<size_t>(i)] = static_cast<float>(s);
    }
    float peak = 0.0f;
    for (float v : t.v) peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : t.v) v /= peak;
    // The extra sample repeats the first, so interpolating from the last point of the cycle needs
    // no wrap.
    t.v[kTableSize] = t.v[0];
    return cache.emplace(std::move(key), std::move(t)).first->second;
}

const Table& WaveTable(Wave w, float hz) {
    static const std::vector<float> sine = {1.0f};
    static const std::vector<float> soft = {1.0f, 0.25f, 0.08f, 0.03f};
    static const std::vector<float> reed = {0.6f, 1.0f, 0.7f, 0.5f, 0.35f, 0.2f, 0.12f, 0.08f, 0.05f};
    static const std::vector<float> organ = {1.0f, 0.6f, 0.0f, 0.4f, 0.0f, 0.25f, 0.0f, 0.15f};
    // Gives harmonic k the amplitude 1 / k^power. The sign flips only on harmonics that are kept,
    // so the triangle's list begins 1, 0, -1/9, 0, 1/25.
    auto series = [](int count, float power, bool odd, bool alternate) {
        std::vector<float> a(static_cast<size_t>(count), 0.0f);
        int sign = 1;
        for (int k = 1; k <= count; ++k) {
            if (odd && k % 2 == 0) continue;
            a[static_cast<size_t>(k - 1)] = static_cast<float>(sign) / std::pow(static_cast<float>(k), power);
            if (alternate) sign = -sign;
        }
        return a;
    };
    static const std::vector<float> triangle = series(15, 2.0f, true, true);
    static const std::vector<float> saw = series(48, 1.0f, false, false);
    static const std::vector<float> square = series(47, 1.0f, true, false);
    static const std::vector<float> brass = series(16, 0.9f, false, false);
    static const std::vector<float> string = series(28, 1.1f, false, false);
    switch (w) {
        case Wave::Sine: return Harmonics(sine, hz);
        case Wave::Triangle: return Harmonics(triangle, hz);
        case Wave::Saw: return Harmonics(saw, hz);
        case Wave::Square: return Harmonics(square, hz);
        case Wave::Soft: return Harmonics(soft, hz);
        case Wave::Reed: return Harmonics(reed, hz);
        case Wave::Brass: return Harmonics(brass, hz);
        case Wave::Organ: return Harmonics(organ, hz);
        case Wave::String: return Harmonics(string, hz);
    }
    return Harmonics(sine, hz);
}

// ---- Envelopes -----------------------------------------------------------------------------

float Adsr::At(float t, float length) const {
    // The level while the note is held. With attack 0.05, decay 0.2 and sustain 0.75, at 0.15 s it
    // is 1 - 0.25 * 0.1 / 0.2 = 0.875. A zero attack or decay skips its branch, so nothing is
    // divided by zero.
    auto held = [this](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t <= length) return held(t);
    float r = 1.0f - (t - length) / release;
    // The release starts from the level actually reached at the note's end, not from the sustain
    // level, so a note cut off during its attack fades without a jump.
    return r <= 0.0f ? 0.0f : held(length) * r;
}

// ---- Filters -------------------------------------------------------------------------------

void OnePole::Lowpass(float hz) { a = 1.0f - std::exp(-2.0f * kPi * hz / kRate); }

namespace {
struct Coefficients {
    float cosw, alpha;
};
// Shared by the three filter designs. The clamp keeps the frequency above zero and below half the
// sample rate, where the formulas hold; a larger q gives a smaller alpha and a narrower resonance.
Coefficients Prepare(float hz, float q) {
    hz = std::clamp(hz, 10.0f, 0.45f * kRate);
    float w0 = 2.0f * kPi * hz / kRate;
    return {std::cos(w0), std::sin(w0) / (2.0f * q)};
}
}  // namespace

// Dividing by a0 normalises the filter, and steady input passes at gain 1. This and the two
// designs below write coefficients only, so a filter can be retuned while it runs without losing
// its memory.
void Biquad::Lowpass(float hz, float q) {
    auto [c, alpha] = Prepare(hz, q);
    float a0 = 1.0f + alpha;
    b0 = (1.0f - c) / 2.0f / a0;
    b1 = (1.0f - c) / a0;
    b2 = b0;
    a1 = -2.0f * c / a0;
    a2 = (1.0f - alpha) / a0;
}

void Biquad::Highpass(float hz, float q) {
    auto [c, alpha] = Prepare(hz, q);
    float a0 = 1.0f + alpha;
    b0 = (1.0f + c) / 2.0f / a0;
    b1 = -(1.0f + c) / a0;
    b2 = b0;
    a1 = -2.0f * c / a0;
    a2 = (1.0f - alpha) / a0;
}

// The gain at the centre is 1 whatever q is, so a narrower band is not a louder one at its middle,
// though it lets less noise through.
void Biquad::Bandpass(float hz, float q) {
    auto [c, alpha] = Prepare(hz, q);
    float a0 = 1.0f + alpha;
    b0 = alpha / a0;
    b1 = 0.0f;
    b2 = -alpha / a0;
    a1 = -2.0f * c / a0;
    a2 = (1.0f - alpha) / a0;
}

// ---- Noise ---------------------------------------------------------------------------------

Buffer WhiteNoise(Rng& rng, size_t n) {
    Buffer b(n);
    for (float& v : b) v = rng.Bipolar();
    return b;
}

Buffer RandomCurve(Rng& rng, size_t n, float rate, float lo, float hi, bool loop) {
    Buffer b(n, lo);
    if (n == 0) return b;
    // Random points are spread evenly, about `rate` of them a second and at least two segments: 2
    // s at rate 3 makes 6 segments between 7 points.
    size_t points = std::max<size_t>(2, static_cast<size_t>(static_cast<float>(n) / kRate * rate + 0.5f));
    std::vector<float> p(points + 1);
    for (float& v : p) v = rng.Range(lo, hi);
    if (loop) p[points] = p[0];
    float segment = static_cast<float>(n) / static_cast<float>(points);
    for (size_t i = 0; i < n; ++i) {
        float x = static_cast<float>(i) / segment;
        size_t k = std::min(static_cast<size_t>(x), points - 1);
        float f = x - static_cast<float>(k);
        // The half cosine is flat at both ends of a segment, so the curve has no corners at its
        // points, nor at the seam of a loop, where the last point equals the first. It also never
        // leaves lo to hi.
        float s = 0.5f - 0.5f * std::cos(f * kPi);
        b[i] = p[k] + (p[k + 1] - p[k]) * s;
    }
    return b;
}

// ---- Instruments ---------------------------------------------------------------------------

Buffer Pluck(Rng& rng, float hz, float seconds, float velocity, float brightness) {
    // Karplus-Strong: a burst of noise circulating in a delay line one period long, losing a
    // little of its top on every pass; an all-pass tunes the fractional part of the period.
    float period = static_cast<float>(kRate) / hz;
    // The averaging in the loop delays by half a sample, so the line and the all-pass make up the
    // rest. A period of 100.3 samples gives a line of 99 and a fraction of 0.8: 99 + 0.8 + 0.5 =
    // 100.3.
    int length = std::max(2, static_cast<int>(period - 0.5f));
    float frac = std::clamp(period - 0.5f - static_cast<float>(length), 0.05f, 1.0f);
    float c = (1.0f - frac) / (1.0f + frac);
    std::vector<float> line(static_cast<size_t>(length));
    OnePole tone;
    tone.Lowpass(400.0f + 7000.0f * brightness * brightness);
    for (float& v : line) v = tone.Low(rng.Bipolar());
    // Averaging neighbours does not reduce a constant offset, so one left in the burst would go
    // round with the note; it is taken out first.
    float lineMean = 0.0f;
    for (float v : line) lineMean += v;
    lineMean /= static_cast<float>(length);
    for (float& v : line) v -= lineMean;
    // Loss per pass for a ring of about `seconds` to -60 dB, a little faster when high.
    float t60 = std::max(0.15f, seconds * 1.4f);
    // A second holds kRate / period passes, so after t60 seconds the losses multiply to 10^-3,
    // which is -60 dB.
    float loss = std::pow(10.0f, -3.0f * period / kRate / t60);
    size_t n = Samples(seconds + 0.05);
    Buffer out(n);
    float prev = 0.0f, apX = 0.0f, apY = 0.0f;
    size_t idx = 0;
    for (size_t i = 0; i < n; ++i) {
        float y = line[idx];
        float avg = 0.5f * (y + prev) * loss;
        prev = y;
        float ap = c * avg + apX - c * apY;
        apX = avg;
        apY = ap;
        line[idx] = ap;
        idx = (idx + 1) % static_cast<size_t>(length);
        out[i] = y * velocity;
    }
    EdgeFades(out, 0.0, 0.05);
    return out;
}

Buffer Mallet(float hz, float seconds, float velocity, bool bell) {
    static const float marimbaRatio[] = {1.0f, 3.93f, 9.2f};
    static const float marimbaAmp[] = {1.0f, 0.35f, 0.08f};
    static const float marimbaTau[] = {0.45f, 0.09f, 0.03f};
    static const float glockRatio[] = {1.0f, 2.76f, 5.4f, 8.93f};
    static const float glockAmp[] = {1.0f, 0.45f, 0.22f, 0.1f};
    static const float glockTau[] = {1.3f, 0.45f, 0.2f, 0.1f};
    const float* ratio = bell ? glockRatio : marimbaRatio;
    const float* amp = bell ? glockAmp : marimbaAmp;
    const float* tau = bell ? glockTau : marimbaTau;
    int partials = bell ? 4 : 3;
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    for (int p = 0; p < partials; ++p) {
        float f = hz * ratio[p];
        if (f > 10000.0f) continue;
        Osc osc(Wave::Sine, f);
        // Higher notes die away sooner: at 1046 Hz the times are halved. The limits stop low notes
        // ringing beyond 1.6 times the listed values and high ones falling under 0.4 times.
        float scale = tau[p] * std::max(0.4f, std::min(1.6f, 523.0f / hz));
        for (size_t i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / kRate;
            out[i] += amp[p] * Decay(t, scale) * osc.Next(f);
        }
    }
    FadeIn(out, 40);
    Scale(out, velocity * 0.8f);
    EdgeFades(out, 0.0, 0.03);
    return out;
}

Buffer Bell(float hz, float seconds, float velocity) {
    // Partials of a cast bell: hum, prime, minor third, fifth, octave and above.
    static const float ratio[] = {0.5f, 1.0f, 1.19f, 1.5f, 2.0f, 2.52f, 2.66f, 3.01f, 4.1f};
    static const float amp[] = {0.35f, 1.0f, 0.5f, 0.25f, 0.4f, 0.15f, 0.12f, 0.1f, 0.06f};
    static const float tau[] = {2.2f, 1.6f, 1.1f, 0.8f, 0.7f, 0.45f, 0.4f, 0.3f, 0.2f};
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    // The decay times are written for a bell of 3 seconds and stretch with the length, so a 6
    // second bell rings twice as long.
    float scale = seconds / 3.0f;
    for (int p = 0; p < 9; ++p) {
        float f = hz * ratio[p];
        if (f > 10000.0f) continue;
        Osc osc(Wave::Sine, f);
        // Staggered phases keep the partials from all starting in step. They also make the sum
        // start away from zero, so the short fade-in below is needed to avoid a click.
        osc.SetPhase(0.13 * p);
        for (size_t i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / kRate;
            out[i] += amp[p] * Decay(t, tau[p] * scale) * osc.Next(f);
        }
    }
    FadeIn(out, 30);
    Scale(out, velocity * 0.45f);
    EdgeFades(out, 0.0, 0.05);
    return out;
}

Buffer Sustained(Wave w, float hz, float seconds, float velocity, const Adsr& env, float vibrato) {
    size_t n = Samples(env.Total(seconds));
    Buffer out(n);
    Osc osc(w, hz);
    Osc lfo(Wave::Sine, 5.5f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // Vibrato waits 0.2 s and reaches full depth at 0.5 s, so short notes stay steady. A depth
        // of 0.003 moves the pitch 0.3% each way.
        float depth = vibrato * std::min(1.0f, std::max(0.0f, (t - 0.2f) / 0.3f));
        float f = hz * (1.0f + depth * lfo.Next(5.5f));
        out[i] = osc.Next(f) * env.At(t, seconds) * velocity;
    }
    return out;
}

// Crossfades a bright and a dark table that share one pitch, which starts slightly flat and slides
// up to the note.
Buffer BrassNote(float hz, float seconds, float velocity) {
    Adsr env{0.03f, 0.15f, 0.8f, 0.12f};
    size_t n = Samples(env.Total(seconds));
    Buffer out(n);
    Osc bright(Wave::Brass, hz), dark(Wave::Soft, hz), lfo(Wave::Sine, 5.0f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float scoop = 1.0f - 0.02f * Decay(t, 0.02f);
        float depth = 0.006f * std::min(1.0f, std::max(0.0f, (t - 0.25f) / 0.3f));
        float f = hz * scoop * (1.0f + depth * lfo.Next(5.0f));
        // The tone opens with the attack and settles.
        float b = t < 0.04f ? t / 0.04f : 0.65f + 0.35f * Decay(t - 0.04f, 0.15f);
        // Softer notes are darker as well as quieter: velocity 0.5 limits the bright share to 0.8
        // of its usual value.
        b *= 0.6f + 0.4f * velocity;
        float v = b * bright.Next(f) + (1.0f - b) * dark.Next(f);
        out[i] = v * env.At(t, seconds) * velocity;
    }
    return out;
}

Buffer EPiano(float hz, float seconds, float velocity) {
    size_t n = Samples(seconds + 0.1);
    Buffer out(n);
    Osc a(Wave::Sine, hz), b(Wave::Sine, 2 * hz), c(Wave::Sine, 7 * hz);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float rel = t > seconds ? std::max(0.0f, 1.0f - (t - seconds) / 0.1f) : 1.0f;
        float v = a.Next(hz) * Decay(t, 1.6f) + 0.3f * b.Next(2 * hz) * Decay(t, 0.5f);
        // This partial is scaled by velocity here and again with the whole note, so hard strokes
        // sound brighter. It is dropped when it would reach 10 kHz, for notes from about 1429 Hz
        // up.
        if (7 * hz < 10000.0f) v += 0.15f * velocity * c.Next(7 * hz) * Decay(t, 0.05f);
        out[i] = v * rel * velocity * (t < 0.003f ? t / 0.003f : 1.0f);
    }
    return out;
}

Buffer Kick(float velocity) {
    size_t n = Samples(0.35);
    Buffer out(n);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = 48.0f + 95.0f * Decay(t, 0.03f);
        // Phase is summed step by step because the pitch falls from 143 Hz towards 48 Hz;
        // multiplying the current pitch by the time would bend the wave wrongly.
        phase += f / kRate;
        out[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * phase)) * Decay(t, 0.16f) * velocity;
    }
    return out;
}

Buffer Snare(Rng& rng, float velocity) {
    size_t n = Samples(0.25);
    Buffer out(n);
    Biquad bp;
    bp.Bandpass(2200.0f, 0.6f);
    Osc tone(Wave::Sine, 185.0f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = (1.6f * bp.Run(rng.Bipolar()) * Decay(t, 0.08f) + 0.5f * tone.Next(185.0f) * Decay(t, 0.04f)) * velocity;
    }
    return out;
}

Buffer HiHat(Rng& rng, float velocity, bool open) {
    size_t n = Samples(open ? 0.3 : 0.06);
    Buffer out(n);
    Biquad hp;
    hp.Highpass(7000.0f, 0.7f);
    float tau = open ? 0.12f : 0.018f;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = hp.Run(rng.Bipolar()) * Decay(t, tau) * velocity;
    }
    return out;
}

Buffer Shaker(Rng& rng, float velocity) {
    size_t n = Samples(0.09);
    Buffer out(n);
    Biquad hp;
    hp.Highpass(5000.0f, 0.7f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = t < 0.012f ? t / 0.012f : Decay(t - 0.012f, 0.025f);
        out[i] = hp.Run(rng.Bipolar()) * env * velocity * 0.7f;
    }
    return out;
}

namespace {
// A timpani stroke's ringing partials, the same for every stroke of one pitch: a roll strikes a
// dozen times and more, and the pieces strike the same few pitches again and again. Kept by the
// pitch's bits, each made once (the synthesiser runs on one thread).
const Buffer& TimpaniPartials(float hz) {
    static const float ratio[] = {1.0f, 1.5f, 1.98f, 2.44f};
    static const float amp[] = {1.0f, 0.5f, 0.3f, 0.2f};
    static const float tau[] = {1.0f, 0.55f, 0.4f, 0.3f};
    static std::map<uint32_t, Buffer> made;
    // The key is the exact bit pattern, so two pitches differing by the smallest step get separate
    // entries.
    auto [at, fresh] = made.try_emplace(std::bit_cast<uint32_t>(hz));
    if (fresh) {
        size_t n = Samples(1.8);
        Buffer& s = at->second;
        s.assign(n, 0.0f);
        for (int p = 0; p < 4; ++p) {
            Osc osc(Wave::Sine, hz * ratio[p]);
            for (size_t i = 0; i < n; ++i) s[i] += amp[p] * Decay(static_cast<float>(i) / kRate, tau[p]) * osc.Next(hz * ratio[p]);
        }
    }
    return at->second;
}
}  // namespace

Buffer Timpani(Rng& rng, float hz, float seconds, float velocity, bool roll) {
    auto strike = [&](float v) {
        // A copy, since the noise, fade and scaling below would otherwise alter the cached
        // partials for later strokes.
        Buffer s = TimpaniPartials(hz);
        OnePole lp;
        lp.Lowpass(900.0f);
        for (size_t i = 0; i < Samples(0.03); ++i) s[i] += 0.6f * lp.Low(rng.Bipolar()) * (1.0f - static_cast<float>(i) / Samples(0.03));
        FadeIn(s, 30);
        Scale(s, v);
        return s;
    };
    Buffer out;
    if (!roll) {
        out = strike(velocity);
    } else {
        // A roll: strokes every 55 ms swelling to the given length.
        float t = 0.0f;
        // A roll of 1 s places 19 strokes, from 0 to 0.99 s. If seconds is zero or less the loop
        // is skipped, so the swell never divides by zero.
        while (t < seconds) {
            float swell = 0.35f + 0.65f * t / seconds;
            Mix(out, strike(velocity * swell * rng.Range(0.7f, 1.0f) * 0.45f), static_cast<long>(Samples(t)));
            t += 0.055f;
        }
        // The closing stroke falls at `seconds` with full velocity and rings on, so a roll lasts
        // 1.8 s longer than asked. A single stroke does not use `seconds` at all.
        Mix(out, strike(velocity), static_cast<long>(Samples(seconds)));
    }
    EdgeFades(out, 0.0, 0.1);
    return out;
}

Buffer Cymbal(Rng& rng, float seconds, float velocity) {
    size_t n = Samples(seconds);
    Buffer out(n);
    Biquad hp, bp;
    hp.Highpass(3500.0f, 0.7f);
    bp.Bandpass(6200.0f, 2.0f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float x = rng.Bipolar();
        out[i] = (hp.Run(x) + 0.8f * bp.Run(x)) * Decay(t, seconds / 3.5f) * velocity * 0.6f;
    }
    EdgeFades(out, 0.001, 0.1);
    return out;
}

// ---- Voices --------------------------------------------------------------------------------

Buffer Voiced(Rng& rng, const std::vector<float>& pitch, const Formants& a, const Formants& b, float breath,
              Wave source) {
    // The pitch curve holds one frequency in hertz per sample, so its size sets the length of the
    // sound.
    size_t n = pitch.size();
    Buffer out(n);
    if (n == 0) return out;
    float mean = 0.0f;
    for (float p : pitch) mean += p;
    mean /= static_cast<float>(n);
    Osc osc(source, std::max(mean, 60.0f) * 1.5f);
    Biquad f1, f2, f3;
    for (size_t i = 0; i < n; ++i) {
        // The three formants slide from shape a to shape b. Retuning every 64 samples saves most
        // of the trigonometry, and the steps are small because k moves slowly.
        if (i % 64 == 0) {
            float k = static_cast<float>(i) / static_cast<float>(n);
            f1.Bandpass(a.f1 + (b.f1 - a.f1) * k, 4.0f);
            f2.Bandpass(a.f2 + (b.f2 - a.f2) * k, 7.0f);
            f3.Bandpass(a.f3 + (b.f3 - a.f3) * k, 9.0f);
        }
        float x = osc.Next(pitch[i]) * (1.0f - breath) + rng.Bipolar() * breath;
        out[i] = 1.6f * f1.Run(x) + 1.1f * f2.Run(x) + 0.6f * f3.Run(x);
    }
    return out;
}

// ---- Rooms ---------------------------------------------------------------------------------

namespace {
// A delay line feeding back on itself. `store` smooths what returns, so high frequencies fade
// faster than low ones, and the loop dies away as long as feedback is below 1.
struct Comb {
    std::vector<float> line;
    size_t idx = 0;
    float feedback = 0.0f, damp = 0.0f, store = 0.0f;
    float Run(float x) {
        float y = line[idx];
        store = y * (1.0f - damp) + store * damp;
        line[idx] = x + store * feedback;
        idx = (idx + 1) % line.size();
        return y;
    }
};
struct AllPass {
    std::vector<float> line;
    size_t idx = 0;
    float Run(float x) {
        float d = line[idx];
        float y = -x + d;
        line[idx] = x + d * 0.5f;
        idx = (idx + 1) % line.size();
        return y;
    }
};
}  // namespace

void Reverb(Buffer& b, float wet, float size, bool loop) {
    if (b.empty()) return;
    static const float combMs[] = {29.7f, 37.1f, 41.1f, 43.7f, 47.9f};
    static const float allMs[] = {5.0f, 1.7f};
    std::vector<Comb> combs;
    for (float ms : combMs) {
        Comb c;
        // Room size stretches the comb delays, all of different lengths so their echoes do not
        // pile up together. At least one sample is kept, as Run takes a remainder by the line's
        // length.
        c.line.assign(std::max<size_t>(1, Samples(ms * size / 1000.0)), 0.0f);
        c.feedback = 0.80f;
        c.damp = 0.3f;
        combs.push_back(std::move(c));
    }
    std::vector<AllPass> alls;
    for (float ms : allMs) {
        AllPass a;
        a.line.assign(std::max<size_t>(1, Samples(ms / 1000.0)), 0.0f);
        alls.push_back(std::move(a));
    }
    // The combs run side by side, are averaged by the 0.2, and pass through the two short lines in
    // turn to thicken the echoes. Their memory lasts between calls, which the two loop passes rely
    // on.
    auto run = [&](float x) {
        float s = 0.0f;
        for (Comb& c : combs) s += c.Run(x);
        s *= 0.2f;
        for (AllPass& a : alls) s = a.Run(s);
        return s;
    };
    if (loop) {
        // One pass to fill the room, a second whose output is kept: the end's tail is then
        // already in the start.
        for (float v : b) run(v);
        Buffer w(b.size());
        for (size_t i = 0; i < b.size(); ++i) w[i] = run(b[i]);
        for (size_t i = 0; i < b.size(); ++i) b[i] += wet * w[i];
        return;
    }
    size_t tail = Samples(1.5 * size);
    size_t n = b.size();
    // Silence is added for the echoes to ring into, 1.5 s for size 1, and the last 0.3 s fades
    // out. The sound therefore comes back longer, while a loop keeps its length.
    b.resize(n + tail, 0.0f);
    for (size_t i = 0; i < b.size(); ++i) b[i] += wet * run(i < n ? b[i] : 0.0f);
    EdgeFades(b, 0.0, 0.3);
}

}  // namespace synth
