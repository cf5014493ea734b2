// Generators of the sounds around the game: the farm's birds, insects, wind and water, horses,
// crowds, rain and hooves. Each returns samples at the synthesiser's rate; generators given
// `loop` build a buffer whose end runs seamlessly into its start.
#pragma once

#include "synth.h"

namespace synth {

// ---- Small pieces ----
// A tone gliding from f0 to f1 (exponentially) under a rounded envelope.
Buffer Chirp(float f0, float f1, double seconds, float velocity, Wave wave = Wave::Sine);
// Filters a loop twice round and keeps the second pass, so the filter's memory at the end
// matches its start.
template <typename F>
void FilterLoop(Buffer& b, F&& filter) {
    for (float v : b) filter(v);
    for (float& v : b) v = filter(v);
}

// ---- Beds (loops when asked) ----
Buffer Wind(Rng& rng, double seconds, float strength, float howl, bool loop);
Buffer Stream(Rng& rng, double seconds, bool loop);
Buffer Leaves(Rng& rng, double seconds, float amount, bool loop);
Buffer Crowd(Rng& rng, double seconds, float size, float excitement, bool loop);
Buffer Applause(Rng& rng, double seconds, float density, bool loop);
Buffer Cheers(Rng& rng, double seconds, float count, bool loop);
Buffer Rain(Rng& rng, double seconds, float heaviness, bool loop);
Buffer CicadaChorus(Rng& rng, double seconds, bool loop);
Buffer CricketChorus(Rng& rng, double seconds, bool loop);
Buffer BirdChorus(Rng& rng, double seconds, bool loop);

// ---- Calls ----
Buffer SongBird(Rng& rng, int style);  // 0 sparrow, 1 trill, 2 bush warbler, 3 lark, 4 dove, 5 tit, 6 swallow, 7 shrike
Buffer Cicada(Rng& rng, bool evening);
Buffer Crickets(Rng& rng, bool bell);
Buffer Frogs(Rng& rng);
Buffer Bee(Rng& rng);
Buffer Thunder(Rng& rng);
Buffer Crow(Rng& rng, int caws);
Buffer Geese(Rng& rng);
Buffer Owl(Rng& rng);
Buffer Woodpecker(Rng& rng);
Buffer Rooster(Rng& rng);
Buffer SnowSlide(Rng& rng);

// ---- Horses ----
// style 0 whinny, 1 short neigh, 2 high whinny, 3 long whinny, 4 low neigh
Buffer Neigh(Rng& rng, int style, float distance);
Buffer Nicker(Rng& rng, float level);
Buffer Snort(Rng& rng, bool blow);
Buffer HoofStamps(Rng& rng);
// One hoof striking the ground.
Buffer HoofHit(Rng& rng, bool dirt, int going, float velocity);
// A field of horses: gait 0 walk, 1 trot, 2 canter, 3 gallop.
Buffer Hooves(Rng& rng, double seconds, int horses, int gait, bool dirt, int going, bool loop);

// ---- People ----
// A chanted run of syllables, as an auctioneer calls the price.
Buffer Chant(Rng& rng, int syllables, float pitch);

}  // namespace synth
