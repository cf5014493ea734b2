// Owner files: the player's owner carried into another player's game as one image of exactly
// 116,100 bytes (extension ".OW", folder "Owner" of the player's folder). The image is sealed
// by a 29-bit XOR checksum kept in three places and then scrambled word by word with a
// keystream of the game's one random generator, whose 16-bit seed stands unscrambled in the
// last word. Export and import both leave the generator at the end of that keystream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "database/owners.h"

// ---- The image ---------------------------------------------------------------------------------------

// Offsets of the image; the fields the installation reads are the database's kOwnerFile*.
inline constexpr uint32_t kOwnerImageSize = kOwnerFileSize;
inline constexpr uint32_t kOwnerImageFlags = kOwnerFileOwnerWord;      // bits 22-31: checksum part 1
inline constexpr uint32_t kOwnerImageSkills = kOwnerFileManagerWord;   // bits 21-31: checksum part 2
inline constexpr uint32_t kOwnerImageTrainers = kOwnerFileTrainers;    // 2 x 16-bit
inline constexpr uint32_t kOwnerImageManager = kOwnerFileManagerId;    // 16-bit
inline constexpr uint32_t kOwnerImageYear = 115'214;                   // 16-bit play-year counter
inline constexpr uint32_t kOwnerImageSilks = kOwnerFileSilks;
inline constexpr uint32_t kOwnerImageHorses = kOwnerFileRivalHorses;   // 30 x 24 bytes
inline constexpr uint32_t kOwnerImageHorseSize = 24;
inline constexpr uint32_t kOwnerImageFarm = kOwnerFileFarm;            // 72 bytes
inline constexpr uint32_t kOwnerImagePrefs = kOwnerFilePrefs;          // 12 bytes
inline constexpr uint32_t kOwnerImageFamily = kOwnerFileFamilyName;    // 9
inline constexpr uint32_t kOwnerImageGiven = kOwnerFileGivenName;      // 9
inline constexpr uint32_t kOwnerImageReading = kOwnerFileReading;      // 33
inline constexpr uint32_t kOwnerImageCrowns = kOwnerFileCrownTexts;    // 2 x 11
inline constexpr uint32_t kOwnerImageChecksum3 = 116'097;              // checksum part 3 (bits 21-28)
inline constexpr uint32_t kOwnerImageSeed = 116'098;                   // 16-bit, never scrambled
inline constexpr uint32_t kOwnerImageWords16 = kOwnerImageSize / 2;    // 58,050 keystream words

static_assert(kOwnerImageSize == 116'100 && kOwnerImageSize % 4 == 0);
static_assert(kOwnerFileFace + 240 * 240 * 2 == kOwnerImageFlags);
static_assert(kOwnerImageFlags + 4 == kOwnerImageSkills && kOwnerImageSkills + 4 == kOwnerImageTrainers);
static_assert(kOwnerImageTrainers + 4 == kOwnerImageManager && kOwnerImageManager + 2 == kOwnerImageYear);
static_assert(kOwnerImageYear + 2 == kOwnerImageSilks && kOwnerImageSilks + 4 == kOwnerImageHorses);
static_assert(kOwnerImageHorses + 30 * kOwnerImageHorseSize == kOwnerImageFarm && kOwnerImageFarm + 72 == kOwnerImagePrefs);
static_assert(kOwnerImagePrefs + 12 == kOwnerImageFamily && kOwnerImageFamily + 9 == kOwnerImageGiven);
static_assert(kOwnerImageGiven + 9 == kOwnerImageReading && kOwnerImageReading + 33 == kOwnerImageCrowns);
static_assert(kOwnerImageCrowns + 2 * 11 == kOwnerImageChecksum3 && kOwnerImageChecksum3 + 1 == kOwnerImageSeed);
static_assert(kOwnerImageSeed + 2 == kOwnerImageSize);

// Bits of the flags word (115,200) and of the farm manager's skill word (115,204).
inline constexpr uint32_t kOwnerFlagAlwaysSet = 1u << 7;

// The checksum over a plain image of n bytes (n = 116,100): sealing stores it in its three
// places, verifying answers 1 when the stored parts match (the parts are left cleared).
void SealOwnerFile(uint8_t* image, size_t n);
int VerifyOwnerFileChecksum(uint8_t* image, size_t n);
// The keystream of the game's generator over every 16-bit word; the seed in the last word.
void ScrambleOwnerFile(uint8_t* image, size_t n);
void UnscrambleOwnerFile(uint8_t* image, size_t n);
// Seal then scramble; unscramble then verify (1 valid, 0 not). A size other than 116,100 is
// refused before anything is touched (0; the generator left alone).
void EncodeOwnerFile(uint8_t* image, size_t n);
int DecodeOwnerFile(uint8_t* image, size_t n);

// ---- Building it from the player's owner ---------------------------------------------------------------

// The two trainers the file names: those the player is friendliest with, else the
// greatest last-year ranking bytes of each home region.
struct OwnerFileTrainers {
    uint32_t first = 0, second = 0;
};
OwnerFileTrainers ChooseOwnerFileTrainers();
// 0..2: fame, farm, races won and ranking against the years played.
uint32_t ComputeOwnerFileScale();
// Fills the zeroed image from owner 56, farm 41, its manager, the game state and the hall of
// fame.
void BuildOwnerFileImage(uint8_t* image);

// ---- Export and import ------------------------------------------------------------------------------

enum OwnerExportResult : int { kOwnerExportCancelled = 0, kOwnerExportFailed = 1, kOwnerExportWritten = 2 };
// The save dialog in the player's folder "Owner" with the proposed name; the file written
// through a temporary one, so that a failed export leaves an existing file whole.
int ExportOwnerFile();
// The name proposed for the player's owner at today's date (Shift-JIS).
std::string ProposedOwnerFileName();
// The open dialog (several files may be chosen): each file read in turn; too many files for
// the free slots refuse the whole choice before any is read. 0 cancelled or refused, 1 done.
int ImportOwnerFile();
// One file into the first free slot of 48..55: 1 installed. A file that is not of exactly
// 116,100 bytes, does not decode or is refused by the installation gets message 6078 and
// changes nothing; one that cannot be opened, or finds no free slot, farm or manager, is
// skipped silently.
int ReadOwnerFile(const std::string& path);
// The owner files loaded now (owners 48..55 with a name), in id order; their count.
uint32_t ListLoadedOwnerFiles(uint16_t* list);
