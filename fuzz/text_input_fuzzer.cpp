// libFuzzer target: any bytes as a clipboard text through the paste filter of the text field
// (as Shift-JIS, and as the UTF-8 the clipboard holds), and as text an input method commits
// through the romaji converter and the conversion to Shift-JIS. Nothing may be written past
// the field's buffer, and what the field receives must be whole characters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utility.h"
#include "platform/input_method.h"
#include "platform/platform.h"
#include "platform/romaji.h"
#include "ui/field_text.h"

namespace {
void Paste(std::string_view copy, int32_t capacity) {
    std::vector<char> text(static_cast<size_t>(capacity), 0);
    const int32_t kept = FilterPastedText(copy.data(), copy.size(), text.data(), capacity - 2);
    if (kept < 0 || kept > capacity - 1 || kept % 2 != 0 || text[static_cast<size_t>(capacity) - 1] != 0) __builtin_trap();
    for (int32_t i = 0; i < kept; i += 2)
        if (!IsSjisLeadByte(static_cast<uint8_t>(text[static_cast<size_t>(i)]))) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the field's capacity (2..257).
    const int32_t capacity = 2 + data[0];
    const char* copy = reinterpret_cast<const char*>(data + 1);
    Paste(std::string_view(copy, size - 1), capacity);
    Paste(plat::Utf8ToCp932Dropping(std::string_view(copy, size - 1)), capacity);

    plat::RomajiConverter romaji;
    std::string composed;
    const std::string_view utf8(copy, size - 1);
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = plat::DecodeUtf8(utf8, at);
        if (romaji.Takes(c)) {
            composed += romaji.Feed(c);
            if (romaji.pending().size() > 4) __builtin_trap();
            continue;
        }
        composed += romaji.Flush();
        plat::AppendUtf8(composed, c);
    }
    const std::string sjis = plat::Utf8ToCp932Dropping(composed);
    if (!sjis.empty() && IsTrailBytePosition(sjis.c_str(), static_cast<int32_t>(sjis.size())) &&
        sjis.find('\0') == std::string::npos)
        __builtin_trap();  // a character cut in half
    return 0;
}
