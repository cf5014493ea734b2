// Versus-code tables that keep the game's rules, small and fixed, for the tests and the decoder's
// fuzz target (so that their goldens do not move with the world's tables). Free of the test
// framework: the fuzz target includes it too.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "race_hall/versus_code.h"

// Tables of the tests: the name characters ー and the katakana ァ..ン, the symbols the first
// allowed characters in the order ー, katakana, digits (one of each confusable group), table k
// moving every position but 9 on by k + 1.
inline VersusCodeTables HallTestTables()
{
    VersusCodeTables t{};
    uint32_t names = 0, symbols = 0;
    bool groupTaken[kVersusConfusableGroups] = {};
    auto put = [](uint8_t* table, uint32_t i, uint16_t c) {
        table[2 * i] = uint8_t(c >> 8);
        table[2 * i + 1] = uint8_t(c);
    };
    std::vector<uint16_t> order = {0x815B};
    for (uint16_t c = 0x8340; c <= 0x8396; ++c) order.push_back(c);
    for (uint16_t c = 0x824F; c <= 0x8258; ++c) order.push_back(c);
    for (uint16_t c : order) {
        if (!IsVersusCharacter(uint16_t(c))) continue;
        if (names < kVersusNameCharCount) put(t.nameChars, names++, uint16_t(c));
        const int g = VersusConfusableGroup(uint16_t(c));
        if (g >= 0 && groupTaken[g]) continue;
        if (g >= 0) groupTaken[g] = true;
        if (symbols < kVersusSymbolCount) put(t.symbols, symbols++, uint16_t(c));
    }
    for (uint32_t k = 0; k < kVersusPermutationCount; ++k)
        for (uint32_t i = 0; i < kVersusBlockSize; ++i) {
            uint32_t to = i;
            if (i != kVersusTablePosition) {
                // The 29 positions other than 9 in a ring.
                const uint32_t r = i < kVersusTablePosition ? i : i - 1;
                const uint32_t moved = (r + k + 1) % (kVersusBlockSize - 1);
                to = moved < kVersusTablePosition ? moved : moved + 1;
            }
            t.permutations[k * kVersusBlockSize + i] = uint8_t(to);
        }
    return t;
}

// The tests' tables checked and put in use, once in a process (the fuzz targets' set-up): a
// table the checker refuses ends the process, since every input would then be misread.
inline void UseHallTestTablesOnce()
{
    static const bool ready = [] {
        const VersusCodeTables t = HallTestTables();
        if (CheckVersusCodeTables(t)) std::abort();
        UseVersusCodeTables(t);
        return true;
    }();
    (void)ready;
}
