// Race replays: a custom race kept as a file of 1,653 bytes that holds only what decides it
// (the conditions, the seed, each runner as a versus code with its gate, jockey, weight and
// marker, each jockey's skills and abilities), and played again from the replay menu.
//
// The file: bytes 0..1647 XORed with the key byte at 1648, then the 32-bit sum of the plain
// bytes 0..1647 (little-endian). Plain layout: 0 runner count; 1 the race name (15 bytes,
// NUL-ended when shorter); 16 course; 17 surface; 18 weather; 19 going; 20 class; 21 race id
// (16 bits); 23 distance index; 24 seed (32 bits); 28 gates; 46 jockey ids (16 bits each); 82
// weights; 100 markers; 118 the codes, 80 bytes each; 1558 the jockey blocks, 5 bytes each.
// Slots past the count are zero.
#pragma once

#include <cstdint>

#include "race_hall/hall_entrants.h"

inline constexpr uint32_t kReplayFileSize = 1653;
inline constexpr uint32_t kReplayBodySize = 1648;
inline constexpr uint32_t kReplayKeyOffset = 1648;
inline constexpr uint32_t kReplaySumOffset = 1649;
inline constexpr uint32_t kReplayNameOffset = 1, kReplayCourseOffset = 16, kReplaySurfaceOffset = 17,
                          kReplayWeatherOffset = 18, kReplayGoingOffset = 19, kReplayClassOffset = 20,
                          kReplayRaceIdOffset = 21, kReplayDistanceOffset = 23, kReplaySeedOffset = 24,
                          kReplayGateOffset = 28, kReplayJockeyOffset = 46, kReplayWeightOffset = 82,
                          kReplayMarkerOffset = 100, kReplayCodeOffset = 118, kReplayBlockOffset = 1558;
inline constexpr uint32_t kReplayNameBytes = 15;
inline constexpr uint32_t kReplayJockeyBlockBytes = 5;
// The hall never saves a smaller field; a replay of fewer runners is no replay of it.
inline constexpr uint32_t kReplayMinRunners = 5;
inline constexpr uint32_t kReplayLightestWeight = 48, kReplayHeaviestWeight = 79;

// A jockey as a replay holds it: the id and its five-byte block (skill bits 0..7, skills
// 8..11, the three riding abilities), and the exact values it had when captured, so that it can
// be given back what it held.
struct CapturedJockey {
    uint16_t id = 400;
    uint8_t block[kReplayJockeyBlockBytes] = {};
    uint8_t skills[12] = {};     // a detailed jockey's values, a short one's flags
    uint8_t abilities[3] = {};
};

// The jockey's present state, its block made from it.
void CaptureJockey(CapturedJockey& captured, uint32_t jockey);
// The jockey set from the captured block: skills present or not (a detailed jockey's skill to
// 200 or 199), the abilities; nothing for the placeholder jockey 300.
void ApplyJockey(const CapturedJockey& captured);
// The jockey given back the exact values of its capture.
void RestoreJockey(const CapturedJockey& captured);
void SetCapturedJockey(CapturedJockey& captured, uint32_t jockey, const uint8_t block[kReplayJockeyBlockBytes]);
void ReadJockeyBlock(const CapturedJockey& captured, uint8_t block[kReplayJockeyBlockBytes]);
void WriteJockeyBlock(CapturedJockey& captured, const uint8_t block[kReplayJockeyBlockBytes]);

uint32_t ReadReplay32(const uint8_t* p);
uint32_t ReadReplay16(const uint8_t* p);
// The 32-bit sum of the plain bytes 0..1647.
uint32_t ReplayBodySum(const uint8_t* plain);
// A race name of at most 15 bytes: up to its NUL, without a lone lead byte at the end.
void CutReplayName(const uint8_t* bytes, char out[kReplayNameBytes + 1]);

// The file image of the prepared race and the hall's entrants (a new key byte each time).
void BuildReplayData(uint8_t* image);
// Decodes and checks an image without changing anything: the sum; 5..18 runners; a name that
// ends within its bytes; a course that offers the distance on the surface; gates that are a
// permutation of 0..n-1; jockeys below 400; weights 48..79; codes that unpack. 1 when it is
// valid, its plain bytes then in `plain`.
int CheckReplayData(const uint8_t* image, uint8_t* plain);
// A valid image sets the race and fills the list (emptied first) and leaves the image plain
// (the jockey blocks are read from it when the race is played); 1. An invalid one changes
// nothing and gives 0.
int ParseReplayData(uint8_t* image, HallEntrantList& list);

// Saves the prepared race: 0 saved, 1 the file could not be written, 2 the player gave up
// choosing a file, 3 no replay can be made of this race (the speaker said why, before any file
// was asked for: trying again would fail the same way).
inline constexpr int kReplayCannotBeMade = 3;
int SaveReplayFile();
// Chooses and reads a replay into the hall's replay list: 0 play it, 1 failed (the speaker
// said why), 2 cancelled or declined.
int LoadReplayFile(uint8_t* image);
// The field of a parsed image set up and prepared, its jockeys captured into `before` and set
// from the file's blocks; RestoreReplayJockeys gives them back in reverse order.
void PrepareReplayRace(const uint8_t* image, const HallEntrantList& list, CapturedJockey before[kHallEntrantCapacity]);
void RestoreReplayJockeys(const CapturedJockey before[kHallEntrantCapacity]);
// The race of a parsed image with the list's entrants, its jockeys set from the file for the
// race and given back their own values afterwards.
void PlayReplay(const uint8_t* image, const HallEntrantList& list);
// The hall menu's replays.
void RunReplayMenu();
