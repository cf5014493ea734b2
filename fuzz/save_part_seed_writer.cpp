// Writes the seeds of the save-part fuzz target into the folder given: the start of a main part's
// payload, patches over the hall of fame, the chronology and the rival horses with texts that
// fill their fields, a history part's bare signature, and the start of a part file.
#include <cstdio>
#include <string>
#include <vector>

#include "database/hall_of_fame.h"
#include "database/save_slots.h"
#include "database/sire_line_tree.h"
#include "seed_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The first byte of an input: the part and the form (0 file, 1 payload start, 2 patch).
uint8_t Kind(uint32_t part, uint32_t form) { return uint8_t(form * kSaveParts + part); }

Bytes Patch(uint32_t part, uint32_t offset, uint8_t fill, size_t n)
{
    Bytes b = {Kind(part, 2), uint8_t(offset), uint8_t(offset >> 8), uint8_t(offset >> 16)};
    b.insert(b.end(), n, fill);
    return b;
}

Bytes Signature(uint32_t part, uint32_t form)
{
    // "FRL SAVEDATA", the part letter, a zero byte.
    Bytes b = {Kind(part, form)};
    for (const char* c = "FRL SAVEDATA"; *c; ++c) b.push_back(uint8_t(*c));
    b.push_back(uint8_t('A' + part));
    b.push_back(0);
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_part_seed_writer DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    Bytes main = Signature(kSaveMainPart, 1);
    main.insert(main.end(), 64, 0x5A);
    Bytes file(1 + kSaveDescriptionSize + 64, 0x20);
    file[0] = Kind(1, 0);
    const uint32_t chronology = kSaveSignatureSize + kHallOfFameLayout.ImageSize();
    const uint32_t rivals = kSaveSignatureSize + kSireLineTreeLayout.ImageSize();
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"main.bin", main},
        {"fame.bin", Patch(kSaveHistoryPart, kSaveSignatureSize, 0xFF, 512)},
        {"chronology.bin", Patch(kSaveHistoryPart, chronology, 'A', 1024)},
        {"rivals.bin", Patch(kSaveLinePart, rivals, 'B', 256)},
        {"history.bin", Signature(kSaveHistoryPart, 1)},
        {"file.bin", file},
    };
    for (const auto& s : seeds)
        if (!WriteSeedFile(dir + "/" + s.name, s.bytes)) {
            std::fprintf(stderr, "save_part_seed_writer: cannot write into %s\n", dir.c_str());
            return 1;
        }
    return 0;
}
