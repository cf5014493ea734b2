/*
 * Runs the player's horse dealings as conversations that end in a transfer or leave the horse and
 * the money alone. Each dealing checks the horse, fills the message engine's subjects and opens a
 * DealTalk, whose window stays up until the function returns. A sale goes through warning, price
 * question and search for a buyer; a purchase goes through refusal, offer and the player's answer.
 * The price is worked out once, so the number shown, tested against the money and booked is the
 * same. The Conclude functions do not test the conditions again, so they must come after the
 * agreement.
 */
#include "breeding/horse_dealings.h"

#include <algorithm>

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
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
#include "framework/application.h"
#include "game/home_screen.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kDealingInFoal = 1;
// Months count from 0, so January is 0 and June is 5.
constexpr uint32_t kJune = 5, kApril = 3, kMarch = 2, kSeptember = 8;
// Weeks of the month count from 0 as well, so 3 is the fourth week.
constexpr uint32_t kLastSeptemberWeek = 3;
constexpr uint32_t kMoneyCap = 9'999'999;
// Money that has to remain after the price for the ordinary question; with less left the player
// hears the tighter one.
constexpr uint32_t kOfferMargin = 3000;
// A young horse under this owner number is refused with kBuyYoungForSale instead of the line for
// other owned horses.
constexpr uint32_t kSaleOwner = 58;
constexpr uint32_t kYoungHorsesPerAge = 20;
constexpr uint32_t kDealAcquisition = 2;
constexpr uint32_t kChronicledPrice = 30000;
// Below this price a farm sells whatever its score; from 5000 on the tables in AcceptsDeal decide.
constexpr uint32_t kAlwaysAccepted = 5000;

// The talk of one dealing: the speaker changes as the Part's table says; the window closes at the end.
class DealTalk {
public:
    explicit DealTalk(PersonId speaker) : speaker_(speaker) { g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle); }
    // Closing in the destructor covers the early returns of the dealings, so none of them has to
    // close the window itself.
    ~DealTalk() { g_MessageWindow.Close(); }
    // A copy would close the same window a second time, so copying is ruled out.
    DealTalk(const DealTalk&) = delete;
    DealTalk& operator=(const DealTalk&) = delete;
    void SpeakAs(PersonId speaker) { speaker_ = speaker; }
    void Say(MessageId id) { g_MessageWindow.SayAs(speaker_, GetMessageText(id), 1, 1); }
    bool Ask(MessageId id) { return g_MessageWindow.SayAsAndAsk(speaker_, GetMessageText(id), kYesNoStyle, 1) != 0; }

private:
    PersonId speaker_;
};

PersonId ManagerOf(uint32_t farm) { return FarmManagerToPersonId(GetFarmManager(farm)); }

void EarnMoney(uint32_t p)
{
    // The sum is taken in 64 bits so that it cannot wrap before the cap applies: 9,990,000 plus
    // 20,000 gives 9,999,999.
    const uint64_t money = uint64_t(GetMoney()) + p;
    SetMoney(uint32_t(std::min<uint64_t>(money, kMoneyCap)));
}

// Takes at most what is there, so the balance cannot go below zero; the refusals have already
// turned away a player with less than the price.
void SpendMoney(uint32_t p) { SubMoney(std::min(p, GetMoney())); }

// The range test comes first, so the slot lookup is not made for kFarmNone or anything above it.
bool IsValidFarm(uint32_t farm) { return farm < kFarmNone && !IsFarmSlotFree(farm); }

// Counts by a scan of all mare slots; retired mares and those not on a domestic farm do not count
// towards the quota check of a purchase.
uint32_t ActiveMaresAt(uint32_t farm)
{
    uint32_t n = 0;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && !IsBroodmareRetired(m) && GetBroodmareFarm(m) == farm && IsBroodmareOnDomesticFarm(m)) ++n;
    return n;
}

// A mare at the same price does not displace her, so two equally dear mares both count as dearest,
// and so does a farm's only mare. Retired mares are compared as well.
bool IsDearestMareOfFarm(uint32_t mare, uint32_t farm)
{
    const uint32_t price = GetBroodmarePrice(mare);
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (m != mare && !IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == farm && GetBroodmarePrice(m) > price) return false;
    return true;
}

// Ownership of a young horse is read from the player's foal slots, not from its owner field, so
// the slot has to be kept in step when a horse changes hands.
bool IsPlayerYoungHorse(uint32_t foal) { return FindFoalSlot(foal) < kFoalSlotCount; }

// A purchase lifts the selling farm's rating (at most 100).
void RaiseSellerRating(uint32_t farm, uint32_t price)
{
    // DealingFarm can hand back the horse's own farm unchecked, so the farm is tested again here.
    if (!IsValidFarm(farm)) return;
    // At rating 50 a price of 20,000 gains 2 * 20,000 / 10,000 + 1 = 5, giving 55; at rating 99
    // the gain of 3 stops at 100.
    SetFarmRating(farm, std::min(100u, GetFarmRating(farm) + DealRatingGain(GetFarmRating(farm), price)));
}

// A farm of rating 0 is treated as rated 1 in a dealing.
void LiftZeroRating(uint32_t farm)
{
    // The 1 is stored at once and stays even if the dealing then fails. It is worth 30 points in
    // DealAcceptanceScore.
    if (IsValidFarm(farm) && GetFarmRating(farm) == 0) SetFarmRating(farm, 1);
}

// A purchase from a farm's manager: the refusal if any, else the offer, the player's answer
// (a tighter question when the money barely covers it) and the thanks. True when agreed.
struct PurchaseLines {
    // The callers fill these by position, so a change of order here would swap the spoken lines.
    MessageId offer, ask, tightAsk, cancelled, agreed, thanks;
};
bool AgreePurchase(DealTalk& talk, PersonId seller, uint32_t refusal, uint32_t price, const PurchaseLines& lines)
{
    // The refusal is itself the message to speak, still in the seller's voice; 0 stands for no
    // refusal.
    if (refusal) {
        talk.Say(refusal);
        return false;
    }
    talk.Say(lines.offer);
    // The question, the cancellation and the agreement belong to the player's own manager; the
    // seller comes back for the thanks.
    talk.SpeakAs(GetPlayerFarmManagerPersonId());
    // For a price of 10,000 the ordinary question needs 13,000 in hand. The 64-bit sum keeps a
    // very high price from wrapping to a small one.
    if (!talk.Ask(uint64_t(GetMoney()) >= uint64_t(price) + kOfferMargin ? lines.ask : lines.tightAsk)) {
        talk.Say(lines.cancelled);
        return false;
    }
    talk.Say(lines.agreed);
    talk.SpeakAs(seller);
    talk.Say(lines.thanks);
    return true;
}

// A sale to another farm, once the price is known: the player agrees to it, a farm is found to
// take the horse (none: nothing moves) and its manager is named. The farm, or none.
template <typename ChooseFarm>
uint32_t AgreeSale(DealTalk& talk, uint32_t price, MessageId ask, MessageId cancelled, MessageId done, ChooseFarm choose)
{
    g_MessageEngine.SetNumber(price, 0);
    if (!talk.Ask(ask)) {
        talk.Say(cancelled);
        return kFarmNone;
    }
    // The buyer is looked for after the yes, so a declined price never runs the choice.
    const uint32_t farm = choose();
    // An unusable farm is turned into kFarmNone, which lets the callers test for failure with one
    // comparison.
    if (!IsValidFarm(farm)) {
        talk.Say(cancelled);
        return kFarmNone;
    }
    g_MessageEngine.SetFarmSubject(farm, 0);
    g_MessageEngine.SetFarmManagerSubject(GetFarmManager(farm), 0);
    talk.Say(done);
    return farm;
}

}  // namespace

// Adds fame / 50, 30 per rating point, 10 per facility level and 20 per manager skill level. Fame
// 5000, rating 40, facilities 10 and skills 8 give 100 + 1200 + 10 * (10 + 16) = 1560. An invalid
// farm scores 0, which fails every threshold in AcceptsDeal.
uint32_t DealAcceptanceScore(uint32_t farm)
{
    if (!IsValidFarm(farm)) return 0;
    const uint32_t manager = GetFarmManager(farm);
    const uint32_t facilities = GetFarmScale(farm) + GetFarmPastureLevel(farm) + GetFarmSlopeLevel(farm) +
                                GetFarmTrackLevel(farm) + GetFarmNurseryLevel(farm) + GetFarmStallionBarnLevel(farm) +
                                GetFarmRestBarnLevel(farm) + GetFarmTourismLevel(farm) + GetFarmVetLevel(farm) +
                                GetFarmSpaLevel(farm);
    const uint32_t skills = GetFarmManagerRearingLevel(manager) + GetFarmManagerPedigreeLevel(manager) +
                            GetFarmManagerBreedingLevel(manager) + GetFarmManagerAppraisalLevel(manager);
    return GetOwnerFame(kPlayerOwner) / 50 + 30 * GetFarmRating(farm) + 10 * (facilities + 2 * skills);
}

// The price picks a band of 10,000, with 5000 to 9999 in band 0 and 50,000 upwards in band 5. At
// 25,000 the band is 2, so a score of 1560 wins a young horse (above 1500) but not a mare (above
// 2000).
bool AcceptsDeal(uint32_t score, uint32_t price, uint32_t kind)
{
    if (price < kAlwaysAccepted) return true;
    static constexpr uint32_t kMare[6] = {500, 1000, 2000, 3000, 4000, 4000};
    static constexpr uint32_t kYoung[6] = {400, 800, 1500, 2500, 3500, 4000};
    const uint32_t band = price < 10000 ? 0 : std::min<uint32_t>(price / 10000, 5);
    // The score must exceed the threshold; an equal score is refused.
    return score > (kind == 0 ? kMare[band] : kYoung[band]);
}

uint32_t DealRatingGain(uint32_t rating, uint32_t price)
{
    // The better the rating already is, the slower it grows. A price of 25,000 gains 4 * 25,000 /
    // 10,000 + 1 = 11 at rating 29, but 3 at rating 70.
    const uint32_t k = rating <= 29 ? 4 : rating <= 49 ? 3 : rating <= 69 ? 2 : 1;
    // The added 1 means that even a very cheap purchase improves the rating.
    return uint32_t(uint64_t(k) * price / 10000) + 1;
}

bool IsMareSellable(uint32_t mare)
{
    const uint32_t age = GetBroodmareAge(mare), month = GetCurrentMonth();
    const bool inFoal = GetBroodmarePregnancy(mare) == kDealingInFoal;
    // This exception has to come first, because the return below accepts a mare in foal whatever
    // her age. A 17-year-old in foal can still be sold in March but not from April.
    if (inFoal && age == 17 && month > kMarch) return false;
    return age < 16 || (age == 16 && month <= kJune) || inFoal;
}

bool IsStallionTooOldToSell(uint32_t stallion)
{
    const uint32_t age = GetStallionAge(stallion);
    // A stallion of 24 can be sold through June and is too old from July; at 25 the month no
    // longer matters.
    return age > 24 || (age > 23 && GetCurrentMonth() > kJune);
}

uint32_t DealingFarm(uint32_t horseFarm)
{
    const uint32_t chosen = g_HomeScreen.SelectedFarm;
    return IsValidFarm(chosen) ? chosen : horseFarm;
}

// Gives the first warning that fits. The count t holds the player's stallions with a strictly
// higher fee level, so t of 0 to 2 puts this one among the top three; he must also earn a fee of
// 1000 for the second warning.
uint32_t StallionSaleWarning(uint32_t stallion)
{
    uint16_t list[kStallionCount + 1];
    const uint32_t n = ListPlayerStallions(list);
    uint32_t t = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (GetStallionFeeLevel(list[i]) > GetStallionFeeLevel(stallion)) ++t;
    if (n <= 1) return msg::kSellStallionOnlyAsk;
    if (t <= 2 && GetStallionStudFee(stallion) >= 1000) return msg::kSellStallionTopAsk;
    if (GetStallionAge(stallion) <= 10) return msg::kSellStallionYoungAsk;
    return 0;
}

int SellStallion(uint32_t stallion)
{
    if (stallion >= kStallionNone || !IsStallionAtPlayerFarm(stallion)) return 0;
    g_MessageEngine.SetStallionSubject(stallion, 0);
    DealTalk talk(ManagerOf(GetStallionFarm(stallion)));
    if (IsStallionTooOldToSell(stallion)) {
        talk.Ask(msg::kSellStallionTooOld);
        return 0;
    }
    // A warning of 0 skips the question altogether; otherwise a no ends the sale before any price
    // is named.
    if (const uint32_t warning = StallionSaleWarning(stallion); warning && !talk.Ask(warning)) {
        talk.Say(msg::kSellStallionCancelled);
        return 0;
    }
    const uint32_t p = GetStallionDealPrice(stallion, kPlayerOwner);
    const uint32_t farm = AgreeSale(talk, p, msg::kSellStallionPriceAsk, msg::kSellStallionCancelled, msg::kSellStallionDone,
                                    [] { return ChooseFarmForStallion(); });
    if (farm == kFarmNone) return 0;
    ConcludeStallionSale(stallion, farm, p);
    return 1;
}

void ConcludeStallionSale(uint32_t stallion, uint32_t farm, uint32_t p)
{
    SetStallionFarm(stallion, farm);
    // The money may be cut at the cap, while the monthly accounts book the full price.
    EarnMoney(p);
    AddMonthlyStallionSales(p);
    LearnFromStallionSold(stallion);
}

// The first match wins: a mare worth 5000 is warned about for her value even when she is also
// young, and a cheaper one of 11 or more passes without warning unless she is the last.
uint32_t BroodmareSaleWarning(uint32_t mare)
{
    if (CountPlayerBroodmares() <= 1) return msg::kSellMareOnlyAsk;
    if (GetBroodmarePriceValue(mare) >= 5000) return msg::kSellMareValuableAsk;
    if (GetBroodmareAge(mare) <= 10) return msg::kSellMareYoungAsk;
    return 0;
}

int SellBroodmare(uint32_t mare)
{
    if (mare >= kBroodmareNone || !IsBroodmareOnPlayerFarm(mare)) return 0;
    g_MessageEngine.SetMareSubject(mare, 0);
    DealTalk talk(GetPlayerFarmManagerPersonId());
    if (!IsMareSellable(mare)) {
        talk.Ask(msg::kSellMareTooOld);
        return 0;
    }
    if (const uint32_t warning = BroodmareSaleWarning(mare); warning && !talk.Ask(warning)) {
        talk.Say(msg::kSellMareCancelled);
        return 0;
    }
    const uint32_t p = GetBroodmareDealPrice(mare, 0, kPlayerOwner);
    // The choice of farm depends on the mare, so the lambda carries her along.
    const uint32_t farm = AgreeSale(talk, p, msg::kSellMarePriceAsk, msg::kSellMareCancelled, msg::kSellMareDone,
                                    [mare] { return ChooseFarmForBroodmare(mare); });
    if (farm == kFarmNone) return 0;
    ConcludeBroodmareSale(mare, farm, p);
    return 1;
}

void ConcludeBroodmareSale(uint32_t mare, uint32_t farm, uint32_t p)
{
    SetBroodmareFarm(mare, farm);
    EarnMoney(p);
    AddMonthlyMareSales(p);
    LearnFromBroodmareSold(mare);
}

uint32_t BroodmarePurchaseRefusal(uint32_t mare, uint32_t farm, uint32_t p)
{
    // In the last week of September a mare entered for sale is not dealt with privately.
    if (GetCurrentMonth() == kSeptember && GetCurrentWeekOfMonth() == kLastSeptemberWeek && IsBroodmareOnSale(mare))
        return msg::kBuyMareForSale;
    // The farm must hold at least 80 percent of its mare quota, worked in whole numbers: with a
    // quota of 10, seven mares refuse (70 < 80) and eight pass.
    if (ActiveMaresAt(farm) * 10 < GetFarmBroodmareQuota(farm) * 8) return msg::kBuyMareFarmShort;
    if (!IsMareSellable(mare)) return msg::kBuyMareTooOld;
    if (GetMoney() < p) return msg::kBuyMareNoMoney;
    if (CountPlayerBroodmares() >= GetPlayerMareCapacity()) return msg::kBuyMareNoRoom;
    // The dearest mare is judged at the farm she stands on, while the score belongs to the farm
    // dealt with, which may be another.
    if (IsDearestMareOfFarm(mare, GetBroodmareFarm(mare)) || !AcceptsDeal(DealAcceptanceScore(farm), p, 0))
        return msg::kBuyMareRefused;
    return 0;
}

int BuyBroodmare(uint32_t mare)
{
    if (mare >= kBroodmareNone || IsBroodmareOnPlayerFarm(mare)) return 0;
    // Kept separately because DealingFarm's result no longer tells whether the farm was picked or
    // is only the fallback.
    const bool chosen = IsValidFarm(g_HomeScreen.SelectedFarm);
    const uint32_t farm = DealingFarm(GetBroodmareFarm(mare));
    g_MessageEngine.SetMareSubject(mare, 0);
    g_MessageEngine.SetFarmSubject(farm, 0);
    const PersonId seller = ManagerOf(farm);
    DealTalk talk(seller);
    if (!chosen) talk.Say(msg::kBuyMareNoFarmChosen);
    // Must run before the refusal is worked out, since the acceptance score reads the rating.
    LiftZeroRating(farm);
    const uint32_t p = GetBroodmareDealPrice(mare, 1, kPlayerOwner);
    g_MessageEngine.SetNumber(p, 0);
    if (!AgreePurchase(talk, seller, BroodmarePurchaseRefusal(mare, farm, p), p,
                       {msg::kBuyMareOffer, msg::kBuyMareAsk, msg::kBuyMareTightAsk, msg::kBuyMareCancelled,
                        msg::kBuyMareAgreed, msg::kBuyMareThanks}))
        return 0;
    ConcludeBroodmarePurchase(mare, farm, p);
    return 1;
}

void ConcludeBroodmarePurchase(uint32_t mare, uint32_t farm, uint32_t p)
{
    SetBroodmareFarm(mare, kPlayerFarm);
    SpendMoney(p);
    AddMonthlyMarePurchases(p);
    LearnFromBroodmareBought(mare);
    RaiseSellerRating(farm, p);
    // Purchases from 30,000 upwards enter the chronology, under the farm that was dealt with.
    if (p >= kChronicledPrice) AddChronologyBroodmareBought(mare, p, farm);
}

// Goes through the player's slots, which include the foal itself, so a sameAge of 1 means no other
// horse of its age. The higher count takes horses of every age.
uint32_t YoungHorseSaleWarning(uint32_t foal)
{
    const uint32_t age = GetFoalAge(foal);
    uint32_t sameAge = 0, higher = 0;
    for (uint32_t slot = 0; slot < kFoalSlotCount; ++slot) {
        const uint32_t f = GetFoalSlotFoal(slot);
        if (f >= kFoalNone) continue;
        if (GetFoalAge(f) == age) ++sameAge;
        if (GetFoalValueCode(f) > GetFoalValueCode(foal)) ++higher;
    }
    if (sameAge <= 1) return msg::kSellYoungOnlyAsk;
    if (higher <= 2 && GetFoalValue(foal) >= 3000) return msg::kSellYoungValuableAsk;
    return 0;
}

int SellYoungHorse(uint32_t foal)
{
    if (foal >= kFoalNone || !IsPlayerYoungHorse(foal)) return 0;
    g_MessageEngine.SetFoalSubject(foal, 0);
    // The age goes into number 1 and leaves number 0 free for the price.
    g_MessageEngine.SetNumber(GetFoalAge(foal), 1);
    DealTalk talk(GetPlayerFarmManagerPersonId());
    if (const uint32_t warning = YoungHorseSaleWarning(foal); warning && !talk.Ask(warning)) {
        talk.Say(msg::kSellYoungCancelled);
        return 0;
    }
    const uint32_t p = GetFoalPrice(foal, 0, kPlayerOwner);
    g_MessageEngine.SetNumber(p, 0);
    if (!talk.Ask(msg::kSellYoungPriceAsk)) {
        talk.Say(msg::kSellYoungCancelled);
        return 0;
    }
    // A young horse needs both a new owner and a farm, so this sale does not use AgreeSale, which
    // yields a farm alone.
    uint32_t buyer = kNoFoalBuyer, farm = kNoFoalBuyerFarm;
    ChooseFoalBuyer(foal, &buyer, &farm);
    // Nobody may buy: the horse, the slot and the money stay as they are.
    if (buyer >= kOwnerNone || !IsValidFarm(farm)) {
        talk.Say(msg::kSellYoungCancelled);
        return 0;
    }
    g_MessageEngine.SetOwnerSubject(buyer, 0);
    talk.Say(msg::kSellYoungDone);
    ConcludeYoungHorseSale(foal, buyer, farm, p);
    return 1;
}

void ConcludeYoungHorseSale(uint32_t foal, uint32_t buyer, uint32_t farm, uint32_t p)
{
    // The slot is found through the foal, so it is released while the foal still occupies it.
    ResetFoalSlot(FindFoalSlot(foal));
    SetFoalOwner(foal, buyer);
    EarnMoney(p);
    SetFoalFarm(foal, farm);
    AddMonthlyYoungHorseSales(p);
    SetFoalAcquisition(foal, kDealAcquisition);
    // The foal keeps the price of its latest dealing, here what the buyer paid.
    SetFoalPurchasePrice(foal, p);
    LearnFromFoalSold(foal);
}

uint32_t YoungHorsePurchaseRefusal(uint32_t foal, uint32_t farm, uint32_t p)
{
    const uint32_t age = GetFoalAge(foal);
    // Yearlings are not sold in April, whatever the money or the farm's score.
    if (age == 1 && GetCurrentMonth() == kApril) return msg::kBuyYoungTooEarly;
    if (GetMoney() < p) return msg::kBuyYoungNoMoney;
    // Every foal slot taken refuses as well: the horse would have no slot to go to.
    if (CountPlayerFoalsOfAge(age) >= kYoungHorsesPerAge || !HasFreeFoalSlot()) return msg::kBuyYoungTooMany;
    const uint32_t owner = GetFoalOwner(foal);
    // A horse with any owner stops here, so the farm's score decides for unowned horses alone.
    // Money and room come earlier and are the refusal heard first.
    if (owner < kOwnerNone) return owner == kSaleOwner ? msg::kBuyYoungForSale : msg::kBuyYoungOwned;
    if (!AcceptsDeal(DealAcceptanceScore(farm), p, 1)) return msg::kBuyYoungRefused;
    return 0;
}

int BuyYoungHorse(uint32_t foal)
{
    if (foal >= kFoalNone || IsPlayerYoungHorse(foal)) return 0;
    const bool chosen = IsValidFarm(g_HomeScreen.SelectedFarm);
    const uint32_t farm = DealingFarm(GetFoalFarm(foal));
    g_MessageEngine.SetFoalSubject(foal, 0);
    g_MessageEngine.SetFarmSubject(farm, 0);
    g_MessageEngine.SetNumber(GetFoalAge(foal), 1);
    const PersonId seller = ManagerOf(farm);
    DealTalk talk(seller);
    if (!chosen) talk.Say(msg::kBuyYoungNoFarmChosen);
    LiftZeroRating(farm);
    // The age was set as number 1 above and the price becomes number 0, both before the refusal or
    // the offer is spoken.
    const uint32_t p = GetFoalPrice(foal, 1, kPlayerOwner);
    g_MessageEngine.SetNumber(p, 0);
    if (!AgreePurchase(talk, seller, YoungHorsePurchaseRefusal(foal, farm, p), p,
                       {msg::kBuyYoungOffer, msg::kBuyYoungAsk, msg::kBuyYoungTightAsk, msg::kBuyYoungCancelled,
                        msg::kBuyYoungAgreed, msg::kBuyYoungThanks}))
        return 0;
    ConcludeYoungHorsePurchase(foal, farm, p);
    return 1;
}

void ConcludeYoungHorsePurchase(uint32_t foal, uint32_t farm, uint32_t p)
{
    // Relies on a free slot, which YoungHorsePurchaseRefusal has made sure of.
    AcquireFoalSlot(foal);
    SetFoalOwner(foal, kPlayerOwner);
    SpendMoney(p);
    SetFoalFarm(foal, kPlayerFarm);
    AddMonthlyYoungHorsePurchases(p);
    SetFoalAcquisition(foal, kDealAcquisition);
    SetFoalPurchasePrice(foal, p);
    RaiseSellerRating(farm, p);
    LearnFromFoalBought(foal);
    UpdatePlayerFoalAgePreference(foal);
}
