// The auction of a lot run without its screen: a clock, the random draws and the player's
// commands drive it; what it says, plays and settles is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "breeding/auction.h"
#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/world_tables.h"
#include "events/new_game.h"
#include "framework/random.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"

namespace {

class RecordingAuctionView : public AuctionView {
public:
    uint32_t now = 1000;
    int answer = 1;
    std::vector<std::pair<PersonId, uint32_t>> said;
    std::vector<uint32_t> var0;       // variable 0 at each line
    std::vector<std::string> texts;  // each line as it reads
    std::vector<int> effects;
    std::vector<int> waves;
    uint32_t gaugeSteps = 0;

    uint32_t Now() override { return now; }
    void Say(PersonId speaker, uint32_t message) override
    {
        said.emplace_back(speaker, message);
        var0.push_back(g_MessageEngine.GetNumber(0));
        texts.emplace_back(GetMessageText(message));
    }
    int Ask(PersonId speaker, uint32_t message) override
    {
        Say(speaker, message);
        return answer;
    }
    void PlayWave(int wave, int) override { waves.push_back(wave); }
    void WaitChannel(int) override {}
    void PlayEffect(int effect) override { effects.push_back(effect); }
    void ShowPrices() override {}
    void ShowGauge(uint32_t step) override { gaugeSteps += step > 0; }
    void ShowMoney() override {}

    size_t Count(uint32_t message) const
    {
        return size_t(std::count_if(said.begin(), said.end(), [message](const auto& l) { return l.second == message; }));
    }
};

class Auction : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        RandomSeed(77);
        SetMoney(500000);
    }

    // A young horse without an owner, of the value code.
    uint32_t Lot(uint32_t code = 20)
    {
        for (uint32_t f = 0; f < kFoalCount; ++f) {
            if (IsFoalIdFree(f) || IsFoalOwnedByPlayer(f) || !IsFoalOnDomesticFarm(f)) continue;
            SetFoalOwner(f, kOwnerNone);
            SetFoalBreederFarm(f, 0);
            SetFoalValueCode(f, code);
            return f;
        }
        return kFoalNone;
    }

    // A mare of another farm, consigned to the broodmare sale (its farms set up).
    static uint32_t MareLot()
    {
        PrepareMareSaleFarms();
        for (uint32_t m = 0; m < kBroodmareCount; ++m)
            if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) != kPlayerFarm) {
                SetBroodmareOnSale(m, 1);
                return m;
            }
        return kBroodmareNone;
    }

    static void SetBidders(std::initializer_list<std::pair<uint16_t, uint32_t>> bidders)
    {
        SaleBidders b;
        for (const auto& [id, limit] : bidders) {
            b.id[b.count] = id;
            b.limit[b.count++] = limit;
        }
        SetSaleBidders(b);
    }

    // Ticks of 50 ms until the lot is sold (or the limit), with the command hook before each.
    static void RunTicks(AuctionRun& run, RecordingAuctionView& view, const std::function<void()>& each = {},
                         uint32_t ticks = 2000)
    {
        for (uint32_t k = 0; k < ticks && !run.ended; ++k) {
            view.now += 50;
            if (each) each();
            run.Tick();
        }
    }
};

}  // namespace

TEST_F(Auction, NoRivalLeavesTheLotAtTheOpeningPrice)
{
    ScopedSale sale(kYoungHorseSale);
    const uint32_t lot = Lot();
    SetBidders({});
    SetSalePurchasesLeft(5);
    RecordingAuctionView view;
    AuctionRun run(lot, view);
    run.Open();
    const uint32_t opening = GetFoalValue(lot), money = GetMoney(), start = view.now;
    EXPECT_TRUE(run.PlayerLeads());
    RunTicks(run, view);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(view.Count(msg::kAuctionRaise), 1u);  // the asking price raised once, nobody took it
    EXPECT_EQ(run.asking, BidRounding(opening));
    EXPECT_EQ(run.gauge, kAuctionGaugeSteps);
    EXPECT_GT(view.now - start, kAuctionGaugeSteps * kAuctionStepMs);
    EXPECT_EQ(GetFoalOwner(lot), kPlayerOwner);
    EXPECT_EQ(GetMoney(), money - opening);
    // The auctioneer's three opening calls with the price, the secretary on the opening bid.
    ASSERT_GE(view.said.size(), 4u);
    EXPECT_EQ(view.said[0], std::make_pair(kFirstAuctioneerPerson, uint32_t(msg::kFoalAuctionCall1)));
    EXPECT_EQ(view.var0[2], opening);
    EXPECT_EQ(view.said[3].second, uint32_t(msg::kFoalAuctionPlayerBid));
    EXPECT_EQ(view.said.back().second, uint32_t(msg::kFoalAuctionBought));
}

TEST_F(Auction, DropOutOnlyWhenARivalLeads)
{
    ScopedSale sale(kYoungHorseSale);
    const uint32_t lot = Lot();
    SetBidders({{3, 900000}});
    RecordingAuctionView view;
    AuctionRun run(lot, view);
    run.Open();
    // Leading: ignored without a question.
    run.PlayerDropsOut();
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(view.Count(msg::kAuctionDropOutAsk), 0u);
    // Once the rival leads the player is asked; a no keeps the auction going.
    while (run.PlayerLeads() && !run.ended) {
        view.now += 50;
        run.Tick();
    }
    ASSERT_FALSE(run.ended);
    view.answer = 0;
    run.PlayerDropsOut();
    EXPECT_EQ(view.Count(msg::kAuctionDropOutAsk), 1u);
    EXPECT_FALSE(run.ended);
    view.answer = 1;
    const uint32_t price = run.current;
    run.PlayerDropsOut();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(GetFoalOwner(lot), 3u);  // the only bidder, at the current price
    EXPECT_EQ(GetFoalPurchasePrice(lot), price / 100 * 100);
}

// Dropping out with two rivals whose limits both reach the price leaves the lot to the higher
// limit at that limit: the board and the auctioneer's knock-down name the price the sale books
// (an owner's limit rounded down to a multiple of 100). The hammer is the last word: the player let
// the lot go, and is not told that it was lost in the bidding.
TEST_F(Auction, DropOutToTheHigherLimitAtTheBookedPrice)
{
    ScopedSale sale(kYoungHorseSale);
    const uint32_t lot = Lot();
    const uint32_t high = GetFoalValue(lot) * 10 + 55;
    SetBidders({{3, high}, {4, GetFoalValue(lot) * 5}});
    RecordingAuctionView view;
    AuctionRun run(lot, view);
    run.Open();
    while (run.PlayerLeads() && !run.ended) {
        view.now += 50;
        run.Tick();
    }
    ASSERT_FALSE(run.ended);
    run.PlayerDropsOut();
    ASSERT_TRUE(run.ended);
    const uint32_t booked = high / 100 * 100;
    EXPECT_EQ(run.leader, 3u);
    EXPECT_EQ(run.current, booked);
    EXPECT_EQ(GetFoalOwner(lot), 3u);
    EXPECT_EQ(GetFoalPurchasePrice(lot), booked);
    ASSERT_FALSE(view.said.empty());
    EXPECT_EQ(view.said.back(), std::make_pair(run.Auctioneer(), uint32_t(msg::kFoalAuctionSold)));
    EXPECT_EQ(view.var0.back(), booked);
    EXPECT_EQ(view.Count(msg::kAuctionLost), 0u);
}

TEST_F(Auction, BidsAndRivalsWithinTheirLimits)
{
    ScopedSale sale(kYoungHorseSale);
    const uint32_t lot = Lot(20);
    const uint32_t value = GetFoalValue(lot);
    const uint32_t limit = BidRounding(BidRounding(BidRounding(value))) + 50;  // takes two raises at most
    SetBidders({{3, limit}});
    RecordingAuctionView view;
    AuctionRun run(lot, view);
    run.Open();
    // A bid while leading changes nothing.
    const uint32_t leadPrice = run.current;
    run.PlayerBids();
    EXPECT_EQ(run.current, leadPrice);
    EXPECT_EQ(view.Count(msg::kFoalAuctionPlayerBid), 1u);

    // Without money above the asking price a bid is ignored too.
    bool triedPoor = false;
    RunTicks(run, view, [&] {
        if (run.PlayerLeads() || run.current == 0) return;
        EXPECT_LE(run.current, limit);  // a rival never above its limit
        if (!triedPoor) {
            triedPoor = true;
            const uint32_t money = GetMoney();
            SetMoney(run.asking);
            const uint32_t before = run.current;
            run.PlayerBids();
            EXPECT_EQ(run.current, before);
            SetMoney(money);
        }
        run.PlayerBids();
    });
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(triedPoor);
    EXPECT_EQ(GetFoalOwner(lot), kPlayerOwner);
    // Every rival line: 12095 exactly when 80 % of the limit lies below the new price.
    for (size_t k = 0; k < view.said.size(); ++k) {
        const uint32_t m = view.said[k].second;
        if (m != msg::kFoalAuctionRivalBid && m != msg::kFoalAuctionRivalStretch) continue;
        EXPECT_EQ(view.said[k].first, OwnerToPersonId(3));
        EXPECT_EQ(m == msg::kFoalAuctionRivalStretch, limit * 80 / 100 < view.var0[k]) << view.var0[k];
    }
}

TEST_F(Auction, KnockDownSoundsAndChronologyAtThePriceEdges)
{
    const struct {
        SaleKind kind;
        uint32_t price;
        bool bigSound, chronology;
    } cases[] = {
        {kYoungHorseSale, 9999, false, false},  {kYoungHorseSale, 10000, true, false},
        {kYoungHorseSale, 19999, true, false},  {kYoungHorseSale, 20000, true, true},
        {kBroodmareSale, 29999, true, false},   {kBroodmareSale, 30000, true, true},
    };
    for (const auto& c : cases) {
        ScopedSale sale(c.kind);
        const uint32_t lot = c.kind == kBroodmareSale ? MareLot() : Lot();
        SetBidders({});
        RecordingAuctionView view;
        AuctionRun run(lot, view);
        run.leader = run.Player();
        run.current = c.price;
        run.asking = BidRounding(c.price);
        run.gauge = kAuctionGaugeSteps;
        const uint32_t entries = CountChronologyEntries();
        run.Tick();
        ASSERT_TRUE(run.ended) << c.price;
        EXPECT_EQ(view.effects.front(), 47) << c.price;
        EXPECT_EQ(std::count(view.effects.begin(), view.effects.end(), 48), c.bigSound ? 1 : 0) << c.price;
        EXPECT_EQ(view.waves, std::vector<int>{38}) << c.price;
        EXPECT_EQ(CountChronologyEntries() - entries, c.chronology ? 1u : 0u) << c.price;
        EXPECT_EQ(view.said.front().second, c.kind == kBroodmareSale ? uint32_t(msg::kMareAuctionSold)
                                                                     : uint32_t(msg::kFoalAuctionSold));
    }
}

// The auctioneer's hammer names the buyer with the same courtesy whoever it is, the player or a
// rival, at the young-horse sale (owners) and at the broodmare sale (farms).
TEST_F(Auction, TheHammerNamesEveryBuyerAlike)
{
    for (const SaleKind kind : {kYoungHorseSale, kBroodmareSale}) {
        for (const bool player : {true, false}) {
            SCOPED_TRACE(testing::Message() << "sale " << kind << (player ? ", the player" : ", a rival"));
            ScopedSale sale(kind);
            const uint32_t lot = kind == kBroodmareSale ? MareLot() : Lot();
            uint32_t rival = 3;
            if (kind == kBroodmareSale && GetBroodmareFarm(lot) == rival) ++rival;
            SetBidders({{uint16_t(rival), 900000}});
            RecordingAuctionView view;
            AuctionRun run(lot, view);
            run.leader = player ? run.Player() : rival;
            run.current = 2000;
            run.asking = BidRounding(run.current);
            run.gauge = kAuctionGaugeSteps;
            run.Tick();
            ASSERT_TRUE(run.ended);
            const std::string name = kind == kBroodmareSale ? GetFarmNameWithSuffix(run.leader)
                                                            : GetOwnerDisplayName(run.leader);
            ASSERT_FALSE(view.texts.empty());
            EXPECT_NE(view.texts.front().find(name + "様、落札"), std::string::npos);
        }
    }
}

// The auctioneer calls the lot by its number in the sale's catalogue, its place in the lot list,
// not by the horse's number in the world's tables.
TEST_F(Auction, TheCallNamesTheLotByItsPlaceInTheCatalogue)
{
    for (const SaleKind kind : {kYoungHorseSale, kBroodmareSale}) {
        SCOPED_TRACE(testing::Message() << "sale " << kind);
        ScopedSale sale(kind);
        const uint32_t lot = kind == kBroodmareSale ? MareLot() : Lot();
        std::vector<uint16_t> lots;
        for (uint32_t k = 1; k < 12; ++k) lots.push_back(uint16_t(lot + k));
        lots.push_back(uint16_t(lot));
        SetSaleLots(lots.data(), uint32_t(lots.size()));
        EXPECT_EQ(GetSaleLotNumber(lot), 12u);
        EXPECT_EQ(GetSaleLotNumber(lot + 12), 0u);
        SetBidders({});
        RecordingAuctionView view;
        AuctionRun run(lot, view);
        run.Open();
        const uint32_t call = kind == kBroodmareSale ? msg::kMareAuctionCall1 : msg::kFoalAuctionCall1;
        const auto at = std::find(view.said.begin(), view.said.end(), std::make_pair(run.Auctioneer(), call));
        ASSERT_NE(at, view.said.end());
        EXPECT_NE(view.texts[size_t(at - view.said.begin())].find("上場番号12番"), std::string::npos);
    }
}

TEST_F(Auction, OpeningAndPurchaseRemarksBySaleKindAndSlot)
{
    const struct {
        SaleKind kind;
        uint32_t slot;
        bool announced;
    } cases[] = {{kYoungHorseSale, 0, true}, {kYoungHorseSale, 3, false}, {kYoungHorseSale, 7, true},
                 {kTrainingSale, 0, false},  {kTrainingSale, 4, true},    {kTrainingSale, 7, false}};
    for (const auto& c : cases) {
        ScopedSale sale(c.kind);
        PrepareYoungHorseSaleOwners();
        const uint32_t lot = Lot();
        const uint16_t owner = uint16_t(GetSpecialSaleOwner(c.slot));
        SetBidders({{owner, 1}});  // below every asking price: it never bids
        if (c.announced) SetSaleLotAnnouncer(lot, owner);
        SetSalePurchasesLeft(1);
        RecordingAuctionView view;
        AuctionRun run(lot, view);
        run.Open();
        ASSERT_FALSE(view.said.empty());
        EXPECT_EQ(view.said[0], std::make_pair(OwnerToPersonId(owner), SpecialOpeningRemark(c.kind, c.slot))) << c.slot;
        EXPECT_EQ(view.var0[0], c.announced ? 1u : 0u);
        EXPECT_EQ(view.said[1].first, c.kind == kTrainingSale ? kSecondAuctioneerPerson : kFirstAuctioneerPerson);
        RunTicks(run, view);
        ASSERT_TRUE(run.ended);
        // After the purchase: the secretary, the special owner, and the last purchase allowed.
        const size_t n = view.said.size();
        ASSERT_GE(n, 3u);
        EXPECT_EQ(view.said[n - 3].second, c.kind == kTrainingSale ? uint32_t(msg::kTrainingAuctionBought)
                                                                   : uint32_t(msg::kFoalAuctionBought));
        EXPECT_EQ(view.said[n - 2], std::make_pair(OwnerToPersonId(owner), SpecialPurchaseRemark(c.kind, c.slot)));
        EXPECT_EQ(view.said[n - 1].second, c.kind == kTrainingSale ? uint32_t(msg::kTrainingAuctionNoMore)
                                                                   : uint32_t(msg::kFoalAuctionNoMore));
    }

    // Ordinary owners give their rank and quota; at the broodmare sale the managers of farms
    // with an owner speak.
    {
        ScopedSale sale(kYoungHorseSale);
        PrepareYoungHorseSaleOwners();
        const uint32_t lot = Lot();
        uint16_t plain[2] = {};
        for (uint32_t o = 0, n = 0; o < 57 && n < 2; ++o)
            if (GetSpecialSaleSlot(o) >= 8) plain[n++] = uint16_t(o);
        SetBidders({{plain[0], 1}, {plain[1], 1}});
        RecordingAuctionView view;
        AuctionRun run(lot, view);
        run.Open();
        ASSERT_GE(view.said.size(), 2u);
        EXPECT_EQ(view.said[0], std::make_pair(OwnerToPersonId(plain[0]), uint32_t(msg::kFoalAuctionBidderOpen1)));
        EXPECT_EQ(view.said[1], std::make_pair(OwnerToPersonId(plain[1]), uint32_t(msg::kFoalAuctionBidderOpen2)));
    }
    {
        ScopedSale sale(kBroodmareSale);
        PrepareMareSaleFarms();
        std::vector<uint16_t> owned, plain;
        for (uint32_t f = 0; f < kFarmNone; ++f) {
            if (!IsMareSaleFarm(f)) continue;
            (GetSaleFarmOwner(f) < kOwnerNone ? owned : plain).push_back(uint16_t(f));
        }
        ASSERT_GE(owned.size(), 2u);
        ASSERT_FALSE(plain.empty());
        uint32_t mare = 0;
        while (IsBroodmareSlotFree(mare) || GetBroodmareFarm(mare) == kPlayerFarm) ++mare;
        SetBidders({{plain[0], 1}, {owned[0], 1}, {owned[1], 1}});
        RecordingAuctionView view;
        AuctionRun run(mare, view);
        run.Open();
        ASSERT_GE(view.said.size(), 2u);
        EXPECT_EQ(view.said[0], std::make_pair(run.BidderPerson(owned[0]), uint32_t(msg::kMareAuctionOwnedFarm1)));
        EXPECT_EQ(view.said[1], std::make_pair(run.BidderPerson(owned[1]), uint32_t(msg::kMareAuctionOwnedFarm2)));
    }
}
