// A face picture of the player's own: the BMP decoder over a table of small files, and the
// import as the clerk runs it with the file dialog's scripted answers: the rules, the preview,
// the question about pure black, a damaged file and a picture of the wrong size explained and
// the dialog opened again, a cancel; and from the title's new game, the picture on the card,
// with the program's folder read-only. Pictures go under test-output/management/.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "database/custom_faces.h"
#include "database/owners.h"
#include "management/face_gallery.h"
#include "management/face_picture.h"
#include "management/registration.h"
#include "management/registration_card.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/face_bmp_builder.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/popup_box.h"

namespace fs = std::filesystem;
namespace hl = plat::headless;

namespace {

const std::string kFaceOut = FURLONGA_TEST_OUTPUT_DIR "/management/";

// No pure black anywhere: blue x, green y, red 200.
void NoBlack(int32_t x, int32_t y, uint8_t bgr[3])
{
    bgr[0] = uint8_t(x);
    bgr[1] = uint8_t(y);
    bgr[2] = 200;
}

FaceBmp Plain()
{
    FaceBmp b;
    b.colour = NoBlack;
    return b;
}

uint16_t Expected(int32_t x, int32_t y)
{
    uint8_t bgr[3];
    NoBlack(x, y, bgr);
    return uint16_t((bgr[2] >> 3) << 10 | (bgr[1] >> 3) << 5 | (bgr[0] >> 3));
}

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int result;
};

std::vector<DecodeCase> DecodeCases()
{
    std::vector<DecodeCase> cases;
    const auto with = [&](const char* name, auto change, int result) {
        FaceBmp b = Plain();
        change(b);
        cases.push_back({name, b.Bytes(), result});
    };
    with("good", [](FaceBmp&) {}, kFaceBmpLoaded);
    with("8-bit", [](FaceBmp& b) { b.bitCount = 8; }, kFaceBmp8Bit);
    with("32-bit", [](FaceBmp& b) { b.bitCount = 32; }, kFaceBmpNot24Bit);
    with("top-down", [](FaceBmp& b) { b.height = -240; }, kFaceBmpBadHeight);
    with("239 wide", [](FaceBmp& b) { b.width = 239; }, kFaceBmpBadWidth);
    with("241 high", [](FaceBmp& b) { b.height = 241; }, kFaceBmpBadHeight);
    with("offset 138, larger header", [](FaceBmp& b) { b.infoSize = 124; }, kFaceBmpLoaded);
    with("compressed", [](FaceBmp& b) { b.compression = 1; }, kFaceBmpNot24Bit);
    with("no BMP type", [](FaceBmp& b) { b.type = 0x5858; }, kFaceBmpNot24Bit);
    with("core header size", [](FaceBmp& b) { b.infoSize = 12; }, kFaceBmpNot24Bit);
    std::vector<uint8_t> shortOfPixels = Plain().Bytes();
    shortOfPixels.pop_back();
    cases.push_back({"short of pixels", shortOfPixels, kFaceBmpNot24Bit});
    std::vector<uint8_t> forty = Plain().Bytes();
    forty.resize(40);
    cases.push_back({"40 bytes long", forty, kFaceBmpNot24Bit});
    std::vector<uint8_t> inside = Plain().Bytes();
    inside[10] = 20;  // the pixels would start inside the headers
    inside[11] = 0;
    cases.push_back({"pixels inside the headers", inside, kFaceBmpNot24Bit});
    // A 124-byte header whose pixels are said to start at 54, inside it.
    FaceBmp longer = Plain();
    longer.infoSize = 124;
    std::vector<uint8_t> insideLonger = longer.Bytes();
    insideLonger[10] = 54;
    insideLonger[11] = 0;
    cases.push_back({"pixels inside a longer header", insideLonger, kFaceBmpNot24Bit});
    cases.push_back({"empty", {}, kFaceBmpNot24Bit});
    return cases;
}

// The texts of messages, taken before a run (the engine renders into one buffer).
std::vector<std::string> Texts(std::initializer_list<MessageId> ids)
{
    std::vector<std::string> texts;
    for (MessageId id : ids) texts.push_back(GetMessageText(id));
    return texts;
}

bool SawInOrder(const RegistrationPlayer& player, const std::vector<std::string>& texts)
{
    std::vector<const char*> fragments;
    for (const std::string& t : texts) fragments.push_back(t.c_str());
    return player.SawInOrder(fragments);
}

class FacePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(kFaceOut);
        ASSERT_TRUE(StartSimulationWorld());
        SetOwnerFaceId(kPlayerOwner, kFirstPlayerFace);
        if (uint8_t* slot = CustomFacePixels(kPlayerCustomFace)) std::memset(slot, 0, kCustomFacePictureBytes);
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        ResetFramework();
    }

    // A file of the test in the player's folder "Facecg".
    static std::string Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const fs::path folder = fs::path(plat::PlayerFolder()) / "Facecg";
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (folder / name).string();
    }

    // ImportFacePicture with the player's answers and the dialog's; its result.
    static int Import(RegistrationPlayer& player, const std::string& preview = "")
    {
        player.anyTime = true;
        player.recordTexts = true;
        bool taken = false;
        hl::SetPumpHook([&] {
            // The preview with the first question over it, before the player answers.
            if (!preview.empty() && !taken && answering::OnStack<FacePreviewWindow>(true) && answering::TopAs<MessageBox>() &&
                hl::ScriptDone()) {
                hl::WriteFrontBufferPng(kFaceOut + preview + ".png");
                taken = true;
            }
            player.Look();
        });
        const int result = ImportFacePicture();
        hl::SetPumpHook(nullptr);
        return result;
    }

    static std::vector<uint16_t> StoredFace()
    {
        const uint8_t* slot = CustomFacePixels(kPlayerCustomFace);
        std::vector<uint16_t> pixels(kFacePicturePixels);
        if (slot) std::memcpy(pixels.data(), slot, kCustomFacePictureBytes);
        return pixels;
    }
};

}  // namespace

// Each file gives its result; what loads comes out top row first in the program's pixels.
TEST(FacePictureBmp, EachFileGivesItsResult)
{
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> pixels(kFacePicturePixels, 0xABCD);
        bool black = true;
        EXPECT_EQ(DecodeFacePictureBmp(c.bytes.data(), c.bytes.size(), pixels.data(), &black), c.result);
        if (c.result != kFaceBmpLoaded) {
            EXPECT_EQ(pixels[0], 0xABCD) << "a refused file writes nothing";
            continue;
        }
        EXPECT_FALSE(black);
        for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 5}, {239, 0}, {0, 239}, {120, 200}})
            EXPECT_EQ(pixels[size_t(y) * 240 + size_t(x)], Expected(x, y)) << x << "," << y;
    }
}

// (7, 7, 7) comes out 0 and becomes the darkest grey without a word; pure black stays 0 and is
// reported, and turns into the darkest grey when the player keeps it visible.
TEST(FacePictureBmp, NearBlackAndPureBlack)
{
    for (const uint8_t level : {uint8_t(7), uint8_t(0)}) {
        SCOPED_TRACE(int(level));
        FaceBmp b = Plain();
        b.colour = [level](int32_t x, int32_t y, uint8_t bgr[3]) {
            NoBlack(x, y, bgr);
            if (x == 10 && y == 20) bgr[0] = bgr[1] = bgr[2] = level;
        };
        const std::vector<uint8_t> bytes = b.Bytes();
        std::vector<uint16_t> pixels(kFacePicturePixels);
        bool black = false;
        ASSERT_EQ(DecodeFacePictureBmp(bytes.data(), bytes.size(), pixels.data(), &black), kFaceBmpLoaded);
        EXPECT_EQ(black, level == 0);
        EXPECT_EQ(pixels[20 * 240 + 10], level == 0 ? 0 : kDarkestGrey);
        MakeBlackVisible(pixels.data());
        EXPECT_EQ(pixels[20 * 240 + 10], kDarkestGrey);
        EXPECT_EQ(pixels[0], Expected(0, 0));
    }
}

// The rules asked for and said, the picture chosen in the dialog of "Facecg" (made in the
// player's folder), shown in the preview and taken as face 588.
TEST_F(FacePicture, TheRulesThenAPictureTaken)
{
    const fs::path facecg = fs::path(plat::PlayerFolder()) / "Facecg";
    fs::remove_all(facecg);
    ScriptedFileDialogs dialogs;
    const FaceBmp b = Plain();
    dialogs.Choose({(fs::path(plat::PlayerFolder()) / "face.bmp").string()});
    fs::create_directories(plat::PlayerFolder());
    {
        const std::vector<uint8_t> bytes = b.Bytes();
        std::ofstream(fs::path(plat::PlayerFolder()) / "face.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const std::vector<std::string> expected =
        Texts({msg::kFacePictureIntro, msg::kFacePictureRulesAsk, msg::kFacePictureRuleSize, msg::kFacePictureRuleBits,
               msg::kFacePictureRuleFolder, msg::kFacePictureRuleBlack, msg::kFacePictureConfirmAsk});
    RegistrationPlayer player;
    player.answers = {1, 1};  // the rules; the picture
    ASSERT_EQ(Import(player, "face_picture_preview"), 1);
    EXPECT_EQ(GetOwnerFaceId(kPlayerOwner), kPlayerCustomFace);
    const std::vector<uint16_t> face = StoredFace();
    EXPECT_EQ(face[5 * 240 + 3], Expected(3, 5));
    EXPECT_EQ(face[239 * 240 + 239], Expected(239, 239));
    EXPECT_TRUE(SawInOrder(player, expected)) << player.All();
    EXPECT_TRUE(fs::is_directory(facecg));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const FileDialogRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.title, "ＢＭＰファイルの選択");
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].label, "ＢＭＰﾌｧｲﾙ(*.bmp)");
    EXPECT_EQ(r.filters[0].pattern, "*.bmp");
    EXPECT_EQ(r.filters[1].label, "すべてのﾌｧｲﾙ(*.*)");
    EXPECT_EQ(r.filters[1].pattern, "*.*");
    EXPECT_EQ(r.folder, "Facecg");
    EXPECT_EQ(r.defaultExtension, "bmp");
    EXPECT_EQ(r.mode, FileDialogMode::Open);
    EXPECT_TRUE(fs::exists(kFaceOut + "face_picture_preview.png"));
}

// Pure black asks whether to keep it visible: yes turns it into the darkest grey, no leaves it
// transparent. Without the rules.
TEST_F(FacePicture, PureBlackAsks)
{
    FaceBmp b = Plain();
    b.colour = [](int32_t x, int32_t y, uint8_t bgr[3]) {
        NoBlack(x, y, bgr);
        if (y < 8) bgr[0] = bgr[1] = bgr[2] = 0;
    };
    const std::string path = Put("black.bmp", b.Bytes());
    const std::vector<std::string> texts = Texts({msg::kFacePictureBlackAsk, msg::kFacePictureRuleSize});
    for (const int keep : {1, 0}) {
        SCOPED_TRACE(keep);
        ScriptedFileDialogs dialogs;
        dialogs.Choose({path});
        RegistrationPlayer player;
        player.answers = {0, keep, 1};  // no rules; keep the black; take it
        ASSERT_EQ(Import(player, keep ? "face_picture_black" : ""), 1);
        EXPECT_TRUE(player.Saw(texts[0].c_str()));
        EXPECT_FALSE(player.Saw(texts[1].c_str()));
        const std::vector<uint16_t> face = StoredFace();
        EXPECT_EQ(face[3 * 240 + 3], keep ? kDarkestGrey : 0);
        EXPECT_EQ(face[100 * 240 + 3], Expected(3, 100));
    }
}

// A damaged file and one of the wrong size are explained and the dialog opens again; a picture
// not taken is followed by the rule on black and the dialog; a cancel says 7009 and nothing is
// taken. A picture without black asks nothing about it.
TEST_F(FacePicture, BadFilesAndACancelLoseNothing)
{
    FaceBmp wide = Plain();
    wide.width = 239;
    std::vector<uint8_t> damaged = Plain().Bytes();
    damaged.resize(damaged.size() / 2);
    ScriptedFileDialogs dialogs;
    dialogs.Choose({Put("damaged.bmp", damaged)});
    dialogs.Choose({Put("wide.bmp", wide.Bytes())});
    dialogs.Choose({(fs::path(plat::PlayerFolder()) / "Facecg" / "missing.bmp").string()});
    dialogs.Choose({Put("good.bmp", Plain().Bytes())});
    dialogs.Cancel();
    const std::vector<std::string> expected =
        Texts({msg::kFacePictureUnreadable, msg::kFacePictureWrongSize, msg::kFacePictureUnreadable,
               msg::kFacePictureConfirmAsk, msg::kFacePictureRuleBlack, msg::kFaceChoose, msg::kFacePictureBlackAsk});
    RegistrationPlayer player;
    player.answers = {0, 0};  // no rules; not this picture
    EXPECT_EQ(Import(player), 0);
    EXPECT_EQ(dialogs.requests.size(), 5u);
    EXPECT_TRUE(SawInOrder(player, {expected.begin(), expected.end() - 1})) << player.All();
    EXPECT_FALSE(player.Saw(expected.back().c_str()));
    EXPECT_EQ(GetOwnerFaceId(kPlayerOwner), kFirstPlayerFace);
    const std::vector<uint16_t> face = StoredFace();
    EXPECT_TRUE(std::all_of(face.begin(), face.end(), [](uint16_t p) { return p == 0; }));
}

// From the title's new game, with the program's folder read-only: the gallery's own picture,
// the dialog's first answer a cancel (the gallery comes again), then a picture that ends on the
// card as face 588; "Facecg" is made in the player's folder and nothing in the program's.
TEST_F(FacePicture, FromTheNewGameOntoTheCard)
{
    const fs::path program = plat::ProgramDirectory();
    const fs::path facecg = fs::path(plat::PlayerFolder()) / "Facecg";
    fs::remove_all(facecg);
    const auto listing = [&] {
        std::map<std::string, fs::file_time_type> names;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(program))
            names[e.path().string()] = fs::symlink_status(e.path()).type() == fs::file_type::symlink
                                           ? fs::file_time_type()
                                           : fs::last_write_time(e.path());
        return names;
    };
    const auto before = listing();
    ASSERT_EQ(chmod(program.c_str(), 0555), 0);

    const std::string picture = (fs::path(FURLONGA_TEST_OUTPUT_DIR) / "management" / "new_game_face.bmp").string();
    {
        const std::vector<uint8_t> bytes = Plain().Bytes();
        std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ScriptedFileDialogs dialogs;
    dialogs.Cancel();
    dialogs.Choose({picture});
    RegistrationPlayer player;
    player.ownPicture = true;
    player.recordTexts = true;
    bool cardTaken = false;
    uint32_t cardAt = 0;
    hl::SetPumpHook([&] {
        if (!cardTaken && answering::OnStack<RegistrationCard>(true) && GetOwnerFaceId(kPlayerOwner) == kPlayerCustomFace) {
            if (!cardAt) cardAt = hl::Now();
            if (hl::Now() - cardAt > 800) {
                hl::WriteFrontBufferPng(kFaceOut + "face_picture_card.png");
                cardTaken = true;
            }
        }
        player.Look();
    });
    const int result = StartNewGame();
    hl::SetPumpHook(nullptr);
    chmod(program.c_str(), 0755);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(GetOwnerFaceId(kPlayerOwner), kPlayerCustomFace);
    EXPECT_EQ(StoredFace()[5 * 240 + 3], Expected(3, 5));
    EXPECT_EQ(dialogs.requests.size(), 2u);
    EXPECT_TRUE(cardTaken);
    EXPECT_TRUE(fs::is_directory(facecg));
    EXPECT_EQ(listing(), before) << "the program's folder was written";
}
