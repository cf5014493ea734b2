/*
 * Carries the two-year-olds from the foal records into the race horse records at the year change.
 * ChooseYoungHorsesToKeep comes first and sells what the player releases, ChoosePlayerTrainers
 * then notes trainers and names in the six-slot table, and AssignYoungHorseTrainers finds a
 * trainer for the others and promotes them one by one. That last pass also adds a year to the
 * younger foals. The slot table, the trainers' acceptance and the one rival template match live
 * between these calls, so ClearYearEndSlots has to reset them before a new year's choices begin.
 * With auto advance on, rules replace the player's dialogs.
 */
#include "year_end/young_horses.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
#include "year_end/horse_report_lists.h"
#include "database/abilities.h"
#include "database/auto_naming.h"
#include "database/broodmares.h"
#include "database/creation_failures.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/layer_hooks.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/name_index.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/rival_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/random.h"
#include "game/home_screen.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "screens/lists/list_screens.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/multi_select.h"
#include "ui/name_entry_dialogs.h"
#include "ui/person_ids.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

namespace {

// Holds the choices for one of the player's horses until PromoteYoungHorse reads the name and
// AssignYoungHorseTrainers the trainer. The default values mark an empty entry.
struct SixSlot {
    uint16_t foal = kSixSlotNoFoal;
    uint16_t trainer = kSixSlotNoTrainer;
    uint16_t word = kSixSlotNoName;
};
SixSlot g_SixSlots[kSixSlots];

// Set together by MatchRivalHorseTemplate and read again at promotion. A foal other than kFoalNone
// here means that the year's one match is used up.
uint32_t g_MatchedFoal = kFoalNone;
int32_t g_MatchedRecord = -1;

constexpr uint32_t kTalkContextYoungHorses = 4;
constexpr int32_t kKeepListMode = 520;
constexpr int32_t kYearChangeCardMode = 2560;
constexpr int32_t kKeepMarks = 8;
constexpr uint32_t kNameEntryLimit = 19;
constexpr uint32_t kKeepAllField = 28;     // the player's keep-all flag, and the score that sets it
constexpr uint32_t kManyHorsesField = 27;  // an owner's many-horses flag, and the player's score
constexpr uint32_t kLowAppraisal = 30;
// The tests let a trainer with exactly 40 horses take one more; the trainer is full from 41 on.
constexpr uint32_t kTrainerHorseLimit = 40;
constexpr uint32_t kRegionLimit = 400;
// The four trainers that come first by rank history take up to 8, 6, 4 and 2 horses, at most 20
// together, before the owners' own trainers are considered.
constexpr uint32_t kTopTrainerQuota[4] = {8, 6, 4, 2};
constexpr uint32_t kShuffledHead = 20, kShuffleSwaps = 20;
constexpr uint32_t kFirstRival = 40, kLastRival = 47;
// Marks the friendliest trainer's acceptance. It is a sentinel as well as a large number: the code
// that lowers acceptances leaves this value alone.
constexpr uint32_t kUnlimited = 0x7FFFFFFF;
constexpr uint32_t kOwnerSlots = kOwnerNone + 1;

// ---- Counters of the trainers ----------------------------------------------------------------------

struct TrainerCounts {
    uint16_t domestic[kTrainerNone] = {};                    // domestic detailed race horses
    uint16_t all[kTrainerNone] = {};                         // every detailed race horse
    uint16_t player[kTrainerNone] = {};                      // the player's domestic ones
    // A trainer by owner table laid out in one row, on the heap because of its size. Its last
    // column gathers the horses without an owner.
    std::vector<uint16_t> byOwner = std::vector<uint16_t>(size_t(kTrainerNone) * kOwnerSlots);
    // Placements of the current pass by region. CountTrainedHorses does not touch it, so horses
    // already in training do not use up the region limit.
    uint32_t region[2] = {};

    uint16_t& OwnerCount(uint32_t t, uint32_t o) { return byOwner[size_t(t) * kOwnerSlots + std::min<uint32_t>(o, kOwnerNone)]; }
};

// Adds to the counters without clearing them, so it needs a fresh TrainerCounts.
void CountTrainedHorses(TrainerCounts& c)
{
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        const uint32_t t = GetRaceHorseTrainer(h);
        if (t >= kTrainerNone) continue;
        ++c.all[t];
        // Horses abroad count in all and go no further; the limits for home trainers look at the
        // domestic counters.
        if (!IsDomesticHorseId(h)) continue;
        ++c.domestic[t];
        ++c.OwnerCount(t, GetRaceHorseOwner(h));
        if (GetRaceHorseOwner(h) == kPlayerOwner) ++c.player[t];
    }
}

// Region 0 or 1 of a trainer of Kanto or Kansai.
uint32_t TrainerRegion(uint32_t t) { return std::min<uint32_t>(GetTrainerRegion(t), 1); }
// The region a young horse is placed in: 1 for an even id, 0 for an odd one.
uint32_t HorseRegion(uint32_t foal) { return foal % 2 == 0 ? 1 : 0; }

void CountPlacement(TrainerCounts& c, uint32_t t, uint32_t owner)
{
    // The none id is accepted and ignored, so a caller can pass the result of a search without
    // testing it. The counts raised here are what later horses in the same pass are measured
    // against.
    if (t >= kTrainerNone) return;
    ++c.domestic[t];
    ++c.all[t];
    ++c.OwnerCount(t, owner);
    if (owner == kPlayerOwner) ++c.player[t];
    ++c.region[TrainerRegion(t)];
}

// The detailed trainers of Kanto and Kansai.
std::vector<uint16_t> HomeTrainers()
{
    std::vector<uint16_t> list(kTrainerNone + 1);
    // The list is cut to the number found and carries no end mark; code that hands it to a list
    // screen adds kTrainerNone itself.
    const uint32_t n = QueryTrainers((1u << 31) | (1u << 29) | (1u << 28), nullptr, list.data());
    list.resize(n);
    return list;
}

// An owner id outside the preference table counts as one without the flag, and the table is not
// read.
bool HasManyHorsesFlag(uint32_t owner) { return owner < kOwnerPrefCount && GetOwnerPrefField(owner, kManyHorsesField); }

// The player's trainers' acceptance of the player's horses this year, worked out by
// ChoosePlayerTrainers; while it is not (the card used on its own) it is worked out on demand.
uint32_t g_Acceptance[kTrainerNone];
bool g_AcceptanceReady = false;

void ComputeAcceptance(const TrainerCounts& c)
{
    std::fill(std::begin(g_Acceptance), std::end(g_Acceptance), 0u);
    const std::vector<uint16_t> trainers = HomeTrainers();
    const uint32_t fame = GetOwnerFame(kPlayerOwner);
    uint32_t friendliest = kTrainerNone;
    for (uint16_t t : trainers) {
        const uint32_t friendship = GetTrainerFriendship(t);
        // A trainer with friendship 0 or 1 keeps an acceptance of 0 unless found to be the
        // friendliest below.
        if (friendship > 1) {
            // Worked in signed numbers because the horses already there may outweigh the rest.
            // Friendship 60 with rank history 49 gives 30, fame 5000 adds 5 and three horses there
            // take 3 away, which leaves 32.
            const int32_t a = int32_t(friendship * (GetTrainerRankHistory(t, 0) + 1) / 100 + fame / 1000) - int32_t(c.player[t]);
            g_Acceptance[t] = uint32_t(std::max(0, a));
        }
        if (friendliest == kTrainerNone || friendship > GetTrainerFriendship(friendliest) ||
            (friendship == GetTrainerFriendship(friendliest) && RandomChance(50)))
            friendliest = t;
    }
    // Written after the loop so that it replaces the worked-out value. As long as there is a home
    // trainer, one of them accepts whatever the player's fame is.
    if (friendliest < kTrainerNone) g_Acceptance[friendliest] = kUnlimited;
    g_AcceptanceReady = true;
}

// ---- Lists ------------------------------------------------------------------------------------------

template <typename Test>
std::vector<uint16_t> ListYoungHorses(Test&& test)
{
    // Free ids are dropped before the test sees them. The result is a snapshot in ascending id
    // order, so callers may change or reset foals while they walk it.
    std::vector<uint16_t> list;
    for (uint32_t y = 0; y < kFoalCount; ++y)
        if (!IsFoalIdFree(y) && test(y)) list.push_back(uint16_t(y));
    return list;
}

template <typename Key>
void SortDescending(std::vector<uint16_t>& list, Key&& key)
{
    // Each key is worked out once, before sorting, so an expensive rating is not repeated in
    // comparisons. The sort is stable: equal keys keep the order the list had.
    std::vector<std::pair<uint32_t, uint16_t>> keyed;
    keyed.reserve(list.size());
    for (uint16_t y : list) keyed.emplace_back(key(y), y);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; k < list.size(); ++k) list[k] = keyed[k].second;
}

void SayYoungHorses(uint32_t id) { g_MessageWindow.Say(GetMessageText(id), 1, 1); }
int Ask(uint32_t id) { return g_MessageWindow.Ask(GetMessageText(id), kYesNoStyle, 1); }

// ---- Keeping the player's two-year-olds ---------------------------------------------------------------

// The number the player keeps by rule: the first six by appraisal, or with the keep-all flag
// clear only while the third and later still appraise at 30 or more.
uint32_t KeepByRule(std::vector<uint16_t>& horses, uint32_t keepable)
{
    SortDescending(horses, [](uint16_t y) { return AppraiseFoal(kPlayerOwner, y); });
    const uint32_t n = uint32_t(horses.size());
    // With the flag set, the appraisals matter only for the order in which the places are filled.
    if (GetOwnerPrefField(kPlayerOwner, kKeepAllField)) return std::min(n, keepable);
    uint32_t kept = 0;
    while (kept < n && kept < keepable) {
        // The first two stay whatever they are worth. Sorted appraisals of 50, 35, 28 and 20 keep
        // two horses, since the third is below 30.
        if (kept >= 2 && AppraiseFoal(kPlayerOwner, horses[kept]) < kLowAppraisal) break;
        ++kept;
    }
    return kept;
}

// The player's choice: the horses kept are moved to the front; their number.
uint32_t KeepByChoice(std::vector<uint16_t>& horses, uint32_t keepable)
{
    const uint32_t n = uint32_t(horses.size());
    const PersonId advisor = GetSelectedSpecialPersonId();
    g_MessageWindow.Open(advisor, nullptr, g_MainWindowHandle);
    if (GetGameYearCounter() == 0) g_MessageWindow.SayAs(advisor, GetMessageText(msg::kYoungKeepFirstYear), 1, 1);
    // When they all fit, one question may settle the matter; the list is shown only after a no.
    if (n <= keepable) {
        g_MessageEngine.SetNumber(n, 0);
        if (Ask(msg::kYoungKeepAllAsk)) {
            g_MessageWindow.Close();
            return n;
        }
    }
    SayYoungHorses(msg::kYoungKeepChoose);
    std::vector<uint16_t> ids(horses);
    ids.push_back(kFoalNone);
    // The first showing starts without marks. Later rounds set kKeepMarks, so that the player
    // corrects the earlier selection instead of starting over.
    int32_t flags = 0;
    uint32_t kept = 0;
    for (;;) {
        ListSetup setup;
        setup.flags = uint32_t(flags);
        // The list allows more marks than can be kept; the surplus is counted afterwards and named
        // in the message.
        setup.maximumMarks = n;
        const int32_t r = BrowseFoalList(ids.data(), kKeepListMode, setup, 0, nullptr, nullptr, nullptr);
        flags |= kKeepMarks;
        uint32_t marked = 0;
        // Leaving the list with a result of 0 or less counts as no marks, whatever the marks hold,
        // and leads to the question about keeping none.
        if (r > 0)
            for (uint32_t k = 0; k < n; ++k) marked += g_ListMarks[k] ? 1 : 0;
        if (marked == 0) {
            if (!Ask(msg::kYoungKeepNoneAsk)) continue;
            SayYoungHorses(msg::kYoungKeepNoneDone);
            kept = 0;
            break;
        }
        if (marked > keepable) {
            g_MessageEngine.SetNumber(marked - keepable, 0);
            SayYoungHorses(msg::kYoungKeepTooMany);
            continue;
        }
        if (marked < n) {
            g_MessageEngine.SetNumber(marked, 0);
            if (!Ask(msg::kYoungKeepSomeAsk)) continue;
        } else if (n == 1) {
            SayYoungHorses(msg::kYoungKeepTheOne);
        } else if (!Ask(msg::kYoungKeepEveryAsk)) {
            continue;
        }
        kept = marked;
        // The marks belong to positions in ids, so each horse is looked up there and not by its
        // place in horses, which is being rearranged. The caller relies on the kept ones standing
        // first.
        std::stable_partition(horses.begin(), horses.end(), [&](uint16_t y) {
            const auto at = std::find(ids.begin(), ids.end(), y) - ids.begin();
            return g_ListMarks[at] != 0;
        });
        break;
    }
    g_MessageWindow.Close();
    return kept;
}

// Score 28 after the player's choice: whether the player keeps many or few, and fast or slow ones.
void LearnFromKeeping(const std::vector<uint16_t>& horses, uint32_t kept)
{
    // Keeping none teaches nothing, and the return also protects the division by kept below.
    if (kept == 0) return;
    uint32_t speed = 0;
    for (uint32_t k = 0; k < kept; ++k) speed += GetFoalSpeed(horses[k]);
    const uint32_t mean = speed / kept;
    // Releasing horses with places to spare lowers the score by 0 or 1. With the places filled, or
    // nothing released, the mean speed decides: slow horses kept raise the score and fast ones
    // lower it.
    if (kept < horses.size()) {
        if (kept < kMaxKeptYoungHorses) SubPlayerPreferenceScore(kKeepAllField, RandomBelow(2));
        else if (mean < 55) AddPlayerPreferenceScore(kKeepAllField, 1 + RandomBelow(2));
        else SubPlayerPreferenceScore(kKeepAllField, 1 + RandomBelow(2));
    } else if (mean < 60) {
        AddPlayerPreferenceScore(kKeepAllField, RandomBelow(2));
    } else {
        SubPlayerPreferenceScore(kKeepAllField, 1 + RandomBelow(2));
    }
}

// The club's price of a young horse released to it.
uint32_t ClubPrice(uint32_t y)
{
    const uint32_t g = std::max(GetFoalDevelopment(y), GetFoalExperience(y));
    const uint32_t sire = GetFoalSire(y), dam = GetFoalDam(y);
    // Seven terms are added and divided by 8, then capped at 100. The club's fame can bring in up
    // to 400 of the sum, so it can outweigh several of the others.
    const uint32_t a = std::min<uint32_t>(
        100, (std::min<uint32_t>(g, 100) + GetFoalReputation(y) + GetStallionReputation(sire) + GetBroodmareQuality(dam) +
              GetStallionFeeLevel(sire) + std::min<uint32_t>(GetBroodmarePrice(dam), 100) +
              std::min<uint32_t>(GetOwnerFame(kPlayerClubOwner) / 100, 400)) /
                 8);
    // The multiplications stand before the last division to lose less in rounding. With g at 80
    // and a at 50, 96 x 100 x 50 / 100 gives 4800. The price is at least 100.
    return std::max<uint32_t>(100, g * 12 / 10 * 100 * a / 100);
}

// ---- Promotion ------------------------------------------------------------------------------------------

// A young horse that cannot become a race horse leaves the world with its ability record.
void RemoveYoungHorse(uint32_t y)
{
    // The slot and the ability record are found through the foal, so both are cleared before the
    // foal itself.
    const uint32_t slot = FindFoalSlotAny(y);
    if (slot < kFoalSlotCount) ResetFoalSlot(slot);
    ResetAbility(GetFoalAbilityId(y));
    ResetFoal(y);
    CountCreationFailure(kPromotionLost);
}

uint32_t FreeRaceHorseIdFor(uint32_t farm)
{
    // The farm decides which range of race horse ids is searched. A farm in none of these groups
    // gets no id, and PromoteYoungHorse then removes the foal.
    if (IsDomesticFarmId(farm)) return FindFreeDomesticHorseId();
    if (IsForeignFarmGroup1Id(farm)) return FindFreeForeignHorseId1();
    if (IsForeignFarmGroup2Id(farm)) return FindFreeForeignHorseId2();
    return kRaceHorseNone;
}

// Applied after each step of a weight sum, so whatever goes over 120 is lost before the next part
// is added or subtracted.
uint32_t CapWeight(uint32_t v) { return std::min<uint32_t>(v, 120); }

void TakeTemplateForm(uint32_t h, uint32_t record)
{
    const uint32_t a = GetRaceHorseAbilityId(h);
    // Speed is the one value not simply overwritten: the best of 65, the template's and the
    // horse's own stands. Own 70 against 68 stays 70; own 60 against 62 becomes 65.
    SetAbilitySpeed(a, std::max({65u, GetRivalHorseSpeed(record), GetAbilitySpeed(a)}));
    SetAbilityStamina(a, GetRivalHorseStamina(record));
    SetAbilityTemperament(a, GetRivalHorseTemperament(record));
    SetAbilityHealth(a, GetRivalHorseHealth(record));
    SetAbilityHealth2(a, GetRivalHorseHealth2(record));
    SetAbilityFlexibility(a, GetRivalHorseFlexibility(record));
    SetAbilityFlexibility2(a, GetRivalHorseFlexibility2(record));
    SetAbilityGuts(a, GetRivalHorseGuts(record));
    SetAbilityGuts2(a, GetRivalHorseGuts2(record));
    SetAbilityTemperament2(a, GetRivalHorseTemperament2(record));
    SetAbilitySurfaceAptitude(a, GetRivalHorseSurfaceAptitude(record));
    SetAbilityGrowthType(a, GetRivalHorseGrowthType(record));
    SetAbilityGrowthTrait(a, GetRivalHorseGrowthTrait(record));
    SetAbilityHeritableFlag(a, GetRivalHorseHeritableFlag(record));
    SetAbilityLegMarking(a, 0, GetRivalHorseLegMarking0(record));
    SetAbilityLegMarking(a, 1, GetRivalHorseLegMarking1(record));
    SetAbilityLegMarking(a, 2, GetRivalHorseLegMarking2(record));
    SetAbilityLegMarking(a, 3, GetRivalHorseLegMarking3(record));
    // Comes last because the ability values above must be in place before the distance is worked
    // out from the record.
    ComputeAbilityDistance(a);
}

}  // namespace

// ---- The six-slot table ---------------------------------------------------------------------------------

void ClearYearEndSlots()
{
    // Foal ids are used again, so an entry left from last year could lend its trainer or name to a
    // different horse. The template match and the acceptances are dropped here for the same
    // reason.
    for (SixSlot& s : g_SixSlots) s = SixSlot{};
    ForgetRivalHorseTemplate();
    g_AcceptanceReady = false;
}

uint16_t GetYearChangeNameWord(uint32_t k) { return k < kSixSlots ? g_SixSlots[k].word : kSixSlotNoName; }

void AddToSixSlots(uint32_t foal)
{
    // Adding a foal twice is harmless: the existing entry keeps its trainer and name. A full table
    // drops the foal silently, so callers find out through FindSixSlot.
    if (foal >= kFoalNone || FindSixSlot(foal) >= 0) return;
    for (SixSlot& s : g_SixSlots) {
        if (s.foal != kSixSlotNoFoal) continue;
        s = SixSlot{uint16_t(foal), kSixSlotNoTrainer, kSixSlotNoName};
        return;
    }
}

int32_t FindSixSlot(uint32_t foal)
{
    if (foal >= kFoalNone) return -1;
    for (uint32_t k = 0; k < kSixSlots; ++k)
        if (g_SixSlots[k].foal == foal) return int32_t(k);
    return -1;
}

void SetSixSlotTrainer(uint32_t foal, uint32_t trainer)
{
    const int32_t k = FindSixSlot(foal);
    // The none value is let through on purpose, so a choice can be taken back. A foal without an
    // entry is ignored.
    if (k >= 0 && trainer <= kSixSlotNoTrainer) g_SixSlots[k].trainer = uint16_t(trainer);
}

uint32_t GetSixSlotTrainer(uint32_t foal)
{
    const int32_t k = FindSixSlot(foal);
    return k >= 0 ? g_SixSlots[k].trainer : kSixSlotNoTrainer;
}

void SetSixSlotName(uint32_t foal, uint32_t word)
{
    const int32_t k = FindSixSlot(foal);
    if (k >= 0 && word <= kSixSlotNoName) g_SixSlots[k].word = uint16_t(word);
}

uint32_t GetSixSlotName(uint32_t foal)
{
    const int32_t k = FindSixSlot(foal);
    return k >= 0 ? g_SixSlots[k].word : kSixSlotNoName;
}

// ---- Keeping --------------------------------------------------------------------------------------------

uint32_t KeepableYoungHorses()
{
    // A kept horse needs a managed slot when it enters training: those free now and those the
    // year's retired horses give back at step 19.
    uint32_t free = 0;
    for (uint32_t s = 0; s < kManagedHorseCount; ++s) free += IsManagedHorseSlotFree(s) ? 1 : 0;
    // The list of retiring horses may be absent. Two free slots and three retiring horses with
    // slots allow five horses, as far as kMaxKeptYoungHorses permits.
    if (const uint16_t* retiring = GetRetiringHorseList())
        for (const uint16_t* p = retiring; *p < kRaceHorseNone; ++p)
            if (ManagedHorseSlot(*p) < kManagedHorseCount) ++free;
    return std::min(free, kMaxKeptYoungHorses);
}

void ChooseYoungHorsesToKeep()
{
    std::vector<uint16_t> horses = ListYoungHorses(
        [](uint32_t y) { return IsFoalOwnedByPlayer(y) && GetFoalAge(y) == 2 && IsFoalOnDomesticFarm(y); });
    if (horses.empty()) return;
    SetAnnualEventContext(kTalkContextYoungHorses);
    const uint32_t keepable = KeepableYoungHorses();
    const bool automatic = IsAutoAdvanceActive();
    const uint32_t kept = automatic ? KeepByRule(horses, keepable) : KeepByChoice(horses, keepable);

    // Both ways of choosing leave the kept horses at the front, so the rest of the list is what is
    // released.
    std::vector<uint16_t> released(horses.begin() + kept, horses.end());
    for (uint16_t y : released) {
        const uint32_t slot = FindFoalSlot(y);
        if (slot < kFoalSlotCount) ResetFoalSlot(slot);
        // The owner is cleared before the sale, so a horse that finds no buyer stays without one.
        SetFoalOwner(y, kOwnerNone);
    }
    released.push_back(kFoalNone);
    // The end mark is already in the list, so a size of 1 means that nothing was released.
    if (released.size() > 1) {
        // The sale is carried out before the list is shown, so the list opens on horses whose
        // buyers and prices are already set.
        SellReleasedYoungHorses(released.data());
        if (!automatic) YoungHorseSaleList::Run(released.data(), 1);
    }
    if (!automatic) LearnFromKeeping(horses, kept);
}

void SellReleasedYoungHorses(const uint16_t* released)
{
    const bool club = IsOwnerSlotUsed(kPlayerClubOwner);
    const bool automatic = IsAutoAdvanceActive();
    for (const uint16_t* p = released; *p < kFoalNone; ++p) {
        const uint32_t y = *p;
        // Preset for the club, whose horses stay at the player's farm. Without a club,
        // ChooseFoalBuyer is given both to fill in.
        uint32_t buyer = kPlayerClubOwner, farm = kPlayerFarm, price;
        if (!club) {
            ChooseFoalBuyer(y, &buyer, &farm);
            // Nobody buys it: nobody pays, and it enters training without an owner.
            if (buyer >= kOwnerNone || farm >= kFarmNone) continue;
            price = GetFoalPrice(y, 0, kPlayerOwner);
        } else {
            price = ClubPrice(y);
        }
        // Rounded down to whole hundreds: 4875 becomes 4800.
        price = price / 100 * 100;
        SetFoalOwner(y, buyer);
        SetFoalFarm(y, farm);
        // The limit applies to the price noted with the horse; the money and the monthly sales
        // below take the full amount.
        SetFoalPurchasePrice(y, std::min<uint32_t>(price, 999900));
        SetFoalAcquisition(y, 2);
        AddMoney(price);
        AddMonthlyYoungHorseSales(price);
        if (!automatic) {
            LearnFromFoalSold(y);
            g_HomeScreen.RedrawMoneyBar();
        }
    }
}

// ---- Trainers and names of the player's horses ----------------------------------------------------------

void ChooseTrainerAndName(uint32_t foal)
{
    AddToSixSlots(foal);
    if (FindSixSlot(foal) < 0) return;  // no entry left: the rules name it and find its trainer
    // Reached when the card is used outside ChoosePlayerTrainers; otherwise the acceptances worked
    // out there are used.
    if (!g_AcceptanceReady) {
        TrainerCounts counts;
        CountTrainedHorses(counts);
        ComputeAcceptance(counts);
    }
    const PersonId advisor = GetSelectedSpecialPersonId();
    g_MessageEngine.SetFoalSubject(foal, 0);
    // The name is typed once: a horse named already goes straight to its trainer.
    if (GetSixSlotName(foal) == kSixSlotNoName) {
        g_MessageWindow.Open(advisor, nullptr, g_MainWindowHandle);
        g_MessageWindow.SayAs(advisor, GetMessageText(msg::kYoungNameAsk), 1, 1);
        char name[kComposedNameSize] = {};
        // The name counts only when the dialog returns 0 and the text is not empty. Otherwise the
        // horse goes on to its trainer unnamed and gets an automatic name at promotion.
        if (RunHorseNameDialog(kRaceHorseNone, foal, name, advisor, 1, int32_t(kNameEntryLimit)) == 0 && name[0]) {
            AddNameToIndex(name);
            const uint16_t word = AddUserName(name);
            // A full name pool leaves the horse to the automatic naming when it enters training.
            if (word != kNoNameId) {
                SetSixSlotName(foal, word);
                const uint32_t slot = FindFoalSlot(foal);
                if (slot < kFoalSlotCount) SetFoalSlotName(slot, name);
                SayYoungHorses(msg::kYoungNameFine);
            }
        }
        g_MessageWindow.Close();
    }

    std::vector<uint16_t> trainers = HomeTrainers();
    trainers.push_back(kTrainerNone);
    MultiSelectOptions options;
    // A refusal, or a no from the player, returns to the list with the selection kept. The loop
    // ends with an accepted trainer or when the list is left.
    for (;;) {
        const uint32_t t = ChooseTrainerFromList(trainers.data(), 0, options, nullptr);
        options.flags |= kSelectKeep;
        if (t >= kTrainerNone) return;  // left without a trainer: the rules find one
        const PersonId speaker = TrainerToPersonId(t);
        g_MessageEngine.SetTrainerSubject(t, 0);
        g_MessageEngine.SetFoalSubject(foal, 0);
        g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
        bool accepted = false;
        if (g_Acceptance[t] > 0) {
            // Taste changes what the trainer says, not whether the horse can be placed: a doubtful
            // trainer still takes it if the player says yes.
            const uint32_t text = IsFoalToTrainerTaste(t, foal) ? msg::kYoungTrainerGlad : msg::kYoungTrainerDoubtful;
            accepted = g_MessageWindow.SayAsAndAsk(speaker, GetMessageText(text), kYesNoStyle, 1) != 0;
        } else {
            g_MessageWindow.SayAs(
                speaker, GetMessageText(GetTrainerFriendship(t) == 0 ? msg::kYoungTrainerStranger : msg::kYoungTrainerFull),
                1, 1);
        }
        g_MessageWindow.Close();
        if (accepted) {
            SetSixSlotTrainer(foal, t);
            return;
        }
    }
}

void ChoosePlayerTrainers()
{
    std::vector<uint16_t> horses =
        ListYoungHorses([](uint32_t y) { return IsFoalOwnedByPlayer(y) && GetFoalAge(y) == 2; });
    if (horses.empty()) return;
    SetAnnualEventContext(kTalkContextYoungHorses);
    TrainerCounts counts;
    CountTrainedHorses(counts);
    ComputeAcceptance(counts);
    // The index is freed at the end of this function. The return for an empty list stands before
    // this line, so the two calls stay paired.
    BuildNameIndex();

    std::vector<uint16_t> trainers = HomeTrainers();
    if (IsAutoAdvanceActive()) {
        // The best appraised horse chooses first, while the most trainers still have acceptance
        // and room.
        SortDescending(horses, [](uint16_t y) { return AppraiseFoal(kPlayerOwner, y); });
        const uint32_t fame = GetOwnerFame(kPlayerOwner);
        const bool many = HasManyHorsesFlag(kPlayerOwner);
        for (uint16_t y : horses) {
            AddToSixSlots(y);
            // The trainers are sorted anew for this horse, so the first one that passes the limits
            // is the best rated for it.
            SortDescending(trainers, [y](uint16_t t) { return RateTrainerForFoal(t, y); });
            uint32_t chosen = kTrainerNone, friendliest = kTrainerNone;
            for (uint16_t t : trainers) {
                if (g_Acceptance[t] == kUnlimited) friendliest = t;
                // The room a trainer gives the player: rank history 59 gives 5, friendship 40
                // gives 4 and fame 3000 gives 3, so 12 horses. The trainer still accepts while the
                // player's count does not exceed it.
                const uint32_t room = std::min<uint32_t>(
                    30, (GetTrainerRankHistory(t, 0) + 1) / 12 + GetTrainerFriendship(t) / 10 + fame / 1000);
                if (chosen == kTrainerNone && g_Acceptance[t] > 0 && counts.domestic[t] <= kTrainerHorseLimit &&
                    (many || counts.player[t] <= 6) && room >= counts.player[t])
                    chosen = t;
            }
            // The friendliest trainer is the fallback and is taken without regard to the limits
            // tested above.
            if (chosen == kTrainerNone) chosen = friendliest;
            SetSixSlotTrainer(y, chosen);
            if (chosen < kTrainerNone) {
                ++counts.domestic[chosen];
                ++counts.player[chosen];
                // Each placement uses up one acceptance, so the next horses may have to go
                // elsewhere. The test for more than 0 keeps the unsigned value from wrapping.
                if (g_Acceptance[chosen] != kUnlimited && g_Acceptance[chosen] > 0) --g_Acceptance[chosen];
            }
            char name[kComposedNameSize] = {};
            NamePlayerFoal(y, name);
            if (name[0]) {
                AddNameToIndex(name);
                SetSixSlotName(y, AddUserName(name));
            }
        }
    } else {
        const PersonId advisor = GetSelectedSpecialPersonId();
        g_MessageWindow.Open(advisor, nullptr, g_MainWindowHandle);
        g_MessageWindow.SayAs(advisor,
                              GetMessageText(GetGameYearCounter() == 0 ? msg::kYoungTrainersFirstYear : msg::kYoungTrainers),
                              1, 1);
        g_MessageWindow.Close();
        // The card stays until its icon 165 has the trainer and the name chosen.
        for (uint16_t y : horses) ShowFoalCard(y, kYearChangeCardMode, 1, 0);
        std::vector<uint16_t> chosen;
        for (uint16_t y : horses) {
            const uint32_t t = GetSixSlotTrainer(y);
            if (t >= kTrainerNone) continue;
            ++counts.domestic[t];
            if (g_Acceptance[t] != kUnlimited && g_Acceptance[t] > 0) --g_Acceptance[t];
            if (std::find(chosen.begin(), chosen.end(), t) == chosen.end()) chosen.push_back(uint16_t(t));
        }
        // No trainer chosen leaves the score as it is.
        const uint32_t n = uint32_t(horses.size()), k = uint32_t(chosen.size());
        if (k > 0) {
            // Seven horses with two trainers give 3, which is added; five with two give 2, which
            // lowers the score by 2 or 3 instead. Horses left without a trainer still count in n.
            if (n / k > 2) AddPlayerPreferenceScore(kManyHorsesField, n / k);
            else SubPlayerPreferenceScore(kManyHorsesField, 2 + RandomBelow(2));
        }
    }
    FreeNameIndex();
}

// ---- Every two-year-old into training ------------------------------------------------------------------

void AssignYoungHorseTrainers()
{
    BuildNameIndex();
    TrainerCounts counts;
    CountTrainedHorses(counts);

    // Abroad: each group of foreign owners has its three trainers, the least busy first. A
    // young horse at a farm without a racing range of its own cannot enter training there.
    std::vector<uint16_t> abroad = ListYoungHorses([](uint32_t y) { return !IsFoalOnDomesticFarm(y); });
    for (uint16_t y : abroad) {
        // A younger foal gains its year here and waits; one that turns two in this pass is
        // promoted at the next year change.
        if (GetFoalAge(y) < 2) {
            IncFoalAge(y);
            continue;
        }
        const uint32_t owner = GetFoalOwner(y);
        uint32_t first = kTrainerNone;
        // The foreign trainers sit in two runs of three ids, 200 to 202 and 203 to 205. An owner
        // of neither group leaves the horse without a trainer, and it is still handed on for
        // promotion.
        if (IsOwnerGroup1Id(owner)) first = 200;
        else if (IsOwnerGroup2Id(owner)) first = 203;
        uint32_t t = kTrainerNone;
        if (first < kTrainerNone)
            for (uint32_t k = first; k < first + 3; ++k)
                if (t == kTrainerNone || counts.all[k] < counts.all[t]) t = k;
        // Raised at once so that the next horse sees it. Counts of 12, 10 and 10 send the first
        // horse to the second trainer and the next one to the third.
        if (t < kTrainerNone) ++counts.all[t];
        PromoteYoungHorse(y, t);
    }

    std::vector<uint16_t> trainers = HomeTrainers();
    std::stable_sort(trainers.begin(), trainers.end(),
                     [](uint16_t a, uint16_t b) { return GetTrainerRankHistory(a, 0) < GetTrainerRankHistory(b, 0); });
    // The region limit covers the horses placed in this pass, so it starts from 0.
    counts.region[0] = counts.region[1] = 0;

    std::vector<uint16_t> horses = ListYoungHorses([](uint32_t y) { return IsFoalOnDomesticFarm(y); });
    // The test has a side effect: foals under two are aged while they are dropped from the list.
    // It must therefore run just once for each foal.
    horses.erase(std::remove_if(horses.begin(), horses.end(),
                                [](uint16_t y) {
                                    if (GetFoalAge(y) >= 2) return false;
                                    IncFoalAge(y);
                                    return true;
                                }),
                 horses.end());
    // The player's horses get key 0 and sink to the end, so they take no place among the fast ones
    // that are shuffled and offered to the leading trainers.
    SortDescending(horses, [](uint16_t y) { return IsFoalOwnedByPlayer(y) ? 0u : GetFoalSpeed(y); });
    // Indexed by foal id and not by list position, because horses is sorted again several times
    // below.
    std::vector<uint16_t> trainerOf(kFoalCount, kTrainerNone);

    for (uint16_t y : horses) {
        const uint32_t owner = GetFoalOwner(y);
        // The rivals' horses are tried fastest first and the loop ends at the first match. The
        // template's trainer is reserved here, before others are assigned.
        if (owner < kFirstRival || owner > kLastRival) continue;
        const int32_t record = MatchRivalHorseTemplate(y, owner);
        if (record < 0) continue;
        const uint32_t t = GetRivalHorseTrainer(uint32_t(record));
        if (t < kTrainerNone) {
            trainerOf[y] = uint16_t(t);
            ++counts.region[TrainerRegion(t)];
        }
        break;
    }

    const uint32_t n = uint32_t(horses.size());
    if (n > 0) {
        // Up to twenty of the fastest change places at random, so the leading trainers do not
        // receive them strictly by speed. A swap may draw the same place twice.
        const uint32_t head = std::min(n, kShuffledHead);
        for (uint32_t k = 0; k < kShuffleSwaps; ++k)
            std::swap(horses[RandomBelow(uint16_t(head))], horses[RandomBelow(uint16_t(head))]);
        uint32_t at = 0;
        for (uint32_t q = 0; q < 4 && q < trainers.size(); ++q) {
            const uint32_t t = trainers[q];
            uint32_t taken = 0;
            // The position at carries over from one trainer to the next, while passed limits the
            // search to one lap. The loop thus ends even when too few free horses are left for the
            // quota.
            for (uint32_t passed = 0; passed < n && taken < kTopTrainerQuota[q]; ++passed) {
                const uint16_t y = horses[at];
                at = (at + 1) % n;
                if (trainerOf[y] != kTrainerNone || IsFoalOwnedByPlayer(y)) continue;
                trainerOf[y] = uint16_t(t);
                CountPlacement(counts, t, GetFoalOwner(y));
                ++taken;
            }
        }
    }

    // The owner fills the high part of the key and speed the low part, so an owner's horses stand
    // together, fastest first: owner 3 with speed 70 gives 196678. The count per owner below
    // depends on this grouping.
    SortDescending(horses, [](uint16_t y) { return GetFoalOwner(y) * 65536u + GetFoalSpeed(y); });
    const bool automatic = IsAutoAdvanceActive();
    // Starts at an id no foal's owner has, so the first horse already opens a new group.
    uint32_t owner = kOwnerSlots, considered = 0;
    for (uint16_t y : horses) {
        if (trainerOf[y] != kTrainerNone) continue;
        const uint32_t o = GetFoalOwner(y);
        if (o != owner) {
            owner = o;
            considered = 0;
        }
        if (o == kPlayerOwner) {
            const uint32_t t = GetSixSlotTrainer(y);
            // A player's horse without a chosen trainer is not placed here and falls to the
            // scoring pass below.
            if (t < kTrainerNone) {
                trainerOf[y] = uint16_t(t);
                CountPlacement(counts, t, o);
                if (!automatic) LearnFromTrainerChoice(y, t);
            }
        } else if (o < kOwnerNone && considered <= 4 * GetOwnerScale(o) + 8) {
            // The owner's two regular trainers are asked for a limited number of horses. With
            // scale 2 the limit is 16, so the first 17 considered qualify, placed or not.
            const uint32_t region = HorseRegion(y);
            for (uint32_t k = 0; k < 2; ++k) {
                const uint32_t t = GetOwnerTrainer(o, k);
                // The first of the two that passes takes the horse: not full, in the horse's own
                // region with room there, not crowded by this owner and to the trainer's taste. If
                // both fail, the scoring pass finds someone.
                if (t >= kTrainerNone || counts.domestic[t] > kTrainerHorseLimit || GetTrainerRegion(t) != region ||
                    counts.region[region] >= kRegionLimit || (!HasManyHorsesFlag(o) && counts.OwnerCount(t, o) > 10) ||
                    !IsFoalToTrainerTaste(t, y))
                    continue;
                trainerOf[y] = uint16_t(t);
                CountPlacement(counts, t, o);
                break;
            }
        }
        ++considered;
    }

    // The horses still open are placed in order of reputation, so the better known ones meet
    // trainers with more room.
    SortDescending(horses, [](uint16_t y) { return GetFoalReputation(y); });
    for (uint16_t y : horses) {
        if (trainerOf[y] != kTrainerNone) continue;
        const uint32_t o = GetFoalOwner(y);
        const bool many = HasManyHorsesFlag(o);
        uint32_t best = kTrainerNone, bestScore = 0;
        for (uint16_t t : trainers) {
            uint32_t score;
            // A full trainer scores 1 and an open one at least 2, so an open trainer wins whatever
            // the rating. If all are full, the horse still gets one of them by lot.
            if (counts.domestic[t] > kTrainerHorseLimit || counts.region[TrainerRegion(t)] >= kRegionLimit) score = 1;
            else if (!many && counts.OwnerCount(t, o) > 9) score = 1;
            else score = RateTrainerForFoal(t, y) + 2;
            if (best == kTrainerNone || score > bestScore || (score == bestScore && RandomChance(50))) {
                best = t;
                bestScore = score;
            }
        }
        trainerOf[y] = uint16_t(best);
        CountPlacement(counts, best, o);
    }

    // Ids may run out: the player's horses go first then, so that none of them is lost.
    uint32_t freeIds = 0;
    // Only the domestic range is counted, since the horses in this list stand at domestic farms
    // and are given ids from it.
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd; ++h) freeIds += IsRaceHorseSlotFree(h) ? 1 : 0;
    if (freeIds < horses.size())
        std::stable_partition(horses.begin(), horses.end(), [](uint16_t y) { return IsFoalOwnedByPlayer(y); });
    counts.region[0] = counts.region[1] = 0;
    for (uint16_t y : horses) {
        const uint32_t t = trainerOf[y];
        if (t < kTrainerNone) ++counts.region[TrainerRegion(t)];
        PromoteYoungHorse(y, t);
        // Lets the application handle its messages between promotions, so that the window does not
        // hang during a long list.
        g_App.PumpMessage();
    }
    FreeNameIndex();
}

void ForgetRivalHorseTemplate()
{
    g_MatchedFoal = kFoalNone;
    g_MatchedRecord = -1;
}

int32_t MatchRivalHorseTemplate(uint32_t foal, uint32_t owner)
{
    if (owner < kFirstRival || owner > kLastRival) return -1;
    // One a year.
    if (g_MatchedFoal != kFoalNone) return g_MatchedFoal == foal ? g_MatchedRecord : -1;
    // A horse bred by the player's farm or standing there does not take a rival's form.
    if (GetFoalFarm(foal) == kPlayerFarm || GetFoalBreederFarm(foal) == kPlayerFarm) return -1;
    const uint32_t speed = GetFoalSpeed(foal), stamina = GetFoalStamina(foal);
    for (uint32_t k = 0; k < kRivalHorsesPerOwner; ++k) {
        const uint32_t r = RivalHorseIndex(owner, k);
        if (!IsRivalHorseInUse(r)) continue;
        const uint32_t s = GetRivalHorseSpeed(r), st = GetRivalHorseStamina(r);
        // A template of speed 80 takes foals from 65 to 83, one of speed 60 takes 55 to 63. The
        // tests against 5 and 15 keep the unsigned subtractions from wrapping.
        const uint32_t low = std::min<uint32_t>(65, s >= 5 ? s - 5 : 0);
        const uint32_t stLow = st >= 15 ? st - 15 : 0;
        if (s + 3 < speed || speed < low || stamina < stLow || stamina > st + 15) continue;
        if (GetFoalSex(foal) != GetRivalHorseSex(r) || GetFoalGrowthType(foal) != GetRivalHorseGrowthType(r)) continue;
        // A record without a name (an owner file's empty slot) is no horse to take the form of.
        const char* name = GetRivalHorseName(r);
        // A name already in use rules the template out, and the owner's next record is tried.
        if (!name[0] || IsDuplicateName(name)) continue;
        // Finding a match also records it, so a later call for a different foal returns -1 until
        // ForgetRivalHorseTemplate runs.
        g_MatchedFoal = foal;
        g_MatchedRecord = int32_t(r);
        return int32_t(r);
    }
    return -1;
}

// Returns the new race horse id, or the none id when the foal could not be promoted. After a valid
// call the foal record is gone either way, so the foal id must not be used again.
uint32_t PromoteYoungHorse(uint32_t y, uint32_t trainer)
{
    if (y >= kFoalCount || IsFoalIdFree(y)) return kRaceHorseNone;
    const uint32_t farm = GetFoalFarm(y);
    const uint32_t h = FreeRaceHorseIdFor(farm);
    // No id is free, or the farm has no range: the foal is removed from the world and not kept for
    // another try.
    if (h >= kRaceHorseNone || !IsDetailedHorseId(h)) {
        RemoveYoungHorse(y);
        return kRaceHorseNone;
    }
    const bool domestic = IsDomesticHorseId(h);
    ResetRaceHorse(h);
    // The race horse takes over the foal's ability record by its id, so the template below writes
    // into that same record.
    SetRaceHorseAbilityId(h, GetFoalAbilityId(y));
    SetRaceHorseDam(h, GetFoalDam(y));
    SetRaceHorseSire(h, GetFoalSire(y));
    SetRaceHorseSex(h, GetFoalSex(y));
    SetRaceHorseBreeder(h, GetFoalBreederFarm(y));
    SetRaceHorseAcquisition(h, GetFoalAcquisition(y));
    SetRaceHorsePriceCode(h, GetFoalPriceCode(y));

    uint32_t growth = GetFoalGrowthReserve(y), development = GetFoalDevelopment(y), experience = GetFoalExperience(y);
    bool matched = false;
    // The name is checked again because horses promoted since the match may have taken it. The
    // foal then goes on as an ordinary horse with its own values.
    if (domestic && y == g_MatchedFoal && g_MatchedRecord >= 0 && !IsDuplicateName(GetRivalHorseName(uint32_t(g_MatchedRecord)))) {
        const uint32_t r = uint32_t(g_MatchedRecord);
        matched = true;
        TakeTemplateForm(h, r);
        // The template's trainer takes precedence over the one passed in.
        if (GetRivalHorseTrainer(r) < kTrainerNone) trainer = GetRivalHorseTrainer(r);
        // Each of the three values gains 3 to 5 and stops at 100.
        growth = std::min<uint32_t>(100, growth + 3 + RandomBelow(3));
        development = std::min<uint32_t>(100, development + 3 + RandomBelow(3));
        experience = std::min<uint32_t>(100, experience + 3 + RandomBelow(3));
    }

    // Read after the template was applied, so a matched horse's build follows its new values.
    const uint32_t speed = GetRaceHorseSpeed(h), stamina = GetRaceHorseStamina(h);
    // With a draw of 5, body size 1 and speed 70 this gives 5 + 20 + 20 + 7 = 52; stamina 60 then
    // takes 6 away and leaves 46. The next line stops at 0 instead of wrapping.
    uint32_t b = CapWeight(RandomBelow(11) + 20 * GetFoalBodySize(y) + 20 + speed / 10);
    b = b > stamina / 10 ? b - stamina / 10 : 0;
    b = CapWeight(b + GetFoalBodyLength(y));
    b = CapWeight(b + GetRaceHorseFlexibility2(h));
    b = CapWeight(b + GetRaceHorseHealth(h));
    b = CapWeight(b + GetFoalSpecialFlag1(y) + GetFoalSpecialFlag2(y) + GetAbilityHeritableFlag(GetRaceHorseAbilityId(h)));
    SetRaceHorseSpecialFlag1(h, GetFoalSpecialFlag1(y));
    SetRaceHorseSpecialFlag2(h, GetFoalSpecialFlag2(y));
    SetRaceHorseBaseWeightCode(h, b);
    const uint32_t rearing = GetFarmManagerRearingLevel(GetFarmManager(farm));
    const uint32_t second = CapWeight(b + 5 + RandomBelow(11));
    // The starting weight lies 5 to 15 codes above the base weight, less the manager's rearing
    // level. Base 60 with a draw of 5 and a level of 8 gives 62.
    SetRaceHorseWeightCode(h, second > rearing ? second - rearing : 0);

    SetRaceHorseGrowthReserve(h, growth);
    SetRaceHorseDevelopment(h, development);
    SetRaceHorseExperience(h, experience);
    SetRaceHorseBodySize(h, GetFoalBodySize(y));
    SetRaceHorseBodyLength(h, GetFoalBodyLength(y));
    SetRaceHorseClass(h, domestic ? 0 : 6);
    SetRaceHorseReputation(h, GetFoalReputation(y) / 2);
    SetRaceHorseRestWeeks(h, 0);
    SetRaceHorsePlace(h, 1);

    const uint32_t kg = WeightOfCode(b), health = GetRaceHorseHealth(h), flex = GetRaceHorseFlexibility(h);
    const uint32_t heritable = GetAbilityHeritableFlag(GetRaceHorseAbilityId(h));
    uint32_t tendency = 0;
    // The build needs both a weight and a matching constitution: 2 above 499, 1 up to 460. Weights
    // between the two, or without the fitting traits, give 0.
    if (kg > 499 && ((health > 1 && flex <= 1) || heritable || (GetFoalSpecialFlag1(y) && GetFoalSpecialFlag2(y))))
        tendency = 2;
    else if (kg <= 460 && ((health < 2 && flex > 1) || !heritable))
        tendency = 1;
    SetRaceHorseBuildType(h, tendency);

    if (!matched) {
        SetRaceHorseQuirk1(h, GetFoalQuirk1(y));
        SetRaceHorseQuirk2(h, GetFoalQuirk2(y));
        SetRaceHorseQuirk3(h, GetFoalQuirk3(y));
    } else {
        const uint32_t r = uint32_t(g_MatchedRecord);
        SetRaceHorseQuirk1(h, GetRivalHorseQuirk1(r));
        SetRaceHorseQuirk2(h, GetRivalHorseQuirk2(r));
        SetRaceHorseQuirk3(h, GetRivalHorseQuirk3(r));
    }
    uint32_t owner = GetFoalOwner(y);
    // A consignment owner stands for a horse still up for sale, so it enters training without an
    // owner.
    if (IsSaleConsignmentOwner(owner)) owner = kOwnerNone;
    SetRaceHorseTrainer(h, trainer < kTrainerNone ? trainer : kTrainerNone);

    uint16_t words[2] = {kNoNameId, kNoNameId};
    if (owner == kPlayerOwner) {
        const uint32_t slot = AcquireManagedHorseSlot(h);
        const uint32_t foalSlot = FindFoalSlot(y);
        if (slot < kManagedHorseCount) {
            if (foalSlot < kFoalSlotCount) SetManagedHorseMemo(slot, GetFoalSlotMemo(foalSlot));
            // May be the none id when no name was chosen; the naming below then finds one.
            words[0] = uint16_t(GetSixSlotName(y));
        } else {
            // No managed slot is left for it: it races without an owner rather than unmanaged.
            owner = kOwnerNone;
        }
        // Released in both cases, but only after its memo has been copied to the managed slot.
        if (foalSlot < kFoalSlotCount) ResetFoalSlot(foalSlot);
    } else if (matched) {
        const char* name = GetRivalHorseName(uint32_t(g_MatchedRecord));
        words[0] = AddUserName(name);
        if (words[0] != kNoNameId) AddNameToIndex(name);
    }
    SetRaceHorseOwner(h, owner);
    // A name from the user pool fills the first part alone and the second is cleared. Otherwise
    // AutoNameRaceHorse supplies both parts, and this is also the way out when the pool had no
    // room for a rival's name.
    if (words[0] != kNoNameId && IsUserNameId(words[0])) {
        SetRaceHorseNamePart(h, 0, words[0]);
        SetRaceHorseNamePart(h, 1, kNoNameId);
    } else {
        AutoNameRaceHorse(h, words);
        SetRaceHorseNamePart(h, 0, words[0]);
        SetRaceHorseNamePart(h, 1, words[1]);
        if (words[0] != kNoNameId) AddNameToIndex(GetRaceHorseName(h, 0));
    }

    const uint32_t sire = GetFoalSire(y);
    // The sire is read on the line before because the reset clears the foal.
    ResetFoal(y);
    // The sire's count of runners stops at 255 and is not raised past it.
    if (sire < kStallionNone && GetStallionActiveRunners(sire) < 255) IncStallionActiveRunners(sire);
    return h;
}
