// Owners: the 238 racehorse owners of the world behind one set of accessors keyed by OwnerId
// (0..237, 238 none), which is also the owner's PersonId. Ids 0..57 have detailed records,
// 58..237 short records (record = id - 58) without the career and relation fields:
//
//   0..39    computer owners of Kanto and Kansai      56    the player
//   40..47   rival players taken over from owner files 57    the player's club
//   48..55   owner files waiting to be taken over     58    holder of young horses consigned to a sale
//   59..107  domestic short owners (tallied with 0..57 at the year end)
//   108..147, 148..187  the two foreign groups whose young horses go to trainers 200..202 and 203..205
//
// A slot is used when its family name is not empty. A short owner's getter of a detailed-only
// field returns that field's value in the detailed none record (friendship 100, the rest 0), and
// its setter does nothing; an id above 237 reads the none records of either table.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kOwnerCount = 58;
inline constexpr uint32_t kOwnerRecordSize = 116;
inline constexpr uint16_t kOwnerSubCount = 180;
inline constexpr uint32_t kOwnerSubRecordSize = 76;
inline constexpr uint16_t kOwnerNone = 238;
inline constexpr uint32_t kFirstShortOwner = kOwnerCount;

inline constexpr uint32_t kPlayerOwner = 56;
inline constexpr uint32_t kPlayerClubOwner = 57;
// The placeholder owner of the young horses put up for a sale, from their consignment to the sale.
inline constexpr uint32_t kSaleConsignmentOwner = 58;
inline constexpr uint32_t kFirstRivalOwner = 40;      // 40..47
inline constexpr uint32_t kFirstOwnerFileSlot = 48;   // 48..55
inline constexpr uint32_t kOwnerFileSlots = 8;
inline constexpr uint32_t kOwnerRankYears = 5;
inline constexpr uint32_t kOwnerBigRaces = 21;
inline constexpr uint8_t kOwnerRankNone = 255;
inline constexpr uint32_t kOwnerFaceNone = 1023;
inline constexpr uint32_t kOwnerFarmNone = 98;
inline constexpr uint32_t kOwnerTrainerNone = 222;
// Owners 40..55 show custom face 549 + id.
inline constexpr uint32_t kOwnerCustomFaceBase = 549;

// ---- OwnerRecord (detailed, 116 bytes) ------------------------------------------------------------

inline constexpr Field kOwnerG1Wins = BitField(0, 4, 0, 14, 9999);
inline constexpr Field kOwnerFarm = BitField(0, 4, 20, 7, kOwnerFarmNone);
inline constexpr Field kOwnerRegion = BitField(0, 4, 27, 5, 21);
inline constexpr Field kOwnerFriendship = BitField(4, 4, 0, 7, 100);
inline constexpr Field kOwnerCrownPosition0 = BitField(4, 4, 7, 2);
inline constexpr Field kOwnerCrownPosition1 = BitField(4, 4, 9, 2);
inline constexpr Field kOwnerCrownRule = BitField(4, 4, 11, 2, 2);
inline constexpr Field kOwnerScale = BitField(4, 4, 13, 2);
inline constexpr Field kOwnerFemale = BitField(4, 4, 15, 1);
inline constexpr Field kOwnerFace = BitField(4, 4, 16, 10);
inline constexpr Field kOwnerTalkedThisWeek = BitField(4, 4, 26, 1);
inline constexpr Field kOwnerWinMilestone = BitField(4, 4, 27, 1);
inline constexpr Field kOwnerLeaving = BitField(4, 4, 28, 1);
inline constexpr Field kOwnerPrizeMoney = WordField(8, 4, 9'999'999);
inline constexpr Field kOwnerLastYearPrizeMoney = WordField(12, 4, 9'999'999);
inline constexpr Field kOwnerWins = BitField(16, 4, 0, 17, 99'999);
inline constexpr Field kOwnerOverseasG1Wins = BitField(16, 4, 17, 14, 9999);
inline constexpr Field kOwnerCrownName0 = WordField(20, 2);
inline constexpr Field kOwnerCrownName1 = WordField(22, 2);
inline constexpr Field kOwnerFame = WordField(24, 2, 50'000);
inline constexpr Field kOwnerTrainer0 = WordField(26, 1, kOwnerTrainerNone);
inline constexpr Field kOwnerTrainer1 = WordField(27, 1, kOwnerTrainerNone);
inline constexpr Field kOwnerReserved = WordField(28, 1);
inline constexpr RecordText kOwnerFamilyName{29, 9};
inline constexpr RecordText kOwnerGivenName{38, 9};
inline constexpr RecordText kOwnerReading{47, 17};  // packed
inline constexpr RecordText kOwnerCompanyName{64, 17};
inline constexpr Field kOwnerRankHistory = WordField(81, 1);  // x 5, entry k k + 1 years ago
inline constexpr Field kOwnerBigRaceWins = WordField(86, 1);  // x 21
inline constexpr Field kOwnerSilks = WordField(108, 4);

// The silks word, alike in both records (at `offset`): two patterns and four colours of 13.
struct SilksFields {
    Field word, pattern0, pattern1, colour[4];
};
constexpr SilksFields SilksAt(uint16_t offset)
{
    return {WordField(offset, 4),          BitField(offset, 4, 0, 5, 20),  BitField(offset, 4, 5, 5, 19),
            {BitField(offset, 4, 10, 4, 12), BitField(offset, 4, 14, 4, 12), BitField(offset, 4, 18, 4, 12),
             BitField(offset, 4, 22, 4, 12)}};
}
inline constexpr uint32_t kSilksColours = 13;

inline constexpr FieldValue kOwnerNoneValues[] = {
    {kOwnerFarm, kOwnerFarmNone},          {kOwnerFriendship, 100},  {kOwnerFace, kOwnerFaceNone},
    {kOwnerCrownName0, 0xFFFF},            {kOwnerCrownName1, 0xFFFF}, {kOwnerTrainer0, kOwnerTrainerNone},
    {kOwnerTrainer1, kOwnerTrainerNone},   {kOwnerReserved, 255},
};
inline constexpr TableLayout kOwnerLayout{"owners", kOwnerCount, kOwnerRecordSize, kOwnerNoneValues};
static_assert(kOwnerLayout.ImageSize() == 6'844);

inline constexpr Field kOwnerFields[] = {
    kOwnerG1Wins,      kOwnerFarm,           kOwnerRegion,      kOwnerFriendship, kOwnerCrownPosition0,
    kOwnerCrownPosition1, kOwnerCrownRule,   kOwnerScale,       kOwnerFemale,     kOwnerFace,
    kOwnerTalkedThisWeek, kOwnerWinMilestone, kOwnerLeaving,    kOwnerPrizeMoney, kOwnerLastYearPrizeMoney,
    kOwnerWins,        kOwnerOverseasG1Wins, kOwnerCrownName0,  kOwnerCrownName1, kOwnerFame,
    kOwnerTrainer0,    kOwnerTrainer1,       kOwnerReserved,    kOwnerSilks,
    FieldAt(kOwnerRankHistory, 1, kOwnerRankYears - 1),         FieldAt(kOwnerBigRaceWins, 1, kOwnerBigRaces - 1),
};
static_assert(AllFieldsFit(kOwnerLayout, kOwnerFields));
static_assert(TextFits(kOwnerLayout, kOwnerCompanyName) && kOwnerCompanyName.offset + 17 == 81);

// ---- OwnerSubRecord (short, 76 bytes) --------------------------------------------------------------

inline constexpr Field kOwnerSubFarm = BitField(0, 4, 0, 7, kOwnerFarmNone);
inline constexpr Field kOwnerSubRegion = BitField(0, 4, 7, 5, 21);
inline constexpr Field kOwnerSubCrownPosition0 = BitField(0, 4, 12, 2);
inline constexpr Field kOwnerSubCrownPosition1 = BitField(0, 4, 14, 2);
inline constexpr Field kOwnerSubCrownRule = BitField(0, 4, 16, 2, 2);
inline constexpr Field kOwnerSubFace = BitField(0, 4, 18, 10);
inline constexpr Field kOwnerSubFemale = BitField(0, 4, 28, 1);
inline constexpr Field kOwnerSubPrizeMoney = WordField(4, 4, 9'999'999);
inline constexpr Field kOwnerSubCrownName0 = WordField(8, 2);
inline constexpr Field kOwnerSubCrownName1 = WordField(10, 2);
inline constexpr Field kOwnerSubTrainer0 = WordField(12, 1, kOwnerTrainerNone);
inline constexpr Field kOwnerSubTrainer1 = WordField(13, 1, kOwnerTrainerNone);
inline constexpr RecordText kOwnerSubFamilyName{14, 9};
inline constexpr RecordText kOwnerSubGivenName{23, 9};
inline constexpr RecordText kOwnerSubReading{32, 17};
inline constexpr RecordText kOwnerSubCompanyName{49, 17};
inline constexpr Field kOwnerSubSilks = WordField(68, 4);

inline constexpr FieldValue kOwnerSubNoneValues[] = {
    {kOwnerSubFarm, kOwnerFarmNone},           {kOwnerSubFace, kOwnerFaceNone},   {kOwnerSubCrownName0, 0xFFFF},
    {kOwnerSubCrownName1, 0xFFFF},             {kOwnerSubTrainer0, kOwnerTrainerNone},
    {kOwnerSubTrainer1, kOwnerTrainerNone},
};
inline constexpr TableLayout kOwnerSubLayout{"short owners", kOwnerSubCount, kOwnerSubRecordSize, kOwnerSubNoneValues};
static_assert(kOwnerSubLayout.ImageSize() == 13'756);

inline constexpr Field kOwnerSubFields[] = {
    kOwnerSubFarm,        kOwnerSubRegion,     kOwnerSubCrownPosition0, kOwnerSubCrownPosition1,
    kOwnerSubCrownRule,   kOwnerSubFace,       kOwnerSubFemale,         kOwnerSubPrizeMoney,
    kOwnerSubCrownName0,  kOwnerSubCrownName1, kOwnerSubTrainer0,       kOwnerSubTrainer1,
    kOwnerSubSilks,
};
static_assert(AllFieldsFit(kOwnerSubLayout, kOwnerSubFields));
static_assert(TextFits(kOwnerSubLayout, kOwnerSubCompanyName));

// The fields both records have, by record.
struct OwnerSharedFields {
    Field farm, region, crownPosition[2], crownRule, face, female, prizeMoney, crownName[2], trainer[2];
    RecordText family, given, reading, company;
    SilksFields silks;
};
inline constexpr OwnerSharedFields kOwnerShared{
    kOwnerFarm,       kOwnerRegion,     {kOwnerCrownPosition0, kOwnerCrownPosition1},
    kOwnerCrownRule,  kOwnerFace,       kOwnerFemale,
    kOwnerPrizeMoney, {kOwnerCrownName0, kOwnerCrownName1}, {kOwnerTrainer0, kOwnerTrainer1},
    kOwnerFamilyName, kOwnerGivenName,  kOwnerReading,
    kOwnerCompanyName, SilksAt(kOwnerSilks.offset)};
inline constexpr OwnerSharedFields kOwnerSubShared{
    kOwnerSubFarm,       kOwnerSubRegion,     {kOwnerSubCrownPosition0, kOwnerSubCrownPosition1},
    kOwnerSubCrownRule,  kOwnerSubFace,       kOwnerSubFemale,
    kOwnerSubPrizeMoney, {kOwnerSubCrownName0, kOwnerSubCrownName1}, {kOwnerSubTrainer0, kOwnerSubTrainer1},
    kOwnerSubFamilyName, kOwnerSubGivenName,  kOwnerSubReading,
    kOwnerSubCompanyName, SilksAt(kOwnerSubSilks.offset)};

extern MemoryBlock g_OwnerMem;
extern WorldTable g_OwnerTable;
extern MemoryBlock g_OwnerSubMem;
extern WorldTable g_OwnerSubTable;

void AllocOwnerTable();
void FreeOwnerTable();
void AllocOwnerSubTable();
void FreeOwnerSubTable();
// The images (6,844 and 13,756 bytes) from or into a caller's buffer.
void LoadOwnerImage(const void* source);
void* SaveOwnerImage(void* destination);
void LoadOwnerSubImage(const void* source);
void* SaveOwnerSubImage(void* destination);

// ---- Id classes ------------------------------------------------------------------------------------

bool IsDetailedOwnerId(uint32_t id);
bool IsShortOwnerId(uint32_t id);
bool IsTalliedOwnerId(uint32_t id);       // 0..107
bool IsShortTalliedOwnerId(uint32_t id);  // 58..107
bool IsOwnerGroup1Id(uint32_t id);        // 108..147
bool IsOwnerGroup2Id(uint32_t id);        // 148..187
bool IsRivalPlayerOwnerId(uint32_t id);   // 40..47
bool IsRivalOwnerFileSlot(uint32_t id);   // 48..55
bool IsPlayerOwner(uint32_t id);
bool IsPlayerClubOwner(uint32_t id);
bool IsSaleConsignmentOwner(uint32_t id);
bool IsOwnerSlotUsed(uint32_t id);
bool IsOwnerSlotFree(uint32_t id);

// ---- Fields ----------------------------------------------------------------------------------------
// Setters return 1 when they stored; the Add, Sub, Inc variants return the new value.

uint32_t GetOwnerG1Wins(uint32_t id);
int SetOwnerG1Wins(uint32_t id, uint32_t v);
uint32_t IncOwnerG1Wins(uint32_t id);
uint32_t GetOwnerOverseasG1Wins(uint32_t id);
int SetOwnerOverseasG1Wins(uint32_t id, uint32_t v);
uint32_t IncOwnerOverseasG1Wins(uint32_t id);

uint32_t GetOwnerFarm(uint32_t id);
int SetOwnerFarm(uint32_t id, uint32_t farm);
bool HasOwnerFarm(uint32_t id);
// The manager of the owner's farm; 102 without a farm.
uint32_t GetOwnerFarmManager(uint32_t id);
uint32_t GetOwnerRegion(uint32_t id);
int SetOwnerRegion(uint32_t id, uint32_t region);

// The player (56) accepts only 0 from the setter.
uint32_t GetOwnerFriendship(uint32_t id);
int SetOwnerFriendship(uint32_t id, uint32_t v);
// Raises the friendship (clamp 100); owners 0..47 then get the chronology's first applicable
// friendship entry, each once (the first acquaintance, 50, 100). 0 for short owners.
uint32_t AddOwnerFriendship(uint32_t id, uint32_t amount);
// old - amount when old is above amount + 1, else 1 (so 0 becomes 1 as well).
uint32_t SubOwnerFriendship(uint32_t id, uint32_t amount);

// Crown name k (0, 1): a NameId or none. A detailed owner's getter gives none while position k
// is 0; a short owner's does not look at the position.
uint32_t GetOwnerCrownName(uint32_t id, uint32_t k);
int SetOwnerCrownName(uint32_t id, uint32_t k, uint32_t name);
// The crown name's text: an owner-file slot's stored text, else the word composed alone
// (form 0), cut to 10 bytes. Rings of 8 x 11 bytes, one for detailed and one for short owners.
const char* GetOwnerCrownNameText(uint32_t id, uint32_t k);
const char* GetOwnerCrownName1Text(uint32_t id);
const char* GetOwnerCrownName2Text(uint32_t id);
// Positions: 0 unset, 1 before the horse's name, 2 after it, 3 either.
uint32_t GetOwnerCrownNamePosition(uint32_t id, uint32_t k);
int SetOwnerCrownNamePosition(uint32_t id, uint32_t k, uint32_t v);
// The bits of position k in word 1 of the detailed record; 0 for k above 1.
uint32_t CrownNamePositionMask(uint32_t k);
// 0 at random, 1 by the horse's sex, 2 by whether the horse was bred at the owner's farm.
uint32_t GetOwnerCrownNameRule(uint32_t id);
int SetOwnerCrownNameRule(uint32_t id, uint32_t v);
// 0 when position 0 is 0; else 1, plus 1 when position 1 is not 0.
uint32_t CountOwnerCrownNames(uint32_t id);

uint32_t GetOwnerScale(uint32_t id);
int SetOwnerScale(uint32_t id, uint32_t v);
uint32_t IsOwnerFemale(uint32_t id);
int SetOwnerFemale(uint32_t id, uint32_t v);
// Owner 57 shows the face of the organisation of the player's club.
uint32_t GetOwnerFaceId(uint32_t id);
int SetOwnerFaceId(uint32_t id, uint32_t face);

uint32_t GetOwnerPrizeMoney(uint32_t id);
int SetOwnerPrizeMoney(uint32_t id, uint32_t v);
uint32_t AddOwnerPrizeMoney(uint32_t id, uint32_t amount);
uint32_t GetOwnerLastYearPrizeMoney(uint32_t id);
int SetOwnerLastYearPrizeMoney(uint32_t id, uint32_t v);
uint32_t GetOwnerWins(uint32_t id);
int SetOwnerWins(uint32_t id, uint32_t v);
uint32_t IncOwnerWins(uint32_t id);

uint32_t GetOwnerFame(uint32_t id);
int SetOwnerFame(uint32_t id, uint32_t v);
// Raises the fame (clamp 50,000); for the player the first fame milestone not yet done among
// above 5,000, above 10,000 and above 30,000 is written, at most one a call.
uint32_t AddOwnerFame(uint32_t id, uint32_t amount);
uint32_t SubOwnerFame(uint32_t id, uint32_t amount);
void AddFameToDetailedOwner(uint32_t id, uint32_t amount);

uint32_t GetOwnerTrainer(uint32_t id, uint32_t k);
int SetOwnerTrainer(uint32_t id, uint32_t k, uint32_t trainer);

// Rank history: entry k (0..4) is the position k + 1 years ago, 255 none.
uint32_t GetOwnerRankHistory(uint32_t id, uint32_t k);
int SetOwnerRankHistory(uint32_t id, uint32_t k, uint32_t v);
void ClearOwnerRankHistory(uint32_t id);
void PushOwnerRankHistory(uint32_t id, uint32_t v);

// Wins in big races 0..20 of the big-race list.
uint32_t GetOwnerBigRaceWins(uint32_t id, uint32_t k);
int SetOwnerBigRaceWins(uint32_t id, uint32_t k, uint32_t v);
uint32_t IncOwnerBigRaceWins(uint32_t id, uint32_t k);

uint32_t GetOwnerSilksPattern0(uint32_t id);
int SetOwnerSilksPattern0(uint32_t id, uint32_t v);
uint32_t GetOwnerSilksPattern1(uint32_t id);
int SetOwnerSilksPattern1(uint32_t id, uint32_t v);
uint32_t GetOwnerSilksColour0(uint32_t id);
int SetOwnerSilksColour0(uint32_t id, uint32_t v);
uint32_t GetOwnerSilksColour1(uint32_t id);
int SetOwnerSilksColour1(uint32_t id, uint32_t v);
uint32_t GetOwnerSilksColour2(uint32_t id);
int SetOwnerSilksColour2(uint32_t id, uint32_t v);
uint32_t GetOwnerSilksColour3(uint32_t id);
int SetOwnerSilksColour3(uint32_t id, uint32_t v);
uint32_t GetOwnerSilksWord(uint32_t id);
int SetOwnerSilksWord(uint32_t id, uint32_t word);

uint32_t IsOwnerTalkedThisWeek(uint32_t id);
int SetOwnerTalkedThisWeek(uint32_t id, uint32_t v);
void ClearOwnerTalkedThisWeek(uint32_t id);
void MarkOwnerTalkedThisWeek(uint32_t id);
// The flag of every used detailed owner of Kanto or Kansai but the player, the club and the
// owner-file slots; then no last talk partner and the talk counters cleared.
void SetAllOwnerTalkFlags(uint32_t flag);
uint32_t HasOwnerWinMilestone(uint32_t id);
int SetOwnerWinMilestone(uint32_t id, uint32_t v);
void ClearOwnerWinMilestone(uint32_t id);
// Only rival-player owners 40..47 leave.
uint32_t IsRivalOwnerLeaving(uint32_t id);
int SetRivalOwnerLeaving(uint32_t id, uint32_t v);

// ---- Names ------------------------------------------------------------------------------------------
// Setters take texts of at most 8 (names), 16 (company) or 32 bytes (a Shift-JIS reading); a
// longer or null text leaves the field as it was.

const char* GetOwnerFamilyName(uint32_t id);
int SetOwnerFamilyName(uint32_t id, const char* text);
const char* GetOwnerGivenName(uint32_t id);
int SetOwnerGivenName(uint32_t id, const char* text);
const char* GetOwnerFullName(uint32_t id);
const char* GetOwnerReadingField(uint32_t id);
int SetOwnerReadingField(uint32_t id, const char* packed);
int SetOwnerReading(uint32_t id, const char* text);
const char* GetOwnerReading(uint32_t id);
const char* GetOwnerCompanyName(uint32_t id);
int SetOwnerCompanyName(uint32_t id, const char* text);
bool HasOwnerCompanyName(uint32_t id);
// The company name when there is one, else the full name.
const char* GetOwnerDisplayName(uint32_t id);

// ---- Records and slots -------------------------------------------------------------------------------

// The detailed record, the none record for ids 58 and above.
uint8_t* OwnerRecord(uint32_t id);
// id - 58 for 58..237, else 180.
uint32_t ShortOwnerIndex(uint32_t id);
void CopyOwnerRecordOut(uint32_t id, void* buffer);
void CopyOwnerRecordIn(uint32_t id, const void* buffer);

// Names cleared; farm, region, money, trainers, crown names, rule, sex and face reset; detailed
// owners also lose their career, friendship and flags but keep their silks, big-race counters
// and the win-milestone and leaving flags; owners 0..47 have their chronology slot cleared.
void ResetOwner(uint32_t id);
void ClearOwnerNames(uint32_t id);
void ResetPlayerOwner();
void ResetClubOwner();
void ClearPlayerOwnerNames();
void ClearClubOwnerNames();
void ClearPlayerCrownNames();
void ClearClubCrownNames();
// The player's crown names are the pool words 15000 and 15001: count 0..2 of them.
void SetPlayerCrownNames(uint32_t count);
// The first free owner in 40..55, and in 48..55; 238 when all are used.
uint32_t FindFreeRivalOwner();
uint32_t FindFreeRivalOwnerFileSlot();
// The owner-file slot b (48..55) becomes rival player a (40..47): its record, its face picture,
// its crown texts as new pool words, and a fresh career.
void TakeOverRivalOwner(uint32_t a, uint32_t b);

// ---- The owner-file import ----------------------------------------------------------------------------
//
// The decoded body of an owner file (another player's owner, farm, farm manager, preferences and
// 30 horses), little-endian:
inline constexpr uint32_t kOwnerFileSize = 116'100;
inline constexpr uint32_t kOwnerFileFace = 0;            // 240 x 240 16-bit pixels
inline constexpr uint32_t kOwnerFileOwnerWord = 115'200;  // sex, crown positions, scale, region, rule
inline constexpr uint32_t kOwnerFileManagerWord = 115'204;
inline constexpr uint32_t kOwnerFileTrainers = 115'208;   // 2 x 16-bit
inline constexpr uint32_t kOwnerFileManagerId = 115'212;  // whose names the new manager takes
inline constexpr uint32_t kOwnerFileSilks = 115'216;
inline constexpr uint32_t kOwnerFileRivalHorses = 115'220;  // 30 x 24 bytes
inline constexpr uint32_t kOwnerFileFarm = 115'940;         // 72 bytes
inline constexpr uint32_t kOwnerFilePrefs = 116'012;        // 12 bytes
inline constexpr uint32_t kOwnerFileFamilyName = 116'024;   // 9
inline constexpr uint32_t kOwnerFileGivenName = 116'033;    // 9
inline constexpr uint32_t kOwnerFileReading = 116'042;      // 33, Shift-JIS
inline constexpr uint32_t kOwnerFileCrownTexts = 116'075;   // 2 x 11
inline constexpr uint32_t kOwnerFileCrownTextSize = 11;

// Installs the body (kOwnerFileSize bytes) into owner-file slot 48..55 with a farm of 33..40 and
// a farm manager of 86..93 when free, its preferences and its 30 rival horses; 1 when installed.
// The body is checked whole before anything changes: a slot outside 48..55, a body without a
// family name or one whose manager id names no used farm manager is refused (0); texts are read within their fields and cut on a character
// boundary, and every value outside its field's range is brought into it.
int ImportOwnerFileRecord(uint32_t slot, const uint8_t* body);
