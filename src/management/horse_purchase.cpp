/*
 * Handles the player's purchase of a young horse from another owner, as a conversation in the
 * message window. BuyYoungHorseFromOwner leads it: the seller's willingness comes first, then
 * money, room, market share and regard, then two questions to the player. The other functions
 * supply these tests or, at the end, the news entry. Nothing is booked until the second yes, so a
 * refusal at any point returns 0 and leaves money and horse as they were.
 */
#include "management/horse_purchase.h"

#include <algorithm>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
#include "database/chronology.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kDomesticFoals = 1u << 31;
constexpr uint32_t kMostHeldOfAnAge = 20;
constexpr uint32_t kMoneyReserve = 3000;
constexpr uint32_t kFromOwnerAcquisition = 2;

// Price limits and the regard each needs below it; from the last limit on, 3000.
constexpr uint32_t kPriceLimits[5] = {5000, 10000, 20000, 30000, 40000};
// One entry more than the limits: entry k applies once k limits have been reached.
constexpr uint32_t kRegardNeeded[6] = {0, 1200, 1500, 2000, 2500, 3000};

void SayText(MessageId message) { g_MessageWindow.Say(GetMessageText(message), 1, 1); }

}  // namespace

// Ages 0 and 1 share one query flag and all older ones the other.
uint32_t FoalAgeQueryFlag(uint32_t age) { return age <= 1 ? 1u << 26 : 1u << 25; }

// A price equal to a limit already belongs to the next band: 4999 needs 0, 5000 needs 1200, and
// 40000 or more needs 3000.
uint32_t FoalPriceRegardNeeded(uint32_t price)
{
    uint32_t k = 0;
    while (k < 5 && price >= kPriceLimits[k]) ++k;
    return kRegardNeeded[k];
}

// The regard must exceed the need, not just reach it. A price of 12000 needs 1500: friendship 40
// gives 1200, so fame 20000 adds 400 and passes, while fame 15000 adds 300 and fails.
bool IsFoalPriceAcceptable(uint32_t price, uint32_t friendship, uint32_t fame)
{
    return FoalPriceRegardNeeded(price) < fame / 50 + friendship * 30;
}

// Compares 60 percent of the seller's quota for this age with the number of domestic foals of that
// age. Equality counts as above, and the caller then refuses the sale.
bool IsOwnerQuotaAboveMarket(uint32_t seller, uint32_t foal)
{
    const uint32_t age = GetFoalAge(foal);
    std::vector<uint16_t> all(kFoalCount + 1);
    const uint32_t market = ListFoals(kDomesticFoals | FoalAgeQueryFlag(age), all.data());
    return Percent(GetOwnerFoalQuota(seller, age), 60) >= market;
}

// Speaks the refusal itself, so the message window must be open and the caller only has to close
// it. Returns 1 without a word when the owner agrees.
int IsOwnerWillingToSellFoal(uint32_t seller, uint32_t foal)
{
    const uint32_t friendship = GetOwnerFriendship(seller);
    const uint32_t age = GetFoalAge(foal);
    std::vector<uint16_t> ids(kFoalCount + 1);
    const uint32_t n = QueryFoalsOfOwner(kDomesticFoals, seller, nullptr, ids.data());
    std::vector<std::pair<uint32_t, uint16_t>> appraised;
    appraised.reserve(n);
    uint32_t sameAge = 0;
    for (uint32_t i = 0; i < n; ++i) {
        appraised.push_back({AppraiseFoal(seller, ids[i]), ids[i]});
        if (GetFoalAge(ids[i]) == age) ++sameAge;
    }
    if (friendship < 20) {
        SayText(msg::kFoalSaleNoFriendship);
        return 0;
    }
    // With a quota of 10, a seller holding fewer than 8 of this age keeps them all.
    if (sameAge < Percent(GetOwnerFoalQuota(seller, age), 80)) {
        SayText(msg::kFoalSaleTooFew);
        return 0;
    }
    // Highest appraisal first; equal ones keep the list's order.
    std::stable_sort(appraised.begin(), appraised.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Counts the horses of the same age ranked above this one; the other ages are passed over.
    uint32_t before = 0;
    for (const auto& [score, id] : appraised) {
        if (id == foal) break;
        if (GetFoalAge(id) == age) ++before;
    }
    // The best of an age is never sold; the lower half always; between, the regard decides.
    if (before == 0) {
        SayText(msg::kFoalSaleBest);
        return 0;
    }
    if (before > Percent(n, 50)) return 1;
    if (before < Percent(n, 20)) {
        SayText(msg::kFoalSaleBest);
        return 0;
    }
    // A message of 0 means no objection. With n = 20, places 4 and 5 need friendship 80, 6 and 7
    // need 60, and 8 to 10 need 40; the lines above have settled the rest.
    const MessageId refusal = before < Percent(n, 30)   ? (friendship >= 80 ? 0 : msg::kFoalSaleNeeds80)
                              : before < Percent(n, 40) ? (friendship >= 60 ? 0 : msg::kFoalSaleNeeds60)
                                                        : (friendship >= 40 ? 0 : msg::kFoalSaleNeeds40);
    if (!refusal) return 1;
    SayText(refusal);
    return 0;
}

// Takes the seller as an argument because the foal already belongs to the player when this is
// called. Returns 1 only if news was added.
int NoteFoalPurchase(uint32_t foal, uint32_t seller, uint32_t price)
{
    if (price < kFoalPurchaseNewsPrice) return 0;
    char text[64];
    if (HasOwnerCompanyName(seller)) FormatToBuffer(text, "%s", GetOwnerCompanyName(seller));
    else FormatToBuffer(text, "%s氏", GetOwnerFullName(seller));
    AddFoalPurchaseNews(GetFoalProvisionalName(foal, 0), price, text);
    return 1;
}

int BuyYoungHorseFromOwner(uint32_t foal)
{
    if (foal >= kFoalNone) return 0;
    const uint32_t seller = GetFoalOwner(foal);
    if (seller == kPlayerOwner || seller >= kOwnerNone) return 0;
    const uint32_t friendship = GetOwnerFriendship(seller);
    const uint32_t fame = GetOwnerFame(kPlayerOwner);
    // Read once and used for the tests, the question and the payment, so the player pays the price
    // that was named.
    const uint32_t price = GetFoalPrice(foal, 1, kPlayerOwner);
    g_MessageEngine.SetFoalSubject(foal, 0);
    g_MessageEngine.SetOwnerSubject(seller, 0);
    const PersonId sellerPerson = OwnerToPersonId(seller);
    g_MessageWindow.Open(sellerPerson, nullptr, g_MainWindowHandle);
    if (!IsOwnerWillingToSellFoal(seller, foal)) {
        g_MessageWindow.Close();
        return 0;
    }
    std::vector<uint16_t> held(kFoalCount + 1);
    MessageId refusal = 0;
    // The first reason that applies is the one spoken. This test also ensures that the later
    // SubMoney is covered.
    if (price > GetMoney()) refusal = msg::kFoalBuyNoMoney;
    else if (ListFoalsOfOwner(FoalAgeQueryFlag(GetFoalAge(foal)), kPlayerOwner, held.data()) > kMostHeldOfAnAge)
        refusal = msg::kFoalBuyTooMany;
    // Both ages share the slots: with all of them taken the horse could never be named or sold.
    else if (!HasFreeFoalSlot()) refusal = msg::kFoalBuyTooMany;
    else if (IsOwnerQuotaAboveMarket(seller, foal)) refusal = msg::kFoalSaleQuota;
    else if (!IsFoalPriceAcceptable(price, friendship, fame)) refusal = msg::kFoalSaleRegardTooLow;
    if (refusal) {
        SayText(refusal);
        g_MessageWindow.Close();
        return 0;
    }
    g_MessageEngine.SetNumber(price, 0);
    if (!g_MessageWindow.Ask(GetMessageText(msg::kFoalSalePriceAsk), kYesNoStyle, 1)) {
        g_MessageWindow.Close();
        return 0;
    }
    g_MessageWindow.SetSpeaker(GetSelectedSpecialPersonId());
    // The advice turns cautious when less than 3000 would remain: at a price of 10000, money of
    // 12999 is tight and 13000 is not.
    const MessageId advice = price + kMoneyReserve <= GetMoney() ? msg::kFoalBuyAdvice : msg::kFoalBuyAdviceTight;
    if (!g_MessageWindow.Ask(GetMessageText(advice), kYesNoStyle, 1)) {
        SayText(msg::kFoalBuyDropped);
        g_MessageWindow.Close();
        return 0;
    }
    SayText(msg::kFoalBuyDone);
    g_MessageWindow.SayAs(sellerPerson, GetMessageText(msg::kFoalSaleFarewell), 1, 1);
    // The money, the owner and the horse change together, after the last yes.
    SetFoalOwner(foal, kPlayerOwner);
    SetFoalFarm(foal, kPlayerFarm);
    SubMoney(price);
    AddMonthlyYoungHorsePurchases(price);
    SetFoalAcquisition(foal, kFromOwnerAcquisition);
    SetFoalPurchasePrice(foal, price);
    LearnFromFoalBought(foal);
    UpdatePlayerFoalAgePreference(foal);
    // HasFreeFoalSlot was checked above, before the questions, so that a slot is there to take.
    AcquireFoalSlot(foal);
    NoteFoalPurchase(foal, seller, price);
    g_MessageWindow.Close();
    return 1;
}
