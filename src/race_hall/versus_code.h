// Versus horse codes: the 80-character text a player hands on to bring a horse into a versus
// race, decoded into the runner card the race engine runs it with.
#pragma once

#include <cstdint>

// The race engine's record of one runner (76 bytes).
struct RunnerCard;
inline constexpr uint32_t kRunnerCardSize = 76;
// The characters of a code (two bytes each).
inline constexpr uint32_t kVersusCodeCharacters = 40;

// Nonzero when the text decodes into a valid runner card. Each decoded field is checked and
// stored in turn: the first invalid one gives 0 and leaves the card partly filled.
int SetRunnerCardFromVersusCode(RunnerCard* card, const char* code);
