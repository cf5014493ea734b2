/*
 * Draws a stallion's career remark on its plaque, with the text taken from the message engine.
 */
#include "screens/info/stallion_remark_panel.h"

#include "database/stallions.h"
#include "framework/image_cache.h"
#include "ui/message_engine.h"
#include "ui/panel_drawing.h"
#include "year_end/career_remarks.h"

namespace {
constexpr int32_t kRemarkX = 18, kRemarkY = 16;
constexpr int32_t kRemarkColour = 0x7FFF, kRemarkOutline = 0x0421;
}  // namespace

bool DrawStallionRemarkPanel(Canvas* canvas, int32_t x, int32_t y, uint32_t stallion)
{
    if (!canvas || stallion >= kStallionCount || IsStallionSlotFree(stallion) || !IsStallionDomestic(stallion)) return false;
    g_ImageCache.DrawImage(kStallionRemarkImage, x, y, 0, canvas, 0);
    const uint32_t message = CareerRemarkMessage(GetStallionRemarkId(stallion));
    // The plaque is already on the canvas, so a stallion without a remark still counts as drawn.
    if (message == 0) return true;
    // Must precede GetMessageText, whose text may name the subject; slot 0 is not restored
    // afterwards.
    g_MessageEngine.SetStallionSubject(stallion, 0);
    DrawOutlinedShadowText(canvas, x + kRemarkX, y + kRemarkY, g_MessageEngine.GetMessageText(message), kRemarkColour, kRemarkOutline);
    return true;
}
