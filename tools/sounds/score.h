// Notes on a beat grid played by the synthesiser's instruments: what the fanfares, jingles
// and music tracks are written in.
#pragma once

#include <vector>

#include "synth.h"

namespace synth {

enum class Instrument {
    Trumpet, Trombone, Horn, Flute, Oboe, Strings, Organ, EPiano, Guitar, Harp, Marimba, Glockenspiel,
    Bass, PluckedBass, Bell,
};

struct Note {
    double beat = 0.0;   // start
    double beats = 1.0;  // length
    int midi = 60;
    float velocity = 0.8f;
};

Buffer PlayNote(Instrument instrument, Rng& rng, int midi, double seconds, float velocity);

// Renders every note into out at its time; with wrap the notes that run past the end of out
// continue at its start (out must then already have the loop's length).
void PlayPart(Buffer& out, Instrument instrument, const std::vector<Note>& notes, double secondsPerBeat, float gain,
              bool wrap, Rng& rng);

// Scales as semitone steps from the tonic.
extern const int kMajor[7];
extern const int kMinor[7];
extern const int kHarmonicMinor[7];
extern const int kMixolydian[7];
extern const int kDorian[7];
// MIDI note of diatonic step `step` (0 = tonic, 7 = the octave, negative below) of a scale.
int Degree(const int* scale, int tonic, int step);

}  // namespace synth
