// The owner data screens played on the headless backend with the dialog's scripted answers:
// the export from the menu over the player's owner window, the import screen with its totals,
// a rival marked to leave, the OK button's checks (too many, names of the world), eight files
// refusing another, a delete undone by cancel; the name editor of an imported owner; the
// settings window changing and keeping or restoring the eight options; and the ending viewer.
// Frames go under test-output/management/.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "database/custom_faces.h"
#include "database/enum_texts.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/rival_horses.h"
#include "framework/audio_system.h"
#include "game/home_screen.h"
#include "management/owner_data_screen.h"
#include "management/owner_file.h"
#include "management/owner_name_editor.h"
#include "management/player_menus.h"
#include "management/settings_screen.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/info/owner_window.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/list_box.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/special_scenes.h"
#include "year_end/year_change_persons.h"

namespace fs = std::filesystem;
namespace hl = plat::headless;

namespace {

const std::string kOwnerDataOut = FURLONGA_TEST_OUTPUT_DIR "/management/";

Point OwnerDataCentre(const Rect& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

// Clicks (window coordinates of the screen T) played one by one whenever T is on top and
// idle; `look` sees the screen before each, `frames` names a PNG written before a click.
template <typename T>
struct ScreenClicks {
    struct Step {
        Point at;
        int button = 1;
        std::string frame;  // written before the click
        std::function<void(T&)> look;
    };
    std::deque<Step> steps;
    uint32_t notBefore = 0;
    Point origin;

    void Add(const Point& p, std::string frame = "", std::function<void(T&)> look = nullptr, int button = 1)
    {
        steps.push_back({p, button, std::move(frame), std::move(look)});
    }
    void Pump()
    {
        T* s = answering::TopAs<T>();
        if (!s) {
            notBefore = hl::Now() + 800;
            return;
        }
        if (!hl::ScriptDone() || hl::Now() < notBefore || steps.empty()) return;
        Step step = steps.front();
        steps.pop_front();
        if (step.look) step.look(*s);
        if (!step.frame.empty()) hl::WriteFrontBufferPng(kOwnerDataOut + step.frame + ".png");
        const Rect r = s->ScreenRect();
        const Point p(r.x + step.at.x, r.y + step.at.y);
        hl::Script script;
        hl::Play(answering::ClickAt(script, p, step.button));
        notBefore = hl::Now() + 1200;
    }
};

class OwnerDataScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(kOwnerDataOut);
        ASSERT_TRUE(StartNewGameWorld());
        folder_ = fs::path(plat::PlayerFolder()) / "Owner";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (uint32_t id = kFirstRivalOwner; id < kFirstOwnerFileSlot + kOwnerFileSlots; ++id) ResetOwner(id);
        for (uint32_t k = 0; k < kOwnerFileSlots; ++k) {
            ResetFarm(kFirstOwnerFileFarm + k);
            ResetFarmManager(kFirstOwnerFileFarmManager + k);
        }
        // The first visits' help is not asked again.
        for (uint32_t flag = 5; flag <= 7; ++flag) SetHelpShown(flag);
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        ResetFramework();
    }

    // An owner file of the player's owner, renamed, in the folder.
    std::string PutOwnerFile(const std::string& name, const char* family)
    {
        const std::string before = GetOwnerFamilyName(kPlayerOwner);
        SetOwnerFamilyName(kPlayerOwner, family);
        std::vector<uint8_t> image(kOwnerImageSize);
        BuildOwnerFileImage(image.data());
        EncodeOwnerFile(image.data(), image.size());
        SetOwnerFamilyName(kPlayerOwner, before.c_str());
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        return path.string();
    }

    static uint32_t LoadedFiles()
    {
        uint16_t list[kOwnerFileSlots + 1];
        return ListLoadedOwnerFiles(list);
    }

    fs::path folder_;
};

// Everything of an owner-file slot the snapshot covers, as bytes.
std::vector<uint8_t> SlotBytes(uint32_t owner)
{
    std::vector<uint8_t> bytes(116 + 30 * 24 + 72 + 40 + 12 + kCustomFacePictureBytes + 22);
    uint8_t* p = bytes.data();
    CopyOwnerRecordOut(owner, p);
    p += 116;
    for (uint32_t k = 0; k < 30; ++k, p += 24) CopyRivalHorseOut(RivalHorseIndex(owner, k), p);
    const uint32_t farm = GetOwnerFarm(owner);
    if (IsOwnerFileFarmId(farm)) std::memcpy(p, FarmRecord(farm), 72);
    p += 72;
    const uint32_t manager = GetFarmManager(farm);
    if (IsOwnerFileFarmManagerId(manager)) CopyFarmManagerOut(manager - 5, p);
    p += 40;
    CopyOwnerPrefOut(owner, p);
    p += 12;
    std::memcpy(p, CustomFacePixels(kOwnerCustomFaceBase + owner), kCustomFacePictureBytes);
    p += kCustomFacePictureBytes;
    for (uint32_t k = 0; k < 2; ++k, p += 11) std::strncpy(reinterpret_cast<char*>(p), GetImportedOwnerCrownName(owner, k), 10);
    return bytes;
}

}  // namespace

// The menu's export: 8000, the player's owner window, 8003 answered yes, the dialog with the
// proposed name, a file of 116,100 bytes, 8014. Without a manager the export says 8002.
TEST_F(OwnerDataScreens, ExportFromTheMenu)
{
    ScriptedFileDialogs dialogs;
    const std::string path = (folder_ / "export.OW").string();
    dialogs.Choose({path});
    DialogueRecorder rec;
    rec.popups = {1};
    rec.answers = {1};
    RunOwnerDataScreen();
    EXPECT_EQ(fs::file_size(path), kOwnerImageSize);
    const std::vector<uint32_t> said = rec.Messages();
    const std::vector<uint32_t> expected = {msg::kOwnerDataIntro, msg::kOwnerExportAsk, msg::kOwnerExportDone};
    EXPECT_EQ(said, expected);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].name, ProposedOwnerFileName());

    SetFarmManager(GetOwnerFarm(kPlayerOwner), kFarmManagerNone);
    DialogueRecorder again;
    again.popups = {1};
    RunOwnerDataScreen();
    const std::vector<uint32_t> refused = {msg::kOwnerDataIntro, msg::kOwnerExportNoFarm};
    EXPECT_EQ(again.Messages(), refused);
}

// Seven staying rivals and two files imported through the button make nine (8019 on OK); a
// rival marked to leave makes eight; OK then asks about the names that equal the world's
// (the player's own) and accepts.
TEST_F(OwnerDataScreens, ImportScreenTotalsLeaveAndClashes)
{
    const char* const rivalNames[7] = {"赤木", "青山", "黄田", "緑川", "白井", "黒沢", "紫野"};
    for (uint32_t k = 0; k < 7; ++k) {
        SetOwnerFamilyName(kFirstRivalOwner + k, rivalNames[k]);
        SetOwnerGivenName(kFirstRivalOwner + k, "太郎");
    }
    const std::string a = PutOwnerFile("a.OW", std::string(GetOwnerFamilyName(kPlayerOwner)).c_str());
    const std::string b = PutOwnerFile("b.OW", "別所");
    ScriptedFileDialogs dialogs;
    dialogs.Choose({a, b});

    ScreenClicks<OwnerImportScreen> clicks;
    uint32_t totals[3] = {};
    clicks.Add(Point(360, 336), "owner_import_empty");
    clicks.Add(Point(424, 336), "owner_import_total9", [&](OwnerImportScreen& s) { totals[0] = s.t; });
    clicks.Add(OwnerDataCentre(RivalLeaveBox(0)));
    clicks.Add(Point(424, 336), "owner_import_leaving", [&](OwnerImportScreen& s) { totals[1] = s.t; });
    DialogueRecorder rec;
    rec.popups = {0};
    rec.answers = {1, 1};  // the name clash, the farm clash
    // The name clash window as the secretary asks.
    bool clashFramed = false;
    rec.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Box && !clashFramed) clashFramed = hl::WriteFrontBufferPng(kOwnerDataOut + "owner_import_name_clash.png");
    };
    rec.onPump = [&] { clicks.Pump(); };
    RunOwnerDataScreen();
    EXPECT_TRUE(clicks.steps.empty());
    EXPECT_EQ(totals[0], 9u);
    EXPECT_EQ(totals[1], 8u);
    EXPECT_EQ(LoadedFiles(), 2u);
    EXPECT_EQ(IsRivalOwnerLeaving(kFirstRivalOwner), 1u);
    const std::vector<uint32_t> expected = {msg::kOwnerDataIntro,    msg::kOwnerImportIntro,  msg::kOwnerImportTooMany,
                                            msg::kOwnerNameClashAsk, msg::kOwnerFarmClashAsk};
    EXPECT_EQ(rec.Messages(), expected);
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 9u);

    // At the year change the leaving rival is gone and the two files become rival players.
    RetireRivalOwners();
    bool leaverStays = false, fileTakenOver = false;
    for (uint32_t o = kFirstRivalOwner; o < kFirstOwnerFileSlot; ++o) {
        leaverStays |= std::string(GetOwnerFamilyName(o)) == "赤木";
        fileTakenOver |= std::string(GetOwnerFamilyName(o)) == "別所";
    }
    EXPECT_FALSE(leaverStays);
    EXPECT_TRUE(fileTakenOver);
    EXPECT_EQ(LoadedFiles(), 0u);
}

// A delete undone: the file deleted, then cancel answered yes to 8018 brings back every byte of
// both slots; with eight files the import button says 8016 without a dialog.
TEST_F(OwnerDataScreens, DeleteThenCancelRestoresEverySlot)
{
    const std::string a = PutOwnerFile("a.OW", "有馬");
    {
        DialogueRecorder quiet;
        for (int k = 0; k < 8; ++k) ASSERT_EQ(ReadOwnerFile(a), 1);
    }
    SetImportedOwnerCrownName(49, 0, "ファー");
    const std::vector<uint8_t> before48 = SlotBytes(48), before49 = SlotBytes(49);
    ScriptedFileDialogs dialogs;

    ScreenClicks<OwnerImportScreen> clicks;
    uint32_t shown[3] = {};
    clicks.Add(Point(360, 336), "", [&](OwnerImportScreen& s) { shown[0] = s.f; });  // import with eight files
    clicks.Add(OwnerDataCentre(OwnerFileDeleteBox(0)), "", [&](OwnerImportScreen& s) { shown[1] = s.f; });
    clicks.Add(Point(488, 336), "owner_import_deleted", [&](OwnerImportScreen& s) { shown[2] = s.f; });  // cancel
    DialogueRecorder rec;
    rec.popups = {0};
    rec.answers = {1};
    rec.onPump = [&] { clicks.Pump(); };
    RunOwnerDataScreen();
    EXPECT_TRUE(clicks.steps.empty());
    EXPECT_EQ(shown[0], 8u);
    EXPECT_EQ(shown[1], 8u);
    EXPECT_EQ(shown[2], 7u);
    EXPECT_TRUE(dialogs.requests.empty());
    const std::vector<uint32_t> expected = {msg::kOwnerDataIntro, msg::kOwnerFilesFull, msg::kOwnerImportCancelAsk};
    EXPECT_EQ(rec.Messages(), expected);
    EXPECT_EQ(LoadedFiles(), 8u);
    EXPECT_EQ(SlotBytes(48), before48);
    EXPECT_EQ(SlotBytes(49), before49);
}

// An owner's window opened from the file list and closed again leaves the screen as it was: the
// count of loaded files, which lies in the file column's area, is drawn again with the rows.
TEST_F(OwnerDataScreens, TheFileCountStaysAfterAnOwnerWindow)
{
    const std::string a = PutOwnerFile("a.OW", "有馬");
    {
        DialogueRecorder quiet;
        ASSERT_EQ(ReadOwnerFile(a), 1);
    }
    auto countArea = [](OwnerImportScreen& s) {
        const Rect r = s.ScreenRect();
        const plat::PixelView view = hl::FrontBuffer();
        std::vector<uint16_t> pixels;
        for (int32_t y = r.y + 260; y < r.y + 288; ++y)
            for (int32_t x = r.x + 468; x < r.x + 508; ++x) pixels.push_back(view.top[y * view.stride + x]);
        return pixels;
    };
    std::vector<uint16_t> before, after;
    ScreenClicks<OwnerImportScreen> clicks;
    clicks.Add(OwnerDataCentre(OwnerFileNameBox(0)), "", [&](OwnerImportScreen& s) { before = countArea(s); });
    clicks.Add(Point(488, 336), "owner_import_after_window", [&](OwnerImportScreen& s) { after = countArea(s); });
    DialogueRecorder rec;
    rec.popups = {0};
    rec.onPump = [&] { clicks.Pump(); };
    RunOwnerDataScreen();
    EXPECT_TRUE(clicks.steps.empty());
    // Closed by the right button as the responder closes information windows, with no question after it.
    const std::vector<uint32_t> said = {msg::kOwnerDataIntro};
    EXPECT_EQ(rec.Messages(), said);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after, before);
}

// A rename made in an imported owner's window is a change: cancel asks 8018 and, answered yes,
// gives the owner its name back.
TEST_F(OwnerDataScreens, ARenameInTheOwnersWindowIsUndoneByCancel)
{
    const std::string a = PutOwnerFile("a.OW", "有馬");
    {
        DialogueRecorder quiet;
        ASSERT_EQ(ReadOwnerFile(a), 1);
    }
    const std::string name = GetOwnerFullName(48);
    ScreenClicks<OwnerImportScreen> clicks;
    clicks.Add(OwnerDataCentre(OwnerFileNameBox(0)));
    clicks.Add(Point(488, 336));  // cancel
    DialogueRecorder rec;
    rec.popups = {0};
    rec.answers = {1};
    bool renamed = false;
    rec.onPump = [&] {
        // The name editor stores each name at once, while the owner's window stands.
        const Window* top = answering::TopAs<Window>();
        if (!renamed && top && (top->id & 0x0FFF) == kOwnerWindowId) renamed = SetOwnerFamilyName(48, "新井") != 0;
        clicks.Pump();
    };
    RunOwnerDataScreen();
    EXPECT_TRUE(clicks.steps.empty());
    ASSERT_TRUE(renamed);
    const std::vector<uint32_t> said = {msg::kOwnerDataIntro, msg::kOwnerImportCancelAsk};
    EXPECT_EQ(rec.Messages(), said);
    EXPECT_EQ(GetOwnerFullName(48), name);
}

// A slot is emptied with its own farm and manager, wherever the installation found them.
TEST_F(OwnerDataScreens, ClearingASlotFreesItsOwnFarm)
{
    const std::string a = PutOwnerFile("a.OW", "有馬");
    DialogueRecorder quiet;
    ASSERT_EQ(ReadOwnerFile(a), 1);
    // Owner 49 holding farm 33 and manager 86, as an earlier world may leave it.
    CopyOwnerRecordIn(49, OwnerRecord(48));
    ResetOwner(48);
    ASSERT_EQ(GetOwnerFarm(49), kFirstOwnerFileFarm);
    SetFarmName(kFirstOwnerFileFarm + 1, "残る牧場");
    ClearOwnerFileSlot(49);
    EXPECT_TRUE(IsOwnerSlotFree(49));
    EXPECT_TRUE(IsFarmSlotFree(kFirstOwnerFileFarm));
    EXPECT_EQ(FindFreeOwnerFileFarmManager(), kFirstOwnerFileFarmManager);
    EXPECT_STREQ(GetFarmName(kFirstOwnerFileFarm + 1), "残る牧場");
}

// The name editor: two, three or four items by the crown names; a crown name equal to the
// other at the same position is refused (7048) and taken at another position; the farm's
// reading kept to its first four full-width characters.
TEST_F(OwnerDataScreens, TheNameEditor)
{
    const std::string a = PutOwnerFile("a.OW", "有馬");
    {
        DialogueRecorder quiet;
        ASSERT_EQ(ReadOwnerFile(a), 1);
    }
    const uint32_t owner = 48;
    // The editor run with a player who picks `item` (-1 cancels) and types `typed` in turn;
    // the number of items the list showed.
    const auto edit = [&](int32_t item, std::deque<std::string> typed, RegistrationPlayer& player) {
        player.anyTime = true;
        player.recordTexts = true;
        player.lists = {item};
        player.typed = std::move(typed);
        int32_t count = -1;
        hl::SetPumpHook([&] {
            if (ListBox* popup = answering::TopAs<ListBox>(); popup && count < 0) count = popup->itemCount;
            player.Look();
        });
        RunOwnerNameEditor(owner);
        hl::SetPumpHook(nullptr);
        return count;
    };
    SetImportedOwnerCrownName(owner, 0, "");
    SetImportedOwnerCrownName(owner, 1, "");
    {
        RegistrationPlayer p;
        EXPECT_EQ(edit(-1, {}, p), 2);
    }
    SetImportedOwnerCrownName(owner, 1, "ファー");
    {
        RegistrationPlayer p;
        EXPECT_EQ(edit(-1, {}, p), 3);
    }
    SetImportedOwnerCrownName(owner, 0, "ロンガ");
    {
        RegistrationPlayer p;
        EXPECT_EQ(edit(-1, {}, p), 4);
    }

    // Crown name 1 given the text of crown name 2 at the same position: refused, then taken.
    SetOwnerCrownNamePosition(owner, 0, 1);
    SetOwnerCrownNamePosition(owner, 1, 1);
    const std::string refusal = std::string(GetMessageText(msg::kCrownSameAsSecond)).substr(0, 20);
    {
        RegistrationPlayer p;
        edit(2, {"ファー", "ロング"}, p);
        EXPECT_TRUE(p.Saw(refusal.c_str())) << p.All();
    }
    EXPECT_STREQ(GetImportedOwnerCrownName(owner, 0), "ロング");
    SetOwnerCrownNamePosition(owner, 1, 2);
    {
        RegistrationPlayer p;
        edit(2, {"ファー"}, p);
    }
    EXPECT_STREQ(GetImportedOwnerCrownName(owner, 0), "ファー");

    // The owner's names, then the farm's with a long reading.
    {
        RegistrationPlayer p;
        edit(0, {"新井", "次郎", "アライジロウ"}, p);
    }
    EXPECT_STREQ(GetOwnerFullName(owner), "新井次郎");
    {
        RegistrationPlayer p;
        edit(1, {"ミナミ", "ミナミボクジョウ"}, p);
    }
    const uint32_t farm = GetOwnerFarm(owner);
    EXPECT_STREQ(GetFarmName(farm), "ミナミ");
    char cut[] = "ミナミボクジョウ";
    CutSjisText(cut, 8);
    EXPECT_STREQ(cut, "ミナミボ");
    // Typed with the farm's own suffix, the name keeps it once (the suffix is written after it).
    const std::string suffix = GetFarmSuffixName(int32_t(GetFarmSuffixKind(farm)));
    ASSERT_TRUE(suffix == "牧場" || suffix == "ファーム") << suffix;
    {
        RegistrationPlayer p;
        edit(1, {"キタ" + suffix, "キタ"}, p);
    }
    EXPECT_STREQ(GetFarmName(farm), "キタ");
}

// The settings window: each click takes effect at once (the music stopped and started again),
// a press between boxes changes nothing; cancel puts every option back; OK keeps them, and the
// right button restores too.
TEST_F(OwnerDataScreens, SettingsChangeKeepAndRestore)
{
    SetMusicOn(1);
    g_AudioSystem.PlayBgm(0, 1, 0);
    const SettingsValues opening = ReadSettings();
    const auto centre = [](int32_t region) { return OwnerDataCentre(SettingsRegionRect(region)); };
    bool stopped = false, restarted = false;
    SettingsValues changed;
    {
        ScreenClicks<SettingsWindow> clicks;
        clicks.Add(centre(1));
        clicks.Add(centre(0), "", [&](SettingsWindow&) { stopped = !IsMusicOn() && !g_AudioSystem.IsBgmPlaying(); });
        clicks.Add(centre(3), "", [&](SettingsWindow&) { restarted = IsMusicOn() && g_AudioSystem.IsBgmPlaying(); });
        for (int32_t region : {5, 7, 9, 11, 16, 17}) clicks.Add(centre(region));
        clicks.Add(Point(186, 24));  // between the two boxes of the first row
        clicks.Add(Point(392, 311), "settings_changed", [&](SettingsWindow&) { changed = ReadSettings(); });
        DialogueRecorder rec;
        rec.onPump = [&] { clicks.Pump(); };
        RunSettingsScreen();
        EXPECT_TRUE(clicks.steps.empty());
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(restarted);
    const SettingsValues expectedChange{{1, 0, 0, 0, 0, 1, 3, 0}};
    EXPECT_EQ(changed, expectedChange);
    EXPECT_EQ(ReadSettings(), opening);
    EXPECT_TRUE(g_AudioSystem.IsBgmPlaying());

    // OK keeps: the other races covered from now on.
    {
        ScreenClicks<SettingsWindow> clicks;
        clicks.Add(centre(17));
        clicks.Add(centre(12));
        clicks.Add(Point(312, 311), "settings_kept");
        DialogueRecorder rec;
        rec.onPump = [&] { clicks.Pump(); };
        RunSettingsScreen();
    }
    EXPECT_EQ(GetOtherRaceCoverage(), 0u);
    EXPECT_EQ(GetNewspaperMode(), 2u);
    // The right button puts back what the window opened with.
    {
        ScreenClicks<SettingsWindow> clicks;
        clicks.Add(centre(20));
        clicks.Add(Point(200, 330), "", nullptr, 2);
        DialogueRecorder rec;
        rec.onPump = [&] { clicks.Pump(); };
        RunSettingsScreen();
    }
    EXPECT_EQ(GetOtherRaceCoverage(), 0u);
}

// The ending viewer: with no goal only the cancel row; with goals 0 and 2 their two labels,
// and the second item plays ending 2 (the scene of stacked pictures).
TEST_F(OwnerDataScreens, TheEndingViewer)
{
    for (uint32_t k = 0; k < 3; ++k) SetGameGoalAchieved(k, 0);
    {
        DialogueRecorder rec;
        int32_t count = -1;
        rec.onScreen = [&](const std::string&, Shown what) {
            if (ListBox* popup = answering::TopAs<ListBox>(); popup && what == Shown::Popup) count = popup->itemCount;
        };
        EXPECT_EQ(RunEndingViewer(), -1);
        EXPECT_EQ(count, 0);
    }
    SetGameGoalAchieved(0, 1);
    SetGameGoalAchieved(2, 1);
    EXPECT_STREQ(EndingListItemText(0), "国内ＧⅠ全制覇");
    EXPECT_STREQ(EndingListItemText(1), "牧場拡張完了");
    bool sawScene3 = false, framed = false;
    DialogueRecorder rec;
    rec.popups = {1, -1};
    uint32_t sceneSince = 0;
    rec.onPump = [&] {
        DisplayContext* dc = answering::MainContext();
        for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
            if (auto* win = dynamic_cast<Window*>(w); win && (win->id & 0x0FFF) == kScene3FirstImage) {
                if (!sawScene3) sceneSince = hl::Now();
                sawScene3 = true;
            }
        if (sawScene3 && !framed && hl::Now() > sceneSince + 4000) {
            framed = hl::WriteFrontBufferPng(kOwnerDataOut + "ending_2.png");
        }
    };
    EXPECT_EQ(RunEndingViewer(), -1);
    EXPECT_TRUE(sawScene3);
    EXPECT_TRUE(framed);
}

// From the home screen's menus: the system menu's settings (kept with OK) and owner data (its
// menu left), the records menu's endings (the list left). The menus open again at once when a
// screen under them closes, so each popup is answered once it has stood still a moment.
TEST_F(OwnerDataScreens, ReachedFromTheHomeMenus)
{
    SetGameGoalAchieved(2, 1);
    ScreenClicks<SettingsWindow> clicks;
    clicks.Add(OwnerDataCentre(SettingsRegionRect(17)));
    clicks.Add(Point(312, 311), "settings_from_the_system_menu");
    std::deque<int32_t> items = {1, 0, -1, -1, 5, -1, -1};
    int answered = 0, prompts = 0;
    uint32_t notBefore = 0;
    hl::SetPumpHook([&] {
        clicks.Pump();
        if (!hl::ScriptDone() || hl::Now() < notBefore) return;
        hl::Script script;
        if (ListBox* popup = answering::TopAs<ListBox>()) {
            if (items.empty()) return;
            const int32_t row = items.front() + (popup->cancelRow ? 1 : 0);
            items.pop_front();
            ++answered;
            if (answering::ClickPopupRow(script, *popup, row)) hl::Play(script);
            notBefore = hl::Now() + 800;
        } else if (answering::IsClickPrompt()) {
            ++prompts;
            hl::Play(script.MoveTo(400, 560).Wait(30).Press(400, 560).Wait(60).Release(400, 560));
            notBefore = hl::Now() + 500;
        }
    });
    EXPECT_EQ(RunSystemMenu(), 0);
    EXPECT_TRUE(clicks.steps.empty());
    EXPECT_EQ(GetOtherRaceCoverage(), 0u);
    EXPECT_EQ(prompts, 1);  // 8000
    RunRecordsMenu();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(answered, 7);
    EXPECT_TRUE(items.empty());
}
