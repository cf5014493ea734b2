// The rules of the owners' racing colours that the colours editor holds a design to: which
// designs it lets an owner keep, and when two designs look the same. The editor, the world
// generator that draws the owners' colours and the world checker all judge by these.
#pragma once

#include <cstdint>

struct Silks {
    uint32_t pattern0 = 0, pattern1 = 0;  // body 0..20 and sleeve 0..19 patterns, 0 none
    uint32_t colour[4] = {};              // body pattern, sleeve pattern, body, sleeves: 0..12
};

// The six values of an owner record's silks word, and back.
Silks SilksOfWord(uint32_t word);
uint32_t SilksWord(const Silks& s);

// Body pattern 7 goes with sleeve patterns 7..9 only, all in one colour.
constexpr bool IsLinkedBodyPattern(uint32_t pattern0) { return pattern0 == 7; }
constexpr bool IsLinkedSleevePattern(uint32_t pattern1) { return pattern1 >= 7 && pattern1 <= 9; }

// Both patterns in use with four different colours: too many for one design.
bool HasTooManyColours(const Silks& s);
// In range, patterns linked as the editor links them, and not too many colours.
bool SilksEditorAccepts(const Silks& s);
// All six values equal; or, without one pattern or both, the values that are shown equal.
bool SilksLookSame(const Silks& a, const Silks& b);
