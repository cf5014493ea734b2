// Versus files, the clipboard text, the entrant pages' rules and race replays, on the built
// world: files written whole and read back by their size and code only; replays built and parsed
// field by field, every changed byte refused, hostile images refused without a change anywhere,
// and the replayed race the same as the live one with its jockeys given back what they had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/jockeys.h"
#include "database/race_horses.h"
#include "framework/random.h"
#include "platform/platform.h"
#include "race/race_descriptor.h"
#include "race/weight_rules.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "race_hall/custom_race.h"
#include "race_hall/entrant_pages.h"
#include "race_hall/replays.h"
#include "race_hall/versus_files.h"
#include "support/dialogue_recorder.h"
#include "ui/field_text.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "race_hall_fixture.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, an empty entrant list and a reset race choice, with helpers to
// read and write raw files and to run a live race. The base class builds up before these steps and
// tears down after them.
class VersusAndReplays : public HallWorldTest {
protected:
    void SetUp() override
    {
        HallWorldTest::SetUp();
        // A folder of this process's own, so two runs at once cannot overwrite each other's files.
        dir = FreshTestFolder("race_hall_files");
        EmptyHallCourseCache();
        ResetCustomRaceChoice(choice);
        ClearHallEntrantList(g_HallEntrants);
        ResetPlaceholderJockey();
    }
    void TearDown() override
    {
        // The error_code form of remove_all reports failure without throwing, so a file that
        // cannot be deleted does not stop the base class from tearing down.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        HallWorldTest::TearDown();
    }
    // Binary mode keeps CR LF as two bytes, which the size and offset checks rely on. A file that
    // cannot be opened reads as an empty string.
    std::string Bytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const fs::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A live race of n world horses, the replay image of it, and the hash of its run.
    uint64_t LiveRace(uint32_t n, uint8_t* image)
    {
        // Horses whose names a code can carry (a horse yet unnamed cannot be sent).
        for (uint32_t h = 10; g_HallEntrants.count < n; h += 37) {
            // The loop ends on the entrant count, not on h, so a horse whose code does not unpack
            // is passed over and the next one tried is 37 further on. It relies on the list being
            // empty at the start.
            char code[kVersusCodeBufferSize];
            GetHorseVersusCode(h, code);
            RunnerCard back;
            if (UnpackVersusCode(&back, code)) { EXPECT_EQ(AddHallEntrantFromHorse(g_HallEntrants, h), 1); }
        }
        // Four different runners get a jockey, a mark or a weight of their own, so the replay has
        // more than defaults to carry. The records reach index 3, so n must be at least 4.
        g_HallEntrants.records[1].jockeyId = 5;
        g_HallEntrants.records[2].jockeyId = 250;
        g_HallEntrants.records[3].flags |= kHallEntrantMarked;
        g_HallEntrants.records[0].carriedWeight = 60;
        SetupCustomRace(choice, g_HallEntrants);
        // The image is built after the set-up and before the run, so it holds the race as it stood
        // at the start. The hash can only be taken once the run is over.
        BuildReplayData(image);
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        return HashRace();
    }
    fs::path dir;
    CustomRaceChoice choice;
};

TEST_F(VersusAndReplays, VersusFileIsWrittenWholeOverALongerFileAndReadBySizeAndCode)
{
    const fs::path p = dir / "horse.VS";
    Put(p, std::string(500, 'x'));
    // The path already holds 500 bytes. A writer that only overwrote the front would leave the old
    // tail behind and fail the size check below.
    ASSERT_EQ(WriteVersusFile(3, p.string()), 1);
    const std::string bytes = Bytes(p);
    ASSERT_EQ(bytes.size(), kVersusFileSize);
    // The layout is fixed: 3 bytes open the comment, its text fills bytes 3 to 42, 5 bytes close
    // it at 43, the 80-byte code starts at 48, and CR LF at 128 makes 130 in all.
    EXPECT_EQ(bytes.substr(0, 3), "/* ");
    EXPECT_EQ(bytes.substr(43, 5), " */\r\n");
    EXPECT_EQ(bytes.substr(128), "\r\n");
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(fs::exists(dir / "horse.VS.tmp"));
    char code[kVersusCodeBufferSize];
    GetHorseVersusCode(3, code);
    EXPECT_EQ(bytes.substr(48, 80), std::string(code));

    // The comment line is 48 bytes for every horse of the world's list.
    for (uint32_t h : {0u, 3u, 40u, 120u, 250u, 333u, 4600u}) {
        char file[kVersusFileSize];
        ASSERT_TRUE(FormatVersusFile(h, file)) << h;
        EXPECT_EQ(std::string(file + 43, 5), " */\r\n") << h;
    }

    DialogueRecorder r;
    // The result is both the expected return value and the expected entrant count, since the list
    // is emptied before each read. Size 129 drops the final LF and 131 adds one; only 130 is
    // accepted, whatever the comment says.
    struct Case {
        size_t size;
        bool comment;  // the comment edited
        int result;
    } const cases[] = {{129, false, 0}, {130, false, 1}, {131, false, 0}, {130, true, 1}};
    for (const Case& c : cases) {
        std::string b = bytes;
        b.resize(c.size, '\n');
        // Ten bytes are replaced by ten, so the size stays 130 and only the comment text differs.
        if (c.comment) b.replace(3, 10, "my friend!");
        Put(dir / "read.VS", b);
        ClearHallEntrantList(g_HallEntrants);
        r.transcript.clear();
        EXPECT_EQ(ReadVersusFile((dir / "read.VS").string(), 1), c.result) << c.size;
        EXPECT_EQ(g_HallEntrants.count, uint32_t(c.result)) << c.size;
        if (!c.result) { EXPECT_TRUE(r.Saw("１３０バイト")) << r.All(); }
    }
    // Messages name the file, not its folder.
    EXPECT_EQ(ShownFileName((dir / "read.VS").string()), "read.VS");
    EXPECT_EQ(ShownFileName("read.VS"), "read.VS");
    std::string bad = bytes;
    // Byte 60 is 12 bytes into the code, the first half of its seventh two-byte symbol. The size
    // is still right, so it is the code that gets the file refused.
    bad[60] = 'A';
    Put(dir / "bad.VS", bad);
    EXPECT_EQ(ReadVersusFile((dir / "bad.VS").string(), 1), 0);
    EXPECT_EQ(ReadVersusFile((dir / "missing.VS").string(), 1), 0);
}

// Twenty files chosen with fifteen entrants: three are added and the other seventeen reported.
TEST_F(VersusAndReplays, ManyFilesFillTheFieldAndTheRestAreCounted)
{
    std::vector<std::string> paths;
    // Horses whose code does not unpack get no file, so h may run further than 20 steps of 11
    // before twenty paths are ready.
    for (uint32_t h = 10; paths.size() < 20; h += 11) {
        char code[kVersusCodeBufferSize];
        GetHorseVersusCode(h, code);
        RunnerCard back;
        if (!UnpackVersusCode(&back, code)) continue;
        paths.push_back((dir / ("h" + std::to_string(h) + ".VS")).string());
        ASSERT_EQ(WriteVersusFile(h, paths.back()), 1);
    }
    // Both series start at horse 10, so if its code reads, it is an entrant as well as one of the
    // chosen files. The counts expected below make no allowance for that.
    for (uint32_t i = 0; i < 15; ++i) ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 10 + 37 * i), 1);
    ScriptedFileDialogs dialogs;
    dialogs.Choose(paths);
    DialogueRecorder r;
    LoadVersusFiles();
    EXPECT_EQ(g_HallEntrants.count, kHallEntrantCapacity);
    EXPECT_EQ(r.Messages(), std::vector<uint32_t>{msg::kHallEntrantsLeftOut});
    // The capacity is 18, so 15 entrants leave room for 3 of the 20 files, and the number given to
    // the message is 20 - 3 = 17.
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 17u);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].mode, FileDialogMode::OpenMany);
    EXPECT_EQ(dialogs.requests[0].folder, "VS");
    // A full list opens no dialog.
    LoadVersusFiles();
    // The request count is still the one from the first call, which shows the second call returned
    // before asking for files.
    EXPECT_EQ(dialogs.requests.size(), 1u);
}

TEST_F(VersusAndReplays, ClipboardTextGroupsTheSymbolsAndSkipsWhatNoSymbolIs)
{
    char code[kVersusCodeBufferSize];
    GetHorseVersusCode(3, code);
    const std::string text = BuildVersusClipboardText("ハヤテ ４牡", code);
    const std::string head = "  /* ハヤテ ４牡 */\r\n\r\n  ";
    ASSERT_EQ(text.substr(0, head.size()), head);
    // Two lines of four groups of five symbols: 2 + 4 x (10 + 2) and CR LF, twice.
    std::string body = text.substr(head.size() - 2);
    // The body keeps the last two blanks of the head, because they indent the first group. That
    // gives two lines of 50 bytes and two trailing blanks, 102 in all.
    ASSERT_EQ(body.size(), 2 * (4 * 12 + 2) + 2);
    for (int line = 0; line < 2; ++line)
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(body.substr(size_t(line * 50 + g * 12), 2), "  ");
            EXPECT_EQ(body.substr(size_t(line * 50 + g * 12 + 2), 10), std::string(code + line * 40 + g * 10, 10));
        }
    EXPECT_EQ(body.substr(48, 2), "\r\n");
    EXPECT_EQ(body.substr(98, 4), "\r\n  ");
    // Single bytes and double-byte characters that no symbol can be are left out.
    std::string mixed = std::string("A") + std::string(code, 10) + "漢" + std::string(code + 10, 70);
    // The single byte in front shifts the whole code to odd offsets, so the builder must step one
    // byte over it and two over the double-byte character to stay in step with the symbols.
    EXPECT_EQ(BuildVersusClipboardText("ハヤテ ４牡", mixed.c_str()), text);
    // And the text handed over reads back through the clipboard.
    ASSERT_EQ(CopyVersusCodeToClipboard("ハヤテ ４牡", code), 1);
    std::string back;
    ASSERT_TRUE(plat::GetClipboardTextSjis(back));
    EXPECT_EQ(back, text);
    // Pasted into the code dialog, the comment line and the blanks go and the code is left.
    char pasted[kVersusCodeBufferSize + 2] = {};
    // The limit passed is 80 bytes, the length of a full code, and the return value is the number
    // of bytes kept.
    EXPECT_EQ(FilterPastedText(back.c_str(), back.size(), pasted, int32_t(kVersusCodeBytes)), int32_t(kVersusCodeBytes));
    EXPECT_STREQ(pasted, code);
}

// The text of a full code, byte for byte: the code is the test tables' code of the sample horse
// (fixed apart from the world's tables), the title as the code window makes it.
TEST_F(VersusAndReplays, ClipboardTextOfAFullCodeIsItsGolden)
{
    const char* const code = "ナデソキゾビョーチザピドフロドヒョグァェザケゼラククケィゥケソズメホシージスズー";
    const char* const title = "ハヤテミライ ４牡";
    const std::string golden =
        "  /* ハヤテミライ ４牡 */\r\n"
        "\r\n"
        "  ナデソキゾ  ビョーチザ  ピドフロド  ヒョグァェ\r\n"
        "  ザケゼラク  クケィゥケ  ソズメホシ  ージスズー\r\n"
        "  ";
    // Forty characters must make 80 bytes, so this also fails if the literals are compiled in an
    // encoding that does not use two bytes for each of them.
    ASSERT_EQ(std::strlen(code), kVersusCodeBytes);
    // The title is 17 bytes: six characters of two bytes, one blank, then two more of two bytes.
    // The sum is 29 for the head, 100 for the two code lines and 2 for the closing blanks, 131 in
    // all.
    ASSERT_EQ(golden.size(), 2u + 3 + 17 + 3 + 4 + 2 * (2 + 4 * 10 + 3 * 2 + 2) + 2) << "the golden's own layout";
    // The tables must be switched before unpacking, because the fixed code belongs to the test
    // tables and not to those of the built world.
    UseVersusCodeTables(HallTestTables());
    RunnerCard card;
    ASSERT_EQ(UnpackVersusCode(&card, code), 1) << "a code that reads";
    EXPECT_STREQ(card.HorseName, "ハヤテミライ");
    EXPECT_EQ(BuildVersusClipboardText(title, code), golden);
    ASSERT_EQ(CopyVersusCodeToClipboard(title, code), 1);
    std::string back;
    ASSERT_TRUE(plat::GetClipboardTextSjis(back));
    EXPECT_EQ(back, golden);
    char pasted[kVersusCodeBufferSize + 2] = {};
    // The title shares the symbol ラ with the code, so keeping every character that can be a symbol
    // would let part of the title in. The comment has to be dropped as a whole.
    EXPECT_EQ(FilterPastedText(golden.c_str(), golden.size(), pasted, int32_t(kVersusCodeBytes)), int32_t(kVersusCodeBytes));
    EXPECT_STREQ(pasted, code);
}

TEST_F(VersusAndReplays, ReplayRoundTripsEveryFieldAndPlaysTheSameRace)
{
    uint8_t image[kReplayFileSize];
    const uint64_t live = LiveRace(7, image);
    const HallEntrantList entered = g_HallEntrants;
    // This has to be a copy. Parsing writes RaceDescriptor::conditions, so a reference would end
    // up comparing the parsed values with themselves.
    const RaceConditions raced = RaceDescriptor::conditions;
    uint8_t second[kReplayFileSize];
    BuildReplayData(second);
    // The comparison yields 0 or 1, so this checks only that some byte differs. Both images must
    // still parse to the same race in the loop below.
    EXPECT_GT(std::memcmp(image, second, kReplayFileSize) != 0, 0) << "two saves differ";

    // Extra draws between parsing and the race change nothing.
    for (uint32_t i = 0; i < entered.count; ++i) {
        char code[kVersusCodeBufferSize];
        // The image carries runners as versus codes, so each card is first checked to survive
        // packing and unpacking. A failure here names the horse before any parsing is involved.
        PackVersusCode(entered.records[i].card, code);
        RunnerCard back;
        EXPECT_EQ(UnpackVersusCode(&back, code), 1) << i << " " << entered.records[i].card.HorseName;
    }
    for (uint8_t* img : {image, second}) {
        // Parsing gets a copy, which leaves the built image as it was. The same copy then goes on
        // to PrepareReplayRace, so the order is parse, prepare, run, restore.
        uint8_t copy[kReplayFileSize];
        std::memcpy(copy, img, kReplayFileSize);
        HallEntrantList list;
        ASSERT_EQ(ParseReplayData(copy, list), 1);
        ASSERT_EQ(list.count, entered.count);
        for (uint32_t i = 0; i < list.count; ++i) {
            EXPECT_EQ(CardDifference(list.records[i].card, entered.records[i].card), "") << i;
            EXPECT_EQ(list.records[i].assignedGate, entered.records[i].assignedGate);
            EXPECT_EQ(list.records[i].jockeyId, entered.records[i].jockeyId);
            EXPECT_EQ(list.records[i].carriedWeight, entered.records[i].carriedWeight);
            // Only the marked bit is compared; the other flag bits are not part of this check.
            EXPECT_EQ(list.records[i].flags & kHallEntrantMarked, entered.records[i].flags & kHallEntrantMarked);
        }
        const RaceConditions& c = RaceDescriptor::conditions;
        EXPECT_EQ(c.Seed, raced.Seed);
        EXPECT_EQ(c.Track, raced.Track);
        EXPECT_EQ(c.TrackSurface, raced.TrackSurface);
        EXPECT_EQ(c.DistanceIndex, raced.DistanceIndex);
        EXPECT_EQ(c.Weather, raced.Weather);
        EXPECT_EQ(c.Going, raced.Going);
        EXPECT_STREQ(c.Name, raced.Name);
        // These draws move the shared generator on, so the hash below can match only if the
        // replayed race does not depend on where earlier draws left it.
        for (int i = 0; i < 23; ++i) RandomNext();
        CapturedJockey before[kHallEntrantCapacity];
        PrepareReplayRace(copy, list, before);
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        EXPECT_EQ(HashRace(), live);
        // Restoring inside the loop gives the second image the same starting jockeys as the first.
        RestoreReplayJockeys(before);
    }
}

TEST_F(VersusAndReplays, EveryChangedByteAndHostileImagesAreRefusedWithNothingChanged)
{
    uint8_t image[kReplayFileSize];
    LiveRace(5, image);
    uint8_t plain[kReplayFileSize];
    ASSERT_EQ(CheckReplayData(image, plain), 1);
    // Of this range only bytes 33 to 45 are checked. The slots run from 28 to 45, one for each of
    // 18 runners; five runners fill 28 to 32 and the other 13 must be zero.
    for (uint32_t i = kReplayNameOffset + 4; i < kReplayCodeOffset; ++i)
        if (i >= 28 + 5 && i < 46) { EXPECT_EQ(plain[i], 0) << "slot past the count " << i; }
    for (uint32_t pos = 0; pos < kReplayFileSize; ++pos) {
        if (pos == kReplayKeyOffset) continue;
        uint8_t changed[kReplayFileSize];
        std::memcpy(changed, image, kReplayFileSize);
        // XOR with a value other than zero always changes the byte, so no position is tested with
        // its old content by chance.
        changed[pos] ^= 0x5A;
        // The refused checks are handed the same output buffer, so plain is filled again from the
        // good image before it is used below.
        EXPECT_EQ(CheckReplayData(changed, plain), 0) << pos;
    }

    // Hostile bodies with a correct sum: re-keyed and re-summed.
    ASSERT_EQ(CheckReplayData(image, plain), 1);
    // Adds up the body bytes and stores the sum low byte first, so 500 (0x1F4) becomes F4 01 00
    // 00. The result is copied out with its key byte cleared. Any change to the body must come
    // before this call, or the sum no longer fits.
    auto seal = [](uint8_t* p, uint8_t* out) {
        uint32_t sum = 0;
        for (uint32_t i = 0; i < kReplayBodySize; ++i) sum += p[i];
        for (int i = 0; i < 4; ++i) p[kReplaySumOffset + i] = uint8_t(sum >> (8 * i));
        std::memcpy(out, p, kReplayFileSize);
        out[kReplayKeyOffset] = 0;
    };
    // Each entry breaks one rule of a five-runner image, mostly by the smallest step. Fields run
    // from 5 to 18 and weights from 48 to 79, so 4, 19, 47 and 80 lie just outside. Gates count
    // from 0, so 5 is past the field. Jockey 400 is stored low byte first: 0x90 + 256.
    struct Hostile {
        const char* name;
        void (*change)(uint8_t*);
    } const hostile[] = {
        {"four runners", [](uint8_t* p) { p[0] = 4; }},
        {"nineteen runners", [](uint8_t* p) { p[0] = 19; }},
        {"a gate twice", [](uint8_t* p) { p[kReplayGateOffset + 1] = p[kReplayGateOffset]; }},
        {"a gate past the field", [](uint8_t* p) { p[kReplayGateOffset] = 5; }},
        {"jockey 400", [](uint8_t* p) { p[kReplayJockeyOffset] = 0x90, p[kReplayJockeyOffset + 1] = 1; }},
        {"weight 47", [](uint8_t* p) { p[kReplayWeightOffset] = 47; }},
        {"weight 80", [](uint8_t* p) { p[kReplayWeightOffset + 2] = 80; }},
        {"a bad code", [](uint8_t* p) { p[kReplayCodeOffset + 80] = 'A'; }},
        {"a distance the course lacks", [](uint8_t* p) { p[kReplayDistanceOffset] = 0, p[kReplayCourseOffset] = 4; }},
    };
    const uint16_t jockey5 = 5;
    const uint32_t ability = GetJockeyAbility(jockey5, 0);
    const RaceConditions raced = RaceDescriptor::conditions;
    HallEntrantList list;
    // One known entrant is in the list beforehand, so a refused parse that emptied or refilled it
    // would show in the count.
    ASSERT_EQ(AddHallEntrantFromHorse(list, 3), 1);
    for (const Hostile& h : hostile) {
        uint8_t body[kReplayFileSize], sealed[kReplayFileSize];
        std::memcpy(body, plain, kReplayFileSize);
        h.change(body);
        seal(body, sealed);
        // This image is wrong only if course 4 lacks distance 0 for the value in byte 17. Where
        // the world's course has it, a refusal cannot be expected and the case is skipped.
        if (std::string(h.name) == "a distance the course lacks" && IsHallCourseDistanceAvailable(4, body[17], 0))
            continue;
        EXPECT_EQ(ParseReplayData(sealed, list), 0) << h.name;
        EXPECT_EQ(list.count, 1u) << h.name;
        EXPECT_EQ(RaceDescriptor::conditions.Seed, raced.Seed) << h.name;
        EXPECT_EQ(GetJockeyAbility(jockey5, 0), ability) << h.name;
    }

    // A 15-byte name without its NUL comes back whole; a lone lead byte at its end goes.
    uint8_t body[kReplayFileSize], sealed[kReplayFileSize];
    std::memcpy(body, plain, kReplayFileSize);
    // Fifteen letters are copied without a terminator, so the string comparison below holds only
    // if parsing ends the name itself.
    std::memcpy(body + kReplayNameOffset, "ABCDEFGHIJKLMNO", 15);
    seal(body, sealed);
    ASSERT_EQ(ParseReplayData(sealed, list), 1);
    EXPECT_STREQ(RaceDescriptor::conditions.Name, "ABCDEFGHIJKLMNO");
    // 0x83 is the first half of a two-byte Shift-JIS character. With no second byte after it, the
    // name must come back with its 14 letters only.
    std::memcpy(body + kReplayNameOffset, "ABCDEFGHIJKLMN\x83", 15);
    seal(body, sealed);
    ASSERT_EQ(ParseReplayData(sealed, list), 1);
    EXPECT_STREQ(RaceDescriptor::conditions.Name, "ABCDEFGHIJKLMN");
    // The accepted parses replaced the single entrant with the five of the image instead of adding
    // to it.
    EXPECT_EQ(list.count, 5u);
}

TEST_F(VersusAndReplays, JockeysRidingTwiceAndThePlaceholderGetBackWhatTheyHad)
{
    const uint32_t detailed = 7, shortOne = 251;
    // Neither 150 nor 200 is the 199 that preparing a replay leaves in skill 0, so a restore that
    // kept only a rounded form of the skills would be caught.
    SetJockeySkillValue(detailed, 0, 150);
    SetJockeySkillValue(detailed, 1, 200);
    SetJockeyAbility(detailed, 2, 123);
    CapturedJockey was[2];
    CaptureJockey(was[0], detailed);
    CaptureJockey(was[1], shortOne);
    HallEntrantList list;
    for (uint32_t i = 0; i < 5; ++i) {
        ASSERT_EQ(AddHallEntrantFromHorse(list, 10 + 37 * i), 1);
        list.records[i].assignedGate = uint8_t(i);
    }
    // Runners 0 and 1 share a jockey, so two blocks are applied to the same record and its former
    // state must outlast both.
    list.records[0].jockeyId = uint16_t(detailed);
    list.records[1].jockeyId = uint16_t(detailed);
    list.records[2].jockeyId = uint16_t(shortOne);
    uint8_t image[kReplayFileSize] = {};
    // The last three bytes of a block are abilities from 0 on: the 60 in the third block is read
    // back below as ability 1 of its jockey.
    const uint8_t blocks[3][5] = {{0xFF, 0x0F, 200, 200, 200}, {0x00, 0x00, 10, 10, 10}, {0x01, 0x00, 50, 60, 70}};
    for (int i = 0; i < 3; ++i) std::memcpy(image + kReplayBlockOffset + 5 * i, blocks[i], 5);
    CapturedJockey before[kHallEntrantCapacity];
    PrepareReplayRace(image, list, before);
    EXPECT_EQ(GetJockeyAbility(detailed, 0), 10u) << "the second block rides last";
    EXPECT_EQ(GetJockeySkillValue(detailed, 0), 199u);
    EXPECT_EQ(GetJockeyAbility(shortOne, 1), 60u);
    // The image is zero past the third block, so an ability taken from one of the remaining
    // runners' blocks would be 0 and not 200.
    EXPECT_EQ(GetJockeyAbility(kPlaceholderJockey, 0), 200u) << "the placeholder is not set from a block";
    // The shared jockey is the hard case. If runner 1's capture held the 200 written by runner 0's
    // block and were given back last, the record would keep that value instead of its own.
    RestoreReplayJockeys(before);
    CapturedJockey now[2];
    CaptureJockey(now[0], detailed);
    CaptureJockey(now[1], shortOne);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(std::memcmp(now[k].skills, was[k].skills, sizeof now[k].skills), 0) << k;
        EXPECT_EQ(std::memcmp(now[k].abilities, was[k].abilities, sizeof now[k].abilities), 0) << k;
    }
    EXPECT_EQ(GetJockeySkillValue(detailed, 0), 150u) << "the exact value, not 199";
}

// ---- The entrant pages' rules ----

TEST_F(VersusAndReplays, GatesWeightsAndTheJockeyList)
{
    HallEntrantList list;
    for (uint32_t i = 0; i < 5; ++i) ASSERT_EQ(AddHallEntrantFromHorse(list, 10 + 37 * i), 1);
    list.records[1].requestedGate = 4;
    list.records[2].requestedGate = 3;
    // Runners 1 and 2 hold gates 4 and 3, so runner 0 moves round the ring 0, 1, 2, 18 and back to
    // 0. Up from 2 lands on 18 and down from 18 on 2, because 5 to 17 are passed over in this
    // field of five.
    struct Case {
        uint8_t gate;
        int up;
        uint32_t expected;
    } const cases[] = {
        {0, 0, 18}, {18, 0, 2}, {4, 0, 2}, {2, 0, 1}, {18, 1, 0}, {0, 1, 1}, {2, 1, 18}, {17, 1, 18}, {1, 1, 2},
    };
    for (const Case& c : cases) {
        list.records[0].requestedGate = c.gate;
        EXPECT_EQ(c.up ? CycleGateUp(list, 0) : CycleGateDown(list, 0), c.expected)
            << "gate " << int(c.gate) << (c.up ? " up" : " down");
    }
    // Weights wrap round within 48 to 79; the second argument is 1 for a step up and 0 for a step
    // down.
    EXPECT_EQ(StepWeight(48, 0), 79u);
    EXPECT_EQ(StepWeight(79, 1), 48u);
    EXPECT_EQ(StepWeight(55, 1), 56u);
    EXPECT_EQ(StepWeight(55, 0), 54u);
    list.records[0].carriedWeight = 70;
    list.records[0].jockeyId = 5;
    ResetEntrantDetails(list);
    EXPECT_EQ(list.records[0].requestedGate, kHallGateDrawn);
    EXPECT_EQ(list.records[0].jockeyId, kPlaceholderJockey);
    // The standard weight depends on the age and sex of the card, so it is looked up for this
    // horse and not compared with a constant.
    EXPECT_EQ(list.records[0].carriedWeight, GetStandardWeight(list.records[0].card.Age, list.records[0].card.Sex));

    std::vector<uint16_t> jockeys = JockeyChoices();
    ASSERT_GT(jockeys.size(), 10u);
    EXPECT_EQ(jockeys[0], kPlaceholderJockey);
    SortJockeyChoices(jockeys, 1);
    EXPECT_EQ(jockeys[0], kPlaceholderJockey);
    SortJockeyChoices(jockeys, 2);
    EXPECT_EQ(jockeys[0], kPlaceholderJockey);
    // The placeholder keeps the first place whatever its mark, so the falling order is checked
    // from the pair at 1 and 2 onward.
    for (size_t i = 2; i < jockeys.size(); ++i)
        EXPECT_GE(GetJockeyAbilityMark(jockeys[i - 1], 0), GetJockeyAbilityMark(jockeys[i], 0));
}

TEST_F(VersusAndReplays, CandidatesSortAndTheFillKeepsToItsFilters)
{
    std::vector<uint16_t> ids;
    for (uint32_t h = 0; h < 2900; ++h)
        if (IsHallCandidate(h)) ids.push_back(uint16_t(h));
    ASSERT_GT(ids.size(), 20u);
    EXPECT_FALSE(IsHallCandidate(3000)) << "foreign";
    for (uint16_t h : ids) EXPECT_GE(GetRaceHorseAge(h), 4u);
    for (uint32_t key = 0; key < 4; ++key) {
        std::vector<uint16_t> sorted = ids;
        std::vector<uint8_t> ticks(sorted.size());
        // A single tick is set and the ids are distinct, so after each sort exactly the place
        // holding that id may be ticked. This shows that the ticks move along with the ids.
        ticks[0] = 1;
        const uint16_t ticked = sorted[0];
        SortCandidateIds(sorted, ticks, key);
        for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(ticks[i] != 0, sorted[i] == ticked);
        // Key 0 is left out of the order check; for it only the ticks are tested.
        for (size_t i = 1; key && i < sorted.size(); ++i) {
            // The ids were gathered in rising order, so their places in that list serve as the
            // former order when two keys are equal.
            const uint32_t a = CandidateKey(sorted[i - 1], key), b = CandidateKey(sorted[i], key);
            EXPECT_GE(a, b);
            // Ties keep their former order.
            if (a == b) { EXPECT_LT(std::find(ids.begin(), ids.end(), sorted[i - 1]), std::find(ids.begin(), ids.end(), sorted[i])); }
        }
    }
    FillFilter fillies;
    fillies.sex = 1;
    for (uint16_t h : FillChoices(ids, fillies)) EXPECT_EQ(GetRaceHorseSex(h), 1u);
    FillFilter any;
    bool gelding = false;
    for (uint16_t h : FillChoices(ids, any)) {
        gelding = gelding || GetRaceHorseSex(h) == 2;
        EXPECT_FALSE(IsPlayerHorse(h));
    }
    (void)gelding;
    // The fill skips a name already entered; the add button does not.
    HallEntrantList list;
    const std::vector<uint16_t> choices = FillChoices(ids, any);
    // Two choices are used up by name below and the last line subtracts 2 from an unsigned size,
    // so there must be more than two.
    ASSERT_GT(choices.size(), 2u);
    ASSERT_EQ(AddHallEntrantFromHorse(list, choices[0]), 1);
    // The first choice is already entered, so only the second one is added and counted.
    EXPECT_EQ(AddFillChoices(list, {choices[0], choices[1]}), 1u);
    EXPECT_EQ(list.count, 2u);
    // Two of the 18 places are taken, leaving room for 16. With 30 choices 16 are added; with 10,
    // the 8 not yet entered.
    EXPECT_EQ(AddFillChoices(list, choices), std::min<uint32_t>(16u, uint32_t(choices.size()) - 2));
}

}  // namespace
