// The jockey and trainer windows played headless on a new game: paging with the arrows and the
// keys over jockeys of the three id ranges, marking with a limit, a press on a panel's background
// doing nothing, a single jockey with hidden arrows, a single choice, and the trainer's visit.
// Frames go to test-output/persons/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "events/new_game.h"
#include "framework/application.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/info/info_window.h"
#include "screens/info/jockey_window.h"
#include "screens/info/person_window.h"
#include "screens/info/trainer_window.h"
#include "database/trainers.h"
#include "support/dialogue_recorder.h"
#include "support/window_step_player.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel.h"

namespace hl = plat::headless;

namespace {

// The shown window of the id (the jockey's or the trainer's), and its header panel.
Window* ShownPersonWindow(uint16_t windowId)
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
        if (Window* window = w->AsWindow(); window && (window->id & 0x0FFF) == windowId && (window->style & kStyleShown))
            return window;
    return nullptr;
}

PersonHeaderPanel* ShownPersonHeader(uint16_t windowId, uint16_t headerId)
{
    Window* w = ShownPersonWindow(windowId);
    for (HotSpot* c = w ? w->firstChild : nullptr; c; c = c->link2)
        if ((c->id & 0x0FFF) == headerId) return dynamic_cast<PersonHeaderPanel*>(c);
    return nullptr;
}

// How many rows of the name panel (its id) the name's white letters reach: the person windows
// write the name large (font 9) in white over a dark outline, like the owner and farm windows.
int32_t NameRows(uint16_t windowId, uint16_t panelId)
{
    Window* w = ShownPersonWindow(windowId);
    for (HotSpot* c = w ? w->firstChild : nullptr; c; c = c->link2) {
        Window* panel = c->AsWindow();
        if (!panel || (panel->id & 0x0FFF) != panelId) continue;
        int32_t rows = 0;
        for (int32_t y = 0; y < panel->h; ++y)
            for (int32_t x = 24; x < 220; ++x)
                if (*panel->dib.At(x, y) == 0x7FFF) {
                    ++rows;
                    break;
                }
        return rows;
    }
    return 0;
}

Window* ShownJockeyWindow() { return ShownPersonWindow(kJockeyWindowId); }
PersonHeaderPanel* JockeyHeader() { return ShownPersonHeader(kJockeyWindowId, 240); }

struct JockeyStep {
    std::string frame;
    std::function<void()> check;
    hl::Script input;
};

hl::Script JockeyClick(int x, int y, int button = 1)
{
    hl::Script s;
    s.MoveTo(x, y).Wait(40).Press(x, y, button).Wait(80).Release(x, y, button);
    return s;
}
hl::Script JockeyKey(int key)
{
    hl::Script s;
    s.Key(key);
    return s;
}

// Plays steps on the person window of the id once it stands idle.
class PersonWindowPlayer {
public:
    PersonWindowPlayer(uint16_t windowId, std::vector<JockeyStep> steps) : windowId_(windowId), steps_(std::move(steps))
    {
        dir_ = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/persons";
        std::filesystem::create_directories(dir_);
        responder_.answersLists = false;
        responder_.onPump = [this] { Look(); };
    }
    size_t Done() const { return next_; }

private:
    void Look()
    {
        const uint32_t now = hl::Now();
        Window* w = ShownPersonWindow(windowId_);
        const bool idle = w && InnermostModalWindowId() == windowId_ && !g_MessageWindow.IsShown() &&
                          hl::ScriptDone() && !Panel::IsAnyChildSliding(*w);
        if (!idle) {
            idleSince_ = 0;
            return;
        }
        if (idleSince_ == 0) idleSince_ = now;
        if (now - idleSince_ < 800 || next_ >= steps_.size()) return;
        idleSince_ = 0;
        JockeyStep& step = steps_[next_++];
        if (step.check) step.check();
        if (!step.frame.empty()) hl::WriteFrontBufferPng(dir_ + "/" + step.frame + ".png");
        hl::Play(step.input);
    }

    uint16_t windowId_;
    std::vector<JockeyStep> steps_;
    size_t next_ = 0;
    uint32_t idleSince_ = 0;
    std::string dir_;
    DialogueRecorder responder_;
};

// Screen points: the header's arrows, the choose icon beside the close icon, the name panel.
const Point kJockeyNextArrow{468 + 238 + 21, 8 + 253 + 32};
const Point kJockeyPreviousArrow{468 + 196 + 21, 8 + 253 + 32};
const Point kJockeyChooseIcon{638 + 32, 528 + 36};
const Point kJockeyNamePanel{84 + 200, 8 + 60};

class JockeyWindowPlay : public NewGame {};

}  // namespace

TEST_F(JockeyWindowPlay, PagesMarksAndCloses)
{
    const uint16_t ids[4] = {0, 240, 300, kNoJockeyId};
    for (int i = 0; i < 4; ++i) g_ListMarks[i] = 0;
    std::vector<uint16_t> shown;
    auto note = [&] {
        PersonHeaderPanel* header = JockeyHeader();
        ASSERT_NE(header, nullptr);
        shown.push_back(header->entity);
        EXPECT_GT(NameRows(kJockeyWindowId, 241), 16) << header->entity;
    };
    PersonWindowPlayer player(kJockeyWindowId, {
        {"jockey-detailed", note, JockeyClick(kJockeyNextArrow.x, kJockeyNextArrow.y)},
        {"jockey-short-table", note, JockeyKey(plat::vk::Right)},
        {"jockey-without-career", note, JockeyKey(plat::vk::Right)},
        {"", note, JockeyClick(kJockeyChooseIcon.x, kJockeyChooseIcon.y)},
        {"jockey-marked", [&] {
             note();
             EXPECT_EQ(g_ListMarks[0], 1);
             EXPECT_EQ(JockeyStampPicture(JockeyHeader()->stamp), 804);
         }, JockeyClick(kJockeyNamePanel.x, kJockeyNamePanel.y)},
        // The press on the name panel neither paged nor chose.
        {"", note, JockeyClick(kJockeyPreviousArrow.x, kJockeyPreviousArrow.y)},
        {"", [&] {
             note();
             EXPECT_EQ(JockeyStampPicture(JockeyHeader()->stamp), -1);
         }, JockeyClick(400, 300, 2)},
    });
    int32_t position = 0;
    int32_t marks = 0;
    const int32_t result = BrowseJockeyWindows(3, position, ids, 0x0F, 0, nullptr, 3, &marks);
    EXPECT_EQ(player.Done(), 7u);
    EXPECT_EQ(result, kInfoClose);
    EXPECT_EQ(shown, (std::vector<uint16_t>{0, 240, 300, 0, 0, 0, 300}));
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(ShownJockeyWindow(), nullptr);
    g_ListMarks[0] = 0;
}

TEST_F(JockeyWindowPlay, OneJockeyAndASingleChoice)
{
    const uint16_t ids[3] = {5, 6, kNoJockeyId};
    std::vector<uint16_t> shown;
    auto note = [&] {
        PersonHeaderPanel* header = JockeyHeader();
        ASSERT_NE(header, nullptr);
        shown.push_back(header->entity);
        // The arrows are left out for a single jockey.
        EXPECT_EQ(header->firstChild, nullptr);
    };
    PersonWindowPlayer player(kJockeyWindowId, {
        {"jockey-alone", note, JockeyKey(plat::vk::Left)},
        {"", note, JockeyClick(kJockeyChooseIcon.x, kJockeyChooseIcon.y)},
    });
    int32_t position = 0;
    EXPECT_EQ(BrowseJockeyWindows(1, position, ids, 0x0F, 0, nullptr, 1, nullptr), kInfoChoose);
    EXPECT_EQ(player.Done(), 2u);
    EXPECT_EQ(shown, (std::vector<uint16_t>{5, 5}));
    EXPECT_EQ(position, 0);
    // A start outside the list shows nothing.
    position = 1;
    EXPECT_EQ(BrowseJockeyWindows(1, position, ids, 0x0F, 0, nullptr, 1, nullptr), kInfoClose);
}

namespace {

Window* ShownTrainerWindow() { return ShownPersonWindow(kTrainerWindowId); }
PersonHeaderPanel* TrainerHeader() { return ShownPersonHeader(kTrainerWindowId, 246); }

// The visit icon left of the close icon with the home screen's flags.
const Point kTrainerVisitIcon{638 + 32, 528 + 36};

}  // namespace

// The home screen's trainer window: paged, a click on a panel's background doing nothing, the
// visit icon disabled without friendship and leaving with 7 on a friend.
TEST_F(JockeyWindowPlay, TrainerWindowVisits)
{
    const uint16_t ids[4] = {150, 210, 3, kTrainerNone};
    SetTrainerFriendship(150, 0);
    SetTrainerFriendship(3, 60);
    std::vector<uint16_t> shown;
    auto note = [&] {
        PersonHeaderPanel* header = TrainerHeader();
        ASSERT_NE(header, nullptr);
        shown.push_back(header->entity);
        EXPECT_GT(NameRows(kTrainerWindowId, 247), 16) << header->entity;
    };
    PersonWindowPlayer player(kTrainerWindowId, {
        {"trainer-without-friendship", note, JockeyClick(kTrainerVisitIcon.x, kTrainerVisitIcon.y)},
        // The disabled visit icon took no press.
        {"", note, JockeyClick(kJockeyNextArrow.x, kJockeyNextArrow.y)},
        {"trainer-short-table", note, JockeyClick(kJockeyNamePanel.x, kJockeyNamePanel.y)},
        {"", note, JockeyKey(plat::vk::Right)},
        {"trainer-friend", note, JockeyClick(kTrainerVisitIcon.x, kTrainerVisitIcon.y)},
    });
    int32_t position = 0;
    EXPECT_EQ(BrowseTrainerWindows(3, position, ids, 0x0F, 0, 0, nullptr), kTrainerVisit);
    EXPECT_EQ(player.Done(), 5u);
    EXPECT_EQ(shown, (std::vector<uint16_t>{150, 150, 210, 210, 3}));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(ShownTrainerWindow(), nullptr);
}
