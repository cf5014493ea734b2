// The foreign and local-track entrants of the two international races of November: the finishers
// of the season's big overseas races, the overseas dirt G1 winners and the richest horses of each
// foreign group, with a few draws so that the fields differ from year to year.
#include <algorithm>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/special_race_screens.h"
#include "game/special_races.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t Bit(uint32_t b) { return 1u << b; }
constexpr uint32_t kAge4Up = Bit(18) | Bit(17);
// First value past the highest id of the groups below, so it can never collide with one of their
// horses.
constexpr uint32_t kNoHorse = 10000;
constexpr uint32_t kSurfaceTurf = 0, kSurfaceDirt = 2;
constexpr uint32_t kOpenClass = 6;
constexpr uint32_t kKindThree = Bit(27);

// The inclusive id range tests a single finisher in Qualifies, while the flags select the group in
// a query; both must describe the same horses.
struct Group {
    uint32_t first, last, flags;
};
constexpr Group kFirstGroup{2900, 3699, kQueryDetailedHorses | Bit(27)};
constexpr Group kSecondGroup{3700, 4499, kQueryDetailedHorses | Bit(26)};
constexpr Group kThirdGroup{9300, 9349, kQueryShortHorses | Bit(25)};
constexpr Group kFourthGroup{9350, 9399, kQueryShortHorses | Bit(24)};
constexpr Group kLocalTrack{9400, 9999, kQueryShortHorses | Bit(23)};

using Ids = std::vector<uint16_t>;

// Slots of one selection; 10000 marks an empty one.
struct Slots {
    uint16_t id[6];
    uint32_t size;

    explicit Slots(uint32_t n) : size(n) { std::fill(std::begin(id), std::end(id), uint16_t(kNoHorse)); }
    bool Holds(uint32_t h) const { return std::find(id, id + size, h) != id + size; }
    uint32_t Filled() const { return uint32_t(std::count_if(id, id + size, [](uint16_t h) { return h < kNoHorse; })); }
    // Fills the first empty slot and returns false when full. Duplicates are not checked here, so
    // callers ask Holds or Qualifies first.
    bool Put(uint32_t h)
    {
        for (uint32_t i = 0; i < size; ++i)
            if (id[i] >= kNoHorse) {
                id[i] = uint16_t(h);
                return true;
            }
        return false;
    }
};

Ids Query(uint32_t flags, QueryPredicate predicate)
{
    Ids ids(kRaceHorseNone + 1);
    ids.resize(QueryRaceHorses(flags, predicate, ids.data()));
    return ids;
}

Ids RichestOf(const Group& g)
{
    Ids ids = Query(g.flags | kAge4Up, nullptr);
    std::vector<uint32_t> keys(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) keys[i] = GetRaceHorseTotalEarnings(ids[i]);
    // Order 0 puts the largest earnings first and moves the ids along with their keys.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids.data(), nullptr, uint32_t(ids.size()), 0, CompareUnsigned);
    return ids;
}

void Shuffle(Ids& ids) { ShuffleArray16(ids.data(), uint32_t(ids.size()), uint32_t(ids.size())); }

void InviteSunday(uint32_t h)
{
    // Empty slots may be passed straight in, since 10000 stops here.
    if (h >= kNoHorse) return;
    AddSelectedEntrant(h);
    SetRaceHorseNextRace(h, kInternationalRace, 1);
}

void InviteSaturday(uint32_t h)
{
    if (h >= kNoHorse) return;
    AddSelectedEntrantB(h);
    SetRaceHorseNextRace(h, kInternationalDirtRace, 1);
}

bool IsGoingToInternationalRace(uint32_t h)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
    return IsRaceCodeValid(next) && ClearRaceCodeAge(next) == kInternationalRace;
}

// For Saturday a horse already sent to the Sunday race is refused, which works only because the
// Sunday invitations have set its next race by then.
bool Qualifies(const Group& g, uint32_t h, const Slots& slots, bool saturday)
{
    return h >= g.first && h <= g.last && GetRaceHorseAge(h) >= 4 && GetRaceHorsePlace(h) == 0 && !slots.Holds(h) &&
           !(saturday && IsGoingToInternationalRace(h));
}

// The qualifying horses among the first three finishers (top) and the others (rest).
void SplitFinishers(uint16_t race, const Group& g, const Slots& slots, bool saturday, Ids& top, Ids& rest)
{
    if (IsResultEmpty(race, 0)) return;
    const uint32_t n = GetResultRunnerCount(race, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = GetResultHorse(race, i, 0);
        if (Qualifies(g, h, slots, saturday)) (i < 3 ? top : rest).push_back(uint16_t(h));
    }
}

uint32_t PickOne(const Ids& ids) { return ids.empty() ? kNoHorse : ids[RandomBelow(uint16_t(ids.size()))]; }

// One random qualifying horse of the first three finishers, and with `rest` one of the others.
void TakeFinishers(uint16_t race, const Group& g, Slots& slots, bool rest)
{
    Ids top, others;
    SplitFinishers(race, g, slots, false, top, others);
    if (!top.empty()) slots.Put(PickOne(top));
    if (rest && !others.empty()) slots.Put(PickOne(others));
}

// An open-class horse of the surface (turf or both for Sunday, dirt or both for Saturday) that
// stays 2000 metres.
template <uint32_t Refused>
uint32_t IsInviteFiller(uint32_t h)
{
    // Turf is 0 and dirt 2; each race refuses just the other's surface, so a horse with any other
    // value suits both. A best distance of 1800 with a spread of 200 reaches 2000 and passes, 1600
    // with 300 does not.
    return GetRaceHorseClass(h) == kOpenClass && GetRaceHorseSurfaceAptitude(h) != Refused &&
                   GetRaceHorseBestDistance(h) + GetRaceHorseDistanceSpread(h) >= 2000
               ? 1
               : 0;
}
constexpr QueryPredicate IsSundayInviteFiller = IsInviteFiller<kSurfaceDirt>;
constexpr QueryPredicate IsSaturdayInviteFiller = IsInviteFiller<kSurfaceTurf>;

// Tops up only the empty slots, in random order, passing over horses already held; with too few
// candidates some slots stay empty.
void FillFrom(const Group& g, QueryPredicate filler, Slots& slots)
{
    Ids list = Query(g.flags | kAge4Up, filler);
    Shuffle(list);
    for (uint16_t h : list) {
        if (slots.Filled() >= slots.size) break;
        if (!slots.Holds(h)) slots.Put(h);
    }
}

// The richest 2n of a group shuffled, the first n invited to the Sunday race (or the Saturday).
void InviteRichest(const Group& g, bool saturday)
{
    // With n at 2, two of the four richest go; with 1, one of the two richest. A smaller group
    // shrinks the pool, and the loop stops at its end.
    const uint32_t n = RandomChance(25) ? 2 : 1;
    Ids ids = RichestOf(g);
    ids.resize(std::min<size_t>(ids.size(), 2 * n));
    Shuffle(ids);
    for (uint32_t i = 0; i < n && i < ids.size(); ++i) saturday ? InviteSaturday(ids[i]) : InviteSunday(ids[i]);
}

void InviteThirdGroupHorse()
{
    if (!RandomChance(25)) return;
    const Ids ids = RichestOf(kThirdGroup);
    // 0 is the richest, 1 the second; if the group has just one horse, drawing 1 invites nobody.
    const uint32_t k = RandomBelow(2);
    if (k < ids.size()) InviteSunday(ids[k]);
}

void InviteSecondGroupHorses()
{
    Slots slots(4);
    // Each call offers up to two horses, one from the first three and one from behind, so two
    // races can fill all four slots. The second call sees the slots of the first and skips a horse
    // already taken.
    TakeFinishers(0x9DB8, kSecondGroup, slots, true);
    TakeFinishers(0x7438, kSecondGroup, slots, true);
    if (slots.Filled() <= 3) FillFrom(kSecondGroup, IsSundayInviteFiller, slots);
    for (uint32_t i = 0; i < slots.size; ++i) InviteSunday(slots.id[i]);
}

void InviteFirstGroupHorses()
{
    Slots slots(3);
    TakeFinishers(0xB058, kFirstGroup, slots, true);
    TakeFinishers(0x8198, kFirstGroup, slots, false);
    if (slots.Filled() <= 2) FillFrom(kFirstGroup, IsSundayInviteFiller, slots);
    for (uint32_t i = 0; i < slots.size; ++i) InviteSunday(slots.id[i]);
}

uint32_t IsPastKindThreeDirtG1(uint32_t code)
{
    const uint32_t id = RaceCodeToIndex(uint16_t(code));
    // A race of the current week is left out even if it already counts as before now, so winners
    // come from earlier weeks.
    return IsRaceDirt(id) && IsRaceG1(id) && IsRaceCodeBeforeNow(uint16_t(code)) && !IsRaceCodeThisWeek(uint16_t(code)) ? 1 : 0;
}

void InviteSaturdayRaceEntrants()
{
    ClearSelectedEntrantsB();
    // These horses go straight onto the Saturday list and are not counted in slots or invited.
    InviteRichest(kLocalTrack, true);
    Slots slots(6);
    Ids top, rest;
    SplitFinishers(0xB018, kFirstGroup, slots, true, top, rest);
    if (!top.empty()) slots.Put(PickOne(top));
    // The six slots just suffice: one from the first three, m up to 2 from the others and k up to
    // 3 winners.
    const uint32_t m = RandomChance(25) ? 2 : 1;
    Shuffle(rest);
    for (uint32_t i = 0; i < m && i < rest.size(); ++i) slots.Put(rest[i]);

    std::vector<uint16_t> races(kYearRaceSlots + 1);
    races.resize(QueryRaces(kKindThree, IsPastKindThreeDirtG1, races.data()));
    Ids winners;
    for (uint16_t code : races) {
        if (IsResultEmpty(code, 0)) continue;
        const uint32_t h = GetResultHorse(code, 0, 0);
        if (Qualifies(kFirstGroup, h, slots, true)) winners.push_back(uint16_t(h));
    }
    const uint32_t k = RandomChance(25) ? 3 : 2;
    Shuffle(winners);
    uint32_t added = 0;
    for (uint16_t h : winners) {
        if (added >= k) break;
        // A horse that won two races is in winners twice; Holds skips its second entry without
        // spending the quota. With k at 2, the order A, A, B gives A and B.
        if (!slots.Holds(h) && slots.Put(h)) ++added;
    }
    const uint32_t invited = slots.Filled();
    for (uint32_t i = 0; i < slots.size; ++i) InviteSaturday(slots.id[i]);
    // Returning at four or more also keeps the unsigned count below from going under zero. With 2
    // invited and r at 1, up to 4 + 1 - 2 = 3 fillers follow.
    if (invited >= 4) return;
    const uint32_t r = RandomBelow(2);
    Ids fillers = Query(kFirstGroup.flags | kAge4Up, IsSaturdayInviteFiller);
    Shuffle(fillers);
    for (uint32_t i = 0; i < 4 + r - invited && i < fillers.size(); ++i) InviteSaturday(fillers[i]);
}

bool HasPlayerInvitee()
{
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot)
        if (GetManagedHorseId(slot) < kRaceHorseNone &&
            (IsRaceInManagedHorsePlan(slot, kInternationalRace) || IsRaceInManagedHorsePlan(slot, kInternationalDirtRace)))
            return true;
    return false;
}

void SayInviteeList()
{
    g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
    g_MessageWindow.Say(GetMessageText(msg::kInviteeListIntro), 1, 1);
    if (HasPlayerInvitee()) g_MessageWindow.Say(GetMessageText(msg::kInviteeListPlayer), 1, 1);
    g_MessageWindow.Close();
}

void ShowInviteeList()
{
    // Auto-advance skips only the screen; the invitations themselves are already made.
    if (IsAutoAdvanceActive()) return;
    RunInviteeListScreen(SayInviteeList);
}

}  // namespace

// The Sunday field is chosen first because the Saturday selection refuses finishers already bound
// for the Sunday race; in the other order that test would miss this year's invitations. The
// Saturday list is cleared in its own step, and the screen comes last, when both fields are
// complete.
void SelectOverseasInvitees()
{
    ClearSelectedEntrants();
    InviteRichest(kFourthGroup, false);
    InviteThirdGroupHorse();
    InviteSecondGroupHorses();
    InviteFirstGroupHorses();
    InviteSaturdayRaceEntrants();
    ShowInviteeList();
}
