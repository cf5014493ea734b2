// The innermost loops of all drawing: blocks of 16-bit pixels, one colour, a line pattern or
// an 8 x 2 fill pattern combined with a destination block by a draw mode. The kernels know
// nothing of windows or clipping: callers clip, address the first destination pixel and pass
// row strides. Strides are signed pixel counts (a bottom-up buffer is addressed from its top
// row with a negative stride); counts of 0 or below change nothing. Colours are passed in 32
// bits of which the low 16 count.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

// X1R5G5B5: red in bits 10-14, green 5-9, blue 0-4; bit 15 carries no colour. 0 is the
// transparent value of the transparent modes.
using ColourWord = uint16_t;

enum DrawMode : int {
    DrawModeCopy = 0,
    DrawModeXor = 1,
    DrawModeAnd = 2,
    DrawModeOr = 3,
    DrawModeTransparent = 4,       // source 0 leaves the destination
    DrawModeBlend = 5,
    DrawModeTransparentBlend = 6,  // blend, source 0 leaves the destination
    DrawModeDarken = 7,            // colour fills only
};

// Per level 0..10: source weight a, destination weight b, divisor c = a + b. The order is not
// monotonic: levels 0-2 are 25/50/75 %, levels 3-10 run from 90 % down to 10 %.
extern const uint8_t BlendWeightTable[11][3];
// A level outside 0..10 uses entry 0.
void GetBlendWeights(int level, uint32_t* a, uint32_t* b, uint32_t* c);

// Block kernels.
void CopyPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
                uint16_t* dst);
void XorPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
               uint16_t* dst);
void AndPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
               uint16_t* dst);
void OrPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
              uint16_t* dst);
void CopyPixelsTransparent(int width, int height, int dstStride, int srcStride,
                           const uint16_t* src, uint16_t* dst);
// Each channel (s * a + d * b) / c; bit 15 of the result is 0.
void BlendPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
                 uint16_t* dst, int level);
void BlendPixelsTransparent(int width, int height, int dstStride, int srcStride,
                            const uint16_t* src, uint16_t* dst, int level);
// Only source pixels of the key colour are blended, the others are copied; transparent, a
// source 0 also leaves the destination.
void BlendKeyPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
                    uint16_t* dst, int level, uint16_t key, bool transparent);
// The block kernel of a draw mode 0-6 (the level counts for the blends); other modes change
// nothing.
void CombinePixels(int mode, int width, int height, int dstStride, int srcStride,
                   const uint16_t* src, uint16_t* dst, int level);

// Colour and pattern kernels. Rectangles passed with a pointer give only their size.
// Modes 0 and 4 store, 1-3 XOR/AND/OR, 5 and 6 do nothing, 7 darkens every channel by the
// whole colour value (never below 1).
void FillPixels(const Rect& r, uint16_t* dst, int stride, uint32_t colour, int mode);
void BlendFillPixels(int width, int height, int stride, uint32_t colour, uint16_t* dst,
                     int level);
// 8 columns by 2 rows, counted from the block's top-left pixel; mode 4 stores non-zero values.
void PatternFillPixels(const Rect& r, uint16_t* dst, int stride, int mode,
                       const uint16_t* pattern16);
// Bit 15 of the pattern is the first pixel. Modes 0-3 combine, mode 4 writes only non-zero
// pattern values.
void DrawHLinePixels(const Rect& r, uint16_t* dst, int mode, uint32_t fg, uint32_t bg,
                     uint16_t pattern);
void DrawVLinePixels(const Rect& r, uint16_t* dst, int stride, int mode, uint32_t fg,
                     uint32_t bg, uint16_t pattern);
// The edges of full that survive clipping to clipped (top, left, bottom, right), each with the
// pattern restarted and background 0; dst addresses clipped's top-left pixel.
void FramePixels(const Rect& full, const Rect& clipped, uint16_t* dst, int stride, int mode,
                 uint32_t colour, uint16_t pattern);
// buffer addresses pixel (0, 0). Straight lines run over clippedBounds; slanted lines plot
// only the pixels that lie inside clip.
void DrawLinePixels(int x0, int y0, int x1, int y1, const Rect& clippedBounds, uint16_t* buffer,
                    int stride, int mode, uint32_t fg, uint32_t bg, uint16_t pattern,
                    const Rect& clip);
// Midpoint rule, both end points drawn, the pattern starting at the end point with the
// smaller x (x-major) or y (y-major).
void DrawSlantedLinePixels(int x0, int y0, int x1, int y1, uint16_t* buffer, int stride,
                           int mode, uint32_t fg, uint32_t bg, uint16_t pattern,
                           const Rect& clip);
void PlotPixel(uint16_t* p, int mode, uint32_t value);
void ExpandLinePattern(uint16_t pattern, uint32_t fg, uint32_t bg, uint16_t out[16]);
// Moves the block src within one buffer so that its top-left pixel lands on dst; first
// addresses src's top-left pixel. Overlap-safe.
void MovePixels(const Rect& src, const Point& dst, int stride, uint16_t* first);
