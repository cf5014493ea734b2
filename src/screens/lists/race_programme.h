// The race programme: the full-screen calendar of the year's races in three views (the four
// weeks of one central meeting, the graded overseas races of one period, the year's regional
// races), moved through with a pad, a selector strip and three tabs. A card under the mouse is
// framed and, in the game, the popup names the player's horses planned for it; a click opens
// the race's detail or, in the race hall, picks the race.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"
#include "ui/screen_base.h"

class PictureButton;
class CommandIconButton;

inline constexpr uint16_t kRaceProgrammeScreenId = 0x0B26;
inline constexpr uint16_t kPlannedPopupId = 0x0B27;
inline constexpr uint32_t kPopupListedHorses = 36;

// The small white panel at the hovered card's corner: the race and the player's horses whose
// next planned race it is.
class PlannedHorsesPopup : public Window {
public:
    uint32_t horseCount = 0;
    const uint16_t* horses = nullptr;
    uint16_t raceCode = 0xFFFF;
    uint16_t matched[18] = {};
    uint32_t matchCount = 0;
    int32_t seriesLabel = 0;

    PlannedHorsesPopup(uint32_t count, const uint16_t* ids);
    // Recomputed, resized, moved (x 674 or a bottom at 600 to stay on the screen) and drawn;
    // hidden (800, 600) for no race or a regional race nobody plans.
    void Update(int32_t x, int32_t y, uint16_t code, int hide);
    void Draw() override;
};

struct ProgrammeCardSlot {
    int32_t x = 0, y = 0, w = 0, h = 0;
    uint16_t code = 0xFFFF;
};
inline constexpr int32_t kProgrammeCardSlots = 88;
inline constexpr int32_t kRegionalListMax = 39;

class RaceProgrammeScreen : public Screen {
public:
    PictureButton* pad[4] = {};
    PictureButton* centre = nullptr;
    PictureButton* cancel = nullptr;
    CommandIconButton* commandIcon = nullptr;
    PlannedHorsesPopup* popup = nullptr;
    uint8_t mode = 0;
    int32_t view = 0;
    uint16_t* selectorSave = nullptr;
    uint16_t* tabSave = nullptr;
    int32_t selectorSaved = 0, tabSaved = 0;
    Point selectorAt, tabAt;
    uint16_t* popupIds = nullptr;
    // The pool chunks the buffers above lie in.
    void* selectorChunk = nullptr;
    void* tabChunk = nullptr;
    void* thisWeekChunk = nullptr;
    void* popupChunk = nullptr;
    int32_t selectedMeeting = 0;
    int32_t initialMeeting = 0;
    int32_t overseasPeriod = 0;
    int32_t overseasKind = 3;
    int32_t lastOverseasKind = -1;
    int32_t selectedPage = 0;
    int32_t initialPage = 0;
    uint16_t regionalRaces[2400] = {};
    uint16_t horse = 10000;
    int32_t hoveredCard = -1;
    MemoryBlock highlightSave;
    int32_t highlightDrawn = 0;
    struct ThisWeekMarker {
        int32_t x = 0, y = 0;
        int32_t shown = 0;
        uint16_t* pixels = nullptr;
        int32_t phase = 0;
        uint32_t lastBlink = 0;
    } thisWeek;
    ProgrammeCardSlot cards[kProgrammeCardSlots];
    int32_t cardCount = 0;

    void Build(uint16_t horseId, uint32_t track, uint32_t ordinal, int32_t screenMode);
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
    void RedrawView();

    // The card under the point; -1 none.
    int32_t CardAt(const Point& p) const;
    // The view's selector cell under the point (meeting or page); -1 none.
    int32_t SelectorAt(const Point& p) const;

private:
    int32_t closing_ = 0;
    void DrawMeetingView();
    void DrawOverseasView();
    void DrawRegionalView();
    void DrawThisWeekLabel();
    void PlaceThisWeekMarker(int32_t x, int32_t y);
    void DrawWeekLabel(uint32_t weekOfYear, int32_t x, int32_t y);
    void DrawDottedRule(int32_t x0, int32_t x1, int32_t y);
    void ShowPad(bool shown);
    void AddCard(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t code);
    uint16_t CardCode(uint32_t period, uint32_t week, uint32_t day, uint32_t kind, uint32_t number, bool* faded) const;
    void DrawSelectorMarker();
    void RestoreSelectorMarker();
    void DrawTabMarker();
    void RestoreTabMarker();
    void RemoveHighlight();
    void SetHover(int32_t card);
};

// The card kinds of the views.
enum RaceCardKind : int32_t { kMeetingCard = 0, kOverseasCard = 1, kRegionalCard = 2 };
// One race card drawn over what lies under its rectangle, faded when the horse may not enter.
void DrawRaceCard(Canvas* canvas, int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t race, bool faded);
// The distance icon of the distance index and icon set 0..5.
int32_t GetDistanceIcon(uint32_t distanceIndex, uint32_t set);
