// The records menu's screens and the hall of fame on a new game (pictures under
// test-output/records/): the record card with its history, the slot list and its choice, the
// statue gallery, the chronology's scrolling and the records screen's pages; and the induction at
// the year change showing the real card and, for a full hall, the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/chronology.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/japan_records.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/screen_surface.h"
#include "game/home_screen.h"
#include "platform/headless/headless.h"
#include "screens/info/hall_of_fame_card.h"
#include "screens/lists/chronology_screen.h"
#include "screens/lists/hall_of_fame_list.h"
#include "screens/lists/hall_of_fame_screen.h"
#include "screens/lists/records_screen.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/picture_ink.h"
#include "support/screen_balance.h"
#include "support/simulate_years.h"
#include "support/window_step_player.h"
#include "ui/list_box.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/scroll_bar.h"
#include "year_end/season_honours.h"

namespace hl = plat::headless;

namespace {

const std::string kHofOut = FURLONGA_TEST_OUTPUT_DIR "/records/";

hl::Script HofClick(int x, int y, int button = 1)
{
    hl::Script s;
    s.MoveTo(x, y).Wait(150).Press(x, y, button).Wait(60).Release(x, y, button);
    return s;
}

// Steps played in turn, each once the loop of its window is the innermost, the last input has
// played out and the screen has stood still a moment; the records menu's popup rows are clicked
// as they come.
struct HofStep {
    uint16_t loop;
    std::function<void()> act;
};
class HofPlayer {
public:
    std::deque<int32_t> popupItems;  // -1 cancels
    explicit HofPlayer(std::vector<HofStep> steps) : steps_(std::move(steps))
    {
        std::filesystem::create_directories(kHofOut);
        hl::SetPumpHook([this] { Look(); });
    }
    ~HofPlayer() { hl::SetPumpHook({}); }
    size_t Done() const { return next_; }

private:
    void Look()
    {
        if (!hl::ScriptDone() || g_Screen.nesting) {
            since_ = 0;
            return;
        }
        DisplayContext* dc = answering::MainContext();
        if (ListBox* box = dc ? dynamic_cast<ListBox*>(dc->top) : nullptr) {
            if (hl::Now() - popupAt_ < 500) return;
            popupAt_ = hl::Now();
            hl::Script s;
            const int32_t item = popupItems.empty() ? -1 : popupItems.front();
            if (!popupItems.empty()) popupItems.pop_front();
            s.Wait(100);
            if (item < 0 || !answering::ClickPopupRow(s, *box, item + box->cancelRow)) s.Key(plat::vk::Escape);
            hl::Play(s);
            return;
        }
        if (next_ >= steps_.size() || InnermostModalWindowId() != steps_[next_].loop) {
            since_ = 0;
            return;
        }
        if (since_ == 0) since_ = hl::Now();
        if (hl::Now() - since_ < 700) return;
        since_ = 0;
        steps_[next_++].act();
    }
    std::vector<HofStep> steps_;
    size_t next_ = 0;
    uint32_t since_ = 0, popupAt_ = 0;
};

void HofFrame(const std::string& name) { hl::WriteFrontBufferPng(kHofOut + name + ".png"); }

// Whether any pixel of the rectangle of the window's surface has the colour.
bool HofHasColour(const Window& w, const Rect& r, uint16_t colour)
{
    for (int32_t y = r.y; y < r.y + r.h && y < w.dib.height; ++y)
        for (int32_t x = r.x; x < r.x + r.w && x < w.dib.width; ++x)
            if (*w.dib.At(x, y) == colour) return true;
    return false;
}

std::vector<uint16_t> HofPixels(const Window& w)
{
    return std::vector<uint16_t>(w.dib.pixels, w.dib.pixels + size_t(w.dib.width) * size_t(w.dib.height));
}

// The first race of the calendar of the kind: a central turf race, a central dirt race, an
// overseas race; each with a standard time.
uint16_t HofRaceCode(int kind)
{
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        const uint16_t code = GetRaceCode(id);
        if (!IsRaceCodeValid(code) || GetRaceCodeStandardTime(code) < 0) continue;
        const bool overseas = IsRaceCodeOverseas(code) != 0, central = IsRaceCodeNonCentral(code) == 0;
        if (kind == 0 && central && IsRaceTurf(id)) return code;
        if (kind == 1 && central && IsRaceDirt(id)) return code;
        if (kind == 2 && overseas) return code;
    }
    return 0xFFFF;
}

class HallOfFameScreens : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        for (uint32_t b : {8u, 9u, 12u}) SetHelpShown(b);
        ClearHallOfFame();
        std::filesystem::create_directories(kHofOut);
    }

    // A slot of a world horse with `starts` races in its history over the three kinds of race,
    // its place counts summing to them (each count a byte).
    void FillSlot(uint32_t slot, uint32_t horse, uint32_t starts, uint32_t title = kHallOfFameNoTitle, uint32_t medal = 0)
    {
        StoreHallOfFameHorse(slot, horse);
        SetHallOfFameTitleIndex(slot, title);
        SetHallOfFameMedal(slot, medal);
        const uint16_t codes[3] = {HofRaceCode(0), HofRaceCode(1), HofRaceCode(2)};
        for (uint32_t i = 0; i < std::min<uint32_t>(starts, kHallOfFameCareerEntries); ++i) {
            SetCareerYear(slot, i, i % 100);
            SetCareerRaceCode(slot, i, codes[i % 3]);
            SetCareerPlace(slot, i, i % 5);
            SetCareerPopularity(slot, i, i % 7);
            SetCareerTimeOffset(slot, i, 20 + i % 30);
            SetCareerJockeyName(slot, i, i % 4 ? "武田三郎" : "");
            SetCareerEntryUsed(slot, i, 1);
        }
        const uint32_t quarter = starts / 4;
        SetHallOfFameField(slot, HallOfFameField::Wins, std::min<uint32_t>(starts - 3 * quarter, 255));
        SetHallOfFameField(slot, HallOfFameField::Seconds, quarter);
        SetHallOfFameField(slot, HallOfFameField::Thirds, quarter);
        SetHallOfFameField(slot, HallOfFameField::Others, quarter);
        SetHallOfFameSlotUsed(slot, 1);
    }
    // World horses with races, not the player's.
    std::vector<uint16_t> WorldHorses(size_t n)
    {
        std::vector<uint16_t> out;
        for (uint32_t h = 0; h < 2900 && out.size() < n; ++h)
            if (!IsRaceHorseSlotFree(h) && GetRaceHorseStartCount(h) > 0) out.push_back(uint16_t(h));
        return out;
    }
};

}  // namespace

// ---- The record card ----------------------------------------------------------------------------------

TEST_F(HallOfFameScreens, TheCardsHistoryRowsScrollBarAndWheel)
{
    const std::vector<uint16_t> horses = WorldHorses(5);
    ASSERT_EQ(horses.size(), 5u);
    struct RowCase {
        uint32_t starts;
        int32_t rows;
        bool bar;
    };
    // 400 starts (a damaged count) show the record's 312 entries.
    const RowCase cases[] = {{0, 0, false}, {7, 7, false}, {8, 8, true}, {400, 312, true}};
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.starts);
        FillSlot(0, horses[0], c.starts);
        if (c.starts == 400) {
            for (HallOfFameField f : {HallOfFameField::Wins, HallOfFameField::Seconds, HallOfFameField::Thirds,
                                      HallOfFameField::Others})
                SetHallOfFameField(0, f, 100);
        }
        EXPECT_EQ(GetHallOfFameStarts(0), c.starts);
        const ScreenBalance before = ScreenBalance::Take();
        {
            HallOfFameCard card;
            card.Build(0, kHallOfFameCardCloseIcon);
            HallOfFameHistoryList& list = *card.history;
            EXPECT_EQ(list.rows, c.rows);
            EXPECT_EQ(list.scrollBar != nullptr, c.bar);
            // The last row is one page away: one step down reaches it, and no step goes further.
            Event down{};
            down.type = EventButton1;
            down.result = kScrollDown;
            for (int i = 0; i < 2; ++i) list.OnNotify(down);
            const int32_t last = std::max(0, c.rows - kHallOfFameHistoryVisibleRows);
            EXPECT_EQ(list.firstRow, std::min(last, c.bar ? 2 : 0));
            Event pageDown = down;
            pageDown.result = kScrollPageDown;
            for (int i = 0; i < 60; ++i) list.OnNotify(pageDown);
            EXPECT_EQ(list.firstRow, last);
            card.Close();
        }
        const ScreenBalance after = ScreenBalance::Take();
        EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
    }
    // The wheel's step by the scroll-line setting: none at 0, the setting up to 6, a page above.
    const std::pair<int32_t, int32_t> wheel[] = {{0, 0}, {1, 1}, {3, 3}, {6, 6}, {7, 7}, {20, 7}, {-1, 7}};
    for (auto [lines, step] : wheel) EXPECT_EQ(HallOfFameHistoryWheelStep(lines), step) << lines;
}

TEST_F(HallOfFameScreens, TheCardsTimesColoursAndTitles)
{
    const std::vector<uint16_t> horses = WorldHorses(1);
    ASSERT_EQ(horses.size(), 1u);
    FillSlot(0, horses[0], 3);
    // Entry 0 a turf race, 1 a dirt race, 2 an overseas race: the standard time of the track's area,
    // surface and distance plus the offset.
    for (uint32_t i = 0; i < 3; ++i) {
        const uint16_t code = GetCareerRaceCode(0, i);
        ASSERT_TRUE(IsRaceCodeValid(code)) << i;
        const uint16_t race = RaceCodeToIndex(code);
        const int32_t expected = int32_t(GetTrackStandardTime(GetRaceCodeTrack(code), GetRaceSurface(race),
                                                              GetRaceDistanceIndex(race))) + 20 + int32_t(i);
        EXPECT_EQ(HallOfFameCareerTime(0, i), expected) << i;
    }
    SetCareerTimeOffset(0, 1, 255);
    EXPECT_EQ(HallOfFameCareerTime(0, 1), -1);
    // Places 1, 2, 3 in their colours; the turf and dirt distances in theirs; Saturday or Sunday.
    SetCareerPlace(0, 0, 0);
    SetCareerPlace(0, 1, 1);
    SetCareerPlace(0, 2, 2);
    HallOfFameCard card;
    card.Build(0, kHallOfFameCardCloseIcon);
    const HallOfFameHistoryList& list = *card.history;
    const uint16_t placeColours[3] = {0x4843, 0x0CF1, 0x1961};
    for (int32_t r = 0; r < 3; ++r) {
        const int32_t y = 60 + 24 * r;
        EXPECT_TRUE(HofHasColour(list, Rect(380, y, 20, 16), placeColours[r])) << r;
        EXPECT_TRUE(HofHasColour(list, Rect(404, y, 56, 16), r == 1 ? 0x4520 : r == 0 ? 0x1961 : 0x4520) ||
                    r == 2)
            << r;
    }
    const uint16_t turf = GetCareerRaceCode(0, 0);
    EXPECT_TRUE(HofHasColour(list, Rect(92, 60, 16, 16), GetRaceCodeDay(turf) ? 0x4843 : 0x0CF1));
    card.Close();

    // Every title has its text; a slot without one reads as lost.
    for (uint32_t t = 0; t < kHallOfFameNoTitle; ++t) {
        SetHallOfFameTitleIndex(0, t);
        EXPECT_STRNE(GetHallOfFameTitle(0), "") << t;
    }
}

TEST_F(HallOfFameScreens, TheCardsResultsByIconAndRightClick)
{
    const std::vector<uint16_t> horses = WorldHorses(1);
    FillSlot(0, horses[0], 12);
    int32_t results[3] = {0, 0, 0};
    int k = 0;
    HofPlayer player({
        {kHallOfFameCardId, [] {
             HofFrame("card_select_icon");
             hl::Play(HofClick(638 + 32, 528 + 36));
         }},
        {kHallOfFameCardId, [] { hl::Play(HofClick(400, 300, 2)); }},
        {kHallOfFameCardId, [] { hl::Play(HofClick(714 + 32, 528 + 36)); }},
    });
    for (uint32_t flags : {9u, 9u, 9u}) {
        const ScreenBalance before = ScreenBalance::Take();
        results[k++] = ShowHallOfFameCard(0, flags);
        const ScreenBalance after = ScreenBalance::Take();
        EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
    }
    EXPECT_EQ(player.Done(), 3u);
    EXPECT_EQ(results[0], kHallOfFameCardSelected);
    EXPECT_EQ(results[1], kHallOfFameCardRightClick);
    EXPECT_EQ(results[2], kHallOfFameCardClosed);
}

// ---- The list ----------------------------------------------------------------------------------------------

TEST_F(HallOfFameScreens, TheListsSortsAndTexts)
{
    const std::vector<uint16_t> horses = WorldHorses(4);
    ASSERT_EQ(horses.size(), 4u);
    for (uint32_t s = 0; s < 4; ++s) FillSlot(s, horses[s], 8, s == 2 ? kHallOfFameNoTitle : s, s);
    // Slots 0 and 1: the same first, second and third places; slot 1 fewer unplaced.
    for (uint32_t s : {0u, 1u}) {
        SetHallOfFameField(s, HallOfFameField::Wins, 5);
        SetHallOfFameField(s, HallOfFameField::Seconds, 2);
        SetHallOfFameField(s, HallOfFameField::Thirds, 1);
        SetHallOfFameField(s, HallOfFameField::Others, s == 0 ? 4 : 2);
    }
    uint16_t ids[5] = {0, 1, 2, 3, kHallOfFameNone};
    HallOfFameListSetup setup;
    setup.flags = kListShowCancel2;
    HallOfFameListView list(ids, 4, setup);
    int32_t fit = 0;
    // Untitled: its text and the largest key, first on the first click of the title column.
    const int32_t untitled = int32_t(std::find(ids, ids + 4, 2) - ids);
    EXPECT_STREQ(list.CellText(kHallOfFameTitleColumn, untitled, fit), "称号名なし");
    list.SortBy(kHallOfFameTitleColumn);
    EXPECT_EQ(ids[0], 2);
    list.SortBy(kHallOfFameCareerColumn);
    const int32_t at0 = int32_t(std::find(ids, ids + 4, 0) - ids), at1 = int32_t(std::find(ids, ids + 4, 1) - ids);
    EXPECT_LT(at1, at0);
    EXPECT_EQ(std::string(list.CellText(kHallOfFameCareerColumn, at1, fit)), "  5-  2-  1-  2");
    list.SortBy(kHallOfFameStatueColumn);
    EXPECT_EQ(ids[0], 3);
    list.Close();
    // The statue's texts by kind: none for a kind without a material.
    const char* statues[6] = {"金の像", "銀の像", "銅の像", "青銅の像", "真鍮の像", ""};
    for (uint32_t kind = 0; kind < 6; ++kind) EXPECT_STREQ(HallOfFameStatueText(kind), statues[kind]) << kind;
}

TEST_F(HallOfFameScreens, ChoosingASlotThroughTheListAndItsCards)
{
    const std::vector<uint16_t> horses = WorldHorses(3);
    for (uint32_t s = 0; s < 3; ++s) FillSlot(s, horses[s], 9 + s, s, 0);
    uint16_t ids[4] = {0, 1, 2, kHallOfFameNone};
    const int rowY = kListShownY + kListHighlightTop + 12;
    uint16_t clicked = kHallOfFameNone;
    // A row's card closed without a select reopens the list; the cancel then gives 30.
    HofPlayer cancelled({
        {kHallOfFameListWindowId, [&] {
             HofFrame("list");
             clicked = ids[1];
             hl::Play(HofClick(200, rowY + 24));
         }},
        {kHallOfFameCardId, [] {
             HofFrame("list_card");
             hl::Play(HofClick(400, 300, 2));
         }},
        {kHallOfFameListWindowId, [] { hl::Play(HofClick(400, 400, 2)); }},
    });
    HallOfFameListSetup setup;
    setup.flags = kListShowCancel2;
    const ScreenBalance before = ScreenBalance::Take();
    EXPECT_EQ(ChooseHallOfFameSlot(ids, setup), kHallOfFameNone);
    EXPECT_EQ(cancelled.Done(), 3u);
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);

    // A select on the card chooses its slot.
    HofPlayer selected({
        {kHallOfFameListWindowId, [&] {
             clicked = ids[2];
             hl::Play(HofClick(200, rowY + 48));
         }},
        {kHallOfFameCardId, [] { hl::Play(HofClick(638 + 32, 528 + 36)); }},
    });
    HallOfFameListSetup again;
    again.flags = kListShowCancel2;
    EXPECT_EQ(ChooseHallOfFameSlot(ids, again), clicked);
    EXPECT_EQ(selected.Done(), 2u);
}

// ---- The gallery ------------------------------------------------------------------------------------------

TEST_F(HallOfFameScreens, TheGallerysPlacesAndStatues)
{
    const std::pair<int32_t, Point> places[] = {
        {0, {24, 16}},   {11, {728, 16}},  {12, {24, 80}},   {16, {280, 80}},  {17, {472, 80}},
        {21, {728, 80}}, {22, {24, 144}},  {25, {216, 144}}, {26, {536, 144}}, {29, {728, 144}},
    };
    for (auto [i, p] : places) {
        EXPECT_EQ(HallOfFameStatuePlace(i).x, p.x) << i;
        EXPECT_EQ(HallOfFameStatuePlace(i).y, p.y) << i;
        EXPECT_EQ(HallOfFameStatueAt(Point(p.x + 47, p.y + 47)), i) << i;
        // Inside the hover frame, outside the statue: hovered, not clicked.
        EXPECT_EQ(HallOfFameStatueAt(Point(p.x - 3, p.y)), -1) << i;
        EXPECT_EQ(HallOfFameStatueFrameAt(Point(p.x - 3, p.y)), i) << i;
    }
    EXPECT_EQ(HallOfFameStatueFrameAt(Point(400, 300)), -1);
    const int32_t large[6] = {554, 556, 552, 550, 548, -1}, small[6] = {555, 557, 553, 551, 549, -1};
    for (uint32_t kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(HallOfFameLargeStatue(kind), large[kind]);
        EXPECT_EQ(HallOfFameSmallStatue(kind), small[kind]);
    }
}

// ---- Through the records menu ---------------------------------------------------------------------------

TEST_F(HallOfFameScreens, TheRecordsMenusScreens)
{
    // The hall: three titled horses of the player's, the second with a long career; slot 3 of kind 5.
    const std::vector<uint16_t> horses = WorldHorses(4);
    FillSlot(0, horses[0], 11, 3, 0);
    FillSlot(1, horses[1], 40, kHallOfFameNoTitle, 1);
    FillSlot(2, horses[2], 6, 77, 3);
    FillSlot(3, horses[3], 6, 5, 0);
    SetHallOfFameField(3, HallOfFameField::Medal, 4);
    // A chronology of 45 entries over two years.
    std::memset(g_ChronologyMem.Data(), 0, kChronologyEntries * kChronologyEntrySize);
    for (uint32_t k = 0; k < 45; ++k) {
        auto* e = const_cast<ChronologyEntry*>(GetChronologyEntry(k));
        const uint32_t year = k / 30, month = (k / 4) % 12;
        const uint16_t word = uint16_t(year | month << 10 | 1u << 14);
        std::memcpy(e->bytes, &word, 2);
        char text[40];
        std::snprintf(text, sizeof text, "年表の出来事その%u", k + 1);
        std::memcpy(e->bytes + 2, text, std::strlen(text) + 1);
        e->bytes[69] = uint8_t((k % 3) | 8);
    }
    ASSERT_EQ(CountChronologyEntries(), 45u);
    // A record of the player's horse in group 0's 1600 m turf slot.
    {
        auto* r = const_cast<uint8_t*>(GetJapanRecordRecord(4));
        uint8_t name[kRecordNameBytes];
        std::memcpy(name, GetHallOfFameRecord(0) + kHallOfFameHorseNameOffset, kHallOfFameHorseNameSize);
        std::memset(name + kHallOfFameHorseNameSize, 0, kRecordNameBytes - kHallOfFameHorseNameSize);
        PutRecordEntry(r, name, kRecordHolderPlayer, 12);
    }
    EXPECT_EQ(RecordRowLookOf(4).colour, kRecordPlayersColour);

    HallOfFameGallery* gallery = nullptr;
    ChronologyWindow* chrono = nullptr;
    RecordsScreen* records = nullptr;
    const auto top = [] { return answering::MainContext()->top; };
    std::vector<uint16_t> cachedPage;
    HofPlayer player({
        // The records screen on every tab; page 3 again from its cache.
        {240, [&] {
             records = dynamic_cast<RecordsScreen*>(top());
             ASSERT_NE(records, nullptr);
             HofFrame("records_tab0");
             EXPECT_TRUE(HofHasColour(*records->turf, Rect(72, 3 + 24 * 4, 150, 16), kRecordPlayersColour));
             hl::Play(HofClick(428 + 48 * 3 + 24, 460 + 12));
         }},
        {240, [&] {
             EXPECT_EQ(records->page, 3);
             cachedPage = HofPixels(*records->dirtPanel);
             hl::Play(HofClick(428 + 48 * 5 + 24, 484 + 12));
         }},
        {240, [&] {
             EXPECT_EQ(records->page, 10);
             HofFrame("records_tab10");
             hl::Play(HofClick(428 + 48 * 3 + 24, 460 + 12));
         }},
        {240, [&] {
             EXPECT_TRUE(records->dirtPanel->rendered[3]);
             EXPECT_EQ(HofPixels(*records->dirtPanel), cachedPage);
             // The selected tab again: the same page.
             hl::Play(HofClick(428 + 48 * 3 + 24, 460 + 12));
         }},
        {240, [&] {
             EXPECT_EQ(records->page, 3);
             EXPECT_EQ(HofPixels(*records->dirtPanel), cachedPage);
             for (int t : {1, 2, 4, 6, 7, 8, 9, 0}) {
                 const Point at = RecordTabPlace(t);
                 records->SelectTab(RecordTabAt(Point(at.x + 1, at.y + 1)));
                 EXPECT_EQ(records->page, t);
             }
             hl::Play(HofClick(714 + 32, 528 + 36));
         }},
        // The gallery: slot 0 shown at opening; hovering statues; a click between statues; a card.
        {kHallOfFameGalleryId, [&] {
             gallery = dynamic_cast<HallOfFameGallery*>(top());
             ASSERT_NE(gallery, nullptr);
             EXPECT_EQ(gallery->shown, 0);
             HofFrame("gallery_open");
             hl::Play(hl::Script().MoveTo(88 + 24, 16 + 24).Wait(200));
         }},
        {kHallOfFameGalleryId, [&] {
             EXPECT_EQ(gallery->selected, 1);
             HofFrame("gallery_hover_slot1");
             hl::Play(hl::Script().MoveTo(216 + 24, 16 + 24).Wait(200));
         }},
        {kHallOfFameGalleryId, [&] {
             EXPECT_EQ(gallery->selected, 3);  // kind 4: shown; see the frame
             hl::Play(hl::Script().MoveTo(400, 300).Wait(200));
         }},
        {kHallOfFameGalleryId, [&] {
             EXPECT_EQ(gallery->selected, kHallOfFameNoSelection);
             EXPECT_EQ(gallery->shown, 3);
             // Between statues: nothing opens.
             hl::Play(HofClick(88 - 4, 16 + 10));
         }},
        {kHallOfFameGalleryId, [&] { hl::Play(HofClick(88 + 24, 16 + 24)); }},
        {kHallOfFameCardId, [&] {
             auto* card = dynamic_cast<HallOfFameCard*>(top());
             ASSERT_NE(card, nullptr);
             EXPECT_EQ(card->slot, 1u);
             HofFrame("gallery_card");
             // The history to its last start: by the bar's page areas, then the wheel.
             card->history->ScrollTo(card->history->rows);
             EXPECT_EQ(card->history->firstRow, 40 - kHallOfFameHistoryVisibleRows);
             HofFrame("gallery_card_last_start");
             hl::Play(hl::Script().MoveTo(300, 420).Wait(60).Wheel(120).Wait(100));
         }},
        {kHallOfFameCardId, [&] {
             auto* card = dynamic_cast<HallOfFameCard*>(top());
             EXPECT_EQ(card->history->firstRow, 40 - kHallOfFameHistoryVisibleRows - 3);
             hl::Play(HofClick(400, 300, 2));
         }},
        {kHallOfFameGalleryId, [&] { hl::Play(HofClick(400, 300, 2)); }},
        // The chronology: arrow, page, thumb and wheel.
        {240, [&] {
             chrono = dynamic_cast<ChronologyWindow*>(top());
             ASSERT_NE(chrono, nullptr);
             EXPECT_EQ(chrono->entryCount, 45);
             HofFrame("chronology_open");
             hl::Play(HofClick(768 + 8, 512 - 8));
         }},
        {240, [&] {
             EXPECT_EQ(chrono->top, 1);
             HofFrame("chronology_arrow");
             hl::Play(HofClick(768 + 8, 480));
         }},
        {240, [&] {
             EXPECT_EQ(chrono->top, 21);
             HofFrame("chronology_page");
             hl::Play(hl::Script().MoveTo(400, 300).Wait(60).Wheel(120).Wait(100));
         }},
        {240, [&] {
             EXPECT_EQ(chrono->top, 18);
             hl::Play(hl::Script().MoveTo(400, 300).Wait(60).Wheel(-360).Wait(100));
         }},
        {240, [&] {
             EXPECT_EQ(chrono->top, 25);
             HofFrame("chronology_wheel");
             chrono->scrollBar->position = 10;
             Event thumb{};
             thumb.type = EventButton1;
             thumb.result = kScrollThumbV;
             chrono->OnNotify(thumb);
             EXPECT_EQ(chrono->top, 10);
             HofFrame("chronology_thumb");
             hl::Play(HofClick(400, 300, 2));
         }},
    });
    player.popupItems = {0, 1, 3, -1};
    const ScreenBalance before = ScreenBalance::Take();
    RunRecordsMenu();
    EXPECT_EQ(player.Done(), 18u);
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}

// ---- The chronology's rows ---------------------------------------------------------------------------------

TEST_F(HallOfFameScreens, TheChronologysDatesAndArrowScrolls)
{
    // Entries with (year, month): the date column prints where they change.
    const std::pair<uint32_t, uint32_t> dates[] = {{0, 0}, {0, 0}, {0, 3}, {1, 3}, {1, 3}, {1, 4}};
    std::memset(g_ChronologyMem.Data(), 0, kChronologyEntries * kChronologyEntrySize);
    const auto put = [](uint32_t k, uint32_t year, uint32_t month, uint32_t kind) {
        auto* e = const_cast<ChronologyEntry*>(GetChronologyEntry(k));
        const uint16_t word = uint16_t(year | month << 10 | 1u << 14);
        std::memcpy(e->bytes, &word, 2);
        std::snprintf(reinterpret_cast<char*>(e->bytes + 2), 67, "出来事%u", k);
        e->bytes[69] = uint8_t(kind | 8);
    };
    for (uint32_t k = 0; k < 6; ++k) put(k, dates[k].first, dates[k].second, k % 4);
    const bool years[6] = {true, false, false, true, false, false}, months[6] = {true, false, true, true, false, true};
    for (int32_t r = 0; r < 6; ++r) {
        const ChronologyDateMarks m = ChronologyDateMarksOf(0, r);
        EXPECT_EQ(m.year, years[r]) << r;
        EXPECT_EQ(m.month, months[r]) << r;
    }
    // From any top the first row is dated.
    EXPECT_TRUE(ChronologyDateMarksOf(1, 0).year);
    EXPECT_TRUE(ChronologyDateMarksOf(4, 0).month);
    const std::pair<uint32_t, int32_t> steps[] = {{0, 1}, {1, 1}, {4, 3}};
    for (auto [repeat, rows] : steps) EXPECT_EQ(ChronologyArrowStep(repeat), rows) << repeat;

    struct CountCase {
        uint32_t entries;
        bool bar;
        int32_t lastTop;
    };
    for (const CountCase& c : {CountCase{0, false, 0}, CountCase{20, false, 0}, CountCase{21, true, 1},
                                CountCase{kChronologyEntries - 1, true, 779}}) {
        SCOPED_TRACE(c.entries);
        std::memset(g_ChronologyMem.Data(), 0, kChronologyEntries * kChronologyEntrySize);
        for (uint32_t k = 0; k < c.entries; ++k) put(k, k / 12, k % 12 / 5, k % 3);
        const ScreenBalance before = ScreenBalance::Take();
        {
            ChronologyBackdrop backdrop;
            backdrop.Open();
            ChronologyWindow& w = *backdrop.window;
            EXPECT_EQ(w.scrollBar != nullptr, c.bar);
            for (int i = 0; i < 60; ++i) w.ScrollTo(w.top + kChronologyVisibleRows);
            EXPECT_EQ(w.top, c.lastTop);
            // Every arrow move leaves what a full drawing draws.
            w.ScrollTo(0);
            for (int32_t n : {1, 3, 1, 20}) {
                w.ScrollDown(n);
                const std::vector<uint16_t> moved = HofPixels(w);
                w.Draw();
                EXPECT_EQ(HofPixels(w), moved) << "down " << n << " to " << w.top;
            }
            for (int32_t n : {2, 1, 25}) {
                w.ScrollUp(n);
                const std::vector<uint16_t> moved = HofPixels(w);
                w.Draw();
                const std::vector<uint16_t> full = HofPixels(w);
                size_t d = 0;
                while (d < full.size() && full[d] == moved[d]) ++d;
                EXPECT_EQ(full, moved) << "up " << n << " to " << w.top << " first difference at x " << d % 800
                                       << " y " << 599 - d / 800;
            }
            w.ScrollTo(0);
            // Below twenty entries the wheel does nothing.
            Event wheel{};
            wheel.type = EventWheel;
            wheel.wheelSteps = -1;
            wheel.x = 400;
            wheel.y = 300;
            w.OnWheel(wheel);
            EXPECT_EQ(w.top, c.entries > 20 ? std::min<int32_t>(3, c.lastTop) : 0);
            backdrop.Close();
        }
        const ScreenBalance after = ScreenBalance::Take();
        EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
    }
}

// The chronology's backdrop (picture 79) keeps its title above the first row, whose text stands
// at y 36: no ink of the title from two rows of pixels above it down.
TEST_F(HallOfFameScreens, TheChronologysTitleStandsAboveTheRows)
{
    DrawPagePicture(79);
    int title = 0, inRows = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 16; x < 768; ++x)
            if (IsTitleInk(x, y)) ++(y < 34 ? title : inRows);
    EXPECT_GT(title, 40) << "no title";
    EXPECT_EQ(inRows, 0) << "ink of the title where the rows are written";
}

// ---- The records' rows -----------------------------------------------------------------------------------

TEST_F(HallOfFameScreens, TheRecordRowsAndTheirCache)
{
    EXPECT_EQ(RecordPanelIndex(10, true, 0), 266u);
    EXPECT_EQ(RecordPanelIndex(10, true, 8), 274u);
    EXPECT_EQ(RecordPanelIndex(2, false, 15), 65u);
    PutNoRecordEntry(const_cast<uint8_t*>(GetJapanRecordRecord(7)));
    const RecordRowLook none = RecordRowLookOf(7);
    EXPECT_STREQ(none.time, "-.--.-");
    EXPECT_STREQ(none.holder, "－－－－－－－－－");
    EXPECT_EQ(none.colour, kRecordHolderColour);
    // Group 1's first turf slot, 1000 m: a holder of another owner, one minute and a bit.
    uint8_t name[kRecordNameBytes] = {};
    std::memcpy(name, GetJapanRecordRecord(0), 8);
    PutRecordEntry(const_cast<uint8_t*>(GetJapanRecordRecord(25)), name, kRecordHolderOther, 3);
    const RecordRowLook held = RecordRowLookOf(25);
    EXPECT_STREQ(held.time, "0.53.8");
    EXPECT_EQ(held.colour, kRecordHolderColour);

    // A page drawn from the cache is the page drawn directly.
    const ScreenBalance before = ScreenBalance::Take();
    {
        RecordsScreen screen;
        screen.Build();
        for (RecordTimePanel* panel : {screen.turf, screen.dirtPanel}) {
            panel->ShowPage(1);
            ASSERT_TRUE(panel->rendered[1]);
            const std::vector<uint16_t> direct = HofPixels(*panel);
            panel->ShowPage(0);
            panel->ShowPage(1);
            EXPECT_EQ(HofPixels(*panel), direct);
        }
        screen.Close();
    }
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}

// ---- The induction at the year change ----------------------------------------------------------------------

TEST_F(HallOfFameScreens, TheInductionShowsTheCardAndForAFullHallTheList)
{
    std::vector<uint16_t> own = TakeOverPlayerHorses(2);
    ASSERT_EQ(own.size(), 2u);
    for (uint16_t h : own) {
        SetRaceHorseRetireState(h, 1);
        SetRaceHorseG1Wins(h, 5);
    }
    AddMoney(500000);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        responder.answers = {1};
        bool saved = false;
        responder.onPump = [&] {
            if (!saved && answering::OnStack<HallOfFameCard>(true) && InnermostModalWindowId() == kHallOfFameCardId) {
                saved = true;
                responder.SaveFrameSoon(kHofOut + "induction_card.png", 200);
            }
        };
        EXPECT_EQ(InductHallOfFameHorse(own[0]), 1);
        EXPECT_EQ(responder.hallOfFameCards, 1);
    }
    EXPECT_EQ(CountHallOfFameSlots(), 1u);
    // A full hall: the list, sorted by statue, its row's card selected, the replacement confirmed.
    const std::vector<uint16_t> world = WorldHorses(29);
    for (uint32_t s = 1; s < kHallOfFameCount; ++s) FillSlot(s, world[s - 1], 5, s % 7, s % 5);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        responder.lists = {{0}};
        responder.answers = {1};
        responder.onScreen = [&](const std::string&, Shown what) {
            if (what == Shown::List) responder.SaveFrameSoon(kHofOut + "induction_full_hall_list.png", 1500);
        };
        EXPECT_EQ(InductHallOfFameHorse(own[1]), 1);
        EXPECT_EQ(responder.hallOfFameCards, 2);
        EXPECT_TRUE(responder.Failures().empty());
    }
    // The first row by statue is a gold statue's slot: the newcomer holds one of them now.
    bool replaced = false;
    for (uint32_t s = 0; s < kHallOfFameCount; ++s)
        replaced = replaced || std::strcmp(GetHallOfFameHorseName(s), GetRaceHorseName(own[1], 0)) == 0;
    EXPECT_TRUE(replaced);
}
