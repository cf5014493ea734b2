// Owner buying preferences: one record of 34 small fields for each detailed owner (index = the
// OwnerId, 0..57) and for each organisation (58..63); 64 is the none record. A field is a level
// 0..2 (low, normal, high), a weight 0..5 or a flag 0..1; setters refuse a value above the
// field's maximum, getters of an index above 63 read 0. The player's record (56) follows the
// player's preference scores in the game state.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kOwnerPrefCount = 64;
inline constexpr uint32_t kOwnerPrefRecordSize = 12;
inline constexpr uint32_t kOwnerPrefFieldCount = 34;
inline constexpr uint32_t kFirstOrganizationPref = 58;

constexpr Field PrefLevel(uint16_t word, int shift) { return BitField(uint16_t(4 * word), 4, shift, 2, 2); }
constexpr Field PrefWeight(uint16_t word, int shift) { return BitField(uint16_t(4 * word), 4, shift, 3, 5); }
constexpr Field PrefFlag(uint16_t word, int shift) { return BitField(uint16_t(4 * word), 4, shift, 1); }

// Field n of the record, numbered as the message texts and the player's scores number them.
inline constexpr Field kOwnerPrefFields[kOwnerPrefFieldCount] = {
    PrefLevel(0, 0),   PrefLevel(0, 2),   PrefLevel(0, 4),   PrefLevel(0, 6),   PrefLevel(0, 8),
    PrefWeight(0, 10), PrefWeight(0, 13), PrefWeight(0, 16), PrefWeight(0, 19), PrefWeight(0, 22),
    PrefWeight(0, 25), PrefLevel(0, 28),  PrefLevel(0, 30),  PrefLevel(1, 0),   PrefLevel(1, 2),
    PrefLevel(1, 4),   PrefLevel(1, 6),   PrefLevel(1, 8),   PrefLevel(1, 10),  PrefLevel(1, 12),
    PrefLevel(1, 14),  PrefLevel(1, 16),  PrefLevel(1, 18),  PrefLevel(1, 20),  PrefFlag(1, 22),
    PrefLevel(1, 23),  PrefLevel(1, 25),  PrefFlag(1, 27),   PrefFlag(1, 28),   PrefFlag(1, 29),
    PrefLevel(1, 30),  PrefLevel(2, 0),   PrefLevel(2, 2),   PrefLevel(2, 4),
};
// The field a fresh record holds at 1; every other is 0.
inline constexpr uint32_t kOwnerPrefDefaultOnField = 28;

inline constexpr TableLayout kOwnerPrefLayout{"owner preferences", kOwnerPrefCount, kOwnerPrefRecordSize, {}};
static_assert(kOwnerPrefLayout.ImageSize() == 780);
static_assert(AllFieldsFit(kOwnerPrefLayout, kOwnerPrefFields));

extern MemoryBlock g_OwnerPrefMem;
extern WorldTable g_OwnerPrefTable;

void AllocOwnerPrefTable();
void FreeOwnerPrefTable();
// The 780-byte image from or into a caller's buffer.
void LoadOwnerPrefImage(const void* source);
void* SaveOwnerPrefImage(void* destination);

// Field n (0..33) by number; 0 for another n.
uint32_t GetOwnerPrefField(uint32_t index, uint32_t n);
int SetOwnerPrefField(uint32_t index, uint32_t n, uint32_t v);

uint32_t GetOwnerPrefFoalSale(uint32_t index);            // 0
uint32_t GetOwnerPrefTrainingSale(uint32_t index);        // 1
uint32_t GetOwnerPrefBroodmareSale(uint32_t index);       // 2
uint32_t GetOwnerPrefWeight3(uint32_t index);             // 3
uint32_t GetOwnerPrefWeight4(uint32_t index);             // 4
uint32_t GetOwnerPrefSpeedWeight(uint32_t index);         // 5
uint32_t GetOwnerPrefStaminaType(uint32_t index);         // 6
uint32_t GetOwnerPrefHealthFlexWeight(uint32_t index);    // 7
uint32_t GetOwnerPrefGutsTemperWeight(uint32_t index);    // 8
uint32_t GetOwnerPrefPedigreeWeight(uint32_t index);      // 9
uint32_t GetOwnerPrefValueWeight(uint32_t index);         // 10
uint32_t GetOwnerPrefDamQualityWeight(uint32_t index);    // 11
uint32_t GetOwnerPrefDamSpeedWeight(uint32_t index);      // 12
uint32_t GetOwnerPrefDamStaminaType(uint32_t index);      // 13
uint32_t GetOwnerPrefDamLineWeight(uint32_t index);       // 14
uint32_t GetOwnerPrefSireFeeWeight(uint32_t index);       // 15
uint32_t GetOwnerPrefSireSpeedWeight(uint32_t index);     // 16
uint32_t GetOwnerPrefSireStaminaType(uint32_t index);     // 17
uint32_t GetOwnerPrefSireLineWeight(uint32_t index);      // 18
uint32_t GetOwnerPrefInbreeding(uint32_t index);          // 19
uint32_t GetOwnerPrefNick(uint32_t index);                // 20
uint32_t GetOwnerPrefLineVariety(uint32_t index);         // 21
uint32_t GetOwnerPrefRareLine(uint32_t index);            // 22
uint32_t GetOwnerPrefField23(uint32_t index);             // 23
uint32_t GetOwnerPrefField24(uint32_t index);             // 24
uint32_t GetOwnerPrefTrainerWeight(uint32_t index);       // 25
uint32_t GetOwnerPrefTalkField(uint32_t index);           // 26
uint32_t GetOwnerPrefTrainerSpread(uint32_t index);       // 27
uint32_t GetOwnerPrefField28(uint32_t index);             // 28
uint32_t GetOwnerPrefOverseasStallion(uint32_t index);    // 29
uint32_t GetOwnerPrefValueLevel(uint32_t index);          // 30
uint32_t GetOwnerPrefWeanlingDeals(uint32_t index);       // 31
uint32_t GetOwnerPrefTwoYearOldDeals(uint32_t index);     // 32
uint32_t GetOwnerPrefOverseasRacing(uint32_t index);      // 33

int SetOwnerPrefFoalSale(uint32_t index, uint32_t v);
int SetOwnerPrefTrainingSale(uint32_t index, uint32_t v);
int SetOwnerPrefBroodmareSale(uint32_t index, uint32_t v);
int SetOwnerPrefWeight3(uint32_t index, uint32_t v);
int SetOwnerPrefWeight4(uint32_t index, uint32_t v);
int SetOwnerPrefSpeedWeight(uint32_t index, uint32_t v);
int SetOwnerPrefStaminaType(uint32_t index, uint32_t v);
int SetOwnerPrefHealthFlexWeight(uint32_t index, uint32_t v);
int SetOwnerPrefGutsTemperWeight(uint32_t index, uint32_t v);
int SetOwnerPrefPedigreeWeight(uint32_t index, uint32_t v);
int SetOwnerPrefValueWeight(uint32_t index, uint32_t v);
int SetOwnerPrefDamQualityWeight(uint32_t index, uint32_t v);
int SetOwnerPrefDamSpeedWeight(uint32_t index, uint32_t v);
int SetOwnerPrefDamStaminaType(uint32_t index, uint32_t v);
int SetOwnerPrefDamLineWeight(uint32_t index, uint32_t v);
int SetOwnerPrefSireFeeWeight(uint32_t index, uint32_t v);
int SetOwnerPrefSireSpeedWeight(uint32_t index, uint32_t v);
int SetOwnerPrefSireStaminaType(uint32_t index, uint32_t v);
int SetOwnerPrefSireLineWeight(uint32_t index, uint32_t v);
int SetOwnerPrefInbreeding(uint32_t index, uint32_t v);
int SetOwnerPrefNick(uint32_t index, uint32_t v);
int SetOwnerPrefLineVariety(uint32_t index, uint32_t v);
int SetOwnerPrefRareLine(uint32_t index, uint32_t v);
int SetOwnerPrefField23(uint32_t index, uint32_t v);
int SetOwnerPrefField24(uint32_t index, uint32_t v);
int SetOwnerPrefTrainerWeight(uint32_t index, uint32_t v);
int SetOwnerPrefTalkField(uint32_t index, uint32_t v);
int SetOwnerPrefTrainerSpread(uint32_t index, uint32_t v);
int SetOwnerPrefField28(uint32_t index, uint32_t v);
int SetOwnerPrefOverseasStallion(uint32_t index, uint32_t v);
int SetOwnerPrefValueLevel(uint32_t index, uint32_t v);
int SetOwnerPrefWeanlingDeals(uint32_t index, uint32_t v);
int SetOwnerPrefTwoYearOldDeals(uint32_t index, uint32_t v);
int SetOwnerPrefOverseasRacing(uint32_t index, uint32_t v);

// Every field 0 but field 28 (1).
void ResetOwnerPref(uint32_t index);
// The record, the none record for an index above 63.
uint8_t* OwnerPrefRecord(uint32_t index);
// The record's three words to or from a 12-byte buffer.
void CopyOwnerPrefOut(uint32_t index, void* buffer);
void CopyOwnerPrefIn(uint32_t index, const void* buffer);
// CopyOwnerPrefIn for the owner-file slots 48..55 only.
void ImportOwnerPref(uint32_t index, const void* buffer);
// The record of owner-file slot b (48..55) over rival player a (40..47).
void TakeOverOwnerPref(uint32_t a, uint32_t b);
// Organisation k's record (58 + k) over the player's club (57).
void CopyOrganizationPrefToClub(uint32_t k);

// Stores in the player's record (owner 56) the level of field n (0..33) derived from the
// player's score in the game state: weights score / 17, flags score / 51, levels 0 up to 20,
// 1 up to 80 and 2 above.
void SetPlayerPrefField(uint32_t field);
