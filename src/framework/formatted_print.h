// The program's own printf over Shift-JIS text. Besides the usual conversions (32-bit values
// only) it writes full-width digits (%w, %y), amounts in units of 10,000 yen with 億 and 万
// (%k half-width digits, %K full-width), half-width strings (%h) and knows a centring flag
// (=). One core walks the format and hands every output byte to a callback: FormatToBuffer
// collects them in a buffer, CanvasPrintf and PrintAt (text_renderer.h) draw them.
//
// Conversions: %% c d i o u x X s h w y k K; flags ' ' # + - 0 =; width and precision as
// digits or '*'; size letters F N l are accepted and ignored. An unknown conversion letter
// is dropped without taking an argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One argument: every value is 32 bits; a string travels as its pointer.
struct FormatArg {
    uint32_t value = 0;
    const char* text = nullptr;

    constexpr FormatArg() = default;
    template <typename T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    constexpr FormatArg(T v) : value(static_cast<uint32_t>(v))
    {
    }
    constexpr FormatArg(const char* s) : text(s) {}
    FormatArg(const uint8_t* s) : text(reinterpret_cast<const char*>(s)) {}
};

// The arguments of one format, read in order. Reading past the last gives 0 (and an empty
// string), so a format that asks for more than it was given stays harmless.
class FormatArgs {
public:
    constexpr FormatArgs(const FormatArg* args, uint32_t count) : args_(args), count_(count) {}
    FormatArg Next() { return next_ < count_ ? args_[next_++] : FormatArg(); }
    uint32_t Used() const { return next_; }

private:
    const FormatArg* args_;
    uint32_t count_;
    uint32_t next_ = 0;
};

// Receives every output byte (in the low 8 bits).
using FormatCallback = void (*)(void* context, int byte);

// 1 while a %h conversion is formatted (the text renderer then draws full-width katakana,
// digits and the long-vowel mark half-width); 0 after every %s and %h. Escapes of the text
// renderer set it too.
extern int32_t g_HalfWidthText;
// 1 while a %y conversion is formatted.
extern int32_t g_FormatSmallFullWidth;

// The number of bytes produced.
int32_t FormatCore(FormatCallback callback, void* context, const char* format, FormatArgs& args);

// Formats into a buffer of `size` bytes, always ending it with a NUL (when size > 0). Output
// that does not fit is cut, never in the middle of a double-byte character. Returns the bytes
// stored, the NUL not counted.
int32_t FormatToBufferArgs(char* buffer, uint32_t size, const char* format, FormatArgs& args);

template <typename... Args>
int32_t FormatToBuffer(char* buffer, uint32_t size, const char* format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    FormatArgs a(list, sizeof...(Args));
    return FormatToBufferArgs(buffer, size, format, a);
}

// The same for a buffer whose size the compiler knows.
template <size_t N, typename... Args>
int32_t FormatToBuffer(char (&buffer)[N], const char* format, const Args&... args)
{
    return FormatToBuffer(&buffer[0], static_cast<uint32_t>(N), format, args...);
}
