// The owner-file import. An owner file is sealed by nothing stronger than a 29-bit XOR, so any
// body may arrive: it is read into an owner of its own first, every text cut within its field
// and every value brought into its field's range, and only a body that names its owner is
// installed.
#include <cstring>

#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/rival_horses.h"
#include "framework/utility.h"

namespace {

// The owner word.
constexpr Field kFileFemale = BitField(0, 4, 0, 1);
constexpr Field kFileCrownPosition[2] = {BitField(0, 4, 1, 2), BitField(0, 4, 3, 2)};
constexpr Field kFileScale = BitField(0, 4, 5, 2);
constexpr Field kFileRegion = BitField(0, 4, 8, 5);
constexpr Field kFileCrownRule = BitField(0, 4, 13, 2);
// The farm-manager word.
constexpr Field kFileManagerFemale = BitField(0, 4, 0, 1);
constexpr Field kFileManagerLevels[4] = {BitField(0, 4, 1, 4), BitField(0, 4, 5, 4), BitField(0, 4, 9, 4),
                                         BitField(0, 4, 13, 4)};  // appraisal, breeding, pedigree, rearing
constexpr Field kFileManagerPolicy = BitField(0, 4, 17, 4);
constexpr uint32_t kManagerLevelMax = 10, kManagerPolicyMax = 3;

constexpr uint32_t kNameBytes = 8, kReadingBytes = 32, kCrownTextBytes = 10;

// The text of a field of `size` bytes, terminated or not, cut on a character boundary to at most
// `limit` bytes; a lead byte left without its trail byte is dropped.
void ReadFieldText(const uint8_t* field, uint32_t size, uint32_t limit, char* out)
{
    char whole[64] = {};
    std::memcpy(whole, field, MinUInt(size, sizeof whole - 1));
    StrCopyN(out, whole, limit);
    uint32_t n = 0, end = 0;
    while (out[n]) {
        const uint32_t step = IsSjisLeadByte(uint8_t(out[n])) ? 2 : 1;
        if (step == 2 && !out[n + 1]) break;
        n += step;
        end = n;
    }
    out[end] = 0;
}

uint32_t Clamp(uint32_t v, uint32_t max) { return v < max ? v : max; }

// The owner of the body as it will be installed.
struct ImportedOwner {
    char family[kNameBytes + 1], given[kNameBytes + 1], reading[kReadingBytes + 1];
    char crownText[2][kCrownTextBytes + 1];
    uint32_t female, crownPosition[2], scale, region, crownRule;
    uint32_t managerFemale, managerLevel[4], managerPolicy, managerSource;
    uint32_t trainer[2], silks;
    uint8_t prefs[kOwnerPrefRecordSize];
    uint8_t horses[kRivalHorsesPerOwner][kRivalHorseRecordSize];
};

// The silks word with each value in its range (out of range: 0) and the reserved bits clear.
uint32_t SilksInRange(uint32_t word)
{
    constexpr SilksFields silks = SilksAt(0);
    uint8_t in[4], out[4] = {};
    std::memcpy(in, &word, 4);
    for (const Field& f : {silks.pattern0, silks.pattern1, silks.colour[0], silks.colour[1], silks.colour[2], silks.colour[3]}) {
        const uint32_t v = ReadField(in, f);
        WriteField(out, f, v > f.max ? 0 : v);
    }
    return ReadWord(out, 4);
}

ImportedOwner ReadBody(const uint8_t* body)
{
    ImportedOwner o{};
    ReadFieldText(body + kOwnerFileFamilyName, 9, kNameBytes, o.family);
    ReadFieldText(body + kOwnerFileGivenName, 9, kNameBytes, o.given);
    ReadFieldText(body + kOwnerFileReading, 33, kReadingBytes, o.reading);
    for (uint32_t k = 0; k < 2; ++k)
        ReadFieldText(body + kOwnerFileCrownTexts + kOwnerFileCrownTextSize * k, kOwnerFileCrownTextSize, kCrownTextBytes,
                      o.crownText[k]);

    const uint8_t* word = body + kOwnerFileOwnerWord;
    o.female = ReadField(word, kFileFemale);
    for (uint32_t k = 0; k < 2; ++k) o.crownPosition[k] = ReadField(word, kFileCrownPosition[k]);
    o.scale = ReadField(word, kFileScale);
    // The exporter writes 0 for Kanto and 1 for anywhere else.
    o.region = ReadField(word, kFileRegion) ? 1 : 0;
    const uint32_t rule = ReadField(word, kFileCrownRule);
    o.crownRule = rule > 2 ? 0 : rule;

    const uint8_t* manager = body + kOwnerFileManagerWord;
    o.managerFemale = ReadField(manager, kFileManagerFemale);
    for (uint32_t k = 0; k < 4; ++k) o.managerLevel[k] = Clamp(ReadField(manager, kFileManagerLevels[k]), kManagerLevelMax);
    o.managerPolicy = Clamp(ReadField(manager, kFileManagerPolicy), kManagerPolicyMax);
    o.managerSource = ReadWord(body + kOwnerFileManagerId, 2);

    for (uint32_t k = 0; k < 2; ++k) o.trainer[k] = Clamp(ReadWord(body + kOwnerFileTrainers + 2 * k, 2), kOwnerTrainerNone);
    o.silks = SilksInRange(ReadWord(body + kOwnerFileSilks, 4));

    for (const Field& f : kOwnerPrefFields) WriteField(o.prefs, f, Clamp(ReadField(body + kOwnerFilePrefs, f), f.max));
    for (uint32_t k = 0; k < kRivalHorsesPerOwner; ++k) {
        std::memcpy(o.horses[k], body + kOwnerFileRivalHorses + kRivalHorseRecordSize * k, kRivalHorseRecordSize);
        BringRivalHorseIntoRange(o.horses[k]);
    }
    return o;
}

}  // namespace

int ImportOwnerFileRecord(uint32_t slot, const uint8_t* body)
{
    if (!IsRivalOwnerFileSlot(slot) || !body) return 0;
    const ImportedOwner o = ReadBody(body);
    if (!o.family[0]) return 0;
    // The new manager takes the names of one of this world's managers.
    if (o.managerSource >= kFarmManagerNone || IsFarmManagerSlotFree(o.managerSource)) return 0;

    // 1. The farm and the farm manager of the slot's blocks.
    const uint32_t farm = FindFreeOwnerFileFarm();
    const uint32_t manager = FindFreeOwnerFileFarmManager();
    // 2. Everything of the slot reset.
    ResetOwner(slot);
    ResetFarm(farm);
    ResetFarmManager(manager);
    ResetOwnerPref(slot);
    ClearImportedOwnerCrownName(slot, 0);
    ClearImportedOwnerCrownName(slot, 1);
    // 3. Farm, preferences, names.
    SetOwnerFarm(slot, farm);
    SetFarmManager(farm, manager);
    ImportOwnerFarm(slot, body + kOwnerFileFarm);
    ImportOwnerPref(slot, o.prefs);
    SetOwnerFamilyName(slot, o.family);
    SetOwnerGivenName(slot, o.given);
    SetOwnerReading(slot, o.reading);
    // 4. The face picture.
    const uint32_t face = kOwnerCustomFaceBase + slot;
    StoreCustomFacePicture(face, body + kOwnerFileFace);
    SetOwnerFarm(slot, farm);
    SetFarmManager(farm, manager);
    // 5. Region, money and the farm manager.
    SetOwnerRegion(slot, o.region);
    SetOwnerPrizeMoney(slot, 0);
    SetFarmManagerFamilyName(manager, GetFarmManagerFamilyName(o.managerSource));
    SetFarmManagerGivenName(manager, GetFarmManagerGivenName(o.managerSource));
    SetFarmManagerReadingField(manager, GetFarmManagerReadingField(o.managerSource));
    SetFarmManagerAppraisalLevel(manager, o.managerLevel[0]);
    SetFarmManagerBreedingLevel(manager, o.managerLevel[1]);
    SetFarmManagerPedigreeLevel(manager, o.managerLevel[2]);
    SetFarmManagerRearingLevel(manager, o.managerLevel[3]);
    SetFarmManagerPolicy(manager, o.managerPolicy);
    SetFarmManagerFemale(manager, o.managerFemale);
    // 6. The owner's own values.
    for (uint32_t k = 0; k < 2; ++k) {
        SetOwnerTrainer(slot, k, o.trainer[k]);
        SetImportedOwnerCrownName(slot, k, o.crownText[k]);
        SetOwnerCrownNamePosition(slot, k, o.crownPosition[k]);
        SetOwnerCrownName(slot, k, kNoNameId);
    }
    SetOwnerCrownNameRule(slot, o.crownRule);
    SetOwnerFemale(slot, o.female);
    SetOwnerFaceId(slot, face);
    SetOwnerG1Wins(slot, 0);
    SetOwnerOverseasG1Wins(slot, 0);
    SetOwnerFriendship(slot, 0);
    SetOwnerScale(slot, o.scale);
    SetOwnerWins(slot, 0);
    SetOwnerFame(slot, 0);
    WriteField(OwnerRecord(slot), kOwnerReserved, 255);
    SetOwnerSilksWord(slot, o.silks);
    // 7. The owner's thirty horses.
    for (uint32_t k = 0; k < kRivalHorsesPerOwner; ++k) CopyRivalHorseIn(RivalHorseIndex(slot, k), o.horses[k]);
    return 1;
}
