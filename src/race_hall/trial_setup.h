// A trial level's race made up from the level and the run's course class: surface, distance,
// track, going and weather into the hall's race descriptor; after the runner is chosen, the field
// of seventeen generated opponents, perhaps one of them a boss, shuffled into the gates.
#pragma once

#include <cstdint>

#include "race_hall/hall_entrants.h"
#include "race_hall/trial_run.h"

inline constexpr uint32_t kTrialNoTrack = 67;
inline constexpr uint32_t kTrialBossNone = 25;
inline constexpr uint32_t kTrialBossFamilies = 8;

// What the set-up asks of the tracks; tests give a table of their own.
struct TrialTrackSource {
    int (*offers)(uint32_t track, uint32_t surface, uint32_t distanceIndex);
    int (*leftHanded)(uint32_t track, uint32_t surface);
    int (*slope)(uint32_t track, uint32_t surface);
    int (*tight)(uint32_t track);
};
// The course data and the track table (the default); null brings the default back.
void UseTrialTrackSource(const TrialTrackSource* source);
const TrialTrackSource& CurrentTrialTrackSource();

// The class's own surface (0 turf for classes 0..4, 1 dirt) and its home distance index.
uint32_t TrialClassSurface(TrialCourseClass c);
uint32_t ChooseTrialSurface(uint32_t level, TrialCourseClass c);
uint32_t ChooseTrialDistance(uint32_t level, TrialCourseClass c);
// A track 0..66 that offers the surface and distance, chosen by the level's rules; 67 when none.
// *heavy tells whether the level's twist asked for heavy going (the last call's counts).
uint32_t ChooseTrialTrack(uint32_t level, uint32_t surface, uint32_t distanceIndex, const HallEntrantList& list,
                          int* heavy);
uint32_t ChooseTrialGoing(uint32_t level, int heavy);
// The descriptor for the run's level: kind 2 (trial), seed, name "トライアルLV%d", surface,
// distance, track, going, weather; a race no track offers falls back to the class's home
// distance on its own surface, then to the first distance any track offers.
void SetupTrialRace(const TrialRun& run, const HallEntrantList& list);

// The boss family of a race: turf by distance 0..4, dirt 5..7.
uint32_t TrialBossFamily(uint32_t surface, uint32_t distance);
const char* GetTrialBossName(uint32_t boss);
// The boss tier drawn for the level: 0..2, 3 the phoenix, -1 none.
int32_t DrawTrialBossTier(uint32_t level);
void ResetBossCard(HallEntrantRecord& target);
// The boss turned into the target for the race set up; its id, or 25 for none.
uint32_t PlaceTrialBoss(HallEntrantRecord& target, uint32_t level);
// The field after the runner page: opponents generated into entrants 1..17, a boss placed, the
// entrants shuffled into the gates, the field prepared with the race's seed and the run's style
// for its runner. The run's boss and boss slot are set.
void PrepareTrialField(TrialRun& run, HallEntrantList& list);
