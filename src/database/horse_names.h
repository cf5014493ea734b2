// Horse names: the name dictionary read from FRLDATA3.FRL, the user-name pool, the program's
// one-byte name code and its conversion to and from Shift-JIS, the composition of a horse's
// name from its two words, the word flags and the 300 prepared names.
//
// A name is never stored as text: it is two NameIds, a first and a second part.
//   0..N-1          a word of the dictionary (N, its word count, is below 15000), in two forms:
//                   form 0 katakana, form 1 Latin letters;
//   15000..39999    a word of the user-name pool (slot = id - 15000), one form for both;
//   0xFFFF          none.
// The name code, one byte a character, NUL-terminated where it is shorter than its room:
//   1..63 katakana 0x8340..0x837E, 64..86 katakana 0x8380..0x8396, 87..96 digits ０..９,
//   97..122 A..Z, 123..148 a..z, 149 space, 150 ', 151 ., 253 -, 254 ー.
//
// This file reads nothing but its own blocks, so that the world generator links it alone: the
// blocks are filled and freed in horse_name_tables.cpp.
#pragma once

#include <cstdint>

#include "database/table.h"

inline constexpr uint16_t kNoNameId = 0xFFFF;
inline constexpr uint32_t kUserNameIdBase = 15000;
inline constexpr uint32_t kUserNameSlots = 25000;
inline constexpr uint32_t kUserNameSlotSize = 9;
inline constexpr uint32_t kMaxDictionaryWords = 14999;  // N is below 15000, where the pool's ids start
inline constexpr uint32_t kMaxNameFormCodes = 18;        // the longest form a dictionary may hold
inline constexpr uint32_t kPreparedPairCount = 300;
inline constexpr uint32_t kPreparedPairsPerBlock = 75;

// Buffers, their terminator included.
inline constexpr uint32_t kNameWordCodeSize = kMaxNameFormCodes + 1;   // one word's code
inline constexpr uint32_t kNameWordTextSize = 2 * kMaxNameFormCodes + 1;  // one word in Shift-JIS
inline constexpr uint32_t kComposedNameSize = 38;     // a composed name, code or text
inline constexpr uint32_t kPreparedPairTextSize = 29;

// Name-code values besides the letters and katakana.
inline constexpr uint8_t kNameCodeFirstDigit = 87;
inline constexpr uint8_t kNameCodeFirstCapital = 97;
inline constexpr uint8_t kNameCodeLastCapital = 122;
inline constexpr uint8_t kNameCodeSpace = 149;
inline constexpr uint8_t kNameCodeQuote = 150;
inline constexpr uint8_t kNameCodeStop = 151;
inline constexpr uint8_t kNameCodeHyphen = 253;
inline constexpr uint8_t kNameCodeLongVowel = 254;

// Word flags.
inline constexpr uint16_t kNameOriginMask = 0x0003;     // 0 Japan only, 2 France only, 1 and 3 all
inline constexpr uint16_t kNameNotForColts = 1 << 2;
inline constexpr uint16_t kNameNotForFillies = 1 << 3;
inline constexpr uint16_t kNameNotForCoat023 = 1 << 4;
inline constexpr uint16_t kNameNotForCoat6789 = 1 << 5;
inline constexpr uint16_t kNameNotForCoat145 = 1 << 6;
inline constexpr uint16_t kNameGrand = 1 << 7;         // only for horses with speed above 70
inline constexpr uint16_t kNameNeverAuto = 1 << 8;
inline constexpr uint16_t kNameNotFirst = 1 << 9;
inline constexpr uint16_t kNameNotSecond = 1 << 10;
inline constexpr uint16_t kNameFlagBits = 0x07FF;
// What the flag getters read for an id that names no word: every restriction, no class, not grand.
inline constexpr uint16_t kNoWordFlags = 0x077C;

// ---- FRLDATA3.FRL -------------------------------------------------------------------------------
//
// Read plainly: the word count N (16-bit); for each word the offsets of its two forms in the text
// block (two 32-bit); the text block of T bytes (every word's form 0 and form 1 in name code,
// without terminators; a form ends where the next one starts, the last at T); N 16-bit flag words;
// the 300 prepared pairs of two 16-bit NameIds. T = file size - 10N - 1202. Little-endian.

inline constexpr const char* kNameDictionaryFileName = "FRLDATA3.FRL";
inline constexpr uint32_t kNamePairBytes = kPreparedPairCount * 4;
// The largest file a dictionary within the limits can make.
inline constexpr uint32_t kMaxNameDictionaryFileSize =
    2 + kMaxDictionaryWords * (8 + 2 * kMaxNameFormCodes + 2) + kNamePairBytes;

// The dictionary the getters read: where its parts lie, the blocks of LoadNameDictionary in the
// game, any bytes of a file in the tools and tests.
struct NameDictionary {
    uint16_t count = 0;
    const uint8_t* index = nullptr;  // 2 x count offsets into the text
    const uint8_t* text = nullptr;
    uint32_t textSize = 0;
    const uint8_t* flags = nullptr;  // count words
    const uint8_t* pairs = nullptr;  // 300 x 2 ids
};

// The file's parts in `dictionary`, and null; or, for a file the program cannot use, why not (a
// word count of 0 or above 14,999, a file shorter than its parts, offsets that do not ascend
// within the text block, a form longer than 18 codes), and `dictionary` untouched.
const char* ReadNameDictionaryFile(const uint8_t* file, uint32_t size, NameDictionary* dictionary);

// The dictionary that the getters read. LoadNameDictionary sets it to its blocks; tools and
// tests set their own (an empty one gives no words).
void UseNameDictionary(const NameDictionary& dictionary);
const NameDictionary& CurrentNameDictionary();

extern MemoryBlock g_NameIndexMem;  // N x 8 bytes, then the text block's size
extern MemoryBlock g_NameTextMem;
extern MemoryBlock g_NameFlagMem;
extern MemoryBlock g_NamePairMem;

// Start-up's step 16: reads FRLDATA3.FRL into the four blocks. A missing file, or one that
// ReadNameDictionaryFile refuses, ends the program through FatalFileOpenError; a block that
// cannot be had, through FatalOutOfMemory.
void LoadNameDictionary();
void FreeNameDictionary();

// ---- The user-name pool -----------------------------------------------------------------------

extern MemoryBlock g_UserNamePoolMem;
extern TableBlock g_UserNamePool;

void AllocUserNamePool();
void FreeUserNamePool();
// The pool's 225,000-byte image (part of the main save).
void LoadUserNamePoolImage(const void* source);
void* SaveUserNamePoolImage(void* destination);
void ClearUserNamePool();

// Stores the text's code (at most 9 bytes) in the first empty slot: 15000 + slot, or 0xFFFF when
// the pool is full or the text has no character of the name code (an empty slot reads as free).
uint16_t AddUserName(const char* text);
// The crown name k (0, 1) of the player (owner 56, slot k) or the player's club (57, slot 2 + k),
// only into an empty slot; 1 when stored.
int SetPlayerCrownNameWord(uint32_t owner, uint32_t k, const char* text);
void ClearUserNameSlot(uint32_t slot);

// ---- Ids and words ------------------------------------------------------------------------------

uint32_t GetDictionaryWordCount();
bool IsDictionaryNameId(uint32_t id);
bool IsUserNameId(uint32_t id);
bool IsValidNameId(uint32_t id);       // a dictionary or a pool word
bool IsValidOrNoNameId(uint32_t id);   // or 0xFFFF

// The word's code in form 0 or 1 into a buffer of kNameWordCodeSize bytes; the empty code for
// none, invalid ids and forms above 1. Returns its length.
uint32_t GetNameWordCode(uint32_t id, uint32_t form, uint8_t* code);
// The same in Shift-JIS into a buffer of kNameWordTextSize bytes.
void GetNameWordText(uint32_t id, char* text, uint32_t form);

// The flag word; pool words read word 0's, other ids kNoWordFlags.
uint16_t GetNameWordFlags(uint32_t id);
uint32_t GetNameWordOriginClass(uint32_t id);
bool IsNameWordNotForColts(uint32_t id);
bool IsNameWordNotForFillies(uint32_t id);
bool IsNameWordNotForCoat023(uint32_t id);
bool IsNameWordNotForCoat6789(uint32_t id);
bool IsNameWordNotForCoat145(uint32_t id);
bool IsNameWordGrand(uint32_t id);
bool IsNameWordNeverAuto(uint32_t id);
bool IsNameWordNotFirst(uint32_t id);
bool IsNameWordNotSecond(uint32_t id);

// ---- The name code --------------------------------------------------------------------------------

// Shift-JIS into name code: characters outside the code, and a lead byte without its trail byte,
// are skipped. At most capacity - 1 codes and the terminator; returns the codes written.
uint32_t EncodeNameText(const char* text, uint8_t* code, uint32_t capacity);
// Name code into Shift-JIS, of at most maxCodes codes (the terminator ends it sooner): a code
// outside the table reads as ア. At most capacity - 1 bytes and the terminator, a character
// that does not fit left out with all after it; 1 when the whole code was written.
int DecodeNameCode(const uint8_t* code, uint32_t maxCodes, char* text, uint32_t capacity);
int DecodeNameText(const uint8_t* code, char* text, uint32_t capacity);
// The bytes of the code's Shift-JIS text.
uint32_t NameCodeTextLength(const uint8_t* code);
// The 16-bit sum of the code's bytes: what the duplicate-name index groups names by.
uint16_t NameCodeSum(const uint8_t* code);

// ---- Composed names -------------------------------------------------------------------------------

// The name of words a and b in form 0 or 1 into a buffer of kComposedNameSize bytes: a's code,
// then b's when b is a word, with a space between them when b starts with a capital and a does
// not end in ', . or -. 1 when it fitted; a name that does not is cut (dictionary and pool
// words always fit).
int ComposeNameCode(uint32_t a, uint32_t b, uint8_t* code, uint32_t form);
// The same in Shift-JIS, cut on a character boundary.
int ComposeNameText(uint32_t a, uint32_t b, char* text, uint32_t form);
// ComposeNameText into the next of five rotating buffers: what the tables' name getters return.
const char* GetComposedName(uint32_t a, uint32_t b, uint32_t form);

// Pair k (below 300) into ids, and 1; else both none and 0. Pairs 0..74 are for domestic colts,
// 75..149 domestic fillies, 150..224 foreign colts, 225..299 foreign fillies.
int GetPreparedPair(uint32_t k, uint16_t ids[2]);
// Pair k's ids and its form-0 name in the next of five rotating 29-byte buffers.
const char* GetPreparedPairText(uint32_t k, uint16_t ids[2]);
