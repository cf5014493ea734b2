// The game state: every field set through its accessor lands at its byte offset and nowhere
// else; the reset; the rules of the accessors and their edge cases; the auto-advance stops; the
// record board.
#include "database/game_state.h"
#include "game/auto_advance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/chronology.h"
#include "database/horse_names.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "edge_cases.h"
#include "framework/audio_system.h"
#include "person_tables.h"
#include "support/chronology_log.h"
#include "support/framework_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the whole block out, so a test can check bytes that no accessor reports, including those
// a setter should have left alone.
Bytes Image()
{
    Bytes b(kGameStateSize);
    SaveGameStateImage(b.data());
    return b;
}

// Loads zeros past the accessors and their rules. This is not the new-game state: ResetGameState
// also sets values such as the starting money of 200000.
void ClearState()
{
    const Bytes zero(kGameStateSize, 0);
    LoadGameStateImage(zero.data());
}

// Reads up to four bytes, lowest first: 40 0D 03 00 gives 0x30D40, which is 200000.
uint32_t Word(const Bytes& b, uint32_t offset, uint32_t width)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < width; ++i) v |= uint32_t(b[offset + i]) << (8 * i);
    return v;
}

// A little-endian value expected at an offset.
struct Place {
    uint32_t offset;
    // At most 4, since value has 32 bits. A packed bit field is given as its whole word, so its
    // neighbours' bits are checked as well.
    uint32_t width;
    // The raw stored number, already shifted and scaled, which can differ from what the setter was
    // given.
    uint32_t value;
};

struct FieldCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and each must
    // carry its own arguments.
    void (*set)() = nullptr;
    std::vector<Place> places;  // every byte outside them stays 0
};

// Starting each case from an all-zero block makes a stray write visible wherever it lands. The
// offsets are written as literals rather than taken from the accessors, so a change of the saved
// layout fails here.
TEST(GameState, EveryFieldLandsAtItsOffset)
{
    const PersonTables tables;  // a preference score sets the player's preference level
    // Indexed fields are tested mostly near their far end, which checks base and stride together:
    // event flag 479 is bit 31 of word 14, at 156 + 4 * 14 = 212. Some values are stored scaled:
    // body weight 610 as (610 - 370) / 2 = 120, carried weight 79 as 79 - 48 = 31, stud fee 5000
    // as 5000 / 50 = 100, and the wide payout in tens. Flags reduce nonzero input to 1, as quit
    // requested 7 shows. The 24-bit amounts are split into a high byte and a low word at separate
    // offsets.
    const FieldCase cases[] = {
        {"Money", [] { SetMoney(9999999); }, {{0, 4, 9999999}}},
        {"PlayerFinishCount 3", [] { SetPlayerFinishCount(3, 99999); }, {{16, 4, 99999}}},
        {"ClubFinishCount 1", [] { SetClubFinishCount(1, 7); }, {{24, 4, 7}}},
        {"period", [] { SetCurrentPeriod(12); }, {{36, 4, 12}}},
        {"week", [] { SetCurrentWeek(3); }, {{36, 4, 3 << 4}}},
        {"phase", [] { SetWeekPhase(2); }, {{36, 4, 2 << 6}}},
        {"birthday month", [] { SetBirthdayMonth(11); }, {{36, 4, 11 << 8}}},
        {"birthday day", [] { SetBirthdayDay(30); }, {{36, 4, 30 << 12}}},
        {"club organisation", [] { SetClubOrganization(5); }, {{36, 4, 5 << 17}}},
        {"special person", [] { SetSelectedSpecialPerson(2); }, {{36, 4, 2 << 20}}},
        {"quit requested", [] { SetQuitRequested(7); }, {{36, 4, 1u << 24}}},
        {"just loaded", [] { SetJustLoaded(1); }, {{36, 4, 1u << 25}}},
        {"window animation", [] { SetWindowAnimationOn(1); }, {{36, 4, 1u << 27}}},
        {"race preview", [] { SetRacePreviewOn(1); }, {{36, 4, 1u << 28}}},
        {"monthly report", [] { SetMonthlyReportOn(1); }, {{36, 4, 1u << 29}}},
        {"newspaper mode", [] { SetNewspaperMode(2); }, {{36, 4, 2u << 30}}},
        {"SavedRandomSeed", [] { SetSavedRandomSeed(0xDEADBEEF); }, {{40, 4, 0xDEADBEEF}}},
        {"GameYearCounter", [] { SetGameYearCounter(65535); }, {{48, 2, 65535}}},
        {"weather of area 8, day 2", [] { SetAreaWeather(8, 2, 4); }, {{78, 1, 4}}},
        {"turf going of area 2, day 1", [] { SetAreaTurfGoing(2, 1, 3); }, {{59, 1, 3 << 4}}},
        {"dirt going of area 0, day 0", [] { SetAreaGoing(0, 0, 1, 2); }, {{52, 1, 2 << 6}}},
        {"PlayerFormOfAddress", [] { SetPlayerFormOfAddress("ABCDEFGHIJKLMNOP"); },
         {{79, 4, 0x44434241}, {83, 4, 0x48474645}, {87, 4, 0x4C4B4A49}, {91, 4, 0x504F4E4D}}},
        {"PrizeTotalJapan", [] { SetPrizeTotalJapan(4000000000u); }, {{96, 4, 4000000000u}}},
        {"PrizeTotalUsa", [] { SetPrizeTotalUsa(5); }, {{100, 4, 5}}},
        {"PrizeTotalEurope", [] { SetPrizeTotalEurope(6); }, {{104, 4, 6}}},
        {"MonthlyTravelCost", [] { SetMonthlyTravelCost(1); }, {{108, 4, 1}}},
        {"MonthlyYoungHorseSales", [] { SetMonthlyYoungHorseSales(2); }, {{112, 4, 2}}},
        {"MonthlyMareSales", [] { SetMonthlyMareSales(3); }, {{116, 4, 3}}},
        {"MonthlyStallionSales", [] { SetMonthlyStallionSales(4); }, {{120, 4, 4}}},
        {"MonthlyYoungHorsePurchases", [] { SetMonthlyYoungHorsePurchases(5); }, {{124, 4, 5}}},
        {"MonthlyMarePurchases", [] { SetMonthlyMarePurchases(6); }, {{128, 4, 6}}},
        {"MonthlyStallionPurchases", [] { SetMonthlyStallionPurchases(7); }, {{132, 4, 7}}},
        {"MonthlyStudFeeIncome", [] { SetMonthlyStudFeeIncome(8); }, {{136, 4, 8}}},
        {"MonthlyStudFeeCost", [] { SetMonthlyStudFeeCost(9); }, {{140, 4, 9}}},
        {"MonthlyBuildingCost", [] { SetMonthlyBuildingCost(10); }, {{144, 4, 10}}},
        {"MonthlyOtherIncome", [] { SetMonthlyOtherIncome(9999999); }, {{148, 4, 9999999}}},
        {"own coverage", [] { SetOwnRaceCoverage(3); }, {{152, 4, 3}}},
        {"other coverage", [] { SetOtherRaceCoverage(3); }, {{152, 4, 3 << 2}}},
        {"facility weeks", [] { SetFacilityWeeksLeft(15); }, {{152, 4, 15 << 4}}},
        {"facility under construction", [] { SetFacilityUnderConstruction(12); }, {{152, 4, 12 << 8}}},
        {"auto-advance weeks", [] { SetAutoAdvanceWeeks(52); }, {{152, 4, 52 << 12}}},
        {"stop before week 30", [] { SetAutoAdvanceStopOn(kStopBeforeWeek30, 1); }, {{152, 4, 1 << 18}}},
        {"stop before weeks 17 and 22", [] { SetAutoAdvanceStopOn(kStopBeforeWeeks17And22, 1); }, {{152, 4, 1 << 22}}},
        {"talk repeat count", [] { SetTalkRepeatCount(3); }, {{152, 4, 3 << 23}}},
        {"game goal 2", [] { SetGameGoalAchieved(2, 1); }, {{152, 4, 1 << 27}}},
        {"facility spot update pending", [] { SetFacilitySpotUpdatePending(1); }, {{152, 4, 1 << 28}}},
        {"new facility to be placed", [] { SetNewFacilityToBePlaced(1); }, {{152, 4, 1 << 29}}},
        {"event done flag 479", [] { SetEventDoneFlag(479, 1); }, {{212, 4, 1u << 31}}},
        {"event done flag 33", [] { SetEventDoneFlag(33, 1); }, {{160, 4, 2}}},
        {"race-horse subject 4", [] { SetEventSubject(kEventSubjectRaceHorse, 4, 9999); }, {{224, 2, 9999}}},
        {"farm subject 0", [] { SetEventSubject(kEventSubjectFarm, 0, 97); }, {{286, 2, 97}}},
        {"rotation plan 29 step 9", [] { SetRotationPlanStep(29, 9, 0xCE60); }, {{894, 2, 0xCE60}}},
        {"rotation plan 1 name", [] { SetRotationPlanName(1, "AB"); }, {{923, 2, 0x4241}}},
        {"preference score 33", [] { SetPlayerPreferenceScore(33, 100); }, {{1739, 1, 100}}},
        {"AnnualEventContext", [] { SetAnnualEventContext(11); }, {{1740, 1, 11}}},
        {"earnings best three 2", [] { SetEarningsBestThreeValue(2, 123456); }, {{1752, 4, 123456}}},
        {"earnings best three 0 name", [] { SetEarningsBestThreeName(0, "A"); }, {{1788, 1, 'A'}}},
        {"class earnings best three 1 name", [] { SetClassEarningsBestThreeName(1, "B"); }, {{1864, 1, 'B'}}},
        {"most wins", [] { SetHorseRecordValue(kMostWins, 311); }, {{1770, 2, 311}}},
        {"heaviest body weight", [] { SetHorseRecordValue(kHeaviestBodyWeight, 610); }, {{1780, 2, 120}}},
        {"heaviest carried weight", [] { SetHorseRecordValue(kHeaviestCarriedWeight, 79); }, {{1784, 2, 31}}},
        {"longest interval holder", [] { SetHorseRecordHolder(kLongestInterval, "C"); }, {{2073, 1, 'C'}}},
        {"highest stud fee", [] { SetStallionRecordValue(kHighestStudFee, 5000); }, {{2092, 1, 100}}},
        {"offspring earnings", [] { SetStallionRecordValue(kHighestOffspringEarnings, 0xABCDEF); },
         {{2093, 1, 0xAB}, {2096, 2, 0xCDEF}}},
        {"offspring domestic G1 wins", [] { SetStallionRecordValue(kMostOffspringDomesticG1Wins, 9); }, {{2102, 2, 9}}},
        {"stallion holder 5", [] { SetStallionRecordHolder(5, "D"); }, {{2249, 1, 'D'}}},
        {"owner prize money", [] { SetOwnerAnnualRecordValue(kAnnualPrizeMoney, 0x123456); },
         {{2282, 2, 0x3456}, {2289, 1, 0x12}}},
        {"owner G1 wins", [] { SetOwnerAnnualRecordValue(kAnnualG1Wins, 255); }, {{2288, 1, 255}}},
        {"owner holder 3", [] { SetOwnerAnnualRecordHolder(3, "E"); }, {{2341, 1, 'E'}}},
        {"breeder G1 wins", [] { SetBreederAnnualRecordValue(kAnnualG1Wins, 77); }, {{2372, 4, 77}}},
        {"breeder suffix 3", [] { SetBreederAnnualRecordSuffix(3, 2); }, {{2376, 4, 2 << 7}}},
        {"breeder holder 0", [] { SetBreederAnnualRecordHolder(0, "F"); }, {{2380, 1, 'F'}}},
        {"wide payout", [] { SetPayoutRecordValue(kWidePayout, 123450); }, {{2460, 4, 12345}}},
        {"wide race", [] { SetPayoutRecordRace(kWidePayout, 2384); }, {{2470, 2, 2384}}},
        {"quinella second horse", [] { SetPayoutRecordHorse(kQuinellaPayout, 1, "G"); }, {{2559, 1, 'G'}}},
        {"place payout place", [] { SetPayoutRecordPlace(kPlacePayout, 0, 2); }, {{2646, 2, 2}}},
        {"wide second place", [] { SetPayoutRecordPlace(kWidePayout, 1, 1); }, {{2650, 2, 1}}},
        {"mare sale entry 9", [] { SetMareSaleEntry(9, 2310); }, {{2874, 2, 2310}}},
        {"mare sale price 0", [] { SetMareSalePrice(0, 99900); }, {{2876, 2, 999}}},
        {"LastTalkOwner", [] { SetLastTalkOwner(238); }, {{3036, 1, 238}}},
        {"LastTalkTopic", [] { SetLastTalkTopic(17); }, {{3037, 1, 17}}},
        {"crown name of owner 55, k 1", [] { SetImportedOwnerCrownName(55, 1, "H"); }, {{3203, 1, 'H'}}},
        {"LastOfferOwner", [] { SetLastOfferOwner(239); }, {{3214, 2, 239}}},
        {"proposed club organisation", [] { SetProposedClubOrganization(7); }, {{3216, 2, 7}}},
        {"help flag 127", [] { SetHelpShown(127); }, {{3235, 1, 0x80}}},
        {"facility report second spot", [] { SetFacilityReport(kReportSecondSpot, 10); }, {{3236, 4, 10u << 28}}},
        {"facility report value", [] { SetFacilityReport(kReportValue, 15); }, {{3236, 4, 15u << 14}}},
        {"weekly notice 5", [] { SetWeeklyNoticeFlag(5, 1); }, {{3240, 4, 1 << 5}}},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearState();
        c.set();
        Bytes expected(kGameStateSize, 0);
        // Spreads each value low byte first, matching the little-endian order in the saved block.
        for (const Place& p : c.places)
            for (uint32_t i = 0; i < p.width; ++i) expected[p.offset + i] = uint8_t(p.value >> (8 * i));
        const Bytes image = Image();
        // Stops at the first wrong byte, because one misplaced field could otherwise report a long
        // run of mismatches.
        for (uint32_t i = 0; i < kGameStateSize; ++i) ASSERT_EQ(image[i], expected[i]) << "byte " << i;
    }
}

// The world's chronology, where the milestones are kept, and the owners the reset resets.
class GameStateTest : public ::testing::Test {
protected:
    // The person tables must exist before ResetGameState, which also resets the player's and the
    // club's owner records and derives the player's preference levels from the scores.
    void SetUp() override
    {
        plat::headless::Install();
        tables_ = std::make_unique<PersonTables>();
        ResetGameState();
    }
    // The state is global and outlives the fixture, so it is zeroed for whichever test runs next.
    // This happens after the tables are gone, so loading an image must not depend on them.
    void TearDown() override
    {
        tables_.reset();
        ClearState();
    }
    // Held by pointer so that the tables are built after the headless platform is installed and
    // freed before the state is cleared.
    std::unique_ptr<PersonTables> tables_;
};

TEST_F(GameStateTest, TheResetGivesEveryFieldItsNewGameValue)
{
    // SetUp has already reset once. Zeroing the state and dirtying both owner records makes sure
    // the values found below come from the second reset.
    ClearState();
    for (uint32_t owner : {kPlayerOwner, kPlayerClubOwner}) {
        SetOwnerFamilyName(owner, "名前");
        SetOwnerFarm(owner, 41);
        SetOwnerCrownNamePosition(owner, 0, 1);
        SetOwnerCrownName(owner, 0, 15000);
    }
    ResetGameState();
    const Bytes b = Image();
    // Raw words are read where a whole group of packed bits matters, so an unexpected extra flag
    // fails as well.
    EXPECT_EQ(Word(b, 0, 4), 200000u);
    // Music, effects, window animation, race preview and monthly report on; the rest 0.
    EXPECT_EQ(Word(b, 36, 4), (1u << 22) | (1u << 23) | (1u << 27) | (1u << 28) | (1u << 29));
    EXPECT_EQ(Word(b, 152, 4), 3u << 2);  // other-race coverage 3
    EXPECT_EQ(GetLastTalkOwner(), 238u);
    EXPECT_EQ(GetLastOfferOwner(), 239u);
    EXPECT_EQ(GetProposedClubOrganization(), 7u);
    // One none value per subject kind, in the order of the kinds. Each kind has five 2-byte slots,
    // so kind 7, slot 4 lies at 216 + 70 + 8 = 294. Zero would be a real id, which is why the
    // reset cannot just clear these.
    const uint32_t none[] = {10000, 2400, 450, 2310, 238, 400, 222, 98};
    for (uint32_t kind = 0; kind < kEventSubjectKinds; ++kind)
        for (uint32_t slot = 0; slot < 5; ++slot) EXPECT_EQ(Word(b, 216 + 10 * kind + 2 * slot, 2), none[kind]);
    // Scores 19 to 22 start low at 20 and the others at 50. The levels derived from them are
    // checked at the end of this test.
    for (uint32_t k = 0; k < 34; ++k) EXPECT_EQ(GetPlayerPreferenceScore(k), k >= 19 && k <= 22 ? 20u : 50u) << k;
    // The lightest weight starts at the top of the allowed range, not at its base of 370. The
    // stored word is therefore (610 - 370) / 2 = 120.
    EXPECT_EQ(GetHorseRecordValue(kLightestBodyWeight), 610u);
    EXPECT_EQ(Word(b, 1782, 2), 120u);
    // The reserved bytes stay 0.
    for (auto [from, to] : {std::pair{44, 47}, {50, 51}, {1741, 1743}, {2278, 2281}, {2358, 2359}, {2652, 2855},
                            {3006, 3026}, {3035, 3035}, {3218, 3219}})
        for (int i = from; i <= to; ++i) EXPECT_EQ(b[i], 0) << "reserved byte " << i;

    // The player and the club reset, and the player's preference levels follow the scores:
    // 50 is a normal level, weight 2 and flag 0; 20 is a low level.
    for (uint32_t owner : {kPlayerOwner, kPlayerClubOwner}) {
        EXPECT_FALSE(IsOwnerSlotUsed(owner)) << owner;
        // 98 is the none value for a farm, the same as in the event subjects.
        EXPECT_EQ(GetOwnerFarm(owner), 98u) << owner;
        EXPECT_EQ(GetOwnerCrownNamePosition(owner, 0), 0u) << owner;
        EXPECT_EQ(OwnerRecord(owner)[kOwnerCrownName0.offset], 0xFF) << owner;
    }
    for (uint32_t k = 0; k < 34; ++k) {
        const uint32_t max = kOwnerPrefFields[k].max;
        // The maximum of the field is tested before the index: a maximum of 5 expects 2 and a
        // maximum of 1 expects 0, whatever the score. Just the remaining fields separate the low
        // scores at 19 to 22 (level 0) from the normal ones (level 1).
        const uint32_t level = max == 5 ? 2 : max == 1 ? 0 : k >= 19 && k <= 22 ? 0 : 1;
        EXPECT_EQ(GetOwnerPrefField(kPlayerOwner, k), level) << k;
    }
}

// Plans 0 to 8 come filled in and plans 9 to 29 are unregistered. An unregistered plan is not
// empty: it carries a placeholder name and ten steps of 0xFFFF.
TEST_F(GameStateTest, DefaultRotationPlans)
{
    EXPECT_STREQ(GetRotationPlanName(0), "古馬長距離ＧⅠ路線");
    EXPECT_STREQ(GetRotationPlanName(3), "古馬スプリントＧⅠ路線");
    EXPECT_STREQ(GetRotationPlanName(8), "米国３冠路線");
    // A plan shorter than ten steps is padded with 0xFFFF, so the four steps here are followed by
    // six fillers.
    const uint32_t plan8[] = {0x2660, 0x4498, 0x4C98, 0x5818, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    for (uint32_t s = 0; s < 10; ++s) EXPECT_EQ(GetRotationPlanStep(8, s), plan8[s]);
    EXPECT_EQ(GetRotationPlanStep(0, 3), 0xD004u);
    EXPECT_EQ(GetRotationPlanStep(4, 6), 0xCFD8u);
    for (uint32_t plan = 9; plan < 30; ++plan) {
        EXPECT_STREQ(GetRotationPlanName(plan), "未登録");
        for (uint32_t s = 0; s < 10; ++s) EXPECT_EQ(GetRotationPlanStep(plan, s), 0xFFFFu);
    }
    // Reading past the last plan or step gives an empty name or 0xFFFF, so a missing plan can be
    // told from an unregistered one by its name.
    EXPECT_STREQ(GetRotationPlanName(30), "");
    EXPECT_EQ(GetRotationPlanStep(0, 10), 0xFFFFu);
    // A name occupies 27 bytes including its terminator, as the offsets 896 and 923 of plans 0 and
    // 1 show. 26 bytes are the longest text that fits; a longer one is refused rather than cut.
    EXPECT_EQ(SetRotationPlanName(1, "12345678901234567890123456"), 1);
    EXPECT_EQ(SetRotationPlanName(1, "123456789012345678901234567"), 0);  // 27 bytes
    // Clearing one of the default plans makes it unregistered; it does not bring back the default.
    ClearRotationPlan(0);
    EXPECT_STREQ(GetRotationPlanName(0), "未登録");
    EXPECT_EQ(GetRotationPlanStep(0, 0), 0xFFFFu);
}

// The edge cases, each from the reset state; the result is what the case reads.

TEST_F(GameStateTest, EdgeCases)
{
    // Each case folds its checks into one number, a decimal position for each. Months count from
    // 0, so for February the accepted day 28 gives 1 * 100 + 28 = 128, while the refused day 30
    // leaves 0. Area 7 keeps a turf going for day 1 but reads 0 on days 0 and 2, although area 5
    // keeps a going on day 0. Out-of-range reads return a fixed answer: 2310 for a mare entry,
    // shown for a help flag, achieved for a goal.
    const EdgeCase cases[] = {
        {"SetMoney(10000000) changes nothing", [] { return SetMoney(10000000) * 100000000 + GetMoney(); }, 200000},
        {"AddMoney from 9,999,000 by 5,000", [] { SetMoney(9999000); return AddMoney(5000); }, 9999999},
        {"SubMoney floors at 0", [] { return SubMoney(300000); }, 0},
        {"the milestone of 1,000,000 is written once",
         [] {
             // From 200000 the money passes the mark, drops to 500001 and passes it again at
             // 1100001. The second crossing must add nothing: one entry times 10 plus the done
             // flag gives 11.
             AddMoney(800001);  // 1,000,001
             SubMoney(500000);
             AddMoney(600000);
             return CountChronologyText(ChronologyText(34030)) * 10 + IsChronologyMilestoneDone(7);
         },
         11},
        {"1,000,000 exactly is not above it", [] { AddMoney(800000); return int64_t(CountChronologyEntries()); }, 0},
        {"the 100th win writes its entry once",
         [] {
             // Setting the count back to 99 lets the 100th win happen twice. The milestone flag,
             // not the count, has to prevent a second entry.
             SetPlayerFinishCount(0, 99);
             IncPlayerFinishCount(0);
             SetPlayerFinishCount(0, 99);
             IncPlayerFinishCount(0);
             return CountChronologyText(ChronologyText(34003)) * 10 + IsChronologyMilestoneDone(3);
         },
         11},
        {"the 1,000th and 2,000th wins",
         [] {
             // Both thousands use the same message with a different argument, 1 or 2, so each text
             // is counted separately. The last increment, to 2001, must not repeat the entry for
             // 2000.
             SetPlayerFinishCount(0, 999);
             IncPlayerFinishCount(0);
             SetPlayerFinishCount(0, 1999);
             IncPlayerFinishCount(0);
             IncPlayerFinishCount(0);
             return CountChronologyText(ChronologyText(34004, 1)) * 10 + CountChronologyText(ChronologyText(34004, 2));
         },
         11},
        {"seconds write no entry", [] { SetPlayerFinishCount(1, 99); IncPlayerFinishCount(1); return int64_t(CountChronologyEntries()); }, 0},
        {"Inc of k 4", [] { return IncPlayerFinishCount(4) + SumPlayerFinishCount(); }, 0},
        {"the count stops at 99,999", [] { SetPlayerFinishCount(2, 99999); return IncPlayerFinishCount(2); }, 99999},
        {"AdvancePeriod from 12", [] { SetCurrentPeriod(12); AdvancePeriod(); return GetCurrentPeriod(); }, 0},
        {"AdvanceWeek from 3", [] { SetCurrentWeek(3); AdvanceWeek(); return GetCurrentWeek(); }, 0},
        {"AdvanceWeekPhase from 2", [] { SetWeekPhase(2); AdvanceWeekPhase(); return GetWeekPhase(); }, 0},
        {"SetCurrentPeriod(13)", [] { return SetCurrentPeriod(13); }, 0},
        {"birthday day 30 in February", [] { SetBirthdayMonth(1); return SetBirthdayDay(30) * 100 + GetBirthdayDay(); }, 0},
        {"birthday day 28 in February", [] { SetBirthdayMonth(1); return SetBirthdayDay(28) * 100 + GetBirthdayDay(); }, 128},
        {"birthday day 30 in January", [] { SetBirthdayMonth(0); return SetBirthdayDay(30) * 100 + GetBirthdayDay(); }, 130},
        {"birthday day 31 in January", [] { SetBirthdayMonth(0); return SetBirthdayDay(31); }, 0},
        {"GetAreaWeather(9, 0)", [] { return GetAreaWeather(9, 0); }, 0},
        {"SetAreaWeather refuses 5", [] { return SetAreaWeather(0, 0, 5); }, 0},
        {"area 7's turf going on day 0",
         [] { SetAreaTurfGoing(7, 0, 2); SetAreaTurfGoing(7, 2, 3); return GetAreaTurfGoing(7, 0) * 10 + GetAreaTurfGoing(7, 2); }, 0},
        {"area 7's turf going on day 1", [] { SetAreaTurfGoing(7, 1, 2); return GetAreaTurfGoing(7, 1); }, 2},
        {"area 5's going on day 0", [] { SetAreaGoing(5, 0, 0, 3); return GetAreaGoing(5, 0, 0); }, 3},
        {"surface 2", [] { return SetAreaGoing(1, 1, 2, 1) * 10 + GetAreaGoing(1, 1, 2); }, 0},
        {"SetEventDoneFlag(480, 1)",
         [] {
             // Flag 480 would fall at 156 + 4 * 15 = 216, the first event subject. Comparing whole
             // images catches a write there, which reading the flag back would not.
             const Bytes before = Image();
             SetEventDoneFlag(480, 1);
             return IsEventDoneFlag(480) * 10 + (Image() == before ? 0 : 1);
         },
         0},
        {"help flag 128 reads as shown", [] { return IsHelpShown(128) * 10 + IsHelpShown(127); }, 10},
        {"preferences during the auto-advance",
         [] {
             // While the auto-advance has weeks left, both calls return the unchanged 50, giving
             // 50 * 1000 + 50. The last term adds a million if the preference level moved although
             // the score did not.
             SetAutoAdvanceWeeks(3);
             const uint32_t a = AddPlayerPreferenceScore(0, 30), b = SubPlayerPreferenceScore(1, 30);
             return int64_t(a) * 1000 + b + (GetOwnerPrefFoalSale(kPlayerOwner) != 1) * 1000000;
         },
         50050},
        {"preferences clamp at 100 and 0",
         [] {
             // 50 + 90 stops at 100 and 50 - 90 stops at 0. The levels follow the scores: the
             // raised one gives 2 and the lowered one 0, which makes up the final 2.
             return AddPlayerPreferenceScore(0, 90) * 1000 + SubPlayerPreferenceScore(1, 90) * 10 + GetOwnerPrefFoalSale(kPlayerOwner) +
                    GetOwnerPrefTrainingSale(kPlayerOwner);
         },
         100002},
        {"SetPlayerPreferenceScore(34)", [] { return SetPlayerPreferenceScore(34, 1); }, 0},
        {"GetMareSaleEntry(10)", [] { return GetMareSaleEntry(10); }, 2310},
        {"SetMareSalePrice(99,901)", [] { return SetMareSalePrice(0, 99901); }, 0},
        {"the mare price is kept in hundreds", [] { SetMareSalePrice(1, 12345); return GetMareSalePrice(1); }, 12300},
        {"LastTalkOwner 239", [] { return SetLastTalkOwner(239) * 1000 + GetLastTalkOwner(); }, 238},
        {"goal 3 reads as achieved", [] { return IsGameGoalAchieved(3) * 10 + IsGameGoalAchieved(2); }, 10},
        {"talk count stops at 3", [] { SetTalkRepeatCount(3); return IncTalkRepeatCount(); }, 3},
        {"DecAutoAdvanceWeeks floors at 0", [] { return DecAutoAdvanceWeeks(); }, 0},
        {"SetAutoAdvanceWeeks(53)", [] { return SetAutoAdvanceWeeks(53); }, 0},
        {"DecFacilityWeeksLeft", [] { SetFacilityWeeksLeft(2); return DecFacilityWeeksLeft(); }, 1},
        {"IncGameYearCounter stops at 65535", [] { SetGameYearCounter(65535); return IncGameYearCounter(); }, 65535},
        {"weekly notice 6", [] { SetWeeklyNoticeFlag(6, 1); return GetWeeklyNoticeFlag(6) + int64_t(Image()[3240]); }, 0},
        {"ClearWeeklyNoticeFlags", [] { SetWeeklyNoticeFlag(0, 1); SetWeeklyNoticeFlag(5, 1); ClearWeeklyNoticeFlags(); return Image()[3240]; }, 0},
        {"ClearFacilityReport keeps the pending flag",
         [] {
             SetFacilityReport(kReportType, 12);
             SetFacilityReport(kReportPending, 1);
             SetFacilityReport(kReportFirstSpot, 9);
             ClearFacilityReport();
             // The kept pending flag gives 100; a type or first spot that survived the clearing
             // would add to it.
             return int64_t(GetFacilityReport(kReportPending)) * 100 + GetFacilityReport(kReportType) + GetFacilityReport(kReportFirstSpot);
         },
         100},
        {"a subject above its none value", [] { return SetEventSubject(kEventSubjectJockey, 0, 401); }, 0},
        {"IsEventSubjectEmpty of a farm 98", [] { return IsEventSubjectEmpty(kEventSubjectFarm, 2) * 1000 + GetEventSubject(kEventSubjectFarm, 5); }, 1098},
        {"a farm subject of 97", [] { SetEventSubject(kEventSubjectFarm, 2, 97); return IsEventSubjectEmpty(kEventSubjectFarm, 2); }, 0},
        {"form of address of 17 bytes", [] { return SetPlayerFormOfAddress("12345678901234567"); }, 0},
    };
    // Supplies the message texts for the milestone cases, which count entries by comparing their
    // text.
    const ChronologyMessages messages;
    for (const EdgeCase& c : cases) {
        // The milestones live in the chronology, not in the game state, so resetting the state
        // alone would leave them done and the later milestone cases would find no new entry.
        ResetGameState();
        FreeChronology();
        AllocChronology();
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

// The result is the smallest of the chosen weeks, 52, and the distance to each enabled stop,
// counted forward around a 52-week year. From week 31 to stop 30 that is 30 - 31 + 52 = 51. A
// distance of 0 counts as 52, or an advance begun in the stop's own week could not move.
TEST_F(GameStateTest, AutoAdvanceStops)
{
    struct Case {
        uint32_t week;     // of the year
        uint32_t weeks;    // chosen
        // With several stops the nearest one ahead wins, not the lowest numbered: from week 35,
        // week 39 is 4 away and week 30 is 47 away. The option for weeks 17 and 22 is one bit with
        // two stops, so from week 17 it gives 5 and from week 22 it gives 47.
        uint32_t options;  // bit k: stop option k
        uint32_t result;
    } cases[] = {
        {10, 52, 0, 52},
        {10, 60, 0, 52},
        {10, 52, 1 << kStopBeforeWeek30, 20},
        {30, 52, 1 << kStopBeforeWeek30, 52},   // the stop's week: next year's
        {31, 52, 1 << kStopBeforeWeek30, 51},
        {45, 52, 1 << kStopBeforeWeek50, 5},
        {50, 52, 1 << kStopBeforeWeek50, 52},
        {38, 52, 1 << kStopBeforeWeek39, 1},
        {50, 52, 1 << kStopBeforeWeek51, 1},
        {51, 52, 1 << kStopBeforeWeek51, 52},
        {10, 52, 1 << kStopBeforeWeeks17And22, 7},
        {16, 52, 1 << kStopBeforeWeeks17And22, 1},
        {17, 52, 1 << kStopBeforeWeeks17And22, 5},
        {22, 52, 1 << kStopBeforeWeeks17And22, 47},
        {10, 52, (1 << kStopBeforeWeek30) | (1 << kStopBeforeWeek39), 20},
        {35, 52, (1 << kStopBeforeWeek30) | (1 << kStopBeforeWeek39), 4},
        {10, 3, 1 << kStopBeforeWeek30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "week " << c.week << ", " << c.weeks << " weeks, options " << c.options);
        ResetGameState();
        // The state keeps a period of four weeks and a week within it, both from 0: week 51
        // becomes period 12, week 3, the last of the year.
        SetCurrentPeriod(c.week / 4);
        SetCurrentWeek(c.week % 4);
        // Writes all five options, off as well as on, so a case does not depend on what the reset
        // chose.
        for (uint32_t k = 0; k < 5; ++k) SetAutoAdvanceStopOn(k, (c.options >> k) & 1);
        EXPECT_EQ(StartAutoAdvanceWithStops(c.weeks), c.result);
        // The weeks must be stored as well as returned, since the countdown runs on the stored
        // number.
        EXPECT_EQ(GetAutoAdvanceWeeks(), c.result);
        EXPECT_EQ(IsAutoAdvanceActive(), c.result ? 1 : 0);
    }
}

// Two rules meet here. In weeks 0 to 2 of year 0 the first buildings count as under construction
// whatever the building field says; week 3 ends that. Later the type must match the stored
// building and the work must not have started yet.
TEST_F(GameStateTest, FacilitiesUnderConstruction)
{
    struct Case {
        uint32_t year;
        uint32_t week;
        int started;
        // 0 stands for no building, so type 2 in year 1 gives 0. Type 2 is matched against a
        // stored 1, which is why a stored 2 does not match it.
        uint32_t building;
        uint32_t type;
        int result;
    } cases[] = {
        {0, 2, 0, 0, 1, 1},   // the first weeks of the first year: the first buildings
        {0, 2, 1, 0, 2, 1},
        {0, 3, 0, 0, 1, 0},
        {1, 0, 0, 0, 2, 0},
        {1, 0, 0, 5, 5, 1},
        {1, 0, 1, 5, 5, 0},   // the work has started: its spots are being placed
        {1, 0, 0, 1, 2, 1},   // type 2 is built as 1
        {1, 0, 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        ResetGameState();
        SetGameYearCounter(c.year);
        SetCurrentPeriod(c.week / 4);
        SetCurrentWeek(c.week % 4);
        // The pending spot update is what marks the work as started. It turns the match of type 5
        // into 0, but does not affect the first weeks of year 0.
        SetFacilitySpotUpdatePending(c.started);
        SetFacilityUnderConstruction(c.building);
        EXPECT_EQ(IsFacilityUnderConstruction(c.type), c.result) << c.year << " " << c.week << " " << c.type;
    }
}

TEST_F(GameStateTest, RecordBoardValuesInTheirOwnUnits)
{
    struct Case {
        const char* what;
        // Setters and getters share these signatures across the horse, stallion, owner and payout
        // records, so one table can drive them all.
        int (*set)(uint32_t k, uint32_t v);
        uint32_t (*get)(uint32_t k);
        uint32_t k;
        uint32_t value;
        int stored;
        // Values come back in the stored precision: 481 is kept as (481 - 370) / 2 = 55 and reads
        // 480, and 99999 is kept as 9999 tens and reads 99990. A stored 0 reads as the base of the
        // range, so after a refused set the body weight gives 370 and the carried weight 48.
        uint32_t reads;  // after the set, refused or not
    } cases[] = {
        {"body weight below 370 kg", SetHorseRecordValue, GetHorseRecordValue, kHeaviestBodyWeight, 369, 0, 370},
        {"body weight above 610 kg", SetHorseRecordValue, GetHorseRecordValue, kHeaviestBodyWeight, 612, 0, 370},
        {"body weight", SetHorseRecordValue, GetHorseRecordValue, kHeaviestBodyWeight, 480, 1, 480},
        {"an odd body weight", SetHorseRecordValue, GetHorseRecordValue, kHeaviestBodyWeight, 481, 1, 480},
        {"starts below 312", SetHorseRecordValue, GetHorseRecordValue, kMostStarts, 312, 0, 0},
        {"an interval of 312", SetHorseRecordValue, GetHorseRecordValue, kLongestInterval, 312, 1, 312},
        {"carried weight below 48 kg", SetHorseRecordValue, GetHorseRecordValue, kHeaviestCarriedWeight, 47, 0, 48},
        {"no eleventh horse record", SetHorseRecordValue, GetHorseRecordValue, kHorseRecords, 1, 0, 0},
        {"a stud fee above 5,000", SetStallionRecordValue, GetStallionRecordValue, kHighestStudFee, 5050, 0, 0},
        {"a stud fee", SetStallionRecordValue, GetStallionRecordValue, kHighestStudFee, 1500, 1, 1500},
        {"earnings of 25 bits", SetStallionRecordValue, GetStallionRecordValue, kHighestOffspringEarnings, 0x1000000, 0, 0},
        {"owner G1 wins above a byte", SetOwnerAnnualRecordValue, GetOwnerAnnualRecordValue, kAnnualG1Wins, 256, 0, 0},
        {"a payout kept in tens", SetPayoutRecordValue, GetPayoutRecordValue, kWinPayout, 99999, 1, 99990},
    };
    for (const Case& c : cases) {
        // A refused value must leave the reset value in place, so each case needs a fresh state
        // for its read to mean anything.
        ResetGameState();
        EXPECT_EQ(c.set(c.k, c.value), c.stored) << c.what;
        EXPECT_EQ(c.get(c.k), c.reads) << c.what;
    }

    // The split values share their words with their neighbours without disturbing them.
    SetStallionRecordValue(kHighestStudFee, 1500);
    // The high byte of the earnings sits at 2093, beside the stud fee at 2092. Writing the fee
    // first and the earnings second shows that the later write leaves the other half of the word
    // alone.
    SetStallionRecordValue(kHighestOffspringEarnings, 0xFEDCBA);
    EXPECT_EQ(GetStallionRecordValue(kHighestStudFee), 1500u);
    EXPECT_EQ(GetStallionRecordValue(kHighestOffspringEarnings), 0xFEDCBAu);
    SetOwnerAnnualRecordValue(kAnnualG1Wins, 200);
    // All 24 bits set is the largest prize sum, and its high byte lies directly after the G1 wins.
    // The 200 written before must survive it.
    SetOwnerAnnualRecordValue(kAnnualPrizeMoney, 0xFFFFFF);
    EXPECT_EQ(GetOwnerAnnualRecordValue(kAnnualG1Wins), 200u);
    EXPECT_EQ(GetOwnerAnnualRecordValue(kAnnualPrizeMoney), 0xFFFFFFu);

    // Races, places and names.
    EXPECT_EQ(SetPayoutRecordRace(kWinPayout, 2385), 0);
    // Places count from 0 and stop at 2, so 3 is refused.
    EXPECT_EQ(SetPayoutRecordPlace(kPlacePayout, 0, 3), 0);
    // 18 is the answer where there is no place to give: the wide payout has two entries, so index
    // 2 is out of range, and the win payout keeps no place at all.
    EXPECT_EQ(GetPayoutRecordPlace(kWidePayout, 2), 18u);
    EXPECT_EQ(GetPayoutRecordPlace(kWinPayout, 0), 18u);
    EXPECT_EQ(SetPayoutRecordHorse(kWinPayout, 1, "X"), 0);  // a win payout has one horse
    // 18 bytes are the longest holder name. The refused 19-byte name must leave the earlier one
    // whole, not a cut version of the new one.
    EXPECT_EQ(SetHorseRecordHolder(kMostWins, "123456789012345678"), 1);
    EXPECT_EQ(SetHorseRecordHolder(kMostWins, "1234567890123456789"), 0);
    EXPECT_STREQ(GetHorseRecordHolder(kMostWins), "123456789012345678");
    EXPECT_STREQ(GetHorseRecordHolder(kHorseRecords), "");
}

TEST_F(GameStateTest, AFarmSuffixOfKindFourIsKeptAsThreeWithoutTouchingItsNeighbour)
{
    // Every entry starts as 2, so a bit spilling over from a neighbour changes a value that is
    // read back below.
    for (uint32_t k = 0; k < 4; ++k) SetBreederAnnualRecordSuffix(k, 2);
    // Entry 0 has room for a 4 and reads it back, while entry 2 has two bits and keeps it as 3.
    // Stored unchanged, the third bit of that 4 would land in entry 3. Both calls still return 1,
    // so a caller is not told of the reduction.
    EXPECT_EQ(SetBreederAnnualRecordSuffix(0, 4), 1);
    EXPECT_EQ(SetBreederAnnualRecordSuffix(2, 4), 1);
    // 5 is refused outright instead of being reduced, and entry 1 stays 2.
    EXPECT_EQ(SetBreederAnnualRecordSuffix(1, 5), 0);
    EXPECT_EQ(GetBreederAnnualRecordSuffix(0), 4u);
    EXPECT_EQ(GetBreederAnnualRecordSuffix(1), 2u);
    EXPECT_EQ(GetBreederAnnualRecordSuffix(2), 3u);
    EXPECT_EQ(GetBreederAnnualRecordSuffix(3), 2u);
    // Entry 3 begins at bit 7 and is two bits wide, so the four entries end at bit 8.
    EXPECT_EQ(Word(Image(), 2376, 4) >> 9, 0u);  // nothing above the four entries
}

// Unlike the other names, a crown name that is too long is accepted and shortened. The field has
// 11 bytes, ten for text and one for the terminator, and the cut may not leave half of a two-byte
// character.
TEST_F(GameStateTest, ImportedCrownNamesAreCutOnACharacterAndAlwaysEnded)
{
    struct Case {
        std::string text;
        // The nine letters and one katakana need 9 + 2 = 11 bytes, so the character goes as a
        // whole and nine bytes stay. Six katakana need 12 bytes, and five of them fill the ten
        // exactly.
        std::string kept;
    } cases[] = {
        {"ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"ABCDEFGHIJK", "ABCDEFGHIJ"},
        {"ABCDEFGHIア", "ABCDEFGHI"},      // the katakana's two bytes do not fit
        {"アイウエオカ", "アイウエオ"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetImportedOwnerCrownName(48, 0, c.text.c_str()), 1);
        EXPECT_EQ(std::string(GetImportedOwnerCrownName(48, 0)), c.kept);
        // 3038 is where the names of owner 48 begin, so this is the last byte of its first name.
        EXPECT_EQ(Image()[3038 + 10], 0);  // the eleventh byte ends the text
    }
    // The second name lies 11 bytes after the first and is set, read and cleared separately.
    SetImportedOwnerCrownName(48, 1, "XY");
    EXPECT_STREQ(GetImportedOwnerCrownName(48, 1), "XY");
    // Names are kept for owners 48 to 55, two each. An owner outside that range is refused on
    // writing and reads as an empty text, as does a third name.
    EXPECT_EQ(SetImportedOwnerCrownName(47, 0, "A"), 0);
    EXPECT_EQ(SetImportedOwnerCrownName(56, 0, "A"), 0);
    EXPECT_STREQ(GetImportedOwnerCrownName(47, 0), "");
    EXPECT_STREQ(GetImportedOwnerCrownName(48, 2), "");
    ClearImportedOwnerCrownName(48, 1);
    EXPECT_STREQ(GetImportedOwnerCrownName(48, 1), "");
}

TEST_F(GameStateTest, TheBestThreeKeepTheLargestValuesOfDomesticHorses)
{
    // Horses 1..5 and 9 are named after their ids.
    const char* kNames[] = {"", "イチ", "ニ", "サン", "ヨン", "ゴ", "", "", "", "キュウ"};
    // The index is the horse id. Empty entries are ids the steps do not use and are skipped, so no
    // empty name is registered.
    for (uint32_t horse = 1; horse < std::size(kNames); ++horse)
        if (*kNames[horse]) SetRaceHorseNamePart(horse, 0, AddUserName(kNames[horse]));
    // After three steps the list is 2 (700), 3 (600), 1 (500), and 100 is too small to enter. When
    // horse 1 rises to 650 its old entry must go, giving 2, 1, 3; otherwise it would be listed
    // twice. Horse 5 then equals horse 1 and is placed below it, which pushes out 3.
    struct Step {
        uint32_t horse;
        // The 9999 of horse 2900 would lead the list if foreign horses were not left out.
        uint32_t value;
    } steps[] = {{1, 500}, {2, 700}, {3, 600}, {4, 100}, {1, 650}, {2900, 9999}, {5, 650}};
    for (const Step& s : steps) UpdateEarningsBestThree(s.horse, s.value);
    // 2 (700), 1 (650 after its rise, listed first), 5 (650, equal: after it); 3 fell off at 5's
    // entry, 4 never passed the third, 2900 is foreign.
    const char* names[] = {"ニ", "イチ", "ゴ"};
    const uint32_t values[] = {700, 650, 650};
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_STREQ(GetEarningsBestThreeName(k), names[k]) << k;
        EXPECT_EQ(GetEarningsBestThreeValue(k), values[k]) << k;
    }
    // The class earnings keep a list of their own.
    UpdateClassEarningsBestThree(9, 10);
    // One entry in the class list must not displace the leader of the other list, so both first
    // names are read.
    EXPECT_STREQ(GetClassEarningsBestThreeName(0), "キュウ");
    EXPECT_STREQ(GetEarningsBestThreeName(0), "ニ");
}

TEST_F(GameStateTest, ImagesLoadAndSaveTheWholeBlock)
{
    Bytes image(kGameStateSize);
    // Neighbouring bytes differ by 13, so a shifted or partly copied block does not compare equal.
    // Many fields get values their setters would refuse, which shows that loading takes the bytes
    // as they are.
    for (uint32_t i = 0; i < kGameStateSize; ++i) image[i] = uint8_t(i * 13 + 1);
    LoadGameStateImage(image.data());
    EXPECT_EQ(Image(), image);
    Bytes out(kGameStateSize);
    // Saving returns the buffer it was given.
    EXPECT_EQ(SaveGameStateImage(out.data()), out.data());
}

// A suite of its own on the framework fixture, because these tests need the audio system and the
// message pump rather than the person tables.
class GameStateFrameworkTest : public FrameworkTest {};

TEST_F(GameStateFrameworkTest, TheSoundOptionsSwitchTheirPlayers)
{
    // The switches below are read from the audio system itself, so the test ends here if sound
    // cannot be started.
    ASSERT_EQ(g_AudioSystem.InitSound(), 1);
    SetSoundEffectsOn(0);
    EXPECT_EQ(g_AudioSystem.soundEnabled, 0);
    // Any nonzero value should mean on: 5 reads back as 1 and reaches the player as 1.
    SetSoundEffectsOn(5);
    EXPECT_EQ(IsSoundEffectsOn(), 1);
    EXPECT_EQ(g_AudioSystem.soundEnabled, 1);
    // Music has a switch of its own in the audio system, so it is turned off and on again
    // separately from the effects.
    SetMusicOn(0);
    EXPECT_EQ(g_AudioSystem.musicEnabled, 0);
    SetMusicOn(1);
    EXPECT_EQ(g_AudioSystem.musicEnabled, 1);
    EXPECT_EQ(IsMusicOn(), 1);
}

TEST_F(GameStateFrameworkTest, CancellingTheAutoAdvanceClosesItsPanelAndWaitsForTheButtons)
{
    // (The panel itself, shown over the home screen and closed here, is the game tests' part.)
    SetAutoAdvanceWeeks(10);
    // The button goes down, is held for 400 and then released, so it is still down when the cancel
    // begins.
    plat::headless::Play(plat::headless::Script().Press(100, 100).Wait(400).Release(100, 100));
    // Lets the scripted press arrive first; otherwise the cancel could find no button held and
    // return at once.
    Pump(50);
    const uint32_t start = plat::headless::Now();
    CancelAutoAdvance();
    // About 350 of the hold remain after the pump. The limit of 300 leaves some margin and still
    // proves that the call waited for the release.
    EXPECT_GE(plat::headless::Now() - start, 300u);
    // Clearing the weeks is what ends the auto-advance, and with it the block on preference
    // changes.
    EXPECT_EQ(GetAutoAdvanceWeeks(), 0u);
    EXPECT_FALSE(g_AutoAdvancePanel.IsShown());
}

}  // namespace
