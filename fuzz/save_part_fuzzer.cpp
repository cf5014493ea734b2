// libFuzzer target: the reader of a save slot's part files, CheckSavePartFile and
// CopySavePartPayload. The first byte k picks the part (k % 9) and the form of the rest (k / 9 % 3):
//
//   0  a part file from its start: checked at the size it has, then padded with zeros to the
//      part's size, so that the size, the decoder and the checksum are tried;
//   1  the start of a payload, signature first, over the payload of an empty world;
//   2  a patch: a 24-bit offset into the empty world's payload, then the bytes written there.
//
// Forms 1 and 2 are encoded behind a description with a valid checksum, so that the part is
// refused exactly when its signature is not the part's; a part taken is copied into the tables,
// whose texts then read within their fields, and saves again as the payload it came from.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "database/chronology.h"
#include "database/farms.h"
#include "database/file_body.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/owners.h"
#include "database/rival_horses.h"
#include "database/save_slots.h"
#include "database/sire_line_tree.h"
#include "framework/random.h"

// The tables of the nine parts, as the start-up allocates them.
void AllocSavePartTables();

namespace {

using Bytes = std::vector<uint8_t>;

// A rule that does not hold ends the run, naming its line.
#define Require(holds) RequireAt((holds), __LINE__)
void RequireAt(bool holds, int line)
{
    if (holds) return;
    std::fprintf(stderr, "save_part_fuzzer: the rule of line %d does not hold\n", line);
    std::abort();
}

// The payload of each part as an empty world saves it.
const Bytes& EmptyPayload(uint32_t part)
{
    static std::vector<Bytes> payloads = [] {
        AllocSavePartTables();
        std::vector<Bytes> all(kSaveParts);
        RandomSeed(12345);
        for (uint32_t p = 0; p < kSaveParts; ++p) {
            all[p].resize(GetSavePartPayloadSize(int(p)));
            WriteSavePartPayload(int(p), all[p].data());
        }
        return all;
    }();
    return payloads[part];
}

void CheckTexts(uint32_t part)
{
    if (part == kSaveMainPart) {
        for (uint32_t id = 0; id <= kOwnerNone; ++id)
            Require(std::strlen(GetOwnerFamilyName(id)) <= 8 && std::strlen(GetOwnerGivenName(id)) <= 8);
        for (uint32_t id = 0; id <= kFarmNone; ++id) Require(std::strlen(GetFarmName(id)) <= 16);
    } else if (part == kSaveLinePart) {
        for (uint32_t i = 0; i <= kRivalHorseCount; ++i) Require(std::strlen(GetRivalHorseName(i)) < 30);
        for (uint32_t g = 0; g < kSireLineTreeGroups; ++g)
            for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
                for (uint32_t c = 0; c < kSireLineTreeColumns; ++c)
                    Require(std::strlen(GetSireLineTreeName(g, r, c)) < kSireLineTreeNameSize);
    } else if (part == kSaveHistoryPart) {
        for (uint32_t slot = 0; slot <= kHallOfFameCount; ++slot) {
            for (const char* name : {GetHallOfFameHorseName(slot), GetHallOfFameSireName(slot), GetHallOfFameDamName(slot),
                                     GetHallOfFameSireLineName(slot), GetHallOfFameTitle(slot)})
                Require(std::strlen(name) < 30);
            Require(std::strlen(GetHallOfFameFarmName(slot)) <= 17 && std::strlen(GetHallOfFameJockeyName(slot)) <= 17);
            for (uint32_t i = 0; i < kHallOfFameCareerEntries; ++i) Require(std::strlen(GetCareerJockeyName(slot, i)) <= 17);
        }
        Require(CountChronologyEntries() <= kChronologyEntries);
        for (uint32_t k = 0; k < kChronologyEntries; ++k) Require(std::strlen(GetChronologyEntryText(GetChronologyEntry(k))) <= 67);
        for (uint32_t owner = 0; owner < 48; ++owner) Require(std::strlen(GetOwnerSlotName(owner)) <= 17);
        Require(std::strlen(GetEarningsRecordName()) <= 19);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const uint32_t part = data[0] % kSaveParts, form = data[0] / kSaveParts % 3;
    const Bytes& empty = EmptyPayload(part);
    const size_t length = empty.size(), fileSize = length + kSavePartHeaderSize;
    ++data, --size;
    Bytes payload(length), file(fileSize, 0);
    if (form == 0) {
        Require(!CheckSavePartFile(part, data, size, payload.data()) || size == fileSize);
        std::memcpy(file.data(), data, std::min(size, fileSize));
    } else {
        Bytes written = empty;
        size_t at = 0;
        if (form == 2) {
            if (size < 3) return 0;
            at = (data[0] | data[1] << 8 | data[2] << 16) % length;
            data += 3, size -= 3;
        }
        std::memcpy(written.data() + at, data, std::min(size, length - at));
        std::memcpy(file.data(), "FUZZ", 4);
        RandomSeed(uint32_t(size));
        EncodeFileBody(written.data(), file.data() + kSaveDescriptionSize, uint32_t(length));
        uint8_t signature[kSaveSignatureSize];
        GetSaveSignature(part, signature);
        const bool isSigned = std::memcmp(written.data(), signature, kSaveSignatureSize) == 0;
        Require(CheckSavePartFile(part, file.data(), fileSize, payload.data()) == isSigned);
        if (isSigned) Require(payload == written);
    }
    if (!CheckSavePartFile(part, file.data(), fileSize, payload.data())) return 0;
    CopySavePartPayload(part, payload.data());
    CheckTexts(part);
    // Saved again, the part is the payload it came from (parts A and I store the random state
    // they find, which is the loaded one once it is seeded from it).
    RandomSeed(GetSavedRandomSeed());
    Bytes again(length);
    WriteSavePartPayload(int(part), again.data());
    Require(again == payload);
    return 0;
}
