// A versus file's bytes judged apart from reading the file: readers use only the size and the
// code at bytes 48..127; the comment line is for people and may have been edited.
#include <cstring>

#include "race/runner_card.h"
#include "race_hall/versus_code.h"
#include "race_hall/versus_files.h"

VersusFileCheck CheckVersusFileBytes(const uint8_t* bytes, size_t size, RunnerCard* card, char code[81])
{
    if (size != kVersusFileSize) return kVersusFileWrongSize;
    std::memcpy(code, bytes + kVersusCommentBytes, kVersusCodeBytes);
    code[kVersusCodeBytes] = 0;
    return UnpackVersusCode(card, code) ? kVersusFileReadable : kVersusFileCodeUnreadable;
}
