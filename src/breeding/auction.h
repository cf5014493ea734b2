// The auction of one sale lot: the player holds the opening bid, the auctioneer raises the asking
// price step by step, the rivals chosen for the lot outbid the player at random moments while
// their limits allow, and a six-step countdown knocks the lot down to whoever leads. The run is
// kept apart from its screen so that it can be driven by a clock and commands alone; the screen
// gives it the clock of its ticks and draws what it tells.
#pragma once

#include <cstdint>

#include "breeding/sales.h"
#include "ui/person_ids.h"

// What the run asks of whoever shows it.
class AuctionView {
public:
    virtual ~AuctionView() = default;
    // Milliseconds of the clock the countdown runs on.
    virtual uint32_t Now() = 0;
    // The message said by the person (subjects and variables set before); one-shot for the
    // auctioneer's calls.
    virtual void Say(PersonId speaker, uint32_t message) = 0;
    virtual int Ask(PersonId speaker, uint32_t message) = 0;
    virtual void PlayWave(int wave, int channel) = 0;
    virtual void WaitChannel(int channel) = 0;
    virtual void PlayEffect(int effect) = 0;
    // The leader or a price changed; the gauge moved; the money changed.
    virtual void ShowPrices() = 0;
    virtual void ShowGauge(uint32_t step) = 0;
    virtual void ShowMoney() = 0;
};

inline constexpr uint32_t kAuctionGaugeSteps = 6;
inline constexpr uint32_t kAuctionStepMs = 500;

class AuctionRun {
public:
    AuctionRun(uint32_t lot, AuctionView& view);

    uint32_t lot;
    SaleKind kind;
    uint32_t leader;          // farm (98 none) or owner (238 none)
    uint32_t current = 0;     // 0 while nobody bid
    uint32_t asking = 0;
    uint32_t lastStep = 0;    // the clock at the last countdown step
    uint32_t rivalStep = 1;   // the gauge step at which a rival may bid, 1..4
    uint32_t gauge = 0;       // 0..6
    bool ended = false;

    // The opening: the bidders' remarks, the auctioneer's three lines and the player's opening
    // bid at the lot's price.
    void Open();
    // One 50 ms tick of the countdown.
    void Tick();
    // The player's commands: ignored while they do not apply.
    void PlayerBids();
    void PlayerDropsOut();

    uint32_t NoLeader() const;
    uint32_t Player() const;
    bool PlayerLeads() const { return leader == Player(); }
    uint32_t OpeningPrice() const;
    PersonId Auctioneer() const;
    // Who speaks for a bidder: a farm's manager or the owner.
    PersonId BidderPerson(uint32_t bidder) const;

private:
    AuctionView& view_;

    void RaiseAsking();
    void RestartCountdown();
    void RivalBids();
    // The hammer: to the leader at the current price.
    void KnockDown(bool droppedOut);
    void OpeningRemarks();
    void PurchaseRemarks();
    void SetBuyerSubject(uint32_t buyer);
};

// The message a special owner in slot k (0..7) says: at the opening, after the player's purchase
// and in the lot talk, by sale kind.
uint32_t SpecialOpeningRemark(SaleKind kind, uint32_t slot);
uint32_t SpecialPurchaseRemark(SaleKind kind, uint32_t slot);

// The auction whose screen is open, null when none is (a scripted player follows it).
const AuctionRun* GetRunningAuction();

// The lot's auction on its screen until the lot is sold.
void RunMareAuction(uint32_t mare);
// The same with the sale's bidders as they stand (chosen for the lot already).
void ShowLotAuction(uint32_t lot);
void RunYoungHorseAuction(uint32_t foal);
void RunTrainingSaleAuction(uint32_t foal);
