/*
 * Fills the world tables from two packed files and brings the rest of a new game's state to its
 * starting values. LoadContainer reads a file whole, decodes it into a second buffer and hands
 * each image to the loader at the same place in an array. LoadInitialWorld runs both loads, then
 * the resets, and ends with head variants drawn from a fixed seed. The loads must come before the
 * draws, which ask which stallion and broodmare slots are in use.
 */
#include "database/initial_world.h"

#include <cstring>
#include <iterator>

#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/file_body.h"
#include "database/foal_slots.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/horse_names.h"
#include "database/japan_records.h"
#include "database/managed_horses.h"
#include "database/person_file.h"
#include "database/world_file.h"
#include "database/race_results.h"
#include "database/rival_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/file.h"
#include "framework/random.h"

namespace {

// The loaders of the file's images, in the order of kPersonFileTables.
using ImageLoader = void (*)(const void* source);
// A loader gets a bare pointer, with neither a length nor a table id, so its position here is what
// pairs image k with its table. The assert below checks the count, not the order.
constexpr ImageLoader kPersonImageLoaders[] = {
    LoadOwnerImage,        LoadOwnerSubImage,        LoadFarmImage,   LoadFarmSubImage, LoadFarmManagerImage,
    LoadFarmManagerSubImage, LoadTrainerImage,       LoadTrainerSubImage, LoadJockeyImage, LoadJockeySubImage,
    LoadOrganizationImage, LoadSpecialPersonImage,   LoadOwnerPrefImage,
};
static_assert(std::size(kPersonImageLoaders) == kPersonFileImages);

// The loaders of FRLDATA1.FRL's images, in the order of kWorldFileTables.
constexpr ImageLoader kWorldImageLoaders[] = {
    LoadAbilityTable,   LoadRaceHorseTable,  LoadRaceHorseSubTable, LoadFoalTable,
    LoadStallionTable,  LoadBroodmareTable,  LoadPedigreeTable,     LoadCareerTable,
    LoadSireLinesImage, LoadTopGreyHorsesImage, LoadSireLineTreeImage,
};
static_assert(std::size(kWorldImageLoaders) == kWorldFileImages);

}  // namespace

namespace {

// The container's images into their tables, every one or none: a damaged file changes nothing.
bool LoadContainer(const char* name, uint32_t payloadSize, const ImageLoader* loaders, uint32_t images,
                   uint32_t (*offset)(uint32_t))
{
    const uint32_t fileSize = payloadSize + kFileBodyHeader;
    WorkPoolBuffer file(fileSize), payload(payloadSize);
    if (!file.Data() || !payload.Data()) FatalOutOfMemory();
    File f;
    // The chain stops at the first failure: the size is compared before the read, and decoding
    // runs on a complete file. No loader has run up to this point, which is what lets
    // LoadInitialHorses return 0 with the old tables intact.
    const bool whole = f.bOpen(name, File::kModeRead) && f.GetSize() == fileSize && f.Read(file.Data(), fileSize) == fileSize &&
                       DecodeFileBody(file.Data(), payload.Data(), payloadSize);
    if (whole)
        for (uint32_t k = 0; k < images; ++k) loaders[k](payload.Data() + offset(k));
    return whole;
}

uint32_t PersonOffset(uint32_t k) { return PersonFileOffset(k); }
uint32_t WorldOffset(uint32_t k) { return WorldFileOffset(k); }

}  // namespace

void LoadInitialPersons()
{
    if (!LoadContainer(kPersonFileName, kPersonFilePayloadSize, kPersonImageLoaders, kPersonFileImages, PersonOffset))
        FatalFileOpenError();
}

int LoadInitialHorses()
{
    return LoadContainer(kWorldFileName, kWorldFilePayloadSize, kWorldImageLoaders, kWorldFileImages, WorldOffset);
}

void LoadInitialWorld()
{
    if (!LoadInitialHorses()) FatalFileOpenError();
    LoadInitialPersons();
    ReadResultFile();
    ResetGameState();
    ClearUserNamePool();
    ResetManagedHorses();
    ResetFoalSlots();
    ClearAllSireLineValues();
    ReadJapanRecordFile();
    // The race rights are reset with the records: a new game starts without any.
    ClearAllRaceRights();
    ClearRivalHorseTable();
    ClearHallOfFame();
    ResetChronology();
    // The face pictures a loaded game brought belong to that game's persons, who are gone.
    if (g_CustomFaceMem.Data()) std::memset(g_CustomFaceMem.Data(), 0, g_CustomFaceMem.Size());
    // The fixed seed makes the draws below repeatable. A free slot takes no number, so a horse's
    // variant depends on how many used slots come before it, and a change to the loop order or the
    // free test shifts the draws that follow.
    RandomSeed(12345);
    for (uint32_t s = 0; s < kStallionNone; ++s)
        if (!IsStallionSlotFree(s)) SetStallionHeadVariant(s, RandomBelow(15));
    for (uint32_t m = 0; m < kBroodmareNone; ++m)
        if (!IsBroodmareSlotFree(m)) SetBroodmareHeadVariant(m, RandomBelow(15));
}
