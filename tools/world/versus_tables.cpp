// The stage of FRLDATAX.FRL, the tables of the versus horse codes: a packed archive of the 85
// characters a name in a code may use, the 66 symbols a code is written in and 16 permutation
// tables of the block's 30 bytes.
//
//  - The name characters cover every character of the dictionary's form-0 words, so that every
//    name the game composes keeps its first nine characters in a code; the rest of the 85 are
//    the other katakana, ー and digits, the rare kana last.
//  - The symbols are drawn from the katakana, ー and digits with at most one of each group of
//    characters easily taken for one another (the game's own rule, which its loader holds too).
//  - Each permutation keeps position 9, where the decoder finds the table's number.
//
// The tables are held to the game's rule check before the file is written.
#include <algorithm>
#include <set>

#include "archive_writer.h"
#include "database/horse_names.h"
#include "race_hall/versus_code.h"
#include "stages.h"

namespace world {

namespace {

// Kana a generated name never has: they fill the table last.
constexpr uint16_t kRareKana[] = {0x8395, 0x8396, 0x838E, 0x8390, 0x8391};

std::vector<uint16_t> VersusCandidates()
{
    std::vector<uint16_t> all;
    for (uint16_t c = 0x8340; c <= 0x8396; ++c)
        if (IsVersusCharacter(c)) all.push_back(c);
    all.push_back(0x815B);
    for (uint16_t c = 0x824F; c <= 0x8258; ++c) all.push_back(c);
    return all;
}

// Every character of the dictionary's form-0 words.
std::set<uint16_t> DictionaryCharacters(const Bytes& file)
{
    NameDictionary d;
    if (const char* why = ReadNameDictionaryFile(file.data(), uint32_t(file.size()), &d))
        throw GenerationError(std::string(kNameDictionaryFileName) + ": " + why);
    const NameDictionary before = CurrentNameDictionary();
    UseNameDictionary(d);
    std::set<uint16_t> used;
    for (uint32_t id = 0; id < d.count; ++id) {
        char text[kNameWordTextSize];
        GetNameWordText(id, text, 0);
        for (const char* p = text; *p; p += 2) {
            const uint16_t c = uint16_t(uint8_t(p[0]) << 8 | uint8_t(p[1]));
            if (!IsVersusCharacter(c)) {
                UseNameDictionary(before);
                throw GenerationError("a form-0 word has a character no versus code can hold");
            }
            used.insert(c);
        }
    }
    UseNameDictionary(before);
    return used;
}

void PutCharacters(uint8_t* out, const std::vector<uint16_t>& chars)
{
    for (size_t i = 0; i < chars.size(); ++i) {
        out[2 * i] = uint8_t(chars[i] >> 8);
        out[2 * i + 1] = uint8_t(chars[i]);
    }
}

}  // namespace

VersusCodeTables MakeVersusCodeTables(const Bytes& dictionary, StageStream& stream)
{
    const std::vector<uint16_t> candidates = VersusCandidates();
    const std::set<uint16_t> used = DictionaryCharacters(dictionary);
    if (used.size() > kVersusNameCharCount)
        throw GenerationError("the dictionary's words use " + std::to_string(used.size()) + " characters, more than " +
                              std::to_string(kVersusNameCharCount));
    auto rare = [](uint16_t c) { return std::find(std::begin(kRareKana), std::end(kRareKana), c) != std::end(kRareKana); };
    std::vector<uint16_t> names(used.begin(), used.end());
    for (int pass = 0; pass < 2; ++pass)
        for (uint16_t c : candidates)
            if (names.size() < kVersusNameCharCount && !used.count(c) && rare(c) == (pass == 1) &&
                std::find(names.begin(), names.end(), c) == names.end())
                names.push_back(c);
    Shuffle(stream, names);

    std::vector<uint16_t> symbols;
    std::set<int> groups;
    for (uint16_t c : candidates) {
        const int g = VersusConfusableGroup(c);
        if (g >= 0 && !groups.insert(g).second) continue;
        symbols.push_back(c);
    }
    if (symbols.size() < kVersusSymbolCount) throw GenerationError("too few characters for the versus symbols");
    Shuffle(stream, symbols);
    symbols.resize(kVersusSymbolCount);

    VersusCodeTables t{};
    PutCharacters(t.nameChars, names);
    PutCharacters(t.symbols, symbols);
    for (uint32_t k = 0; k < kVersusPermutationCount; ++k) {
        std::vector<uint8_t> moved;
        for (uint8_t i = 0; i < kVersusBlockSize; ++i)
            if (i != kVersusTablePosition) moved.push_back(i);
        Shuffle(stream, moved);
        moved.insert(moved.begin() + kVersusTablePosition, uint8_t(kVersusTablePosition));
        std::copy(moved.begin(), moved.end(), t.permutations + k * kVersusBlockSize);
    }
    if (const char* why = CheckVersusCodeTables(t)) throw GenerationError(std::string(kVersusTableFileName) + ": " + why);
    return t;
}

std::vector<OutputFile> MakeVersusTables(StageContext& context)
{
    const VersusCodeTables t = MakeVersusCodeTables(MadeFile(context, kNameDictionaryFileName).bytes, context.stream);
    const std::vector<archive::Bytes> entries = {
        archive::Bytes(std::begin(t.nameChars), std::end(t.nameChars)),
        archive::Bytes(std::begin(t.symbols), std::end(t.symbols)),
        archive::Bytes(std::begin(t.permutations), std::end(t.permutations)),
    };
    return {OutputFile{kVersusTableFileName, archive::PackArchive(entries)}};
}

}  // namespace world
