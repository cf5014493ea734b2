// Versus horse codes: the 80-byte text (40 two-byte symbols) a player hands on to bring a horse
// into a race of the race hall, made from a runner card and decoded into one with every field
// checked.
//
// Three layers: the card packed into a 30-byte block with a 9-bit checksum; the block scrambled
// by one of 16 permutation tables and an XOR with each byte's index; the scrambled bytes written
// as 40 symbols of a 66-symbol table. The tables come from FRLDATAX.FRL, a packed archive of
// three entries: 0 the 85 name characters (170 bytes), 1 the 66 symbols (132 bytes), 2 the 16
// permutation tables of 30 bytes (480 bytes).
//
// Block layout (byte: bits): 0..8: name character k (index into the name characters, 85 none),
// bit 7 checksum bit k; 9: bits 0-3 the permutation table, bits 4-7 the best distance code + 1
// (0 absent); 10: age, sex << 4, temperament << 6; 11: health, flexibility << 2, flexibility 2
// << 4, guts << 6; 12: temperament 2, surface << 2, origin mark << 4, guts 2 << 6; 13: speed,
// course quirk << 7; 14: stamina, player's horse << 7; 15: development, flag 0 << 7; 16:
// experience, flag 1 << 7; 17: condition - 55, build type << 6; 18: fatigue, flag 2 << 7; 19:
// quirks 1..3 in pairs, leg markings 0 and 1 in bits 6, 7; 20: reputation, leg 2 << 7; 21: build
// grade, leg 3 << 2, ailing << 3, face group << 4, gear on << 7; 22, 23: (body weight - 370) / 2
// and (base weight - 370) / 2, bit 7 of each one bit of the distance spread code (22 low, 23
// high); 24, 25: gear colours 1..3; 25 high .. 28 low: the silks word's bits 0..23; 28: coat
// group << 4; 29: trainer.
//
// The best distance and its spread ride in bits the block has free: the race preparation scores
// a runner by them, so a horse that came as a code must run the race it would have run at home.
// A code without them decodes to 2,000 m and 400 m.
#pragma once

#include <cstdint>

struct RunnerCard;

inline constexpr const char* kVersusTableFileName = "FRLDATAX.FRL";
inline constexpr uint32_t kVersusNameCharCount = 85;
inline constexpr uint32_t kVersusSymbolCount = 66;
inline constexpr uint32_t kVersusPermutationCount = 16;
inline constexpr uint32_t kVersusBlockSize = 30;
// The position every permutation keeps: the decoder reads the table number from it.
inline constexpr uint32_t kVersusTablePosition = 9;
inline constexpr uint32_t kVersusCodeCharacters = 40;
inline constexpr uint32_t kVersusCodeBytes = 2 * kVersusCodeCharacters;
inline constexpr uint32_t kVersusCodeBufferSize = kVersusCodeBytes + 1;
inline constexpr uint32_t kVersusNameCharacters = 9;
// The index that stands for no character.
inline constexpr uint8_t kVersusNoCharacter = 85;

// The three tables, as the archive holds them: two-byte characters high byte first.
struct VersusCodeTables {
    uint8_t nameChars[2 * kVersusNameCharCount];
    uint8_t symbols[2 * kVersusSymbolCount];
    uint8_t permutations[kVersusPermutationCount * kVersusBlockSize];
};
inline constexpr uint32_t kVersusTableEntrySizes[3] = {2 * kVersusNameCharCount, 2 * kVersusSymbolCount,
                                                       kVersusPermutationCount * kVersusBlockSize};

// ---- The tables' rules (shared with the tool that writes them) -------------------------------

// A character a name or a symbol may be: full-width katakana, ー or a full-width digit.
bool IsVersusCharacter(uint16_t sjis);
// Characters too easily taken for one another when a code is read and typed (a small kana and
// its full size, kana of one sound, look-alikes): at most one of each group may be a symbol.
// Groups end with 0.
inline constexpr uint32_t kVersusConfusableGroups = 15;
extern const uint16_t kVersusConfusable[kVersusConfusableGroups][4];
// The group of a character, or -1.
int VersusConfusableGroup(uint16_t sjis);
// Null when the tables keep the rules (distinct characters of the allowed kind, no two symbols
// of one group, permutations of 0..29 that keep position 9); else what is wrong.
const char* CheckVersusCodeTables(const VersusCodeTables& tables);

// ---- Loading -------------------------------------------------------------------------------------

// Reads FRLDATAX.FRL into the tables the codes use and returns 1. A missing file, an entry of
// another size or tables that break the rules end the program through FatalFileOpenError.
int LoadVersusCodeTables();
// Tests: the tables the codes use from now on.
void UseVersusCodeTables(const VersusCodeTables& tables);
const VersusCodeTables& CurrentVersusCodeTables();

// ---- The layers ---------------------------------------------------------------------------------

// The name into nine indexes (85 for none): the first nine characters; one outside the table
// and all after it are lost.
void EncodeVersusName(uint8_t out[kVersusNameCharacters], const char* name);
// The name of the block's first nine bytes, up to the first index of 85 or more, in a shared
// 29-byte buffer.
const char* DecodeVersusName(const uint8_t* block);
// 1 when a code carries the name as it is: not empty, and each of its first nine characters one
// of the name characters (the dialogs take kana such as ヱ that the table has no room for). Else
// 0, with the first character it cannot carry (its bytes and a NUL) in `misfit` when given.
int IsVersusNameCarried(const char* name, char misfit[3] = nullptr);
void SetVersusChecksum(uint8_t* block);
int CheckVersusChecksum(const uint8_t* block);
// The block scrambled and written as 80 symbol bytes and a NUL.
void EncodeVersusCode(const uint8_t* block, char* out);
// The block of a code; 0 when a character pair is not a symbol.
int DecodeVersusCode(uint8_t* block, const char* code);

// ---- Cards --------------------------------------------------------------------------------------

// The card's code into an 81-byte buffer; draws one random number (the permutation table).
void PackVersusCode(const RunnerCard& card, char* out);
// The code of a horse of the world: seeded by the horse id, so the same horse gives the same
// code while its data is unchanged.
void GetHorseVersusCode(uint32_t horse, char* out);
// 1 when the code is valid: the card then holds the decoded horse with no starts. 0 for a pair
// that is not a symbol, a wrong checksum, an empty name or a field out of range: the card is
// then untouched.
int UnpackVersusCode(RunnerCard* card, const char* code);
// 1 when UnpackVersusCode would read the code (the code dialog's check).
int IsVersusCodeValid(const char* code);
