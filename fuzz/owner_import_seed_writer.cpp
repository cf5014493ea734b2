// Writes the seeds of the owner-import fuzz target into the folder given: the slot byte and the
// body from its owner word on, of an owner as a game exports it and of one with every byte set.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/owners.h"
#include "seed_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, uint32_t at, uint32_t v, uint32_t width) { std::memcpy(b.data() + at - kOwnerFileOwnerWord + 1, &v, width); }
void PutText(Bytes& b, uint32_t at, const char* text) { std::memcpy(b.data() + at - kOwnerFileOwnerWord + 1, text, std::strlen(text)); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: owner_import_seed_writer DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    Bytes owner(1 + kOwnerFileSize - kOwnerFileOwnerWord, 0);
    owner[0] = 48 - 40;
    Put(owner, kOwnerFileOwnerWord, 1 | (1 << 1) | (3 << 3) | (2 << 5) | (1 << 7) | (1 << 8) | (1 << 13), 4);
    Put(owner, kOwnerFileManagerWord, 1 | (3 << 1) | (4 << 5) | (5 << 9) | (6 << 13) | (2 << 17), 4);
    Put(owner, kOwnerFileTrainers, 12, 2);
    Put(owner, kOwnerFileTrainers + 2, 63, 2);
    Put(owner, kOwnerFileSilks, 5 | (3 << 5) | (4u << 10) | (6u << 14), 4);
    for (uint32_t k = 0; k < 30; ++k) {
        const uint32_t at = kOwnerFileRivalHorses + 24 * k;
        Put(owner, at + 4, (1u << 17) | ((60 + k) << 18) | ((40 + k) << 25), 4);
        Put(owner, at + 10, k * 7, 2);
        Put(owner, at + 12, 0x00060402, 4);
    }
    Put(owner, kOwnerFilePrefs + 4, 1u << 28, 4);
    PutText(owner, kOwnerFileFamilyName, "佐藤");
    PutText(owner, kOwnerFileGivenName, "一郎");
    PutText(owner, kOwnerFileReading, "サトウイチロウ");
    PutText(owner, kOwnerFileCrownTexts, "ハヤテ");
    Bytes full(owner.size(), 0xFF);
    full[0] = 55 - 40;
    if (!WriteSeedFile(dir + "/owner.bin", owner) || !WriteSeedFile(dir + "/full.bin", full)) {
        std::fprintf(stderr, "owner_import_seed_writer: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
