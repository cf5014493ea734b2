#include "race_hall/race_hall.h"

#include <iterator>
#include <utility>

#include "database/save_slots.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_hall/versus_code.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/name_entry_dialogs.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kHallScreenId = 0x0E00;
constexpr uint16_t kHallScreenStyle = 0x8000;
// The first organisation speaks when no world is loaded.
constexpr PersonId kOrganisationSpeaker = 962;
constexpr int32_t kHallBackdropPicture = 110;
constexpr int32_t kConditionsPicture = 85;
constexpr int32_t kEntrantFrameImage = 1826;
constexpr int32_t kDetailsFrameImage = 1827;
constexpr int32_t kPageTitleImages[kHallPages] = {-1, 351, 352, 353, 354, -1};
// The page rectangle of page 2: the condition buttons lie relative to it.
constexpr int32_t kConditionsX = 48, kConditionsY = 40;
constexpr int32_t kEntrantX = 552, kEntrantY = 72, kRowHeight = 16;
constexpr int32_t kTextColour = 0x7FFF, kShadowColour = 0;

uint32_t s_loadedSlot = kHallNoSlot;
RaceHallScreen* s_screen = nullptr;

}  // namespace

// ---- The world of a save slot ----------------------------------------------------------------

int LoadHallWorldFromSlot(uint32_t slot)
{
    if (slot >= kSaveSlots || !IsSaveSlotValid(slot)) return 0;
    if (!LoadMainPart(slot) || !LoadResultsParts(slot)) return 0;
    s_loadedSlot = slot;
    ResetPlaceholderJockey();
    return 1;
}

int EnsureHallWorldLoaded(uint32_t slot)
{
    if (slot < kSaveSlots) return LoadHallWorldFromSlot(slot);
    if (s_loadedSlot < kSaveSlots && LoadHallWorldFromSlot(s_loadedSlot)) return 1;
    for (uint32_t s = 0; s < kSaveSlots; ++s)
        if (LoadHallWorldFromSlot(s)) return 1;
    return 0;
}

uint32_t GetHallLoadedSlot() { return s_loadedSlot; }
void ForgetHallLoadedSlot() { s_loadedSlot = kHallNoSlot; }

RaceHallScreen* GetRaceHallScreen() { return s_screen; }

uint32_t GetHallSpeaker() { return s_loadedSlot < kSaveSlots ? GetSelectedSpecialPersonId() : kOrganisationSpeaker; }

namespace {

int AskHall(uint32_t message, uint32_t speaker)
{
    return AskMessage(PersonId(speaker), GetMessageText(message), 5, g_MainWindowHandle);
}

void SayHall(uint32_t message, uint32_t speaker)
{
    ShowMessage(PersonId(speaker), GetMessageText(message), g_MainWindowHandle);
}

// The page's modal loop: 201 next, -1 back, or what the page's handler ended it with.
int32_t RunPage(RaceHallScreen& screen, uint32_t page)
{
    screen.ShowPage(page);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    screen.ClosePage();
    return result;
}

void RunCustomRace(RaceHallScreen& screen)
{
    uint32_t page = 1;
    for (;;) {
        const int32_t result = RunPage(screen, page);
        if (result == kHallNextButton) {
            if (page < 3) {
                ++page;
                continue;
            }
            SetupCustomRace(screen.choice, g_HallEntrants);
            StartHallRace(1);
            page = 1;
            continue;
        }
        if (page == 1) return;
        --page;
    }
}

}  // namespace

// ---- The hall ---------------------------------------------------------------------------------

void RunRaceHall()
{
    ClearHallEntrantList(g_HallEntrants);
    RaceHallScreen screen;
    s_screen = &screen;
    screen.Init();
    // The hall seeds the program's one generator afresh, as the weekly game is not running.
    RandomSeed(plat::GetTickCount());
    for (;;) {
        const int32_t result = RunPage(screen, 0);
        if (result == 0) RunCustomRace(screen);
        else if (result == 1) RunTrialRaces();
        else if (result == 2) RunReplayMenu();
        else break;
    }
    s_screen = nullptr;
}

void StartHallRace(int askReplay)
{
    EmptyHallCourseCache();
    ShowBackdropWindow();
    g_PictureArchive6.DrawPicture(kHallBackdropPicture, 0, 0, 0, &g_BackdropWindow);
    RefreshBackdrop();
    int saved = 0;
    if (askReplay && AskHall(msg::kHallReplayAsk, GetHallSpeaker())) {
        int outcome = SaveReplayFile();
        while (outcome == 1 && AskHall(msg::kHallReplayRetryAsk, GetHallSpeaker())) outcome = SaveReplayFile();
        saved = outcome == 0;
    }
    HideBackdropWindow();
    RaceDescriptor::conditions.CourseFlags |= kCourseWatched;
    RunRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    if (saved) SayHall(msg::kHallReplaySaved, GetHallSpeaker());
    HideBackdropWindow();
}

// ---- The screen -------------------------------------------------------------------------------

RaceHallScreen::~RaceHallScreen() { RemoveButtons(); }

void RaceHallScreen::Init()
{
    page = 0;
    ForgetHallLoadedSlot();
    EmptyHallCourseCache();
    ClearHallEntrantList(g_HallEntrants);
    ClearHallEntrantList(replayList);
    ResetCustomRaceChoice(choice);
    InitTrialRun();
    LoadVersusCodeTables();
    ResetPlaceholderJockey();
}

PictureButton* RaceHallScreen::AddButton(uint16_t buttonId, int32_t x, int32_t y, int32_t bw, int32_t bh,
                                         int32_t normal, int32_t pressed, int32_t disabled)
{
    if (buttonCount >= std::size(buttons)) return nullptr;
    PictureButton* b = new PictureButton(buttonId, x, y, bw, bh, normal, pressed, 0xFFFF, disabled);
    buttons[buttonCount++] = b;
    AddChild(b);
    return b;
}

void RaceHallScreen::RemoveButtons()
{
    for (uint32_t i = 0; i < buttonCount; ++i) {
        RemoveChild(buttons[i]);
        delete buttons[i];
        buttons[i] = nullptr;
    }
    buttonCount = 0;
}

PictureButton* RaceHallScreen::FindButton(uint16_t buttonId) const
{
    for (uint32_t i = 0; i < buttonCount; ++i)
        if (buttons[i]->id == buttonId) return buttons[i];
    return nullptr;
}

void RaceHallScreen::ShowPage(uint32_t p)
{
    Create(g_MainWindowHandle, kHallScreenId, kHallScreenStyle, 0, 0, 800, 600, 0xFFFF);
    page = p < kHallPages ? p : 0;
    BuildPage();
    Window::Show();
}

void RaceHallScreen::ClosePage()
{
    Window::Close();
    RemoveButtons();
}

void RaceHallScreen::BuildPage()
{
    RemoveButtons();
    UntickAllHallEntrants(g_HallEntrants);
    switch (page) {
    case 0:
        for (uint16_t k = 0; k < 4; ++k)
            AddButton(k, 320, 192 + 64 * k, 192, 40, 1299 + 2 * k, 1300 + 2 * k);
        break;
    case 1:
        AddButton(kHallCodeButton, 656, 512, 128, 32, 1227, 1228);
        AddButton(kHallNextButton, 528, 560, 132, 32, 1231, 1232);
        AddButton(kHallBackButton, 656, 560, 132, 32, 1249, 1250);
        FindButton(kHallCodeButton)->enabled = g_HallEntrants.count < kHallEntrantCapacity;
        break;
    case 2:
        for (uint16_t i = 0; i < 4; ++i)
            AddButton(kHallFirstAreaButton + i, kConditionsX + 24 + 48 * i, kConditionsY + 40, 48, 24, 1263 + 2 * i,
                      1264 + 2 * i);
        AddButton(kHallFirstAreaButton + 4, kConditionsX + 216, kConditionsY + 40, 48, 24, 1271, 1272);
        AddButton(kHallFirstSurfaceButton, kConditionsX + 24, kConditionsY + 360, 48, 24, 1273, 1274);
        AddButton(kHallFirstSurfaceButton + 1, kConditionsX + 72, kConditionsY + 360, 48, 24, 1275, 1276);
        for (uint16_t i = 0; i <= kHallMaxCourseIndex; ++i)
            AddButton(kHallFirstCourseButton + i, kConditionsX + 24 + 192 * (i % 2), kConditionsY + 72 + 24 * (i / 2),
                      192, 24, kUnavailableCourseImage, kUnavailableCourseImage, kUnavailableCourseImage);
        for (uint16_t i = 0; i < kHallDistances; ++i)
            AddButton(kHallFirstDistanceButton + i, kConditionsX + 24 + 64 * (i % 6), kConditionsY + 392 + 24 * (i / 6),
                      64, 24, 927 + i, 1023 + i);
        AddButton(kHallNextButton, 528, 560, 132, 32, 1231, 1232);
        AddButton(kHallBackButton, 656, 560, 132, 32, 1249, 1250);
        FixCourseChoice(choice);
        RefreshConditionButtons();
        break;
    case 3:
        AddButton(kHallNextButton, 528, 560, 132, 32, 1231, 1232);
        AddButton(kHallBackButton, 656, 560, 132, 32, 1249, 1250);
        break;
    default:
        AddButton(kHallBackButton, 656, 560, 132, 32, 1249, 1250);
        break;
    }
}

void RaceHallScreen::RefreshConditionButtons()
{
    // The chosen button of each group shows its pressed picture.
    auto mark = [&](uint16_t buttonId, bool chosen, bool on) {
        PictureButton* b = FindButton(buttonId);
        if (!b) return;
        b->enabled = on;
        if (chosen && b->normalPicture != b->pressedPicture) std::swap(b->normalPicture, b->pressedPicture);
    };
    for (uint16_t i = 0; i < kHallAreas; ++i) {
        PictureButton* b = FindButton(kHallFirstAreaButton + i);
        const int32_t normal = i < 4 ? 1263 + 2 * i : 1271;
        b->normalPicture = i == choice.area ? normal + 1 : normal;
        b->pressedPicture = normal + 1;
    }
    const uint32_t course = GetHallCourseId(choice.area, choice.courseIndex);
    for (uint16_t i = 0; i <= kHallMaxCourseIndex; ++i) {
        PictureButton* b = FindButton(kHallFirstCourseButton + i);
        const bool valid = IsHallAreaIndexValid(choice.area, i);
        const int32_t image = valid ? GetHallCourseImage(GetHallCourseId(choice.area, i)) : kUnavailableCourseImage;
        b->enabled = valid;
        b->normalPicture = valid && i == choice.courseIndex ? image + 96 : image;
        b->pressedPicture = valid ? image + 96 : image;
        b->disabledPicture = kUnavailableCourseImage;
    }
    for (uint16_t s = 0; s < 2; ++s) {
        PictureButton* b = FindButton(kHallFirstSurfaceButton + s);
        const int32_t normal = 1273 + 2 * s;
        b->normalPicture = s == choice.surface ? normal + 1 : normal;
        b->pressedPicture = normal + 1;
        b->enabled = FirstAvailableDistance(course, s) != kHallNoDistance;
    }
    for (uint16_t d = 0; d < kHallDistances; ++d) {
        PictureButton* b = FindButton(kHallFirstDistanceButton + d);
        b->normalPicture = d == choice.distanceIndex ? 1023 + d : 927 + d;
        b->pressedPicture = 1023 + d;
        mark(kHallFirstDistanceButton + d, false, IsHallCourseDistanceAvailable(course, choice.surface, d));
    }
}

void RaceHallScreen::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(kHallBackdropPicture, 0, 0, 0, this);
    if (kPageTitleImages[page] >= 0) g_ImageCache.DrawImage(kPageTitleImages[page], 8, 8, 4, this, 0);
    if (page >= 1 && page <= 3) {
        g_ImageCache.DrawImage(kEntrantFrameImage, 536, 40, 4, this, 0);
        DrawEntrants();
    }
    if (page == 2) g_PictureArchive6.DrawPicture(kConditionsPicture, kConditionsX, kConditionsY, 0, this);
    if (page == 3) {
        g_ImageCache.DrawImage(kDetailsFrameImage, 24, 40, 4, this, 0);
        DrawShadowedText(this, 48, 72, choice.raceName, kTextColour, kShadowColour);
        DrawShadowedText(this, 48, 96, GetGoingOptionText(choice.goingOption), kTextColour, kShadowColour);
    }
    for (uint32_t i = 0; i < buttonCount; ++i) buttons[i]->DrawState(0);
}

void RaceHallScreen::DrawEntrants()
{
    for (uint32_t i = 0; i < g_HallEntrants.count; ++i)
        DrawShadowedText(this, kEntrantX, kEntrantY + kRowHeight * int32_t(i), g_HallEntrants.records[i].card.HorseName,
                         kTextColour, kShadowColour);
}

int RaceHallScreen::CanLeavePage()
{
    if (page != 1) return 1;
    if (g_HallEntrants.count >= kMinRunnersToRun) return 1;
    SayHall(g_HallEntrants.count ? msg::kHallTooFewEntrants : msg::kHallNoEntrants, GetHallSpeaker());
    return 0;
}

void RaceHallScreen::OnNotify(Event& e)
{
    if (e.type == EventButton2) {
        if (page == 5) return;
        WaitButtonsReleased(g_MainWindowHandle);
        g_ModalCancel = 1;
        return;
    }
    if (e.type != EventButton1) return;
    const uint16_t buttonId = uint16_t(e.result & 0x0FFF);
    if (buttonId == id) return;
    if (buttonId == kHallBackButton && page != 5) {
        WaitButtonsReleased(g_MainWindowHandle);
        g_ModalCancel = 1;
        return;
    }
    if (buttonId == kHallNextButton) {
        if (CanLeavePage()) g_ModalResult = kHallNextButton;
        return;
    }
    switch (page) {
    case 0: HandleMenu(buttonId); break;
    case 1: HandleEntrantPage(buttonId); break;
    case 2: HandleConditionsPage(buttonId); break;
    default: break;
    }
}

void RaceHallScreen::HandleMenu(uint16_t buttonId)
{
    if (buttonId == 0 || buttonId == 1) {
        if (!EnsureHallWorldLoaded(kHallNoSlot)) {
            SayHall(msg::kHallNoSaveSlot, kOrganisationSpeaker);
            return;
        }
        g_ModalResult = buttonId;
        return;
    }
    if (buttonId == 2) g_ModalResult = 2;
}

void RaceHallScreen::HandleEntrantPage(uint16_t buttonId)
{
    if (buttonId != kHallCodeButton || g_HallEntrants.count >= kHallEntrantCapacity) return;
    char code[kVersusCodeCapacity] = {};
    if (!RunVersusCodeDialog(code, PersonId(GetHallSpeaker()))) return;
    AddHallEntrantFromCode(g_HallEntrants, code);
    FindButton(kHallCodeButton)->enabled = g_HallEntrants.count < kHallEntrantCapacity;
    Draw();
}

void RaceHallScreen::HandleConditionsPage(uint16_t buttonId)
{
    if (buttonId >= kHallFirstAreaButton && buttonId < kHallFirstSurfaceButton)
        SelectHallArea(choice, buttonId - kHallFirstAreaButton);
    else if (buttonId >= kHallFirstSurfaceButton && buttonId < kHallFirstCourseButton)
        SelectHallSurface(choice, buttonId - kHallFirstSurfaceButton);
    else if (buttonId >= kHallFirstCourseButton && buttonId < kHallFirstDistanceButton)
        SelectHallCourse(choice, buttonId - kHallFirstCourseButton);
    else if (buttonId >= kHallFirstDistanceButton && buttonId < kHallFirstDistanceButton + kHallDistances)
        SelectHallDistance(choice, buttonId - kHallFirstDistanceButton);
    else
        return;
    RefreshConditionButtons();
    Draw();
}
