// A fixture world of 25 race horses (ids 0..24) with five stallions and their sire lines, five
// broodmares and the built world's persons, and a test list family over them: name, age and
// sire line on page 0, sire, dam and trainer on page 1, class and owner on page 2. The list
// view's pictures come from the built DAVARUV6.FRL and image archives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/list_view.h"
#include "ui/person_fixture.h"

inline constexpr int32_t kFixtureHorses = 25;

// Columns of the test family.
enum : int32_t {
    kColName = 0,
    kColAge = 1,
    kColSireLine = 2,
    kColSire = 3,
    kColDam = 4,
    kColTrainer = 5,
    kColClass = 6,
    kColOwner = 7,
};

class HorseListView : public ListView {
public:
    std::vector<uint16_t> ids;
    int32_t sorts = 0;  // calls of Sort

    int32_t ColumnCount(int32_t page) override;
    int32_t ColumnAt(int32_t page, int32_t position) override;
    void CellOrigin(Point& out, int32_t page, int32_t column, int32_t visibleRow) override;
    int32_t HeaderPicture(int32_t page, int32_t column, Rect& out, int32_t hovered) override;
    const char* CellText(int32_t column, int32_t row, int32_t& fitWidth) override;
    uint32_t SortKey(int32_t column, int32_t row) override;
    void SeparatorOrigin(Point& out, int32_t page, int32_t index) override;
    void Sort(int32_t column) override;
};

// A full-screen window that holds a list view as a child, as the list screens do.
class ListScreen : public Window {
public:
    HorseListView list;
    ListScreen();
    ~ListScreen() override;
    void Draw() override;
    void OnTick(Event& e) override;
};

class ListWorldTest : public PersonWidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The header's centre on the screen when the list is shown.
    static Point HeaderPoint(HorseListView& list, int32_t column);
    // The name of horse id as the list shows it.
    static std::string HorseName(uint16_t id);
};
