// The race commentary's phrase file: data/commentary/phrases.txt (UTF-8, named escapes) into
// entry 0 of FRLDATAD.FRL: a 16-bit phrase count, a 16-bit offset per phrase id 0..377, then the
// Shift-JIS texts, each ended by three bytes 5; ids the commentary never says share one empty
// text. The same source always gives the same bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace phrases {

// A fault of the source, naming the line or the phrase id at fault.
class PhraseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arguments a phrase may insert: only those every situation saying it sets.
enum ArgBit : uint32_t {
    kArgA = 1u << 0,       // {A}, {jockey}, {number}
    kArgB = 1u << 1,       // {B}
    kArgC = 1u << 2,       // {C}
    kArgTimes = 1u << 3,   // {time1}, {time2}
    kArgLengths = 1u << 4, // {len1}, {len2}
    kArgPlace = 1u << 5,   // {place}
    kArgCount = 1u << 6,   // {count}
    kArgRace = 1u << 7,    // {race_arg}
    kArgGuest = 1u << 8,   // {guest}
    kArgFormat = 1u << 9,  // one %s: the phrase is a format
};

inline constexpr uint32_t kPhraseIds = 378;
inline constexpr uint32_t kTextLimit = 300;
inline constexpr uint32_t kEntryLimit = 65536;

// The ids the commentary says with the arguments each may use; 0xFFFFFFFF for an id never said.
uint32_t AllowedArguments(uint32_t id);

struct Phrase {
    uint32_t id = 0;
    int line = 0;
    std::string sjis;  // with escapes 2 n and line feeds
};

// The phrases of a source text; throws PhraseError.
std::vector<Phrase> ParsePhrases(const std::string& utf8, const std::string& sourceName);
// The longest expansion of a phrase in bytes, every inserted value at its longest.
uint32_t WorstCaseBytes(const Phrase& phrase);
// Entry 0 from the parsed phrases after every check; throws PhraseError.
std::vector<uint8_t> BuildPhraseEntry(const std::vector<Phrase>& phrases);
// The whole file.
std::vector<uint8_t> BuildPhraseFile(const std::string& utf8, const std::string& sourceName);

}  // namespace phrases
