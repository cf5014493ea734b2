// libFuzzer target: the versus-code decoder. The first byte chooses the way in: odd, the next 30
// bytes are a block made into a code with its checksum repaired, so that the field checks behind
// the checksum are reached; even, the rest is a typed code of any bytes. A refused code must
// leave the card as it was; an accepted one must pack again into a code of the same horse.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "database/race_history.h"
#include "framework/random.h"
#include "race/runner_card.h"
#include "race_hall/versus_code.h"
// The tests' rule-keeping tables (plain C++, no test framework).
#include "../tests/support/versus_rule_tables.h"

namespace {

// What a code carries of a card, as the code of one fixed table.
void CarriedOf(const RunnerCard& card, char* out)
{
    RandomSeed(1);
    PackVersusCode(card, out);
}

}  // namespace

// The card's fill from the horse tables, which decoding never calls, reads the race history
// only for this; the history's own file clashes with the save-part stand-ins.
uint32_t GetRaceHorseStartCount(uint32_t) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseHallTestTablesOnce();
    if (size == 0) return 0;
    char code[kVersusCodeBufferSize] = {};
    if (data[0] & 1) {
        uint8_t block[kVersusBlockSize] = {};
        std::memcpy(block, data + 1, size - 1 < kVersusBlockSize ? size - 1 : kVersusBlockSize);
        SetVersusChecksum(block);
        EncodeVersusCode(block, code);
    } else {
        std::memcpy(code, data + 1, size - 1 < kVersusCodeBytes ? size - 1 : kVersusCodeBytes);
    }
    RunnerCard card;
    card.SetHorseName("マエノウマ");
    char before[kVersusCodeBufferSize], after[kVersusCodeBufferSize];
    CarriedOf(card, before);
    if (!UnpackVersusCode(&card, code)) {
        CarriedOf(card, after);
        if (std::strcmp(before, after) != 0) std::abort();
        return 0;
    }
    char again[kVersusCodeBufferSize];
    PackVersusCode(card, again);
    RunnerCard back;
    if (!UnpackVersusCode(&back, again)) std::abort();
    CarriedOf(card, before);
    CarriedOf(back, after);
    if (std::strcmp(before, after) != 0) std::abort();
    return 0;
}
