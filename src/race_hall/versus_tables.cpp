// The rules of the versus-code tables, shared by the game's loader and the tool that writes them.
#include <cstring>

#include "race_hall/versus_code.h"

const uint16_t kVersusConfusable[kVersusConfusableGroups][4] = {
    {0x8341, 0x8340, 0},          // ア ァ
    {0x8343, 0x8342, 0x8390, 0},  // イ ィ ヰ
    {0x8345, 0x8344, 0},          // ウ ゥ
    {0x8347, 0x8346, 0x8391, 0},  // エ ェ ヱ
    {0x8349, 0x8348, 0x8392, 0},  // オ ォ ヲ
    {0x8356, 0x8363, 0x8362, 0},  // シ ツ ッ
    {0x8384, 0x8383, 0},          // ヤ ャ
    {0x8386, 0x8385, 0},          // ユ ュ
    {0x8388, 0x8387, 0},          // ヨ ョ
    {0x838F, 0x838E, 0},          // ワ ヮ
    {0x834A, 0x8395, 0},          // カ ヵ
    {0x8350, 0x8396, 0},          // ケ ヶ
    {0x8357, 0x8361, 0},          // ジ ヂ
    {0x8359, 0x8364, 0},          // ズ ヅ
    {0x835C, 0x8393, 0},          // ソ ン
};

bool IsVersusCharacter(uint16_t c)
{
    return (c >= 0x8340 && c <= 0x8396 && c != 0x837F) || c == 0x815B || (c >= 0x824F && c <= 0x8258);
}

int VersusConfusableGroup(uint16_t c)
{
    for (uint32_t g = 0; g < kVersusConfusableGroups; ++g)
        for (uint32_t k = 0; k < 4 && kVersusConfusable[g][k]; ++k)
            if (kVersusConfusable[g][k] == c) return int(g);
    return -1;
}

namespace {

uint16_t CharAt(const uint8_t* table, uint32_t i) { return uint16_t(table[2 * i] << 8 | table[2 * i + 1]); }

// Null when the n characters are distinct and each may be in a code.
const char* CheckCharacters(const uint8_t* table, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        const uint16_t c = CharAt(table, i);
        if (!IsVersusCharacter(c)) return "a character that is not full-width katakana, ー or a digit";
        for (uint32_t j = 0; j < i; ++j)
            if (CharAt(table, j) == c) return "a character twice";
    }
    return nullptr;
}

}  // namespace

const char* CheckVersusCodeTables(const VersusCodeTables& t)
{
    if (const char* why = CheckCharacters(t.nameChars, kVersusNameCharCount)) return why;
    if (const char* why = CheckCharacters(t.symbols, kVersusSymbolCount)) return why;
    bool groupTaken[kVersusConfusableGroups] = {};
    for (uint32_t i = 0; i < kVersusSymbolCount; ++i) {
        const int g = VersusConfusableGroup(CharAt(t.symbols, i));
        if (g < 0) continue;
        if (groupTaken[g]) return "two symbols easily taken for one another";
        groupTaken[g] = true;
    }
    for (uint32_t k = 0; k < kVersusPermutationCount; ++k) {
        const uint8_t* p = t.permutations + k * kVersusBlockSize;
        bool seen[kVersusBlockSize] = {};
        for (uint32_t i = 0; i < kVersusBlockSize; ++i) {
            if (p[i] >= kVersusBlockSize || seen[p[i]]) return "a permutation table that is no permutation of 0..29";
            seen[p[i]] = true;
        }
        if (p[kVersusTablePosition] != kVersusTablePosition) return "a permutation table that moves position 9";
    }
    return nullptr;
}
