// The 21 background music tracks: short songs in 4-bar phrases (A, A', B, A'') over a
// repeating chord progression, with a melody that lands on chord tones on the strong beats
// and moves by step between them, a pad or arpeggio, a bass line and drums. Every track but
// the last is a seamless loop: notes that ring past the end continue at the start. The last
// (the award scenes, played once) closes on a held tonic chord.
#include <algorithm>
#include <array>
#include <cmath>

#include "score.h"
#include "sounds.h"

using namespace synth;

namespace {

// Turns a track number into a finished buffer by reading one Song row and layering its parts.
// Melody and chords are worked out in scale steps and become MIDI notes through Degree; Voicings
// fixes three notes per bar, which the pad and the arpeggio share, while the bass reads the chord
// roots directly. MakeMusic mixes the parts into one buffer in turn, then applies the reverb and
// level to the whole. Phrases seed their own generator, so the tune does not depend on what the
// other parts draw.
enum class Arp { None, Up, UpDown, Sixteenths, Strum, Waltz };
enum class BassLine { Sustain, Half, Pulse, Eighths, Walk };
// Pop, Ballad, Drive and March place hits by fixed beats up to beat 3 and beyond, so they need
// 4-beat bars; in a 3-beat bar those hits would land in the next one. Soft follows beatsPerBar.
enum class Drums { None, Soft, Pop, Ballad, Drive, March, Waltz, Grand };

// The rows of kSongs fill this by position, so a field added or moved here must be added or moved
// in all of them. That is also why a row names a pad or arpeggio instrument even when that part is
// off.
struct Song {
    int tonic;              // MIDI tonic of the key, near middle C
    const int* scale;
    int bpm;
    // Use 3 or 4: the melody treats 3 as a waltz and takes its rhythms from the 4-beat tables for
    // anything else.
    int beatsPerBar;
    std::vector<int> chords;  // root step of each bar's chord, repeated
    double seconds;         // about how long, rounded to whole 4-bar phrases
    // The melody spans this step to nine above it. Ten steps always hold a tonic and several chord
    // tones, which the searches in Phrase rely on.
    int melodyLow;          // the melody's range in steps above the tonic
    Instrument lead;
    bool pad;
    Instrument padSound;
    Arp arp;
    Instrument arpSound;
    BassLine bass;
    Instrument bassSound;
    Drums drums;
    // Read only as above 0.5 or not, and only in 4-beat songs, so exactly 0.5 still picks the calm
    // rhythms.
    float energy;           // 0 calm .. 1 lively: busier rhythms
};

// The index is the track number. Chord roots count scale steps from 0, so 4 is the dominant. A
// progression of four chords repeats with each phrase; one of eight spans two phrases.
const Song kSongs[21] = {
    // 0..3: the home screen through the seasons
    {65, kMajor, 100, 4, {0, 4, 5, 3}, 20, 5, Instrument::Flute, true, Instrument::Strings, Arp::UpDown, Instrument::Harp,
     BassLine::Half, Instrument::Bass, Drums::Soft, 0.4f},
    {62, kMajor, 120, 4, {0, 3, 0, 4}, 20, 6, Instrument::Marimba, false, Instrument::Strings, Arp::Strum, Instrument::Guitar,
     BassLine::Pulse, Instrument::PluckedBass, Drums::Pop, 0.7f},
    {58, kMajor, 88, 4, {5, 3, 0, 4}, 20, 7, Instrument::Oboe, true, Instrument::Strings, Arp::Up, Instrument::Guitar,
     BassLine::Half, Instrument::Bass, Drums::Ballad, 0.35f},
    {63, kMajor, 76, 4, {0, 5, 3, 4}, 20, 7, Instrument::Glockenspiel, true, Instrument::Strings, Arp::Up, Instrument::Harp,
     BassLine::Sustain, Instrument::Bass, Drums::None, 0.2f},
    // 4: visits to a farm or a trainer
    {67, kMajor, 132, 3, {0, 3, 0, 4, 0, 3, 4, 0}, 20, 0, Instrument::Flute, false, Instrument::Strings, Arp::Waltz,
     Instrument::Guitar, BassLine::Sustain, Instrument::PluckedBass, Drums::Waltz, 0.4f},
    // 5: registration
    {60, kMajor, 104, 4, {0, 5, 3, 4}, 20, 7, Instrument::EPiano, true, Instrument::Strings, Arp::None, Instrument::Harp,
     BassLine::Half, Instrument::Bass, Drums::Soft, 0.45f},
    // 6: the organisations
    {57, kMajor, 84, 4, {0, 3, 4, 0}, 20, 7, Instrument::Oboe, true, Instrument::Organ, Arp::None, Instrument::Harp,
     BassLine::Sustain, Instrument::Bass, Drums::None, 0.25f},
    // 7: friendly talks
    {58, kMajor, 108, 4, {0, 1, 4, 0}, 20, 7, Instrument::Guitar, false, Instrument::EPiano, Arp::Strum, Instrument::EPiano,
     BassLine::Half, Instrument::PluckedBass, Drums::Soft, 0.55f},
    // 8: the rival
    {57, kHarmonicMinor, 112, 4, {0, 5, 3, 4}, 20, 7, Instrument::Oboe, true, Instrument::Strings, Arp::Sixteenths,
     Instrument::Guitar, BassLine::Eighths, Instrument::PluckedBass, Drums::Drive, 0.6f},
    // 9: the sale floor
    {65, kMajor, 124, 4, {0, 5, 1, 4}, 20, 5, Instrument::Marimba, false, Instrument::Strings, Arp::Strum, Instrument::Guitar,
     BassLine::Walk, Instrument::PluckedBass, Drums::Pop, 0.75f},
    // 10: the award ceremony
    {60, kMajor, 80, 4, {0, 4, 5, 2, 3, 0, 1, 4}, 20, 4, Instrument::Trumpet, true, Instrument::Strings, Arp::None,
     Instrument::Harp, BassLine::Sustain, Instrument::Bass, Drums::Grand, 0.3f},
    // 11: the year changes
    {56, kMajor, 72, 4, {0, 5, 3, 4}, 20, 7, Instrument::EPiano, true, Instrument::Strings, Arp::Up, Instrument::Harp,
     BassLine::Sustain, Instrument::Bass, Drums::None, 0.2f},
    // 12, 13: race days
    {67, kMajor, 128, 4, {0, 3, 4, 4}, 20, 0, Instrument::Trumpet, true, Instrument::Strings, Arp::None, Instrument::Guitar,
     BassLine::Pulse, Instrument::PluckedBass, Drums::Pop, 0.7f},
    {62, kMixolydian, 136, 4, {0, 6, 3, 0}, 20, 4, Instrument::Trumpet, true, Instrument::Strings, Arp::Sixteenths,
     Instrument::Guitar, BassLine::Eighths, Instrument::PluckedBass, Drums::Drive, 0.85f},
    // 14: the parade
    {58, kMajor, 112, 4, {0, 4, 4, 0, 0, 3, 4, 0}, 20, 4, Instrument::Trumpet, false, Instrument::Strings, Arp::None,
     Instrument::Guitar, BassLine::Half, Instrument::Trombone, Drums::March, 0.6f},
    // 15: questions before a race, the races abroad
    {57, kMixolydian, 100, 4, {0, 6, 0, 3}, 20, 7, Instrument::Marimba, false, Instrument::Strings, Arp::UpDown,
     Instrument::Guitar, BassLine::Half, Instrument::PluckedBass, Drums::Soft, 0.5f},
    // 16..19: after the race
    {62, kMajor, 96, 4, {0, 3, 4, 0}, 20, 4, Instrument::Trumpet, true, Instrument::Strings, Arp::None, Instrument::Harp,
     BassLine::Sustain, Instrument::Bass, Drums::Grand, 0.45f},
    {63, kMajor, 104, 4, {0, 4, 5, 3}, 20, 7, Instrument::Flute, true, Instrument::Strings, Arp::Up, Instrument::Harp,
     BassLine::Half, Instrument::Bass, Drums::Soft, 0.5f},
    {55, kMajor, 112, 4, {0, 3, 4, 0}, 20, 7, Instrument::EPiano, false, Instrument::Strings, Arp::Strum, Instrument::Guitar,
     BassLine::Half, Instrument::PluckedBass, Drums::Pop, 0.6f},
    {65, kMajor, 84, 4, {0, 5, 3, 4}, 20, 0, Instrument::EPiano, true, Instrument::Strings, Arp::None, Instrument::Harp,
     BassLine::Sustain, Instrument::Bass, Drums::None, 0.25f},
    // 20: the award scenes, played once
    {60, kMajor, 92, 4, {0, 3, 4, 0, 5, 3, 1, 4}, 22, 4, Instrument::Trumpet, true, Instrument::Strings, Arp::None,
     Instrument::Harp, BassLine::Half, Instrument::Trombone, Drums::Grand, 0.45f},
};

using Rhythm = std::vector<std::pair<double, double>>;  // start beat, length

// In each of these tables a bar's notes must end by the bar line, since Phrase adds the starts to
// the bar's first beat without checking. Starts are multiples of a quarter beat, which a double
// holds exactly, so the strong-beat test can compare with zero.
const std::vector<Rhythm> kCalm4 = {
    {{0, 1}, {1, 1}, {2, 2}},
    {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
    {{0, 2}, {2, 1}, {3, 1}},
    {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 2}},
};
const std::vector<Rhythm> kBusy4 = {
    {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
    {{0.5, 0.5}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
    {{0, 0.75}, {0.75, 0.25}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
    {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 0.5}, {2.5, 1.5}},
};
const std::vector<Rhythm> kWaltz = {
    {{0, 2}, {2, 1}},
    {{0, 1}, {1, 1}, {2, 1}},
    {{0, 1.5}, {1.5, 0.5}, {2, 1}},
};

// The % operator keeps the sign of a negative step, so 7 is added before the second one: -4
// becomes 3, the same scale note an octave up.
int Mod7(int s) { return ((s % 7) + 7) % 7; }

// Root, third and fifth lie 0, 2 and 4 steps above the root in any octave. Over root 4, step 1
// counts: 1 - 4 is -3, which Mod7 makes 4, the fifth.
bool IsChordTone(int step, int root) {
    int rel = Mod7(step - root);
    return rel == 0 || rel == 2 || rel == 4;
}

// The chord tone nearest to `from`, ties broken by the coin.
int NearestChordTone(int from, int root, int lo, int hi, Rng& rng) {
    // If no chord tone lies between lo and hi, the starting step comes back unchanged, even when
    // it is outside that range.
    int best = from;
    int bestDistance = 100;
    for (int s = lo; s <= hi; ++s) {
        if (!IsChordTone(s, root)) continue;
        int d = std::abs(s - from);
        if (d < bestDistance || (d == bestDistance && rng.Chance(0.5f))) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

// Open lets a phrase end on any chord tone; Close asks for the tonic where the chord contains it.
enum class Ending { Open, Close };

// One 4-bar phrase of melody, in steps above the tonic. The phrase's own seed makes a
// repeated phrase over the same chords come out the same.
std::vector<Note> Phrase(const Song& song, uint32_t seed, int firstBar, Ending ending) {
    // A generator local to the phrase restarts the same choices for each repeat. The ending
    // affects only the final note, so over the same chords A and A' agree up to that point.
    Rng rng(seed);
    std::vector<Note> notes;
    int lo = song.melodyLow, hi = song.melodyLow + 9;
    int prev = lo + 4;
    const std::vector<Rhythm>& pool = song.beatsPerBar == 3 ? kWaltz : (song.energy > 0.5f ? kBusy4 : kCalm4);
    for (int b = 0; b < 4; ++b) {
        int bar = firstBar + b;
        int root = song.chords[static_cast<size_t>(bar) % song.chords.size()];
        double barStart = static_cast<double>(bar) * song.beatsPerBar;
        bool last = b == 3;
        // The last bar has a fixed rhythm ending in a three-beat note, so each phrase comes to
        // rest whatever the pool holds.
        Rhythm rhythm = last ? (song.beatsPerBar == 3 ? Rhythm{{0, 3}} : Rhythm{{0, 1}, {1, 3}})
                             : pool[static_cast<size_t>(rng.Below(static_cast<int>(pool.size())))];
        // Rising through the first half of the phrase, falling through the second.
        int direction = b < 2 ? 1 : -1;
        for (size_t k = 0; k < rhythm.size(); ++k) {
            auto [start, length] = rhythm[k];
            // Strong notes start on beat 0 or 2, or only beat 0 in a waltz; a note of 1.5 beats or
            // more also counts, because a long note off the chord would be heard against it.
            bool strong = std::fmod(start, song.beatsPerBar == 3 ? 3.0 : 2.0) == 0.0 || length >= 1.5;
            int step;
            // The tonic belongs only to the chords on roots 0, 3 and 5. Over root 4 it is 3 steps
            // off the root modulo 7, so a closing phrase there takes the other branch and ends on
            // a tone of the dominant chord.
            if (last && k + 1 == rhythm.size()) {
                // The phrase's last note: the tonic to close, another chord tone to stay open.
                if (ending == Ending::Close && IsChordTone(0, root)) {
                    // lo is only a starting value and need not be a tonic; the first tonic found
                    // replaces it, then a nearer one does. With lo 5 and prev 12, step goes 5, 7,
                    // 14.
                    step = lo;
                    for (int s = lo; s <= hi; ++s)
                        if (Mod7(s) == 0 && (Mod7(step) != 0 || std::abs(s - prev) < std::abs(step - prev))) step = s;
                } else {
                    // When prev is already the root, the search starts one step higher. From 7
                    // over root 0 it starts at 8, where 7 and 9 are equally near and the coin
                    // decides.
                    step = NearestChordTone(prev + (Mod7(prev - root) == 0 ? 1 : 0), root, lo, hi, rng);
                }
            } else if (strong) {
                // Aims one step along the phrase's direction and snaps to the chord; one time in
                // five it aims three steps away instead, which gives an occasional leap.
                step = NearestChordTone(prev + direction, root, lo, hi, rng);
                if (rng.Chance(0.2f)) step = NearestChordTone(prev + 3 * direction, root, lo, hi, rng);
            } else {
                // A flip lasts for the rest of the bar, since direction is set again at the start
                // of the next.
                if (rng.Chance(0.2f)) direction = -direction;
                step = prev + direction;
            }
            // Reflects a step that left the range: with lo 4, step 3 becomes 5. Only the weak
            // notes can get out, and by one step at most, so a single reflection is enough.
            if (step < lo) step = lo + (lo - step);
            if (step > hi) step = hi - (step - hi);
            // Notes last 95 percent of their slot, leaving a small gap before the next one.
            notes.push_back({barStart + start, length * 0.95, Degree(song.scale, song.tonic, step), 0.7f + 0.2f * rng.Uniform()});
            prev = step;
        }
    }
    return notes;
}

std::vector<Note> Melody(const Song& song, int number, int bars) {
    std::vector<Note> all;
    uint32_t base = 0x5EED0000u + static_cast<uint32_t>(number) * 977u;
    int phrases = bars / 4;
    for (int p = 0; p < phrases; ++p) {
        // A, A', B, A'' and round again; the last phrase always comes home.
        int kind = p % 4;
        bool lastPhrase = p == phrases - 1;
        // Only B gets a seed of its own; for p = 2 it is base + 4. The spacing of 977 between
        // tracks keeps these small offsets clear of the next track's base.
        uint32_t seed = kind == 2 ? base + 2 + static_cast<uint32_t>(p) : base;
        // The last phrase closes whatever its kind. Eight bars give A open and A' closed with no B
        // at all; twelve bars end on a B that closes.
        Ending ending = (kind == 1 && !lastPhrase) ? Ending::Open : (kind == 3 || lastPhrase) ? Ending::Close : Ending::Open;
        std::vector<Note> phrase = Phrase(song, seed, p * 4, ending);
        all.insert(all.end(), phrase.begin(), phrase.end());
    }
    return all;
}

// Three voices of each bar's chord, each moving as little as it can from the chord before.
std::vector<std::array<int, 3>> Voicings(const Song& song, int bars) {
    std::vector<std::array<int, 3>> out;
    // The first bar has no chord before it, so it is voiced from the tonic triad.
    std::array<int, 3> prev = {Degree(song.scale, song.tonic, 0), Degree(song.scale, song.tonic, 2),
                               Degree(song.scale, song.tonic, 4)};
    for (int bar = 0; bar < bars; ++bar) {
        int root = song.chords[static_cast<size_t>(bar) % song.chords.size()];
        std::vector<int> candidates;
        // Candidates rise from an octave below the tonic to nine steps above it, enough to hold
        // each chord tone at least once.
        for (int s = -7; s <= 9; ++s)
            if (IsChordTone(s, root)) candidates.push_back(Degree(song.scale, song.tonic, s));
        std::array<int, 3> v{};
        std::vector<int> used;
        // Voices choose in turn, each taking the nearest note whose pitch class is still free, so
        // the three together sound the whole triad. From 60, 64, 67 in C major to the chord on
        // root 3, the first keeps 60, the second takes 65 and the third 69, since 60 and 65 are
        // used.
        for (int i = 0; i < 3; ++i) {
            int best = candidates[0];
            for (int c : candidates) {
                bool taken = std::find(used.begin(), used.end(), c % 12) != used.end();
                bool bestTaken = std::find(used.begin(), used.end(), best % 12) != used.end();
                // A free note beats a taken one at any distance; between free notes the nearer
                // wins, and a tie keeps the lower.
                if ((bestTaken && !taken) || (!taken && std::abs(c - prev[static_cast<size_t>(i)]) < std::abs(best - prev[static_cast<size_t>(i)])))
                    best = c;
            }
            v[static_cast<size_t>(i)] = best;
            used.push_back(best % 12);
        }
        // Sorting lets voice i be compared with voice i of the next bar, and lets the arpeggios
        // treat index 0 as the lowest note.
        std::sort(v.begin(), v.end());
        out.push_back(v);
        prev = v;
    }
    return out;
}

// Folds the note by octaves into MIDI 33 to 52. That window is wider than an octave, so the second
// loop cannot push a note back above 52. With tonic 65, root 5 and 5 steps above it, Degree gives
// 58, which comes down to 46.
int BassNote(const Song& song, int bar, int stepAboveRoot) {
    int root = song.chords[static_cast<size_t>(bar) % song.chords.size()];
    int midi = Degree(song.scale, song.tonic - 24, Mod7(root) + stepAboveRoot);
    while (midi > 52) midi -= 12;
    while (midi < 33) midi += 12;
    return midi;
}

}  // namespace

Sound MakeMusic(int number) {
    // Clamped before it is used as an index or in a seed, so an out-of-range number plays the
    // first or last track.
    number = std::clamp(number, 0, 20);
    const Song& song = kSongs[number];
    const bool loop = number != 20;
    // One generator serves everything after the melody's notes, so an added or reordered draw
    // changes the random choices that follow it.
    Rng rng(0x0BADCAFEu + static_cast<uint32_t>(number) * 104729u);
    const double spb = 60.0 / song.bpm;
    const int beats = song.beatsPerBar;
    // Rounds to whole phrases, at least two. At 120 bpm a 4-beat bar lasts 2 s, so 20 s is 2.5
    // phrases, rounded up to 3, or 12 bars. An eight-chord progression needs a multiple of 8 bars
    // to meet its own start at the seam; after a tempo or length change, check this count.
    int bars = std::max(8, static_cast<int>(std::lround(song.seconds / (spb * beats) / 4.0)) * 4);
    const double totalBeats = static_cast<double>(bars) * beats;
    // Exactly the length of the bars with no room for a tail: in a loop, the wrap flag sends
    // whatever rings past the end back to the start.
    Buffer out(Samples(totalBeats * spb), 0.0f);
    const bool wrap = loop;

    // Melody, doubled an octave up by a flute in the lively songs.
    std::vector<Note> melody = Melody(song, number, bars);
    PlayPart(out, song.lead, melody, spb, song.lead == Instrument::Trumpet ? 0.42f : 0.5f, wrap, rng);

    std::vector<std::array<int, 3>> chords = Voicings(song, bars);
    if (song.pad) {
        std::vector<Note> pad;
        for (int bar = 0; bar < bars; ++bar)
            for (int m : chords[static_cast<size_t>(bar)]) pad.push_back({static_cast<double>(bar * beats), beats * 1.0, m, 0.5f});
        PlayPart(out, song.padSound, pad, spb, 0.22f, wrap, rng);
    }

    if (song.arp != Arp::None) {
        std::vector<Note> arp;
        for (int bar = 0; bar < bars; ++bar) {
            const auto& c = chords[static_cast<size_t>(bar)];
            // The fourth tone repeats the lowest voice an octave up, giving the patterns four
            // notes from a triad.
            std::array<int, 4> tones = {c[0], c[1], c[2], c[0] + 12};
            double at = static_cast<double>(bar * beats);
            switch (song.arp) {
                case Arp::Up:
                case Arp::UpDown: {
                    // Eight entries fill one 4-beat bar in half beats, up to the top tone and
                    // back; even positions fall on the beat and are played louder.
                    static const int upDown[8] = {0, 1, 2, 3, 2, 1, 0, 1};
                    for (int k = 0; k < beats * 2; ++k) {
                        int idx = song.arp == Arp::Up ? k % 4 : upDown[k % 8];
                        arp.push_back({at + 0.5 * k, 0.5, tones[static_cast<size_t>(idx)], k % 2 ? 0.45f : 0.6f});
                    }
                    break;
                }
                case Arp::Sixteenths: {
                    // Index 1 is left out, so the middle voice is not played here; notes are
                    // dropped an octave, below the pad's voicing.
                    static const int pattern[4] = {0, 2, 3, 2};
                    for (int k = 0; k < beats * 4; ++k)
                        arp.push_back({at + 0.25 * k, 0.25, tones[static_cast<size_t>(pattern[k % 4])] - 12, k % 4 ? 0.4f : 0.6f});
                    break;
                }
                case Arp::Strum:
                    for (int k = 0; k < beats; ++k)
                        for (int v = 0; v < 3; ++v)
                            arp.push_back({at + k + 0.03 * v, 0.9, c[static_cast<size_t>(v)], k % 2 ? 0.4f : 0.55f});
                    break;
                case Arp::Waltz:
                    // Starts at beat 1 because the bass takes the downbeat.
                    for (int k = 1; k < beats; ++k)
                        for (int v = 0; v < 3; ++v) arp.push_back({at + k + 0.02 * v, 0.8, c[static_cast<size_t>(v)], 0.45f});
                    break;
                case Arp::None: break;
            }
        }
        PlayPart(out, song.arpSound, arp, spb, 0.3f, wrap, rng);
    }

    std::vector<Note> bass;
    for (int bar = 0; bar < bars; ++bar) {
        double at = static_cast<double>(bar * beats);
        switch (song.bass) {
            case BassLine::Sustain: bass.push_back({at, beats * 0.98, BassNote(song, bar, 0), 0.7f}); break;
            case BassLine::Half:
                // In a 3-beat bar one root note fills the bar; in a 4-beat bar the fifth, 4 steps
                // above the root, answers on beat 2.
                bass.push_back({at, beats == 3 ? 2.9 : 1.9, BassNote(song, bar, 0), 0.75f});
                if (beats == 4) bass.push_back({at + 2, 1.9, BassNote(song, bar, 4), 0.65f});
                break;
            case BassLine::Pulse:
                for (int k = 0; k < beats; ++k) bass.push_back({at + k, 0.9, BassNote(song, bar, 0), k ? 0.6f : 0.8f});
                break;
            case BassLine::Eighths:
                for (int k = 0; k < beats * 2; ++k) bass.push_back({at + 0.5 * k, 0.45, BassNote(song, bar, 0), k % 2 ? 0.5f : 0.75f});
                break;
            case BassLine::Walk: {
                // Root, third, fifth and sixth, one to a beat; BassNote may fold a high one down
                // an octave, so the line does not always climb.
                static const int walk[4] = {0, 2, 4, 5};
                for (int k = 0; k < beats; ++k) bass.push_back({at + k, 0.9, BassNote(song, bar, walk[k % 4]), 0.7f});
                break;
            }
        }
    }
    PlayPart(out, song.bassSound, bass, spb, 0.45f, wrap, rng);

    // Drums from a few struck variants of each.
    std::array<Buffer, 3> kicks, snares, hats, shakers;
    // The hits are rendered once here and mixed many times below. Snare, hat and shaker take the
    // generator, so their three copies can differ.
    for (int k = 0; k < 3; ++k) {
        kicks[static_cast<size_t>(k)] = Kick(1.0f);
        snares[static_cast<size_t>(k)] = Snare(rng, 1.0f);
        hats[static_cast<size_t>(k)] = HiHat(rng, 1.0f);
        shakers[static_cast<size_t>(k)] = Shaker(rng, 1.0f);
    }
    auto hit = [&](const std::array<Buffer, 3>& kit, double beat, float gain) {
        // Below(3) must match the array size. wrap lets a hit near the end of a loop ring on into
        // its start.
        Mix(out, kit[static_cast<size_t>(rng.Below(3))], static_cast<long>(Samples(beat * spb)), gain, wrap);
    };
    for (int bar = 0; bar < bars; ++bar) {
        double at = static_cast<double>(bar * beats);
        bool phraseEnd = bar % 4 == 3;
        switch (song.drums) {
            case Drums::None: break;
            case Drums::Soft:
                hit(kicks, at, 0.35f);
                for (int k = 0; k < beats * 2; ++k) hit(shakers, at + 0.5 * k, k % 2 ? 0.12f : 0.2f);
                break;
            case Drums::Pop:
                hit(kicks, at, 0.5f);
                hit(kicks, at + 2, 0.45f);
                if (rng.Chance(0.5f)) hit(kicks, at + 2.5, 0.3f);
                hit(snares, at + 1, 0.3f);
                hit(snares, at + 3, 0.3f);
                for (int k = 0; k < 8; ++k) hit(hats, at + 0.5 * k, k % 2 ? 0.12f : 0.18f);
                break;
            case Drums::Ballad:
                hit(kicks, at, 0.4f);
                hit(kicks, at + 2.5, 0.25f);
                hit(snares, at + 2, 0.15f);
                for (int k = 0; k < 8; ++k) hit(shakers, at + 0.5 * k, 0.1f);
                break;
            case Drums::Drive:
                hit(kicks, at, 0.5f);
                hit(kicks, at + 1.5, 0.35f);
                hit(kicks, at + 2, 0.45f);
                hit(snares, at + 1, 0.32f);
                hit(snares, at + 3, 0.32f);
                for (int k = 0; k < 16; ++k) hit(hats, at + 0.25 * k, k % 2 ? 0.07f : 0.13f);
                break;
            case Drums::March:
                hit(kicks, at, 0.45f);
                hit(kicks, at + 2, 0.4f);
                for (int k = 0; k < 8; ++k) hit(snares, at + 0.5 * k, (k == 2 || k == 6) ? 0.28f : 0.12f);
                // Eight quick hits from beat 3 to 3.875, swelling from 0.08 to 0.22, lead into the
                // next phrase on top of the regular snares.
                if (phraseEnd)
                    for (int k = 0; k < 8; ++k) hit(snares, at + 3 + 0.125 * k, 0.08f + 0.02f * static_cast<float>(k));
                break;
            case Drums::Waltz:
                hit(kicks, at, 0.3f);
                hit(hats, at + 1, 0.1f);
                hit(hats, at + 2, 0.1f);
                break;
            case Drums::Grand:
                if (bar % 4 == 0) {
                    Mix(out, Cymbal(rng, 2.5f, 0.35f), static_cast<long>(Samples(at * spb)), 0.4f, wrap);
                    Mix(out, Timpani(rng, NoteHz(static_cast<float>(BassNote(song, bar, 0))), 0.0f, 0.6f, false),
                        static_cast<long>(Samples(at * spb)), 0.35f, wrap);
                }
                // The roll is tuned to the bass of the next bar, so it leads into the coming
                // chord. BassNote wraps the bar index, so after the final bar it finds the first
                // chord again.
                if (phraseEnd)
                    Mix(out, Timpani(rng, NoteHz(static_cast<float>(BassNote(song, bar + 1, 0))), static_cast<float>(beats * spb * 0.9), 0.5f, true),
                        static_cast<long>(Samples(at * spb)), 0.25f, wrap);
                break;
        }
    }

    if (!loop) {
        // The close: the tonic chord held with a roll and a cymbal, then the room's tail.
        double at = totalBeats;
        // Step 7 is the tonic an octave up, over steps 0, 2 and 4 in the pad's instrument. The
        // song's last bar is on root 4, so this is where the harmony resolves.
        std::vector<Note> close = {{at, 6, Degree(song.scale, song.tonic, 7), 0.85f}};
        PlayPart(out, song.lead, close, spb, 0.42f, false, rng);
        std::vector<Note> chord;
        for (int s : {0, 2, 4}) chord.push_back({at, 6, Degree(song.scale, song.tonic, s), 0.55f});
        PlayPart(out, song.padSound, chord, spb, 0.25f, false, rng);
        // The bass takes the root of bar 0, which matches the closing chord only while the song's
        // progression begins on root 0.
        PlayPart(out, song.bassSound, {{at, 6, BassNote(song, 0, 0), 0.8f}}, spb, 0.45f, false, rng);
        // Starting two beats early, about 1.3 s at 92 bpm, leaves the 1.2 s roll time to finish
        // just before the chord.
        Mix(out, Timpani(rng, NoteHz(static_cast<float>(BassNote(song, 0, 0))), 1.2f, 0.6f, true), static_cast<long>(Samples((at - 2) * spb)), 0.3f);
        Mix(out, Cymbal(rng, 3.0f, 0.5f), static_cast<long>(Samples(at * spb)), 0.45f);
    }

    // The reverb comes before Normalize because it changes the level of the mix. It gets the loop
    // flag so its tail suits the seam, and the fades are kept for the track played once, since a
    // dip at the edges would be heard on each repeat.
    Reverb(out, 0.2f, 1.1f, loop);
    RemoveDc(out, loop);
    Normalize(out, 0.5f);
    if (!loop) EdgeFades(out, 0.002, 1.5);
    return {std::move(out), loop};
}
