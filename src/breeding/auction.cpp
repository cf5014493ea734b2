/*
 * Plays out the sale of one lot as a small state machine and puts it on the screen. AuctionRun
 * holds the leader, the current price and the asking price, and draws and plays sound through
 * AuctionView; AuctionScreen implements that view and owns the run. A bid makes the current price
 * equal to the asking price, and that equality tells the next tick to have the auctioneer raise
 * it. The opening, the ticks and the commands all go through AuctionScreen::Step, whose busy flag
 * keeps further ticks and commands out. The sale kind and the bidders must be set beforehand.
 */
#include "breeding/auction.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "breeding/appraisal.h"
#include "database/broodmares.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "screens/info/command_icons.h"
#include "ui/font_table.h"
#include "ui/horse_pictures.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"

namespace {

constexpr uint32_t kKindCount = 3;
// Per sale kind (young horse, training, broodmare).
constexpr uint32_t kPlayerBidMessage[kKindCount] = {msg::kFoalAuctionPlayerBid, msg::kFoalAuctionPlayerBid,
                                                    msg::kMareAuctionPlayerBid};
constexpr uint32_t kRivalBidMessage[kKindCount] = {msg::kFoalAuctionRivalBid, msg::kFoalAuctionRivalBid,
                                                   msg::kMareAuctionRivalBid};
constexpr uint32_t kRivalStretchMessage[kKindCount] = {msg::kFoalAuctionRivalStretch, msg::kFoalAuctionRivalStretch,
                                                       msg::kMareAuctionRivalStretch};
constexpr uint32_t kSoldMessage[kKindCount] = {msg::kFoalAuctionSold, msg::kFoalAuctionSold, msg::kMareAuctionSold};
constexpr uint32_t kBoughtMessage[kKindCount] = {msg::kFoalAuctionBought, msg::kTrainingAuctionBought,
                                                 msg::kMareAuctionBought};
constexpr uint32_t kNoMoreMessage[kKindCount] = {msg::kFoalAuctionNoMore, msg::kTrainingAuctionNoMore,
                                                 msg::kMareAuctionNoMore};
// Rows by sale kind without the broodmare sale, columns for the first and the second bidder; code
// that indexes these tables must have handled the broodmare sale before.
constexpr uint32_t kBidderOpening[2][2] = {{msg::kFoalAuctionBidderOpen1, msg::kFoalAuctionBidderOpen2},
                                           {msg::kTrainingAuctionBidderOpen1, msg::kTrainingAuctionBidderOpen2}};
constexpr uint32_t kBidderBought[2][2] = {{msg::kFoalAuctionBidderBought1, msg::kFoalAuctionBidderBought2},
                                          {msg::kTrainingAuctionBidderBought1, msg::kTrainingAuctionBidderBought2}};
constexpr uint32_t kSpecialOpening[2][8] = {
    {msg::kFoalAuctionSpecialOpen0, msg::kFoalAuctionSpecialOpen1, msg::kFoalAuctionSpecialOpen2,
     msg::kFoalAuctionSpecialOpen3, msg::kFoalAuctionSpecialOpen4, msg::kFoalAuctionSpecialOpen5,
     msg::kFoalAuctionSpecialOpen6, msg::kFoalAuctionSpecialOpen7},
    {msg::kTrainingAuctionSpecialOpen0, msg::kTrainingAuctionSpecialOpen1, msg::kTrainingAuctionSpecialOpen2,
     msg::kTrainingAuctionSpecialOpen3, msg::kTrainingAuctionSpecialOpen4, msg::kTrainingAuctionSpecialOpen5,
     msg::kTrainingAuctionSpecialOpen6, msg::kTrainingAuctionSpecialOpen7}};
constexpr uint32_t kSpecialBought[2][8] = {
    {msg::kFoalAuctionSpecialBought0, msg::kFoalAuctionSpecialBought1, msg::kFoalAuctionSpecialBought2,
     msg::kFoalAuctionSpecialBought3, msg::kFoalAuctionSpecialBought4, msg::kFoalAuctionSpecialBought5,
     msg::kFoalAuctionSpecialBought6, msg::kFoalAuctionSpecialBought7},
    {msg::kTrainingAuctionSpecialBought0, msg::kTrainingAuctionSpecialBought1, msg::kTrainingAuctionSpecialBought2,
     msg::kTrainingAuctionSpecialBought3, msg::kTrainingAuctionSpecialBought4, msg::kTrainingAuctionSpecialBought5,
     msg::kTrainingAuctionSpecialBought6, msg::kTrainingAuctionSpecialBought7}};

// A raise plays one of five consecutive waves picked at random, 42 to 46.
constexpr int kOpeningWave = 36, kSoldWave = 38, kFloorWave = 40, kFirstRaiseWave = 42, kRaiseWaves = 5;
constexpr int kHammerEffect = 47, kBigPriceEffect = 48;
// The floor's loop has a channel of its own, so the auctioneer's calls and raises do not cut it
// off.
constexpr int kVoiceChannel = 0, kRaiseChannel = 5, kFloorChannel = 6;
constexpr uint32_t kBigPrice = 9999;

// Special owners have slots 0 to 7, the columns of the two tables above; a slot of 8 or more means
// an ordinary bidder.
constexpr uint32_t kNoSlot = 8;

}  // namespace

// Gives 0 for no remark. The kind is tested before the table is indexed, since there is no row for
// the broodmare sale.
uint32_t SpecialOpeningRemark(SaleKind kind, uint32_t slot)
{
    return kind == kBroodmareSale || slot >= 8 ? 0 : kSpecialOpening[kind][slot];
}
uint32_t SpecialPurchaseRemark(SaleKind kind, uint32_t slot)
{
    return kind == kBroodmareSale || slot >= 8 ? 0 : kSpecialBought[kind][slot];
}

// ---- The run ---------------------------------------------------------------------------------------

AuctionRun::AuctionRun(uint32_t lotId, AuctionView& view) : lot(lotId), kind(GetSaleKind()), view_(view)
{
    // The value for no leader depends on the sale kind, which the constructor reads from the
    // current sale; a run must therefore be made after the sale has been started.
    leader = NoLeader();
}

// Bidder ids are farms in the broodmare sale and owners in the other two, so the same number means
// different bidders by kind and each has its own none value.
uint32_t AuctionRun::NoLeader() const { return kind == kBroodmareSale ? kFarmNone : kOwnerNone; }
uint32_t AuctionRun::Player() const { return GetSalePlayerBidder(); }
uint32_t AuctionRun::OpeningPrice() const { return kind == kBroodmareSale ? GetSaleMarePrice(lot) : GetFoalValue(lot); }
PersonId AuctionRun::Auctioneer() const { return kind == kTrainingSale ? kSecondAuctioneerPerson : kFirstAuctioneerPerson; }

PersonId AuctionRun::BidderPerson(uint32_t bidder) const
{
    return kind == kBroodmareSale ? FarmManagerToPersonId(GetFarmManager(bidder)) : OwnerToPersonId(bidder);
}

// Called after the message about a raise or a bid, so that the time spent on it does not count
// towards the first step. The rivals' step is drawn anew each time, 1 to 4, which is before the
// gauge can fill at 6.
void AuctionRun::RestartCountdown()
{
    lastStep = view_.Now();
    rivalStep = 1 + RandomBelow(4);
    gauge = 0;
    view_.ShowGauge(0);
}

// Relies on BidRounding giving a price different from the current one: were they equal, Tick would
// call for a raise again each time and the countdown would never advance.
void AuctionRun::RaiseAsking()
{
    asking = BidRounding(current);
    g_MessageEngine.SetNumber(asking, 0);
    view_.PlayWave(kFirstRaiseWave + int(RandomBelow(kRaiseWaves)), kRaiseChannel);
    view_.Say(Auctioneer(), msg::kAuctionRaise);
    view_.WaitChannel(kRaiseChannel);
    view_.ShowPrices();
    RestartCountdown();
}

// Leaves the asking price equal to the current one, so the first tick after it makes the
// auctioneer's first raise.
void AuctionRun::Open()
{
    SetSaleAuctionHeld();
    OpeningRemarks();
    const uint32_t price = OpeningPrice();
    view_.PlayWave(kOpeningWave, kVoiceChannel);
    // Set only after the opening remarks, which use the same number variables 0 and 1 for their
    // own values and would overwrite the price and the lot number.
    g_MessageEngine.SetNumber(price, 0);
    g_MessageEngine.SetNumber(GetSaleLotNumber(lot), 1);
    if (kind == kBroodmareSale) {
        g_MessageEngine.SetMareSubject(lot, 0);
        g_MessageEngine.SetStallionSubject(GetBroodmareMate(lot), 0);
        g_MessageEngine.SetPedigreeSubject(GetBroodmareSire(lot), 0);
        for (uint32_t m : {msg::kMareAuctionCall1, msg::kMareAuctionCall2, msg::kMareAuctionCall3}) view_.Say(Auctioneer(), m);
    } else {
        g_MessageEngine.SetFoalSubject(lot, 0);
        g_MessageEngine.SetMareSubject(GetFoalDam(lot), 0);
        g_MessageEngine.SetFarmSubject(GetFoalBreederFarm(lot), 0);
        for (uint32_t m : {msg::kFoalAuctionCall1, msg::kFoalAuctionCall2, msg::kFoalAuctionCall3}) view_.Say(Auctioneer(), m);
    }
    view_.WaitChannel(kVoiceChannel);
    current = price;
    // The board is drawn twice: first the price with nobody's name beside it, then the player as
    // the opening bidder.
    leader = NoLeader();
    view_.ShowPrices();
    leader = Player();
    view_.ShowPrices();
    view_.Say(GetSelectedSpecialPersonId(), kPlayerBidMessage[kind]);
    asking = current;
}

// Does at most one thing of weight per call, in a fixed order: a pending raise, then a rival's
// bid, then the hammer, then the clock. A rival's bid restarts the gauge, so the same tick cannot
// go on to knock the lot down.
void AuctionRun::Tick()
{
    if (ended) return;
    if (asking == current) {
        RaiseAsking();
        return;
    }
    // Tried on each tick while the gauge stands at this step. With no rival able to bid nothing
    // changes and the countdown simply runs on.
    if (gauge == rivalStep) RivalBids();
    if (ended) return;
    // The gauge reaches 6 on one tick and the hammer falls on a later one, so the full gauge is
    // shown first. Six steps of more than 500 ms each give the player a little over three seconds.
    if (gauge >= kAuctionGaugeSteps) {
        KnockDown(false);
        return;
    }
    const uint32_t now = view_.Now();
    // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps
    // round to zero. A long delay still moves the gauge by one step only.
    if (now - lastStep > kAuctionStepMs) {
        gauge = std::min(gauge + 1, kAuctionGaugeSteps);
        view_.ShowGauge(gauge);
        lastStep = now;
    }
}

// The player needs strictly more money than the asking price: with 500 in hand a bid of 500 is
// ignored and one of 400 is taken. ShowCommands repeats these conditions for the icons, so the two
// must be changed together.
void AuctionRun::PlayerBids()
{
    if (ended || PlayerLeads() || asking >= GetMoney()) return;
    current = asking;
    leader = Player();
    view_.ShowPrices();
    view_.Say(GetSelectedSpecialPersonId(), kPlayerBidMessage[kind]);
    RestartCountdown();
}

// Rivals also outbid one another, as only the present leader is left out. A limit must be above
// the asking price: with a limit of 1000 a rival takes 900 but not 1000.
void AuctionRun::RivalBids()
{
    const SaleBidders& b = GetSaleBidders();
    // Holds positions in the bidder list rather than ids, because the limit of the chosen bidder
    // is needed below.
    uint32_t candidates[kMaxSaleBidders], n = 0;
    for (uint32_t k = 0; k < b.count; ++k)
        if (b.id[k] != leader && b.limit[k] > asking) candidates[n++] = k;
    if (n == 0) return;
    const uint32_t k = candidates[n > 1 ? RandomBelow(uint16_t(n)) : 0];
    leader = b.id[k];
    current = asking;
    view_.ShowPrices();
    g_MessageEngine.SetNumber(current, 0);
    // The strained wording is used once the bid passes 80 percent of the rival's limit. With a
    // limit of 1000 the mark is 800, so a bid of 800 gets the ordinary line and one of 850 the
    // strained one.
    view_.Say(BidderPerson(leader), b.limit[k] * 80 / 100 < current ? kRivalStretchMessage[kind] : kRivalBidMessage[kind]);
    RestartCountdown();
}

// Asks for confirmation only while somebody else leads. On a yes, GetDropOutOutcome names the
// buyer and the price at once, so the rest of the bidding is not played out.
void AuctionRun::PlayerDropsOut()
{
    if (ended) return;
    if (!PlayerLeads() && view_.Ask(GetSelectedSpecialPersonId(), msg::kAuctionDropOutAsk)) {
        // A buyer of 0xFFFF leaves the leader and the price untouched, and the countdown goes on
        // from where it stood.
        const SaleOutcome outcome = GetDropOutOutcome(current);
        // Nobody to leave the lot to: the player keeps the lead.
        if (outcome.buyer != 0xFFFF) {
            leader = outcome.buyer;
            // An owner's own limit need not be a round price: the board and the auctioneer show
            // what the sale books.
            current = RoundHorsePrice(outcome.price);
            view_.ShowPrices();
            // The lot is knocked down to its buyer as at the end of the countdown, so that the
            // player hears who took it and at what price instead of the sale moving on silently.
            KnockDown(true);
            return;
        }
    }
    // The time the question was open is not charged to the current countdown step; otherwise the
    // gauge would move on as soon as it closed.
    lastStep = view_.Now();
}

void AuctionRun::SetBuyerSubject(uint32_t buyer)
{
    if (kind == kBroodmareSale) g_MessageEngine.SetFarmSubject(buyer, 0);
    else g_MessageEngine.SetOwnerSubject(buyer, 0);
}

// Reached from a full countdown or from the player dropping out. The leader and the current price
// must be final by then, since they are both announced and booked.
void AuctionRun::KnockDown(bool droppedOut)
{
    // Over from here: the player's commands no longer apply.
    ended = true;
    view_.ShowPrices();
    view_.PlayEffect(kHammerEffect);
    // The buyer and the price are put into the message engine before the auctioneer's sold line,
    // which is said with them.
    SetBuyerSubject(leader);
    g_MessageEngine.SetNumber(current, 0);
    view_.PlayWave(kSoldWave, kVoiceChannel);
    view_.Say(Auctioneer(), kSoldMessage[kind]);
    view_.WaitChannel(kVoiceChannel);
    // The extra effect needs a price above 9999, so 9999 is silent and 10000 is not.
    if (current > kBigPrice) view_.PlayEffect(kBigPriceEffect);
    const bool mine = PlayerLeads();
    // Booked before the purchase remarks, because those redraw the player's money and read how
    // many purchases are left.
    KnockDownLot(lot, leader, current);
    if (mine) PurchaseRemarks();
    // A lot lost to a rival at the end of the countdown is said so, as a purchase is; a player who
    // let the lot go by dropping out was not outbid, and hears the hammer alone.
    else if (!droppedOut) view_.Say(GetSelectedSpecialPersonId(), msg::kAuctionLost);
}

// Who speaks depends on the bidders chosen for the lot. In the broodmare sale they are farms with
// an owner, two at most; otherwise a special owner in first place speaks alone, or the first two
// bidders speak in turn.
void AuctionRun::OpeningRemarks()
{
    const SaleBidders& b = GetSaleBidders();
    if (kind == kBroodmareSale) {
        uint32_t said = 0;
        for (uint32_t k = 0; k < b.count && said < 2; ++k) {
            // A farm whose owner is kOwnerNone or above has none and stays silent without using up
            // one of the two turns.
            if (GetSaleFarmOwner(b.id[k]) >= kOwnerNone) continue;
            g_MessageEngine.SetFarmSubject(b.id[k], 0);
            view_.Say(BidderPerson(b.id[k]), said == 0 ? msg::kMareAuctionOwnedFarm1 : msg::kMareAuctionOwnedFarm2);
            ++said;
        }
        return;
    }
    if (b.count == 0) return;
    g_MessageEngine.SetFoalSubject(lot, 0);
    // Only the first bidder is looked up, so a special owner further down the list gets no special
    // line.
    const uint32_t slot = GetSpecialSaleSlot(b.id[0]);
    if (slot < kNoSlot) {
        // Number 0 tells the message whether this owner is the one who announced for the lot: 1 if
        // so, 0 if not.
        g_MessageEngine.SetNumber(GetSaleLotAnnouncer(lot) == b.id[0] ? 1 : 0, 0);
        view_.Say(BidderPerson(b.id[0]), kSpecialOpening[kind][slot]);
        return;
    }
    for (uint32_t k = 0; k < std::min<uint32_t>(b.count, 2); ++k) {
        g_MessageEngine.SetNumber(GetSaleOwnerRank(b.id[k]), 0);
        g_MessageEngine.SetNumber(GetOwnerSaleQuota(b.id[k]), 1);
        view_.Say(BidderPerson(b.id[k]), kBidderOpening[kind][k]);
    }
}

// Mirrors OpeningRemarks with the same bidder list, so those who spoke before the sale also react
// to losing it. It must run after the lot is booked.
void AuctionRun::PurchaseRemarks()
{
    view_.ShowMoney();
    const SaleBidders& b = GetSaleBidders();
    view_.Say(GetSelectedSpecialPersonId(), kBoughtMessage[kind]);
    if (kind == kBroodmareSale) {
        uint32_t said = 0;
        for (uint32_t k = 0; k < b.count && said < 2; ++k) {
            if (GetSaleFarmOwner(b.id[k]) >= kOwnerNone) continue;
            g_MessageEngine.SetFarmSubject(b.id[k], 0);
            view_.Say(BidderPerson(b.id[k]), msg::kMareAuctionOwnedFarmBought);
            ++said;
        }
    } else if (b.count > 0) {
        const uint32_t slot = GetSpecialSaleSlot(b.id[0]);
        if (slot < kNoSlot) {
            view_.Say(BidderPerson(b.id[0]), kSpecialBought[kind][slot]);
        } else {
            for (uint32_t k = 0; k < std::min<uint32_t>(b.count, 2); ++k) {
                g_MessageEngine.SetNumber(GetSaleOwnerRank(b.id[k]), 0);
                g_MessageEngine.SetNumber(GetOwnerSaleQuota(b.id[k]), 1);
                view_.Say(BidderPerson(b.id[k]), kBidderBought[kind][k]);
            }
        }
    }
    // Reads the count after this purchase; at 0 the player is told that no more can be bought.
    if (GetSalePurchasesLeft() == 0) view_.Say(GetSelectedSpecialPersonId(), kNoMoreMessage[kind]);
}

// ---- The screen ---------------------------------------------------------------------------------------

namespace {

constexpr uint16_t kAuctionScreenId = 3584;
constexpr uint16_t kPricePanelId = 3328, kMoneyPanelId = 3329, kGaugeId = 3330;
constexpr uint16_t kPanelStyle = 0x8080;
constexpr int32_t kBidIcon = 10, kDropOutIcon = 11;
// OnNotify compares these with the lower 12 bits of a result, so they have to stay below 4096.
constexpr uint16_t kBidCommand = 170, kDropOutCommand = 171;
constexpr int32_t kPriceFont = 4;
constexpr int32_t kColumnColour = 27366, kPanelTextColour = 0x0421;
constexpr int32_t kPriceImage = 1816, kGaugeImage = 1817, kMoneyImage = 1818, kColumnImage = 1819;
constexpr int32_t kGaugeMark = 335, kGaugeLink = 336;

// Both hidden positions are the same point, so a panel leaves the way it came. The panel is
// created there, out of sight, and slides in when the screen opens.
void CreateSlidingPanel(Panel& panel, uint16_t id, const Rect& r, Point hidden)
{
    PanelMotion motion;
    motion.hiddenA = hidden;
    motion.shown = Point(r.x, r.y);
    motion.hiddenB = hidden;
    motion.stepA = motion.stepB = 40;
    panel.Panel::Create(id, kPanelStyle, hidden.x, hidden.y, r.w, r.h, motion, 0xFFFF);
}

class AuctionScreen;

// Holds a pointer to its screen, because it draws from the run. Draw is defined after
// AuctionScreen, whose full type it needs.
class AuctionPricePanel : public Panel {
public:
    AuctionScreen* screen = nullptr;
    void Draw() override;
};

class AuctionMoneyPanel : public Panel {
public:
    void Draw() override
    {
        g_ImageCache.DrawImage(kMoneyImage, 0, 0, 0, this, 0);
        SetTextColour(4, kPanelTextColour, 0);
        char text[16];
        const uint32_t money = GetMoney();
        // The amount is printed in two parts, ten-thousands and remainder: 1234567 gives 123 on
        // the left and 4567 on the right. Below 10000 the left part is left out instead of showing
        // a zero.
        if (money >= 10000) {
            FormatToBuffer(text, "%3d", money / 10000);
            PrintText(12, 28, text, sizeof text);
        }
        FormatToBuffer(text, "%4d", money % 10000);
        PrintText(76, 28, text, sizeof text);
    }
};

class AuctionGauge : public Panel {
public:
    uint32_t step = 0;
    void Draw() override
    {
        g_ImageCache.DrawImage(kGaugeImage, 0, 0, 0, this, 0);
        // Marks stand 24 apart from x = 8, so six of them end at 128. Each is followed by a link
        // except the sixth, which has no mark after it.
        for (uint32_t k = 0; k < step; ++k) {
            g_ImageCache.DrawImage(kGaugeMark, int32_t(24 * k + 8), 8, 4, this, 0);
            if (k < 5) g_ImageCache.DrawImage(kGaugeLink, int32_t(24 * k + 32), 8, 4, this, 0);
        }
    }
};

// Joins the window and the run: ticks, icon clicks and the right button come in as events, and the
// run answers through the AuctionView methods. The derived screens only supply the lot's picture
// and its text.
class AuctionScreen : public Screen, public AuctionView {
public:
    AuctionRun run;
    CommandIconButton* bid = nullptr;
    CommandIconButton* dropOut = nullptr;
    AuctionPricePanel price;
    AuctionMoneyPanel money;
    AuctionGauge gauge;
    bool busy = false;

    // The run gets a reference to this screen while it is still being built. That works because
    // its constructor only stores the reference; it must not call the view, as the icons and
    // panels do not exist yet.
    explicit AuctionScreen(uint32_t lot) : run(lot, *this) { price.screen = this; }
    ~AuctionScreen() override
    {
        // The icons are allocated in Open and owned here. They are still null if the screen was
        // never opened, hence the test.
        for (CommandIconButton* icon : {bid, dropOut}) {
            if (!icon) continue;
            RemoveChild(icon);
            delete icon;
        }
    }

    // The screen shown with its panels sliding in and the floor's murmur looping.
    void Open()
    {
        Create(g_MainWindowHandle, kAuctionScreenId, 0, 0, 0, 800, 600, 0xFFFF);
        bid = new CommandIconButton(kBidIcon, 638, 1);
        dropOut = new CommandIconButton(kDropOutIcon, 714, 1);
        // A command that does not apply now stays in the row dimmed (see ShowCommands).
        bid->shownWhenDisabled = dropOut->shownWhenDisabled = 1;
        CreateSlidingPanel(price, kPricePanelId, Rect(240, 8, 312, 100), Point(240, -100));
        CreateSlidingPanel(money, kMoneyPanelId, Rect(616, 8, 168, 56), Point(616, -56));
        CreateSlidingPanel(gauge, kGaugeId, Rect(320, 112, 160, 40), Point(320, -152));
        for (HotSpot* child : {static_cast<HotSpot*>(bid), static_cast<HotSpot*>(dropOut), static_cast<HotSpot*>(&price),
                               static_cast<HotSpot*>(&money), static_cast<HotSpot*>(&gauge)})
            AddChild(child);
        OpenAnimated(*this, 0);
        ShowCommands();
        g_AudioSystem.PlaySound(kFloorWave, 0, kFloorChannel, plat::kWaveLoop);
    }
    // The panels are members of the screen and not heap objects, so they are taken off the window
    // before it closes. The icons stay attached until the destructor.
    void CloseScreen()
    {
        CloseAnimated(*this, 0);
        g_AudioSystem.StopChannel(kFloorChannel, 0, 1);
        for (HotSpot* child : {static_cast<HotSpot*>(&price), static_cast<HotSpot*>(&money), static_cast<HotSpot*>(&gauge)})
            RemoveChild(child);
        Window::Close();
    }

    virtual void DrawLotPicture() = 0;
    virtual void DrawLotColumns() = 0;

    void Draw() override
    {
        DrawLotPicture();
        g_ImageCache.DrawImage(kColumnImage, 560, 296, 4, this, 0);
        // The colour is set here once for both kinds of lot, so DrawLotColumns can print without
        // choosing one.
        SetTextColour(4, kColumnColour, 0);
        DrawLotColumns();
    }

    // One step of the run: the opening, a tick of the countdown or a command. The icons are
    // dimmed from the step's first word or change of the board to its end (see ShowCommands).
    template <typename F>
    void Step(F&& step)
    {
        // Messages and waits inside a step can let further events in; while busy is set, OnTick
        // and Command turn them away, so no step starts within another.
        busy = true;
        step();
        busy = false;
        ShowCommands();
        // Ends the modal loop in RunAuctionScreen, and only after the step has said all its lines.
        if (run.ended) g_ModalResult = 0;
    }

    void OnTick(Event& e) override
    {
        TickChildPanels(*this, e);
        // The loop is started again should its channel have fallen silent. This and the sliding of
        // the panels go on even while a step is busy.
        if (!g_AudioSystem.ChannelIsPlaying(kFloorChannel)) g_AudioSystem.PlaySound(kFloorWave, 0, kFloorChannel, plat::kWaveLoop);
        if (busy || Panel::IsAnyChildSliding(*this)) return;
        // A press that has come but is not yet dispatched was made on the screen as it stands:
        // it goes to its icon first, on the next poll, instead of a rival's bid or the
        // auctioneer's call coming in between and the line said then taking it as its click.
        const DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        if (dc && dc->IsPressWaiting()) return;
        Step([this] { run.Tick(); });
    }
    // The icons and the right button meet here, and both are dropped while a step runs or a panel
    // is still sliding. A dimmed icon does not stop the right button, so the run makes its own
    // checks as well.
    void Command(uint32_t command)
    {
        if (busy || Panel::IsAnyChildSliding(*this)) return;
        Step([this, command] {
            if (command == kBidCommand) run.PlayerBids();
            else run.PlayerDropsOut();
        });
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        const uint32_t command = e.result & 0x0FFF;
        if (command == kBidCommand || command == kDropOutCommand) Command(command);
    }
    int OnButton2(Event&) override
    {
        Command(kDropOutCommand);
        return 1;
    }

    // The view.
    uint32_t Now() override { return plat::GetTickCount(); }
    // Refreshing the icons first dims them before the message opens, since busy is already set
    // within a step.
    void Say(PersonId speaker, uint32_t message) override
    {
        ShowCommands();
        g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
        g_MessageWindow.SayAs(speaker, GetMessageText(message), 1, 1);
        g_MessageWindow.Close();
    }
    int Ask(PersonId speaker, uint32_t message) override
    {
        ShowCommands();
        g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
        const int yes = g_MessageWindow.SayAsAndAsk(speaker, GetMessageText(message), kYesNoStyle, 1);
        g_MessageWindow.Close();
        return yes;
    }
    void PlayWave(int wave, int channel) override { g_AudioSystem.PlaySound(wave, 0, channel, 0); }
    void WaitChannel(int channel) override { g_AudioSystem.WaitSound(channel, 1); }
    void PlayEffect(int effect) override { PlaySoundEffect(effect, 1); }
    void ShowPrices() override
    {
        ScreenUpdate update;
        price.Redraw();
        ShowCommands();
    }
    // The run ignores a bid while the player leads or cannot pay the asking price, and a drop-out
    // while the player leads: the icons say so by being dimmed then, so that a click that does
    // nothing is not taken for a click that was lost. So they are while a step of the run shows
    // or says something: a click then goes to the line said.
    void ShowCommands()
    {
        // A current price of 0 means the opening bid has not been made, so neither command applies
        // yet. The bid icon also needs money above the asking price; dropping out does not.
        const bool rivalLeads = !busy && !run.ended && run.current != 0 && !run.PlayerLeads();
        const int canBid = rivalLeads && run.asking < GetMoney() ? 1 : 0, canDrop = rivalLeads ? 1 : 0;
        for (auto [icon, on] : {std::pair{bid, canBid}, std::pair{dropOut, canDrop}})
            if (icon && icon->enabled != on) {
                icon->hover = 0;  // lit again by the cursor once it applies
                icon->SetEnabled(on);
            }
    }
    void ShowGauge(uint32_t step) override
    {
        ScreenUpdate update;
        gauge.step = step;
        gauge.Redraw();
    }
    void ShowMoney() override
    {
        ScreenUpdate update;
        money.Redraw();
        ShowCommands();
    }
};

void AuctionPricePanel::Draw()
{
    // Reads everything from the run on each redraw, so the run must change its leader and prices
    // before it calls ShowPrices.
    g_ImageCache.DrawImage(kPriceImage, 0, 0, 0, this, 0);
    SetTextColour(4, kPanelTextColour, 0);
    const AuctionRun& run = screen->run;
    const char* name = "－－－－－－－－";
    if (run.leader != run.NoLeader())
        name = run.kind == kBroodmareSale ? GetFarmNameWithShortSuffix(run.leader) : GetOwnerDisplayName(run.leader);
    // Centred over the name's place; a name longer than the place starts at its left end and
    // runs on to the right across the board instead of off its left edge.
    const int32_t length = int32_t(std::strlen(name));
    // Each byte of the name counts as 8 pixels in a space of 136 starting at x = 8. Ten bytes give
    // (136 - 80) / 2 + 8 = 36; twenty would give -4 and are held at 8.
    PrintText(std::max<int32_t>((136 - length * 8) / 2 + 8, 8), 52, name, 64);
    char text[32];
    SelectFont(kPriceFont);
    if (run.current) {
        FormatToBuffer(text, "%7w", run.current);
        PrintText(8, 8, text, sizeof text);
    } else {
        PrintText(8, 8, "－－－－－－－", 32);
    }
    RestoreDefaultFont();
    if (run.current) {
        // The next price is worked out from the current one instead of taken from the asking
        // price, because right after a bid the asking price still equals the current one.
        FormatToBuffer(text, "%7d", BidRounding(run.current));
        PrintText(204, 72, text, sizeof text);
    } else {
        PrintText(204, 72, "-------", 16);
    }
}

// A mare's parents are looked up by name in the pedigree table, whereas a foal's are a stallion
// and a broodmare with tables of their own; the ids must not be mixed.
class MareAuctionScreen : public AuctionScreen {
public:
    using AuctionScreen::AuctionScreen;
    void DrawLotPicture() override
    {
        // Drawn from back to front: the full background, the mare, then the picture that lies over
        // her.
        g_PictureArchive6.DrawPicture(107, 0, 0, 0, this);
        DrawBroodmarePicture(this, 280, 216, run.lot, 0);
        g_PictureArchive6.DrawPicture(93, 280, 336, 4, this);
    }
    void DrawLotColumns() override
    {
        char text[32];
        PrintTextFit(572, 308, GetBroodmareName(run.lot), 18);
        FormatToBuffer(text, "%2d牝", GetBroodmareAge(run.lot));
        PrintText(740, 308, text, sizeof text);
        PrintText(572, 336, "父", 4);
        PrintTextFit(608, 336, GetPedigreeName(GetBroodmareSire(run.lot)), 18);
        PrintText(572, 356, "母", 4);
        PrintTextFit(608, 356, GetPedigreeName(GetBroodmareDam(run.lot)), 18);
        PrintText(572, 376, "母父", 4);
        PrintTextFit(608, 376, GetPedigreeName(GetPedigreeSire(GetBroodmareDam(run.lot))), 18);
    }
};

// Serves both the young horse and the training sale; the kind held by the run picks the background
// and the foreground picture.
class YoungHorseAuctionScreen : public AuctionScreen {
public:
    using AuctionScreen::AuctionScreen;
    void DrawLotPicture() override
    {
        const bool training = run.kind == kTrainingSale;
        g_PictureArchive6.DrawPicture(training ? 105 : 108, 0, 0, 0, this);
        DrawFoalPicture(this, 272, 248, run.lot);
        g_PictureArchive6.DrawPicture(training ? 92 : 94, 272, training ? 296 : 352, 4, this);
    }
    void DrawLotColumns() override
    {
        char text[32];
        PrintTextFit(572, 308, GetFoalDisplayName(run.lot), 20);
        // Age 1 gets the first label and any other age the second.
        FormatToBuffer(text, "%s%s", GetFoalAge(run.lot) == 1 ? "当" : "２", GetSexName(int32_t(GetFoalSex(run.lot))));
        PrintText(740, 308, text, sizeof text);
        const uint32_t dam = GetFoalDam(run.lot);
        PrintText(572, 336, "父", 4);
        PrintTextFit(608, 336, GetStallionName(GetFoalSire(run.lot)), 18);
        PrintText(572, 356, "母", 4);
        PrintTextFit(608, 356, GetBroodmareName(dam), 18);
        PrintText(572, 376, "母父", 4);
        PrintTextFit(608, 376, GetBroodmareSireName(dam), 18);
    }
};

// The training sale's screen differs only in its pictures and its remarks, which the run takes
// by the sale kind.
class TrainingSaleAuctionScreen : public YoungHorseAuctionScreen {
public:
    using YoungHorseAuctionScreen::YoungHorseAuctionScreen;
};

// Points into a screen that lives on the stack of RunAuctionScreen, so it is valid only while that
// function runs and must not be kept by a caller.
const AuctionRun* g_RunningAuction = nullptr;

// The opening runs as a step before the modal loop starts, so the loop begins with the player's
// bid already standing. The pointer is set before the screen opens and cleared before the screen
// is destroyed.
template <typename Screen>
void RunAuctionScreen(uint32_t lot)
{
    Screen screen(lot);
    g_RunningAuction = &screen.run;
    screen.Open();
    screen.Step([&screen] { screen.run.Open(); });
    ModalLoop::Run(g_MainWindowHandle);
    screen.CloseScreen();
    g_RunningAuction = nullptr;
}

}  // namespace

const AuctionRun* GetRunningAuction() { return g_RunningAuction; }

// Takes the screen from the current sale kind and not from the lot, so the lot id must belong to
// the table of that kind: mares for the broodmare sale, foals otherwise.
void ShowLotAuction(uint32_t lot)
{
    switch (GetSaleKind()) {
    case kBroodmareSale: RunAuctionScreen<MareAuctionScreen>(lot); return;
    case kTrainingSale: RunAuctionScreen<TrainingSaleAuctionScreen>(lot); return;
    default: RunAuctionScreen<YoungHorseAuctionScreen>(lot); return;
    }
}

// The bidders are chosen first, because the opening remarks and the rivals' bids read them from
// the sale.
void RunMareAuction(uint32_t mare)
{
    ChooseMareBidders(mare);
    ShowLotAuction(mare);
}

void RunYoungHorseAuction(uint32_t foal)
{
    ChooseYoungHorseBidders(foal);
    ShowLotAuction(foal);
}

// The steps match the young horse auction; the screen and the wording differ because
// ShowLotAuction and the run go by the sale kind.
void RunTrainingSaleAuction(uint32_t foal)
{
    ChooseYoungHorseBidders(foal);
    ShowLotAuction(foal);
}
