/*
 * Moves person and farm names between fixed-size record fields and display text. Storing cuts by
 * bytes and zero-fills the field; composing starts from an emptied ring buffer and appends bounded
 * pieces without splitting a character. Each composing routine has its own static ring, so calls
 * to one do not use up the buffers of another.
 */
#include "database/person_names.h"

#include <cstring>

#include "database/enum_texts.h"
#include "database/horse_names.h"
#include "framework/utility.h"

namespace {

void CopyField(char* field, uint32_t size, const char* text)
{
    uint32_t n = 0;
    // Stopping at n + 1 < size leaves room for a terminator; a null text clears the whole field.
    for (; text && n + 1 < size && text[n]; ++n) field[n] = text[n];
    std::memset(field + n, 0, size - n);
}

// Appends at most `limit` bytes of the text, never half a character, within a buffer of `size`.
void Append(char* buffer, uint32_t size, const char* text, uint32_t limit)
{
    const uint32_t at = StrLen(buffer);
    // The test on at also keeps the unsigned size - 1 - at from wrapping.
    if (text && at + 1 < size) StrCopyN(buffer + at, text, MinUInt(limit, size - 1 - at));
}

}  // namespace

void CopyTextField17(char* field, const char* text) { CopyField(field, kPackedReadingFieldSize, text); }
void CopyTextField9(char* field, const char* text) { CopyField(field, kPackedFarmReadingFieldSize, text); }

const char* UnpackPersonReading(const char* field)
{
    // Room for two bytes from each of 16 codes, plus the terminator: 33.
    constexpr uint32_t kSize = 2 * (kPackedReadingFieldSize - 1) + 1;
    static TextRing<8, kSize> ring;
    char* text = ring.Next();
    text[0] = 0;
    if (field)
        DecodeNameCode(reinterpret_cast<const uint8_t*>(field), kPackedReadingFieldSize, text, kSize);
    return text;
}

const char* JoinPersonName(const char* family, const char* given)
{
    constexpr uint32_t kSize = 2 * (kPersonNameFieldSize - 1) + 1;
    static TextRing<8, kSize> ring;
    char* text = ring.Next();
    text[0] = 0;
    Append(text, kSize, family, kPersonNameFieldSize - 1);
    Append(text, kSize, given, kPersonNameFieldSize - 1);
    return text;
}

const char* JoinPersonShortName(const char* family, const char* given, int withInitial)
{
    // Eight bytes of family name, two for one double-byte character, and the terminator: 11.
    constexpr uint32_t kSize = kPersonNameFieldSize - 1 + 2 + 1;
    static TextRing<8, kSize> ring;
    char* text = ring.Next();
    text[0] = 0;
    Append(text, kSize, family, kPersonNameFieldSize - 1);
    if (withInitial) Append(text, kSize, given, 2);
    return text;
}

uint32_t PersonLevelClass(uint32_t level) { return level > 10 ? 0 : level / 2; }

void DropFarmNameSuffix(char* name, uint32_t suffixKind)
{
    if (!name || suffixKind < 1 || suffixKind > 4) return;
    const char* suffix = GetFarmSuffixName(int32_t(suffixKind));
    const uint32_t length = StrLen(suffix);
    for (;;) {
        // Where the name's last character that could start the suffix begins: the suffix must
        // start on a character, not on the second byte of one.
        const uint32_t size = StrLen(name);
        // Walks whole characters until no more than the suffix length remains. A double-byte step
        // can leave fewer bytes than that, which means the suffix would start inside a character,
        // and the name is kept.
        uint32_t at = 0;
        while (at < size && size - at > length) at += IsSjisLeadByte(uint8_t(name[at])) && name[at + 1] ? 2 : 1;
        // For 山田牧場 the walk stops at 4 of 8 bytes and the suffix is cut; the next round stops at 0
        // and ends, so a bare suffix survives.
        if (at == 0 || size - at != length || std::memcmp(name + at, suffix, length) != 0) return;
        name[at] = 0;
    }
}

const char* FormatFarmNameWithSuffix(const char* name, uint32_t suffixKind, uint32_t form)
{
    constexpr uint32_t kSize = kPackedReadingFieldSize - 1 + 10 + 1;
    static TextRing<4, kSize> ring;
    char* text = ring.Next();
    text[0] = 0;
    Append(text, kSize, name, kPackedReadingFieldSize - 1);
    // Folding large kinds to 5 before the cast keeps them from turning negative.
    const int32_t kind = suffixKind > 4 ? 5 : int32_t(suffixKind);
    const char* suffix = form == 0 ? GetFarmSuffixName(kind) : form == 1 ? GetFarmSuffixHalfName(kind) : GetFarmSuffixLetter(kind);
    Append(text, kSize, suffix, kSize - 1);
    return text;
}
