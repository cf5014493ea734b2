/*
 * Drives an animation that uncovers lines of text column by column. ShowNextLine prints a line
 * into an off-screen buffer, and OnTick goes round four states, run-in, reveal, halt and finish,
 * copying columns from the buffer to the visible strip. Create makes the three windows; until then
 * the drawing helpers do nothing, while the text setters already work because they change only
 * lines and counters.
 */
#include "screens/info/ticker_panel.h"

#include <cstring>

#include "database/calendar.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kTickerStyle = 0x8080;
constexpr uint16_t kTickerWindowStyle = 0xC080;
constexpr uint16_t kTextStripId = 189, kTextBufferId = 190, kSpriteWindowId = 191;
constexpr int32_t kTickerWidth = 504, kTickerHeight = 98;
constexpr int32_t kTextX = 18, kTextY = 52, kTextHeight = 16;
constexpr int32_t kSpriteWidth = 136, kSpriteHeight = 40, kSpriteY = 38;
constexpr int32_t kSpriteStartX = -136;  // the first line's sprite
// Later lines start 240 pixels further left than the first: 56 steps of 6 to reach -40 instead of
// 16, which leaves a pause between lines.
constexpr int32_t kSpriteRestartX = -376;
constexpr int32_t kRevealFromX = -40, kHaltFromX = 354;
constexpr int32_t kStep = 6;
constexpr int32_t kHaltSteps = 5;
constexpr int32_t kTickerBackground = 1728;
constexpr int32_t kTextColour = 1057;
constexpr uint32_t kWinter = 3;

// The first running and the first halt picture of each sprite set.
constexpr int32_t kRunningFrames[4] = {707, 717, 687, 697};
constexpr int32_t kHaltFrames[4] = {713, 723, 693, 703};

// The callers copy with strcpy and rely on this test: 54 bytes pass and leave room for the end, 55
// do not. Null does not fit either.
bool Fits(const char* text) { return text && std::strlen(text) < size_t(kTickerLineSize); }

Window* NewTickerWindow(uint16_t windowId, int32_t x, int32_t y, int32_t w, int32_t h)
{
    Window* window = new Window;
    window->WindowWithBounds(g_MainWindowHandle, windowId, kTickerWindowStyle, x, y, w, h, 0xFFFF);
    return window;
}

}  // namespace

TickerPanel::TickerPanel() { Reset(); }

TickerPanel::~TickerPanel() { ReleaseWindows(); }

int32_t TickerPanel::RunningFrame(int32_t spriteKind, int32_t frame)
{
    // Set 0 at frame 7 gives 707 + 1 = 708. An unknown set gives -1, which DrawSprite skips.
    return spriteKind >= 0 && spriteKind < 4 ? kRunningFrames[spriteKind] + frame % 6 : -1;
}

int32_t TickerPanel::HaltFrame(int32_t spriteKind, int32_t frame)
{
    return spriteKind >= 0 && spriteKind < 4 && frame >= 0 && frame <= 3 ? kHaltFrames[spriteKind] + frame : -1;
}

void TickerPanel::Create(int32_t spriteKind)
{
    PanelMotion motion;
    motion.hiddenA = Point(0, 522);
    motion.shown = Point(0, 522);
    motion.hiddenB = Point(0, 600);
    motion.stepA = 100;
    motion.stepB = 19;
    motion.keepOnTop = 1;
    Panel::Create(kTickerPanelId, kTickerStyle, 0, 600, kTickerWidth, kTickerHeight, motion, 0xFFFF);
    textStrip = NewTickerWindow(kTextStripId, kTextX, kTextY, kTickerRevealWidth, kTextHeight);
    AddChild(textStrip);
    // Placed just outside the 800 by 600 screen and not added as a child: it serves only as the
    // source of the copies.
    textBuffer = NewTickerWindow(kTextBufferId, 800, 600, kTickerRevealWidth, kTextHeight);
    spriteWindow = NewTickerWindow(kSpriteWindowId, kSpriteStartX, kSpriteY, kSpriteWidth, kSpriteHeight);
    AddChild(spriteWindow);
    // The season is looked up once, here; a kind outside 0..4 falls back to set 0, so the frame
    // functions get a valid set.
    if (spriteKind == 4)
        kind = GetCurrentSeason() == kWinter ? 1 : 0;
    else
        kind = spriteKind >= 0 && spriteKind < 4 ? spriteKind : 0;
}

void TickerPanel::Reset()
{
    tickCounter = 0;
    revealOffset = 0;
    lineCount = 1;
    lineIndex = 0;
    frameCounter = 0;
    haltCounter = 0;
    spriteX = kSpriteStartX;
    tickerState = kTickerRunIn;
}

void TickerPanel::SetLine(int32_t i, const char* text)
{
    if (i < 0 || i >= kTickerLines || !Fits(text)) return;
    std::strcpy(lines[i], text);
}

void TickerPanel::SetText(const char* text)
{
    if (!Fits(text)) {
        lines[0][0] = 0;
        return;
    }
    Reset();
    lineCount = 1;
    std::strcpy(lines[0], text);
}

void TickerPanel::SetLines(int32_t n, const char* const* texts)
{
    if (n < 0 || n > kTickerLines) return;
    Reset();
    // Set after Reset, which puts the count back to 1.
    lineCount = n;
    for (int32_t i = 0; i < n; ++i) {
        if (texts && Fits(texts[i]))
            std::strcpy(lines[i], texts[i]);
        else
            lines[i][0] = 0;
    }
}

void TickerPanel::SetLineCount(int32_t n)
{
    if (n >= 0 && n <= kTickerLines) {
        lineCount = n;
        lineIndex = 0;
    } else {
        lineCount = 1;
    }
}

void TickerPanel::ReleaseWindows()
{
    if (dib.linked || dib.pixels) g_Screen.ReleaseWindowDib(dib);
    // The pointers are nulled, so the destructor's call after an owner's finds nothing left to
    // delete.
    for (Window** w : {&textStrip, &textBuffer, &spriteWindow}) {
        if (!*w) continue;
        RemoveChild(*w);
        if ((*w)->dib.linked || (*w)->dib.pixels) g_Screen.ReleaseWindowDib((*w)->dib);
        delete *w;
        *w = nullptr;
    }
}

void TickerPanel::RenderLine(int32_t i)
{
    if (i < 0 || i >= kTickerLines || !textBuffer) return;
    // The whole buffer is cleared first: the strip keeps the old line until columns cover it, so a
    // shorter line must bring its empty end along.
    textBuffer->FillRect(0, 0, kTickerRevealWidth, kTextHeight, 0, 0, 0);
    textBuffer->SetTextColour(4, kTextColour, 0);
    textBuffer->PrintText(0, 0, lines[i], kTickerLineSize - 1);
}

void TickerPanel::ShowNextLine()
{
    RenderLine(lineIndex);
    // With three lines index 2 is followed by 0. A count of 0 is taken as 1, which avoids a
    // division by zero.
    lineIndex = (lineIndex + 1) % (lineCount > 1 ? lineCount : 1);
}

void TickerPanel::RevealColumn()
{
    if (revealOffset > kTickerRevealWidth || !textBuffer || !textStrip) return;
    ScreenUpdate update;
    const Rect column(revealOffset, 0, kStep, kTextHeight);
    // The last column would reach past the strip: only what lies inside is copied.
    Rect inside = column;
    if (inside.x + inside.w > kTickerRevealWidth) inside.w = kTickerRevealWidth - inside.x;
    // At offset 426 the last six pixels are copied; at 432 the width is 0 and nothing is.
    if (inside.w > 0) BlitWindowRect(textBuffer, inside, textStrip, inside, 1);
}

void TickerPanel::DrawSprite(int32_t image)
{
    if (!spriteWindow || image < 0) return;
    ScreenUpdate update;
    g_ImageCache.DrawImage(image, 0, 0, 0, spriteWindow, 0);
    spriteWindow->AddDirty(Rect(0, 0, kSpriteWidth, kSpriteHeight));
}

void TickerPanel::MoveSprite(int32_t dx)
{
    // Counted even without a window, because OnTick changes state by this position.
    spriteX += dx;
    if (spriteWindow) spriteWindow->MoveBy(Point(dx, 0));
}

void TickerPanel::ResetSprite()
{
    // MoveBy is relative, so the distance is worked out before spriteX is overwritten: from 356 it
    // is -376 - 356 = -732.
    if (spriteWindow) spriteWindow->MoveBy(Point(kSpriteRestartX - spriteX, 0));
    spriteX = kSpriteRestartX;
    frameCounter = 0;
}

void TickerPanel::OnTick(Event& e)
{
    Panel::OnTick(e);
    // The animation steps on every second tick.
    if (++tickCounter % 2 == 0) return;
    switch (tickerState) {
        case kTickerRunIn:
            DrawSprite(RunningFrame(kind, frameCounter));
            MoveSprite(kStep);
            ++frameCounter;
            if (spriteX >= kRevealFromX) tickerState = kTickerReveal;
            break;
        case kTickerReveal:
            DrawSprite(RunningFrame(kind, frameCounter));
            RevealColumn();
            MoveSprite(kStep);
            ++frameCounter;
            revealOffset += kStep;
            // From -40 the sprite takes 66 steps to 356, the first position past the limit. By
            // then 396 of the 432 pixels are uncovered.
            if (spriteX >= kHaltFromX) {
                tickerState = kTickerHalt;
                haltCounter = 0;
            }
            break;
        case kTickerHalt:
            DrawSprite(HaltFrame(kind, 0));
            if (++haltCounter >= kHaltSteps) {
                tickerState = kTickerFinish;
                // From here the counter picks the halt pictures 1 to 3 instead of the running
                // ones.
                frameCounter = 0;
            }
            break;
        case kTickerFinish:
            // The 36 pixels left after the halt take six steps; the step after them hides the
            // sprite, prints the next line and starts the cycle again.
            if (revealOffset >= kTickerRevealWidth) {
                if (spriteWindow) {
                    ScreenUpdate update;
                    spriteWindow->FillRect(0, 0, kSpriteWidth, kSpriteHeight, 0, 0, 0);
                }
                ResetSprite();
                ShowNextLine();
                tickerState = kTickerRunIn;
                revealOffset = 0;
            } else {
                RevealColumn();
                revealOffset += kStep;
                if (frameCounter < 3) {
                    DrawSprite(HaltFrame(kind, frameCounter + 1));
                    ++frameCounter;
                }
            }
            break;
        default:
            break;
    }
}

void TickerPanel::Draw()
{
    g_ImageCache.DrawImage(kTickerBackground, 0, 42, 0, this, 0);
    // Prints a line for the first run, since OnTick prints one only after a line is finished.
    ShowNextLine();
}
