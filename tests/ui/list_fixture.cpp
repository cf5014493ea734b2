/*
 * Builds a small world of horses and puts a sortable list over it for the list tests.
 * ListWorldTest fills the tables through their setters, and HorseListView reads them back through
 * the horse ids in its rows. One layout table decides where a column stands, which header pictures
 * it has and how it sorts. Sorting permutes the ids themselves, so a row number names a different
 * horse afterwards.
 */
#include "ui/list_fixture.h"

#include <cstdio>
#include <cstring>

#include "database/broodmares.h"
#include "database/enum_texts.h"
#include "database/horse_names.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/picture_archive.h"
#include "framework/utility.h"
#include "ui/list_texts.h"
#include "ui/panel.h"
#include "ui/screen_update.h"

namespace {

// The header rectangle is relative to the list panel, not the screen. byName chooses between
// Sort's text path and its numeric path.
struct ColumnLayout {
    int32_t column;
    int32_t page;
    Rect header;
    int32_t normal, hovered;
    int32_t textX;
    bool byName;
};
// Three columns a page, the headers 96 wide at y 38.
const ColumnLayout kColumns[] = {
    {kColName, 0, {40, 38, 96, 24}, 5386, 5446, 24, true},
    {kColAge, 0, {300, 38, 96, 24}, 5395, 5455, 320, false},
    {kColSireLine, 0, {480, 38, 96, 24}, 5440, 5500, 464, true},
    {kColSire, 1, {40, 38, 96, 24}, 5435, 5495, 24, true},
    {kColDam, 1, {300, 38, 96, 24}, 5439, 5499, 260, true},
    {kColTrainer, 1, {480, 38, 96, 24}, 5406, 5466, 464, true},
    {kColClass, 2, {40, 38, 96, 24}, 5397, 5457, 24, false},
    {kColOwner, 2, {300, 38, 96, 24}, 5415, 5475, 260, true},
};

// An unknown column falls back to the name column, so the reference is valid for any input.
const ColumnLayout& LayoutOf(int32_t column) {
    for (const ColumnLayout& c : kColumns)
        if (c.column == column) return c;
    return kColumns[0];
}

// The entry stride that CompareNames33 steps by: 32 bytes of text and a terminator.
constexpr int32_t kNameSize = 33;

// Name-like words of the built dictionary, spread over it.
uint32_t Word(uint32_t k) { return (k * 37 + 11) % GetDictionaryWordCount(); }

}  // namespace

// Must agree with the rows of kColumns for each page.
int32_t HorseListView::ColumnCount(int32_t page) { return page == 2 ? 2 : 3; }

// seen advances only on rows of the wanted page, because the page test comes first. Page 1,
// position 2 passes sire and dam and gives kColTrainer; a position past the last gives kColName.
int32_t HorseListView::ColumnAt(int32_t page, int32_t position) {
    int32_t seen = 0;
    for (const ColumnLayout& c : kColumns)
        if (c.page == page && seen++ == position) return c.column;
    return kColName;
}

void HorseListView::CellOrigin(Point& out, int32_t, int32_t column, int32_t visibleRow) {
    out = Point(LayoutOf(column).textX, 68 + kListRowHeight * visibleRow);
}

int32_t HorseListView::HeaderPicture(int32_t, int32_t column, Rect& out, int32_t hovered) {
    out = LayoutOf(column).header;
    return hovered ? LayoutOf(column).hovered : LayoutOf(column).normal;
}

const char* HorseListView::CellText(int32_t column, int32_t row, int32_t& fitWidth) {
    // Shared by all calls, so an age text lasts only until the next one is asked for.
    static char number[16];
    fitWidth = 0;
    // A row outside ids is looked up as kRaceHorseNone instead of reading past the vector.
    const uint16_t id = row >= 0 && row < int32_t(ids.size()) ? ids[size_t(row)] : kRaceHorseNone;
    switch (column) {
        case kColName: return ListRaceHorseName(id);
        case kColAge:
            std::snprintf(number, sizeof number, "%u", GetRaceHorseAge(id));
            return number;
        case kColSireLine: return ListRaceHorseSireLineName(id);
        case kColSire: return ListRaceHorseSire(id);
        case kColDam: return ListRaceHorseDam(id);
        case kColTrainer: fitWidth = 16; return GetTrainerFullName(GetRaceHorseTrainer(id));
        case kColClass: return GetHorseClassName(int32_t(GetRaceHorseClass(id)));
        case kColOwner: fitWidth = 20; return GetOwnerFullName(GetRaceHorseOwner(id));
        default: return "";
    }
}

// Unlike CellText this does not check the row, so it must lie within ids.
uint32_t HorseListView::SortKey(int32_t column, int32_t row) {
    const uint16_t id = ids[size_t(row)];
    return column == kColAge ? GetRaceHorseAge(id) : column == kColClass ? GetRaceHorseClass(id) : uint32_t(row);
}

void HorseListView::SeparatorOrigin(Point& out, int32_t, int32_t index) { out = Point(index ? 440 : 260, 34); }

void HorseListView::Sort(int32_t column) {
    ++sorts;
    const uint32_t n = uint32_t(ids.size());
    std::vector<uint32_t> keys(n);
    // The comparators take 1 for ascending, the inverse of view.descending.
    const int user = view.descending ? 0 : 1;
    if (!LayoutOf(column).byName) {
        for (uint32_t i = 0; i < n; ++i) keys[i] = SortKey(column, int32_t(i));
        // The marks go in with the ids so that a mark stays with its horse.
        MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids.data(), view.marks, n, user, CompareUnsigned);
        return;
    }
    // Entry i holds the text of row i as it stood before the sort. The keys are indices into this
    // table, so the texts stay put while keys and ids move.
    std::vector<uint8_t> names(size_t(n) * kNameSize, 0);
    for (uint32_t i = 0; i < n; ++i) {
        keys[i] = i;
        int32_t fit = 0;
        // The text is copied at once because the list texts share a few rotating buffers.
        StrCopyN(reinterpret_cast<char*>(&names[size_t(i) * kNameSize]), CellText(column, int32_t(i), fit), kNameSize - 1);
    }
    SetNameCompareTable(names.data());
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids.data(), view.marks, n, user, CompareNames33);
    // The comparator's table pointer refers to the local vector, so it is cleared before names is
    // destroyed.
    ClearNameCompareTable();
}

ListScreen::ListScreen() { Create(g_MainWindowHandle, 240, 0x8088, 0, 0, 800, 600, 0xFFFF); }

// The list is a member and outlives this body, so it is closed while its parent window still
// exists.
ListScreen::~ListScreen() {
    list.Close();
    Window::Close();
}

void ListScreen::Draw() {
    FillRect(0, 0, w, h, 0, 0, 0x2D6B);
    SetTextColour(4, 0x7FFF, 0);
    PrintText(24, 24, "一覧のテスト", 0xFFFF);
}

// Passes ticks on to the list, whose slide in advances by them.
void ListScreen::OnTick(Event& e) { TickChildPanels(*this, e); }

void ListWorldTest::SetUp() {
    PersonWidgetTest::SetUp();
    ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
    ASSERT_EQ(g_PictureArchive6.Open("DAVARUV6.FRL"), 1);
    // The tables must exist before the setters below write to them.
    for (void (*alloc)() : {AllocRaceHorseTable, AllocRaceHorseSubTable, AllocStallionTable, AllocBroodmareTable,
                            AllocPedigreeTable, AllocSireLines})
        alloc();
    // Five sire lines founded by five stallions (pedigree entries 0..4), five mares (5..9).
    for (uint32_t s = 0; s < 5; ++s) {
        SetPedigreeNamePart(s, 0, Word(100 + s));
        SetPedigreeNamePart(s, 1, kNoNameId);
        SetPedigreeNamePart(5 + s, 1, kNoNameId);
        SetPedigreeLine(s, s);
        SetStallionPedigree(s, s);
        // Uses the same word as the founder's pedigree name, so the line and its stallion show
        // equal names.
        SetSireLineName(s, ListNameFromWords(Word(100 + s), kNoNameId, 0));
        SetPedigreeNamePart(5 + s, 0, Word(200 + s));
        SetBroodmarePedigree(s, 5 + s);
    }
    // Differing moduli vary the columns yet repeat values, which gives sorts ties. Horse 7 gets
    // age field 2, sire 2, dam 4, trainer 0, owner 7 and class 1, and has no second name word.
    for (uint32_t id = 0; id < kFixtureHorses; ++id) {
        SetRaceHorseNamePart(id, 0, Word(id));
        SetRaceHorseNamePart(id, 1, id % 3 == 0 ? Word(id + 50) : kNoNameId);
        SetRaceHorseAgeField(id, id % 5);
        SetRaceHorseSire(id, id % 5);
        SetRaceHorseDam(id, (id * 2) % 5);
        SetRaceHorseTrainer(id, id % 7);
        SetRaceHorseOwner(id, id % 11);
        SetRaceHorseClass(id, id % 6);
    }
}

// Releases in the reverse order of SetUp, the base fixture last.
void ListWorldTest::TearDown() {
    g_PictureArchive6.Close();
    g_StripPool.Free();
    PersonWidgetTest::TearDown();
}

// Depends on the list's current position, so call it after the slide in. The name header's centre
// lies at 40 + 48 = 88, 38 + 12 = 50 within the panel.
Point ListWorldTest::HeaderPoint(HorseListView& list, int32_t column) {
    Rect r;
    list.HeaderPicture(0, column, r, 0);
    const Rect s = list.ScreenRect();
    return Point(s.x + r.x + r.w / 2, s.y + r.y + r.h / 2);
}

// Returns a copy, which survives later reuse of the shared text buffers.
std::string ListWorldTest::HorseName(uint16_t id) { return ListRaceHorseName(id); }
