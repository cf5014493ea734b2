#include "ui/info_panel_controls.h"

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/picture_archive.h"
#include "ui/screen_update.h"

int32_t g_WeeklyChartLineShown[kChartSeriesCount] = {1, 1, 1};

void ConditionGraphPanel::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(kChartBackdropPicture, 0, 0, 0, this);
    DrawChartMonthScale(this);
    DrawChart();
}

void ConditionGraphPanel::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    int32_t box = 0;
    while (box < kChartSeriesCount && !PointInRect(Point(e.x, e.y), kChartCheckBoxes[box])) ++box;
    if (box == kChartSeriesCount) return;
    g_WeeklyChartLineShown[box] = g_WeeklyChartLineShown[box] == 0 ? 1 : 0;
    PlaySoundEffect(34, 0);
    // The mark and the line change under the click.
    DrawChart();
    WaitButtonsReleased(osWindow);
}

namespace {

// Element 0 is the picture of the state; the rest is the animation into the other state.
constexpr int32_t kPage0OffFrames[] = {3755, 3616, 3617, 3618, 3619, 3620, 3746, -1};
constexpr int32_t kPage0OnFrames[] = {3746, 3621, 3622, 3623, 3624, 3625, 3755, -1};
constexpr int32_t kPage1OffFrames[] = {3757, 3636, 3637, 3638, 3639, 3640, 3748, -1};
constexpr int32_t kPage1OnFrames[] = {3748, 3641, 3642, 3643, 3644, 3645, 3757, -1};

struct PageButtonPlan {
    Rect area;
    const int32_t* offFrames;
    const int32_t* onFrames;
    int32_t offHover, onHover;
};
constexpr int32_t kGraphOffFrames[] = {3756, 3626, 3627, 3628, 3629, 3630, 3747, -1};
constexpr int32_t kGraphOnFrames[] = {3747, 3631, 3632, 3633, 3634, 3635, 3756, -1};
const PageButtonPlan kPageButtons[3] = {
    {{23, 86, 64, 56}, kPage0OffFrames, kPage0OnFrames, 3813, 3814},
    {{23, 142, 64, 56}, kPage1OffFrames, kPage1OnFrames, 3817, 3818},
    {{23, 86, 64, 56}, kGraphOffFrames, kGraphOnFrames, 3815, 3816},
};

ToggleButton* MakePageButton(int32_t index, bool three)
{
    const PageButtonPlan& plan = kPageButtons[index];
    Rect area = plan.area;
    // With the graph's button in the middle the pedigree's moves up a row.
    if (three && index == 0) area.y = 30;
    auto* button = new ToggleButton(kPageButtonIds[index], area, Rect(0, 0, 64, 56), 0xFFFF, 1, plan.offFrames,
                                    plan.onFrames, plan.offHover, plan.onHover);
    button->hoverState = 0;
    button->offFlag = 0;
    return button;
}

}  // namespace

PageSelectPanel::PageSelectPanel(uint16_t horseId, int32_t index, int, int three)
{
    buttonCount = three ? 3 : 2;
    // Created at hidden position B right of the screen; it slides in 26 pixels a tick.
    const PanelMotion motion{{696, 287}, {696, 287}, {800, 287}, 100, 26, 0};
    Create(kPageSelectPanelId, 0x8080, 800, 287, 104, 216, motion, 118);
    for (int32_t i = buttonCount - 1; i >= 0; --i) {
        buttons[i] = MakePageButton(i, three != 0);
        AddChild(buttons[i]);
    }
    // An index outside the buttons would switch on memory past them.
    if (index < 0 || index >= buttonCount) index = 0;
    buttons[index]->flags |= kControlPressed;
    horse = horseId;
}

PageSelectPanel::~PageSelectPanel()
{
    for (ToggleButton*& button : buttons) {
        if (!button) continue;
        RemoveChild(button);
        delete button;
        button = nullptr;
    }
}
