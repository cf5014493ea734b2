// Sound ids 22..138: what each is for decides what it is made of. The button sounds are
// short clicks and chimes; the jingles and announcement fanfares are small scores; the sale
// has its bells, gavel, room and auctioneer; the farm has a bed and calls for every season;
// the race has its hooves, crowds, gate bell and rain. Loops run seamlessly into their start.
#include <algorithm>
#include <cmath>

#include "nature.h"
#include "score.h"
#include "sounds.h"

using namespace synth;

namespace {

// Loop lengths are whole numbers of samples' worth of seconds, so periodic parts close up.
constexpr double kBedSeconds = 6.0;
constexpr double kHoofSeconds = 4.0;

Sound Finish(Buffer b, float peak, bool loop) {
    RemoveDc(b, loop);
    Normalize(b, peak);
    if (!loop) {
        TrimTail(b, 0.004f);
        EdgeFades(b, 0.001, 0.0);
    }
    return {std::move(b), loop};
}

// ---- Interface sounds ----

Buffer Click(Rng& rng, float hz, double seconds, float noise) {
    size_t n = Samples(seconds);
    Buffer b(n);
    Osc tone(Wave::Sine, hz), overtone(Wave::Sine, hz * 2.9f);
    Biquad bp;
    bp.Bandpass(hz * 2.0f, 1.2f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] = tone.Next(hz) * Decay(t, 0.012f) + 0.4f * overtone.Next(hz * 2.9f) * Decay(t, 0.005f) +
               noise * bp.Run(rng.Bipolar()) * Decay(t, 0.002f) * 3.0f;
    }
    return b;
}

Buffer Whoosh(Rng& rng, double seconds, float f0, float f1) {
    size_t n = Samples(seconds);
    Buffer b(n);
    Biquad bp;
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        if (i % 16 == 0) bp.Bandpass(f0 * std::pow(f1 / f0, k), 1.4f);
        float env = std::sin(kPi * std::pow(k, 0.7f));
        b[i] = bp.Run(rng.Bipolar()) * env * env;
    }
    return b;
}

// A quick run of notes ending in a held chord, on mallets, bells and harp.
Buffer Jingle(Rng& rng, const std::vector<Note>& run, const std::vector<int>& chord, double chordBeat, double spb) {
    Buffer out(Samples(chordBeat * spb + 2.0), 0.0f);
    PlayPart(out, Instrument::Marimba, run, spb, 0.55f, false, rng);
    std::vector<Note> bright = run;
    for (Note& n : bright) n.midi += 12;
    PlayPart(out, Instrument::Glockenspiel, bright, spb, 0.25f, false, rng);
    std::vector<Note> held;
    for (int m : chord) held.push_back({chordBeat, 1.0, m, 0.7f});
    PlayPart(out, Instrument::Marimba, held, spb, 0.3f, false, rng);
    PlayPart(out, Instrument::Glockenspiel, {{chordBeat, 1.0, chord.back() + 12, 0.6f}}, spb, 0.3f, false, rng);
    Reverb(out, 0.15f, 0.7f, false);
    TrimTail(out, 0.02f);
    return out;
}

Buffer BrassCall(Rng& rng, const std::vector<Note>& lead, const std::vector<Note>& harmony, double spb) {
    Buffer out;
    PlayPart(out, Instrument::Trumpet, lead, spb, 0.55f, false, rng);
    PlayPart(out, Instrument::Trumpet, harmony, spb, 0.35f, false, rng);
    std::vector<Note> low;
    for (const Note& n : harmony) low.push_back({n.beat, n.beats, n.midi - 12, 0.6f});
    PlayPart(out, Instrument::Trombone, low, spb, 0.35f, false, rng);
    return out;
}

// ---- The sale ----

Buffer Gavel(Rng& rng, float strength) {
    size_t n = Samples(0.35);
    Buffer b(n);
    Osc a(Wave::Sine, 900.0f), c(Wave::Sine, 1900.0f), body(Wave::Sine, 180.0f);
    OnePole lp;
    lp.Lowpass(4000.0f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        b[i] = a.Next(900.0f) * Decay(t, 0.025f) + 0.5f * c.Next(1900.0f) * Decay(t, 0.01f) +
               strength * body.Next(180.0f) * Decay(t, 0.06f) + (i < 60 ? 0.8f * lp.Low(rng.Bipolar()) : 0.0f);
    }
    return b;
}

// The quiet rumble of an indoor room, as a loop.
Buffer RoomTone(Rng& rng, double seconds, float level) {
    size_t n = Samples(seconds);
    Buffer noise = WhiteNoise(rng, n);
    Buffer b(n);
    OnePole lp;
    lp.Lowpass(400.0f);
    for (float v : noise) lp.Low(v);  // settle on the loop first
    for (size_t i = 0; i < n; ++i) b[i] = lp.Low(noise[i]) * level;
    return b;
}

// ---- The race ----

// The starting gate: its bell rings and the gates spring open with a crash of metal.
Buffer GateOpens(Rng& rng) {
    Buffer out(Samples(2.2), 0.0f);
    // Electric bell: a hammer at 22 strokes a second on a small bell, every stroke the same.
    const Buffer stroke = Mallet(1750.0f, 0.12f, 0.5f, true);
    for (double t = 0.0; t < 1.5; t += 1.0 / 22.0) Mix(out, stroke, static_cast<long>(Samples(t)), t < 1.4 ? 1.0f : 0.5f);
    // The clang: inharmonic steel partials and a burst of noise.
    static const float partials[] = {310.0f, 457.0f, 812.0f, 1123.0f, 1570.0f, 2210.0f, 3170.0f};
    size_t at = Samples(0.45);
    size_t n = Samples(1.2);
    Buffer clang(n, 0.0f);
    for (int p = 0; p < 7; ++p) {
        Osc o(Wave::Sine, partials[p]);
        float tau = 0.5f / (1.0f + 0.4f * static_cast<float>(p));
        for (size_t i = 0; i < n; ++i)
            clang[i] += o.Next(partials[p]) * Decay(static_cast<float>(i) / kRate, tau) / (1.0f + 0.3f * static_cast<float>(p));
    }
    Biquad bp;
    bp.Bandpass(1500.0f, 0.5f);
    for (size_t i = 0; i < Samples(0.15); ++i)
        clang[i] += 2.0f * bp.Run(rng.Bipolar()) * Decay(static_cast<float>(i) / kRate, 0.04f);
    Mix(out, clang, static_cast<long>(at), 0.9f);
    // The first strides out of the stalls.
    Buffer rush = Hooves(rng, 1.2, 8, 3, false, 0, false);
    Mix(out, rush, static_cast<long>(at + Samples(0.15)), 0.35f);
    return out;
}

Buffer Swell(Buffer b, double rise, double fall) {
    size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double total = static_cast<double>(n) / kRate;
        float up = static_cast<float>(std::min(1.0, t / rise));
        float down = static_cast<float>(std::min(1.0, (total - t) / fall));
        b[i] *= up * up * std::max(0.0f, down);
    }
    return b;
}

// Sound ids 97..126: hooves by gait, field size, surface and going.
Sound HoofLoop(int id) {
    int kind = id < 112 ? 1 : 2;
    int offset = (id - (kind == 1 ? 97 : 112));
    int group = offset / 5;  // field of up to 7, 8..12, 13 and more
    int within = offset % 5;  // turf firm, turf soft, dirt fast, dirt good, dirt heavy
    bool dirt = within >= 2;
    int going = dirt ? within - 2 : within;
    static const int horses[] = {4, 9, 15};
    Rng rng(0x4F0F0000u + static_cast<uint32_t>(id) * 131u);
    Buffer b = Hooves(rng, kHoofSeconds, horses[group], kind == 1 ? 2 : 3, dirt, dirt ? going : going * 2, true);
    return Finish(std::move(b), 0.6f, true);
}

}  // namespace

Sound MakeEffect(int id) {
    Rng rng(0xEF000000u + static_cast<uint32_t>(id) * 2654435761u);
    switch (id) {
        // ---- Announcements, buttons, jingles ----
        case 22: {  // announcement fanfare, first part: a call that stops on the dominant
            double spb = 60.0 / 120;
            std::vector<Note> lead = {{0, 1.0 / 3, 67}, {1.0 / 3, 1.0 / 3, 67}, {2.0 / 3, 1.0 / 3, 67}, {1, 1.5, 72}, {2.5, 0.5, 71}, {3, 1.2, 74}};
            std::vector<Note> harm = {{1, 1.5, 67}, {2.5, 0.5, 67}, {3, 1.2, 67}};
            return Finish(BrassCall(rng, lead, harm, spb), 0.7f, false);
        }
        case 23: {  // second part: the answer home to the tonic
            double spb = 60.0 / 120;
            std::vector<Note> lead = {{0, 0.5, 76}, {0.5, 0.5, 74}, {1, 0.5, 72}, {1.5, 0.5, 74}, {2, 2.5, 79}};
            std::vector<Note> harm = {{0, 1, 72}, {1, 1, 67}, {2, 2.5, 76}};
            Buffer b = BrassCall(rng, lead, harm, spb);
            Mix(b, Timpani(rng, NoteHz(48), 0.0f, 0.5f, false), static_cast<long>(Samples(2 * spb)), 0.4f);
            Reverb(b, 0.25f, 1.2f, false);
            return Finish(std::move(b), 0.7f, false);
        }
        case 24: {  // climax: a full brass chord with timpani and cymbal
            std::vector<Note> lead = {{0, 3.0, 84}};
            std::vector<Note> harm = {{0, 3.0, 79}, {0, 3.0, 76}};
            Buffer b = BrassCall(rng, lead, harm, 0.5);
            Mix(b, Timpani(rng, NoteHz(48), 0.8f, 0.7f, true), 0, 0.45f);
            Mix(b, Cymbal(rng, 2.5f, 0.7f), 0, 0.6f);
            Reverb(b, 0.3f, 1.3f, false);
            return Finish(std::move(b), 0.72f, false);
        }
        case 25: {  // yes: two notes up
            Buffer b = Mallet(NoteHz(88), 0.35f, 0.9f, false);
            Mix(b, Mallet(NoteHz(93), 0.4f, 1.0f, false), static_cast<long>(Samples(0.07)));
            Mix(b, Mallet(NoteHz(105), 0.5f, 0.4f, true), static_cast<long>(Samples(0.07)), 0.5f);
            return Finish(std::move(b), 0.55f, false);
        }
        case 26: {  // no or cancel: two notes down, softer
            Buffer b = Mallet(NoteHz(74), 0.3f, 0.8f, false);
            Mix(b, Mallet(NoteHz(69), 0.35f, 0.7f, false), static_cast<long>(Samples(0.08)));
            return Finish(std::move(b), 0.45f, false);
        }
        case 27: {  // a notice: a pop and a bright chime
            Buffer b = Chirp(900.0f, 420.0f, 0.05, 1.0f);
            Mix(b, Mallet(NoteHz(96), 0.5f, 0.7f, true), static_cast<long>(Samples(0.03)));
            return Finish(std::move(b), 0.5f, false);
        }
        case 28: {  // start jingle: a bright run up to a chord
            std::vector<Note> run = {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 0.5, 84}};
            return Finish(Jingle(rng, run, {72, 76, 79, 84}, 2.0, 60.0 / 300), 0.6f, false);
        }
        case 29: {  // closing jingle: a cadence settling home
            std::vector<Note> run = {{0, 1, 79}, {1, 1, 77}, {2, 1, 74}, {3, 1, 71}};
            return Finish(Jingle(rng, run, {60, 67, 72, 76}, 4.0, 60.0 / 280), 0.6f, false);
        }
        case 30:  // button click
            return Finish(Click(rng, 1300.0f, 0.06, 1.0f), 0.5f, false);
        case 31:  // a panel sliding
            return Finish(Whoosh(rng, 0.35, 450.0f, 2800.0f), 0.4f, false);
        case 32:  // blip
            return Finish(Chirp(1400.0f, 1100.0f, 0.09, 1.0f, Wave::Soft), 0.4f, false);
        case 33: {  // double tick
            Buffer b = Click(rng, 1600.0f, 0.05, 0.4f);
            Mix(b, Click(rng, 2100.0f, 0.05, 0.4f), static_cast<long>(Samples(0.06)));
            return Finish(std::move(b), 0.4f, false);
        }
        case 34:  // list row and tab tick
            return Finish(Click(rng, 2400.0f, 0.035, 0.5f), 0.38f, false);
        case 35: {  // commemorative picture: a camera's shutter and a sparkle
            Buffer b = Click(rng, 800.0f, 0.04, 2.0f);
            Mix(b, Click(rng, 600.0f, 0.05, 2.0f), static_cast<long>(Samples(0.07)));
            std::vector<Note> sparkle = {{0, 1, 96}, {0.5, 1, 100}, {1, 1, 103}, {1.5, 2, 108}};
            Buffer s;
            PlayPart(s, Instrument::Glockenspiel, sparkle, 0.09, 0.5f, false, rng);
            Mix(b, s, static_cast<long>(Samples(0.16)));
            Reverb(b, 0.25f, 1.0f, false);
            return Finish(std::move(b), 0.55f, false);
        }

        // ---- The sale ----
        case 36: {  // lot opening: a hand bell rung twice
            Buffer b = Bell(NoteHz(88), 1.6f, 0.9f);
            Mix(b, Bell(NoteHz(88), 1.4f, 0.8f), static_cast<long>(Samples(0.32)));
            return Finish(std::move(b), 0.55f, false);
        }
        case 37:  // a single ring of the bell
            return Finish(Bell(NoteHz(86), 1.6f, 0.9f), 0.5f, false);
        case 38: {  // knocked down: the gavel three times, then applause
            Buffer b;
            for (int k = 0; k < 3; ++k) Mix(b, Gavel(rng, 0.6f), static_cast<long>(Samples(0.28 * k)));
            Buffer clap = Swell(Applause(rng, 2.2, 90.0f, false), 0.2, 1.0);
            Mix(b, clap, static_cast<long>(Samples(0.8)), 0.6f);
            Reverb(b, 0.15f, 1.0f, false);
            return Finish(std::move(b), 0.6f, false);
        }
        case 39: {  // the sale catalogue: a quiet room
            Buffer b = Crowd(rng, kBedSeconds, 0.15f, 0.0f, true);
            Scale(b, 0.5f);
            Mix(b, RoomTone(rng, kBedSeconds, 0.3f), 0, 1.0f, true);
            return Finish(std::move(b), 0.3f, true);
        }
        case 40: {  // the sale ring: a busy murmur
            Buffer b = Crowd(rng, kBedSeconds, 0.5f, 0.2f, true);
            return Finish(std::move(b), 0.4f, true);
        }
        case 41: {  // the room's "ooh"
            Buffer b = Cheers(rng, 1.6, 18.0f, false);
            Mix(b, Crowd(rng, 1.6, 0.4f, 0.4f, false), 0, 0.4f);
            return Finish(Swell(std::move(b), 0.4, 0.6), 0.5f, false);
        }
        case 42: case 43: case 44: case 45: case 46: {  // the auctioneer calls a higher price
            Buffer b = Chant(rng, 5 + (id - 42), rng.Range(125.0f, 160.0f));
            Reverb(b, 0.18f, 0.9f, false);
            return Finish(std::move(b), 0.6f, false);
        }
        case 47: {  // the gavel comes down
            Buffer b = Gavel(rng, 1.0f);
            Reverb(b, 0.25f, 1.0f, false);
            return Finish(std::move(b), 0.7f, false);
        }
        case 48: {  // a record price: the room gasps and applauds
            Buffer b = Swell(Crowd(rng, 2.6, 0.6f, 0.9f, false), 0.15, 1.0);
            Mix(b, Swell(Applause(rng, 2.4, 140.0f, false), 0.3, 0.9), static_cast<long>(Samples(0.2)), 0.7f);
            return Finish(std::move(b), 0.6f, false);
        }

        // ---- The farm: a bed for each season on two channels ----
        case 49: {  // spring: breeze and a stream
            Buffer b = Wind(rng, kBedSeconds, 0.2f, 0.0f, true);
            Mix(b, Stream(rng, kBedSeconds, true), 0, 0.8f, true);
            return Finish(std::move(b), 0.3f, true);
        }
        case 50:  // spring: birds
            return Finish(BirdChorus(rng, kBedSeconds, true), 0.3f, true);
        case 51: {  // summer: warm wind in the leaves
            Buffer b = Wind(rng, kBedSeconds, 0.3f, 0.0f, true);
            Mix(b, Leaves(rng, kBedSeconds, 0.5f, true), 0, 0.8f, true);
            return Finish(std::move(b), 0.3f, true);
        }
        case 52:  // summer: cicadas
            return Finish(CicadaChorus(rng, kBedSeconds, true), 0.25f, true);
        case 53: {  // autumn: a cool breeze
            Buffer b = Wind(rng, kBedSeconds, 0.4f, 0.1f, true);
            Mix(b, Leaves(rng, kBedSeconds, 0.3f, true), 0, 0.6f, true);
            return Finish(std::move(b), 0.3f, true);
        }
        case 54:  // autumn: crickets
            return Finish(CricketChorus(rng, kBedSeconds, true), 0.25f, true);
        case 55:  // winter: cold wind
            return Finish(Wind(rng, kBedSeconds, 0.8f, 0.5f, true), 0.33f, true);
        case 56: {  // winter: the hush of snow
            Buffer b = Wind(rng, kBedSeconds, 0.05f, 0.0f, true);
            Mix(b, RoomTone(rng, kBedSeconds, 0.4f), 0, 1.0f, true);
            return Finish(std::move(b), 0.2f, true);
        }

        // ---- The farm: calls now and then ----
        case 57: return Finish(SongBird(rng, 2), 0.45f, false);   // bush warbler
        case 58: return Finish(SongBird(rng, 0), 0.4f, false);    // sparrows
        case 59: return Finish(SongBird(rng, 3), 0.4f, false);    // lark
        case 60: return Finish(SongBird(rng, 4), 0.45f, false);   // dove
        case 61: return Finish(SongBird(rng, 1), 0.4f, false);    // a trill
        case 62: return Finish(Frogs(rng), 0.45f, false);         // frogs in the paddies
        case 63: return Finish(Cicada(rng, false), 0.35f, false); // cicada
        case 64: return Finish(Cicada(rng, true), 0.35f, false);  // evening cicada
        case 65: return Finish(Frogs(rng), 0.45f, false);         // frogs
        case 66: return Finish(Bee(rng), 0.4f, false);            // a bee passing
        case 67: return Finish(Thunder(rng), 0.5f, false);        // distant thunder
        case 68: return Finish(SongBird(rng, 6), 0.4f, false);    // swallows
        case 69: return Finish(Crickets(rng, false), 0.35f, false);
        case 70: return Finish(Crow(rng, 3), 0.5f, false);
        case 71: return Finish(Geese(rng), 0.45f, false);
        case 72: {  // a gust through dry leaves
            Buffer b = Swell(Leaves(rng, 1.8, 1.0f, false), 0.5, 0.7);
            Mix(b, Swell(Wind(rng, 1.8, 0.5f, 0.0f, false), 0.5, 0.7), 0, 0.6f);
            return Finish(std::move(b), 0.4f, false);
        }
        case 73: return Finish(Crickets(rng, true), 0.35f, false);  // bell cricket
        case 74: return Finish(SongBird(rng, 7), 0.4f, false);      // shrike
        case 75: return Finish(Crow(rng, 2), 0.5f, false);
        case 76: return Finish(Swell(Wind(rng, 2.2, 0.9f, 0.6f, false), 0.6, 0.9), 0.45f, false);
        case 77: return Finish(SnowSlide(rng), 0.45f, false);
        case 78: return Finish(Woodpecker(rng), 0.45f, false);
        case 79: return Finish(Owl(rng), 0.45f, false);
        case 80: return Finish(SongBird(rng, 5), 0.4f, false);      // tits
        case 81: return Finish(Neigh(rng, 0, 0.7f), 0.45f, false); // a whinny far off
        case 82: return Finish(Snort(rng, false), 0.45f, false);
        case 83: {  // hooves stamping
            Buffer b;
            for (int k = 0; k < 3; ++k) Mix(b, HoofHit(rng, true, 1, 1.0f), static_cast<long>(Samples(0.4 * k + 0.05 * (k == 2))));
            return Finish(std::move(b), 0.5f, false);
        }
        case 84: return Finish(Rooster(rng), 0.45f, false);

        // ---- Horses close by ----
        case 85: return Finish(Neigh(rng, 0, 0.0f), 0.55f, false);
        case 86: return Finish(Neigh(rng, 1, 0.0f), 0.55f, false);
        case 87: return Finish(Nicker(rng, 1.0f), 0.5f, false);
        case 88: return Finish(Neigh(rng, 2, 0.0f), 0.55f, false);
        case 89: return Finish(Snort(rng, false), 0.5f, false);
        case 90: return Finish(Nicker(rng, 0.7f), 0.4f, false);
        case 91: return Finish(Neigh(rng, 3, 0.0f), 0.55f, false);
        case 92: {  // a snort and a long blow
            Buffer b = Snort(rng, false);
            Mix(b, Snort(rng, true), static_cast<long>(Samples(0.35)), 0.7f);
            return Finish(std::move(b), 0.5f, false);
        }
        case 93: return Finish(Neigh(rng, 4, 0.0f), 0.55f, false);

        // ---- The paddock: a horse walked round, the crowd along the rail ----
        case 94: case 95: case 96: {
            int gait = id == 95 ? 1 : 0;  // 95: jig-jogging
            Buffer b = Hooves(rng, kBedSeconds, 1, gait, false, 0, true);
            Scale(b, id == 96 ? 0.6f : 0.8f);
            Mix(b, Crowd(rng, kBedSeconds, 0.35f, id == 95 ? 0.3f : 0.1f, true), 0, 0.35f, true);
            return Finish(std::move(b), 0.4f, true);
        }

        // ---- The race ----
        case 127: return Finish(Crowd(rng, kBedSeconds, 1.0f, 0.7f, true), 0.55f, true);
        case 128: return Finish(Crowd(rng, kBedSeconds, 0.75f, 0.45f, true), 0.5f, true);
        case 129: return Finish(Crowd(rng, kBedSeconds, 0.45f, 0.3f, true), 0.45f, true);
        case 130: {  // cheering stands
            Buffer b = Crowd(rng, kBedSeconds, 0.9f, 0.9f, true);
            Mix(b, Cheers(rng, kBedSeconds, 10.0f, true), 0, 1.0f, true);
            Mix(b, Applause(rng, kBedSeconds, 120.0f, true), 0, 0.5f, true);
            return Finish(std::move(b), 0.55f, true);
        }
        case 131: {  // the gates open
            Buffer b = GateOpens(rng);
            Reverb(b, 0.15f, 1.2f, false);
            return Finish(std::move(b), 0.7f, false);
        }
        case 132: return Finish(Rain(rng, kHoofSeconds, 0.25f, true), 0.35f, true);
        case 133: return Finish(Rain(rng, kHoofSeconds, 1.0f, true), 0.45f, true);
        case 134: {  // the crowd rises with a close finish
            Buffer b = Crowd(rng, 2.6, 1.0f, 1.0f, false);
            Mix(b, Cheers(rng, 2.6, 16.0f, false), 0, 0.8f);
            return Finish(Swell(std::move(b), 0.9, 0.8), 0.6f, false);
        }
        case 135: {  // a roar as they come into the straight
            Buffer b = Crowd(rng, 3.0, 1.0f, 1.0f, false);
            Mix(b, Cheers(rng, 3.0, 24.0f, false), 0, 1.0f);
            return Finish(Swell(std::move(b), 0.3, 1.2), 0.65f, false);
        }
        case 136:  // applause
            return Finish(Swell(Applause(rng, 3.0, 160.0f, false), 0.2, 1.2), 0.5f, false);
        case 137: {  // lighter applause with whistles
            Buffer b = Applause(rng, 2.5, 70.0f, false);
            Mix(b, Cheers(rng, 2.5, 5.0f, false), 0, 0.6f);
            return Finish(Swell(std::move(b), 0.2, 1.0), 0.45f, false);
        }
        case 138: {  // the crowd's roar
            Buffer b = Crowd(rng, 2.2, 1.0f, 1.0f, false);
            Mix(b, Cheers(rng, 2.2, 20.0f, false), 0, 0.9f);
            return Finish(Swell(std::move(b), 0.12, 1.0), 0.65f, false);
        }
        default:
            break;
    }
    if (id >= 97 && id <= 126) return HoofLoop(id);
    return Finish(Click(rng, 1000.0f, 0.05, 0.5f), 0.3f, false);
}
