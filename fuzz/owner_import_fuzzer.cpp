// libFuzzer target: any owner-file body into any slot. The first byte picks the slot (40..63,
// so that slots that are no owner-file slot are tried too); the rest is the body from its owner
// word on (the face picture before it is only copied). An installed owner must read back with
// every text within its field and every value within its range, its farm too, and its take-over
// by a rival player must stay within the tables and the pool.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/rival_horses.h"
#include "database/world_tables.h"

namespace {

void Require(bool holds)
{
    if (!holds) std::abort();
}

bool Ready()
{
    AllocOwnerTable();
    AllocOwnerSubTable();
    AllocOwnerPrefTable();
    AllocOrganizationTable();
    AllocSpecialPersonTable();
    AllocRivalHorses();
    AllocChronology();
    AllocUserNamePool();
    AllocFarmTable();
    AllocFarmSubTable();
    AllocFarmManagerTable();
    AllocFarmManagerSubTable();
    // The managers whose names an imported manager may take.
    for (uint32_t m = 0; m < 5; ++m) SetFarmManagerFamilyName(m, "M");
    return g_CustomFaceMem.bAlloc(kCustomFaceMemSize) != 0;
}

void CheckInstalled(uint32_t slot)
{
    Require(IsOwnerSlotUsed(slot));
    Require(std::strlen(GetOwnerFamilyName(slot)) <= 8 && std::strlen(GetOwnerGivenName(slot)) <= 8);
    Require(std::strlen(GetOwnerReading(slot)) <= 32);
    for (uint32_t k = 0; k < 2; ++k) Require(std::strlen(GetOwnerCrownNameText(slot, k)) <= 10);
    Require(GetOwnerRegion(slot) <= 1 && GetOwnerCrownNameRule(slot) <= 2 && GetOwnerTrainer(slot, 0) <= 222 &&
            GetOwnerTrainer(slot, 1) <= 222);
    Require(GetOwnerSilksPattern0(slot) <= 20 && GetOwnerSilksPattern1(slot) <= 19 && GetOwnerSilksColour0(slot) <= 12 &&
            GetOwnerSilksColour1(slot) <= 12 && GetOwnerSilksColour2(slot) <= 12 && GetOwnerSilksColour3(slot) <= 12);
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) Require(GetOwnerPrefField(slot, n) <= kOwnerPrefFields[n].max);
    // The farm in range, run by the slot's manager.
    const uint32_t farm = GetOwnerFarm(slot);
    Require(IsOwnerFileFarmId(farm) && IsOwnerFileFarmManagerId(GetFarmManager(farm)));
    Require(std::strlen(GetFarmName(farm)) <= 16 && strnlen(GetFarmPackedName(farm), 9) <= 8);
    Require(GetFarmLocation(farm) <= 12 && GetFarmScenery(farm) <= 13 && GetFarmRating(farm) <= 100);
    Require(GetFarmSuffixKind(farm) == 1 || GetFarmSuffixKind(farm) == 2);
    for (uint32_t code = 4; code <= 11; ++code) Require(GetFarmFacilityLevel(farm, code) <= 2);
    for (uint32_t k = 0; k < 11; ++k) Require(GetFarmSpotFacility(farm, k) <= 12 && GetFarmSpotLevel(farm, k) <= 2);
    for (uint32_t k = 0; k < kRivalHorsesPerOwner; ++k) {
        const uint32_t i = RivalHorseIndex(slot, k);
        Require(GetRivalHorseSpeed(i) <= 100 && GetRivalHorseStamina(i) <= 100 && GetRivalHorseHeadVariant(i) <= 15 &&
                GetRivalHorseFaceMarking(i) <= 20 && GetRivalHorseTrainer(i) <= 222 && RivalHorseRecord(i)[23] == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = Ready();
    static std::vector<uint8_t> body(kOwnerFileSize);
    if (!ready) return 0;
    std::memset(body.data() + kOwnerFileOwnerWord, 0, kOwnerFileSize - kOwnerFileOwnerWord);
    const uint32_t slot = size ? 40 + data[0] % 24 : 48;
    if (size > 1) std::memcpy(body.data() + kOwnerFileOwnerWord, data + 1, std::min<size_t>(size - 1, kOwnerFileSize - kOwnerFileOwnerWord));
    ClearUserNamePool();
    // Each body into free blocks of farms and managers, as a free slot has them.
    for (uint32_t k = 0; k < 8; ++k) {
        ResetFarm(33 + k);
        ResetFarmManager(86 + k);
    }

    const int installed = ImportOwnerFileRecord(slot, body.data());
    Require(!installed || IsRivalOwnerFileSlot(slot));
    if (installed) {
        CheckInstalled(slot);
        TakeOverRivalOwner(slot - 8, slot);
        for (uint32_t k = 0; k < 2; ++k) (void)GetOwnerCrownNameText(slot - 8, k);
    }
    for (uint32_t id = kFirstRivalOwner; id < kFirstOwnerFileSlot + kOwnerFileSlots; ++id) {
        (void)GetOwnerDisplayName(id);
        (void)GetOwnerReading(id);
    }
    for (uint32_t i = 0; i <= kRivalHorseCount; ++i) Require(std::strlen(GetRivalHorseName(i)) < 30);
    return 0;
}
