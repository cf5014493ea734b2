// The list family's sorts and the race-horse list over a fixture world of 25 horses: the
// key-text and numeric sorts as one table (first click, reversal, stability, marks moving with
// their ids, an id out of range last), the owner column's two passes, the next-race column's
// keys and texts, the kept state of a reopening, the marked rows; the candidates' provisional
// name and the farm manager's advice rules; the memo editor's stars and damaged fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "database/owners.h"
#include "database/race_horses.h"
#include "screens/info/memo_card_editor.h"
#include "screens/info/selection_window.h"
#include "screens/lists/race_horse_list.h"
#include "screens/lists/selection_list.h"
#include "ui/list_fixture.h"
#include "ui/list_texts.h"
#include "ui/message_ids.h"
#include "ui/multi_select.h"

namespace {

const std::map<uint16_t, std::string>* g_FamilyKeyTexts = nullptr;

const char* FamilyTestKey(void*, uint16_t id)
{
    auto at = g_FamilyKeyTexts->find(id);
    return at == g_FamilyKeyTexts->end() ? "" : at->second.c_str();
}

class RaceHorseListTest : public ListWorldTest {
protected:
    void SetUp() override
    {
        ListWorldTest::SetUp();
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        g_RaceHorseListState = ListViewState{};
        for (uint16_t i = 0; i < 12; ++i) ids_.push_back(i);
        ids_.push_back(kRaceHorseListEnd);
    }
    void Open(int32_t sortColumn, uint32_t flags = kListShowCancel, uint32_t maximumMarks = 3)
    {
        ListSetup setup;
        setup.flags = flags;
        setup.maximumMarks = maximumMarks;
        setup.initialSortColumn = sortColumn;
        view_ = std::make_unique<RaceHorseListView>();
        view_->Init(setup, ids_.data(), 12, 0, nullptr);
    }
    std::vector<uint16_t> Shown() const { return std::vector<uint16_t>(ids_.begin(), ids_.begin() + 12); }
    std::vector<uint16_t> ids_;
    std::unique_ptr<RaceHorseListView> view_;
};

struct KeySortCase {
    const char* what;
    std::vector<uint16_t> ids;
    int32_t descending;
    std::vector<uint16_t> expected;
};

// The sorts pump the message queue between merges: they run on the fixture's display.
TEST_F(RaceHorseListTest, KeyTextsSortByTheirBytesAndKeepEqualOnes)
{
    const std::map<uint16_t, std::string> keys = {
        {10, "ア"}, {11, "アイ"}, {12, "イ"}, {13, "ア"}, {14, "B"}, {15, "a"}, {4499, "ン"}};
    g_FamilyKeyTexts = &keys;
    const KeySortCase cases[] = {
        {"ascending: a prefix first, equals in their order", {12, 11, 10, 13}, 0, {10, 13, 11, 12}},
        {"descending reverses, equals still in their order", {12, 11, 10, 13}, 1, {12, 11, 10, 13}},
        {"unsigned bytes: Latin before kana", {12, 15, 14}, 0, {14, 15, 12}},
        {"an id of 4500 or more last", {4500, 4499, 10, 5000}, 0, {10, 4499, 4500, 5000}},
        {"one id stays", {12}, 0, {12}},
    };
    for (const KeySortCase& c : cases) {
        std::vector<uint16_t> ids = c.ids;
        // Each id's mark travels with it.
        std::vector<uint16_t> marks(ids.begin(), ids.end());
        SortIdsByKeyText(ids.data(), marks.data(), uint32_t(ids.size()), kListShortKeySlot, kRaceHorseListIdLimit,
                         c.descending, FamilyTestKey, nullptr);
        EXPECT_EQ(ids, c.expected) << c.what;
        EXPECT_EQ(marks, c.expected) << c.what;
    }
    g_FamilyKeyTexts = nullptr;
}

TEST_F(RaceHorseListTest, NumericKeysPutTheLargestFirstAndKeepEqualOnes)
{
    struct Case {
        int32_t descending;
        std::vector<uint16_t> expected;
    };
    for (const Case& c : {Case{0, {3, 1, 4, 2, 5}}, Case{1, {2, 5, 1, 4, 3}}}) {
        std::vector<uint32_t> keys = {5, 2, 9, 5, 2};
        std::vector<uint16_t> ids = {1, 2, 3, 4, 5};
        std::vector<uint16_t> marks = {0, 1, 0, 0, 1};
        SortIdsByKeys(keys.data(), ids.data(), marks.data(), 5, c.descending);
        EXPECT_EQ(ids, c.expected) << c.descending;
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(marks[i], ids[i] == 2 || ids[i] == 5 ? 1 : 0);
    }
}

TEST_F(RaceHorseListTest, FirstClicksAndReversals)
{
    // The first sort of a numeric column shows the largest first.
    Open(1);
    std::vector<uint16_t> shown = Shown();
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(view_->Key(1, shown[i - 1]), view_->Key(1, shown[i])) << i;
    view_->SortBy(1);
    shown = Shown();
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(view_->Key(1, shown[i - 1]), view_->Key(1, shown[i])) << i;
    // A text column's first click shows the smallest name first.
    view_->SortBy(0);
    shown = Shown();
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(std::string(ListRaceHorseName(shown[i - 1])), std::string(ListRaceHorseName(shown[i]))) << i;
    EXPECT_EQ(view_->view.sortColumn, 0);
    EXPECT_EQ(view_->view.descending, 0);
}

TEST_F(RaceHorseListTest, TheOwnerColumnListsThePlayerThenTheClubThenByReading)
{
    SetRaceHorseOwner(5, kPlayerOwner);
    SetRaceHorseOwner(9, kPlayerClubOwner);
    Open(4);
    std::vector<uint16_t> shown = Shown();
    ASSERT_EQ(shown[0], 5);
    ASSERT_EQ(shown[1], 9);
    auto reading = [](uint16_t h) { return std::string(GetOwnerReading(GetRaceHorseOwner(h))); };
    for (size_t i = 3; i < shown.size(); ++i) EXPECT_LE(reading(shown[i - 1]), reading(shown[i])) << i;
    view_->SortBy(4);
    shown = Shown();
    EXPECT_EQ(shown[10], 9);
    EXPECT_EQ(shown[11], 5);
    for (size_t i = 1; i < 10; ++i) EXPECT_GE(reading(shown[i - 1]), reading(shown[i])) << i;
}

TEST_F(RaceHorseListTest, MarksMoveWithTheirHorsesAndAReopeningKeepsItsPlace)
{
    Open(0);
    const uint16_t marked = ids_[3];
    g_ListMarks[3] = 1;
    view_->view.markedCount = 1;
    view_->view.page = 2;
    view_->SortBy(0);  // reversed
    const auto at = std::find(ids_.begin(), ids_.end(), marked) - ids_.begin();
    EXPECT_EQ(g_ListMarks[at], 1);
    EXPECT_EQ(FindFirstMarkedRow(ids_.data()), at);
    EXPECT_EQ(CountMarkedRows(ids_.data()), 1);
    const std::vector<uint16_t> order = Shown();
    view_.reset();
    // Bit 3 keeps the order, page, sort and marks; with one mark allowed the marks go.
    Open(-1, kListShowCancel | kListKeepMarks);
    EXPECT_EQ(Shown(), order);
    EXPECT_EQ(view_->view.page, 2);
    EXPECT_EQ(view_->view.sortColumn, 0);
    EXPECT_EQ(view_->view.descending, 1);
    EXPECT_EQ(CountMarkedRows(ids_.data()), 1);
    view_.reset();
    // A single choice's reopening shows no mark.
    Open(0, kListShowCancel, 1);
    g_ListMarks[0] = 1;
    view_.reset();
    Open(-1, kListShowCancel | kListKeepMarks);
    EXPECT_EQ(CountMarkedRows(ids_.data()), 0);
    view_.reset();
    // Without bit 3 a fresh state: the class column, page 0.
    Open(-1);
    EXPECT_EQ(view_->view.sortColumn, 2);
    EXPECT_EQ(view_->view.page, 0);
}

TEST_F(RaceHorseListTest, TheNextRaceColumnAtPastureAndWithoutARace)
{
    struct Case {
        uint32_t ailment, weeks;
        const char* text;
        uint32_t key;
    };
    const Case cases[] = {
        {0, 3, "放牧  ３週間", 0xFFFFFFF9u},
        {1, 8, "放牧  ２カ月", 0xFFFFFFFAu},
        {2, 8, nullptr, 0xFFFFFFFBu},
    };
    for (const Case& c : cases) {
        SetRaceHorsePlace(1, 1);
        SetRaceHorseAilment(1, c.ailment);
        SetRaceHorseRestWeeks(1, c.weeks);
        if (c.text) {
            EXPECT_STREQ(RaceHorseNextRaceText(1), c.text);
        }
        EXPECT_EQ(RaceHorseNextRaceKey(1), c.key);
    }
    // No next race: -1, the largest key, first on the first click; then pasture by ailment.
    ClearRaceHorseNextRace(2);
    EXPECT_EQ(RaceHorseNextRaceKey(2), 0xFFFFFFFFu);
}

TEST_F(RaceHorseListTest, InvalidPagesColumnsAndPositions)
{
    Open(2);
    Rect r;
    EXPECT_EQ(view_->ColumnCount(3), 1);
    EXPECT_EQ(view_->ColumnAt(0, 7), 0);
    EXPECT_EQ(view_->HeaderPicture(5, 0, r, 0), -1);
    EXPECT_EQ(r.w, 0);
    EXPECT_EQ(view_->HeaderPicture(0, 5, r, 0), -1) << "column 5 is not on page 0";
    EXPECT_EQ(view_->HeaderPicture(1, 5, r, 1), 5485);
    EXPECT_EQ(r.x, 314);
    int32_t fit = 0;
    EXPECT_STREQ(view_->CellText(0, 12, fit), "");
    EXPECT_EQ(view_->SortKey(1, 40), 0u);
    Point p;
    view_->SeparatorOrigin(p, 1, 2);
    EXPECT_EQ(p.x, 0) << "page 1 has two dividers";
}

TEST(SelectionAdvice, TheFirstRuleThatHoldsSpeaks)
{
    struct Case {
        const char* what;
        SelectionAdviceFacts facts;
        uint32_t message;
    };
    // growth, health2, surface, distance, speed, policy
    const Case cases[] = {
        {"fragile before all else", {30, 1, 2, 3000, 60, 1}, msg::kSelectionAdviceFragile},
        {"growth and health, policy 1", {60, 2, 2, 3000, 60, 1}, msg::kSelectionAdviceGrowthSturdy},
        {"growth and health, another policy", {60, 2, 2, 3000, 60, 0}, msg::kSelectionAdviceGrowthSturdyB},
        {"little growth but sturdy: dirt", {30, 2, 2, 3000, 60, 1}, msg::kSelectionAdviceDirt},
        {"a stayer, policy 3", {40, 1, 1, 2400, 60, 3}, msg::kSelectionAdviceStayer},
        {"a stayer, policy 2", {40, 1, 1, 2400, 60, 2}, msg::kSelectionAdviceStayerB},
        {"a miler, policy 2", {40, 1, 1, 1600, 60, 2}, msg::kSelectionAdviceSprinter},
        {"a miler, policy 3", {40, 1, 1, 1600, 60, 3}, msg::kSelectionAdviceSprinterB},
        {"speed 35", {40, 1, 1, 2000, 35, 0}, msg::kSelectionAdviceSpeed},
        {"nothing to say", {40, 1, 1, 2000, 34, 0}, msg::kSelectionAdviceNothing},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectionAdviceFor(c.facts), c.message) << c.what;
}

TEST_F(RaceHorseListTest, TheProvisionalNameCountsDownToZero)
{
    char name[48];
    for (uint32_t field : {0u, 1u, 2u}) {  // ages 3, 4, 5
        SetRaceHorseAgeField(4, field);
        const std::string text = SelectionProvisionalName(4, name, sizeof name);
        const std::string digits = field == 0 ? "０１" : "００";
        ASSERT_GE(text.size(), digits.size());
        EXPECT_EQ(text.substr(text.size() - digits.size()), digits) << field;
    }
}

TEST(MemoCardEditing, StarsAndDamagedFields)
{
    struct Case {
        int32_t value, star, after;
    };
    // The first star of a row rated 1 clears it; again it sets 1; the star of the value keeps it.
    for (const Case& c : {Case{1, 0, 0}, Case{0, 0, 1}, Case{3, 2, 3}, Case{3, 4, 5}, Case{5, 0, 1}})
        EXPECT_EQ(StarRatingWidget::ValueAfterClick(c.value, c.star), c.after) << c.value << " " << c.star;
    MemoCard card{};
    card.bytes[0] = 7;       // star row 1 holds 7
    card.bytes[4] = 7 << 3;  // choice row 4 holds 7
    EXPECT_EQ(MemoCardEditor::ShownValue(card, kMemoStarRow1), 0u);
    EXPECT_EQ(MemoCardEditor::ShownValue(card, kMemoChoiceRow4), 0u);
    SetMemoCardField(&card, kMemoStarRow1, 5);
    EXPECT_EQ(MemoCardEditor::ShownValue(card, kMemoStarRow1), 5u);
}

}  // namespace
