// The weekly feature stories of the year: each gatherer looks through the world's tables, keeps
// its subjects in its group of the feature record and writes the week's headline. Sorts are stable
// and put the largest key first unless they ask otherwise; equal keys stay in ascending id order,
// as the queries give them. Nothing of the game changes: ties drawn for use the newspaper's own
// seeding, and every work array goes back to its pool.
#include "newspaper/week_gatherers.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/utility.h"
#include "game/special_races.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/picture_cards.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace {
namespace wkg {

// The sizes of the id ranges. They size the work arrays and also serve as range checks, as where a
// dam below kMareRoom is taken as a real broodmare.
constexpr uint32_t kRaceHorseRoom = 10000, kStallionRoom = 450, kMareRoom = 2310, kFoalRoom = 2400, kJockeyRoom = 400,
                   kOwnerRoom = 238, kFarmRoom = 98, kPlanRoom = 678;
constexpr uint32_t kOpenClass = 6;
// Horse ids below 4500 can fill any place in the two-race story; ids from there up to 9999 can
// appear in it as winners but not as the other runners.
constexpr uint32_t kDetailedEnd = 4500, kShortEnd = 10000;

// Query flags of the stories.
constexpr uint32_t kDomesticHorses = 0xB0000000, kDetailedHorses = 0x80000000, kImportedHorses = 0x8F000000,
                   kForeignHorses = 0x0F000000, kOpenColts = 0xB0400000, kAge4Fillies = 0xB0240000,
                   kAge4Colts = 0xB0440000, kOlderHorses = 0xB0020000, kOlderFillies = 0xB0220000,
                   kOlderColts = 0xB0420000, kOlderGradedWinners = 0xB0024000, kAge4AndOlder = 0xB0060000;
constexpr uint32_t kHomeJockeys = 0xB0000000, kDetailedOwners = 0xB0000000, kDomesticFarms = 0xA0000000;
constexpr uint32_t kDomesticStud = 0x80000000;
constexpr uint32_t kYearlingColts = 0x85000000, kYearlingFillies = 0x84800000;
constexpr uint32_t kTwoYearOlds = 0xFA000000;
constexpr uint32_t kDomesticGradedPlan = 0x8E000000;
// The consignor's number follows directly on the last detailed owner, so owner tests can split the
// range at this point.
constexpr uint32_t kSaleConsignor = 58, kLastDetailedOwner = 57;
constexpr uint32_t kBoughtAtSale = 3;

// ---- Collecting and sorting ---------------------------------------------------------------------

// The predicates of the queries take no context: the one collection running keeps it here.
struct Collecting {
    uint32_t* keys = nullptr;
    uint32_t count = 0;
    uint32_t room = 0;
    // Borrowed from the caller of Gather, so it is valid for the length of that one query.
    const std::function<bool(uint32_t id, uint32_t* key)>* test = nullptr;
};
// There is a single collection, so a test must not start another Gather: the inner one would
// replace the state and then clear it under the outer one.
Collecting g_WeekCollecting;

// Answers 1 exactly when it has stored a key, so that the n-th key belongs to the n-th id the
// query writes. Once the room is used up it refuses further ids, which keeps both arrays within
// bounds.
uint32_t CollectWeekKey(uint32_t id)
{
    Collecting& c = g_WeekCollecting;
    uint32_t key = 0;
    if (c.count >= c.room || !(*c.test)(id, &key)) return 0;
    c.keys[c.count++] = key;
    return 1;
}

// Ids and keys from the work pool; empty when the pool had no room.
struct Keyed {
    WorkPoolArray<uint32_t> keys;
    WorkPoolArray<uint16_t> ids;
    uint32_t count = 0;
    explicit Keyed(uint32_t room) : keys(room + 1), ids(room + 1) {}
    // Has to be checked before the arrays are written by hand. Readers can go by count, which
    // stays 0 when the pool gave nothing.
    bool Ok() const { return keys.Data() && ids.Data(); }
    uint16_t Id(uint32_t i) const { return ids.Data()[i]; }
    uint32_t Key(uint32_t i) const { return keys.Data()[i]; }
};

using WeekQuery = uint32_t (*)(uint32_t flags, QueryPredicate predicate, uint16_t* list);

// The query's ids the test accepts, each with the key the test gives, sorted.
void Gather(Keyed& k, WeekQuery query, uint32_t flags, uint32_t room, const std::function<bool(uint32_t, uint32_t*)>& test,
            bool ascending = false)
{
    // The count is reset before the pool is checked, so a failed allocation reads as an empty list
    // and the story falls back to its none ids.
    k.count = 0;
    if (!k.Ok()) return;
    g_WeekCollecting = Collecting{k.keys.Data(), 0, room, &test};
    query(flags, CollectWeekKey, k.ids.Data());
    k.count = g_WeekCollecting.count;
    // Drops the pointers to the caller's test and to the arrays, which do not outlive this
    // collection.
    g_WeekCollecting = Collecting{};
    MergeSortArray<uint32_t, uint16_t, uint8_t>(k.keys.Data(), k.ids.Data(), nullptr, k.count, ascending ? 1 : 0,
                                                CompareUnsigned);
}

// A list built by hand (not from a query), sorted the same way.
void SortKeyed(Keyed& k, bool ascending = false)
{
    MergeSortArray<uint32_t, uint16_t, uint8_t>(k.keys.Data(), k.ids.Data(), nullptr, k.count, ascending ? 1 : 0,
                                                CompareUnsigned);
}

// The best-scoring id of a query, equal scores drawn for by the newspaper's tie rule; the kind's
// last-best value is put back.
uint32_t PickBest(QueryKind kind, const std::function<uint32_t()>& run)
{
    // The query leaves its pick in a global slot for the kind. The old value is saved and put back
    // so that other code relying on it sees no change, and the result is read before that happens.
    const uint16_t before = g_QueryBest[kind];
    const uint32_t best = WithNewspaperDraws([&] {
        run();
        return uint32_t(g_QueryBest[kind]);
    });
    g_QueryBest[kind] = before;
    return best;
}
// Points at a score function living on the caller's stack: set just before PickBest and cleared
// right after. Two scored picks cannot overlap.
const std::function<uint32_t(uint32_t)>* g_WeekScore = nullptr;
uint32_t ScoreWeekId(uint32_t id) { return (*g_WeekScore)(id); }

// Copies the first ids into `out`, the kind's none id into the rest, skipping those in `skip`.
void TakeFirst(const Keyed& k, uint16_t* out, uint32_t n, uint16_t none, const uint16_t* skip = nullptr,
               uint32_t skipCount = 0)
{
    // Writes exactly n entries whatever the list holds, so the pages find either a real id or the
    // none id in every place. With n = 4 and two accepted ids, the last two are none.
    uint32_t j = 0;
    for (uint32_t i = 0; i < k.count && j < n; ++i) {
        const uint16_t id = k.Id(i);
        if (skip && std::find(skip, skip + skipCount, id) != skip + skipCount) continue;
        out[j++] = id;
    }
    for (; j < n; ++j) out[j] = none;
}

// ---- Common tests -------------------------------------------------------------------------------

bool IsOpenClass(uint32_t h) { return GetRaceHorseClass(h) == kOpenClass; }
// A horse's next race must be both a valid code and a regular race; several stories name that race
// or look up its details.
bool IsRegularNextRace(uint32_t h)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
    return IsRaceCodeValid(next) && IsRaceCodeRegular(next);
}
// Compares through IsSameRace instead of testing the two codes for equality.
bool IsNextRace(uint32_t h, uint16_t race) { return IsSameRace(uint16_t(GetRaceHorseNextRace(h)), race); }
uint32_t RaceDistanceOf(uint16_t code) { return GetRaceDistance(RaceCodeToIndex(code)); }

// The healthy race horses 0..2899 for which `link` names the entity, by earnings key.
void BestRunnersOf(uint32_t entity, uint32_t (*link)(uint32_t), uint16_t out[2])
{
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, kDomesticHorses, kRaceHorseRoom, [&](uint32_t h, uint32_t* key) {
        // The cheap link test comes first, so the health and earnings of unrelated horses are not
        // looked up.
        if (link(h) != entity || !IsFeatureHealthy(h)) return false;
        *key = GetFeatureEarningsKey(h);
        return true;
    });
    TakeFirst(k, out, 2, kFeatureNoHorse);
}

// ---- The headline -------------------------------------------------------------------------------

void Headline(NewspaperViewer& v, uint32_t message, uint32_t layout)
{
    // The text is fetched at this moment, so a gatherer has to set its subjects and numbers in the
    // message engine before calling here.
    v.SetHeadline(kHeadlineFeature, 2, GetMessageText(message), 0);
    // The section's height follows from the layout, so the layout must be final by now, including
    // any change to the empty one.
    v.featureHeight = GetFeatureSectionHeight(layout);
}

// ---- Weeks 1 to 11 ------------------------------------------------------------------------------

void GatherJockeys(NewspaperViewer& v)
{
    JockeyFeature& g = v.feature->week1;
    g.layout = 3;
    g.top = g.sameRegion = g.otherRegion[0] = g.otherRegion[1] = kFeatureNoJockey;
    // Four neighbouring jockey ids belong to a year. If the window starts at 200, the candidates
    // are 200 to 203, ranked by the sum of their three abilities.
    const uint32_t c = GetFeatureJockeyWindow(GetGameYearMod10000());
    Keyed k(kJockeyRoom);
    Gather(k, QueryJockeys, kHomeJockeys, kJockeyRoom, [&](uint32_t j, uint32_t* key) {
        if (j < c || j > c + 3) return false;
        *key = GetJockeyAbility(j, 0) + GetJockeyAbility(j, 1) + GetJockeyAbility(j, 2);
        return true;
    });
    if (k.count > 0) {
        g.top = k.Id(0);
        uint32_t others = 0;
        // The list is sorted, so entry 0 is the top jockey and the remaining ones, three at most,
        // are split by whether they share that jockey's region.
        for (uint32_t i = 1; i < k.count && i < 4; ++i) {
            if (GetJockeyRegion(k.Id(i)) == GetJockeyRegion(g.top)) g.sameRegion = k.Id(i);
            else if (others < 2) g.otherRegion[others++] = k.Id(i);
        }
    }
    // Without a jockey of the other region the second block would speak of nobody: the page shows
    // the top jockey's block alone, in the same place.
    if (g.otherRegion[0] == kFeatureNoJockey) g.layout = 2;
    g_MessageEngine.SetJockeySubject(g.top, 0);
    Headline(v, msg::kFeatureJockeyTitle, g.layout);
}

uint32_t SireOf(uint32_t h) { return GetRaceHorseSire(h); }
uint32_t OwnerOf(uint32_t h) { return GetRaceHorseOwner(h); }
uint32_t BreederOf(uint32_t h) { return GetRaceHorseBreeder(h); }

void GatherSires(NewspaperViewer& v)
{
    SireFeature& g = v.feature->week2;
    g.layout = 1;
    // The best place of last year's sire ranking (255: not ranked) scores highest.
    const std::function<uint32_t(uint32_t)> score = [](uint32_t s) { return 256 - std::min<uint32_t>(GetStallionRankHistory(s, 0), 255); };
    // The score runs from 256 down to 1, so an unranked stallion still scores above 0. A stored
    // place of 3 gives 253, while 255 gives 1.
    g_WeekScore = &score;
    const uint32_t first = PickBest(kQueryStallions, [] { return QueryStallions(kDomesticStud | kQueryPickBest, ScoreWeekId, nullptr); });
    g_WeekScore = nullptr;
    g.first = uint16_t(first);
    Keyed k(kStallionRoom);
    Gather(k, QueryStallions, kDomesticStud, kStallionRoom, [](uint32_t s, uint32_t* key) {
        *key = GetStallionStudFee(s);
        return true;
    });
    g.second = g.third = kFeatureNoStallion;
    // The second stallion is the dearest one with more than four local stud years that is not the
    // first. It must be settled before the third, which has to differ from both.
    for (uint32_t i = 0; i < k.count && g.second == kFeatureNoStallion; ++i)
        if (k.Id(i) != first && GetStallionLocalStudYears(k.Id(i)) > 4) g.second = k.Id(i);
    for (uint32_t i = 0; i < k.count && g.third == kFeatureNoStallion; ++i) {
        // The third is the dearest remaining stallion with 5 to 10 years at stud in total, here
        // counted by all stud years and not by the local ones.
        const uint32_t s = k.Id(i), years = GetStallionStudYears(s);
        if (s != first && s != g.second && years >= 5 && years <= 10) g.third = uint16_t(s);
    }
    // The fee is stored with the story; without a second stallion it is 0, and the none id is not
    // used for a lookup.
    g.secondFee = g.second != kFeatureNoStallion ? GetStallionStudFee(g.second) : 0;
    if (first != kFeatureNoStallion) BestRunnersOf(first, SireOf, g.firstHorses);
    else g.firstHorses[0] = g.firstHorses[1] = kFeatureNoHorse;
    if (g.second != kFeatureNoStallion) BestRunnersOf(g.second, SireOf, g.secondHorses);
    else g.secondHorses[0] = g.secondHorses[1] = kFeatureNoHorse;
    g_MessageEngine.SetStallionSubject(g.first, 0);
    Headline(v, msg::kFeatureSireTitle, g.layout);
}

// Per-entity counts of the race horses 0..2899.
template <uint32_t N>
struct EntityCounts {
    // Both counts are kept because they answer different questions: the healthy ones decide
    // whether an owner or farm qualifies, while the full count is the one stored for the page.
    uint32_t all[N] = {};
    uint32_t healthy[N] = {};
};

template <uint32_t N>
void CountRunners(EntityCounts<N>& counts, uint32_t flags, uint32_t (*link)(uint32_t))
{
    // The order does not matter for counting, so the keys are all 0 and the collection serves just
    // to list the ids.
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, flags, kRaceHorseRoom, [](uint32_t, uint32_t* key) {
        *key = 0;
        return true;
    });
    for (uint32_t i = 0; i < k.count; ++i) {
        const uint32_t e = link(k.Id(i));
        // Horses without an owner or breeder in the table give an id past the end and are not
        // counted.
        if (e >= N) continue;
        ++counts.all[e];
        if (IsFeatureHealthy(k.Id(i))) ++counts.healthy[e];
    }
}

void GatherOwners(NewspaperViewer& v)
{
    OwnerFeature& g = v.feature->week3;
    g.layout = 3;
    EntityCounts<kOwnerRoom> counts;
    CountRunners(counts, kDomesticHorses, OwnerOf);
    Keyed k(kOwnerRoom);
    // Sorted ascending, because a smaller rank number is the better place.
    Gather(k, QueryOwners, kDetailedOwners, kOwnerRoom, [](uint32_t o, uint32_t* key) {
        *key = GetOwnerRankHistory(o, 0);
        return true;
    }, true);
    uint32_t n = 0;
    // Takes the best-ranked owners with at least five healthy horses. An owner with nine horses of
    // which four are healthy is passed over; with five healthy ones the stored count is nine.
    for (uint32_t i = 0; i < k.count && n < 3; ++i)
        if (counts.healthy[k.Id(i)] > 4) {
            g.owners[n] = k.Id(i);
            g.horseCounts[n++] = counts.all[k.Id(i)];
        }
    for (; n < 3; ++n) {
        g.owners[n] = kFeatureNoOwner;
        g.horseCounts[n] = 0;
    }
    g.firstHorses[0] = g.firstHorses[1] = g.secondHorses[0] = g.secondHorses[1] = kFeatureNoHorse;
    // Just the first two owners get horses; the third is stored with its count alone.
    if (g.owners[0] != kFeatureNoOwner) BestRunnersOf(g.owners[0], OwnerOf, g.firstHorses);
    if (g.owners[1] != kFeatureNoOwner) BestRunnersOf(g.owners[1], OwnerOf, g.secondHorses);
    g_MessageEngine.SetOwnerSubject(g.owners[0], 0);
    Headline(v, msg::kFeatureOwnerTitle, g.layout);
}

void GatherBreeders(NewspaperViewer& v)
{
    BreederFeature& g = v.feature->week4;
    g.layout = 3;
    EntityCounts<kFarmRoom> counts;
    CountRunners(counts, kDomesticHorses, BreederOf);
    Keyed k(kFarmRoom);
    Gather(k, QueryFarms, kDomesticFarms, kFarmRoom, [](uint32_t f, uint32_t* key) {
        *key = GetFarmRankHistory(f, 0);
        return true;
    }, true);
    // The same choice as for the owners, more than four healthy runners in order of last year's
    // rank, but without storing the counts.
    uint32_t n = 0;
    for (uint32_t i = 0; i < k.count && n < 3; ++i)
        if (counts.healthy[k.Id(i)] > 4) g.farms[n++] = k.Id(i);
    for (; n < 3; ++n) g.farms[n] = kFeatureNoFarm;
    g.firstHorses[0] = g.firstHorses[1] = g.secondHorses[0] = g.secondHorses[1] = kFeatureNoHorse;
    if (g.farms[0] != kFeatureNoFarm) BestRunnersOf(g.farms[0], BreederOf, g.firstHorses);
    if (g.farms[1] != kFeatureNoFarm) BestRunnersOf(g.farms[1], BreederOf, g.secondHorses);
    g_MessageEngine.SetFarmSubject(g.farms[0], 0);
    Headline(v, msg::kFeatureBreederTitle, g.layout);
}

void GatherAppeal(NewspaperViewer& v)
{
    AppealFeature& g = v.feature->week5;
    g.layout = 7;
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, kOpenColts, kRaceHorseRoom, [](uint32_t h, uint32_t* key) {
        // A colt of age 3 has no score: the score divides by the years past 3.
        if (!IsOpenClass(h) || GetRaceHorseAge(h) <= 3) return false;
        *key = GetAppealScore(h);
        return true;
    });
    // Ten places are filled whatever the number of candidates; those past the end of the list hold
    // the none id and a score of 0.
    for (uint32_t i = 0; i < 10; ++i) {
        g.horses[i] = i < k.count ? k.Id(i) : kFeatureNoHorse;
        g.scores[i] = i < k.count ? k.Key(i) : 0;
    }
    g_MessageEngine.SetRaceHorseSubject(g.horses[0], 0);
    g_MessageEngine.SetNumber(g.scores[0], 0);
    Headline(v, msg::kFeatureAppealTitle, g.layout);
}

void GatherNewStallion(NewspaperViewer& v)
{
    NewStallionFeature& g = v.feature->week6;
    // The choice is made by FindBestNewStallion. When it finds none, the layout and the title both
    // switch to their empty forms, so the two tests below must agree.
    g.stallion = uint16_t(FindBestNewStallion());
    g.layout = g.stallion != kFeatureNoStallion ? 0 : kFeatureLayoutEmpty;
    g_MessageEngine.SetStallionSubject(g.stallion, 0);
    Headline(v, g.stallion != kFeatureNoStallion ? msg::kFeatureNewStallionTitle : msg::kFeatureNewStallionNoneTitle, g.layout);
}

void GatherNewBroodmare(NewspaperViewer& v)
{
    NewBroodmareFeature& g = v.feature->week7;
    // Works like the new stallion's story: a none id brings the empty layout together with the
    // other title.
    g.broodmare = uint16_t(FindBestNewBroodmare());
    g.layout = g.broodmare != kFeatureNoMare ? 0 : kFeatureLayoutEmpty;
    g_MessageEngine.SetMareSubject(g.broodmare, 0);
    Headline(v, g.broodmare != kFeatureNoMare ? msg::kFeatureNewBroodmareTitle : msg::kFeatureNewBroodmareNoneTitle, g.layout);
}

// The entrants of a race among the query's horses, by the prediction score at its distance.
void GatherEntrants(Keyed& k, uint32_t flags, uint16_t race, uint32_t distance)
{
    Gather(k, QueryRaceHorses, flags, kRaceHorseRoom, [&](uint32_t h, uint32_t* key) {
        // Matches the next race by its code, so the list holds horses still due to run. The
        // distance is passed in because the score depends on it.
        if (!IsNextRace(h, race)) return false;
        *key = GetRacePredictionScore(h, distance);
        return true;
    });
}

void GatherAbroadPreview(NewspaperViewer& v)
{
    // Race and distance are fixed together here; the later previews look the distance up from the
    // race code instead.
    constexpr uint16_t kRace = 0x3238;
    constexpr uint32_t kDistance = 2000;
    RacePreviewFeature& g = v.feature->week8;
    g.layout = 0;
    g.domestic = kFeatureNoHorse;
    g.rank = 0;
    {
        uint16_t list[kRaceHorseRoom + 1];
        // The first domestic entrant in ascending id order is taken, not the one with the best
        // score.
        const uint32_t n = QueryRaceHorses(kDomesticHorses, nullptr, list);
        for (uint32_t i = 0; i < n; ++i)
            if (IsNextRace(list[i], kRace)) {
                g.domestic = list[i];
                break;
            }
    }
    if (g.domestic != kFeatureNoHorse) {
        // The rank is the entrant's place by prediction score among the detailed horses due in the
        // race. It is stored from 0 and raised by one for the headline, so 0 is announced as 1.
        Keyed all(kRaceHorseRoom);
        GatherEntrants(all, kDetailedHorses, kRace, kDistance);
        for (uint32_t i = 0; i < all.count; ++i)
            if (all.Id(i) == g.domestic) g.rank = i;
    }
    Keyed foreign(kRaceHorseRoom);
    GatherEntrants(foreign, kImportedHorses, kRace, kDistance);
    TakeFirst(foreign, g.foreign, 2, kFeatureNoHorse);
    if (g.domestic != kFeatureNoHorse) {
        g_MessageEngine.SetRaceHorseSubject(g.domestic, 0);
        g_MessageEngine.SetNumber(g.rank + 1, 0);
        Headline(v, msg::kFeatureAbroadEntrantTitle, g.layout);
    } else {
        // Without a domestic entrant the headline speaks of the best horse from abroad, which may
        // itself be the none id.
        g_MessageEngine.SetRaceHorseSubject(g.foreign[0], 0);
        Headline(v, msg::kFeatureAbroadNoEntrantTitle, g.layout);
    }
}

// Two pairs of horses by the prediction score at two distances, the second pair not repeating the first.
void GatherDistancePairs(NewspaperViewer& v, DistancePairsFeature& g, uint32_t flags, bool domesticBred, uint32_t d1,
                         uint32_t d2, uint32_t message)
{
    g.layout = 1;
    // Makes the test for one distance. The inner function copies what it captures, since the
    // distance is a parameter that is gone once this call returns.
    const auto test = [&](uint32_t distance) {
        return [=](uint32_t h, uint32_t* key) {
            if (!IsOpenClass(h) || !IsFeatureHealthy(h) || (domesticBred && GetRaceHorseBirthCountry(h) != 0)) return false;
            *key = GetRacePredictionScore(h, distance);
            return true;
        };
    };
    {
        // The inner block gives the first list's arrays back to the pool before the second list
        // asks for its own.
        Keyed k(kRaceHorseRoom);
        Gather(k, QueryRaceHorses, flags, kRaceHorseRoom, test(d1));
        TakeFirst(k, g.first, 2, kFeatureNoHorse);
    }
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, flags, kRaceHorseRoom, test(d2));
    // A horse already in the first pair is skipped, so one that leads at both distances appears
    // once and the next best moves up.
    TakeFirst(k, g.second, 2, kFeatureNoHorse, g.first, 2);
    g_MessageEngine.SetRaceHorseSubject(g.first[0], 0);
    Headline(v, message, g.layout);
}

// ---- Weeks 13 to 20 -----------------------------------------------------------------------------

void GatherYearlings(NewspaperViewer& v, YearlingFourFeature& g, uint32_t kind, uint32_t message)
{
    g.layout = 1;
    // The kind picks sex and sire group, as SelectFeatureYearlings explains; the first yearling
    // then becomes the headline's subject.
    SelectFeatureYearlings(kind, g.youngHorses);
    g_MessageEngine.SetFoalSubject(g.youngHorses[0], 0);
    Headline(v, message, g.layout);
}

void GatherNewSires(NewspaperViewer& v)
{
    NewSireFeature& g = v.feature->week17;
    Keyed k(kStallionRoom);
    Gather(k, QueryStallions, kDomesticStud, kStallionRoom, [](uint32_t s, uint32_t* key) {
        // A new sire is in its first stud year, with a year count of 0, and has at least two
        // matings this season.
        if (GetStallionMatingsThisSeason(s) <= 1 || GetStallionStudYears(s) != 0) return false;
        *key = GetStallionStudFee(s);
        return true;
    });
    TakeFirst(k, g.sires, 2, kFeatureNoStallion);
    // One sire gets the single layout and two or more share the double one; nothing found gives
    // the empty layout.
    g.layout = k.count == 0 ? kFeatureLayoutEmpty : k.count == 1 ? 0 : 1;
    // A none stallion can be passed on: SelectBookedMares fills its places with the none mare and
    // returns.
    SelectBookedMares(g.sires[0], g.firstMares, 2);
    SelectBookedMares(g.sires[1], g.secondMares, 2);
    g_MessageEngine.SetStallionSubject(g.sires[0], 0);
    Headline(v, k.count ? msg::kFeatureNewSireTitle : msg::kFeatureNewSireNoneTitle, g.layout);
}

void GatherStallionsByMatings(Keyed& k, bool ascending)
{
    Gather(k, QueryStallions, kDomesticStud, kStallionRoom, [](uint32_t s, uint32_t* key) {
        *key = GetStallionMatingsThisSeason(s);
        return true;
    }, ascending);
}

void GatherBusyStallions(NewspaperViewer& v)
{
    BusyStallionFeature& g = v.feature->week18;
    g.layout = 1;
    Keyed k(kStallionRoom);
    // Sorted with the most matings first. Stallions level on matings stay in ascending id order,
    // because the sort is stable.
    GatherStallionsByMatings(k, false);
    TakeFirst(k, g.stallions, 3, kFeatureNoStallion);
    SelectBookedMares(g.stallions[0], g.firstMares, 2);
    SelectBookedMares(g.stallions[1], g.secondMares, 2);
    SelectBookedMares(g.stallions[2], &g.thirdMare, 1);
    g_MessageEngine.SetStallionSubject(g.stallions[0], 0);
    Headline(v, msg::kFeatureBusyStallionTitle, g.layout);
}

void GatherQuietStallions(NewspaperViewer& v)
{
    QuietStallionFeature& g = v.feature->week19;
    g.layout = 1;
    Keyed k(kStallionRoom);
    // The same list in ascending order, so stallions with no mating this season come first.
    GatherStallionsByMatings(k, true);
    TakeFirst(k, g.stallions, 3, kFeatureNoStallion);
    g_MessageEngine.SetStallionSubject(g.stallions[0], 0);
    Headline(v, msg::kFeatureQuietStallionTitle, g.layout);
}

void GatherFanVote(NewspaperViewer& v, FanVoteFeature& g, uint16_t race, uint32_t rule, uint32_t message)
{
    g.layout = 6;
    // The votes are worked out by GetFanVoteLeaders, which fills the group's arrays directly. The
    // rule is 0 for the interim count and 1 for the final one, as the calls in RunWeekGatherer
    // show.
    GetFanVoteLeaders(race, g.leaders, g.leaderVotes, g.leaderPositions, g.ids, g.votes, g.states, g.wins, rule);
    g_MessageEngine.SetRaceHorseSubject(g.leaders[0], 0);
    Headline(v, message, g.layout);
}

// ---- Weeks 22 to 33 -----------------------------------------------------------------------------

void GatherHeavyGround(NewspaperViewer& v)
{
    HeavyGroundFeature& g = v.feature->week22;
    g.layout = 0;
    // Odd and even horse ids take turns by year, so the same horse cannot be the subject two years
    // running.
    const uint32_t parity = GetGameYear() & 1;
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, kOlderHorses, kRaceHorseRoom, [&](uint32_t h, uint32_t* key) {
        const uint32_t age = GetRaceHorseAge(h);
        // The age test stands before the division, so age - 4 is at least 1 when it divides. A
        // horse of 7 with total earnings of 30000 averages 10000 and still passes.
        if (!IsOpenClass(h) || (h & 1) != parity || age <= 4 || GetRaceHorseTotalEarnings(h) / (age - 4) > 10000) return false;
        *key = GetFeatureEarningsKey(h) + (GetHeavyGroundWins(h).wins << 24);
        return true;
    });
    // The win count sits in the key's top byte and decides first. The earnings part cannot reach
    // it: with yearly earnings held to 10000 its greatest value is near 90000, at age 7, far below
    // 2 to the 24th.
    g.horse = k.count ? k.Id(0) : kFeatureNoHorse;
    const HeavyGroundWins w = g.horse != kFeatureNoHorse ? GetHeavyGroundWins(g.horse) : HeavyGroundWins{};
    g.wins = w.wins;
    g.race = w.race;
    g.margin = w.margin;
    g_MessageEngine.SetRaceHorseSubject(g.horse, 0);
    Headline(v, msg::kFeatureHeavyGroundTitle, g.layout);
}

void GatherTwoRaces(NewspaperViewer& v, TwoRaceFeature& g, uint16_t first, uint16_t second, uint32_t doubleMessage,
                    uint32_t pairMessage)
{
    g.layout = 1;
    const TwoRaceStory story = BuildTwoRaceStory(first, second);
    std::copy(story.horses, story.horses + 4, g.horses);
    g.doubleWinner = story.doubleWinner;
    // The first race's winner is the subject of both headlines. The second winner is set just for
    // the headline about two different horses.
    g_MessageEngine.SetRaceHorseSubject(GetResultHorse(first, 0, 0), 0);
    if (story.sameWinner) {
        Headline(v, doubleMessage, g.layout);
    } else {
        g_MessageEngine.SetRaceHorseSubject(GetResultHorse(second, 0, 0), 1);
        Headline(v, pairMessage, g.layout);
    }
}

template <uint32_t N>
void CopyRankingLeaders(const PersonRanking<N>& r, uint16_t none, uint16_t ids[3], uint16_t horses[3])
{
    // Takes the top three of a finished ranking, each with the first of its representative horses;
    // missing places get the none ids.
    for (uint32_t i = 0; i < 3; ++i) {
        ids[i] = i < r.count ? r.ids[i] : none;
        horses[i] = i < r.count ? r.representatives[i][0] : kFeatureNoHorse;
    }
}

void GatherOwnerBreederLeaders(NewspaperViewer& v)
{
    RankingLeadersFeature& g = v.feature->week26;
    g.layout = 3;
    // The rankings must be built before their leaders are copied from the cache.
    v.BuildOwnerRanking();
    v.BuildBreederRanking();
    CopyRankingLeaders(v.cache->rankings.owners, kFeatureNoOwner, g.first, g.firstHorses);
    CopyRankingLeaders(v.cache->rankings.breeders, kFeatureNoFarm, g.second, g.secondHorses);
    Headline(v, msg::kFeatureOwnerBreederHalfTitle, g.layout);
}

void GatherJockeyTrainerLeaders(NewspaperViewer& v)
{
    RankingLeadersFeature& g = v.feature->week27;
    g.layout = 3;
    v.BuildJockeyRanking();
    v.BuildTrainerRanking();
    CopyRankingLeaders(v.cache->rankings.jockeys, kFeatureNoJockey, g.first, g.firstHorses);
    CopyRankingLeaders(v.cache->rankings.trainers, kFeatureNoTrainer, g.second, g.secondHorses);
    Headline(v, msg::kFeatureJockeyTrainerHalfTitle, g.layout);
}

// Ten young horses of the query that pass the test, by its key.
void GatherYoungTen(NewspaperViewer& v, YoungTenFeature& g, uint32_t flags, const std::function<bool(uint32_t, uint32_t*)>& test,
                    uint32_t message, bool withPrice)
{
    g.layout = 7;
    Keyed k(kFoalRoom);
    // The caller's test both selects and gives the key, so the same code ranks by value in one
    // week and by price in another.
    Gather(k, QueryFoals, flags, kFoalRoom, test);
    TakeFirst(k, g.youngHorses, 10, kFeatureNoYoungHorse);
    g_MessageEngine.SetFoalSubject(g.youngHorses[0], 0);
    // The number announced is the first key of the list, which has a meaning in the text only when
    // the key is a price; callers that rank by value pass false.
    if (withPrice) g_MessageEngine.SetNumber(k.count ? k.Key(0) : 0, 0);
    Headline(v, message, g.layout);
}

bool ShortOwnerYearling(uint32_t f, uint32_t* key)
{
    const uint32_t owner = GetFoalOwner(f);
    // Lets through owners 58 to 237, leaving out the detailed owners below and any none id above.
    if (owner < kSaleConsignor || owner >= kOwnerRoom) return false;
    *key = GetFoalValue(f);
    return true;
}

bool SaleYearling(uint32_t f, uint32_t* key)
{
    // Just horses bought at a sale have a price to rank by; the others are refused before the
    // price is read.
    if (GetFoalAcquisition(f) != kBoughtAtSale) return false;
    *key = GetFoalPurchasePrice(f);
    return true;
}

void GatherOlderFeature(NewspaperViewer& v, HorseFourFeature& g, uint32_t flags, uint32_t message)
{
    g.layout = 1;
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, flags, kRaceHorseRoom, [](uint32_t h, uint32_t* key) {
        // The horse needs a regular next race because the headline names that race along with it.
        if (!IsFeatureHealthy(h) || !IsRaceHorseGradedWinner(h) || !IsRegularNextRace(h)) return false;
        *key = GetRaceHorseYearEarnings(h);
        return true;
    });
    TakeFirst(k, g.horses, 4, kFeatureNoHorse);
    g_MessageEngine.SetRaceHorseSubject(g.horses[0], 0);
    // With no horse found, the next race is not looked up; 0xFFFF stands in and leads to the none
    // race below.
    const uint16_t next = g.horses[0] != kFeatureNoHorse ? uint16_t(GetRaceHorseNextRace(g.horses[0])) : uint16_t(0xFFFF);
    g_MessageEngine.SetRaceSubject(IsRaceCodeRegular(next) ? RaceCodeToIndex(next) : kFeatureNoRace, 0);
    Headline(v, message, g.layout);
}

// ---- Weeks 35 to 51 -----------------------------------------------------------------------------

void StoreRising(NewspaperViewer& v, RisingHorsesFeature& g, const Keyed& k, uint32_t message, uint32_t noneMessage)
{
    TakeFirst(k, g.horses, 3, kFeatureNoHorse);
    // The full list may be longer; the count tells the page how many of the three places hold a
    // horse.
    g.count = std::min<uint32_t>(k.count, 3);
    g.layout = g.count ? 0 : kFeatureLayoutEmpty;
    g_MessageEngine.SetRaceHorseSubject(g.horses[0], 0);
    Headline(v, g.count ? message : noneMessage, g.layout);
}

void GatherSummerRisers(NewspaperViewer& v)
{
    // The winners of the summer's graded races at home, in id order before their speed decides.
    Keyed k(kPlanRoom);
    // The list is written by hand below, so the pool has to be checked here. Each planned race
    // adds one horse at most, so room for the plan is room enough.
    if (k.Ok()) {
        uint16_t plan[kPlanRoom + 1];
        const uint32_t n = QueryPlanRaces(kDomesticGradedPlan, nullptr, plan);
        for (uint32_t i = 0; i < n; ++i) {
            uint16_t id = 0;
            uint32_t month = 0, week = 0;
            GetRaceCodeIndexMonthWeek(plan[i], &id, &month, &week);
            // Months count from 0, so 6 and 7 are July and August.
            if (month != 6 && month != 7) continue;
            const uint32_t h = GetResultHorse(plan[i], 0, 0);
            // Besides a detailed id, the winner needs an age above 3, no ailment, a regular race
            // to come and exactly one graded win.
            if (h >= kDetailedEnd || GetRaceHorseAge(h) <= 3 || !IsFeatureFit(h) || !IsRegularNextRace(h) ||
                CountHorseGradedWins(h) != 1)
                continue;
            // A horse must enter the list once, however many races lead to it, or it could fill
            // two of the three places.
            if (std::find(k.ids.Data(), k.ids.Data() + k.count, uint16_t(h)) != k.ids.Data() + k.count) continue;
            k.ids.Data()[k.count] = uint16_t(h);
            k.keys.Data()[k.count++] = uint32_t(h);
        }
        // Two sorts in turn: first by id ascending, then by speed descending. As the sort is
        // stable, horses of equal speed end in ascending id order and not in the order of the
        // races.
        SortKeyed(k, true);
        for (uint32_t i = 0; i < k.count; ++i) k.keys.Data()[i] = GetRaceHorseSpeed(k.Id(i));
        SortKeyed(k);
    }
    StoreRising(v, v.feature->week35, k, msg::kFeatureSummerRiserTitle, msg::kFeatureSummerRiserNoneTitle);
}

void GatherAutumnHopes(NewspaperViewer& v)
{
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, kOlderGradedWinners, kRaceHorseRoom, [](uint32_t h, uint32_t* key) {
        // Wanted are horses with growth left, at least two graded wins and a G1 start, but no G1
        // win so far.
        if (!IsFeatureFit(h) || !IsRegularNextRace(h) || GetRaceHorseGrowthReserve(h) == 0 || CountHorseGradedWins(h) <= 1 ||
            CountHorseG1Starts(h) == 0 || IsRaceHorseG1Winner(h))
            return false;
        *key = GetRaceHorseSpeed(h);
        return true;
    });
    StoreRising(v, v.feature->week36, k, msg::kFeatureAutumnHopeTitle, msg::kFeatureAutumnHopeNoneTitle);
}

void GatherAbroadAutumn(NewspaperViewer& v)
{
    constexpr uint16_t kRace = 0x9DB8;
    EntrantsFeature& g = v.feature->week37;
    g.layout = 1;
    const uint32_t distance = RaceDistanceOf(kRace);
    Keyed home(kRaceHorseRoom), away(kRaceHorseRoom);
    GatherEntrants(home, kDomesticHorses, kRace, distance);
    GatherEntrants(away, kForeignHorses, kRace, distance);
    // The true number of home entrants is kept even when it is too large for them to be shown.
    g.domesticCount = home.count;
    // One or two home horses are shown with two from abroad, filling three or four places. With
    // none, or with three or more, the page shows three from abroad, so the four places are not
    // exceeded.
    const uint32_t fromHome = home.count == 1 || home.count == 2 ? home.count : 0;
    const uint32_t fromAway = fromHome ? 2 : 3;
    uint32_t j = 0;
    for (uint32_t i = 0; i < fromHome; ++i) g.horses[j++] = home.Id(i);
    for (uint32_t i = 0; i < fromAway && i < away.count; ++i) g.horses[j++] = away.Id(i);
    for (; j < 4; ++j) g.horses[j] = kFeatureNoHorse;
    // The first home entrant is named even when the page shows only horses from abroad.
    g_MessageEngine.SetRaceHorseSubject(home.count ? home.Id(0) : kFeatureNoHorse, 0);
    Headline(v, home.count ? msg::kFeatureAbroadAutumnTitle : msg::kFeatureAbroadAutumnNoneTitle, g.layout);
}

void GatherMareSale(NewspaperViewer& v)
{
    MareSaleFeature& g = v.feature->week38;
    g.layout = 7;
    uint32_t keys[10];
    uint16_t order[10];
    uint32_t prices[10];
    // The key weighs price by the years left up to 20, plus 1: a mare of 8 at 500 gets 12 x 500 +
    // 1 = 6001, a mare of 20 or more gets 1, and an empty entry 0.
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t mare = GetMareSaleEntry(i);
        const bool empty = mare >= kMareRoom;
        const uint32_t age = empty ? 0 : GetBroodmareAge(mare);
        prices[i] = empty ? 0 : GetMareSalePrice(i);
        // A mare older than 20 keys 0 rather than wrapping to the top; an empty entry comes after every mare.
        keys[i] = empty ? 0 : (age < 20 ? (20 - age) * prices[i] : 0) + 1;
        order[i] = uint16_t(i);
    }
    // The order array is sorted along with the keys while the prices stay in entry order, which is
    // why they are read through order[i] afterwards.
    MergeSortArray<uint32_t, uint16_t, uint8_t>(keys, order, nullptr, 10, 0, CompareUnsigned);
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t mare = GetMareSaleEntry(order[i]);
        g.mares[i] = mare < kMareRoom ? uint16_t(mare) : kFeatureNoMare;
        g.prices[i] = mare < kMareRoom ? prices[order[i]] : 0;
    }
    g_MessageEngine.SetMareSubject(g.mares[0], 0);
    Headline(v, msg::kFeatureMareSaleTitle, g.layout);
}

// The best horse by earnings key among the race horses 0..2899 that `belongs` accepts, ties drawn for.
uint32_t BestHorseWhere(const std::function<bool(uint32_t)>& belongs)
{
    // A score of 0 marks a horse that does not belong. One that does belong but has an earnings
    // key of 0, such as a horse of 10 or older, is raised to 1 so that the two are told apart.
    const std::function<uint32_t(uint32_t)> score = [&](uint32_t h) {
        if (!belongs(h)) return 0u;
        const uint32_t key = GetFeatureEarningsKey(h);
        return key ? key : 1u;
    };
    g_WeekScore = &score;
    const uint32_t best = PickBest(kQueryRaceHorses, [] { return QueryRaceHorses(kDomesticHorses | kQueryPickBest, ScoreWeekId, nullptr); });
    g_WeekScore = nullptr;
    return best;
}

void GatherRoundWins(NewspaperViewer& v)
{
    RoundWinsFeature& g = v.feature->week39;
    g.layout = 3;
    EntityCounts<kOwnerRoom> counts;
    CountRunners(counts, kDomesticHorses, OwnerOf);
    {
        Keyed k(kOwnerRoom);
        // The key is the number of wins missing to the next hundred, divided by the owner's scale
        // plus 1, smallest first. With 287 wins and scale 2 it is 13 / 3 = 4. Owners with fewer
        // than five horses are left out.
        Gather(k, QueryOwners, kDetailedOwners, kOwnerRoom, [&](uint32_t o, uint32_t* key) {
            if (counts.all[o] < 5) return false;
            *key = (100 - GetOwnerWins(o) % 100) / (GetOwnerScale(o) + 1);
            return true;
        }, true);
        TakeFirst(k, g.owners, 2, kFeatureNoOwner);
    }
    Keyed k(kJockeyRoom);
    // The same measure for jockeys, with the sum of the three growth values as the divisor; the
    // added 1 keeps it from being 0.
    Gather(k, QueryJockeys, kHomeJockeys, kJockeyRoom, [](uint32_t j, uint32_t* key) {
        if (j >= 240) return false;
        *key = (100 - GetJockeyCareerWins(j) % 100) / (GetJockeyGrowth(j, 0) + GetJockeyGrowth(j, 1) + GetJockeyGrowth(j, 2) + 1);
        return true;
    }, true);
    TakeFirst(k, g.jockeys, 2, kFeatureNoJockey);
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t o = g.owners[i], j = g.jockeys[i];
        g.ownerHorses[i] = o != kFeatureNoOwner ? uint16_t(BestHorseWhere([o](uint32_t h) { return GetRaceHorseOwner(h) == o; }))
                                                : kFeatureNoHorse;
        g.jockeyHorses[i] = j != kFeatureNoJockey ? uint16_t(BestHorseWhere([j](uint32_t h) { return GetRaceHorseJockey(h) == j; }))
                                                  : kFeatureNoHorse;
    }
    g_MessageEngine.SetOwnerSubject(g.owners[0], 0);
    // The next round number: 287 / 100 x 100 + 100 = 300. An owner standing exactly on 300 is
    // announced for 400.
    g_MessageEngine.SetNumber(g.owners[0] != kFeatureNoOwner ? GetOwnerWins(g.owners[0]) / 100 * 100 + 100 : 0, 0);
    Headline(v, msg::kFeatureRoundWinsTitle, g.layout);
}

void GatherFarmStory(NewspaperViewer& v, FarmStoryFeature& g, uint32_t low, uint32_t high, uint32_t message)
{
    // The scale range decides between large and small farms: 2 to 3 for one week, 0 to 1 for the
    // other. The title is the same whether or not a farm is found; just the layout changes.
    const FarmStory story = BuildFarmStory(low, high);
    g.farm = story.farm;
    g.horses[0] = story.horses[0];
    g.horses[1] = story.horses[1];
    g.count = story.count;
    g.layout = story.farm != kFeatureNoFarm ? 4 : kFeatureLayoutEmpty;
    g_MessageEngine.SetFarmSubject(g.farm, 0);
    Headline(v, message, g.layout);
}

// A win in the horse's history of a dirt race that the grade test accepts.
bool HasDirtWin(uint32_t h, int (*grade)(uint32_t id))
{
    // The callback answers 1 at the first matching win, and that 1 is what the comparison at the
    // end looks for.
    return WalkHorseHistory(h, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
               const uint16_t id = RaceCodeToIndex(code);
               return place == 0 && IsRaceDirt(id) && grade(id) ? 1 : 0;
           }) == 1;
}
int IsRaceG2OrG3(uint32_t id) { return IsRaceG2(id) || IsRaceG3(id); }

void GatherDirt(NewspaperViewer& v)
{
    HorseFourFeature& g = v.feature->week42;
    g.layout = 1;
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, kDomesticHorses, kRaceHorseRoom, [](uint32_t h, uint32_t* key) {
        // The open-class and health tests come before the next race, whose surface is looked up
        // once the code is known to be regular.
        if (!IsOpenClass(h) || !IsFeatureHealthy(h) || !IsRegularNextRace(h) ||
            !IsRaceDirt(RaceCodeToIndex(uint16_t(GetRaceHorseNextRace(h)))))
            return false;
        *key = GetFeatureEarningsKey(h);
        return true;
    });
    // Three passes over the same sorted list fill four places: first winners of a G1 on dirt, then
    // of a G2 or G3 on dirt, then whoever is left. Within a pass the earnings key decides.
    uint32_t n = 0;
    bool taken[kRaceHorseRoom] = {};
    for (int tier = 0; tier < 3; ++tier)
        for (uint32_t i = 0; i < k.count && n < 4; ++i) {
            const uint16_t h = k.Id(i);
            // Needed because the last pass accepts everyone, so horses placed by an earlier pass
            // would be listed again.
            if (taken[h]) continue;
            if ((tier == 0 && !HasDirtWin(h, IsRaceG1)) || (tier == 1 && !HasDirtWin(h, IsRaceG2OrG3))) continue;
            taken[h] = true;
            g.horses[n++] = h;
        }
    for (; n < 4; ++n) g.horses[n] = kFeatureNoHorse;
    g_MessageEngine.SetRaceHorseSubject(g.horses[0], 0);
    Headline(v, msg::kFeatureDirtTitle, g.layout);
}

void GatherRetirementWatch(NewspaperViewer& v)
{
    HorseFourFeature& g = v.feature->week44;
    g.layout = 1;
    SelectRetirementWatch(g.horses);
    g_MessageEngine.SetRaceHorseSubject(g.horses[0], 0);
    Headline(v, msg::kFeatureRetirementTitle, g.layout);
}

void GatherForeignEntrants(NewspaperViewer& v, uint16_t race, uint32_t message)
{
    // Both foreign previews use this group, each gathering overwriting the four places.
    HorseFourFeature& g = v.feature->abroadPreview;
    g.layout = 1;
    Keyed k(kRaceHorseRoom);
    GatherEntrants(k, kForeignHorses, race, RaceDistanceOf(race));
    TakeFirst(k, g.horses, 4, kFeatureNoHorse);
    g_MessageEngine.SetRaceHorseSubject(g.horses[0], 0);
    Headline(v, message, g.layout);
}

void GatherPoints(NewspaperViewer& v)
{
    RacePointsFeature& g = v.feature->week51;
    g.layout = 1;
    // The selection fills horses, points and races side by side, so the first place supplies both
    // the subject and the number.
    SelectBigRacePoints(g.horses, g.points, g.races);
    g_MessageEngine.SetRaceHorseSubject(g.horses[0], 0);
    g_MessageEngine.SetNumber(g.points[0], 0);
    Headline(v, msg::kFeaturePointsTitle, g.layout);
}

}  // namespace wkg
}  // namespace

// ---- Shared helpers ----------------------------------------------------------------------------------

bool IsFeatureHealthy(uint32_t horse) { return GetRaceHorseAilment(horse) <= 1; }
// Stricter than IsFeatureHealthy, which also accepts an ailment value of 1.
bool IsFeatureFit(uint32_t horse) { return GetRaceHorseAilment(horse) == 0; }

uint32_t GetFeatureEarningsKey(uint32_t horse)
{
    const uint32_t age = GetRaceHorseAge(horse);
    // Weighs earnings by youth: 5000 at age 3 give 7 x 5000 = 35000, more than 10000 at age 7 with
    // 30000. From age 10 the key is 0, as the unsigned difference would otherwise wrap.
    return age < 10 ? (10 - age) * GetRaceHorseTotalEarnings(horse) : 0;
}

// Moves on by four ids a year and comes round after 60 years. For 2001 it is (8004 + 116) mod 240
// = 200. The start is a multiple of 4 and at most 236, so a window of four ends at 239 at the
// latest.
uint32_t GetFeatureJockeyWindow(uint32_t gameYear) { return (4 * (gameYear % 10000) + 116) % 240; }

uint32_t GetAppealPoints(uint32_t h)
{
    // The points are a plain sum of independent parts, so their order does not matter. Values that
    // match none of a part's cases add 0.
    uint32_t points = 0;
    if (GetRaceHorseBirthCountry(h) == 0) points += 2;
    const uint32_t coat = GetRaceHorseCoatColour(h);
    points += coat == 2 ? 1 : (coat >= 6 && coat <= 8) ? 3 : coat == 9 ? 10 : 0;
    const uint32_t face = GetRaceHorseFaceMarking(h);
    if ((face >= 1 && face <= 7) || face == 18) points += 1;
    else if (face >= 9 && face <= 13) points += 3;
    else if ((face >= 14 && face <= 17) || face == 19 || face == 20) points += 5;
    // Markings are counted over the four legs: one gives 1 point, two or three give 3, and four
    // give 5.
    uint32_t legs = 0;
    for (uint32_t k = 0; k < 4; ++k) legs += HasRaceHorseLegMarking(h, k) ? 1 : 0;
    points += legs == 1 ? 1 : legs == 2 || legs == 3 ? 3 : legs == 4 ? 5 : 0;
    const uint32_t t1 = GetRaceHorseTemperament(h), t2 = GetRaceHorseTemperament2(h);
    if (t1 == 0 || t1 == 3) points += 2;
    if (t2 == 0 || t2 == 3) points += 2;
    // These three traits share one scale on which lower is worth more: 0 gives 2 points, 1 gives 1
    // and the rest nothing.
    for (uint32_t value : {GetRaceHorseHealth2(h), GetRaceHorseHealth(h), GetRaceHorseGuts(h)})
        points += value == 1 ? 1 : value == 0 ? 2 : 0;
    const uint32_t surface = GetRaceHorseSurfaceAptitude(h);
    points += surface == 2 ? 1 : surface == 0 ? 3 : 0;
    const uint32_t quirk = GetRaceHorseQuirk1(h);
    points += quirk == 1 ? 1 : quirk == 2 ? 3 : 0;
    const uint32_t dam = GetRaceHorseDam(h);
    // The range test comes first, so a horse with an unknown dam or sire does not lead to a lookup
    // outside the tables.
    if (dam < wkg::kMareRoom && GetBroodmareG1Wins(dam) > 0) points += 1;
    const uint32_t sire = GetRaceHorseSire(h);
    if (sire < wkg::kStallionRoom && GetStallionBirthCountry(sire) != 0) points += 5;
    uint32_t finishes[4] = {};
    GetRaceHorseFinishCounts(h, finishes);
    const uint32_t wins = finishes[0], places = finishes[1] + finishes[2];
    // Rewards horses placed more often than they win: 3 wins with 6 seconds and thirds give 5
    // points, 3 wins with 4 give 3. A horse with neither wins nor places also gets 5, since 0 >= 0
    // holds.
    points += places >= 2 * wins ? 5 : places >= wins ? 3 : 0;
    // Graded wins count just for a horse without a G1 win: five or more give 5 points, three or
    // four give 3.
    if (GetRaceHorseG1Wins(h) == 0) {
        const uint32_t graded = CountHorseGradedWins(h);
        points += graded >= 5 ? 5 : graded >= 3 ? 3 : 0;
    }
    return points;
}

uint32_t GetAppealScore(uint32_t h)
{
    const uint32_t age = GetRaceHorseAge(h);
    // Keeps the divisor below at 1 or more. With 20 points at age 5 and 12000 earned, the score is
    // 20 x (12000 / 2) / 10 = 12000.
    if (age <= 3) return 0;
    return GetAppealPoints(h) * (GetRaceHorseTotalEarnings(h) / (age - 3)) / 10;
}

void SelectFeatureYearlings(uint32_t kind, uint16_t out[4])
{
    using namespace wkg;
    uint16_t topSires[10];
    {
        // The ten highest stud fees define the leading sires. The block gives its arrays back
        // before the yearlings are collected.
        Keyed k(kStallionRoom);
        Gather(k, QueryStallions, kDomesticStud, kStallionRoom, [](uint32_t s, uint32_t* key) {
            *key = GetStallionStudFee(s);
            return true;
        });
        TakeFirst(k, topSires, 10, kFeatureNoStallion);
    }
    Keyed k(kFoalRoom);
    Gather(k, QueryFoals, (kind & 1) ? kYearlingFillies : kYearlingColts, kFoalRoom, [](uint32_t f, uint32_t* key) {
        *key = GetFoalValue(f);
        return true;
    });
    uint32_t n = 0;
    for (uint32_t i = 0; i < k.count && n < 4; ++i) {
        const uint32_t sire = GetFoalSire(k.Id(i));
        // The none test is needed because topSires is padded with that id when fewer than ten
        // stallions exist; a foal without a sire would otherwise match the padding.
        const bool top = std::find(topSires, topSires + 10, uint16_t(sire)) != topSires + 10 && sire != kFeatureNoStallion;
        // The kind is read in two parts: its lowest bit picks fillies over colts, and from 2 on
        // the sire must be a domestic stallion outside the top ten. Kind 3 is thus fillies by
        // other domestic sires.
        const bool fits = kind < 2 ? top : !top && sire < kStallionRoom && IsStallionDomestic(sire);
        if (fits) out[n++] = k.Id(i);
    }
    for (; n < 4; ++n) out[n] = kFeatureNoYoungHorse;
}

void SelectBookedMares(uint32_t stallion, uint16_t* out, uint32_t n)
{
    using namespace wkg;
    // The places are filled before the range check, so the caller has valid none ids even after an
    // early return.
    for (uint32_t i = 0; i < n; ++i) out[i] = kFeatureNoMare;
    if (stallion >= kStallionRoom) return;
    Keyed k(kMareRoom);
    Gather(k, QueryBroodmares, kDomesticStud, kMareRoom, [stallion](uint32_t m, uint32_t* key) {
        // Keeps the mares whose mate is this stallion, dearest first.
        if (GetBroodmareMate(m) != stallion) return false;
        *key = GetBroodmarePrice(m);
        return true;
    });
    TakeFirst(k, out, n, kFeatureNoMare);
}

HeavyGroundWins GetHeavyGroundWins(uint32_t horse)
{
    HeavyGroundWins w;
    // One above the largest 16-bit code, so the first win found replaces it even when its own code
    // is 0xFFFF.
    uint32_t lowest = 0x10000;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
        // Counts wins on going of grade 2 or more. Every path returns 0, so the walk goes through
        // the whole history.
        if (place != 0 || GetResultGoing(code, k) < 2) return 0;
        ++w.wins;
        const uint16_t id = RaceCodeToIndex(code);
        // The race told of is the win with the lowest calendar code. Of several wins with the same
        // code the first one walked stays, as the comparison is strict.
        const uint32_t stored = id != kRaceIdNone ? GetRaceCode(id) : 0xFFFF;
        if (stored < lowest) {
            lowest = stored;
            w.race = id;
            // The margin is the runner-up's time minus the winner's, and 0 when the second time is
            // missing or not greater.
            const int32_t gap = GetResultTime(code, 1, k) - GetResultTime(code, 0, k);
            w.margin = gap > 0 && !IsResultTimeMissing(code, 1, k) ? uint32_t(gap) : 0;
        }
        return 0;
    });
    return w;
}

TwoRaceStory BuildTwoRaceStory(uint16_t first, uint16_t second)
{
    using namespace wkg;
    const auto isRunner = [](uint32_t h) { return h < kDetailedEnd; };
    // Finds the best-placed detailed horse of a race that is not in the list of those already
    // used. Going down the places in order makes the first hit the best one.
    const auto firstRunner = [&](uint16_t race, std::initializer_list<uint32_t> except) -> uint16_t {
        for (uint32_t i = 0; i < kResultPlaces; ++i) {
            const uint32_t h = GetResultHorse(race, i, 0);
            if (!isRunner(h)) continue;
            if (std::find(except.begin(), except.end(), h) == except.end()) return uint16_t(h);
        }
        return kFeatureNoHorse;
    };
    TwoRaceStory s{};
    const uint32_t w1 = GetResultHorse(first, 0, 0), w2 = GetResultHorse(second, 0, 0);
    // Two missing results would compare equal, so the shared winner must also be a real horse.
    s.sameWinner = w1 == w2 && w1 < kShortEnd;
    if (s.sameWinner && w1 < kDetailedEnd) {
        // One horse won both races: it takes the first place, the next best of each race follow,
        // and the fourth place stays empty.
        s.horses[0] = uint16_t(w1);
        s.horses[1] = firstRunner(first, {w1});
        s.horses[2] = firstRunner(second, {w1, s.horses[1]});
        s.horses[3] = kFeatureNoHorse;
        s.doubleWinner = 1;
    } else {
        // Also reached when one horse outside the detailed range won both races: sameWinner is
        // then still set, but the first two places hold that same horse and doubleWinner is 0.
        s.horses[0] = w1 < kShortEnd ? uint16_t(w1) : kFeatureNoHorse;
        s.horses[1] = w2 < kShortEnd ? uint16_t(w2) : kFeatureNoHorse;
        s.horses[2] = firstRunner(first, {w1, w2});
        // The horse just chosen is excluded too, so one that was placed in both races does not
        // appear twice.
        s.horses[3] = firstRunner(second, {w1, w2, s.horses[2]});
        s.doubleWinner = 0;
    }
    return s;
}

FarmStory BuildFarmStory(uint32_t scaleLow, uint32_t scaleHigh)
{
    using namespace wkg;
    FarmStory story{kFeatureNoFarm, {kFeatureNoHorse, kFeatureNoHorse}, 0};
    EntityCounts<kFarmRoom> counts;
    CountRunners(counts, kAge4AndOlder, BreederOf);
    uint16_t farms[kFarmRoom + 1];
    uint32_t n = 0;
    {
        uint16_t all[kFarmRoom + 1];
        const uint32_t m = QueryFarms(kDomesticFarms, nullptr, all);
        for (uint32_t i = 0; i < m; ++i) {
            const uint32_t f = all[i], scale = GetFarmScale(f), suffix = GetFarmSuffixKind(f);
            // A farm qualifies with at least two runners aged four or older, a scale within the
            // given range and a suffix kind of 1 or 2.
            if (counts.all[f] > 1 && scale >= scaleLow && scale <= scaleHigh && (suffix == 1 || suffix == 2)) farms[n++] = uint16_t(f);
        }
    }
    // Nothing listed: no farm to tell of (a position modulo no farms has no meaning).
    if (n == 0) return story;
    // The year picks the farm, so the choice is the same however often it is worked out in a year.
    // With 7 farms, year 10 gives 1230 mod 7 = 5 and year 11 gives 1353 mod 7 = 2.
    story.farm = farms[(GetGameYear() * 123u) % n];
    story.count = counts.all[story.farm];
    Keyed k(kRaceHorseRoom);
    const uint32_t farm = story.farm;
    Gather(k, QueryRaceHorses, kAge4AndOlder, kRaceHorseRoom, [farm](uint32_t h, uint32_t* key) {
        if (GetRaceHorseBreeder(h) != farm) return false;
        *key = GetFeatureEarningsKey(h);
        return true;
    });
    TakeFirst(k, story.horses, 2, kFeatureNoHorse);
    return story;
}

void SelectRetirementWatch(uint16_t out[4])
{
    using namespace wkg;
    static constexpr uint32_t kQuotas[8] = {100, 100, 100, 100, 50, 50, 50, 50};
    Keyed k(kRaceHorseRoom);
    Gather(k, QueryRaceHorses, kOlderHorses, kRaceHorseRoom, [](uint32_t h, uint32_t* key) {
        // The key adds development, three times the growth reserve and, for owners with
        // preferences, 50 per preference level. It is sorted ascending, so horses with little left
        // to gain come first.
        const uint32_t owner = GetRaceHorseOwner(h);
        *key = GetRaceHorseDevelopment(h) + 3 * GetRaceHorseGrowthReserve(h) +
               (owner <= kLastDetailedOwner ? 50 * GetOwnerPrefValueLevel(owner) : 0);
        return true;
    }, true);
    uint32_t taken[8] = {};
    Keyed picked(kRaceHorseRoom);
    if (picked.Ok()) {
        for (uint32_t i = 0; i < k.count; ++i) {
            const uint32_t h = k.Id(i);
            // A gelding counts with the colts a year older.
            const int32_t c = int32_t(GetRaceHorseSex(h)) + 2 * int32_t(GetRaceHorseAge(h)) - 10;
            // The class is sex + 2 x age - 10: at age 5 a sex of 0 gives 0 and 1 gives 1; at age 8
            // they give 6 and 7. Horses outside the eight classes, or whose class has used up its
            // quota, are passed over.
            if (c < 0 || c > 7 || taken[c] >= kQuotas[c]) continue;
            ++taken[c];
            picked.ids.Data()[picked.count] = uint16_t(h);
            picked.keys.Data()[picked.count++] = GetFeatureEarningsKey(h);
        }
        // The quotas were filled in order of the first key; this sort ranks those picked by
        // earnings, so the four named are the most successful of them.
        SortKeyed(picked);
    }
    TakeFirst(picked, out, 4, kFeatureNoHorse);
}

uint32_t GetBigRacePlacePoints(uint32_t place)
{
    static constexpr uint32_t kPoints[6] = {12, 6, 4, 3, 2, 1};
    // Points go down to sixth place; the place counts from 0, so place 5 still gives 1.
    return place < 6 ? kPoints[place] : 0;
}

void SelectBigRacePoints(uint16_t horses[3], uint32_t points[3], uint16_t races[3])
{
    using namespace wkg;
    static constexpr uint16_t kRaces[] = {0x3238, 0x7438, 0x8198, 0x8C38, 0x9178, 0xA5D8, 0xAC38, 0xB058, 0xB018, 0xBE60, 0xC5B8};
    // The results are set to none first, so the early return below leaves a complete, empty
    // answer.
    for (uint32_t i = 0; i < 3; ++i) {
        horses[i] = kFeatureNoHorse;
        points[i] = 0;
        races[i] = kFeatureNoRace;
    }
    Keyed k(kRaceHorseRoom);
    WorkPoolArray<uint32_t> best(kRaceHorseRoom);
    WorkPoolArray<uint16_t> bestRace(kRaceHorseRoom);
    if (!k.Ok() || !best.Data() || !bestRace.Data()) return;
    // Every id gets an entry at its own position, so points can be added by horse id directly.
    // This holds until the sort, after which positions are ranks.
    for (uint32_t h = 0; h < kRaceHorseRoom; ++h) {
        k.ids.Data()[h] = uint16_t(h);
        k.keys.Data()[h] = 0;
        best.Data()[h] = 0;
        bestRace.Data()[h] = kFeatureNoRace;
    }
    k.count = kRaceHorseRoom;
    for (uint16_t race : kRaces) {
        // Places past the sixth earn nothing, and a smaller field ends the loop sooner.
        const uint32_t runners = std::min<uint32_t>(GetResultRunnerCount(race, 0), 6);
        for (uint32_t p = 0; p < runners; ++p) {
            const uint32_t h = GetResultHorse(race, p, 0);
            if (h >= kRaceHorseRoom) continue;
            const uint32_t got = GetBigRacePlacePoints(p);
            k.keys.Data()[h] += got;
            // Keeps the race that brought the most points. The comparison is strict, so of two
            // equal results the race earlier in the list stays. A win and a third place total 12 +
            // 4 = 16 and name the race won.
            if (got > best.Data()[h]) {
                best.Data()[h] = got;
                bestRace.Data()[h] = RaceCodeToIndex(race);
            }
        }
    }
    SortKeyed(k);
    for (uint32_t i = 0; i < 3; ++i) {
        // A total of 0 means that nobody further down has points, so the remaining places keep
        // their none values.
        if (k.Key(i) == 0) break;
        horses[i] = k.Id(i);
        points[i] = k.Key(i);
        // best and bestRace were not sorted, so the race is looked up by the horse's id and not by
        // its rank.
        races[i] = bestRace.Data()[k.Id(i)];
    }
}

// ---- The week's gatherer ----------------------------------------------------------------------------

void RunWeekGatherer(NewspaperViewer& v, uint32_t w)
{
    using namespace wkg;
    WeeklyFeatureRecord& r = *v.feature;
    // Weeks 12, 21, 34 and 43, and numbers outside 1 to 51, have no gatherer: the call returns
    // without touching the record or the headline.
    switch (w) {
    case 1: return GatherJockeys(v);
    case 2: return GatherSires(v);
    case 3: return GatherOwners(v);
    case 4: return GatherBreeders(v);
    case 5: return GatherAppeal(v);
    case 6: return GatherNewStallion(v);
    case 7: return GatherNewBroodmare(v);
    case 8: return GatherAbroadPreview(v);
    case 9: return GatherDistancePairs(v, r.week9, kAge4Fillies, true, 1600, 2400, msg::kFeatureFillyPairsTitle);
    case 10: return GatherDistancePairs(v, r.week10, kAge4Colts, true, 2000, 2400, msg::kFeatureColtPairsTitle);
    case 11: return GatherDistancePairs(v, r.week11, kOlderHorses, false, 2400, 1600, msg::kFeatureOlderPairsTitle);
    case 13: return GatherYearlings(v, r.week13, 0, msg::kFeatureYearlingColtTitle);
    case 14: return GatherYearlings(v, r.week14, 1, msg::kFeatureYearlingFillyTitle);
    case 15: return GatherYearlings(v, r.week15, 2, msg::kFeatureYearlingColtOtherTitle);
    case 16: return GatherYearlings(v, r.week16, 3, msg::kFeatureYearlingFillyOtherTitle);
    case 17: return GatherNewSires(v);
    case 18: return GatherBusyStallions(v);
    case 19: return GatherQuietStallions(v);
    case 20: return GatherFanVote(v, r.firstFanVote, 0x6668, 0, msg::kFeatureFirstFanVoteInterimTitle);
    case 22: return GatherHeavyGround(v);
    // Uses the same group as week 20, so the final count replaces the interim one; weeks 47 and 49
    // share the other group in the same way.
    case 23: return GatherFanVote(v, r.firstFanVote, 0x6668, 1, msg::kFeatureFirstFanVoteFinalTitle);
    case 24: return GatherTwoRaces(v, r.week24, 0x3A68, 0x5260, msg::kFeatureFillyDoubleTitle, msg::kFeatureFillyClassicsTitle);
    case 25: return GatherTwoRaces(v, r.week25, 0x3E60, 0x5660, msg::kFeatureColtDoubleTitle, msg::kFeatureColtClassicsTitle);
    case 26: return GatherOwnerBreederLeaders(v);
    case 27: return GatherJockeyTrainerLeaders(v);
    case 28: return GatherYoungTen(v, r.week28, kYearlingColts, ShortOwnerYearling, msg::kFeatureSmallOwnerColtTitle, false);
    case 29: return GatherYoungTen(v, r.week29, kYearlingFillies, ShortOwnerYearling, msg::kFeatureSmallOwnerFillyTitle, false);
    case 30: return GatherYoungTen(v, r.week30, kYearlingColts, SaleYearling, msg::kFeatureSaleColtTitle, true);
    case 31: return GatherYoungTen(v, r.week31, kYearlingFillies, SaleYearling, msg::kFeatureSaleFillyTitle, true);
    case 32: return GatherOlderFeature(v, r.week32, kOlderFillies, msg::kFeatureOlderFillyTitle);
    case 33: return GatherOlderFeature(v, r.week33, kOlderColts, msg::kFeatureOlderColtTitle);
    case 35: return GatherSummerRisers(v);
    case 36: return GatherAutumnHopes(v);
    case 37: return GatherAbroadAutumn(v);
    case 38: return GatherMareSale(v);
    case 39: return GatherRoundWins(v);
    case 40: return GatherFarmStory(v, r.week40, 2, 3, msg::kFeatureLargeFarmTitle);
    case 41: return GatherFarmStory(v, r.week41, 0, 1, msg::kFeatureSmallFarmTitle);
    case 42: return GatherDirt(v);
    case 44: return GatherRetirementWatch(v);
    case 45: return GatherForeignEntrants(v, 0xBE60, msg::kFeatureForeignFirstTitle);
    case 46: return GatherForeignEntrants(v, 0xBE40, msg::kFeatureForeignSecondTitle);
    case 47: return GatherFanVote(v, r.secondFanVote, 0xCE60, 0, msg::kFeatureSecondFanVoteInterimTitle);
    case 48:
        return GatherYoungTen(v, r.week48, kTwoYearOlds, [](uint32_t f, uint32_t* key) {
            // Foals of the consignor that stand on a foreign farm, ranked by value; no price is
            // announced for them.
            if (GetFoalOwner(f) != kSaleConsignor || !IsFoalOnForeignFarm(f)) return false;
            *key = GetFoalValue(f);
            return true;
        }, msg::kFeatureForeignSaleTitle, false);
    case 49: return GatherFanVote(v, r.secondFanVote, 0xCE60, 1, msg::kFeatureSecondFanVoteFinalTitle);
    case 50:
        return GatherYoungTen(v, r.week50, kTwoYearOlds, [](uint32_t f, uint32_t* key) {
            // Foals born abroad and bought at a sale by one of the detailed owners 0 to 57. The
            // price is the key, so the headline can state the highest one.
            if (GetFoalOwner(f) > kLastDetailedOwner || GetFoalBirthCountry(f) == 0 || GetFoalAcquisition(f) != kBoughtAtSale)
                return false;
            *key = GetFoalPurchasePrice(f);
            return true;
        }, msg::kFeatureImportTitle, true);
    case 51: return GatherPoints(v);
    default: return;
    }
}
