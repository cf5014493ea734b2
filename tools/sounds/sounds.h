// What every file of the game's sounds is made of. Each maker returns finished samples
// (normalised, faded at the edges unless the sound loops) and whether the sound loops.
#pragma once

#include <string>

#include "synth.h"

struct Sound {
    synth::Buffer samples;
    bool loop = false;
};

// The race fanfares: sound ids 0..21.
Sound MakeFanfare(int id);
// Effects, jingles, ambience, horses and crowds: sound ids 22..138.
Sound MakeEffect(int id);
// Background music: numbers 0..20 (music file of track number + 2).
Sound MakeMusic(int number);

// The file names the game asks for, relative to its folder, with forward slashes.
std::string WaveFileName(int id);
std::string MusicFileName(int number);
