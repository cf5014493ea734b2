// The player's stud at the year change on a new game's world: the offers of the holding farm
// (fame, money, marks), the farm chosen for a horse the player did not buy (owner 13's for a grey
// mare), the imported stallion, and the thinning to the farm's capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/preference_learning.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"
#include "year_end/player_stud.h"

namespace {

class PlayerStud : public NewGame {};

// The first used broodmares not at the player's farm, moved to the holding farm.
std::vector<uint32_t> StudOfferMares(uint32_t n)
{
    std::vector<uint32_t> out;
    for (uint32_t m = 0; m < kBroodmareCount && out.size() < n; ++m) {
        if (IsBroodmareSlotFree(m) || IsBroodmareRetired(m) || GetBroodmareFarm(m) == kPlayerFarm) continue;
        SetBroodmareFarm(m, kOfferFarm);
        out.push_back(m);
    }
    return out;
}

uint32_t StudPlayerMares()
{
    uint16_t list[kBroodmareCount + 1];
    return ListPlayerBroodmares(list);
}

TEST(PlayerStudRules, AMarkMustLeaveThreeThousandAfterEveryMarkedPurchase)
{
    const struct {
        uint32_t money, sum, value;
        bool allowed;
    } cases[] = {
        {5000 + 700 + 2999, 5000, 700, false},
        {5000 + 700 + 3000, 5000, 700, true},
        {3000, 0, 0, true},
        {2999, 0, 0, false},
        {0, 0, 100, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CanMarkOffer(c.money, c.sum, c.value), c.allowed) << c.money;
}

TEST_F(PlayerStud, WithFame2999NoMareIsOfferedAndEachGoesToAComputerFarm)
{
    SetOwnerFame(kPlayerOwner, 2999);
    SetMoney(900000);
    const std::vector<uint32_t> mares = StudOfferMares(3);
    DialogueRecorder responder(DialogueRecorder::Mode::Given);
    OfferBroodmaresToPlayer();
    EXPECT_TRUE(responder.transcript.empty());
    EXPECT_EQ(responder.shownLists, 0);
    EXPECT_EQ(GetMoney(), 900000u);
    for (uint32_t m : mares) {
        const uint32_t f = GetBroodmareFarm(m);
        EXPECT_TRUE(f < kOfferFarm && f != kPlayerFarm) << m << " at " << f;
        EXPECT_EQ(GetBroodmareYearsWithOwner(m), 0u);
    }
}

TEST_F(PlayerStud, AMarkThatWouldLeaveTooLittleIsRefusedAndTheRestIsBoughtThenThinned)
{
    SetOwnerFame(kPlayerOwner, 3000);
    const std::vector<uint32_t> mares = StudOfferMares(2);
    const uint32_t a = GetBroodmareDisplayValue(mares[0]), b = GetBroodmareDisplayValue(mares[1]);
    // Enough for the first and 2999 over: the second is refused.
    SetMoney(a + b + 2999);
    // The farm full already: what is bought is thinned away again.
    while (StudPlayerMares() < GetPlayerMareCapacity()) {
        uint32_t m = 0;
        while (IsBroodmareSlotFree(m) || IsBroodmareRetired(m) || GetBroodmareFarm(m) == kPlayerFarm ||
               GetBroodmareFarm(m) == kOfferFarm)
            ++m;
        SetBroodmareFarm(m, kPlayerFarm);
    }
    const uint32_t capacity = GetPlayerMareCapacity();
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        // Each row opens the mare's window, marked there by its back icon and closed; then done.
        // Every box answered yes.
        const Point mark{562 + 32, 528 + 36}, close{714 + 32, 528 + 36};
        responder.lists = {{0}, {1}, {-2}};
        responder.infoClicks = {mark, close, mark, close};
        OfferBroodmaresToPlayer();
        const std::vector<uint32_t> said = responder.Messages();
        EXPECT_NE(std::find(said.begin(), said.end(), msg::kStudMaresOffered), said.end());
        EXPECT_NE(std::find(said.begin(), said.end(), msg::kStudOfferMareNoRoomAsk), said.end());
        EXPECT_NE(std::find(said.begin(), said.end(), msg::kStudOfferTooLittleMoney), said.end());
        EXPECT_NE(std::find(said.begin(), said.end(), msg::kStudOfferBought), said.end());
    }
    // The list stands by price (the dearer first, equal ones in offer order): the first row's mare
    // is bought, the second's refused.
    const bool dearerSecond = GetBroodmarePriceValue(mares[1]) > GetBroodmarePriceValue(mares[0]);
    const uint32_t first = dearerSecond ? mares[1] : mares[0], second = dearerSecond ? mares[0] : mares[1];
    const uint32_t left = (dearerSecond ? a : b) + 2999;
    EXPECT_EQ(GetBroodmareFarm(first), kPlayerFarm);
    EXPECT_NE(GetBroodmareFarm(second), kPlayerFarm);
    EXPECT_NE(GetBroodmareFarm(second), kOfferFarm);
    EXPECT_EQ(GetMoney(), left);
    EXPECT_EQ(StudPlayerMares(), capacity + 1);
    SetAutoAdvanceWeeks(4);
    ThinPlayerMares();
    EXPECT_EQ(StudPlayerMares(), capacity);
    EXPECT_GT(GetMoney(), left);
}

TEST_F(PlayerStud, WithoutAStallionBarnEveryStallionOfThePlayerIsSold)
{
    std::vector<uint32_t> mine;
    for (uint32_t s = 0; s < kStallionCount && mine.size() < 2; ++s)
        if (!IsStallionSlotFree(s) && !IsStallionRetiredFromStud(s) && IsStallionDomestic(s)) {
            SetStallionFarm(s, kPlayerFarm);
            mine.push_back(s);
        }
    SetFarmStallionBarnLevel(kPlayerFarm, 0);
    const uint32_t money = GetMoney();
    DialogueRecorder responder(DialogueRecorder::Mode::Given);
    ThinPlayerStallions();
    EXPECT_EQ(responder.shownLists, 0);  // nothing to choose
    for (uint32_t s : mine) EXPECT_NE(GetStallionFarm(s), kPlayerFarm) << s;
    EXPECT_GE(GetMoney(), money + 200);
    // The report list of the stallions sold, its notice with the first of them.
    const std::vector<uint32_t> said = responder.Messages();
    EXPECT_EQ(said, std::vector<uint32_t>{msg::kReportSoldStallionsNoBarn});
}

TEST_F(PlayerStud, AtMostOneStallionIsImportedAndNoneWhileJapanHas180)
{
    uint16_t list[kStallionCount + 1];
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && (GetStallionFarm(s) >= kFarmNone || GetStallionFarm(s) == kOfferFarm))
            SetStallionFarm(s, 0);  // none waiting
    EXPECT_LE(SelectImportStallion(list), 1u);
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionFarm(s) == kOfferFarm) SetStallionFarm(s, 0);
    uint32_t home = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && !IsStallionRetiredFromStud(s) && GetFarmLocation(GetStallionFarm(s)) <= 6) ++home;
    // Stallions of other places brought home until Japan has 180.
    for (uint32_t s = 0; s < kStallionCount && home < 180; ++s) {
        if (IsStallionSlotFree(s) || IsStallionRetiredFromStud(s) || GetFarmLocation(GetStallionFarm(s)) <= 6) continue;
        if (GetFarmLocation(GetStallionFarm(s)) >= 11) {
            SetStallionFarm(s, 0);
            ++home;
        }
    }
    for (uint32_t s = kStallionCount; s-- > 0 && home < 180;) {
        if (IsStallionSlotFree(s) || IsStallionRetiredFromStud(s) || GetFarmLocation(GetStallionFarm(s)) <= 6) continue;
        SetStallionFarm(s, 0);
        ++home;
    }
    ASSERT_GE(home, 180u);
    EXPECT_EQ(SelectImportStallion(list), 0u);
    EXPECT_EQ(list[0], kStallionNone);
}

TEST_F(PlayerStud, OwnerThirteensFarmTakesAnOfferedMareOnlyWhenSheIsGrey)
{
    const uint32_t greyFarm = GetOwnerFarm(13);
    ASSERT_LT(greyFarm, kOfferFarm);
    // Owner 13's farm the only one that may score.
    uint32_t kinds[kOfferFarm];
    for (uint32_t f = 0; f < kOfferFarm; ++f) {
        kinds[f] = GetFarmSuffixKind(f);
        if (f != greyFarm && !IsFarmSlotFree(f)) SetFarmSuffixKind(f, 3);
    }
    SetFarmSuffixKind(greyFarm, 1);
    const std::vector<uint32_t> mares = StudOfferMares(2);
    SetAbilityCoatColour(GetBroodmareAbilityId(mares[0]), 7);
    SetAbilityCoatColour(GetBroodmareAbilityId(mares[1]), 0);
    EXPECT_EQ(PlaceOfferedMare(mares[0]), greyFarm);
    // The mare not grey scores 0 there, whatever the other farms offer.
    for (uint32_t f = 0; f < kOfferFarm; ++f)
        if (f != greyFarm) SetFarmSuffixKind(f, kinds[f]);
    const uint32_t other = PlaceOfferedMare(mares[1]);
    EXPECT_NE(other, greyFarm);
    EXPECT_LT(other, kFarmNone);
    EXPECT_EQ(GetBroodmareFarm(mares[1]), other);
}

// The stud lists: each list shown only when not empty, then the year's pensioned stallions and
// the mares leaving breeding settled, a pensioned stallion's branch dissolved.
TEST_F(PlayerStud, TheStudListsShowTheYearsChangesAndSettleThePensionedStallions)
{
    uint32_t head = kStallionNone;
    for (uint32_t s = 0; s < kStallionCount && head == kStallionNone; ++s)
        if (!IsStallionSlotFree(s) && IsStallionDomestic(s) && !IsStallionRetiredFromStud(s)) head = s;
    ASSERT_NE(head, kStallionNone);
    const uint32_t p = GetStallionPedigree(head);
    // Its sire heads no branch; it heads branch 900, with a son in it.
    if (GetPedigreeSire(p) < kPedigreeNone) SetPedigreeBranch(GetPedigreeSire(p), 0);
    SetPedigreeBranch(p, 900);
    // A mare's entry made its child: no male line goes on below it.
    uint32_t son = kPedigreeNone;
    for (uint32_t m = 0; m < kBroodmareCount && son == kPedigreeNone; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmarePedigree(m) != GetPedigreeDam(p)) son = GetBroodmarePedigree(m);
    SetPedigreeSire(son, p);
    SetPedigreeBranch(son, 900);
    SetStallionStudStatus(head, 2);
    const std::vector<uint32_t> leaving = StudOfferMares(1);
    SetBroodmareFarm(leaving[0], kPlayerFarm);
    SetBroodmareRetirement(leaving[0], 2);
    std::vector<uint32_t> shown;
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        ShowYearEndStudLists();
        shown = responder.Messages();
    }
    // Each list by its notice.
    EXPECT_NE(std::find(shown.begin(), shown.end(), msg::kReportPensionedStallions), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), msg::kReportLeavingMares), shown.end());
    for (uint32_t m : {msg::kReportRetiredNoStud, msg::kReportRetiredOneStud, msg::kReportRetiredStuds})
        EXPECT_EQ(std::find(shown.begin(), shown.end(), m), shown.end());  // none of the player's retire
    EXPECT_EQ(GetStallionStudStatus(head), 1u);
    EXPECT_EQ(GetBroodmareRetirement(leaving[0]), 1u);
    EXPECT_EQ(GetPedigreeBranch(p), 0u);
    EXPECT_NE(GetPedigreeBranch(son), 900u);
    // In automatic advance nothing shows, the rest is the same.
    SetStallionStudStatus(head, 2);
    SetAutoAdvanceWeeks(4);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        ShowYearEndStudLists();
        EXPECT_TRUE(responder.Messages().empty());
    }
    EXPECT_EQ(GetStallionStudStatus(head), 1u);
}

// By rule a full farm buys nothing (the thinning would only sell it again): the offered mares go
// to computer farms and the money stays.
TEST_F(PlayerStud, ByRuleAFullFarmBuysNoOfferedMare)
{
    SetAutoAdvanceWeeks(4);
    SetOwnerFame(kPlayerOwner, 9000);
    SetMoney(900000);
    SetFarmScale(kPlayerFarm, 3);
    // The learned number of mares to buy is 5: only the full farm holds the purchase back.
    SetOwnerPrefBroodmareSale(kPlayerOwner, 2);
    SetOwnerPrefWeight3(kPlayerOwner, 0);
    ASSERT_EQ(GetPlayerBroodmarePurchaseCount(), 5u);
    ASSERT_LE(StudPlayerMares(), GetPlayerMareCapacity());
    const std::vector<uint32_t> mares = StudOfferMares(3 + GetPlayerMareCapacity() - StudPlayerMares());
    for (uint32_t k = 3; k < mares.size(); ++k) SetBroodmareFarm(mares[k], kPlayerFarm);
    ASSERT_EQ(StudPlayerMares(), GetPlayerMareCapacity());
    OfferBroodmaresToPlayer();
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_NE(GetBroodmareFarm(mares[k]), kPlayerFarm) << k;
        EXPECT_NE(GetBroodmareFarm(mares[k]), kOfferFarm) << k;
    }
    EXPECT_EQ(GetMoney(), 900000u);
}

}  // namespace
