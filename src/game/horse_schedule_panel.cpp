/*
 * Shows the player's managed horses as stacks of icons in a grid by age, with a hover text for
 * each occupied slot. Each Draw paints the tab and then has Refresh rebuild the rest from current
 * horse data: slot ids are cleared, horses are placed by age in query order, icons are drawn and
 * the hint items added again. The id array, the hint texts and the attached flag carry that result
 * over to OnTick, which feeds the cursor to the hint only while the drawer is open and the hint
 * attached.
 */
#include "game/horse_schedule_panel.h"

#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "ui/buttons.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kScheduleBackground = 1730;
constexpr int32_t kScheduleTab = 3384;
constexpr int32_t kPasturePlate = 1188, kStablePlate = 1189;
constexpr int32_t kCoatIcons[5] = {1198, 1197, 1194, 1195, 1196};
constexpr int32_t kConditionIcons[4] = {1193, 1192, 1191, 1190};
constexpr int32_t kColtClassIcons[7] = {1181, 1181, 1179, 1176, 1177, 1178, 1180};
constexpr int32_t kFillyClassIcons[7] = {1187, 1187, 1185, 1182, 1183, 1184, 1186};
constexpr int32_t kClassIconY = 20;
constexpr int32_t kHintColour = 1057;
constexpr uint32_t kFirstAge = 3;
// Serves as the limit and as the divisor, so a month of rest counts as four weeks.
constexpr uint32_t kWeeksShownAsWeeks = 4;
constexpr uint32_t kFillySex = 1, kAtPasture = 1;

}  // namespace

// Slot 9 is in the second age block, right column, second row: x = 76 + 100 = 176 and y = 140 + 36
// = 176.
Point ScheduleSlotPosition(int32_t slot)
{
    return Point((slot % 2 ? 76 : 40) + 100 * (slot / kSlotsPerAge), 140 + kScheduleSlotSize * ((slot % kSlotsPerAge) / 2));
}

int32_t ScheduleSlotFor(uint32_t age, uint32_t count)
{
    // The age is tested before the subtraction below, which would wrap for an age under 3. The
    // count is zero-based: the third horse aged 4 has count 2 and gets slot 6 + 2 = 8.
    if (age < kFirstAge || age >= kFirstAge + kScheduleAges || count >= uint32_t(kSlotsPerAge)) return -1;
    return int32_t(age - kFirstAge) * kSlotsPerAge + int32_t(count);
}

int32_t ScheduleCoatIcon(uint32_t coatGroup) { return coatGroup < 5 ? kCoatIcons[coatGroup] : kCoatIcons[0]; }

int32_t ScheduleConditionIcon(uint32_t grade) { return grade < 4 ? kConditionIcons[grade] : kConditionIcons[0]; }

int32_t ScheduleClassIcon(uint32_t sex, uint32_t raceClass)
{
    const int32_t* icons = sex == kFillySex ? kFillyClassIcons : kColtClassIcons;
    // A class above 6 takes the first icon, which classes 0 and 1 share anyway.
    return icons[raceClass < 7 ? raceClass : 0];
}

void FormatScheduleHint(uint32_t horse, char (&text)[kScheduleHintSize])
{
    const char* name = GetRaceHorseName(horse, 0);
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    // The order of the tests decides what is told: a horse at pasture shows its rest even when it
    // has a next race.
    if (IsRaceHorseBeforeStableEntry(horse)) {
        FormatToBuffer(text, "%s\n入厩前", name);
    } else if (IsRaceHorseAtPasture(horse)) {
        const uint32_t weeks = GetRaceHorseRestWeeks(horse);
        if (weeks < kWeeksShownAsWeeks) FormatToBuffer(text, "%s\n放牧：%y週間", name, weeks);
        else FormatToBuffer(text, "%s\n放牧：%yカ月", name, weeks / kWeeksShownAsWeeks);
    } else if (IsRaceCodeValid(next)) {
        uint16_t id = 0;
        uint32_t month = 0, week = 0;
        GetRaceCodeIndexMonthWeek(next, &id, &month, &week);
        FormatToBuffer(text, "%s\n%y月%y週%s", name, month + 1, week + 1, GetRaceShortName(id));
    } else {
        FormatToBuffer(text, "%s\n未定", name);
    }
}

ScheduleSlot::ScheduleSlot(int32_t slot)
{
    const Point p = ScheduleSlotPosition(slot);
    InitControl(*this, uint16_t(kFirstScheduleSlot + slot), Rect(p.x, p.y, kScheduleSlotSize, kScheduleSlotSize), 0);
}

HorseSchedulePanel::HorseSchedulePanel()
{
    CreateDrawer(kHorseSchedulePanelId, 56, 648, 260, 340, 47);
    // Its drawing reads the horses' plans and fills the slots: it is drawn with the screen.
    drawWhenSeen = false;
    background = kScheduleBackground;
    SetTab(Point(582, 0), kScheduleTab);
    for (int32_t i = 0; i < kScheduleSlots; ++i) {
        horseIds[i] = kNoScheduledHorse;
        // The panel owns the slots, and the destructor takes each one out of the children before
        // deleting it.
        slots[i] = new ScheduleSlot(i);
        AddChild(slots[i]);
    }
}

HorseSchedulePanel::~HorseSchedulePanel()
{
    for (ScheduleSlot*& slot : slots) {
        RemoveChild(slot);
        delete slot;
        slot = nullptr;
    }
    if (hintAttached) hint.Detach();
    hintAttached = 0;
}

void HorseSchedulePanel::Refresh()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(kScheduleBackground, 0, kTabHeight, 0, this, 0);
    for (uint16_t& h : horseIds) h = kNoScheduledHorse;
    // Horses placed so far per age, entry 0 being age 3. The third horse aged 5 finds 2 in entry 2
    // and takes slot 14.
    uint32_t perAge[kScheduleAges] = {};
    uint16_t managed[kScheduleSlots + 1];
    const uint32_t count = QueryManagedHorses(0, nullptr, managed);
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t age = GetRaceHorseAge(managed[k]);
        // An age outside the grid, or a seventh horse of one age, has no slot of its own.
        const int32_t slot = ScheduleSlotFor(age, age >= kFirstAge && age < kFirstAge + kScheduleAges ? perAge[age - kFirstAge] : 0);
        if (slot < 0) continue;
        // Counted only once a slot is given, so a count stops at 6 and further horses of that age
        // are turned away.
        ++perAge[age - kFirstAge];
        horseIds[slot] = managed[k];
    }
    // The hint comes off before its items are rebuilt, and the flag keeps attaching and detaching
    // in pairs.
    if (hintAttached) {
        hint.Detach();
        hintAttached = 0;
    }
    bool any = false;
    for (int32_t i = 0; i < kScheduleSlots; ++i) {
        const uint16_t h = horseIds[i];
        if (h == kNoScheduledHorse) continue;
        any = true;
        ScheduleSlot& slot = *slots[i];
        // The plate goes first because the coat and condition icons are drawn over it at the same
        // origin.
        g_ImageCache.DrawImage(GetRaceHorsePlace(h) == kAtPasture ? kPasturePlate : kStablePlate, 0, 0, 4, &slot, 0);
        g_ImageCache.DrawImage(ScheduleCoatIcon(GetRaceHorseCoatGroup(h)), 0, 0, 4, &slot, 0);
        g_ImageCache.DrawImage(ScheduleConditionIcon(GetRaceHorseConditionGrade(h)), 0, 0, 4, &slot, 0);
        g_ImageCache.DrawImage(ScheduleClassIcon(GetRaceHorseSex(h), GetRaceHorseClass(h)), 0,
                               kClassIconY, 4, &slot, 0);
        // Written into the panel's own array, so the text outlives this call.
        FormatScheduleHint(h, hints[i]);
        HintItemSource item;
        item.x = slot.x;
        item.y = slot.y;
        item.w = slot.w;
        item.h = slot.h;
        item.text = hints[i];
        item.colour = kHintColour;
        hint.AddItem(item);
    }
    if (any) {
        hint.Attach(this);
        hintAttached = 1;
    }
    AddDirty(Rect(0, kTabHeight, w, h - kTabHeight));
}

void HorseSchedulePanel::Draw()
{
    g_ImageCache.DrawImage(openState == kDrawerLit ? tabLit : tabNormal, tab.x, tab.y, 0, this, 0);
    Refresh();
}

void HorseSchedulePanel::OnTick(Event& e)
{
    DrawerPanel::OnTick(e);
    if (openState != kDrawerOpened || !hintAttached) return;
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    Point cursor;
    dc->GetMousePoint(cursor);
    // The hint items were added in panel coordinates, so the panel's screen origin is taken off
    // the cursor first.
    const Rect at = ScreenRect();
    hint.Track(Point(cursor.x - at.x, cursor.y - at.y));
}
