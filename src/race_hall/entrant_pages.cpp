/*
 * Decides what the custom race's entrant pages offer and runs their two modal dialogs. Candidates
 * pass a test and are sorted by name or by one packed number; the automatic fill filters them,
 * sorts by prize money and adds them to the caller's list until it is full. The gate and weight
 * steps only compute the next value and leave storing it to the caller. Each dialog runs the modal
 * loop until a handler sets the global result or cancel flag, and its choice is copied out for the
 * caller.
 */
#include "race_hall/entrant_pages.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "race/weight_rules.h"
#include "race_hall/custom_race.h"
#include "race_hall/hall_buttons.h"
#include "ui/list_texts.h"
#include "ui/modal_loop.h"
#include "ui/scroll_bar.h"
#include "ui/screen_update.h"

// ---- Candidates ---------------------------------------------------------------------------------

int IsHallCandidate(uint32_t horse)
{
    // Ids 2900 to 4499 and those from 8100 up fail here, before the horse's age is looked up.
    const bool domestic = horse < 2900 || (horse >= 4500 && horse < 8100);
    if (!domestic || GetRaceHorseAge(horse) < 4) return 0;
    return IsPlayerHorse(horse) || GetRaceHorseFarm(horse) == kPlayerFarm || IsRaceHorseGradedWinner(horse);
}

uint32_t CandidateKey(uint32_t horse, uint32_t key)
{
    // The criteria share one number: age and sex lie below 4096, earnings count in steps of 4096
    // and the relation starts at bit 28, so a lower criterion only breaks ties of a higher one.
    // That holds while earnings stay under 655360. Age 5, sex 1 and earnings 1234 give 52 + 123 *
    // 4096 = 503860.
    uint32_t k = GetRaceHorseAge(horse) * 10 + (3 - GetRaceHorseSex(horse));
    if (key >= kSortByPrize) k += (GetRaceHorseClassEarnings(horse) / 10) * 4096;
    if (key >= kSortByRelation) {
        const uint32_t c = IsPlayerHorse(horse) ? 3 : GetRaceHorseFarm(horse) == kPlayerFarm ? 2 : 1;
        k += c << 28;
    }
    return k;
}

bool SortCandidateIds(std::vector<uint16_t>& ids, std::vector<uint8_t>& ticks, uint32_t key)
{
    struct Item {
        uint16_t id;
        uint8_t tick;
        uint32_t number;
        std::string text;
    };
    // Id, tick and key travel as one item, so a tick stays with its horse, and each key is worked
    // out once instead of in every comparison.
    std::vector<Item> items(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        items[i].id = ids[i];
        // Ids beyond the end of a shorter tick list count as unticked; the list is brought to full
        // length below.
        items[i].tick = i < ticks.size() ? ticks[i] : 0;
        if (key == kSortByName)
            items[i].text = ListRaceHorseName(ids[i]);
        else
            items[i].number = CandidateKey(ids[i], key);
    }
    if (key == kSortByName)
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            // The + 1 takes in the terminator of the shorter name, so a name that begins another
            // one sorts before it.
            return std::memcmp(a.text.c_str(), b.text.c_str(), std::min(a.text.size(), b.text.size()) + 1) < 0;
        });
    else
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.number > b.number; });
    bool moved = false;
    ticks.resize(ids.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // ids[i] still holds the old order here, so the comparison has to come before the write.
        moved = moved || ids[i] != items[i].id;
        ids[i] = items[i].id;
        ticks[i] = items[i].tick;
    }
    return moved;
}

// ---- The automatic fill -------------------------------------------------------------------------

std::vector<uint16_t> FillChoices(const std::vector<uint16_t>& candidates, const FillFilter& filter)
{
    std::vector<uint16_t> out;
    for (uint16_t h : candidates) {
        if (IsPlayerHorse(h)) continue;
        // Only 0 restricts winners and foreignBred, and only 0 and 1 restrict age and sex. The
        // defaults therefore let through everything but the player's own horses.
        if (filter.winners == 0 && !IsRaceHorseG1Winner(h)) continue;
        if (filter.foreignBred == 0 && IsForeignBredDomesticHorse(h)) continue;
        const uint32_t age = GetRaceHorseAge(h);
        if ((filter.age == 0 && age < 5) || (filter.age == 1 && age != 4)) continue;
        if (filter.sex < 2 && GetRaceHorseSex(h) != filter.sex) continue;
        out.push_back(h);
    }
    // The sort needs a tick list; this one is thrown away. Horses level on earnings fall back to
    // age and sex, then to the candidates' order.
    std::vector<uint8_t> ticks(out.size());
    SortCandidateIds(out, ticks, kSortByPrize);
    return out;
}

uint32_t AddFillChoices(HallEntrantList& list, const std::vector<uint16_t>& choices)
{
    uint32_t added = 0;
    for (uint16_t h : choices) {
        if (list.count >= kHallEntrantCapacity) break;
        // The skip index 18 matches no entrant, so the name is compared with the whole list,
        // including horses added earlier in this loop.
        if (IsHallEntrantNameTaken(list, GetRaceHorseName(h, 0), kHallEntrantCapacity)) continue;
        added += AddHallEntrantFromHorse(list, h);
    }
    return added;
}

namespace {

constexpr int32_t kFilterW = 296, kFilterH = 168, kFilterPicture = 88;

class FillFilterDialog : public Window {
public:
    FillFilter filter;
    std::vector<std::unique_ptr<HallPictureButton>> buttons;

    void Open()
    {
        // Modal: a click beside the dialog must not reach the page's buttons below it.
        Create(g_MainWindowHandle, 0x0E20, kStyleModal | kStyleNotRaisedByClick, (800 - kFilterW) / 2, (600 - kFilterH) / 2, kFilterW, kFilterH,
               0xFFFF);
        // The picture after the normal one serves as the pressed picture and, as no selection
        // image is given, also marks the selected option. The unique_ptr keeps each button's
        // address fixed while the vector grows, which the pointer given to AddChild relies on.
        auto add = [&](uint16_t id, int16_t x, int16_t y, int16_t w, int32_t normal) {
            buttons.push_back(std::make_unique<HallPictureButton>(
                HallButtonRecord{x, y, w, 24, 0, id, normal, normal + 1, -1}));
            AddChild(buttons.back().get());
        };
        // Ids 0 and 1 confirm and cancel. The others form one group per filter field, and the id
        // minus the group's first id is the value: button 7 means age 7 - 6 = 1.
        add(0, 152, 136, 64, 1321);
        add(1, 216, 136, 64, 1323);
        add(2, 112, 8, 56, 1307);
        add(3, 168, 8, 56, 1309);
        add(4, 112, 40, 56, 1307);
        add(5, 168, 40, 56, 1309);
        add(6, 112, 72, 56, 1311);
        add(7, 168, 72, 56, 1313);
        add(8, 224, 72, 56, 1319);
        add(9, 112, 104, 56, 1315);
        add(10, 168, 104, 56, 1317);
        add(11, 224, 104, 56, 1319);
        Mark();
        Show();
    }
    // Derives the selection from the filter, so one button of each group is on. It writes the
    // field directly because SetSelected would also draw each button at once.
    void Mark()
    {
        for (auto& b : buttons) {
            const uint16_t id = b->id;
            int on = 0;
            if (id == 2 || id == 3) on = filter.winners == uint32_t(id - 2);
            if (id == 4 || id == 5) on = filter.foreignBred == uint32_t(id - 4);
            if (id >= 6 && id <= 8) on = filter.age == uint32_t(id - 6);
            if (id >= 9 && id <= 11) on = filter.sex == uint32_t(id - 9);
            b->selected = on;
        }
    }
    void Draw() override
    {
        ScreenUpdate update;
        g_PictureArchive6.DrawPicture(kFilterPicture, 0, 0, 0, this);
        static const char* const kCaptions[4] = {"勝ち鞍", "外国産", "年齢", "性別"};
        SetTextColour(4, 0x7FFF, 0);
        for (int32_t row = 0; row < 4; ++row) PrintAt(this, 24, 12 + 32 * row, "%s", kCaptions[row]);
        for (auto& b : buttons) b->DrawState(0);
    }
    int OnButton2(Event&) override
    {
        g_ModalCancel = 1;
        return 1;
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        const int32_t id = e.result & 0x0FFF;
        if (id == 0) g_ModalResult = 0;
        else if (id == 1) g_ModalCancel = 1;
        else if (id == 2 || id == 3) filter.winners = uint32_t(id - 2);
        else if (id == 4 || id == 5) filter.foreignBred = uint32_t(id - 4);
        else if (id >= 6 && id <= 8) filter.age = uint32_t(id - 6);
        else if (id >= 9 && id <= 11) filter.sex = uint32_t(id - 9);
        else return;
        if (id >= 2) {
            Mark();
            Draw();
        }
    }
    void Close() override
    {
        // The buttons are members and die before the Window base does, so they are detached while
        // they still exist.
        for (auto& b : buttons) RemoveChild(b.get());
        if (style & kStyleShown) Window::Close();
    }
};

}  // namespace

bool RunFillFilterDialog(FillFilter& filter)
{
    // The dialog starts from the default filter, not from the values passed in; those are
    // overwritten only on result 0, which button 0 sets.
    FillFilterDialog dialog;
    dialog.filter = FillFilter();
    dialog.Open();
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    const FillFilter chosen = dialog.filter;
    dialog.Close();
    if (result != 0) return false;
    filter = chosen;
    return true;
}

// ---- Page 3's rules -----------------------------------------------------------------------------

uint32_t CycleGateDown(const HallEntrantList& list, uint32_t a)
{
    const uint32_t n = list.count;
    const uint32_t g = list.At(a).requestedGate;
    // Below gate 0 comes drawn. An empty list must leave here too, since n - 1 would wrap round.
    if (g == 0 || n == 0) return kHallGateDrawn;
    // A drawn gate enters at the top: with 8 entrants, 18 starts at min(7, 17) = 7, while gate 3
    // starts at 2. The counter is signed so that the loop can end below 0.
    for (int32_t d = int32_t(std::min(n - 1, g - 1)); d >= 0; --d)
        if (!IsHallGateTaken(list, a, uint32_t(d))) return uint32_t(d);
    return kHallGateDrawn;
}

uint32_t CycleGateUp(const HallEntrantList& list, uint32_t a)
{
    const uint32_t n = list.count;
    const uint32_t g = list.At(a).requestedGate;
    uint32_t start;
    // From drawn the search enters at 0. With 8 entrants gate 7 leads to drawn, as does a gate
    // that now lies beyond a shortened list.
    if (g >= kHallGateDrawn) start = 0;
    else if (g + 1 < n) start = g + 1;
    else return kHallGateDrawn;
    for (uint32_t d = start; d < n; ++d)
        if (!IsHallGateTaken(list, a, d)) return d;
    return kHallGateDrawn;
}

uint32_t StepWeight(uint32_t weight, int up)
{
    // A weight outside the range, such as the 0 of a reset entrant, enters at 48 going up and at
    // 79 going down.
    if (up) return weight >= 79 || weight < 48 ? 48 : weight + 1;
    return weight <= 48 || weight > 79 ? 79 : weight - 1;
}

void ResetEntrantDetails(HallEntrantList& list)
{
    for (uint32_t i = 0; i < list.count && i < kHallEntrantCapacity; ++i) {
        HallEntrantRecord& r = list.records[i];
        // The reset sets the weight to 0, so the standard weight has to be written after it.
        ResetHallEntrant(r);
        r.carriedWeight = uint8_t(GetStandardWeight(r.card.Age, r.card.Sex));
    }
}

// ---- The jockey chooser ---------------------------------------------------------------------------

std::vector<uint16_t> JockeyChoices()
{
    // The query fills a plain array, so the vector is sized before the call and cut to the
    // returned count afterwards.
    std::vector<uint16_t> ids(kJockeyNone + 1);
    const uint32_t n = QueryJockeys(1u << 29 | 1u << 28, nullptr, ids.data());
    ids.resize(n);
    // Removing the placeholder before inserting it keeps it single even if the query returns it as
    // well.
    ids.erase(std::remove(ids.begin(), ids.end(), kPlaceholderJockey), ids.end());
    ids.insert(ids.begin(), kPlaceholderJockey);
    return ids;
}

void SortJockeyChoices(std::vector<uint16_t>& jockeys, uint32_t key)
{
    // The placeholder jockey heads the list whatever the order.
    const auto first = jockeys.begin() + (!jockeys.empty() && jockeys[0] == kPlaceholderJockey ? 1 : 0);
    // Keys outside 1 to 4 leave the order alone. As the sorts are stable, sorting by reading and
    // then by a mark keeps equal marks in reading order.
    if (key == 1)
        std::stable_sort(first, jockeys.end(), [](uint16_t a, uint16_t b) {
            return std::strcmp(GetJockeyReadingKey(a), GetJockeyReadingKey(b)) < 0;
        });
    else if (key >= 2 && key <= 4)
        std::stable_sort(first, jockeys.end(), [key](uint16_t a, uint16_t b) {
            return GetJockeyAbilityMark(a, key - 2) > GetJockeyAbilityMark(b, key - 2);
        });
}

namespace {

// The chooser's window covers 800 by 600 from 0, 0, and these positions serve both drawing and hit
// tests. Ten rows of 24 put the list at y 192 to 431.
constexpr int32_t kChooserRows = 10, kChooserRowH = 24, kChooserX = 248, kChooserY = 192, kChooserW = 302;
// The header of the chooser's picture: where the four sorts are clicked (name, the three marks).
const Rect kChooserSortAreas[4] = {Rect(248, 166, 150, 22), Rect(398, 166, 50, 22), Rect(448, 166, 50, 22),
                                   Rect(498, 166, 52, 22)};

class JockeyChooser : public Window {
public:
    std::vector<uint16_t> jockeys;
    int32_t top = 0;
    uint16_t chosen = kJockeyNone;
    VScrollBar bar;
    std::unique_ptr<HallPictureButton> close;

    void Open()
    {
        jockeys = JockeyChoices();
        SortJockeyChoices(jockeys, 1);
        // Modal: the page's buttons lie hidden under the chooser and must not take its clicks.
        Create(g_MainWindowHandle, 0x0E21, kStyleModal | kStyleNotRaisedByClick, 0, 0, 800, 600, 0xFFFF);
        close = std::make_unique<HallPictureButton>(HallButtonRecord{656, 560, 128, 32, 0, 0, 1249, 1250, -1});
        AddChild(close.get());
        AddChild(&bar);
        bar.SetKind(0);
        bar.Place(Rect(568, 160, 16, 280));
        bar.minimum = 0;
        // Never less than one page, so a short list does not give the bar a maximum below its page
        // size.
        bar.maximum = std::max<int32_t>(int32_t(jockeys.size()), kChooserRows);
        bar.pageSize = kChooserRows;
        bar.position = 0;
        Show();
    }
    void DrawRows(int32_t highlight = -1)
    {
        ScreenUpdate update;
        // Drawing the panel again wipes the old rows and any highlight before the visible rows are
        // printed.
        g_ImageCache.DrawImage(1838, 232, 160, 0, this, 0);
        for (int32_t r = 0; r < kChooserRows; ++r) {
            const size_t i = size_t(top + r);
            if (i >= jockeys.size()) break;
            const int32_t y = kChooserY + kChooserRowH * r;
            if (r == highlight) FillRect(kChooserX, y, kChooserW, kChooserRowH, 0, 0, 0x7EF7);
            // Light on the list's dark panel; dark on the chosen row's light paint.
            SetTextColour(4, r == highlight ? 0 : 0x7FFF, 0);
            const uint16_t j = jockeys[i];
            PrintAt(this, kChooserX + 2, y + 4, "%-18s　 %s　　%s　　%s", GetJockeyFullName(j),
                    GetJockeyAbilityMarkText(j, 0), GetJockeyAbilityMarkText(j, 1), GetJockeyAbilityMarkText(j, 2));
        }
    }
    void Draw() override
    {
        ScreenUpdate update;
        g_PictureArchive6.DrawPicture(110, 0, 0, 0, this);
        DrawRows();
        close->DrawState(0);
        bar.Redraw();
    }
    void ScrollTo(int32_t t)
    {
        // With 37 jockeys the top row runs from 0 to 27. The inner max keeps the upper bound at 0
        // for a short list, because std::clamp needs bounds in order.
        t = std::clamp(t, 0, std::max(0, int32_t(jockeys.size()) - kChooserRows));
        if (t == top) return;
        top = t;
        bar.position = t;
        DrawRows();
        bar.Redraw();
    }
    int OnWheel(Event& e) override
    {
        // Positive wheel steps move towards the head of the list, three rows each.
        ScrollTo(top - e.wheelSteps * 3);
        return 1;
    }
    int OnButton2(Event&) override
    {
        g_ModalResult = 0;
        return 1;
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        switch (e.result) {
        case kScrollUp:
        case kScrollDown:
        case kScrollThumbV:
        case kScrollPageUp:
        case kScrollPageDown: ScrollTo(bar.position); return;
        default: break;
        }
        // The scroll codes have returned above, so a low part of 0 here is the close button, whose
        // id is 0.
        if ((e.result & 0x0FFF) == 0 && e.result != id) {
            g_ModalResult = 0;
            return;
        }
        const Point at(e.x, e.y);
        for (uint32_t k = 0; k < 4; ++k)
            if (PointInRect(at, kChooserSortAreas[k])) {
                // Area k stands for sort key k + 1. The top row stays where it was, so the same
                // positions now show other jockeys.
                SortJockeyChoices(jockeys, k + 1);
                DrawRows();
                return;
            }
        if (at.x >= kChooserX && at.x < kChooserX + kChooserW && at.y >= kChooserY &&
            at.y < kChooserY + kChooserRows * kChooserRowH) {
            // A click at y 250 gives (250 - 192) / 24 = 2; with top at 5 that is jockey index 7.
            // Blank rows below a short list are ignored.
            const int32_t r = (at.y - kChooserY) / kChooserRowH;
            if (size_t(top + r) >= jockeys.size()) return;
            DrawRows(r);
            chosen = jockeys[size_t(top + r)];
            g_ModalResult = 1;
        }
    }
    void Close() override
    {
        RemoveChild(close.get());
        RemoveChild(&bar);
        if (style & kStyleShown) Window::Close();
    }
};

}  // namespace

uint16_t RunJockeyChooser()
{
    JockeyChooser chooser;
    chooser.Open();
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    // Only result 1 comes with a jockey; the close button and the second mouse button end with 0.
    const uint16_t chosen = result == 1 ? chooser.chosen : uint16_t(kJockeyNone);
    chooser.Close();
    return chosen;
}
