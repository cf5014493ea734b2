/*
 * Saves the game into numbered slots of nine part files and loads it back, all parts or none. The
 * lists of part images fix what each payload holds and serve both directions. A save writes every
 * part under a temporary name, then creates a marker file, then renames the temporaries over the
 * old parts and removes the marker. The marker decides what leftover temporaries mean: with it
 * they are a finished save still to be put in place, without it they are scraps to delete.
 * SettleSaveSlot makes that decision and has to run before a slot is read or written.
 */
#include "database/save_slots.h"

#include <array>
#include <cstring>
#include <iterator>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/file_body.h"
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
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/rival_horses.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/file.h"
#include "framework/formatted_print.h"
#include "framework/random.h"

namespace {

// ---- The parts' images --------------------------------------------------------------------------

// An image of a part: a table's own load and save, or bytes of a block.
struct PartImage {
    // Payload offsets advance by this size even when the block behind the image is absent, so it
    // must be exactly what load and save move.
    uint32_t size = 0;
    void (*load)(const void*) = nullptr;
    void* (*save)(void*) = nullptr;
    // Null here as well means that the block is not allocated: it is saved as zeros and skipped on
    // loading.
    uint8_t* bytes = nullptr;  // when there are no functions
};

// The image lists hold plain function pointers, which a member function bound to its object cannot
// become, so these blocks get small wrappers.
void LoadRaceEntries(const void* source) { g_RaceEntries.LoadImage(source); }
void* SaveRaceEntries(void* destination) { return g_RaceEntries.SaveImage(destination); }
void LoadRaceRights(const void* source) { g_RaceRights.LoadImage(source); }
void* SaveRaceRights(void* destination) { return g_RaceRights.SaveImage(destination); }
void LoadJapanRecords(const void* source) { g_JapanRecordData.LoadImage(source); }
void* SaveJapanRecords(void* destination) { return g_JapanRecordData.SaveImage(destination); }

// Part A after its signature, in the order of the file.
constexpr PartImage kMainImages[] = {
    {kGameStateSize, LoadGameStateImage, SaveGameStateImage},
    {kAbilityLayout.ImageSize(), LoadAbilityTable, SaveAbilityTable},
    {kRaceHorseLayout.ImageSize(), LoadRaceHorseTable, SaveRaceHorseTable},
    {kRaceHorseSubLayout.ImageSize(), LoadRaceHorseSubTable, SaveRaceHorseSubTable},
    {kFoalLayout.ImageSize(), LoadFoalTable, SaveFoalTable},
    {kStallionLayout.ImageSize(), LoadStallionTable, SaveStallionTable},
    {kBroodmareLayout.ImageSize(), LoadBroodmareTable, SaveBroodmareTable},
    {kPedigreeLayout.ImageSize(), LoadPedigreeTable, SavePedigreeTable},
    {kCareerLayout.ImageSize(), LoadCareerTable, SaveCareerTable},
    {kSireLineLayout.ImageSize(), LoadSireLinesImage, SaveSireLinesImage},
    {kTopGreyHorseLayout.ImageSize(), LoadTopGreyHorsesImage, SaveTopGreyHorsesImage},
    {kManagedHorseLayout.ImageSize(), LoadManagedHorsesImage, SaveManagedHorsesImage},
    {kFoalSlotLayout.ImageSize(), LoadFoalSlotsImage, SaveFoalSlotsImage},
    {kUserNameSlots * kUserNameSlotSize, LoadUserNamePoolImage, SaveUserNamePoolImage},
    {kOwnerLayout.ImageSize(), LoadOwnerImage, SaveOwnerImage},
    {kOwnerSubLayout.ImageSize(), LoadOwnerSubImage, SaveOwnerSubImage},
    {kFarmLayout.ImageSize(), LoadFarmImage, SaveFarmImage},
    {kFarmSubLayout.ImageSize(), LoadFarmSubImage, SaveFarmSubImage},
    {kFarmManagerLayout.ImageSize(), LoadFarmManagerImage, SaveFarmManagerImage},
    {kFarmManagerSubLayout.ImageSize(), LoadFarmManagerSubImage, SaveFarmManagerSubImage},
    {kTrainerLayout.ImageSize(), LoadTrainerImage, SaveTrainerImage},
    {kTrainerSubLayout.ImageSize(), LoadTrainerSubImage, SaveTrainerSubImage},
    {kJockeyLayout.ImageSize(), LoadJockeyImage, SaveJockeyImage},
    {kJockeySubLayout.ImageSize(), LoadJockeySubImage, SaveJockeySubImage},
    {kOrganizationLayout.ImageSize(), LoadOrganizationImage, SaveOrganizationImage},
    {kSpecialPersonLayout.ImageSize(), LoadSpecialPersonImage, SaveSpecialPersonImage},
    {kOwnerPrefLayout.ImageSize(), LoadOwnerPrefImage, SaveOwnerPrefImage},
    {kRaceEntrySize, LoadRaceEntries, SaveRaceEntries},
    {kRaceRightSize, LoadRaceRights, SaveRaceRights},
    {kJapanRecordDataSize, LoadJapanRecords, SaveJapanRecords},
};
// PartImages copies the list into an array of 30, which a longer list would overrun. The order is
// the file's layout: swapping two entries keeps the total size and the signature, so old files
// would still pass the checks and load into the wrong tables.
static_assert(std::size(kMainImages) == 30);

// Part H: its 241,978 bytes are 14 of signature, 230,420 of the sire line tree and 11,544 of rival
// horses.
constexpr PartImage kLineImages[] = {
    {kSireLineTreeLayout.ImageSize(), LoadSireLineTreeImage, SaveSireLineTreeImage},
    {kRivalHorseLayout.ImageSize(), LoadRivalHorseImage, SaveRivalHorseImage},
};
constexpr PartImage kHistoryImages[] = {
    {kHallOfFameLayout.ImageSize(), LoadHallOfFameImage, SaveHallOfFameImage},
    {kChronologySize, LoadChronologyImage, SaveChronologyImage},
};

// A results part k = 1..6 holds year slot k - 1 of the archive and three custom faces (two in
// the last), so that the six parts carry face slots 0..16.
constexpr uint32_t kResultYearSize = kResultSize / kSaveResultsParts;
constexpr uint32_t kFacesPerResultsPart = 3;
// 345,600 bytes for three faces make 115,200 for each; the last results part has room for 230,400.
constexpr uint32_t kResultsPartFaces = kFacesPerResultsPart * kCustomFaceBytes;
constexpr uint32_t kLastResultsPartFaces = 2 * kCustomFaceBytes;
static_assert(kResultYearSize == 1'008'800 && kResultsPartFaces == 345'600);

// Evaluated at compile time, so the payload sizes follow the table layouts and the assertions
// below can pin them.
constexpr uint32_t SumSizes(std::span<const PartImage> images)
{
    uint32_t sum = 0;
    for (const PartImage& i : images) sum += i.size;
    return sum;
}

// The index is the part number. Part B, for example, is 14 + 1,008,800 + 345,600 = 1,354,414
// bytes, and part G is one face shorter.
constexpr uint32_t kPayloadSizes[kSaveParts] = {
    kSaveSignatureSize + SumSizes(kMainImages),
    kSaveSignatureSize + kResultYearSize + kResultsPartFaces,
    kSaveSignatureSize + kResultYearSize + kResultsPartFaces,
    kSaveSignatureSize + kResultYearSize + kResultsPartFaces,
    kSaveSignatureSize + kResultYearSize + kResultsPartFaces,
    kSaveSignatureSize + kResultYearSize + kResultsPartFaces,
    kSaveSignatureSize + kResultYearSize + kLastResultsPartFaces,
    kSaveSignatureSize + SumSizes(kLineImages),
    kSaveSignatureSize + SumSizes(kHistoryImages),
};
// A reader accepts only files of exactly these sizes. A table layout that grows stops the build
// here instead of quietly making existing saves unreadable.
static_assert(kPayloadSizes[0] == 1'478'448 && kPayloadSizes[1] == 1'354'414 && kPayloadSizes[6] == 1'239'214);
static_assert(kPayloadSizes[7] == 241'978 && kPayloadSizes[8] == 293'614);

// Part A is the largest today, and SlotReader sizes its one file buffer by it. If another part
// outgrows it, this has to name that part.
constexpr uint32_t kLargestPayload = kPayloadSizes[0];

// The images of a part, at most 30; their count.
uint32_t PartImages(uint32_t part, std::array<PartImage, 30>& out)
{
    auto copy = [&out](std::span<const PartImage> images) {
        std::copy(images.begin(), images.end(), out.begin());
        return uint32_t(images.size());
    };
    if (part == kSaveMainPart) return copy(kMainImages);
    if (part == kSaveLinePart) return copy(kLineImages);
    if (part == kSaveHistoryPart) return copy(kHistoryImages);
    // What remains are the results parts 1 to 6. Any other number has no images, so
    // CopySavePartPayload copies nothing for it.
    if (part == 0 || part > kSaveResultsParts) return 0;
    const uint32_t year = part - 1;
    // The addresses are looked up on each call because the blocks are allocated at run time. Part
    // 3 takes year slot 2, which starts at 2 x 1,008,800 = 2,017,600.
    out[0] = PartImage{kResultYearSize, nullptr, nullptr, g_Results.Data() ? g_Results.Data() + year * kResultYearSize : nullptr};
    // The start is counted in full groups of three faces even for the shorter last part: part 6
    // begins at face 5 x 3 = 15 and holds faces 15 and 16.
    out[1] = PartImage{part == kSaveResultsParts ? kLastResultsPartFaces : kResultsPartFaces, nullptr, nullptr,
                       g_CustomFaceMem.Data() ? g_CustomFaceMem.Data() + year * kResultsPartFaces : nullptr};
    return 2;
}

// ---- File steps -----------------------------------------------------------------------------------

SaveStepHook g_StepHook = nullptr;

// A hook that answers false makes the step count as failed, and the callers then do not carry it
// out. Without a hook every step goes ahead.
bool StepAllowed(SaveStep step, uint32_t part) { return !g_StepHook || g_StepHook(step, part); }

constexpr const char* kSaveFolder = "SAVEDATA";

std::string PartName(uint32_t slot, uint32_t part, const char* extension)
{
    // Positions 15 and 16 are the digit and the letter in this pattern: slot 1, part 8 and TMP
    // give SAVEDATA\SVDATA2I.TMP. Nothing is checked here, so slot and part must be in range.
    std::string name = "SAVEDATA\\SVDATA1A.";
    name[15] = char('1' + slot);
    name[16] = char('A' + part);
    return name + extension;
}

// The part written whole under its temporary name and flushed to the disk.
int WriteTemporaryPart(uint32_t slot, uint32_t part, const char* description)
{
    // Payload and file image are built completely in memory first, so a lack of memory is noticed
    // before the disk is touched.
    if (slot >= kSaveSlots || part >= kSaveParts) return 0;
    const uint32_t length = kPayloadSizes[part];
    WorkPoolBuffer payload(length), file(length + kSavePartHeaderSize);
    if (!payload.Data() || !file.Data()) return 0;
    // The description stands unencoded at the front of the file, where GetSaveSlotDescription
    // reads it without decoding. At most one byte less than its room is copied, so a zero always
    // ends it.
    std::memset(file.Data(), 0, kSaveDescriptionSize);
    if (description) std::memcpy(file.Data(), description, MinUInt(StrLen(description), kSaveDescriptionSize - 1));
    WriteSavePartPayload(int(part), payload.Data());
    EncodeFileBody(payload.Data(), file.Data() + kSaveDescriptionSize, length);

    if (!MakeFolder(kSaveFolder) || !StepAllowed(SaveStep::Create, part)) return 0;
    const std::string name = GetSavePartTemporaryName(slot, part);
    File f;
    if (!f.bCreate(name.c_str())) return 0;
    const uint32_t size = length + kSavePartHeaderSize;
    // A short write, as on a full disk, counts as a failure like any other.
    if (!StepAllowed(SaveStep::Write, part) || f.Write(file.Data(), size) != size) return 0;
    // The data must be on the disk before the marker declares it good; otherwise a power loss
    // could leave a marker beside empty temporaries.
    if (!StepAllowed(SaveStep::Flush, part) || !f.Flush()) return 0;
    return f.Close() == 1;
}

void DeleteTemporaries(uint32_t slot)
{
    // Only for a slot without a marker: with one, these files may be the sole copy of the new
    // save. Names that do not exist do no harm.
    for (uint32_t part = 0; part < kSaveParts; ++part) DeleteFile(GetSavePartTemporaryName(slot, part).c_str());
}

// Every temporary that is still there takes its part's place, then the marker goes.
int FinishCommit(uint32_t slot)
{
    // The loop goes on after a failed rename, so that one blocked file does not hold back the
    // others.
    bool whole = true;
    for (uint32_t part = 0; part < kSaveParts; ++part) {
        const std::string temporary = GetSavePartTemporaryName(slot, part);
        // A missing temporary was renamed by an earlier try, which lets this run again: if only
        // parts 4 to 8 still have theirs, just those five are moved.
        if (!FileExists(temporary.c_str())) continue;
        if (!StepAllowed(SaveStep::Rename, part) ||
            !ReplaceFile(temporary.c_str(), GetSavePartFileName(slot, part).c_str()))
            whole = false;
    }
    // The marker stays when a part could not be moved, and the next SettleSaveSlot tries again.
    if (!whole) return 0;
    const std::string marker = GetSaveCommitMarkerName(slot);
    // The renames must reach the disk before the marker goes. If its removal were stored first, a
    // restart would find temporaries without a marker and delete them, leaving new parts beside
    // old ones.
    if (!FlushFolderOf(marker.c_str()) || !StepAllowed(SaveStep::Unmark, 0)) return 0;
    DeleteFile(marker.c_str());
    // The result does not matter: a marker that reappears after a power loss finds no temporaries
    // and is simply removed.
    FlushFolderOf(marker.c_str());
    return 1;
}

// ---- Reading ----------------------------------------------------------------------------------------

constexpr uint32_t kAllParts = (1u << kSaveParts) - 1;
// With six results parts this is 63 shifted by one, 126, which sets bits 1 to 6.
constexpr uint32_t kResultsPartsMask = ((1u << kSaveResultsParts) - 1) << 1;

// The checked reader every load shares: each part of the mask read whole and checked into a
// payload of its own before any is copied.
class SlotReader {
public:
    // Runs after success and failure alike, so Read can return at any point without freeing;
    // entries still null were not read.
    ~SlotReader()
    {
        for (uint8_t*& p : payloads_)
            if (p) g_WorkPool.Free(p);
    }

    bool Read(uint32_t slot, uint32_t parts)
    {
        // A commit that cannot be finished now leaves new parts beside old ones: none is read.
        if (slot >= kSaveSlots || !SettleSaveSlot(slot)) return false;
        // One file buffer is reused for each part in turn, while the decoded payloads have to stay
        // side by side until the copy.
        WorkPoolBuffer file(kLargestPayload + kSavePartHeaderSize);
        if (!file.Data()) return false;
        for (uint32_t part = 0; part < kSaveParts; ++part) {
            if (!(parts >> part & 1)) continue;
            const uint32_t size = kPayloadSizes[part] + kSavePartHeaderSize;
            File f;
            // The size must match exactly before anything is read, which also keeps the read
            // within the shared buffer.
            if (!f.bOpen(GetSavePartFileName(slot, part).c_str(), File::kModeRead) || f.GetSize() != size ||
                f.Read(file.Data(), size) != size)
                return false;
            // The pointer goes into the member before the check, so the destructor frees it when
            // the part turns out bad.
            payloads_[part] = static_cast<uint8_t*>(g_WorkPool.Alloc(kPayloadSizes[part]));
            if (!payloads_[part] || !CheckSavePartFile(part, file.Data(), size, payloads_[part])) return false;
        }
        // Set only when every wanted part has passed. After a failed Read the mask is still 0, and
        // CopyAll copies nothing.
        parts_ = parts;
        return true;
    }

    void CopyAll() const
    {
        for (uint32_t part = 0; part < kSaveParts; ++part)
            if (parts_ >> part & 1) CopySavePartPayload(part, payloads_[part]);
    }

private:
    std::array<uint8_t*, kSaveParts> payloads_{};
    uint32_t parts_ = 0;
};

int LoadParts(uint32_t slot, uint32_t parts)
{
    SlotReader reader;
    // A bad part ends the load before any copying, so the running game keeps its state instead of
    // getting half of a save.
    if (!reader.Read(slot, parts)) return 0;
    reader.CopyAll();
    return 1;
}

}  // namespace

// ---- Names and signatures -------------------------------------------------------------------------

std::string GetSavePartFileName(uint32_t slot, uint32_t part) { return PartName(slot, part, "FRL"); }
std::string GetSavePartTemporaryName(uint32_t slot, uint32_t part) { return PartName(slot, part, "TMP"); }
std::string GetSaveCommitMarkerName(uint32_t slot)
{
    // The marker has no part letter, since one stands for the whole slot; slot 0 gives
    // SAVEDATA\SVDATA1.NEW.
    std::string name = "SAVEDATA\\SVDATA1.NEW";
    name[15] = char('1' + slot);
    return name;
}

void GetSaveSignature(uint32_t part, uint8_t signature[kSaveSignatureSize])
{
    // Twelve characters, the part letter and a zero make 14 bytes. The letter tells parts of equal
    // size apart: part C copied over part D passes the size check but fails on its signature.
    std::memcpy(signature, "FRL SAVEDATA", 12);
    signature[12] = uint8_t('A' + part);
    signature[13] = 0;
}

size_t GetSavePartPayloadSize(int part) { return part >= 0 && part < int(kSaveParts) ? kPayloadSizes[part] : 0; }

void WriteSavePartPayload(int part, uint8_t* payload)
{
    if (part < 0 || part >= int(kSaveParts) || !payload) return;
    // Part A carries the state as it was before this save drew its seeds; part I stores it too.
    if (part == int(kSaveMainPart) || part == int(kSaveHistoryPart)) SetSavedRandomSeed(RandomGetSeed());
    GetSaveSignature(uint32_t(part), payload);
    std::array<PartImage, 30> images;
    const uint32_t count = PartImages(uint32_t(part), images);
    uint32_t offset = kSaveSignatureSize;
    for (uint32_t i = 0; i < count; ++i) {
        const PartImage& image = images[i];
        // A table's own function comes first, then a raw block. An absent block is written as
        // zeros, so the file keeps its fixed size and nothing from the uninitialised buffer gets
        // into it.
        if (image.save)
            image.save(payload + offset);
        else if (image.bytes)
            std::memcpy(payload + offset, image.bytes, image.size);
        else
            std::memset(payload + offset, 0, image.size);
        offset += image.size;
    }
}

bool CheckSavePartFile(uint32_t part, const uint8_t* file, size_t size, uint8_t* payload)
{
    // The exact size is required before decoding, as the decoder is told a fixed length and not
    // how long the file really is.
    if (part >= kSaveParts || !file || !payload || size != kPayloadSizes[part] + kSavePartHeaderSize) return false;
    if (!DecodeFileBody(file + kSaveDescriptionSize, payload, kPayloadSizes[part])) return false;
    uint8_t signature[kSaveSignatureSize];
    GetSaveSignature(part, signature);
    // The signature lies inside the encoded body, so it can be compared only after decoding.
    return std::memcmp(payload, signature, kSaveSignatureSize) == 0;
}

// Does no checks of its own and overwrites live tables: the payload must have passed
// CheckSavePartFile for the same part.
void CopySavePartPayload(uint32_t part, const uint8_t* payload)
{
    std::array<PartImage, 30> images;
    const uint32_t count = PartImages(part, images);
    uint32_t offset = kSaveSignatureSize;
    for (uint32_t i = 0; i < count; ++i) {
        const PartImage& image = images[i];
        // Mirrors the order of WriteSavePartPayload. When the block is absent there is nowhere to
        // copy to, but the offset still moves on so that the next image is found.
        if (image.load)
            image.load(payload + offset);
        else if (image.bytes)
            std::memcpy(image.bytes, payload + offset, image.size);
        offset += image.size;
    }
}

// ---- Saving -----------------------------------------------------------------------------------------

void FormatSaveDescription(char description[kSaveDescriptionSize])
{
    // Year, month and week count from 0 in the game state and are shown from 1: month 3 appears as
    // 4.
    std::memset(description, 0, kSaveDescriptionSize);
    FormatToBuffer(description, kSaveDescriptionSize, "%3u年  %y月%y週  %-16s", GetGameYearMod10000() + 1,
                   GetCurrentMonth() + 1, GetCurrentWeekOfMonth() + 1, GetOwnerFullName(kPlayerOwner));
}

int MainSavePart(uint32_t slot, const char* description) { return WriteTemporaryPart(slot, kSaveMainPart, description); }
int ResultsSavePart(uint32_t slot, uint32_t k, const char* description)
{
    // The range check keeps k from naming another kind of part: 0 would write part A and 7 the
    // line part.
    return k >= 1 && k <= kSaveResultsParts ? WriteTemporaryPart(slot, k, description) : 0;
}
int LineSavePart(uint32_t slot, const char* description) { return WriteTemporaryPart(slot, kSaveLinePart, description); }
int HistorySavePart(uint32_t slot, const char* description)
{
    return WriteTemporaryPart(slot, kSaveHistoryPart, description);
}

// Returns 1 as soon as the marker is in place, even if renames are still outstanding. A return of
// 0 means that the slot's former parts were not replaced by this save.
int SaveGame(uint32_t slot)
{
    // A commit still pending owns the temporaries: writing new ones over them, or deleting
    // them when this save fails, would leave the slot half of each.
    if (slot >= kSaveSlots || !SettleSaveSlot(slot)) return 0;
    char description[kSaveDescriptionSize];
    FormatSaveDescription(description);
    bool written = MainSavePart(slot, description);
    // The first part that fails ends the writing, and the temporaries made so far are deleted
    // below.
    for (uint32_t k = 1; written && k <= kSaveResultsParts; ++k) written = ResultsSavePart(slot, k, description);
    written = written && LineSavePart(slot, description) && HistorySavePart(slot, description);
    const std::string marker = GetSaveCommitMarkerName(slot);
    // The names of the temporaries must be on the disk before the marker is. FinishCommit takes a
    // missing temporary for one already renamed, so a marker that survived alone would pass old
    // parts off as the new save.
    if (written) written = FlushFolderOf(marker.c_str());
    if (written && StepAllowed(SaveStep::Mark, 0)) {
        File f;
        // The marker is an empty file whose existence is the whole message. If it cannot be made
        // durable it is deleted again, because the temporaries it vouches for are about to go.
        written = f.bCreate(marker.c_str()) && f.Flush() && f.Close() == 1 && FlushFolderOf(marker.c_str());
        if (!written) DeleteFile(marker.c_str());
    } else {
        written = false;
    }
    if (!written) {
        DeleteTemporaries(slot);
        return 0;
    }
    // From here the new slot stands whatever comes: a rename that fails now and again is
    // retried by the slot's next reader, which finishes the commit before it reads.
    if (!FinishCommit(slot)) FinishCommit(slot);
    return 1;
}

// Returns 1 when the slot holds only finished parts, which includes an empty slot, and 0 for a bad
// slot or a commit that still cannot be completed.
int SettleSaveSlot(uint32_t slot)
{
    if (slot >= kSaveSlots) return 0;
    if (FileExists(GetSaveCommitMarkerName(slot).c_str())) return FinishCommit(slot);
    DeleteTemporaries(slot);
    return 1;
}

// There is one hook for all slots; null lets every step through again.
void SetSaveStepHook(SaveStepHook hook) { g_StepHook = hook; }

// ---- Loading ----------------------------------------------------------------------------------------

int LoadGame(uint32_t slot)
{
    if (!LoadParts(slot, kAllParts)) return 0;
    // The seed comes from the state just loaded, so it can be set only after the copy. Play then
    // continues with the random sequence the save was made with.
    RandomSeed(GetSavedRandomSeed());
    SetSoundEffectsOn(IsSoundEffectsOn());
    SetMusicOn(IsMusicOn());
    return 1;
}

// Loads the state alone: unlike LoadGame it does not restart the random sequence from the saved
// seed.
int LoadMainPart(uint32_t slot) { return LoadParts(slot, 1u << kSaveMainPart); }
int LoadResultsPart(uint32_t slot, uint32_t k)
{
    // k is used directly as a bit number, so without the check 0 would load part A over the
    // running game.
    return k >= 1 && k <= kSaveResultsParts ? LoadParts(slot, 1u << k) : 0;
}
// All six years and their faces come in together; one bad file leaves the present ones as they
// are.
int LoadResultsParts(uint32_t slot) { return LoadParts(slot, kResultsPartsMask); }
int LoadLinePart(uint32_t slot) { return LoadParts(slot, 1u << kSaveLinePart); }
int LoadHistoryPart(uint32_t slot) { return LoadParts(slot, 1u << kSaveHistoryPart); }

// ---- The slots --------------------------------------------------------------------------------------

int IsSaveSlotComplete(uint32_t slot)
{
    // Looks only at presence and size, which is quick but does not notice damaged contents;
    // IsSaveSlotValid decodes every part for that.
    if (slot >= kSaveSlots || !SettleSaveSlot(slot)) return 0;
    for (uint32_t part = 0; part < kSaveParts; ++part) {
        File f;
        if (!f.bOpen(GetSavePartFileName(slot, part).c_str(), File::kModeRead) ||
            f.GetSize() != kPayloadSizes[part] + kSavePartHeaderSize)
            return 0;
    }
    return 1;
}

int IsSaveSlotValid(uint32_t slot)
{
    // The payloads are checked and dropped with the reader without CopyAll, so the running game is
    // not changed.
    SlotReader reader;
    return reader.Read(slot, kAllParts) ? 1 : 0;
}

const char* GetSaveSlotDescription(uint32_t slot)
{
    // Each slot has its own buffer and bad slot numbers share the extra one, so the texts of
    // several slots can be used together. A further call for the same slot rewrites its text.
    static char descriptions[kSaveSlots + 1][kSaveDescriptionSize];
    char* text = descriptions[slot < kSaveSlots ? slot : kSaveSlots];
    std::memset(text, 0, kSaveDescriptionSize);
    File f;
    // The result is ignored: if a commit cannot be finished, the description of whichever part A
    // is in place is still shown.
    if (slot < kSaveSlots) SettleSaveSlot(slot);
    // A part A too short to hold a description (an empty file) holds no game either.
    if (slot >= kSaveSlots || !f.bOpen(GetSavePartFileName(slot, kSaveMainPart).c_str(), File::kModeRead) ||
        f.Read(text, kSaveDescriptionSize) != kSaveDescriptionSize) {
        // Cleared once more because a short read may have left some bytes in the buffer.
        std::memset(text, 0, kSaveDescriptionSize);
        std::memcpy(text, kNoSaveData, StrLen(kNoSaveData));
        return text;
    }
    // The last byte is the terminator whatever the file holds.
    text[kSaveDescriptionSize - 1] = 0;
    return text;
}

// Judges by the description alone, so a yes means that part A can be opened and read at its start,
// not that the slot will load.
bool SaveSlotHasData(uint32_t slot) { return std::strcmp(GetSaveSlotDescription(slot), kNoSaveData) != 0; }
