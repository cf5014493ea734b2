// The race hall's save slots when one is damaged (its part A cut short): the hall says so when it
// passes the slot over looking for a world, and in the same words when it is chosen; the world
// loaded, its candidates and the entrants stay; the other slots still load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/save_slots.h"
#include "platform/platform.h"
#include "race_hall/race_hall.h"
#include "race_hall_fixture.h"
#include "support/dialogue_recorder.h"
#include "support/window_notices.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"

namespace fs = std::filesystem;

namespace {

class HallSaveSlots : public HallPageTest {
protected:
    void SetUp() override
    {
        HallPageTest::SetUp();
        ClearHallEntrantList(g_HallEntrants);
        ForgetHallLoadedSlot();
        // Each slot's world told apart by the money it holds.
        for (uint32_t slot : {0u, 1u}) {
            SetMoney(kSlotMoney[slot]);
            ASSERT_EQ(SaveGame(slot), 1);
        }
        SetMoney(0);
        screen.id = 0x0E00;
    }
    void TearDown() override
    {
        ClearHallEntrantList(g_HallEntrants);
        ForgetHallLoadedSlot();
        HallPageTest::TearDown();
    }
    static void CutShort(uint32_t slot)
    {
        const fs::path a = plat::ResolvePath(GetSavePartFileName(slot, kSaveMainPart));
        fs::resize_file(a, fs::file_size(a) - 1);
    }
    // A menu button pressed on page 0: the page's loop result (-1 when it stays).
    int32_t PressMenu(uint16_t button)
    {
        screen.page = 0;
        g_ModalResult = -1;
        NotifyWindow(screen, button);
        return g_ModalResult;
    }
    static constexpr uint32_t kSlotMoney[2] = {1111, 2222};
    RaceHallScreen screen;
};

TEST_F(HallSaveSlots, ADamagedSlotIsPassedOverWithAWordAndRefusedWhenChosen)
{
    CutShort(0);
    DialogueRecorder r;
    // The slot list: the damaged slot, an empty one, then the whole one.
    r.popups = {0, 2, 1};
    EXPECT_EQ(PressMenu(0), 0);
    EXPECT_EQ(GetHallLoadedSlot(), 1u);
    EXPECT_EQ(GetMoney(), kSlotMoney[1]);
    EXPECT_EQ(r.Messages(), std::vector<uint32_t>{msg::kHallSlotDamaged});
    EXPECT_TRUE(r.Saw("セーブ１のデータは壊れているため、使えません。")) << r.All();
    EXPECT_TRUE(r.Saw("かわりに、セーブ２の馬たちを使います。")) << r.All();

    screen.ShowPage(1);
    ASSERT_FALSE(screen.candidates.empty());
    ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, screen.candidates[0]), 1);
    const std::vector<uint16_t> candidates = screen.candidates;
    const HallEntrantList entrants = g_HallEntrants;
    // The damaged slot is refused in the hall's own words, naming the slot still in use.
    const struct {
        uint32_t message;
        const char* text;
    } refusals[] = {
        {msg::kHallSlotDamaged, "セーブ１のデータは壊れているため、使えません。\nかわりに、セーブ２の馬たちを使います。"},
        {msg::kLoadNoData, "そのファイルにはデータがありません。"},
    };
    for (const auto& refusal : refusals) {
        const size_t said = r.Messages().size();
        NotifyWindow(screen, kHallSlotButton);
        ASSERT_EQ(r.Messages().size(), said + 1);
        EXPECT_EQ(r.Messages().back(), refusal.message);
        ASSERT_FALSE(r.texts.empty());
        EXPECT_EQ(r.texts.back(), refusal.text);
        EXPECT_EQ(GetHallLoadedSlot(), 1u);
        EXPECT_EQ(GetMoney(), kSlotMoney[1]);
        EXPECT_EQ(screen.candidates, candidates);
        ASSERT_EQ(g_HallEntrants.count, entrants.count);
        EXPECT_STREQ(g_HallEntrants.records[0].card.HorseName, entrants.records[0].card.HorseName);
    }
    EXPECT_FALSE(r.Saw("ロードできません")) << r.All();

    // The whole slot is chosen without a word.
    const size_t said = r.Messages().size();
    SetMoney(0);
    NotifyWindow(screen, kHallSlotButton);
    EXPECT_EQ(r.Messages().size(), said);
    EXPECT_EQ(GetMoney(), kSlotMoney[1]);
    screen.ClosePage();
}

// The slot in use damaged while the hall runs: the next page built says so and takes the other;
// with both damaged the menu says so of each before it refuses, and no slot is taken as loaded.
TEST_F(HallSaveSlots, ASlotDamagedInUseIsToldAtTheNextPageAndTheMenu)
{
    DialogueRecorder r;
    EXPECT_EQ(PressMenu(0), 0);
    EXPECT_EQ(GetHallLoadedSlot(), 0u);
    EXPECT_TRUE(r.Messages().empty());

    CutShort(0);
    screen.ShowPage(1);
    EXPECT_EQ(GetHallLoadedSlot(), 1u);
    EXPECT_EQ(GetMoney(), kSlotMoney[1]);
    EXPECT_EQ(r.Messages(), std::vector<uint32_t>{msg::kHallSlotDamaged});
    EXPECT_TRUE(r.Saw("かわりに、セーブ２の馬たちを使います。")) << r.All();
    screen.ClosePage();

    CutShort(1);
    EXPECT_EQ(PressMenu(1), -1);
    EXPECT_EQ(r.Messages(), (std::vector<uint32_t>{msg::kHallSlotDamaged, msg::kHallSlotDamaged, msg::kHallSlotDamaged,
                                                  msg::kHallNoSaveSlot}));
    EXPECT_TRUE(r.Saw("セーブ２のデータは壊れているため、使えません。")) << r.All();
    EXPECT_EQ(GetHallLoadedSlot(), kHallNoSlot);
}

}  // namespace
