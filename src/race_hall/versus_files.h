// Versus codes in and out of the race hall: as small files (.VS) written for a horse of the
// loaded world and read back into the entrant list, as text on the clipboard from the window
// that shows a horse's code, and typed or pasted into the code dialog.
//
// A versus file is 130 bytes of Shift-JIS text: a 48-byte comment line for people (the horse's
// name padded to 26 bytes, its age and sex, the loaded world's month and week), the 80-byte
// code, CR LF. Readers look only at the size and the code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

inline constexpr uint32_t kVersusFileSize = 130;
inline constexpr uint32_t kVersusCommentBytes = 48;
inline constexpr uint32_t kVersusClipboardBytes = 512;

struct RunnerCard;

// What the bytes of a versus file hold: a code that reads (the card and the code then set), a
// size other than 130, or a code that does not read.
enum VersusFileCheck : int { kVersusFileReadable = 0, kVersusFileWrongSize = 1, kVersusFileCodeUnreadable = 2 };
VersusFileCheck CheckVersusFileBytes(const uint8_t* bytes, size_t size, RunnerCard* card, char code[81]);

// The file's 130 bytes for a horse of the world into `out`; false when the comment line does
// not come out at its 48 bytes.
bool FormatVersusFile(uint32_t horse, char out[kVersusFileSize]);
// Writes the file for the horse at the path (this machine's) through a temporary file beside
// it, renamed over the old one only once whole: a failed write leaves the old file as it was.
// 1 when the file holds exactly the 130 bytes.
int WriteVersusFile(uint32_t horse, const std::string& path);
// The versus files and the replays are written through a temporary file (the platform's).
using plat::WriteFileReplacing;
// The name a message shows for a path: the part after the last separator, in Shift-JIS.
std::string ShownFileName(const std::string& path);

// Entrant-page button 5: the file of the one ticked candidate, under a name the save dialog
// gives. A horse whose code would not read back as itself (a name with a character the code
// cannot carry, 35119; anything else, 35123) is refused before the dialog; a failed write, 35017.
void SaveVersusFile();
// Validates the file at the path and, with the add flag, adds its horse to the entrant list.
// 0 after a message naming the file: open 35019, size 35020, read 35021, code 35023, on the
// trial pages a horse that was not the player's own 35022. On the trial pages an accepted file
// empties the list first.
int ReadVersusFile(const std::string& path, int add);
// Entrant-page button 7: the chosen files read in turn (several at once except on the trial
// pages) until the list holds 18; 35028 with the number left out.
void LoadVersusFiles();
// Entrant-page button 8: a code typed or pasted into the code dialog.
void EnterVersusCode();
// Entrant-page button 6: the window with the one ticked candidate's code and its copy button;
// a code that would not read back as the horse is refused as the file is, and never shown.
void ShowHorseVersusCode();

// The clipboard text of a code: the title as a comment line, an empty line, then the code's
// symbols in groups of five, four groups a line; single-byte characters and double-byte
// characters that no symbol can be are skipped. At most 511 bytes.
std::string BuildVersusClipboardText(const char* title, const char* code);
// 1 when the clipboard holds that text.
int CopyVersusCodeToClipboard(const char* title, const char* code);
