// The image of a name dictionary file (FRLDATA3.FRL): the words' two forms in name code, their
// flags and the 300 prepared pairs, in the layout that LoadNameDictionary reads. The generator's
// stage writes the world's dictionary with it, the tests their small ones.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world_writer.h"

namespace world {

struct NameWordImage {
    std::vector<uint8_t> forms[2];  // name code, no terminator
    uint16_t flags = 0;
};

// The pairs are filled up to 300 with none ids.
Bytes NameDictionaryImage(const std::vector<NameWordImage>& words, const std::vector<std::array<uint16_t, 2>>& pairs);

}  // namespace world
