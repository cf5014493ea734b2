// The names of persons and farms, kept as fixed text fields in their records: bounded copies
// into the fields, the unpacking of a stored reading, the full and the short name, the class of
// a skill level, and a farm's name with its suffix.
//
// The composing routines return a buffer of a ring of their own: a text stays valid until the
// same routine has been called as many more times as its ring has buffers.
#pragma once

#include <cstdint>

inline constexpr uint32_t kPersonNameFieldSize = 9;     // family and given names
inline constexpr uint32_t kPackedReadingFieldSize = 17;  // a packed reading, a company or farm name
inline constexpr uint32_t kPackedFarmReadingFieldSize = 9;

// The text into a field of 17 (or 9) bytes: at most 16 (8) bytes, the rest zero; a longer text
// is cut. Fields of packed readings hold name codes, which are cut at any byte.
void CopyTextField17(char* field, const char* text);
void CopyTextField9(char* field, const char* text);
// A packed reading field (at most 17 codes, terminated or not) in Shift-JIS: ring of 8 x 33.
const char* UnpackPersonReading(const char* field);
// Family and given name joined without a separator: ring of 8 x 17.
const char* JoinPersonName(const char* family, const char* given);
// The family name, and with withInitial the first character of the given name: ring of 8 x 11.
const char* JoinPersonShortName(const char* family, const char* given, int withInitial);
// Levels 0..10 in classes 0..5 (two levels a class, 10 alone); above 10, 0.
uint32_t PersonLevelClass(uint32_t level);
// The farm's name and the suffix of kind 0..4 in form 0 full-width, 1 half-width, 2 (and above)
// one letter; kinds from 5 add nothing. Ring of 4 x 27.
const char* FormatFarmNameWithSuffix(const char* name, uint32_t suffixKind, uint32_t form);
// A farm name typed or pasted with the full-width suffix of its kind 1..4 at its end ("山田牧場"
// under 牧場) loses that suffix, as often as it is repeated: the suffix is written after the
// name, once. A name that is nothing but the suffix keeps it; other kinds change nothing.
void DropFarmNameSuffix(char* name, uint32_t suffixKind);
