/*
 * Converts between an owner record's packed silks word and its six values, and judges designs by
 * those values alone. Both directions share one table of field positions, so a design whose values
 * fit its fields survives packing and unpacking. The checks keep no state and work on plain
 * values.
 */
#include "management/silks_rules.h"

#include "database/owners.h"

namespace {
constexpr SilksFields kFields = SilksAt(0);
}  // namespace

Silks SilksOfWord(uint32_t word)
{
    uint8_t w[4];
    WriteWord(w, 4, word);
    Silks s;
    s.pattern0 = ReadField(w, kFields.pattern0);
    s.pattern1 = ReadField(w, kFields.pattern1);
    for (int k = 0; k < 4; ++k) s.colour[k] = ReadField(w, kFields.colour[k]);
    return s;
}

uint32_t SilksWord(const Silks& s)
{
    // Zeroed first because only the six fields are written: any bit outside them comes out 0.
    uint8_t w[4] = {};
    WriteField(w, kFields.pattern0, s.pattern0);
    WriteField(w, kFields.pattern1, s.pattern1);
    for (int k = 0; k < 4; ++k) WriteField(w, kFields.colour[k], s.colour[k]);
    return ReadWord(w, 4);
}

bool HasTooManyColours(const Silks& s)
{
    if (!s.pattern0 || !s.pattern1) return false;
    const uint32_t* c = s.colour;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (c[i] == c[j]) return false;
    return true;
}

bool SilksEditorAccepts(const Silks& s)
{
    if (s.pattern0 > kFields.pattern0.max || s.pattern1 > kFields.pattern1.max) return false;
    for (uint32_t c : s.colour)
        if (c > kFields.colour[0].max) return false;
    if (IsLinkedBodyPattern(s.pattern0) != IsLinkedSleevePattern(s.pattern1)) return false;
    if (IsLinkedBodyPattern(s.pattern0) && s.colour[0] != s.colour[1]) return false;
    return !HasTooManyColours(s);
}

bool SilksLookSame(const Silks& a, const Silks& b)
{
    const bool bodyAndSleeves = a.colour[2] == b.colour[2] && a.colour[3] == b.colour[3];
    if (!bodyAndSleeves) return false;
    if (a.pattern0 == b.pattern0 && a.pattern1 == b.pattern1 && a.colour[0] == b.colour[0] && a.colour[1] == b.colour[1])
        return true;
    // A colour stops counting when neither design uses its pattern. With body pattern 0 in both
    // and sleeve pattern 5 in colour 3 in both, the designs look the same whatever colour[0]
    // holds.
    const bool noBody = a.pattern0 == 0 && b.pattern0 == 0, noSleeve = a.pattern1 == 0 && b.pattern1 == 0;
    if (noBody && noSleeve) return true;
    if (noBody && a.pattern1 == b.pattern1 && a.colour[1] == b.colour[1]) return true;
    if (noSleeve && a.pattern0 == b.pattern0 && a.colour[0] == b.colour[0]) return true;
    return false;
}
