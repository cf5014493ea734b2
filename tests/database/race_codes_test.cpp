// Race codes: the kind decoding, validity, setters, builders and week arithmetic as tables of
// worked codes; the horse rules read the race horse tables.
#include "database/race_codes.h"

#include <gtest/gtest.h>

#include "database/game_state.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "support/framework_fixture.h"

namespace {

// A code from its raw fields, independent of the builders under test.
constexpr uint16_t Raw(uint32_t period, uint32_t week, uint32_t number, uint32_t day, uint32_t field, uint32_t age = 0)
{
    // Period is in bits 12 to 15, week in 10 and 11, number in 6 to 9, day in 5, field in 3 and 4,
    // age in 0 to 2. Raw(6, 1, 9, 1, 1) is 0x6668. Nothing is masked, so a value too large for its
    // bits would spill into the next field.
    return uint16_t(period << 12 | week << 10 | number << 6 | day << 5 | field << 3 | age);
}

// Returns void because ASSERT needs it; a failure leaves this helper, and the calling test goes
// on.
void SetRaceDate(uint32_t period, uint32_t week)
{
    ASSERT_EQ(SetCurrentPeriod(period), 1);
    ASSERT_EQ(SetCurrentWeek(week), 1);
}

// Fields 0 to 2 are kinds 0 to 2 directly. Field 3 is shared: number 15 makes kind 5, and
// otherwise the day bit chooses kind 3 or 4. In races of those kinds the bit names no day, so
// their day number is 0. The location equals the kind, except that kind 5 gives 7.
TEST(RaceCodes, KindDayNumberAndLocationAreDecodedFromTheFields)
{
    struct Case {
        uint16_t code;
        uint32_t kind, day, dayNumber, number, location;
        int central, overseas, american, european, regional;
    } cases[] = {
        {Raw(3, 2, 9, 1, 0), 0, 1, 2, 9, 0, 1, 0, 0, 0, 0},
        {Raw(3, 2, 4, 0, 1), 1, 0, 1, 4, 1, 1, 0, 0, 0, 0},
        {Raw(7, 1, 0, 0, 2), 2, 0, 1, 0, 2, 1, 0, 0, 0, 0},
        {Raw(11, 0, 1, 0, 3), 3, 0, 0, 1, 3, 0, 1, 1, 0, 0},
        {Raw(9, 3, 14, 1, 3), 4, 0, 0, 14, 4, 0, 1, 0, 1, 0},
        {Raw(12, 3, 15, 0, 3), 5, 0, 0, 15, 7, 0, 0, 0, 0, 1},
        // The number decides before the day bit.
        {Raw(12, 3, 15, 1, 3), 5, 0, 0, 15, 7, 0, 0, 0, 0, 1},
        // The none code decodes as kind 5 but is neither regional nor non-central.
        {0xFFFF, 5, 1, 2, 15, 7, 1, 0, 0, 0, 0},
        {0xD004, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        EXPECT_EQ(GetRaceCodeKind(c.code), c.kind);
        EXPECT_EQ(GetRaceCodeDay(c.code), c.day);
        EXPECT_EQ(GetRaceCodeDayNumber(c.code), c.dayNumber);
        EXPECT_EQ(GetRaceCodeNumber(c.code), c.number);
        EXPECT_EQ(GetRaceCodeLocation(c.code), c.location);
        EXPECT_EQ(IsRaceCodeCentral(c.code), c.central);
        EXPECT_EQ(IsRaceCodeNonCentral(c.code), !c.central);
        EXPECT_EQ(IsRaceCodeOverseas(c.code), c.overseas);
        EXPECT_EQ(IsRaceCodeAmerican(c.code), c.american);
        EXPECT_EQ(IsRaceCodeEuropean(c.code), c.european);
        EXPECT_EQ(IsRaceCodeRegional(c.code), c.regional);
    }
}

// The stored age is the age less 3: 5 is age 8, still accepted, and 6 is age 9, refused by the
// check with age alone. Period 13 marks a rest and is not regular; periods 14 and 15 are regular
// but past the year's last period, 12, so not valid.
TEST(RaceCodes, ValidityNeedsARegularDateAndANumberOfTheKind)
{
    struct Case {
        uint16_t code;
        int none, special, regular, valid, validWithAge;
    } cases[] = {
        {0xFFFF, 1, 0, 0, 0, 0},
        {Raw(12, 3, 10, 1, 2, 5), 0, 0, 1, 1, 1},  // age 8
        {Raw(12, 3, 10, 1, 2, 6), 0, 0, 1, 1, 0},  // age 9
        {Raw(13, 0, 0, 0, 0, 4), 0, 1, 0, 0, 0},   // a rest of 4 weeks
        {Raw(14, 0, 0, 0, 0), 0, 0, 1, 0, 0},
        {Raw(15, 0, 0, 0, 0), 0, 0, 1, 0, 0},
        {Raw(0, 0, 11, 0, 0), 0, 0, 1, 0, 0},  // central numbers 0..10
        {Raw(0, 0, 11, 1, 1), 0, 0, 1, 0, 0},
        {Raw(0, 0, 14, 0, 3), 0, 0, 1, 1, 1},  // overseas 0..14
        {Raw(0, 0, 14, 1, 3), 0, 0, 1, 1, 1},
        {Raw(0, 0, 15, 1, 3), 0, 0, 1, 1, 1},  // regional, whatever the day bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        EXPECT_EQ(IsRaceCodeNone(c.code), c.none);
        EXPECT_EQ(IsRaceCodeSpecial(c.code), c.special);
        EXPECT_EQ(IsRaceCodeRegular(c.code), c.regular);
        EXPECT_EQ(IsRaceCodeValid(c.code), c.valid);
        EXPECT_EQ(IsRaceCodeValidWithAge(c.code), c.validWithAge);
    }
    // Every code: valid exactly when regular, dated in periods 0..12 and numbered within its
    // kind as the decoders read it (0..10 domestic, 0..14 overseas, the regional 15).
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        // The counter is 32 bits wide because a 16-bit one would wrap at 0xFFFF and the loop would
        // not end.
        const uint16_t code = uint16_t(c);
        const uint32_t kind = GetRaceCodeKind(code), number = GetRaceCodeNumber(code);
        // The four number bits can hold 11 to 15, so a central code can carry a number its kind
        // does not have and must then be refused.
        const bool numbered = kind == kRaceKindRegional ? number == 15 : number <= (kind <= kRaceKindLocal ? 10u : 14u);
        ASSERT_EQ(IsRaceCodeValid(code), IsRaceCodeRegular(code) && GetRaceCodePeriod(code) <= 12 && numbered) << std::hex << c;
    }
}

// A refused value returns 0 and leaves the code as it was. Setting a kind rewrites more than the
// field: kind 4 sets the day bit, and kind 5 clears it and forces number 15. A code of kind 5
// answers 1 to a new number but keeps its 15.
TEST(RaceCodes, SettersStoreWhatFitsAndRefuseTheRest)
{
    struct Case {
        const char* what;
        uint16_t before;
        int (*set)(uint16_t&);
        int result;
        uint16_t after;
    } cases[] = {
        {"age 0 reads as 3", Raw(1, 1, 1, 0, 0, 4), [](uint16_t& c) { return SetRaceCodeAge(c, 0); }, 1, Raw(1, 1, 1, 0, 0)},
        {"age 3", Raw(1, 1, 1, 0, 0, 4), [](uint16_t& c) { return SetRaceCodeAge(c, 3); }, 1, Raw(1, 1, 1, 0, 0)},
        {"age 10", Raw(1, 1, 1, 0, 0), [](uint16_t& c) { return SetRaceCodeAge(c, 10); }, 1, Raw(1, 1, 1, 0, 0, 7)},
        {"age 2", Raw(1, 1, 1, 0, 0, 4), [](uint16_t& c) { return SetRaceCodeAge(c, 2); }, 0, Raw(1, 1, 1, 0, 0, 4)},
        {"age 11", Raw(1, 1, 1, 0, 0, 4), [](uint16_t& c) { return SetRaceCodeAge(c, 11); }, 0, Raw(1, 1, 1, 0, 0, 4)},
        {"period 12", Raw(1, 1, 1, 0, 0), [](uint16_t& c) { return SetRaceCodePeriod(c, 12); }, 1, Raw(12, 1, 1, 0, 0)},
        {"period 13", Raw(1, 1, 1, 0, 0), [](uint16_t& c) { return SetRaceCodePeriod(c, 13); }, 0, Raw(1, 1, 1, 0, 0)},
        {"week 4", Raw(1, 1, 1, 0, 0), [](uint16_t& c) { return SetRaceCodeWeek(c, 4); }, 0, Raw(1, 1, 1, 0, 0)},
        {"day 7 is Sunday", Raw(1, 1, 1, 0, 0),
         [](uint16_t& c) { return SetRaceCodeDay(c, 7), 1; }, 1, Raw(1, 1, 1, 1, 0)},
        {"number 16", Raw(1, 1, 1, 0, 0), [](uint16_t& c) { return SetRaceCodeNumber(c, 16); }, 0, Raw(1, 1, 1, 0, 0)},
        {"a regional code keeps 15", Raw(1, 1, 15, 0, 3),
         [](uint16_t& c) { return SetRaceCodeNumber(c, 3); }, 1, Raw(1, 1, 15, 0, 3)},
        {"kind 4", Raw(1, 1, 2, 0, 1), [](uint16_t& c) { return SetRaceCodeKind(c, 4); }, 1, Raw(1, 1, 2, 1, 3)},
        {"kind 5", Raw(1, 1, 2, 1, 1), [](uint16_t& c) { return SetRaceCodeKind(c, 5); }, 1, Raw(1, 1, 15, 0, 3)},
        {"kind 6", Raw(1, 1, 2, 1, 1), [](uint16_t& c) { return SetRaceCodeKind(c, 6); }, 0, Raw(1, 1, 2, 1, 1)},
        {"special", Raw(1, 1, 2, 1, 1), [](uint16_t& c) { return MarkRaceCodeSpecial(c), 1; }, 1, Raw(13, 1, 2, 1, 1)},
        {"rest of 52", 0xD000, [](uint16_t& c) { return SetRaceCodeSpecialNumber(c, 52); }, 1, 0xD034},
        {"rest of 53", 0xD004, [](uint16_t& c) { return SetRaceCodeSpecialNumber(c, 53); }, 0, 0xD004},
        {"a rest in a race", Raw(1, 1, 1, 0, 0),
         [](uint16_t& c) { return SetRaceCodeSpecialNumber(c, 4); }, 0, Raw(1, 1, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint16_t code = c.before;
        EXPECT_EQ(c.set(code), c.result);
        EXPECT_EQ(code, c.after);
    }
    EXPECT_EQ(GetRaceCodeAge(Raw(1, 1, 1, 0, 0)), 3u);
    // 0x34 is 52: a rest marker keeps its weeks in the low bits, where a race code keeps its age,
    // so asking a race code for them gives 0 and not 4.
    EXPECT_EQ(GetRaceCodeSpecialNumber(0xD034), 52u);
    EXPECT_EQ(GetRaceCodeSpecialNumber(Raw(1, 1, 1, 0, 0, 4)), 0u);
}

// 0x9DB8 is period 9, week 3, number 6, field 3 and the day bit, which kind 4 sets although day 0
// was given; 0xB018 has the bit clear although day 1 was given, because kind 3 needs it so.
TEST(RaceCodes, BuildersMakeEachKindAndRestMarkers)
{
    struct Case {
        uint32_t period, week, day, kind, number, age;
        uint16_t code;
    } cases[] = {
        {6, 1, 1, 1, 9, 3, 0x6668},
        {12, 3, 1, 0, 9, 5, Raw(12, 3, 9, 1, 0, 2)},
        {11, 0, 1, 3, 0, 0, 0xB018},  // the day counts only for the meetings
        {9, 3, 0, 4, 6, 3, 0x9DB8},
        // Kind 5 holds field 3, day 0 and number 15 whatever is given.
        {12, 3, 1, 5, 3, 3, Raw(12, 3, 15, 0, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(MakeRaceCode(c.period, c.week, c.day, c.kind, c.number, c.age), c.code);
        EXPECT_EQ(GetRaceCodeKind(c.code), c.kind);
    }
    EXPECT_EQ(MakeRestRaceCode(4), 0xD004);
    EXPECT_EQ(MakeRestRaceCode(53), 0xD000);

    // The tools' slot codes are the builder's for every slot of the year.
    for (uint32_t kind = 0; kind < kRaceKinds; ++kind)
        for (uint32_t period = 0; period <= 12; ++period)
            for (uint32_t week = 0; week < 4; ++week)
                for (uint32_t day = 0; day < 2; ++day)
                    for (uint32_t number = 0; number < (kind <= 2 ? 11u : kind <= 4 ? 15u : 1u); ++number)
                        ASSERT_EQ(SlotRaceCode(kind, period, week, day, number),
                                  MakeRaceCode(period, week, day, kind, number, 3))
                            << kind << " " << period << " " << week << " " << day << " " << number;
}

// The age is left out of the comparison, so stored ages 0 and 2 are one race, while another day is
// not. Two equal none codes or rest markers are not the same race, since neither names one.
TEST(RaceCodes, TheSameRaceWhateverTheAge)
{
    const uint16_t three = Raw(6, 1, 9, 1, 1), five = Raw(6, 1, 9, 1, 1, 2);
    EXPECT_NE(three, five);
    EXPECT_EQ(ClearRaceCodeAge(five), three);
    EXPECT_TRUE(IsSameRace(three, five));
    EXPECT_FALSE(IsSameRace(three, Raw(6, 1, 9, 0, 1)));
    EXPECT_FALSE(IsSameRace(0xFFFF, 0xFFFF));
    EXPECT_FALSE(IsSameRace(0xD004, 0xD004));
}

// Period 6, week 2 is week 26 of 52, and differences wrap round the year: last week is 25 - 26 +
// 52 = 51 weeks ahead, not -1.
TEST(RaceCodes, WeekArithmeticAgainstTheCurrentDate)
{
    SetRaceDate(6, 2);  // week 26
    const uint16_t thisWeek = Raw(6, 2, 3, 0, 0), lastWeek = Raw(6, 1, 3, 0, 0), nextYear = Raw(0, 0, 3, 0, 0);
    EXPECT_EQ(WeeksUntilRaceCode(thisWeek), 0u);
    EXPECT_EQ(WeeksUntilRaceCode(lastWeek), 51u);
    EXPECT_EQ(WeeksUntilRaceCode(nextYear), 26u);
    EXPECT_EQ(WeeksFromDateToRaceCode(12, 3, nextYear), 1u);
    // The none code gives 0, the same as a race this week, so the result alone cannot tell them
    // apart.
    EXPECT_EQ(WeeksUntilRaceCode(0xFFFF), 0u);
    EXPECT_TRUE(IsRaceCodeThisWeek(Raw(6, 2, 9, 1, 1, 3)));
    EXPECT_FALSE(IsRaceCodeThisWeek(lastWeek));
    EXPECT_TRUE(IsRaceCodeBeforeNow(lastWeek));
    EXPECT_FALSE(IsRaceCodeBeforeNow(thisWeek));
    EXPECT_FALSE(IsRaceCodeBeforeNow(Raw(5, 0, 15, 0, 0)));  // not valid
    // The date here is period x 13 + week, a key for ordering and not a week of the year. The
    // code's own key is 80, so it is before 81 but not before 80.
    EXPECT_TRUE(IsRaceCodeBeforeDate(thisWeek, 6 * 13 + 3));
    EXPECT_FALSE(IsRaceCodeBeforeDate(thisWeek, 6 * 13 + 2));

    // A horse's life in weeks: age x 52 + week of the year.
    const uint16_t atFour = Raw(2, 1, 9, 1, 0, 1), atSix = Raw(1, 0, 9, 1, 0, 3);
    // Period 2, week 1 is week 9, and age 4 makes 4 x 52 + 9 = 217; age 6 in week 4 is 316, so the
    // span is 99. With the none code or a rest marker the results below are 0.
    EXPECT_EQ(RaceCodeAbsoluteWeek(atFour), 4u * 52 + 9);
    EXPECT_EQ(RaceCodeWeekSpan(atFour, atSix), (6 * 52 + 4) - (4 * 52 + 9));
    EXPECT_EQ(RaceCodeWeekSpan(atFour, 0xFFFF), 0);
    EXPECT_EQ(WeeksFromHorseDateToRaceCode(2, 0, 4, atFour), 1);
    EXPECT_EQ(WeeksFromHorseDateToRaceCode(2, 0, 4, 0xD004), 0);
}

// Adds both race horse tables to the framework, because ids below kFirstShortRaceHorse are kept in
// one and the rest in the other.
class RaceCodeHorses : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        AllocRaceHorseTable();
        AllocRaceHorseSubTable();
    }
    // Ages are stored less 3, so age must be at least 3 or the unsigned subtraction wraps.
    // Short-table records are numbered from 0, hence the id less kFirstShortRaceHorse.
    void SetHorse(uint32_t id, uint32_t age, uint32_t owner)
    {
        if (id < kFirstShortRaceHorse) {
            ASSERT_EQ(g_RaceHorseTable.Set(id, kRaceHorseAgeField, age - 3), 1);
            ASSERT_EQ(g_RaceHorseTable.Set(id, kRaceHorseOwner, owner), 1);
        } else {
            ASSERT_EQ(g_RaceHorseSubTable.Set(id - kFirstShortRaceHorse, kRaceHorseSubAgeField, age - 3), 1);
            ASSERT_EQ(g_RaceHorseSubTable.Set(id - kFirstShortRaceHorse, kRaceHorseSubOwner, owner), 1);
        }
    }
};

// Weeks are counted in the horse's life. For horse 10, aged 4 in week 26, a race at age 5 in week
// 27 is (5 x 52 + 27) - (4 x 52 + 26) = 53 weeks off; for horse 5000, already 5, it is 1.
TEST_F(RaceCodeHorses, WeeksUntilARaceCountTheHorsesAge)
{
    SetRaceDate(6, 2);
    SetHorse(10, 4, 3);
    SetHorse(5000, 5, 3);
    struct Case {
        uint16_t code;
        uint32_t horse;
        int32_t weeks;
    } cases[] = {
        {Raw(6, 1, 9, 1, 0, 1), 10, -1}, {Raw(6, 2, 9, 1, 0, 1), 10, 0}, {Raw(6, 3, 9, 1, 0, 1), 10, 1},
        {Raw(6, 3, 9, 1, 0, 2), 10, 53}, {Raw(6, 3, 9, 1, 0, 2), 5000, 1},
        // A rest marker and the none code are never last, this or next week.
        {0xD004, 10, 0xFFFF},            {0xFFFF, 10, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << std::dec << " " << c.horse);
        EXPECT_EQ(WeeksUntilRaceForHorse(c.code, c.horse), c.weeks);
        // 0xFFFF is 65535 in a 32-bit value and does not equal -1, so all three checks answer no
        // for it.
        EXPECT_EQ(IsRaceLastWeekForHorse(c.code, c.horse), c.weeks == -1);
        EXPECT_EQ(IsRaceThisWeekForHorse(c.code, c.horse), c.weeks == 0);
        EXPECT_EQ(IsRaceNextWeekForHorse(c.code, c.horse), c.weeks == 1);
    }
}

// Age 5 in period 6 with no next race is the case that needs a plan. Against it, a next race, age
// 3 or 8, the player's owner number 56 or an id in the short table each turns the answer to 1. Age
// 4 is excused in periods 0 and 1, but not in period 2.
TEST_F(RaceCodeHorses, AHorseMayGoUnplannedByItsKindOwnerAndAge)
{
    struct Case {
        const char* what;
        uint32_t horse, age, owner, period;
        uint16_t next;
        int may;
    } cases[] = {
        {"with a next race", 10, 5, 3, 6, Raw(6, 3, 9, 1, 0), 1},
        {"age 5", 10, 5, 3, 6, 0xFFFF, 0},
        {"age 3", 10, 3, 3, 6, 0xFFFF, 1},
        {"age 8", 10, 8, 3, 6, 0xFFFF, 1},
        {"age 4 in January", 10, 4, 3, 0, 0xFFFF, 1},
        {"age 4 in February", 10, 4, 3, 1, 0xFFFF, 1},
        {"age 4 in March", 10, 4, 3, 2, 0xFFFF, 0},
        {"the player's", 10, 5, 56, 6, 0xFFFF, 1},
        {"a short-table horse", 4500, 5, 3, 6, 0xFFFF, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetHorse(c.horse, c.age, c.owner);
        SetRaceDate(c.period, 0);
        EXPECT_EQ(CanHorseGoUnplanned(c.horse, c.next), c.may);
    }
}

}  // namespace
