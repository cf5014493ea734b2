/*
 * Moves the people of the racing world into the new year: jockeys retire, start or go freelance,
 * trainers, owners and farms are ranked, and leaving rival owners are dissolved.
 * RunYearChangePersons does the yearly part in a fixed order, as the trainer pass reads the stable
 * places and ranks the jockey pass has just written. RetireRivalOwners comes in a later step,
 * first counting room and shares, then handing out each leaver's horses, then filling freed slots
 * with imported owners. The file-wide tables carry ranks, roles, open trainers and room between
 * these passes.
 */
#include "year_end/year_change_persons.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "breeding/appraisal.h"
#include "database/broodmares.h"
#include "database/competition_ranking.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/rival_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/story_lines.h"
#include "framework/application.h"
#include "framework/random.h"
#include "screens/lists/list_screens.h"
#include "screens/lists/owner_list.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kTalkContextJockeyNews = 7;
constexpr uint32_t kKanto = 0, kKansai = 1;
constexpr uint32_t kRivalOwners = 8;
constexpr uint32_t kGreyOwner = 13;
constexpr uint32_t kPersonsGreyFarm = 8;
constexpr uint32_t kFarmsInPlay = 48;  // farms 0..47: the detailed farms the persons' pass ranks

bool IsHomeRegion(uint32_t region) { return region == kKanto || region == kKansai; }
bool IsGreyCoat(uint32_t coat) { return coat >= 6 && coat <= 9; }
// The range test must stay first, as it keeps the none farm away from the lookups behind it.
bool IsFarmInJapan(uint32_t f) { return f < kFarmNone && !IsFarmSlotFree(f) && GetFarmLocation(f) <= 6; }
bool IsRivalFarm(uint32_t f) { return f >= kFirstRivalOwnerFarm && f < kFirstRivalOwnerFarm + kRivalOwners; }

// This year's rank by jockey id, filled by RunJockeyYear and kJockeyRankNone for those not ranked.
// GetJockeyMoveScore reads it, so that score is right only after the ranking.
uint8_t g_YearRank[kJockeyRotationIds];
// Holds kRolesTaken for a stable jockey, otherwise the number of further places the jockey fills.
// AssignFurtherJockeys raises it as it goes, so each trainer sees what the ones before have taken.
uint8_t g_Roles[kJockeyNone];
uint16_t g_RankOrder[kJockeyRotationIds];
uint32_t g_RankOrderCount = 0;

// The jockey year's list of trainers without a stable jockey, and k.
uint16_t g_OpenTrainers[kTrainerCount];
// K is the number of listed trainers ahead of the first one ranked past 49. It stays 0 when none
// is ranked past 49, and StartRookieJockey then draws from the whole list at once.
uint32_t g_OpenTrainerCount = 0, g_OpenTrainerK = 0;

// Tests a group of four ids in a row without wrapping, so a group must not run past the end of the
// rotation.
bool InRange(uint32_t id, uint32_t first) { return id >= first && id < first + 4; }

uint32_t JockeyFinish(uint32_t id, uint32_t k) { return GetJockeyFinishCount(id, k); }
uint32_t TrainerLastYearFinish(uint32_t id, uint32_t k) { return GetTrainerLastYearFinishCount(id, k); }

uint32_t FurtherJockey(uint32_t t, uint32_t k) { return GetTrainerSubJockey(t, k); }

// ---- Dissolving a rival owner: the rooms and counts, filled before the first one ------------------

uint32_t g_StallionRoom[kFarmsInPlay];
// Like the stallion room, 0 closes a farm, and an open one has 1000 plus what it lacks to its
// quota. TakeRoomiestFarm lowers it by one for each horse placed.
uint32_t g_PersonsMareRoom[kFarmsInPlay];
// Kept up to date by ChooseNewOwner while horses are handed out, so a second leaving rival's
// horses are shared out with the first one's already counted.
uint32_t g_OwnerHorses[kOwnerCount];
uint32_t g_OwnerYoungHorses[kOwnerCount];
uint32_t g_OwnerWeightTotal = 0;
uint32_t g_OwnedYoungHorses = 0;

constexpr uint32_t kScaleWeight[4] = {1, 3, 5, 7};
constexpr uint32_t kMareQuota[4] = {15, 30, 60, 100};

// A farm 0..47 in Japan that takes a leaving rival's horses: not the player's, not a rival's.
bool TakesRivalStock(uint32_t f) { return f < kFarmsInPlay && IsFarmInJapan(f) && !IsPlayerFarm(f) && !IsRivalFarm(f); }

// The farm of the largest room (farm 8 only for a grey horse), ties by an even draw; its room
// drops by one. 98 when no farm has room.
uint32_t TakeRoomiestFarm(uint32_t* room, uint32_t coat)
{
    uint32_t best = kFarmNone;
    for (uint32_t f = 0; f < kFarmsInPlay; ++f) {
        if (!TakesRivalStock(f) || room[f] == 0) continue;
        if (f == kPersonsGreyFarm && !IsGreyCoat(coat)) continue;
        if (best == kFarmNone || room[f] > room[best] || (room[f] == room[best] && RandomBelow(2) == 0)) best = f;
    }
    if (best != kFarmNone) --room[best];
    return best;
}

// A farm drawn for a horse whose new owner has none.
uint32_t DrawFarmForHorse()
{
    uint32_t best = kFarmNone, bestScore = 0;
    for (uint32_t f = 0; f < kFarmsInPlay; ++f) {
        if (!TakesRivalStock(f) || GetFarmSuffixKind(f) > 2) continue;
        // The highest draw wins. Scores start at 1, above the opening 0, so the first farm that
        // qualifies is always taken and none is returned only when no farm does.
        const uint32_t score = 1 + RandomBelow(100);
        if (score > bestScore) best = f, bestScore = score;
    }
    return best;
}

// An owner in play who may take a leaving rival's horse: a detailed owner of Kanto or Kansai, not
// the player, the club or a rival player; owner 13 only for a grey horse.
bool TakesRivalHorse(uint32_t o, uint32_t coat)
{
    if (!IsOwnerSlotUsed(o) || !IsHomeRegion(GetOwnerRegion(o))) return false;
    if (o == kPlayerOwner || o == kPlayerClubOwner || IsRivalPlayerOwnerId(o)) return false;
    return o != kGreyOwner || IsGreyCoat(coat);
}

// Prefers the owner furthest below a fair share of total, weighted by scale. With total 2900,
// weight 7 and a weight sum of 290 the share is 70; an owner holding 64 scores 1 + 6 = 7, one at
// or above the share scores 1. That lowest score of 1 still lets a full owner be picked, so
// kOwnerNone means nobody qualified. The winner's count goes up at once, which changes the next
// choice.
uint32_t ChooseNewOwner(uint32_t coat, uint32_t total, uint32_t* held)
{
    uint32_t best = kOwnerNone;
    uint64_t bestScore = 0;
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!TakesRivalHorse(o, coat)) continue;
        const uint64_t share = g_OwnerWeightTotal ? uint64_t(total) * kScaleWeight[GetOwnerScale(o) & 3] / g_OwnerWeightTotal : 0;
        const uint64_t score = 1 + (share > held[o] ? share - held[o] : 0);
        if (best == kOwnerNone || score > bestScore || (score == bestScore && RandomBelow(2) == 0)) best = o, bestScore = score;
    }
    if (best != kOwnerNone) ++held[best];
    return best;
}

void ClearRivalHorses(uint32_t owner)
{
    for (uint32_t k = 0; k < kRivalHorsesPerOwner; ++k)
        std::memset(RivalHorseRecord(RivalHorseIndex(owner, k)), 0, kRivalHorseRecordSize);
}

}  // namespace

// ---- Ranking --------------------------------------------------------------------------------------------

uint32_t FirstRetiringJockey(uint32_t year) { return (4 * year) % kJockeyRotationIds; }
// The group starting in year y is the one retiring in year y + 30, since 4 * 30 = 120. Year 5, for
// instance, gives 20 for the retiring and 140 for the rookies before the wrap.
uint32_t FirstRookieJockey(uint32_t year) { return (4 * year + 120) % kJockeyRotationIds; }

// Writes ranks in the order of ids. The count fetched with k = 3 only separates entries equal in
// the three better finishes, which is why it is sorted first and the packed key decides
// afterwards.
void RankByFinishes(const uint16_t* ids, uint32_t count, uint32_t (*finish)(uint32_t id, uint32_t k), uint8_t* ranks)
{
    // Positions sorted by fewest unplaced first, then (stable) by the finishes, best first.
    std::vector<uint16_t> order(count);
    std::iota(order.begin(), order.end(), uint16_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](uint16_t a, uint16_t b) { return finish(ids[a], 3) < finish(ids[b], 3); });
    std::vector<uint32_t> keys(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = ids[order[i]];
        // Packs three counts into one number so that a first place outweighs the seconds and a
        // second outweighs the thirds. For 12, 5 and 3 this is 12582912 + 5120 + 3 = 12588035. The
        // last two counts must stay below 1024 and the first below 4096, or they would spill into
        // the next field or out of the key.
        keys[i] = (finish(id, 0) << 20) + (finish(id, 1) << 10) + finish(id, 2);
    }
    std::vector<uint8_t> sortedRanks(count);
    RankByKeyDescending(keys.data(), order.data(), sortedRanks.data(), count);
    // Carries each rank back from the sorted position to the caller's position.
    for (uint32_t i = 0; i < count; ++i) ranks[order[i]] = sortedRanks[i];
}

// ---- The jockey year ------------------------------------------------------------------------------------

uint32_t GetJockeyYearRank(uint32_t jockey) { return jockey < kJockeyRotationIds ? g_YearRank[jockey] : kJockeyRankNone; }
void SetJockeyYearRank(uint32_t jockey, uint32_t rank)
{
    if (jockey < kJockeyRotationIds) g_YearRank[jockey] = uint8_t(std::min<uint32_t>(rank, kJockeyRankNone));
}

void RetireJockey(uint32_t j)
{
    SetJockeyRetired(j, 1);
    SetJockeyYearChange(j, kJockeyMarkRetired);
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        if (GetTrainerStableJockey(t) == j) SetTrainerStableJockey(t, kJockeyNone);
        for (uint32_t k = 0; k < 2; ++k)
            if (FurtherJockey(t, k) == j) SetTrainerSubJockey(t, k, kJockeyNone);
        // Moves the second further jockey up when the first place has become empty, so a place
        // freed by the retirement does not leave a gap before a filled one.
        if (FurtherJockey(t, 0) == kJockeyNone && FurtherJockey(t, 1) != kJockeyNone) {
            SetTrainerSubJockey(t, 0, FurtherJockey(t, 1));
            SetTrainerSubJockey(t, 1, kJockeyNone);
        }
    }
    ReleaseStoryJockey(j);
}

// Resets the slot to a new career and then looks for a stable place. The list holds trainers in
// rank order, and k says how many at its head are tried first. A rookie for whom no trainer of his
// region is open simply stays without a stable.
void StartRookieJockey(uint32_t j, const uint16_t* trainers, uint32_t count, uint32_t k)
{
    SetJockeyRetired(j, 0);
    SetJockeyYearChange(j, kJockeyMarkRookie);
    for (uint32_t d = 0; d < kJockeyDays; ++d) SetJockeyVenue(j, d, kVenueUndecided);
    SetJockeyCurrentVenue(j, kVenueUndecided);
    // The career starts afresh: its G1 wins and win milestone with the wins.
    SetJockeyG1Wins(j, 0);
    SetJockeyWinMilestone(j, 0);
    SetJockeyCareerWins(j, 0);
    SetJockeyPrizeMoney(j, 0);
    for (uint32_t f = 0; f < kJockeyFinishKinds; ++f) {
        SetJockeyFinishCount(j, f, 0);
        SetJockeyLastYearFinishCount(j, f, 0);
    }
    SetJockeyFriendship(j, 0);
    ClearJockeyRankHistory(j);
    // A rookie is young whatever age the slot retired at (it would otherwise come back thirty
    // years older each time round the rotation): the debut age the world gives its waiting slots.
    SetJockeyAgeOffset(j, kJockeyDebutAge - kJockeyBaseAge + RandomBelow(kJockeyDebutAges));
    // Growth sets the band and the draw the place in it: growth 2 gives 60 to 90.
    for (uint32_t a = 0; a < kJockeyAbilities; ++a) SetJockeyAbility(j, a, RandomBelow(31) + 30 * GetJockeyGrowth(j, a));
    // A talent starts at 100 to 199, any other skill at 0 to 50.
    for (uint32_t s = 0; s < kJockeySkills; ++s)
        SetJockeySkillValue(j, s, HasJockeySkillTalent(j, s) ? 100 + RandomBelow(100) : RandomBelow(51));
    // A trainer of his region still without a stable jockey: first among the k best listed, then
    // among them all, each scan circular from a drawn start.
    const uint32_t region = GetJockeyRegion(j);
    // Checks the trainer's present stable jockey again, because an earlier rookie of the same year
    // may have taken a place since the list was made.
    auto scan = [&](uint32_t n) -> uint32_t {
        if (n == 0) return kTrainerNone;
        const uint32_t start = RandomBelow(n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t t = trainers[(start + i) % n];
            if (GetTrainerRegion(t) == region && GetTrainerStableJockey(t) == kJockeyNone) return t;
        }
        return kTrainerNone;
    };
    uint32_t trainer = k > 0 ? scan(std::min(k, count)) : kTrainerNone;
    if (trainer == kTrainerNone) trainer = scan(count);
    if (trainer != kTrainerNone) SetTrainerStableJockey(trainer, j);
}

// Weighs this year's rank three times and last year's rank, G1 wins and career wins twice. Rank 9
// now and 19 last year, 2 G1 wins, 300 wins and an ability sum of 400 give 3 * 111 + 2 * (101 + 50
// + 300) + 400 + 1 = 1636. The final 1 keeps the score above 0, the value ReleaseStableJockeys
// uses for a jockey who may not go.
uint32_t GetJockeyMoveScore(uint32_t j)
{
    auto above = [](uint32_t rank) { return rank < 120 ? 120 - rank : 0; };
    return 3 * above(GetJockeyYearRank(j)) +
           2 * (above(GetJockeyRankHistory(j, 0)) + 25 * GetJockeyG1Wins(j) + GetJockeyCareerWins(j)) +
           GetJockeyAbilitySum(j) + 1;
}

// Releases at most four of the best stable jockeys, writes their ids over the head of the caller's
// list and returns how many. Below 30 stable jockeys nobody goes. From 30 to 49 the weak ones are
// held back with key 0, and from 50 on everyone may go. The rest of the list is not to be relied
// on afterwards.
uint32_t ReleaseStableJockeys(uint16_t* jockeys, uint32_t n)
{
    if (n < 30) return 0;
    std::vector<uint32_t> keys(n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = jockeys[i];
        const bool weak = GetJockeyCareerWins(j) < 100 || GetJockeyRankHistory(j, 0) > 60 ||
                          (GetJockeyAbility(j, 0) < 100 && GetJockeyAbility(j, 1) < 100 && GetJockeyAbility(j, 2) < 100);
        keys[i] = n < 50 && weak ? 0 : GetJockeyMoveScore(j);
    }
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] > keys[b]; });
    // The sorted ids are a copy, because the loop below overwrites the list they come from.
    std::vector<uint16_t> sorted(n);
    for (uint32_t i = 0; i < n; ++i) sorted[i] = jockeys[order[i]];
    uint32_t released = 0;
    // Keys run from high to low, so the first 0 means that only held-back jockeys follow.
    for (uint32_t i = 0; i < n && released < 4 && keys[order[i]] != 0; ++i) {
        ReleaseStableJockey(sorted[i]);
        jockeys[released++] = sorted[i];
    }
    return released;
}

// The jockey leaves the stable place but keeps riding for the same trainer in a further place. An
// empty place is used first; when both are filled, the one with the lower move score gives way,
// and on equal scores the second does.
void ReleaseStableJockey(uint32_t j)
{
    const uint32_t t = GetJockeyStableTrainer(j);
    if (t < kTrainerCount) {
        SetTrainerStableJockey(t, kJockeyNone);
        const uint32_t first = FurtherJockey(t, 0), second = FurtherJockey(t, 1);
        const bool takeSecond = first != kJockeyNone &&
                                (second == kJockeyNone || GetJockeyMoveScore(first) >= GetJockeyMoveScore(second));
        SetTrainerSubJockey(t, takeSecond ? 1 : 0, j);
    }
    SetJockeyYearChange(j, kJockeyMarkFreelance);
}

uint32_t ChooseJockeyNewsMessage(uint32_t j)
{
    if (IsJockeyRetired(j)) {
        // A jockey still booked for one of the player's horses with a race ahead has a farewell of
        // his own. This depends on the managed slots still naming him, and ClearJockeysOfRetired
        // cleans them only in a later step.
        for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
            if (IsManagedHorseSlotFree(slot) || GetManagedHorseJockey(slot) != j) continue;
            const uint32_t h = GetManagedHorseId(slot);
            if (h < kRaceHorseNone && GetRaceHorseNextRace(h) != kRaceCodeNone) return msg::kJockeyNewsFarewellRider;
        }
        const uint32_t friendship = GetJockeyFriendship(j);
        const bool great = GetJockeyCareerWins(j) >= 1000;
        if (friendship >= 90) return great ? msg::kJockeyNewsFarewellFriendGreat : msg::kJockeyNewsFarewellFriend;
        if (friendship > 0) return msg::kJockeyNewsFarewellAcquaintance;
        return great ? msg::kJockeyNewsFarewellStrangerGreat : msg::kJockeyNewsFarewellStranger;
    }
    // Reached by the released jockeys and also by a rookie who found no stable.
    if (GetJockeyStableTrainer(j) == kTrainerNone) {
        // One place more than there are skills, for the general line that is always added. The
        // draw below therefore never runs on an empty set.
        uint32_t choices[kJockeySkills + 1], n = 0;
        for (uint32_t s = 0; s < kJockeySkills; ++s) {
            if (!HasJockeySkill(j, s)) continue;
            if (s == 3 && GetJockeyG1Wins(j) <= 2) continue;
            choices[n++] = msg::kJockeyNewsFreelanceSkill0 + s;
        }
        choices[n++] = msg::kJockeyNewsFreelance;
        return choices[RandomBelow(n)];
    }
    // What is left here has a stable, as a placed rookie does; the sum of the three growth values
    // picks between the two greetings.
    const uint32_t growth = GetJockeyGrowth(j, 0) + GetJockeyGrowth(j, 1) + GetJockeyGrowth(j, 2);
    return growth < 4 ? msg::kJockeyNewsRookieModest : msg::kJockeyNewsRookie;
}

void ShowJockeyNews(uint32_t j)
{
    const PersonId speaker = JockeyToPersonId(j);
    g_MessageEngine.SetJockeySubject(j, 0);
    const uint32_t message = ChooseJockeyNewsMessage(j);
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    g_MessageWindow.SayAs(speaker, GetMessageText(message), 1, 1);
    g_MessageWindow.Close();
}

static int32_t JockeyNewsHook(uint32_t jockey)
{
    ShowJockeyNews(jockey);
    return kInfoRunModal;
}

// The order of the parts matters. Ranks come first because the move score needs them, and open
// trainers are listed before anyone retires, so a place freed this year is not offered to this
// year's rookies. Histories are pushed last, so until then entry 0 is still last year's rank.
void RunJockeyYear()
{
    // 1. This year's ranks of the active detailed jockeys of Kanto and Kansai.
    std::fill(std::begin(g_YearRank), std::end(g_YearRank), uint8_t(kJockeyRankNone));
    uint16_t ranked[kJockeyRotationIds];
    uint32_t n = 0;
    for (uint32_t j = 0; j < kJockeyRotationIds; ++j)
        if (!IsJockeyRetired(j) && IsHomeRegion(GetJockeyRegion(j))) ranked[n++] = uint16_t(j);
    uint8_t ranks[kJockeyRotationIds];
    RankByFinishes(ranked, n, JockeyFinish, ranks);
    for (uint32_t i = 0; i < n; ++i) g_YearRank[ranked[i]] = ranks[i];

    // 2. The stable jockeys, and the trainers without one by last year's rank.
    bool stable[kJockeyNone] = {};
    g_OpenTrainerCount = 0;
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        if (IsTrainerSlotFree(t) || !IsHomeRegion(GetTrainerRegion(t))) continue;
        const uint32_t sj = GetTrainerStableJockey(t);
        if (sj < kJockeyNone) stable[sj] = true;
        else g_OpenTrainers[g_OpenTrainerCount++] = uint16_t(t);
    }
    std::stable_sort(g_OpenTrainers, g_OpenTrainers + g_OpenTrainerCount,
                     [](uint16_t a, uint16_t b) { return GetTrainerRankHistory(a, 0) < GetTrainerRankHistory(b, 0); });
    g_OpenTrainerK = 0;
    for (uint32_t i = 0; i < g_OpenTrainerCount; ++i)
        if (GetTrainerRankHistory(g_OpenTrainers[i], 0) > 49) {
            g_OpenTrainerK = i;
            break;
        }

    // 3. The rotation; the other active stable jockeys listed.
    const uint32_t year = GetGameYearCounter();
    const uint32_t retiring = FirstRetiringJockey(year), rookies = FirstRookieJockey(year);
    uint16_t news[kJockeyRotationIds + 1];
    uint16_t stableList[kJockeyRotationIds];
    uint32_t stableCount = 0;
    // The retiring test comes first and the groups are left out of stableList, so neither a leaver
    // nor a rookie can be released as a freelance in the same year.
    for (uint32_t j = 0; j < kJockeyRotationIds; ++j) {
        if (InRange(j, retiring)) RetireJockey(j);
        else if (InRange(j, rookies)) StartRookieJockey(j, g_OpenTrainers, g_OpenTrainerCount, g_OpenTrainerK);
        else if (!IsJockeyRetired(j) && stable[j]) stableList[stableCount++] = uint16_t(j);
    }

    // 4. The best stable jockeys may go freelance.
    uint32_t newsCount = ReleaseStableJockeys(stableList, stableCount);
    std::copy(stableList, stableList + newsCount, news);

    // 5. The news of the year's jockeys.
    if (!IsAutoAdvanceActive()) {
        // The released jockeys already stand at the head of the list; the four leaving and the
        // four starting follow, and then the end mark.
        for (uint32_t i = 0; i < 4; ++i) news[newsCount++] = uint16_t(retiring + i);
        for (uint32_t i = 0; i < 4; ++i) news[newsCount++] = uint16_t(rookies + i);
        news[newsCount] = kJockeyNone;
        SetAnnualEventContext(kTalkContextJockeyNews);
        const PersonId speaker = GetSelectedSpecialPersonId();
        g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
        g_MessageWindow.SayAs(speaker, GetMessageText(msg::kJockeyNewsOpen), 1, 1);
        g_MessageWindow.Close();
        // Each jockey opened from the list says its news, then the player looks on.
        ListSetup setup;
        BrowseJockeyListSingle(news, kJockeyBrowseFlags, setup, kJockeyListNews, nullptr, JockeyNewsHook);
    }

    // 6. A year older; the year's counts and rank into the histories.
    for (uint32_t j = 0; j < kJockeyRotationIds; ++j) {
        // Those retired in part 3 are skipped as well, so they get no further year and no new
        // entry in their history.
        if (IsJockeyRetired(j)) continue;
        IncJockeyAge(j);
        // A rookie has no past season: his counts are zero already and an archived one would be
        // empty.
        if (InRange(j, rookies)) continue;
        // The counts must be archived before they are set to 0 at the end of the loop.
        ArchiveJockeyFinishCounts(j);
        PushJockeyRankHistory(j, g_YearRank[j]);
        // From 40 on each ability drops by a draw that growth softens: growth 2 loses 0 to 6,
        // growth 0 loses 0 to 10.
        if (GetJockeyAge(j) > 39)
            for (uint32_t a = 0; a < kJockeyAbilities; ++a)
                SubJockeyAbility(j, a, RandomBelow(11 - 2 * GetJockeyGrowth(j, a)));
        // Only values of 10 or more fade, by 2 or 3, so this alone never takes a friendship below
        // 7.
        if (GetJockeyFriendship(j) > 9) SubJockeyFriendship(j, 2 + RandomBelow(2));
        SetJockeyPrizeMoney(j, 0);
        for (uint32_t f = 0; f < kJockeyFinishKinds; ++f) SetJockeyFinishCount(j, f, 0);
    }
}

// ---- The trainer year -----------------------------------------------------------------------------------

void CountJockeyRoles()
{
    std::fill(std::begin(g_Roles), std::end(g_Roles), uint8_t(0));
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        const uint32_t sj = GetTrainerStableJockey(t);
        if (!IsTrainerSlotFree(t) && sj < kJockeyNone) g_Roles[sj] = kRolesTaken;
    }
    // A second pass, because a jockey may be further jockey to one trainer and stable jockey to a
    // later one. With all stable jockeys marked beforehand, none of them is counted up from
    // kRolesTaken.
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        if (IsTrainerSlotFree(t)) continue;
        for (uint32_t k = 0; k < 2; ++k) {
            const uint32_t j = FurtherJockey(t, k);
            if (j < kJockeyNone && g_Roles[j] != kRolesTaken) ++g_Roles[j];
        }
    }
}

uint32_t GetJockeyRoles(uint32_t jockey) { return jockey < kJockeyNone ? g_Roles[jockey] : 0; }

// Uses history entry 0, which holds the year just ended only once RunJockeyYear has pushed it.
// Equal ranks stay in id order.
void SortJockeysByRank()
{
    g_RankOrderCount = 0;
    for (uint32_t j = 0; j < kJockeyRotationIds; ++j) g_RankOrder[g_RankOrderCount++] = uint16_t(j);
    std::stable_sort(g_RankOrder, g_RankOrder + g_RankOrderCount,
                     [](uint16_t a, uint16_t b) { return GetJockeyRankHistory(a, 0) < GetJockeyRankHistory(b, 0); });
}

// Fills the empty further places with the best ranked free jockeys of the trainer's region, none
// of whom may already have three places. If both places are still empty after that, the limit is
// dropped and the jockey with the fewest places is taken, so a trainer goes without only when the
// region has no available jockey. CountJockeyRoles and SortJockeysByRank must have run before.
void AssignFurtherJockeys(uint32_t t)
{
    const uint32_t region = GetTrainerRegion(t);
    // A retired jockey keeps its rank in the history, but rides for nobody.
    auto available = [&](uint32_t j) { return !IsJockeyRetired(j) && GetJockeyRegion(j) == region && g_Roles[j] != kRolesTaken; };
    for (uint32_t k = 0; k < 2; ++k) {
        if (FurtherJockey(t, k) != kJockeyNone) continue;
        for (uint32_t i = 0; i < g_RankOrderCount; ++i) {
            const uint32_t j = g_RankOrder[i];
            if (!available(j) || g_Roles[j] >= 3 || j == FurtherJockey(t, 0) || j == FurtherJockey(t, 1)) continue;
            SetTrainerSubJockey(t, k, j);
            ++g_Roles[j];
            break;
        }
    }
    if (FurtherJockey(t, 0) != kJockeyNone || FurtherJockey(t, 1) != kJockeyNone) return;
    uint32_t best = kJockeyNone;
    for (uint32_t i = 0; i < g_RankOrderCount; ++i) {
        const uint32_t j = g_RankOrder[i];
        // The strict comparison keeps the better ranked jockey when two have equally few places.
        if (available(j) && (best == kJockeyNone || g_Roles[j] < g_Roles[best])) best = j;
    }
    if (best == kJockeyNone) return;
    SetTrainerSubJockey(t, 0, best);
    ++g_Roles[best];
}

void RunTrainerYear()
{
    CountJockeyRoles();
    uint16_t ids[kTrainerCount];
    uint32_t n = 0;
    for (uint32_t t = 0; t < kTrainerCount; ++t)
        if (!IsTrainerSlotFree(t)) {
            // Archived before the ranking, which reads last year's counts through
            // TrainerLastYearFinish.
            ArchiveTrainerFinishCounts(t);
            ids[n++] = uint16_t(t);
        }
    uint8_t ranks[kTrainerCount];
    RankByFinishes(ids, n, TrainerLastYearFinish, ranks);
    for (uint32_t i = 0; i < n; ++i) PushTrainerRankHistory(ids[i], ranks[i]);
    SortJockeysByRank();
    // Only the detailed trainers have further places; the short ones come last and do nothing.
    std::stable_sort(ids, ids + n, [](uint16_t a, uint16_t b) { return GetTrainerRankHistory(a, 0) < GetTrainerRankHistory(b, 0); });
    // Better ranked trainers are served first and so get the first pick of jockeys who still have
    // places open.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t t = ids[i];
        if (GetTrainerFriendship(t) > 9) SubTrainerFriendship(t, 2 + RandomBelow(2));
        AssignFurtherJockeys(t);
    }
}

// ---- Owners and farms ------------------------------------------------------------------------------------

void RunOwnerYear()
{
    uint32_t keys[kOwnerCount];
    uint16_t ids[kOwnerCount];
    uint8_t ranks[kOwnerCount];
    uint8_t rankOf[kOwnerCount];
    // 255 stands for no rank, and such an owner gets no fame in the last loop.
    std::fill(std::begin(rankOf), std::end(rankOf), uint8_t(255));
    uint32_t n = 0;
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!IsOwnerSlotUsed(o) || !IsHomeRegion(GetOwnerRegion(o))) continue;
        SetOwnerLastYearPrizeMoney(o, GetOwnerPrizeMoney(o));
        keys[n] = GetOwnerLastYearPrizeMoney(o);
        ids[n++] = uint16_t(o);
    }
    RankByKeyDescending(keys, ids, ranks, n);
    for (uint32_t i = 0; i < n; ++i) {
        PushOwnerRankHistory(ids[i], ranks[i]);
        rankOf[ids[i]] = ranks[i];
    }
    // Cleared only after the ranked owners' sums have been copied to last year; it also covers
    // owners that were not ranked.
    for (uint32_t o = 0; o < kOwnerNone; ++o) SetOwnerPrizeMoney(o, 0);
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!IsOwnerSlotUsed(o)) continue;
        if (GetOwnerFriendship(o) > 9) SubOwnerFriendship(o, RandomBelow(2));
        // Everyone loses a hundredth of his fame before the first ten gain some, so the gain is
        // not reduced in the same year.
        SubOwnerFame(o, GetOwnerFame(o) / 100);
        const uint32_t r = rankOf[o];
        // The gain falls quickly with the rank: 40 * 10 = 400 for rank 0, 28 * 7 = 196 for rank 3
        // and 4 * 1 = 4 for rank 9. The test above also keeps the unsigned subtraction from going
        // below 0.
        if (r < 10) AddOwnerFame(o, (40 - 4 * r) * (10 - r));
    }
}

void RankFarms()
{
    uint32_t keys[kFarmsInPlay];
    uint16_t ids[kFarmsInPlay];
    uint8_t ranks[kFarmsInPlay];
    uint32_t n = 0;
    for (uint32_t f = 0; f < kFarmsInPlay; ++f) {
        // Only Japanese farms of suffix kinds 1 and 2 are ranked, while the loop at the end clears
        // the prize money of every farm.
        if (!IsFarmInJapan(f) || (GetFarmSuffixKind(f) != 1 && GetFarmSuffixKind(f) != 2)) continue;
        SetFarmLastYearPrizeMoney(f, GetFarmPrizeMoney(f));
        keys[n] = GetFarmLastYearPrizeMoney(f);
        ids[n++] = uint16_t(f);
    }
    RankByKeyDescending(keys, ids, ranks, n);
    for (uint32_t i = 0; i < n; ++i) PushFarmRankHistory(ids[i], ranks[i]);
    for (uint32_t f = 0; f < kFarmNone; ++f) {
        SetFarmPrizeMoney(f, 0);
        if (IsDetailedFarmId(f) && GetFarmRating(f) > 0) SubFarmRating(f, 2 + RandomBelow(2));
    }
}

// Only says goodbye and changes no record. The owners are still whole at this point, since
// RetireRivalOwners dissolves them in a later step.
void AnnounceLeavingRivals()
{
    if (IsAutoAdvanceActive()) return;
    uint16_t leaving[kRivalOwners + 1];
    uint32_t n = 0;
    for (uint32_t o = kFirstRivalOwner; o < kFirstRivalOwner + kRivalOwners; ++o)
        if (IsOwnerSlotUsed(o) && IsRivalOwnerLeaving(o)) leaving[n++] = uint16_t(o);
    if (n == 0) return;
    leaving[n] = kOwnerNone;
    const PersonId speaker = GetSelectedSpecialPersonId();
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    g_MessageWindow.SayAs(speaker, GetMessageText(msg::kRivalsLeaving), 1, 1);
    g_MessageWindow.Close();
    // Each owner chosen says farewell over its window, which then stays for the player to look.
    ListSetup setup;
    BrowseOwnerListSingle(leaving, 0, setup, nullptr, [](uint32_t owner) -> int32_t {
        const PersonId who = OwnerToPersonId(owner);
        g_MessageEngine.SetOwnerSubject(owner, 0);
        g_MessageWindow.Open(who, nullptr, g_MainWindowHandle);
        g_MessageWindow.SayAs(who, GetMessageText(msg::kRivalFarewell), 1, 1);
        g_MessageWindow.Close();
        return kInfoRunModal;
    });
}

// Trainers come after jockeys because they fill their further places from the jockeys left after
// the rotation, in the order of the new ranks.
void RunYearChangePersons()
{
    AnnounceLeavingRivals();
    RunJockeyYear();
    RunTrainerYear();
    RunOwnerYear();
    RankFarms();
}

// ---- Rival owners --------------------------------------------------------------------------------------

void FillDissolveCounts()
{
    uint32_t barnTotal = 0, stallionTotal = 0;
    uint32_t stallions[kFarmsInPlay] = {}, mares[kFarmsInPlay] = {};
    for (uint32_t f = 0; f < kFarmsInPlay; ++f)
        if (IsFarmInJapan(f) && !IsRivalFarm(f)) barnTotal += GetFarmStallionBarnLevel(f);
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s) || IsStallionRetiredFromStud(s) || !IsFarmInJapan(GetStallionFarm(s))) continue;
        ++stallionTotal;
        if (GetStallionFarm(s) < kFarmsInPlay) ++stallions[GetStallionFarm(s)];
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m) || IsBroodmareRetired(m)) continue;
        if (GetBroodmareFarm(m) < kFarmsInPlay && IsFarmInJapan(GetBroodmareFarm(m))) ++mares[GetBroodmareFarm(m)];
    }
    for (uint32_t f = 0; f < kFarmsInPlay; ++f) {
        g_StallionRoom[f] = g_PersonsMareRoom[f] = 0;
        if (!TakesRivalStock(f)) continue;
        const uint32_t barn = GetFarmStallionBarnLevel(f);
        if (barn > 0 && barnTotal > 0) {
            // A farm's fair number is its part of all barn levels. With 60 stallions, barn level 2
            // and a level sum of 40 it is 3, so a farm holding 1 gets room 1002. The base of 1000
            // keeps a farm at or over its number open, ranked behind those that lack stallions.
            const uint32_t fair = stallionTotal * barn / barnTotal;
            g_StallionRoom[f] = 1000 + (fair > stallions[f] ? fair - stallions[f] : 0);
        }
        if (GetFarmSuffixKind(f) <= 2) {
            const uint32_t quota = kMareQuota[GetFarmScale(f) & 3];
            g_PersonsMareRoom[f] = 1000 + (quota > mares[f] ? quota - mares[f] : 0);
        }
    }
    g_OwnerWeightTotal = 0;
    for (uint32_t o = 0; o < kOwnerCount; ++o)
        if (IsOwnerSlotUsed(o) && IsHomeRegion(GetOwnerRegion(o)) && !IsRivalPlayerOwnerId(o))
            g_OwnerWeightTotal += kScaleWeight[GetOwnerScale(o) & 3];
    std::fill(std::begin(g_OwnerHorses), std::end(g_OwnerHorses), 0u);
    std::fill(std::begin(g_OwnerYoungHorses), std::end(g_OwnerYoungHorses), 0u);
    g_OwnedYoungHorses = 0;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsDetailedDomesticHorseId(h)) continue;
        const uint32_t o = GetRaceHorseOwner(h);
        if (o < kOwnerCount && !IsRivalPlayerOwnerId(o)) ++g_OwnerHorses[o];
    }
    for (uint32_t y = 0; y < kFoalCount; ++y) {
        if (IsFoalIdFree(y) || !IsFarmInJapan(GetFoalFarm(y))) continue;
        const uint32_t o = GetFoalOwner(y);
        if (o >= kOwnerNone || IsRivalPlayerOwnerId(o)) continue;
        // The total also takes in owners beyond the detailed ones, for whom no count of their own
        // is kept.
        ++g_OwnedYoungHorses;
        if (o < kOwnerCount) ++g_OwnerYoungHorses[o];
    }
}

// Places everything the owner and his farm hold, then resets the records. The farm and manager ids
// are read first, because they can no longer be found once the owner and farm are reset. An owner
// without a farm skips the breeding stock, yet his race horses and young horses are still handed
// on.
void DissolveRivalOwner(uint32_t o)
{
    const uint32_t f = GetOwnerFarm(o);
    const uint32_t m = f < kFarmNone ? GetFarmManager(f) : kFarmManagerNone;
    if (f < kFarmNone) {
        for (uint32_t s = 0; s < kStallionCount; ++s) {
            if (IsStallionSlotFree(s) || GetStallionFarm(s) != f) continue;
            uint32_t to = TakeRoomiestFarm(g_StallionRoom, GetStallionCoatColour(s));
            // With no room left anywhere the general choice decides, so the horse is not left at a
            // farm about to be reset.
            if (to == kFarmNone) to = ChooseFarmForStallion();
            SetStallionFarm(s, to);
        }
        for (uint32_t b = 0; b < kBroodmareCount; ++b) {
            if (IsBroodmareSlotFree(b) || GetBroodmareFarm(b) != f) continue;
            uint32_t to = TakeRoomiestFarm(g_PersonsMareRoom, GetBroodmareCoatColour(b));
            if (to == kFarmNone) to = ChooseFarmForBroodmare(b);
            SetBroodmareFarm(b, to);
        }
    }
    // Race horses and young horses: o's to owners in play; those at f to their owner's farm or a
    // drawn one; those bred at f credit the farm they are at now.
    auto rehome = [&](uint32_t owner, uint32_t farm, auto setFarm) {
        // The owner's own farm comes first unless it is the one closing. Otherwise a horse
        // standing at the closing farm goes to a drawn one, and a horse elsewhere stays where it
        // is.
        if (owner < kOwnerCount && HasOwnerFarm(owner) && GetOwnerFarm(owner) != f) setFarm(GetOwnerFarm(owner));
        else if (farm == f) setFarm(DrawFarmForHorse());
    };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        uint32_t owner = GetRaceHorseOwner(h);
        const bool leaving = owner == o;
        if (leaving) {
            owner = ChooseNewOwner(GetRaceHorseCoatColour(h), 2900, g_OwnerHorses);
            if (owner != kOwnerNone) SetRaceHorseOwner(h, owner);
            else ClearRaceHorseOwner(h);
        }
        if (leaving || GetRaceHorseFarm(h) == f)
            rehome(owner, GetRaceHorseFarm(h), [h](uint32_t farm) { SetRaceHorseFarm(h, farm); });
        // Read after the move, since before it the horse's farm could still be the closing one.
        if (f < kFarmNone && GetRaceHorseBreeder(h) == f) SetRaceHorseBreeder(h, GetRaceHorseFarm(h));
    }
    for (uint32_t y = 0; y < kFoalCount; ++y) {
        if (IsFoalIdFree(y)) continue;
        uint32_t owner = GetFoalOwner(y);
        const bool leaving = owner == o;
        if (leaving) {
            // Young horses are shared out by their own total and counts, apart from those of the
            // race horses.
            owner = ChooseNewOwner(GetFoalCoatColour(y), g_OwnedYoungHorses, g_OwnerYoungHorses);
            SetFoalOwner(y, owner);
        }
        if (leaving || GetFoalFarm(y) == f) rehome(owner, GetFoalFarm(y), [y](uint32_t farm) { SetFoalFarm(y, farm); });
        if (f < kFarmNone && GetFoalBreederFarm(y) == f) SetFoalBreederFarm(y, GetFoalFarm(y));
    }
    if (m < kFarmManagerNone) ResetFarmManager(m);
    if (f < kFarmNone) ResetFarm(f);
    ResetOwner(o);
    // The slot is free again: a flag left on would dissolve the next owner taken into it.
    SetRivalOwnerLeaving(o, 0);
    ClearRivalHorses(o);
}

// Moves owners waiting in the eight slots behind the rivals into free rival slots, with farm,
// manager, preferences and rival horses. Everything is copied and joined under the new ids before
// the old records are reset; resetting earlier would lose the data.
void TakeOverImportedOwners()
{
    for (uint32_t w = kFirstRivalOwner + kRivalOwners; w < kFirstRivalOwner + 2 * kRivalOwners; ++w) {
        if (!IsOwnerSlotUsed(w)) continue;
        // Only 40..47 are rival players; an owner without a free one (or without a free farm or
        // manager) waits in its file slot for a later year.
        uint32_t c = kOwnerNone;
        for (uint32_t o = kFirstRivalOwner; o < kFirstRivalOwner + kRivalOwners && c == kOwnerNone; ++o)
            if (IsOwnerSlotFree(o)) c = o;
        const uint32_t farm = FindFreeRivalOwnerFarm(), manager = FindFreeRivalFarmManager();
        // All three places must be free before anything is copied, so an owner is never taken over
        // by halves.
        if (c == kOwnerNone || farm >= kFarmNone || manager >= kFarmManagerNone) continue;
        const uint32_t f = GetOwnerFarm(w);
        const uint32_t m = f < kFarmNone ? GetFarmManager(f) : kFarmManagerNone;
        TakeOverRivalOwner(c, w);
        TakeOverOwnerPref(c, w);
        if (f < kFarmNone) TakeOverFarm(farm, f);
        if (m < kFarmManagerNone) TakeOverFarmManager(manager, m);
        for (uint32_t k = 0; k < kRivalHorsesPerOwner; ++k)
            std::memcpy(RivalHorseRecord(RivalHorseIndex(c, k)), RivalHorseRecord(RivalHorseIndex(w, k)), kRivalHorseRecordSize);
        ClearRivalHorses(w);
        SetFarmManager(farm, manager);
        SetOwnerFarm(c, farm);
        ResetOwner(w);
        SetRivalOwnerLeaving(w, 0);
        ResetOwnerPref(w);
        if (f < kFarmNone) ResetFarm(f);
        if (m < kFarmManagerNone) ResetFarmManager(m);
    }
}

// Dissolving comes first, so that the slots it frees can go to imported owners in the same year.
void RetireRivalOwners()
{
    FillDissolveCounts();
    for (uint32_t o = kFirstRivalOwner; o < kFirstRivalOwner + kRivalOwners; ++o)
        if (IsOwnerSlotUsed(o) && IsHomeRegion(GetOwnerRegion(o)) && IsRivalOwnerLeaving(o)) DissolveRivalOwner(o);
    TakeOverImportedOwners();
}

void GainRearingExperience()
{
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    if (manager >= kFarmManagerNone) return;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        // The slot is tested as well as the horse id, so an id left in a free slot earns nothing.
        if (IsManagedHorseSlotFree(slot) || h >= kRaceHorseNone || IsRaceHorseSlotFree(h)) continue;
        if (GetRaceHorseRetireState(h) != 0 || GetRaceHorseAge(h) != 3) continue;
        const uint32_t growth = GetRaceHorseGrowthType(h);
        // The development needed falls by 5 for each growth type: type 4 needs 40, and from type
        // 12 on it is 0. The test avoids an unsigned subtraction below 0. A horse short of it
        // still counts with an experience above 17.
        const uint32_t floor = 60 > 5 * growth ? 60 - 5 * growth : 0;
        if (GetRaceHorseDevelopment(h) >= floor || GetRaceHorseExperience(h) > 17)
            AddFarmManagerRearingExp(manager, HasFarmManagerRearingTalent(manager) + RandomBelow(2));
    }
}
