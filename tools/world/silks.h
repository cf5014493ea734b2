// Owners' colours as the colours editor has them: the designs it lets an owner keep, and when
// two designs look the same. The world generator draws the owners' colours under these rules
// and the world checker holds the owners to them.
#pragma once

#include <cstdint>

namespace world {

struct Silks {
    uint32_t pattern0 = 0, pattern1 = 0;  // body 0..20 and sleeve 0..19 patterns, 0 none
    uint32_t colour[4] = {};              // body pattern, sleeve pattern, body, sleeves: 0..12
};

Silks SilksOfWord(uint32_t word);
uint32_t SilksWord(const Silks& s);

// In range, patterns linked as the editor links them (body pattern 7 with sleeve patterns
// 7..9 only, in one colour), and not both patterns with four different colours.
bool SilksEditorAccepts(const Silks& s);
// All six values equal; or, without one pattern or both, the values that are shown equal.
bool SilksLookSame(const Silks& a, const Silks& b);

}  // namespace world
