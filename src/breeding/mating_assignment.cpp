/*
 * Books each year's matings in two passes, the domestic mares first and then the mares abroad, and
 * keeps the resulting counts and limits per stallion for the player's own matings. Each pass lists
 * its mares and stallions, puts the mares in an order that fixes the strategies they use, and
 * books them one at a time, so an earlier mare can fill a stallion's book before a later one
 * chooses. The domestic pass also sets the capacities, which the foreign pass goes on consuming.
 * Once both are done, one owner's bookings may be told as a rumour. Later the player's side
 * rebuilds the same books: clear, recount from the mares, recompute the limits.
 */
#include "breeding/mating_assignment.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "breeding/annual_steps.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/owner_prefs.h"
#include "database/pedigrees.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/stallion_choice.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kMaxMareAge = 16;
constexpr uint32_t kPhaseZeroMares = 100;
constexpr uint32_t kForeignRegionQuota = 250;
constexpr uint32_t kOnlyOfLineLimit = 25;
// Whole points only: a farm rated 60 adds 3 places to a stallion's book, one rated 19 adds none.
constexpr uint32_t kFarmRatingPerBook = 20;
// The pregnancy state a booking writes; the recount and the rumour find this season's booked mares
// by it.
constexpr uint32_t kUnconfirmed = 3;
constexpr uint32_t kAmericaLocation = 7;
// Query groups: the domestic farm locations; the foreign ones (7, 8..10, 11, 12).
constexpr uint32_t kDomesticLocations = 1u << 31;
constexpr uint32_t kForeignLocations = 1u << 30 | 1u << 29 | 1u << 28 | 1u << 27;

using Ids = std::vector<uint16_t>;

// The season's books: each stallion's limit and the mares booked to it.
uint8_t g_BookLimit[kStallionCount];
uint8_t g_BookCount[kStallionCount];

}  // namespace

void FindOnlyStallionsOfLine(uint8_t only[])
{
    // The table is static, so it has to be zeroed on each call. Regions above 2 share the last row
    // and line numbers past the end share the last column, which keeps the indexes in range.
    static uint16_t count[3][kSireLineCount + 1];
    std::fill(&count[0][0], &count[0][0] + 3 * (kSireLineCount + 1), uint16_t(0));
    auto cell = [](uint32_t s) -> uint16_t& {
        return count[std::min(GetStallionRegion(s), 2u)][std::min<uint32_t>(GetStallionSireLine(s), kSireLineCount)];
    };
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsActiveStallion(s)) ++cell(s);
    // This needs the finished counts, hence the second loop. An inactive stallion gets false even
    // when its cell holds 1.
    for (uint32_t s = 0; s < kStallionCount; ++s) only[s] = IsActiveStallion(s) && cell(s) == 1;
}

namespace {

// Keys sorted descending, the ids carried along; equal keys keep their order.
void SortDescending(uint16_t* ids, std::vector<uint32_t>& keys)
{
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids, nullptr, uint32_t(keys.size()), 0, CompareUnsigned);
}

void SortByPrice(uint16_t* ids, uint32_t n)
{
    std::vector<uint32_t> keys(n);
    for (uint32_t i = 0; i < n; ++i) keys[i] = GetBroodmarePrice(ids[i]);
    SortDescending(ids, keys);
}

void Shuffle(Ids& ids) { ShuffleArray16(ids.data(), uint32_t(ids.size()), uint32_t(ids.size())); }

// The active stallions of the regions by stud fee, dearest first, then shuffled; their limits
// and capacities set (a limit is set only once a pass).
Ids StallionList(MatingWorkspace& ws, bool foreign, bool foreignPass, const uint8_t only[], bool setLimits)
{
    Ids ids;
    std::vector<uint32_t> fees;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        // The foreign list holds the two foreign regions' stallions only (none at a special farm).
        const bool region = foreign ? IsStallionInAmerica(s) || IsStallionInEurope(s) : IsStallionDomestic(s);
        if (!IsActiveStallion(s) || !region) continue;
        ids.push_back(uint16_t(s));
        fees.push_back(GetStallionStudFee(s));
        if (!setLimits) continue;
        const uint32_t farm = GetStallionFarm(s);
        // Only detailed and short farm ids have their rating asked for; at other farms the
        // capacity equals the plain limit.
        const uint32_t extra = IsDetailedFarmId(farm) || IsShortFarmId(farm) ? GetFarmRating(farm) / kFarmRatingPerBook : 0;
        g_BookLimit[s] = uint8_t(StallionBookLimit(s, foreignPass, only));
        // The limit kept for the season leaves out the farm's extra, while the pass's capacity
        // includes it. A limit of 40 at a farm rated 60 gives a capacity of 43.
        ws.capacity[s] = uint8_t(std::min<uint32_t>(g_BookLimit[s] + extra, 255));
    }
    SortDescending(ids.data(), fees);
    Shuffle(ids);
    return ids;
}

Ids MaresOf(uint32_t locations)
{
    Ids mares(kBroodmareCount + 1);
    mares.resize(ListBroodmares(locations, mares.data()));
    // A mare of 16 is still booked, one of 17 is not. The player's mares are left out here, so
    // neither pass touches them.
    std::erase_if(mares, [](uint16_t m) { return GetBroodmareAge(m) > kMaxMareAge || IsBroodmareOnPlayerFarm(m); });
    return mares;
}

bool IsOwnedFarmMare(uint32_t mare)
{
    // A mare may have no farm, so the farm is checked before its owner is looked up.
    const uint32_t farm = GetBroodmareFarm(mare);
    return farm < kFarmNone && GetFarmOwner(farm) < kOwnerNone;
}

void DomesticPass(MatingWorkspace& ws, const uint8_t only[])
{
    Ids mares = MaresOf(kDomesticLocations);
    std::vector<uint32_t> owned(mares.size());
    for (size_t i = 0; i < mares.size(); ++i) owned[i] = IsOwnedFarmMare(mares[i]) ? 1 : 0;
    // Brings the mares of owned farms to the front, so that the first b positions are exactly
    // theirs.
    SortDescending(mares.data(), owned);
    const uint32_t m = uint32_t(mares.size());
    const uint32_t b = uint32_t(std::count(owned.begin(), owned.end(), 1u));
    ShuffleArray16(mares.data(), b, b);
    // With 240 owned-farm mares c is 100, and the other 140 join the shuffle of the rest; with
    // only 30, c is 30 and phase 0 ends there.
    const uint32_t c = std::min(kPhaseZeroMares, b);
    ShuffleArray16(mares.data() + c, m - c, m - c);
    // From c + 100 on the dearest mares choose first, while the 100 before them stay in random
    // order. The test also keeps the unsigned subtraction from wrapping when there are few mares.
    if (m > c + 100) SortByPrice(mares.data() + c + 100, m - c - 100);

    const Ids domestic = StallionList(ws, false, false, only, true);
    const Ids foreign = StallionList(ws, true, false, only, true);
    // The domestic stallions must come first: shortening n to their number later drops just the
    // foreign ones.
    Ids candidates = domestic;
    candidates.insert(candidates.end(), foreign.begin(), foreign.end());

    uint16_t pedigree[kPedigreeArraySize];
    uint32_t n = uint32_t(candidates.size());
    BuildMatingFeeList(ws, n, candidates.data());
    for (uint32_t i = 0; i < m; ++i) {
        const uint32_t phase = DomesticMatingPhase(i, c);
        // The first mare past phase 0 cuts the candidates back to the domestic stallions.
        if (phase != 0 && n > domestic.size()) {
            // Happens at most once, since n then equals the domestic count. The fee list was built
            // for the longer candidate list and has to be rebuilt with n.
            n = uint32_t(domestic.size());
            BuildMatingFeeList(ws, n, candidates.data());
        }
        BuildPedigreeArray(GetBroodmarePedigree(mares[i]), pedigree);
        BookMating(ws, mares[i], phase, n, candidates.data(), pedigree);
    }
}

void ForeignPass(MatingWorkspace& ws, const uint8_t only[])
{
    const Ids all = MaresOf(kForeignLocations);
    Ids mares, flagged;
    uint32_t taken[2] = {};
    // Index 0 is America, index 1 is the rest of the foreign locations; each has its own quota.
    auto region = [](uint16_t m) { return GetFarmLocation(GetBroodmareFarm(m)) == kAmericaLocation ? 0 : 1; };
    for (uint16_t m : all) {
        // Mares that have foaled are held back and serve only to fill places the others leave
        // open.
        if (HasBroodmareFoaled(m)) {
            flagged.push_back(m);
        } else if (taken[region(m)] < kForeignRegionQuota) {
            ++taken[region(m)];
            mares.push_back(m);
        }
    }
    // Below 500 at least one region has room. With 180 American mares taken and the other region
    // at 250, up to 70 American mares that have foaled are added and those of the other region are
    // skipped.
    if (mares.size() < 2 * kForeignRegionQuota) {
        Shuffle(flagged);
        for (uint16_t m : flagged) {
            if (taken[0] >= kForeignRegionQuota && taken[1] >= kForeignRegionQuota) break;
            if (taken[region(m)] >= kForeignRegionQuota) continue;
            ++taken[region(m)];
            mares.push_back(m);
        }
    }
    // The limits are not set again, so stallions filled by the domestic pass stay at the capacity
    // they had there.
    const Ids candidates = StallionList(ws, true, true, only, false);
    Shuffle(mares);
    const uint32_t m = uint32_t(mares.size());
    if (m > 100) SortByPrice(mares.data() + 100, m - 100);

    const uint32_t n = uint32_t(candidates.size());
    BuildMatingFeeList(ws, n, candidates.data());
    uint16_t pedigree[kPedigreeArraySize];
    for (uint32_t i = 0; i < m; ++i) {
        BuildPedigreeArray(GetBroodmarePedigree(mares[i]), pedigree);
        // Abroad phases 0 and 3 do not occur: the first 100 mares, in random order, use phase 1,
        // the next 100 phase 2 and the rest phase 4.
        BookMating(ws, mares[i], i < 100 ? 1 : i < 200 ? 2 : 4, n, candidates.data(), pedigree);
    }
}

}  // namespace

uint32_t StallionBookLimit(uint32_t s, bool foreignPass, const uint8_t only[])
{
    // Being alone in its line overrides health, whether that raises or lowers the limit.
    if (only[s]) return kOnlyOfLineLimit;
    const uint32_t health = GetStallionHealth2(s);
    // Health 6 gives 40 for a domestic stallion and 17 for a foreign one, whichever pass asks.
    return foreignPass || !IsStallionDomestic(s) ? health * 2 + 5 : health * 5 + 10;
}

uint32_t DomesticMatingPhase(uint32_t i, uint32_t c)
{
    // With c = 30, position 29 is phase 0, 30 is phase 1, 130 phase 2, 330 phase 3 and 530 phase
    // 4.
    return i < c ? 0 : i < c + 100 ? 1 : i < c + 300 ? 2 : i < c + 500 ? 3 : 4;
}

uint32_t BookMating(MatingWorkspace& ws, uint32_t mare, uint32_t phase, uint32_t n, const uint16_t* candidates,
                    const uint16_t* pedigree)
{
    // Phase 4 uses entries 8 and 9, so a phase must not exceed 4 or its pair would run into the
    // fallbacks at 10 and 11.
    const uint32_t tried[4] = {2 * phase, 2 * phase + 1, 10, 11};
    uint32_t stallion = kStallionNone;
    for (uint32_t k : tried) {
        stallion = MatingStrategyTable[k](mare, n, candidates, pedigree);
        if (stallion < kStallionNone) break;
    }
    if (stallion < kStallionNone) {
        if (ws.bookings[stallion] < 255) ++ws.bookings[stallion];
        // The book is marked full by the booking that brings the count to the capacity; unlimited
        // stallions are counted but not marked.
        if (!ws.unlimited[stallion] && ws.bookings[stallion] == ws.capacity[stallion]) SetStallionBookFull(stallion, 1);
        IncStallionMatings(stallion);
    } else {
        // Brings whatever out-of-range value the last strategy returned to the one value stored
        // for no mate.
        stallion = kStallionNone;
    }
    SetBroodmareMate(mare, stallion);
    // Set even when no stallion was found, so a mare in this state may have no mate and readers
    // must check for that.
    SetBroodmarePregnancy(mare, kUnconfirmed);
    // The player earns the fee only from other farms' mares.
    if (stallion < kStallionNone && IsStallionAtPlayerFarm(stallion) && !IsBroodmareOnPlayerFarm(mare)) {
        const uint32_t fee = GetStallionStudFee(stallion);
        AddMoney(fee);  // kept within the money's bounds
        AddMonthlyStudFeeIncome(fee);
    }
    return stallion;
}

void AssignMatings()
{
    // The workspace lives only for this call, while the global points to it; the earlier pointer
    // is put back before it is freed.
    auto ws = std::make_unique<MatingWorkspace>();
    MatingWorkspace* const previous = g_MatingWorkspace;
    g_MatingWorkspace = ws.get();
    RecomputeSireLineStats();
    // Has to come before the domestic pass, which writes the new limits.
    ClearStallionBooks();
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsActiveStallion(s)) PrepareMatingStallion(*ws, s);
    uint8_t only[kStallionCount];
    FindOnlyStallionsOfLine(only);
    DomesticPass(*ws, only);
    ForeignPass(*ws, only);
    // The season's bookings outlive the pass's workspace.
    std::copy(std::begin(ws->bookings), std::end(ws->bookings), g_BookCount);
    // Runs after both passes because it reads the mates and states they left on the mares.
    TellMatingRumour();
    g_MatingWorkspace = previous;
}

// ---- The season's books -------------------------------------------------------------------------

void ClearStallionBooks()
{
    // Limits are wiped along with counts, so they must be computed after this call, not before it.
    std::fill(std::begin(g_BookLimit), std::end(g_BookLimit), uint8_t(0));
    std::fill(std::begin(g_BookCount), std::end(g_BookCount), uint8_t(0));
}

void CountStallionBooks()
{
    // The mares abroad book the foreign stallions within their own pass; they take nothing from
    // the player's books.
    constexpr uint32_t kUnconfirmedOnly = 1u << 22;
    Ids mares(kBroodmareCount + 1);
    const uint32_t n = ListBroodmares(kDomesticLocations | kUnconfirmedOnly, mares.data());
    // Adds to the counts already there, so without clearing first each mare would count twice.
    // Mares without a mate are ignored by the increment.
    for (uint32_t i = 0; i < n; ++i) IncStallionBookCount(GetBroodmareMate(mares[i]));
}

uint32_t GetStallionBookCount(uint32_t s) { return s < kStallionCount ? g_BookCount[s] : 0; }
uint32_t GetStallionBookLimit(uint32_t s) { return s < kStallionCount ? g_BookLimit[s] : 0; }

// Stops at 255, where the byte would otherwise wrap to 0 and make a full book look empty.
void IncStallionBookCount(uint32_t s)
{
    if (s < kStallionCount && g_BookCount[s] < 255) ++g_BookCount[s];
}

void ComputeStallionBookLimits()
{
    // Replaces the limits the yearly pass left: a foreign stallion of health 6 goes from 17 to 40.
    uint8_t only[kStallionCount];
    FindOnlyStallionsOfLine(only);
    // For the player a foreign stallion takes as many mares as a domestic one.
    for (uint32_t s = 0; s < kStallionCount; ++s)
        g_BookLimit[s] = uint8_t(only[s] ? kOnlyOfLineLimit : GetStallionHealth2(s) * 5 + 10);
}

bool IsStallionBookFullForPlayer(uint32_t s, uint32_t divisor)
{
    if (s >= kStallionCount || IsStallionAtPlayerFarm(s)) return false;
    const uint32_t farm = GetStallionFarm(s);
    // With limit 40, fame 25000 and a farm rated 60, the book is full at 40 + 2 + 3 = 45 mares;
    // with divisor 30 it is full at 44.
    uint32_t extra = GetOwnerFame(kPlayerOwner) / 10000;
    if (IsDetailedFarmId(farm) || IsShortFarmId(farm)) extra += GetFarmRating(farm) / std::max(divisor, 1u);
    return g_BookCount[s] >= g_BookLimit[s] + extra;
}

// ---- The rumour -------------------------------------------------------------------------------

namespace {

constexpr uint32_t kFavouriteBookings = 4;
constexpr uint32_t kRumourOwners = 58;  // the detailed owners
// More than 3 means at least 4, the fewest that can give a favourite.
constexpr uint32_t kRumourMares = 3;    // a farm tells of more bookings than this

// Writes without a bound, so the array must have room for kBroodmareCount ids.
uint32_t BookedMaresAt(uint32_t farm, uint16_t* out)
{
    uint32_t n = 0;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == farm && GetBroodmarePregnancy(m) == kUnconfirmed) out[n++] = uint16_t(m);
    return n;
}

}  // namespace

uint32_t ChooseMatingRumour(uint32_t owner, uint32_t& favourite)
{
    favourite = kStallionNone;
    uint16_t mares[kBroodmareCount];
    const uint32_t n = BookedMaresAt(GetOwnerFarm(owner), mares);
    uint32_t byMate[kStallionCount] = {};
    for (uint32_t i = 0; i < n; ++i)
        if (GetBroodmareMate(mares[i]) < kStallionCount) ++byMate[GetBroodmareMate(mares[i])];
    // Takes the lowest stallion id with 4 or more mares, not the most booked one: 4 mares for
    // stallion 12 win over 6 for stallion 300.
    for (uint32_t s = 0; s < kStallionCount && favourite == kStallionNone; ++s)
        if (byMate[s] >= kFavouriteBookings) favourite = s;
    // From here on the favourite stays set even if the result is 0, so callers must go by the
    // message.
    if (favourite == kStallionNone) return 0;
    const uint32_t s = favourite, line = GetStallionSireLine(s);
    uint32_t nicks = 0, crosses = 0;
    for (uint32_t i = 0; i < n; ++i) {
        // Only the favourite's mares count towards the two tallies; with exactly 4 of them, all 4
        // must fit.
        if (GetBroodmareMate(mares[i]) != s) continue;
        nicks += IsSireLineNick(line, GetBroodmareSireLine(mares[i]));
        crosses += HasCommonAncestor(s, mares[i]);
    }
    const uint32_t speed = GetStallionSpeed(s), stamina = GetStallionStamina(s);
    // The first test that holds decides, so the order is a ranking. Each needs the owner's
    // matching preference to be 2, and speed 65 with stamina 50 fits neither the sprinter nor the
    // stayer.
    if (GetOwnerPrefNick(owner) == 2 && nicks > 3) return msg::kMatingRumourNicks;
    if (GetOwnerPrefInbreeding(owner) == 2 && crosses > 3) return msg::kMatingRumourInbreeding;
    if (GetOwnerPrefRareLine(owner) == 2 && GetSireLineShare(0, line) < 2) return msg::kMatingRumourRareLine;
    if (GetOwnerPrefSireSpeedWeight(owner) == 2 && speed >= 60 && stamina <= 30) return msg::kMatingRumourSprinter;
    if (GetOwnerPrefSireStaminaType(owner) == 2 && speed >= 60 && stamina >= 70) return msg::kMatingRumourStayer;
    if (GetOwnerPrefSireFeeWeight(owner) == 2 && GetStallionStudFee(s) >= 1000) return msg::kMatingRumourDearFee;
    return 0;
}

void TellMatingRumour()
{
    if (IsAutoAdvanceActive()) return;
    uint32_t booked[kFarmNone] = {};
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        const uint32_t farm = GetBroodmareFarm(m);
        if (!IsBroodmareSlotFree(m) && farm < kFarmNone && GetBroodmarePregnancy(m) == kUnconfirmed) ++booked[farm];
    }
    uint16_t owners[kRumourOwners];
    uint32_t n = 0;
    for (uint32_t o = 0; o < kRumourOwners; ++o) {
        const uint32_t farm = GetOwnerFarm(o);
        // The farm is checked here because the next line uses it as an index.
        if (IsOwnerSlotFree(o) || GetOwnerRegion(o) > 1 || farm >= kFarmNone || GetOwnerFriendship(o) == 0) continue;
        if (booked[farm] > kRumourMares) owners[n++] = uint16_t(o);
    }
    if (n == 0) return;
    // One owner is drawn and no other is tried, so a season can pass without a rumour although
    // others had something to tell. The draw needs n above 0, which the return before it ensures.
    const uint32_t owner = owners[RandomBelow(uint16_t(n))];
    uint32_t favourite = kStallionNone;
    const uint32_t message = ChooseMatingRumour(owner, favourite);
    if (message == 0) return;
    // The subjects are set before the message text is fetched.
    g_MessageEngine.SetOwnerSubject(owner, 0);
    g_MessageEngine.SetFarmSubject(GetOwnerFarm(owner), 0);
    g_MessageEngine.SetStallionSubject(favourite, 0);
    ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(message), g_MainWindowHandle);
}
