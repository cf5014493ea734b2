/*
 * Runs a modal picture gallery made of two stacked full-screen windows. The lower one, the
 * backdrop, paints the background and the small statues; the upper one, the gallery, is filled
 * with colour 0 so that the backdrop stays visible, and carries the hover frame, the large statue
 * and the texts. Ticks poll the mouse and redraw when the hovered place changes, and a click on a
 * used slot opens its card. The backdrop creates and destroys the gallery, and the loop ends once
 * the close icon or the second button sets g_ModalCancel.
 */
#include "screens/lists/hall_of_fame_screen.h"

#include <cstring>

#include "database/hall_of_fame.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "screens/info/command_icons.h"
#include "screens/info/hall_of_fame_card.h"
#include "screens/info/info_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

// HallOfFameStatuePlace has coordinates for exactly 30 positions (12 + 10 + 8); a larger count
// would index past the end of its last row.
constexpr int32_t kGalleryPlaces = kHallOfFameCount;
constexpr int32_t kGalleryLargeX = 312, kGalleryLargeY = 264;
constexpr int32_t kGalleryNameY = 468, kGalleryTitleY = 492;
constexpr int32_t kGalleryWhite = 0x7FFF, kGalleryOutline = 0x0421;
constexpr int32_t kGalleryCloseCommand = 163;
// Both picture tables are indexed by statue kind, 0 to 4, so they must keep the same order: kind 0
// is 554 large and 555 small.
constexpr int32_t kGalleryLarge[5] = {554, 556, 552, 550, 548};
constexpr int32_t kGallerySmall[5] = {555, 557, 553, 551, 549};
const Rect kGalleryStrip{0, 0, 800, 196};
// Covers x 232 to 576 and y 196 to 534, which takes in the corner of the large statue and both
// text lines, so clearing it removes the previous horse before the next is drawn.
const Rect kGalleryCentre{232, 196, 345, 339};

bool GalleryStatueShown(uint32_t slot)
{
    // The used test comes first so that the medal is read only for an occupied slot. A used slot
    // with a kind above 4 has no picture and counts as not shown.
    return IsHallOfFameSlotUsed(slot) && HallOfFameLargeStatue(GetHallOfFameMedal(slot)) >= 0;
}

Rect GalleryFrameRect(int32_t position)
{
    const Point at = HallOfFameStatuePlace(position);
    // 48 + 2 * 7 = 62 pixels. Places lie at least 64 apart, so frames never overlap and a point is
    // in one at most: place 0 spans x 17 to 78 and place 1 starts at 81.
    const int32_t side = kHallOfFameStatueSize + 2 * kHallOfFameFrameGrowth;
    return Rect(at.x - kHallOfFameFrameGrowth, at.y - kHallOfFameFrameGrowth, side, side);
}

}  // namespace

Point HallOfFameStatuePlace(int32_t i)
{
    constexpr int32_t kRow80[10] = {24, 88, 152, 216, 280, 472, 536, 600, 664, 728};
    constexpr int32_t kRow144[8] = {24, 88, 152, 216, 536, 600, 664, 728};
    if (i < 0 || i >= kGalleryPlaces) return Point(0, 0);
    // The first row is evenly spaced; the two below it leave the middle free for the large statue,
    // so their x values come from tables. Position 17, for example, is kRow80[5], at 472, 80.
    if (i < 12) return Point(24 + 64 * i, 16);
    if (i < 22) return Point(kRow80[i - 12], 80);
    return Point(kRow144[i - 22], 144);
}

uint32_t HallOfFameSlotAt(int32_t position) { return ValidHallOfFameSlot(uint32_t(position)); }

int32_t HallOfFameStatueAt(const Point& p)
{
    for (int32_t i = 0; i < kGalleryPlaces; ++i) {
        const Point at = HallOfFameStatuePlace(i);
        if (PointInRect(p, Rect(at.x, at.y, kHallOfFameStatueSize, kHallOfFameStatueSize))) return i;
    }
    return -1;
}

int32_t HallOfFameStatueFrameAt(const Point& p)
{
    for (int32_t i = 0; i < kGalleryPlaces; ++i)
        if (PointInRect(p, GalleryFrameRect(i))) return i;
    return -1;
}

int32_t HallOfFameLargeStatue(uint32_t kind) { return kind < 5 ? kGalleryLarge[kind] : -1; }
int32_t HallOfFameSmallStatue(uint32_t kind) { return kind < 5 ? kGallerySmall[kind] : -1; }

// ---- The backdrop ------------------------------------------------------------------------------------

void HallOfFameBackdrop::Open()
{
    Create(g_MainWindowHandle, kHallOfFameBackdropId, 0x8000, 0, 0, 800, 600, 0xFFFF);
    Show();
    ScreenUpdate update;
    // Opened after the backdrop is shown, because the gallery has to lie above it.
    gallery = new HallOfFameGallery;
    gallery->Open();
}

void HallOfFameBackdrop::Close()
{
    if (gallery) {
        // The member is cleared before the close, so nothing reached from there can use a gallery
        // that is being destroyed. A second Close finds no gallery and just closes the window.
        HallOfFameGallery* closing = gallery;
        gallery = nullptr;
        closing->Close();
        delete closing;
    }
    Window::Close();
}

void HallOfFameBackdrop::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(0, 0, 0, 0, this);
    for (int32_t i = 0; i < kGalleryPlaces; ++i) {
        const uint32_t slot = HallOfFameSlotAt(i);
        if (!IsHallOfFameSlotUsed(slot)) continue;
        const int32_t image = HallOfFameSmallStatue(GetHallOfFameMedal(slot));
        const Point at = HallOfFameStatuePlace(i);
        // A used slot of an unknown kind leaves its place blank, though a click there still opens
        // the card.
        if (image >= 0) g_ImageCache.DrawImage(image, at.x, at.y, 4, this, 1);
    }
}

// ---- The gallery ------------------------------------------------------------------------------------------

void HallOfFameGallery::Open()
{
    selected = 0;
    shown = 0;
    Create(g_MainWindowHandle, kHallOfFameGalleryId, 0x8088, 0, 0, 800, 600, 0xFFFF);
    closeIcon = new CommandIconButton(3, kCloseIconX, 1);
    AddChild(closeIcon);
    // OnTick does nothing while this is false, and Close takes its animated path only while it is
    // true.
    open_ = true;
    OpenAnimated(*this, 0);
}

void HallOfFameGallery::Close()
{
    // CloseAnimated closes through this slot again: that call is the plain close.
    if (!open_) {
        Window::Close();
        return;
    }
    // Cleared before the animation starts; otherwise the nested Close would take this path again
    // and never reach the plain close.
    open_ = false;
    CloseAnimated(*this, 0);
    if (closeIcon) {
        RemoveChild(closeIcon);
        // The dib has to be released while the icon still exists, since its handle is read from
        // the icon.
        g_Screen.ReleaseWindowDib(closeIcon->dib);
        delete closeIcon;
        closeIcon = nullptr;
    }
}

void HallOfFameGallery::DrawSelectedText(uint32_t slot)
{
    if (!IsHallOfFameSlotUsed(slot)) return;
    const char* name = GetHallOfFameHorseName(slot);
    // Centred on x 400 by moving left 4 pixels per byte, half of an 8-pixel character cell: a
    // 10-byte name starts at 360.
    DrawOutlinedShadowText(this, 400 - 4 * int32_t(std::strlen(name)), kGalleryNameY, name, kGalleryWhite, kGalleryOutline);
    if (!HasHallOfFameTitle(slot)) return;
    const char* title = GetHallOfFameTitle(slot);
    DrawOutlinedShadowText(this, 400 - 4 * int32_t(std::strlen(title)), kGalleryTitleY, title, kGalleryWhite,
                           kGalleryOutline);
}

void HallOfFameGallery::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, 800, 600, 0, 0, 0);
    // A full repaint restores the middle from shown; the hover frame is drawn by DrawSelection
    // alone.
    if (shown != kHallOfFameNoSelection) {
        if (GalleryStatueShown(shown))
            g_ImageCache.DrawImage(HallOfFameLargeStatue(GetHallOfFameMedal(shown)), kGalleryLargeX, kGalleryLargeY, 4,
                                   this, 1);
        DrawSelectedText(shown);
    }
    CaptureButtonBackgrounds(*this);
}

void HallOfFameGallery::DrawSelection(uint32_t position)
{
    ScreenUpdate update;
    FillRect(kGalleryStrip.x, kGalleryStrip.y, kGalleryStrip.w, kGalleryStrip.h, 0, 0, 0);
    FillRect(kGalleryCentre.x, kGalleryCentre.y, kGalleryCentre.w, kGalleryCentre.h, 0, 0, 0);
    const Rect f = GalleryFrameRect(int32_t(position));
    // Four one-pixel lines, the far ones on the last pixel inside the rectangle: for position 0 at
    // y 9 and 70 and at x 17 and 78.
    FillRect(f.x, f.y, f.w, 1, 0, 0, kGalleryWhite);
    FillRect(f.x, f.y + f.h - 1, f.w, 1, 0, 0, kGalleryWhite);
    FillRect(f.x, f.y, 1, f.h, 0, 0, kGalleryWhite);
    FillRect(f.x + f.w - 1, f.y, 1, f.h, 0, 0, kGalleryWhite);
    const uint32_t slot = HallOfFameSlotAt(int32_t(position));
    // Kept so that a later full Draw repaints the same horse. An unused slot is stored too: it
    // gets its frame, but the middle stays blank.
    shown = uint16_t(slot);
    if (GalleryStatueShown(slot))
        g_ImageCache.DrawImage(HallOfFameLargeStatue(GetHallOfFameMedal(slot)), kGalleryLargeX, kGalleryLargeY, 4, this, 1);
    DrawSelectedText(slot);
}

void HallOfFameGallery::Hover(const Point& p)
{
    const int32_t position = HallOfFameStatueFrameAt(p);
    if (position >= 0) {
        // Ticks keep coming while the mouse rests on a statue, so only a change of position
        // redraws.
        if (uint16_t(position) != selected) {
            selected = uint16_t(position);
            DrawSelection(uint32_t(position));
        }
        return;
    }
    // Off the statues the last one stays framed and shown; hovering it again draws it again.
    if (selected != kHallOfFameNoSelection) {
        // Drawn before selected is reset, as the position comes from it. After the reset, further
        // ticks off the statues draw nothing.
        DrawSelection(selected);
        selected = kHallOfFameNoSelection;
    }
}

void HallOfFameGallery::OnTick(Event& e)
{
    if (!open_) return;
    // Without a display context the point stays 0, 0, which lies outside every frame (the first
    // begins at 17, 9) and so counts as off the statues.
    int32_t x = 0, y = 0;
    if (DisplayContext* dc = g_App.FindDisplayContext(osWindow)) dc->GetMousePosition(x, y);
    const Point p(x, y);
    Hover(p);
    // Only off the statues do the icons get the tick (their own hover).
    if (HallOfFameStatueFrameAt(p) < 0) TickChildPanels(*this, e);
}

void HallOfFameGallery::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // Only the low twelve bits are compared as the sender's id; the bits above them are masked
    // off.
    if ((e.result & 0x0FFF) == kGalleryCloseCommand) {
        g_ModalCancel = 1;
        return;
    }
    if ((e.result & 0x0FFF) != kHallOfFameGalleryId) return;
    // Clicks are tested against the 48-pixel statue, not the 62-pixel frame, so a click on the
    // 7-pixel border frames the place but opens nothing.
    const int32_t position = HallOfFameStatueAt(Point(e.x, e.y));
    WaitButtonsReleased(osWindow);
    if (position < 0) return;
    const uint32_t slot = HallOfFameSlotAt(position);
    if (IsHallOfFameSlotUsed(slot)) ShowHallOfFameCard(slot, kHallOfFameCardCloseIcon);
}

int HallOfFameGallery::OnButton2(Event&)
{
    g_ModalCancel = 1;
    return 1;
}

void RunHallOfFameScreen()
{
    HallOfFameBackdrop backdrop;
    backdrop.Open();
    ModalLoop::Run(g_MainWindowHandle);
    backdrop.Close();
}
