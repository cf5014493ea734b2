// libFuzzer target: the owner file's path from its bytes to the world. The first byte picks the
// way in: even, the rest is a stored file whose size decides (anything but 116,100 bytes is
// refused untouched) and whose tail from the owner word on replaces that of a real export
// before decoding; odd, the rest is a plain image's tail, sealed and scrambled as an export
// seals it, so that it decodes and reaches the installation. Whatever is installed may change
// only its slot's owner, preferences, crown-name texts, face and rival horses, and the farm and
// manager it took.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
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
#include "management/owner_file.h"

namespace {

void Must(bool holds)
{
    if (!holds) std::abort();
}

bool WorldReady()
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
    for (uint32_t m = 0; m < 5; ++m) SetFarmManagerFamilyName(m, "M");
    return g_CustomFaceMem.bAlloc(kCustomFaceMemSize) != 0;
}

// Every table the installation may reach, as bytes.
struct WorldBytes {
    std::vector<uint8_t> owners, shortOwners, prefs, farms, shortFarms, managers, shortManagers, horses, state, faces;

    static WorldBytes Take()
    {
        WorldBytes w;
        const auto take = [](std::vector<uint8_t>& v, uint32_t size, void* (*save)(void*)) {
            v.resize(size);
            save(v.data());
        };
        take(w.owners, kOwnerLayout.ImageSize(), SaveOwnerImage);
        take(w.shortOwners, kOwnerSubLayout.ImageSize(), SaveOwnerSubImage);
        take(w.prefs, kOwnerPrefLayout.ImageSize(), SaveOwnerPrefImage);
        take(w.farms, kFarmLayout.ImageSize(), SaveFarmImage);
        take(w.shortFarms, kFarmSubLayout.ImageSize(), SaveFarmSubImage);
        take(w.managers, kFarmManagerLayout.ImageSize(), SaveFarmManagerImage);
        take(w.shortManagers, kFarmManagerSubLayout.ImageSize(), SaveFarmManagerSubImage);
        take(w.horses, kRivalHorseLayout.ImageSize(), SaveRivalHorseImage);
        take(w.state, kGameStateSize, SaveGameStateImage);
        w.faces.assign(g_CustomFaceMem.Data(), g_CustomFaceMem.Data() + kCustomFaceMemSize);
        return w;
    }
};

// `expected` takes the records the slot's installation may write from `after`.
void AllowSlot(WorldBytes& expected, const WorldBytes& after, uint32_t slot, uint32_t farm, uint32_t manager)
{
    const auto copy = [](std::vector<uint8_t>& to, const std::vector<uint8_t>& from, size_t at, size_t n) {
        std::memcpy(to.data() + at, from.data() + at, n);
    };
    copy(expected.owners, after.owners, size_t(slot) * kOwnerRecordSize, kOwnerRecordSize);
    copy(expected.prefs, after.prefs, size_t(slot) * kOwnerPrefRecordSize, kOwnerPrefRecordSize);
    copy(expected.farms, after.farms, size_t(farm) * kFarmRecordSize, kFarmRecordSize);
    copy(expected.shortManagers, after.shortManagers, size_t(manager - 5) * kFarmManagerSubRecordSize, kFarmManagerSubRecordSize);
    copy(expected.horses, after.horses, size_t(RivalHorseIndex(slot, 0)) * kRivalHorseRecordSize, 30 * kRivalHorseRecordSize);
    copy(expected.faces, after.faces, size_t(kOwnerCustomFaceBase + slot - 588) * kCustomFaceBytes, kCustomFaceBytes);
    // The crown-name texts: the state as it was with only those two texts written.
    std::string texts[2];
    LoadGameStateImage(after.state.data());
    for (uint32_t k = 0; k < 2; ++k) texts[k] = GetImportedOwnerCrownName(slot, k);
    LoadGameStateImage(expected.state.data());
    for (uint32_t k = 0; k < 2; ++k) SetImportedOwnerCrownName(slot, k, texts[k].c_str());
    SaveGameStateImage(expected.state.data());
    LoadGameStateImage(after.state.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = WorldReady();
    if (!ready || size == 0) return 0;
    ClearUserNamePool();
    for (uint32_t id = kFirstOwnerFileSlot; id < kFirstOwnerFileSlot + kOwnerFileSlots; ++id) ResetOwner(id);
    for (uint32_t k = 0; k < 8; ++k) {
        ResetFarm(kFirstOwnerFileFarm + k);
        ResetFarmManager(kFirstOwnerFileFarmManager + k);
    }
    const uint8_t* rest = data + 1;
    const size_t n = size - 1;
    std::vector<uint8_t> image(kOwnerImageSize, 0);
    if (data[0] % 2 == 0) {
        // The size decides first: another size is refused and left as it came.
        std::vector<uint8_t> raw(rest, rest + n), copy = raw;
        if (n != kOwnerImageSize) Must(DecodeOwnerFile(copy.data(), copy.size()) == 0 && copy == raw);
        // A sealed image with the fuzzed tail over its stored bytes.
        EncodeOwnerFile(image.data(), image.size());
        std::memcpy(image.data() + kOwnerFileOwnerWord, rest, std::min(n, size_t(kOwnerImageSize - kOwnerFileOwnerWord)));
    } else {
        std::memcpy(image.data() + kOwnerFileOwnerWord, rest, std::min(n, size_t(kOwnerImageSize - kOwnerFileOwnerWord)));
        image[kOwnerImageSeed] = image[kOwnerImageSeed + 1] = 0;
        EncodeOwnerFile(image.data(), image.size());
    }
    if (!DecodeOwnerFile(image.data(), image.size())) return 0;

    const uint32_t slot = FindFreeRivalOwnerFileSlot();
    const uint32_t farm = FindFreeOwnerFileFarm(), manager = FindFreeOwnerFileFarmManager();
    const WorldBytes before = WorldBytes::Take();
    const int installed = ImportOwnerFileRecord(slot, image.data());
    const WorldBytes after = WorldBytes::Take();
    WorldBytes expected = before;
    if (installed) AllowSlot(expected, after, slot, farm, manager);
    Must(after.owners == expected.owners && after.shortOwners == expected.shortOwners && after.prefs == expected.prefs);
    Must(after.farms == expected.farms && after.shortFarms == expected.shortFarms && after.managers == expected.managers);
    Must(after.shortManagers == expected.shortManagers && after.horses == expected.horses);
    Must(after.state == expected.state && after.faces == expected.faces);
    if (installed) {
        Must(IsOwnerSlotUsed(slot) && GetOwnerFarm(slot) == farm && GetFarmManager(farm) == manager);
        Must(std::strlen(GetOwnerFamilyName(slot)) <= 8 && std::strlen(GetOwnerReading(slot)) <= 32);
    }
    return 0;
}
