// Standing in until the overlays are built: the bottom panel is the darkened stipple with the
// race's name and the distance still to run, the speaker's face and the typewriter over the
// panel kept from the last full frame; no hover label; the photo finish records itself.
#include "database/stand_ins.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race_view/course_data.h"
#include "race_view/race_commentary.h"
#include "race_view/race_overlays.h"
#include "race_view/race_scene.h"

namespace {

constexpr int32_t kPanelX = 46, kPanelY = 428, kPanelW = 708, kPanelH = 148;
constexpr ColourWord kWhite = 0x7FFF, kDark = 0x0421;

}  // namespace

void ComposeBottomPanel(Surface& surface, int full)
{
    RaceScene& s = g_RaceScene;
    if (full) {
        surface.ShadeRect(kPanelX, kPanelY, kPanelW, kPanelH);
        DrawTrackMarker(surface);
        const RaceDescriptor& d = *s.Descriptor;
        surface.PrintOutlined(kPanelX + 16, kPanelY + 16, d.GetName(), kWhite, kDark);
        char line[64];
        const int32_t left = MaxInt(s.Engine.RaceLength - s.LeaderDistance(), 0) / 10;
        if (s.Phase >= kPhaseRunning && s.Phase <= kPhaseStraight) FormatToBuffer(line, "残り %4dｍ", left);
        else FormatToBuffer(line, "%s %dｍ", RaceDescriptor::conditions.TrackSurface ? "ダート" : "芝", RaceDescriptor::conditions.Distance);
        surface.PrintOutlined(kPanelX + 16, kPanelY + 48, line, kWhite, kDark);
        if (s.Commentary) s.Commentary->Window.DrawSpeaker(surface);
    }
    if (!s.Commentary) return;
    // The panel under the typewriter kept on full frames and put back on the others, so that a
    // scroll or a clear leaves no trace.
    CommentaryWindow& w = s.Commentary->Window;
    if (full) s.CommentaryBackground.CopyFromScreen(w.X, w.Y, w.Width, w.Height);
    else s.CommentaryBackground.PutScaled(w.X, w.Y, w.Width, w.Height, 0, &surface);
    w.TickAndBlit(surface, full);
}

void UpdateHoverLabel(Surface&) {}

void ShowPhotoFinish(Surface&) { RecordStandInCall("ShowPhotoFinish"); }
