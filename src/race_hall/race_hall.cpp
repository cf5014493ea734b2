/*
 * Runs the hall as one window that is rebuilt for each page and driven by a modal loop. The menu
 * loop hands control to the custom race, the trial races or the replay menu, and each page's
 * result decides the step that follows. Clicks reach OnNotify, which changes the race choice, the
 * lists or the trial's state and ends the loop through g_ModalResult or g_ModalCancel. The horses
 * come from a save slot remembered in s_loadedSlot, which the menu has loaded before it lets a
 * custom or trial race begin.
 */
#include "race_hall/race_hall.h"
#include "race_hall/trial_runner_page.h"
#include "race_hall/trial_titles.h"

#include <iterator>
#include <utility>

#include "database/save_slots.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "game/title_flow.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_hall/entrant_pages.h"
#include "race_hall/replays.h"
#include "race_hall/trial_races.h"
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
#include "screens/lists/list_screens.h"

namespace {

constexpr uint16_t kHallScreenId = 0x0E00;
constexpr uint16_t kHallScreenStyle = 0x8000;
// The first organisation speaks when no world is loaded.
constexpr PersonId kOrganisationSpeaker = 962;
constexpr int32_t kHallBackdropPicture = 110;
constexpr int32_t kConditionsPicture = 85;
constexpr int32_t kEntrantFrameImage = 1826;
constexpr int32_t kDetailsFrameImage = 1827;
// Indexed by page; -1 marks a page without a title image, which Draw skips.
constexpr int32_t kPageTitleImages[kHallPages] = {-1, 351, 352, 353, 354, -1};
// Page 4's frames: the entrant's box, the titles' heading, the held titles, the title stock.
struct PlacedImage {
    int32_t image, x, y;
};
constexpr PlacedImage kTrialEntryImages[] = {{1829, 536, 64}, {355, 72, 320}, {1831, 536, 320}, {1830, 160, 320}};
constexpr int32_t kClassCaptionX = 552, kClassCaptionY = 180;
constexpr uint16_t kClassCaptionColour = 0x7FFF;
// The page rectangle of page 2: the condition buttons lie relative to it.
constexpr int32_t kConditionsX = 48, kConditionsY = 40;

// kHallNoSlot is 5, above the slots 0..3, so the test s_loadedSlot < kSaveSlots also tells whether
// a world is loaded.
uint32_t s_loadedSlot = kHallNoSlot;
// Points at the screen object on RunRaceHall's stack, so it is valid only while that function
// runs.
RaceHallScreen* s_screen = nullptr;

}  // namespace

// ---- The world of a save slot ----------------------------------------------------------------

int LoadHallWorldFromSlot(uint32_t slot)
{
    if (slot >= kSaveSlots || !IsSaveSlotValid(slot)) return 0;
    if (!LoadMainPart(slot) || !LoadResultsParts(slot)) return 0;
    // Reached only after both loads succeed, so a slot that fails is not remembered.
    s_loadedSlot = slot;
    ResetPlaceholderJockey();
    return 1;
}

namespace {

// An empty slot is passed over without a word; one that holds a game and does not load is noted.
int TryHallSlot(uint32_t slot, uint32_t* damaged)
{
    if (LoadHallWorldFromSlot(slot)) return 1;
    if (damaged && slot < kSaveSlots && SaveSlotHasData(slot)) *damaged |= 1u << slot;
    return 0;
}

}  // namespace

int EnsureHallWorldLoaded(uint32_t slot, uint32_t* damaged)
{
    // A slot asked for by number is tried alone: when it fails, no other slot is loaded in its
    // place.
    if (slot < kSaveSlots) return TryHallSlot(slot, damaged);
    // Copied because ForgetHallLoadedSlot changes s_loadedSlot, while the loop below must still
    // pass over the slot already tried. If slot 2 was remembered and fails, the order is 0, 1, 3;
    // with 5 remembered, no slot is passed over.
    const uint32_t remembered = s_loadedSlot;
    if (remembered < kSaveSlots) {
        if (TryHallSlot(remembered, damaged)) return 1;
        // Its world is no longer the one the tables are known to hold.
        ForgetHallLoadedSlot();
    }
    for (uint32_t s = 0; s < kSaveSlots; ++s)
        if (s != remembered && TryHallSlot(s, damaged)) return 1;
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

}  // namespace

void TellDamagedHallSlots(uint32_t damaged)
{
    for (uint32_t s = 0; s < kSaveSlots; ++s) {
        if (!(damaged & 1u << s)) continue;
        // Clearing the bit leaves the mask at 0 on the last damaged slot, and only then is the
        // replacement named. With slots 0 and 2 damaged and slot 3 loaded, the number pairs are 1,
        // 0 and then 3, 4, as the slots are told counting from 1.
        damaged &= ~(1u << s);
        const uint32_t instead = damaged == 0 && s_loadedSlot < kSaveSlots ? s_loadedSlot + 1 : 0;
        g_MessageEngine.SetNumber(s + 1, 0);
        g_MessageEngine.SetNumber(instead, 1);
        SayHall(msg::kHallSlotDamaged, GetHallSpeaker());
    }
}

namespace {

// The page's modal loop: 201 next, -1 back, or what the page's handler ended it with.
int32_t RunPage(RaceHallScreen& screen, uint32_t page)
{
    screen.ShowPage(page);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    // Closed before the result is acted on, so a race or another menu starts with the page's
    // window and buttons gone.
    screen.ClosePage();
    return result;
}

// Walks pages 1 to 3: next goes forward, any other result goes one page back, and leaving page 1
// that way returns to the menu. After a race the player is back at page 1, and this loop itself
// clears neither the entrants nor the choice.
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
            // StartHallRace is handed no race: it runs what the g_Custom descriptor and field
            // hold, so the set-up has to come first.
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
        // Results 0, 1 and 2 are the ids of the menu's buttons as passed on by HandleMenu;
        // anything else, such as a cancel, leaves the hall.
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
        // The replay is written before the race is run. Outcome 0 counts as saved, 1 offers
        // another try for as long as the player agrees, and any other outcome goes straight on to
        // the race.
        int outcome = SaveReplayFile();
        while (outcome == 1 && AskHall(msg::kHallReplayRetryAsk, GetHallSpeaker())) outcome = SaveReplayFile();
        saved = outcome == 0;
    }
    HideBackdropWindow();
    RaceDescriptor::conditions.CourseFlags |= kCourseWatched;
    RunRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    if (saved) {
        // Said over the hall's backdrop: over the race's last board the words would mix with its
        // rows.
        ShowBackdropWindow();
        g_PictureArchive6.DrawPicture(kHallBackdropPicture, 0, 0, 0, &g_BackdropWindow);
        RefreshBackdrop();
        SayHall(msg::kHallReplaySaved, GetHallSpeaker());
    }
    HideBackdropWindow();
}

// ---- The screen -------------------------------------------------------------------------------

RaceHallScreen::~RaceHallScreen()
{
    RemoveButtons();
    panelStore.Free();
}

void RaceHallScreen::Init()
{
    page = 0;
    // The hall starts with no slot remembered, so the first choice of a custom or trial race
    // searches the slots from 0.
    ForgetHallLoadedSlot();
    EmptyHallCourseCache();
    RemoveButtons();
    // A refused block does not stop the hall: SaveStrips then saves nothing and Restore draws
    // nothing.
    panelStore.Allocate();
    ClearHallEntrantList(g_HallEntrants);
    ClearHallEntrantList(replayList);
    ResetCustomRaceChoice(choice);
    InitTrialRun();
    LoadVersusCodeTables();
    ResetPlaceholderJockey();
}

template <class Button, uint32_t N>
Button* RaceHallScreen::AddTo(HallButtonTable<Button, N>& table, const HallButtonRecord& r)
{
    // A full table yields null and no button is made, so a page has to keep within N buttons of
    // each kind.
    if (table.count >= N) return nullptr;
    // The table owns the button and the window's child list refers to it as well, so RemoveAll
    // takes it off both.
    Button* b = new Button(r);
    table.items[table.count++] = b;
    AddChild(b);
    return b;
}

HallPictureButton* RaceHallScreen::AddPictureButton(const HallButtonRecord& r) { return AddTo(pictureButtons, r); }
HallHighlightButton* RaceHallScreen::AddHighlightButton(const HallButtonRecord& r) { return AddTo(highlightButtons, r); }
HallTextButton* RaceHallScreen::AddTextButton(const HallButtonRecord& r) { return AddTo(textButtons, r); }

// The page number must already be set when a marker is added, as it decides whether the row table
// is filled. On page 3 the marker with id 170 goes to row 170 - 165 = 5.
HallMarkerButton* RaceHallScreen::AddMarkerButton(const HallButtonRecord& r)
{
    HallMarkerButton* b = AddTo(markerButtons, r);
    // Page 3's markers are found by their entrant row as well.
    if (b && page == 3 && r.id >= kHallFirstRowMarker && r.id < kHallFirstRowMarker + kHallRowMarkers)
        rowMarkers[r.id - kHallFirstRowMarker] = b;
    return b;
}

namespace {

template <class Button, uint32_t N>
void RemoveAll(Window& screen, HallButtonTable<Button, N>& table)
{
    for (uint32_t i = 0; i < table.count; ++i) {
        // Taken off the window before it is deleted, so that the window is not left with a pointer
        // to a freed button.
        screen.RemoveChild(table.items[i]);
        delete table.items[i];
        table.items[i] = nullptr;
    }
    table.count = 0;
}

template <class Button, uint32_t N>
PictureButton* FindIn(const HallButtonTable<Button, N>& table, uint16_t buttonId)
{
    for (uint32_t i = 0; i < table.count; ++i)
        if (table.items[i]->id == buttonId) return table.items[i];
    return nullptr;
}

HallButtonRecord Record(uint16_t buttonId, int32_t x, int32_t y, int32_t w, int32_t h, int32_t normal, int32_t pressed,
                        int32_t third = -1)
{
    return HallButtonRecord{int16_t(x), int16_t(y), int16_t(w), int16_t(h), 0, buttonId, normal, pressed, third};
}

}  // namespace

void RaceHallScreen::RemoveButtons()
{
    RemoveAll(*this, pictureButtons);
    RemoveAll(*this, highlightButtons);
    RemoveAll(*this, textButtons);
    RemoveAll(*this, markerButtons);
    // These point at buttons that the marker table owned and has just deleted, so they are only
    // cleared here.
    for (HallMarkerButton*& m : rowMarkers) m = nullptr;
    if (scrollBar) {
        RemoveChild(scrollBar);
        delete scrollBar;
        scrollBar = nullptr;
    }
}

PictureButton* RaceHallScreen::FindButton(uint16_t buttonId) const
{
    // The tables are searched in a fixed order; an id used by two kinds would give the one found
    // first.
    if (PictureButton* b = FindIn(pictureButtons, buttonId)) return b;
    if (PictureButton* b = FindIn(highlightButtons, buttonId)) return b;
    if (PictureButton* b = FindIn(textButtons, buttonId)) return b;
    return FindIn(markerButtons, buttonId);
}

void RaceHallScreen::ShowPage(uint32_t p)
{
    Create(g_MainWindowHandle, kHallScreenId, kHallScreenStyle, 0, 0, 800, 600, 0xFFFF);
    // An out-of-range page falls back to the menu. The number has to be set before BuildPage,
    // which picks the buttons by it.
    page = p < kHallPages ? p : 0;
    BuildPage();
    if (page == 4) OpenTrialTitlePicker(*this);
    Window::Show();
    if (damagedSlotsToTell) {
        TellDamagedHallSlots(damagedSlotsToTell);
        damagedSlotsToTell = 0;
    }
}

void RaceHallScreen::ClosePage()
{
    // The picker is closed while the hall's window is still there, the reverse of the order in
    // ShowPage.
    if (page == 4) CloseTrialTitlePicker();
    Window::Close();
    RemoveButtons();
}

void RaceHallScreen::BuildPage()
{
    // Adding a button only appends to its table, so the last page's buttons have to go before new
    // ones are made. Entrant ticks do not carry over to another page either.
    RemoveButtons();
    UntickAllHallEntrants(g_HallEntrants);
    switch (page) {
    case 0:
        // The button id is also the menu's result. Id 3 equals kHallBackButton, so OnNotify turns
        // the fourth button into a cancel before HandleMenu is reached.
        for (uint16_t k = 0; k < 4; ++k)
            AddPictureButton(Record(k, 320, 192 + 64 * k, 192, 40, 1299 + 2 * k, 1300 + 2 * k));
        break;
    case 1:
    case 4:
        BuildEntrantPage();
        break;
    case 2:
        for (uint16_t i = 0; i < 4; ++i)
            AddPictureButton(Record(kHallFirstAreaButton + i, kConditionsX + 24 + 48 * i, kConditionsY + 40, 48, 24,
                                    1263 + 2 * i, 1264 + 2 * i));
        AddPictureButton(Record(kHallFirstAreaButton + 4, kConditionsX + 216, kConditionsY + 40, 48, 24, 1271, 1272));
        AddPictureButton(Record(kHallFirstSurfaceButton, kConditionsX + 24, kConditionsY + 360, 48, 24, 1273, 1274));
        AddPictureButton(Record(kHallFirstSurfaceButton + 1, kConditionsX + 72, kConditionsY + 360, 48, 24, 1275, 1276));
        // kHallMaxCourseIndex is the last index, not a count, hence the <=. The places fill two
        // columns: i = 5 lands at x 264, y 160. The unavailable picture is only a start;
        // RefreshConditionButtons below puts in the real one where the area has such a course.
        for (uint16_t i = 0; i <= kHallMaxCourseIndex; ++i)
            AddPictureButton(Record(kHallFirstCourseButton + i, kConditionsX + 24 + 192 * (i % 2),
                                    kConditionsY + 72 + 24 * (i / 2), 192, 24, kUnavailableCourseImage,
                                    kUnavailableCourseImage));
        // Six to a row, with the pressed picture 96 after the normal one: i = 8 lands at x 200, y
        // 456 with pictures 935 and 1031.
        for (uint16_t i = 0; i < kHallDistances; ++i)
            AddPictureButton(Record(kHallFirstDistanceButton + i, kConditionsX + 24 + 64 * (i % 6),
                                    kConditionsY + 392 + 24 * (i / 6), 64, 24, 927 + i, 1023 + i));
        AddPictureButton(Record(kHallProgrammeButton, 402, 43, 54, 24, 1285, 1286));
        AddPictureButton(Record(kHallNextButton, 528, 560, 132, 32, 1231, 1232));
        AddPictureButton(Record(kHallBackButton, 656, 560, 132, 32, 1249, 1250));
        // The choice is fixed before the buttons are marked and enabled from it.
        FixCourseChoice(choice);
        RefreshConditionButtons();
        break;
    case 3:
        BuildDetailsPage();
        break;
    default:
        // The trial runner page: the runner and its style for the next level.
        PrepareTrialRunnerChoice(*this);
        // Between the runner list and the chosen runner's name, clear of the race line above.
        AddPictureButton(Record(kHallConfirmRunnerButton, 352, 176, 88, 48, 1201, 1202))->enabled = 0;
        AddPictureButton(Record(kHallResetRunnerButton, 352, 240, 88, 48, 1203, 1204))->enabled = 0;
        AddPictureButton(Record(kHallNextButton, 656, 560, 128, 32, 1251, 1252));
        break;
    }
}

// Call this only on page 2 once its buttons are made, because each one is looked up by id and
// written to at once. The cast to HallPictureButton holds since that page adds these ids with
// AddPictureButton.
void RaceHallScreen::RefreshConditionButtons()
{
    auto button = [&](uint16_t buttonId) { return static_cast<HallPictureButton*>(FindButton(buttonId)); };
    for (uint16_t i = 0; i < kHallAreas; ++i) button(kHallFirstAreaButton + i)->selected = i == choice.area;
    const uint32_t course = GetHallCourseId(choice.area, choice.courseIndex);
    for (uint16_t i = 0; i <= kHallMaxCourseIndex; ++i) {
        HallPictureButton* b = button(kHallFirstCourseButton + i);
        const bool valid = IsHallAreaIndexValid(choice.area, i);
        const int32_t image = valid ? GetHallCourseImage(GetHallCourseId(choice.area, i)) : kUnavailableCourseImage;
        b->enabled = valid;
        b->selected = valid && i == choice.courseIndex;
        b->normalPicture = image;
        // A place without a course shows the same picture in every state; a real course's pressed
        // picture comes 96 after its normal one, as with the distances.
        b->pressedPicture = valid ? image + 96 : image;
        b->disabledPicture = kUnavailableCourseImage;
    }
    for (uint16_t s = 0; s < 2; ++s) {
        HallPictureButton* b = button(kHallFirstSurfaceButton + s);
        b->selected = s == choice.surface;
        // A surface can be chosen only if the course has at least one distance on it.
        b->enabled = FirstAvailableDistance(course, s) != kHallNoDistance;
    }
    for (uint16_t d = 0; d < kHallDistances; ++d) {
        HallPictureButton* b = button(kHallFirstDistanceButton + d);
        b->selected = d == choice.distanceIndex;
        b->enabled = IsHallCourseDistanceAvailable(course, choice.surface, d);
    }
}

// The choice stays as it was when the programme is left without a pick or when the code leads to
// no race.
void RaceHallScreen::PickFromRaceProgramme()
{
    const uint16_t code = RunRaceProgramme(kRaceProgrammeNoSelection, 1);
    if (code == kRaceProgrammeNoPick) return;
    const uint16_t race = RaceCodeToIndex(code);
    if (race == kRaceIdNone) return;
    // The surface and distance first, so that the course's fix keeps them when it offers them.
    choice.surface = GetRaceSurface(race) ? 1 : 0;
    // A distance index outside the hall's range is not taken over; the earlier distance then stays
    // for FixCourseChoice to work from.
    if (GetRaceDistanceIndex(race) < kHallDistances) choice.distanceIndex = GetRaceDistanceIndex(race);
    SelectHallCourseById(choice, GetRaceTrack(race));
    FixCourseChoice(choice);
    RefreshConditionButtons();
    // The programme's popup drew last: the screen is drawn again as a whole.
    Redraw();
}

void RaceHallScreen::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(kHallBackdropPicture, 0, 0, 0, this);
    // Every frame first, then the strips saved once, then the rows over them: a strip saved
    // after a row was drawn would bring that row's text back under the next one.
    if (page >= 1 && page <= 3) g_ImageCache.DrawImage(kEntrantFrameImage, 536, 40, 4, this, 0);
    if (kPageTitleImages[page] >= 0) g_ImageCache.DrawImage(kPageTitleImages[page], 8, 8, 4, this, 0);
    if (page == 1) g_ImageCache.DrawImage(1825, 16, 40, 4, this, 0);
    if (page == 4) {
        for (const auto& [image, x, y] : kTrialEntryImages) g_ImageCache.DrawImage(image, x, y, 4, this, 0);
        g_ImageCache.DrawImage(1828, 16, 40, 4, this, 0);
        SetTextColour(4, kClassCaptionColour, 0);
        PrintAt(this, kClassCaptionX, kClassCaptionY, "コース");
    }
    if (page == 2) g_PictureArchive6.DrawPicture(kConditionsPicture, kConditionsX, kConditionsY, 0, this);
    if (page == 3) g_ImageCache.DrawImage(kDetailsFrameImage, 24, 40, 4, this, 0);
    if (page == 5) {
        g_PictureArchive6.DrawPicture(kTrialRunnerPagePicture, 136, 80, 0, this);
        panelStore.SaveStrips(*this, page);
        DrawTrialRaceLine(*this);
        DrawRunnerChoices(*this);
        DrawChosenRunner(*this);
        DrawRunningStyle(*this);
    }
    if (page >= 1 && page <= 4) {
        panelStore.SaveStrips(*this, page);
        RedrawEntrantRows();
    }
    if (page == 4) DrawHeldTitles();
    if (page == 1 || page == 4) {
        DrawCandidateRows();
        if (scrollBar) scrollBar->Redraw();
    }
    if (page == 3)
        for (uint32_t row = 0; row < kHallEntrantCapacity; ++row) DrawDetailRow(row);
    // Buttons are drawn last, over the frames and rows. The lambda is generic because the four
    // tables have different types.
    auto drawAll = [](auto& table) {
        for (uint32_t i = 0; i < table.count; ++i) table.items[i]->DrawState(0);
    };
    drawAll(pictureButtons);
    drawAll(highlightButtons);
    drawAll(textButtons);
    drawAll(markerButtons);
}

void RaceHallScreen::RedrawEntrantRows()
{
    // Also after a dialog, which drew last.
    SelectForDrawing();
    ScreenUpdate update;
    // Pages 4 and up have a single entrant's name instead of rows. On the other pages the loop
    // runs to the capacity, so rows past the end of the list are visited too.
    if (IsTrialPage()) {
        DrawSingleEntrant();
        return;
    }
    for (uint32_t row = 0; row < kHallEntrantCapacity; ++row) DrawEntrantRow(row);
}

// Not a plain test: on page 5 a yes also finishes the runner page, so call it only when the page
// is about to be left. Page 1 needs kMinRunnersToRun entrants, page 4 exactly one, and page 5 a
// runner mode other than 0; the remaining pages can be left at once.
int RaceHallScreen::CanLeavePage()
{
    if (page == 4) {
        if (g_HallEntrants.count == 1) return 1;
        if (!g_HallEntrants.count) SayHall(msg::kHallNoHorseChosen, SpecialPersonToPersonId(trial.speaker));
        return 0;
    }
    if (page == 5) {
        if (trial.runnerMode != 0) {
            FinishTrialRunnerPage(*this);
            return 1;
        }
        SayHall(msg::kHallNoHorseChosen, SpecialPersonToPersonId(trial.speaker));
        return 0;
    }
    if (page != 1) return 1;
    if (g_HallEntrants.count >= kMinRunnersToRun) return 1;
    SayHall(g_HallEntrants.count ? msg::kHallTooFewEntrants : msg::kHallNoEntrants, GetHallSpeaker());
    return 0;
}

// The tests run from the special to the general. The events of the picker and the scroll bar come
// before the result is cut down to a button id, then clicks on the page itself, then back and
// next, and what is left goes to the current page's handler.
void RaceHallScreen::OnNotify(Event& e)
{
    if (e.type == EventButton2) {
        // Page 5 is not cancelled from here: this event is dropped, and the test for the back
        // button below leaves that page out as well.
        if (page == 5) return;
        // Waiting for the release keeps the same press from being taken as a cancel of the page
        // that comes next.
        WaitButtonsReleased(g_MainWindowHandle);
        g_ModalCancel = 1;
        return;
    }
    if (e.type != EventButton1) return;
    if (page == 4 && e.result == kTitlePickerEvent) {
        // A click inside the title picker, after the picker took its own buttons.
        if (TrialTitlePicker* picker = GetTrialTitlePicker()) {
            const Rect r = picker->ScreenRect();
            const Point inPicker(e.x - r.x, e.y - r.y);
            // Looked up before the click is handled, so the wait depends on what lay under the
            // pointer at the moment of the click.
            const bool onRow = picker->HitRow(inPicker) >= 0;
            HandleTitlePickerClick(inPicker);
            // A held button is offered again at every poll: one click, one mark.
            if (onRow) WaitButtonsReleased(g_MainWindowHandle);
        }
        return;
    }
    if ((page == 1 || page == 4) && scrollBar) {
        // The five kinds are treated alike: the list simply follows the position the bar now
        // holds.
        switch (e.result) {
        case kScrollUp:
        case kScrollDown:
        case kScrollThumbV:
        case kScrollPageUp:
        case kScrollPageDown: ScrollCandidates(scrollBar->position); return;
        default: break;
        }
    }
    // The low 12 bits carry the button id. The screen's own id 0x0E00 keeps its value 3584 under
    // this mask, far above the highest button id of 201, so a click on the page cannot be mistaken
    // for a button.
    const uint16_t buttonId = uint16_t(e.result & 0x0FFF);
    if (e.result == id || buttonId == (id & 0x0FFF)) {
        // A click on the page itself: a candidate or entrant row, or page 5's runner and style.
        const Point at(e.x, e.y);
        if (page == 5) {
            HandleTrialRunnerClick(*this, at);
            WaitButtonsReleased(g_MainWindowHandle);
            return;
        }
        if (page != 1 && page != 4) return;
        if (ExplainCodeButtonAt(at)) {
            WaitButtonsReleased(g_MainWindowHandle);
            return;
        }
        if (PointInRect(at, candidateRect)) {
            // Rows are 24 high, and the rectangle test above keeps the difference from being
            // negative. A click 50 below the top is row 2; with scrollTop at 10 it ticks candidate
            // 12.
            const uint32_t row = uint32_t(at.y - candidateRect.y) / 24;
            if (row < visibleRows) ToggleCandidateTick(scrollTop + row, 1);
        } else if (page == 1 && PointInRect(at, entrantRect)) {
            ToggleEntrantTick(uint32_t(at.y - entrantRect.y) / 24);
        } else if (page == 4) {
            const int32_t slot = HitHeldTitleRow(at);
            if (slot >= 0) {
                ToggleHeldMark(uint32_t(slot));
                DrawHeldTitles();
                bool marked = false;
                // The return button is usable while at least one held title is marked, so all the
                // marks are looked through again after each toggle.
                for (uint32_t k = 0; k < kTrialHeldTitles; ++k) marked = marked || IsHeldMarked(k);
                if (PictureButton* b = FindButton(kHallReturnTitlesButton)) {
                    b->enabled = marked;
                    b->DrawState(0);
                }
            }
        }
        // A held button is offered again at every poll: one click, one tick.
        WaitButtonsReleased(g_MainWindowHandle);
        return;
    }
    if (buttonId == kHallBackButton && page != 5) {
        WaitButtonsReleased(g_MainWindowHandle);
        g_ModalCancel = 1;
        return;
    }
    if (buttonId == kHallNextButton) {
        // When the page may not be left, no result is set and the loop goes on with the same page.
        if (CanLeavePage()) g_ModalResult = kHallNextButton;
        return;
    }
    // The page has to decide here because ids are shared: 23 and 24 are the surfaces on page 2 but
    // the course class groups on page 4.
    switch (page) {
    case 0: HandleMenu(buttonId); break;
    case 1: HandleEntrantPage(buttonId); break;
    case 2: HandleConditionsPage(buttonId); break;
    case 3: HandleDetailsPage(buttonId); break;
    case 4: HandleTrialEntryPage(buttonId); break;
    default: HandleTrialRunnerButton(*this, buttonId); break;
    }
}

void RaceHallScreen::HandleMenu(uint16_t buttonId)
{
    // Custom and trial races need a world, so these two end the menu only once one is loaded. The
    // replay menu, result 2, opens without this step.
    if (buttonId == 0 || buttonId == 1) {
        uint32_t damaged = 0;
        const int loaded = EnsureHallWorldLoaded(kHallNoSlot, &damaged);
        // Told whether or not a world was loaded; with a mask of 0 nothing is said.
        TellDamagedHallSlots(damaged);
        if (!loaded) {
            SayHall(msg::kHallNoSaveSlot, kOrganisationSpeaker);
            return;
        }
        g_ModalResult = buttonId;
        return;
    }
    if (buttonId == 2) g_ModalResult = 2;
}

void RaceHallScreen::HandleConditionsPage(uint16_t buttonId)
{
    if (buttonId == kHallProgrammeButton) {
        PickFromRaceProgramme();
        return;
    }
    // The ranges rely on the order of the ids: 18..22 areas, 23 and 24 surfaces, 25..43 courses,
    // distances from 44. Id 27 therefore picks course index 2. An id outside them returns without
    // a redraw.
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
    // One pick can change which courses, surfaces and distances are on offer, so all the buttons
    // are worked out again before the page is drawn.
    RefreshConditionButtons();
    Draw();
}
