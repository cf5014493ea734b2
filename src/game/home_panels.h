// The sliding panels of the home screen: the date and money, the command panel with its three
// toggles and the event button, the pop-out horse and person lists, the bottom drawers (end of
// week, schedule, system) and the news ticker. Each handles its own small behaviours (toggles,
// press and tab animations, hover highlights); what a button's id does is the home screen's
// dispatcher's. Which buttons are there is decided once, when a panel is built, by the date of
// the first year; an unavailable button is not added and its place is drawn greyed.
#pragma once

#include <cstdint>

#include "screens/info/ticker_panel.h"
#include "ui/buttons.h"
#include "ui/panel.h"

// Window ids of the home screen's panels.
inline constexpr uint16_t kDateMoneyPanelId = 225;
inline constexpr uint16_t kCommandPanelId = 226;
inline constexpr uint16_t kHorseListPanelId = 227;
inline constexpr uint16_t kPersonListPanelId = 228;
inline constexpr uint16_t kEndWeekPanelId = 230;
inline constexpr uint16_t kHorseSchedulePanelId = 231;
inline constexpr uint16_t kSystemPanelId = 232;

// Command ids of the panels' buttons.
inline constexpr uint16_t kHorseListsToggle = 256;
inline constexpr uint16_t kPersonListsToggle = 257;
inline constexpr uint16_t kRaceProgrammeToggle = 258;
inline constexpr uint16_t kEventButton = 259;
inline constexpr uint16_t kFirstHorseListButton = 512;  // 512..521
inline constexpr uint16_t kFirstPersonListButton = 768;  // 768..771
inline constexpr uint16_t kEndWeekButton = 1024;
inline constexpr uint16_t kEndWeekBackButton = 1025;
inline constexpr uint16_t kSystemButton = 1536;
inline constexpr uint16_t kRecordsButton = 1537;
inline constexpr uint16_t kFacilitiesButton = 1538;
inline constexpr uint16_t kAutoAdvanceButton = 1539;

inline constexpr int32_t kHorseListButtons = 10;
inline constexpr int32_t kPersonListButtons = 4;
inline constexpr int32_t kSystemButtons = 4;
inline constexpr int32_t kCommandToggles = 3;
inline constexpr int32_t kAllToggles = 3;  // SetToggle's index for all three

// True from the given month and week of month of the first year on: when the year counter is
// above 0, or the month index is above m, or equal to m with the week of the month above w.
bool IsPastFirstYearDate(uint32_t month, uint32_t week);

// The money as the date panel prints it (units of 10,000 yen): the 億 part when it is 10000 or
// more, the 万 part when the remainder is above 0, always 円; each with its x at y 34.
struct MoneyPiece {
    int32_t x = 0;
    char text[24] = {};
};
int32_t FormatMoneyPieces(uint32_t money, MoneyPiece (&pieces)[3]);

// The date and the money; also the date of the auto-advance display and the sales' screen.
class DateMoneyPanel : public Panel {
public:
    // Shown at once at (16, 16); it slides up out of the screen.
    DateMoneyPanel();
    void Draw() override;
    // The money the bar last printed: the home screen draws it again when the money has moved.
    uint32_t drawnMoney = UINT32_MAX;
};

// A hover button of a home-screen panel: its frame list stays with the button.
class HomeButton : public AnimatedButton {
public:
    int32_t list[16] = {};
    HomeButton(uint16_t id, const Rect& area, const int32_t* frames, int32_t pressed, int32_t clickSound);
};

class CommandPanel : public Panel {
public:
    int32_t eventIndex;
    ToggleButton* toggles[kCommandToggles] = {};
    HomeButton* eventButton = nullptr;
    int32_t available[kCommandToggles] = {};

    // The event button only for an offered event (index 0 or more).
    explicit CommandPanel(int32_t offeredEvent);
    ~CommandPanel() override;

    // Toggle i (0..2) to the state when it differs; 3: all three.
    void SetToggle(int32_t i, int on);
    void SwitchTogglesOff();
    // The offered event of group 2, then the button goes and the panel is drawn again.
    void RunOfferedEvent();

    void OnNotify(Event& e) override;
    void Draw() override;
};

// A panel of hover buttons, some of which may be unavailable and drawn greyed.
class ButtonListPanel : public Panel {
public:
    struct ButtonLayout {
        uint16_t id;
        Rect area;
        int32_t frames[14];  // ended by -1
        int32_t pressed;
        uint8_t month, week;  // available from IsPastFirstYearDate (month, week)
    };
    HomeButton* buttons[kHorseListButtons] = {};
    int32_t available[kHorseListButtons] = {};
    int32_t buttonCount = 0;
    const ButtonLayout* layouts = nullptr;
    int32_t background = -1;
    int32_t greyed = -1;  // drawn over the first picture of an unavailable button

    ~ButtonListPanel() override;
    void Draw() override;

protected:
    void CreateButtons(const ButtonLayout* table, int32_t count, int clickSound);
};

class HorseListPanel : public ButtonListPanel {
public:
    HorseListPanel();
};

class PersonListPanel : public ButtonListPanel {
public:
    PersonListPanel();
};

// The drawers at the foot of the screen: a tab at their top edge that lights under the cursor,
// a three-frame opening animation when it is clicked, and the open state.
enum DrawerState : int32_t { kDrawerNormal = 0, kDrawerLit = 1, kDrawerOpened = 2 };
// The strip of a drawer that shows while it is closed: the tab.
inline constexpr int32_t kTabHeight = 72;

class DrawerPanel : public ButtonListPanel {
public:
    Point tab;
    int32_t tabNormal = -1, tabLit = -1;
    int32_t openingFrames[3] = {};
    int32_t openState = kDrawerNormal;

    // Closing: the normal tab and the normal state.
    void SlideIn(int flag) override;
    void OnTick(Event& e) override;
    void OnNotify(Event& e) override;
    void Draw() override;

    void DrawTab(int32_t image);

protected:
    void CreateDrawer(uint16_t panelId, int32_t x, int32_t width, int32_t height, int32_t openY, int32_t stepA);
    // The tab's four pictures from `first`: normal, lit, and the two opening frames before the
    // normal one again.
    void SetTab(Point at, int32_t first);
    // Whether a click on the tab may open the drawer now.
    virtual bool MayOpen() const { return true; }
    // What the drawer does while opening, before its animation.
    virtual void BeforeOpening() {}
    // What the drawer does after opening.
    virtual void AfterOpening() {}
    bool IsCursorOnPanel() const;
};

// The question that the end-of-week drawer's yes and no answer, framed as the other questions'
// boxes are, beside the drawer while it stands open. A label: presses go on to what lies below.
class EndWeekQuestion : public Window {
public:
    char text[64] = {};
    void Draw() override;
    int OnButton1(Event&) override { return 0; }
};

class EndWeekPanel : public DrawerPanel {
public:
    EndWeekQuestion question;

    EndWeekPanel();
    void OnNotify(Event& e) override;
    // The question goes as soon as the drawer leaves its open place.
    void OnTick(Event& e) override;
    // Open: the question stands beside it.
    void OnSlideDone(int32_t newState) override;
    bool IsQuestionShown() const { return question.owner != nullptr; }

protected:
    bool MayOpen() const override { return state != kPanelSliding; }
    void AfterOpening() override;

private:
    void ShowQuestion();
    void HideQuestion();
};

class SystemPanel : public DrawerPanel {
public:
    SystemPanel();
    // Closed: every button drawn unpressed.
    void OnSlideDone(int32_t newState) override;
};

// The week's news running along the foot of the screen, with the newspaper's icon.
class NewsTickerPanel : public TickerPanel {
public:
    int32_t iconLit = 0;

    NewsTickerPanel();
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

    // The sprite set from the week's notices: 2 for notice 0, else 3 for notice 1, else 4 (the
    // season's).
    static int32_t SpriteKindForNotices();

private:
    void DrawIcon(int32_t image);
};
