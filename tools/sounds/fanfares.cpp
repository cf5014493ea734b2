// Race fanfares: brass calls built from a few fanfare figures (repeated-note calls, rising
// arpeggios, answers on the dominant, a cadence onto a held tonic chord) over the tonic,
// subdominant and dominant, with timpani and cymbals for the big races. Each fanfare has its
// own key, tempo, kind and seed, so no two are alike.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "score.h"
#include "sounds.h"

using namespace synth;

namespace {

enum class Kind { Grand, Special, Junior, General, Foreign };
enum class Flavour { Major, Bugle, Pentatonic, Minor, Mixolydian };

struct FanfarePlan {
    int tonic;  // MIDI note of the tonic of the lead's register
    int bpm;
    Kind kind;
    Flavour flavour;
};

// In the order of the sound ids: AUSTRA, CANADA, CHIG1, CHIJU, DOBG1, ENGG1, ENGJU, FRAG1,
// FRAJU, GAI, GERMAN, HONG, IPPAN, KSG1, KSJU, KTG1, KTJU, TCKG1, TCKJU, TOKU, USAG1, USAJU.
const FanfarePlan kFanfares[22] = {
    {65, 120, Kind::Foreign, Flavour::Major},     {67, 116, Kind::Foreign, Flavour::Major},
    {62, 104, Kind::Grand, Flavour::Major},       {64, 132, Kind::Junior, Flavour::Major},
    {62, 96, Kind::Grand, Flavour::Minor},        {63, 92, Kind::Grand, Flavour::Major},
    {65, 126, Kind::Junior, Flavour::Major},      {64, 100, Kind::Grand, Flavour::Major},
    {62, 128, Kind::Junior, Flavour::Major},      {65, 112, Kind::Special, Flavour::Mixolydian},
    {60, 96, Kind::Foreign, Flavour::Major},      {64, 118, Kind::Foreign, Flavour::Pentatonic},
    {67, 120, Kind::General, Flavour::Major},     {62, 100, Kind::Grand, Flavour::Major},
    {65, 130, Kind::Junior, Flavour::Major},      {63, 98, Kind::Grand, Flavour::Major},
    {67, 134, Kind::Junior, Flavour::Major},      {64, 106, Kind::Grand, Flavour::Major},
    {66, 128, Kind::Junior, Flavour::Major},      {65, 110, Kind::Special, Flavour::Major},
    {60, 112, Kind::Grand, Flavour::Bugle},       {62, 126, Kind::Junior, Flavour::Bugle},
};

struct Step {
    int step;  // diatonic step above the chord's root
    double beats;
};
using Figure = std::vector<Step>;

// Figures over a chord root; several rhythms of each.
const std::vector<Figure> kCalls = {
    {{4, 1.0 / 3}, {4, 1.0 / 3}, {4, 1.0 / 3}, {7, 1.5}, {4, 0.5}},
    {{4, 0.75}, {4, 0.25}, {7, 1.0}, {7, 0.5}, {4, 0.5}, {7, 1.0}},
    {{0, 0.5}, {0, 0.25}, {0, 0.25}, {4, 1.0}, {2, 0.5}, {4, 1.5}},
};
const std::vector<Figure> kArpeggios = {
    {{0, 0.5}, {2, 0.5}, {4, 0.5}, {7, 1.5}},
    {{0, 1.0 / 3}, {2, 1.0 / 3}, {4, 1.0 / 3}, {7, 1.0}, {4, 0.5}, {7, 0.5}},
    {{4, 0.5}, {7, 0.5}, {9, 0.5}, {7, 0.5}, {4, 1.0}},
};
const std::vector<Figure> kAnswers = {
    {{0, 0.5}, {2, 0.5}, {4, 1.0}, {2, 0.5}, {0, 1.5}},
    {{4, 0.75}, {2, 0.25}, {0, 0.5}, {2, 0.5}, {4, 2.0}},
    {{7, 0.5}, {4, 0.5}, {2, 0.5}, {4, 0.5}, {7, 2.0}},
};

struct Built {
    std::vector<Note> lead, second, third, bass;
    std::vector<std::pair<double, int>> timpani;  // beat, chord root step
    double end = 0.0;                             // beat where the final chord starts
    double hold = 0.0;                            // its length in beats
};

const int* ScaleOf(Flavour f) {
    switch (f) {
        case Flavour::Minor: return kHarmonicMinor;
        case Flavour::Mixolydian: return kMixolydian;
        default: return kMajor;
    }
}

// Steps the flavour does not use move to a neighbour it does.
int Flavoured(Flavour f, int step) {
    if (f == Flavour::Bugle) {
        // The natural notes of a bugle: sol below, do, sol, do', mi', sol', do''.
        static const int bugle[] = {-3, 0, 4, 7, 9, 11, 14};
        int best = bugle[0];
        for (int b : bugle)
            if (std::abs(b - step) < std::abs(best - step) || (std::abs(b - step) == std::abs(best - step) && b > best))
                best = b;
        return best;
    }
    if (f == Flavour::Pentatonic) {
        int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
        int s = step - octave * 7;
        static const int penta[7] = {0, 1, 2, 4, 4, 5, 7};
        return octave * 7 + penta[s];
    }
    return step;
}

void AddFigure(Built& b, const Figure& figure, int root, double& beat, const FanfarePlan& plan, Rng& rng) {
    const int* scale = ScaleOf(plan.flavour);
    double start = beat;
    b.timpani.push_back({beat, root});
    for (const Step& s : figure) {
        int melody = Flavoured(plan.flavour, root + s.step);
        int midi = Degree(scale, plan.tonic, melody);
        b.lead.push_back({beat, s.beats * 0.92, midi, 0.8f + 0.15f * rng.Uniform()});
        // Harmony: the chord's tones just below the melody.
        int below[2] = {-100, -100};
        for (int k = melody - 2; k > melody - 12 && (below[0] == -100 || below[1] == -100); --k) {
            int rel = ((k - root) % 7 + 7) % 7;
            bool tone = rel == 0 || rel == 2 || rel == 4;
            if (!tone) continue;
            if (below[0] == -100) below[0] = k;
            else if (k <= below[0] - 2) below[1] = k;
        }
        if (below[0] != -100) b.second.push_back({beat, s.beats * 0.92, Degree(scale, plan.tonic, below[0]), 0.6f});
        if (below[1] != -100) b.third.push_back({beat, s.beats * 0.92, Degree(scale, plan.tonic, below[1]), 0.5f});
        beat += s.beats;
    }
    b.bass.push_back({start, beat - start, Degree(scale, plan.tonic - 24, ((root % 7) + 7) % 7), 0.7f});
}

Built Compose(const FanfarePlan& plan, Rng& rng) {
    Built b;
    double beat = 0.0;
    auto pick = [&](const std::vector<Figure>& figures) -> const Figure& {
        return figures[static_cast<size_t>(rng.Below(static_cast<int>(figures.size())))];
    };
    switch (plan.kind) {
        case Kind::Grand:
            AddFigure(b, pick(kCalls), 0, beat, plan, rng);
            AddFigure(b, pick(kArpeggios), 0, beat, plan, rng);
            AddFigure(b, pick(kCalls), 3, beat, plan, rng);
            AddFigure(b, pick(kAnswers), 4, beat, plan, rng);
            break;
        case Kind::Special:
            AddFigure(b, pick(kCalls), 0, beat, plan, rng);
            AddFigure(b, pick(kArpeggios), 3, beat, plan, rng);
            AddFigure(b, pick(kAnswers), 4, beat, plan, rng);
            break;
        case Kind::Foreign:
            AddFigure(b, pick(kArpeggios), 0, beat, plan, rng);
            AddFigure(b, pick(kCalls), 4, beat, plan, rng);
            AddFigure(b, pick(kArpeggios), 3, beat, plan, rng);
            break;
        case Kind::Junior:
            AddFigure(b, pick(kArpeggios), 0, beat, plan, rng);
            AddFigure(b, pick(kAnswers), 4, beat, plan, rng);
            break;
        case Kind::General:
            AddFigure(b, pick(kCalls), 0, beat, plan, rng);
            break;
    }
    // Cadence: up the scale to the octave, held over the tonic chord.
    const int* scale = ScaleOf(plan.flavour);
    bool longCadence = plan.kind != Kind::General && plan.kind != Kind::Junior;
    std::vector<int> run = longCadence ? std::vector<int>{4, 5, 6} : std::vector<int>{4};
    b.timpani.push_back({beat, 4});
    for (int s : run) {
        int step = Flavoured(plan.flavour, s);
        b.lead.push_back({beat, 0.46, Degree(scale, plan.tonic, step), 0.85f});
        b.second.push_back({beat, 0.46, Degree(scale, plan.tonic, Flavoured(plan.flavour, s - 2)), 0.6f});
        beat += 0.5;
    }
    b.bass.push_back({beat - 0.5 * static_cast<double>(run.size()), 0.5 * static_cast<double>(run.size()),
                      Degree(scale, plan.tonic - 24, 4), 0.7f});
    b.end = beat;
    b.hold = plan.kind == Kind::Grand ? 3.5 : plan.kind == Kind::General ? 2.0 : 3.0;
    b.lead.push_back({beat, b.hold, Degree(scale, plan.tonic, 7), 0.95f});
    b.second.push_back({beat, b.hold, Degree(scale, plan.tonic, 4), 0.7f});
    b.third.push_back({beat, b.hold, Degree(scale, plan.tonic, 2), 0.6f});
    b.bass.push_back({beat, b.hold, Degree(scale, plan.tonic - 24, 0), 0.8f});
    return b;
}

}  // namespace

Sound MakeFanfare(int id) {
    const FanfarePlan& plan = kFanfares[std::clamp(id, 0, 21)];
    Rng rng(0xFA0F0000u + static_cast<uint32_t>(id) * 7919u);
    Built b = Compose(plan, rng);
    double spb = 60.0 / plan.bpm;
    bool grand = plan.kind == Kind::Grand;

    Buffer out(Samples((b.end + b.hold) * spb + 2.0), 0.0f);
    PlayPart(out, Instrument::Trumpet, b.lead, spb, 0.55f, false, rng);
    PlayPart(out, Instrument::Trumpet, b.second, spb, 0.38f, false, rng);
    PlayPart(out, plan.kind == Kind::Junior ? Instrument::Horn : Instrument::Trumpet, b.third, spb, 0.3f, false, rng);
    PlayPart(out, Instrument::Trombone, b.bass, spb, 0.45f, false, rng);
    if (plan.flavour == Flavour::Pentatonic || plan.kind == Kind::Junior) {
        // A flute an octave up lightens it.
        std::vector<Note> flute = b.lead;
        for (Note& n : flute) n.midi += 12;
        PlayPart(out, Instrument::Flute, flute, spb, 0.18f, false, rng);
    }

    const int* scale = ScaleOf(plan.flavour);
    if (plan.kind != Kind::General) {
        for (auto [beat, root] : b.timpani) {
            int midi = Degree(scale, plan.tonic - 24, ((root % 7) + 7) % 7 == 4 ? -3 : 0);
            Mix(out, Timpani(rng, NoteHz(static_cast<float>(midi)), 0.0f, grand ? 0.5f : 0.35f, false),
                static_cast<long>(Samples(beat * spb)), 0.5f);
        }
    }
    if (grand || plan.kind == Kind::Special) {
        // A timpani roll into the final chord, then a cymbal.
        double roll = 1.5 * spb;
        int midi = Degree(scale, plan.tonic - 24, 0);
        Mix(out, Timpani(rng, NoteHz(static_cast<float>(midi)), static_cast<float>(b.hold * spb * 0.8), 0.7f, true),
            static_cast<long>(Samples(b.end * spb)), 0.4f);
        Mix(out, Cymbal(rng, 2.5f, grand ? 0.6f : 0.4f), static_cast<long>(Samples(b.end * spb)), 0.6f);
        for (double t = 0.0; grand && t < roll; t += 0.07)
            Mix(out, Snare(rng, 0.15f + 0.25f * static_cast<float>(t / roll)), static_cast<long>(Samples(t)), 0.5f);
    } else if (plan.kind == Kind::Junior || plan.kind == Kind::Foreign) {
        Mix(out, Cymbal(rng, 1.5f, 0.3f), static_cast<long>(Samples(b.end * spb)), 0.5f);
    }

    Reverb(out, 0.28f, 1.3f, false);
    RemoveDc(out, false);
    Normalize(out, 0.7f);
    TrimTail(out, 0.006f);
    EdgeFades(out, 0.002, 0.0);
    return {std::move(out), false};
}
