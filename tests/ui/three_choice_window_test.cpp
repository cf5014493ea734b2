// The secretary's page: the hovered face picks the large picture, and a press talks it over with
// the present secretary, whose answers decide whether the page ends.
#include "ui/three_choice_window.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "framework/cursor_manager.h"
#include "ui/message_engine.h"
#include "ui/world_script_data.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_fixture.h"
#include "ui/person_ids.h"
#include "ui/popup_box.h"
#include "ui/transitions.h"

namespace hl = plat::headless;

namespace {

// Answers the dialogue as a player does: a click on each prompt cursor (noting who speaks) and
// the next answer of the queue on each yes/no box.
class Secretary {
public:
    std::vector<PersonId> speakers;  // at each prompt
    std::deque<bool> answers;
    int boxes = 0;
    std::function<void()> also;  // looks at the screen at every pump too

    void Install()
    {
        depth_ = g_Cursor.Depth();
        hl::SetPumpHook([this] { Look(); });
    }
    ~Secretary() { hl::SetPumpHook(nullptr); }

private:
    void Look()
    {
        if (also) also();
        const bool prompt = g_Cursor.Depth() > depth_ && g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
        if (prompt && !inPrompt_) {
            speakers.push_back(g_MessageWindow.speaker);
            hl::Play(hl::Script().Wait(50).MoveTo(400, 300).Wait(20).Press(400, 300).Wait(80).Release(400, 300));
        }
        inPrompt_ = prompt;
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        const bool box = dc && dc->top && dynamic_cast<MessageBox*>(dc->top);
        if (box && !inBox_) {
            ++boxes;
            const bool yes = !answers.empty() && answers.front();
            if (!answers.empty()) answers.pop_front();
            hl::Play(hl::Script().Wait(100).Key(yes ? plat::vk::Return : plat::vk::Escape));
        }
        inBox_ = box;
    }

    int32_t depth_ = 0;
    bool inPrompt_ = false;
    bool inBox_ = false;
};

Point Centre(int32_t button)
{
    const Rect& r = kChoiceButtonRects[button];
    return Point(r.x + r.w / 2, r.y + r.h / 2);
}

}  // namespace

class ThreeChoiceWindowTest : public PersonWidgetTest {};

TEST_F(ThreeChoiceWindowTest, TheHoveredFaceShowsItsPicture)
{
    Backdrop back;
    ThreeChoiceWindow page;
    page.Show();
    page.Redraw();
    EXPECT_EQ(page.selection, 0);
    EXPECT_TRUE(ShowsImage(page, kChoicePanes[0], 74, 12, false));
    EXPECT_TRUE(ShowsImage(page, kChoiceFaces[2], 634, 536, false));
    EXPECT_EQ(*page.dib.At(529, 535), kChoiceFrameColour);  // one pixel outside the selected face
    SaveFrame("secretary_choice_0");
    const Point c = Centre(2);
    Event tick;
    tick.type = EventTick;
    hl::Inject(hl::Script().MoveTo(c.x, c.y));
    Pump(20);
    page.OnTick(tick);
    EXPECT_EQ(page.selection, 2);
    EXPECT_TRUE(ShowsImage(page, kChoicePanes[2], 74, 12, false));
    EXPECT_EQ(*page.dib.At(633, 535), kChoiceFrameColour);
    EXPECT_NE(*page.dib.At(529, 535), kChoiceFrameColour);
    SaveFrame("secretary_choice_2_hovered");
    // Off the faces the selection stays.
    hl::Inject(hl::Script().MoveTo(300, 300));
    Pump(20);
    page.OnTick(tick);
    EXPECT_EQ(page.selection, 2);
    EXPECT_EQ(ThreeChoiceWindow::ButtonAt(Point(578, 560)), -1);  // between two faces
    EXPECT_EQ(ThreeChoiceWindow::ButtonAt(Point(582, 536)), 1);
    page.Close();
}

class SecretaryTalkTest : public ThreeChoiceWindowTest {
protected:
    // The talk's texts come from the built message file, about the loaded world.
    void SetUp() override
    {
        ThreeChoiceWindowTest::SetUp();
        g_MessageEngine.SetDataSource(&g_WorldScriptData);
        ASSERT_EQ(g_MessageEngine.Open(0x8000), 1);
    }
    void TearDown() override
    {
        g_MessageEngine.Close();
        g_MessageEngine.SetDataSource(nullptr);
        ThreeChoiceWindowTest::TearDown();
    }

    // Runs the page with the presses on the faces, the second and later ones each after the
    // dialogue of the one before has closed; the modal result.
    int32_t Run(const std::vector<int32_t>& presses)
    {
        Backdrop back;
        ThreeChoiceWindow page;
        page.Show();
        page.Redraw();
        size_t next = 0;
        bool talking = false;
        auto press = [&] {
            const Point c = Centre(presses[next++]);
            hl::Script s;
            s.Wait(300);
            hl::Play(Tap(s, c.x, c.y));
        };
        int frames = 0;
        bool asking = false;
        uint32_t boxSince = 0;
        player.also = [&] {
            // The question with its box, a moment after the box came up.
            const bool box = Context().top && dynamic_cast<MessageBox*>(Context().top);
            if (box && !asking) boxSince = hl::Now();
            if (box && boxSince && hl::Now() - boxSince >= 60) {
                SaveFrame(frameName + "_question" + std::to_string(++frames));
                boxSince = 0;
            }
            asking = box;
            if (g_MessageWindow.IsShown()) talking = true;
            if (talking && !g_MessageWindow.IsShown()) {
                talking = false;
                stayed.push_back(Context().top == &page);
                selections.push_back(page.selection);
                if (next < presses.size()) press();
            }
        };
        player.Install();
        press();
        const int32_t result = ModalLoop::Run(g_MainWindowHandle);
        page.Close();
        return result;
    }

    Secretary player;
    std::string frameName = "secretary_talk";
    std::vector<bool> stayed;             // after each talk: the page still on top
    std::vector<int32_t> selections;      // after each talk
};

TEST_F(SecretaryTalkTest, KeepingTheSecretaryAnsweredNoThenYes)
{
    ASSERT_EQ(SetSelectedSpecialPerson(1), 1);
    player.answers = {false, true};
    EXPECT_EQ(Run({1, 1}), 1);
    EXPECT_EQ(player.boxes, 2);
    ASSERT_EQ(stayed.size(), 2u);
    EXPECT_TRUE(stayed[0]);  // the no leaves the page open, with the new selection
    EXPECT_EQ(selections[0], 1);
    EXPECT_EQ(GetSelectedSpecialPerson(), 1u);
    // The thanks after the yes, said by the secretary who stays.
    ASSERT_FALSE(player.speakers.empty());
    EXPECT_EQ(player.speakers.back(), SpecialPersonToPersonId(1));
}

TEST_F(SecretaryTalkTest, AnotherPersonTakesOverAfterAYes)
{
    ASSERT_EQ(SetSelectedSpecialPerson(0), 1);
    player.answers = {true};
    frameName = "secretary_hand_over";
    EXPECT_EQ(Run({2}), 2);
    EXPECT_EQ(player.boxes, 1);
    EXPECT_EQ(GetSelectedSpecialPerson(), 2u);
    // The old secretary hands over, the new one greets the player.
    ASSERT_EQ(player.speakers.size(), 2u);
    EXPECT_EQ(player.speakers[0], SpecialPersonToPersonId(0));
    EXPECT_EQ(player.speakers[1], SpecialPersonToPersonId(2));
}

TEST_F(SecretaryTalkTest, AnotherPersonRefusedLeavesTheSecretary)
{
    ASSERT_EQ(SetSelectedSpecialPerson(0), 1);
    player.answers = {false, true};
    EXPECT_EQ(Run({1, 0}), 0);
    EXPECT_EQ(GetSelectedSpecialPerson(), 0u);
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(selections[0], 1);
}
