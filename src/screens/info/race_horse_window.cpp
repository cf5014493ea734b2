/*
 * Builds and runs the full-screen window that presents one race horse and lets the player page
 * through a list of them. BrowseRaceHorseWindows fills in the window's options and hands it to the
 * browse loop. ShowEntity then calls Build for the first horse and ShowHorse for later ones.
 * Button presses arrive in OnNotify and go on to OnCommand, which switches pages, opens the
 * command menu or runs a command, then refreshes the panels it changed. Panels outside the current
 * page stay allocated but detached until CloseWindow. The remarks text and the header panels used
 * by the lists are made here too.
 */
#include "screens/info/race_horse_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "breeding/horse_commands.h"
#include "breeding/horse_talks.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "screens/info/command_icons.h"
#include "screens/info/pedigree_chart.h"
#include "screens/info/race_schedule_panel.h"
#include "screens/info/selection_window.h"
#include "ui/buttons.h"
#include "ui/horse_pictures.h"
#include "ui/info_panel_controls.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kRaceHorseWindowId = 194;
// Ids from here up are not horses. It also fills the second slot of the one-horse list in
// ShowRaceHorseWindow.
constexpr uint16_t kNoHorse = 10000;
constexpr int32_t kOutline = 1057;
constexpr int32_t kWhite = 0x7FFF;
// Fill colour of the window. In overlay mode Build also makes it the key colour, so both uses have
// to share one value.
constexpr uint16_t kBackdrop = 0x0842;

// The pages are numbered in a different order from their commands: record is 1 and graph is 2
// here, while the graph command (279) comes before the record command (280). One cannot be
// computed from the other by an offset.
enum Page : int32_t { kPedigreePage = 0, kRecordPage = 1, kGraphPage = 2 };

// Commands of the window.
constexpr int32_t kTrainerOpinionCommand = 162;
constexpr int32_t kMemoCommand = 166;
// These three must stay consecutive: OnNotify recognises a page button by the range 278 to 280.
constexpr int32_t kPedigreePageCommand = 278, kGraphPageCommand = 279, kRecordPageCommand = 280;
constexpr int32_t kCollapseMenuCommand = 281, kMenuCommand = 282, kPlannerCommand = 283;
// Everything from kPlannerCommand (283) to kRetireCommandB (292) counts as a command for the
// player's own horse. OnCommand tests that range, so a command placed inside it gets the ownership
// check automatically.
constexpr int32_t kPastureCommand = 284, kTrainingCommand = 285, kGearCommand = 287, kNextJockeyCommand = 288;
constexpr int32_t kMainJockeyCommand = 289, kMainJockeyCommandB = 290, kRetireCommand = 291, kRetireCommandB = 292;

// Two id blocks, both ends included, count as foreign: 2900 to 4499 and 8100 to 9399. So 2899 is
// domestic, 2900 is not, and 4500 is domestic again.
bool IsDomesticRange(uint32_t horse) { return !((horse >= 2900 && horse <= 4499) || (horse >= 8100 && horse <= 9399)); }
// The id is compared first, so the lookups are not asked about kNoHorse. Besides belonging to the
// player, the horse must have a valid managed slot.
bool IsOwnHorse(uint32_t horse) { return horse < kNoHorse && IsPlayerHorse(horse) && ManagedHorseSlot(horse) < kManagedHorseCount; }

// ---- Panels ------------------------------------------------------------------------------------------

class RaceHorsePicturePanel : public InfoPanel {
public:
    AnimatedButton* previous;
    AnimatedButton* next;
    AnimatedButton* planner;
    // Non-zero draws the choice mark over the picture. Whoever owns the panel sets it before the
    // redraw.
    int32_t marked = 0;

    RaceHorsePicturePanel()
    {
        // The second position is where the panel waits off screen: x 800 is just past the right
        // edge of the 800-pixel window. The other panels follow the same pattern, each waiting its
        // own width or height outside an edge.
        CreateSliding(195, 428, 292, {360, 4}, {800, 4});
        previous = NewPagingButton(kPreviousCommand, kPicturePreviousAt);
        next = NewPagingButton(kNextCommand, kPictureNextAt);
        planner = NewDealButton(kPlannerCommand, kDealPlannerLook, kPictureDealAt);
        for (AnimatedButton* b : {previous, next, planner}) AddChild(b);
    }
    // The buttons were allocated by the constructor and are released here, not by the window.
    ~RaceHorsePicturePanel() override { DeleteChildButtons(*this, {&previous, &next, &planner}); }
    // The planner needs both its flag and an own horse, while paging depends on the flags alone.
    // Passing 0 and false turns all three buttons off.
    void SetButtons(int32_t flags, bool own)
    {
        EnableButton(previous, flags & kHorsePrevious);
        EnableButton(next, flags & kHorseNext);
        EnableButton(planner, (flags & kHorsePlanner) && own);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1666, 0, 0, 0, this, 1);
        DrawRaceHorsePicture(this, 140, 20, entity, 0);
        g_ImageCache.DrawImage(34, 140, 20, 4, this, 1);
        DrawRaceHorseHead(this, 28, 60, entity);
        g_ImageCache.DrawImage(35, 28, 60, 4, this, 1);
        if (marked) g_ImageCache.DrawImage(804, 180, 96, 4, this, 1);
        // Must stay last: the buttons need the finished picture behind them, mark included.
        CaptureButtonBackgrounds(*this);
    }
};

class RaceHorseNamePanel : public InfoPanel {
public:
    RaceHorseNamePanel()
    {
        CreateSliding(196, 528, 52, {8, 0}, {8, -52});
        shimmer = 1;
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1665, 0, 8, 0, this, 1);
        const uint32_t horse = entity;
        if (IsRaceHorseNameless(horse)) {
            // Before the player names it, a horse goes by its provisional name, as in the lists.
            char provisional[48];
            DrawGradientGlyphText(this, 24, 16, SelectionProvisionalName(horse, provisional, sizeof provisional));
        } else if (IsDomesticRange(horse)) {
            // A horse with a domestic id may still be born abroad. It then gets the marked form of
            // its name.
            const bool foreignBred = GetRaceHorseBirthCountry(horse) != 0;
            DrawGradientGlyphText(this, 24, 16, foreignBred ? GetRaceHorseMarkedName(horse, 0) : GetRaceHorseName(horse, 0));
        } else {
            // For the foreign id blocks the main line uses name form 1, and form 0 is added as its
            // reading.
            DrawGradientGlyphText(this, 24, 16, GetRaceHorseName(horse, 1));
            DrawForeignReading(this, GetRaceHorseName(horse, 0), 0);
        }
        DrawHorseAgeSexMark(this, 388, 20, int32_t(GetRaceHorseAge(horse)), int32_t(GetRaceHorseSex(horse)));
        DrawCoatColourMark(this, 452, 20, int32_t(GetRaceHorseCoatColour(horse)));
    }
};

class RaceHorseCareerPanel : public InfoPanel {
public:
    RaceHorseCareerPanel()
    {
        CreateSliding(200, 360, 112, {16, 56}, {-360, 56});
    }
    void Draw() override
    {
        ScreenUpdate update;
        const uint32_t horse = entity;
        char text[48];
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1667, 0, 0, 0, this, 1);
        std::snprintf(text, sizeof text, "%2u戦%2u勝", GetRaceHorseStartCount(horse), GetRaceHorseWinCount(horse));
        DrawRecordGlyphText(this, 16, 8, text);
        const bool domestic = IsDomesticRange(horse);
        // Class and class earnings exist on this panel for domestic ids only. Foreign ones get
        // dashes in both rows, while total earnings are drawn for either.
        if (domestic) {
            DrawRaceClassMark(this, 76, 36, int32_t(GetRaceHorseClass(horse)));
            DrawMoneyAmount(this, 76, 84, GetRaceHorseClassEarnings(horse));
        } else {
            DrawOutlinedShadowText(this, 76, 36, "－－－－－－", kWhite, 0x0421);
            DrawOutlinedShadowText(this, 76, 84, "－－－－－－", kWhite, 0x0421);
        }
        DrawMoneyAmount(this, 76, 60, GetRaceHorseTotalEarnings(horse));
        std::snprintf(text, sizeof text, "%3u", GetRaceHorseWeight(horse));
        DrawSmallDigitGlyphs(this, 272, 36, text);
        const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
        const uint32_t age = GetRaceHorseAge(horse);
        // Converts the age at the last race into years back from now: a horse aged 5 whose race
        // code says age 3 gives 2. The comparison comes first because the values are unsigned and
        // a larger race age would wrap round; in that case 0 is used.
        const uint32_t yearsAgo = IsRaceCodeValidWithAge(last) && GetRaceCodeAge(last) <= age ? age - GetRaceCodeAge(last) : 0;
        // kResultPlaces stands for "no result found", so an invalid race code and a missing entry
        // both skip the weight change below.
        const uint32_t place = IsRaceCodeValidWithAge(last) ? FindResultPlace(last, horse, yearsAgo) : kResultPlaces;
        if (place < kResultPlaces) {
            // Both weights are made signed before subtracting, since a loss would wrap in unsigned
            // arithmetic. With 470 now and 476 at the last race the change is -6.
            const int32_t change = int32_t(GetRaceHorseWeight(horse)) - int32_t(GetResultBodyWeight(last, place, yearsAgo));
            // The sign is a full-width character of its own, so the number is printed without one:
            // -6 gives a full-width minus and 6, and no change gives ± and 0.
            std::snprintf(text, sizeof text, "(%s%d)", change > 0 ? "＋" : change < 0 ? "－" : "±", change < 0 ? -change : change);
            DrawOutlinedShadowText(this, 296, 36, text, kWhite, 0x0421);
        }
        // Distance aptitude and temperament stay blank until the horse has started often enough;
        // IsRaceHorseAptitudeShown works out the threshold.
        if (IsRaceHorseAptitudeShown(horse)) {
            DrawDistanceAptitudeMark(this, 268, 8, int32_t(GetRaceHorseDistanceAptitude(horse)));
            DrawTemperamentMark(this, 272, 56, int32_t(GetRaceHorseTemperament(horse)));
        }
        DrawConditionMark(this, 288, 84, int32_t(GetRaceHorseConditionGrade(horse)));
    }
};

class RaceHorseConnectionsPanel : public InfoPanel {
public:
    RaceHorseConnectionsPanel()
    {
        CreateSliding(201, 304, 112, {16, 176}, {-304, 176});
    }
    void Text(int32_t y, const char* text) { DrawOutlinedShadowTextFit(this, 96, y, text, 26, kWhite, kOutline); }
    void Draw() override
    {
        ScreenUpdate update;
        const uint32_t horse = entity;
        char text[64];
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1668, 0, 0, 0, this, 1);
        const uint32_t trainer = GetRaceHorseTrainer(horse);
        if (trainer < kTrainerNone) {
            std::snprintf(text, sizeof text, "%s・%s厩舎", GetRegionName(int32_t(GetTrainerRegion(trainer))),
                          GetTrainerShortName(trainer));
            Text(12, text);
        } else {
            Text(12, "－－－－－－－－");
        }
        const uint32_t owner = GetRaceHorseOwner(horse);
        // A company name is printed as it is. A person's full name gets the honorific 氏, built in
        // the local buffer.
        if (HasOwnerCompanyName(owner)) {
            Text(36, GetOwnerCompanyName(owner));
        } else {
            std::snprintf(text, sizeof text, "%s氏", GetOwnerFullName(owner));
            Text(36, text);
        }
        Text(60, GetFarmNameWithSuffix(GetRaceHorseBreeder(horse)));
        const uint32_t jockey = GetRaceHorseJockey(horse);
        // Both conditions must hold, so a horse that has not started shows dashes even when a
        // jockey is stored for it.
        if (jockey < 400 && GetRaceHorseStartCount(horse) > 0) {
            std::snprintf(text, sizeof text, "%s騎手", GetJockeyFullName(jockey));
            Text(84, text);
        } else {
            Text(84, "－－－－－－－－");
        }
    }
};

// ---- The command menu ----------------------------------------------------------------------------------

struct MenuButtonPlan {
    uint16_t id;
    // Relative to the menu panel. The 56-pixel buttons touch each other in three columns (13, 69,
    // 125) and two rows (93, 149), which just fits the 208 by 208 panel.
    int32_t x, y;
    // Six image numbers followed by -1 as the end of the list.
    int32_t frames[7];
    int32_t hover;
};
const MenuButtonPlan kMenuButtons[6] = {
    {kPastureCommand, 13, 93, {3766, 3686, 3687, 3688, 3689, 3690, -1}, 3808},
    {kTrainingCommand, 69, 93, {3762, 3666, 3667, 3668, 3669, 3670, -1}, 3804},
    {kGearCommand, 125, 93, {3765, 3681, 3682, 3683, 3684, 3685, -1}, 3807},
    {kNextJockeyCommand, 13, 149, {3764, 3676, 3677, 3678, 3679, 3680, -1}, 3806},
    {kMainJockeyCommand, 69, 149, {3763, 3671, 3672, 3673, 3674, 3675, -1}, 3805},
    {kRetireCommand, 125, 149, {3767, 3691, 3692, 3693, 3694, 3695, -1}, 3809},
};
constexpr uint16_t kMenuId = 202;

class HorseCommandMenu : public Panel {
public:
    AnimatedButton* buttons[6] = {};
    int32_t enabled = 0;
    // The state the icon was last drawn in. OnTick compares against it so that the icon is redrawn
    // only on a change.
    int32_t hover = 0;

    // The icon at x: the panel 66 pixels left of it.
    explicit HorseCommandMenu(int32_t iconX)
    {
        // The icon is drawn at x 66 inside the panel, so shifting the panel by the same amount
        // puts it at iconX. For iconX 400 the panel starts at 334 and the icon at 334 + 66 = 400.
        const int32_t px = iconX - 66;
        // Three resting places: open at y 392, where the 208-pixel panel ends exactly at the
        // bottom of the 600-pixel window; closed in the command bar; and waiting at 600, below the
        // screen. The panel is created at the last one.
        const PanelMotion motion{{px, 392}, {px, kCommandBarY}, {px, 600}, 34, 18, 1};
        Create(kMenuId, 0x8080, px, 600, 208, 208, motion, 0xFFFF);
        for (int32_t i = 0; i < 6; ++i) {
            const MenuButtonPlan& plan = kMenuButtons[i];
            buttons[i] = new AnimatedButton(plan.id, Rect(plan.x, plan.y, 56, 56), Rect(0, 0, 56, 56), 0xFFFF, 1,
                                            plan.frames, plan.hover);
            AddChild(buttons[i]);
        }
    }
    ~HorseCommandMenu() override
    {
        for (AnimatedButton*& b : buttons) {
            // Each button leaves the child list before it is deleted, so the panel keeps no
            // pointer to freed memory.
            RemoveChild(b);
            delete b;
        }
    }
    // Despite the state's name, position A is the open menu at y 392. SlideOutToA therefore opens
    // it, and SlideIn closes it back into the command bar.
    bool IsOpen() const { return state == kPanelHiddenA; }
    // Draw leaves the panel empty while disabled, so every change needs the redraw. The input
    // handlers below test the same flag, and a disabled menu neither shows nor reacts.
    void SetEnabled(bool on)
    {
        enabled = on;
        for (AnimatedButton* b : buttons) EnableButton(b, on);
        Window::Redraw();
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        if (!enabled) return;
        g_ImageCache.DrawImage(1695, 0, 72, 0, this, 1);
        g_ImageCache.DrawImage(hover ? 3429 : 3428, 66, 0, 4, this, 1);
        CaptureButtonBackgrounds(*this);
    }
    int OnButton1(Event& e) override { return enabled ? Panel::OnButton1(e) : 0; }
    int OnButton2(Event& e) override { return enabled ? Window::OnButton2(e) : 0; }
    int DrawPressed(int pressed) override { return enabled ? Panel::DrawPressed(pressed) : 0; }
    // The low 12 bits of the result carry the id of what was pressed. The six buttons have ids of
    // their own and pass through unchanged. The window's OnCommand treats kMenuCommand and kMenuId
    // alike.
    void OnNotify(Event& e) override
    {
        if (!enabled || e.type != EventButton1) return;
        // A press on the icon (the panel itself, not one of its buttons) asks to open or close.
        if ((e.result & 0x0FFF) == kMenuId && e.y < 72) e.result = kMenuCommand;
    }
    // Steps the icon through two images and back to its normal one, three frames each, and returns
    // only after those nine frames. The inner block ends each ScreenUpdate before the wait, so
    // that every image gets its time on screen.
    void PlayOpening()
    {
        for (int32_t image : {3430, 3431, 3428}) {
            {
                ScreenUpdate update;
                g_ImageCache.DrawImage(image, 66, 0, 4, this, 1);
                AddDirty(Rect(66, 0, 64, 72));
            }
            DelayFrames(3);
        }
    }
    // Follows the mouse by polling on each tick instead of waiting for a move event. It needs a
    // created panel, a display context and a bitmap, and gives up quietly if one is absent.
    void OnTick(Event& e) override
    {
        Panel::OnTick(e);
        if (!enabled || !IsCreated()) return;
        DisplayContext* dc = g_App.FindDisplayContext(osWindow);
        if (!dc || !dib.pixels) return;
        Point cursor;
        dc->GetMousePoint(cursor);
        const Rect s = ScreenRect();
        const Point p(cursor.x - s.x, cursor.y - s.y);
        // The rectangle test comes first, so the bitmap is read only at points inside the icon's
        // 64 by 72 area. A pixel of value 0 counts as outside, which makes the hover follow the
        // icon's shape.
        const uint16_t* pixel = PointInRect(p, Rect(66, 0, 64, 72)) ? dib.At(p.x, p.y) : nullptr;
        const int32_t now = pixel && *pixel ? 1 : 0;
        if (now == hover) return;
        hover = now;
        ScreenUpdate update;
        g_ImageCache.DrawImage(hover ? 3429 : 3428, 66, 0, 4, this, 1);
        AddDirty(Rect(66, 0, 64, 72));
    }
};

// ---- The window ------------------------------------------------------------------------------------

class RaceHorseWindow : public InfoWindow, public BrowsedWindow {
public:
    uint16_t horse = kNoHorse;
    int32_t flags = 0;
    // Index into the browsed list, which Marked also uses as the index into g_ListMarks.
    int32_t position = 0;
    int32_t markLimit = 0;
    int32_t markCount = 0;
    int32_t viewOnly = 0;
    // Non-zero opens the window with a key colour and another style, and turns its animation off.
    int32_t overlay = 0;
    int32_t page = kRecordPage;
    // True between Build and CloseWindow. It decides whether ShowEntity creates the window or only
    // changes the horse, and keeps CloseWindow from running twice.
    bool built = false;

    // All the panels below are allocated by Build and deleted by CloseWindow, whether or not they
    // are attached at the time.
    RaceHorsePicturePanel* picture = nullptr;
    RaceHorseNamePanel* name = nullptr;
    RaceHorseCareerPanel* career = nullptr;
    RaceHorseConnectionsPanel* connections = nullptr;
    RaceSchedulePanel* schedule = nullptr;
    PedigreePanel30* pedigree = nullptr;
    ConditionGraphPanel* graph = nullptr;
    PageSelectPanel* twoSwitch = nullptr;
    PageSelectPanel* threeSwitch = nullptr;
    HorseRemarksPanel* remarks = nullptr;
    FactorLegendStrip* legend = nullptr;
    CommandIconButton* leaveIcon = nullptr;
    CommandIconButton* opinionIcon = nullptr;
    CommandIconButton* icon14 = nullptr;
    CommandIconButton* memoIcon = nullptr;
    BackIconButton* choose = nullptr;
    HorseCommandMenu* menu = nullptr;

    ~RaceHorseWindow() override
    {
        // Covers leaving the browse function while the window is still open.
        if (built) CloseWindow();
    }

    bool Animated() const { return !overlay && IsWindowAnimationOn(); }
    bool Own() const { return IsOwnHorse(horse); }
    // The sign is tested before the cast, because a position of -1 would otherwise turn into a
    // huge index. Positions past the mark table count as unmarked.
    bool Marked() const { return position >= 0 && uint32_t(position) < kListMarkCount && g_ListMarks[position]; }

    // A panel joins drawn: one that was never on screen yet (the legend strip, made with the
    // window but first shown with the factor marks) would otherwise slide in blank.
    void Attach(Panel* panel)
    {
        // Attaching twice is harmless, so callers need not check first.
        if (IsAttached(panel)) return;
        AddChild(panel);
        panel->Redraw();
    }
    // Started slides to their end, paced when the window animates.
    void Run() { Panel::RunSlides(*this, Animated() ? 1 : 0); }

    void Draw() override
    {
        FillRect(0, 0, w, h, 0, 0, kBackdrop);
    }

    // ---- Browse -------------------------------------------------------------------------------------
    void ShowEntity(uint16_t id, int32_t newPosition, int32_t newMarkCount) override
    {
        // Both values are stored before the horse is shown, because Marked and the look of the
        // choose button are worked out from them during Build and ShowHorse.
        position = newPosition;
        markCount = newMarkCount;
        if (!built)
            Build(id);
        else
            ShowHorse(id);
    }
    bool IsOpen() const override { return built; }
    void FinishSlides() override { Run(); }
    int32_t RunModal() override
    {
        const int32_t result = ModalLoop::Run(g_MainWindowHandle);
        return result;
    }
    void CloseWindow() override;

    void Build(uint16_t id);
    void ShowHorse(uint16_t id);
    void RefreshCommands();
    void SetPage(int32_t newPage);
    void PagePanels(int32_t p, Panel** out, int32_t& n);
    void SwapLowestPanel(bool factorsShown);
    void CollapseMenu();
    void OnCommand(int32_t command);

    void OnNotify(Event& e) override;
    int OnButton2(Event& e) override;
};

// Gives the button's place on the switch panel. Callers use this instead of passing the page
// number, so the two can differ.
int32_t ButtonOfPage(int32_t page) { return page == kPedigreePage ? 0 : page == kRecordPage ? 1 : 2; }

// Creates the window and every panel once, then attaches those of the record page. The legend,
// pedigree, graph and the unused page switch are made as well but stay detached, so later code can
// use their pointers without null checks.
void RaceHorseWindow::Build(uint16_t id)
{
    horse = id;
    page = kRecordPage;
    if (overlay) {
        keyColour = kBackdrop;
        blendLevel = 0;
    }
    Create(g_MainWindowHandle, kRaceHorseWindowId, overlay ? 0x80A8 : 0x8088, 0, 0, 800, 600, 0xFFFF);
    picture = new RaceHorsePicturePanel;
    name = new RaceHorseNamePanel;
    career = new RaceHorseCareerPanel;
    connections = new RaceHorseConnectionsPanel;
    for (InfoPanel* p : {static_cast<InfoPanel*>(picture), static_cast<InfoPanel*>(name),
                         static_cast<InfoPanel*>(career), static_cast<InfoPanel*>(connections)}) {
        p->entity = horse;
        AddChild(p);
    }
    // The mark is drawn only where several horses can be chosen; with a limit of 1 there is none.
    picture->marked = (flags & kHorseChooseMode) && markLimit > 1 && Marked();
    // The command bar from the close icon leftwards.
    const bool shown[6] = {(flags & kHorseLeaveIcon) != 0, (flags & kHorseTrainerOpinion) != 0,
                           (flags & kHorseIcon14) != 0, (flags & kHorseCommandMenu) != 0, (flags & kHorseMemo) != 0,
                           true};
    int32_t x[6];
    // The order of the six flags fixes the meaning of x: leave, opinion, icon 14, menu, memo,
    // choose. The constructors below must use the same indices. An icon whose flag is off is still
    // created, and RefreshCommands disables it.
    PlaceIconRow(shown, 6, x);
    leaveIcon = new CommandIconButton(3, x[0], 1);
    opinionIcon = new CommandIconButton(2, x[1], 1);
    icon14 = new CommandIconButton(14, x[2], 1);
    menu = new HorseCommandMenu(x[3]);
    memoIcon = new CommandIconButton(6, x[4], 1);
    choose = new BackIconButton(3, x[5]);
    for (Panel* p : {static_cast<Panel*>(leaveIcon), static_cast<Panel*>(opinionIcon), static_cast<Panel*>(icon14),
                     static_cast<Panel*>(menu), static_cast<Panel*>(memoIcon), static_cast<Panel*>(choose)})
        AddChild(p);
    twoSwitch = new PageSelectPanel(horse, ButtonOfPage(kRecordPage), 1, 0);
    threeSwitch = new PageSelectPanel(horse, ButtonOfPage(kRecordPage), 1, 1);
    // Own horses get the switch that includes the graph page. ShowHorse exchanges the two when
    // browsing moves between an own horse and another's.
    AddChild(Own() ? threeSwitch : twoSwitch);
    remarks = new HorseRemarksPanel;
    legend = new FactorLegendStrip;
    remarks->SetHorse(horse);
    AddChild(remarks);
    // The pedigree panel works with pedigree ids, so the sire and dam are translated first.
    const uint32_t sire = GetStallionPedigree(GetRaceHorseSire(horse));
    const uint32_t dam = GetBroodmarePedigree(GetRaceHorseDam(horse));
    pedigree = new PedigreePanel30(uint16_t(sire), uint16_t(dam), viewOnly ? 1 : 0);
    graph = new ConditionGraphPanel(horse);
    graph->SetHorse(horse);
    schedule = new RaceSchedulePanel(horse, viewOnly);
    AddChild(schedule);
    // Set before RefreshCommands, which puts icons and menu into their places only for a built
    // window.
    built = true;
    RefreshCommands();
    OpenAnimated(*this, Animated() ? 0 : 1);
}

// Brings every icon and button in line with the flags and the current horse. Memo, menu and
// planner also need an own horse; the others depend on the flags only. The horse and the mark
// values must be up to date before this is called.
void RaceHorseWindow::RefreshCommands()
{
    const bool own = Own();
    choose->SetLook(ChooseButtonLook(flags, markLimit, markCount, Marked()));
    opinionIcon->SetEnabled((flags & kHorseTrainerOpinion) != 0);
    leaveIcon->SetEnabled((flags & kHorseLeaveIcon) != 0);
    memoIcon->SetEnabled((flags & kHorseMemo) && own);
    icon14->SetEnabled((flags & kHorseIcon14) != 0);
    menu->SetEnabled((flags & kHorseCommandMenu) && own);
    picture->SetButtons(flags, own);
    picture->Window::Redraw();
    // Icons that waited below the screen while disabled stand in the row at once.
    for (CommandIconButton* icon : {leaveIcon, opinionIcon, icon14, memoIcon, static_cast<CommandIconButton*>(choose)})
        if (built && IsAttached(icon)) icon->SnapToShown();
    // So does the menu, which waited below while another owner's horse was shown.
    if (built && menu->enabled && menu->state == kPanelHiddenB) {
        // Moves the menu without a slide. Position and state are changed together, so that the
        // next slide starts from where the menu really stands.
        menu->SetBounds(menu->shownPosition.x, menu->shownPosition.y, menu->w, menu->h);
        menu->state = kPanelShown;
    }
}

void RaceHorseWindow::ShowHorse(uint16_t id)
{
    const bool animated = Animated();
    // Taken from the new id, because Own() still answers for the old horse until the member is
    // changed below.
    const bool own = IsOwnHorse(id);
    // Without animation one update spans the whole change, so the steps in between are not shown
    // one by one. It is deleted at the very end, after the last Run.
    ScreenUpdate* update = animated ? nullptr : new ScreenUpdate;
    // Remembered before anything slides: these two flags tell the second half which switch has to
    // be replaced. Between two horses of the same kind, neither exchange takes place.
    const bool twoAttached = IsAttached(twoSwitch);
    const bool threeAttached = IsAttached(threeSwitch);
    if (own && twoAttached) twoSwitch->SlideOutToB(0);
    if (!own && threeAttached) {
        threeSwitch->SlideOutToB(0);
        // The graph page exists for own horses only, so the graph leaves together with its switch.
        if (page == kGraphPage) graph->SlideOutToB(0);
    }
    // The outgoing panels finish their slide while they still show the old horse.
    Run();
    horse = id;
    picture->marked = (flags & kHorseChooseMode) && markLimit > 1 && Marked();
    for (InfoPanel* p : {static_cast<InfoPanel*>(picture), static_cast<InfoPanel*>(name),
                         static_cast<InfoPanel*>(career), static_cast<InfoPanel*>(connections)})
        p->SetId(id);
    pedigree->SetParents(uint16_t(GetStallionPedigree(GetRaceHorseSire(id))),
                         uint16_t(GetBroodmarePedigree(GetRaceHorseDam(id))));
    if (own) graph->SetHorse(id);
    schedule->SetId(id);
    remarks->SetHorse(id);
    RefreshCommands();
    if (own && twoAttached) {
        Detach(twoSwitch);
        threeSwitch->SelectOnly(ButtonOfPage(page));
        Attach(threeSwitch);
        threeSwitch->SlideIn(1);
    } else if (!own && threeAttached) {
        Detach(threeSwitch);
        if (page == kGraphPage) {
            Detach(graph);
            // Falls back to the record page. Only schedule and connections have to come in, since
            // the remarks are the lowest panel of both pages. The page must change before the
            // switch below is lit from it.
            page = kRecordPage;
            Attach(schedule);
            Attach(connections);
            schedule->SlideIn(1);
            connections->SlideIn(1);
        }
        twoSwitch->SelectOnly(ButtonOfPage(page));
        Attach(twoSwitch);
        twoSwitch->SlideIn(1);
    }
    Run();
    delete update;
}

// Lists the panels that make up a page, ending with the one at the bottom: the remarks, or the
// factor legend on the pedigree page while factors are shown. The record page is the longest with
// three entries, and SetPage sizes its arrays for that.
void RaceHorseWindow::PagePanels(int32_t p, Panel** out, int32_t& n)
{
    n = 0;
    Panel* lowest = remarks;
    if (p == kPedigreePage) {
        out[n++] = pedigree;
        if (!g_PedigreeFactorsHidden) lowest = legend;
    } else if (p == kRecordPage) {
        out[n++] = schedule;
        out[n++] = connections;
    } else {
        out[n++] = graph;
    }
    out[n++] = lowest;
}

// Compares the panel lists of both pages and moves only the differences. From record to graph,
// schedule and connections slide out and the graph slides in, while the remarks, found in both
// lists, stay where they are.
void RaceHorseWindow::SetPage(int32_t newPage)
{
    if (newPage == page) return;
    Panel* before[3];
    Panel* after[3];
    int32_t nb = 0, na = 0;
    PagePanels(page, before, nb);
    PagePanels(newPage, after, na);
    auto in = [](Panel* p, Panel** list, int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            if (list[i] == p) return true;
        return false;
    };
    std::unique_ptr<ScreenUpdate> update(Animated() ? nullptr : new ScreenUpdate);
    for (int32_t i = 0; i < nb; ++i)
        if (!in(before[i], after, na)) before[i]->SlideOutToB(0);
    // Waits for the outgoing slides to end; detaching earlier would cut them off.
    Run();
    for (int32_t i = 0; i < nb; ++i)
        if (!in(before[i], after, na)) Detach(before[i]);
    for (int32_t i = 0; i < na; ++i) {
        if (in(after[i], before, nb)) continue;
        Attach(after[i]);
        after[i]->SlideIn(1);
    }
    // ShowHorse skips the graph for horses of other owners, so it is filled again whenever its
    // page opens.
    if (newPage == kGraphPage) graph->SetHorse(horse);
    if (newPage == kRecordPage) schedule->ResetHighlight();
    page = newPage;
    Run();
}

// Exchanges remarks and legend on the pedigree page; elsewhere the remarks remain. The argument
// has to agree with g_PedigreeFactorsHidden, because PagePanels reads that flag later to find out
// which of the two is attached.
void RaceHorseWindow::SwapLowestPanel(bool factorsShown)
{
    if (page != kPedigreePage) return;
    Panel* out = factorsShown ? static_cast<Panel*>(remarks) : legend;
    Panel* in = factorsShown ? static_cast<Panel*>(legend) : remarks;
    std::unique_ptr<ScreenUpdate> update(Animated() ? nullptr : new ScreenUpdate);
    out->SlideOutToB(0);
    Run();
    Detach(out);
    Attach(in);
    in->SlideIn(1);
    Run();
}

void RaceHorseWindow::CollapseMenu()
{
    if (menu->IsOpen()) menu->SlideIn(1);
    Run();
}

void RaceHorseWindow::OnCommand(int32_t command)
{
    // Browsing commands are offered to the base class first; whatever it takes ends here.
    if (TakeBrowseCommand(command)) return;
    const uint32_t h = horse;
    switch (command) {
        case kFactorsShownCommand: SwapLowestPanel(true); return;
        case kFactorsHiddenCommand: SwapLowestPanel(false); return;
        case kPedigreePageCommand: SetPage(kPedigreePage); return;
        case kRecordPageCommand: SetPage(kRecordPage); return;
        case kGraphPageCommand:
            if (Own()) SetPage(kGraphPage);
            return;
        case kCollapseMenuCommand: CollapseMenu(); return;
        case kMenuCommand:
        case kMenuId:
            if (menu->IsOpen()) {
                menu->SlideIn(1);
            } else {
                menu->PlayOpening();
                menu->SlideOutToA(1);
            }
            Run();
            return;
        default: break;
    }
    // The trainer's opinion can be asked about any horse, the memo is for own horses only. The
    // menu closes first in both cases.
    if (command == kTrainerOpinionCommand || command == kMemoCommand) {
        CollapseMenu();
        if (command == kTrainerOpinionCommand) TalkAboutRaceHorse(h);
        if (command == kMemoCommand && Own()) EditOwnHorseMemoCard(h, 1);
        return;
    }
    // A single test guards all the commands below, so the cases need no ownership check of their
    // own. An id inside the range without a case ends in the default.
    if (command < kPlannerCommand || command > kRetireCommandB || !Own()) return;
    CollapseMenu();
    switch (command) {
        case kPlannerCommand:
            // The commands report whether something changed, and only the panels showing that data
            // are refreshed. Here that is the schedule and the graph.
            if (RunRotationPlanner(h)) {
                schedule->SetId(horse);
                graph->SetHorse(horse);
            }
            break;
        case kPastureCommand:
            if (SendToPasture(h)) {
                picture->Window::Redraw();
                schedule->SetId(horse);
            }
            break;
        case kTrainingCommand: SetTrainingIntensity(h); break;
        case kGearCommand: OpenGearEditor(h); break;
        case kNextJockeyCommand:
            if (JockeyCommand(h)) schedule->SetId(horse);
            CollapseMenu();
            break;
        case kMainJockeyCommand:
        case kMainJockeyCommandB:
            // The jockey's name stands on the connections panel, so that one is redrawn.
            if (ChangeMainJockey(h)) connections->Window::Redraw();
            break;
        case kRetireCommand:
        case kRetireCommandB:
            // kHorseRetired is one of the results in kRaceHorseLeaving, which is how a retirement
            // reaches the browse loop.
            if (RetireRaceHorse(h)) g_ModalResult = kHorseRetired;
            break;
        default: break;
    }
}

void RaceHorseWindow::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const int32_t command = e.result & 0x0FFF;
    // Nothing acts while a panel is still on its way. A page button pressed meanwhile has lit
    // itself: the switch shows the page that stays again, or its lit button would refuse the
    // press that could still reach that page.
    if (Panel::IsAnyChildSliding(*this)) {
        if (command >= kPedigreePageCommand && command <= kRecordPageCommand)
            for (PageSelectPanel* pages : {twoSwitch, threeSwitch})
                if (IsAttached(pages)) pages->SelectOnly(ButtonOfPage(page));
        return;
    }
    if (command == kRaceHorseWindowId) {
        // A press beside the panels brings every panel back to its place (the open menu closes).
        Panel::ShowAllChildPanels(*this, 1, Animated() ? 1 : 0);
        return;
    }
    OnCommand(command);
}

int RaceHorseWindow::OnButton2(Event& e)
{
    // The menu pointer is null until Build has run. With the menu open, the right button only
    // closes it; waiting for the release keeps the same press from also closing the window.
    if (menu && menu->IsOpen()) {
        CollapseMenu();
        WaitButtonsReleased(osWindow);
        return 1;
    }
    return InfoWindow::OnButton2(e);
}

void RaceHorseWindow::CloseWindow()
{
    if (!built) return;
    // Cleared first, so that a second call, for instance from the destructor, returns at once.
    built = false;
    CloseAnimated(*this, Animated() ? 0 : 1);
    remarks->ReleaseWindows();
    schedule->Release();
    // Names every panel made in Build, attached or not. A panel added there has to be added here
    // as well, or it leaks.
    DeletePanels({picture, name, career, connections, schedule, pedigree, graph, twoSwitch, threeSwitch, remarks,
                  legend, leaveIcon, opinionIcon, icon14, memoIcon, choose, menu});
    Window::Close();
}

// The caller's question asked over the window; its answer kept for the caller.
int32_t (*g_AskOverWindow)(uint32_t) = nullptr;
// Carries the answer past the browse loop, whose own result only says why the window was left.
int32_t g_AskAnswer = 0;
constexpr int32_t kLeaveWithAnswer = 3;

// Asks the question as the browse hook. It returns the leaving code whatever the answer is, so the
// window goes away once the question has been answered. Without a question the answer is 0.
int32_t AskHook(uint32_t horse)
{
    g_AskAnswer = g_AskOverWindow ? g_AskOverWindow(horse) : 0;
    return kLeaveWithAnswer;
}

// The results handed to the browse request as its leaving codes. The 3 is the one AskHook returns,
// so it must stay in the list.
const int32_t kRaceHorseLeaving[] = {3, 4, kHorseRetired, kInfoClose};

}  // namespace

int32_t ChooseButtonLook(int32_t flags, int32_t markLimit, int32_t markCount, bool marked)
{
    return BrowseChooseButtonLook((flags & kHorseChooseMode) != 0, markLimit, markCount, marked);
}

bool IsRaceHorseAptitudeShown(uint32_t horse)
{
    const uint32_t trainer = GetRaceHorseTrainer(horse);
    // A horse without a trainer is treated like one whose trainer has class 0, the slowest case.
    const int32_t k = trainer < kTrainerIdNone ? int32_t(GetTrainerSkill0Class(trainer)) : 0;
    const int32_t d = std::max(5 - k, 0);
    // Class 3 with growth type 1 gives 2 + 5 + 1 = 8 starts. The lowest need is 5, for class 5 or
    // above with growth type 0. Without a trainer it is 10 to 13, as growth types above 3 count as
    // 3.
    const int32_t need = d + 5 + int32_t(std::min<uint32_t>(GetRaceHorseGrowthType(horse), 3));
    return int32_t(GetRaceHorseStartCount(horse)) >= need;
}

int32_t BrowseRaceHorseWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t viewOnly,
                               int32_t overlay, BrowseHook hook, int32_t markLimit, int32_t* markCount,
                               BrowseCanMark canMark, BrowseUnmarkNotice unmark)
{
    if (!ids) return kInfoClose;
    RaceHorseWindow window;
    // With a single horse there is nowhere to page to, so both paging buttons are turned off
    // before the window sees the flags.
    if (count <= 1) flags &= ~(kHorsePrevious | kHorseNext);
    window.flags = flags;
    window.viewOnly = viewOnly;
    window.overlay = overlay;
    window.markLimit = markLimit;
    BrowseRequest request =
        MakeBrowseRequest(count, position, ids, kNoHorse, markLimit, markCount, kRaceHorseLeaving, canMark, unmark);
    request.hook = hook;
    return RunBrowseLoop(request, window);
}

int32_t ShowRaceHorseWindow(uint32_t horse, int32_t flags, int32_t viewOnly, int32_t overlay, BrowseHook hook)
{
    // The id is compared at full width before it is narrowed. Otherwise 70000 would wrap to 4464
    // and show an unrelated horse.
    const uint16_t ids[2] = {uint16_t(horse < kNoHorse ? horse : kNoHorse), kNoHorse};
    int32_t position = 0;
    return BrowseRaceHorseWindows(1, position, ids, flags, viewOnly, overlay, hook);
}

// Shows the horse in view-only mode, lets ask put its question over the window and returns what it
// answered. Without a question it is a plain view, and the result of the window is returned
// instead.
int32_t AskOverRaceHorseWindow(uint32_t horse, int32_t flags, int32_t (*ask)(uint32_t horse))
{
    if (!ask) return ShowRaceHorseWindow(horse, flags, 1, 0, nullptr);
    // The previous question is kept and put back, so a question may itself open another such
    // window. The outer answer survives too, because AskHook stores it only after its question has
    // returned.
    int32_t (*outer)(uint32_t) = g_AskOverWindow;
    g_AskOverWindow = ask;
    // Stays 0 if the window is left before the hook has asked.
    g_AskAnswer = 0;
    ShowRaceHorseWindow(horse, flags, 1, 0, AskHook);
    const int32_t answer = g_AskAnswer;
    g_AskOverWindow = outer;
    return answer;
}

// ---- Remarks ---------------------------------------------------------------------------------------

namespace {

void TakeMessage(uint32_t message, char* out)
{
    const char* text = g_MessageEngine.GetMessageText(message);
    // A text of 54 bytes is taken, one of 55 is dropped whole instead of being cut, which could
    // split a multi-byte character. The buffer must hold at least 55 bytes.
    if (!text || std::strlen(text) > 54) {
        out[0] = '\0';
        return;
    }
    std::strcpy(out, text);
}

}  // namespace

// Writes remark k (0 to 4) about the horse, or an empty string when there is nothing to say.
// Numbers and race subjects are put into the message engine before the text is fetched. They stay
// there afterwards, so the caller has to save and restore them.
void GetHorseRemark(int32_t k, uint32_t horse, char* out)
{
    out[0] = '\0';
    if (horse >= kNoHorse) return;
    switch (k) {
        case 0: {
            // Kinds 2 and 3 share the price and differ only in the message. Any other kind except
            // 1 leaves the remark empty.
            const uint32_t kind = GetRaceHorseAcquisition(horse);
            if (kind == 1) {
                TakeMessage(msg::kRemarkHomeBred, out);
            } else if (kind == 2 || kind == 3) {
                g_MessageEngine.SetNumber(GetRaceHorsePrice(horse), 0);
                TakeMessage(kind == 2 ? msg::kRemarkBoughtPrivately : msg::kRemarkBoughtAtAuction, out);
            }
            return;
        }
        case 1:
        case 2: {
            uint32_t counts[4] = {};
            const uint32_t total = k == 1 ? SumRaceHorseTurfFinishes(horse, counts) : SumRaceHorseDirtFinishes(horse, counts);
            // Only the dirt record is left out when it is empty; the turf line appears even with
            // no starts.
            if (k == 2 && total == 0) return;
            for (uint32_t i = 0; i < 4; ++i) g_MessageEngine.SetNumber(counts[i], i);
            TakeMessage(k == 1 ? msg::kRemarkTurfRecord : msg::kRemarkDirtRecord, out);
            return;
        }
        case 3: {
            uint32_t counts[4] = {};
            if (GetRaceHorseHeavyGoingRecord(horse, counts) == 0) return;
            for (uint32_t i = 0; i < 4; ++i) g_MessageEngine.SetNumber(counts[i], i);
            TakeMessage(msg::kRemarkHeavyGoing, out);
            return;
        }
        case 4: {
            // The position in this array is the number of the race list asked below, so the order
            // matters.
            const int held[5] = {HasTrialRightA(horse), HasTrialRightB(horse), HasTrialRightC(horse),
                                 IsSelectedEntrant(horse), IsSelectedEntrantB(horse)};
            uint16_t races[5];
            int32_t n = 0;
            for (uint32_t list = 0; list < 5; ++list)
                if (held[list]) races[n++] = GetRaceRightListRace(list);
            if (n == 0) return;
            // Three or more rights get one general message without race names. Below this point n
            // is 1 or 2, so only race subjects 0 and 1 are written, the same two that
            // HorseRemarksPanel::SetHorse restores.
            if (n >= 3) {
                TakeMessage(msg::kRemarkManyRights, out);
                return;
            }
            for (int32_t i = 0; i < n; ++i) g_MessageEngine.SetRaceSubject(races[i], uint32_t(i));
            TakeMessage(n == 1 ? msg::kRemarkOneRight : msg::kRemarkTwoRights, out);
            return;
        }
        default: return;
    }
}

HorseRemarksPanel::HorseRemarksPanel() { Create(4); }

void HorseRemarksPanel::SetHorse(uint16_t id)
{
    horse = id;
    // The remarks borrow the engine's numbers and race subjects: whoever opened the window (an
    // event in the middle of its script) finds its own again afterwards.
    uint32_t numbers[4];
    // Four numbers and two subjects are exactly the slots GetHorseRemark can write. A remark using
    // more would need more saved here.
    uint16_t races[2];
    for (uint32_t i = 0; i < 4; ++i) numbers[i] = g_MessageEngine.GetNumber(i);
    for (uint32_t i = 0; i < 2; ++i) races[i] = g_MessageEngine.GetRaceSubject(i);
    char texts[5][kTickerLineSize];
    const char* lines[5];
    int32_t n = 0;
    for (int32_t k = 0; k < 5; ++k) {
        GetHorseRemark(k, id, texts[k]);
        // Empty remarks are skipped, so the lines are packed without gaps and n may be less than
        // 5.
        if (texts[k][0]) lines[n++] = texts[k];
    }
    SetLines(n, lines);
    for (uint32_t i = 0; i < 4; ++i) g_MessageEngine.SetNumber(numbers[i], i);
    for (uint32_t i = 0; i < 2; ++i) g_MessageEngine.SetRaceSubject(races[i], i);
}

// ---- The lists' header panels --------------------------------------------------------------------

void CreateRaceHorseHeaderPanels(Panel* out[3], uint16_t horse, int32_t marked)
{
    // The panels are neither attached nor drawn here, and they pass to the caller. The order
    // picture, name, career is what ShowRaceHorseInHeaderPanels relies on.
    auto* picture = new RaceHorsePicturePanel;
    // The lists use the picture without its paging and planner buttons.
    picture->SetButtons(0, false);
    auto* name = new RaceHorseNamePanel;
    auto* career = new RaceHorseCareerPanel;
    picture->entity = horse;
    picture->marked = marked;
    name->entity = horse;
    career->entity = horse;
    out[0] = picture;
    out[1] = name;
    out[2] = career;
}

// Makes the career panel alone, with the horse set but not yet drawn; the caller takes it over.
InfoPanel* CreateRaceHorseCareerPanel(uint16_t horse)
{
    auto* career = new RaceHorseCareerPanel;
    career->entity = horse;
    return career;
}

void ShowRaceHorseInHeaderPanels(Panel* const panels[3], uint16_t horse, int32_t marked)
{
    ScreenUpdate update;
    // The first panel must be the picture, as the cast is not checked. The mark is set before
    // SetId, so that the picture is brought up to date with both at once.
    static_cast<RaceHorsePicturePanel*>(panels[0])->marked = marked;
    for (int32_t i = 0; i < 3; ++i) static_cast<InfoPanel*>(panels[i])->SetId(horse);
}
