/*
 * Turns lists of notes into samples. PlayPart walks a list in order, converts each note's beats to
 * seconds, has PlayNote render it as a buffer of its own and adds that buffer to the output, so
 * notes may overlap freely. PlayNote maps an instrument to one of the synthesiser's voices with
 * fixed settings. One Rng runs through the whole part, so adding or moving a note that draws noise
 * changes the noise of those after it.
 */
#include "score.h"

#include <cmath>

namespace synth {

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
const int kHarmonicMinor[7] = {0, 2, 3, 5, 7, 8, 11};
const int kMixolydian[7] = {0, 2, 4, 5, 7, 9, 10};
const int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};

// Splits the step into an octave and an index of 0 to 6. The octave is rounded down for negative
// steps, because plain integer division rounds towards zero and would leave a negative index. In
// major, step -1 gives octave -1 and index 6, so tonic - 12 + 11, a semitone below the tonic.
int Degree(const int* scale, int tonic, int step) {
    int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    int index = step - octave * 7;
    return tonic + 12 * octave + scale[index];
}

Buffer PlayNote(Instrument instrument, Rng& rng, int midi, double seconds, float velocity) {
    float hz = NoteHz(static_cast<float>(midi));
    float s = static_cast<float>(seconds);
    switch (instrument) {
        case Instrument::Trumpet: return BrassNote(hz, s, velocity);
        case Instrument::Trombone: {
            Buffer b = Sustained(Wave::Brass, hz, s, velocity, Adsr{0.05f, 0.2f, 0.75f, 0.15f});
            Buffer d = Sustained(Wave::Soft, hz, s, velocity, Adsr{0.04f, 0.2f, 0.8f, 0.15f});
            Mix(d, b, 0, 0.5f);
            Scale(d, 0.7f);
            return d;
        }
        case Instrument::Horn: return Sustained(Wave::Soft, hz, s, velocity, Adsr{0.08f, 0.2f, 0.85f, 0.25f}, 0.003f);
        case Instrument::Flute: {
            Buffer b = Sustained(Wave::Soft, hz, s, velocity, Adsr{0.05f, 0.1f, 0.85f, 0.12f}, 0.006f);
            // A breath in the tone.
            OnePole lp;
            lp.Lowpass(hz * 2.0f);
            for (size_t i = 0; i < b.size(); ++i) b[i] += 0.04f * velocity * lp.Low(rng.Bipolar()) * (i < Samples(0.08) ? 2.0f : 1.0f);
            return b;
        }
        case Instrument::Oboe: return Sustained(Wave::Reed, hz, s, velocity * 0.8f, Adsr{0.04f, 0.1f, 0.8f, 0.1f}, 0.005f);
        case Instrument::Strings: {
            // Two slightly detuned voices for an ensemble's breadth.
            Adsr env{0.25f, 0.3f, 0.8f, 0.4f};
            // The voices sit about 5 cents either side of the pitch; at 440 Hz they are 2.6 Hz
            // apart and beat slowly.
            Buffer a = Sustained(Wave::String, hz * 1.003f, s, velocity * 0.5f, env, 0.004f);
            Buffer b = Sustained(Wave::String, hz * 0.997f, s, velocity * 0.5f, env, 0.004f);
            Mix(a, b, 0);
            OnePole lp;
            lp.Lowpass(3500.0f);
            for (float& v : a) v = lp.Low(v);
            return a;
        }
        case Instrument::Organ: return Sustained(Wave::Organ, hz, s, velocity * 0.6f, Adsr{0.03f, 0.1f, 0.9f, 0.12f});
        case Instrument::EPiano: return EPiano(hz, s, velocity);
        // Plucked and struck voices get a minimum length, so a short note still rings and may run
        // into the notes after it.
        case Instrument::Guitar: return Pluck(rng, hz, std::max(s, 0.6f), velocity, 0.45f);
        case Instrument::Harp: return Pluck(rng, hz, std::max(s, 1.2f), velocity, 0.7f);
        case Instrument::Marimba: return Mallet(hz, std::max(s, 0.5f), velocity, false);
        case Instrument::Glockenspiel: return Mallet(hz, std::max(s, 1.2f), velocity * 0.7f, true);
        case Instrument::Bass: {
            Buffer b = Sustained(Wave::Triangle, hz, s, velocity, Adsr{0.01f, 0.3f, 0.7f, 0.08f});
            return b;
        }
        case Instrument::PluckedBass: {
            Buffer b = Pluck(rng, hz, std::max(s, 0.4f), velocity, 0.25f);
            Buffer t = Sustained(Wave::Sine, hz, s, velocity * 0.5f, Adsr{0.005f, 0.25f, 0.4f, 0.06f});
            Mix(b, t, 0);
            return b;
        }
        case Instrument::Bell: return Bell(hz, std::max(s, 2.0f), velocity);
    }
    return {};
}

void PlayPart(Buffer& out, Instrument instrument, const std::vector<Note>& notes, double secondsPerBeat, float gain,
              bool wrap, Rng& rng) {
    for (const Note& n : notes) {
        Buffer b = PlayNote(instrument, rng, n.midi, n.beats * secondsPerBeat, n.velocity);
        Mix(out, b, static_cast<long>(Samples(n.beat * secondsPerBeat)), gain, wrap);
    }
}

}  // namespace synth
