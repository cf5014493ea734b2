// The custom race of the race hall: the course chosen by area and index, its surface and
// distance (only what the course offers), the going and the name; and the race set up from them
// and the entrant list.
#pragma once

#include <cstdint>

#include "race_hall/hall_entrants.h"

inline constexpr uint32_t kHallAreas = 5;
inline constexpr uint32_t kHallAreaCourses[kHallAreas] = {10, 16, 19, 19, 3};
inline constexpr uint32_t kHallMaxCourseIndex = 18;
inline constexpr uint32_t kHallCourseNone = 67;
inline constexpr uint32_t kHallDistances = 28;
inline constexpr uint16_t kHallNoDistance = 0xFFFF;
inline constexpr uint32_t kHallGoingRandom = 4;
inline constexpr uint32_t kHallRaceNameBytes = 15;
// Image of a course button whose course is not offered (pressed or not).
inline constexpr int32_t kUnavailableCourseImage = 960;

struct CustomRaceChoice {
    uint32_t area = 0;
    uint32_t courseIndex = 4;
    uint32_t surface = 0;         // 0 turf, 1 dirt
    uint32_t distanceIndex = 17;  // 2,400 m
    uint32_t goingOption = kHallGoingRandom;
    char raceName[kHallRaceNameBytes + 1] = {};
};

// The choices as a new visit finds them; the name "カスタムレース".
void ResetCustomRaceChoice(CustomRaceChoice& choice);

// The course id of an area and index; 67 for none.
uint32_t GetHallCourseId(uint32_t area, uint32_t index);
// The area and index of a course id; false for an id of no area.
bool HallAreaIndexOfCourse(uint32_t courseId, uint32_t* area, uint32_t* index);
int IsHallAreaIndexValid(uint32_t area, uint32_t index);
// The button image of a course id (pressed: + 96).
int32_t GetHallCourseImage(uint32_t courseId);

// The course whose layout is loaded for the questions below; 67 when none.
void EmptyHallCourseCache();
// 1 when the course has a start for the surface and distance (its layout loaded and cached).
int IsHallCourseDistanceAvailable(uint32_t courseId, uint32_t surface, uint32_t distanceIndex);
// The lowest distance index the course offers on the surface, or 0xFFFF.
uint32_t FirstAvailableDistance(uint32_t courseId, uint32_t surface);

// A course index valid for its area; the distance kept when offered, else the surface's first,
// else the other surface's first, else index 0. An area above 4 resets everything.
void FixCourseChoice(CustomRaceChoice& choice);
// Each ignores a value out of its range and fixes the choice after it.
void SelectHallArea(CustomRaceChoice& choice, uint32_t area);
void SelectHallCourse(CustomRaceChoice& choice, uint32_t index);
void SelectHallSurface(CustomRaceChoice& choice, uint32_t surface);
void SelectHallDistance(CustomRaceChoice& choice, uint32_t index);
// The area and index of the course id (other ids do nothing).
void SelectHallCourseById(CustomRaceChoice& choice, uint32_t courseId);
// An option above 4 is ignored.
void SetGoingOption(CustomRaceChoice& choice, uint32_t option);
// An empty name is ignored; at most 15 bytes, cut on a character boundary.
void SetHallRaceName(CustomRaceChoice& choice, const char* name);
// The going option's text: the going's long name, "ランダム" for 4.
const char* GetGoingOptionText(uint32_t option);

// A going 0..3: 0 four times in ten, 1 three, 2 two, 3 one.
uint32_t DrawRandomGoing();
// The weather of a going: sunny mostly on firm ground, rain on the heavier ones.
uint32_t DrawWeatherForGoing(uint32_t going);

// The race of the choice and the entrants into the hall's descriptor and field, prepared: the
// free gates shuffled, the going drawn when random, the seed drawn, the weather drawn; the
// entrants' assigned gates written back.
void SetupCustomRace(const CustomRaceChoice& choice, HallEntrantList& list);
