// The trial races' state of one run, kept by the hall screen, and the course class the player
// chooses for the run on the trial entry page: a surface group (turf or dirt) and a distance
// item within it.
#pragma once

#include <cstdint>

#include "race_hall/hall_entrants.h"

// 0 turf sprint, 1 turf mile, 2 turf middle, 3 turf classic, 4 turf long, 5 dirt sprint,
// 6 dirt mile, 7 dirt middle.
using TrialCourseClass = uint32_t;
inline constexpr uint32_t kTrialCourseClasses = 8;
// The turf group holds five items, the dirt group three.
inline constexpr uint32_t kTrialTurfItems = 5, kTrialDirtItems = 3;
inline constexpr uint32_t kTrialTitles = 28, kTrialHeldTitles = 5;
inline constexpr uint32_t kTrialNoBoss = 25;

struct TrialRun {
    HallEntrantRecord horse;
    int32_t runningStyle = 0;
    int32_t level = 0;
    TrialCourseClass courseClass = 0;
    int32_t place = 0;
    uint16_t speaker = 0;  // special person 0..2
    int32_t prizeTotal = 0;
    int32_t substituteCount = 0;
    int32_t quit = 0;
    int32_t boss = kTrialNoBoss;
    int32_t bossPlace = 0;
    int32_t bossSlot = 0;
    int32_t runnerMode = 0;
    int32_t substituteTitle = 0;
    int32_t heldCount = 0;
    int32_t heldTitles[kTrialHeldTitles] = {};
    int32_t titleStock[kTrialTitles] = {};
    int32_t stockList[kTrialTitles] = {};
    int32_t stockListCount = 0;
    int32_t styleSelectable = 1;
};

// The group of a class: 0 turf, 1 dirt; and its item within the group.
uint32_t TrialClassGroup(TrialCourseClass c);
uint32_t TrialClassItem(TrialCourseClass c);
// The class after choosing a group: within the same group it stays; turf item k becomes dirt
// item k, or the dirt sprint when the dirt group has no such item; dirt item k becomes turf
// item k.
TrialCourseClass SelectTrialClassGroup(TrialCourseClass c, uint32_t group);
// The class after choosing an item of the current group; an item the group lacks changes nothing.
TrialCourseClass SelectTrialClassItem(TrialCourseClass c, uint32_t item);
// The home distance of the class (index into the race distance table): the item buttons show it.
uint32_t TrialClassHomeDistance(TrialCourseClass c);
