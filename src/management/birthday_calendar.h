// The player's birthday (month and day, no year) chosen on a small calendar: twelve month
// buttons, the chosen month's page with its day cells, OK and, when the birthday is changed
// from the registration card, cancel. The calendar knows no leap years: February always has 29
// days.
#pragma once

#include <cstdint>

#include "framework/window.h"

class AnimatedButton;

inline constexpr uint16_t kBirthdayCalendarId = 240;
inline constexpr uint16_t kBirthdayOk = 1792;
inline constexpr uint16_t kBirthdayCancel = 1793;
inline constexpr uint32_t kNoBirthDay = 0xFFFF;
inline const Rect kBirthdayCalendarRect{438, 284, 308, 297};

// The days of month 0..11 (0 for other values).
uint32_t BirthdayMonthDays(uint32_t month);
// The month button (0..11) and the day cell (0..30) under a point of the calendar; -1 for none.
int32_t BirthdayMonthAt(const Point& p);
int32_t BirthdayDayAt(const Point& p);
Rect BirthdayMonthRect(uint32_t month);
Rect BirthdayDayRect(uint32_t day);

class BirthdayCalendar : public Window {
public:
    uint32_t* monthOut = nullptr;
    uint32_t* dayOut = nullptr;
    uint32_t month = 0;
    uint32_t day = kNoBirthDay;
    int32_t monthChosen = 1;
    int32_t dayChosen = 0;
    int32_t withCancel = 0;
    AnimatedButton* okButton = nullptr;
    AnimatedButton* cancelButton = nullptr;

    ~BirthdayCalendar() override;
    // Where OK stores the result; created and shown with its buttons.
    void Open(uint32_t* monthResult, uint32_t* dayResult, int32_t cancelFlag);
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

private:
    // The page, the month mark and the day mark over the background.
    void DrawPage();
    void RedrawPage();
    void Confirm();
};

// Says the question of the birthday, closes the dialogue window and runs the calendar; a
// confirmed day is stored in the game state. The step of the registration card offers cancel.
void EnterBirthday(int32_t withCancel);
