// Small routines used everywhere: clamped arithmetic, number parsing, Shift-JIS byte tests,
// the program's own string and memory routines, bit fields addressed by a mask (the basis of
// every packed record field), and a comparator for the merge sorter.
// All text is Shift-JIS: a lead byte 0x81-0x9F or 0xE0-0xFC starts a two-byte character.
#pragma once

#include <bit>
#include <cstdint>

// Arithmetic. Products are taken modulo 2^32: callers keep a * b below 2^32.
// The first two inline: the race engine's step divides with them for every runner.
inline uint32_t MulDiv(uint32_t a, uint32_t b, uint32_t c) { return c ? (a * b) / c : 0xFFFFFFFFu; }  // c = 0 gives 0xFFFFFFFF
inline uint32_t MulDivOrZero(uint32_t a, uint32_t b, uint32_t c) { return c ? (a * b) / c : 0; }     // c = 0 gives 0
uint32_t Percent(uint32_t a, uint32_t b);                   // a * b / 100
uint32_t AddClamp(uint32_t a, uint32_t b, uint32_t max);    // min(a + b, max), sum modulo 2^32
uint32_t SubClamp(uint32_t a, uint32_t b, uint32_t floor);  // a - b when a > b + floor, else floor
uint32_t SubToZero(uint32_t a, uint32_t b);                 // a - b when a > b, else 0

// Tick counts wrap: `now` is before `then` when the difference, read signed, is negative.
inline bool TickBefore(uint32_t now, uint32_t then) { return static_cast<int32_t>(now - then) < 0; }

inline int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t MaxInt(int32_t a, int32_t b) { return a > b ? a : b; }
inline uint32_t MinUInt(uint32_t a, uint32_t b) { return a < b ? a : b; }
inline uint32_t MaxUInt(uint32_t a, uint32_t b) { return a > b ? a : b; }
// The most negative value has no positive counterpart and is returned as it is.
inline int32_t AbsInt(int32_t v) { return v < 0 ? int32_t(0u - uint32_t(v)) : v; }

inline void SwapBytes(uint8_t* p, uint8_t* q) { uint8_t t = *p; *p = *q; *q = t; }
inline void SwapU16(uint16_t* p, uint16_t* q) { uint16_t t = *p; *p = *q; *q = t; }
inline void SwapU32(uint32_t* p, uint32_t* q) { uint32_t t = *p; *p = *q; *q = t; }

// Merge-sorter comparator: flag set, 1 when b < a; flag clear, 1 when a < b.
int CompareUnsigned(int flag, uint32_t a, uint32_t b);

// Text.
// Optional sign, "0x" for hexadecimal, a leading 0 for octal; no character is rejected.
int32_t ParseNumber(const char* text);
int IsSjisLeadByte(uint8_t value);
// JIS X 0208 row-cell code of a Shift-JIS code (lead byte high).
uint16_t SjisToJis(uint16_t code);
uint32_t StrLen(const char* s);  // 0 for null
char* StrCopy(char* dest, const char* src);
// At most n bytes, never splitting a double-byte character; dest needs n + 1 bytes.
char* StrCopyN(char* dest, const char* src, uint32_t n);
char* StrCat(char* dest, const char* src);
// Bytes compared as signed 8-bit values; -1, 0 or 1.
int StrCompare(const char* a, const char* b);
// Lines (LF, CR or CR LF) into *lineCount; returns the longest line in bytes. Text-renderer
// escapes (ESC and two bytes) take no room.
uint32_t MeasureText(uint32_t* lineCount, const char* text);

// The static result buffers of a routine that returns text: the next of `count` buffers of
// `size` bytes on every call, so that a text stays valid for count - 1 further calls. Each
// routine keeps a ring of its own (a static TextRing inside it).
template <uint32_t count, uint32_t size>
class TextRing {
public:
    char* Next()
    {
        char* b = buffers_[next_];
        next_ = (next_ + 1) % count;
        return b;
    }

private:
    char buffers_[count][size] = {};
    uint32_t next_ = 0;
};
void CopyBytes(const void* source, void* destination, uint32_t n);  // overlap-safe
void FillBytes(void* destination, uint32_t n, uint32_t value);

// Bit fields: the mask selects the field and its lowest set bit is the field's unit.
// Setters keep bits outside the mask even when the value does not fit the field.
// Every packed record field goes through these, so they stay inline.
inline uint8_t GetBits8(uint8_t value, uint8_t mask)
{
    return mask ? uint8_t((value & mask) >> std::countr_zero(mask)) : 0;
}
inline void SetBits8(uint8_t* p, uint8_t value, uint8_t mask)
{
    if (mask)
        *p = uint8_t((*p & ~mask) | ((uint32_t(value) << std::countr_zero(mask)) & mask));
}
inline uint16_t GetBits16(uint16_t value, uint16_t mask)
{
    return mask ? uint16_t((value & mask) >> std::countr_zero(mask)) : 0;
}
inline void SetBits16(uint16_t* p, uint16_t value, uint16_t mask)
{
    if (mask)
        *p = uint16_t((*p & ~mask) | ((uint32_t(value) << std::countr_zero(mask)) & mask));
}
inline uint32_t GetBits(uint32_t value, uint32_t mask)
{
    return mask ? (value & mask) >> std::countr_zero(mask) : 0;
}
inline void SetBits(uint32_t* p, uint32_t value, uint32_t mask)
{
    if (mask)
        *p = (*p & ~mask) | ((value << std::countr_zero(mask)) & mask);
}
