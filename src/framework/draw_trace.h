// A record of what is drawn, for the tests: while a test turns it on, printed texts, images and
// pictures are noted with the window they land on and their position in its coordinates, so
// that a test can check where a screen put its texts and pictures (its PNG frames stay for the
// eye).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Canvas;

enum class DrawTraceKind { Text, Image, Picture };

struct DrawTraceEntry {
    DrawTraceKind kind = DrawTraceKind::Text;
    uint16_t windowId = 0;  // the window's id without its marker; 0 for the back buffer
    int32_t x = 0, y = 0;
    std::string text;       // Shift-JIS as printed (cut at the byte limit)
    int32_t number = -1;    // the image id or picture key
};

void SetDrawTrace(bool on);
bool IsDrawTraceOn();
std::vector<DrawTraceEntry>& DrawTrace();

void TraceText(const Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t maxBytes);
void TraceImage(const Canvas* canvas, DrawTraceKind kind, int32_t x, int32_t y, int32_t number);
