#include "ui/field_text.h"

#include "framework/utility.h"

int IsTrailBytePosition(const char* text, int32_t position) {
    // A trail byte may itself have a lead-byte value, so one step back is not enough. After 0x83
    // 0x83, position 1 sees one lead and is a trail byte, while position 2 sees two and starts a
    // character.
    int32_t leads = 0;
    for (int32_t i = position - 1; i >= 0 && IsSjisLeadByte(static_cast<uint8_t>(text[i])); --i) ++leads;
    return leads % 2;
}

int IsFullWidthKatakana(uint16_t code) { return (code >= 0x8340 && code <= 0x8396) || code == 0x815B ? 1 : 0; }

int IsFullWidthDigit(uint16_t code) { return code >= 0x824F && code <= 0x8258 ? 1 : 0; }

int IsPastedByEveryField(uint16_t code) { return IsFullWidthKatakana(code) || IsFullWidthDigit(code) ? 1 : 0; }

int32_t FilterPastedText(const char* copy, size_t size, char* text, int32_t maximum,
                         const std::function<int(uint16_t)>& keeps) {
    enum class Scan { Normal, LineComment, BlockComment } state = Scan::Normal;
    // Reads past the end give 0, so looking one byte ahead needs no bounds test of its own.
    const auto at = [&](size_t i) { return i < size ? static_cast<uint8_t>(copy[i]) : uint8_t(0); };
    int32_t length = 0;
    for (size_t i = 0; i < size && at(i) != 0 && length < maximum;) {
        const uint8_t b = at(i);
        if (state == Scan::LineComment) {
            // Ends at a line feed, after a carriage return or not: text copied here ends its
            // lines with a line feed alone.
            if (b == '\n') state = Scan::Normal;
            ++i;
        } else if (state == Scan::BlockComment) {
            if (b == '*' && at(i + 1) == '/') {
                state = Scan::Normal;
                i += 2;
            } else {
                ++i;
            }
        } else if (b == '/' && (at(i + 1) == '/' || at(i + 1) == '*')) {
            state = at(i + 1) == '/' ? Scan::LineComment : Scan::BlockComment;
            i += 2;
        } else if (IsSjisLeadByte(b)) {
            if (at(i + 1) == 0) break;  // the copy ends inside the character
            const uint16_t code = static_cast<uint16_t>(b << 8 | at(i + 1));
            if (keeps(code)) {
                text[length] = static_cast<char>(b);
                text[length + 1] = static_cast<char>(at(i + 1));
                length += 2;
                // With maximum 3 and length 2, the pair fills bytes 2 and 3 and this zero lands on
                // 4, hence the maximum + 2 buffer.
                text[length] = 0;
            }
            i += 2;
        } else {
            ++i;  // single bytes, a lone "/" among them, are left out
        }
    }
    return length;
}
