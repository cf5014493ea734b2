// The ticker: a panel at the foot of a screen in which a small sprite runs from left to right
// and uncovers one line of text behind it, six pixels a step; then it halts, the rest of the
// line is uncovered, the sprite vanishes and the next of up to nine lines follows. The home
// screen fills it with the week's news; information windows derive tickers of remarks.
#pragma once

#include <cstdint>

#include "ui/panel.h"

inline constexpr uint16_t kTickerPanelId = 188;
inline constexpr int32_t kTickerLines = 9;
inline constexpr int32_t kTickerLineSize = 55;  // 54 bytes of text and the end
inline constexpr int32_t kTickerRevealWidth = 432;

enum TickerState : int32_t {
    kTickerRunIn = 0,
    kTickerReveal = 1,
    kTickerHalt = 3,
    kTickerFinish = 4,
};

class TickerPanel : public Panel {
public:
    char lines[kTickerLines][kTickerLineSize] = {};
    int32_t lineCount = 1;
    int32_t lineIndex = 0;  // the line rendered next
    int32_t tickCounter = 0;
    int32_t revealOffset = 0;
    int32_t spriteX = -136;
    int32_t frameCounter = 0;
    int32_t haltCounter = 0;
    int32_t tickerState = kTickerRunIn;  // the cycle's step (the panel's slide state is Panel::state)
    int32_t kind = 0;  // sprite set 0..3
    Window* textStrip = nullptr;   // the uncovered text, a child
    Window* textBuffer = nullptr;  // the next line, printed off the screen
    Window* spriteWindow = nullptr;

    TickerPanel();
    ~TickerPanel() override;

    // The panel at (0, 600), shown at (0, 522), with its three windows. Kinds 0..3 are the
    // sprite sets; 4 is the season's: 1 in winter, else 0.
    void Create(int32_t spriteKind);
    // Line i (0..8) when the text fits; nothing else changes.
    void SetLine(int32_t i, const char* text);
    // One line: a restart with the text as line 0; a text too long empties line 0 and nothing else.
    void SetText(const char* text);
    // Up to nine lines and a restart; a text too long is stored empty; ten or more change nothing.
    void SetLines(int32_t n, const char* const* texts);
    // 0..9 restarts at line 0; ten or more count one line and keep the index.
    void SetLineCount(int32_t n);
    // The state of a restart; only these fields change.
    void Reset();
    // Releases the panel's surface and removes and deletes its three windows; owners call it
    // once while closing, before deleting the panel.
    void ReleaseWindows();

    void RenderLine(int32_t i);
    void ShowNextLine();
    void RevealColumn();
    void ResetSprite();

    void OnTick(Event& e) override;
    void Draw() override;

    // The picture of a frame of the sprite set: running frames cycle through six, halt frame 0
    // is the standing one and 1..3 follow it.
    static int32_t RunningFrame(int32_t spriteKind, int32_t frame);
    static int32_t HaltFrame(int32_t spriteKind, int32_t frame);

private:
    void DrawSprite(int32_t image);
    void MoveSprite(int32_t dx);
};
