// The preview's screen: the home screen darkened, the comment sliding in from the right in large
// letters, then the week's graded main races listed below it; it closes by itself four seconds
// after the list is drawn, or at once on a click.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "game/race_preview.h"

// The comment in one or two lines, each in its shadow, in the large font: a window of 800 x 80
// that slides across the screen.
inline constexpr uint32_t kPreviewCommentLines = 2;
inline constexpr uint32_t kPreviewCommentLineBytes = 99;

// The comment's lines, split at line feeds (never the second byte of a double-byte character);
// a line longer than 99 bytes is cut at a character boundary and a third line is left out. The
// number of lines, 1 or 2.
uint32_t SplitPreviewComment(const char* text, char (&lines)[kPreviewCommentLines][kPreviewCommentLineBytes + 1]);

class PreviewCommentWindow : public Window {
public:
    char lines[kPreviewCommentLines][kPreviewCommentLineBytes + 1] = {};
    uint32_t lineCount = 0;

    // At x = 800, y = 240 for one line or 200 for two, each line centred; added to the owner.
    void Open(Window& owner, const char* text);
};

class RacePreviewScreen : public Window {
public:
    uint16_t raceCode = 0xFFFF;
    uint16_t race = 0xFFFF;
    uint16_t horse = 10000;
    uint32_t gradedCount = 0;
    const uint16_t* gradedList = nullptr;  // the caller's, at most six codes
    uint32_t comment = 0;
    int32_t listDrawn = 0;
    int64_t listTime = -1;  // when the list was drawn, -1 before
    PreviewCommentWindow* commentWindow = nullptr;

    ~RacePreviewScreen() override { Close(); }
    // Only when not shown: the comment chosen (its subjects set), the screen and the comment made
    // and shown.
    void Open(const PreviewFeature& feature, const uint16_t* graded, uint32_t count);
    void Close() override;

    // Slides the comment in, 80 pixels a tick; once in place draws the list, and 4000 ms later
    // ends the loop.
    void OnTick(Event& e) override;
    // A click: the comment in place, the list drawn, the loop ended.
    void OnNotify(Event& e) override;
    void Draw() override;
    // Once: "track:race(grade)" a line each, centred, outlined in the race's grade colour.
    void DrawRaceList();
};
