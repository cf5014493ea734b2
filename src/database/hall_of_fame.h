// The hall of fame: up to 30 of the player's retired race horses as self-contained snapshots
// (names, breeder, jockey and trainer, the inherited ability bits, markings, career figures, a
// title, a medal and the whole race career), so that a record stays valid after the horse and
// everything it names have left the world. Slots 0..29 and record 30, the none record on which
// every other slot lands: it reads as empty and no write reaches it.
//
// HallOfFameRecord (7,612 bytes, little-endian):
//   0    word: 0-7 title (130 none), 8-15 G1 wins, 16-19 coat, 20-22 breeder's suffix kind,
//        23-25 medal, 26 in use, 27 crown, 28-31 age at induction
//   4    total earnings          8  main jockey id          10  game year at induction
//   12   wins, seconds, thirds, other places (a byte each)
//   16   sire's name, 31 dam's name, 46 sire line's name: 15 bytes of name code each
//   61   breeder farm's name, 78 main jockey's full name: 17 bytes of Shift-JIS each
//   96   word of 2-bit copies   100  word of ability bits and markings
//   104  head variant, face marking, leg markings       106  trainer id
//   108  the horse's name, 10 bytes of name code
//   120  312 career entries of 24 bytes: word 0-6 year mod 100, 7-11 popularity, 15 in use;
//        race code; time offset (255 none); jockey's full name (17); place (bits 0-4)
#pragma once

#include <cstdint>

#include "database/table.h"

inline constexpr uint16_t kHallOfFameCount = 30;
inline constexpr uint16_t kHallOfFameNone = kHallOfFameCount;
inline constexpr uint32_t kHallOfFameRecordSize = 7612;
inline constexpr TableLayout kHallOfFameLayout{"hall of fame", kHallOfFameCount, kHallOfFameRecordSize, {}};
static_assert(kHallOfFameLayout.ImageSize() == 235'972);
inline constexpr uint32_t kHallOfFameNoTitle = 130;
inline constexpr uint32_t kHallOfFameFirstTitleMessage = 51000;
inline constexpr uint32_t kHallOfFameCareerEntries = 312;
inline constexpr uint32_t kHallOfFameCareerEntrySize = 24;
inline constexpr uint32_t kHallOfFameCareerOffset = 120;
inline constexpr uint32_t kHallOfFameMedals = 5;

// ---- The record's fields ----------------------------------------------------------------------------

enum class HallOfFameField : uint32_t {
    Title, G1Wins, CoatColour, FarmSuffixKind, Medal, InUse, Crown, Age,
    Earnings, Jockey, Year, Wins, Seconds, Thirds, Others,
    // The 2-bit copies of the word at 96, in bit order.
    GrowthType, GrowthTrait, Temperament, Health2, Health, Flexibility, Flexibility2, Guts, Guts2,
    Temperament2, SurfaceAptitude, SpreadCode, Quirk1, Quirk2, Quirk3, BuildType,
    // The word at 100.
    DistanceCode, BirthCountry, Sex, BodyLength, BodySize, HeritableFlag, SpecialFlag1, SpecialFlag2,
    InUseCopy, Speed, Stamina,
    HeadVariant, FaceMarking, LegMarkings, Trainer,
    Count
};

inline constexpr Field kHallOfFameFields[] = {
    BitField(0, 4, 0, 8, 130),  BitField(0, 4, 8, 8),  BitField(0, 4, 16, 4, 9), BitField(0, 4, 20, 3, 4),
    BitField(0, 4, 23, 3, 4),   BitField(0, 4, 26, 1), BitField(0, 4, 27, 1),    BitField(0, 4, 28, 4, 8),
    WordField(4, 4),            WordField(8, 2),       WordField(10, 2, 9999),   WordField(12, 1),
    WordField(13, 1),           WordField(14, 1),      WordField(15, 1),
    BitField(96, 4, 0, 2),      BitField(96, 4, 2, 2), BitField(96, 4, 4, 2),    BitField(96, 4, 6, 2),
    BitField(96, 4, 8, 2),      BitField(96, 4, 10, 2), BitField(96, 4, 12, 2),  BitField(96, 4, 14, 2),
    BitField(96, 4, 16, 2),     BitField(96, 4, 18, 2), BitField(96, 4, 20, 2),  BitField(96, 4, 22, 2),
    BitField(96, 4, 24, 2),     BitField(96, 4, 26, 2), BitField(96, 4, 28, 2),  BitField(96, 4, 30, 2),
    BitField(100, 4, 0, 4),     BitField(100, 4, 4, 4), BitField(100, 4, 8, 2),  BitField(100, 4, 10, 2),
    BitField(100, 4, 12, 2),    BitField(100, 4, 14, 1), BitField(100, 4, 15, 1), BitField(100, 4, 16, 1),
    BitField(100, 4, 17, 1),    BitField(100, 4, 18, 7, 100), BitField(100, 4, 25, 7, 100),
    BitField(104, 2, 0, 7, 14), BitField(104, 2, 7, 5, 20), BitField(104, 2, 12, 4), WordField(106, 2),
};
static_assert(std::size(kHallOfFameFields) == size_t(HallOfFameField::Count));
static_assert(AllFieldsFit(kHallOfFameLayout, kHallOfFameFields));

inline constexpr uint32_t kHallOfFameSireNameOffset = 16;
inline constexpr uint32_t kHallOfFameDamNameOffset = 31;
inline constexpr uint32_t kHallOfFameSireLineNameOffset = 46;
inline constexpr uint32_t kHallOfFamePedigreeNameSize = 15;
inline constexpr RecordText kHallOfFameFarmName{61, 17};
inline constexpr RecordText kHallOfFameJockeyName{78, 17};
inline constexpr uint32_t kHallOfFameHorseNameOffset = 108;
inline constexpr uint32_t kHallOfFameHorseNameSize = 10;

extern MemoryBlock g_HallOfFameMem;
extern WorldTable g_HallOfFameTable;

// ---- The table ------------------------------------------------------------------------------------------

void AllocHallOfFame();
void FreeHallOfFame();
// The whole 235,972-byte image from or into a caller's buffer (save part I).
void LoadHallOfFameImage(const void* source);
void* SaveHallOfFameImage(void* destination);
// A new game: every record zeroed, the none record too.
void ClearHallOfFame();

// Slot 0..29, record 30 for any other.
uint8_t* GetHallOfFameRecord(uint32_t slot);
uint32_t ValidHallOfFameSlot(uint32_t n);  // n for 0..29, else 30
// The 7,612 bytes of a slot out (record 30 for an invalid slot) and in (slots 0..29 only; the
// none record is never written).
void CopyHallOfFameSlotOut(void* destination, uint32_t slot);
void CopyHallOfFameSlotIn(const void* source, uint32_t slot);
void StoreHallOfFameSlot(const void* source, uint32_t slot);
void ClearHallOfFameSlot(uint32_t slot);

// Bit 26 of word 0; the setter also writes the copy at bit 17 of the word at 100.
int IsHallOfFameSlotUsed(uint32_t slot);
void SetHallOfFameSlotUsed(uint32_t slot, uint32_t flag);
uint32_t CountHallOfFameSlots();

// Every field by its descriptor: a getter of an invalid slot reads record 30; a setter refuses an
// invalid slot and a value above the field's maximum (0).
uint32_t GetHallOfFameField(uint32_t slot, HallOfFameField field);
int SetHallOfFameField(uint32_t slot, HallOfFameField field, uint32_t v);

// ---- The snapshot -----------------------------------------------------------------------------------------

// The race horse into the slot: its name, every copied field, its sire's, dam's and sire line's
// names, its breeder farm's name and suffix kind, its jockey (ids below 400) and trainer, its
// G1 wins and earnings; the slot marked used; the year (refused from 10000) and the age (refused
// above 8). Nothing for an invalid slot or a horse id above 9999.
void StoreHallOfFameHorse(uint32_t slot, uint32_t horse);

// The stored names decoded, each into a 30-byte buffer of its own.
const char* GetHallOfFameHorseName(uint32_t slot);
const char* GetHallOfFameSireName(uint32_t slot);
const char* GetHallOfFameDamName(uint32_t slot);
const char* GetHallOfFameSireLineName(uint32_t slot);
// The stored texts within their 17 bytes, terminated (a buffer each).
const char* GetHallOfFameFarmName(uint32_t slot);
const char* GetHallOfFameJockeyName(uint32_t slot);
// Name texts into the name code (15 bytes for pedigree names, 10 for the horse's own); texts
// that do not fit are cut at a whole code.
void SetHallOfFameHorseName(uint32_t slot, const char* text);
void SetHallOfFameSireName(uint32_t slot, const char* text);
void SetHallOfFameDamName(uint32_t slot, const char* text);
void SetHallOfFameSireLineCode(uint32_t slot, const uint8_t* code);  // 15 bytes as the line stores them
int SetHallOfFameFarmName(uint32_t slot, const char* text);    // at most 16 bytes
int SetHallOfFameJockeyName(uint32_t slot, const char* text);  // at most 16 bytes

// Titles 0..129 are messages 51000 + n; 130 and above are none.
uint32_t GetHallOfFameTitleIndex(uint32_t slot);
int SetHallOfFameTitleIndex(uint32_t slot, uint32_t title);
int HasHallOfFameTitle(uint32_t slot);
// The title's text in a 29-byte buffer, or "失われし者" without a title.
const char* GetHallOfFameTitle(uint32_t slot);

// Medals 0..4: "金", "銀", "銅", "青銅", "真鍮"; any other index the empty text.
uint32_t GetHallOfFameMedal(uint32_t slot);
int SetHallOfFameMedal(uint32_t slot, uint32_t medal);
const char* GetMedalName(uint32_t index);

uint32_t GetHallOfFameG1Wins(uint32_t slot);
uint32_t GetHallOfFameCoatColour(uint32_t slot);
uint32_t GetHallOfFameFarmSuffixKind(uint32_t slot);
uint32_t GetHallOfFameEarnings(uint32_t slot);
uint32_t GetHallOfFameWins(uint32_t slot);
uint32_t GetHallOfFameSeconds(uint32_t slot);
uint32_t GetHallOfFameThirds(uint32_t slot);
uint32_t GetHallOfFameOthers(uint32_t slot);
uint32_t GetHallOfFameStarts(uint32_t slot);  // the four place counts summed
uint32_t GetHallOfFameSex(uint32_t slot);
uint32_t GetHallOfFameBodyLength(uint32_t slot);
uint32_t GetHallOfFameBodySize(uint32_t slot);
uint32_t GetHallOfFameHeadVariant(uint32_t slot);
uint32_t GetHallOfFameFaceMarking(uint32_t slot);
uint32_t HasHallOfFameLegMarking(uint32_t slot, uint32_t leg);  // leg 0..3
uint32_t GetHallOfFameTrainer(uint32_t slot);
int IsHallOfFameCrown(uint32_t slot);
void SetHallOfFameCrown(uint32_t slot, uint32_t flag);  // slots 30 and above ignored

// ---- Career entries (slot, entry 0..311) ------------------------------------------------------------------

// One race: the year (game year - years ago + 100, mod 100), the race code, the popularity and
// place (0-based), the jockey's full name, the time offset of that place in the results archive
// and the in-use bit.
void StoreCareerEntry(uint32_t slot, uint32_t i, uint32_t place, uint32_t yearsAgo, uint16_t code, uint32_t jockey,
                      uint32_t popularity);
int IsCareerEntryUsed(uint32_t slot, uint32_t i);
uint32_t GetCareerYear(uint32_t slot, uint32_t i);        // mod 100
uint16_t GetCareerRaceCode(uint32_t slot, uint32_t i);
uint32_t GetCareerPopularity(uint32_t slot, uint32_t i);  // 1..18
uint32_t GetCareerPlace(uint32_t slot, uint32_t i);       // 1..18 (1..32 as stored)
uint32_t GetCareerTimeOffset(uint32_t slot, uint32_t i);  // 255 none
// Within its 17 bytes, terminated.
const char* GetCareerJockeyName(uint32_t slot, uint32_t i);
int SetCareerYear(uint32_t slot, uint32_t i, uint32_t year);
int SetCareerRaceCode(uint32_t slot, uint32_t i, uint16_t code);
int SetCareerPopularity(uint32_t slot, uint32_t i, uint32_t popularity);  // 0-based, 0..17
int SetCareerPlace(uint32_t slot, uint32_t i, uint32_t place);            // 0-based, 0..17
int SetCareerTimeOffset(uint32_t slot, uint32_t i, uint32_t offset);
int SetCareerJockeyName(uint32_t slot, uint32_t i, const char* text);
int SetCareerEntryUsed(uint32_t slot, uint32_t i, uint32_t flag);
