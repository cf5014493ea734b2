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

namespace {

// Tables that keep the game's rules: the name characters ー and ァ..ン, the symbols the first
// allowed characters (one of each confusable group), table k a rotation of the positions but 9.
VersusCodeTables FuzzTables()
{
    VersusCodeTables t{};
    uint32_t names = 0, symbols = 0;
    bool groupTaken[kVersusConfusableGroups] = {};
    uint16_t order[98];
    uint32_t n = 0;
    order[n++] = 0x815B;
    for (uint16_t c = 0x8340; c <= 0x8396; ++c) order[n++] = c;
    for (uint16_t c = 0x824F; c <= 0x8258; ++c) order[n++] = c;
    for (uint32_t i = 0; i < n; ++i) {
        const uint16_t c = order[i];
        if (!IsVersusCharacter(c)) continue;
        if (names < kVersusNameCharCount) t.nameChars[2 * names] = uint8_t(c >> 8), t.nameChars[2 * names++ + 1] = uint8_t(c);
        const int g = VersusConfusableGroup(c);
        if (g >= 0 && groupTaken[g]) continue;
        if (g >= 0) groupTaken[g] = true;
        if (symbols < kVersusSymbolCount) t.symbols[2 * symbols] = uint8_t(c >> 8), t.symbols[2 * symbols++ + 1] = uint8_t(c);
    }
    for (uint32_t k = 0; k < kVersusPermutationCount; ++k)
        for (uint32_t i = 0; i < kVersusBlockSize; ++i) {
            uint32_t to = i;
            if (i != kVersusTablePosition) {
                const uint32_t r = i < kVersusTablePosition ? i : i - 1;
                const uint32_t moved = (r + k + 1) % (kVersusBlockSize - 1);
                to = moved < kVersusTablePosition ? moved : moved + 1;
            }
            t.permutations[k * kVersusBlockSize + i] = uint8_t(to);
        }
    if (CheckVersusCodeTables(t)) std::abort();
    return t;
}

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
    static const bool ready = (UseVersusCodeTables(FuzzTables()), true);
    (void)ready;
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
