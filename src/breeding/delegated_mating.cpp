/*
 * Finds stallions for the player's open mares and books them when the choice is handed to the farm
 * manager or the secretary. DelegatePlayerMatings checks whether there is anything to do and who
 * decides, then BookDelegatedMatings ranks the stallions once and takes the mares in id order.
 * Each mare goes through a strict chooser, a looser one and finally a random last resort, stopping
 * at the first that yields a stallion. Bookings fill books and spend money, so earlier mares
 * narrow the choice for later ones. The choosers read the stallions' factors through
 * g_MatingWorkspace, which must point to the prepared workspace while they run.
 */
#include "breeding/delegated_mating.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "breeding/mating_assignment.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "framework/random.h"
#include "game/stallion_choice.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

// Delegation does not begin below the first sum; the second must remain, with something over,
// after each single fee.
constexpr uint32_t kLeastMoney = 5000, kMoneyToSpare = 3000;
constexpr uint32_t kMaxMareAge = 16;
constexpr uint32_t kCollected = 5;
constexpr uint32_t kForeignFarmRating = 50;
constexpr uint32_t kInbreedingLimit = 2500, kLooseInbreedingLimit = 5000;
constexpr uint32_t kEmpty = 0, kNotInFoal = 2, kUnconfirmed = 3;
// The domestic, American and European stallions.
constexpr uint32_t kCandidateGroups = 1u << 31 | 1u << 30 | 1u << 29;
const char* const kDelegateMenu[3] = {"牧場長", "秘書", "種付けしない"};

// States 0 and 2 are open, so a mare that failed in May qualifies again in June, while one in foal
// or already booked does not. Age 16 is still accepted, 17 is not.
bool IsEligibleMare(uint32_t m)
{
    if (IsBroodmareSlotFree(m) || !IsBroodmareOnPlayerFarm(m) || IsBroodmareRetired(m)) return false;
    const uint32_t state = GetBroodmarePregnancy(m);
    return (state == kEmpty || state == kNotInFoal) && GetBroodmareAge(m) <= kMaxMareAge;
}

// The sum is made in 64 bits so a very large fee cannot wrap and look cheap. The comparison is
// strict: a fee of 2000 needs 5001 in hand, not 5000.
bool IsAffordable(uint32_t s) { return uint64_t(GetStallionStudFee(s)) + kMoneyToSpare < GetMoney(); }

// The pairing of the mare with one stallion as the choosers test it.
struct Pairing {
    uint16_t foal[kFoalAncestorSize];
    CommonAncestorList crosses;
    uint32_t highest = 0;

    // One pedigree crossing fills the foal's ancestors and the list of crosses along with the
    // highest inbreeding value; the later tests and the forecast reuse them.
    Pairing(const uint16_t* pedigree, uint32_t s) { highest = GetCrossInbreeding(pedigree, s, foal, &crosses); }
    // The stallion must have been through PrepareMatingStallion, as his factors come from the
    // shared workspace.
    MatingForecast Forecast(uint32_t s, uint32_t mare, const PedigreeFactorRecord& mareFactors) const
    {
        MatingForecast f;
        FillForecastInputs(f, g_MatingWorkspace->factors[s], mareFactors);
        ForecastFoal(f, s, mare, foal, &crosses);
        return f;
    }
};

// Chooser 0 is the strict pass and any other value the loose one. A highest value of 3000 fails
// the first and goes on to the forecast in the second; exactly 2500 already fails the strict pass.
bool PassesManagerChooser(uint32_t chooser, uint32_t s, uint32_t mare, const uint16_t* pedigree, const PedigreeFactorRecord& factors)
{
    const Pairing p(pedigree, s);
    if (p.highest >= (chooser == 0 ? kInbreedingLimit : kLooseInbreedingLimit)) return false;
    const MatingForecast f = p.Forecast(s, mare, factors);
    return chooser == 0 ? PassesManagerPolicyStrict(mare, f) : PassesManagerPolicy(mare, f);
}

// The player's learned taste, as the rival owners' appraisal strategies apply their own.
bool PassesSecretaryChooser(uint32_t chooser, uint32_t s, uint32_t mare, const uint16_t* pedigree, const PedigreeFactorRecord& factors)
{
    constexpr uint32_t me = kPlayerOwner;
    // Tests that need only the ids come before the pairing is built. The strict pass judges the
    // nick from the foal's ancestors and so needs the pairing first; the loose one judges it from
    // stallion and mare beforehand.
    if (chooser == 0) {
        if (!PassesOverseasPref(me, s)) return false;
        const Pairing p(pedigree, s);
        if (p.highest >= kInbreedingLimit || !PassesNickPref(me, p.foal) || !PassesInbreedingPref(me, p.highest, p.crosses)) return false;
        return PassesForecastPref(me, p.Forecast(s, mare, factors));
    }
    if (!PassesOverseasPrefLoose(me, s) || !PassesLineNickPref(me, s, mare)) return false;
    const Pairing p(pedigree, s);
    if (p.highest >= kLooseInbreedingLimit || !PassesInbreedingPrefLoose(me, p.highest)) return false;
    return PassesForecastPrefLoose(me, p.Forecast(s, mare, factors));
}

}  // namespace

// Expects an open mare and a real stallion id, since nothing is checked here. State 3 is what
// makes the conception checks pick her up.
void BookDelegatedMating(uint32_t mare, uint32_t s, bool byManager)
{
    IncStallionBookCount(s);
    IncStallionMatings(s);
    SetBroodmareMate(mare, s);
    SetBroodmarePregnancy(mare, kUnconfirmed);
    if (!IsStallionAtPlayerFarm(s)) {
        // The booking was counted above, so this test includes it, and the mating that fills the
        // book also closes it.
        if (IsStallionBookFullForPlayer(s, kDelegatedBookRatingDivisor)) SetStallionBookFull(s, 1);
        const uint32_t fee = GetStallionStudFee(s);
        // A stallion at the player's own farm costs nothing. For the others, payment stops at the
        // money in hand, so the balance cannot go below zero.
        SubMoney(std::min(fee, GetMoney()));
        AddMonthlyStudFeeCost(fee);
    }
    if (!byManager) return;
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    // Each talent has its own roll: a value of 0 gives 20 percent, 1 gives 50, and the min holds
    // larger values at 100.
    if (RandomChance(std::min(100u, 30 * HasFarmManagerBreedingTalent(manager) + 20))) AddFarmManagerBreedingExp(manager, 1);
    if (RandomChance(std::min(100u, 30 * HasFarmManagerPedigreeTalent(manager) + 20))) AddFarmManagerPedigreeExp(manager, 1);
}

namespace {

// The candidates by the player's appraisal, best first, their pedigrees in the workspace.
std::vector<uint16_t> RankedCandidates(MatingWorkspace& ws)
{
    uint16_t list[kStallionCount + 1];
    const uint32_t n = ListStallions(kCandidateGroups, list);
    std::vector<uint16_t> ids(list, list + n);
    std::vector<uint32_t> keys(n);
    for (uint32_t i = 0; i < n; ++i) {
        // Preparing every candidate here is what lets Pairing::Forecast look up any of them later.
        PrepareMatingStallion(ws, ids[i]);
        keys[i] = AppraiseStallionForOwner(kPlayerOwner, ids[i]);
    }
    if (n > 1) MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids.data(), nullptr, n, 0, CompareUnsigned);
    return ids;
}

}  // namespace

// Checked before the player is asked, so the question does not come up when no mare could be
// booked.
bool HasMareToDelegate()
{
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (IsEligibleMare(m)) return true;
    return false;
}

// Asked again for every mare, because each booking can fill a book or lower the money. The rating
// matters just for foreign detailed farms, where 50 passes and 49 does not.
bool PassesDelegationTests(uint32_t s)
{
    if (IsStallionBookFullForPlayer(s, kDelegatedBookRatingDivisor) || !IsAffordable(s)) return false;
    const uint32_t farm = GetStallionFarm(s);
    return !IsForeignDetailedFarmId(farm) || GetFarmRating(farm) >= kForeignFarmRating;
}

// Takes the candidates in appraisal order and expects the workspace to hold their factors. Returns
// kStallionNone when nobody passes, which sends the caller on to the next chooser.
uint32_t ChooseDelegatedStallion(uint32_t delegate, uint32_t chooser, uint32_t mare, const uint16_t* candidates, uint32_t n)
{
    uint16_t pedigree[kPedigreeArraySize];
    BuildPedigreeArray(GetBroodmarePedigree(mare), pedigree);
    const PedigreeFactorRecord factors = BuildPedigreeFactorRecord(pedigree);
    // The shared tests read the mare herself, not a mare the workspace was last shown.
    g_MatingWorkspace->mare = 0xFFFFFFFF;
    uint16_t collected[kCollected];
    uint32_t c = 0;
    // The walk stops at the fifth stallion to pass. If those at places 1, 4, 6, 9 and 12 pass,
    // nobody after 12 is looked at.
    for (uint32_t i = 0; i < n && c < kCollected; ++i) {
        const uint32_t s = candidates[i];
        if (!IsActiveStallion(s) || !PassesDelegationTests(s)) continue;
        const bool passes = delegate == kDelegateManager ? PassesManagerChooser(chooser, s, mare, pedigree, factors)
                                                         : PassesSecretaryChooser(chooser, s, mare, pedigree, factors);
        if (passes) collected[c++] = uint16_t(s);
    }
    // The draw among those collected gives each the same chance and keeps similar mares from all
    // getting the top stallion. The empty case is settled first, so the draw has at least one to
    // choose from.
    return c == 0 ? kStallionNone : collected[RandomBelow(uint16_t(c))];
}

// Drops the delegate's taste, the forecast and the foreign farm rating, but keeps the book, the
// money and the strict inbreeding limit, even though the loose chooser before it allowed up to
// 5000. A mare at home gets a domestic stallion or none.
uint32_t ChooseLastResortStallion(uint32_t mare, const uint16_t* candidates, uint32_t n)
{
    // A shuffled copy: the next mare's choosers walk the appraisal order again.
    std::vector<uint16_t> order(candidates, candidates + n);
    ShuffleArray16(order.data(), n, n);
    uint16_t pedigree[kPedigreeArraySize], foal[kFoalAncestorSize];
    BuildPedigreeArray(GetBroodmarePedigree(mare), pedigree);
    const bool home = IsBroodmareOnDomesticFarm(mare);
    for (uint16_t s : order) {
        if (!IsActiveStallion(s) || (home && !IsStallionDomestic(s))) continue;
        if (IsStallionBookFullForPlayer(s, kDelegatedBookRatingDivisor) || !IsAffordable(s)) continue;
        // The first to pass is taken, so the shuffle above is what makes the choice random. No
        // list of crosses is needed for the highest value alone.
        if (GetCrossInbreeding(pedigree, s, foal, nullptr) < kInbreedingLimit) return s;
    }
    return kStallionNone;
}

uint32_t AskMatingDelegate(uint32_t kind)
{
    const PersonId secretary = GetSelectedSpecialPersonId();
    g_MessageWindow.Open(secretary, nullptr, g_MainWindowHandle);
    const MessageId ask = kind == kDelegationMay ? msg::kDelegateMatingAskMay : msg::kDelegateMatingAskJune;
    // Stays the result if the player says no or cancels the menu.
    uint32_t delegate = kDelegateNobody;
    if (g_MessageWindow.SayAsAndAsk(secretary, GetMessageText(ask), kYesNoStyle, 1)) {
        // No cancel row: "種付けしない" says no; a click beside the menu cancels it.
        const int32_t row = RunListPopup(-1, -1, 3, kDelegateMenu, nullptr, 0, 0, g_MainWindowHandle, 0, 10, 1);
        static constexpr MessageId kAnswers[3] = {msg::kDelegateToManager, msg::kDelegateToSecretary, msg::kDelegateNoMating};
        if (row >= 0 && row < 3) {
            g_MessageWindow.Say(GetMessageText(kAnswers[row]), 1, 1);
            // The row itself becomes the delegate, so the menu texts, the answers and the delegate
            // constants must keep the same order.
            delegate = uint32_t(row);
        }
    }
    g_MessageWindow.Close();
    return delegate;
}

uint32_t BookDelegatedMatings(uint32_t delegate)
{
    // Books are cleared before they are counted, and the limits are worked out last, ahead of the
    // first test for a full book.
    ClearStallionBooks();
    CountStallionBooks();
    RecomputeSireLineStats();
    ComputeStallionBookLimits();
    auto ws = std::make_unique<MatingWorkspace>();
    MatingWorkspace* const previous = g_MatingWorkspace;
    // The global must point to the new workspace before the candidates are ranked and go back
    // before this function returns: ws is freed at the end, and an early return in between would
    // leave the pointer dangling.
    g_MatingWorkspace = ws.get();
    const std::vector<uint16_t> candidates = RankedCandidates(*ws);
    const uint32_t n = uint32_t(candidates.size());
    std::vector<uint16_t> mares;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (IsEligibleMare(m)) mares.push_back(uint16_t(m));
    uint32_t booked = 0;
    for (uint16_t m : mares) {
        // Set afresh for each mare. A last-resort booking is not the manager's own choice and
        // earns no experience.
        bool byManager = delegate == kDelegateManager;
        uint32_t s = ChooseDelegatedStallion(delegate, 0, m, candidates.data(), n);
        if (s >= kStallionNone) s = ChooseDelegatedStallion(delegate, 1, m, candidates.data(), n);
        if (s >= kStallionNone) {
            s = ChooseLastResortStallion(m, candidates.data(), n);
            byManager = false;
        }
        // A mare that nobody suits keeps her state and remains open, and the loop goes on to the
        // next.
        if (s >= kStallionNone) continue;
        BookDelegatedMating(m, s, byManager);
        ++booked;
    }
    g_MatingWorkspace = previous;
    return booked;
}

void DelegatePlayerMatings(uint32_t kind)
{
    const bool automatic = IsAutoAdvanceActive();
    // Automatic advance leaves May alone and gives June to the secretary without a question. These
    // gates come before any message, so with 4999 in hand nothing is shown.
    if ((automatic && kind == kDelegationMay) || GetMoney() < kLeastMoney || !HasMareToDelegate()) return;
    const uint32_t delegate = automatic ? kDelegateSecretary : AskMatingDelegate(kind);
    if (delegate == kDelegateNobody) return;
    BookDelegatedMatings(delegate);
}
