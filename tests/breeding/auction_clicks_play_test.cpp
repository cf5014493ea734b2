// An auction played on its screen by the mouse alone, every click handed over as the desktop
// hands a quick click to the program: its press and its release together in one pump, so that
// the button is no longer down when the screen looks at it. The player rests the pointer on the
// bid icon and clicks there to go past each line that is said, and to bid while the lamps run; it
// drops out with the drop-out icon and answers the question by the box's yes button. Each step
// shows on the board (the price panel's leader and price) and in the words said; the frames of the
// steps go to test-output/sales/auction-clicks-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "breeding/auction.h"
#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/world_tables.h"
#include "events/new_game.h"
#include "framework/draw_trace.h"
#include "framework/random.h"
#include "platform/headless/headless.h"
#include "screens/info/command_icons.h"
#include "support/answering.h"
#include "support/window_step_player.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/popup_box.h"

namespace hl = plat::headless;

namespace {

constexpr uint16_t kAuctionScreenId = 3584, kPricePanelId = 3328;
const Point kBidIcon{638 + 32, 528 + 36}, kDropOutIcon{714 + 32, 528 + 36};

std::vector<uint32_t> g_Heard;
void Hear(MessageId id) { g_Heard.push_back(id); }
size_t Heard(uint32_t message) { return size_t(std::count(g_Heard.begin(), g_Heard.end(), message)); }

// A quick click as the desktop delivers it: the pointer already there, press and release at once.
void QuickClick(const Point& p, uint32_t afterMs)
{
    hl::Script s;
    hl::Play(s.MoveTo(p.x, p.y).Wait(afterMs).Press(p.x, p.y).Release(p.x, p.y));
}

CommandIconButton* AuctionIcon(uint16_t command)
{
    Window* screen = nullptr;
    for (HotSpot* w = answering::MainContext()->top; w && !screen; w = w->link2)
        if ((w->id & 0x0FFF) == kAuctionScreenId) screen = w->AsWindow();
    for (HotSpot* c = screen ? screen->firstChild : nullptr; c; c = c->link2)
        if ((c->id & 0x0FFF) == command) return dynamic_cast<CommandIconButton*>(c);
    return nullptr;
}

// The player at the auction screen.
class MouseBidder {
public:
    int rebids = 0;        // bids to place, one each time a rival leads
    bool dropOut = false;  // then drop out once a rival leads again (else let the lamps run out)
    std::string name;      // of the frames

    int bids = 0, bidsTaken = 0, rivalLeads = 0, lines = 0, dropOuts = 0;
    // The icons' state seen while the lamps ran: with the player leading, with a rival leading.
    int bidLitWhileLeading = 0, bidLitWhileRivalLeads = 0, dropLitWhileLeading = 0;
    int linesAfterTheEnd = 0, litAfterTheEnd = 0;
    // Icons lit while a line waited for its click (which the line takes): none should be.
    int litDuringLines = 0;

    void Pump()
    {
        const AuctionRun* run = GetRunningAuction();
        if (!pendingFrame_.empty() && hl::Now() >= frameAt_) {
            hl::WriteFrontBufferPng(pendingFrame_);
            pendingFrame_.clear();
        }
        if (!run) return;
        if (run->leader != leader_ && !run->ended) {
            leader_ = run->leader;
            if (run->current && !run->PlayerLeads()) {
                ++rivalLeads;
                Frame("rival");
            } else if (run->current && clicked_) {
                ++bidsTaken;
                Frame("bid");
            } else if (run->current) {
                Frame("opening");
            }
        }
        if (!hl::ScriptDone() || hl::Now() < busyUntil_) return;
        if (MessageBox* box = answering::TopAs<MessageBox>(); box && box->buttons[1]) {
            // The drop-out question: its yes button, once the box has stood a moment.
            const Rect at = box->ScreenRect();
            const HotSpot& yes = *box->buttons[1];
            QuickClick(Point(at.x + yes.x + yes.w / 2, at.y + yes.y + yes.h / 2), 600);
            busyUntil_ = hl::Now() + 700;
            return;
        }
        if (answering::IsClickPrompt()) {
            // A line said: read, then a click where the pointer rests.
            ++lines;
            const CommandIconButton* bid = AuctionIcon(kFirstIconCommand + 10);
            const CommandIconButton* drop = AuctionIcon(kFirstIconCommand + 11);
            const int lit = (bid && bid->enabled) + (drop && drop->enabled);
            litDuringLines += lit;
            if (run->ended) {
                // The knock-down and what follows it: no command applies any more.
                ++linesAfterTheEnd;
                litAfterTheEnd += lit;
            }
            QuickClick(kBidIcon, 300);
            busyUntil_ = hl::Now() + 350;
            return;
        }
        // The lamps restart once the auctioneer has called the raised asking price: the player
        // answers then, and once a round.
        if (run->asking != askingSeen_) {
            askingSeen_ = run->asking;
            askingAt_ = hl::Now();
        }
        if (run->ended || InnermostModalWindowId() != kAuctionScreenId) return;
        if (run->asking <= run->current || run->lastStep < askingAt_ || run->lastStep == lampsSeen_) return;
        lampsSeen_ = run->lastStep;
        CommandIconButton* bid = AuctionIcon(kFirstIconCommand + 10);
        CommandIconButton* drop = AuctionIcon(kFirstIconCommand + 11);
        if (run->PlayerLeads()) {
            bidLitWhileLeading += bid && bid->enabled;
            dropLitWhileLeading += drop && drop->enabled;
            return;
        }
        bidLitWhileRivalLeads += bid && bid->enabled;
        if (rebids > 0) {
            --rebids;
            ++bids;
            clicked_ = true;
            QuickClick(kBidIcon, 150);
            busyUntil_ = hl::Now() + 200;
        } else if (dropOut) {
            dropOut = false;
            ++dropOuts;
            QuickClick(kDropOutIcon, 150);
            busyUntil_ = hl::Now() + 200;
            Frame("drop-out");
        }
    }

private:
    uint32_t leader_ = 0xFFFFFFFF, lampsSeen_ = 0, busyUntil_ = 0, frameAt_ = 0, askingSeen_ = 0, askingAt_ = 0;
    bool clicked_ = false;
    int frames_ = 0;
    std::string pendingFrame_;

    void Frame(const std::string& step)
    {
        pendingFrame_ = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/sales/auction-clicks-" + name + "-" +
                        std::to_string(frames_++) + "-" + step + ".png";
        frameAt_ = hl::Now() + 250;
    }
};

// The player answers one rival in the very moment the other rival bids: a quick click on the lit
// bid or drop-out icon whose press comes in the last pumps before the tick in which that rival
// takes the lead. Each round hands its click over one pump later than the round before, counted
// from the clock standing two milliseconds short of that tick, until the tick comes first; then
// the offsets start again. So over the rounds the press lands at every pump of the polls around
// the tick, the last one before it among them. The bid rounds come first, then the drop-out
// rounds, whose question is answered no, and last a drop-out answered yes ends the lot. Lines
// are clicked past where the pointer rests.
class SameMomentClicker {
public:
    int bidRounds = 8, dropRounds = 8;

    int bids = 0, drops = 0;  // timed clicks handed over on each icon
    int inTheTick = 0;        // of them, those whose press came when the tick was already due
    size_t questionsBeforeTheLast = 0;  // the drop-out questions asked before the last drop-out

    void Pump()
    {
        const AuctionRun* run = GetRunningAuction();
        DisplayContext* dc = answering::MainContext();
        if (!run || !dc || !hl::ScriptDone() || hl::Now() < busyUntil_) return;
        if (MessageBox* box = answering::TopAs<MessageBox>(); box && box->buttons[1] && box->buttons[2]) {
            // The drop-out question: no to the timed drop-outs, yes to the last one; once it has
            // stood a moment.
            const HotSpot& button = *box->buttons[lastClicks_ ? 1 : 2];
            const Rect at = box->ScreenRect();
            QuickClick(Point(at.x + button.x + button.w / 2, at.y + button.y + button.h / 2), 600);
            busyUntil_ = hl::Now() + 700;
            return;
        }
        if (answering::IsClickPrompt()) {
            QuickClick(pointer_, 300);
            busyUntil_ = hl::Now() + 350;
            armed_ = false;
            return;
        }
        // A timed click waits for what it did: the player leading, the question, or, had it been
        // lost, the other rival in the lead.
        if (clickedLeader_ != kNobody) {
            if (run->leader == clickedLeader_ && !run->ended && hl::Now() - clickedAt_ < 3000) return;
            clickedLeader_ = kNobody;
        }
        // A rival leads and the lamps run.
        if (run->ended || InnermostModalWindowId() != kAuctionScreenId || run->PlayerLeads() || !run->current ||
            run->asking <= run->current) {
            armed_ = false;
            return;
        }
        if (Round() >= bidRounds + dropRounds) {
            // The last drop-out, at any moment, until its question comes.
            if (!lastClicks_++) questionsBeforeTheLast = Heard(msg::kAuctionDropOutAsk);
            pointer_ = kDropOutIcon;
            hl::Inject(hl::Script().MoveTo(pointer_.x, pointer_.y).Press(pointer_.x, pointer_.y).Release(pointer_.x, pointer_.y));
            clickedLeader_ = run->leader;
            clickedAt_ = hl::Now();
            return;
        }
        const bool bid = Round() < bidRounds;
        if (!armed_) {
            // The lamps have reached the rival's step: the other rival bids at the next tick.
            if (run->gauge != run->rivalStep) return;
            armed_ = true;
            tick_ = dc->nextTickTime;
            pumps_ = -1;
            pointer_ = bid ? kBidIcon : kDropOutIcon;
            hl::Inject(hl::Script().MoveTo(pointer_.x, pointer_.y));
            return;
        }
        if (dc->nextTickTime != tick_) {
            // The tick came before the click: the pumps before it are used up, and the offsets
            // start again at the next rival's step.
            armed_ = false;
            offset_ = 0;
            return;
        }
        if (pumps_ < 0) {
            if (hl::Now() + 2 < tick_) return;
            pumps_ = 0;
        }
        if (pumps_++ < offset_) return;
        ++offset_;
        inTheTick += hl::Now() >= tick_;
        ++(bid ? bids : drops);
        hl::Inject(hl::Script().Press(pointer_.x, pointer_.y).Release(pointer_.x, pointer_.y));
        armed_ = false;
        clickedLeader_ = run->leader;
        clickedAt_ = hl::Now();
    }

private:
    static constexpr uint32_t kNobody = 0xFFFFFFFF;
    Point pointer_ = kBidIcon;
    bool armed_ = false;
    uint32_t tick_ = 0, busyUntil_ = 0, clickedLeader_ = kNobody, clickedAt_ = 0;
    int pumps_ = -1, offset_ = 0, lastClicks_ = 0;

    int Round() const { return bids + drops; }
};

class AuctionClicks : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        std::filesystem::create_directories(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/sales");
        SetAutoAdvanceWeeks(0);
        RandomSeed(31);
        SetMoney(500000);
        g_Heard.clear();
        SetMessageTextHook(Hear);
    }
    void TearDown() override
    {
        SetMessageTextHook(nullptr);
        hl::SetPumpHook(nullptr);
        NewGame::TearDown();
    }

    // A young horse without an owner, of the value code.
    static uint32_t Lot()
    {
        for (uint32_t f = 0; f < kFoalCount; ++f) {
            if (IsFoalIdFree(f) || IsFoalOwnedByPlayer(f) || !IsFoalOnDomesticFarm(f)) continue;
            SetFoalOwner(f, kOwnerNone);
            SetFoalBreederFarm(f, 0);
            SetFoalValueCode(f, 20);
            return f;
        }
        return kFoalNone;
    }
    static void SetBidder(uint16_t id, uint32_t limit)
    {
        SaleBidders b;
        b.id[0] = id;
        b.limit[0] = limit;
        b.count = 1;
        SetSaleBidders(b);
    }
    // The leader's names the board printed, in turn.
    static std::vector<std::string> BoardNames(const std::vector<DrawTraceEntry>& drawn)
    {
        std::vector<std::string> names;
        for (const DrawTraceEntry& t : drawn)
            if (t.kind == DrawTraceKind::Text && t.windowId == kPricePanelId && t.y == 52 &&
                (names.empty() || names.back() != t.text))
                names.push_back(t.text);
        return names;
    }
    std::vector<DrawTraceEntry> Play(MouseBidder& player, uint32_t lot)
    {
        hl::SetPumpHook([&player] { player.Pump(); });
        SetDrawTrace(true);
        ShowLotAuction(lot);
        std::vector<DrawTraceEntry> drawn = DrawTrace();
        SetDrawTrace(false);
        hl::SetPumpHook(nullptr);
        return drawn;
    }
};

}  // namespace

// Outbid, the player bids again while the lamps run and wins at the knock-down.
TEST_F(AuctionClicks, OutbidThenBidAgainAndWin)
{
    ScopedSale sale(kYoungHorseSale);
    SetSalePurchasesLeft(5);
    const uint32_t lot = Lot(), value = GetFoalValue(lot);
    const uint32_t rival = 3, limit = BidRounding(BidRounding(value)) + 50;  // takes the first raise only
    SetBidder(uint16_t(rival), limit);
    MouseBidder player;
    player.name = "won";
    player.rebids = 3;
    const std::vector<DrawTraceEntry> drawn = Play(player, lot);
    EXPECT_GE(player.rivalLeads, 1);
    EXPECT_GE(player.bidsTaken, 1);
    EXPECT_EQ(player.bidsTaken, player.bids);  // every click on the bid icon while a rival led
    EXPECT_EQ(GetFoalOwner(lot), kPlayerOwner);
    EXPECT_GT(GetFoalPurchasePrice(lot), value);
    // In words: the raises, the rival's call, the secretary on each bid of the player (the
    // opening one and the click), the knock-down and the congratulation.
    EXPECT_GE(Heard(msg::kAuctionRaise), 2u);
    EXPECT_GE(Heard(msg::kFoalAuctionRivalBid) + Heard(msg::kFoalAuctionRivalStretch), 1u);
    EXPECT_EQ(Heard(msg::kFoalAuctionPlayerBid), size_t(1 + player.bidsTaken));
    EXPECT_EQ(Heard(msg::kFoalAuctionSold), 1u);
    EXPECT_EQ(Heard(msg::kFoalAuctionBought), 1u);
    EXPECT_EQ(Heard(msg::kAuctionLost), 0u);
    // On the board: the player, the rival, the player again.
    const std::vector<std::string> names = BoardNames(drawn);
    const std::string me = GetOwnerDisplayName(kPlayerOwner), them = GetOwnerDisplayName(rival);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.back(), me);
    EXPECT_NE(std::find(names.begin(), names.end(), them), names.end());
    // The bid icon is lit only when a bid would be taken; so is the drop-out icon. While a line
    // waits for its click (the rival's call among them, though the rival leads then) both are
    // dimmed: the click goes to the line.
    EXPECT_EQ(player.bidLitWhileLeading, 0);
    EXPECT_EQ(player.dropLitWhileLeading, 0);
    EXPECT_GE(player.bidLitWhileRivalLeads, 1);
    EXPECT_EQ(player.litDuringLines, 0);
}

// The lot lost to a rival that outbids whatever the player offers: once by dropping out after a
// bid of the player's, once by letting the lamps run out. Either way the auctioneer knocks it
// down to the rival in words, the board names the rival, and the icons are dimmed while the lot is
// knocked down, though the rival leads. The secretary says the lot was lost in the bidding only
// when the lamps ran out: a player who dropped out let it go. The rival is a company: the
// auctioneer names it as the board does.
TEST_F(AuctionClicks, ALotLostToTheRival)
{
    const struct {
        const char* name;
        int rebids;
        bool dropOut;
    } cases[] = {{"dropped", 1, true}, {"lost", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_Heard.clear();
        ScopedSale sale(kYoungHorseSale);
        SetSalePurchasesLeft(5);
        uint32_t rival = 0;
        while (!HasOwnerCompanyName(rival)) ++rival;
        const uint32_t lot = Lot();
        SetBidder(uint16_t(rival), 900000);
        MouseBidder player;
        player.name = c.name;
        player.rebids = c.rebids;
        player.dropOut = c.dropOut;
        const std::vector<DrawTraceEntry> drawn = Play(player, lot);
        EXPECT_EQ(player.bidsTaken, c.rebids);
        EXPECT_EQ(player.dropOuts, c.dropOut ? 1 : 0);
        EXPECT_EQ(GetFoalOwner(lot), rival);
        EXPECT_EQ(Heard(msg::kAuctionDropOutAsk), c.dropOut ? 1u : 0u);
        EXPECT_EQ(Heard(msg::kFoalAuctionSold), 1u);
        EXPECT_EQ(Heard(msg::kAuctionLost), c.dropOut ? 0u : 1u);
        EXPECT_EQ(Heard(msg::kFoalAuctionBought), 0u);
        EXPECT_GE(player.linesAfterTheEnd, c.dropOut ? 1 : 2);
        EXPECT_EQ(player.litAfterTheEnd, 0);
        ASSERT_FALSE(BoardNames(drawn).empty());
        EXPECT_EQ(BoardNames(drawn).back(), GetOwnerDisplayName(rival));
        g_MessageEngine.SetOwnerSubject(rival, 0);
        EXPECT_NE(std::string(GetMessageText(msg::kFoalAuctionSold)).find(GetOwnerDisplayName(rival)), std::string::npos);
    }
}

// A click on a lit icon is taken even when it comes in the very moment a rival bids: the press,
// handed over just before the tick that brings the rival's bid, is the player's answer to the
// board as it stood, and reaches its icon before the rival's line could take it as its click.
TEST_F(AuctionClicks, AClickInTheMomentARivalBidsIsTaken)
{
    ScopedSale sale(kYoungHorseSale);
    SetSalePurchasesLeft(5);
    const uint32_t lot = Lot();
    SaleBidders b;
    b.count = 2;
    b.id[0] = 3, b.id[1] = 4;
    b.limit[0] = b.limit[1] = 900000;  // two rivals that outbid each other and the player to the end
    SetSaleBidders(b);
    SameMomentClicker player;
    hl::SetPumpHook([&player] { player.Pump(); });
    ShowLotAuction(lot);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(player.bids, player.bidRounds);
    EXPECT_EQ(player.drops, player.dropRounds);
    EXPECT_GE(player.inTheTick, 2);
    // Each bid click was a bid (besides the opening one), each drop-out click asked the question
    // (and the last one, answered yes, left the lot to a rival).
    EXPECT_EQ(Heard(msg::kFoalAuctionPlayerBid), size_t(1 + player.bids));
    EXPECT_EQ(player.questionsBeforeTheLast, size_t(player.drops));
    EXPECT_EQ(Heard(msg::kAuctionDropOutAsk), size_t(player.drops + 1));
    EXPECT_TRUE(GetFoalOwner(lot) == 3 || GetFoalOwner(lot) == 4) << GetFoalOwner(lot);
}

// At the broodmare sale the bidders are farms: a farm's long name on the board starts at the
// board's left end instead of running off it.
TEST_F(AuctionClicks, ALongFarmNameStaysOnTheBoard)
{
    ScopedSale sale(kBroodmareSale);
    PrepareMareSaleFarms();
    SetSalePurchasesLeft(5);
    uint32_t mare = kBroodmareNone;
    for (uint32_t m = 0; m < kBroodmareCount && mare == kBroodmareNone; ++m)
        if (!IsBroodmareSlotFree(m) && IsBroodmareOnDomesticFarm(m) && GetBroodmareFarm(m) != kPlayerFarm) mare = m;
    ASSERT_NE(mare, kBroodmareNone);
    SetBroodmareOnSale(mare, 1);
    uint32_t farm = 0;
    while (farm == GetBroodmareFarm(mare) || farm == kPlayerFarm) ++farm;
    ASSERT_EQ(SetFarmName(farm, "ストーンブリッジ"), 1);
    SetBidder(uint16_t(farm), 900000);
    MouseBidder player;
    player.name = "long-name";
    const std::vector<DrawTraceEntry> drawn = Play(player, mare);
    EXPECT_EQ(GetBroodmareFarm(mare), farm);
    const std::string name = GetFarmNameWithShortSuffix(farm);
    ASSERT_GT(name.size() * 8, 136u);  // wider than the name's place
    bool shown = false;
    for (const DrawTraceEntry& t : drawn)
        if (t.kind == DrawTraceKind::Text && t.windowId == kPricePanelId && t.text == name) {
            shown = true;
            EXPECT_GE(t.x, 8);
        }
    EXPECT_TRUE(shown);
}
