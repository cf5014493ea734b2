#include "game/horse_schedule_panel.h"

#include "database/stand_ins.h"
#include "framework/image_cache.h"

namespace {
constexpr int32_t kScheduleBackground = 1730;
constexpr uint16_t kNoHorse = 10000;
}  // namespace

HorseSchedulePanel::HorseSchedulePanel()
{
    CreateDrawer(kHorseSchedulePanelId, 56, 648, 260, 340, 47);
    background = kScheduleBackground;
    SetTab(Point(582, 0), 3384);
    for (uint16_t& h : horseIds) h = kNoHorse;
}

void HorseSchedulePanel::Refresh()
{
    RecordStandInCall("HorseSchedulePanel::Refresh");
    g_ImageCache.DrawImage(kScheduleBackground, 0, 72, 0, this, 0);
    for (uint16_t& h : horseIds) h = kNoHorse;
}

void HorseSchedulePanel::Draw()
{
    g_ImageCache.DrawImage(openState == kDrawerLit ? tabLit : tabNormal, tab.x, tab.y, 0, this, 0);
    Refresh();
}
