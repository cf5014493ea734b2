// The private dealings on the new game's world: the acceptance score and its thresholds, the
// rating gain, the sale ages, the warnings, both purchases' refusals in order, what each concluded
// dealing moves, and the dealings that find no buyer or no farm or no slot, which move nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <set>
#include <tuple>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/horse_dealings.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "events/event_manager.h"
#include "events/new_game.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "game/home_screen.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"

namespace {

// Returns the path of a PNG in the breeding output folder. The folder is created first, and a call
// that finds it already there does no harm, so each caller can ask for a path without any set-up.
std::string DealFrame(const std::string& name)
{
    const std::string dir = FURLONGA_TEST_OUTPUT_DIR "/breeding";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

// Months and weeks count from 0, so (4) is the first week of May and (8, 3) the last week of
// September. The calendar is stored as period and week, which is why the pair is converted before
// it is set; the week phase goes back to 0 so that a case never inherits one.
void SetDealMonth(uint32_t month, uint32_t weekOfMonth = 0)
{
    uint32_t period = 0, week = 0;
    MonthWeekToPeriodWeek(int32_t(month), int32_t(weekOfMonth), &period, &week);
    SetCurrentPeriod(period);
    SetCurrentWeek(week);
    SetWeekPhase(0);
}

class HorseDealings : public NewGame {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it overwrite parts of the new game's
        // state.
        NewGame::SetUp();
        SetAutoAdvanceWeeks(10);  // the learning draws nothing
        SetGameYearCounter(1);
        // Month 4 is May: past the April limits on yearling purchases and on mares of 17 in foal,
        // and before the July limits on old horses, so a test meets a date limit only by setting
        // another month.
        SetDealMonth(4);
        SetMoney(1'000'000);
        // With 98 no farm counts as picked: the young horse's purchase in the window test opens
        // with the message that no farm was chosen.
        g_HomeScreen.SelectedFarm = 98;
    }
    // A mare of another domestic farm holding at least 80 percent of its quota, cheaper than the
    // farm's dearest, 10 years old; the farm rated 100.
    uint32_t FindSellingMare(uint32_t& farm)
    {
        for (uint32_t m = 0; m < kBroodmareCount; ++m) {
            if (IsBroodmareSlotFree(m) || IsBroodmareRetired(m) || IsBroodmareOnPlayerFarm(m) || !IsBroodmareOnDomesticFarm(m))
                continue;
            // The out parameter is written for candidates that are rejected later too, so it means
            // something only when the returned mare is not kBroodmareNone. Callers assert that
            // before they use the farm.
            farm = GetBroodmareFarm(m);
            if (!IsDomesticDetailedFarmId(farm)) continue;
            uint32_t held = 0, dearest = 0;
            for (uint32_t o = 0; o < kBroodmareCount; ++o)
                if (!IsBroodmareSlotFree(o) && GetBroodmareFarm(o) == farm) {
                    // Retired mares do not count towards the quota but still compete for the
                    // dearest price, so a retired mare can be the one that is dearer than the
                    // result.
                    if (!IsBroodmareRetired(o)) ++held;
                    dearest = std::max(dearest, GetBroodmarePrice(o));
                }
            // The 80 percent test is done in whole numbers: with a quota of 10, 7 mares give 70 <
            // 80 and are skipped, while 8 give 80 and pass. A mare that merely ties for the
            // dearest price is skipped as well, since the farm does not part with its dearest.
            if (held * 10 < GetFarmBroodmareQuota(farm) * 8 || GetBroodmarePrice(m) >= dearest) continue;
            // The mare found is then made sellable: young enough, not in foal, off the sale's
            // list, and at a farm whose rating makes it willing. A test can break one of these at
            // a time and know the cause of the refusal.
            SetBroodmareAge(m, 10);
            SetBroodmarePregnancy(m, 0);
            SetBroodmareOnSale(m, 0);
            SetFarmRating(farm, 100);
            return m;
        }
        return kBroodmareNone;
    }
    // A young horse of age 2 at a domestic farm rated 100, its owner taken away.
    uint32_t FindUnownedFoal(uint32_t& farm)
    {
        for (uint32_t f = 0; f < kFoalCount; ++f) {
            if (GetFoalAge(f) != 2 || !IsDomesticDetailedFarmId(GetFoalFarm(f)) || GetFoalFarm(f) == kPlayerFarm) continue;
            // Horses in a foal slot or owned by the player are passed over, and so are those
            // handed out before, so two calls in one test give two different horses.
            if (FindFoalSlotAny(f) != kFoalSlotNone || GetFoalOwner(f) == kPlayerOwner || taken_.count(f)) continue;
            taken_.insert(f);
            // With no owner the horse passes the ownership checks of the purchase; owner 58 or 3
            // in its place brings a refusal.
            SetFoalOwner(f, kOwnerNone);
            farm = GetFoalFarm(f);
            SetFarmRating(farm, 100);
            return f;
        }
        return kFoalNone;
    }
    // The horses already handed out in this test. GoogleTest builds a new fixture object for each
    // test, so the set starts empty every time.
    std::set<uint32_t> taken_;
    // A farm that scores nothing: no rating, facilities or skilled manager, and the player
    // unknown.
    static void MakeUnwilling(uint32_t farm)
    {
        // The farm's rating and the player's fame both feed the acceptance score, so both go to
        // zero along with the facilities and the manager. Nothing here is remembered: a caller
        // that wants a willing farm again has to raise the rating itself.
        SetFarmRating(farm, 0);
        SetOwnerFame(kPlayerOwner, 0);
        SetFarmScale(farm, 0);
        // One loop can call these setters because they share a signature, which lets the braced
        // list deduce a single function pointer type. A setter with other parameters would not
        // compile here.
        for (auto set : {SetFarmPastureLevel, SetFarmSlopeLevel, SetFarmTrackLevel, SetFarmNurseryLevel,
                         SetFarmStallionBarnLevel, SetFarmRestBarnLevel, SetFarmTourismLevel, SetFarmVetLevel, SetFarmSpaLevel})
            set(farm, 0);
        const uint32_t manager = GetFarmManager(farm);
        SetFarmManagerRearingLevel(manager, 0);
        SetFarmManagerPedigreeLevel(manager, 0);
        SetFarmManagerBreedingLevel(manager, 0);
        SetFarmManagerAppraisalLevel(manager, 0);
    }
    // The player's first stallion, a mare and a young horse taken over from the world.
    uint32_t TakeStallion()
    {
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s) && IsStallionDomestic(s) && GetStallionStudStatus(s) == 0) {
                // The stallion is moved by setting his farm alone, without a dealing, so money and
                // monthly totals stay as they were. Age 12 is far below the limit of 24 for a
                // sale.
                SetStallionFarm(s, kPlayerFarm);
                SetStallionAge(s, 12);
                return s;
            }
        return kStallionNone;
    }
};

}  // namespace

// A price below 5000 is always accepted; above, the score must exceed the band's threshold.
TEST(DealRules, AcceptanceThresholds)
{
    struct Case {
        uint32_t price, kind, score;
        bool accepted;
    };
    // The comparison is strict: at 5000 and kind 0 a score of 500 is refused and 501 accepted.
    // Kind 1 is judged more mildly in the middle bands: 3501 is enough at 45000, while kind 0
    // still refuses 4000 at 40000. From 50000 kind 1 needs more than 4000 as well.
    const Case cases[] = {
        {4999, 0, 0, true},      {5000, 0, 500, false},   {5000, 0, 501, true},    {9999, 1, 401, true},
        {10000, 0, 1000, false}, {19999, 1, 801, true},   {20000, 0, 2001, true},  {29999, 1, 1500, false},
        {30000, 0, 3001, true},  {39999, 1, 2500, false}, {40000, 0, 4000, false}, {45000, 1, 3500, false},
        {45000, 1, 3501, true},  {50000, 1, 4000, false}, {50000, 1, 4001, true},  {900000, 0, 4001, true},
    };
    for (const Case& c : cases) EXPECT_EQ(AcceptsDeal(c.score, c.price, c.kind), c.accepted) << c.price << " " << c.kind << " " << c.score;
}

// The gain grows with the price and shrinks as the farm's rating rises.
TEST(DealRules, RatingGain)
{
    struct Case {
        uint32_t rating, price, gain;
    };
    // The pairs stand on both sides of a rating step: 10000 earns 5 at rating 29 but 4 at 30, and
    // 20000 earns 7 at 49 but 5 at 50. Even a price of 100 still earns 1.
    const Case cases[] = {{25, 7500, 4}, {29, 10000, 5}, {30, 10000, 4}, {49, 20000, 7}, {50, 20000, 5}, {69, 100, 1}, {70, 30000, 4}};
    for (const Case& c : cases) EXPECT_EQ(DealRatingGain(c.rating, c.price), c.gain) << c.rating << " " << c.price;
}

// The acceptance score from the player's fame, the farm's rating, facilities and manager.
TEST_F(HorseDealings, AcceptanceScore)
{
    uint32_t farm = 0;
    ASSERT_LT(FindSellingMare(farm), kBroodmareNone);
    SetOwnerFame(kPlayerOwner, 5000);
    // The spa starts at 0 so that the last step can raise it by one level.
    SetFarmSpaLevel(farm, 0);
    SetFarmRating(farm, 20);
    // The changes below add up on this base: one rating point is worth 30, 50 points of fame are
    // worth 1 (31 in all), and one spa level is worth 10 (41 in all).
    const uint32_t before = DealAcceptanceScore(farm);
    SetFarmRating(farm, 21);
    EXPECT_EQ(DealAcceptanceScore(farm), before + 30);
    SetOwnerFame(kPlayerOwner, 5050);
    EXPECT_EQ(DealAcceptanceScore(farm), before + 31);
    SetFarmSpaLevel(farm, GetFarmSpaLevel(farm) + 1);
    EXPECT_EQ(DealAcceptanceScore(farm), before + 41);
}

// Stallions: older than 24, or than 23 after June. Mares: younger than 16, 16 until June, in
// foal at any age, but not 17 in foal after March.
TEST_F(HorseDealings, SaleAges)
{
    const uint32_t s = TakeStallion();
    ASSERT_LT(s, kStallionNone);
    // Month 5 is June and 6 is July, so the age of 24 flips between these two. 23 still passes in
    // December, and 25 fails even in January.
    for (const auto& [age, month, old] : {std::tuple{24u, 5u, false}, std::tuple{24u, 6u, true}, std::tuple{23u, 11u, false},
                                          std::tuple{25u, 0u, true}}) {
        SetStallionAge(s, age);
        SetDealMonth(month);
        EXPECT_EQ(IsStallionTooOldToSell(s), old) << age << " " << month;
    }
    uint32_t farm = 0;
    const uint32_t m = FindSellingMare(farm);
    ASSERT_LT(m, kBroodmareNone);
    struct Case {
        uint32_t age, month, state;
        bool sellable;
    };
    // A mare of 16 not in foal passes in June (5) and fails in July (6), but passes in July when
    // in foal. At 17 in foal she passes in March (2) and fails in April (3). The row for 20 shows
    // that this limit is for 17 alone and does not reach older mares in foal.
    const Case cases[] = {{15, 11, 0, true},  {16, 5, 0, true},  {16, 6, 0, false}, {16, 6, 1, true},
                          {17, 2, 1, true},   {17, 3, 1, false}, {17, 0, 0, false}, {20, 11, 1, true}};
    for (const Case& c : cases) {
        SetBroodmareAge(m, c.age);
        SetDealMonth(c.month);
        SetBroodmarePregnancy(m, c.state);
        EXPECT_EQ(IsMareSellable(m), c.sellable) << c.age << " " << c.month << " " << c.state;
    }
}

// The broodmare purchase's refusals: each case breaks its own test and every later one, so the
// first refusal must win.
TEST_F(HorseDealings, BroodmarePurchaseRefusalOrder)
{
    uint32_t farm = 0;
    const uint32_t m = FindSellingMare(farm);
    ASSERT_LT(m, kBroodmareNone);
    // At 6000 the price is above the 5000 below which a farm accepts whatever its score, so the
    // farm's willingness counts.
    const uint32_t p = 6000;
    // Puts back what the cases break, except the player's fame and the farm's facilities and
    // manager, which stay at zero once unwilling has run. The rating of 100 is then enough by
    // itself: the last case comes after that and still expects no refusal.
    const auto restore = [&] {
        SetDealMonth(4);
        SetBroodmareOnSale(m, 0);
        SetBroodmareAge(m, 10);
        SetMoney(1'000'000);
        uint16_t mine[kBroodmareCount + 1];
        // The player's mares are listed in full before the first is moved, so the moves cannot
        // disturb the listing. Sending them to farm 1 empties the player's farm, and the next case
        // counts its room from zero.
        const uint32_t n = ListPlayerBroodmares(mine);
        for (uint32_t i = 0; i < n; ++i) SetBroodmareFarm(mine[i], 1);
        SetFarmRating(farm, 100);
    };
    restore();
    // 0 means no refusal. With this starting point shown to pass, a refusal further down comes
    // from what its case broke.
    EXPECT_EQ(BroodmarePurchaseRefusal(m, farm, p), 0u);
    struct Case {
        const char* what;
        std::function<void()> breakFrom;
        uint32_t refusal;
    };
    const auto tooOld = [&] { SetBroodmareAge(m, 17); };
    const auto poor = [&] { SetMoney(p - 1); };
    // Fills the player's farm up to its capacity, counting from the empty farm that restore
    // leaves. Mares of the selling farm are left alone, because taking them would change how many
    // it holds and which is its dearest, and with that its answer.
    const auto full = [&] {
        uint32_t n = 0;
        for (uint32_t o = 0; o < kBroodmareCount && n < GetPlayerMareCapacity(); ++o)
            if (!IsBroodmareSlotFree(o) && o != m && GetBroodmareFarm(o) != farm && !IsBroodmareOnPlayerFarm(o)) {
                SetBroodmareFarm(o, kPlayerFarm);
                ++n;
            }
    };
    const auto unwilling = [&] { MakeUnwilling(farm); };
    // The sale's list blocks a purchase only in September's last week: (8, 3) refuses and (8, 2)
    // lets the same listed mare through. The cases run in the order of the checks, so a check
    // moved to another place shows up as the wrong message.
    const std::vector<Case> cases = {
        {"on the sale's list in September's last week",
         [&] { SetDealMonth(8, 3); SetBroodmareOnSale(m, 1); tooOld(); poor(); }, msg::kBuyMareForSale},
        {"too old", [&] { tooOld(); poor(); full(); }, msg::kBuyMareTooOld},
        {"too little money", [&] { poor(); full(); unwilling(); }, msg::kBuyMareNoMoney},
        {"the player's farm full", [&] { full(); unwilling(); }, msg::kBuyMareNoRoom},
        {"the farm unwilling at 6000", unwilling, msg::kBuyMareRefused},
        {"on the sale's list in another week", [&] { SetDealMonth(8, 2); SetBroodmareOnSale(m, 1); }, 0u},
    };
    for (const Case& c : cases) {
        restore();
        c.breakFrom();
        EXPECT_EQ(BroodmarePurchaseRefusal(m, farm, p), c.refusal) << c.what;
    }
    // The farm's dearest mare is never sold; a price below 5000 needs no willingness.
    restore();
    // The farm's score is now too low for 6000, yet 4999 passes, so the refusal that follows can
    // only come from the price ranking.
    unwilling();
    EXPECT_EQ(BroodmarePurchaseRefusal(m, farm, 4999), 0u);
    for (uint32_t o = 0; o < kBroodmareCount; ++o)
        if (o != m && !IsBroodmareSlotFree(o) && GetBroodmareFarm(o) == farm) SetBroodmarePrice(o, 0);
    // With the other mares of the farm priced at 0 this one is its dearest. The refusal carries
    // the same message as an unwilling farm, though at this price no score is asked for.
    EXPECT_EQ(BroodmarePurchaseRefusal(m, farm, 4999), msg::kBuyMareRefused);
}

// The same method as for the broodmares, with the checks that belong to a young horse: the date
// for a yearling, the number of the same age, the money and the owner.
TEST_F(HorseDealings, YoungHorsePurchaseRefusalOrder)
{
    uint32_t farm = 0;
    const uint32_t f = FindUnownedFoal(farm);
    ASSERT_LT(f, kFoalNone);
    const uint32_t p = 6000;
    // The age is not restored here, so the yearling check below puts it back by hand before the
    // table runs.
    const auto restore = [&] {
        SetDealMonth(4);
        SetMoney(1'000'000);
        SetFoalOwner(f, kOwnerNone);
        SetFarmRating(farm, 100);
    };
    // Twenty young horses of the same age in the player's slots.
    const auto crowd = [&] {
        // Horses already in a slot are skipped, so twenty new ones are added. Both the slot and
        // the owner are set, since a horse of the player's has the two together.
        uint32_t n = 0;
        for (uint32_t o = 0; o < kFoalCount && n < 20; ++o)
            if (o != f && GetFoalAge(o) == GetFoalAge(f) && FindFoalSlotAny(o) == kFoalSlotNone) {
                AcquireFoalSlot(o);
                SetFoalOwner(o, kPlayerOwner);
                ++n;
            }
    };
    const auto unwilling = [&] { MakeUnwilling(farm); };
    restore();
    EXPECT_EQ(YoungHorsePurchaseRefusal(f, farm, p), 0u);
    // Age 1 in April refuses before the money; age 2 in April does not.
    SetDealMonth(3);
    // With no money at all, the message tells which check came first: the horse of 2 gets as far
    // as the money, while the yearling is stopped earlier by the date.
    SetMoney(0);
    EXPECT_EQ(YoungHorsePurchaseRefusal(f, farm, p), msg::kBuyYoungNoMoney);
    // The field holds one less than the age: 0 is a horse of 1 and 1 is a horse of 2.
    SetFoalAgeField(f, 0);
    EXPECT_EQ(YoungHorsePurchaseRefusal(f, farm, p), msg::kBuyYoungTooEarly);
    SetFoalAgeField(f, 1);
    struct Case {
        const char* what;
        std::function<void()> breakFrom;
        uint32_t refusal;
    };
    // Owner 58 is answered as a consignment to a sale, while another owner such as 3 is answered
    // as somebody else's horse. The unwilling farm is added to each case to show that its refusal
    // comes last.
    const std::vector<Case> cases = {
        {"too little money", [&] { SetMoney(p - 1); SetFoalOwner(f, 58); unwilling(); }, msg::kBuyYoungNoMoney},
        {"consigned to a sale", [&] { SetFoalOwner(f, 58); unwilling(); }, msg::kBuyYoungForSale},
        {"another owner's", [&] { SetFoalOwner(f, 3); unwilling(); }, msg::kBuyYoungOwned},
        {"the farm unwilling", unwilling, msg::kBuyYoungRefused},
        // Last: the slots it fills stay filled.
        {"twenty of its age", [&] { crowd(); SetFoalOwner(f, 58); unwilling(); }, msg::kBuyYoungTooMany},
    };
    for (const Case& c : cases) {
        restore();
        c.breakFrom();
        EXPECT_EQ(YoungHorsePurchaseRefusal(f, farm, p), c.refusal) << c.what;
    }
}

// The warnings before a sale.
TEST_F(HorseDealings, Warnings)
{
    const uint32_t s = TakeStallion();
    ASSERT_LT(s, kStallionNone);
    SetStallionFeeLevel(s, 1);
    SetStallionAge(s, 20);
    // The only stallion: always asked, whatever his fee.
    EXPECT_EQ(StallionSaleWarning(s), msg::kSellStallionOnlyAsk);
    // Three stallions at fee level 90 join him on the player's farm, so he is neither the only one
    // nor among the three dearest.
    std::vector<uint32_t> others;
    for (uint32_t o = 0; o < kStallionCount && others.size() < 3; ++o)
        if (o != s && !IsStallionSlotFree(o) && GetStallionStudStatus(o) == 0 && !IsStallionAtPlayerFarm(o)) {
            SetStallionFarm(o, kPlayerFarm);
            SetStallionFeeLevel(o, 90);
            others.push_back(o);
        }
    EXPECT_EQ(StallionSaleWarning(s), 0u);  // older, cheap, three dearer
    // Age alone brings this warning: his fee is still the lowest of the four.
    SetStallionAge(s, 10);
    EXPECT_EQ(StallionSaleWarning(s), msg::kSellStallionYoungAsk);
    // Dropping one of the three leaves only two dearer than he is, which puts him among the top
    // three. He is still 10 years old, so this also shows that the warning for a top fee goes
    // before the one for a young stallion.
    SetStallionFeeLevel(others[0], 1);
    SetStallionFeeLevel(s, 20);  // a fee of 1000 with two dearer
    EXPECT_EQ(StallionSaleWarning(s), msg::kSellStallionTopAsk);
}

// What each concluded dealing moves.
TEST_F(HorseDealings, ConcludedDealingsMove)
{
    const uint32_t s = TakeStallion();
    ASSERT_LT(s, kStallionNone);
    // 9,999,000 + 4,000 would be 10,003,000, above the most the player can hold. The money stops
    // at the cap, while the monthly total still takes the full 4,000.
    SetMoney(9'999'000);
    ConcludeStallionSale(s, 3, 4000);
    EXPECT_EQ(GetStallionFarm(s), 3u);
    EXPECT_EQ(GetMoney(), 9'999'999u);  // capped
    EXPECT_EQ(GetMonthlyStallionSales(), 4000u);

    uint32_t farm = 0;
    const uint32_t m = FindSellingMare(farm);
    ASSERT_LT(m, kBroodmareNone);
    // The two prices stand on either side of the chronicle's limit: a purchase at 29,999 adds no
    // entry and one at 30,000 adds one. The mare, the rating and the money are put back for each
    // round.
    for (const auto& [price, entries] : {std::pair{29999u, 0u}, std::pair{30000u, 1u}}) {
        SetBroodmareFarm(m, farm);
        SetFarmRating(farm, 25);
        SetMoney(100'000);
        // The monthly total runs on through both rounds, so it is compared with its value before
        // the purchase and not with a fixed number.
        const uint32_t chronicled = CountChronologyEntries(), bought = GetMonthlyMarePurchases();
        ConcludeBroodmarePurchase(m, farm, price);
        EXPECT_EQ(GetBroodmareFarm(m), kPlayerFarm);
        EXPECT_EQ(GetMoney(), 100'000 - price);
        EXPECT_EQ(GetMonthlyMarePurchases(), bought + price);
        EXPECT_EQ(GetFarmRating(farm), 25 + DealRatingGain(25, price));
        EXPECT_EQ(CountChronologyEntries(), chronicled + entries) << price;
    }
    SetMoney(100);
    // The farm's place on the list is filled again by her own former farm, and the 5,000 comes on
    // top of the 100 left in hand.
    ConcludeBroodmareSale(m, farm, 5000);
    EXPECT_EQ(GetBroodmareFarm(m), farm);
    EXPECT_EQ(GetMoney(), 5100u);
    EXPECT_EQ(GetMonthlyMareSales(), 5000u);

    uint32_t foalFarm = 0;
    const uint32_t f = FindUnownedFoal(foalFarm);
    ASSERT_LT(f, kFoalNone);
    SetMoney(10'000);
    // 10,000 - 7,500 leaves 2,500. The farm is already rated 100, so the gain has no room and the
    // rating stays there.
    ConcludeYoungHorsePurchase(f, foalFarm, 7500);
    EXPECT_LT(FindFoalSlot(f), kFoalSlotCount);
    EXPECT_EQ(GetFoalOwner(f), kPlayerOwner);
    EXPECT_EQ(GetFoalFarm(f), kPlayerFarm);
    EXPECT_EQ(GetMoney(), 2500u);
    EXPECT_EQ(GetMonthlyYoungHorsePurchases(), 7500u);
    EXPECT_EQ(GetFoalAcquisition(f), 2u);
    EXPECT_EQ(GetFoalPurchasePrice(f), 7500u);
    EXPECT_EQ(GetFarmRating(foalFarm), 100u);  // capped
    // The arguments are the horse, the new owner, the new farm and the price. The slot is given
    // up, 2,500 + 3,000 makes 5,500, and the field that held the purchase price now holds the
    // price of this sale.
    ConcludeYoungHorseSale(f, 7, 5, 3000);
    EXPECT_EQ(FindFoalSlot(f), kFoalSlotNone);
    EXPECT_EQ(GetFoalOwner(f), 7u);
    EXPECT_EQ(GetFoalFarm(f), 5u);
    EXPECT_EQ(GetMoney(), 5500u);
    EXPECT_EQ(GetMonthlyYoungHorseSales(), 3000u);
    EXPECT_EQ(GetFoalPurchasePrice(f), 3000u);
}

// The dealings played through the sell and buy buttons of the information windows, with the farm picked in the home screen's farm list for
// the purchases; each window closes with result 5 once its horse changed hands.
TEST_F(HorseDealings, PlayedThroughTheWindows)
{
    g_EventManager.SetEventDone(1, 12, 1);  // past the opening's offer of broodmares
    // The sell and buy buttons of the stallion and broodmare windows' picture panels.
    const Point deal{360 + 276 + 32, 4 + 228 + 32};
    // The young horse's card's picture panel stands 4 pixels further left; its pedigree panel
    // covers the button's lower part.
    const Point foalDeal{356 + 276 + 32, 4 + 228 + 8};
    // Sell and buy are both offered, and whose horse it is decides which one the click performs.
    // That is why one point on the screen serves both directions.
    constexpr int32_t kFoalDeals = kFoalClose | kFoalSell | kFoalBuyFromFarm;
    constexpr int32_t kStallionDeals = kStallionClose | kStallionSell;
    constexpr int32_t kMareDeals = kMareClose | kMareSell | kMareBuy;
    int frame = 0;
    // Prepares one click on the window and saves a frame of each screen shown. The counter lives
    // outside the lambda and runs on through all the dealings, so no frame overwrites another.
    const auto play = [&](DialogueRecorder& responder, Point command) {
        responder.infoClicks = {command};
        responder.onScreen = [&](const std::string&, Shown) {
            responder.SaveFrameSoon(DealFrame("dealing_" + std::to_string(frame++)));
        };
    };
    const uint32_t s = TakeStallion();
    ASSERT_LT(s, kStallionNone);
    {
        DialogueRecorder responder;  // yes to every question
        play(responder, deal);
        // Price and money are read before the window opens, because the sale changes both the
        // money and the farm.
        const uint32_t money = GetMoney(), p = GetStallionDealPrice(s, kPlayerOwner);
        EXPECT_EQ(ShowStallionWindow(s, kStallionDeals, 0, 0), kStallionSold);
        EXPECT_FALSE(IsStallionAtPlayerFarm(s));
        EXPECT_EQ(GetMoney(), money + p);
        EXPECT_EQ(GetMonthlyStallionSales(), p);
        EXPECT_EQ(responder.Messages().back(), msg::kSellStallionDone);
    }
    uint32_t farm = 0;
    const uint32_t m = FindSellingMare(farm);
    ASSERT_LT(m, kBroodmareNone);
    // The purchase through the window takes its farm from the home screen's choice, so the mare's
    // own farm has to be picked there first.
    g_HomeScreen.SelectedFarm = uint16_t(farm);
    {
        DialogueRecorder responder;
        // The 0 answers no to the question, so the purchase is cancelled and the window ends with
        // the ordinary close instead of the result for a dealing.
        responder.answers = {0};
        play(responder, deal);
        // Refused: the window stays on her until it is closed.
        EXPECT_EQ(ShowMareWindow(m, kMareDeals, 0, 0), kInfoClose);
        EXPECT_EQ(GetBroodmareFarm(m), farm);
        EXPECT_EQ(responder.Messages().back(), msg::kBuyMareCancelled);
    }
    {
        DialogueRecorder responder;
        play(responder, deal);
        const uint32_t money = GetMoney(), p = GetBroodmareDealPrice(m, 1, kPlayerOwner);
        const uint32_t rating = GetFarmRating(farm);
        EXPECT_EQ(ShowMareWindow(m, kMareDeals, 0, 0), kMareDealt);
        EXPECT_EQ(GetBroodmareFarm(m), kPlayerFarm);
        EXPECT_EQ(GetMoney(), money - p);
        EXPECT_EQ(GetMonthlyMarePurchases(), p);
        // The farm was rated 100 when the mare was found, so the minimum matters: the gain may not
        // lift the rating above 100.
        EXPECT_EQ(GetFarmRating(farm), std::min(100u, rating + DealRatingGain(rating, p)));
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kBuyMareOffer, msg::kBuyMareAsk, msg::kBuyMareAgreed,
                                                                msg::kBuyMareThanks}));
    }
    {
        DialogueRecorder responder;
        play(responder, deal);
        // The same window, flags and click as before, but she is the player's now, so this time
        // the button sells her.
        EXPECT_EQ(ShowMareWindow(m, kMareDeals, 0, 0), kMareDealt);
        EXPECT_NE(GetBroodmareFarm(m), kPlayerFarm);
        EXPECT_GT(GetMonthlyMareSales(), 0u);
    }
    uint32_t foalFarm = 0;
    const uint32_t f = FindUnownedFoal(foalFarm);
    ASSERT_LT(f, kFoalNone);
    // No farm is picked again. The purchase still goes through, with the message about the missing
    // choice shown first.
    g_HomeScreen.SelectedFarm = 98;
    {
        DialogueRecorder responder;
        play(responder, foalDeal);
        EXPECT_EQ(ShowFoalCard(f, kFoalDeals, 0, 0), kFoalDealt);
        EXPECT_EQ(GetFoalOwner(f), kPlayerOwner);
        EXPECT_LT(FindFoalSlot(f), kFoalSlotCount);
        EXPECT_EQ(GetFoalAcquisition(f), 2u);
        EXPECT_EQ(responder.Messages().front(), msg::kBuyYoungNoFarmChosen);
    }
    // Friendship decides whether a buyer turns up: five owners at 50 bring one here, while the
    // next test sets every owner to 0 and finds none.
    for (uint32_t o : {3u, 7u, 11u, 13u, 23u}) SetOwnerFriendship(o, 50);
    {
        DialogueRecorder responder;
        play(responder, foalDeal);
        const uint32_t money = GetMoney();
        EXPECT_EQ(ShowFoalCard(f, kFoalDeals, 0, 0), kFoalDealt);
        EXPECT_NE(GetFoalOwner(f), kPlayerOwner);
        EXPECT_EQ(FindFoalSlot(f), kFoalSlotNone);
        EXPECT_GT(GetMoney(), money);
        EXPECT_EQ(responder.Messages().back(), msg::kSellYoungDone);
    }
}

// Nothing moves when the young horse finds no buyer, the stallion no farm, or the bought young
// horse no slot of the player's.
TEST_F(HorseDealings, DealingsThatCannotConclude)
{
    uint32_t foalFarm = 0;
    const uint32_t f = FindUnownedFoal(foalFarm);
    ASSERT_LT(f, kFoalNone);
    // The horse becomes the player's directly, without a purchase, so no money moves before the
    // sale is tried.
    AcquireFoalSlot(f);
    SetFoalOwner(f, kPlayerOwner);
    for (uint32_t o = 0; o < kOwnerNone; ++o) SetOwnerFriendship(o, 0);
    {
        DialogueRecorder responder;
        const uint32_t money = GetMoney();
        EXPECT_EQ(SellYoungHorse(f), 0);
        EXPECT_EQ(GetMoney(), money);
        EXPECT_EQ(GetFoalOwner(f), kPlayerOwner);
        EXPECT_LT(FindFoalSlot(f), kFoalSlotCount);
        EXPECT_EQ(responder.Messages().back(), msg::kSellYoungCancelled);
    }

    const uint32_t s = TakeStallion();
    ASSERT_LT(s, kStallionNone);
    // Without a stallion barn no other farm can take him. The assertion after the loop confirms
    // that before the sale, so the cancelled sale is known to come from the missing farm.
    for (uint32_t farm = 0; farm < kFarmNone; ++farm)
        if (farm != kPlayerFarm) SetFarmStallionBarnLevel(farm, 0);
    ASSERT_EQ(ChooseFarmForStallion(), kNoFarmFound);
    {
        DialogueRecorder responder;
        const uint32_t money = GetMoney();
        EXPECT_EQ(SellStallion(s), 0);
        EXPECT_TRUE(IsStallionAtPlayerFarm(s));
        EXPECT_EQ(GetMoney(), money);
        EXPECT_EQ(responder.Messages().back(), msg::kSellStallionCancelled);
    }

    // Every foal slot taken, by young horses of the other age.
    uint32_t other = 0;
    const uint32_t g = FindUnownedFoal(other);
    ASSERT_LT(g, kFoalNone);
    // Taking horses of the other age keeps the limit of twenty of one age out of play, so the
    // refusal has to come from the lack of a slot. Both cases share one message.
    for (uint32_t o = 0; o < kFoalCount; ++o)
        if (o != g && GetFoalAge(o) != GetFoalAge(g) && FindFoalSlotAny(o) == kFoalSlotNone) {
            // The owner is set only after a slot was really given; the first failure means that
            // the slots are full.
            if (AcquireFoalSlot(o) == kFoalSlotNone) break;
            SetFoalOwner(o, kPlayerOwner);
        }
    {
        DialogueRecorder responder;
        const uint32_t money = GetMoney();
        EXPECT_EQ(BuyYoungHorse(g), 0);
        EXPECT_EQ(GetMoney(), money);
        EXPECT_EQ(GetFoalOwner(g), kOwnerNone);
        EXPECT_EQ(responder.Messages().back(), msg::kBuyYoungTooMany);
    }
}
