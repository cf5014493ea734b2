// The four save slots. A slot is nine part files SAVEDATA\SVDATA<slot 1-4><part A-I>.FRL in the
// player's data folder (the platform's path helper maps SAVEDATA there); each starts with a
// 37-byte description of the slot (year, month, week, the player's name) and then holds a
// file-body container whose payload is the signature "FRL SAVEDATA", the part letter and a zero
// byte, then the images of world tables:
//
//   A  the game state and 29 table images              1,478,448 payload bytes
//   B..F  a year of race results, three custom faces   1,354,414 each
//   G  the sixth year of results, two custom faces     1,239,214
//   H  the sire-line tree and the rival horses           241,978
//   I  the hall of fame and the chronology               293,614
//
// Saving never touches the old files until the new ones are whole on the disk: the nine parts
// are written under temporary names and flushed, then a commit marker of the slot is made, the
// nine take the place of the old files and the marker goes. Whatever reads a slot first
// finishes a commit whose marker stands, or deletes the temporaries that no marker covers, so
// that a failure or a kill at any moment leaves the whole old slot or the whole new one.
//
// Loading checks every part it needs (size, checksum, signature) before it copies any: a
// damaged slot, or one whose pending commit cannot be finished yet, leaves the world as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr uint32_t kSaveSlots = 4;
inline constexpr uint32_t kSaveParts = 9;  // A, B..G (results parts 1..6), H, I
inline constexpr uint32_t kSaveMainPart = 0;
inline constexpr uint32_t kSaveLinePart = 7;
inline constexpr uint32_t kSaveHistoryPart = 8;
inline constexpr uint32_t kSaveResultsParts = 6;
inline constexpr uint32_t kSaveDescriptionSize = 37;
inline constexpr uint32_t kSaveSignatureSize = 14;
// The description and the container's checksum and seed before the payload.
inline constexpr uint32_t kSavePartHeaderSize = kSaveDescriptionSize + 4;

// "SAVEDATA\SVDATA1A.FRL" for slot 0..3 and part 0..8; the temporary of a part being saved and the
// slot's commit marker lie beside it.
std::string GetSavePartFileName(uint32_t slot, uint32_t part);
std::string GetSavePartTemporaryName(uint32_t slot, uint32_t part);
std::string GetSaveCommitMarkerName(uint32_t slot);
// "FRL SAVEDATA", the part letter, a zero byte.
void GetSaveSignature(uint32_t part, uint8_t signature[kSaveSignatureSize]);

// The payload's size L of part 0..8 (0 for another part); the part file has L + 41 bytes.
size_t GetSavePartPayloadSize(int part);
// Fills the payload exactly as a save would: the signature and the images. Parts A and I first
// store the random state in the game state's saved seed; nothing here draws a random number.
void WriteSavePartPayload(int part, uint8_t* payload);

// ---- Saving -----------------------------------------------------------------------------------------

// 0 for a slot above 3, when an earlier save's commit cannot be finished yet, and when any
// part cannot be written (the slot then keeps the last save committed to it); 1 once the new
// slot is committed: its nine parts have replaced the old ones, or, when a rename failed after
// the commit marker, replace them at the slot's next read.
int SaveGame(uint32_t slot);
// One part written under its temporary name with the description; 0 when it cannot be.
int MainSavePart(uint32_t slot, const char* description);
int ResultsSavePart(uint32_t slot, uint32_t k, const char* description);  // k = 1..6
int LineSavePart(uint32_t slot, const char* description);
int HistorySavePart(uint32_t slot, const char* description);
// The slot's description for the current game, bounded into its 37 bytes with its terminator.
void FormatSaveDescription(char description[kSaveDescriptionSize]);

// ---- Loading ----------------------------------------------------------------------------------------

// Every part of the slot, then the random generator seeded from the saved state and the sound
// options applied; 1 when loaded, 0 (the world untouched) when any part is missing or damaged.
int LoadGame(uint32_t slot);
// One part or the six results parts into their tables; 0 and nothing copied when any of them
// is missing, of another size, damaged or of another part.
int LoadMainPart(uint32_t slot);
int LoadResultsPart(uint32_t slot, uint32_t k);  // k = 1..6
int LoadResultsParts(uint32_t slot);
int LoadLinePart(uint32_t slot);
int LoadHistoryPart(uint32_t slot);

// ---- The slots --------------------------------------------------------------------------------------

// 1 when the nine part files exist, each of its size (temporaries do not count); 0 while a
// pending commit cannot be finished.
int IsSaveSlotComplete(uint32_t slot);
// 1 when every part reads whole with its checksum and its signature.
int IsSaveSlotValid(uint32_t slot);
// The description of part A, at most 36 bytes, or "ＮＯ  ＤＡＴＡ" when part A cannot be opened
// or is too short to hold a description; one static buffer per slot.
const char* GetSaveSlotDescription(uint32_t slot);
inline constexpr const char* kNoSaveData = "ＮＯ  ＤＡＴＡ";
// Whether a game was saved in the slot: its description is not "ＮＯ  ＤＡＴＡ". The slot may
// still be damaged or incomplete.
bool SaveSlotHasData(uint32_t slot);
// A pending commit finished, or the leftover temporaries deleted; every reader of a slot does it
// first. 1 when the slot's files are settled.
int SettleSaveSlot(uint32_t slot);

// ---- Testing the commit -----------------------------------------------------------------------------

// Each file step of a save asks the hook first; a hook that returns false makes that step fail.
enum class SaveStep { Create, Write, Flush, Mark, Rename, Unmark };
using SaveStepHook = bool (*)(SaveStep step, uint32_t part);
void SetSaveStepHook(SaveStepHook hook);

// ---- Reading parts ----------------------------------------------------------------------------------

// The checks of one part file's bytes: its size is L + 41, its payload decodes with its
// checksum into `payload` (L bytes) and starts with the part's signature.
bool CheckSavePartFile(uint32_t part, const uint8_t* file, size_t size, uint8_t* payload);
// The images of a checked payload into their tables.
void CopySavePartPayload(uint32_t part, const uint8_t* payload);
