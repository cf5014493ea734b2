// The racecourses of the race calendar: their records, and the countries and weather areas
// that follow from their kinds and ids.
#include <array>

#include "database/game_state.h"
#include "database/race_calendar.h"

namespace {

// The course word's field of the surface, or the fallback for an invalid id or surface.
uint32_t CourseField(uint32_t id, uint32_t surface, const Field& f, uint32_t fallback)
{
    // The id is checked first because GetTrackRecord answers a bad id with record 0, whose course
    // word would then pass for a real one. Surface is 0 or 1, and either picks its own word.
    if (!IsTrackIdValid(id) || surface > 1) return fallback;
    return ReadField(GetTrackRecord(id), FieldAt(f, 2, surface));
}

}  // namespace

// The id is unsigned, so a negative number passed in turns into a huge one and fails this single
// test.
int IsTrackIdValid(uint32_t id) { return id < kTrackCount; }
int IsCentralTrack(uint32_t id) { return id < 10; }
int IsOverseasTrack(uint32_t id) { return id >= 10 && id <= 50; }
int IsRegionalTrack(uint32_t id) { return id >= 51 && id <= 66; }

const uint8_t* GetTrackRecord(uint32_t id)
{
    // Before the race track data is there, callers get a record of zeros instead of a null
    // pointer, so they can read fields from the result without a check.
    static const std::array<uint8_t, kTrackRecordSize> kEmpty{};
    if (!g_RaceTrackData.Data()) return kEmpty.data();
    // A bad id lands on record 0, a real course. Whoever must tell the two apart asks
    // IsTrackIdValid first, as the getters below do.
    return g_RaceTrackData.Data() + (IsTrackIdValid(id) ? id : 0) * kTrackRecordSize;
}

const char* GetTrackName(uint32_t id) { return IsTrackIdValid(id) ? ReadText(GetTrackRecord(id), kTrackName) : ""; }

uint32_t GetTrackKind(uint32_t id) { return IsTrackIdValid(id) ? ReadField(GetTrackRecord(id), kTrackKind) : 0; }

// The kind decides except for Europe and Oceania, where the id picks the country: 35 of the Europe
// kind falls in 32..42 and gives 4. An id outside these ranges gives 0, the same as the domestic
// kinds.
uint32_t GetTrackCountry(uint32_t id)
{
    switch (GetTrackKind(id)) {
    case kTrackKindKanto:
    case kTrackKindKansai:
    case kTrackKindLocal: return 0;
    case kTrackKindUsa: return 1;
    case kTrackKindEurope:
        if (id >= 30 && id <= 31) return 3;  // Ireland
        if (id >= 32 && id <= 42) return 4;  // the UK
        if (id >= 43 && id <= 47) return 7;  // France
        return id == 48 ? 6 : 0;             // Germany
    case kTrackKindOceania: return id == 49 ? 8 : 0;
    case kTrackKindHongKong: return 10;
    case kTrackKindDubai: return 11;
    default: return 0;
    }
}

// The id is looked at only when the kind has no area of its own. A local course with id 57 gets 5,
// and an id not listed gets 2, the area of the Kanto kind.
uint32_t GetTrackWeatherArea(uint32_t id)
{
    switch (GetTrackKind(id)) {
    case kTrackKindKanto: return 2;
    case kTrackKindKansai: return 4;
    case kTrackKindUsa: return 6;
    case kTrackKindEurope:
    case kTrackKindOceania:
    case kTrackKindHongKong: return 7;
    case kTrackKindDubai: return 8;
    default: break;
    }
    // The local circuit's and the regional courses by their places.
    switch (id) {
    case 1: case 57: case 58: return 5;
    case 2: case 7: case 51: case 64: return 0;
    case 3: case 54: case 60: return 3;
    case 6: case 9: case 62: case 63: case 66: return 1;
    case 55: case 65: return 4;
    default: return 2;
    }
}

uint32_t GetTrackWeather(uint32_t id, uint32_t day)
{
    // Without the check a bad id would have kind 0 and still come out with some area's weather.
    return IsTrackIdValid(id) ? GetAreaWeather(GetTrackWeatherArea(id), day) : 0;
}

uint32_t GetTrackGoing(uint32_t id, uint32_t day, uint32_t surface)
{
    if (!IsTrackIdValid(id)) return 0;
    // Courses abroad and away from the central ones keep one going for the week.
    return GetAreaGoing(GetTrackWeatherArea(id), id >= 10 ? 1 : day, surface);
}

// The fallback here is 1, not 0 as for the flags, so IsTrackOrientation answers yes for a bad id
// or surface.
uint32_t GetTrackOrientation(uint32_t id, uint32_t surface) { return CourseField(id, surface, kTrackCourseOrientation, 1); }
uint32_t GetTrackCourseFlag1(uint32_t id, uint32_t surface) { return CourseField(id, surface, kTrackCourseFlag1, 0); }
uint32_t GetTrackCourseFlag2(uint32_t id, uint32_t surface) { return CourseField(id, surface, kTrackCourseFlag2, 0); }
uint32_t GetTrackCourseFlag3(uint32_t id, uint32_t surface) { return CourseField(id, surface, kTrackCourseFlag3, 0); }

// This flag belongs to the whole course, so it takes no surface and reads the record directly.
uint32_t GetTrackCourseFlag4(uint32_t id)
{
    return IsTrackIdValid(id) ? ReadField(GetTrackRecord(id), kTrackCourseFlag4) : 0;
}

// The record holds the length in tens: a stored 35 gives 350. The fallback 0 stays 0.
uint32_t GetTrackStraightLength(uint32_t id, uint32_t surface) { return CourseField(id, surface, kTrackStraight, 0) * 10; }

int IsTrackOrientation(uint32_t id, uint32_t surface) { return GetTrackOrientation(id, surface) == 1; }
int IsTrackCourseFlag1(uint32_t id, uint32_t surface) { return GetTrackCourseFlag1(id, surface) == 1; }
int IsTrackCourseFlag2(uint32_t id, uint32_t surface) { return GetTrackCourseFlag2(id, surface) == 1; }
int IsTrackCourseFlag3(uint32_t id, uint32_t surface) { return GetTrackCourseFlag3(id, surface) == 1; }
int IsTrackCourseFlag4(uint32_t id) { return GetTrackCourseFlag4(id) == 1; }
