// The one state of the current race day: the meeting the day shows, the race being run, the
// races covered by the newspaper, the betting limit of the race and the date. The race-week
// pages, the betting screens and the results board read it; the driver moves it along.
#pragma once

#include <cstdint>

inline constexpr uint32_t kRaceDayNoKind = 6;
inline constexpr uint32_t kRaceDayNoTrack = 67;
inline constexpr uint32_t kCentralRacesPerDay = 11;

struct RaceDayState {
    // Bits 0-2 the covered kind, 3-5 the kind of the current race, 6-9 its number, 10 no race of
    // the day covered, 11 a third meeting this week, 12 the race card's per-race mark, 13 the
    // betting-limit notice shown for the race.
    uint16_t Flags = kRaceDayNoKind;
    // Per meeting kind 0..5, bit n: race number n (0..14) is covered. During Saturday's races
    // abroad bits 0..2 of the first word are the attendance flags of kinds 3..5.
    uint16_t CoverageMasks[6] = {};
    uint32_t BetLimit = 0;  // the most that may be staked on the race, in 10,000 yen
    uint16_t Track = kRaceDayNoTrack;  // the covered meeting's track 0..67
    uint32_t Period = 0, Week = 0, DayIndex = 0, Phase = 0;

    // The flag word cleared, no covered kind, kind and number 0, the track none; with full also
    // the coverage words cleared and the day marked as covering nothing. The date from the
    // calendar.
    void Reset(int full);

    uint32_t GetCoveredKind() const;  // 0..2, 6 none (a stored 7 reads as 6)
    void SetCoveredKind(uint32_t kind);
    uint32_t GetKind() const;  // 0..6 (a stored 7 reads as 0)
    void SetKind(uint32_t kind);  // above 6 stores 0
    uint32_t GetRaceNumber() const;
    void SetRaceNumber(uint32_t number);  // above 15 stores 0
    int IsNoCoverageDay() const;
    void SetNoCoverageDay(int on);
    int HasThirdMeeting() const;
    void SetThirdMeeting(int on);
    int IsRaceCardMarked() const;
    void SetRaceCardMarked(int on);
    int IsBetNoticeShown() const;
    void SetBetNoticeShown(int on);
    uint32_t GetTrack() const { return Track; }
    void SetTrack(uint32_t track);  // above 67 stores 67

    // The coverage bit of (kind 0..5, number 0..14); others read 0 and are not written.
    int IsCovered(uint32_t kind, uint32_t number) const;
    void SetCovered(uint32_t kind, uint32_t number, int on = 1);
    // The attendance of kinds 3..5; other kinds read 0 and are not written.
    int IsAttended(uint32_t kind) const;
    void SetAttended(uint32_t kind, int on = 1);

    // Moves to the next race of the day: 0 the same number at the next meeting, 1 the next
    // number at meeting 0, 2 the day is over.
    uint32_t AdvanceRace();
    int IsNextRaceCovered() const;
    int IsCurrentRaceCovered() const;
    uint32_t GetLastKind() const;  // 2 with a third meeting this week, else 1

    uint32_t GetRaceTrack() const;  // the track of the current race's meeting
    uint32_t GetHomeTrack() const;  // meeting 1 for a player of the west, else 0
    // The track the day's pages name and show the weather of: the covered meeting's while the
    // current race is covered, else the home meeting's.
    uint32_t GetDayTrack() const;
    uint32_t GetCurrentRaceSurface() const;
    uint32_t GetGoing() const;
    // The betting limit of the race from the player's money.
    void ComputeBetLimit();
};

extern RaceDayState g_RaceDayState;

// The betting limit for the money m: 0 below 100 (no betting), 10 up to 199,999, then
// m / 20,000.
uint32_t BetLimitForMoney(uint32_t money);
// The index 0..9 of the day's background: the main race's grade step, less one at the third
// meeting, plus 5 in rain or snow at the track (the day's track unless another is given).
uint32_t GetDayPictureIndex(uint32_t track);
uint32_t GetDayPictureIndex();
// The backgrounds of the day's pages (pictures of DAVARUV6): 95..104 and, for the paddock,
// 33..42.
uint32_t GetDayPicture(uint32_t track);
uint32_t GetDayPicture();
uint32_t GetPaddockDayPicture();
