// The save and load screens on a new game of the generated world, driven as a player drives
// them: the slot list answered by a click on a row or Escape, the yes/no boxes by Enter or
// Escape, each prompt by a click. What the dialogue window says is compared with the message
// typed out alone for the same speaker; the slot list and the messages are written as frames.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/owners.h"
#include "database/save_slots.h"
#include "ui/save_screens.h"
#include "database/world_tables.h"
#include "framework/cursor_manager.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/random.h"
#include "platform/platform.h"
#include "support/file_bytes.h"
#include "support/saved_world.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/popup_box.h"
#include "ui/widget_fixture.h"

namespace fs = std::filesystem;
namespace hl = plat::headless;

namespace {

using Bytes = std::vector<uint8_t>;
using Pixels = std::vector<uint16_t>;

Pixels SaveWindowPixels(const Window& w)
{
    Pixels pixels;
    for (int32_t y = 0; y < w.dib.height; ++y)
        for (int32_t x = 0; x < w.dib.width; ++x) pixels.push_back(*w.dib.At(x, y));
    return pixels;
}

// What the player met: the slot list, a yes/no box or a prompt, with the dialogue window as it
// stood then and the list's rows.
struct Met {
    enum Kind { List, Box, Prompt } kind;
    Pixels said;
    std::vector<std::string> rows;
};

// Plays the screens: the list's answers (a slot 0..3, or -1 for Escape, -2 for the cancel row)
// and the boxes' (yes or no) in turn; each prompt is clicked. The frame of the n-th thing met is
// written under its name when one is given.
class SaveScreenPlayer {
public:
    std::deque<int> slots;
    std::deque<bool> answers;
    std::map<size_t, std::string> frames;
    std::vector<Met> met;
    uint32_t promptPressMs = 80;  // 0: each prompt is closed by a quick click, pressed and released in one tick

    SaveScreenPlayer(std::deque<int> s, std::deque<bool> a, std::map<size_t, std::string> f = {})
        : slots(std::move(s)), answers(std::move(a)), frames(std::move(f)), depth_(g_Cursor.Depth())
    {
        hl::SetPumpHook([this] { Look(); });
    }
    ~SaveScreenPlayer() { hl::SetPumpHook(nullptr); }

private:
    static DisplayContext* Context() { return g_App.FindDisplayContext(g_MainWindowHandle); }

    void Meet(Met::Kind kind, const std::vector<std::string>& rows = {})
    {
        met.push_back({kind, g_MessageWindow.IsShown() ? SaveWindowPixels(g_MessageWindow) : Pixels{}, rows});
        if (auto name = frames.find(met.size() - 1); name != frames.end()) {
            const fs::path path = fs::path(FURLONGA_TEST_OUTPUT_DIR) / "ui" / (name->second + ".png");
            EXPECT_TRUE(hl::WriteFrontBufferPng(path.string())) << path;
        }
    }

    void Look()
    {
        DisplayContext* dc = Context();
        ListBox* list = dc && dc->top ? dynamic_cast<ListBox*>(dc->top) : nullptr;
        // A list a moment after it came up, drawn.
        if (list != list_) list_ = list, listSince_ = hl::Now(), listMet_ = false;
        if (list && !listMet_ && hl::Now() - listSince_ >= 150) {
            listMet_ = true;
            std::vector<std::string> rows;
            for (int32_t k = 0; k < list->itemCount; ++k) rows.push_back(list->ItemText(k));
            Meet(Met::List, rows);
            const int slot = slots.empty() ? -1 : slots.front();
            if (!slots.empty()) slots.pop_front();
            hl::Script s;
            s.Wait(100);
            if (slot == -1) {
                s.Key(plat::vk::Escape);
            } else {
                const Point p = RowPoint(*list, slot == -2 ? 0 : slot + 1);  // row 0 is the cancel row
                s.MoveTo(p.x, p.y).Wait(20).Press(p.x, p.y).Wait(80).Release(p.x, p.y);
            }
            hl::Play(s);
        }
        const bool box = dc && dc->top && dynamic_cast<MessageBox*>(dc->top);
        if (box && !inBox_) {
            Meet(Met::Box);
            const bool yes = !answers.empty() && answers.front();
            if (!answers.empty()) answers.pop_front();
            hl::Play(hl::Script().Wait(100).Key(yes ? plat::vk::Return : plat::vk::Escape));
        }
        inBox_ = box;
        const bool prompt = g_Cursor.Depth() > depth_ && g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
        if (prompt && !inPrompt_) {
            Meet(Met::Prompt);
            hl::Play(hl::Script().Wait(50).MoveTo(400, 300).Wait(20).Press(400, 300).Wait(promptPressMs).Release(400, 300));
        }
        inPrompt_ = prompt;
    }

    // The middle of a row of the list on the screen.
    static Point RowPoint(const ListBox& list, int32_t row)
    {
        int32_t first = -1, last = -1;
        for (int32_t y = 0; y < list.h; ++y)
            if (list.RowAt(Point(list.w / 2, y)) == row) {
                if (first < 0) first = y;
                last = y;
            }
        return Point(list.position.x + list.w / 2, list.position.y + (first + last) / 2);
    }

    int32_t depth_;
    const ListBox* list_ = nullptr;
    uint32_t listSince_ = 0;
    bool listMet_ = false;
    bool inBox_ = false, inPrompt_ = false;
};

class SaveScreenTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The start-up's tables take the image cache's block themselves.
        g_ImageCache.Clear();
        g_ImageCacheMem.Free();
        AllocateAllTables();
        ASSERT_EQ(g_ImageCache.SetBuffer(g_ImageCacheMem.Data(), g_ImageCacheMem.Size()), 1);
        g_FaceCache.Init();
        OpenMessageEngine(0x8000);
        ASSERT_TRUE(g_MessageEngine.IsOpen());
        LoadInitialWorld();
        // A player in the second year, in June.
        SetOwnerFamilyName(kPlayerOwner, "山田");
        SetOwnerGivenName(kPlayerOwner, "太郎");
        SetGameYearCounter(1);
        SetCurrentPeriod(5);
        SetCurrentWeek(2);
        // No random number drawn while the screens wait, so that the state the save finds is
        // the one the load gives back.
        IdleRandomFlag(0);
        back_ = std::make_unique<Backdrop>();
        Pump(100);
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        SetSaveStepHook(nullptr);
        IdleRandomFlag(1);
        back_.reset();
        g_MessageEngine.Close();
        g_MessageEngine.SetDataSource(nullptr);
        g_FaceCache.Release();
        WidgetTest::TearDown();
    }

    // The dialogue window as it stands with only the text typed out for the screens' speaker.
    static Pixels Says(const std::string& text)
    {
        g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
        g_MessageWindow.Say(text.c_str(), 1, 0);
        Pixels pixels = SaveWindowPixels(g_MessageWindow);
        g_MessageWindow.Close();
        return pixels;
    }
    static Pixels Says(MessageId id) { return Says(GetMessageText(id)); }
    static Pixels LoadAsk(uint32_t slot)
    {
        char text[512];
        FormatToBuffer(text, GetMessageText(msg::kLoadAsk), GetSaveSlotDescription(slot));
        return Says(text);
    }

    static std::string Description()
    {
        char text[kSaveDescriptionSize];
        FormatSaveDescription(text);
        return text;
    }
    static fs::path PartPath(uint32_t slot, uint32_t part) { return fs::path(plat::ResolvePath(GetSavePartFileName(slot, part))); }

    std::unique_ptr<Backdrop> back_;
};

bool FailEveryCreate(SaveStep step, uint32_t) { return step != SaveStep::Create; }

// Whether the world now is `world`, taken into one buffer kept from call to call: a fresh world
// of megabytes for every comparison was cleared and faulted in page by page each time.
bool WorldIs(const Bytes& world)
{
    static Bytes now;
    SavedWorld(now);
    return now == world;
}

}  // namespace

// The first click after a save is the player's: the done line closed by a quick click, the
// question that comes next (quitting, a first visit's help) is answered by a quick click on its
// yes as soon as a player can make one once the box stands.
TEST_F(SaveScreenTest, AQuickYesRightAfterASaveAnswers)
{
    {
        SaveScreenPlayer player({2}, {true});
        player.promptPressMs = 0;
        EXPECT_EQ(RunSaveScreen(kAdvisorPerson), 1);
        ASSERT_EQ(player.met.size(), 3u);
        EXPECT_EQ(player.met[2].kind, Met::Prompt);
    }
    QuickYes yes(300);
    hl::SetPumpHook([&] { yes.Look(); });
    EXPECT_EQ(AskMessage(GetSelectedSpecialPersonId(), GetMessageText(msg::kQuitAsk), kYesNoStyle, g_MainWindowHandle), 1)
        << "the click on yes was lost";
    EXPECT_TRUE(yes.met);
}

// A new game saved through the save screen stands in the slot list with its description and
// loads back through the load screen with every table and the random state as they were.
TEST_F(SaveScreenTest, ANewGameSavedThroughTheScreenLoadsBackWhole)
{
    const std::string description = Description();
    const Bytes world = SavedWorld();
    const uint32_t state = RandomGetSeed();
    {
        SaveScreenPlayer player({1}, {true}, {{0, "save_screen_slot_list"}, {2, "save_screen_done"}});
        EXPECT_EQ(RunSaveScreen(kAdvisorPerson), 1);
        ASSERT_EQ(player.met.size(), 3u);
        EXPECT_EQ(player.met[0].kind, Met::List);
        EXPECT_EQ(player.met[0].rows, std::vector<std::string>(4, kNoSaveData));
        EXPECT_TRUE(player.met[0].said == Says(msg::kSaveChooseSlot));
        EXPECT_EQ(player.met[1].kind, Met::Box);
        EXPECT_TRUE(player.met[1].said == Says(msg::kSaveAsk));
        EXPECT_EQ(player.met[2].kind, Met::Prompt);
        EXPECT_TRUE(player.met[2].said == Says(msg::kSaveDone));
    }
    EXPECT_FALSE(g_MessageWindow.IsShown());
    EXPECT_EQ(IsSaveSlotValid(1), 1);
    EXPECT_EQ(GetSaveSlotDescription(1), description);

    // Another week, more money and another name: then the load.
    AddMoney(5000);
    SetOwnerGivenName(kPlayerOwner, "次郎");
    RandomNext();
    ASSERT_FALSE(WorldIs(world));
    SaveScreenPlayer player({1}, {true}, {{0, "load_screen_slot_list"}, {1, "load_screen_ask"}});
    EXPECT_EQ(RunLoadScreen(kAdvisorPerson), 0);
    ASSERT_EQ(player.met.size(), 3u);
    std::vector<std::string> rows(4, kNoSaveData);
    rows[1] = description;
    EXPECT_EQ(player.met[0].rows, rows);
    EXPECT_TRUE(player.met[0].said == Says(msg::kLoadChooseSlot));
    EXPECT_TRUE(player.met[1].said == LoadAsk(1));
    EXPECT_TRUE(player.met[2].said == Says(msg::kLoadDone));
    EXPECT_EQ(RandomGetSeed(), state);
    EXPECT_TRUE(WorldIs(world));
    EXPECT_STREQ(GetOwnerGivenName(kPlayerOwner), "太郎");
}

// A damaged slot: a complete one is asked for and then refused with 8039 (2); an incomplete one
// is refused before asking and the list comes again (cancelled: 1). The world stays as it was.
TEST_F(SaveScreenTest, ADamagedSlotIsRefusedAndTheWorldStays)
{
    ASSERT_EQ(SaveGame(2), 1);
    const Bytes good = [] {
        Bytes all;
        for (uint32_t part = 0; part < kSaveParts; ++part) {
            const Bytes bytes = ReadFileBytes(PartPath(2, part));
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        return all;
    }();
    struct Damage {
        const char* what;
        void (*apply)() = nullptr;
        bool complete;
    };
    const Damage damages[] = {
        {"a payload byte of part C flipped",
         [] {
             std::fstream f(PartPath(2, 2), std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(kSavePartHeaderSize + 1000);
             const char c = char(f.get() ^ 0x40);
             f.seekp(kSavePartHeaderSize + 1000);
             f.put(c);
         },
         true},
        {"parts D and E swapped",
         [] {
             fs::rename(PartPath(2, 3), PartPath(2, 3).string() + ".x");
             fs::rename(PartPath(2, 4), PartPath(2, 3));
             fs::rename(PartPath(2, 3).string() + ".x", PartPath(2, 4));
         },
         true},
        {"part I truncated", [] { fs::resize_file(PartPath(2, 8), fs::file_size(PartPath(2, 8)) - 1); }, false},
    };
    AddMoney(700);
    const Bytes world = SavedWorld();
    const uint32_t state = RandomGetSeed();
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        const std::string frame = std::string("load_screen_refused_") + (d.complete ? "complete" : "incomplete");
        SaveScreenPlayer player({2, -1}, {true}, {{d.complete ? 2u : 1u, frame}});
        EXPECT_EQ(RunLoadScreen(kAdvisorPerson), d.complete ? 2 : 1);
        if (d.complete) {
            ASSERT_EQ(player.met.size(), 3u);
            EXPECT_TRUE(player.met[1].said == LoadAsk(2));
            EXPECT_EQ(player.met[2].kind, Met::Prompt);
            EXPECT_TRUE(player.met[2].said == Says(msg::kLoadBroken));
        } else {
            ASSERT_EQ(player.met.size(), 3u);
            EXPECT_EQ(player.met[1].kind, Met::Prompt);
            EXPECT_TRUE(player.met[1].said == Says(msg::kLoadBroken));
            EXPECT_EQ(player.met[2].kind, Met::List);
        }
        EXPECT_EQ(RandomGetSeed(), state);
        EXPECT_TRUE(WorldIs(world));
        // The good files back.
        size_t offset = 0;
        for (uint32_t part = 0; part < kSaveParts; ++part) {
            const size_t n = GetSavePartPayloadSize(int(part)) + kSavePartHeaderSize;
            std::ofstream(PartPath(2, part), std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(good.data() + offset), std::streamsize(n));
            offset += n;
        }
        ASSERT_EQ(IsSaveSlotValid(2), 1);
    }
}

// The ways out: the save screen cancelled at once or after a "no" (0), the load screen cancelled
// by Escape or the cancel row, after a "no" or after a slot without data (1); a save into a used
// slot asks before it overwrites.
TEST_F(SaveScreenTest, CancelledScreensAndTheirResults)
{
    ASSERT_EQ(SaveGame(0), 1);
    struct Case {
        const char* what;
        bool save;
        std::deque<int> slots;
        std::deque<bool> answers;
        int result;
        std::vector<Met::Kind> kinds;
        std::vector<MessageId> said;  // by the things met, in turn; 0 the question of loading slot 0
    };
    const Case cases[] = {
        {"save, Escape", true, {-1}, {}, 0, {Met::List}, {msg::kSaveChooseSlot}},
        {"save, the cancel row", true, {-2}, {}, 0, {Met::List}, {msg::kSaveChooseSlot}},
        {"save over a used slot, no", true, {0, -1}, {false}, 0, {Met::List, Met::Box, Met::List},
         {msg::kSaveChooseSlot, msg::kSaveOverwriteAsk, msg::kSaveChooseSlot}},
        {"save into an empty slot, no", true, {3, -1}, {false}, 0, {Met::List, Met::Box, Met::List},
         {msg::kSaveChooseSlot, msg::kSaveAsk, msg::kSaveChooseSlot}},
        {"load, Escape", false, {-1}, {}, 1, {Met::List}, {msg::kLoadChooseSlot}},
        {"load, no", false, {0, -1}, {false}, 1, {Met::List, Met::Box, Met::List}, {msg::kLoadChooseSlot, 0, msg::kLoadChooseSlot}},
        {"load of a slot without data", false, {3, -1}, {}, 1, {Met::List, Met::Prompt, Met::List},
         {msg::kLoadChooseSlot, msg::kLoadNoData, msg::kLoadChooseSlot}},
    };
    const Bytes world = SavedWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveScreenPlayer player(c.slots, c.answers);
        EXPECT_EQ(c.save ? RunSaveScreen(kAdvisorPerson) : RunLoadScreen(kAdvisorPerson), c.result);
        ASSERT_EQ(player.met.size(), c.kinds.size());
        for (size_t k = 0; k < c.kinds.size(); ++k) {
            EXPECT_EQ(player.met[k].kind, c.kinds[k]) << k;
            EXPECT_TRUE(player.met[k].said == (c.said[k] ? Says(c.said[k]) : LoadAsk(0))) << k;
        }
        EXPECT_FALSE(g_MessageWindow.IsShown());
        EXPECT_TRUE(WorldIs(world));
    }
    for (uint32_t slot : {1u, 2u, 3u}) EXPECT_FALSE(fs::exists(PartPath(slot, 0))) << slot;
}

// A save that cannot be written says so with 8045 and the old slot stays.
TEST_F(SaveScreenTest, AFailedSaveSaysSoAndTheOldSlotStays)
{
    ASSERT_EQ(SaveGame(3), 1);
    const std::string before = GetSaveSlotDescription(3);
    SetCurrentWeek(3);
    SetSaveStepHook(FailEveryCreate);
    SaveScreenPlayer player({3}, {true}, {{2, "save_screen_failed"}});
    EXPECT_EQ(RunSaveScreen(kAdvisorPerson), kSaveScreenFailed);
    ASSERT_EQ(player.met.size(), 3u);
    EXPECT_TRUE(player.met[1].said == Says(msg::kSaveOverwriteAsk));
    EXPECT_EQ(player.met[2].kind, Met::Prompt);
    EXPECT_TRUE(player.met[2].said == Says(msg::kSaveFailed));
    EXPECT_FALSE(player.met[2].said == Says(msg::kSaveDone));
    SetSaveStepHook(nullptr);
    EXPECT_EQ(GetSaveSlotDescription(3), before);
    EXPECT_EQ(IsSaveSlotValid(3), 1);
}
