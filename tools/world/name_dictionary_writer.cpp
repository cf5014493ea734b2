/*
 * Serialises the words and pairs into one little-endian image: word count, an offset per form, the
 * form bytes, the flags, then a fixed-size pair table.
 */
#include "name_dictionary_writer.h"

#include "database/horse_names.h"

namespace world {

namespace {

void Put16(Bytes& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

Bytes NameDictionaryImage(const std::vector<NameWordImage>& words, const std::vector<std::array<uint16_t, 2>>& pairs)
{
    if (words.empty() || words.size() > kMaxDictionaryWords)
        throw GenerationError("name dictionary: " + std::to_string(words.size()) + " words, not 1.." +
                              std::to_string(kMaxDictionaryWords));
    // Without this check the last loop would silently drop the surplus pairs.
    if (pairs.size() > kPreparedPairCount)
        throw GenerationError("name dictionary: " + std::to_string(pairs.size()) + " prepared pairs");
    Bytes out;
    Put16(out, uint32_t(words.size()));
    // Offsets count from the first form byte, not from the image's start: forms of 3, 5 and 4
    // bytes get 0, 3 and 8.
    uint32_t offset = 0;
    for (const NameWordImage& w : words)
        for (const std::vector<uint8_t>& form : w.forms) {
            Put32(out, offset);
            offset += uint32_t(form.size());
        }
    // Must walk the forms in the same order as the offset loop, or the offsets would point at
    // other forms.
    for (const NameWordImage& w : words)
        for (const std::vector<uint8_t>& form : w.forms) out.insert(out.end(), form.begin(), form.end());
    for (const NameWordImage& w : words) Put16(out, w.flags);
    for (uint32_t k = 0; k < kPreparedPairCount; ++k)
        for (uint32_t part = 0; part < 2; ++part) Put16(out, k < pairs.size() ? pairs[k][part] : kNoNameId);
    return out;
}

}  // namespace world
