#include "framework/text_renderer.h"

#include "framework/draw_trace.h"

#include <cstring>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/glyphs.h"
#include "framework/screen_surface.h"
#include "framework/utility.h"

Canvas* g_PrintCanvas = nullptr;
int32_t g_TextStyle = 1;
int32_t g_TextPalette[16] = {};
const uint8_t GlyphStippleMask[2] = {0xAA, 0x55};

namespace {

// Escape states after 0 (normal); lead bytes wait with their own value.
enum : int32_t {
    kAfterEscape = 1,
    kEscColour = 2,
    kEscBackground = 3,
    kEscMode = 4,
    kEscSkip = 5,
    kEscShading = 6,
    kEscHalfWidth = 7,
};

// Codes whose glyphs come from the custom tables: those are upright already.
bool IsCustomGlyphCode(uint32_t code)
{
    if (IsMappedCustomCode(code) || IsCustomRowCode(code)) return true;
    return code > 0xFF && IsCustomRowCode(SjisToJis(uint16_t(code)));
}

// The source (sw x sh, rows of sourceRowBytes) turned a quarter clockwise into (sh x sw):
// output row r is source column r read from the bottom row upward.
void TurnClockwise(const uint8_t* source, int32_t sw, int32_t sh, uint32_t sourceRowBytes, uint8_t* out)
{
    const uint32_t outRowBytes = GlyphRowBytes(sh);
    std::memset(out, 0, size_t(outRowBytes) * uint32_t(sw));
    for (int32_t r = 0; r < sw; ++r)
        for (int32_t c = 0; c < sh; ++c) {
            const int32_t sy = sh - 1 - c, sx = r;
            if (source[size_t(sy) * sourceRowBytes + uint32_t(sx >> 3)] & (0x80 >> (sx & 7)))
                out[size_t(r) * outRowBytes + uint32_t(c >> 3)] |= uint8_t(0x80 >> (c & 7));
        }
}

// Every row (one or two bytes) ORed with itself moved one pixel left or right.
void SmearRows(uint8_t* buffer, int32_t rows, int32_t rowBytes, bool left)
{
    for (int32_t r = 0; r < rows; ++r) {
        if (rowBytes == 1) {
            const uint8_t row = buffer[r];
            buffer[r] = uint8_t(left ? row | row << 1 : row | row >> 1);
            continue;
        }
        const uint16_t row = uint16_t(buffer[2 * r] << 8 | buffer[2 * r + 1]);
        const uint16_t bold = uint16_t(left ? row | row << 1 : row | row >> 1);
        buffer[2 * r] = uint8_t(bold >> 8);
        buffer[2 * r + 1] = uint8_t(bold);
    }
}

// The pen at (x, y) with the left margin at x, where a line feed returns.
void StartLineAt(Canvas& canvas, int32_t x, int32_t y)
{
    canvas.pen.x = x;
    canvas.leftMargin = x;
    canvas.pen.y = y;
}

void PutToPrintCanvas(void*, int byte)
{
    if (g_PrintCanvas) g_PrintCanvas->PutTextByte(uint8_t(byte));
}

}  // namespace

// ---- Glyph fetch ----------------------------------------------------------------------------

int IsHalfWidthCode(uint32_t code)
{
    if (g_HalfWidthText != 1) return 0;
    return (code >= 0x8340 && code <= 0x8396) || code == 0x815B || (code >= 0x824F && code <= 0x8258);
}

int IsMappedCustomCode(uint32_t code)
{
    return code == 0x8754 || code == 0x8755 || code == 0x8756 || code == 0x8759;
}

uint32_t SjisToGlyphCode(uint32_t code)
{
    switch (code) {
    case 0x8754: return 0x7635;
    case 0x8755: return 0x7636;
    case 0x8756: return 0x7637;
    case 0x8759: return 0x7638;
    default: return code;
    }
}

int32_t HexDigitValue(uint8_t b)
{
    if (b >= '0' && b <= '9') return b - '0';
    if (b >= 'A' && b <= 'F') return b - 'A' + 10;
    if (b >= 'a' && b <= 'f') return b - 'a' + 10;
    return -1;
}

void BoldenGlyph(uint8_t* buffer, int32_t oneByteRows, int32_t custom)
{
    if (g_TextStyle != 1 || !g_CurrentFont.boldAllowed) return;
    const int32_t direction = custom ? 0 : BoldDirection;
    if (direction != 0 && direction != 1) return;
    SmearRows(buffer, 16, oneByteRows ? 1 : 2, direction == 0);
}

void BoldenHalfKana(int32_t width, uint8_t* buffer)
{
    SmearRows(buffer, 16, width == 16 ? 2 : 1, BoldDirection == 0);
}

void BoldenSmallGlyph(uint8_t* buffer, int32_t rowBytes)
{
    SmearRows(buffer, 12, rowBytes == 1 ? 1 : 2, false);
}

void GetFullGlyph(uint32_t code, uint8_t* buffer)
{
    FetchGlyph16(code, buffer);
    BoldenGlyph(buffer, 0, IsCustomRowCode(code));
}

void GetCustomCodeGlyph(uint32_t code, uint8_t* buffer)
{
    GetCustomGlyph(code, buffer);
    BoldenGlyph(buffer, 0, IsCustomRowCode(code));
}

void GetHalfGlyph(uint32_t code, uint8_t* buffer)
{
    FetchHalfGlyph16(code, buffer);
    BoldenGlyph(buffer, 1, 0);
}

uint32_t GlyphBufferBytes()
{
    const int32_t w = GetGlyphWidth(), h = GetGlyphHeight();
    const uint32_t bytes = uint32_t(w > 0 ? w : 0) * uint32_t((h > 0 ? h : 0) / 8 + 1) * 2;
    // Never less than the largest fixed-size glyph written into it.
    return bytes < 32 ? 32 : bytes;
}

GlyphScratch::GlyphScratch() : data_(local_), size_(GlyphBufferBytes())
{
    if (size_ > sizeof local_) {
        large_.resize(size_);
        data_ = large_.data();
    }
    std::memset(data_, 0, size_);
}

void GetGlyphBitmap(GlyphSize& size, uint32_t code, uint8_t* buffer)
{
    const int32_t w = GetGlyphWidth(), h = GetGlyphHeight();
    const bool smallBold = h == 12 && g_TextStyle == 2;
    // Vertical text has no half-width forms: its characters keep their full cells.
    if (IsHalfWidthCode(code) && !IsVerticalFont()) {
        if (code == 0x815B || (code >= 0x824F && code <= 0x8258)) {
            GetHalfGlyph(code == 0x815B ? '-' : '0' + (code - 0x824F), buffer);
            size = {w / 2, h};
            return;
        }
        const uint32_t index = code - 0x8340 - (code > 0x837E ? 1 : 0);
        if (h > 12) {
            // The 8 x 16 table glyph keeps its own size in larger fonts, where reading it
            // with the font's cell would scramble it.
            std::memcpy(buffer, HalfKanaGlyphs16[index], 16);
            BoldenHalfKana(8, buffer);
            size = {8, 16};
        } else {
            std::memcpy(buffer, HalfKanaGlyphs12[g_TextStyle == 2 ? 1 : 0][index], 12);
            size = {w / 2 < 8 ? w / 2 : 8, h};
        }
        return;
    }
    if (code > 0xFF && IsSjisLeadByte(uint8_t(code >> 8))) {
        if (IsMappedCustomCode(code)) {
            GetCustomCodeGlyph(SjisToGlyphCode(code), buffer);
        } else {
            GetFullGlyph(code, buffer);
        }
        if (smallBold) BoldenSmallGlyph(buffer, int32_t(GlyphRowBytes(w)));
        size = {w, h};
        return;
    }
    GetHalfGlyph(code & 0xFF, buffer);
    // A vertical font's bytes keep the rows of the whole cell.
    if (smallBold) BoldenSmallGlyph(buffer, int32_t(GlyphRowBytes(IsVerticalFont() ? w : w / 2)));
    if (IsVerticalFont()) {
        size = {w, h / 2};
    } else {
        size = {w / 2, h};
    }
}

// ---- Drawing --------------------------------------------------------------------------------

void Canvas::DrawGlyph(int32_t gx, int32_t gy, uint32_t code)
{
    GlyphScratch scratch;
    uint8_t* bitmap = scratch.Data();
    const uint32_t bytes = scratch.Size();
    GlyphSize size;
    GetGlyphBitmap(size, code, bitmap);
    if (size.width <= 0 || size.height <= 0) return;

    const bool upright = !IsVerticalFont() || IsCustomGlyphCode(code);
    if (shading) {
        // A checkered glyph: each row keeps every other pixel, shifted on odd rows. Rows are
        // counted in whole bytes, so narrow glyphs (under eight pixels) shade too.
        const uint32_t rowBytes = upright ? GlyphRowBytes(size.width) : GlyphRowBytes(GetGlyphWidth());
        const uint32_t rows = uint32_t(upright ? size.height : size.width);
        for (uint32_t i = 0; i < rowBytes * rows && i < bytes; ++i) bitmap[i] &= GlyphStippleMask[(i / rowBytes) & 1];
    }
    if (upright) {
        DrawBitmap1(gx, gy, size.width, size.height, textMode, bitmap);
        return;
    }
    // The vertical face lies on its side in the cell; a quarter turn clockwise stands it up.
    // The source is (height x width) of the result, in rows of the font cell.
    GlyphScratch turned;
    TurnClockwise(bitmap, size.height, size.width, GlyphRowBytes(GetGlyphWidth()), turned.Data());
    DrawBitmap1(gx, gy, size.width, size.height, textMode, turned.Data());
}

void Canvas::PutTextByte(uint8_t b)
{
    const int32_t w = GetGlyphWidth(), h = GetGlyphHeight();
    const int32_t state = escapeState;
    if (state == 0) {
        if (IsSjisLeadByte(b)) {
            escapeState = b;
            return;
        }
        switch (b) {
        case 9: {
            // On to the next multiple of eight cells.
            const int32_t step = 8 * w;
            if (step > 0) {
                int32_t q = pen.x / step;
                if (pen.x < 0 && q * step != pen.x) --q;
                pen.x = (q + 1) * step;
            }
            return;
        }
        case 10:
            pen.y += lineStep;
            pen.x = leftMargin;
            return;
        case 13: pen.x = leftMargin; return;
        case 27: escapeState = kAfterEscape; return;
        default:
            DrawGlyph(pen.x, pen.y, b);
            if (IsVerticalFont()) {
                pen.y += h / 2;
            } else {
                pen.x += w / 2;
            }
            return;
        }
    }
    if (state > kEscHalfWidth) {
        const uint32_t code = uint32_t(state) << 8 | b;
        escapeState = 0;
        DrawGlyph(pen.x, pen.y, code);
        if (IsVerticalFont()) {
            pen.y += h;
        } else {
            pen.x += IsHalfWidthCode(code) ? w / 2 : w;
        }
        return;
    }
    if (state == kAfterEscape) {
        switch (b) {
        case 'C': escapeState = kEscColour; break;
        case 'B': escapeState = kEscBackground; break;
        case 'M': escapeState = kEscMode; break;
        case 'S': escapeState = kEscSkip; break;
        case 'N': escapeState = kEscShading; break;
        case 'H': escapeState = kEscHalfWidth; break;
        case 'V':
            escapeState = 0;
            WaitInputFrames(5, g_MainWindowHandle);
            break;
        case 'W': escapeState = 0; break;
        default: break;  // skipped: the next byte is read as the command again
        }
        return;
    }
    const int32_t d = HexDigitValue(b);
    escapeState = 0;
    switch (state) {
    case kEscColour:
        if (d >= 0 && d <= 15) {
            textMode = 4;
            textColour = g_TextPalette[d];
        }
        break;
    case kEscBackground: textBackground = d; break;
    case kEscMode: textMode = d; break;
    case kEscShading: shading = d; break;
    case kEscHalfWidth: g_HalfWidthText = d; break;
    default: break;
    }
}

int Canvas::PutText(const char* text, uint32_t maxBytes)
{
    g_Screen.BeginEndUpdate(0);
    g_PrintCanvas = this;
    if (text) {
        uint32_t count = 0;
        for (const char* p = text; *p && count < maxBytes; ++p) {
            const uint8_t b = uint8_t(*p);
            PutTextByte(b);
            count = b == 9 ? (count | 7) + 1 : count + 1;
        }
    }
    return g_Screen.BeginEndUpdate(1);
}

int Canvas::PrintText(int32_t px, int32_t py, const char* text, uint32_t maxBytes)
{
    TraceText(this, px, py, text, maxBytes);
    StartLineAt(*this, px, py);
    return PutText(text, maxBytes);
}

int Canvas::PutTextFit(const char* text, uint32_t n)
{
    g_HalfWidthText = StrLen(text) > n ? 1 : 0;
    const int result = PutText(text, 0xFFFF);
    g_HalfWidthText = 0;
    return result;
}

int Canvas::PrintTextFit(int32_t px, int32_t py, const char* text, uint32_t n)
{
    TraceText(this, px, py, text, 0xFFFFFFFFu);
    StartLineAt(*this, px, py);
    return PutTextFit(text, n);
}

void SetPrintCanvas(Canvas* canvas)
{
    g_PrintCanvas = canvas;
}

int32_t CanvasPrintfArgs(Canvas* canvas, const char* format, FormatArgs& args)
{
    g_Screen.BeginEndUpdate(0);
    g_PrintCanvas = canvas;
    const int32_t n = FormatCore(PutToPrintCanvas, nullptr, format, args);
    g_Screen.BeginEndUpdate(1);
    return n;
}

int32_t PrintAtArgs(Canvas* canvas, int32_t px, int32_t py, const char* format, FormatArgs& args)
{
    if (canvas) StartLineAt(*canvas, px, py);
    return CanvasPrintfArgs(canvas, format, args);
}
