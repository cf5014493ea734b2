// The character rules of the text field, apart from the field itself: where a trail byte
// stands, which double-byte characters a paste keeps, and what a paste keeps of a clipboard
// text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// 1 when the byte at `position` is the trail byte of a double-byte character: the bytes
// before it that are lead-byte values, counted backwards, are odd in number.
int IsTrailBytePosition(const char* text, int32_t position);
// Full-width katakana (0x8340..0x8396) or the long vowel mark ー (0x815B).
int IsFullWidthKatakana(uint16_t code);
// A full-width digit ０..９ (0x824F..0x8258).
int IsFullWidthDigit(uint16_t code);
// The double-byte characters every field's paste keeps: full-width katakana, ー and full-width
// digits (a field whose names take more keeps more: TextFieldWindow::KeepsPasted).
int IsPastedByEveryField(uint16_t code);
// What a paste keeps of the clipboard text (`size` bytes, or up to a zero byte): written to
// `text`, a zeroed buffer of maximum + 2 bytes, with no character byte past `maximum`;
// returns the bytes kept. Single bytes are never kept; of the double-byte characters, those
// `keeps` takes.
int32_t FilterPastedText(const char* copy, size_t size, char* text, int32_t maximum,
                         const std::function<int(uint16_t)>& keeps = IsPastedByEveryField);
