/*
 * Synthesises weather, animal, crowd and horse sounds as sample buffers, taking its variation from
 * the Rng passed in. The longer beds take a length and a loop flag: many filter noise through
 * Passes, then scatter short events over the buffer with Mix, handing the flag on. The single
 * calls mostly start from an empty buffer and place notes along a time cursor in seconds. Chirp
 * supplies gliding tones and Syllable voiced ones to both kinds. For a loop's ends to meet,
 * filters are run in beforehand, rates and periods are fitted to the length, and events may cross
 * the seam.
 */
#include "nature.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

namespace {

// Runs f(i, keep) over n samples; a loop is run twice and only the second pass kept, so that
// every filter inside f has reached at the end what it started the kept pass with.
template <typename F>
void Passes(size_t n, bool loop, F&& f) {
    // The index restarts at 0 for the kept pass, so work keyed to i repeats at the same places. f
    // must write its output only when keep is true, but has to advance its filters and oscillators
    // in both passes.
    if (loop)
        for (size_t i = 0; i < n; ++i) f(i, false);
    for (size_t i = 0; i < n; ++i) f(i, true);
}

// A rate nudged so that a whole number of its cycles fills the loop.
float LoopRate(float hz, double seconds, bool loop) {
    if (!loop) return hz;
    // Over 2 s, 130.4 Hz makes 260.8 cycles, which rounds to 261 and gives 130.5 Hz. The floor of
    // one cycle keeps a very slow rate from rounding to zero. In a loop, seconds must be above
    // zero because it divides.
    double cycles = std::max(1.0, std::round(hz * seconds));
    return static_cast<float>(cycles / seconds);
}

float Time(size_t i) { return static_cast<float>(i) / kRate; }

// Both fades are quarter sines that start from exactly zero at their outer end. Lengths are cut to
// the buffer, and a zero length skips its loop and so its division. Where the two overlap, their
// gains multiply.
void Envelope(Buffer& b, double attack, double release) {
    size_t a = std::min(Samples(attack), b.size());
    size_t r = std::min(Samples(release), b.size());
    for (size_t i = 0; i < a; ++i) b[i] *= std::sin(0.5f * kPi * static_cast<float>(i) / static_cast<float>(a));
    for (size_t i = 0; i < r; ++i) b[b.size() - 1 - i] *= std::sin(0.5f * kPi * static_cast<float>(i) / static_cast<float>(r));
}

// The order matters: Cheers picks entries 0, 4 and 2 by index, while Crowd and Chant draw from all
// five with Below(5).
const Formants kVowels[5] = {
    {730, 1090, 2440},  // a
    {270, 2290, 3010},  // i
    {300, 870, 2240},   // u
    {530, 1840, 2480},  // e
    {570, 840, 2410},   // o
};

// The curve is linear and stops one step short of the target: 100 to 200 over four samples gives
// 100, 125, 150, 175.
std::vector<float> PitchCurve(size_t n, float from, float to) {
    std::vector<float> p(n);
    for (size_t i = 0; i < n; ++i) p[i] = from + (to - from) * static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, n));
    return p;
}

// One syllable of a voice: pitch glide, vowel, an envelope.
Buffer Syllable(Rng& rng, double seconds, float p0, float p1, const Formants& v0, const Formants& v1, float breath) {
    Buffer b = Voiced(rng, PitchCurve(Samples(seconds), p0, p1), v0, v1, breath);
    // The fades shrink with short syllables so that they never meet: together they take at most
    // 7/12 of the length. A 0.1 s syllable gets a 0.025 s attack and a 0.033 s release.
    Envelope(b, std::min(0.03, seconds / 4), std::min(0.06, seconds / 3));
    return b;
}

}  // namespace

// The glide is exponential, equal ratios in equal times: 1000 to 2000 Hz passes 1414 Hz halfway,
// not 1500. f0 must not be zero since it divides. A half sine over the whole length starts at zero
// and falls back towards it, so callers can place chirps end to end without further fades.
Buffer Chirp(float f0, float f1, double seconds, float velocity, Wave wave) {
    size_t n = Samples(seconds);
    Buffer b(n);
    // The oscillator is set up with the highest frequency of the glide, whichever end that is;
    // Next then gets the actual one for each sample.
    Osc osc(wave, std::max(f0, f1));
    float ratio = f1 / f0;
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        float f = f0 * std::pow(ratio, k);
        b[i] = osc.Next(f) * std::sin(kPi * k) * velocity;
    }
    return b;
}

// ---- Beds ----------------------------------------------------------------------------------

Buffer Wind(Rng& rng, double seconds, float strength, float howl, bool loop) {
    // howl sharpens the moving band (0.8 up to 7.8 as howl goes from 0 to 1) and also triples its
    // gain, while the fixed low band stays as it is. strength raises both the top of the centre
    // curve and the overall level.
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    Buffer noise = WhiteNoise(rng, n);
    Buffer centre = RandomCurve(rng, n, 0.5f, 220.0f, 600.0f + 700.0f * strength, loop);
    Buffer gust = RandomCurve(rng, n, 0.35f, 0.25f, 1.0f, loop);
    Biquad bp;
    OnePole body;
    body.Lowpass(260.0f);
    Passes(n, loop, [&](size_t i, bool keep) {
        // Retuning once in 32 samples spares the work of doing it for each one. Index 0 always
        // qualifies, so the filter is tuned before its first Run in either pass.
        if (i % 32 == 0) bp.Bandpass(centre[i], 0.8f + 7.0f * howl);
        float x = noise[i];
        float y = bp.Run(x) * (1.0f + 2.0f * howl) + 0.9f * body.Low(x);
        // Squaring the gust deepens the lulls: a curve value of 0.25 becomes a gain of 0.0625,
        // while 1 stays 1.
        if (keep) out[i] = y * gust[i] * gust[i] * (0.5f + 0.5f * strength);
    });
    return out;
}

Buffer Stream(Rng& rng, double seconds, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    Buffer noise = WhiteNoise(rng, n);
    Biquad bp;
    bp.Bandpass(1100.0f, 0.8f);
    Passes(n, loop, [&](size_t i, bool keep) {
        float y = bp.Run(noise[i]) * 0.25f;
        if (keep) out[i] = y;
    });
    // This is 28 bubbles for each second, so a 2 s bed gets 56. They are mixed in after the
    // filtered noise is written, because the kept pass assigns to out and would overwrite them.
    int bubbles = static_cast<int>(seconds * 28);
    for (int k = 0; k < bubbles; ++k) {
        float f = rng.Range(500.0f, 1400.0f);
        Buffer bubble = Chirp(f, f * rng.Range(1.3f, 1.9f), rng.Range(0.012f, 0.035f), rng.Range(0.05f, 0.2f));
        Mix(out, bubble, static_cast<long>(rng.Below(static_cast<int>(n))), 1.0f, loop);
    }
    return out;
}

Buffer Leaves(Rng& rng, double seconds, float amount, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    Buffer gust = RandomCurve(rng, n, 0.5f, 0.2f, 1.0f, loop);
    // crackle is not sound itself but a gain curve: each hit adds a short decaying spike, and the
    // filtered noise is multiplied by it further down.
    Buffer crackle(n, 0.0f);
    int hits = static_cast<int>(seconds * 90 * amount);
    for (int k = 0; k < hits; ++k) {
        size_t at = static_cast<size_t>(rng.Below(static_cast<int>(n)));
        float a = rng.Range(0.2f, 1.0f);
        size_t len = Samples(0.012);
        for (size_t j = 0; j < len; ++j) {
            // In a loop, a spike struck near the end carries on at the start; in a one-shot the
            // part past the end is dropped by the check below.
            size_t idx = loop ? (at + j) % n : at + j;
            if (idx < n) crackle[idx] += a * Decay(Time(j), 0.004f);
        }
    }
    Biquad hp;
    hp.Highpass(2200.0f, 0.7f);
    Buffer noise = WhiteNoise(rng, n);
    Passes(n, loop, [&](size_t i, bool keep) {
        float y = hp.Run(noise[i]);
        // The cap at 1 stops overlapping hits from piling up. Multiplied out, the steady rustle
        // follows the gust squared and the crackle follows it once, so the rustle dies away faster
        // in a lull.
        if (keep) out[i] = y * (0.15f * gust[i] + 0.6f * std::min(1.0f, crackle[i])) * gust[i];
    });
    return out;
}

Buffer Crowd(Rng& rng, double seconds, float size, float excitement, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    Buffer noise = WhiteNoise(rng, n);

    // The murmur: bands of noise at the pitches of speech, each swelling and falling.
    int bands = 8 + static_cast<int>(16 * size);
    struct Band {
        Biquad bp;
        Buffer level;
        float gain;
    };
    // The vector gets its full size here and is not resized later, so each band keeps its own
    // filter state across both passes. A size of 0.5 gives 16 bands.
    std::vector<Band> b(static_cast<size_t>(bands));
    for (Band& band : b) {
        band.bp.Bandpass(rng.Range(250.0f, 2200.0f + 900.0f * excitement), rng.Range(2.0f, 5.0f));
        band.level = RandomCurve(rng, n, 2.5f + 6.0f * excitement, 0.0f, 1.0f, loop);
        band.gain = rng.Range(0.5f, 1.0f);
    }
    Buffer swell = RandomCurve(rng, n, 0.4f, 0.6f + 0.3f * excitement, 1.0f, loop);
    Biquad roar;
    roar.Bandpass(1100.0f + 500.0f * excitement, 0.5f);
    OnePole rumble;
    rumble.Lowpass(220.0f);
    Passes(n, loop, [&](size_t i, bool keep) {
        float x = noise[i];
        float s = 0.0f;
        for (Band& band : b) {
            float l = band.level[i];
            // All bands filter the same noise sample. The squared level keeps a band quiet for
            // more of the time, so that single bands stand out as they swell.
            s += band.bp.Run(x) * l * l * band.gain;
        }
        // The sum of loosely related bands grows roughly with the square root of their number, so
        // this holds the loudness steady as size changes: the factor is about 1.06 for 8 bands and
        // 0.61 for 24.
        s *= 3.0f / std::sqrt(static_cast<float>(bands));
        float r = roar.Run(x) * excitement * 0.8f + rumble.Low(x) * 0.6f * size;
        if (keep) out[i] = (s + r) * swell[i];
    });

    // Voices in it: syllables of many people at once.
    int syllables = static_cast<int>(seconds * (8 + 40 * size));
    // A 10 s bed of size 0.5 gets 280 syllables. They are added after the murmur, so the swell
    // curve does not act on them.
    for (int k = 0; k < syllables; ++k) {
        bool high = rng.Chance(0.4f);
        float p = high ? rng.Range(190.0f, 280.0f) : rng.Range(100.0f, 160.0f);
        p *= 1.0f + 0.3f * excitement;
        const Formants& v0 = kVowels[rng.Below(5)];
        const Formants& v1 = kVowels[rng.Below(5)];
        Buffer s = Syllable(rng, rng.Range(0.1f, 0.28f), p, p * rng.Range(0.85f, 1.2f), v0, v1, 0.2f);
        Mix(out, s, rng.Below(static_cast<int>(n)), rng.Range(0.01f, 0.05f) * (0.6f + excitement), loop);
    }
    return out;
}

Buffer Applause(Rng& rng, double seconds, float density, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    // A handful of claps, struck again and again at random.
    std::array<Buffer, 16> claps;
    // Each clap is rendered once with its own filter and decay. Its 30 ms length is over four
    // times the longest decay constant, 7 ms. No running filter spans the bed, so Passes is not
    // needed here.
    for (Buffer& c : claps) {
        Biquad bp;
        bp.Bandpass(rng.Range(900.0f, 2600.0f), rng.Range(0.8f, 1.6f));
        float tau = rng.Range(0.003f, 0.007f);
        c.resize(Samples(0.03));
        for (size_t i = 0; i < c.size(); ++i) c[i] = bp.Run(rng.Bipolar()) * Decay(Time(i), tau) * 3.0f;
    }
    // density is in claps per second; the fraction is dropped, so a product below 1 leaves the bed
    // silent.
    int count = static_cast<int>(seconds * density);
    for (int k = 0; k < count; ++k)
        Mix(out, claps[static_cast<size_t>(rng.Below(16))], rng.Below(static_cast<int>(n)), rng.Range(0.2f, 1.0f), loop);
    return out;
}

Buffer Cheers(Rng& rng, double seconds, float count, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    int whoops = static_cast<int>(seconds * count);
    for (int k = 0; k < whoops; ++k) {
        double len = rng.Range(0.45f, 1.1f);
        size_t m = Samples(len);
        float p0 = rng.Chance(0.5f) ? rng.Range(260.0f, 420.0f) : rng.Range(160.0f, 240.0f);
        std::vector<float> pitch(m);
        for (size_t i = 0; i < m; ++i) {
            float k2 = static_cast<float>(i) / static_cast<float>(m);
            // The pitch rises by 35 percent and is back at p0 after 62.5 percent of the whoop,
            // where the min holds it for the rest. A 300 Hz whoop peaks at 405 Hz, a little under
            // a third of the way in.
            pitch[i] = p0 * (1.0f + 0.35f * std::sin(kPi * std::min(1.0f, k2 * 1.6f)));
        }
        // The voice opens on a or o and closes towards u.
        const Formants& v0 = kVowels[rng.Chance(0.5f) ? 0 : 4];
        Buffer w = Voiced(rng, pitch, v0, kVowels[2], 0.25f);
        Envelope(w, 0.08, 0.25);
        Mix(out, w, rng.Below(static_cast<int>(n)), rng.Range(0.05f, 0.15f), loop);
    }
    // There is one whistle to about four whoops: 10 s with a count of 2 gives 20 whoops and 5
    // whistles.
    int whistles = static_cast<int>(seconds * count * 0.25f);
    for (int k = 0; k < whistles; ++k) {
        float f = rng.Range(2000.0f, 3000.0f);
        Buffer w = Chirp(f, f * rng.Range(1.05f, 1.3f), rng.Range(0.3f, 0.8f), rng.Range(0.05f, 0.15f));
        Mix(out, w, rng.Below(static_cast<int>(n)), 1.0f, loop);
    }
    return out;
}

Buffer Rain(Rng& rng, double seconds, float heaviness, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    Buffer noise = WhiteNoise(rng, n);
    Biquad hp, lp;
    hp.Highpass(700.0f, 0.7f);
    // Heavier rain opens the top from 3500 towards 8000 Hz and brings in the low band, which is
    // absent at zero heaviness.
    lp.Lowpass(3500.0f + 4500.0f * heaviness, 0.7f);
    OnePole low;
    low.Lowpass(500.0f);
    Passes(n, loop, [&](size_t i, bool keep) {
        float x = noise[i];
        float y = lp.Run(hp.Run(x)) * (0.25f + 0.45f * heaviness) + low.Low(x) * 0.7f * heaviness;
        if (keep) out[i] = y;
    });
    int drops = static_cast<int>(seconds * (35 + 260 * heaviness));
    for (int k = 0; k < drops; ++k) {
        float f = rng.Range(1800.0f, 5000.0f);
        Buffer d = Chirp(f, f * 0.6f, rng.Range(0.008f, 0.025f), rng.Range(0.08f, 0.35f));
        // A chirp's first sample is zero because of its half sine, so this offset turns the very
        // first sample into the tick of the drop's impact.
        d[0] += rng.Range(0.1f, 0.3f);
        Mix(out, d, rng.Below(static_cast<int>(n)), 1.0f, loop);
    }
    return out;
}

Buffer CicadaChorus(Rng& rng, double seconds, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    int count = 4;
    for (int c = 0; c < count; ++c) {
        // The tone and the pulse both need whole cycles in the loop; otherwise the oscillators
        // would come out of the first pass at a different phase and click at the seam.
        float f = LoopRate(rng.Range(3600.0f, 5000.0f), seconds, loop);
        float pulse = LoopRate(rng.Range(110.0f, 170.0f), seconds, loop);
        Buffer swell = RandomCurve(rng, n, 0.6f, 0.2f, 1.0f, loop);
        Buffer noise = WhiteNoise(rng, n);
        Biquad bp;
        bp.Bandpass(f, 6.0f);
        Osc tone(Wave::Sine, f), am(Wave::Sine, pulse);
        float gain = rng.Range(0.4f, 1.0f);
        Buffer one(n);
        Passes(n, loop, [&](size_t i, bool keep) {
            float a = am.Next(pulse);
            // The fourth power narrows the pulses, taking 0.7 down to 0.24. It also removes the
            // sign, so each cycle of the modulator gives two bursts and a pulse of 110 Hz is heard
            // as 220 a second.
            a = a * a;
            a = a * a;
            float y = (0.6f * tone.Next(f) + 2.0f * bp.Run(noise[i])) * a;
            if (keep) one[i] = y * swell[i] * gain;
        });
        // The layer is as long as the bed and starts at 0, so nothing crosses the seam and no loop
        // flag is passed.
        Mix(out, one, 0);
    }
    return out;
}

Buffer CricketChorus(Rng& rng, double seconds, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    for (int c = 0; c < 6; ++c) {
        float f = rng.Range(3800.0f, 5200.0f);
        double period = rng.Range(0.45f, 0.8f);
        // A 0.7 s period in a 10 s loop fits 14.3 times, so it becomes 10 / 14 = 0.714 s and the
        // gap across the seam equals the others.
        if (loop) period = seconds / std::max(1.0, std::round(seconds / period));
        float gain = rng.Range(0.25f, 1.0f);
        double start = rng.Range(0.0f, static_cast<float>(period));
        Buffer chirp;
        // Three 18 ms pulses start 36 ms apart, making a chirp of 90 ms.
        for (int p = 0; p < 3; ++p) Mix(chirp, Chirp(f, f * 0.98f, 0.018, 1.0f), static_cast<long>(Samples(0.036 * p)));
        // A one-shot starts no chirp in its last 0.15 s, which leaves room for the whole 90 ms. A
        // loop runs to the end, since the last chirp may cross the seam.
        for (double t = start; t < seconds + (loop ? 0.0 : -0.15); t += period)
            Mix(out, chirp, static_cast<long>(Samples(t)), gain, loop);
    }
    return out;
}

Buffer BirdChorus(Rng& rng, double seconds, bool loop) {
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    // These are the styles for the chorus; the bush warbler, dove and shrike are left out. The
    // Below(5) in the loop must match the number of entries.
    static const int styles[] = {0, 1, 3, 5, 6};
    int songs = static_cast<int>(seconds * 0.9);
    for (int k = 0; k < songs; ++k) {
        Buffer s = SongBird(rng, styles[rng.Below(5)]);
        Mix(out, s, rng.Below(static_cast<int>(n)), rng.Range(0.25f, 0.7f), loop);
    }
    return out;
}

// ---- Calls ---------------------------------------------------------------------------------

Buffer SongBird(Rng& rng, int style) {
    Buffer out;
    double t = 0.0;
    // Places a note at the cursor and moves on by the note's length plus the gap, so gap is the
    // silence after a note and not the distance between starts.
    auto add = [&](const Buffer& b, double gap) {
        Mix(out, b, static_cast<long>(Samples(t)));
        t += static_cast<double>(b.size()) / kRate + gap;
    };
    switch (style) {
        case 0: {  // sparrow: a few falling chirps
            int count = 3 + rng.Below(4);
            for (int k = 0; k < count; ++k) {
                float f = rng.Range(3800.0f, 4800.0f);
                add(Chirp(f, f * 0.7f, rng.Range(0.04f, 0.065f), rng.Range(0.6f, 1.0f), Wave::Soft), rng.Range(0.05f, 0.09f));
            }
            break;
        }
        case 1: {  // a fast trill
            float f = rng.Range(4000.0f, 5000.0f);
            int count = 12 + rng.Below(9);
            // Odd notes fall to f from 15 percent above it and even ones stay flat. With an 18 ms
            // note and a 10 ms gap the trill runs at one note per 28 ms.
            for (int k = 0; k < count; ++k) add(Chirp(k % 2 ? f * 1.15f : f, f, 0.018, 0.8f), 0.01);
            break;
        }
        case 2: {  // bush warbler: a long whistle, then a quick three-note call
            add(Chirp(1000.0f, 1180.0f, 0.75, 0.8f, Wave::Soft), 0.12);
            add(Chirp(1700.0f, 2300.0f, 0.09, 0.9f), 0.035);
            add(Chirp(2400.0f, 1900.0f, 0.07, 0.9f), 0.035);
            add(Chirp(2100.0f, 2600.0f, 0.24, 1.0f), 0.0);
            break;
        }
        case 3: {  // lark: a long warble
            size_t m = Samples(1.6);
            Buffer pitch = RandomCurve(rng, m, 22.0f, 2600.0f, 4800.0f, false);
            Buffer amp = RandomCurve(rng, m, 28.0f, 0.0f, 1.0f, false);
            Buffer b(m);
            Osc osc(Wave::Sine, 4800.0f);
            // Squaring the level curve pinches the steady warble into separate notes.
            for (size_t i = 0; i < m; ++i) b[i] = osc.Next(pitch[i]) * amp[i] * amp[i];
            Envelope(b, 0.05, 0.1);
            add(b, 0.0);
            break;
        }
        case 4: {  // dove: soft low coos
            const float notes[][2] = {{520, 0.25f}, {520, 0.2f}, {0, 0.15f}, {480, 0.15f}, {560, 0.38f}};
            for (auto& nt : notes) {
                // A frequency of zero marks a rest: only the cursor moves, and no tone is asked
                // for at 0 Hz.
                if (nt[0] == 0) {
                    t += nt[1];
                    continue;
                }
                Buffer b = Sustained(Wave::Soft, nt[0], nt[1], 0.8f, Adsr{0.05f, 0.05f, 0.9f, 0.08f});
                add(b, 0.05);
            }
            break;
        }
        case 5: {  // tit: high thin calls in pairs
            int pairs = 2 + rng.Below(3);
            for (int k = 0; k < pairs; ++k) {
                add(Chirp(5600.0f, 5400.0f, 0.06, 0.6f), 0.02);
                add(Chirp(4300.0f, 4100.0f, 0.08, 0.7f), 0.12);
            }
            break;
        }
        case 6: {  // swallow: a twitter
            int count = 8 + rng.Below(7);
            for (int k = 0; k < count; ++k) {
                float f = rng.Range(2800.0f, 4500.0f);
                add(Chirp(f, f * rng.Range(0.75f, 1.3f), rng.Range(0.025f, 0.04f), rng.Range(0.5f, 1.0f)), rng.Range(0.015f, 0.03f));
            }
            break;
        }
        default: {  // shrike: harsh repeated cries
            int count = 3 + rng.Below(3);
            for (int k = 0; k < count; ++k) {
                Buffer b = Chirp(2300.0f, 1800.0f, 0.11, 0.6f, Wave::Saw);
                // The filter is made anew for each cry, so none rings on from the one before.
                Biquad bp;
                bp.Bandpass(2100.0f, 1.5f);
                for (float& v : b) v = bp.Run(v) * 2.0f;
                add(b, 0.08);
            }
            break;
        }
    }
    EdgeFades(out, 0.003, 0.01);
    return out;
}

Buffer Cicada(Rng& rng, bool evening) {
    Buffer out;
    if (!evening) {
        // "miin miin miin ... mi-i-i"
        double t = 0.0;
        // Six cries of 0.34 s start 0.38 s apart, leaving 40 ms between them. Each is 100 Hz
        // higher than the last, from 3200 to 3700, and the tail takes over at 3800 before falling.
        for (int k = 0; k < 6; ++k) {
            float f = 3200.0f + 100.0f * static_cast<float>(k);
            size_t m = Samples(0.34);
            Buffer b(m);
            Osc tone(Wave::Sine, f), am(Wave::Sine, 130.0f);
            for (size_t i = 0; i < m; ++i) {
                float a = am.Next(130.0f);
                // The squared modulator gives two pulses per cycle, so 130 Hz buzzes at 260 a
                // second.
                b[i] = tone.Next(f * (1.0f + 0.08f * Time(i))) * a * a * std::sin(kPi * static_cast<float>(i) / static_cast<float>(m));
            }
            Mix(out, b, static_cast<long>(Samples(t)));
            t += 0.38;
        }
        Buffer tail = Chirp(3800.0f, 2600.0f, 0.9, 0.7f);
        Mix(out, tail, static_cast<long>(Samples(t)));
    } else {
        // "kana-kana-kana", falling and slowing
        double t = 0.0;
        // Over eleven notes the pitch drops from 4600 to 4048 Hz, the length grows from 0.1 to
        // 0.16 s and the level falls to 0.4. The level reaches zero near k = 17, so more notes
        // need a gentler slope.
        for (int k = 0; k < 11; ++k) {
            float f = 4600.0f * (1.0f - 0.012f * static_cast<float>(k));
            double len = 0.1 + 0.006 * k;
            size_t m = Samples(len);
            Buffer b(m);
            Osc tone(Wave::Sine, f), am(Wave::Sine, 55.0f);
            for (size_t i = 0; i < m; ++i) {
                float a = 0.5f + 0.5f * am.Next(55.0f);
                b[i] = tone.Next(f * (1.0f - 0.1f * Time(i) / static_cast<float>(len))) * a *
                       std::sin(kPi * static_cast<float>(i) / static_cast<float>(m)) * (1.0f - 0.06f * static_cast<float>(k));
            }
            Mix(out, b, static_cast<long>(Samples(t)));
            t += len + 0.045;
        }
    }
    Biquad bp;
    // The noise is drawn only now because it takes its length from the finished song.
    Buffer noise = WhiteNoise(rng, out.size());
    bp.Bandpass(4000.0f, 3.0f);
    // The hiss is scaled by the size of the signal itself, so it roughens the cries and leaves the
    // gaps between them silent. It must therefore follow all the mixing.
    for (size_t i = 0; i < out.size(); ++i) out[i] += 0.3f * bp.Run(noise[i]) * std::fabs(out[i]);
    EdgeFades(out, 0.01, 0.05);
    return out;
}

Buffer Crickets(Rng& rng, bool bell) {
    if (!bell) {
        Buffer b = CricketChorus(rng, 2.2, false);
        EdgeFades(b, 0.05, 0.2);
        return b;
    }
    // A bell cricket: "riiin" three times.
    Buffer out;
    // Three rings of 0.45 s start every 0.75 s. The 45 Hz tremolo moves between 0.1 and 1, so a
    // ring shimmers without breaking up.
    for (int k = 0; k < 3; ++k) {
        size_t m = Samples(0.45);
        Buffer b(m);
        Osc tone(Wave::Sine, 4600.0f), am(Wave::Sine, 45.0f);
        for (size_t i = 0; i < m; ++i) {
            float a = 0.55f + 0.45f * am.Next(45.0f);
            b[i] = tone.Next(4600.0f) * a * std::sin(kPi * static_cast<float>(i) / static_cast<float>(m));
        }
        Mix(out, b, static_cast<long>(Samples(0.75 * k)));
    }
    return out;
}

Buffer Frogs(Rng& rng) {
    Buffer out;
    // Each frog has its own pitch and cursor, so a frog's croaks follow one another while the
    // three frogs overlap.
    for (int frog = 0; frog < 3; ++frog) {
        float p = rng.Range(170.0f, 260.0f);
        double t = rng.Range(0.0f, 0.3f);
        int croaks = 3 + rng.Below(3);
        for (int c = 0; c < croaks; ++c) {
            double len = rng.Range(0.2f, 0.32f);
            size_t m = Samples(len);
            Buffer b = Voiced(rng, PitchCurve(m, p, p * 0.95f), Formants{600, 1300, 2400}, Formants{550, 1200, 2300}, 0.15f);
            float rate = rng.Range(24.0f, 34.0f);
            Osc gate(Wave::Sine, rate);
            for (size_t i = 0; i < m; ++i) {
                // Dropping the negative half silences half of each cycle and the square sharpens
                // what remains. At 30 Hz this gives a burst of some 17 ms in every 33 ms.
                float g = std::max(0.0f, gate.Next(rate));
                b[i] *= g * g;
            }
            Envelope(b, 0.01, 0.03);
            Mix(out, b, static_cast<long>(Samples(t)), rng.Range(0.5f, 1.0f));
            t += len + rng.Range(0.1f, 0.3f);
        }
    }
    return out;
}

Buffer Bee(Rng& rng) {
    size_t n = Samples(2.0);
    Buffer b(n);
    Osc osc(Wave::Saw, 240.0f);
    Buffer jitter = RandomCurve(rng, n, 12.0f, 0.97f, 1.03f, false);
    OnePole lp;
    lp.Lowpass(2500.0f);
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        // The pitch slides from 5 percent above to 5 percent below, about 236 to 214 Hz before
        // jitter, and passes the middle just as the loudness peaks, like something flying by.
        float doppler = 1.0f + 0.05f * std::cos(kPi * k);
        // The bell curve peaks at 1 halfway and is about 0.08 at the ends.
        float amp = std::exp(-std::pow((k - 0.5f) * 3.2f, 2.0f));
        b[i] = lp.Low(osc.Next(225.0f * doppler * jitter[i])) * amp;
    }
    return b;
}

Buffer Thunder(Rng& rng) {
    size_t n = Samples(3.2);
    Buffer b(n);
    Buffer noise = WhiteNoise(rng, n);
    Buffer cut = RandomCurve(rng, n, 3.0f, 90.0f, 320.0f, false);
    Buffer rumble = RandomCurve(rng, n, 4.0f, 0.3f, 1.0f, false);
    Biquad lp;
    for (size_t i = 0; i < n; ++i) {
        if (i % 32 == 0) lp.Lowpass(cut[i], 0.7f);
        float t = Time(i);
        // The level climbs for 0.5 s and then decays. The max holds the decay at its start during
        // the climb, so the two parts join without a step.
        float env = std::min(1.0f, t / 0.5f) * Decay(std::max(0.0f, t - 0.5f), 1.1f);
        b[i] = lp.Run(noise[i]) * env * rumble[i];
    }
    return b;
}

Buffer Crow(Rng& rng, int caws) {
    Buffer out;
    // The caws start 0.4 s apart and last at most 0.32 s, so they never overlap. Each is a tenth
    // weaker than the last, which would reach zero at the eleventh; keep caws at ten or fewer.
    for (int k = 0; k < caws; ++k) {
        Buffer c = Syllable(rng, rng.Range(0.24f, 0.32f), rng.Range(560.0f, 640.0f), 500.0f, Formants{1000, 1600, 2700},
                            Formants{850, 1450, 2550}, 0.35f);
        Mix(out, c, static_cast<long>(Samples(0.4 * k)), 1.0f - 0.1f * static_cast<float>(k));
    }
    return out;
}

Buffer Geese(Rng& rng) {
    Buffer out;
    for (int bird = 0; bird < 3; ++bird) {
        double t = rng.Range(0.0f, 0.3f);
        float p = rng.Range(330.0f, 420.0f);
        int honks = 3 + rng.Below(3);
        for (int h = 0; h < honks; ++h) {
            Buffer c = Syllable(rng, 0.16, p, p * 0.93f, Formants{750, 1900, 2800}, Formants{700, 1700, 2700}, 0.15f);
            Mix(out, c, static_cast<long>(Samples(t)), rng.Range(0.5f, 1.0f));
            // The shortest step, 0.2 s, is longer than a 0.16 s honk, so a goose never overlaps
            // itself, only the other two.
            t += rng.Range(0.2f, 0.38f);
        }
    }
    return out;
}

// Nothing is drawn from the generator: pitches, lengths and start times are all fixed.
Buffer Owl(Rng&) {
    Buffer out;
    Adsr env{0.08f, 0.1f, 0.8f, 0.15f};
    Mix(out, Sustained(Wave::Soft, 370.0f, 0.45f, 0.9f, env, 0.004f), 0);
    Mix(out, Sustained(Wave::Soft, 350.0f, 0.2f, 0.7f, env), static_cast<long>(Samples(1.0)));
    Mix(out, Sustained(Wave::Soft, 350.0f, 0.35f, 0.8f, env), static_cast<long>(Samples(1.35)));
    return out;
}

Buffer Woodpecker(Rng& rng) {
    // One knock is rendered and reused for every stroke, so the strokes differ only in level.
    Buffer knock(Samples(0.04));
    Osc a(Wave::Sine, 1100.0f), b(Wave::Sine, 2300.0f);
    for (size_t i = 0; i < knock.size(); ++i) {
        float t = Time(i);
        knock[i] = a.Next(1100.0f) * Decay(t, 0.012f) + 0.5f * b.Next(2300.0f) * Decay(t, 0.005f) +
                   (i < 20 ? 0.4f * rng.Bipolar() : 0.0f);
    }
    Buffer out;
    // Strokes are 1/17 s apart, about 59 ms, which leaves a gap after the 40 ms knock. A roll
    // weakens from 1 to 0.55, and the second begins 1.6 s after the first.
    for (int roll = 0; roll < 2; ++roll)
        for (int k = 0; k < 16; ++k)
            Mix(out, knock, static_cast<long>(Samples(roll * 1.6 + k / 17.0)), 1.0f - 0.03f * static_cast<float>(k));
    return out;
}

Buffer Rooster(Rng& rng) {
    const Formants o{550, 900, 2500}, e{500, 1800, 2600};
    Buffer out;
    // The start times are fixed by hand to leave 30 to 40 ms between syllables: the second runs
    // from 0.16 to 0.29 s and the third starts at 0.33 s. Changing a length means moving the later
    // starts.
    Mix(out, Syllable(rng, 0.13, 470, 500, o, o, 0.25f), 0);
    Mix(out, Syllable(rng, 0.13, 640, 680, e, e, 0.25f), static_cast<long>(Samples(0.16)));
    Mix(out, Syllable(rng, 0.16, 760, 800, o, o, 0.25f), static_cast<long>(Samples(0.33)));
    Mix(out, Syllable(rng, 0.75, 740, 540, o, Formants{450, 800, 2400}, 0.3f), static_cast<long>(Samples(0.52)));
    return out;
}

Buffer SnowSlide(Rng& rng) {
    size_t n = Samples(1.3);
    Buffer b(n, 0.0f);
    Buffer noise = WhiteNoise(rng, n);
    OnePole lp;
    lp.Lowpass(2500.0f);
    for (size_t i = 0; i < n; ++i) {
        float t = Time(i);
        // A quarter sine reaches 1 at 0.6 s, where the decay takes over from its start, so the
        // level has no jump.
        float env = t < 0.6f ? std::sin(kPi * t / 1.2f) : Decay(t - 0.6f, 0.1f);
        b[i] = lp.Low(noise[i]) * env * 0.5f;
    }
    Osc thump(Wave::Sine, 70.0f);
    OnePole dull;
    dull.Lowpass(300.0f);
    // The landing begins 50 ms after the slide has peaked. Its decay is timed from here, and its
    // filter starts here too, on the same noise.
    size_t at = Samples(0.65);
    for (size_t i = at; i < n; ++i) {
        float t = Time(i - at);
        b[i] += (thump.Next(70.0f) * 0.8f + 2.0f * dull.Low(noise[i])) * Decay(t, 0.12f);
    }
    return b;
}

// ---- Horses --------------------------------------------------------------------------------

Buffer Neigh(Rng& rng, int style, float distance) {
    static const float peaks[] = {1000.0f, 850.0f, 1300.0f, 1050.0f, 650.0f};
    static const float lengths[] = {1.1f, 0.6f, 1.0f, 1.6f, 0.8f};
    // Clamping keeps the style inside both tables, which must stay the same length.
    style = std::clamp(style, 0, 4);
    float peak = peaks[style] * rng.Range(0.93f, 1.07f);
    float len = lengths[style] * rng.Range(0.9f, 1.1f);
    size_t m = Samples(len);
    std::vector<float> pitch(m);
    Buffer wobble(m);
    float rate = rng.Range(11.0f, 15.0f);
    Osc vib(Wave::Sine, rate);
    for (size_t i = 0; i < m; ++i) {
        float t = Time(i);
        float base;
        if (t < 0.12f) {
            base = 350.0f + (peak - 350.0f) * (t / 0.12f);
        } else {
            // From 0.12 s on, the pitch falls in a straight line to 280 Hz at the end. With a peak
            // of 1000 and a length of 1.1 s it is 640 Hz at 0.61 s. The shortest possible length
            // is 0.54 s, so the divisor stays positive.
            float k = (t - 0.12f) / (len - 0.12f);
            base = peak * (1.0f - k) + 280.0f * k;
        }
        float v = vib.Next(rate);
        float depth = t < 0.12f ? 0.0f : 0.11f;
        pitch[i] = base * (1.0f + depth * v);
        // The loudness follows the same oscillator as the vibrato, from 0.55 at its lowest pitch
        // to 1 at its highest. Neither acts during the rise.
        wobble[i] = 1.0f - (t < 0.12f ? 0.0f : 0.45f) * (0.5f - 0.5f * v);
    }
    Buffer b = Voiced(rng, pitch, Formants{950, 1700, 3000}, Formants{700, 1300, 2600}, 0.25f);
    for (size_t i = 0; i < m; ++i) b[i] *= wobble[i];
    Envelope(b, 0.03, 0.25);
    // The nicker starts 0.1 s before the end and extends the sound. It is added after the envelope
    // so the release does not fade it, and before the distance step so it is muffled along with
    // the rest.
    if (style == 0 || style == 3) Mix(b, Nicker(rng, 0.5f), static_cast<long>(m - Samples(0.1)));
    if (distance > 0.0f) {
        OnePole lp;
        // A distance of 1 brings the cutoff from 3000 down to 800 Hz. It would reach zero at about
        // 1.36, so distance has to stay below that.
        lp.Lowpass(3000.0f - 2200.0f * distance);
        for (float& v : b) v = lp.Low(v);
        Reverb(b, 0.3f + 0.4f * distance, 1.5f, false);
    }
    return b;
}

Buffer Nicker(Rng& rng, float level) {
    size_t m = Samples(rng.Range(0.6f, 0.8f));
    Buffer b = Voiced(rng, PitchCurve(m, rng.Range(120.0f, 140.0f), 105.0f), Formants{450, 850, 2400},
                      Formants{420, 800, 2300}, 0.35f);
    float rate = rng.Range(10.0f, 13.0f);
    Osc gate(Wave::Sine, rate);
    for (size_t i = 0; i < m; ++i) {
        // The gate is shifted to run from 0 to 1 before squaring, so it gives one burst per cycle,
        // 10 to 13 a second.
        float g = 0.5f + 0.5f * gate.Next(rate);
        b[i] *= g * g * level;
    }
    Envelope(b, 0.03, 0.15);
    return b;
}

Buffer Snort(Rng& rng, bool blow) {
    double len = blow ? 0.9 : 0.45;
    size_t m = Samples(len);
    Buffer b(m);
    Biquad bp;
    bp.Bandpass(rng.Range(550.0f, 850.0f), 1.2f);
    OnePole lp;
    lp.Lowpass(blow ? 1200.0f : 3000.0f);
    float rate = rng.Range(26.0f, 34.0f);
    Osc flutter(Wave::Sine, rate);
    for (size_t i = 0; i < m; ++i) {
        float t = Time(i);
        // The breath opens in 8 ms and then decays, more slowly for a blow. As the attack is
        // already here, the edge fade below is given no fade-in.
        float env = t < 0.008f ? t / 0.008f : Decay(t - 0.008f, blow ? 0.3f : 0.11f);
        float f = 0.6f + 0.4f * flutter.Next(rate);
        // One draw is kept in x so that both filters hear the same noise; a second draw would make
        // them unrelated.
        float x = rng.Bipolar();
        b[i] = (2.5f * bp.Run(x) + 0.6f * lp.Low(x)) * env * f;
    }
    EdgeFades(b, 0.0, 0.05);
    return b;
}

Buffer HoofHit(Rng& rng, bool dirt, int going, float velocity) {
    size_t m = Samples(0.16);
    Buffer b(m, 0.0f);
    float soft = static_cast<float>(going) / 2.0f;  // 0 firm .. 1 heavy
    float bodyHz = rng.Range(75.0f, 110.0f);
    Osc body(Wave::Sine, bodyHz);
    Biquad knock;
    knock.Bandpass(dirt ? rng.Range(600.0f, 900.0f) : rng.Range(300.0f, 450.0f), dirt ? 0.8f : 1.0f);
    OnePole dull;
    // Going changes this cutoff only off the dirt, from 1400 Hz when firm to 900 when heavy, as
    // the subtraction belongs to the second branch alone.
    dull.Lowpass(dirt ? 2500.0f : 1400.0f - 500.0f * soft);
    float knockTau = (dirt ? 0.01f : 0.013f) * (1.0f + 0.5f * soft);
    Biquad grit;
    grit.Highpass(2800.0f, 0.7f);
    OnePole splat;
    splat.Lowpass(600.0f);
    for (size_t i = 0; i < m; ++i) {
        float t = Time(i);
        float x = rng.Bipolar();
        float v = 0.8f * body.Next(bodyHz) * Decay(t, dirt ? 0.018f : 0.025f);
        v += 2.2f * dull.Low(knock.Run(x)) * Decay(t, knockTau);
        if (dirt) {
            // Kicked-up grit, and mud on a heavy track.
            float debris = t > 0.01f ? Decay(t - 0.01f, 0.03f + 0.03f * soft) : 0.0f;
            // The grit waits 10 ms after the impact. About three samples in ten pass at full level
            // and the others at a fifth, which breaks the hiss into grains. The splat in the next
            // step vanishes on firm going, where soft is 0.
            v += 0.25f * grit.Run(x) * debris * (rng.Chance(0.3f) ? 1.0f : 0.2f);
            v += 1.2f * soft * splat.Low(x) * Decay(t, 0.035f);
        }
        b[i] = v * velocity;
    }
    // The decays start at full strength, so a fade over the first 12 samples softens the edge.
    FadeIn(b, 12);
    return b;
}

Buffer Hooves(Rng& rng, double seconds, int horses, int gait, bool dirt, int going, bool loop) {
    // Beats are fractions of the period, one per footfall, so stretching the period keeps the
    // rhythm.
    struct Gait {
        double period;
        std::vector<double> beats;
        float velocity;
    };
    // With a 0.7 s period, the beats at 0 and 0.015 land 10.5 ms apart and are heard almost as
    // one.
    static const Gait gaits[] = {
        {1.1, {0.0, 0.25, 0.5, 0.75}, 0.55f},
        {0.7, {0.0, 0.015, 0.5, 0.515}, 0.7f},
        {0.62, {0.0, 0.16, 0.3}, 0.85f},
        {0.44, {0.0, 0.09, 0.24, 0.33}, 1.0f},
    };
    const Gait& g = gaits[std::clamp(gait, 0, 3)];
    size_t n = Samples(seconds);
    Buffer out(n, 0.0f);
    // A set of struck hooves to draw from.
    std::vector<Buffer> hits;
    // The hits are rendered at full velocity, and gait, horse and chance scale them when they are
    // mixed. Twelve must agree with the Below(12) that picks one.
    for (int k = 0; k < 12; ++k) hits.push_back(HoofHit(rng, dirt, going, 1.0f));
    for (int h = 0; h < horses; ++h) {
        double period = g.period * rng.Range(0.95f, 1.05f);
        // For a 10 s loop a period of 0.45 s becomes 10 / 22 = 0.4545 s, so the stride stays even
        // across the seam.
        if (loop) period = seconds / std::max(1.0, std::round(seconds / period));
        double phase = rng.Range(0.0f, static_cast<float>(period));
        // The first horse is at full level and the others sound further off.
        float near = h == 0 ? 1.0f : rng.Range(0.3f, 0.9f);
        // A loop holds whole strides; a one-shot starts mid-stride.
        long strides = static_cast<long>(std::round(seconds / period)) + (loop ? 0 : 1);
        for (long j = 0; j < strides; ++j) {
            // A one-shot begins one period before the phase, so the time ahead of the first full
            // stride is filled with the end of an earlier one.
            double t = phase + (static_cast<double>(j) - (loop ? 0.0 : 1.0)) * period;
            for (double beat : g.beats) {
                double at = t + beat * period + rng.Range(-0.004f, 0.004f);
                // Beats of those partial strides that fall outside the one-shot are skipped. In a
                // loop none may be skipped, or a stride would lose a footfall.
                if (!loop && (at < 0.0 || at >= seconds)) continue;
                // In a loop the random shift can put a beat slightly before zero, and late beats
                // can lie beyond the end; floor rounds both the same way, where a cast alone would
                // round negatives up.
                long pos = static_cast<long>(std::floor(at * kRate));
                Mix(out, hits[static_cast<size_t>(rng.Below(12))], pos, g.velocity * near * rng.Range(0.7f, 1.0f), loop);
            }
        }
    }
    // Many horses together also rumble the ground.
    if (gait >= 2 && horses > 3) {
        Buffer noise = WhiteNoise(rng, n);
        OnePole lp;
        lp.Lowpass(180.0f);
        // The rumble grows with the square root of the number of horses: four give 0.16, and nine
        // at the fastest gait give 0.36.
        float level = 0.08f * std::sqrt(static_cast<float>(horses)) * (gait == 3 ? 1.5f : 1.0f);
        Passes(n, loop, [&](size_t i, bool keep) {
            float y = lp.Low(noise[i]) * level;
            // This adds to the hoofbeats already in out, so the run-in pass must not write, or a
            // loop would get the rumble twice.
            if (keep) out[i] += y;
        });
    }
    return out;
}

// ---- People --------------------------------------------------------------------------------

Buffer Chant(Rng& rng, int syllables, float pitch) {
    Buffer out;
    double t = 0.0;
    // t marks where the next sound starts. Draws 0 and 3 add no consonant, so about half the
    // syllables begin straight on the vowel.
    for (int k = 0; k < syllables; ++k) {
        bool last = k == syllables - 1;
        int consonant = rng.Below(4);
        if (consonant == 1) {  // s
            Buffer s(Samples(0.045));
            Biquad hp;
            hp.Highpass(4500.0f, 0.7f);
            for (size_t i = 0; i < s.size(); ++i) s[i] = hp.Run(rng.Bipolar()) * 0.25f * std::sin(kPi * static_cast<float>(i) / static_cast<float>(s.size()));
            Mix(out, s, static_cast<long>(Samples(t)));
            // The cursor moves 5 ms less than the length of the s, so the vowel starts under its
            // tail.
            t += 0.04;
        } else if (consonant == 2) {  // a stop
            // A stop is 20 ms of silence and then a 12 ms burst, which the vowel overlaps by 2 ms.
            t += 0.02;
            Buffer s(Samples(0.012));
            for (size_t i = 0; i < s.size(); ++i) s[i] = rng.Bipolar() * 0.3f * Decay(Time(i), 0.003f);
            Mix(out, s, static_cast<long>(Samples(t)));
            t += 0.01;
        }
        double len = last ? 0.32 : rng.Range(0.075f, 0.12f);
        float stress = (k % 3 == 0) ? 1.12f : 1.0f;
        // Every third syllable is stressed by pitch. The last one starts higher, falls further and
        // lasts longer: at a pitch of 200 and without stress it goes from 230 down to 170.
        float p0 = pitch * stress * (last ? 1.15f : 1.0f);
        float p1 = last ? pitch * 0.85f : p0 * 0.96f;
        const Formants& v = kVowels[rng.Below(5)];
        Mix(out, Syllable(rng, len, p0, p1, v, v, 0.15f), static_cast<long>(Samples(t)));
        // The next sound starts before this one has ended, 92 ms into a 100 ms syllable, so the
        // chant runs together.
        t += len * 0.92;
    }
    return out;
}

}  // namespace synth
