// The six organisations, each represented by a person and holding a relation with the player
// (PersonIds 962..967), and the three special persons of the player's conversations (968..970),
// one of whom is the player's secretary. Their records come from the initial world and have no
// reset; an index beyond the table reads its none record (face 1023, the rest 0 and empty).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kOrganizationCount = 6;
inline constexpr uint32_t kOrganizationRecordSize = 40;
inline constexpr uint16_t kSpecialPersonCount = 3;
inline constexpr uint32_t kSpecialPersonRecordSize = 40;
inline constexpr uint32_t kPersonFaceNone = 1023;

// ---- OrganizationRecord (40 bytes) ----------------------------------------------------------------

inline constexpr Field kOrganizationFace = BitField(0, 4, 0, 10);
inline constexpr Field kOrganizationFemale = BitField(0, 4, 10, 1);
inline constexpr Field kOrganizationRelation = BitField(0, 4, 11, 7, 100);
inline constexpr RecordText kOrganizationFamilyName{4, 9};
inline constexpr RecordText kOrganizationGivenName{13, 9};
inline constexpr RecordText kOrganizationReading{22, 17};  // packed

inline constexpr FieldValue kOrganizationNoneValues[] = {{kOrganizationFace, kPersonFaceNone}};
inline constexpr TableLayout kOrganizationLayout{"organisations", kOrganizationCount, kOrganizationRecordSize,
                                                 kOrganizationNoneValues};
static_assert(kOrganizationLayout.ImageSize() == 280);
inline constexpr Field kOrganizationFields[] = {kOrganizationFace, kOrganizationFemale, kOrganizationRelation};
static_assert(AllFieldsFit(kOrganizationLayout, kOrganizationFields) && TextFits(kOrganizationLayout, kOrganizationReading));

// ---- SpecialPersonRecord (40 bytes) ---------------------------------------------------------------

inline constexpr Field kSpecialPersonFace = BitField(0, 4, 0, 10);
inline constexpr Field kSpecialPersonFemale = BitField(0, 4, 10, 1);
inline constexpr RecordText kSpecialPersonFamilyName{4, 9};
inline constexpr RecordText kSpecialPersonGivenName{13, 9};

inline constexpr FieldValue kSpecialPersonNoneValues[] = {{kSpecialPersonFace, kPersonFaceNone}};
inline constexpr TableLayout kSpecialPersonLayout{"special persons", kSpecialPersonCount, kSpecialPersonRecordSize,
                                                  kSpecialPersonNoneValues};
static_assert(kSpecialPersonLayout.ImageSize() == 160);
static_assert(FieldFits(kSpecialPersonLayout, kSpecialPersonFemale) && TextFits(kSpecialPersonLayout, kSpecialPersonGivenName));

extern MemoryBlock g_OrganizationMem;
extern WorldTable g_OrganizationTable;
extern MemoryBlock g_SpecialPersonMem;
extern WorldTable g_SpecialPersonTable;

void AllocOrganizationTable();
void FreeOrganizationTable();
void AllocSpecialPersonTable();
void FreeSpecialPersonTable();
// The images (280 and 160 bytes) from or into a caller's buffer.
void LoadOrganizationImage(const void* source);
void* SaveOrganizationImage(void* destination);
void LoadSpecialPersonImage(const void* source);
void* SaveSpecialPersonImage(void* destination);

// ---- Organisations ------------------------------------------------------------------------------

const char* GetOrganizationFamilyName(uint32_t k);
const char* GetOrganizationGivenName(uint32_t k);
const char* GetOrganizationPersonName(uint32_t k);
const char* GetOrganizationReadingField(uint32_t k);
uint32_t IsOrganizationFemale(uint32_t k);
uint32_t GetOrganizationFaceId(uint32_t k);
// Relation 0..100 with the player: the setter refuses above 100, the adder clamps at 100.
uint32_t GetOrganizationRelation(uint32_t k);
int SetOrganizationRelation(uint32_t k, uint32_t v);
uint32_t AddOrganizationRelation(uint32_t k, uint32_t amount);
bool HasOrganizationRelation(uint32_t k);
// The organisation's buying-preference record: 58 + k, 64 (none) for k above 5.
uint32_t OrganizationPrefIndex(uint32_t k);

// ---- Special persons ------------------------------------------------------------------------------

const char* GetSpecialPersonFamilyName(uint32_t k);
const char* GetSpecialPersonGivenName(uint32_t k);
const char* GetSpecialPersonFullName(uint32_t k);
uint32_t IsSpecialPersonFemale(uint32_t k);
uint32_t GetSpecialPersonFaceId(uint32_t k);
// While on (the new-game registration), special persons show their base faces.
void SetSpecialPersonFixedFace(int on);
int IsSpecialPersonFixedFace();
// The face shown now: the base face with the month's special faces (+ 15 in month 0 week 0,
// + 11 in month 6 week 0), else + 4 x season, and with the player's farm of scale 1 or 2 a
// variant that changes with the week.
uint32_t GetSpecialPersonSeasonFace(uint32_t k);
