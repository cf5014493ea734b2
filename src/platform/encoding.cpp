// Shift-JIS (code page 932) to and from UTF-8 through iconv. Bytes that do not convert
// become '?', so that a damaged text still shows what it can; typed and pasted text instead
// loses the characters that have no Shift-JIS form.
#include <iconv.h>

#include <cerrno>

#include "platform/input_method.h"
#include "platform/platform.h"

namespace plat {

namespace {
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // With `dropUtf8`, the input is UTF-8 and a character that does not convert is left out
    // whole; otherwise each byte that does not convert becomes '?'.
    std::string Run(std::string_view in, bool dropUtf8 = false) {
        std::string out;
        if (in.empty()) return out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            for (unsigned char c : in)
                if (c < 0x80 || !dropUtf8) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
            return out;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buf[256];
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1)) {
                if (errno == E2BIG) continue;
                size_t skip = 1;
                if (dropUtf8) {
                    // The whole character (or the one bad byte) goes.
                    skip = 0;
                    DecodeUtf8(std::string_view(src, srcLeft), skip);
                } else {
                    // Invalid or cut-off sequence: replace one byte and go on.
                    out.push_back('?');
                }
                src += skip;
                srcLeft -= skip;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};
}  // namespace

std::string Cp932ToUtf8(std::string_view sjis) {
    thread_local Converter c("UTF-8", "CP932");
    return c.Run(sjis);
}

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local Converter c("CP932", "UTF-8");
    return c.Run(utf8);
}

std::string Utf8ToCp932Dropping(std::string_view utf8) {
    thread_local Converter c("CP932", "UTF-8");
    return c.Run(utf8, true);
}

char32_t DecodeUtf8(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(at);
    size_t length = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    bool good = length != 0 && at + length <= text.size();
    for (size_t i = 1; good && i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) good = false;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last character are no characters.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (good && (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) good = false;
    if (!good) {
        ++at;
        return U'\uFFFD';
    }
    at += length;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace plat
