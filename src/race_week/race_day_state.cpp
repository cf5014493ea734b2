/*
 * Keeps the state of the race day: the current race, the meeting shown, the coverage masks and
 * copies of the calendar position. Kind, race number and several marks are packed into the single
 * Flags word, while coverage has one 16-bit mask per kind. Reset takes the calendar copies that
 * later track, surface and going lookups use, so it must run before them and again when the day
 * changes. AdvanceRace then steps through the meetings of one race number before moving to the
 * next number.
 */
#include "race_week/race_day_state.h"

#include "database/game_state.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "events/race_day_events.h"

RaceDayState g_RaceDayState;

namespace {

// Bits 0 to 2 hold the covered kind, 3 to 5 the current kind and 6 to 9 the race number. Covered
// kind 1, kind 2 and number 9 give 1 + 16 + 576 = 593.
constexpr uint16_t kCoveredKindMask = 0x0007, kKindMask = 0x0038, kNumberMask = 0x03C0;
constexpr uint16_t kNoCoverageBit = 1u << 10, kThirdMeetingBit = 1u << 11, kRaceCardBit = 1u << 12,
                   kBetNoticeBit = 1u << 13;
constexpr uint32_t kKinds = 6, kMaxNumber = 14, kFirstAttendedKind = 3;

void SetBit(uint16_t& word, uint16_t bit, int on) { word = uint16_t(on ? word | bit : word & ~bit); }

}  // namespace

void RaceDayState::Reset(int full)
{
    // This also drops the marks in bits 10 to 13, so the no-coverage mark must be set again
    // afterwards, which only a full reset does.
    Flags = 0;
    SetCoveredKind(kRaceDayNoKind);
    SetKind(0);
    SetRaceNumber(0);
    Track = kRaceDayNoTrack;
    // A partial reset keeps the coverage masks, so the day's selection outlives it.
    if (full) {
        for (uint16_t& mask : CoverageMasks) mask = 0;
        SetNoCoverageDay(1);
    }
    Period = GetCurrentPeriod();
    Week = GetCurrentWeek();
    Phase = GetWeekPhase();
    DayIndex = Phase == 2 ? 1 : 0;
}

uint32_t RaceDayState::GetCoveredKind() const
{
    const uint32_t kind = Flags & kCoveredKindMask;
    return kind > kRaceDayNoKind ? kRaceDayNoKind : kind;
}

void RaceDayState::SetCoveredKind(uint32_t kind)
{
    // A value too large becomes kRaceDayNoKind, whereas SetKind and SetRaceNumber fall back to 0.
    Flags = uint16_t((Flags & ~kCoveredKindMask) | (kind > kRaceDayNoKind ? kRaceDayNoKind : kind));
}

uint32_t RaceDayState::GetKind() const
{
    const uint32_t kind = (Flags & kKindMask) >> 3;
    return kind > 6 ? 0 : kind;
}

void RaceDayState::SetKind(uint32_t kind) { Flags = uint16_t((Flags & ~kKindMask) | ((kind > 6 ? 0 : kind) << 3)); }
uint32_t RaceDayState::GetRaceNumber() const { return (Flags & kNumberMask) >> 6; }
// The field is four bits wide; a number above 15 would spill into the marks, so it is stored as 0.
void RaceDayState::SetRaceNumber(uint32_t number) { Flags = uint16_t((Flags & ~kNumberMask) | ((number > 15 ? 0 : number) << 6)); }
int RaceDayState::IsNoCoverageDay() const { return (Flags & kNoCoverageBit) != 0; }
void RaceDayState::SetNoCoverageDay(int on) { SetBit(Flags, kNoCoverageBit, on); }
int RaceDayState::HasThirdMeeting() const { return (Flags & kThirdMeetingBit) != 0; }
void RaceDayState::SetThirdMeeting(int on) { SetBit(Flags, kThirdMeetingBit, on); }
int RaceDayState::IsRaceCardMarked() const { return (Flags & kRaceCardBit) != 0; }
void RaceDayState::SetRaceCardMarked(int on) { SetBit(Flags, kRaceCardBit, on); }
int RaceDayState::IsBetNoticeShown() const { return (Flags & kBetNoticeBit) != 0; }
void RaceDayState::SetBetNoticeShown(int on) { SetBit(Flags, kBetNoticeBit, on); }
void RaceDayState::SetTrack(uint32_t track) { Track = uint16_t(track > kRaceDayNoTrack ? kRaceDayNoTrack : track); }

int RaceDayState::IsCovered(uint32_t kind, uint32_t number) const
{
    // A kind or number out of range reads as not covered, and SetCovered ignores it.
    return kind < kKinds && number <= kMaxNumber && (CoverageMasks[kind] >> number & 1u);
}

void RaceDayState::SetCovered(uint32_t kind, uint32_t number, int on)
{
    if (kind < kKinds && number <= kMaxNumber) SetBit(CoverageMasks[kind], uint16_t(1u << number), on);
}

int RaceDayState::IsAttended(uint32_t kind) const
{
    return kind >= kFirstAttendedKind && kind < kKinds && (CoverageMasks[0] >> (kind - kFirstAttendedKind) & 1u);
}

void RaceDayState::SetAttended(uint32_t kind, int on)
{
    if (kind >= kFirstAttendedKind && kind < kKinds) SetBit(CoverageMasks[0], uint16_t(1u << (kind - kFirstAttendedKind)), on);
}

uint32_t RaceDayState::GetLastKind() const { return HasRacesOfKind(2, Period, Week) ? 2 : 1; }

// Returns 0 for the next meeting at the same number, 1 for the first meeting at the next number,
// and 2 when the day is over, leaving the state unchanged. With a third meeting, kind 2 number 3
// moves to kind 0 number 4 and returns 1.
uint32_t RaceDayState::AdvanceRace()
{
    if (GetKind() < GetLastKind()) {
        SetKind(GetKind() + 1);
        return 0;
    }
    if (GetRaceNumber() + 1 < kCentralRacesPerDay) {
        SetKind(0);
        SetRaceNumber(GetRaceNumber() + 1);
        return 1;
    }
    return 2;
}

int RaceDayState::IsNextRaceCovered() const
{
    // Follows the same order as AdvanceRace without moving, so the two have to change together.
    if (GetKind() < GetLastKind()) return IsCovered(GetKind() + 1, GetRaceNumber());
    // After the day's last race there is no next one, and the answer is yes.
    if (GetRaceNumber() + 1 > kCentralRacesPerDay - 1) return 1;
    return IsCovered(0, GetRaceNumber() + 1);
}

int RaceDayState::IsCurrentRaceCovered() const { return IsCovered(GetKind(), GetRaceNumber()); }

uint32_t RaceDayState::GetRaceTrack() const { return GetMeetingTrack(GetKind(), Period, Week, DayIndex, GetRaceNumber()); }

uint32_t RaceDayState::GetHomeTrack() const
{
    // The player's region picks the meeting, kind 1 for a nonzero region and kind 0 otherwise,
    // always at race number 0.
    return GetMeetingTrack(GetOwnerRegion(kPlayerOwner) != 0 ? 1 : 0, Period, Week, DayIndex, 0);
}

// The stored Track belongs to the covered meeting, so it applies only while the current race is
// covered.
uint32_t RaceDayState::GetDayTrack() const { return IsCurrentRaceCovered() ? Track : GetHomeTrack(); }

uint32_t RaceDayState::GetCurrentRaceSurface() const
{
    return GetRaceSurface(GetOpenRaceId(GetKind(), Period, Week, DayIndex, GetRaceNumber()));
}

uint32_t RaceDayState::GetGoing() const { return GetTrackGoing(GetRaceTrack(), Phase, GetCurrentRaceSurface()); }

uint32_t BetLimitForMoney(uint32_t money)
{
    // Below 100 no bet is possible. From there to 199999 the limit is a flat 10, which meets the
    // division at 200000 / 20000 = 10; 300000 gives 15.
    if (money < 100) return 0;
    if (money < 200000) return 10;
    return money / 20000;
}

void RaceDayState::ComputeBetLimit() { BetLimit = BetLimitForMoney(GetMoney()); }

uint32_t GetDayPictureIndex(uint32_t track)
{
    const RaceDayState& s = g_RaceDayState;
    // The grade comes from race number 9 of the covered meeting, not from the current race.
    const uint32_t grade = GetRaceGrade(GetOpenRaceId(s.GetCoveredKind(), s.Period, s.Week, s.DayIndex, 9));
    uint32_t index = grade == 6 ? 2 : grade == 7 ? 3 : grade == 8 ? 4 : 1;
    // The result stays within 0 to 9, with weather of 2 or more in the upper half. Grade 8 at kind
    // 2 in weather 2 gives 4 - 1 + 5 = 8.
    if (s.GetCoveredKind() == 2) index -= 1;
    if (GetTrackWeather(track, s.Phase) >= 2) index += 5;
    return index;
}

uint32_t GetDayPictureIndex() { return GetDayPictureIndex(g_RaceDayState.GetDayTrack()); }
uint32_t GetDayPicture(uint32_t track) { return 95 + GetDayPictureIndex(track); }
uint32_t GetDayPicture() { return 95 + GetDayPictureIndex(); }
// The paddock set uses the same index from another base, so index 8 is picture 41 here and 103 in
// GetDayPicture.
uint32_t GetPaddockDayPicture() { return 33 + GetDayPictureIndex(); }

// What the events read of the day.
int IsRaceDayRaceMarked(uint32_t kind, uint32_t number) { return kind <= 2 && g_RaceDayState.IsCovered(kind, number); }
// This is the stored track as it stands, without GetDayTrack's fallback to the home meeting; on a
// day without coverage it is the 10 set by SelectRaceCoverage.
uint32_t GetRaceDayTrack() { return g_RaceDayState.Track; }
void SetRaceDayAttendance(uint32_t kind) { g_RaceDayState.SetAttended(kind); }
