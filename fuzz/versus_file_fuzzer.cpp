// libFuzzer target: a versus file's bytes as the reader judges them (the size, then the code
// at bytes 48..127 through the decoder). A refused file leaves the card as it was; an accepted
// one is exactly 130 bytes and its code reads again to the same horse.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "race/runner_card.h"
#include "race_hall/versus_code.h"
#include "race_hall/versus_files.h"
#include "../tests/support/versus_rule_tables.h"

uint32_t GetRaceHorseStartCount(uint32_t) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseHallTestTablesOnce();
    RunnerCard card;
    card.SetHorseName("マエノウマ");
    const RunnerCard untouched = card;
    char code[kVersusCodeBufferSize] = {};
    const VersusFileCheck check = CheckVersusFileBytes(data, size, &card, code);
    if (check != kVersusFileReadable) {
        if (std::memcmp(&card, &untouched, sizeof card) != 0) std::abort();
        if (check == kVersusFileWrongSize && size == kVersusFileSize) std::abort();
        return 0;
    }
    if (size != kVersusFileSize) std::abort();
    if (std::memcmp(code, data + kVersusCommentBytes, kVersusCodeBytes) != 0) std::abort();
    RunnerCard again;
    if (!UnpackVersusCode(&again, code)) std::abort();
    if (std::strcmp(again.HorseName, card.HorseName) != 0 || again.Speed != card.Speed) std::abort();
    return 0;
}
