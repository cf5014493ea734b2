// The newspaper's rankings: each is computed at its first demand in an opening of the viewer and
// kept in the work block; the stable merge sort puts the largest key first, equal keys in
// ascending id order.
#include "newspaper/rankings.h"

#include <algorithm>
#include <utility>

#include "database/calendar.h"
#include "database/competition_ranking.h"
#include "database/farms.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_horse_history.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/utility.h"
#include "newspaper/newspaper_viewer.h"

namespace {

// The none value equals the number of horse ids, so every real id is below it and a single
// comparison tells them apart.
constexpr uint32_t kRaceHorseIds = 10000, kNoHorse = 10000;
constexpr uint32_t kStallionIds = 450, kOwnerIds = 238, kFarmIds = 98, kJockeyIds = 400, kTrainerIds = 222;
// Ids from these limits up are not linked to horses by JockeyOf and TrainerOf. The same numbers
// limit how far OrderByFinishCounts breaks ties.
constexpr uint32_t kRankedJockeys = 240, kRankedTrainers = 100;
constexpr uint32_t kOpenClass = 6;
constexpr uint32_t kColt = 0, kFilly = 1;
// Week indices at which four-year-olds move from their own class lists to the overall one. The
// closing tests of those lists use the same constants, so a horse isn't in both lists in one week.
constexpr uint32_t kFillyJoinsOverall = 42, kColtJoinsOverall = 43, kAge3ListOpens = 24;
constexpr uint32_t kDomesticRacing = 0xB0000000;
constexpr uint32_t kAge4Colts = 0xB0440000, kAge4Fillies = 0xB0240000, kAge3 = 0xB0080000, kAge4AndOlder = 0xB0060000;
constexpr uint32_t kDomesticStud = 0x80000000, kRankedOwners = 0xB0000000, kBreedingFarms = 0xA00C0000;
constexpr uint32_t kRankedPersons = 0xB0000000;

// The query predicates have no context: the one collection running now keeps its keys here.
struct Collection {
    uint32_t* keys = nullptr;
    uint32_t count = 0;
    bool (*accept)(uint32_t id) = nullptr;
    uint32_t (*key)(uint32_t id) = nullptr;
};
// Shared by every collection, so an accept or key function must not start another Collect: it
// would replace the keys and the count of the running one.
Collection g_Collecting;

// Called by the query for a candidate id; 1 keeps the id and 0 drops it. The key goes to the next
// free slot, so keys and ids stay paired as long as the query stores accepted ids in the order it
// asks about them.
uint32_t CollectKey(uint32_t id)
{
    Collection& c = g_Collecting;
    if (c.accept && !c.accept(id)) return 0;
    c.keys[c.count++] = c.key(id);
    return 1;
}

// The ids of a query with their keys, sorted: largest key first, ties in ascending id.
struct Ranked {
    WorkPoolArray<uint32_t> keys;
    WorkPoolArray<uint16_t> ids;
    uint32_t count = 0;
    explicit Ranked(uint32_t room) : keys(room), ids(room + 1) {}
    // Either pool array may have found no room. Test this after Collect, since a count of 0 can
    // also mean that nothing matched.
    bool Ok() const { return keys.Data() && ids.Data(); }
};

template <typename Query>
void Collect(Ranked& r, Query query, uint32_t flags, bool (*accept)(uint32_t), uint32_t (*key)(uint32_t))
{
    // Without room nothing is queried and the count stays 0.
    if (!r.Ok()) return;
    g_Collecting = Collection{r.keys.Data(), 0, accept, key};
    query(flags, CollectKey, r.ids.Data());
    // The count has to be taken before the reset, which also drops the pointer to keys owned by
    // the Ranked object.
    r.count = g_Collecting.count;
    g_Collecting = Collection{};
}

// Sorted without positions.
void SortRanked(Ranked& r)
{
    MergeSortArray<uint32_t, uint16_t, uint8_t>(r.keys.Data(), r.ids.Data(), nullptr, r.count, 0, CompareUnsigned);
}
// Sorted with the competition ranks (1, 2, 2, 4 as shown).
void RankRanked(Ranked& r, uint8_t* positions) { RankByKeyDescending(r.keys.Data(), r.ids.Data(), positions, r.count); }
// The entries before the first key of 0, up to `limit`: a horse or person with nothing this
// year (no prize money, no finish) has nothing to be ranked by, and a table of them would show
// them all tied first.
uint32_t RankedLength(const Ranked& r, uint32_t limit)
{
    // Needs sorted keys, where the first 0 ends the useful part: keys 900, 500, 0, 0 with a limit
    // of 10 give 2.
    uint32_t n = 0;
    while (n < r.count && n < limit && r.keys.Data()[n] != 0) ++n;
    return n;
}

bool IsRacing(uint32_t h) { return !IsRaceHorseRetired(h) && !IsRaceHorseRetiring(h); }
bool IsOpenClassRacer(uint32_t h) { return IsRacing(h) && GetRaceHorseClass(h) == kOpenClass; }
uint32_t ClassEarnings(uint32_t h) { return GetRaceHorseCurrentClassEarnings(h); }
uint32_t YearEarnings(uint32_t h) { return GetRaceHorseYearEarnings(h); }
uint32_t DirtEarnings(uint32_t h) { return GetRaceHorseYearDirtEarnings(h); }
// Career earnings weighted towards youth. A four-year-old with 5000 scores 6 * 5000 = 30000 and
// stands ahead of a seven-year-old with 9000 at 27000. From age ten the key is 0, which also keeps
// the unsigned subtraction from wrapping; such horses stay in the standing, at its end.
uint32_t StandingKey(uint32_t h)
{
    const uint32_t age = GetRaceHorseAge(h);
    return age < 10 ? (10 - age) * GetRaceHorseTotalEarnings(h) : 0;
}
// Open-class horses of five and up belong here all year. Four-year-old fillies join from week
// index 42 and colts from 43, when their own lists close.
bool IsOverallClassHorse(uint32_t h)
{
    if (!IsOpenClassRacer(h)) return false;
    const uint32_t age = GetRaceHorseAge(h), sex = GetRaceHorseSex(h), w = GetCurrentWeekIndex();
    return age >= 5 || (age == 4 && sex == kFilly && w >= kFillyJoinsOverall) || (age == 4 && sex == kColt && w >= kColtJoinsOverall);
}

uint32_t JockeyCount(uint32_t id, uint32_t k) { return GetJockeyFinishCount(id, k); }
uint32_t TrainerCount(uint32_t id, uint32_t k) { return GetTrainerFinishCount(id, k); }
// Wins fill the upper 16 bits and seconds the lower, so one more win outweighs any seconds below
// 65536. 12 wins and 5 seconds give 786437.
uint32_t JockeyKey(uint32_t id) { return JockeyCount(id, 0) * 65536 + JockeyCount(id, 1); }
uint32_t TrainerKey(uint32_t id) { return TrainerCount(id, 0) * 65536 + TrainerCount(id, 1); }
uint32_t OwnerKey(uint32_t id) { return GetOwnerPrizeMoney(id); }
uint32_t FarmKey(uint32_t id) { return GetFarmPrizeMoney(id); }
uint32_t StallionKey(uint32_t id) { return GetStallionDomesticEarnings(id); }

// The ranking order of the whole population with the tied positions; false when the pool had
// no room.
bool OrderOwners(Ranked& r, uint8_t* positions)
{
    Collect(r, QueryOwners, kRankedOwners, nullptr, OwnerKey);
    // The positions array belongs to the caller and needs an entry for every owner collected, not
    // just for the ten shown.
    if (!r.Ok()) return false;
    RankRanked(r, positions);
    return true;
}

bool OrderJockeys(Ranked& r, uint8_t* positions)
{
    Collect(r, QueryJockeys, kRankedPersons, nullptr, JockeyKey);
    if (!r.Ok()) return false;
    // Sorting by wins and seconds must come first, because the next step looks for ties among
    // neighbouring keys.
    SortRanked(r);
    OrderByFinishCounts(r.keys.Data(), r.ids.Data(), positions, r.count, kRankedJockeys, JockeyCount);
    return true;
}

// Each ranked entity's first two horses in the standing order of the racing horses; `link`
// gives a horse's entity (or the kind's none).
void FindRepresentatives(uint32_t kinds, uint32_t (*link)(uint32_t horse), uint16_t (*out)[2])
{
    // Filled in before anything can fail, so an entity without horses, or a pool without room,
    // reads as having none.
    for (uint32_t e = 0; e < kinds; ++e) out[e][0] = out[e][1] = uint16_t(kNoHorse);
    Ranked standing(kRaceHorseIds);
    Collect(standing, QueryRaceHorses, kDomesticRacing, IsRacing, StandingKey);
    if (!standing.Ok()) return;
    SortRanked(standing);
    // The walk goes from the best standing down, so the first horse met for an entity takes slot 0
    // and the second slot 1. Later ones change nothing.
    for (uint32_t i = 0; i < standing.count; ++i) {
        const uint16_t horse = standing.ids.Data()[i];
        const uint32_t e = link(horse);
        // Links return the kind's count, or another id out of range, for a horse without a ranked
        // entity. Skipping it keeps the writes inside out.
        if (e >= kinds) continue;
        if (out[e][0] == kNoHorse) out[e][0] = horse;
        else if (out[e][1] == kNoHorse) out[e][1] = horse;
    }
}

uint32_t SireOf(uint32_t h) { return GetRaceHorseSire(h); }
uint32_t OwnerOf(uint32_t h) { return GetRaceHorseOwner(h); }
uint32_t BreederOf(uint32_t h) { return GetRaceHorseBreeder(h); }
// Jockeys beyond the ranked ids become kJockeyIds, which FindRepresentatives skips.
uint32_t JockeyOf(uint32_t h) { const uint32_t j = GetRaceHorseJockey(h); return j < kRankedJockeys ? j : kJockeyIds; }
uint32_t TrainerOf(uint32_t h) { const uint32_t t = GetRaceHorseTrainer(h); return t < kRankedTrainers ? t : kTrainerIds; }

template <uint32_t N>
void StorePersons(PersonRanking<N>& out, const Ranked& r, const uint8_t* positions, uint32_t kinds,
                  uint32_t (*link)(uint32_t))
{
    // Cuts the sorted list at N entries or at the first key of 0. For jockeys and trainers these
    // are the keys rewritten by OrderByFinishCounts, so one without a win but with another finish
    // still counts.
    out.count = uint8_t(RankedLength(r, N));
    for (uint32_t i = 0; i < out.count; ++i) {
        out.ids[i] = r.ids.Data()[i];
        out.positions[i] = positions[i];
    }
    WorkPoolArray<uint16_t[2]> reps(kinds);
    if (!reps.Data()) {
        // Without room for the horses the ranking is still stored, with the horse cells left
        // empty.
        for (uint32_t i = 0; i < out.count; ++i) out.representatives[i][0] = out.representatives[i][1] = uint16_t(kNoHorse);
        return;
    }
    FindRepresentatives(kinds, link, reps.Data());
    for (uint32_t i = 0; i < out.count; ++i) {
        // The representatives are indexed by entity id, not by rank, hence the lookup through ids.
        out.representatives[i][0] = reps.Data()[out.ids[i]][0];
        out.representatives[i][1] = reps.Data()[out.ids[i]][1];
    }
}

}  // namespace

// Breaks the ties left by a sort on wins and seconds, then assigns positions. The keys must arrive
// in descending order; those of the groups it handles are replaced by tie-break values, and the
// ids move with them. Positions are written for all count entries, while ties are broken in groups
// starting below limit.
void OrderByFinishCounts(uint32_t* keys, uint16_t* ids, uint8_t* positions, uint32_t count, uint32_t limit,
                         uint32_t (*finishCount)(uint32_t id, uint32_t k))
{
    uint32_t i = 0;
    while (i < count && i < limit) {
        // i to j is a run of equal wins and seconds. Its end must be found before the keys in it
        // are overwritten.
        uint32_t j = i;
        while (j + 1 < count && keys[j + 1] == keys[i]) ++j;
        for (uint32_t k = i; k <= j; ++k) {
            const uint32_t id = ids[k];
            const uint32_t total = finishCount(id, 0) + finishCount(id, 1) + finishCount(id, 2) + finishCount(id, 3);
            // More thirds rank higher, then a lower count 3. Three thirds with count 3 at 2 give
            // 262141, and at 5 give 262138. The 65535 keeps entries with few finishes above 0,
            // which marks no finish at all and ends the table in RankedLength.
            keys[k] = total ? finishCount(id, 2) * 65536 - finishCount(id, 3) + 65535 : 0;
        }
        // Reorders within the run alone, so the order by wins and seconds around it holds. Keys
        // and ids are swapped together to stay paired.
        for (uint32_t a = i; a < j; ++a)
            for (uint32_t b = a + 1; b <= j; ++b)
                if (keys[a] < keys[b]) {
                    std::swap(keys[a], keys[b]);
                    std::swap(ids[a], ids[b]);
                }
        i = j + 1;
    }
    // Ties are judged by the four counts and not by the keys, since rewritten keys from different
    // runs can be equal and entries past the limit keep their old keys.
    auto same = [&](uint32_t a, uint32_t b) {
        for (uint32_t k = 0; k < 4; ++k)
            if (finishCount(a, k) != finishCount(b, k)) return false;
        return true;
    };
    // p is the index where the current tie began. If the second and third entries match, the
    // positions are 0, 1, 1, 3.
    uint32_t p = 0;
    for (uint32_t k = 0; k < count; ++k) {
        if (k == 0 || !same(ids[k], ids[k - 1])) p = k;
        positions[k] = uint8_t(p);
    }
}

// out is indexed by jockey id and needs kJockeyIds entries, as every one is first set to none.
void FindJockeyRepresentatives(uint16_t (*out)[2]) { FindRepresentatives(kJockeyIds, JockeyOf, out); }
void FindTrainerRepresentatives(uint16_t (*out)[2]) { FindRepresentatives(kTrainerIds, TrainerOf, out); }

// Ranks all owners afresh on every call, without the cached top list, so an owner outside it gets
// a position too. The result counts from 0; -1 means the owner isn't in the query or the pool had
// no room.
int32_t GetOwnerRankPosition(uint32_t owner)
{
    Ranked r(kOwnerIds);
    WorkPoolArray<uint8_t> positions(kOwnerIds);
    if (!positions.Data() || !OrderOwners(r, positions.Data())) return -1;
    for (uint32_t i = 0; i < r.count; ++i)
        if (r.ids.Data()[i] == owner) return positions.Data()[i];
    return -1;
}

// The jockey counterpart, including the tie-break by finish counts, with the same meaning of 0 and
// -1.
int32_t GetJockeyRankPosition(uint32_t jockey)
{
    Ranked r(kJockeyIds);
    WorkPoolArray<uint8_t> positions(kJockeyIds);
    if (!positions.Data() || !OrderJockeys(r, positions.Data())) return -1;
    for (uint32_t i = 0; i < r.count; ++i)
        if (r.ids.Data()[i] == jockey) return positions.Data()[i];
    return -1;
}

// ---- The builders ----------------------------------------------------------------------------

namespace {

// A class-earnings list; a list that the week keeps closed stays empty with its bit clear.
void BuildClassList(NewspaperViewer& v, int bit, ClassEarningsList& out, uint32_t flags, bool (*accept)(uint32_t), bool open)
{
    if (v.IsListBuilt(bit)) return;
    // Cleared before the test of the week, so a closed list reads as empty.
    out.count = 0;
    if (!open) return;
    Ranked r(kRaceHorseIds);
    Collect(r, QueryRaceHorses, flags, accept, ClassEarnings);
    // Leaving here keeps the bit clear, so the next call tries again.
    if (!r.Ok()) return;
    SortRanked(r);
    // Unlike the top tens, this cut doesn't stop at a key of 0, so horses without class earnings
    // can fill the end of the list.
    out.count = uint8_t(std::min<uint32_t>(r.count, kClassListLength));
    for (uint32_t i = 0; i < out.count; ++i) out.horses[i] = r.ids.Data()[i];
    v.MarkListBuilt(bit);
}

void BuildHorseTop10(NewspaperViewer& v, int bit, HorseTopTen& out, uint32_t flags, uint32_t (*key)(uint32_t))
{
    if (v.IsListBuilt(bit)) return;
    Ranked r(kRaceHorseIds);
    Collect(r, QueryRaceHorses, flags, IsOpenClassRacer, key);
    // Room for every horse, because the whole collection is ranked before it is cut to the top
    // ten.
    WorkPoolArray<uint8_t> positions(kRaceHorseIds);
    if (!r.Ok() || !positions.Data()) return;
    RankRanked(r, positions.Data());
    out.count = uint8_t(RankedLength(r, kTopTenLength));
    for (uint32_t i = 0; i < out.count; ++i) out.positions[i] = positions.Data()[i];
    for (uint32_t i = 0; i < out.count; ++i) out.horses[i] = r.ids.Data()[i];
    v.MarkListBuilt(bit);
}

}  // namespace

void NewspaperViewer::BuildOverallClassEarningsList()
{
    // Open in every week; the changes during the year are made by IsOverallClassHorse, which
    // admits the four-year-olds.
    BuildClassList(*this, kListBitClassOverall, cache->rankings.classLists[kClassListOverall], kDomesticRacing,
                   IsOverallClassHorse, true);
}

void NewspaperViewer::BuildAge4ColtClassEarningsList()
{
    // Closes in the week colts enter the overall list. The filly list below does the same one week
    // earlier.
    BuildClassList(*this, kListBitClassAge4Colts, cache->rankings.classLists[kClassListAge4Colts], kAge4Colts,
                   IsOpenClassRacer, GetCurrentWeekIndex() < kColtJoinsOverall);
}

void NewspaperViewer::BuildAge4FillyClassEarningsList()
{
    BuildClassList(*this, kListBitClassAge4Fillies, cache->rankings.classLists[kClassListAge4Fillies], kAge4Fillies,
                   IsOpenClassRacer, GetCurrentWeekIndex() < kFillyJoinsOverall);
}

void NewspaperViewer::BuildAge3ClassEarningsList()
{
    // The reverse of the four-year-old lists: empty until week index 24, then open for the rest of
    // the year.
    BuildClassList(*this, kListBitClassAge3, cache->rankings.classLists[kClassListAge3], kAge3, IsOpenClassRacer,
                   GetCurrentWeekIndex() >= kAge3ListOpens);
}

void NewspaperViewer::BuildOverallYearEarningsTop10()
{
    BuildHorseTop10(*this, kListBitTopTenOverall, cache->rankings.topTens[kTopTenOverall], kAge4AndOlder, YearEarnings);
}

void NewspaperViewer::BuildAge4ColtYearEarningsTop10()
{
    BuildHorseTop10(*this, kListBitTopTenAge4Colts, cache->rankings.topTens[kTopTenAge4Colts], kAge4Colts, YearEarnings);
}

void NewspaperViewer::BuildAge4FillyYearEarningsTop10()
{
    BuildHorseTop10(*this, kListBitTopTenAge4Fillies, cache->rankings.topTens[kTopTenAge4Fillies], kAge4Fillies, YearEarnings);
}

void NewspaperViewer::BuildDirtYearEarningsTop10()
{
    // Takes the same horses as the overall top ten but ranks them by dirt earnings. Those with
    // none this year have a key of 0 and drop out.
    BuildHorseTop10(*this, kListBitTopTenDirt, cache->rankings.topTens[kTopTenDirt], kAge4AndOlder, DirtEarnings);
}

void NewspaperViewer::BuildSireRanking()
{
    if (IsListBuilt(kListBitSires)) return;
    SireRanking& out = cache->rankings.sires;
    Ranked r(kStallionIds);
    Collect(r, QueryStallions, kDomesticStud, nullptr, StallionKey);
    if (!r.Ok()) return;
    uint8_t positions[kStallionIds];
    RankRanked(r, positions);
    out.count = uint8_t(RankedLength(r, kTopTenLength));
    for (uint32_t i = 0; i < out.count; ++i) out.positions[i] = positions[i];
    WorkPoolArray<uint16_t[2]> reps(kStallionIds);
    // Fills two horses per stallion, of which the table keeps the first.
    if (reps.Data()) FindRepresentatives(kStallionIds, SireOf, reps.Data());
    for (uint32_t i = 0; i < out.count; ++i) {
        out.stallions[i] = r.ids.Data()[i];
        // A stallion without racing offspring, or a pool without room, gives the none value, and
        // the page leaves the cell empty.
        out.offspring[i] = reps.Data() ? reps.Data()[out.stallions[i]][0] : uint16_t(kNoHorse);
    }
    MarkListBuilt(kListBitSires);
}

void NewspaperViewer::BuildOwnerRanking()
{
    if (IsListBuilt(kListBitOwners)) return;
    Ranked r(kOwnerIds);
    uint8_t positions[kOwnerIds];
    if (!OrderOwners(r, positions)) return;
    // Runs after the ordering, as it copies ids and positions from the same index of the sorted
    // arrays.
    StorePersons(cache->rankings.owners, r, positions, kOwnerIds, OwnerOf);
    MarkListBuilt(kListBitOwners);
}

void NewspaperViewer::BuildBreederRanking()
{
    if (IsListBuilt(kListBitBreeders)) return;
    Ranked r(kFarmIds);
    // Farms are ranked by prize money alone, so equal sums share a position and need no further
    // tie-break.
    Collect(r, QueryFarms, kBreedingFarms, nullptr, FarmKey);
    if (!r.Ok()) return;
    uint8_t positions[kFarmIds];
    RankRanked(r, positions);
    StorePersons(cache->rankings.breeders, r, positions, kFarmIds, BreederOf);
    MarkListBuilt(kListBitBreeders);
}

void NewspaperViewer::BuildJockeyRanking()
{
    if (IsListBuilt(kListBitJockeys)) return;
    Ranked r(kJockeyIds);
    uint8_t positions[kJockeyIds];
    if (!OrderJockeys(r, positions)) return;
    StorePersons(cache->rankings.jockeys, r, positions, kJockeyIds, JockeyOf);
    MarkListBuilt(kListBitJockeys);
}

void NewspaperViewer::BuildTrainerRanking()
{
    if (IsListBuilt(kListBitTrainers)) return;
    Ranked r(kTrainerIds);
    Collect(r, QueryTrainers, kRankedPersons, nullptr, TrainerKey);
    if (!r.Ok()) return;
    SortRanked(r);
    uint8_t positions[kTrainerIds];
    // Follows the same two steps as OrderJockeys, with the trainers' counts and limit.
    OrderByFinishCounts(r.keys.Data(), r.ids.Data(), positions, r.count, kRankedTrainers, TrainerCount);
    StorePersons(cache->rankings.trainers, r, positions, kTrainerIds, TrainerOf);
    MarkListBuilt(kListBitTrainers);
}

// Finds which of last week's wins brought the owner or jockey to a multiple of 100. It starts from
// the present total and goes back through the races, taking one off for each win. With 301 wins
// now, the latest win is number 301 and the one before it is the milestone.
void NewspaperViewer::FindMilestoneWin()
{
    if (IsListBuilt(kListBitMilestone)) return;
    // Marked before the search, so it runs once even when no race is found; m.race then keeps the
    // value it had.
    MarkListBuilt(kListBitMilestone);
    MilestoneBlock& m = cache->feature.milestone;
    // An owner id in range selects the owner's wins; otherwise the jockey's are used. The
    // milestone block must hold the right ids before the call.
    const bool isOwner = m.owner < kOwnerIds;
    uint32_t count = isOwner ? GetOwnerWins(m.owner) : GetJockeyCareerWins(m.jockey);
    m.rankPosition = isOwner ? GetOwnerRankPosition(m.owner) : GetJockeyRankPosition(m.jockey);
    uint32_t period = 0, week = 0;
    // A negative result is taken to mean that last week lies in the previous year, so its results
    // are read from one year back.
    const uint32_t yearsAgo = AddWeeksToCurrentDate(-1, &period, &week) < 0 ? 1 : 0;
    // Returns true when the race is the milestone.
    auto visit = [&](uint16_t code) {
        // Place 0 is the winner. For an owner, the id is checked against the range before the
        // horse's owner is looked up.
        const uint32_t winner = GetResultHorse(code, 0, yearsAgo);
        const bool won = isOwner ? winner < kRaceHorseIds && GetRaceHorseOwner(winner) == m.owner
                                 : GetResultJockey(code, 0, yearsAgo) == m.jockey;
        if (!won) return false;
        // Tested before the decrement, because count still includes the win being visited.
        if (count % 100 == 0) {
            m.race = code;
            return true;
        }
        --count;
        return false;
    };
    // Day, race number and kind all run downwards, since the countdown gives the right win only
    // when later races are visited first.
    for (int32_t day = 1; day >= 0; --day)
        for (int32_t number = 10; number >= 0; --number)
            for (int32_t kind = 2; kind >= 0; --kind) {
                const uint16_t code = MakeOpenRaceCode(uint32_t(kind), period, week, uint32_t(day), uint32_t(number));
                // Codes without a race, or without runners in that year's results, can't hold a
                // win and are passed over.
                if (code == 0xFFFF || GetResultRunnerCount(code, yearsAgo) == 0) continue;
                if (visit(code)) return;
            }
    // The race id is checked before the code is built for this single slot of kind 5. It comes
    // after the loops above, so its win counts as earlier than theirs.
    if (GetOpenRaceId(5, period, week, 0, 15) != 0xFFFF) {
        const uint16_t code = MakeOpenRaceCode(5, period, week, 0, 15);
        if (code != 0xFFFF && visit(code)) return;
    }
    // Kinds 4 and 3 come last and use day 0 alone, again from the highest number down. If no visit
    // here matches either, the function ends without setting a race.
    for (uint32_t kind = 4; kind >= 3; --kind)
        for (int32_t number = 14; number >= 0; --number) {
            const uint16_t code = MakeOpenRaceCode(kind, period, week, 0, uint32_t(number));
            if (code != 0xFFFF && visit(code)) return;
        }
}
