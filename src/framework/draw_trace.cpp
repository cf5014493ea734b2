/*
 * Collects drawing records in one list shared by the whole process. The trace functions return at
 * once while tracing is off; otherwise they build an entry from the canvas and append it.
 * SetDrawTrace empties the list when switching either way, so a reader must look before turning it
 * off.
 */
#include "framework/draw_trace.h"

#include "framework/window.h"

namespace {
bool g_DrawTraceOn = false;

DrawTraceEntry Entry(const Canvas* canvas, DrawTraceKind kind, int32_t x, int32_t y)
{
    DrawTraceEntry e;
    e.kind = kind;
    // Only the low twelve bits are kept: 0x1005 is noted as 5.
    e.windowId = canvas && canvas->ownerWindow ? uint16_t(canvas->ownerWindow->id & 0x0FFF) : 0;
    e.x = x + (canvas ? canvas->x : 0);
    e.y = y + (canvas ? canvas->y : 0);
    return e;
}
}  // namespace

void SetDrawTrace(bool on)
{
    g_DrawTraceOn = on;
    DrawTrace().clear();
}

bool IsDrawTraceOn() { return g_DrawTraceOn; }

std::vector<DrawTraceEntry>& DrawTrace()
{
    static std::vector<DrawTraceEntry> trace;
    return trace;
}

void TraceText(const Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t maxBytes)
{
    if (!g_DrawTraceOn) return;
    DrawTraceEntry e = Entry(canvas, DrawTraceKind::Text, x, y);
    if (text) {
        std::string s(text);
        e.text = s.substr(0, maxBytes);
    }
    DrawTrace().push_back(std::move(e));
}

void TraceImage(const Canvas* canvas, DrawTraceKind kind, int32_t x, int32_t y, int32_t number)
{
    if (!g_DrawTraceOn) return;
    DrawTraceEntry e = Entry(canvas, kind, x, y);
    e.number = number;
    DrawTrace().push_back(std::move(e));
}
