// Farms: the 98 breeding farms and stallion stations, behind one set of accessors keyed by FarmId
// (0..97, 98 none). Ids 0..47 have detailed records with a rating, a scale, facility levels, a
// scenery layout and eleven map spots; 48..97 short records (record = id - 48):
//
//   0..24, 48..95  farms of Hokkaido (locations 0..6)     25..32  the rival players' farms
//   33..40         the owner files' farms                 41      the player's farm
//   42..44         American farms, 45..47 British, Irish and French ones; 96 Hong Kong, 97 Australia
//
// A farm is a stallion station when its name's suffix kind is 3 or 4, and free when its name is
// empty or it has no manager. A short farm's getter of a detailed-only field gives that field's
// value in the table of accessors (the map spots read kind 13, variant 8) and its setter does
// nothing; an id above 97 reads the none records (manager 102, the rest 0 and empty).
#pragma once

#include "database/farm_managers.h"
#include "database/table.h"

inline constexpr uint16_t kFarmCount = 48;
inline constexpr uint32_t kFarmRecordSize = 72;
inline constexpr uint16_t kFarmSubCount = 50;
inline constexpr uint32_t kFarmSubRecordSize = 32;
inline constexpr uint16_t kFarmNone = 98;
inline constexpr uint32_t kFirstShortFarm = kFarmCount;
inline constexpr uint32_t kPlayerFarm = 41;
inline constexpr uint32_t kFirstRivalOwnerFarm = 25;   // 25..32
inline constexpr uint32_t kFirstOwnerFileFarm = 33;    // 33..40
inline constexpr uint32_t kFarmBlock = 8;
inline constexpr uint32_t kFarmSpots = 11;
inline constexpr uint32_t kFarmRankYears = 5;
inline constexpr uint8_t kFarmRankNone = 255;
inline constexpr uint32_t kFarmLocations = 13;   // 0..6 Hokkaido, 7..12 abroad
inline constexpr uint32_t kFarmSceneries = 14;
inline constexpr uint32_t kFarmSuffixKinds = 5;  // 0 none, 1, 2 breeding farms, 3, 4 stallion stations
inline constexpr uint32_t kFarmFacilityMax = 2;
inline constexpr uint32_t kFarmRatingMax = 100;
// A map spot's facility kinds: 0 none, 1 office, 2 stable, 3 pasture, 4 slope, 5 track course,
// 6 young-horse training, 7 stallion barn, 8 rest barn, 9 tourism, 10 veterinary, 11 hot spring,
// 12 grass. A missing spot reads kind 13 and variant 8.
inline constexpr uint32_t kSpotKinds = 13;
inline constexpr uint32_t kSpotVariants = 8;
// The broodmares a farm keeps at the year change by its scale (short farms read scale 0).
inline constexpr uint32_t kFarmMareRoomByScale[4] = {15, 30, 60, 100};

// ---- FarmRecord (detailed, 72 bytes) ---------------------------------------------------------------

inline constexpr Field kFarmManager = BitField(0, 4, 0, 7, kFarmManagerNone);
inline constexpr Field kFarmRating = BitField(0, 4, 7, 7);
inline constexpr Field kFarmLocation = BitField(0, 4, 14, 4, kFarmLocations - 1);
inline constexpr Field kFarmScale = BitField(0, 4, 18, 2, 3);
inline constexpr Field kFarmPastureLevel = BitField(0, 4, 20, 2, kFarmFacilityMax);
inline constexpr Field kFarmSlopeLevel = BitField(0, 4, 22, 2, kFarmFacilityMax);
inline constexpr Field kFarmTrackLevel = BitField(0, 4, 24, 2, kFarmFacilityMax);
inline constexpr Field kFarmNurseryLevel = BitField(0, 4, 26, 2, kFarmFacilityMax);
inline constexpr Field kFarmStallionBarnLevel = BitField(0, 4, 28, 2, kFarmFacilityMax);
inline constexpr Field kFarmRestBarnLevel = BitField(0, 4, 30, 2, kFarmFacilityMax);
inline constexpr Field kFarmSuffixKind = BitField(4, 4, 0, 3, kFarmSuffixKinds - 1);
inline constexpr Field kFarmTourismLevel = BitField(4, 4, 3, 2, kFarmFacilityMax);
inline constexpr Field kFarmVetLevel = BitField(4, 4, 5, 2, kFarmFacilityMax);
inline constexpr Field kFarmSpaLevel = BitField(4, 4, 7, 2, kFarmFacilityMax);
inline constexpr Field kFarmScenery = BitField(4, 4, 9, 4, kFarmSceneries - 1);
inline constexpr Field kFarmPrizeMoney = WordField(8, 4, 9'999'999);
inline constexpr Field kFarmLastYearPrizeMoney = WordField(12, 4, 9'999'999);
inline constexpr Field kFarmReserved = WordField(16, 1);
inline constexpr RecordText kFarmName{17, 17};
inline constexpr RecordText kFarmPackedName{34, 9};  // the first 8 bytes of the name's reading, packed
inline constexpr Field kFarmRankHistory = WordField(43, 1);  // x 5, entry k k + 1 years ago
inline constexpr Field kFarmSpotFacility = BitField(48, 2, 0, 4, kSpotKinds - 1);  // x 11, 2 bytes apart
inline constexpr Field kFarmSpotVariant = BitField(48, 2, 4, 3);
inline constexpr Field kFarmSpotLevel = BitField(48, 2, 7, 2, kFarmFacilityMax);

inline constexpr FieldValue kFarmNoneValues[] = {{kFarmManager, kFarmManagerNone}};
inline constexpr TableLayout kFarmLayout{"farms", kFarmCount, kFarmRecordSize, kFarmNoneValues};
static_assert(kFarmLayout.ImageSize() == 3'528);

inline constexpr Field kFarmFields[] = {
    kFarmManager,      kFarmRating,       kFarmLocation,     kFarmScale,        kFarmPastureLevel,
    kFarmSlopeLevel,   kFarmTrackLevel,   kFarmNurseryLevel, kFarmStallionBarnLevel, kFarmRestBarnLevel,
    kFarmSuffixKind,   kFarmTourismLevel, kFarmVetLevel,     kFarmSpaLevel,     kFarmScenery,
    kFarmPrizeMoney,   kFarmLastYearPrizeMoney, kFarmReserved, FieldAt(kFarmRankHistory, 1, kFarmRankYears - 1),
    FieldAt(kFarmSpotFacility, 2, kFarmSpots - 1), FieldAt(kFarmSpotVariant, 2, kFarmSpots - 1),
    FieldAt(kFarmSpotLevel, 2, kFarmSpots - 1),
};
static_assert(AllFieldsFit(kFarmLayout, kFarmFields) && TextFits(kFarmLayout, kFarmPackedName));

// ---- FarmSubRecord (short, 32 bytes) -----------------------------------------------------------------

inline constexpr Field kFarmSubPrizeMoney = WordField(0, 4, 9'999'999);
inline constexpr Field kFarmSubManager = BitField(4, 2, 0, 7, kFarmManagerNone);
inline constexpr Field kFarmSubLocation = BitField(4, 2, 7, 4, kFarmLocations - 1);
inline constexpr Field kFarmSubSuffixKind = BitField(4, 2, 11, 3, kFarmSuffixKinds - 1);
inline constexpr RecordText kFarmSubName{6, 17};
inline constexpr RecordText kFarmSubPackedName{23, 9};

inline constexpr FieldValue kFarmSubNoneValues[] = {{kFarmSubManager, kFarmManagerNone}};
inline constexpr TableLayout kFarmSubLayout{"short farms", kFarmSubCount, kFarmSubRecordSize, kFarmSubNoneValues};
static_assert(kFarmSubLayout.ImageSize() == 1'632);

inline constexpr Field kFarmSubFields[] = {kFarmSubPrizeMoney, kFarmSubManager, kFarmSubLocation, kFarmSubSuffixKind};
static_assert(AllFieldsFit(kFarmSubLayout, kFarmSubFields) && TextFits(kFarmSubLayout, kFarmSubPackedName));

// The fields both records have, by record.
struct FarmSharedFields {
    Field prizeMoney, manager, location, suffixKind;
    RecordText name, packedName;
};
inline constexpr FarmSharedFields kFarmShared{kFarmPrizeMoney, kFarmManager, kFarmLocation, kFarmSuffixKind,
                                              kFarmName,       kFarmPackedName};
inline constexpr FarmSharedFields kFarmSubShared{kFarmSubPrizeMoney, kFarmSubManager, kFarmSubLocation,
                                                 kFarmSubSuffixKind, kFarmSubName,    kFarmSubPackedName};

extern MemoryBlock g_FarmMem;
extern WorldTable g_FarmTable;
extern MemoryBlock g_FarmSubMem;
extern WorldTable g_FarmSubTable;

void AllocFarmTable();
void FreeFarmTable();
void AllocFarmSubTable();
void FreeFarmSubTable();
// The images (3,528 and 1,632 bytes) from or into a caller's buffer.
void LoadFarmImage(const void* source);
void* SaveFarmImage(void* destination);
void LoadFarmSubImage(const void* source);
void* SaveFarmSubImage(void* destination);

// ---- Id classes ------------------------------------------------------------------------------------------

bool IsDetailedFarmId(uint32_t id);
bool IsShortFarmId(uint32_t id);
bool IsDomesticFarmId(uint32_t id);          // 0..41, 48..95
bool IsDomesticDetailedFarmId(uint32_t id);  // 0..41
bool IsDomesticShortFarmId(uint32_t id);     // 48..95
bool IsForeignFarmId(uint32_t id);           // 42..47, 96, 97
bool IsForeignDetailedFarmId(uint32_t id);   // 42..47
bool IsForeignShortFarmId(uint32_t id);      // 96, 97
// Where a farm's horses count: 1 the American farms 42..44, 2 the European 45..47, else 0.
constexpr uint32_t FarmIdArea(uint32_t id) { return id >= 42 && id <= 44 ? 1 : id >= 45 && id <= 47 ? 2 : 0; }
bool IsForeignFarmGroup1Id(uint32_t id);     // 42..44
bool IsForeignFarmGroup2Id(uint32_t id);     // 45..47
bool IsRivalOwnerFarmId(uint32_t id);        // 25..32
bool IsOwnerFileFarmId(uint32_t id);         // 33..40
bool IsPlayerFarm(uint32_t id);
bool IsStallionStation(uint32_t id);
bool IsFarmSlotFree(uint32_t id);

// ---- Fields ----------------------------------------------------------------------------------------------
// Setters return 1 when they stored; the Add, Sub variants return the new value.

// The name (at most 16 bytes; a longer or null text leaves it), and with its suffix in the
// full-width, half-width and one-letter forms.
const char* GetFarmName(uint32_t id);
int SetFarmName(uint32_t id, const char* text);
const char* GetFarmNameWithSuffix(uint32_t id);
const char* GetFarmNameWithShortSuffix(uint32_t id);
const char* GetFarmNameWithAbbrevSuffix(uint32_t id);
// The packed reading: a field already packed, or a Shift-JIS reading of at most 8 bytes packed.
const char* GetFarmPackedName(uint32_t id);
int SetFarmPackedNameField(uint32_t id, const char* packed);
int SetFarmPackedName(uint32_t id, const char* text);

// Breeder prize money of this year and (detailed farms) last year.
uint32_t GetFarmPrizeMoney(uint32_t id);
int SetFarmPrizeMoney(uint32_t id, uint32_t v);
uint32_t AddFarmPrizeMoney(uint32_t id, uint32_t amount);
uint32_t GetFarmLastYearPrizeMoney(uint32_t id);
int SetFarmLastYearPrizeMoney(uint32_t id, uint32_t v);
uint32_t GetFarmManager(uint32_t id);
int SetFarmManager(uint32_t id, uint32_t manager);
// Rating 0..100 (the setter takes what 7 bits hold); Sub gives old - amount when old is above
// amount + 1, else 1.
uint32_t GetFarmRating(uint32_t id);
int SetFarmRating(uint32_t id, uint32_t v);
uint32_t AddFarmRating(uint32_t id, uint32_t amount);
uint32_t SubFarmRating(uint32_t id, uint32_t amount);
uint32_t GetFarmLocation(uint32_t id);
int SetFarmLocation(uint32_t id, uint32_t location);
const char* GetFarmLocationName(uint32_t id);
// Basic-facility scale 0..3: small, normal, large, extra large.
uint32_t GetFarmScale(uint32_t id);
int SetFarmScale(uint32_t id, uint32_t scale);
uint32_t GetFarmSuffixKind(uint32_t id);
int SetFarmSuffixKind(uint32_t id, uint32_t kind);
uint32_t GetFarmScenery(uint32_t id);
int SetFarmScenery(uint32_t id, uint32_t scenery);

// Facility levels 0..2.
uint32_t GetFarmPastureLevel(uint32_t id);
int SetFarmPastureLevel(uint32_t id, uint32_t v);
uint32_t GetFarmSlopeLevel(uint32_t id);
int SetFarmSlopeLevel(uint32_t id, uint32_t v);
uint32_t GetFarmTrackLevel(uint32_t id);
int SetFarmTrackLevel(uint32_t id, uint32_t v);
uint32_t GetFarmNurseryLevel(uint32_t id);
int SetFarmNurseryLevel(uint32_t id, uint32_t v);
uint32_t GetFarmStallionBarnLevel(uint32_t id);
int SetFarmStallionBarnLevel(uint32_t id, uint32_t v);
uint32_t GetFarmRestBarnLevel(uint32_t id);
int SetFarmRestBarnLevel(uint32_t id, uint32_t v);
uint32_t GetFarmTourismLevel(uint32_t id);
int SetFarmTourismLevel(uint32_t id, uint32_t v);
uint32_t GetFarmVetLevel(uint32_t id);
int SetFarmVetLevel(uint32_t id, uint32_t v);
uint32_t GetFarmSpaLevel(uint32_t id);
int SetFarmSpaLevel(uint32_t id, uint32_t v);
// The level of a buildable facility by its construction code: 4 slope, 5 track course, 6 young
// horses, 7 stallion barn, 8 rest barn, 9 tourism, 10 veterinary, 11 hot spring; 0 for others.
uint32_t GetFarmFacilityLevel(uint32_t id, uint32_t code);
// The field of a construction code 4..11 in the detailed record; null for other codes.
inline constexpr const Field* kFarmFacilityFields[8] = {&kFarmSlopeLevel,        &kFarmTrackLevel,    &kFarmNurseryLevel,
                                                        &kFarmStallionBarnLevel, &kFarmRestBarnLevel, &kFarmTourismLevel,
                                                        &kFarmVetLevel,          &kFarmSpaLevel};
constexpr const Field* FarmFacilityField(uint32_t code) { return code >= 4 && code <= 11 ? kFarmFacilityFields[code - 4] : nullptr; }

// Rank history: entry k (0..4) is the breeder ranking k + 1 years ago, 255 none.
uint32_t GetFarmRankHistory(uint32_t id, uint32_t k);
int SetFarmRankHistory(uint32_t id, uint32_t k, uint32_t v);
void ClearFarmRankHistory(uint32_t id);
void PushFarmRankHistory(uint32_t id, uint32_t v);

// Map spots 0..10: the facility kind, its picture variant 0..7 and its level 0..2.
uint32_t GetFarmSpotFacility(uint32_t id, uint32_t k);
int SetFarmSpotFacility(uint32_t id, uint32_t k, uint32_t kind);
uint32_t GetFarmSpotVariant(uint32_t id, uint32_t k);
int SetFarmSpotVariant(uint32_t id, uint32_t k, uint32_t v);
uint32_t GetFarmSpotLevel(uint32_t id, uint32_t k);
int SetFarmSpotLevel(uint32_t id, uint32_t k, uint32_t v);
void ClearFarmSpot(uint32_t id, uint32_t k);
void ClearFarmSpots(uint32_t id);

// ---- Records and lookups -----------------------------------------------------------------------------------

// The detailed record, the none record for ids 48 and above.
uint8_t* FarmRecord(uint32_t id);
// id - 48 for 48..97, else 50.
uint32_t ShortFarmIndex(uint32_t id);
// Name, reading, location, suffix and money cleared, no manager; a detailed farm also loses its
// scale, rating, facilities, ranks, scenery and spots.
void ResetFarm(uint32_t id);
// The first free farm of 25..32 (33..40); 98 when all are used.
uint32_t FindFreeRivalOwnerFarm();
uint32_t FindFreeOwnerFileFarm();
// The first used owner whose farm this is; 238 for a stallion station and when there is none.
uint32_t GetFarmOwner(uint32_t id);
// The domestic race horses resting at the farm (rest or ailment weeks left), as an IdList ended
// by 10000; the count.
uint32_t ListRestingHorsesAtFarm(uint32_t id, uint16_t* list);
// The 72-byte record of the owner's farm into the buffer (the owner-file export); nothing for
// an owner without a farm.
void CopyOwnerFarmOut(uint32_t owner, void* buffer);
// An owner file's 72-byte farm record over the owner's farm in 33..40. The bytes come from
// outside: its name and reading are ended within their fields, every value is brought into its
// field's range, and the farm keeps its own manager.
void ImportOwnerFarm(uint32_t owner, const void* record);
// The owner files' farm b (33..40) becomes the rival player's farm a (25..32), without its
// money, rating and ranks.
void TakeOverFarm(uint32_t a, uint32_t b);
