/*
 * Carries out the stud part of the year change: report lists, purchases of offered horses, and
 * sales of the excess. An offered horse waits at kOfferFarm; the offer functions first move the
 * chosen ones to kPlayerFarm, then a last pass charges for those and places the others at computer
 * farms. The farm number is thus the only record of the decision between the two passes. In the
 * dialogs the list callbacks share a running tally through g_Marks, and the result is read from
 * g_ListMarks. Purchases may exceed the capacity, so thinning has to come after them.
 */
#include "year_end/player_stud.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "framework/random.h"
#include "game/home_screen.h"
#include "screens/lists/list_screens.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/multi_select.h"
#include "ui/person_ids.h"
#include "year_end/sire_line_branches.h"
#include "year_end/sire_line_tree_edit.h"
#include "year_end/horse_report_lists.h"

namespace {

constexpr uint32_t kTalkStudLists = 2, kTalkFeeList = 3, kTalkBuying = 5, kTalkThinning = 6;
constexpr int32_t kMarkMode = 8;
// The valuation lists: the stallions' in mode 2, the broodmares' in mode 1.
constexpr int32_t kStallionValuationList = 2, kMareValuationList = 1;
// Equal to kMarkMode but meant for another word: this bit goes into ListSetup::flags, while
// kMarkMode is the flags argument of the browse call.
constexpr int32_t kKeepMarks = 8;
constexpr uint32_t kGreyOwner = 13;
// With this many stallions at farms in Japan, none is imported.
constexpr uint32_t kDomesticStallionLimit = 180;
// A foreign region with fewer stallions than this gives none up, which keeps a small region from
// being drained.
constexpr uint32_t kImportPoolMin = 40;

bool IsGreyCoat(uint32_t coat) { return coat >= 6 && coat <= 9; }
// The range test must stay first, because a farm number of kFarmNone has no slot to look up.
bool IsFarmInJapan(uint32_t f) { return f < kFarmNone && !IsFarmSlotFree(f) && GetFarmLocation(f) <= 6; }
int32_t MareShare(uint32_t mare) { return int32_t(GetSireLineShare(0, GetBroodmareSireLine(mare))); }
int32_t StallionShare(uint32_t s) { return int32_t(GetSireLineShare(0, GetStallionSireLine(s))); }

void RedrawMoney()
{
    if (!IsAutoAdvanceActive()) g_HomeScreen.RedrawMoneyBar();
}

// A stable order by key, highest first (descending) or lowest first.
template <typename Key>
void SortIds(std::vector<uint16_t>& ids, Key&& key, bool descending)
{
    // Each key is computed once, before the sort, so the comparisons work on fixed values however
    // costly the key function is.
    std::vector<std::pair<uint32_t, uint16_t>> keyed;
    for (uint16_t id : ids) keyed.push_back({key(id), id});
    // Both comparisons are strict, so ids with equal keys keep their list order in either
    // direction.
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        return descending ? a.first > b.first : a.first < b.first;
    });
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
}

// ---- What the player marks in an offer list -------------------------------------------------------------

struct OfferMarks {
    // Gives the price used for the money check; it must return the same value when a row is marked
    // and unmarked, or the sum drifts.
    uint32_t (*value)(uint32_t id);
    uint32_t freeAtStart;  // capacity less the player's horses when the list opened
    uint32_t roomAsk;      // asked while there is room; and when there is none
    uint32_t noRoomAsk;
    // The tally of the rows marked now, kept by CanMarkOfferRow and UnmarkOfferRow.
    uint32_t count = 0, sum = 0;
};
// The list callbacks receive only an id, so they reach the tally through this pointer. It is set
// only while ChooseOffered has its list open and points at that function's own copy.
OfferMarks* g_Marks = nullptr;

uint32_t MareOfferValue(uint32_t mare) { return GetBroodmareDisplayValue(mare); }
uint32_t StallionOfferValue(uint32_t s) { return ComputeStallionValuation(s); }

// Called by the list before a row is marked; 1 allows the mark and adds it to the tally, 0 refuses
// it. Money is a hard limit, but lack of room only changes the question asked.
int32_t CanMarkOfferRow(uint32_t id)
{
    OfferMarks& m = *g_Marks;
    const uint32_t value = m.value(id);
    g_MessageEngine.SetNumber(value, 0);
    if (!CanMarkOffer(GetMoney(), m.sum, value)) {
        g_MessageWindow.Say(GetMessageText(msg::kStudOfferTooLittleMoney), 1, 1);
        return 0;
    }
    // Stops at 0 rather than wrapping: with room for 2 and 2 rows marked, left is 0 and a third
    // mark asks noRoomAsk, which the player may still accept.
    const uint32_t left = m.freeAtStart > m.count ? m.freeAtStart - m.count : 0;
    g_MessageEngine.SetNumber(left, 1);
    if (!g_MessageWindow.Ask(GetMessageText(left > 0 ? m.roomAsk : m.noRoomAsk), kYesNoStyle, 1)) return 0;
    ++m.count;
    m.sum += value;
    return 1;
}

// The reverse of CanMarkOfferRow. The subtraction is capped at the sum, so the unsigned total
// cannot wrap below 0.
void UnmarkOfferRow(uint32_t id)
{
    OfferMarks& m = *g_Marks;
    if (m.count == 0) return;
    --m.count;
    m.sum -= std::min(m.sum, m.value(id));
}

// The player marks horses of the list until a purchase or none is confirmed; the ids marked.
template <typename Browse>
std::vector<uint16_t> ChooseOffered(std::vector<uint16_t> ids, uint16_t none, OfferMarks marks, Browse browse)
{
    const PersonId speaker = GetSelectedSpecialPersonId();
    // The list needs an end marker, so from here on ids is one longer than the number of horses;
    // the mark limit and the final loop both leave that last element out.
    ids.push_back(none);
    g_Marks = &marks;
    ListSetup setup;
    setup.maximumMarks = uint32_t(ids.size() - 1);
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    for (;;) {
        const int32_t marked = browse(ids.data(), kMarkMode, setup);
        // From the second round on, the list keeps the earlier marks. The tally is not reset
        // between rounds either, so the two stay in step after the player answers no.
        setup.flags |= kKeepMarks;
        // Both the list's result and the callbacks' tally must show a mark before a purchase is
        // proposed; otherwise the question is whether to buy nothing.
        if (marked > 0 && marks.count > 0) {
            g_MessageEngine.SetNumber(marks.sum, 0);
            if (g_MessageWindow.Ask(GetMessageText(msg::kStudOfferBuyAsk), kYesNoStyle, 1)) {
                g_MessageWindow.Say(GetMessageText(msg::kStudOfferBought), 1, 1);
                break;
            }
        } else if (g_MessageWindow.Ask(GetMessageText(msg::kStudOfferBuyNoneAsk), kYesNoStyle, 1)) {
            // Rows may still be marked in g_ListMarks; a count of 0 makes the code below ignore
            // them and return an empty choice.
            marks.count = 0;
            break;
        }
    }
    g_MessageWindow.Close();
    g_Marks = nullptr;
    std::vector<uint16_t> chosen;
    // Marks are stored by row, so row k matches ids[k]. The loop stops before the end marker and
    // within the size of g_ListMarks.
    if (marks.count > 0)
        for (size_t k = 0; k + 1 < ids.size() && k < kListMarkCount; ++k)
            if (g_ListMarks[k]) chosen.push_back(ids[k]);
    return chosen;
}

void SayAsManager(uint32_t message)
{
    const PersonId manager = GetPlayerFarmManagerPersonId();
    g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
    g_MessageWindow.SayAs(manager, GetMessageText(message), 1, 1);
    g_MessageWindow.Close();
}

// The score of a farm for an offered horse; the best farm of the passing ones takes it.
struct OfferedHorse {
    // For a stallion, price is the stud fee and quality the reputation; a mare brings her price
    // value and quality. The initialisers are positional, so this order matters.
    uint32_t price, quality, stamina, speed, share, coat;
    bool mare;
};

// A weighted sum of the horse's figures using the farm owner's preferences, plus a random part
// that grows with the farm's scale. Calling it twice for one farm can give different scores.
uint64_t ScoreFarm(uint32_t f, const OfferedHorse& h)
{
    const uint32_t o = GetFarmOwner(f);
    uint32_t ts, tq, tl, w;
    if (o < kOwnerNone) {
        // The added 1 keeps a preference of 0 from wiping out its term; weights without an owner
        // are drawn from 1 to 3 instead.
        ts = (h.mare ? GetOwnerPrefDamStaminaType(o) : GetOwnerPrefSireStaminaType(o)) + 1;
        tq = (h.mare ? GetOwnerPrefDamQualityWeight(o) : GetOwnerPrefSireFeeWeight(o)) + 1;
        tl = (h.mare ? GetOwnerPrefDamLineWeight(o) : GetOwnerPrefSireLineWeight(o)) + 1;
        w = h.mare ? GetOwnerPrefWeight3(o) : GetOwnerPrefWeight4(o);
    } else {
        ts = 1 + RandomBelow(3);
        tq = 1 + RandomBelow(3);
        tl = 1 + RandomBelow(3);
        w = RandomBelow(3);
    }
    const uint32_t level = GetFarmManagerPedigreeLevel(GetFarmManager(f));
    // The quality is a divisor below, so 0 is raised to 1.
    const uint32_t q = std::max<uint32_t>(1, h.quality);
    // A rare sire line earns more: share 20 with tl 2 adds 2 * 30 * 2 = 120, and a share of 50 or
    // more adds nothing. The speed factor is an integer division: level 3 gives 30 / 20 = 1 at
    // quality 20 but 0 at quality 40, where speed no longer counts. The final 51 keeps the sum
    // above 0.
    uint64_t score = uint64_t(h.price) * tq + uint64_t(tl) * (h.share < 50 ? 50 - h.share : 0) * 2 +
                     uint64_t(ts) * h.stamina + uint64_t(h.speed) * (level * 10 / q) +
                     RandomBelow(GetFarmScale(f) * 10 + 10) + w + 51;
    // This owner's farm favours grey mares by 500 and rejects others: BestFarm accepts only scores
    // above 0. Stallions are not affected.
    if (h.mare && o == kGreyOwner) score = IsGreyCoat(h.coat) ? score + 500 : 0;
    return score;
}

// Scores each farm in Japan that is not the player's and satisfies passes, once each because the
// score is partly random. Returns kFarmNone when no farm passes or all score 0, so callers need a
// fallback.
template <typename Passes>
uint32_t BestFarm(const OfferedHorse& h, Passes&& passes)
{
    uint32_t best = kFarmNone;
    uint64_t bestScore = 0;
    for (uint32_t f = 0; f < kOfferFarm; ++f) {
        if (!IsFarmInJapan(f) || IsPlayerFarm(f) || !passes(f)) continue;
        const uint64_t score = ScoreFarm(f, h);
        if (score > bestScore) best = f, bestScore = score;  // the first of the highest: a stable sort's first
    }
    return best;
}

// ---- Selling the player's excess -------------------------------------------------------------------------

// The general lists, each row browsed into the horse's window.
int32_t BrowseMaresToThin(uint16_t* ids, int32_t flags, ListSetup& setup)
{
    return BrowseBroodmareList(ids, flags, setup, 0, nullptr, nullptr, nullptr);
}
int32_t BrowseStallionsToThin(uint16_t* ids, int32_t flags, ListSetup& setup)
{
    return BrowseStallionList(ids, flags, setup, 0, nullptr, nullptr, nullptr);
}

// What differs between thinning mares and stallions, so that Thin and ChooseToThin serve both. The
// sell function moves the horse, books the money and writes the price through its pointer.
struct ThinKind {
    uint32_t (*list)(uint16_t*);
    uint32_t capacity;
    uint32_t (*appraise)(uint32_t id);
    uint32_t countMsg, missingMsg, askMsg;
    uint16_t none;
    int32_t (*browse)(uint16_t* ids, int32_t browseFlags, ListSetup& setup);
    void (*sell)(uint32_t id, uint32_t* price);
};

// Returns the horses to sell. The rule takes exactly the excess, while the player must mark at
// least that many and may mark more. The excess must not be larger than the number of ids.
std::vector<uint16_t> ChooseToThin(const ThinKind& kind, std::vector<uint16_t> ids, uint32_t excess)
{
    if (IsAutoAdvanceActive()) {
        // Lowest appraisal first, so the resize keeps the least valued: 13 horses for a capacity
        // of 10 leave the first 3 for sale.
        SortIds(ids, kind.appraise, false);
        ids.resize(excess);
        return ids;
    }
    SetAnnualEventContext(kTalkThinning);
    const PersonId manager = GetPlayerFarmManagerPersonId();
    g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
    g_MessageEngine.SetNumber(excess, 0);
    g_MessageWindow.SayAs(manager, GetMessageText(kind.countMsg), 1, 1);
    // Only this copy gets the end marker; ids stays free of it so that its size remains the number
    // of horses.
    std::vector<uint16_t> rows = ids;
    rows.push_back(kind.none);
    ListSetup setup;
    setup.maximumMarks = uint32_t(ids.size());
    std::vector<uint16_t> chosen;
    for (;;) {
        const int32_t marked = kind.browse(rows.data(), kMarkMode, setup);
        setup.flags |= kKeepMarks;
        // The marks are read afresh each round, so a horse unmarked since the last round must not
        // linger here.
        chosen.clear();
        if (marked > 0)
            for (size_t k = 0; k < ids.size() && k < kListMarkCount; ++k)
                if (g_ListMarks[k]) chosen.push_back(ids[k]);
        // There is no way out with too few: with an excess of 3 and 1 marked, the message says 2
        // are missing and the list reopens with its marks kept.
        if (chosen.size() < excess) {
            g_MessageEngine.SetNumber(uint32_t(excess - chosen.size()), 0);
            g_MessageWindow.Say(GetMessageText(kind.missingMsg), 1, 1);
            continue;
        }
        g_MessageEngine.SetNumber(uint32_t(chosen.size()), 0);
        if (g_MessageWindow.Ask(GetMessageText(kind.askMsg), kYesNoStyle, 1)) break;
    }
    g_MessageWindow.Close();
    return chosen;
}

uint32_t AppraiseMareForPlayer(uint32_t m) { return AppraiseBroodmare(kPlayerOwner, m, MareShare(m)); }
uint32_t AppraiseStallionForPlayer(uint32_t s) { return AppraiseStallion(kPlayerOwner, s, StallionShare(s)); }

// Half the deal price, rounded down to a full hundred, with 100 as the least. Dividing first does
// the rounding: 1950 / 200 = 9 gives 900, and 150 gives 0, raised to 100.
uint32_t SellingPrice(uint32_t dealPrice) { return std::max<uint32_t>(100, dealPrice / 200 * 100); }

// A horse the stud has no room for, sold to a farm of the world at the year change (not the
// private dealing of the horse commands, which asks and haggles).
void SellThinnedMare(uint32_t mare, uint32_t* price)
{
    *price = SellingPrice(GetBroodmareDealPrice(mare, 0, kPlayerOwner));
    const uint32_t farm = ChooseFarmForBroodmare(mare);
    SetBroodmareFarm(mare, farm);
    AddFarmRating(farm, 1);
    SetBroodmareYearsWithOwner(mare, 0);
    AddMoney(*price);
    AddMonthlyMareSales(*price);
    // In automatic advance a rule picked the horse, so there is no choice of the player's to learn
    // from.
    if (!IsAutoAdvanceActive()) LearnFromBroodmareSold(mare);
    RedrawMoney();
}

void SellThinnedStallion(uint32_t s, uint32_t* price)
{
    *price = SellingPrice(GetStallionDealPrice(s, kPlayerOwner));
    const uint32_t farm = ChooseFarmForStallion();
    SetStallionFarm(s, farm);
    AddFarmRating(farm, 1);
    SetStallionLocalStudYears(s, 0);
    AddMoney(*price);
    AddMonthlyStallionSales(*price);
    if (!IsAutoAdvanceActive()) LearnFromStallionSold(s);
    RedrawMoney();
}

// The player's horses of the kind beyond its capacity, chosen and sold; the ids and prices.
void Thin(const ThinKind& kind, bool chooseNone, void (*report)(const uint16_t*, const uint32_t*))
{
    // One buffer serves both kinds, so kBroodmareCount must not be smaller than kStallionCount.
    uint16_t list[kBroodmareCount + 1];
    const uint32_t n = kind.list(list);
    // Also guards the unsigned subtraction below, which would wrap for a farm under its capacity.
    if (n <= kind.capacity) return;
    std::vector<uint16_t> ids(list, list + n);
    std::vector<uint16_t> sold = chooseNone ? ids : ChooseToThin(kind, ids, n - kind.capacity);
    // Prices run parallel to the sold ids by index. The end marker is added to the ids only after
    // the sales, so it is never sold and has no price.
    std::vector<uint32_t> prices(sold.size());
    for (size_t k = 0; k < sold.size(); ++k) kind.sell(sold[k], &prices[k]);
    if (IsAutoAdvanceActive()) return;
    sold.push_back(kind.none);
    report(sold.data(), prices.data());
}

}  // namespace

bool CanMarkOffer(uint32_t money, uint32_t sum, uint32_t value)
{
    // The sum is taken in 64 bits because three 32-bit numbers could wrap. With 10000 in hand and
    // 4000 marked, a value of 3000 passes exactly (4000 + 3000 + 3000), and 3001 is refused.
    return uint64_t(money) >= uint64_t(sum) + value + kOfferMoneyFloor;
}

// ---- Step 15 ------------------------------------------------------------------------------------------

void ShowYearEndStudLists()
{
    // The reports pick horses by status 2, which the loops further down turn into 1, so they must
    // come first. Those loops also run in automatic advance.
    if (!IsAutoAdvanceActive()) {
        std::vector<uint16_t> list;
        // Skips an empty list, otherwise ends it, shows it and clears it, so that one vector can
        // be refilled for each report.
        auto show = [&](uint16_t none, auto screen) {
            if (list.empty()) return;
            list.push_back(none);
            screen(list.data());
            list.clear();
        };
        SetAnnualEventContext(kTalkStudLists);
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s) && IsStallionDomestic(s) && GetStallionStudStatus(s) == 2) list.push_back(uint16_t(s));
        show(kStallionNone, StallionFeeList::Run);
        for (uint32_t m = 0; m < kBroodmareCount; ++m)
            if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == kPlayerFarm && GetBroodmareRetirement(m) == 2)
                list.push_back(uint16_t(m));
        show(kBroodmareNone, MareGradeList::Run);
        for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
            if (!IsRaceHorseSlotFree(h) && IsPlayerHorse(h) && GetRaceHorseRetireState(h) != 0) list.push_back(uint16_t(h));
        show(kRaceHorseNone, RetirementList::Run);
        SetAnnualEventContext(kTalkFeeList);
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s) && IsStallionDomestic(s) && !IsStallionRetiredFromStud(s) && GetStallionStudYears(s) == 0)
                list.push_back(uint16_t(s));
        show(kStallionNone, [](const uint16_t* ids) { StallionFarmFeeList::Run(ids, 0); });
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareRetirement(m) == 2) SetBroodmareRetirement(m, 1);
    // The tables are held for the loop below and released after it; an early return in between
    // would have to free them too.
    BuildBranchTables();
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s) || GetStallionStudStatus(s) != 2) continue;
        SetStallionStudStatus(s, 1);
        const uint32_t p = GetStallionPedigree(s);
        const uint32_t sire = GetPedigreeSire(p);
        // A branch lasts only while the sire belongs to one. The test for a missing sire comes
        // first so that kPedigreeNone is never used as an index.
        if (GetPedigreeBranch(p) != 0 && (sire >= kPedigreeNone || GetPedigreeBranch(sire) == 0)) ResetBranchFrom(p);
    }
    FreeBranchTables();
}

// ---- Step 20 ------------------------------------------------------------------------------------------

uint32_t PlaceOfferedMare(uint32_t mare)
{
    const OfferedHorse h{GetBroodmarePriceValue(mare), GetBroodmareQuality(mare), GetBroodmareStamina(mare),
                         GetBroodmareSpeed(mare),      uint32_t(MareShare(mare)),   GetBroodmareCoatColour(mare), true};
    uint32_t farm = BestFarm(h, [](uint32_t f) { return GetFarmSuffixKind(f) == 1 || GetFarmSuffixKind(f) == 2; });
    // Every farm scored 0 (only owner 13's farm for a mare not grey): the usual choice of a farm.
    if (farm == kFarmNone) farm = ChooseFarmForBroodmare(mare);
    // No breeding farm at all: the first farm in Japan that may keep her.
    for (uint32_t f = 0; f < kOfferFarm && farm >= kFarmNone; ++f)
        if (IsFarmInJapan(f) && !IsPlayerFarm(f) && (f != GetOwnerFarm(kGreyOwner) || IsGreyCoat(h.coat))) farm = f;
    SetBroodmareFarm(mare, farm);
    return farm;
}

// Collects the mares waiting at the holding farm, lets the rule or the player move some to the
// player's farm, then settles each by where she stands. Money is taken only in that last pass.
void OfferBroodmaresToPlayer()
{
    std::vector<uint16_t> mares;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == kOfferFarm) mares.push_back(uint16_t(m));
    if (mares.empty()) return;
    uint32_t lowest = UINT32_MAX;
    for (uint16_t m : mares) {
        SetBroodmareYearsWithOwner(m, 0);
        SetPedigreeForeignName(GetBroodmarePedigree(m), 0);
        lowest = std::min(lowest, GetBroodmareDisplayValue(m));
    }
    bool offered = false;
    // The player must afford at least the cheapest mare and keep the floor: a lowest value of 2000
    // needs 5000. Otherwise no offer is made and all go to other farms.
    if (GetOwnerFame(kPlayerOwner) >= 3000 && uint64_t(GetMoney()) >= uint64_t(lowest) + kOfferMoneyFloor) {
        const uint32_t capacity = GetPlayerMareCapacity(), held = CountPlayerBroodmares();
        if (IsAutoAdvanceActive()) {
            // Above the capacity already, the learned number alone limits (the thinning follows).
            uint32_t n = GetPlayerBroodmarePurchaseCount();
            if (held <= capacity) n = std::min(n, capacity - held);
            std::vector<uint16_t> order = mares;
            SortIds(order, AppraiseMareForPlayer, true);
            uint32_t spent = 0;
            for (uint16_t m : order) {
                // The order is descending, so after the first appraisal of 0 the remaining ones
                // are 0 as well.
                if (n == 0 || AppraiseMareForPlayer(m) == 0) break;
                const uint32_t value = GetBroodmareDisplayValue(m);
                // Nothing has been charged yet, so spent stands for the purchases already chosen.
                // With 20000 in hand, a reserve of 12000 and 5000 spent, a mare of 4000 is passed
                // over, but a later one of 3000 still fits; hence continue, not break.
                if (uint64_t(GetMoney()) < uint64_t(GetPlayerFundsReserve()) + spent + value) continue;
                SetBroodmareFarm(m, kPlayerFarm);
                spent += value;
                --n;
            }
        } else {
            SayAsManager(msg::kStudMaresOffered);
            SetAnnualEventContext(kTalkBuying);
            OfferMarks marks{MareOfferValue, capacity > held ? capacity - held : 0, msg::kStudOfferRoomAsk,
                             msg::kStudOfferMareNoRoomAsk};
            for (uint16_t m : ChooseOffered(mares, kBroodmareNone, marks,
                                            [](uint16_t* ids, int32_t flags, ListSetup& setup) {
                                                return BrowseBroodmareList(ids, flags, setup, kMareValuationList,
                                                                           nullptr, CanMarkOfferRow, UnmarkOfferRow);
                                            }))
                SetBroodmareFarm(m, kPlayerFarm);
            offered = true;
        }
    }
    // Walks the list taken at the start, so mares the player owned before are not charged again.
    bool bought = false;
    for (uint16_t m : mares) {
        if (GetBroodmareFarm(m) == kOfferFarm) {
            PlaceOfferedMare(m);
        } else if (GetBroodmareFarm(m) == kPlayerFarm) {
            const uint32_t price = GetBroodmareDisplayValue(m);
            SubMoney(price);
            AddMonthlyMarePurchases(price);
            if (!IsAutoAdvanceActive()) {
                LearnFromBroodmareBought(m);
                AddPlayerPreference(3, int32_t(2 + RandomBelow(2)));
            }
            RedrawMoney();
            bought = true;
        }
    }
    // Turning down a whole offer lowers the preference by 2 or 3, as much as one purchase raises
    // it. In automatic advance offered stays false, so nothing is lost.
    if (offered && !bought) AddPlayerPreference(3, -int32_t(2 + RandomBelow(2)));
}

// ---- Step 21 ------------------------------------------------------------------------------------------

uint32_t SelectImportStallion(uint16_t* out)
{
    std::vector<uint16_t> domestic, american, european;
    uint32_t n = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s) || IsStallionRetiredFromStud(s)) continue;
        const uint32_t farm = GetStallionFarm(s);
        // A stallion left waiting at the holding farm, or without a farm, is offered again.
        if (farm >= kFarmNone || farm == kOfferFarm) {
            out[n++] = uint16_t(s);
            continue;
        }
        const uint32_t location = GetFarmLocation(farm);
        // Locations up to 6 are in Japan, 7 fills the american pool and 8 to 10 the european one;
        // a higher location joins no pool.
        if (location <= 6) domestic.push_back(uint16_t(s));
        else if (location == 7) american.push_back(uint16_t(s));
        else if (location <= 10) european.push_back(uint16_t(s));
    }
    // At most one stallion is added, and only when fewer than two are already waiting.
    if (n < 2 && domestic.size() < kDomesticStallionLimit) {
        std::vector<uint16_t> candidates;
        for (const auto* pool : {&american, &european}) {
            if (pool->size() < kImportPoolMin) continue;
            for (uint16_t s : *pool)
                if (GetStallionStudFee(s) < 2000 && GetStallionAge(s) <= 15) candidates.push_back(s);
        }
        const uint32_t c = uint32_t(candidates.size());
        // Mixes the candidates by c swaps of random positions, so the first suitable one is not
        // always the lowest slot. With no candidates the loop body never runs and RandomBelow(0)
        // is not called.
        for (uint32_t k = 0; k < c; ++k) std::swap(candidates[RandomBelow(c)], candidates[RandomBelow(c)]);
        for (uint16_t s : candidates) {
            const uint32_t line = GetStallionSireLine(s), age = GetStallionAge(s);
            const auto& region = GetFarmLocation(GetStallionFarm(s)) == 7 ? american : european;
            // The line must live on abroad: a candidate aged 12 can leave only if a stallion of
            // his line aged 11 or less stays in the same region. One of equal age does not count.
            const bool younger = std::any_of(region.begin(), region.end(), [&](uint16_t o) {
                return o != s && GetStallionSireLine(o) == line && GetStallionAge(o) < age;
            });
            const auto sameLine = std::count_if(domestic.begin(), domestic.end(), [&](uint16_t o) { return GetStallionSireLine(o) == line; });
            if (!younger || sameLine >= 6) continue;
            // Moving him to the holding farm puts him on the same footing as the stallions already
            // waiting.
            SetStallionFarm(s, kOfferFarm);
            out[n++] = s;
            break;
        }
    }
    // Each stallion enters at most once, since the waiting ones were kept out of the pools; out
    // therefore needs kStallionCount + 1 elements with the end marker.
    out[n] = kStallionNone;
    return n;
}

uint32_t PlaceOfferedStallion(uint32_t s)
{
    const OfferedHorse h{GetStallionStudFee(s), GetStallionReputation(s), GetStallionStamina(s),
                         GetStallionSpeed(s),   uint32_t(StallionShare(s)), GetStallionCoatColour(s), false};
    uint32_t farm = BestFarm(h, [](uint32_t f) { return GetFarmStallionBarnLevel(f) > 0; });
    // A stallion's score is never 0, so kFarmNone here means that no eligible farm has a stallion
    // barn.
    if (farm == kFarmNone) farm = ChooseFarmForStallion();
    for (uint32_t f = 0; f < kOfferFarm && farm >= kFarmNone; ++f)
        if (IsFarmInJapan(f) && !IsPlayerFarm(f)) farm = f;
    SetStallionFarm(s, farm);
    return farm;
}

void OfferStallionsToPlayer()
{
    // Kept unchanged, with its end marker, for the fee list at the end; the working copies are
    // made from it.
    uint16_t list[kStallionCount + 1];
    const uint32_t count = SelectImportStallion(list);
    if (count == 0) return;
    std::vector<uint16_t> offeredIds(list, list + count);
    uint32_t lowest = UINT32_MAX;
    for (uint16_t s : offeredIds) {
        SetStallionLocalStudYears(s, 0);
        ClearStallionRankHistory(s);
        SetStallionRankingEarnings(s, 0);
        SetStallionRemarkId(s, 0xFFFF);
        SetPedigreeForeignName(GetStallionPedigree(s), 0);
        RenameTreeNode(GetStallionPedigree(s));
        lowest = std::min(lowest, ComputeStallionValuation(s));
    }
    bool offered = false;
    const uint32_t capacity = GetPlayerStallionCapacity();
    // Any one of these rules out an offer: too little fame, too little money for the cheapest
    // stallion plus the floor, or no barn. Unlike with the mares, the manager then says so.
    if (GetOwnerFame(kPlayerOwner) < 5000 || uint64_t(GetMoney()) < uint64_t(lowest) + kOfferMoneyFloor ||
        GetFarmStallionBarnLevel(kPlayerFarm) == 0) {
        if (!IsAutoAdvanceActive()) SayAsManager(msg::kStudStallionNoOffer);
    } else if (IsAutoAdvanceActive()) {
        uint16_t held[kStallionCount + 1];
        const uint32_t have = ListPlayerStallions(held);
        if (have != capacity) {
            uint32_t n = have < capacity ? capacity - have : UINT32_MAX;
            std::vector<uint16_t> order = offeredIds;
            SortIds(order, AppraiseStallionForPlayer, true);
            uint32_t spent = 0;
            for (uint16_t s : order) {
                if (n == 0 || AppraiseStallionForPlayer(s) == 0) break;
                const uint32_t value = ComputeStallionValuation(s);
                if (uint64_t(GetMoney()) < uint64_t(GetPlayerFundsReserve()) + spent + value) continue;
                SetStallionFarm(s, kPlayerFarm);
                spent += value;
                --n;
            }
        }
    } else {
        SayAsManager(msg::kStudStallionOffered);
        SetAnnualEventContext(kTalkBuying);
        uint16_t held[kStallionCount + 1];
        const uint32_t have = ListPlayerStallions(held);
        OfferMarks marks{StallionOfferValue, capacity > have ? capacity - have : 0, msg::kStudOfferRoomAsk,
                         msg::kStudOfferStallionNoRoomAsk};
        for (uint16_t s : ChooseOffered(offeredIds, kStallionNone, marks,
                                        [](uint16_t* ids, int32_t flags, ListSetup& setup) {
                                            return BrowseStallionList(ids, flags, setup, kStallionValuationList,
                                                                      nullptr, CanMarkOfferRow, UnmarkOfferRow);
                                        }))
            SetStallionFarm(s, kPlayerFarm);
        offered = true;
    }
    // The two flags differ: bought spares the player the loss of preference, while allBought
    // suppresses the fee list when no stallion went to another farm.
    bool bought = false, allBought = true;
    for (uint16_t s : offeredIds) {
        if (GetStallionFarm(s) == kPlayerFarm) {
            const uint32_t price = ComputeStallionValuation(s);
            SubMoney(price);
            AddMonthlyStallionPurchases(price);
            if (!IsAutoAdvanceActive()) {
                LearnFromStallionChosen(s);
                AddPlayerPreference(4, int32_t(2 + RandomBelow(2)));
            }
            RedrawMoney();
            bought = true;
        } else {
            PlaceOfferedStallion(s);
            allBought = false;
        }
    }
    if (IsAutoAdvanceActive()) return;
    if (offered && !bought) AddPlayerPreference(4, -int32_t(2 + RandomBelow(2)));
    // Shows the whole offer, including stallions the player bought, as long as at least one was
    // placed elsewhere.
    if (!allBought) StallionFarmFeeList::Run(list, 1);
}

// ---- Steps 22 and 23 ------------------------------------------------------------------------------------

void ThinPlayerMares()
{
    // The fields are filled by position, so a change to the order of ThinKind must be repeated
    // here and for the stallions.
    const ThinKind kind{ListPlayerBroodmares,        GetPlayerMareCapacity(), AppraiseMareForPlayer,
                        msg::kStudThinMaresCount,    msg::kStudThinMaresMissing, msg::kStudThinMaresAsk,
                        kBroodmareNone,              BrowseMaresToThin,       SellThinnedMare};
    // The lambda supplies the extra argument of Run; it must stay without captures to convert to
    // the plain function pointer that Thin takes.
    Thin(kind, false, [](const uint16_t* mares, const uint32_t* prices) { SoldMareList::Run(mares, prices, 1); });
}

void ThinPlayerStallions()
{
    // With a capacity of 0 automatic advance sells every stallion too, because the excess then
    // equals their number.
    const uint32_t capacity = GetPlayerStallionCapacity();
    const ThinKind kind{ListPlayerStallions,            capacity,   AppraiseStallionForPlayer,
                        msg::kStudThinStallionsCount,   msg::kStudThinStallionsMissing, msg::kStudThinStallionsAsk,
                        kStallionNone,                  BrowseStallionsToThin, SellThinnedStallion};
    // Without a stallion barn there is nothing to choose: every stallion goes.
    Thin(kind, capacity == 0 && !IsAutoAdvanceActive(), SoldStallionList::Run);
}
