// The hall screen's dispatch: the right button and the back button go back on every page but
// the trial runner page; next leaves the pages without a condition at once; a click on the page
// itself does nothing.
#include <gtest/gtest.h>

#include "race_hall/race_hall.h"
#include "support/framework_fixture.h"
#include "ui/modal_loop.h"

namespace {

class HallDispatch : public FrameworkTest {};

TEST_F(HallDispatch, BackAndNextByPage)
{
    RaceHallScreen screen;
    struct Case {
        uint32_t page;
        int32_t type;
        int32_t button;
        int32_t cancel, result;
    } const cases[] = {
        {0, EventButton2, 0xFFFF, 1, -1}, {2, EventButton2, 0xFFFF, 1, -1}, {4, EventButton2, 0xFFFF, 1, -1},
        {5, EventButton2, 0xFFFF, 0, -1}, {3, EventButton1, kHallBackButton, 1, -1},
        {5, EventButton1, kHallBackButton, 0, -1}, {2, EventButton1, kHallNextButton, 0, kHallNextButton},
        {3, EventButton1, kHallNextButton, 0, kHallNextButton}, {3, EventButton1, 0x0E00, 0, -1},
    };
    screen.id = 0x0E00;
    for (const Case& c : cases) {
        screen.page = c.page;
        g_ModalCancel = 0;
        g_ModalResult = -1;
        Event e;
        e.type = c.type;
        e.result = c.button;
        screen.OnNotify(e);
        EXPECT_EQ(g_ModalCancel, c.cancel) << "page " << c.page << " button " << c.button;
        EXPECT_EQ(g_ModalResult, c.result) << "page " << c.page << " button " << c.button;
    }
    g_ModalCancel = 0;
    g_ModalResult = -1;
}

}  // namespace
