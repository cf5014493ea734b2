/*
 * Keeps the race hall's entrants in a fixed array whose first `count` records are in use. A new
 * entrant's card is written into the first unused record and counts as entered only when the count
 * goes up, so a refused code adds nothing. Removal closes the gaps in place. The name and gate
 * checks scan the used records and can leave out the entrant being edited.
 */
#include "race_hall/hall_entrants.h"

#include <cstring>

#include "database/jockeys.h"
#include "race/weight_rules.h"
#include "race_hall/versus_code.h"

HallEntrantList g_HallEntrants;

void ResetHallEntrant(HallEntrantRecord& record)
{
    // Only the marked and ticked bits are cleared; other flags survive, as does the card.
    record.flags &= uint8_t(~(kHallEntrantMarked | kHallEntrantTicked));
    record.requestedGate = kHallGateDrawn;
    record.jockeyId = kPlaceholderJockey;
    record.carriedWeight = 0;
}

void ClearHallEntrantList(HallEntrantList& list)
{
    list.count = 0;
    for (HallEntrantRecord& r : list.records) ResetHallEntrant(r);
}

void FillHallEntrantFromHorse(HallEntrantRecord& record, uint32_t horse)
{
    record.card.FillFromHorse(horse);
    record.card.SetStartCount(0);
}

namespace {

// Expects room in the list and a card already filled in the record at `count`. The standard weight
// is read from that card and written after the reset, which sets the weight to 0.
int Admit(HallEntrantList& list)
{
    HallEntrantRecord& r = list.records[list.count];
    ResetHallEntrant(r);
    r.carriedWeight = uint8_t(GetStandardWeight(r.card.Age, r.card.Sex));
    ++list.count;
    return 1;
}

}  // namespace

int AddHallEntrantFromHorse(HallEntrantList& list, uint32_t horse)
{
    if (list.count >= kHallEntrantCapacity) return 0;
    FillHallEntrantFromHorse(list.records[list.count], horse);
    return Admit(list);
}

int AddHallEntrantFromCode(HallEntrantList& list, const char* code)
{
    if (list.count >= kHallEntrantCapacity) return 0;
    if (!UnpackVersusCode(&list.records[list.count].card, code)) return 0;
    return Admit(list);
}

int AddHallEntrantCopy(HallEntrantList& list, const HallEntrantRecord& record)
{
    if (list.count >= kHallEntrantCapacity) return 0;
    // This does not go through Admit, so the copy keeps its gate, jockey, weight and flags.
    HallEntrantRecord& r = list.records[list.count++];
    r = record;
    r.card.SetStartCount(0);
    return 1;
}

void RemoveTickedHallEntrants(HallEntrantList& list)
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < list.count && i < kHallEntrantCapacity; ++i) {
        if (list.records[i].flags & kHallEntrantTicked) continue;
        // `kept` never passes i, so no unread record is overwritten. With record 1 of 0 to 3
        // ticked, 2 moves to 1, 3 moves to 2 and the count becomes 3.
        if (kept != i) list.records[kept] = list.records[i];
        ++kept;
    }
    list.count = kept;
}

int IsHallEntrantNameTaken(const HallEntrantList& list, const char* name, uint32_t skip)
{
    if (!name) return 0;
    for (uint32_t i = 0; i < list.count && i < kHallEntrantCapacity; ++i)
        if (i != skip && std::strcmp(list.records[i].card.HorseName, name) == 0) return 1;
    return 0;
}

int IsHallGateTaken(const HallEntrantList& list, uint32_t skip, uint32_t gate)
{
    // Any number of entrants may have their gate drawn, so 18 is never taken.
    if (gate >= kHallEntrantCapacity) return 0;
    for (uint32_t i = 0; i < list.count && i < kHallEntrantCapacity; ++i)
        if (i != skip && list.records[i].requestedGate == gate) return 1;
    return 0;
}

void UntickAllHallEntrants(HallEntrantList& list)
{
    // Goes through all 18 records, including those beyond the count.
    for (HallEntrantRecord& r : list.records) r.flags &= uint8_t(~kHallEntrantTicked);
}

uint32_t CountTickedHallEntrants(const HallEntrantList& list)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < list.count && i < kHallEntrantCapacity; ++i)
        if (list.records[i].flags & kHallEntrantTicked) ++n;
    return n;
}

void ResetPlaceholderJockey()
{
    const uint32_t id = kPlaceholderJockey;
    // The reset comes first so that the settings below are made on top of it.
    ResetJockey(id);
    SetJockeyRegion(id, kPlaceholderJockeyRegion);
    SetJockeyFamilyName(id, "");
    SetJockeyGivenName(id, "万能君");
    // The sub-table is indexed from the first short-table jockey, not by the jockey id itself.
    for (uint32_t k = 0; k < kJockeySkills; ++k) g_JockeySubTable.Set(id - kFirstShortJockey, JockeySubSkillField(k), 1);
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) SetJockeyAbility(id, k, kJockeyAbilityMax);
}
