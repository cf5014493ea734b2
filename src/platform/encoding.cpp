// Shift-JIS (code page 932) to and from UTF-8 through iconv. Bytes that do not convert
// become '?', so that a damaged text still shows what it can.
#include <iconv.h>

#include <cerrno>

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

    std::string Run(std::string_view in) {
        std::string out;
        if (in.empty()) return out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            for (unsigned char c : in) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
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
                // Invalid or cut-off sequence: replace one byte and go on.
                out.push_back('?');
                ++src;
                --srcLeft;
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

}  // namespace plat
