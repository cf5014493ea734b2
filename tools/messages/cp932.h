// Unicode and the game's code page: the message sources are UTF-8, the message file holds
// Shift-JIS (code page 932) as the program shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace msgc {

// A character of a source with where it stands (1-based line and column in characters).
struct SourceChar {
    char32_t code = 0;
    int line = 0;
    int column = 0;
};

// The characters of UTF-8 text; false with the position of the first malformed byte.
bool DecodeUtf8(std::string_view text, int line, std::vector<SourceChar>& out, int& badColumn);
std::string EncodeUtf8(char32_t code);

// The code page 932 code of a character: one byte (below 0x100) or lead << 8 | trail.
std::optional<uint16_t> ToCp932(char32_t code);
// The character of a code page 932 code; none for codes without one.
std::optional<char32_t> FromCp932(uint16_t code);

// Shift-JIS classes of the displayed codes.
inline bool IsHiraganaCode(uint16_t c) { return c >= 0x829F && c <= 0x82F1; }
inline bool IsKatakanaCode(uint16_t c) { return c >= 0x8340 && c <= 0x8396 && c != 0x837F; }
inline bool IsHalfWidthKanaByte(uint16_t c) { return c >= 0xA6 && c <= 0xDF; }

}  // namespace msgc
