// The trial entry page (page 4): the course class's two groups and their items as a table; the
// page on the built world with its group and item buttons moving the run's class and marking
// the buttons, the next step taking exactly one entrant, and the title elements handed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race_hall/race_hall.h"
#include "race_hall/trial_titles.h"
#include "race_hall/trial_run.h"
#include "support/dialogue_recorder.h"
#include "support/window_notices.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "race_hall_fixture.h"

namespace {

TEST(TrialCourseClassChoice, GroupsAndItemsMapAsTheirButtonsSay)
{
    struct Case {
        TrialCourseClass from;
        int group, item;  // -1: not chosen
        TrialCourseClass to;
    } const cases[] = {
        // Turf to dirt: items 0..2 keep their distance, 3 and 4 become the dirt sprint.
        {0, 1, -1, 5}, {1, 1, -1, 6}, {2, 1, -1, 7}, {3, 1, -1, 5}, {4, 1, -1, 5},
        // Dirt back to turf, and a group chosen again changes nothing.
        {5, 0, -1, 0}, {6, 0, -1, 1}, {7, 0, -1, 2}, {3, 0, -1, 3}, {6, 1, -1, 6},
        // Items within the group; the dirt group has no items 3 and 4; no group 2 or item 5.
        {0, -1, 4, 4}, {4, -1, 1, 1}, {5, -1, 2, 7}, {7, -1, 0, 5}, {6, -1, 3, 6}, {6, -1, 4, 6},
        {2, 2, -1, 2}, {2, -1, 5, 2},
        // A class out of range reads as the turf sprint.
        {9, -1, 1, 1}, {9, 1, -1, 5},
    };
    for (const Case& c : cases) {
        const TrialCourseClass to =
            c.group >= 0 ? SelectTrialClassGroup(c.from, uint32_t(c.group)) : SelectTrialClassItem(c.from, uint32_t(c.item));
        EXPECT_EQ(to, c.to) << "from " << c.from << " group " << c.group << " item " << c.item;
    }
    for (TrialCourseClass c = 0; c < kTrialCourseClasses; ++c) {
        EXPECT_EQ(TrialClassGroup(c), c < 5 ? 0u : 1u) << c;
        EXPECT_EQ(TrialClassItem(c), c < 5 ? c : c - 5) << c;
    }
    // The items show their home distances: 1200, 1600, 2000, 2400 and 3200 m.
    const uint32_t home[kTrialCourseClasses] = {2, 7, 13, 17, 24, 2, 7, 13};
    for (TrialCourseClass c = 0; c < kTrialCourseClasses; ++c) EXPECT_EQ(TrialClassHomeDistance(c), home[c]) << c;
}

class TrialEntryPage : public HallPageTest {
protected:
    void SetUp() override
    {
        HallPageTest::SetUp();
        ClearHallEntrantList(g_HallEntrants);
    }
    void TearDown() override
    {
        ClearHallEntrantList(g_HallEntrants);
        HallPageTest::TearDown();
    }
    static HallPictureButton* Button(RaceHallScreen& screen, uint16_t id)
    {
        return static_cast<HallPictureButton*>(screen.FindButton(id));
    }
};

TEST_F(TrialEntryPage, GroupAndItemButtonsSetTheRunsCourseClass)
{
    RaceHallScreen screen;
    screen.id = 0x0E00;
    screen.ShowPage(4);
    EXPECT_EQ(screen.visibleRows, 8u);
    for (uint16_t id : {kHallFillButton, kHallClearButton}) EXPECT_EQ(screen.FindButton(id), nullptr) << id;
    struct Step {
        uint16_t button;
        TrialCourseClass course;
    } const steps[] = {
        {kHallFirstClassItem + 3, 3}, {kHallFirstClassGroup + 1, 5}, {kHallFirstClassItem + 2, 7},
        {kHallFirstClassItem + 4, 7}, {kHallFirstClassGroup, 2},     {kHallFirstClassItem + 4, 4},
        {kHallFirstClassGroup + 1, 5}, {kHallFirstClassGroup + 1, 5},
    };
    for (const Step& st : steps) {
        NotifyWindow(screen, st.button);
        ASSERT_EQ(screen.trial.courseClass, st.course) << "after button " << st.button;
        const uint32_t group = st.course < 5 ? 0 : 1, item = st.course < 5 ? st.course : st.course - 5;
        for (uint16_t g = 0; g < 2; ++g)
            EXPECT_EQ(Button(screen, kHallFirstClassGroup + g)->selected, g == group ? 1 : 0) << st.button;
        for (uint16_t k = 0; k < kHallClassItems; ++k) {
            EXPECT_EQ(Button(screen, kHallFirstClassItem + k)->selected, k == item ? 1 : 0) << st.button << " " << k;
            EXPECT_EQ(Button(screen, kHallFirstClassItem + k)->enabled, group == 0 || k < 3) << st.button << " " << k;
        }
    }
    // The class stays with the run when the page is built again.
    EXPECT_NE(GetTrialTitlePicker(), nullptr);
    screen.ClosePage();
    EXPECT_EQ(GetTrialTitlePicker(), nullptr);
    screen.ShowPage(4);
    EXPECT_EQ(Button(screen, kHallFirstClassGroup + 1)->selected, 1);
    EXPECT_EQ(Button(screen, kHallFirstClassItem)->selected, 1);
    EXPECT_NE(GetTrialTitlePicker(), nullptr);
    screen.ClosePage();
    EXPECT_EQ(GetTrialTitlePicker(), nullptr);
}

// Next takes exactly one entrant: none is refused with the trial run's speaker saying so, two
// are refused without a word; the title buttons go to the title functions.
TEST_F(TrialEntryPage, NextTakesOneHorseAndTheTitleButtonsAreHandedOn)
{
    RaceHallScreen screen;
    screen.id = 0x0E00;
    screen.page = 4;
    DialogueRecorder r;
    g_ModalResult = -1;
    NotifyWindow(screen, kHallNextButton);
    EXPECT_EQ(g_ModalResult, -1);
    EXPECT_EQ(r.Messages(), std::vector<uint32_t>{msg::kHallNoHorseChosen});
    ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 3), 1);
    NotifyWindow(screen, kHallNextButton);
    EXPECT_EQ(g_ModalResult, kHallNextButton);
    g_ModalResult = -1;
    ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 40), 1);
    NotifyWindow(screen, kHallNextButton);
    EXPECT_EQ(g_ModalResult, -1);
    EXPECT_EQ(r.Messages().size(), 1u);
    for (uint16_t id : {kHallTakeTitlesButton, kHallReturnTitlesButton}) NotifyWindow(screen, id);
    // Without a picker or marks, take and return change nothing.
    EXPECT_EQ(screen.trial.heldCount, 0);
}

}  // namespace
