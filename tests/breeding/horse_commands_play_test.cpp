// The commands played through the race-horse and young-horse windows as the home screen's
// horse lists open them: each command's button in the window, each first use preceded by its
// help offer, the windows shown again after each command and left after a retirement. The
// frames go to test-output/commands/.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "breeding/gear_editor.h"
#include "breeding/horse_commands.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "events/new_game.h"
#include "management/rotation_plan.h"
#include "framework/application.h"
#include "platform/headless/headless.h"
#include "race/runner_card.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "screens/info/race_horse_window.h"
#include "support/dialogue_recorder.h"
#include "support/player_foal.h"
#include "ui/message_ids.h"

namespace hl = plat::headless;

namespace {

// The own-horse commands of the race-horse window: the memo icon, and the command menu's buttons
// (the menu opened by its icon first).
enum OwnButton { kMemo, kPasture, kTraining, kGear, kJockey, kMainJockey, kRetire };
const Point kMenuIcon(562 + 32, 528 + 36);
std::vector<Point> CommandClicks(int32_t i)
{
    if (i == kMemo) return {Point(486 + 32, 528 + 36)};
    static const Point kMenuButtons[] = {{537, 513}, {593, 513}, {649, 513}, {537, 569}, {593, 569}, {649, 569}};
    return {kMenuIcon, kMenuButtons[i - 1]};
}
// The young horse's card of the home screen's lists (0x6BF): its memo card icon stands third
// from the close icon, its rename icon second.
constexpr int32_t kHomeFoalCard = 0x6BF;
const Point kFoalMemoIcon{486 + 32, 528 + 36}, kFoalRenameIcon{562 + 32, 528 + 36};
std::deque<Point> Clicks(std::initializer_list<int32_t> commands)
{
    std::deque<Point> out;
    for (int32_t c : commands)
        for (const Point& p : CommandClicks(c)) out.push_back(p);
    return out;
}

class CommandsInPlay : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        for (uint32_t h : TakeOverPlayerHorses(4)) (GetRaceHorseAge(h) == 4 ? older : younger).push_back(h);
        ASSERT_GE(older.size(), 2u);
        dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/commands";
        std::filesystem::create_directories(dir);
    }
    std::vector<uint32_t> older, younger;
    std::string dir;

    // Every box, popup and list saved as a frame, numbered in turn.
    void SaveFrames(DialogueRecorder& responder, const char* name)
    {
        responder.onScreen = [&responder, this, name, n = 0](const std::string&, Shown what) mutable {
            if (what == Shown::Prompt) return;
            responder.SaveFrameSoon(dir + "/" + name + "-" + std::to_string(n++) + ".png", what == Shown::List ? 1500 : 40);
        };
    }
};

uint32_t EntrySlotThisWeek(uint32_t horse)
{
    for (uint32_t slot = 0; slot < 97; ++slot) {
        const uint16_t code = GetEntrySlotRaceCode(slot);
        if (GetRaceEntryCapacity(slot) == 0 || IsRaceCodeOverseas(code) || GetRaceCodeDayNumber(code) == 0) continue;
        uint16_t c = code;
        SetRaceCodeAge(c, GetRaceHorseAge(horse));
        SetRaceHorseNextRace(horse, c, 1);
        ClearRaceEntrySlot(slot);
        AddRaceEntryHorse(slot, horse, GetManagedHorseJockey(ManagedHorseSlot(horse)));
        return slot;
    }
    return 97;
}

// Plays the gear editor when it is on top: blue blinkers, a white shadow roll and pink
// bandages chosen, the pointer over the bandages' quadrant, then decided. Frames of each step
// go to `dir`.
class GearEditorPlayer {
public:
    explicit GearEditorPlayer(std::string frames) : dir_(std::move(frames)) {}
    void Look()
    {
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        GearEditorScreen* editor = dc ? dynamic_cast<GearEditorScreen*>(dc->top) : nullptr;
        if (!editor || !hl::ScriptDone() || step_ >= 5) return;
        const Point palette(kGearPaletteRect.x, kGearPaletteRect.y);
        auto swatch = [&](uint32_t section, uint32_t colour) {
            const Point m = GearMarkPlace(section, colour);
            return Point(palette.x + m.x + 8, palette.y + m.y + 8);
        };
        const Point points[5] = {swatch(3, 4), swatch(1, 1), swatch(2, 8), Point(4 + 300, 52 + 300),
                                 Point(palette.x + 264, palette.y + 431)};
        if (step_ > 0) hl::WriteFrontBufferPng(dir_ + "/gear-editor-" + std::to_string(step_) + ".png");
        const Point p = points[step_++];
        hl::Script s;
        s.Wait(150).MoveTo(p.x, p.y).Wait(300).MoveTo(p.x, p.y);
        if (step_ != 4) s.Press(p.x, p.y).Wait(60).Release(p.x, p.y).Wait(300);
        hl::Play(s);
    }
    int Steps() const { return step_; }

private:
    std::string dir_;
    int step_ = 0;
};

}  // namespace

// The first horse: training set, this week's jockey changed, the main jockey looked at, the gear
// remark and the gear chosen in the editor; the second: a later race's jockey requested, rested three months over a planned race,
// then retired, which leaves the browse.
TEST_F(CommandsInPlay, TheRaceHorseWindowsCommands)
{
    // The first has had two riders to choose its main jockey among: one of the four-year-olds
    // taken over, else another of the world's, taken over too.
    uint16_t riders[kJockeyNone + 1];
    uint32_t first = ListMainJockeyCandidates(older[0], riders) >= 2 ? older[0] : kRaceHorseNone;
    for (uint32_t h = 0; h < 2900 && first == kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == 4 && GetRaceHorseOwner(h) < kPlayerOwner &&
            GetRaceHorsePlace(h) == 0 && ListMainJockeyCandidates(h, riders) >= 2) {
            SetRaceHorseOwner(h, kPlayerOwner);
            const uint32_t slot = AcquireManagedHorseSlot(h);
            ASSERT_LT(slot, kManagedHorseCount);
            AdvanceManagedHorsePlan(slot, 0);
            first = h;
        }
    ASSERT_LT(first, kRaceHorseNone);
    const uint32_t second = older[1];
    const uint32_t entry = EntrySlotThisWeek(first);
    ASSERT_LT(entry, 97u);
    const uint32_t entered = GetRaceEntryJockey(entry, FindRaceEntryHorse(entry, first));
    ASSERT_TRUE(RotationPlan(ManagedHorseSlot(second)).HasRaceWithinWeeks(12));
    const uint32_t secondSlot = ManagedHorseSlot(second);

    uint16_t ids[3] = {uint16_t(first), uint16_t(second), 10000};
    std::vector<uint32_t> said;
    {
        // The first horse's window, closed by the right button after its commands.
        DialogueRecorder responder;
        SaveFrames(responder, "first-horse");
        responder.answers.assign(16, 1);
        responder.popups = {2};
        responder.lists = {{1}, {1}};
        responder.infoClicks = Clicks({kTraining, kJockey, kMainJockey, kGear});
        GearEditorPlayer gear(dir);
        responder.onPump = [&gear] { gear.Look(); };
        int32_t position = 0;
        EXPECT_EQ(BrowseRaceHorseWindows(2, position, ids, kHorseOwnFlags, 0, 0), kInfoClose);
        EXPECT_EQ(position, 0);
        EXPECT_TRUE(responder.infoClicks.empty());
        EXPECT_EQ(gear.Steps(), 5);
        said = responder.Messages();
    }
    {
        // The second's, left after its retirement.
        DialogueRecorder responder;
        SaveFrames(responder, "second-horse");
        responder.answers.assign(16, 1);
        responder.popups = {2};
        responder.lists = {{0}};
        responder.infoClicks = Clicks({kJockey, kPasture, kRetire});
        int32_t position = 1;
        EXPECT_EQ(BrowseRaceHorseWindows(2, position, ids, kHorseOwnFlags, 0, 0), kHorseRetired);
        EXPECT_TRUE(responder.infoClicks.empty());
        const std::vector<uint32_t> more = responder.Messages();
        said.insert(said.end(), more.begin(), more.end());
    }
    auto saw = [&](uint32_t m) { return std::find(said.begin(), said.end(), m) != said.end(); };
    // Each first use came after its help offer.
    for (uint32_t help : {msg::kHelpTraining, msg::kHelpJockey, msg::kHelpMainJockey, msg::kHelpGear, msg::kHelpPasture,
                          msg::kHelpRetirement})
        EXPECT_TRUE(saw(help)) << help;
    EXPECT_EQ(GetManagedHorseIntensity(ManagedHorseSlot(first)), 2u);
    EXPECT_TRUE(saw(msg::kJockeyChanged));
    // The gear decided is what the runner card of the horse's race takes.
    EXPECT_TRUE(saw(msg::kGearDecideAsk));
    RunnerCard card;
    card.FillFromHorse(first);
    EXPECT_EQ(card.GetGearColour(1), 4u);
    EXPECT_EQ(card.GetGearColour(3), 1u);
    EXPECT_EQ(card.GetGearColour(2), 8u);
    EXPECT_EQ(card.IsGearOn(), 1u);
    EXPECT_NE(GetRaceEntryJockey(entry, FindRaceEntryHorse(entry, first)), entered);
    EXPECT_TRUE(saw(msg::kJockeyRequested));
    EXPECT_TRUE(saw(msg::kPastureRaceInside));
    EXPECT_TRUE(saw(msg::kPastureSent));
    EXPECT_EQ(GetRaceHorseRestWeeks(second), 12u);
    EXPECT_TRUE(saw(msg::kRetireDone));
    EXPECT_TRUE(IsRaceHorseRetired(second));
    EXPECT_EQ(GetManagedHorseId(secondSlot), 10000u);
}

// The young horse's card: its memo card, then a new name.
TEST_F(CommandsInPlay, TheYoungHorseCardsCommands)
{
    const auto [foal, slot] = GiveThePlayerANamedFoal();
    ASSERT_LT(slot, kFoalSlotCount);

    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    SaveFrames(responder, "young-horse");
    responder.infoClicks = {kFoalMemoIcon, kFoalRenameIcon};
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Name(reinterpret_cast<const char*>(u8"コハル")),
                       ScriptedAnswer::Yes()};
    uint16_t ids[2] = {uint16_t(foal), 2400};
    int32_t position = 0;
    EXPECT_EQ(BrowseFoalCards(1, position, ids, kHomeFoalCard, 0, 0), kInfoClose);
    EXPECT_TRUE(responder.Failures().empty()) << ::testing::PrintToString(responder.Failures());
    EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kHelpAsk, msg::kHelpMemoCard, msg::kRenameIntro,
                                                           msg::kRenameAsk, msg::kRenameDone}));
    EXPECT_STREQ(GetFoalSlotName(slot), "コハル");
}
