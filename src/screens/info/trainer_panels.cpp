/*
 * Builds three small trainer panels that wait above the screen and drop into place. The base
 * constructor turns a panel's resting rectangle into its motion and leaves it hidden; the derived
 * constructors supply the panel id and rectangle. SetTrainer stores the new id and redraws, and
 * Draw looks the facts up again by that id, so no text is kept between draws.
 */
#include "screens/info/trainer_panels.h"

#include "database/enum_texts.h"
#include "database/trainers.h"
#include "ui/buttons.h"
#include "ui/faces.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kPanelStyle = 0x8080;
constexpr uint16_t kPanelFill = 0x6F7B;
constexpr uint16_t kCaptionColour = 0x1979;
constexpr uint16_t kTextColour = 0x0421;
constexpr uint16_t kMarkColour = 0x6800;
constexpr int32_t kPortraitSide = 120;

// Above the list view: the panels drop in from above the screen.
const Rect kShownA(16, 16, 144, 216);
const Rect kShownB(176, 16, 320, 104);
const Rect kShownC(176, 128, 320, 104);

void DrawPanelBase(Canvas* canvas, int32_t w, int32_t h) { DrawBevelFrame(canvas, 0, 0, w, h, kPanelFill, 0); }

void PrintLine(Canvas* canvas, int32_t x, int32_t y, const char* text, uint16_t colour) {
    canvas->SetTextColour(4, colour, 0);
    canvas->PrintText(x, y, text, 0xFFFF);
}

}  // namespace

TrainerPanel::TrainerPanel(uint16_t id, uint16_t panelId, const Rect& shown) : trainer(id) {
    PanelMotion motion;
    motion.shown = Point(shown.x, shown.y);
    motion.hiddenA = Point(shown.x, -shown.h);
    motion.hiddenB = Point(shown.x, -shown.h);
    // A quarter of the whole travel, rounded up, so that four steps cover it. For panel A, (16 +
    // 216 + 3) / 4 = 58, and 4 x 58 = 232 is the way from y -216 to y 16.
    motion.stepA = motion.stepB = (shown.y + shown.h + 3) / 4;
    Create(panelId, kPanelStyle, shown.x, -shown.h, shown.w, shown.h, motion, 0xFFFF);
    state = kPanelHiddenB;
}

TrainerPanelA::TrainerPanelA(uint16_t id, int32_t, uint16_t listMark, int) : TrainerPanel(id, 250, kShownA), mark(listMark) {}

void TrainerPanelA::SetTrainer(uint16_t id, uint16_t listMark) {
    trainer = id;
    mark = listMark;
    Redraw();
}

void TrainerPanelA::Draw() {
    ScreenUpdate update;
    DrawPanelBase(this, w, h);
    // An id of 222 or more gets no portrait, and the frame stays empty there.
    if (trainer < 222) DrawTrainerPortraitScaled(this, 12, 12, kPortraitSide, kPortraitSide, trainer, 0);
    if (mark) PrintLine(this, 12, 148, "印", kMarkColour);
}

TrainerPanelB::TrainerPanelB(uint16_t id, int) : TrainerPanel(id, 251, kShownB) {}

void TrainerPanelB::SetTrainer(uint16_t id) {
    trainer = id;
    Redraw();
}

void TrainerPanelB::Draw() {
    ScreenUpdate update;
    DrawPanelBase(this, w, h);
    PrintLine(this, 16, 16, "調教師", kCaptionColour);
    PrintLine(this, 16, 40, GetTrainerFullName(trainer), kTextColour);
    PrintLine(this, 16, 68, GetRegionName(int32_t(GetTrainerRegion(trainer))), kTextColour);
}

TrainerPanelC::TrainerPanelC(uint16_t id, int) : TrainerPanel(id, 252, kShownC) {}

void TrainerPanelC::SetTrainer(uint16_t id) {
    // The same id returns early, so a change in that trainer's data alone does not show here;
    // panels A and B redraw on each call.
    if (id == trainer) return;
    trainer = id;
    Redraw();
}

void TrainerPanelC::Draw() {
    ScreenUpdate update;
    DrawPanelBase(this, w, h);
    PrintLine(this, 16, 16, "方針", kCaptionColour);
    PrintLine(this, 16, 40, GetTrainerPolicyName(int32_t(GetTrainerPolicy(trainer))), kTextColour);
}
