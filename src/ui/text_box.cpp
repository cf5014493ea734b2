#include "ui/text_box.h"

#include "framework/draw_trace.h"

#include <algorithm>
#include <cstring>

#include "framework/display_context.h"
#include "framework/utility.h"
#include "ui/screen_update.h"

namespace {

constexpr uint8_t kEscape = 0x1B;

// The letters of the renderer's escapes; the first six take one byte more.
bool IsEscapeLetter(uint8_t b) { return b != 0 && std::strchr("CBMSNHVW", b) != nullptr; }
bool TakesEscapeArgument(uint8_t b) { return b != 0 && std::strchr("CBMSNH", b) != nullptr; }

// The length of the escape sequence at p, as the renderer reads it (bytes that are no command
// letter are skipped and the next byte is read as the letter again); 0 when the text ends
// inside it.
int32_t EscapeLength(const uint8_t* p)
{
    int32_t n = 1;
    while (p[n] && !IsEscapeLetter(p[n])) ++n;
    if (!p[n]) return 0;
    if (TakesEscapeArgument(p[n])) return p[n + 1] ? n + 2 : 0;
    return n + 1;
}

// The width of the digit at p (1 for 0..9, 2 for ０..９), 0 when it is none.
int32_t DigitWidth(const uint8_t* p)
{
    if (p[0] >= '0' && p[0] <= '9') return 1;
    if (p[0] == 0x82 && p[1] >= 0x4F && p[1] <= 0x58) return 2;
    return 0;
}

int32_t DigitRunWidth(const uint8_t* p)
{
    int32_t width = 0;
    for (int32_t w; (w = DigitWidth(p)) != 0; p += w) width += w;
    return width;
}

}  // namespace

bool MayHangAtLineEnd(uint32_t code)
{
    static const uint16_t kMarks[] = {0x8141, 0x8142, 0x8143, 0x8144, 0x8148, 0x8149, 0x816A, 0x816C,
                                      0x8170, 0x816E, 0x8172, 0x8174, 0x8176, 0x8178, 0x817A, 0xDE, 0xDF};
    return std::find(std::begin(kMarks), std::end(kMarks), code) != std::end(kMarks);
}

int32_t LineLimit(int32_t height, int32_t step)
{
    if (step <= 0) return height;
    return step * (height / step + (height % step >= 16 ? 1 : 0));
}

void WrapText(const char* text, int32_t columns, int32_t column, WrapSink& sink)
{
    if (!text) return;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    bool inDigitRun = false;
    while (*p) {
        if (*p == kEscape) {
            const int32_t n = EscapeLength(p);
            if (n == 0) return;  // an escape cut off by the end would carry over into the next text
            sink.Put(reinterpret_cast<const char*>(p), n, column, 0);
            p += n;
            inDigitRun = false;
            continue;
        }
        const bool lead = IsSjisLeadByte(*p);
        if (lead && !p[1]) return;  // half a character before the end
        const int32_t width = lead ? 2 : 1;
        const uint32_t code = lead ? uint32_t(p[0]) << 8 | p[1] : p[0];
        if (column + width > columns && !MayHangAtLineEnd(code)) {
            sink.NewLine();
            column = 0;
        }
        if (*p == '\n') {
            // One new line, as a wrap makes it; at the start of a line there is nothing to end.
            if (column != 0) {
                sink.NewLine();
                column = 0;
            }
            ++p;
            inDigitRun = false;
            continue;
        }
        const bool digit = DigitWidth(p) != 0;
        if (digit && !inDigitRun && column > 0 && column + DigitRunWidth(p) > columns) {
            sink.NewLine();
            column = 0;
        }
        inDigitRun = digit;
        if (!sink.BeforeCharacter()) return;
        sink.Put(reinterpret_cast<const char*>(p), width, column, width);
        column += width;
        p += width;
    }
}

// ---- TextBox ----------------------------------------------------------------------------------

void TextBox::Attach(plat::WindowHandle key, Window* owner, const Rect& area)
{
    Canvas::Attach(key, owner);
    SetArea(area);
    displayKey = key;
    pen = Point(0, 0);
    leftMargin = 0;
    SetTextColour(4, 0x7FFF, 0x7FFF);
}

void TextBox::SetColours(int32_t foreground, int32_t background) { SetTextColour(4, foreground, background); }

void TextBox::PrintWithLineStep(const char* text, int32_t delay, int32_t step)
{
    // Traced whole at the box's pen, as printed texts are.
    TraceText(this, pen.x, pen.y, text, 0xFFFFFFFFu);
    lineStep = step;
    PutWrapped(text, delay);
}

void TextBox::PutWrapped(const char* text, int32_t delay)
{
    class BoxSink : public WrapSink {
    public:
        BoxSink(TextBox& box, int32_t delay) : box_(box), limit_(LineLimit(box.h, box.lineStep)), delay_(delay) {}
        bool BeforeCharacter() override { return box_.pen.y < limit_; }
        void Put(const char* bytes, int32_t count, int32_t, int32_t width) override
        {
            {
                ScreenUpdate update;
                for (int32_t i = 0; i < count; ++i) box_.PutTextByte(uint8_t(bytes[i]));
            }
            if (width && delay_) DelayFrames(delay_);
        }
        void NewLine() override
        {
            box_.pen.x = box_.leftMargin;
            box_.pen.y += box_.lineStep;
        }

    private:
        TextBox& box_;
        int32_t limit_;
        int32_t delay_;
    };
    leftMargin = pen.x;
    BoxSink sink(*this, delay);
    WrapText(text, WrapColumns(w), pen.x / 8, sink);
}

void TextBox::MeasureWrapped(const char* text, int32_t columns, int32_t step, int32_t& width, int32_t& height) const
{
    class MeasureSink : public WrapSink {
    public:
        MeasureSink(int32_t columns, int32_t y, int32_t step) : columns_(columns), y_(y), step_(step) {}
        void Put(const char*, int32_t, int32_t column, int32_t width) override
        {
            if (!width) return;
            widest_ = std::max(widest_, column + width);
            if (column + width > columns_) hung_ = true;
        }
        void NewLine() override { y_ += step_; }
        int32_t Width() const { return 8 * std::min(widest_, columns_) + 16 + (hung_ ? 10 : 0); }
        int32_t Height() const { return y_ + step_; }

    private:
        int32_t columns_;
        int32_t y_;
        int32_t step_;
        int32_t widest_ = 0;
        bool hung_ = false;
    };
    MeasureSink sink(columns, pen.y, step);
    WrapText(text, columns, pen.x / 8, sink);
    width = sink.Width();
    height = sink.Height();
}
