/*
 * Compares the tables of an already built world with what a new game must hold, and returns one
 * entry for each deviation found. CheckLoadedWorld reads the global tables and their accessors, so
 * the start-up loads and the initial world have to be done before the call. A failed check doesn't
 * end the run: later checks still report, and an empty vector means that all of them held.
 */
#include "world/loaded_world_checks.h"

#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/rival_horses.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/trainers.h"

namespace {

// Tables whose none record is compared below; a new table gets that check only once it is listed
// here.
const WorldTable* const kTables[] = {
    &g_AbilityTable,      &g_RaceHorseTable,     &g_RaceHorseSubTable,  &g_FoalTable,          &g_StallionTable,
    &g_BroodmareTable,    &g_PedigreeTable,      &g_CareerTable,        &g_SireLineTable,      &g_TopGreyHorseTable,
    &g_HallOfFameTable,   &g_RivalHorseTable,    &g_ManagedHorseTable,  &g_FoalSlotTable,      &g_SireLineTreeTable,
    &g_OwnerTable,        &g_OwnerSubTable,      &g_FarmTable,          &g_FarmSubTable,       &g_FarmManagerTable,
    &g_FarmManagerSubTable, &g_TrainerTable,     &g_TrainerSubTable,    &g_JockeyTable,        &g_JockeySubTable,
    &g_OrganizationTable, &g_SpecialPersonTable, &g_OwnerPrefTable,
};

bool AllZero(const uint8_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

}  // namespace

std::vector<LoadedWorldFault> CheckLoadedWorld()
{
    std::vector<LoadedWorldFault> faults;
    auto fault = [&faults](const char* check, std::string detail) { faults.push_back({check, std::move(detail)}); };

    // The none record sits at index Count(), just past the ordinary ones. The expected copy starts
    // as zero bytes, so a byte WriteNoneRecord leaves alone is expected to be zero.
    for (const WorldTable* t : kTables) {
        std::vector<uint8_t> none(t->Layout().recordSize);
        WriteNoneRecord(t->Layout(), none.data());
        if (std::memcmp(t->Record(t->Count()), none.data(), none.size()) != 0)
            fault("none record intact", t->Layout().name);
    }

    if (GetMoney() != 200000) fault("game state reset", "money " + std::to_string(GetMoney()));
    if (!AllZero(g_HallOfFameTable.Data(), g_HallOfFameTable.ImageSize())) fault("hall of fame zeroed", "");
    if (!AllZero(g_RivalHorseTable.Data(), g_RivalHorseTable.ImageSize())) fault("rival horses zeroed", "");
    // Either condition reports the entry count, so "0 entries" means that the earnings record was
    // the one off its starting value.
    if (CountChronologyEntries() != 0 || GetEarningsRecord() != kChronologyStartingEarningsRecord)
        fault("chronology reset", std::to_string(CountChronologyEntries()) + " entries");
    for (uint32_t k = 0; k < kChronologyMilestones; ++k)
        if (IsChronologyMilestoneDone(k)) fault("chronology reset", "milestone " + std::to_string(k));
    for (uint32_t slot = 0; slot < 36; ++slot)
        if (GetManagedHorseId(slot) != kRaceHorseNone) fault("managed-horse slots reset", std::to_string(slot));
    for (uint32_t slot = 0; slot < 40; ++slot)
        if (GetFoalSlotFoal(slot) != kFoalNone) fault("foal slots reset", std::to_string(slot));
    // Only the first byte of each slot is tested: a zero there makes the name empty, whatever
    // follows it.
    for (uint32_t k = 0; k < kUserNameSlots; ++k)
        if (g_UserNamePool.Data()[k * kUserNameSlotSize]) fault("user-name pool cleared", std::to_string(k));
    for (uint32_t line = 0; line < kSireLineCount; ++line)
        for (uint32_t region = 0; region < kSireLineRegions; ++region)
            if (GetSireLineValue(line, region)) fault("sire lines' yearly values cleared", std::to_string(line));

    uint32_t counts[kSireLineCount];
    CountSireLineHorses(counts);
    // A line is gone when it is in use but has no horses. The two tests cover both directions: a
    // used line with 0 horses must be marked, while a line with horses, or an unused one, must not
    // be.
    for (uint32_t line = 0; line < kSireLineCount; ++line) {
        const bool gone = !IsSireLineUnused(line) && counts[line] == 0;
        if (IsSireLineReportedExtinct(line) && !gone) fault("no used sire line marked extinct", "line " + std::to_string(line));
        if (gone && !IsSireLineReportedExtinct(line)) fault("lines without horses marked extinct", "line " + std::to_string(line));
    }

    // Free slots are skipped, and the none id is the loop's end, so the none record isn't tested
    // either.
    for (uint32_t s = 0; s < kStallionNone; ++s)
        if (!IsStallionSlotFree(s) && GetStallionHeadVariant(s) > 14) fault("head variants 0..14", "stallion " + std::to_string(s));
    for (uint32_t m = 0; m < kBroodmareNone; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareHeadVariant(m) > 14) fault("head variants 0..14", "broodmare " + std::to_string(m));
    return faults;
}
