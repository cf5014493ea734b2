/*
 * Packs and unpacks 16-bit race codes, which hold a horse age, period, week, kind, day and number
 * in bit fields, or a special number when the period has a reserved value. Getters and setters
 * share two small mask helpers, and the kind decides what the day and number bits mean, so a code
 * being built needs its kind before those two. The week arithmetic turns codes into week counts
 * and compares them with each other, with a given date or with the current one from the game
 * state. RaceCodeToIndex hands the fields to the opening table to find the RaceId.
 */
#include "database/race_codes.h"

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "framework/utility.h"

namespace {

uint32_t Bits(uint16_t code, uint16_t mask) { return GetBits16(code, mask); }
// The value is not checked here; keeping it within its field is left to the setters.
void Store(uint16_t& code, uint32_t v, uint16_t mask) { SetBits16(&code, uint16_t(v), mask); }

// The ordering key of a date in the year.
int32_t DateKey(uint32_t period, uint32_t week) { return int32_t(period * 13 + week); }

// The week of the horse's life, inlined where it is asked: the weekly care asks it of every horse
// in training through the weeks until its next race.
[[gnu::always_inline]] inline uint32_t AbsoluteWeek(uint16_t code)
{
    // 0 stands for no week at all, so callers that subtract two results test the codes first.
    if (!IsRaceCodeValid(code)) return 0;
    // A year is 13 periods of 4 weeks. Age 4, period 2, week 1 gives 208 + 8 + 1 = 217.
    return GetRaceCodeAge(code) * 52 + GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
}

}  // namespace

// ---- Predicates -------------------------------------------------------------------------------

int IsRaceCodeOverseas(uint16_t code)
{
    // The kind counts only in a regular code, which is why each of these predicates asks for that
    // too.
    const uint32_t kind = GetRaceCodeKind(code);
    return IsRaceCodeRegular(code) && (kind == kRaceKindAmerican || kind == kRaceKindEuropean);
}

int IsRaceCodeAmerican(uint16_t code) { return IsRaceCodeRegular(code) && GetRaceCodeKind(code) == kRaceKindAmerican; }

int IsRaceCodeEuropean(uint16_t code) { return IsRaceCodeRegular(code) && GetRaceCodeKind(code) == kRaceKindEuropean; }

int IsRaceCodeRegional(uint16_t code) { return IsRaceCodeRegular(code) && GetRaceCodeKind(code) == kRaceKindRegional; }

int IsRaceCodeNonCentral(uint16_t code) { return IsRaceCodeOverseas(code) || IsRaceCodeRegional(code); }

// Codes that are not regular also answer 1, so this alone does not prove that the code names a
// race.
int IsRaceCodeCentral(uint16_t code) { return !IsRaceCodeNonCentral(code); }

// Narrower than SetRaceCodeAge, which also stores 9 and 10.
int IsRaceCodeValidWithAge(uint16_t code) { return IsRaceCodeValid(code) && GetRaceCodeAge(code) <= 8; }

// The same slot has a different code for each age, so the age is cleared before comparing. Two
// equal but invalid codes are not the same race.
int IsSameRace(uint16_t a, uint16_t b)
{
    return IsRaceCodeValid(a) && IsRaceCodeValid(b) && ClearRaceCodeAge(a) == ClearRaceCodeAge(b);
}

// Compares the place in the year and ignores the age; a race in the key's own week is not before
// it. A key must be period * 13 + week: period 2, week 3 gives 29 and period 3, week 0 gives 39,
// so keys keep the order but their differences are not weeks.
int IsRaceCodeBeforeDate(uint16_t code, int32_t key)
{
    // A date's key is 0 or more, which leaves -1 free to mean now.
    if (key == -1) key = DateKey(GetCurrentPeriod(), GetCurrentWeek());
    return DateKey(GetRaceCodePeriod(code), GetRaceCodeWeek(code)) < key;
}

int IsRaceCodeBeforeWeek(uint16_t code, int32_t week) { return IsRaceCodeBeforeDate(code, week); }

int IsRaceCodeBeforeNow(uint16_t code) { return IsRaceCodeValid(code) && IsRaceCodeBeforeDate(code, -1); }

int IsRaceCodeThisWeek(uint16_t code)
{
    return GetRaceCodePeriod(code) == GetCurrentPeriod() && GetRaceCodeWeek(code) == GetCurrentWeek();
}

// ---- Getters ----------------------------------------------------------------------------------

uint32_t GetRaceCodeDay(uint16_t code) { return IsRaceCodeNonCentral(code) ? 0 : Bits(code, kRaceCodeDayMask); }

// Days count from 1 here, so 0 can mean that the code has no day. Overseas and regional codes use
// the day bits to tell their kinds apart.
uint32_t GetRaceCodeDayNumber(uint16_t code) { return IsRaceCodeNonCentral(code) ? 0 : GetRaceCodeDay(code) + 1; }

uint32_t GetRaceCodeNumber(uint16_t code)
{
    return IsRaceCodeRegional(code) ? kRaceCodeRegionalNumber : Bits(code, kRaceCodeNumberMask);
}

// Kinds up to European keep their own number, regional becomes 7 and anything else 9.
uint32_t GetRaceCodeLocation(uint16_t code)
{
    const uint32_t kind = GetRaceCodeKind(code);
    if (kind <= kRaceKindEuropean) return kind;
    return kind == kRaceKindRegional ? 7 : 9;
}

uint32_t GetRaceCodeSpecialNumber(uint16_t code)
{
    // In other codes these bits belong to ordinary fields. 0 is also a valid special number, so
    // only IsRaceCodeSpecial tells the two cases apart.
    return IsRaceCodeSpecial(code) ? Bits(code, kRaceCodeSpecialNumberMask) : 0;
}

// Age 3 is stored as 0, so the result is also the code of the same slot for age 3.
uint16_t ClearRaceCodeAge(uint16_t code) { return uint16_t(code & ~kRaceCodeAgeMask); }

// ---- Setters ----------------------------------------------------------------------------------
//
// A value that does not fit its field is refused rather than let into the fields above it.

int SetRaceCodePeriod(uint16_t& code, uint32_t period)
{
    // The reserved period would turn the code into a special one; only MarkRaceCodeSpecial stores
    // it.
    if (period >= kRaceCodeSpecialPeriod) return 0;
    Store(code, period, kRaceCodePeriodMask);
    return 1;
}

int SetRaceCodeWeek(uint16_t& code, uint32_t week)
{
    if (week > 3) return 0;
    Store(code, week, kRaceCodeWeekMask);
    return 1;
}

// Limits the day to 1 instead of refusing it. Use it on central kinds only, since the same bits
// separate European from American.
void SetRaceCodeDay(uint16_t& code, uint32_t day) { Store(code, MinUInt(day, 1), kRaceCodeDayMask); }

int SetRaceCodeNumber(uint16_t& code, uint32_t number)
{
    if (number > kRaceCodeRegionalNumber) return 0;
    // A regional code is recognised by its number bits, so they are kept and the call still
    // reports success.
    if (!IsRaceCodeRegional(code)) Store(code, number, kRaceCodeNumberMask);
    return 1;
}

int SetRaceCodeKind(uint16_t& code, uint32_t kind)
{
    if (kind >= kRaceKinds) return 0;
    if (kind <= kRaceKindLocal) {
        Store(code, kind, kRaceCodeKindMask);
        return 1;
    }
    // The three kinds beyond local share the stored kind 3. European has day 1, American day 0,
    // and regional day 0 with the regional number. The number bits of the two overseas kinds are
    // left as they were.
    Store(code, kind == kRaceKindEuropean ? 1 : 0, kRaceCodeDayMask);
    if (kind == kRaceKindRegional) Store(code, kRaceCodeRegionalNumber, kRaceCodeNumberMask);
    Store(code, 3, kRaceCodeKindMask);
    return 1;
}

int SetRaceCodeAge(uint16_t& code, uint32_t age)
{
    // Stored as age - 3, so 5 becomes 2 and 10 becomes 7. Age 0 is stored like 3; 1 and 2 are
    // refused.
    if (age != 0 && (age < 3 || age > 10)) return 0;
    Store(code, age ? age - 3 : 0, kRaceCodeAgeMask);
    return 1;
}

void MarkRaceCodeSpecial(uint16_t& code) { Store(code, kRaceCodeSpecialPeriod, kRaceCodePeriodMask); }

int SetRaceCodeSpecialNumber(uint16_t& code, uint32_t n)
{
    if (n > kRaceCodeMaxSpecialNumber || !IsRaceCodeSpecial(code)) return 0;
    Store(code, n, kRaceCodeSpecialNumberMask);
    return 1;
}

// ---- Builders -------------------------------------------------------------------------------

uint16_t MakeRaceCode(uint32_t period, uint32_t week, uint32_t day, uint32_t kind, uint32_t number, uint32_t age)
{
    // The setters' results are ignored: a refused value leaves its field at 0, so a period out of
    // range gives a code in period 0, not the none code.
    uint16_t code = 0;
    SetRaceCodeAge(code, age);
    SetRaceCodePeriod(code, period);
    SetRaceCodeWeek(code, week);
    SetRaceCodeKind(code, kind);
    if (kind <= kRaceKindLocal) {
        SetRaceCodeDay(code, day);
        SetRaceCodeNumber(code, number);
    } else if (kind <= kRaceKindEuropean) {
        // No day is set for the overseas kinds, as it would overwrite the bits SetRaceCodeKind has
        // just stored. Regional codes already have their number.
        SetRaceCodeNumber(code, number);
    }
    return code;
}

uint16_t MakeRestRaceCode(uint32_t n)
{
    uint16_t code = 0;
    // The mark comes first because SetRaceCodeSpecialNumber refuses a code that is not special. A
    // number that is too large leaves 0.
    MarkRaceCodeSpecial(code);
    SetRaceCodeSpecialNumber(code, n);
    return code;
}

// ---- Conversions and week arithmetic ------------------------------------------------------------

uint16_t RaceCodeToIndex(uint16_t code)
{
    // The age is not passed on, so the codes of one slot for different ages give the same RaceId.
    return GetOpenRaceId(GetRaceCodeKind(code), GetRaceCodePeriod(code), GetRaceCodeWeek(code), GetRaceCodeDay(code),
                         GetRaceCodeNumber(code));
}

void GetRaceCodeIndexPeriodWeek(uint16_t code, uint16_t* id, uint32_t* period, uint32_t* week)
{
    if (id) *id = RaceCodeToIndex(code);
    if (period) *period = GetRaceCodePeriod(code);
    if (week) *week = GetRaceCodeWeek(code);
}

void GetRaceCodeIndexMonthWeek(uint16_t code, uint16_t* id, uint32_t* month, uint32_t* weekOfMonth)
{
    if (id) *id = RaceCodeToIndex(code);
    // Both results go through locals, because the caller may pass null for either output.
    uint32_t m, w;
    WeekToMonthWeek(GetRaceCodePeriod(code), GetRaceCodeWeek(code), &m, &w);
    if (month) *month = m;
    if (weekOfMonth) *weekOfMonth = w;
}

uint32_t RaceCodeAbsoluteWeek(uint16_t code) { return AbsoluteWeek(code); }

int32_t RaceCodeWeekSpan(uint16_t a, uint16_t b)
{
    // Positive when b is later; 0 means the same week or an invalid code.
    if (!IsRaceCodeValid(a) || !IsRaceCodeValid(b)) return 0;
    return int32_t(AbsoluteWeek(b)) - int32_t(AbsoluteWeek(a));
}

uint32_t WeeksFromDateToRaceCode(uint32_t period, uint32_t week, uint16_t code)
{
    if (!IsRaceCodeValid(code)) return 0;
    // The age is ignored and a negative distance wraps into the next year: from period 12, week 2
    // to period 0, week 1 is 1 - 50 + 52 = 3 weeks.
    const int32_t n = int32_t(GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code)) - int32_t(period * 4 + week);
    return uint32_t(n < 0 ? n + 52 : n);
}

uint32_t WeeksUntilRaceCode(uint16_t code) { return WeeksFromDateToRaceCode(GetCurrentPeriod(), GetCurrentWeek(), code); }

int32_t WeeksFromHorseDateToRaceCode(uint32_t period, uint32_t week, uint32_t horseAge, uint16_t code)
{
    if (!IsRaceCodeValid(code)) return 0;
    // The age counts here, so nothing wraps and a race already past gives a negative number.
    return int32_t(AbsoluteWeek(code)) - int32_t(horseAge * 52 + period * 4 + week);
}

int32_t WeeksUntilRaceForHorse(uint16_t code, uint32_t horse)
{
    // A value far from -1, 0 and 1, so the three week tests below answer no; 0 would read as a
    // race this week.
    if (IsRaceCodeNone(code) || IsRaceCodeSpecial(code)) return 0xFFFF;
    return WeeksFromHorseDateToRaceCode(GetCurrentPeriod(), GetCurrentWeek(), GetRaceHorseAge(horse), code);
}

int IsRaceLastWeekForHorse(uint16_t code, uint32_t horse) { return WeeksUntilRaceForHorse(code, horse) == -1; }

int IsRaceThisWeekForHorse(uint16_t code, uint32_t horse) { return WeeksUntilRaceForHorse(code, horse) == 0; }

int IsRaceNextWeekForHorse(uint16_t code, uint32_t horse) { return WeeksUntilRaceForHorse(code, horse) == 1; }

int CanHorseGoUnplanned(uint32_t horse, uint16_t nextRace)
{
    if (!IsRaceCodeNone(nextRace)) return 1;
    if ((horse >= 4500 && horse <= 9999) || IsPlayerHorse(horse)) return 1;
    // Reached only without a next race, by horses outside 4500 to 9999 that are not the player's.
    // Ages 3 and 8 may always stay unplanned, age 4 only while the month is at most 1.
    switch (GetRaceHorseAge(horse)) {
    case 3:
    case 8: return 1;
    case 4: return GetCurrentMonth() <= 1;
    default: return 0;
    }
}
