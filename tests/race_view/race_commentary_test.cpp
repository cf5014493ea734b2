// The race commentary: the phrase tool's refusals and its file read back through the game's
// expansion; the typewriter window on the virtual clock (line breaks, wrapping, scrolling, clears,
// speakers, the busy window, the speaker's mouth); the escapes; the choice of phrases on a scripted
// scene (start calls, pace time, profile, straight call, closing steps, the finish group, the
// winner rules, flag 44); and whole races of the world on the headless machine, each with its log
// of what was said under test-output/race/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "cp932.h"
#include "database/game_state.h"
#include "database/big_races.h"
#include "database/jockeys.h"
#include "database/race_history.h"
#include "database/race_calendar.h"
#include "database/race_results.h"
#include "database/top_grey_horses.h"
#include "support/race_fixtures.h"
#include "database/race_codes.h"
#include "framework/random.h"
#include "framework/software_surface.h"
#include "phrase_compiler.h"
#include "platform/headless/headless.h"
#include "platform/png_writer.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_view/race_commentary.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_screen.h"
#include "race_view_fixture.h"
#include "ui/message_engine.h"

namespace hl = plat::headless;

namespace {

const std::string kPhraseSource = std::string(FURLONGA_RACE_DATA) + "/../../commentary/phrases.txt";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Shift-JIS text as UTF-8, the typewriter's control bytes as <xx>.
std::string Utf8(const std::string& sjis)
{
    std::string out;
    for (size_t i = 0; i < sjis.size(); ++i) {
        const uint8_t b = uint8_t(sjis[i]);
        if (b >= 0xA0 && b <= 0xA4) {
            const char* names[] = {"<p3>", "<p15>", "<clr>", "<", ">"};
            out += names[b - 0xA0];
        } else if (((b >= 0x81 && b <= 0x9F) || b >= 0xE0) && i + 1 < sjis.size()) {
            const auto c = msgc::FromCp932(uint16_t(b << 8 | uint8_t(sjis[++i])));
            out += c ? msgc::EncodeUtf8(*c) : "?";
        } else {
            out += b == '\n' ? std::string("/") : std::string(1, char(b));
        }
    }
    return out;
}

// UTF-8 text in this file, whose narrow literals are Shift-JIS.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A source with one phrase's line replaced (or removed when text is empty).
std::string WithPhrase(const std::string& source, uint32_t id, const std::string& text)
{
    std::istringstream in(source);
    std::string line, out;
    const std::string head = std::to_string(id) + ":";
    bool found = false;
    while (std::getline(in, line)) {
        if (line.rfind(head, 0) == 0) {
            found = true;
            if (!text.empty()) out += head + " " + text + "\n";
            continue;
        }
        out += line + "\n";
    }
    if (!found && !text.empty()) out += head + " " + text + "\n";
    return out;
}

std::string BuildError(const std::string& source)
{
    try {
        phrases::BuildPhraseEntry(phrases::ParsePhrases(source, "phrases.txt"));
    } catch (const phrases::PhraseError& e) {
        return e.what();
    }
    return "";
}

uint64_t Fnv(const std::string& s)
{
    uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ uint8_t(c)) * 1099511628211ull;
    return h;
}

}  // namespace

// ---- The phrase tool ------------------------------------------------------------------------

TEST(PhraseTool, RefusesEachFaultNamingThePhrase)
{
    const std::string source = ReadFile(kPhraseSource);
    ASSERT_FALSE(source.empty());
    ASSERT_EQ(BuildError(source), "");
    std::string longest;
    for (int i = 0; i < 140; ++i) longest += U8(u8"あ");
    // Every phrase long: the entry outgrows the 16-bit offsets.
    std::string huge;
    for (uint32_t id = 0; id < phrases::kPhraseIds; ++id) {
        const uint32_t args = phrases::AllowedArguments(id);
        if (args == 0xFFFFFFFFu) continue;
        huge += std::to_string(id) + ": " + (args & phrases::kArgFormat ? longest.substr(0, 300) + "%s" : longest) + "\n";
    }
    const struct {
        std::string source;
        const char* expected;
    } cases[] = {
        {WithPhrase(source, 28, ""), "phrase 28: said by the commentary but has no text"},
        {WithPhrase(source, 39, U8(u8"{A}、好スタート")), "phrase 39 (line"},
        {WithPhrase(source, 43, U8(u8"{A}が先頭")), "{A} is not set"},
        {WithPhrase(source, 215, U8(u8"{A}は{place}番手")), "{place} is not set"},
        {WithPhrase(source, 157, U8(u8"通過は{time1}")), "{time1} is not set"},
        {WithPhrase(source, 66, U8(u8"{A}、{len1}のリード")), "{len1} is not set"},
        {WithPhrase(source, 334, U8(u8"{guest}です")), "{guest} is not set"},
        {WithPhrase(source, 25, U8(u8"{race}{race}{race}{race}{race}{race}{race}")), "may expand to"},
        {WithPhrase(source, 28, U8(u8"ｽﾀｰﾄ")), "half-width katakana"},
        {WithPhrase(source, 28, U8(u8"スタート\tしました")), "a control character"},
        {WithPhrase(source, 28, U8(u8"100%の仕上がり")), "'%'"},
        {WithPhrase(source, 127, U8(u8"{A}、%sと%s")), "'%'"},
        {WithPhrase(source, 127, U8(u8"{A}、三冠へ")), "%s is missing"},
        {WithPhrase(source, 56, U8(u8"使われない")), "phrase 56: the commentary never says it"},
        {WithPhrase(source, 28, U8(u8"{nope}")), "unknown escape {nope}"},
        {huge, "entry 0"},
    };
    for (const auto& c : cases) EXPECT_NE(BuildError(c.source).find(c.expected), std::string::npos) << c.expected << ": " << BuildError(c.source);
}

TEST(PhraseTool, TheSameSourceGivesTheSameBytesWithUnusedIdsSharingOneEmptyText)
{
    const std::string source = ReadFile(kPhraseSource);
    const std::vector<uint8_t> a = phrases::BuildPhraseFile(source, "a"), b = phrases::BuildPhraseFile(source, "b");
    EXPECT_EQ(a, b);
    const std::vector<uint8_t> entry = phrases::BuildPhraseEntry(phrases::ParsePhrases(source, "a"));
    auto offset = [&](uint32_t id) { return entry[2 + 2 * id] | entry[3 + 2 * id] << 8; };
    EXPECT_EQ(entry[0] | entry[1] << 8, 378);
    EXPECT_EQ(offset(2), offset(3));
    EXPECT_EQ(offset(56), offset(2));
    EXPECT_EQ(entry[offset(2)], 5);
    EXPECT_NE(offset(28), offset(2));
}

// ---- The window -----------------------------------------------------------------------------

class CommentaryTest : public RaceViewTest {
protected:
    void Prepare(uint32_t n, uint16_t code = kRaceCodeNone)
    {
        ASSERT_GE(SetUpRace(code == kRaceCodeNone ? PickRace() : code, 1, n), n);
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceGraphics();
        SetRacePhase(kPhaseStart);
    }
    void TearDown() override
    {
        ReleaseRaceGraphics(1);
        RaceViewTest::TearDown();
    }
    static RaceCommentary& C() { return *g_RaceScene.Commentary; }
    static CommentaryWindow& W() { return C().Window; }
    // An entry of these texts (ids 0..) in the phrase buffer.
    static void UsePhrases(const std::vector<std::string>& texts)
    {
        std::vector<uint8_t> entry(2 + 2 * texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            entry[2 + 2 * i] = uint8_t(entry.size() & 0xFF);
            entry[3 + 2 * i] = uint8_t(entry.size() >> 8);
            entry.insert(entry.end(), texts[i].begin(), texts[i].end());
            for (int k = 0; k < 3; ++k) entry.push_back(5);
        }
        std::memcpy(g_RaceGraphics.Phrases, entry.data(), entry.size());
        W().PhraseBytes = uint32_t(entry.size());
    }
    static int Ticks(int n)
    {
        for (int i = 0; i < n; ++i) W().Tick();
        return n;
    }
    static void TypeAll()
    {
        for (int i = 0; i < 2000 && (!W().IsIdle() || W().DelayTicks || W().ClearPending || W().Scrolling); ++i) W().Tick();
    }
    // Whether any pixel of a line of the window is drawn.
    static bool LineInked(int line)
    {
        Surface& p = W().Page;
        for (int y = line * 20; y < line * 20 + 20; ++y)
            for (int x = 0; x < p.width; ++x)
                if (*reinterpret_cast<const uint16_t*>(p.PixelAddress(x, y))) return true;
        return false;
    }
};

TEST_F(CommentaryTest, TheTypewriterBreaksWrapsScrollsAndClearsOnTheVirtualClock)
{
    Prepare(8);
    CommentaryWindow& w = W();
    EXPECT_EQ(w.Columns, 36);
    EXPECT_EQ(w.Lines, 6);
    // A line feed at the start of a line is swallowed, also the one that starts a phrase.
    ASSERT_TRUE(w.SayText(0, "AB\n", 1, 0));
    TypeAll();
    EXPECT_EQ(w.Line, 1);
    EXPECT_EQ(w.Column, 0);
    ASSERT_TRUE(w.SayText(0, "\nX", 0, 0));
    TypeAll();
    EXPECT_EQ(w.Line, 1);
    EXPECT_EQ(w.Column, 1);

    // The 36th cell takes a half-width character but not a double-byte one.
    const struct {
        std::string text;
        int line, column;
    } wraps[] = {
        {std::string(35, 'a') + "b", 0, 36},
        {std::string(35, 'a') + "あ", 1, 2},
        {std::string(36, 'a') + "b", 1, 1},
    };
    for (const auto& c : wraps) {
        ASSERT_TRUE(w.SayText(0, c.text.c_str(), 1, 0));
        TypeAll();
        EXPECT_EQ(w.Line, c.line) << c.text;
        EXPECT_EQ(w.Column, c.column) << c.text;
    }

    // The first character of a seventh line scrolls by one line in five frames, then is typed.
    ASSERT_TRUE(w.SayText(0, "a\nb\nc\nd\ne\nf\ng", 1, 0));
    Ticks(1 + 11);  // the clear, then a..f with their breaks
    EXPECT_EQ(w.Line, 5);
    EXPECT_FALSE(w.Scrolling);
    Ticks(1);  // the break after f starts the scroll
    EXPECT_TRUE(w.Scrolling);
    Ticks(4);
    EXPECT_TRUE(w.Scrolling);
    EXPECT_EQ(w.ScrollStep, 4);
    Ticks(1);
    EXPECT_FALSE(w.Scrolling);
    EXPECT_TRUE(LineInked(4));  // f moved up one line
    EXPECT_FALSE(LineInked(5));
    Ticks(2);  // the break again (swallowed), then g
    EXPECT_EQ(w.Line, 5);
    EXPECT_EQ(w.Column, 1);
    EXPECT_TRUE(LineInked(5));

    // Clear first with a delay of 15: the old text stays 15 frames, is cleared on the 16th and
    // the typing starts on the 17th.
    ASSERT_TRUE(w.SayText(0, "Z", 1, 15));
    Ticks(15);
    EXPECT_TRUE(LineInked(5));
    Ticks(1);
    EXPECT_FALSE(LineInked(5));
    EXPECT_EQ(w.Column, 0);
    Ticks(1);
    EXPECT_EQ(w.Column, 1);
    EXPECT_TRUE(LineInked(0));

    // The other speaker clears the window even without clear first.
    ASSERT_TRUE(w.SayText(1, "Q", 0, 0));
    EXPECT_TRUE(w.ClearPending);
    Ticks(1);
    EXPECT_EQ(w.CurrentSpeaker, 1u);
    EXPECT_FALSE(LineInked(0));
    TypeAll();

    // A busy window refuses: the second phrase is not shown.
    ASSERT_TRUE(w.SayText(0, "first", 1, 0));
    EXPECT_FALSE(w.SayText(0, "second", 1, 0));
    EXPECT_STREQ(w.Text, "first");
    // A cut ends the phrase at once in white.
    Ticks(3);
    w.Cut();
    EXPECT_TRUE(w.IsIdle());
    EXPECT_EQ(w.Colour, kCommentaryWhite);
}

TEST_F(CommentaryTest, PausesAndNameColoursAreTypedAsControls)
{
    Prepare(8);
    CommentaryWindow& w = W();
    const char text[] = {'a', char(0xA0), 'b', char(0xA1), char(0xA3), 'c', char(0xA4), 'd', 0};
    ASSERT_TRUE(w.SayText(0, text, 1, 0));
    Ticks(2);  // clear, a
    Ticks(1);  // the pause of 3
    EXPECT_EQ(w.DelayTicks, 3);
    Ticks(3);
    Ticks(1);  // b
    EXPECT_EQ(w.Column, 2);
    Ticks(1);
    EXPECT_EQ(w.DelayTicks, 15);
    Ticks(15 + 1);
    EXPECT_EQ(w.Colour, kCommentaryNameColour);
    Ticks(2);
    EXPECT_EQ(w.Colour, kCommentaryWhite);
    Ticks(1);
    EXPECT_EQ(w.Column, 4);
    EXPECT_TRUE(w.IsIdle());
}

TEST_F(CommentaryTest, TheMouthMovesAtTheSpeakersPlaceOnlyWhileTyping)
{
    Prepare(8);
    RaceGraphicsBuffers& b = g_RaceGraphics;
    ASSERT_GE(b.ScenerySize, SceneryLayout::kEnd);
    // Faces of 0x0001, mouths of 0x7C00.
    for (uint32_t block : {SceneryLayout::kAnnouncer, SceneryLayout::kCommentator}) {
        uint16_t* p = reinterpret_cast<uint16_t*>(b.Scenery + block);
        for (uint32_t i = 0; i < kSpeakerBytes / 2; ++i) p[i] = i < kMouthsOffset / 2 ? 0x0001 : 0x7C00;
    }
    Surface canvas;
    canvas.InitOnScreen(0, 0, 800, 600);
    auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint16_t*>(canvas.PixelAddress(x, y)); };
    CommentaryWindow& w = W();
    const struct {
        uint32_t speaker;
        int mouthX;
    } cases[] = {{0, 126}, {1, 94}};
    for (const auto& c : cases) {
        ASSERT_TRUE(w.SayText(c.speaker, "abcdef\xA0g", 1, 0));
        canvas.FillRect(0, 0, 800, 600, 0);
        uint32_t seed = RandomGetSeed();
        w.DrawSpeaker(canvas);
        EXPECT_EQ(RandomGetSeed(), seed) << "no mouth while a clear is pending";
        w.Tick();  // the speaker and the clear
        seed = RandomGetSeed();
        w.DrawSpeaker(canvas);
        EXPECT_NE(RandomGetSeed(), seed);
        EXPECT_EQ(pixel(c.mouthX + 1, 499), 0x7C00) << c.speaker;
        EXPECT_EQ(pixel(c.mouthX - 1, 499), 0x0001) << c.speaker;
        Ticks(7);  // a..f, the pause byte
        seed = RandomGetSeed();
        w.DrawSpeaker(canvas);
        EXPECT_EQ(RandomGetSeed(), seed) << "no mouth during a pause";
        TypeAll();
        seed = RandomGetSeed();
        w.DrawSpeaker(canvas);
        EXPECT_EQ(RandomGetSeed(), seed) << "no mouth after the last character";
    }
}

TEST_F(CommentaryTest, EscapesInsertTheirValues)
{
    Prepare(12);
    RaceCommentary& c = C();
    CommentaryWindow& w = W();
    auto esc = [](uint8_t code) { return std::string{char(2), char(code)}; };
    UsePhrases({esc(9), esc(8), esc(12), esc(3), esc(13), esc(10), esc(28), esc(7), esc(16) + esc(14) + esc(15), "a" + esc(99) + "b",
                std::string(1, char(0x82)) + esc(9)});
    const std::string name = RunnerField::Card(2).HorseName;
    const struct {
        uint32_t id;
        std::function<void()> set;
        std::string expected;
    } cases[] = {
        {0, [&] { c.TimeArg2 = 5990; }, "9"},
        {0, [&] { c.TimeArg2 = 6000; }, "0秒"},
        {0, [&] { c.TimeArg2 = 6130; }, "3"},
        {1, [&] { c.TimeArg1 = 5990; }, "59秒9"},
        {1, [&] { c.TimeArg1 = 6000; }, "1分0秒0"},
        {1, [&] { c.TimeArg1 = 14725; }, "2分27秒2"},
        {2, [&] { c.PlaceArg = 6; }, "７"},
        {2, [&] { c.PlaceArg = 11; }, "12"},
        {3, [&] { c.RunnerA = 2; }, "\xA3" + name + "\xA4"},
        {4, [&] { c.CountArg = 100; }, "100"},
        {5, [&] { c.LengthsArg1 = 3; }, "３馬身"},
        {6, [&] { c.RunnerA = 2; }, "３番"},
        {7, [] {}, "12"},
        {8, [] {}, "\xA2\xA0\xA1"},
        {9, [] {}, "ab"},  // an unknown code inserts nothing
    };
    for (const auto& k : cases) {
        k.set();
        EXPECT_EQ(std::string(w.ExpandPhrase(k.id)), k.expected) << k.id;
    }
    // An offset past the entry and a phrase without its end expand as empty.
    EXPECT_STREQ(w.ExpandPhrase(200), "");
    w.PhraseBytes -= 3;
    EXPECT_STREQ(w.ExpandPhrase(10), "");
}

// A phrase's line longer than the window's 36 cells is broken at a word's edge before it is
// typed: the typewriter's own wrap once left 「を」 alone on a line above the phrase's break, and
// the last character or two of a long name alone on the last line.
TEST(CommentaryLines, ALongLineBreaksAtAWordsEdgeLeavingNoFragment)
{
    auto u8 = [](const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); };
    const struct {
        std::string text;
        std::string lines;  // as Utf8 shows them: / a line feed, <> a name
    } cases[] = {
        // The wrap would leave 「プを」: broken after the particle that ends the name's word.
        {"\xA3ロードオブザリング\xA4は前走ジャパンカップを\nいちばん人気で快勝。",
         u8(u8"<ロードオブザリング>は/前走ジャパンカップを/いちばん人気で快勝。")},
        // No word's edge, and the wrap would leave 「テ。」: two more characters go with them.
        {"アイウエオカキクケコサシスセソタチツテ。", u8(u8"アイウエオカキクケコサシスセソタ/チツテ。")},
        // No word's edge, and the wrap leaves enough: left to the typewriter.
        {"アイウエオカキクケコサシスセソタチツテトナニヌネノ", u8(u8"アイウエオカキクケコサシスセソタチツテトナニヌネノ")},
        // Never inside a name nor before a particle; an edge early in the line is passed by.
        {"おおきく\xA3ロードオブザリング\xA4が先頭に立ったか", u8(u8"おおきく<ロードオブザリング>が先頭に/立ったか")},
        // After a mark that ends a phrase rather than at the last word's edge, which would leave
        // 「上だ、」 alone.
        {"\xA3ペルディアビダッソ\xA4、後ろの勢いが上だ、\nかわされそうだ！",
         u8(u8"<ペルディアビダッソ>、/後ろの勢いが上だ、/かわされそうだ！")},
        // Lines that fit, and a clear that starts the line again, are left alone.
        {"\xA3ロードオブザリング\xA4は前走\nジャパンカップを快勝。", u8(u8"<ロードオブザリング>は前走/ジャパンカップを快勝。")},
        {"\xA3ロードオブザリング\xA4は前走\xA2ジャパンカップを快勝。", u8(u8"<ロードオブザリング>は前走<clr>ジャパンカップを快勝。")},
    };
    for (const auto& c : cases) {
        char text[kPhraseTextBytes + 1] = {};
        std::memcpy(text, c.text.data(), c.text.size());
        FitCommentaryLines(text, sizeof text, 36);
        EXPECT_EQ(Utf8(text), c.lines);
    }
    // Without room for one more byte the typewriter wraps it as it is.
    std::string full = cases[0].text;
    std::vector<char> tight(full.begin(), full.end());
    tight.push_back(0);
    FitCommentaryLines(tight.data(), tight.size(), 36);
    EXPECT_EQ(std::string(tight.data()), full);
}

TEST_F(CommentaryTest, APhraseSaidIsFittedToTheWindowsLines)
{
    Prepare(8);
    CommentaryWindow& w = W();
    UsePhrases({"\xA3ロードオブザリング\xA4は前走ジャパンカップを\nいちばん人気で快勝。"});
    ASSERT_TRUE(w.SayPhrase(0, 0, 1, 0));
    EXPECT_EQ(Utf8(w.Text), std::string(reinterpret_cast<const char*>(
                                u8"<ロードオブザリング>は/前走ジャパンカップを/いちばん人気で快勝。")));
    TypeAll();
    EXPECT_EQ(w.Line, 2);
}

TEST_F(CommentaryTest, ALongExpansionIsCutAtACharacterWithItsNameColourClosed)
{
    Prepare(8);
    RaceCommentary& c = C();
    CommentaryWindow& w = W();
    std::string text;
    for (int i = 0; i < 40; ++i) text += std::string{char(2), char(3)} + "あ";
    UsePhrases({text});
    c.RunnerA = 0;
    const std::string out = w.ExpandPhrase(0);
    EXPECT_LE(out.size(), 300u);
    EXPECT_EQ(uint8_t(out.back()), kCtrlNameOff);
    // Whole characters only.
    for (size_t i = 0; i < out.size(); ++i)
        if (IsSjisLeadByte(uint8_t(out[i]))) {
            ASSERT_LT(++i, out.size());
        }
    // A text said is cut the same way.
    std::string said;
    for (int i = 0; i < 200; ++i) said += "あ";
    ASSERT_TRUE(w.SayText(0, said.c_str(), 1, 0));
    EXPECT_EQ(w.Length, 300u);
}

TEST_F(CommentaryTest, TheBuiltFileExpandsToItsSourceWithTheValues)
{
    Prepare(12);
    RaceCommentary& c = C();
    CommentaryWindow& w = W();
    c.RunnerA = 1, c.RunnerB = 2, c.RunnerC = 3, c.TimeArg1 = 5970, c.TimeArg2 = 5980, c.LengthsArg1 = 2, c.LengthsArg2 = 3;
    c.PlaceArg = 4, c.CountArg = 6, c.RaceArg = RaceDescriptor::conditions.RaceIndex;
    const std::map<uint8_t, std::string> values = {
        {3, std::string("\xA3") + RunnerField::Card(1).HorseName + "\xA4"},
        {4, std::string("\xA3") + RunnerField::Card(2).HorseName + "\xA4"},
        {6, std::string("\xA3") + RunnerField::Card(3).HorseName + "\xA4"},
        {8, "59\x95\x62" "7"},  // 59秒7
        {9, "8"},
        {14, "\xA0"},
        {15, "\xA1"},
        {16, "\xA2"},
    };
    const std::vector<phrases::Phrase> list = phrases::ParsePhrases(ReadFile(kPhraseSource), "phrases.txt");
    ASSERT_GT(list.size(), 300u);
    for (const phrases::Phrase& p : list) {
        std::string expected;
        bool checked = true;
        for (size_t i = 0; i < p.sjis.size(); ++i) {
            const uint8_t b = uint8_t(p.sjis[i]);
            if (IsSjisLeadByte(b)) {
                expected += p.sjis.substr(i++, 2);
            } else if (b == 2) {
                const auto it = values.find(uint8_t(p.sjis[++i]));
                if (it == values.end()) checked = false;
                else expected += it->second;
            } else {
                expected += char(b);
            }
        }
        if (checked) {
            EXPECT_EQ(Utf8(w.ExpandPhrase(p.id)), Utf8(expected)) << p.id;
        }
    }
}

// Phrase 55 opens every look at the leaders, which mostly finds the same leader again (61, 62):
// it foretells no change. The announcer takes no side: phrase 228 names the focus runner narrowly
// in front, the favourite as often as the player's.
TEST_F(CommentaryTest, TheLeaderSurveyForetellsNothingAndTheAnnouncerCheersNoOne)
{
    Prepare(12);
    C().RunnerA = 1;
    EXPECT_EQ(std::string(W().ExpandPhrase(55)).find("入れ替わ"), std::string::npos) << Utf8(W().ExpandPhrase(55));
    EXPECT_EQ(std::string(W().ExpandPhrase(228)).find("頑張れ"), std::string::npos) << Utf8(W().ExpandPhrase(228));
}

// A phrase says no more than the situations that choose it know.
TEST_F(CommentaryTest, PhrasesClaimNoMoreThanTheirSituationsKnow)
{
    Prepare(12);
    C().RunnerA = 1, C().RunnerB = 2, C().CountArg = 2;
    const struct {
        uint32_t id;
        const char* situation;
        const char* claim;
    } rows[] = {
        {57, "the focus runner leads, its previous race run further back", "前走と同じく"},
        {188, "the leader 400 m out, wherever it ran before", "逃げ"},
        {245, "the leader 120 m out, wherever it ran before", "逃げ"},
        {262, "the winner came from behind at least 7 lanes wider than the leader, not the widest", "大外"},
        {265, "the winner came from behind in line with the leader", "馬群を割"},
        {266, "the winner near the front late, the second within a length", "逃げ切"},
        {267, "the winner near the front late, by one to two lengths", "逃げ切"},
        {270, "the winner near the front late, by four to five lengths", "逃げ切"},
        {271, "the winner near the front late, by five lengths or more", "逃げ切"},
        {290, "a foreign winner by a neck to two and a half lengths", "接戦"},
        {309, "the focus runner by a neck to two and a half lengths", "接戦"},
        {312, "the focus runner beaten, wherever it finished", "わずかに"},
        {329, "the focus runner sixth or worse, whatever it showed", "見せ場"},
    };
    for (const auto& row : rows) {
        const std::string text = W().ExpandPhrase(row.id);
        EXPECT_EQ(text.find(row.claim), std::string::npos) << row.id << " (" << row.situation << "): " << Utf8(text);
    }
}

// ---- The choice of phrases ------------------------------------------------------------------

class CommentarySelection : public CommentaryTest {
protected:
    // The phrases said over up to `frames` periodic checks, each cut at once.
    static std::vector<uint32_t> Drain(int frames = 60, uint32_t event = kEventPeriodic)
    {
        std::vector<uint32_t> said;
        for (int i = 0; i < frames; ++i) {
            const uint32_t before = C().SaidCount;
            C().OnRaceEvent(event);
            if (C().SaidCount != before) said.push_back(C().LastPhrase);
            W().Cut();
            W().DelayTicks = 0;
        }
        return said;
    }
    static bool Has(const std::vector<uint32_t>& v, uint32_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }
    // Runner i at place i.
    static void OrderByIndex()
    {
        RaceScene& s = g_RaceScene;
        for (uint32_t i = 0; i < kMaxRunners; ++i) s.RunOrder[i] = s.RunRank[i] = uint8_t(i);
        for (uint32_t i = 0; i < RunnerField::data.RunnerCount; ++i) s.Runners[i].DisplayDistance = s.Clock - 20 * int32_t(i);
    }
    static void Running(int32_t clock)
    {
        RaceScene& s = g_RaceScene;
        s.Phase = kPhaseRunning;
        s.Clock = clock;
        OrderByIndex();
    }
};

TEST_F(CommentarySelection, NothingIsChosenWhileAPhraseIsTyping)
{
    Prepare(10);
    Running(200);
    ASSERT_TRUE(W().SayText(0, "busy", 1, 0));
    const uint32_t before = C().SaidCount;
    for (int i = 0; i < 5; ++i) C().OnRaceEvent(kEventPeriodic);
    EXPECT_EQ(C().SaidCount, before);
    // The trigger still holds on the first idle frame.
    W().Cut();
    C().OnRaceEvent(kEventPeriodic);
    EXPECT_EQ(C().SaidCount, before + 1);
}

TEST_F(CommentarySelection, StartCallsByTheCountsOfGoodAndBadStarters)
{
    const struct {
        uint32_t goods, bads, firstFrom, secondPhrase;
    } cases[] = {
        {0, 0, 39, 42}, {1, 0, 29, 33}, {1, 1, 29, 34}, {2, 0, 29, 32}, {0, 1, 34, 38}, {0, 2, 34, 37},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.goods) + " good, " + std::to_string(k.bads) + " bad");
        Prepare(10);
        RaceEngine& e = g_RaceScene.Engine;
        e.RaceEvents = 0;
        for (uint16_t& ev : e.RunnerEvents) ev = 0;
        for (uint32_t i = 0; i < k.goods; ++i) e.RunnerEvents[i] |= kEventGoodStart, e.RaceEvents |= kRaceGoodStart;
        for (uint32_t i = 0; i < k.bads; ++i) e.RunnerEvents[5 + i] |= kEventSlowStart, e.RaceEvents |= kRaceSlowStart;
        Running(150);
        const std::vector<uint32_t> said = Drain(4);
        ASSERT_EQ(said.size(), 2u);
        EXPECT_GE(said[0], k.firstFrom);
        EXPECT_LE(said[0], k.firstFrom + 2);
        EXPECT_EQ(said[1], k.secondPhrase);
        // Two good starters: the second call names the other one.
        if (k.secondPhrase == 32) {
            EXPECT_LT(C().RunnerA, 2u);
        }
        ReleaseRaceGraphics(1);
    }
}

TEST_F(CommentarySelection, ThePaceTimeBySplitAndDistance)
{
    const struct {
        uint16_t distance;
        int32_t before, at;
        uint32_t phrase;
    } cases[] = {{1400, 9000, 9000, 0}, {1800, 5990, 6000, 155}, {2400, 7990, 8000, 156}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.distance);
        Prepare(10);
        RaceDescriptor::conditions.Distance = k.distance;
        g_RaceScene.Engine.RaceLength = 10 * k.distance;
        g_RaceScene.Engine.CheckpointTime = 5970;
        Running(k.before);
        std::vector<uint32_t> said = Drain(3);
        EXPECT_FALSE(Has(said, 155) || Has(said, 156));
        Running(k.at);
        said.clear();
        for (int i = 0; i < 3 && !Has(said, 155) && !Has(said, 156); ++i) {
            const std::vector<uint32_t> more = Drain(1);
            said.insert(said.end(), more.begin(), more.end());
        }
        if (k.phrase) {
            ASSERT_TRUE(Has(said, k.phrase));
            EXPECT_NE(std::string(W().Text).find("59秒7から8"), std::string::npos) << Utf8(W().Text);
        } else {
            EXPECT_FALSE(Has(said, 155) || Has(said, 156));
        }
        ReleaseRaceGraphics(1);
    }
}

TEST_F(CommentarySelection, TheProfileNamesTheFocusRunnersPlace)
{
    const uint32_t n = 14;
    const struct {
        uint32_t place, phrase, placeArg;
    } cases[] = {{0, 117, 0}, {13, 118, 13}, {3, 119, 3}, {11, 120, 2}, {6, 121, 6}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.place);
        Prepare(n);
        RaceDescriptor::conditions.Distance = 2400;
        g_RaceScene.Engine.RaceLength = 24000;
        g_RaceScene.Engine.PaceClass = 4;
        Running(8000);
        RaceScene& s = g_RaceScene;
        const uint32_t f = C().GetFocusRunner();
        ASSERT_LT(f, n);
        // The focus runner swapped into the place.
        const uint32_t other = s.RunOrder[k.place];
        std::swap(s.RunOrder[k.place], s.RunOrder[s.RunRank[f]]);
        std::swap(s.RunRank[f], s.RunRank[other]);
        std::vector<uint32_t> said;
        for (int i = 0; i < 6 && !Has(said, k.phrase); ++i) {
            const std::vector<uint32_t> more = Drain(1);
            said.insert(said.end(), more.begin(), more.end());
        }
        ASSERT_TRUE(Has(said, 156));
        ASSERT_TRUE(Has(said, 363 + MinUInt(C().CommentatorIndex, 3))) << "the even pace";
        ASSERT_TRUE(Has(said, k.phrase));
        EXPECT_EQ(C().PlaceArg, k.placeArg);
        EXPECT_EQ(C().RunnerA, f);
        ReleaseRaceGraphics(1);
    }
}

TEST_F(CommentarySelection, TheStraightCallByCourse)
{
    const struct {
        bool bend;
        uint16_t straight;
        int32_t threshold;
        uint32_t phrase;
    } cases[] = {{true, 250, 2800, 172}, {true, 350, 3200, 173}, {true, 450, 4000, 171}, {false, 250, 4000, 171}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.phrase);
        Prepare(10);
        RaceConditions& c = RaceDescriptor::conditions;
        c.CourseFlags = uint16_t(k.bend ? c.CourseFlags | kCourseFinalBend : c.CourseFlags & ~kCourseFinalBend);
        c.StraightLength = k.straight;
        const int32_t r = g_RaceScene.Engine.RaceLength;
        Running(r - k.threshold - 10);
        g_RaceScene.Phase = kPhaseStraight;
        std::vector<uint32_t> said = Drain(10);
        EXPECT_FALSE(Has(said, k.phrase));
        g_RaceScene.Clock = r - k.threshold;
        said = Drain(3);
        EXPECT_TRUE(Has(said, k.phrase));
        ReleaseRaceGraphics(1);
    }
}

TEST_F(CommentarySelection, TheFinal400SecondStepByTheSecondsGapAndRun)
{
    const struct {
        int32_t gap, gain;
        uint32_t phrase;
    } cases[] = {{150, 0, 185}, {90, 0, 186}, {90, 5, 187}, {30, 0, 188}, {30, 5, 189}, {10, 0, 190}, {10, 5, 191}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.phrase);
        Prepare(10);
        RaceDescriptor::conditions.CourseFlags &= uint16_t(~kCourseFinalBend);
        const int32_t r = g_RaceScene.Engine.RaceLength;
        Running(r - 3900);
        RaceKeyframe& kf = *g_RaceScene.Engine.CurFrame;
        kf.DistancesBehind[1] = k.gap;
        kf.SpeedOffsets[1] = k.gain;
        const std::vector<uint32_t> said = Drain(20);
        // The straight call, the focus in the straight, step 8 (184), then step 2.
        const auto it = std::find(said.begin(), said.end(), 184u);
        ASSERT_NE(it, said.end());
        ASSERT_NE(it + 1, said.end());
        EXPECT_EQ(*(it + 1), k.phrase);
        EXPECT_EQ(C().LengthsArg1, uint32_t((k.gap + 14) / 28));
        ReleaseRaceGraphics(1);
    }
}

// The finish call by the last keyframes. The winner never led at the fourth keyframe from the end,
// so no call says it made all the running (逃げ切り).
TEST_F(CommentarySelection, TheFinishCallsTheWinnerAndTheFocusResult)
{
    const uint32_t n = 10;
    using Set = std::function<void(RaceKeyframe& last, RaceKeyframe& early, RaceOutcome& o)>;
    struct Case {
        const char* what;
        Set set;
        uint32_t finish;
    };
    auto Late = [](int32_t second) -> Set {
        return [second](RaceKeyframe& l, RaceKeyframe& e, RaceOutcome& o) {
            e.DistancesBehind[o.OutcomeOrder[0]] = 10;
            l.DistancesBehind[o.OutcomeOrder[1]] = second;
        };
    };
    const Case cases[] = {
        {"four in a line", [](RaceKeyframe& l, RaceKeyframe&, RaceOutcome& o) { l.DistancesBehind[o.OutcomeOrder[3]] = 4; }, 258},
        {"three", [](RaceKeyframe& l, RaceKeyframe&, RaceOutcome& o) { l.DistancesBehind[o.OutcomeOrder[2]] = 4; }, 259},
        {"two", [](RaceKeyframe& l, RaceKeyframe&, RaceOutcome& o) { l.DistancesBehind[o.OutcomeOrder[1]] = 4; }, 260},
        // Near the front late (10 dm behind another leader four keyframes from the end), by the
        // second's distance behind at the line: held on or drew clear, never led all the way.
        {"near the front late, the second 20 dm back", Late(20), 266},
        {"near the front late, the second 40 dm back", Late(40), 267},
        {"near the front late, the second 60 dm back", Late(60), 268},
        {"near the front late, the second 90 dm back", Late(90), 269},
        {"near the front late, the second 120 dm back", Late(120), 270},
        {"near the front late, the second 300 dm back", Late(300), 271},
        {"from the rail", [](RaceKeyframe& l, RaceKeyframe&, RaceOutcome& o) { l.Lanes[o.OutcomeOrder[0]] = 0; }, 261},
        {"wide", [](RaceKeyframe& l, RaceKeyframe& e, RaceOutcome& o) { l.Lanes[e.Order[0]] = 1, l.Lanes[o.OutcomeOrder[0]] = 9; }, 262},
        {"outside", [](RaceKeyframe& l, RaceKeyframe& e, RaceOutcome& o) { l.Lanes[e.Order[0]] = 1, l.Lanes[o.OutcomeOrder[0]] = 5; }, 263},
        {"inside", [](RaceKeyframe& l, RaceKeyframe& e, RaceOutcome& o) { l.Lanes[e.Order[0]] = 8, l.Lanes[o.OutcomeOrder[0]] = 3; }, 264},
        {"in between", [](RaceKeyframe& l, RaceKeyframe& e, RaceOutcome& o) { l.Lanes[e.Order[0]] = 3, l.Lanes[o.OutcomeOrder[0]] = 4; }, 265},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Prepare(n);
        RaceEngine& e = g_RaceScene.Engine;
        RaceOutcome& o = g_RaceOutcome;
        RaceKeyframe& last = e.Keyframes[e.KeyframeCount - 1];
        RaceKeyframe& early = e.Keyframes[e.KeyframeCount - 4];
        for (uint32_t i = 0; i < n; ++i) {
            last.DistancesBehind[o.OutcomeOrder[i]] = 30 * int32_t(i);
            last.Lanes[i] = 2;
        }
        early.DistancesBehind[o.OutcomeOrder[0]] = 40;
        if (early.Order[0] == o.OutcomeOrder[0]) early.Order[0] = o.OutcomeOrder[1];
        k.set(last, early, o);
        o.OutcomeMargins[1] = 5;
        Running(e.RaceLength - 150);
        const std::vector<uint32_t> said = Drain(8);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], k.finish);
        const std::string call = W().ExpandPhrase(said[0]);
        EXPECT_EQ(call.find("逃げ切"), std::string::npos) << Utf8(call);
        EXPECT_TRUE(C().IsDone(kDoneFinishCalls));
        ReleaseRaceGraphics(1);
    }
}

TEST_F(CommentarySelection, TheWinnerRulesAndFlag44)
{
    const uint32_t n = 10;
    const struct {
        const char* what;
        uint32_t m1, m2, m3;
        uint8_t mode;
        uint32_t margin, winner;
    } cases[] = {
        {"a nose", 0, 5, 5, kRaceModeGame, 272, 278},
        {"a head", 1, 5, 5, kRaceModeGame, 273, 278},
        {"the race hall", 3, 1, 2, kRaceModeHall, 274, 279},
        {"three in a heap", 3, 0, 0, kRaceModeHall, 275, 279},
        {"clear, spread", 4, 6, 6, kRaceModeHall, 277, 279},
        {"a distance", 19, 6, 6, kRaceModeHall, 0, 279},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Prepare(n);
        RaceOutcome& o = g_RaceOutcome;
        o.OutcomeMargins[1] = k.m1, o.OutcomeMargins[2] = k.m2, o.OutcomeMargins[3] = k.m3;
        RaceDescriptor::conditions.Mode = k.mode;
        RaceEngine& e = g_RaceScene.Engine;
        Running(e.RaceLength - 150);
        const std::vector<uint32_t> said = Drain(8);
        ASSERT_GE(said.size(), 2u);
        if (k.margin) {
            EXPECT_EQ(said[1], k.margin);
        }
        EXPECT_EQ(said[k.margin ? 2 : 1], k.winner);
        EXPECT_TRUE(C().IsDone(kDoneFinishCalls));
        RaceDescriptor::conditions.Mode = kRaceModeGame;
        ReleaseRaceGraphics(1);
    }
}

TEST_F(CommentarySelection, TheGateTheStartAndTheBalkedRunnerAllInTheGate)
{
    Prepare(10);
    RaceScene& s = g_RaceScene;
    // The runners in gate order, as the gate leaves them, whatever race ran before.
    for (uint32_t i = 0; i < kMaxRunners; ++i) s.RunOrder[i] = s.RunRank[i] = uint8_t(i);
    for (uint32_t i = 0; i < 10; ++i) s.Runners[i].DisplayDistance = -50;
    EXPECT_EQ(Drain(3, kEventOpening), std::vector<uint32_t>{25});
    Drain(3, kEventGateIn);
    EXPECT_FALSE(C().IsDone(kDoneGateIn));
    for (uint32_t i = 0; i < 10; ++i) s.Runners[i].DisplayDistance = 0;
    // No balk: no phrase 27.
    Drain(1, kEventGateIn);
    EXPECT_TRUE(Drain(2, kEventAllInGate).empty());
    EXPECT_TRUE(C().IsDone(kDoneAllInGate));
    // A balk: 27 about the runner.
    ReleaseRaceGraphics(1);
    Prepare(10);
    for (uint32_t i = 0; i < 10; ++i) g_RaceScene.Runners[i].DisplayDistance = 0;
    C().BalkedRunner = 4;
    Drain(1, kEventGateIn);
    EXPECT_EQ(Drain(2, kEventAllInGate), std::vector<uint32_t>{27});
    EXPECT_EQ(C().RunnerA, 4u);
    EXPECT_EQ(Drain(2, kEventStart), std::vector<uint32_t>{28});
}

TEST_F(CommentarySelection, AFeaturedRaceIsIntroducedRunnerByRunner)
{
    Prepare(10, 0x3E60);  // RaceId 654, the first of the featured list
    ASSERT_EQ(C().FeaturedRaceIndex, 0u);
    EXPECT_EQ(Drain(2, kParadeOpening), std::vector<uint32_t>{31000});
    const std::vector<uint32_t> grey = Drain(2, kParadeOpeningEnd);
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_TRUE(grey[0] >= 31021 && grey[0] <= 31023) << grey[0];
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t p = RunnerField::data.PopularityRanks[i];
        // The first line names the runner; the window holds it until cut.
        C().OnRaceEvent(kParadeRunner + i);
        ASSERT_TRUE(C().IsDone(kParadeRunner + i)) << i;
        const uint32_t first = C().LastPhrase;
        EXPECT_TRUE(p <= 1 ? first >= 17001 && first <= 17144 : first >= 17145 && first <= 17194) << i << " " << first;
        EXPECT_NE(std::string(W().Text).find(g_GameRunnerField.GetRunnerName(i)), std::string::npos) << i;
        if (p == 0) {
            // The favourite's introduction as the panel shows it, typed whole.
            Surface canvas;
            canvas.InitOnScreen(0, 0, 800, 600);
            canvas.FillRect(0, 0, 800, 600, 0);
            for (int t = 0; t < 400; ++t) W().TickAndBlit(canvas, 1);
            W().DrawSpeaker(canvas);
            plat::PixelView view;
            view.top = reinterpret_cast<const uint16_t*>(canvas.PixelAddress(0, 0));
            view.stride = (canvas.PixelAddress(0, 1) - canvas.PixelAddress(0, 0)) / 2;
            view.width = 800;
            view.height = 600;
            std::filesystem::create_directories(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race");
            EXPECT_TRUE(plat::WritePng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race/parade_favourite.png", view));
        }
        W().Cut();
        W().DelayTicks = 0;
        const std::vector<uint32_t> second = Drain(2, kParadeRunnerEnd + i);
        ASSERT_EQ(second.size(), 1u) << i;
        EXPECT_EQ(second[0], p == 0 ? 17195u : p == 1 ? 17196u : second[0]) << i;
        EXPECT_TRUE(second[0] >= 17197 || p <= 1) << i;
    }
    // Pages past the field complete without text; the close counts the field.
    EXPECT_TRUE(Drain(2, kParadeRunner + 12).empty());
    EXPECT_TRUE(C().IsDone(kParadeRunner + 12));
    C().OnRaceEvent(kParadeClose);
    EXPECT_EQ(C().LastPhrase, 31025u);
    EXPECT_NE(std::string(W().Text).find("10頭"), std::string::npos) << W().Text;
}

TEST_F(CommentarySelection, OutsideTheFeaturedListTheFavouritesPagesMoveOnWithoutText)
{
    Prepare(10);
    C().FeaturedRaceIndex = 21;
    EXPECT_TRUE(Drain(2, kParadeOpening).empty());
    EXPECT_TRUE(C().IsDone(kParadeOpening));
    const uint32_t favourite = RunnerField::data.PredictedOrder[0];
    EXPECT_TRUE(Drain(2, kParadeRunner + favourite).empty());
    EXPECT_TRUE(C().IsDone(kParadeRunner + favourite));
    EXPECT_EQ(Drain(2, kParadeRunnerEnd + favourite), std::vector<uint32_t>{17195});
    EXPECT_TRUE(Drain(2, kParadeClose).empty());
    EXPECT_TRUE(C().IsDone(kParadeClose));
    // Nothing while the window is busy.
    ReleaseRaceGraphics(1);
    Prepare(10);
    ASSERT_TRUE(W().SayText(0, "busy", 1, 0));
    C().OnRaceEvent(kParadeOpeningEnd);
    EXPECT_FALSE(C().IsDone(kParadeOpeningEnd));
}

TEST_F(CommentarySelection, OtherRunnersFirstAndSecondLines)
{
    Prepare(16);
    for (uint32_t i = 0; i < 16; ++i) {
        RunnerField::data.PopularityRanks[i] = uint8_t(i);
        RunnerField::data.GateClasses[i] = 0;
    }
    // Foreign runners take the four foreign lines in turn, whatever runners stand between.
    const uint16_t ids[] = {100, 200, 3000, 9500, 3800, 300, 8200, 9000, 9350, 3001, 400, 9600};
    for (uint32_t i = 0; i < 12; ++i) g_GameRunnerField.HorseIds[i] = ids[i];
    struct Case {
        uint32_t runner, first;
    } cases[] = {{2, 17145}, {3, 17149}, {4, 17146}, {6, 17147}, {7, 17148}, {8, 17145}, {9, 17146}, {11, 17150}};
    for (const Case& c : cases) EXPECT_EQ(C().ParadeFirstLine(c.runner), c.first) << c.runner;
    // Domestic runners by index: kind N alone, kind P by popularity, kind L by the last race.
    EXPECT_EQ(C().ParadeFirstLine(13), 17183u);
    RunnerField::data.PopularityRanks[12] = 3;
    EXPECT_EQ(C().ParadeFirstLine(12), 17179u);
    RunnerField::data.PopularityRanks[12] = 5;
    EXPECT_EQ(C().ParadeFirstLine(12), 17180u);
    RunnerField::data.PopularityRanks[12] = 10;
    EXPECT_EQ(C().ParadeFirstLine(12), 17181u);
    RunnerField::data.PopularityRanks[12] = 11;
    EXPECT_EQ(C().ParadeFirstLine(12), 17182u);
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 12u);
    const uint32_t last = g_GameRunnerField.GetLastRaceFinish(14);
    EXPECT_EQ(C().ParadeFirstLine(14), last == 0 ? 17184u : last <= 2 ? 17185u : 17186u);
    // Second lines: the favourites first, then a start class 4 whatever the rank.
    EXPECT_EQ(C().ParadeSecondLine(0), 17195u);
    EXPECT_EQ(C().ParadeSecondLine(1), 17196u);
    RunnerField::data.GateClasses[5] = 4;
    EXPECT_EQ(C().ParadeSecondLine(5), 17197u);
    // Without an older horses' race no draw: the names' length decides.
    if (GetRaceAgeCondition(RaceDescriptor::conditions.RaceIndex) != 2) {
        const uint32_t j = RunnerField::data.JockeyIds[6];
        const size_t bytes = std::strlen(g_GameRunnerField.GetRunnerName(6)) + std::strlen(GetJockeyFullName(j));
        EXPECT_EQ(C().ParadeSecondLine(6), bytes < 23 ? 17201u : 17200u);
    }
}

TEST_F(CommentarySelection, FeaturedRowsByHorseGroup)
{
    // Horses that won none of the rows' races (ids no result holds): the groups decide.
    struct Case {
        uint32_t k, h, p, expected;
    } cases[] = {
        {12, 9500, 0, 17098}, {12, 3800, 0, 17095}, {12, 3000, 0, 17096}, {12, 9350, 0, 17097},
        {12, 9500, 1, 17103}, {12, 3800, 1, 17100}, {12, 3000, 1, 17101}, {12, 9350, 1, 17102},
        {20, 9500, 0, 17139}, {20, 8800, 0, 17136}, {20, 8100, 0, 17137}, {20, 9399, 0, 17138},
        {20, 9999, 1, 17144}, {20, 4499, 1, 17141}, {20, 3699, 1, 17142}, {20, 9300, 1, 17143},
        {16, 3000, 0, 17121}, {16, 3000, 1, 17122}, {17, 9400, 0, 17123}, {17, 9400, 1, 17125},
        {13, 3000, 0, 17104}, {13, 9400, 1, 17109}, {15, 8100, 1, 17118},
    };
    for (const Case& c : cases) {
        // A winner of the world race or of the European triple crown has its own line.
        if (c.k == 12 && c.p == 0 &&
            (IsRaceWinner(c.h, 0x9DB8, 0) || CountPastWinsOfRace(c.h, 0x9DB8, 0) || c.h == GetEuropeanTripleCrownWinner()))
            continue;
        EXPECT_EQ(ParadeFeatureFirstLine(c.k, c.h, c.p, 50, 0, 9999), c.expected) << c.k << " " << c.h << " " << c.p;
    }
    // Odds below 2.0 and the home region.
    EXPECT_EQ(ParadeFeatureFirstLine(16, 3000, 0, 19, 0, 9999), 17120u);
    EXPECT_EQ(ParadeFeatureFirstLine(11, 3000, 1, 50, 0, 9999), 17090u);
    EXPECT_EQ(ParadeFeatureFirstLine(11, 3000, 1, 50, 1, 9999), 17091u);
    EXPECT_EQ(ParadeFeatureFirstLine(18, 3000, 0, 50, 1, 9999), 17128u);
    EXPECT_EQ(ParadeFeatureFirstLine(18, 3000, 0, 50, 0, 9999), 17129u);
}

TEST_F(CommentarySelection, FeaturedRowsZeroAndTwoReadLastSeasonsWinners)
{
    Prepare(10, 0x3E60);
    // Row 0: last season's juvenile champion is named so even when unbeaten.
    const uint32_t champion = GetResultHorse(0xC660, 0, 1);
    if (champion < kRunnerHorseNone) {
        EXPECT_EQ(ParadeFeatureFirstLine(0, champion, 0, 19, 0, champion), 17001u);
        EXPECT_EQ(ParadeFeatureFirstLine(0, champion, 1, 19, 0, champion), 17005u);
    }
    // A horse of no result: the region picks the second favourite's line.
    EXPECT_EQ(ParadeFeatureFirstLine(0, 9999, 1, 50, 1, 9999), 17006u);
    EXPECT_EQ(ParadeFeatureFirstLine(0, 9999, 1, 50, 0, 9999), 17007u);
    EXPECT_EQ(ParadeFeatureFirstLine(2, 9999, 1, 50, 0, 9999), 17023u);
    // The spring's first-leg winner as favourite of row 2 when it won this season.
    const uint32_t first = GetResultHorse(0x3E60, 0, 0);
    if (first < kRunnerHorseNone && first != GetResultHorse(0x5660, 0, 0)) {
        EXPECT_EQ(ParadeFeatureFirstLine(2, first, 0, 50, 0, first), 17016u);
    }
}

TEST_F(CommentarySelection, TheGreyHorseOfTheRacesRegion)
{
    // Kept and put back: the records are the world's.
    std::vector<uint8_t> saved(TopGreyHorseRecord(0), TopGreyHorseRecord(0) + 2 * kTopGreyHorseRecordSize);
    ASSERT_TRUE(SetTopGreyHorseName(0, "シロイ") && SetTopGreyHorseName(1, "アシゲ"));
    struct Case {
        uint32_t region0, region1;
        uint32_t wins1[4];
        uint32_t said;
        const char* name;
    } cases[] = {
        // A central race (kind 0) reads the record of flag 0; this race among its wins first.
        {1, 0, {1123, 654, 0xFFFF, 0xFFFF}, 31021, "アシゲ"},
        {1, 0, {0xFFFF, 1123, 0xFFFF, 0xFFFF}, 31022, "アシゲ"},
        // Neither of flag 0: record 0, whose wins are none.
        {1, 1, {1123, 654, 0xFFFF, 0xFFFF}, 31023, "シロイ"},
        {0, 0, {1123, 654, 0xFFFF, 0xFFFF}, 31023, "シロイ"},
    };
    for (const Case& c : cases) {
        Prepare(10, 0x3E60);
        SetTopGreyHorseRegion(0, c.region0);
        SetTopGreyHorseRegion(1, c.region1);
        for (uint32_t k = 0; k < 4; ++k) {
            SetTopGreyHorseWin(0, k, 0xFFFF);
            SetTopGreyHorseWin(1, k, c.wins1[k]);
        }
        C().OnRaceEvent(kParadeOpeningEnd);
        EXPECT_EQ(C().LastPhrase, c.said) << c.region0 << c.region1;
        EXPECT_NE(std::string(W().Text).find(c.name), std::string::npos) << W().Text;
        ReleaseRaceGraphics(1);
    }
    std::memcpy(TopGreyHorseRecord(0), saved.data(), saved.size());
    Prepare(10, 0x3E60);
}

TEST_F(CommentarySelection, ThePhotoAndTheLapAreCalled)
{
    Prepare(10);
    EXPECT_EQ(Drain(2, kEventPhotoFinish), std::vector<uint32_t>{330});
    EXPECT_EQ(Drain(2, kWinnersLap), std::vector<uint32_t>{367});
    EXPECT_EQ(C().RunnerA, g_RaceOutcome.OutcomeOrder[0]);
    EXPECT_TRUE(C().IsDone(kWinnersLap));
}

TEST_F(CommentarySelection, APhraseNamingNoRunnerIsNotSaidAndItsTriggerCountsAsNone)
{
    Prepare(10);
    // A race-hall race without the player's runner: the opening would name runner 18.
    RaceDescriptor::conditions.Mode = kRaceModeHall;
    RunnerField::data.PlayerRunner = kNoRunner;
    EXPECT_TRUE(Drain(2, kEventOpening).empty());
    EXPECT_TRUE(C().IsDone(kDoneOpening));
    RaceDescriptor::conditions.Mode = kRaceModeGame;
}

// ---- Whole races ----------------------------------------------------------------------------

class CommentaryRace : public RaceViewTest {
protected:
    // The world as the fixture reads it: a race run before leaves its results in the horses.
    static void FreshWorld()
    {
        ASSERT_TRUE(ReadWorldForRaces());
        SetCurrentPeriod(5);
        SetCurrentWeek(1);
        SetWeekPhase(2);
    }
    struct Said {
        int32_t clock;
        uint32_t speaker, phrase;
        std::string text;
    };
    // The first race of the calendar (by RaceId) that the predicate takes, with a field of 8 or
    // more; kRaceCodeNone when none.
    static uint16_t FindRace(const std::function<bool(uint32_t id)>& take)
    {
        for (uint32_t id = 0; id < kRaceCount; ++id)
            if (GetRaceFieldSize(id) >= 8 && take(id)) return GetRaceCode(id);
        return kRaceCodeNone;
    }
    // The race shown with its log of what was said: frame, phase, speaker, phrase, text.
    static std::string RunLogged(const std::string& name, int pngs, std::vector<Said>* entries = nullptr)
    {
        std::ostringstream log;
        uint32_t said = 0;
        int saved = 0;
        const RaceCommentary* seen = nullptr;
        RunWithHook([] { RunRace(g_GameRaceDescriptor, g_GameRunnerField); },
                    [&] {
                        const RaceScene& s = g_RaceScene;
                        if (!s.Commentary) return;
                        if (s.Commentary != seen) seen = s.Commentary, said = 0;
                        const RaceCommentary& c = *s.Commentary;
                        if (c.SaidCount == said) return;
                        said = c.SaidCount;
                        if (entries) entries->push_back({s.Clock, c.Window.RequestedSpeaker, c.LastPhrase, c.Window.Text});
                        log << s.DisplayFrame << "\tphase " << int(s.Phase) << "\tD " << s.Clock << "\tspeaker " << c.Window.RequestedSpeaker
                            << "\t" << c.LastPhrase << "\t" << Utf8(c.Window.Text) << "\n";
                        if (saved < pngs && (said % 6) == 0) SavePng(name + "_" + std::to_string(saved++));
                    },
                    nullptr);
        std::ofstream(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race/" + name + ".log") << log.str();
        return log.str();
    }
};

TEST_F(CommentaryRace, ARaceOfTheWorldIsCalledTheSameWayTwice)
{
    const uint16_t code = PickRace();
    ASSERT_NE(code, kRaceCodeNone);
    SetUpRace(code, 1, 12);
    const std::string first = RunLogged("commentary_main", 6);
    FreshWorld();
    SetUpRace(code, 1, 12);
    const std::string second = RunLogged("commentary_main_again", 0);
    EXPECT_EQ(first, second);
    // Opening, start, the leader and the finish group are in the log.
    EXPECT_NE(first.find("\t25\t"), std::string::npos);
    EXPECT_NE(first.find("\t28\t"), std::string::npos);
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 15);
}

TEST_F(CommentaryRace, TwoRacesLogsArePinned)
{
    // Renew with FURLONGA_RENEW_COMMENTARY=1 ctest -R CommentaryRace.
    const std::string pinFile = std::string(FURLONGA_COMMENTARY_GOLDENS) + "/commentary_hashes.txt";
    std::ostringstream hashes;
    for (uint32_t kind : {0u, 1u}) {
        const uint16_t code = PickRace(kind, 8);
        if (code == kRaceCodeNone) continue;
        FreshWorld();
        SetUpRace(code, 1, 10);
        hashes << code << " " << Fnv(RunLogged("commentary_kind" + std::to_string(kind), 3)) << "\n";
    }
    if (std::getenv("FURLONGA_RENEW_COMMENTARY")) {
        std::ofstream(pinFile) << hashes.str();
        return;
    }
    EXPECT_EQ(hashes.str(), ReadFile(pinFile));
}

TEST_F(CommentaryRace, AGradeOneALongRaceAndASprintAreCalledInTime)
{
    const struct {
        const char* name;
        std::function<bool(uint32_t)> take;
    } races[] = {
        {"commentary_g1", [](uint32_t id) { return GetRaceCodeKind(GetRaceCode(id)) == kRaceKindKanto && GetRaceGrade(id) == 8 && GetRaceDistance(id) >= 1600; }},
        {"commentary_long", [](uint32_t id) { return GetRaceCodeKind(GetRaceCode(id)) <= kRaceKindKansai && GetRaceTrack(id) == 0 && GetRaceDistance(id) >= 3000; }},
        {"commentary_sprint", [](uint32_t id) { return GetRaceCodeKind(GetRaceCode(id)) <= kRaceKindKansai && GetRaceDistance(id) <= 1200; }},
    };
    for (const auto& r : races) {
        SCOPED_TRACE(r.name);
        const uint16_t code = FindRace(r.take);
        ASSERT_NE(code, kRaceCodeNone);
        FreshWorld();
        ASSERT_GE(SetUpRace(code, 1, 10), 8u);
        std::vector<Said> said;
        RunLogged(r.name, 2, &said);
        ASSERT_FALSE(said.empty());
        const int32_t length = 10 * int32_t(RaceDescriptor::conditions.Distance);
        auto has = [&](uint32_t id) { return std::any_of(said.begin(), said.end(), [&](const Said& e) { return e.phrase == id; }); };
        for (const Said& e : said) {
            // No closing call before the last 620 m, no finish call before the last 20 m.
            if (e.phrase >= 171 && e.phrase <= 257) {
                EXPECT_GE(e.clock, length - 6200) << e.phrase;
            }
            if (e.phrase >= 258 && e.phrase <= 329) {
                EXPECT_GE(e.clock, length - 200) << e.phrase;
            }
            // The guest speaks only the pace comments and the race hall's pick.
            if (e.speaker == 1) {
                EXPECT_TRUE((e.phrase >= 331 && e.phrase <= 366) || (e.phrase >= 370 && e.phrase <= 372)) << e.phrase;
            }
        }
        EXPECT_TRUE(has(28));
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const Said& e) { return e.phrase >= 258 && e.phrase <= 271; }));
        // The closing sequences walk their steps again and again: no call of the last 400 m is
        // said twice word for word, but the step each new pass of a sequence begins with.
        std::set<std::string> closing;
        for (const Said& e : said)
            if (e.phrase >= 171 && e.phrase <= 257 && e.phrase != 184 && e.phrase != 215 && e.phrase != 242) {
                EXPECT_TRUE(closing.insert(e.text).second) << e.phrase << " " << Utf8(e.text);
            }
        if (std::string(r.name) == "commentary_g1") {
            EXPECT_LT(g_RaceScene.CommentatorIndex, 3);
            EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const Said& e) { return e.speaker == 1; }));
        }
        if (std::string(r.name) == "commentary_long") {
            EXPECT_TRUE(has(157)) << "the lap call";
        }
        if (std::string(r.name) == "commentary_sprint") {
            EXPECT_FALSE(has(155) || has(156));
        }
    }
}
