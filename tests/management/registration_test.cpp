// The registration of a new game, played through its screens on the generated world: what it
// stores into owner 56, farm 41 and the game state, every step with the card made editable, an
// abandoned registration and the next one, the crown-name questions, the forms of address, the
// farm's prices and managers, and the quit question. Pictures of the screens go under
// test-output/management/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/chronology.h"
#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/person_names.h"
#include "database/save_slots.h"
#include "framework/application.h"
#include "management/birthday_calendar.h"
#include "management/face_gallery.h"
#include "management/player_menus.h"
#include "management/registration.h"
#include "management/registration_card.h"
#include "management/registration_choices.h"
#include "management/silks_editor.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/farm_places.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

namespace hl = plat::headless;

namespace {

const std::string kOut = FURLONGA_TEST_OUTPUT_DIR "/management/";

class Registration : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(kOut);
        ASSERT_TRUE(StartSimulationWorld());
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        SetSaveStepHook(nullptr);
        ResetFramework();
    }
};

// Each screen's picture once, a moment after it came on top.
struct Pictures {
    std::string prefix;
    std::vector<std::string> taken;
    std::string pending;
    uint32_t at = 0;

    explicit Pictures(std::string p) : prefix(std::move(p)) {}
    void Look()
    {
        const uint32_t now = hl::Now();
        if (!pending.empty() && now >= at) {
            hl::WriteFrontBufferPng(kOut + prefix + pending + ".png");
            taken.push_back(pending);
            pending.clear();
        }
        const char* name = TopWindow<FaceGallery>()        ? "face_gallery"
                           : TopWindow<BirthdayCalendar>() ? "birthday_calendar"
                           : TopWindow<SilksEditor>()      ? "silks_editor"
                           : TopWindow<SecretaryScreen>()  ? "secretary"
                           : TopWindow<FarmLocationMap>()  ? "farm_location"
                           : TopWindow<FarmLayoutScreen>() ? "farm_layout"
                           : TopWindow<RegistrationCard>() ? "registration_card"
                                                           : nullptr;
        if (!name || !pending.empty() || std::find(taken.begin(), taken.end(), name) != taken.end()) return;
        pending = name;
        at = now + 400;
    }
};

int Register(RegistrationPlayer& player, Pictures* pictures = nullptr)
{
    hl::SetPumpHook([&] {
        if (pictures) pictures->Look();
        player.Look();
    });
    const int result = StartNewGame();
    hl::SetPumpHook(nullptr);
    return result;
}

// Runs a step of the registration in an open dialogue window, answered by the player.
template <typename F>
void RunStep(RegistrationPlayer& player, F step)
{
    player.anyTime = true;
    hl::SetPumpHook([&] { player.Look(); });
    g_MessageWindow.Open(OrganizationToPersonId(0), nullptr, g_MainWindowHandle);
    step();
    g_MessageWindow.Close();
    hl::SetPumpHook(nullptr);
}

std::string Text(MessageId id) { return GetMessageText(id); }

bool CustomFacesClear()
{
    for (uint32_t face = kFirstCustomFace; face <= kLastCustomFace; ++face) {
        const uint8_t* pixels = CustomFacePixels(face);
        if (!pixels || std::any_of(pixels, pixels + kCustomFacePictureBytes, [](uint8_t b) { return b != 0; })) return false;
    }
    return true;
}

}  // namespace

// The fixed player of the tests, registered through every screen: what the game then knows.
TEST_F(Registration, TheFixedPlayerIsRegistered)
{
    RegistrationPlayer player;
    Pictures pictures("fixed_");
    ASSERT_EQ(Register(player, &pictures), 1);
    EXPECT_STREQ(GetOwnerFullName(kPlayerOwner), "競馬一郎");
    EXPECT_STREQ(GetOwnerReading(kPlayerOwner), "ケイバイチロウ");
    EXPECT_EQ(GetOwnerFaceId(kPlayerOwner), kFirstPlayerFace);
    EXPECT_EQ(IsOwnerFemale(kPlayerOwner), 0u);
    EXPECT_EQ(GetOwnerRegion(kPlayerOwner), 0u);
    EXPECT_EQ(CountOwnerCrownNames(kPlayerOwner), 0u);
    EXPECT_EQ(GetBirthdayMonth(), 0u);
    EXPECT_EQ(GetBirthdayDay(), 0u);
    EXPECT_EQ(GetSelectedSpecialPerson(), 0u);
    EXPECT_STREQ(GetPlayerFormOfAddress(), "競馬オーナー");
    EXPECT_FALSE(IsSilksTakenByOtherOwner(kPlayerOwner, GetOwnerSilks(kPlayerOwner)));
    EXPECT_EQ(GetOwnerFarm(kPlayerOwner), kPlayerFarm);
    EXPECT_STREQ(GetFarmNameWithSuffix(kPlayerFarm), "ファーロンガ牧場");
    EXPECT_EQ(GetFarmLocation(kPlayerFarm), 0u);
    EXPECT_EQ(GetFarmScenery(kPlayerFarm), 0u);
    EXPECT_EQ(GetFarmManager(kPlayerFarm), 0u);
    EXPECT_FALSE(IsFarmSlotFree(kPlayerFarm));
    EXPECT_EQ(GetMoney(), 200000u - 150000u);  // a new game's money less the farm
    EXPECT_EQ(IsSpecialPersonFixedFace(), 0);
    EXPECT_EQ(pictures.taken.size(), 7u);
}

// Every step and its repeats: a family name said again, the name of an existing owner kept, two
// crown names with the sex rule (the same text refused at the same place, taken at another), the
// card made editable and its birthday's calendar cancelled, the form of address typed, a farm at
// 浦河 of layout 5 named with ファーム (typed with it too: it is written once) and a reading of more
// than four characters.
TEST_F(Registration, EveryStepWithTheCard)
{
    // An owner of the world whose name the player takes.
    const std::string family = GetOwnerFamilyName(3), given = GetOwnerGivenName(3);
    ASSERT_FALSE(family.empty());
    RegistrationPlayer player;
    player.recordTexts = true;
    player.faceCell = 5;
    player.typed = {"山田", family, given, "テストヨミ", "サクラ", "サクラ", "サクラ", "先生", "テスファーム", "テストファームズ"};
    player.lists = {1, 1, 2, 1, 0, 0, 1, 6, 1};
    player.birthdays = {{1, 28, false}, {0, 0, true}};
    player.cardClicks = {kRegionBirthday, kRegionOk};
    // Face; 山田 no, the owner's family name yes; the same name kept; given name, reading,
    // birthday, sex, home base; the rule; crown 1; crown 2 at crown 1's place, then after it;
    // no to the finished card; OK on the card; no explanation of the colours; decide; the
    // secretary; the form of address; the place; the layout; the farm's name.
    player.answers = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1};
    player.silksClicks = {{kGridBodyPattern, 13}, {kGridColour0, 5}, {kGridColour2, 9}, {kGridColour3, 11}};
    player.secretary = 2;
    player.location = 3;
    player.layout = 5;
    Pictures pictures("every_step_");
    ASSERT_EQ(Register(player, &pictures), 1) << player.All();
    EXPECT_TRUE(player.answers.empty() && player.typed.empty() && player.lists.empty()) << player.All();

    EXPECT_EQ(GetOwnerFaceId(kPlayerOwner), kFirstPlayerFace + 5);
    EXPECT_EQ(GetOwnerFamilyName(kPlayerOwner), family);
    EXPECT_EQ(GetOwnerGivenName(kPlayerOwner), given);
    EXPECT_TRUE(player.Saw(Text(msg::kFamilyNameAgain).c_str())) << player.All();
    EXPECT_TRUE(player.Saw(Text(msg::kSameNameAsk).c_str())) << player.All();
    EXPECT_STREQ(GetOwnerReading(kPlayerOwner), "テストヨミ");
    // The card's calendar was cancelled: the first birthday stays.
    EXPECT_EQ(GetBirthdayMonth(), 1u);
    EXPECT_EQ(GetBirthdayDay(), 28u);
    EXPECT_TRUE(player.Saw(Text(msg::kCardItemChange).c_str())) << player.All();
    EXPECT_EQ(IsOwnerFemale(kPlayerOwner), 1u);
    EXPECT_EQ(GetOwnerRegion(kPlayerOwner), 1u);
    // Two crown names of one text, before and after the horse's name, by the horse's sex.
    EXPECT_TRUE(player.Saw(Text(msg::kCrownSameTwice).c_str())) << player.All();
    EXPECT_EQ(CountOwnerCrownNames(kPlayerOwner), 2u);
    EXPECT_EQ(GetOwnerCrownNameRule(kPlayerOwner), 1u);
    EXPECT_EQ(GetOwnerCrownNamePosition(kPlayerOwner, 0), 1u);
    EXPECT_EQ(GetOwnerCrownNamePosition(kPlayerOwner, 1), 2u);
    EXPECT_STREQ(GetOwnerCrownNameText(kPlayerOwner, 0), "サクラ");
    EXPECT_STREQ(GetOwnerCrownNameText(kPlayerOwner, 1), "サクラ");
    const Silks silks = GetOwnerSilks(kPlayerOwner);
    EXPECT_EQ(silks.pattern0, 13u);
    EXPECT_EQ(silks.colour[0], 5u);
    EXPECT_EQ(silks.colour[2], 9u);
    EXPECT_EQ(silks.colour[3], 11u);
    EXPECT_EQ(GetSelectedSpecialPerson(), 2u);
    EXPECT_STREQ(GetPlayerFormOfAddress(), "先生");
    EXPECT_NE(std::string(GetMessageText(msg::kBalanceComment)).find("先生"), std::string::npos);

    // The farm: its place, manager, price, layout, name, suffix and reading.
    EXPECT_EQ(GetOwnerFarm(kPlayerOwner), kPlayerFarm);
    EXPECT_EQ(GetFarmLocation(kPlayerFarm), 3u);
    EXPECT_EQ(GetFarmManager(kPlayerFarm), PlayerFarmManagerOfLocation(3));
    EXPECT_EQ(GetMoney(), 200000u - 130000u);
    EXPECT_EQ(GetMonthlyBuildingCost(), 130000u);
    EXPECT_EQ(GetFarmScenery(kPlayerFarm), 5u);
    for (uint32_t k = 0; k < kPlaceBasicFacilities; ++k)
        EXPECT_EQ(GetFarmSpotFacility(kPlayerFarm, kFarmPlaceTable[5].defaultSpot[k]), k + 1) << k;
    EXPECT_STREQ(GetFarmName(kPlayerFarm), "テス");
    EXPECT_EQ(GetFarmSuffixKind(kPlayerFarm), 2u);
    EXPECT_STREQ(UnpackPersonReading(GetFarmPackedName(kPlayerFarm)), "テストフ");
    EXPECT_EQ(GetFarmScale(kPlayerFarm), 0u);
    EXPECT_EQ(GetFacilityUnderConstruction(), 1u);
    EXPECT_EQ(GetFacilityWeeksLeft(), 4u);
    // The founding in the chronology, with the place and the name with its short suffix.
    EXPECT_TRUE(IsChronologyMilestoneDone(13));
    bool founded = false;
    for (uint32_t k = 0; k < CountChronologyEntries(); ++k) {
        const std::string entry = GetChronologyEntryText(GetChronologyEntry(k));
        founded = founded || (entry.find("浦河") != std::string::npos && entry.find("テスﾌｧｰﾑ") != std::string::npos);
    }
    EXPECT_TRUE(founded);
}

// Abandoned at the card (no to the finished card, the right button, yes): nothing is founded
// and the title's next new game starts from a clean player, without the last game's pictures.
TEST_F(Registration, AbandonedAtTheCardAndANewGameAfter)
{
    for (uint32_t face = kFirstCustomFace; face <= kLastCustomFace; ++face)
        std::memset(CustomFacePixels(face), 0x5A, kCustomFacePictureBytes);
    RegistrationPlayer quitter;
    quitter.recordTexts = true;
    quitter.abandon = true;
    quitter.lists = {1, 1, 1, 2};  // a woman of Kansai with one crown name placed either way
    quitter.typed = {"鈴木", "花子", "スズキハナコ", "ハナ"};
    ASSERT_EQ(Register(quitter), 0) << quitter.All();
    EXPECT_TRUE(quitter.Saw(Text(msg::kRegistrationAbandonAsk).c_str())) << quitter.All();
    EXPECT_FALSE(HasOwnerFarm(kPlayerOwner));
    EXPECT_EQ(IsSpecialPersonFixedFace(), 0);
    EXPECT_TRUE(CustomFacesClear());
    EXPECT_FALSE(g_MessageWindow.IsShown());

    RegistrationPlayer player;
    ASSERT_EQ(Register(player), 1);
    EXPECT_STREQ(GetOwnerFullName(kPlayerOwner), "競馬一郎");
    EXPECT_EQ(IsOwnerFemale(kPlayerOwner), 0u);
    EXPECT_EQ(GetOwnerRegion(kPlayerOwner), 0u);
    EXPECT_EQ(CountOwnerCrownNames(kPlayerOwner), 0u);
    EXPECT_EQ(GetOwnerCrownName(kPlayerOwner, 0), 0xFFFFu);
    EXPECT_TRUE(CustomFacesClear());
}

// The crown-name step: none after a no to its question (the count is asked again), one, and two
// of the same text, refused at one place and taken at two.
TEST_F(Registration, CrownNames)
{
    struct Case {
        const char* what;
        std::deque<int32_t> lists;
        std::deque<std::string> typed;
        std::deque<int> answers;
        uint32_t count, position0, position1, rule, popups;
        const char* name0;
        const char* name1;
        bool refused;
    };
    const Case cases[] = {
        {"none after a no", {0, 0}, {}, {0, 1}, 0, 0, 0, 0, 2, "", "", false},
        {"one, either place", {1, 2}, {"ハヤテ"}, {1}, 1, 3, 0, 0, 2, "ハヤテ", "", false},
        {"two, the same place refused", {2, 2, 1, 1, 0}, {"アオ", "アオ", "アオ"}, {1, 1, 1, 1}, 2, 2, 1, 2, 5, "アオ",
         "アオ", true},
        {"two different at one place", {2, 0, 0, 0}, {"アオ", "アカ"}, {1, 1, 1}, 2, 1, 1, 0, 4, "アオ", "アカ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegistrationPlayer player;
        player.recordTexts = true;
        player.lists = c.lists;
        player.typed = c.typed;
        player.answers = c.answers;
        RunStep(player, [] { EnterCrownNames(); });
        EXPECT_TRUE(player.lists.empty() && player.typed.empty() && player.answers.empty()) << player.All();
        EXPECT_EQ(player.popups, int(c.popups));
        EXPECT_EQ(CountOwnerCrownNames(kPlayerOwner), c.count);
        EXPECT_EQ(GetOwnerCrownNamePosition(kPlayerOwner, 0), c.position0);
        EXPECT_EQ(GetOwnerCrownNamePosition(kPlayerOwner, 1), c.position1);
        EXPECT_EQ(GetOwnerCrownNameRule(kPlayerOwner), c.rule);
        if (c.count >= 1) {
            EXPECT_STREQ(RegistrationCrownName(0), c.name0);
        }
        if (c.count == 2) {
            EXPECT_STREQ(RegistrationCrownName(1), c.name1);
        }
        EXPECT_EQ(player.Saw(Text(msg::kCrownSameTwice).c_str()), c.refused) << player.All();
    }
}

// The seven forms of address of each sex: the family name with a word of the sex's table, the
// given name with さん, and "その他".
TEST_F(Registration, FormsOfAddressOfBothSexes)
{
    SetOwnerFamilyName(kPlayerOwner, "山田");
    SetOwnerGivenName(kPlayerOwner, "花子");
    const std::vector<std::string> male = {"山田さん", "花子さん", "山田社長", "山田オーナー", "山田の旦那", "山田親分", "その他"};
    const std::vector<std::string> female = {"山田さん", "花子さん", "山田社長", "山田オーナー", "山田の奥様", "山田お嬢さん", "その他"};
    for (uint32_t sex : {0u, 1u}) {
        SetOwnerFemale(kPlayerOwner, sex);
        for (int32_t item = 0; item < kFormOfAddressItems; ++item)
            EXPECT_EQ(FormOfAddressItemText(item), (sex ? female : male)[size_t(item)]) << sex << " " << item;
    }
    // The longest family name with the longest word still fits the form of address.
    SetOwnerFamilyName(kPlayerOwner, "長谷川原");
    EXPECT_EQ(SetPlayerFormOfAddress(FormOfAddressItemText(5)), 1);
    EXPECT_STREQ(GetPlayerFormOfAddress(), "長谷川原お嬢さん");
}

// The farm's price and the manager who comes with it, by place; nothing for other places.
TEST_F(Registration, FarmPricesAndManagersByPlace)
{
    const uint32_t prices[8] = {150000, 140000, 140000, 130000, 130000, 120000, 120000, 0};
    const uint32_t managers[8] = {0, 1, 0, 2, 1, 4, 4, kFarmManagerNone};
    for (uint32_t place = 0; place < 8; ++place) {
        EXPECT_EQ(GetPlayerFarmPrice(place), prices[place]) << place;
        EXPECT_EQ(PlayerFarmManagerOfLocation(place), managers[place]) << place;
    }
}

// The quit question of the secretary, every pair of answers: no stays; yes and no quits without
// the save screen; yes and yes saves and quits; a save that fails stays, and the game with it.
TEST_F(Registration, QuitQuestion)
{
    ASSERT_EQ(StartNewGameAsFixedPlayer(), 1);
    const auto run = [](std::deque<int> answers, std::deque<int32_t> lists) {
        RegistrationPlayer player;
        player.anyTime = true;
        player.recordTexts = true;
        player.answers = std::move(answers);
        player.lists = std::move(lists);
        SetQuitRequested(0);
        hl::SetPumpHook([&] { player.Look(); });
        ConfirmQuit();
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(player.answers.empty() && player.lists.empty()) << player.All();
        EXPECT_FALSE(g_MessageWindow.IsShown());
        return player.All();
    };
    const std::string save = Text(msg::kSaveChooseSlot);
    std::string said = run({0}, {});
    EXPECT_EQ(IsQuitRequested(), 0);
    EXPECT_EQ(said.find(save), std::string::npos);
    said = run({1, 0}, {});
    EXPECT_EQ(IsQuitRequested(), 1);
    EXPECT_EQ(said.find(save), std::string::npos);
    // The save screen: slot 2, into which it saves.
    said = run({1, 1, 1}, {2});
    EXPECT_EQ(IsQuitRequested(), 1);
    EXPECT_NE(said.find(Text(msg::kSaveDone)), std::string::npos);
    EXPECT_EQ(IsSaveSlotValid(2), 1);
    SetSaveStepHook([](SaveStep step, uint32_t) { return step != SaveStep::Create; });
    said = run({1, 1, 1}, {1});
    EXPECT_EQ(IsQuitRequested(), 0);
    EXPECT_NE(said.find(Text(msg::kSaveFailed)), std::string::npos);
}
