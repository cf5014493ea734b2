// Race codes: the packed 16-bit name of one race of the calendar by its date and slot, plus the
// age of the horse that ran it. Horse records, plans, entries, results and events store them;
// a RaceId is only an index into the race tables, reached through the weekly opening table.
//
//   bits 12-15 period 0..12 (13 marks a special code, a plan's rest of bits 0-5 weeks)
//        10-11 week 0..3
//         6-9  race number: 0..10 central, 0..14 overseas, 15 regional
//         5    day: 0 Saturday, 1 Sunday; with kind field 3, 0 America and 1 Europe
//         3-4  kind field: 0..2 the three domestic meeting groups, 3 the escape to kinds 3..5
//         0-2  age of the horse minus 3
//
// The kind 0..5 is read from the kind field, the day bit and the number: field 3 with number 15
// is a regional race (kind 5) whatever the day bit says. 0xFFFF is the none code.
#pragma once

#include <cstdint>

inline constexpr uint16_t kRaceCodeNone = 0xFFFF;
inline constexpr uint16_t kRaceCodePeriodMask = 0xF000;
inline constexpr uint16_t kRaceCodeWeekMask = 0x0C00;
inline constexpr uint16_t kRaceCodeNumberMask = 0x03C0;
inline constexpr uint16_t kRaceCodeDayMask = 0x0020;
inline constexpr uint16_t kRaceCodeKindMask = 0x0018;
inline constexpr uint16_t kRaceCodeAgeMask = 0x0007;
inline constexpr uint16_t kRaceCodeSpecialNumberMask = 0x003F;
inline constexpr uint32_t kRaceCodeSpecialPeriod = 13;
inline constexpr uint32_t kRaceCodeRegionalNumber = 15;
// A special code's largest number: a rest of a whole year.
inline constexpr uint32_t kRaceCodeMaxSpecialNumber = 52;

// The race kinds.
enum RaceKind : uint32_t {
    kRaceKindKanto = 0,
    kRaceKindKansai = 1,
    kRaceKindLocal = 2,
    kRaceKindAmerican = 3,
    kRaceKindEuropean = 4,
    kRaceKindRegional = 5,
    kRaceKinds = 6,
};

// ---- Predicates -------------------------------------------------------------------------------

// The plain bit reads are defined here: the weekly passes test and date codes millions of times a
// year from every module, and a call each costs more than the read.
constexpr int IsRaceCodeNone(uint16_t code) { return code == kRaceCodeNone; }
constexpr int IsRaceCodeSpecial(uint16_t code) { return (code & kRaceCodePeriodMask) >> 12 == kRaceCodeSpecialPeriod; }
constexpr int IsRaceCodeRegular(uint16_t code) { return !IsRaceCodeNone(code) && !IsRaceCodeSpecial(code); }
int IsRaceCodeOverseas(uint16_t code);     // regular, kind 3 or 4
int IsRaceCodeAmerican(uint16_t code);
int IsRaceCodeEuropean(uint16_t code);
int IsRaceCodeRegional(uint16_t code);
int IsRaceCodeNonCentral(uint16_t code);   // overseas or regional
int IsRaceCodeCentral(uint16_t code);      // not non-central: also the none and special codes
// Regular, period 0..12, and a number its kind has. Kinds 0..2 have numbers 0..10; with kind field
// 3 every number is one of its kind's (0..14 overseas, 15 regional); periods 13..15 cover the
// special and none codes.
constexpr int IsRaceCodeValid(uint16_t code)
{
    return (code & kRaceCodePeriodMask) >> 12 <= 12 && ((code & kRaceCodeKindMask) >> 3 == 3 || (code & kRaceCodeNumberMask) >> 6 <= 10);
}
int IsRaceCodeValidWithAge(uint16_t code);  // and age 3..8
// Both valid and the same race whatever the ages.
int IsSameRace(uint16_t a, uint16_t b);
// The code's date in the year, as period x 13 + week, is below the key; -1 is today's key.
int IsRaceCodeBeforeDate(uint16_t code, int32_t key);
int IsRaceCodeBeforeNow(uint16_t code);     // valid and before today in the year
// The code's period x 13 + week is below the given one; -1 stands for the current week.
int IsRaceCodeBeforeWeek(uint16_t code, int32_t week);
int IsRaceCodeThisWeek(uint16_t code);

// ---- Getters ----------------------------------------------------------------------------------

constexpr uint32_t GetRaceCodePeriod(uint16_t code) { return (code & kRaceCodePeriodMask) >> 12; }  // 0..15 as stored
constexpr uint32_t GetRaceCodeWeek(uint16_t code) { return (code & kRaceCodeWeekMask) >> 10; }
uint32_t GetRaceCodeDay(uint16_t code);           // 0 for non-central codes
uint32_t GetRaceCodeDayNumber(uint16_t code);     // 1 Saturday, 2 Sunday; 0 for non-central codes
uint32_t GetRaceCodeNumber(uint16_t code);        // 15 for regional codes
// 0..5: the kind field, or with field 3 the number (15 regional) before the day bit.
constexpr uint32_t GetRaceCodeKind(uint16_t code)
{
    const uint32_t field = (code & kRaceCodeKindMask) >> 3;
    if (field < 3) return field;
    if ((code & kRaceCodeNumberMask) >> 6 == kRaceCodeRegionalNumber) return kRaceKindRegional;
    return (code & kRaceCodeDayMask) ? kRaceKindEuropean : kRaceKindAmerican;
}
constexpr uint32_t GetRaceCodeAge(uint16_t code) { return (code & kRaceCodeAgeMask) + 3u; }  // 3..10
// The venue text's index: kinds 0..4 give 0..4, kind 5 gives 7, anything else 9 (no text).
uint32_t GetRaceCodeLocation(uint16_t code);
uint32_t GetRaceCodeSpecialNumber(uint16_t code);  // 0 for other codes
// The code with its age field cleared: the canonical code of the race.
uint16_t ClearRaceCodeAge(uint16_t code);

// ---- Setters: 1 when stored, 0 when refused (the code is left as it was) -----------------------

int SetRaceCodePeriod(uint16_t& code, uint32_t period);   // 0..12
int SetRaceCodeWeek(uint16_t& code, uint32_t week);       // 0..3
void SetRaceCodeDay(uint16_t& code, uint32_t day);        // any non-zero day is Sunday
// 0..15; a regional code keeps 15.
int SetRaceCodeNumber(uint16_t& code, uint32_t number);
// Kinds 0..2 the kind field; 3 and 4 the day bit and field 3; 5 day 0, number 15 and field 3.
int SetRaceCodeKind(uint16_t& code, uint32_t kind);
// Age 3..10, or 0, which stores as 3.
int SetRaceCodeAge(uint16_t& code, uint32_t age);
void MarkRaceCodeSpecial(uint16_t& code);
// 0..52 into a special code.
int SetRaceCodeSpecialNumber(uint16_t& code, uint32_t n);

// ---- Builders -------------------------------------------------------------------------------

// The code (age 3) of a valid slot of the opening table, as MakeRaceCode builds it; for the
// tools that write the calendar.
constexpr uint16_t SlotRaceCode(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number)
{
    const uint32_t field = kind < kRaceKindAmerican ? kind : 3;
    if (kind == kRaceKindAmerican || kind == kRaceKindEuropean) day = kind == kRaceKindEuropean;
    if (kind == kRaceKindRegional) day = 0, number = kRaceCodeRegionalNumber;
    return uint16_t(period << 12 | week << 10 | number << 6 | day << 5 | field << 3);
}

// The day only counts for kinds 0..2 and the number not for kind 5.
uint16_t MakeRaceCode(uint32_t period, uint32_t week, uint32_t day, uint32_t kind, uint32_t number, uint32_t age);
// A plan's rest of n weeks; the number stays 0 for n above 52.
uint16_t MakeRestRaceCode(uint32_t n);

// ---- Conversions and week arithmetic ------------------------------------------------------------

// The RaceId of the race through the opening table; 0xFFFF when the slot holds none.
uint16_t RaceCodeToIndex(uint16_t code);
void GetRaceCodeIndexPeriodWeek(uint16_t code, uint16_t* id, uint32_t* period, uint32_t* week);
void GetRaceCodeIndexMonthWeek(uint16_t code, uint16_t* id, uint32_t* month, uint32_t* weekOfMonth);
// age x 52 + period x 4 + week: the week of a horse's life; 0 for an invalid code.
uint32_t RaceCodeAbsoluteWeek(uint16_t code);
// From a to b; 0 when either is invalid.
int32_t RaceCodeWeekSpan(uint16_t a, uint16_t b);
// Weeks from the date forward to the code's week, 0..51 (an earlier week is next year's);
// 0 for an invalid code.
uint32_t WeeksFromDateToRaceCode(uint32_t period, uint32_t week, uint16_t code);
uint32_t WeeksUntilRaceCode(uint16_t code);
// The code's week of the horse's life less the date's; 0 for an invalid code.
int32_t WeeksFromHorseDateToRaceCode(uint32_t period, uint32_t week, uint32_t horseAge, uint16_t code);
// From today for the horse; 0xFFFF for the none and special codes.
int32_t WeeksUntilRaceForHorse(uint16_t code, uint32_t horse);
int IsRaceLastWeekForHorse(uint16_t code, uint32_t horse);
int IsRaceThisWeekForHorse(uint16_t code, uint32_t horse);
int IsRaceNextWeekForHorse(uint16_t code, uint32_t horse);
// Whether the horse may stay without a next race: with one, a short-table horse and the
// player's always; else by age: 3 and 8, and 4 in January and February.
int CanHorseGoUnplanned(uint32_t horse, uint16_t nextRace);
