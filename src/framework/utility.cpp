/*
 * Provides stateless helpers for clamped unsigned arithmetic, number parsing, Shift-JIS bytes, C
 * strings and memory blocks. Nothing is allocated: callers own the buffers and must make them
 * large enough. The string copies build on each other, and the bounded one uses the lead-byte test
 * so as not to cut a character in half. StrLen, ParseNumber and MeasureText accept null text,
 * while the copying and comparing functions need real strings.
 */
#include "framework/utility.h"

#include <cstring>

uint32_t Percent(uint32_t a, uint32_t b)
{
    return MulDiv(a, b, 100);
}

uint32_t AddClamp(uint32_t a, uint32_t b, uint32_t max)
{
    const uint32_t sum = a + b;
    return sum < max ? sum : max;
}

// The result never falls below floor: with b = 8 and floor = 5, a = 20 gives 12, but a = 10 gives
// 5.
uint32_t SubClamp(uint32_t a, uint32_t b, uint32_t floor)
{
    // b + floor is compared exactly: a wrapped sum would let a - b underflow.
    return uint64_t(a) > uint64_t(b) + floor ? a - b : floor;
}

uint32_t SubToZero(uint32_t a, uint32_t b)
{
    return SubClamp(a, b, 0);
}

// A nonzero flag tests a > b, zero tests a < b; equal values give 0 either way.
int CompareUnsigned(int flag, uint32_t a, uint32_t b)
{
    return flag ? (b < a ? 1 : 0) : (a < b ? 1 : 0);
}

// A sign and a base prefix exclude each other: "010" is octal 8, "-010" is decimal -10 and "0x10"
// is 16. Nothing stops at a character that is no digit, so the text must hold digits to its end.
int32_t ParseNumber(const char* text)
{
    if (!text)
        return 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    uint32_t base = 10;
    bool negative = false;
    if (p[0] == '+') {
        ++p;
    } else if (p[0] == '-') {
        negative = true;
        ++p;
    } else if (p[0] == '0') {
        if (p[1] == 'x' || p[1] == 'X') {
            p += 2;
            base = 16;
        } else {
            p += 1;
            base = 8;
        }
    }
    uint32_t value = 0;
    for (; *p; ++p) {
        // Folds letters onto 10..15: 'A' gives 17, then 10; 'a' gives 49, then 42, then 10.
        int digit = int(*p) - '0';
        if (digit > 9)
            digit -= 7;
        if (digit > 15)
            digit -= 32;
        value = value * base + uint32_t(digit);
    }
    // Negating while unsigned avoids signed overflow for the lowest 32-bit value.
    return int32_t(negative ? 0u - value : value);
}

int IsSjisLeadByte(uint8_t value)
{
    return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC) ? 1 : 0;
}

// Each lead byte covers two JIS rows, and trails from 0x9F belong to the second. 0x82A0 gives row
// 0x23 + 1 and cell 0xA0 - 0x7E = 0x22, so 0x2422.
uint16_t SjisToJis(uint16_t code)
{
    uint32_t lead = code >> 8;
    uint32_t trail = code & 0xFF;
    // Closes the gap between lead bytes 0x9F and 0xE0, so that rows run on without a break.
    if (lead >= 0xE0)
        lead -= 0x40;
    uint32_t row = (lead - 0x81) * 2 + 0x21;
    uint32_t cell;
    if (trail >= 0x9F) {
        row += 1;
        cell = trail - 0x7E;
    } else {
        // Trail bytes skip 0x7F.
        cell = trail - (trail >= 0x80 ? 0x20 : 0x1F);
    }
    return uint16_t(((row << 8) | (cell & 0xFF)) & 0x7F7F);
}

uint32_t StrLen(const char* s)
{
    return s ? uint32_t(std::strlen(s)) : 0;
}

char* StrCopy(char* dest, const char* src)
{
    std::memcpy(dest, src, std::strlen(src) + 1);
    return dest;
}

// dest needs n + 1 bytes, as the terminator comes on top of n. With n = 3, two double-byte
// characters copy as one, two bytes long.
char* StrCopyN(char* dest, const char* src, uint32_t n)
{
    uint32_t copied = 0;
    while (copied < n && src[copied] != '\0') {
        const uint8_t c = uint8_t(src[copied]);
        if (IsSjisLeadByte(c)) {
            if (copied + 1 >= n)
                break;
            dest[copied] = char(c);
            // A lead byte at the end of the source is copied alone; stepping by two would run past
            // the terminator.
            if (src[copied + 1] == '\0') {
                ++copied;
                break;
            }
            dest[copied + 1] = src[copied + 1];
            copied += 2;
        } else {
            dest[copied++] = char(c);
        }
    }
    dest[copied] = '\0';
    return dest;
}

char* StrCat(char* dest, const char* src)
{
    StrCopy(dest + StrLen(dest), src);
    return dest;
}

int StrCompare(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        // Bytes compare as signed, so Shift-JIS lead bytes rank below ASCII letters.
        const int8_t ca = int8_t(*a);
        const int8_t cb = int8_t(*b);
        if (ca == 0)
            return cb == 0 ? 0 : -1;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}

// Lengths are in bytes: "AB\r\nCDE" gives 3 and two lines.
uint32_t MeasureText(uint32_t* lineCount, const char* text)
{
    uint32_t count = 0;
    uint32_t longest = 0;
    uint32_t current = 0;
    if (text) {
        const char* p = text;
        while (*p) {
            const char c = *p++;
            if (c == '\n' || c == '\r') {
                if (current > longest)
                    longest = current;
                ++count;
                current = 0;
                if (c == '\r' && *p == '\n')
                    ++p;
            } else if (c == '\x1b') {
                // Skip the escape's two argument bytes, but never past the end.
                for (int i = 0; i < 2 && *p; ++i)
                    ++p;
            } else {
                ++current;
            }
        }
    }
    if (current > longest)
        longest = current;
    // A last line without a line end counts only if it holds something, so "AB\n" is one line.
    if (current > 0)
        ++count;
    if (lineCount)
        *lineCount = count;
    return longest;
}

void CopyBytes(const void* source, void* destination, uint32_t n)
{
    // memmove lets the blocks overlap.
    if (n)
        std::memmove(destination, source, n);
}

void FillBytes(void* destination, uint32_t n, uint32_t value)
{
    if (n)
        std::memset(destination, int(value & 0xFF), n);
}
