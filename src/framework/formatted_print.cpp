/*
 * Expands printf-like formats, with extra conversions for Shift-JIS text, full-width digits and
 * amounts. FormatCore copies plain bytes and takes each conversion through the flag, width,
 * precision and size parsers in that order, then picks a formatter by its letter. Arguments are
 * drawn in the same order, so a '*' takes its number before the value it applies to. Formatters
 * emit single bytes through Output, which counts them and calls the callback; FormatToBufferArgs
 * supplies one that fills a fixed buffer.
 */
#include "framework/formatted_print.h"

#include "framework/utility.h"

// 1 while an 'h' conversion emits its bytes, so code called back meanwhile can tell them from
// other text.
int32_t g_HalfWidthText = 0;
// 1 while a 'y' conversion emits its bytes.
int32_t g_FormatSmallFullWidth = 0;

namespace {

constexpr uint32_t kFlagLeft = 0x01;
constexpr uint32_t kFlagPlus = 0x02;
constexpr uint32_t kFlagZero = 0x04;
constexpr uint32_t kFlagBlank = 0x08;
constexpr uint32_t kFlagAlternate = 0x10;
constexpr uint32_t kFlagCentre = 0x80;

// Widths and precisions beyond this are cut to it, so that a runaway number in a message text
// cannot make one conversion produce gigabytes of padding.
constexpr int32_t kMaxField = 0xFFFF;

// The count covers each byte handed to the callback, whether or not the callback keeps it, so it
// can exceed what a full buffer stored.
struct Output {
    FormatCallback callback;
    void* context;
    int32_t count = 0;

    void Put(uint8_t b)
    {
        callback(context, b);
        ++count;
    }
    void PutText(const char* s)
    {
        while (*s) Put(uint8_t(*s++));
    }
};

struct Conversion {
    uint32_t flags = 0;
    int32_t width = 0;
    int32_t precision = 0;
    bool precisionGiven = false;
};

const char* ParseFormatFlags(const char* p, Conversion& conv)
{
    for (;; ++p) {
        switch (*p) {
        case ' ': conv.flags |= kFlagBlank; continue;
        case '#': conv.flags |= kFlagAlternate; continue;
        case '+': conv.flags |= kFlagPlus; continue;
        case '-': conv.flags |= kFlagLeft; continue;
        case '0': conv.flags |= kFlagZero; continue;
        case '=': conv.flags |= kFlagCentre; continue;
        default: break;
        }
        // The break inside the switch leaves only the switch; this one ends the loop at the first
        // character that is no flag.
        break;
    }
    // Conflicts are settled after all flags are read, so their order does not matter: "%-05d" and
    // "%0-5d" both justify left with blanks.
    if (conv.flags & (kFlagLeft | kFlagCentre)) conv.flags &= ~kFlagZero;
    if (conv.flags & kFlagPlus) conv.flags &= ~kFlagBlank;
    return p;
}

int32_t ClampField(int32_t v)
{
    return v > kMaxField ? kMaxField : v < -kMaxField ? -kMaxField : v;
}

// Decimal digits, or '*' for the next argument.
const char* ParseNumberField(const char* p, int32_t& out, FormatArgs& args)
{
    if (*p == '*') {
        // A negative width from '*' does not turn on left justification as in C; it just leaves no
        // padding.
        out = ClampField(int32_t(args.Next().value));
        return p + 1;
    }
    int32_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        // Cutting after each digit keeps v at 655359 or less before the cut, so a long run of
        // digits cannot overflow it.
        if (v > kMaxField) v = kMaxField;
        ++p;
    }
    out = v;
    return p;
}

const char* ParseFormatWidth(const char* p, Conversion& conv, FormatArgs& args)
{
    return ParseNumberField(p, conv.width, args);
}

const char* ParseFormatPrecision(const char* p, Conversion& conv, FormatArgs& args)
{
    if (*p != '.') return p;
    // A '.' without digits counts as a given precision of 0, so "%.s" prints nothing.
    p = ParseNumberField(p + 1, conv.precision, args);
    // A negative precision from '*' counts as none, as in C.
    conv.precisionGiven = conv.precision >= 0;
    if (!conv.precisionGiven) conv.precision = 0;
    return p;
}

// The size letters have no effect: "%ld" formats just as "%d". 'h' is not among them, being a
// conversion of its own here.
const char* ParseFormatSize(const char* p)
{
    while (*p == 'F' || *p == 'N' || *p == 'l') ++p;
    return p;
}

void PutPadding(Output& out, int32_t n, uint8_t c)
{
    for (int32_t i = 0; i < n; ++i) out.Put(c);
}

// Digits most significant first into `digits`; returns their count.
int32_t UnsignedToDigits(uint32_t value, uint32_t base, bool upper, char* digits)
{
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[32];
    int32_t n = 0;
    // The loop runs at least once, so 0 yields the digit "0". Even base 2 would need no more than
    // the 32 places.
    do {
        reversed[n++] = set[value % base];
        value /= base;
    } while (value);
    for (int32_t i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
    return n;
}

// One character of a number. Full width takes two bytes for each: a digit becomes its
// full-width form, '+' becomes "＋" and a blank two blanks (nothing else occurs there).
void PutNumberCharacter(Output& out, char c, bool fullWidth)
{
    if (!fullWidth) {
        out.Put(uint8_t(c));
    } else if (c >= '0' && c <= '9') {
        out.Put(0x82);
        // Shift-JIS puts the full-width digits in a row from 0x82 0x4F, so '7' becomes 0x82 0x56.
        out.Put(uint8_t(0x4F + (c - '0')));
    } else if (c == '+') {
        out.PutText("＋");
    } else {
        out.Put(' ');
        out.Put(' ');
    }
}

void PutNumberPadding(Output& out, int32_t n, char c, bool fullWidth)
{
    for (int32_t i = 0; i < n; ++i) PutNumberCharacter(out, c, fullWidth);
}

// Sign, prefix and digits (after the zeros the precision asks for) in the conversion's field:
// left-justified, centred, or right-justified with blanks or zeros.
void PutNumber(Output& out, char sign, char prefix, const char* digits, int32_t count, const Conversion& conv,
               bool fullWidth)
{
    // Negative when there are more digits than the precision asks for; the padding loop then puts
    // nothing.
    const int32_t zeros = conv.precision - count;
    // Counted in characters, so in full width each unit of the width takes two bytes. For -42 in
    // "%5d" this is 5 - 1 - 2 = 3 - 1 = 2 blanks.
    const int32_t pad = conv.width - (sign ? 1 : 0) - MaxInt(conv.precision, count) - (prefix ? 1 : 0);
    auto putSignAndPrefix = [&] {
        if (sign) PutNumberCharacter(out, sign, fullWidth);
        if (prefix) PutNumberCharacter(out, prefix, fullWidth);
    };
    auto putDigits = [&] {
        PutNumberPadding(out, zeros, '0', fullWidth);
        for (int32_t i = 0; i < count; ++i) PutNumberCharacter(out, digits[i], fullWidth);
    };
    if (conv.flags & kFlagLeft) {
        putSignAndPrefix();
        putDigits();
        PutNumberPadding(out, pad, ' ', fullWidth);
        return;
    }
    const bool zeroPad = conv.flags & kFlagZero;
    const bool centred = conv.flags & kFlagCentre;
    // Zeros must stand between the sign and the digits: -42 in "%05d" becomes "-0042", whereas
    // blanks go before the sign.
    if (zeroPad) putSignAndPrefix();
    // Centred and zero-padded never meet here, as ParseFormatFlags drops the zero flag. An odd
    // remainder goes to the right: 3 blanks split into 1 and 2.
    PutNumberPadding(out, centred ? pad / 2 : pad, zeroPad ? '0' : ' ', fullWidth);
    if (!zeroPad) putSignAndPrefix();
    putDigits();
    if (centred) PutNumberPadding(out, pad - pad / 2, ' ', fullWidth);
}

void FormatInteger(Output& out, uint32_t value, bool isSigned, const Conversion& conv, uint32_t base, bool upper)
{
    char sign = 0;
    if (conv.flags & kFlagPlus) sign = '+';
    if (conv.flags & kFlagBlank) sign = ' ';
    // The '0' of a "0x" prefix travels in the sign's place, replacing a plus or blank, and the
    // letter follows as the prefix: 255 in "%#x" gives "0xff". Signed conversions are all base 10,
    // so a minus never displaces it.
    if ((conv.flags & kFlagAlternate) && base != 10) sign = '0';
    uint32_t magnitude = value;
    if (isSigned && int32_t(value) < 0) {
        sign = '-';
        // Negating as unsigned also holds for the lowest value: 0x80000000 becomes 2147483648,
        // which an int32_t cannot represent.
        magnitude = 0u - value;
    }
    const char prefix = (base == 16 && (conv.flags & kFlagAlternate)) ? (upper ? 'X' : 'x') : 0;
    char digits[32];
    const int32_t count = UnsignedToDigits(magnitude, base, upper, digits);
    PutNumber(out, sign, prefix, digits, count, conv, false);
}

void FormatString(Output& out, const char* s, const Conversion& conv, bool halfWidth)
{
    if (!s) s = "";
    int32_t length = int32_t(StrLen(s));
    // The precision counts bytes, not characters.
    if (conv.precisionGiven && length >= conv.precision) length = conv.precision;
    // For half-width text two bytes fill one column: 8 bytes in a width of 6 count as 4 and get 2
    // blanks, while 's' would add none.
    int32_t pad = conv.width - (halfWidth ? length / 2 : length);
    if (pad < 0) pad = 0;
    if (conv.flags & kFlagLeft) {
        for (int32_t i = 0; i < length; ++i) out.Put(uint8_t(s[i]));
        PutPadding(out, pad, ' ');
        return;
    }
    const bool centred = conv.flags & kFlagCentre;
    PutPadding(out, centred ? pad / 2 : pad, (conv.flags & kFlagZero) ? '0' : ' ');
    for (int32_t i = 0; i < length; ++i) out.Put(uint8_t(s[i]));
    if (centred) PutPadding(out, pad - pad / 2, ' ');
}

// Full-width digits, with no sign but '+' or a blank.
void FormatFullWidth(Output& out, uint32_t value, const Conversion& conv, bool smallForm)
{
    // In the small form only a single digit is full width: 7 takes two bytes, while 12 is printed
    // as plain "12".
    if (smallForm && value > 9) {
        FormatInteger(out, value, false, conv, 10, false);
        return;
    }
    char sign = 0;
    if (conv.flags & kFlagPlus) sign = '+';
    if (conv.flags & kFlagBlank) sign = ' ';
    char digits[32];
    const int32_t count = UnsignedToDigits(value, 10, false, digits);
    PutNumber(out, sign, 0, digits, count, conv, true);
}

int32_t DigitCount(uint32_t value)
{
    int32_t n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

// The bytes of an amount's parts: digits (2 bytes each when full width) and two for each unit.
int32_t AmountLength(uint32_t magnitude, bool fullWidth)
{
    // The amount is in units of 万, and 10000 of them make one 億. 12345 reads 1億2345万: 1 + 2 + 4 +
    // 2 = 9 bytes, or 14 in full width. The two bytes per unit hold for Shift-JIS literals.
    const int32_t perDigit = fullWidth ? 2 : 1;
    int32_t length = 0;
    if (magnitude > 9999) {
        length += DigitCount(magnitude / 10000) * perDigit + 2;
        magnitude %= 10000;
        // An even number of 億 has no 万 part, so 20000 is just "2億"; FormatAmount leaves off at the
        // same point, and the two must agree for the padding to fit.
        if (magnitude == 0) return length;
    }
    return length + DigitCount(magnitude) * perDigit + 2;
}

void PutAmountDigits(Output& out, uint32_t value, bool fullWidth)
{
    char digits[32];
    const int32_t n = UnsignedToDigits(value, 10, false, digits);
    for (int32_t i = 0; i < n; ++i) PutNumberCharacter(out, digits[i], fullWidth);
}

// The padding goes between the sign and the digits. In a width of 8, -50 puts the sign, then 8 - 4
// = 4 blanks, then "50万", ten bytes in all.
void FormatAmount(Output& out, int32_t value, int32_t width, bool fullWidth)
{
    uint32_t magnitude = uint32_t(value);
    if (value < 0) {
        if (fullWidth) {
            out.PutText("－");
        } else {
            out.Put(' ');
            out.Put('-');
        }
        magnitude = 0u - magnitude;
    }
    // The sign's two bytes are not taken from the width.
    PutPadding(out, width - AmountLength(magnitude, fullWidth), ' ');
    if (magnitude > 9999) {
        PutAmountDigits(out, magnitude / 10000, fullWidth);
        out.PutText("億");
        magnitude %= 10000;
        if (magnitude == 0) return;
    }
    PutAmountDigits(out, magnitude, fullWidth);
    out.PutText("万");
}

// Buffer collection: stops where the next character would not fit, so a lead byte is stored
// only together with room for its trail byte.
struct BufferSink {
    char* cursor;
    char* end;  // the place of the NUL
    // Once set, all later bytes are refused, even one that would still fit, so the buffer holds an
    // unbroken beginning of the text.
    bool full = false;
    bool trailDue = false;
};

void PutToBuffer(void* context, int byte)
{
    auto* sink = static_cast<BufferSink*>(context);
    if (sink->full) return;
    const uint8_t b = uint8_t(byte);
    // Tested before the lead-byte check because a trail byte can have a lead byte's value; its
    // room was already checked with the lead byte.
    if (sink->trailDue) {
        sink->trailDue = false;
    } else if (IsSjisLeadByte(b)) {
        if (sink->end - sink->cursor < 2) {
            sink->full = true;
            return;
        }
        sink->trailDue = true;
    } else if (sink->cursor >= sink->end) {
        sink->full = true;
        return;
    }
    *sink->cursor++ = char(b);
}

}  // namespace

int32_t FormatCore(FormatCallback callback, void* context, const char* format, FormatArgs& args)
{
    Output out{callback, context};
    if (!format) return 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out.Put(uint8_t(*p++));
            continue;
        }
        if (p[1] == '%') {
            out.Put('%');
            p += 2;
            continue;
        }
        Conversion conv;
        p = ParseFormatFlags(p + 1, conv);
        p = ParseFormatWidth(p, conv, args);
        p = ParseFormatPrecision(p, conv, args);
        p = ParseFormatSize(p);
        const char letter = *p;
        // The format ended inside a conversion: nothing is put out for it, though a '*' has
        // already used up its argument.
        if (!letter) break;
        ++p;
        switch (letter) {
        // Reached when something stood between the two signs, as in "%5%"; the width is ignored.
        case '%': out.Put('%'); break;
        // Width, precision and flags have no effect on a single character.
        case 'c': out.Put(uint8_t(args.Next().value)); break;
        case 'd':
        case 'i': FormatInteger(out, args.Next().value, true, conv, 10, false); break;
        case 'u': FormatInteger(out, args.Next().value, false, conv, 10, false); break;
        case 'o': FormatInteger(out, args.Next().value, false, conv, 8, false); break;
        case 'x': FormatInteger(out, args.Next().value, false, conv, 16, false); break;
        case 'X': FormatInteger(out, args.Next().value, false, conv, 16, true); break;
        case 's':
            FormatString(out, args.Next().text, conv, false);
            g_HalfWidthText = 0;
            break;
        case 'h':
            g_HalfWidthText = 1;
            FormatString(out, args.Next().text, conv, true);
            g_HalfWidthText = 0;
            break;
        case 'w': FormatFullWidth(out, args.Next().value, conv, false); break;
        case 'y':
            g_FormatSmallFullWidth = 1;
            FormatFullWidth(out, args.Next().value, conv, true);
            g_FormatSmallFullWidth = 0;
            break;
        case 'k': FormatAmount(out, int32_t(args.Next().value), conv.width, false); break;
        case 'K': FormatAmount(out, int32_t(args.Next().value), conv.width, true); break;
        default: break;  // dropped, and its argument stays for the next conversion
        }
    }
    return out.count;
}

// Returns the bytes stored, without the NUL, and not the full length as snprintf does. A null
// format still leaves an empty string.
int32_t FormatToBufferArgs(char* buffer, uint32_t size, const char* format, FormatArgs& args)
{
    if (!buffer || size == 0) return 0;
    // The last byte is kept for the NUL, so a size of 5 holds up to 4 bytes and a size of 1 gives
    // an empty string.
    BufferSink sink{buffer, buffer + (size - 1)};
    FormatCore(PutToBuffer, &sink, format, args);
    *sink.cursor = 0;
    return int32_t(sink.cursor - buffer);
}
