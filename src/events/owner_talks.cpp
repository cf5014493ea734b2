/*
 * Picks what an owner says on a visit, keeps the state that lets a subject run over several talks,
 * and stages the scene in which an owner proposes a club. RunPersonTalk tries the calendar and
 * race topics, then the shared preferences, then small talk; a chooser answers with a message
 * number, or -1 to let the next one try. Choosers share the last topic's mark, the repeat count
 * and the message engine's subjects, which have to be set before the message is said. The last
 * talk's owner is stored after the talk closes, because the topics still quote the previous one.
 */
#include "events/owner_talks.h"

#include "breeding/appraisal.h"
#include "database/big_races.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/race_day_talk.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/special_races.h"
#include "game/title_flow.h"
#include "ui/list_box.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

namespace {

// Horse numbers from here up mean no horse, so tests are written as h < kNoHorse rather than as a
// comparison with one value.
constexpr uint32_t kNoHorse = 10000;
constexpr uint32_t kHorseRoom = kRaceHorseNone + 1;
constexpr uint32_t kFoalRoom = kFoalNone + 1;
// Race horses 0..2899 (active ones).
constexpr uint32_t kMainHorses = 1u << 31 | 1u << 29 | 1u << 28;
// Detailed owners of Kanto and Kansai.
constexpr uint32_t kTalkOwners = 0xB0000000;
// The graded mask holds both bits of the G1 mask (31 and 27) and adds bits 26 and 25, so a query
// for graded races takes in the G1 flags too.
constexpr uint32_t kPlanDomesticG1 = 0x88000000, kPlanDomesticGraded = 0x8E000000;
constexpr uint16_t kSummerGrandPrix = 0x6668, kYearEndGrandPrix = 0xCE60, kEuropeanRace = 0x3238;
constexpr uint32_t kFanVoteRows = 15;
// Equals the length of the message and gain arrays that TalkChainStep indexes with the repeat
// count; raising it alone would read past their ends.
constexpr uint32_t kChainMax = 3;

uint32_t Friendship(uint32_t owner) { return GetOwnerFriendship(owner); }

// The message engine's owner 0: the one the week's last talk was with, whom the follow-ups quote.
void QuoteLastOwner() { g_MessageEngine.SetOwnerSubject(GetLastTalkOwner(), 0); }

// A single outcome: the mark 0 and the chain restarted, unless it closes a chain on its mark.
int32_t Outcome(uint32_t owner, uint32_t message, uint32_t gain, uint32_t mark = 0)
{
    // The last argument sets the repeat count to 0, even when a mark is given. After a close on
    // its mark, the same subject can therefore start again from its first message.
    ApplyTalkOutcome(owner, gain, mark, 1);
    return int32_t(message);
}

// One step of a subject that runs over up to three talks. The messages must be numbered
// consecutively from first, and g1 to g3 are the friendship gains of the steps. Returns -1,
// changing nothing, when the chain is used up or another subject's chain is under way.
int32_t Chain(uint32_t owner, uint32_t mark, uint32_t first, uint32_t g1 = 1, uint32_t g2 = 2, uint32_t g3 = 3)
{
    const uint32_t messages[3] = {first, first + 1, first + 2};
    const uint32_t gains[3] = {g1, g2, g3};
    return TalkChainStep(owner, mark, messages, gains);
}

// The range test comes first so that an empty place or a missing runner is not looked up as a
// horse.
bool IsOwnersHorse(uint32_t horse, uint32_t owner) { return horse < kNoHorse && GetRaceHorseOwner(horse) == owner; }

// The race's place of the horse among last week's results (this year's, the year before's in
// the first week); 18 when it did not finish there.
uint32_t PlaceIn(uint16_t code, uint32_t horse) { return FindResultPlace(code, horse, LastWeekYearsBack()); }

uint32_t RaceIdOf(uint16_t code) { return RaceCodeToIndex(code); }

uint32_t ThisWeekRace(uint32_t code) { return IsRaceCodeThisWeek(uint16_t(code)) ? 1 : 0; }

// This week's races of the race plan of the flags, sorted by code.
uint32_t PlanRacesThisWeek(uint32_t flags, uint16_t* codes)
{
    // The query's order is not relied on: the codes are copied into 32-bit keys and both arrays
    // are sorted together. The buffer is static, so each call overwrites the result of the one
    // before; the caller's array needs room for a year's races.
    static uint16_t all[kYearRaceSlots + 1];
    const uint32_t n = QueryPlanRaces(flags, ThisWeekRace, all);
    uint32_t keys[kYearRaceSlots];
    for (uint32_t i = 0; i < n; ++i) keys[i] = all[i];
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, all, nullptr, n, 1, CompareUnsigned);
    for (uint32_t i = 0; i < n; ++i) codes[i] = all[i];
    return n;
}

// ---- Last week's placings --------------------------------------------------------------------------

struct Placing {
    // The defaults describe an owner without a placed horse: 10000, no race, and 18, one past the
    // last place index. The winners count is kept separately from the chosen horse and covers all
    // the owner's runs of last week.
    uint32_t horse = kNoHorse;
    uint16_t code = 0xFFFF;
    uint32_t place = 18;
    uint32_t winners = 0;
};

// Of the owner's horses that ran last week, the one in the lowest race code among those placed
// 1st..5th (the better place within one race), and how many won.
Placing ChoosePlacing(uint32_t owner)
{
    static uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorsesOfOwner(kMainHorses, owner, nullptr, horses);
    Placing best;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        if (!RanLastWeek(h)) continue;
        const uint16_t code = uint16_t(GetRaceHorseLastRace(h));
        const uint32_t place = PlaceIn(code, h);
        // Places count from 0, so 0 is a win and 4 is fifth. Wins are counted before the choice
        // below, because a winner can lose it: a third place in a lower race code is preferred to
        // a win in a higher one.
        if (place == 0) ++best.winners;
        if (place > 4) continue;
        // The age part is cleared from both codes so that it has no say in the order. Until a
        // horse is chosen bestKey comes from the 0xFFFF default, which is why the test for no
        // horse stands first.
        const uint16_t key = ClearRaceCodeAge(code), bestKey = ClearRaceCodeAge(best.code);
        if (best.horse == kNoHorse || key < bestKey || (key == bestKey && place < best.place))
            best.horse = h, best.code = code, best.place = place;
    }
    return best;
}

// The first of the player's horses in the race's finishing order, and its place; none 10000, 18.
uint32_t FirstPlayerFinisher(uint16_t code, uint32_t* place)
{
    const uint32_t years = LastWeekYearsBack();
    for (uint32_t i = 0; i < 18; ++i) {
        // The walk goes from the winner down, so the first match is the player's best placed
        // horse. Empty places give a number of 10000 or more and are passed over.
        const uint32_t h = GetResultHorse(code, i, years);
        if (h < kNoHorse && IsPlayerHorse(h)) {
            *place = i;
            return h;
        }
    }
    *place = 18;
    return kNoHorse;
}

// Filled by TalkSmallTalk when it picks the hall of fame message, and read back by RunPersonTalk
// to build the text. Other talks leave both values as they are, so they mean something only
// together with that message.
uint32_t g_HallOfFameSlot = kHallOfFameNone;
uint32_t g_HallOfFameRace = kRaceIdNone;

// ---- Support of the sale topics ------------------------------------------------------------------------

uint32_t IsSaleWeanling(uint32_t foal)
{
    return GetFoalAge(foal) == 1 && GetFoalAcquisition(foal) == 3 && GetFoalPurchasePrice(foal) >= 10000;
}

// The owner's sale weanling with the highest price; none 2400.
uint32_t PriciestSaleWeanling(uint32_t owner)
{
    static uint16_t foals[kFoalRoom];
    const uint32_t n = QueryFoalsOfOwner(0, owner, IsSaleWeanling, foals);
    uint32_t best = kFoalNone, bestPrice = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (best == kFoalNone || GetFoalPurchasePrice(foals[i]) > bestPrice) best = foals[i], bestPrice = GetFoalPurchasePrice(foals[i]);
    return best;
}

// The most valuable young horse at the farm whose owner passes the test, valued at least the floor.
template <typename Owner>
uint32_t MostValuableFoalAt(uint32_t farm, uint32_t floor, Owner owner)
{
    // Because this is a template over the test, each lambda passed in gets its own instance and
    // its own static buffer.
    static uint16_t foals[kFoalRoom];
    const uint32_t n = QueryFoalsWhere(0, farm, kOwnerNone, nullptr, foals);
    uint32_t best = kFoalNone, bestValue = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t f = foals[i];
        // A horse is appraised for its own owner, and one with no valid owner for the player. The
        // floor is inclusive: with 15000, a value of 15000 counts and 14999 does not. Equal values
        // keep the earlier horse.
        const uint32_t value = AppraiseFoal(GetFoalOwner(f) < kOwnerNone ? GetFoalOwner(f) : kPlayerOwner, f);
        if (!owner(GetFoalOwner(f)) || value < floor) continue;
        if (best == kFoalNone || value > bestValue) best = f, bestValue = value;
    }
    return best;
}

}  // namespace

// ---- The talk state ----------------------------------------------------------------------------------

void ApplyTalkOutcome(uint32_t owner, uint32_t gain, uint32_t mark, int reset)
{
    // The mark is stored in both modes. A reset sets the repeat count to 0, while a chain step
    // raises it by one, which is how the next talk knows which message comes next.
    if (gain) AddOwnerFriendship(owner, gain);
    SetLastTalkTopic(mark);
    if (reset)
        SetTalkRepeatCount(0);
    else
        IncTalkRepeatCount();
}

int32_t TalkChainStep(uint32_t owner, uint32_t mark, const uint32_t messages[3], const uint32_t gains[3])
{
    // With a count of 0 any mark may start; after that only the stored mark may go on. With mark 5
    // and the default gains, three talks give messages first, first + 1 and first + 2 for 1, 2 and
    // 3 friendship. A fourth finds the count at 3 and gets -1, until an outcome or small talk
    // resets it.
    const uint32_t k = GetTalkRepeatCount();
    if (k >= kChainMax || (k > 0 && GetLastTalkTopic() != mark)) return -1;
    ApplyTalkOutcome(owner, gains[k], mark, 0);
    return int32_t(messages[k]);
}

// ---- Topics of the calendar -----------------------------------------------------------------------------

int32_t ChooseMonthTopic(uint32_t owner)
{
    // At most one dated topic is tried. A date whose friendship floor is not met, or whose topic
    // answers -1, ends at TalkRaceWeek, which is also the choice for all other weeks.
    const uint32_t f = Friendship(owner);
    int32_t t = -1;
    if (IsToday(CalendarDate{5, 1}) && f >= 10)
        t = TalkFanVote(kSummerGrandPrix, owner, f);
    else if (IsToday(CalendarDate{11, 1}) && f >= 10)
        t = TalkFanVote(kYearEndGrandPrix, owner, f);
    else if (IsToday(CalendarDate{2, 0}) && f >= 20)
        t = TalkOverseasRace(owner, f);
    else if (IsToday(CalendarDate{3, 0}) && HasOwnerFarm(owner) && f >= 50)
        t = TalkFarmYoungHorses(owner);
    else if (IsToday(CalendarDate{6, 3}))
        t = TalkYoungHorseSale(owner, f);
    else if (IsToday(CalendarDate{7, 0}) && f >= 20)
        t = TalkSaleWeanlings(owner, f);
    else if (IsToday(CalendarDate{11, 2}) && f >= 20)
        t = TalkSeriesLeader(owner);
    else if (IsToday(CalendarDate{11, 3}) && f >= 30)
        t = TalkYearG1Winners(owner);
    return t >= 0 ? t : TalkRaceWeek(owner, f);
}

// Talks about the ten leaders of a fan vote, the owner's horse before the player's. Each vote has
// 15 messages: offsets 0-2 for the owner leading, 3 for trailing the player, 4-6 for the owner
// placed, 7-10 for the player leading and 11-14 for the player placed. The second vote's block
// starts 15 later, and its chains use marks 3 and 4 instead of 1 and 2.
int32_t TalkFanVote(uint16_t race, uint32_t owner, uint32_t f)
{
    uint16_t topIds[3], ids[10], wins[10];
    uint32_t topVotes[3], topPositions[3], votes[10];
    uint8_t states[10];
    GetFanVoteLeaders(race, topIds, topVotes, topPositions, ids, votes, states, wins, 0);
    // 10 stands for no horse among the leaders. The first match is kept, so each index is the best
    // position of that side.
    uint32_t o = 10, p = 10;
    for (uint32_t i = 0; i < 10; ++i) {
        if (o == 10 && IsOwnersHorse(ids[i], owner)) o = i;
        if (p == 10 && IsOwnersHorse(ids[i], kPlayerOwner)) p = i;
    }
    const uint32_t row = race == kSummerGrandPrix ? 0 : 1;
    const uint32_t ownerMark = row == 0 ? 1 : 3, playerMark = row == 0 ? 2 : 4;
    const uint32_t base = msg::kFanVoteSummerOwnerLeads + kFanVoteRows * row;
    // The case spoken of, its horse and whether the position is told.
    auto speak = [&](uint32_t c, uint32_t position) {
        // Positions are told from 1: speak(4, 2) puts 3 into the message. The leading cases, 0 and
        // 7, get 0.
        g_MessageEngine.SetNumber(c >= 3 && c <= 6 ? position + 1 : c >= 11 ? position + 1 : 0, 0);
        g_MessageEngine.SetRaceHorseSubject(ids[position], 0);
        QuoteLastOwner();
    };
    if (o == 0) {
        speak(0, o);
        return Chain(owner, ownerMark, base + 0);
    }
    if (o < 10) {
        // Since p is 10 when the player has no horse here, p < o also proves that there is one.
        // This outcome gives no friendship and restarts the chain.
        if (p < o) {
            speak(3, o);
            return Outcome(owner, base + 3, 0);
        }
        speak(4, o);
        return Chain(owner, ownerMark, base + 4, 1, 2, 4);
    }
    // From here on the owner has no horse among the ten, because both branches above return.
    if (p == 0) {
        speak(7, p);
        if (f >= 30) {
            const int32_t t = Chain(owner, playerMark, base + 7, 3, 4, 5);
            if (t >= 0) return t;
        }
        // Reached below 30 friendship or when the chain refuses. It gives nothing but resets the
        // count, so a later talk may begin the chain anew.
        return Outcome(owner, base + 10, 0);
    }
    if (p < 10) {
        speak(11, p);
        if (f >= 40) {
            const int32_t t = Chain(owner, playerMark, base + 11);
            if (t >= 0) return t;
        }
        return Outcome(owner, base + 14, 0);
    }
    return -1;
}

// Speaks of the first horse found that is entered for the race, with the age part of the codes
// ignored. The owner's own runner is mentioned only while no chain is running, since that outcome
// would cut one short; the player's needs 35 friendship. A horse of a third owner ends the topic.
int32_t TalkOverseasRace(uint32_t owner, uint32_t f)
{
    static uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorses(kMainHorses, nullptr, horses);
    uint32_t h = kNoHorse;
    for (uint32_t i = 0; i < n && h == kNoHorse; ++i)
        if (ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(horses[i]))) == ClearRaceCodeAge(kEuropeanRace)) h = horses[i];
    if (h == kNoHorse) return -1;
    QuoteLastOwner();
    g_MessageEngine.SetRaceHorseSubject(h, 0);
    if (GetRaceHorseOwner(h) == owner)
        return GetTalkRepeatCount() == 0 ? Outcome(owner, msg::kOverseasOwnerRunner, 3) : -1;
    if (IsPlayerHorse(h) && f >= 35) return Chain(owner, 5, msg::kOverseasPlayerRunner);
    return -1;
}

// Compares the owner's and the player's sale preference, where 2 is keen and 0 is not. Both keen
// needs a young horse of the owner's to speak of, both at 0 needs the owner to have none, and a
// level of 1 on either side gives no topic.
int32_t TalkYoungHorseSale(uint32_t owner, uint32_t f)
{
    static uint16_t foals[kFoalRoom];
    const uint32_t n = QueryFoalsOfOwner(0, owner, nullptr, foals);
    uint32_t best = kFoalNone, bestValue = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t v = AppraiseFoal(owner, foals[i]);
        // Equal values are settled by a coin toss at each meeting, so later horses are favoured:
        // of three equal ones the last is taken half the time and the first two a quarter each.
        if (best == kFoalNone || v > bestValue || (v == bestValue && RandomChance(50))) best = foals[i], bestValue = v;
    }
    const uint32_t a = GetOwnerPrefFoalSale(owner), b = GetOwnerPrefFoalSale(kPlayerOwner);
    g_MessageEngine.SetFoalSubject(best, 0);
    QuoteLastOwner();
    if (n > 0 && a == 2 && b == 2) {
        // A count of 3 on mark 6 means the three messages of the chain have been said. The close
        // has to be tested before Chain, which refuses at that count. It gives 5 and restarts the
        // count.
        if (f >= 20 && IsOwnerTasteLikePlayer(owner) && GetTalkRepeatCount() == 3 && GetLastTalkTopic() == 6)
            return Outcome(owner, msg::kFoalSaleKeenClose, 5, 6);
        return f >= 15 ? Chain(owner, 6, msg::kFoalSaleKeen) : -1;
    }
    if (a == 2 && b == 0) return Outcome(owner, msg::kFoalSaleOwnerOnly, 0);
    if (a == 0 && b == 2) return Outcome(owner, msg::kFoalSalePlayerOnly, 0);
    if (n == 0 && a == 0 && b == 0 && f >= 15) return Chain(owner, 7, msg::kFoalSaleNeither);
    return -1;
}

// Tries the owner's dearest sale weanling first, then the player's. A refusal in the first part
// falls through to the second, but mark 9 can start there only at count 0, so an unfinished or
// used up chain on mark 8 blocks it.
int32_t TalkSaleWeanlings(uint32_t owner, uint32_t f)
{
    const uint32_t a = GetOwnerPrefFoalSale(owner), b = GetOwnerPrefFoalSale(kPlayerOwner);
    const uint32_t q = PriciestSaleWeanling(owner);
    QuoteLastOwner();
    if (q != kFoalNone && a >= 1) {
        g_MessageEngine.SetFoalSubject(q, 0);
        if (b == 2) {
            if (f >= 40 && IsOwnerTasteLikePlayer(owner) && GetTalkRepeatCount() == 3) {
                // The chain's close, once the week's talks have carried it this far.
                if (GetLastTalkTopic() == 8) return Outcome(owner, msg::kSaleWeanlingsClose, 5, 8);
            } else {
                const int32_t t = Chain(owner, 8, msg::kSaleWeanlings);
                if (t >= 0) return t;
            }
        } else if (b == 0 && GetTalkRepeatCount() == 0) {
            // Asked only at count 0, because this outcome would otherwise wipe out a chain in
            // progress.
            return Outcome(owner, msg::kSaleWeanlingsPlayerAway, 0);
        }
    }
    const uint32_t mine = PriciestSaleWeanling(kPlayerOwner);
    if (a == 2 && mine != kFoalNone && f >= 30) {
        g_MessageEngine.SetFoalSubject(mine, 0);
        return Chain(owner, 9, msg::kSaleWeanlingsPlayer);
    }
    return -1;
}

// The owner must have a farm, which ChooseMonthTopic checks before calling. The order is the
// player's horse at the owner's farm from 15000, then any horse at the player's farm from 20000,
// then the remark that the owner's farm has nothing worth 10000.
int32_t TalkFarmYoungHorses(uint32_t owner)
{
    QuoteLastOwner();
    const uint32_t farm = GetOwnerFarm(owner);
    const uint32_t mine = MostValuableFoalAt(farm, 15000, [](uint32_t o) { return o == kPlayerOwner; });
    if (mine != kFoalNone) {
        g_MessageEngine.SetFoalSubject(mine, 0);
        const int32_t t = Chain(owner, 10, msg::kFarmYoungPlayerHorse);
        if (t >= 0) return t;
    }
    const uint32_t atPlayers = MostValuableFoalAt(kPlayerFarm, 20000, [](uint32_t) { return true; });
    if (atPlayers != kFoalNone) {
        g_MessageEngine.SetFoalSubject(atPlayers, 0);
        // Mark 11 is refused while mark 10 has a count above 0, so after a used up first chain
        // this one does not take over in the same run.
        const int32_t t = Chain(owner, 11, msg::kFarmYoungAtPlayerFarm);
        if (t >= 0) return t;
    }
    if (MostValuableFoalAt(farm, 10000, [](uint32_t) { return true; }) == kFoalNone)
        return Outcome(owner, msg::kFarmYoungNone, 0);
    return -1;
}

// Looks for the owner's G1 winners of the current year and speaks of the one in the lowest race
// code. Only three pairs of preferences lead to a message: both 2, both 0, or the owner 0 and the
// player 2.
int32_t TalkYearG1Winners(uint32_t owner)
{
    static uint16_t codes[kYearRaceSlots + 1];
    const uint32_t n = QueryPlanRaces(kPlanDomesticG1, nullptr, codes);
    uint32_t keys[kYearRaceSlots];
    uint16_t winners[kYearRaceSlots];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t w = GetResultHorse(codes[i], 0, 0);
        if (w < kNoHorse && GetRaceHorseOwner(w) == owner) keys[count] = codes[i], winners[count++] = uint16_t(w);
    }
    if (count == 0) return -1;
    // Keys and winners move together, so keys[0] remains the race that winners[0] won. Both are
    // needed below for the race, horse and trainer subjects.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, winners, nullptr, count, 1, CompareUnsigned);
    const uint32_t w = winners[0];
    g_MessageEngine.SetRaceHorseSubject(w, 0);
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(w), 0);
    g_MessageEngine.SetRaceSubject(RaceIdOf(uint16_t(keys[0])), 0);
    QuoteLastOwner();
    const uint32_t a = GetOwnerPrefTalkField(owner), b = GetOwnerPrefTalkField(kPlayerOwner);
    if (a == 2 && b == 2) return Chain(owner, 12, msg::kYearG1Shared);
    if (a == 0 && b == 2) return Outcome(owner, msg::kYearG1PlayerKeen, 0);
    if (a == 0 && b == 0) return Outcome(owner, msg::kYearG1NeitherKeen, 1);
    return -1;
}

int32_t TalkSeriesLeader(uint32_t owner)
{
    uint32_t points = 0;
    const uint32_t leader = GetWorldSeriesLeader(&points);
    if (leader >= kNoHorse || !IsPlayerHorse(leader)) return -1;
    g_MessageEngine.SetRaceHorseSubject(leader, 0);
    QuoteLastOwner();
    // The close comes before Chain, which would refuse at a count of 3. A full run gives 1 + 2 + 3
    // + 4 = 10 friendship over four talks, then starts over.
    if (GetTalkRepeatCount() == 3 && GetLastTalkTopic() == 13) return Outcome(owner, msg::kTalkSeriesLeaderClose, 4, 13);
    return Chain(owner, 13, msg::kTalkSeriesLeader);
}

// ---- This week's and last week's races ----------------------------------------------------------------------

int32_t TalkRaceWeek(uint32_t owner, uint32_t f)
{
    // Goes through three subjects: a graded race this week with runners of both sides, the owner's
    // placing last week, then the player's. The first race in code order with both runners settles
    // it, since TalkSameRace has an answer for every friendship.
    uint16_t codes[kYearRaceSlots + 1];
    const uint32_t n = PlanRacesThisWeek(kPlanDomesticGraded, codes);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t slot = GetRaceEntrySlot(codes[i], 1);
        uint16_t horses[18];
        const uint32_t runners = GetRaceEntryList(slot, horses, nullptr);
        uint32_t mine = kNoHorse, theirs = kNoHorse, mineEarnings = 0, theirEarnings = 0;
        for (uint32_t r = 0; r < runners; ++r) {
            const uint32_t h = horses[r], e = GetRaceHorseCurrentClassEarnings(h);
            // Each side is represented by its runner with the highest earnings. With equal
            // earnings the later one in the entry list is taken, because the comparison is >=.
            if (IsPlayerHorse(h) && (mine == kNoHorse || e >= mineEarnings)) mine = h, mineEarnings = e;
            if (GetRaceHorseOwner(h) == owner && (theirs == kNoHorse || e >= theirEarnings)) theirs = h, theirEarnings = e;
        }
        if (mine != kNoHorse && theirs != kNoHorse) return TalkSameRace(owner, f, mine, theirs, codes[i]);
    }
    const Placing own = ChoosePlacing(owner);
    // Only the one placing chosen is tested. If it is not in a central race, the owner's other
    // placings are not looked at and the talk moves on to the player's.
    if (own.horse != kNoHorse && IsRaceCodeCentral(own.code)) {
        const int32_t t = TalkOwnerHorseResult(owner, f, own.horse, own.code);
        if (t >= 0) return t;
    }
    const Placing player = ChoosePlacing(kPlayerOwner);
    if (player.horse != kNoHorse && IsRaceCodeCentral(player.code))
        return TalkPlayerHorseResult(owner, f, player.horse, player.code, own.winners);
    return -1;
}

int32_t TalkSameRace(uint32_t owner, uint32_t f, uint32_t playerRunner, uint32_t ownerRunner, uint16_t code)
{
    // Horse subject 0 is the owner's runner and 1 the player's. TalkOwnerHorseResult uses the same
    // order, so the messages of both rely on it.
    g_MessageEngine.SetRaceHorseSubject(ownerRunner, 0);
    g_MessageEngine.SetRaceHorseSubject(playerRunner, 1);
    g_MessageEngine.SetRaceSubject(RaceIdOf(code), 0);
    QuoteLastOwner();
    if (f >= 20) {
        const int32_t t = Chain(owner, 17, msg::kSameRace);
        if (t >= 0) return t;
    }
    // Takes over below 20 friendship and when the chain refuses. The count is reset, so after
    // three warm talks and this one the chain can begin again.
    return Outcome(owner, msg::kSameRaceCool, 0);
}

// Speaks of the owner's placed horse, by rank: a first G1 win, a win over a player's runner in a
// graded race, another graded win, then a plain win. For second to fifth place it compares with
// the player's best finisher. On -1 TalkRaceWeek goes on to the player's own result.
int32_t TalkOwnerHorseResult(uint32_t owner, uint32_t f, uint32_t c, uint16_t code)
{
    uint32_t playerPlace = 18;
    const uint32_t p = FirstPlayerFinisher(code, &playerPlace);
    const uint32_t place = PlaceIn(code, c), race = RaceIdOf(code);
    g_MessageEngine.SetRaceHorseSubject(c, 0);
    g_MessageEngine.SetRaceHorseSubject(p, 1);
    g_MessageEngine.SetRaceSubject(race, 0);
    QuoteLastOwner();
    const bool graded = IsRaceCodeGraded(code);
    if (place == 0) {
        if (IsRaceCodeG1(code) && GetRaceHorseG1Wins(c) == 1 && GetTalkRepeatCount() == 0) return Outcome(owner, msg::kOwnerFirstG1, 5);
        if (p != kNoHorse && graded) return Outcome(owner, msg::kOwnerBeatPlayer, 3);
        if (graded) {
            // Both win chains carry mark 14 and so share one count: after two graded wins talked
            // about, a plain win goes on with kOwnerWin + 2. When this step refuses, the one below
            // refuses as well.
            const int32_t t = Chain(owner, 14, msg::kOwnerGradedWin);
            if (t >= 0) return t;
        }
        return f >= 20 ? Chain(owner, 14, msg::kOwnerWin) : -1;
    }
    if (place <= 4) {
        // The player's place is 18 when none finished, so p guards both comparisons. An owner in
        // fourth behind a player in second is mentioned below 60 friendship for no gain; from 60
        // on it is passed over.
        if (f < 60 && p != kNoHorse && playerPlace < place) return Outcome(owner, msg::kOwnerPlacedBehindPlayer, 0);
        if (f >= 10 && p != kNoHorse && place < playerPlace) return Outcome(owner, msg::kOwnerPlacedAhead, 2);
    }
    return -1;
}

// Here horse subject 0 is the player's horse. ownerWinners is the number of the owner's wins last
// week, in whatever race, and decides whether a cool remark on the player's win is made.
int32_t TalkPlayerHorseResult(uint32_t owner, uint32_t f, uint32_t c, uint16_t code, uint32_t ownerWinners)
{
    g_MessageEngine.SetRaceHorseSubject(c, 0);
    g_MessageEngine.SetRaceSubject(RaceIdOf(code), 0);
    QuoteLastOwner();
    const uint32_t place = PlaceIn(code, c);
    if (place == 0) {
        if (f >= 30 && IsRaceCodeG1(code) && GetRaceHorseG1Wins(c) == 1 && GetTalkRepeatCount() == 0)
            return Outcome(owner, msg::kPlayerFirstG1, 3);
        // Another horse in the race: one of the owner's own ran against the winner.
        bool ownerRan = false;
        for (uint32_t i = 0; i < 18 && !ownerRan; ++i) ownerRan = IsOwnersHorse(GetResultHorse(code, i, LastWeekYearsBack()), owner);
        if (f >= 60 && ownerRan) return Outcome(owner, msg::kPlayerWinFriend, 3);
        if (f >= 30) {
            // A win and a lower placing share mark 15, so the steps run on across both kinds of
            // result. When the chain refuses after a win, the cool remark can follow; after a
            // placing the topic simply ends.
            const int32_t t = Chain(owner, 15, msg::kPlayerWin, 1, 2, 2);
            if (t >= 0) return t;
        }
        return ownerWinners == 0 ? Outcome(owner, msg::kPlayerWinCool, 0) : -1;
    }
    if (place <= 4) {
        if (f >= 30) return Chain(owner, 15, msg::kPlayerPlaced);
        return Outcome(owner, msg::kPlayerPlacedCool, 0);
    }
    return -1;
}

// ---- Tastes -------------------------------------------------------------------------------------------------

int32_t TasteLikenessScore(uint32_t owner)
{
    // Adds up six preferences by how far the owner and the player are apart: 4 points when equal,
    // 2 for a difference of 1, down to -3 for 5 or more. The sum lies between -18 and 24.
    static constexpr OwnerPrefAccessor kWeights[6] = {GetOwnerPrefSpeedWeight,      GetOwnerPrefStaminaType,
                                                      GetOwnerPrefHealthFlexWeight, GetOwnerPrefGutsTemperWeight,
                                                      GetOwnerPrefPedigreeWeight,   GetOwnerPrefValueWeight};
    static constexpr int32_t kByDifference[6] = {4, 2, 0, -1, -2, -3};
    int32_t sum = 0;
    for (OwnerPrefAccessor weight : kWeights) {
        // The cast to signed comes before the subtraction, since an unsigned difference would wrap
        // when the player's weight is the larger.
        const int32_t d = AbsInt(int32_t(weight(owner)) - int32_t(weight(kPlayerOwner)));
        sum += kByDifference[d < 5 ? d : 5];
    }
    return sum;
}

// The bar of 15 allows four differences of 1 with the rest equal (4 * 2 + 2 * 4 = 16), but not
// five (5 * 2 + 4 = 14).
int IsOwnerTasteLikePlayer(uint32_t owner) { return TasteLikenessScore(owner) >= 15; }

// Gives a level only when both sides stand at the same end: 2 or 0. Two middle values of 1 also
// give -1, so -1 does not mean that they differ.
int32_t SharedPreferenceLevel(uint32_t owner, OwnerPrefAccessor accessor)
{
    const uint32_t a = accessor(owner), b = accessor(kPlayerOwner);
    if (a == 2 && b == 2) return 2;
    if (a == 0 && b == 0) return 0;
    return -1;
}

// Each month has its own preference to agree on. A match gives 1 friendship and leaves topic mark
// and repeat count alone, so a chain begun in an earlier talk can still go on afterwards.
int32_t TalkSharedPreference(uint32_t owner)
{
    auto bothKeenCount = [owner](std::initializer_list<OwnerPrefAccessor> prefs) {
        uint32_t n = 0;
        for (OwnerPrefAccessor p : prefs) n += SharedPreferenceLevel(owner, p) == 2;
        return n;
    };
    // The month's preference with its messages for both at level 2 and both at level 0 (0: none).
    struct Row {
        OwnerPrefAccessor pref;
        uint32_t keen, not_;
    };
    // Indexed by month from 0. Months 1 to 3 have no accessor, because the switch judges them by
    // several preferences; without their own cases the default branch would call a null pointer.
    static constexpr Row kRows[12] = {
        {GetOwnerPrefOverseasRacing, msg::kSharedOverseasKeen, msg::kSharedOverseasNot},
        {nullptr, msg::kSharedSireChoice, 0},
        {nullptr, msg::kSharedDamChoice, 0},
        {nullptr, msg::kSharedTaste, 0},
        {GetOwnerPrefWeanlingDeals, msg::kSharedDealsKeen, msg::kSharedDealsNot},
        {GetOwnerPrefInbreeding, msg::kSharedInbreedingKeen, msg::kSharedInbreedingNot},
        {GetOwnerPrefFoalSale, msg::kSharedFoalSaleKeen, msg::kSharedFoalSaleNot},
        {GetOwnerPrefNick, msg::kSharedNickKeen, msg::kSharedNickNot},
        {GetOwnerPrefBroodmareSale, msg::kSharedBroodmareSaleKeen, msg::kSharedBroodmareSaleNot},
        {GetOwnerPrefRareLine, msg::kSharedRareLineKeen, msg::kSharedRareLineNot},
        {GetOwnerPrefTrainingSale, msg::kSharedTrainingSaleKeen, msg::kSharedTrainingSaleNot},
        {GetOwnerPrefValueLevel, msg::kSharedValueKeen, msg::kSharedValueNot},
    };
    const uint32_t month = GetCurrentMonth();
    if (month >= 12) return -1;
    const Row& row = kRows[month];
    uint32_t message = 0;
    switch (month) {
        case 1:
            if (bothKeenCount({GetOwnerPrefSireFeeWeight, GetOwnerPrefSireSpeedWeight, GetOwnerPrefSireStaminaType,
                               GetOwnerPrefSireLineWeight}) >= 2)
                message = row.keen;
            break;
        case 2:
            if (bothKeenCount({GetOwnerPrefDamQualityWeight, GetOwnerPrefDamSpeedWeight, GetOwnerPrefDamStaminaType,
                               GetOwnerPrefDamLineWeight}) >= 2)
                message = row.keen;
            break;
        case 3:
            if (IsOwnerTasteLikePlayer(owner)) message = row.keen;
            break;
        default: {
            const int32_t level = SharedPreferenceLevel(owner, row.pref);
            // Month 4 asks for a second preference at level 2 before the keen message. The message
            // for both at level 0 looks at the row's preference alone.
            if (level == 2 && (month != 4 || SharedPreferenceLevel(owner, GetOwnerPrefTwoYearOldDeals) == 2))
                message = row.keen;
            else if (level == 0)
                message = row.not_;
            break;
        }
    }
    if (message == 0) return -1;
    QuoteLastOwner();
    AddOwnerFriendship(owner, 1);
    return int32_t(message);
}

// ---- Small talk ---------------------------------------------------------------------------------------------

int HasTwoPlayerWinnersLastWeek()
{
    static uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorsesOfOwner(kMainHorses, kPlayerOwner, nullptr, horses);
    uint32_t winners = 0;
    for (uint32_t i = 0; i < n; ++i) winners += WonLastWeek(horses[i]) ? 1 : 0;
    return winners >= 2;
}

int HasOwnerRunnersWithoutWin(uint32_t owner)
{
    static uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorsesOfOwner(kMainHorses, owner, nullptr, horses);
    uint32_t ran = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (!RanLastWeek(horses[i])) continue;
        // A single win ends the search at once, whatever the other runners did. Without one, at
        // least two runners are needed.
        if (WonLastWeek(horses[i])) return 0;
        ++ran;
    }
    return ran >= 2;
}

// Answers 0 when the owner has won one of this week's G1 races before, 1 when the player has, 2
// when neither has, and 3 when there is no such race. In the last case outRaceId is not written,
// so the caller has to preset it.
int32_t FindOwnBigRaceOfWeek(uint32_t owner, uint16_t* outRaceId)
{
    uint16_t codes[kYearRaceSlots + 1];
    const uint32_t n = PlanRacesThisWeek(kPlanDomesticG1, codes);
    if (n == 0) return 3;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t race = RaceIdOf(codes[i]);
        *outRaceId = uint16_t(race);
        const uint32_t k = GetBigRaceIndex(race);
        // The races are judged one after another in code order, so a player's win in the first
        // race is answered before an owner's win in the second. Within one race the owner comes
        // first.
        if (GetOwnerBigRaceWins(owner, k) > 0) return 0;
        if (GetOwnerBigRaceWins(kPlayerOwner, k) > 0) return 1;
    }
    return 2;
}

uint32_t PickRunnerThisWeek(uint32_t owner)
{
    static uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorsesOfOwner(kMainHorses, owner, nullptr, horses);
    uint32_t best = kNoHorse, bestScore = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (!RunsThisWeek(horses[i])) continue;
        const uint32_t score = RandomBelow(100);
        // A draw of 0 leaves the horse out, so the answer can be no horse even when one runs this
        // week.
        if (score == 0) continue;
        if (best == kNoHorse || score > bestScore || (score == bestScore && RandomChance(50)))
            best = horses[i], bestScore = score;
    }
    return best;
}

uint32_t PickHallOfFameSlot()
{
    uint32_t used[kHallOfFameCount], n = 0;
    for (uint32_t s = 0; s < kHallOfFameCount; ++s)
        if (IsHallOfFameSlotUsed(s)) used[n++] = s;
    // The empty case is settled before the draw, so RandomBelow is not asked for a number below 0.
    // Each used slot has the same chance.
    return n == 0 ? kHallOfFameNone : used[RandomBelow(uint16_t(n))];
}

// Takes the win with the lowest race code once the age part is cleared. An invalid slot gives
// kRaceIdNone, so the result of PickHallOfFameSlot can be passed on unchecked.
uint32_t FindHallOfFameFirstWin(uint32_t slot)
{
    if (slot >= kHallOfFameCount) return kRaceIdNone;
    uint32_t best = 0xFFFF;
    for (uint32_t i = 0; i < kHallOfFameCareerEntries; ++i) {
        // Career places count from 1, unlike the result places above, where a win is 0.
        if (!IsCareerEntryUsed(slot, i) || GetCareerPlace(slot, i) != 1) continue;
        const uint32_t code = GetCareerRaceCode(slot, i);
        if (RaceCodeToIndex(uint16_t(code)) >= kRaceCount) continue;
        if (best == 0xFFFF || ClearRaceCodeAge(uint16_t(code)) < ClearRaceCodeAge(uint16_t(best))) best = code;
    }
    return best == 0xFFFF ? kRaceIdNone : RaceCodeToIndex(uint16_t(best));
}

uint32_t PickOwnerFavouriteFoal(uint32_t owner)
{
    static uint16_t foals[kFoalRoom];
    const uint32_t n = QueryFoalsOfOwner(0, owner, nullptr, foals);
    uint32_t best = kFoalNone, bestScore = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t score = AppraiseFoal(owner, foals[i]);
        // A horse appraised at 0 is left out, so none can be returned for an owner who does have
        // young horses.
        if (score == 0) continue;
        if (best == kFoalNone || score > bestScore || (score == bestScore && RandomChance(50))) best = foals[i], bestScore = score;
    }
    return best;
}

// The last resort, which ends with a message on every path. The two remarks on last week's results
// get their 30 percent draw only if their condition holds; otherwise a coin toss leads to this
// week's big races, and failing that one of several light subjects is drawn.
int32_t TalkSmallTalk(uint32_t owner)
{
    int32_t t = -1;
    QuoteLastOwner();
    if (Friendship(owner) >= 30 && HasTwoPlayerWinnersLastWeek() && RandomChance(30)) {
        t = msg::kSmallTalkPlayerWinners;
    } else if (HasOwnerRunnersWithoutWin(owner) && RandomChance(30)) {
        t = msg::kSmallTalkOwnerNoWin;
    } else {
        if (RandomChance(50)) {
            uint16_t race = kRaceIdNone;
            const int32_t r = FindOwnBigRaceOfWeek(owner, &race);
            // The race is still kRaceIdNone when there is no G1 race this week, and the subject is
            // then left as it was.
            if (race < kRaceCount) g_MessageEngine.SetRaceSubject(race, 0);
            // The answers 0 to 2 are added to the first message, so the three big race messages
            // must stay consecutive in that order.
            if (r < 3) t = int32_t(msg::kSmallTalkBigRaceOwner) + r;
        }
        if (t < 0) {
            switch (RandomBelow(3)) {
                case 0: {
                    const uint32_t h = PickRunnerThisWeek(kPlayerOwner);
                    g_MessageEngine.SetRaceHorseSubject(h, 0);
                    t = h != kNoHorse ? msg::kSmallTalkPlayerRunner : msg::kSmallTalkPlayerNoRunner;
                    break;
                }
                case 1: {
                    const uint32_t h = PickRunnerThisWeek(owner);
                    g_MessageEngine.SetRaceHorseSubject(h, 0);
                    t = h != kNoHorse ? msg::kSmallTalkOwnerRunner : msg::kSmallTalkOwnerNoRunner;
                    break;
                }
                default:
                    switch (RandomBelow(4)) {
                        case 0: t = msg::kSmallTalkWeather; break;
                        case 1: {
                            const uint32_t s = PickHallOfFameSlot();
                            const uint32_t race = FindHallOfFameFirstWin(s);
                            if (s < kHallOfFameCount && race < kRaceCount) {
                                // Stored because this message needs two names filled in by
                                // RunPersonTalk. If no slot is in use or no win is found, the
                                // weather takes its place.
                                g_HallOfFameSlot = s, g_HallOfFameRace = race;
                                t = msg::kSmallTalkHallOfFame;
                            } else {
                                t = msg::kSmallTalkWeather;
                            }
                            break;
                        }
                        case 2: {
                            const uint32_t f = PickOwnerFavouriteFoal(owner);
                            g_MessageEngine.SetFoalSubject(f, 0);
                            t = f != kFoalNone ? msg::kSmallTalkFavouriteFoal : msg::kSmallTalkFoals;
                            break;
                        }
                        default: t = msg::kSmallTalkFoals; break;
                    }
            }
        }
    }
    // Small talk breaks off a running chain: the next talk may start any subject from its first
    // message.
    SetLastTalkTopic(0);
    SetTalkRepeatCount(0);
    return t;
}

uint32_t LastTalkHallOfFameSlot() { return g_HallOfFameSlot; }
uint32_t LastTalkHallOfFameRace() { return g_HallOfFameRace; }

// ---- The talk -------------------------------------------------------------------------------------------

namespace {

uint32_t IsTalkedOwner(uint32_t owner) { return IsOwnerTalkedThisWeek(owner); }

// Owners without a flag of their own (the short records) count as already talked to: with them
// it is always small talk.
constexpr uint32_t kFirstShortOwner = 58;
bool TalkedThisWeek(uint32_t owner) { return owner >= kFirstShortOwner || IsOwnerTalkedThisWeek(owner); }

}  // namespace

// Runs one complete talk with an owner: greeting, one message, and the bookkeeping. In week 0 a
// new year message replaces the choice of topic and no friendship is gained.
void RunPersonTalk(uint32_t owner)
{
    // Subject 0 is the visited owner only for the greeting. QuoteLastOwner later puts the owner of
    // the previous talk in the same place.
    g_MessageEngine.SetOwnerSubject(owner, 0);
    EventTalk talk;
    talk.Say(OwnerSpeaker(owner), msg::kOwnerTalkGreeting);
    if (GetCurrentWeekIndex() == 0) {
        talk.Say(msg::kNewYearTalk);
    } else {
        const uint32_t n = QueryOwners(kTalkOwners, IsTalkedOwner, nullptr);
        // The more owners have been talked to this week, the likelier plain small talk becomes, at
        // 2 percent for each: five talks make 10 percent. An owner already talked to gets nothing
        // else, so repeated visits bring no further friendship.
        const bool forced = RandomChance(n * 100 / 50) || TalkedThisWeek(owner);
        int32_t t = -1;
        if (!forced) {
            t = ChooseMonthTopic(owner);
            if (t < 0) t = TalkSharedPreference(owner);
        }
        if (t < 0) t = TalkSmallTalk(owner);
        if (t < 0) t = msg::kSmallTalkWeather;
        if (uint32_t(t) == msg::kSmallTalkHallOfFame) {
            // This text has places for a horse's name and a race's name, so it is formatted here
            // and said as finished text instead of by its number.
            char text[512];
            FormatToBuffer(text, sizeof text, GetMessageText(msg::kSmallTalkHallOfFame), GetHallOfFameHorseName(g_HallOfFameSlot),
                           GetRaceShortName(g_HallOfFameRace));
            talk.SayText(OwnerSpeaker(owner), text);
        } else {
            talk.Say(uint32_t(t));
        }
    }
    talk.Close();
    // Must come after the topic has been chosen and said; set earlier, the message would quote the
    // visited owner as the previous one.
    SetLastTalkOwner(owner);
    SetOwnerTalkedThisWeek(owner, 1);
}

// ---- Group 9 ------------------------------------------------------------------------------------------------

namespace {

constexpr int32_t kAfterRaceGroup = 5, kPartnershipSlot = 9;
constexpr uint32_t kOrganizations = 6, kWarmRelation = 50, kNameBytes = 20;

bool IsWarmOrganization(uint32_t k) { return GetOrganizationRelation(k) >= kWarmRelation; }

bool HasWarmOrganization()
{
    for (uint32_t k = 0; k < kOrganizations; ++k)
        if (IsWarmOrganization(k)) return true;
    return false;
}

bool InProposalDates()
{
    // True from the second week of month 0 to the end of month 6; the very first week is left out
    // because week counts from 0.
    const uint32_t month = GetCurrentMonth(), week = GetCurrentWeekOfMonth();
    return (month == 0 && week >= 1) || (month >= 1 && month <= 6);
}

}  // namespace

// Slot 0: the partner owner proposes the club; the player names the organisation it is founded
// with. It waits while no organisation is warm enough to be named, since the list has no way out.
int32_t ClubProposalCondition() { return IsClubProposalDue(); }
int32_t ClubProposalBody() { return RunClubProposal(); }
// Slot 1: every other visit, the owner talks.
int32_t OwnerTalkCondition() { return IsOwnerTalkDue(); }
int32_t OwnerTalkBody() { return RunOwnerTalkEvent(); }

int32_t IsClubProposalDue()
{
    // Needs a visit without an event so far, a proposal not yet made, the partnership event done
    // and the visited owner to be the last one to make an offer. The test for a warm organization
    // also guarantees that the list in RunClubProposal has a row.
    const EventManager& m = g_EventManager;
    return m.OwnerVisitEventRan == 0 && !m.IsEventDone(9, 0) && m.IsEventDone(kAfterRaceGroup, kPartnershipSlot) &&
           m.VisitedOwner == GetLastOfferOwner() && InProposalDates() && HasWarmOrganization();
}
// Plays the proposal and returns 1 once an organization is settled, or 0 when it is put off or has
// already come up this week. In the latter case OwnerVisitEventRan stays 0, so the ordinary owner
// talk can still follow.
int32_t RunClubProposal()
{
    EventManager& m = g_EventManager;
    if (m.OwnerTalkWeekFlag) return 0;
    const uint32_t owner = m.VisitedOwner;
    RaceDayMusic music(kTalkMusicBright);
    g_MessageEngine.SetOwnerSubject(owner, 0);
    const PersonId o = OwnerSpeaker(owner), advisor = AdvisorSpeaker();
    EventTalk talk;
    talk.Say(o, msg::kClubProposalOpen);
    talk.Say(advisor, msg::kClubProposalAdvisor);
    talk.Say(msg::kClubProposalAdvisorMore);
    talk.Say(o, msg::kClubProposalOwner);
    talk.Say(advisor, msg::kClubProposalAdvisorAsk);
    for (uint32_t id = msg::kClubProposalPlan; id <= msg::kClubProposalPlan + 4; ++id) talk.Say(o, id);
    talk.Say(advisor, msg::kClubProposalAdvisorThink);
    // Not now: the player may leave it for a later week, or think again and go on.
    if (!talk.Ask(advisor, msg::kClubProposalAsk) && talk.Ask(advisor, msg::kClubProposalLaterAsk)) {
        talk.Say(advisor, msg::kClubProposalLater);
        talk.Close();
        // Putting it off also counts as this visit's event, which keeps IsOwnerTalkDue from
        // starting a second talk; the week flag stops the proposal from being played again while
        // it is set.
        m.OwnerVisitEventRan = 1;
        m.OwnerTalkWeekFlag = 1;
        return 0;
    }
    talk.Say(advisor, msg::kClubProposalChoose);
    // items points into names, so both must live until the popup has closed. ids maps a row back
    // to its organization: with 1 and 4 warm, row 1 stands for organization 4.
    char names[kOrganizations][kNameBytes];
    const char* items[kOrganizations];
    uint32_t ids[kOrganizations], count = 0;
    for (uint32_t k = 0; k < kOrganizations; ++k) {
        if (!IsWarmOrganization(k)) continue;
        FormatToBuffer(names[count], kNameBytes, "%s", GetOrganizationPersonName(k));
        items[count] = names[count];
        ids[count++] = k;
    }
    // Relies on at least one warm organization, as checked by IsClubProposalDue; with none, ids[0]
    // would hold no value.
    uint32_t chosen = ids[0];
    for (;;) {
        const int32_t row = RunListPopup(-1, -1, int32_t(count), items, nullptr, 0, 0, g_MainWindowHandle, 0, int32_t(count), 0);
        // A row outside the list, such as a negative one, counts as the first entry. Nothing is
        // settled by that, since the question below has to be confirmed and a refusal opens the
        // list again.
        chosen = ids[row >= 0 && uint32_t(row) < count ? uint32_t(row) : 0];
        g_MessageEngine.SetOrganizationSubject(chosen, 0);
        if (talk.Ask(advisor, msg::kClubProposalConfirmAsk)) break;
    }
    talk.Say(advisor, msg::kClubProposalAgreed);
    SetProposedClubOrganization(chosen);
    talk.Close();
    m.OwnerVisitEventRan = 1;
    m.OwnerTalkWeekFlag = 1;
    return 1;
}

// Due on any visit that has not had its event, so the proposal and this talk exclude each other
// through the same flag.
int32_t IsOwnerTalkDue() { return g_EventManager.OwnerVisitEventRan == 0; }
int32_t RunOwnerTalkEvent()
{
    const uint32_t owner = g_EventManager.VisitedOwner;
    {
        // The music is noted before the talk and restored only if it differs afterwards, so an
        // unchanged tune is not started again.
        const int previous = g_AudioSystem.GetCurrentBgm();
        if (owner == 23) EventTalk::Music(kTalkMusicSerious);
        RunPersonTalk(owner);
        // Set once the talk is over, so that the same visit does not bring another one.
        g_EventManager.OwnerVisitEventRan = 1;
        if (g_AudioSystem.GetCurrentBgm() != previous) EventTalk::ChangeMusic(previous);
    }
    return 0;
}
