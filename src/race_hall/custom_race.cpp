/*
 * Keeps the race hall's choice of course, surface, distance and going consistent, then turns it
 * and the list of entrants into a race ready to run. The Select functions change one part of the
 * choice, and those for area, course and surface pass through FixCourseChoice, which repairs
 * whatever no longer fits. Availability comes from the course file, kept loaded for one course at
 * a time. SetupCustomRace writes the race conditions and the runner block shared with the engine,
 * then prepares the field.
 */
#include "race_hall/custom_race.h"

#include "database/enum_texts.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/course_data.h"

namespace {

constexpr uint32_t kDefaultCourseIndex = 4, kDefaultDistanceIndex = 17;
// Areas 0 to 3 are unbroken runs of course ids, so a first id is enough; the ids of area 4 are
// scattered and listed one by one.
constexpr uint32_t kAreaFirstCourse[4] = {0, 51, 10, 30};
constexpr uint32_t kArea4Courses[3] = {50, 29, 49};

// The layout loaded for availability questions, so that asking again of one course reads nothing.
uint32_t s_cachedCourse = kHallCourseNone;

}  // namespace

void ResetCustomRaceChoice(CustomRaceChoice& choice)
{
    choice = CustomRaceChoice{};
    StrCopy(choice.raceName, "カスタムレース");
}

uint32_t GetHallCourseId(uint32_t area, uint32_t index)
{
    // Only the overall index limit is checked for areas 0 to 3: area 0 with index 10 gives id 10,
    // which belongs to area 2. Check the pair with IsHallAreaIndexValid or FixCourseChoice
    // beforehand.
    if (area >= kHallAreas || index > kHallMaxCourseIndex) return kHallCourseNone;
    if (area == 4) return index < 3 ? kArea4Courses[index] : kHallCourseNone;
    return kAreaFirstCourse[area] + index;
}

bool HallAreaIndexOfCourse(uint32_t id, uint32_t* area, uint32_t* index)
{
    uint32_t a = 0, i = 0;
    // Each test relies on the earlier ones having failed, so the order matters. Id 45 falls
    // through to area 3 with index 15; an id above 66 returns false and leaves the outputs
    // untouched.
    if (id <= 9) a = 0, i = id;
    else if (id <= 28) a = 2, i = id - 10;
    else if (id == 29) a = 4, i = 1;
    else if (id <= 48) a = 3, i = id - 30;
    else if (id == 49) a = 4, i = 2;
    else if (id == 50) a = 4, i = 0;
    else if (id <= 66) a = 1, i = id - 51;
    else return false;
    *area = a;
    *index = i;
    return true;
}

int IsHallAreaIndexValid(uint32_t area, uint32_t index)
{
    return area < kHallAreas && index <= kHallMaxCourseIndex && index < kHallAreaCourses[area];
}

int32_t GetHallCourseImage(uint32_t id)
{
    if (id <= 9) return int32_t(865 + id);
    if (id == 10) return 889;
    if (id == 11) return 957;
    // Ids 10 and 11 have images outside the run, so it starts at id 12 with 890 and ends at id 28
    // with 906.
    if (id <= 28) return int32_t(890 + id - 12);
    if (id == 29) return 925;
    if (id <= 43) return int32_t(907 + id - 30);
    if (id == 44) return 959;
    if (id <= 47) return int32_t(921 + id - 45);
    if (id == 48) return 958;
    if (id == 49) return 926;
    if (id == 50) return 924;
    if (id <= 64) return int32_t(875 + id - 51);
    if (id == 65) return 955;
    if (id == 66) return 956;
    return kUnavailableCourseImage;
}

// The availability question does not name a course to the loaded layout, so this must be called
// once other code has loaded a different one.
void EmptyHallCourseCache() { s_cachedCourse = kHallCourseNone; }

int IsHallCourseDistanceAvailable(uint32_t courseId, uint32_t surface, uint32_t distanceIndex)
{
    if (courseId >= kHallCourseNone || distanceIndex >= kHallDistances || surface > 1) return 0;
    if (courseId != s_cachedCourse) {
        if (!LoadCourseFile(courseId)) return 0;
        // The id is stored only after a successful load, so a course that failed is tried again
        // next time.
        s_cachedCourse = courseId;
    }
    return IsCourseDistanceAvailable(surface, distanceIndex);
}

uint32_t FirstAvailableDistance(uint32_t courseId, uint32_t surface)
{
    for (uint32_t d = 0; d < kHallDistances; ++d)
        if (IsHallCourseDistanceAvailable(courseId, surface, d)) return d;
    return kHallNoDistance;
}

// Repairs in order of dependence: area, course, then distance. A distance that is still available
// is kept; otherwise the first one on the chosen surface is taken, and the surface changes only if
// it has none at all.
void FixCourseChoice(CustomRaceChoice& c)
{
    if (c.area >= kHallAreas) {
        c.area = 0;
        c.courseIndex = kDefaultCourseIndex;
        c.surface = 0;
        c.distanceIndex = kDefaultDistanceIndex;
    }
    if (!IsHallAreaIndexValid(c.area, c.courseIndex)) c.courseIndex = 0;
    const uint32_t course = GetHallCourseId(c.area, c.courseIndex);
    if (IsHallCourseDistanceAvailable(course, c.surface, c.distanceIndex)) return;
    uint32_t d = FirstAvailableDistance(course, c.surface);
    if (d == kHallNoDistance) {
        const uint32_t other = c.surface ? 0 : 1;
        d = FirstAvailableDistance(course, other);
        if (d != kHallNoDistance) c.surface = other;
    }
    // With no distance on either surface, index 0 keeps the choice in range.
    c.distanceIndex = d == kHallNoDistance ? 0 : d;
}

void SelectHallArea(CustomRaceChoice& c, uint32_t area)
{
    if (area >= kHallAreas) return;
    c.area = area;
    FixCourseChoice(c);
}

void SelectHallCourse(CustomRaceChoice& c, uint32_t index)
{
    if (index > kHallMaxCourseIndex) return;
    c.courseIndex = index;
    FixCourseChoice(c);
}

void SelectHallSurface(CustomRaceChoice& c, uint32_t surface)
{
    if (surface > 1) return;
    c.surface = surface;
    FixCourseChoice(c);
}

void SelectHallDistance(CustomRaceChoice& c, uint32_t index)
{
    if (index >= kHallDistances) return;
    // Only the range is checked here; a later change of area, course or surface replaces a
    // distance that the course lacks.
    c.distanceIndex = index;
}

void SelectHallCourseById(CustomRaceChoice& c, uint32_t courseId)
{
    uint32_t area = 0, index = 0;
    if (!HallAreaIndexOfCourse(courseId, &area, &index)) return;
    // The area goes first, because the course index is checked against the area already in the
    // choice.
    SelectHallArea(c, area);
    SelectHallCourse(c, index);
}

void SetGoingOption(CustomRaceChoice& c, uint32_t option)
{
    if (option <= kHallGoingRandom) c.goingOption = option;
}

void SetHallRaceName(CustomRaceChoice& c, const char* name)
{
    if (!name || !*name) return;
    StrCopyN(c.raceName, name, kHallRaceNameBytes);
}

const char* GetGoingOptionText(uint32_t option)
{
    return option < kHallGoingRandom ? GetGoingName(int32_t(option)) : "ランダム";
}

uint32_t DrawRandomGoing()
{
    // Going is weighted by repetition: out of ten entries, 0 appears four times, 1 three times, 2
    // twice and 3 once.
    static constexpr uint8_t kGoings[10] = {0, 2, 0, 3, 1, 0, 1, 2, 0, 1};
    return kGoings[RandomBelow(10)];
}

// Weather is drawn from the going, so the two agree; going 2, for example, yields only weather 3
// or 1.
uint32_t DrawWeatherForGoing(uint32_t going)
{
    switch (going) {
    case 0: return RandomChance(80) ? 0 : 1;
    case 1: return RandomChance(80) ? 1 : 0;
    case 2: return RandomChance(40) ? 3 : 1;
    case 3: return RandomChance(90) ? 3 : 4;
    default: return 0;
    }
}

void SetupCustomRace(const CustomRaceChoice& choice, HallEntrantList& list)
{
    const uint32_t n = list.count < kHallEntrantCapacity ? list.count : kHallEntrantCapacity;
    uint8_t free[kHallEntrantCapacity];
    uint32_t k = 0;
    // Collects the gates nobody asked for, which are then shuffled by k random swaps.
    for (uint32_t g = 0; g < n; ++g)
        if (!IsHallGateTaken(list, kHallEntrantCapacity, g)) free[k++] = uint8_t(g);
    if (k > 1)
        for (uint32_t step = 0; step < k; ++step) {
            const uint32_t a = RandomBelow(uint16_t(k)), b = RandomBelow(uint16_t(k));
            if (a != b) {
                const uint8_t t = free[a];
                free[a] = free[b];
                free[b] = t;
            }
        }

    const uint32_t going = choice.goingOption < kHallGoingRandom ? choice.goingOption : DrawRandomGoing();
    RaceConditions& c = RaceDescriptor::conditions;
    c.Mode = kRaceModeHall;
    c.Seed = uint32_t(RandomNext()) & 0xFFFF;
    RaceDescriptor::SetRaceIndex(0xFFFF);
    RaceDescriptor::SetName(choice.raceName);
    RaceDescriptor::SetTrack(GetHallCourseId(choice.area, choice.courseIndex));
    RaceDescriptor::SetSurface(choice.surface);
    RaceDescriptor::SetDistanceIndex(choice.distanceIndex);
    RaceDescriptor::SetWeather(DrawWeatherForGoing(going));
    RaceDescriptor::SetGoing(going);
    RaceDescriptor::SetRaceNumber(0);
    c.AilingPlayerHorseCount = c.AilingOtherHorseCount = 0;
    // The track, surface and distance are set before the course flags are computed from the race.
    g_CustomRaceDescriptor.ComputeCourseFlags(1);

    // The count must be set before the loop, or ClampRunnerIndex would send gates to entry 17.
    g_CustomRunnerField.SetRunnerCount(n);
    RunnerFieldData& f = RunnerField::data;
    uint32_t nextFree = 0;
    for (uint32_t i = 0; i < n; ++i) {
        HallEntrantRecord& r = list.records[i];
        // A requested gate below n is honoured and the others take the next shuffled free one.
        // With four entrants asking for 2, none, none and 0, and free gates shuffled to 3, 1, the
        // gates are 2, 3, 1, 0.
        const uint32_t gate = r.requestedGate < n ? r.requestedGate : nextFree < k ? free[nextFree++] : i;
        r.assignedGate = uint8_t(gate);
        const uint32_t slot = ClampRunnerIndex(gate);
        f.Cards[slot] = r.card;
        f.JockeyIds[slot] = r.jockeyId;
        f.CarriedWeights[slot] = r.carriedWeight;
        f.SpriteKinds[slot] = (r.flags & kHallEntrantMarked) ? kSpritePlayer : kSpriteOther;
    }
    // Seeding again here makes the draws of the preparation depend on the stored seed, not on how
    // many were used for gates and weather.
    RandomSeed(c.Seed);
    g_CustomRunnerField.PrepareRunnerField(g_CustomRaceDescriptor);
}
