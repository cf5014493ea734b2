/*
 * Shows a full-screen map card for 4.5 seconds with a marker blinking on the track and beside its
 * name. ShowTrackLocationCard looks the track up with FindTrackLocation and, when it has an entry,
 * runs a TrackLocationCard built from the result. Run sets both deadlines before the window exists
 * and then enters the modal loop, where OnTick and the button handlers end the card through the
 * shared g_ModalResult. After that Run refreshes the backdrop and closes the window.
 */
#include "race_week/track_location_card.h"

#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/pixel_kernels.h"
#include "framework/window.h"
#include "platform/platform.h"
#include "race/race_day.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kTrackCardId = 255, kCardStyle = 0xA000;

// Per map group: the map picture and, per entry, the marker on the map and at the name.
struct Place {
    int16_t mx, my, nx, ny;
};
// FindTrackLocation indexes this by position, so the rows must keep their order: 19 entries for
// tracks 10 to 28, 19 for 30 to 48, then tracks 50, 29 and 49 at 38, 39 and 40.
constexpr Place kPlaces[41] = {
    // Group 0: tracks 10..28.
    {406, 162, 48, 428}, {384, 204, 48, 460}, {352, 145, 48, 492}, {259, 257, 48, 524}, {397, 178, 282, 428},
    {363, 309, 282, 460}, {329, 213, 282, 492}, {393, 158, 282, 524}, {45, 236, 552, 204}, {324, 209, 552, 236},
    {313, 217, 552, 268}, {58, 255, 552, 300}, {368, 312, 552, 332}, {53, 243, 552, 364}, {379, 192, 552, 396},
    {406, 162, 552, 428}, {397, 178, 552, 460}, {260, 273, 552, 492}, {379, 192, 552, 524},
    // Group 1: tracks 30..48.
    {87, 189, 410, 326}, {98, 198, 602, 294}, {188, 245, 410, 230}, {157, 137, 410, 262}, {197, 253, 410, 294},
    {183, 269, 410, 358}, {191, 248, 410, 390}, {188, 207, 410, 422}, {182, 256, 410, 454}, {195, 242, 410, 486},
    {152, 225, 602, 230}, {184, 175, 602, 262}, {196, 262, 602, 326}, {252, 337, 602, 358}, {257, 328, 602, 390},
    {220, 320, 602, 422}, {244, 327, 602, 454}, {242, 332, 602, 486}, {348, 356, 410, 518},
    // Group 2: tracks 50, 29, 49.
    {182, 178, 78, 264}, {236, 364, 154, 480}, {640, 452, 476, 536},
};

class TrackLocationCard : public Window {
public:
    explicit TrackLocationCard(const TrackLocation& where) : where_(where) {}
    void Run()
    {
        const uint32_t now = plat::GetTickCount();
        end_ = now + kTrackCardMs;
        nextBlink_ = now + kTrackCardBlinkMs;
        Create(g_MainWindowHandle, kTrackCardId, kCardStyle, 0, 0, 800, 600, 0xFFFF);
        Show();
        ModalLoop::Run(g_MainWindowHandle);
        RefreshBackdrop();
        Close();
    }
    void Draw() override
    {
        g_PictureArchive6.DrawPicture(where_.map, 0, 0, 0, this);
        DrawMarkers();
    }
    void OnTick(Event&) override
    {
        const uint32_t now = plat::GetTickCount();
        // The end is tested before the blink, so the last tick draws nothing more.
        if (now >= end_) {
            g_ModalResult = 0;
            return;
        }
        if (now < nextBlink_) return;
        // Counted from this tick, not from the missed deadline, so a late tick gives one blink
        // instead of several in a row.
        nextBlink_ = now + kTrackCardBlinkMs;
        ScreenUpdate update;
        DrawMarkers();
        ++redraws_;
    }
    int OnButton1(Event&) override { return End(); }
    int OnButton2(Event&) override { return End(); }

private:
    int End()
    {
        g_ModalResult = 0;
        return 1;
    }
    void DrawMarkers()
    {
        // redraws_ is raised after a blink has drawn, so the opening picture and the first blink
        // both use image 59, and 452 follows at the second.
        const int32_t image = TrackMarkerImage(redraws_);
        g_ImageCache.DrawImage(image, where_.onMap.x, where_.onMap.y, DrawModeTransparent, this, 0);
        g_ImageCache.DrawImage(image, where_.atName.x, where_.atName.y, DrawModeTransparent, this, 0);
        AddDirty(Rect(0, 0, 800, 600));
    }
    TrackLocation where_;
    uint32_t end_ = 0, nextBlink_ = 0, redraws_ = 0;
};

}  // namespace

// Leaves *out untouched when it returns false. Track 48 gives map 28 and entry 19 + 48 - 30 = 37,
// the last of the second group.
bool FindTrackLocation(uint32_t track, TrackLocation* out)
{
    uint32_t map = 0, entry = 0;
    if (track >= 10 && track <= 28) map = 29, entry = track - 10;
    else if (track >= 30 && track <= 48) map = 28, entry = 19 + track - 30;
    else if (track == 50) map = 30, entry = 38;
    else if (track == 29) map = 30, entry = 39;
    else if (track == 49) map = 30, entry = 40;
    else return false;
    const Place& p = kPlaces[entry];
    *out = TrackLocation{map, Point(p.mx, p.my), Point(p.nx, p.ny)};
    return true;
}

int32_t TrackMarkerImage(uint32_t redraw) { return redraw % 2 ? 452 : 59; }

void ShowTrackLocationCard(uint32_t track)
{
    TrackLocation where;
    if (!FindTrackLocation(track, &where)) return;
    TrackLocationCard card(where);
    card.Run();
}
