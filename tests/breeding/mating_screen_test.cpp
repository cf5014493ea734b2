// The player's mating screen on the new game's world: the opening checks, the manager's
// recommendation, the introduction, the booking's refusals and what it moves, the opinion's
// remark, the pedigree survey, and the screen played through from the home screen's command
// (frames written under test-output/breeding/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "breeding/conception.h"
#include "breeding/mating_assignment.h"
#include "breeding/mating_screen.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "events/event_manager.h"
#include "events/new_game.h"
#include "framework/random.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kAwayFarm = 1;

std::string MatingFrame(const std::string& name)
{
    const std::string dir = FURLONGA_TEST_OUTPUT_DIR "/breeding";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

void SetMonth(uint32_t month)
{
    uint32_t period = 0, week = 0;
    MonthWeekToPeriodWeek(int32_t(month), 0, &period, &week);
    SetCurrentPeriod(period);
    SetCurrentWeek(week);
    SetWeekPhase(0);
}

// The screen's world: three open mares of 8 at the player's farm and none elsewhere of the
// player's, May of the second year, plenty of money, automatic advance off.
class MatingScreen : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        SetGameYearCounter(1);
        SetMonth(4);
        for (uint32_t m = 0; m < kBroodmareCount; ++m) {
            if (IsBroodmareSlotFree(m)) continue;
            if (IsBroodmareOnPlayerFarm(m)) SetBroodmareFarm(m, kAwayFarm);
            if (GetBroodmareFarm(m) == kAwayFarm && mares_.size() < 3 && !IsBroodmareRetired(m)) mares_.push_back(uint16_t(m));
        }
        for (uint16_t m : mares_) {
            SetBroodmareFarm(m, kPlayerFarm);
            SetBroodmareAge(m, 8);
            SetBroodmarePregnancy(m, 0);
            SetBroodmareMate(m, kStallionNone);
        }
        for (uint32_t s = 0; s < kStallionCount; ++s) {
            if (IsStallionSlotFree(s)) continue;
            SetStallionBookFull(s, 0);
            if (IsStallionAtPlayerFarm(s)) SetStallionFarm(s, kAwayFarm);
        }
        SetMoney(1'000'000);
        ASSERT_EQ(mares_.size(), 3u);
        ClearStallionBooks();
        CountStallionBooks();
        ComputeStallionBookLimits();
        RecomputeSireLineStats();
    }
    // A domestic candidate stallion of an away farm whose pairing with the mare shares no
    // ancestor.
    uint32_t OutcrossStallion(uint32_t mare) const
    {
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (IsCandidateStallion(s) && IsStallionDomestic(s) && !HasCommonAncestor(s, mare) &&
                GetFarmLocation(GetStallionFarm(s)) != GetFarmLocation(kPlayerFarm))
                return s;
        return kStallionNone;
    }

    std::vector<uint16_t> mares_;
};

}  // namespace

// The screen opens only with a mare of 16 or younger that is empty or not in foal; otherwise the
// manager says why, by the month where none is open.
TEST_F(MatingScreen, OpeningChecks)
{
    struct Case {
        const char* what;
        uint32_t month, age, state;
        bool none;
        uint32_t refusal;
    };
    const Case cases[] = {
        {"no mare at the farm", 4, 8, 0, true, msg::kMatingNoMare},
        {"every mare older than 16", 4, 17, 0, false, msg::kMatingAllTooOld},
        {"every mare in foal, May", 4, 8, 1, false, msg::kMatingNoneOpenMay},
        {"every mare booked, April", 3, 8, 3, false, msg::kMatingNoneOpen},
        {"open mares of 16", 4, 16, 0, false, 0},
        {"not in foal after the check", 5, 8, 2, false, 0},
    };
    for (const Case& c : cases) {
        SetMonth(c.month);
        for (uint16_t m : mares_) {
            SetBroodmareFarm(m, c.none ? kAwayFarm : kPlayerFarm);
            SetBroodmareAge(m, c.age);
            SetBroodmarePregnancy(m, c.state);
        }
        EXPECT_EQ(MatingScreenRefusal(), c.refusal) << c.what;
    }
    // A mare of 17 is neither eligible nor listed; one in foal is listed but refused.
    SetBroodmareAge(mares_[0], 17);
    EXPECT_FALSE(IsMateableMare(mares_[0]));
    SetBroodmareAge(mares_[1], 8);
    SetBroodmarePregnancy(mares_[1], 1);
    EXPECT_FALSE(IsMateableMare(mares_[1]));
    DialogueRecorder responder;
    MateChosenMare(mares_[1]);
    EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kMatingMareNotOpen});
    EXPECT_EQ(GetBroodmarePregnancy(mares_[1]), 1u);
}

// The recommendation's rungs, each drawn among its stallions (in the candidates' order, dearest
// first): a domestic one of a line without a share in Japan booked at most three times; else a
// quiet old stallion of the player's farm booked fewer than four times; else none.
TEST_F(MatingScreen, Recommendation)
{
    std::vector<uint16_t> candidates;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsCandidateStallion(s)) candidates.push_back(uint16_t(s));
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](uint16_t a, uint16_t b) { return GetStallionStudFee(a) > GetStallionStudFee(b); });
    // Every candidate booked 4 times but those given.
    const auto book = [&](const std::vector<uint16_t>& fewer, uint32_t n) {
        ClearStallionBooks();
        for (uint16_t s : candidates) {
            const bool few = std::find(fewer.begin(), fewer.end(), s) != fewer.end();
            for (uint32_t i = 0; i < (few ? n : 4u); ++i) IncStallionBookCount(s);
        }
    };
    std::vector<uint16_t> rare, common;
    for (uint16_t s : candidates) {
        if (!IsStallionDomestic(s)) continue;
        (GetSireLineShare(0, GetStallionSireLine(s)) == 0 ? rare : common).push_back(s);
    }
    ASSERT_GE(common.size(), 2u);
    ASSERT_FALSE(rare.empty());
    if (rare.size() > 2) rare.resize(2);
    // The last of the rung is drawn; a rung of one takes it without a draw.
    const auto drawLast = [](const std::vector<uint16_t>& rung) {
        const uint16_t last = uint16_t(rung.size() - 1);
        UseTestDraws(&last, rung.size() > 1 ? 1 : 0);
    };

    uint32_t chosen = 0;
    book({}, 4);
    EXPECT_EQ(ChooseRecommendedStallion(chosen), msg::kMatingRecommendNone);
    EXPECT_EQ(chosen, kStallionNone);

    book(rare, 3);
    drawLast(rare);
    EXPECT_EQ(ChooseRecommendedStallion(chosen), msg::kMatingRecommendRareLine);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(chosen, rare.back());

    // Two of the common lines at the player's farm: reputation below 20, more than 5 years at
    // stud, fewer than 4 bookings.
    const std::vector<uint16_t> own = {common[0], common[1]};
    for (uint16_t s : own) {
        SetStallionFarm(s, kPlayerFarm);
        SetStallionReputation(s, 19);
        SetStallionStudYears(s, 6);
    }
    book(own, 3);
    drawLast(own);
    EXPECT_EQ(ChooseRecommendedStallion(chosen), msg::kMatingRecommendOwnStallion);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(chosen, own.back());
    for (const auto& [reputation, years] : {std::pair{20u, 6u}, std::pair{19u, 5u}}) {
        for (uint16_t s : own) {
            SetStallionReputation(s, reputation);
            SetStallionStudYears(s, years);
        }
        EXPECT_EQ(ChooseRecommendedStallion(chosen), msg::kMatingRecommendNone) << reputation << " " << years;
    }
}

// The first opening explains the booking while the player asks again, and sets the flag; the
// next opening recommends instead. A no at once gets the short answer.
TEST_F(MatingScreen, Introduction)
{
    ASSERT_FALSE(g_EventManager.IsEventDone(10, 3));
    {
        DialogueRecorder responder;
        responder.answers = {1, 1, 0};
        RunPlayerMatingScreen();
        const std::vector<uint32_t> all = responder.Messages();
        ASSERT_GE(all.size(), 10u);
        const std::vector<uint32_t> said(all.begin(), all.begin() + 10);
        EXPECT_EQ(said, (std::vector<uint32_t>{msg::kMatingIntroAsk, msg::kMatingIntroBooking, msg::kMatingIntroOpinion,
                                                msg::kMatingIntroAgainAsk, msg::kMatingIntroBooking,
                                                msg::kMatingIntroOpinion, msg::kMatingIntroAgainAsk,
                                                msg::kMatingIntroSeason, msg::kMatingIntroFee, msg::kMatingIntroEnd}));
    }
    EXPECT_TRUE(g_EventManager.IsEventDone(10, 3));
    {
        DialogueRecorder responder;
        RunPlayerMatingScreen();
        ASSERT_FALSE(responder.Messages().empty());
        const uint32_t first = responder.Messages()[0];
        EXPECT_TRUE(first == msg::kMatingRecommendRareLine || first == msg::kMatingRecommendOwnStallion ||
                    first == msg::kMatingRecommendNone)
            << first;
    }
    g_EventManager.SetEventDone(10, 3, 0);
    DialogueRecorder responder;
    responder.answers = {0};
    RunPlayerMatingScreen();
    const std::vector<uint32_t> all = responder.Messages();
    ASSERT_GE(all.size(), 2u);
    const std::vector<uint32_t> said(all.begin(), all.begin() + 2);
    EXPECT_EQ(said, (std::vector<uint32_t>{msg::kMatingIntroAsk, msg::kMatingIntroDeclined}));
}

// The booking's refusals in order: a full book, the fee + 1000 beyond the money, a cross of the
// second generation.
TEST_F(MatingScreen, BookingRefusals)
{
    const uint32_t mare = mares_[0];
    const uint32_t s = OutcrossStallion(mare);
    ASSERT_LT(s, kStallionNone);
    SetStallionFeeLevel(s, 40);  // a fee of 2000
    ASSERT_EQ(GetStallionStudFee(s), 2000u);
    struct Case {
        uint32_t money;
        bool full;
        uint32_t refusal;
    };
    for (const Case& c : {Case{2999, false, msg::kMatingFeeShort}, Case{3000, false, 0u},
                          Case{0, true, msg::kMatingBookFull}, Case{3000, true, msg::kMatingBookFull}}) {
        SetMoney(c.money);
        SetStallionBookFull(s, c.full ? 1 : 0);
        EXPECT_EQ(StallionBookingRefusal(s, mare), c.refusal) << c.money << " " << c.full;
    }
    SetStallionBookFull(s, 0);
    SetMoney(1'000'000);
    // Half-siblings: the common sire stands two generations behind the foal (5000).
    SetPedigreeSire(GetBroodmarePedigree(mare), GetStallionSire(s));
    EXPECT_EQ(StallionBookingRefusal(s, mare), msg::kMatingTooClose);
    DialogueRecorder responder;
    EXPECT_EQ(CanBookStallion(s, mare), 0);
    EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kMatingTooClose});
}

// The opinion's remark, the first that holds.
TEST_F(MatingScreen, RemarkLadder)
{
    constexpr uint32_t kNone = 20000, kClose = 123, kWide = 456;
    struct Case {
        uint32_t risk, special, damSire, close, wide;
        uint32_t message, ancestor;
    };
    const Case cases[] = {
        {7, 1, 1, kClose, kWide, msg::kMatingRemarkInbredHeavy, kNone},
        {6, 2, 0, kClose, kWide, msg::kMatingRemarkInbred, kNone},
        {5, 0, 0, kNone, kNone, msg::kMatingRemarkInbred, kNone},
        {4, 1, 0, kClose, kWide, msg::kMatingRemarkSpecial1, kNone},
        {0, 2, 0, kClose, kWide, msg::kMatingRemarkSpecialLine, kNone},
        {0, 3, 0, kClose, kWide, msg::kMatingRemarkSpecial3, kNone},
        {0, 4, 0, kClose, kWide, msg::kMatingRemarkSpecial4, kNone},
        {0, 0, 1, kClose, kWide, msg::kMatingRemarkCloseCross, kClose},
        {0, 0, 1, kNone, kNone, msg::kMatingRemarkDamSire, kNone},
        {0, 0, 0, kNone, kNone, msg::kMatingRemarkOutcross, kNone},
        {0, 0, 1, kNone, kWide, msg::kMatingRemarkWideCross, kWide},
    };
    for (const Case& c : cases) {
        MatingForecast f;
        f.risk = c.risk;
        f.special = c.special;
        f.damSire = c.damSire;
        const MatingRemark r = ChooseMatingRemark(f, c.close, c.wide);
        EXPECT_EQ(r.message, c.message) << c.risk << " " << c.special << " " << c.close << " " << c.wide;
        EXPECT_EQ(r.ancestor, c.ancestor) << c.message;
    }
}

// The survey: its value bands, and which mares it surveys by the quality the manager's pedigree
// level asks; a surveyed mare's factors become known and the manager learns.
TEST_F(MatingScreen, PedigreeSurvey)
{
    for (const auto& [v, remark] : {std::pair{1u, msg::kSurveyPlain}, std::pair{10u, msg::kSurveyPlain},
                                   std::pair{11u, msg::kSurveyFair}, std::pair{30u, msg::kSurveyFair},
                                   std::pair{31u, msg::kSurveyGood}, std::pair{60u, msg::kSurveyGood},
                                   std::pair{61u, msg::kSurveyRich}})
        EXPECT_EQ(PedigreeSurveyRemark(v), remark) << v;

    const uint32_t mare = mares_[0], self = GetBroodmarePedigree(mare);
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    SetFarmManagerPedigreeLevel(manager, 4);
    SetBroodmareBestProgenyClass(mare, 2);
    SetPedigreeFactorKnown(self, 0);
    struct Case {
        uint32_t quality, best, state;
        bool surveyed;
    };
    for (const Case& c : {Case{60, 2, 0, true}, Case{59, 2, 0, false}, Case{60, 3, 0, true}, Case{99, 1, 0, false},
                          Case{99, 2, 2, false}}) {
        SetBroodmareQuality(mare, c.quality);
        SetBroodmareBestProgenyClass(mare, c.best);
        SetBroodmarePregnancy(mare, c.state);
        EXPECT_EQ(NeedsPedigreeSurvey(mare), c.surveyed) << c.quality << " " << c.best << " " << c.state;
    }
    SetBroodmareQuality(mare, 60);
    SetBroodmareBestProgenyClass(mare, 2);
    SetBroodmarePregnancy(mare, 0);
    const uint32_t exp = GetFarmManagerPedigreeExp(manager);
    DialogueRecorder responder;
    RunPedigreeSurvey(mare);
    EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{PedigreeSurveyRemark(PedigreeSurveyValue(mare))});
    EXPECT_TRUE(IsPedigreeFactorKnown(self));
    EXPECT_TRUE(IsPedigreeFactorKnown(GetPedigreeSire(self)));
    EXPECT_EQ(GetFarmManagerPedigreeExp(manager), exp + 5);
    EXPECT_FALSE(NeedsPedigreeSurvey(mare));
}

// The booking: the mare's state and mate, the stallion's counts, the fee into the month's
// account, and the farm ratings: a mare of 4000 or more gives 1, a stallion in the player's
// district 1 more to his farm; a stallion elsewhere costs the district's farms g + r(2) (not
// below 1) and his farm gains g + r(2) (at most 100). A stallion of the player's farm is free
// and never book-full.
TEST_F(MatingScreen, BookingMovesAndRatings)
{
    SetAutoAdvanceWeeks(10);  // the learning draws nothing
    const uint32_t mare = mares_[0];
    const uint32_t s = OutcrossStallion(mare);
    ASSERT_LT(s, kStallionNone);
    const uint32_t farm = GetStallionFarm(s), home = GetFarmLocation(kPlayerFarm);
    // The district's farms that keep a rating.
    std::vector<uint32_t> district;
    for (uint32_t f = 0; f < kFarmNone; ++f) {
        if (IsFarmSlotFree(f) || GetFarmLocation(f) != home || f == farm) continue;
        SetFarmRating(f, 10);
        if (GetFarmRating(f) == 10) district.push_back(f);
    }
    ASSERT_FALSE(district.empty());

    struct Case {
        uint32_t price, farmRating, districtRating;
        uint32_t expectFarm, expectDistrict;
    };
    // Draws: 1 for every farm of the district, then 1 for the stallion's farm.
    for (const Case& c : {Case{40, 50, 10, 52, 8}, Case{39, 50, 2, 51, 1}, Case{40, 99, 1, 100, 1}}) {
        for (uint32_t f : district) SetFarmRating(f, c.districtRating);
        SetFarmRating(farm, c.farmRating);
        SetBroodmarePrice(mare, c.price);
        SetBroodmarePregnancy(mare, 0);
        const uint32_t money = GetMoney(), fees = GetMonthlyStudFeeCost(), count = GetStallionBookCount(s);
        std::vector<uint16_t> draws(district.size() + 1, 1);
        UseTestDraws(draws.data(), uint32_t(draws.size()));
        BookPlayerMating(mare, s);
        EXPECT_TRUE(EndTestDraws());
        EXPECT_EQ(GetFarmRating(farm), c.expectFarm) << c.price << " " << c.farmRating;
        for (uint32_t f : district) EXPECT_EQ(GetFarmRating(f), c.expectDistrict) << f << " " << c.price;
        EXPECT_EQ(GetBroodmarePregnancy(mare), 3u);
        EXPECT_EQ(GetBroodmareMate(mare), s);
        EXPECT_EQ(GetStallionBookCount(s), count + 1);
        EXPECT_EQ(GetMoney(), money - GetStallionStudFee(s));
        EXPECT_EQ(GetMonthlyStudFeeCost(), fees + GetStallionStudFee(s));
    }

    // The same district: g + 1 to the stallion's farm, no district farm loses.
    SetFarmLocation(farm, home);
    for (uint32_t f : district) SetFarmRating(f, 30);
    SetFarmRating(farm, 30);
    SetBroodmarePrice(mare, 40);
    const uint16_t one[] = {0};
    UseTestDraws(one, 1);
    BookPlayerMating(mare, s);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetFarmRating(farm), 32u);
    for (uint32_t f : district) EXPECT_EQ(GetFarmRating(f), 30u) << f;

    // The player's own stallion: free, and never marked full however often booked.
    SetStallionFarm(s, kPlayerFarm);
    const uint32_t money = GetMoney();
    for (int i = 0; i < 40; ++i) BookPlayerMating(mare, s);
    EXPECT_EQ(GetMoney(), money);
    EXPECT_EQ(IsStallionBookFull(s), 0u);
}

// The screen played from the home screen's command in May: the introduction, the mare list, her
// window with the survey, the stallion list, the pair's window with the opinion, the booking
// (fee paid, the mare in state 3); at the end of May the conception check decides her.
TEST_F(MatingScreen, PlayedThrough)
{
    // The dearest domestic candidate, made a level dearer than any other, heads the stallion
    // list; a mare it may be booked to, the only one on the farm (whatever order the list keeps,
    // she is its first row).
    uint32_t s = kStallionNone, dearest = 0;
    for (uint32_t c = 0; c < kStallionCount; ++c) {
        if (!IsCandidateStallion(c)) continue;
        dearest = std::max(dearest, GetStallionFeeLevel(c));
        if (IsStallionDomestic(c) && (s == kStallionNone || GetStallionStudFee(c) > GetStallionStudFee(s))) s = c;
    }
    ASSERT_LT(s, kStallionNone);
    ASSERT_LT(dearest, 100u);
    SetStallionFeeLevel(s, dearest + 1);
    const auto bookable = std::find_if(mares_.begin(), mares_.end(), [&](uint16_t m) { return StallionBookingRefusal(s, m) == 0; });
    ASSERT_NE(bookable, mares_.end());
    const uint32_t mare = *bookable;
    for (uint16_t m : mares_)
        if (m != mare) SetBroodmareFarm(m, kAwayFarm);
    SetBroodmareBestProgenyClass(mare, 3);
    SetBroodmareQuality(mare, 99);
    SetPedigreeFactorKnown(GetBroodmarePedigree(mare), 0);
    const int row = 0;
    std::vector<uint16_t> listed;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && IsBroodmareOnPlayerFarm(m) && !IsBroodmareRetired(m) && GetBroodmareAge(m) <= 16)
            listed.push_back(uint16_t(m));
    const int mareRow = int(std::find(listed.begin(), listed.end(), mare) - listed.begin());

    const uint32_t money = GetMoney(), fee = GetStallionStudFee(s);
    DialogueRecorder responder;
    responder.answers = {0, 1};              // no introduction; yes to the booking
    responder.lists = {{mareRow}, {row}};   // then the mare list again, cancelled
    // Icon 165 of the mare's window and of the stallion's beside her: she, then he, is chosen.
    responder.infoClicks = {Point{562 + 32, 528 + 36}, Point{562 + 32, 528 + 36}};
    int frame = 0;
    responder.onScreen = [&](const std::string&, Shown) {
        responder.SaveFrameSoon(MatingFrame("mating_screen_" + std::to_string(frame++)));
    };
    responder.closedFrame = MatingFrame("mating_screen_window");
    RunPlayerMatingScreen();
    const std::vector<uint32_t> said = responder.Messages();
    const auto has = [&](uint32_t id) { return std::find(said.begin(), said.end(), id) != said.end(); };
    EXPECT_TRUE(has(msg::kMatingIntroAsk));
    EXPECT_TRUE(has(msg::kMatingIntroDeclined));
    EXPECT_TRUE(has(PedigreeSurveyRemark(PedigreeSurveyValue(mare))));
    EXPECT_TRUE(has(msg::kMatingOpinionHead));
    EXPECT_TRUE(has(msg::kMatingBookAsk));
    EXPECT_EQ(GetBroodmarePregnancy(mare), 3u);
    EXPECT_EQ(GetBroodmareMate(mare), s);
    EXPECT_EQ(GetMoney(), money - fee);
    EXPECT_TRUE(responder.Failures().empty()) << responder.Failures().front();

    // The end of May decides her.
    DialogueRecorder checks;
    checks.rightClickWindows = {kConceptionScreenId};
    checks.closedFrame = MatingFrame("mating_screen_conception");
    RunConceptionMonth(kConceptionMay);
    EXPECT_NE(GetBroodmarePregnancy(mare), 3u);
}
