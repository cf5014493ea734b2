/*
 * Holds the conditions of the current race and answers questions about it, for the weekly game's
 * races and for those of the race hall. The conditions are one static record shared by both
 * descriptors, so setting up one race overwrites the other. The setters bring in the plain values
 * first; ComputeCourseFlags then derives level, pace, flags and straight length from them.
 * SetupGameRace does this in the right order from a race code and adds grade, kind and records, on
 * which the weekly game's answers depend.
 */
#include "race/race_descriptor.h"

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "framework/utility.h"

RaceConditions RaceDescriptor::conditions;
GameRaceDescriptor g_GameRaceDescriptor;
CustomRaceDescriptor g_CustomRaceDescriptor;

namespace {

RaceConditions& DescriptorConditions() { return RaceDescriptor::conditions; }

// Reads the track currently in the shared conditions, so it is meaningful only after SetTrack.
// Area 0 is Japan and area 1 North America, as the race hall's answers below use it.
uint32_t TrackArea() { return CountryToArea(GetTrackCountry(DescriptorConditions().Track)); }

// The race index as a RaceId of the calendar's tables (ids past them read the unused record).
uint32_t RaceId() { return DescriptorConditions().RaceIndex; }

constexpr uint32_t kDescriptorAilingOtherLimit = 70, kDescriptorAilingPlayerLimit = 20;

}  // namespace

// A weekly race follows the descriptor's own watched field, which can change after setup; any
// other race goes by the flag stored with the course.
int IsRaceShown()
{
    if (DescriptorConditions().Mode == kRaceModeGame) return g_GameRaceDescriptor.watched != 0;
    return (DescriptorConditions().CourseFlags & kCourseWatched) != 0;
}

// ---- Setters ------------------------------------------------------------------------------------

void RaceDescriptor::SetName(const char* text) { StrCopyN(DescriptorConditions().Name, text ? text : "", kRaceNameBytes); }
// Values out of range become 0 here and in the setters below and are not cut to the nearest limit:
// race number 16 is stored as 0, not 15.
void RaceDescriptor::SetRaceNumber(uint32_t n) { DescriptorConditions().RaceNumber = uint8_t(n < 16 ? n : 0); }
void RaceDescriptor::SetTrack(uint32_t t) { DescriptorConditions().Track = uint8_t(t < kTrackCount ? t : 0); }
void RaceDescriptor::SetSurface(uint32_t s) { DescriptorConditions().TrackSurface = uint8_t(s < 2 ? s : 0); }
void RaceDescriptor::SetWeather(uint32_t w) { DescriptorConditions().Weather = uint8_t(w < 5 ? w : 0); }
void RaceDescriptor::SetGoing(uint32_t g) { DescriptorConditions().Going = uint8_t(g < 4 ? g : 0); }

void RaceDescriptor::SetDistanceIndex(uint32_t i)
{
    // Index and distance are written together so that they cannot disagree; an index of 28 or more
    // selects entry 0 for both.
    if (i > 27) i = 0;
    DescriptorConditions().DistanceIndex = uint8_t(i);
    DescriptorConditions().Distance = kRaceDistances[i];
}

void RaceDescriptor::SetRaceIndex(uint32_t i)
{
    DescriptorConditions().RaceIndex = uint16_t(i);
    // An index past the table is still stored, but the name stays that of the race before.
    if (i < kRaceCount) SetName(GetRaceShortName(i));
}

// ---- Levels and course flags ----------------------------------------------------------------------

uint32_t RaceDescriptor::BaseLevel()
{
    static constexpr int8_t kTurfGoing[4] = {0, -1, -2, -4}, kDirtGoing[4] = {-1, 0, -1, -2};
    const bool dirt = DescriptorConditions().TrackSurface != 0;
    const int32_t level = TrackArea() == 0 ? (dirt ? 148 : 153) : (dirt ? 151 : 148);
    // Good to firm turf in Japan at going 0 gives 153, at going 2 it gives 153 - 2 = 151; Japanese
    // dirt at going 0 gives 148 - 1 = 147. The mask keeps the index inside the four entries.
    return uint32_t(level + (dirt ? kDirtGoing : kTurfGoing)[DescriptorConditions().Going & 3]);
}

uint32_t RaceDescriptor::GetLevel() const { return BaseLevel(); }

uint16_t CourseFlagsOf(uint32_t track, uint32_t surface, uint32_t raceIndex, int watched)
{
    uint32_t flags = 0;
    if (GetTrackOrientation(track, surface)) flags |= kCourseDirection;
    if (GetTrackCourseFlag1(track, surface)) flags |= kCourseFinalBend;
    if (GetTrackCourseFlag2(track, surface)) flags |= kCourseHealthStraight;
    if (GetTrackCourseFlag4(track)) flags |= kCourseQuirk;
    if (GetTrackCourseFlag3(track, surface)) flags |= kCourseFlag3;
    if (watched) flags |= kCourseWatched;
    // Either reason is enough: track 50 has the alternate scene for every race, other tracks only
    // for the races marked so.
    if (track == 50 || IsRaceAlternateScene(raceIndex)) flags |= kCourseAlternateScene;
    return uint16_t(flags);
}

void RaceDescriptor::ComputeCourseFlags(int watched)
{
    RaceConditions& c = DescriptorConditions();
    // Track, surface and going must be set by now, since the level is worked out from them.
    c.Level = uint8_t(GetLevel());
    // Shorter races get a larger addition: 1200 gives (12000 - 3600) / 400 = 21 and 2400 gives 12.
    // From 2800 on the minimum of 9 applies. The subtraction is unsigned, so the distance must not
    // exceed 4000.
    c.PaceLevel = uint8_t(c.Level + MaxUInt((12000u - 3u * c.Distance) / 400u, 9));
    c.CourseFlags = CourseFlagsOf(c.Track, c.TrackSurface, c.RaceIndex, watched);
    c.StraightLength = uint16_t(GetTrackStraightLength(c.Track, c.TrackSurface));
    // Overseas races have no snow; it is turned into rain after the weather has been set.
    if (IsOverseas() && c.Weather == kWeatherSnow) SetWeather(kWeatherRain);
}

// ---- The weekly game's race -------------------------------------------------------------------------

uint32_t GameRaceDescriptor::GetLevel() const
{
    const uint32_t base = BaseLevel(), ageCondition = GetRaceAgeCondition(RaceId());
    // The 4 stands for grades below 3, and for grades from 5 up whose age condition is neither 0
    // nor 2. A graded race with age condition 2 loses only 1, so on Japanese turf at going 0 it
    // has 153 - 1 = 152.
    uint32_t less = 4;
    if (grade >= 5) {
        if (ageCondition == 0) less = 3;
        else if (ageCondition == 2) less = IsGraded() ? 1 : 2;
    } else if (grade == 4) {
        less = 2;
    } else if (grade == 3) {
        less = 3;
    }
    return base - less;
}

const char* GameRaceDescriptor::GetName() const { return GetRaceName(RaceId()); }
uint32_t GameRaceDescriptor::GetGrade() const { return grade; }
uint32_t GameRaceDescriptor::GetClass() const { return GetRaceClass(RaceId()); }
uint32_t GameRaceDescriptor::GetKind() const { return raceKind; }
uint32_t GameRaceDescriptor::GetCircuit() const { return GetRaceOrganiser(RaceId()); }
uint32_t GameRaceDescriptor::GetRaceDay() const { return IsCentral() ? GetRaceCodeDay(raceCode) : 0; }
int GameRaceDescriptor::IsInJapan() const { return IsCentral() || IsLocalTrack(); }
int GameRaceDescriptor::IsInNorthAmerica() const { return raceKind == kRaceKindAmerican; }
// Relies on the central kinds being numbered below kRaceKindAmerican.
int GameRaceDescriptor::IsCentral() const { return raceKind < kRaceKindAmerican; }
int GameRaceDescriptor::IsNotCentral() const { return !IsCentral(); }
int GameRaceDescriptor::IsOverseas() const { return raceKind == kRaceKindAmerican || raceKind == kRaceKindEuropean; }
int GameRaceDescriptor::IsLocalTrack() const { return raceKind == kRaceKindRegional; }

int GameRaceDescriptor::IsTripleCrownLeg() const
{
    for (uint32_t leg : {643u, 742u, 975u, 654u, 751u, 1009u})
        if (RaceId() == leg) return 1;
    return 0;
}

int GameRaceDescriptor::IsTopGrade() const { return grade == 8; }
int GameRaceDescriptor::IsSecondGrade() const { return grade == 7; }
// Grades 6 to 8 are graded and 5 is open without being graded, so every graded race also passes
// IsOpenClass.
int GameRaceDescriptor::IsGraded() const { return grade > 5; }
int GameRaceDescriptor::IsOpenClass() const { return grade > 4; }
int GameRaceDescriptor::IsSpecialClass() const { return IsRaceSpecialClass(RaceId()); }
int GameRaceDescriptor::IsYoungestAge() const { return GetRaceAgeCondition(RaceId()) == 0; }
int GameRaceDescriptor::IsSecondAge() const { return GetRaceAgeCondition(RaceId()) == 1; }
uint16_t GameRaceDescriptor::GetRaceCode() const { return raceCode; }
// Reads the flag that ComputeCourseFlags writes, so the answer holds only after that call.
int GameRaceDescriptor::HasBracketBets() const { return (DescriptorConditions().CourseFlags & kCourseWatched) && IsCentral(); }

const char* GameRaceDescriptor::GetRecordHolderName(RecordKind kind) const
{
    return kind == kNationalRecord ? nationalRecordHolder : courseRecordHolder;
}

uint16_t GameRaceDescriptor::GetRecordTime(RecordKind kind) const
{
    return kind == kNationalRecord ? nationalRecordTime : courseRecordTime;
}

namespace {

// The record's time and holder; an entry the table does not have holds no record.
uint16_t ReadRecord(uint32_t index, char* holder)
{
    // Leaves the holder untouched, which is why the caller empties both names first.
    if (index == kRecordIndexNone) return kRecordTimeNone;
    StrCopyN(holder, GetJapanRecordHolderName(index), kRecordHolderNameBytes);
    return uint16_t(GetJapanRecordTime(index));
}

}  // namespace

uint32_t GameRaceDescriptor::SetupGameRace(uint16_t code, int watched)
{
    const uint16_t id = IsRaceCodeValid(code) ? RaceCodeToIndex(code) : kRaceIdNone;
    // Nothing has been changed at this point, so a bad code leaves the previous race in place.
    if (id == kRaceIdNone) return 0;
    RaceConditions& c = DescriptorConditions();
    raceCode = code;
    const uint32_t track = GetRaceCodeTrack(code), surface = GetRaceSurface(id), phase = GetWeekPhase();
    SetRaceIndex(id);
    // The same race in the same year gets the same seed: id 654 in 2000 gives 654 + 24690000 =
    // 24690654. Year and id together stay far below the 32-bit limit.
    c.Seed = uint32_t(id) + GetGameYearMod10000() * 12345u;
    grade = uint8_t(GetRaceGrade(id));
    SetTrack(track);
    SetRaceNumber(GetRaceCodeNumber(code));
    raceKind = uint8_t(GetRaceCodeKind(code));
    SetSurface(surface);
    SetDistanceIndex(GetRaceDistanceIndex(id));
    SetWeather(GetTrackWeather(track, phase));
    SetGoing(GetTrackGoing(track, phase, surface));
    c.Mode = kRaceModeGame;
    // Must follow the setters above, whose values it turns into level, pace and flags, and precede
    // HasBracketBets below, which tests one of those flags.
    ComputeCourseFlags(watched);
    // Shown as the newspaper's flag says until the race day decides.
    this->watched = uint8_t(watched ? 1 : 0);

    // Cleared for every race, so that one without records does not show those of the race before.
    nationalRecordHolder[0] = courseRecordHolder[0] = '\0';
    nationalRecordTime = courseRecordTime = 0;
    // The race is fully set up here too, so a return of 0 does not tell it apart from an invalid
    // code.
    if (!HasBracketBets()) return 0;
    nationalRecordTime = ReadRecord(FindRecordIndex(0, c.Distance, c.TrackSurface), nationalRecordHolder);
    courseRecordTime = ReadRecord(FindTrackRecordIndex(c.Track, c.Distance, c.TrackSurface), courseRecordHolder);
    return courseRecordTime;
}

// ---- The race hall's race ---------------------------------------------------------------------------

const char* CustomRaceDescriptor::GetName() const { return DescriptorConditions().Name; }
int CustomRaceDescriptor::IsInJapan() const { return TrackArea() == 0; }
int CustomRaceDescriptor::IsInNorthAmerica() const { return TrackArea() == 1; }
int CustomRaceDescriptor::IsOverseas() const { return TrackArea() != 0; }

// ---- The race day's ailing horses ----------------------------------------------------------------------

void CountAilingHorses()
{
    uint32_t others = 0;
    // The scan stops as soon as the count passes the limit, at 71, and the result is then cut to
    // 70; a stored 70 therefore means 70 or more.
    for (uint32_t horse = 0; horse < kDetailedDomesticHorseEnd && others <= kDescriptorAilingOtherLimit; ++horse)
        if (IsRaceHorseAiling(horse) && !IsPlayerHorse(horse)) ++others;
    uint32_t players = 0;
    // The player's horses are counted through the managed slots, and a free slot is skipped before
    // its horse id is read. The stored count ends at 20 in the same way.
    for (uint32_t slot = 0; slot < kManagedHorseCount && players <= kDescriptorAilingPlayerLimit; ++slot)
        if (!IsManagedHorseSlotFree(slot) && IsRaceHorseAiling(GetManagedHorseId(slot))) ++players;
    DescriptorConditions().AilingOtherHorseCount = uint8_t(MinUInt(others, kDescriptorAilingOtherLimit));
    DescriptorConditions().AilingPlayerHorseCount = uint8_t(MinUInt(players, kDescriptorAilingPlayerLimit));
}
