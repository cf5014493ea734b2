// The new game as the fixed player's registration leaves it, kept once per test process: a
// later test that starts a new game with the fixed player gets the same world by copy instead
// of playing the whole registration again, which was much of the run time of the suites that
// start one per test. What is copied is everything the registration leaves behind: every world
// table, arena and block of static storage, the game state, the random generator, the virtual
// clock, the registration's last picture and the framework's input state (see the .cpp); a
// restored world runs on exactly as the registered one does (tests/game/kept_new_game_test.cpp
// holds the proof). The first process of a test program to keep one also writes it to the
// build's test output, and the program's other processes read it back instead of playing the
// registration (keyed by the program and the build's data files: see the .cpp).
#pragma once

#include <cstdint>

namespace kept_new_game {

// Whether a world is kept.
bool Kept();
// Keeps the world as a registration that began at virtual time `started` (on a framework just
// started) left it.
void Keep(uint32_t started);
// The kept world put back on a framework just started, as if the registration had run there;
// false when none is kept (or keeping is off).
bool Restore();
// How many times a kept world was put back in this process.
uint32_t Restores();
// Whether the world kept in memory was read from the file (another process kept it).
bool ReadFromFile();
// Whether this program keeps the world on file (one linked at a fixed address: the sanitized
// build's tests).
bool KeepsFile();
// Whether the file holds the world kept in memory, every byte of it.
bool FileHoldsKeptWorld();
// Drops the kept world: the next registration is played, and kept again.
void Forget();
// Drops the kept world from memory alone, as a process of its own starts: the next restore reads
// it back from the file.
void DropFromMemory();
// Off, every registration is played and nothing kept (the registration's own tests, and the
// proof that a restored world is a registered one); on by default.
void SetEnabled(bool on);
bool Enabled();

}  // namespace kept_new_game
