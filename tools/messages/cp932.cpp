/*
 * Converts between UTF-8 text, Unicode characters and code page 932 codes. UTF-8 is taken apart
 * and built by hand, while the code page goes through iconv one character at a time. Both
 * directions remember their answers, failures included, in two maps behind one mutex, and the way
 * back from the code page runs iconv's UTF-8 output through DecodeUtf8.
 */
#include "cp932.h"

#include <iconv.h>

#include <mutex>
#include <unordered_map>

namespace msgc {

bool DecodeUtf8(std::string_view text, int line, std::vector<SourceChar>& out, int& badColumn)
{
    int column = 0;
    for (size_t i = 0; i < text.size();) {
        ++column;
        const uint8_t b = uint8_t(text[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A stray continuation byte has no length, and a sequence cut off by the end of the text
        // is refused before its missing bytes are read.
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0)) {
            badColumn = column;
            return false;
        }
        // The lead keeps 5, 4 or 3 payload bits for 1, 2 or 3 further bytes: E3 81 82 starts as 3,
        // becomes 0xC1, then 0x3042.
        char32_t code = extra == 0 ? b : char32_t(b & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            const uint8_t c = uint8_t(text[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) {
                badColumn = column;
                return false;
            }
            code = code << 6 | (c & 0x3F);
        }
        out.push_back({code, line, column});
        i += size_t(extra) + 1;
    }
    return true;
}

std::string EncodeUtf8(char32_t code)
{
    std::string s;
    if (code < 0x80) {
        s += char(code);
    } else if (code < 0x800) {
        s += char(0xC0 | code >> 6);
        s += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        s += char(0xE0 | code >> 12);
        s += char(0x80 | (code >> 6 & 0x3F));
        s += char(0x80 | (code & 0x3F));
    } else {
        s += char(0xF0 | code >> 18);
        s += char(0x80 | (code >> 12 & 0x3F));
        s += char(0x80 | (code >> 6 & 0x3F));
        s += char(0x80 | (code & 0x3F));
    }
    return s;
}

namespace {

// One character through iconv.
std::string Convert(const char* to, const char* from, const std::string& input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return {};
    std::string in = input;
    char out[16];
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out;
    size_t outLeft = sizeof out;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Input left over counts as failure too, so callers can read an empty string as no conversion.
    if (r == size_t(-1) || inLeft != 0) return {};
    return std::string(out, size_t(outPtr - out));
}

std::mutex g_cacheMutex;
std::unordered_map<char32_t, std::optional<uint16_t>> g_toCp932;
std::unordered_map<uint16_t, std::optional<char32_t>> g_fromCp932;

}  // namespace

std::optional<uint16_t> ToCp932(char32_t code)
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    const auto it = g_toCp932.find(code);
    if (it != g_toCp932.end()) return it->second;
    std::optional<uint16_t> result;
    if (code >= 0x20 && code < 0x7F) {
        result = uint16_t(code);
    } else if (code != 0) {
        const std::string bytes = Convert("CP932", "UTF-8", EncodeUtf8(code));
        if (bytes.size() == 1 && uint8_t(bytes[0]) >= 0x20)
            result = uint8_t(bytes[0]);
        else if (bytes.size() == 2)
            result = uint16_t(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1]));
    }
    // An empty result is stored as well, so a character without a code asks iconv only once.
    g_toCp932[code] = result;
    return result;
}

std::optional<char32_t> FromCp932(uint16_t code)
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    const auto it = g_fromCp932.find(code);
    if (it != g_fromCp932.end()) return it->second;
    std::optional<char32_t> result;
    std::string bytes;
    if (code >= 0x100) bytes += char(code >> 8);
    bytes += char(code & 0xFF);
    const std::string utf8 = Convert("UTF-8", "CP932", bytes);
    std::vector<SourceChar> chars;
    int bad = 0;
    // A lead byte given without its trail fails in iconv, and anything but exactly one character
    // gives none.
    if (!utf8.empty() && DecodeUtf8(utf8, 0, chars, bad) && chars.size() == 1) result = chars[0].code;
    g_fromCp932[code] = result;
    return result;
}

}  // namespace msgc
