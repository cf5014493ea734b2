// The pages of the race-week newspaper: a full-screen window with the two header lines, the tab
// bar of the four pages and the command bar (running style, tickets, watch, run unseen). The
// driver shows a page, runs its modal loop and reads the page it asks for next; the loop ends
// with 255 (watch), 1 (run unseen) or -1 (a tab was chosen).
#pragma once

#include <cstdint>

#include "ui/buttons.h"
#include "ui/panel.h"

class CommandIconButton;

inline constexpr uint16_t kRaceDayPageId = 240;
inline constexpr uint16_t kPageTabBarId = 241;
inline constexpr uint16_t kFirstPageTabId = 260;
inline constexpr uint16_t kStyleCommand = 176, kTicketsCommand = 177, kWatchCommand = 178, kSkipCommand = 179;
inline constexpr int32_t kWatchResult = 255, kSkipResult = 1;
inline constexpr uint32_t kRaceDayPages = 4;

// The column of the four page tabs at the right edge; one tab is on at a time.
class PageTabBar : public Panel {
public:
    ToggleButton* tabs[kRaceDayPages] = {};

    // At x 696, or at 800 sliding in 26 pixels a tick.
    explicit PageTabBar(int slide);
    ~PageTabBar() override;
    // Tab i on or off; i above 3 all four.
    void SetTabOn(uint32_t i, int on);
    int IsTabOn(uint32_t i) const;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
};

class RaceDayPage : public Window {
public:
    PageTabBar* TabBar = nullptr;
    CommandIconButton* CommandIcons[4] = {};
    int FirstShow = 0;
    uint8_t RequestedPage = 0;
    uint8_t LastFrontPage = 0;
    int Busy = 0;  // the betting or running-style window is open over the page

    explicit RaceDayPage(uint8_t pageIndex) : pageIndex_(pageIndex) {}
    ~RaceDayPage() override;

    void Show() override;
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
    int OnButton2(Event& e) override;

    void SetRequestedPage(uint8_t page) { RequestedPage = page; }
    uint8_t GetRequestedPage() const { return RequestedPage; }
    void SetLastFrontPage(uint8_t page) { LastFrontPage = page; }
    uint8_t GetLastFrontPage() const { return LastFrontPage; }
    uint8_t PageIndex() const { return pageIndex_; }
    bool IsOnScreen() const { return (style & kStyleShown) != 0; }

protected:
    // The page's background: the day picture, or the paddock's when the page is the paddock or
    // follows it.
    virtual uint32_t BackgroundPicture() const;

private:
    void DeleteBars();
    uint8_t pageIndex_;
    bool opening_ = false, closing_ = false;
};

// Page 0: the first race page on the day picture.
class FirstRacePage : public RaceDayPage {
public:
    FirstRacePage() : RaceDayPage(0) {}
};

// Draws the race line (top right) and the date line (top left) on a canvas; the date line names
// the day's track unless another is given.
void DrawRaceDayRaceLine(Canvas* canvas);
void DrawRaceDayDateLine(Canvas* canvas, uint32_t track);
void DrawRaceDayDateLine(Canvas* canvas);
