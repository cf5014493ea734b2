// The message engine over hand-made blocks: text and kana, expressions, conditions and the
// questions they ask, the keyword reader's corners, calls and jumps across blocks, the limits,
// damaged files, and the subjects of the scripts.
#include "ui/message_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "database/farms.h"
#include "framework/archive_fixture.h"
#include "framework/random.h"
#include "ui/script_keywords.h"
#include "ui/world_script_data.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Q = ScriptQuestion::Type;

// ---- Script bytes ---------------------------------------------------------------------------

using script_keywords::Keyword;
using script_keywords::kClose;
using script_keywords::kElse;
using script_keywords::kElseIf;
using script_keywords::kEnd;
using script_keywords::kIf;
using script_keywords::kOpen;

std::string Command(char letter, uint16_t id) { return std::string{'\x01', letter, char(id & 0xFF), char(id >> 8)}; }
std::string Call(uint16_t id) { return Command('C', id); }
std::string Jump(uint16_t id) { return Command('J', id); }
// A variable reference: control byte 2, the code, and the property byte when there is one.
std::string Var(uint8_t code, uint8_t property = 0)
{
    std::string s{'\x02', char(code)};
    if (property) s += char(property);
    return s;
}
std::string Op(char op) { return std::string{'\x03', op}; }
std::string Cmp(char op) { return std::string{'\x04', op}; }
std::string Join(char op) { return std::string{'\x06', op}; }
std::string Esc(char letter) { return std::string{'\x1B', letter}; }
// An inline number that starts with code 0, which reads as 0 without a property.
std::string Value(const std::string& rest) { return std::string("\x02\x00", 2) + rest; }

// A block: the count, the offsets, the scripts in order.
Bytes Block(const std::vector<std::string>& scripts)
{
    Bytes b{uint8_t(scripts.size()), uint8_t(scripts.size() >> 8)};
    uint32_t offset = 2 + 2 * uint32_t(scripts.size());
    for (const std::string& s : scripts) {
        b.push_back(uint8_t(offset));
        b.push_back(uint8_t(offset >> 8));
        offset += uint32_t(s.size());
    }
    for (const std::string& s : scripts) b.insert(b.end(), s.begin(), s.end());
    return b;
}

// A block whose message `index` is the script and all before it empty.
Bytes BlockAt(uint32_t index, const std::string& script)
{
    std::vector<std::string> scripts(index, kEnd);
    scripts.push_back(script);
    return Block(scripts);
}

constexpr uint8_t kHorse0 = 1, kJockey0 = 19, kSpecial4 = 27, kPlayer = 54, kVar0 = 55, kVar2 = 57;

class MessageEngineTest : public ArchiveFolderTest {
protected:
    // The message file: the given blocks, every other one empty; `entries` below 60 leaves
    // the blocks from there missing.
    void WriteFile(const std::map<int, Bytes>& blocks, int entries = 60)
    {
        std::vector<Bytes> e(size_t(entries), Bytes{0, 0});
        for (const auto& [n, b] : blocks)
            if (n < entries) e[size_t(n)] = b;
        Put("FRLDATAA.FRL", archive::PackArchive(e));
    }
    void Open(const std::map<int, Bytes>& blocks, int entries = 60)
    {
        WriteFile(blocks, entries);
        engine.SetDataSource(&source);
        ASSERT_EQ(engine.Open(0x8000), 1);
    }
    // One message, 1000, in block 1.
    std::string RenderScript(const std::string& script)
    {
        engine.Close();
        Open({{1, Block({script})}});
        source.ClearQuestions();
        return engine.GetMessageText(1000);
    }
    // The questions after the two standard ones of every render.
    std::vector<ScriptQuestion> ScriptQuestions() const
    {
        const auto& q = source.Questions();
        return q.size() < 2 ? q : std::vector<ScriptQuestion>(q.begin() + 2, q.end());
    }

    MessageEngine engine;
    ScriptedDataSource source;
};

TEST_F(MessageEngineTest, TextAndKana)
{
    struct Case {
        const char* name;
        std::string script;
        std::string text;
    };
    const Case cases[] = {
        {"half-width kana widen to hiragana", "ｱｲｳｦﾝｧｯ", "あいうをんぁっ"},
        {"ESC K: katakana until the next control byte", Esc('K') + "ｱｲ\x1F" "ｱ", "アイあ"},
        {"ESC k: copied half-width until ESC H, across control bytes", Esc('k') + "ｱ\x1Fｲ" + Esc('H') + "ｱ",
         "ｱｲあ"},
        {"voiced and semi-voiced marks", "ﾊﾞﾊﾟｶﾞ" + Esc('K') + "ｳﾞﾊﾟﾎﾞ", "ばぱがヴパボ"},
        {"long vowel and lone marks widen to their full-width forms", "ｰﾞﾟ" + Esc('K') + "ｶｰ", "ー゛゜カー"},
        {"double-byte characters pass whole", "漢字ゐ", "漢字ゐ"},
        {"a trail byte is never examined", std::string("\x83\xDE", 2), std::string("\x83\xDE", 2)},
        {"layout bytes and renderer escapes pass", "a\tb\nc\x08" + Esc('C') + "3" + Esc('V') + Esc('W'),
         "a\tb\nc\x08\x1B" "C3\x1BV\x1BW"},
        {"other escapes and control bytes write nothing", Esc('Z') + "\x03\x04\x1Fx", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RenderScript(c.script + kEnd), c.text);
    }
}

TEST_F(MessageEngineTest, ArithmeticRunsLeftToRightOnUnsignedValues)
{
    struct Case {
        std::string expr;
        const char* text;
    };
    const Case cases[] = {
        {Op('+') + "010", "８"},                   // a leading 0 reads octal
        {Op('+') + "%12", "12"},                   // % starts a literal too
        {Op('+') + "2" + Op('+') + "3" + Op('*') + "4", "20"},
        {Op('+') + "7" + Op('/') + "0", "７"},     // dividing by 0 leaves the value
        {Op('+') + "7" + Op('%') + "0", "７"},
        {Op('+') + "7" + Op('%') + "4", "３"},
        {Op('-') + "1", "4294967295"},
        {Op('+') + "9" + Op('^') + "5", "９"},     // an unknown operator ignores its operand
        {Op('+') + "123456789012", "37557443092"},  // eleven digits at most, wrapping; the rest is text
    };
    for (const Case& c : cases) EXPECT_EQ(RenderScript(Value(c.expr) + kEnd), c.text);
}

TEST_F(MessageEngineTest, RunawayLoopsRenderAsDots)
{
    std::string operators;
    for (int i = 0; i < 9999; ++i) operators += Op('+') + "1";
    EXPECT_EQ(RenderScript(Value(operators) + kEnd), "9999");
    EXPECT_EQ(RenderScript(Value(operators + Op('+') + "1") + kEnd), "・・・");
    // A skipped block that never finds its close brace runs away.
    EXPECT_EQ(RenderScript(kIf + "0" + kOpen + "x"), "・・・");
    // The engine renders again afterwards.
    EXPECT_EQ(RenderScript("ok" + kEnd), "ok");
}

TEST_F(MessageEngineTest, EveryComparisonAndJoinIsEvaluated)
{
    source.SetNumber(SubjectKind::RaceHorse, 0, 101, 5);
    source.SetNumber(SubjectKind::RaceHorse, 0, 109, 7);
    const std::string age = Var(kHorse0, 101);
    struct Case {
        std::string condition;
        bool taken;
    };
    const Case cases[] = {
        {age + Cmp('=') + "5", true},  {age + Cmp('=') + "6", false}, {age + Cmp('!') + "6", true},
        {age + Cmp('!') + "5", false}, {age + Cmp('<') + "6", true},  {age + Cmp('<') + "5", false},
        {age + Cmp('>') + "4", true},  {age + Cmp('>') + "5", false}, {age + Cmp('{') + "5", true},
        {age + Cmp('{') + "4", false}, {age + Cmp('}') + "5", true},  {age + Cmp('}') + "6", false},
        {age + Cmp('?') + "5", false},  // an unknown comparison is false
        {age, true},                    // without a comparison: not 0
        {Value("") + Op('-') + "0", false},
        // Joins run left to right, each comparison evaluated.
        {age + Cmp('=') + "1" + Join('&') + Var(kHorse0, 109) + Cmp('=') + "7", false},
        {age + Cmp('=') + "5" + Join('|') + Var(kHorse0, 109) + Cmp('=') + "0", true},
        {age + Cmp('=') + "5" + Join('|') + "0" + Join('&') + "0", false},
        {age + Cmp('=') + "5" + Join('?') + "0", true},  // an unknown join changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.condition));
        EXPECT_EQ(RenderScript(kIf + c.condition + kOpen + "Y" + kClose + kEnd), c.taken ? "Y" : "");
    }
    // Both sides of a join are asked, whatever the first decides.
    RenderScript(kIf + age + Cmp('=') + "1" + Join('&') + Var(kHorse0, 109) + kOpen + kClose + kEnd);
    const std::vector<ScriptQuestion> asked = {{Q::Number, SubjectKind::RaceHorse, 0, 101, 0},
                                               {Q::Number, SubjectKind::RaceHorse, 0, 109, 0}};
    EXPECT_EQ(ScriptQuestions(), asked);
}

TEST_F(MessageEngineTest, IfElseAndNesting)
{
    auto script = [](const char* a, const char* b) {
        return kIf + a + kOpen + "A" + kIf + b + kOpen + "B" + kClose + kElse + kOpen + "b" + kClose + kClose + kElse +
               kOpen + "a" + kClose + "." + kEnd;
    };
    EXPECT_EQ(RenderScript(script("1", "1")), "AB.");
    EXPECT_EQ(RenderScript(script("1", "0")), "Ab.");
    EXPECT_EQ(RenderScript(script("0", "1")), "a.");
    // elif as "} else { if": the second condition decides after the first is false.
    auto elif = [](const char* a, const char* b) {
        return kIf + a + kOpen + "1" + kClose + kElse + kOpen + kIf + b + kOpen + "2" + kClose + kElse + kOpen + "3" +
               kClose + kClose + kEnd;
    };
    EXPECT_EQ(RenderScript(elif("1", "1")), "1");
    EXPECT_EQ(RenderScript(elif("0", "1")), "2");
    EXPECT_EQ(RenderScript(elif("0", "0")), "3");
}

// What the keyword reader makes of the forms the compiler never writes.
TEST_F(MessageEngineTest, KeywordCornersArePinned)
{
    struct Case {
        const char* name;
        std::string script;
        const char* text;
    };
    const Case cases[] = {
        // A brace-less if runs its section to the end when true and the next one when false.
        {"brace-less if, true", kIf + "1" + "A" + kEnd + "B" + kEnd, "A"},
        {"brace-less if, false", kIf + "0" + "A" + kEnd + "B" + kEnd, "B"},
        // Inside a skipped block it skips two sections: here the second swallows the rest.
        {"brace-less if in a skipped block", kIf + "0" + kOpen + kIf + "1x" + kEnd + "y" + kEnd + kClose + "z" + kEnd,
         "・・・"},
        // Keyword 9 read on its own is an else-if at if-depth 0: nothing; its condition
        // then runs as text.
        {"keyword 9 after a true if", kIf + "1" + kOpen + "a" + kClose + kElseIf + "0" + kOpen + "b" + kClose + kEnd,
         "a0b"},
        {"keyword 9 after a false if", kIf + "0" + kOpen + "a" + kClose + kElseIf + "0" + kOpen + "b" + kClose + kEnd,
         "0b"},
        // "} else if" puts back only the if: the first branch does not exclude the second.
        {"} else if, both true", kIf + "1" + kOpen + "a" + kClose + kElse + kIf + "1" + kOpen + "b" + kClose + kEnd,
         "ab"},
        {"} else if, first false", kIf + "0" + kOpen + "a" + kClose + kElse + kIf + "1" + kOpen + "b" + kClose + kEnd,
         "b"},
        // A close brace before no keyword is just the brace.
        {"} before text", kIf + "1" + kOpen + "a" + kClose + "x" + kEnd, "ax"},
        {"} before text, skipped", kIf + "0" + kOpen + "a" + kClose + "x" + kEnd, "x"},
        // A byte between a condition and its brace: a false condition then skips a section.
        {"byte before the brace, false", kIf + "0\x1F" + kOpen + "a" + kClose + "b" + kEnd + "c" + kEnd, "c"},
        {"byte before the brace, true", kIf + "1\x1F" + kOpen + "a" + kClose + "b" + kEnd, "ab"},
        // 5 5 and a byte outside 4..9 is no keyword: the message stops there.
        {"no keyword", "a" + std::string("\x05\x05\x03", 3) + "b" + kEnd, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RenderScript(c.script), c.text);
    }
}

TEST_F(MessageEngineTest, SelectRunsTheChosenSection)
{
    source.SetNumber(SubjectKind::RaceHorse, 0, 132, 1);
    const std::string select = std::string("\x01S", 2) + Var(kHorse0, 132) + "zero" + kEnd + "one" + kEnd + "two" + kEnd;
    EXPECT_EQ(RenderScript(select), "one");
    // Sections skip over call numbers whole, even a number that holds 5 5 5.
    const std::string skipped = std::string("\x01S", 2) + "1" + Call(0x0505) + "\x05" + "x" + kEnd + "two" + kEnd;
    EXPECT_EQ(RenderScript(skipped), "two");
}

TEST_F(MessageEngineTest, CallsAndJumpsCrossBlocks)
{
    Open({{0, BlockAt(5, "Z" + kEnd)},
          {1, Block({"A" + Call(2000) + "C" + kEnd, "a" + Jump(2001) + "never" + kEnd})},
          {2, Block({"B" + Call(5) + "D" + kEnd, "J" + kEnd})}});
    EXPECT_STREQ(engine.GetMessageText(1000), "ABZDC");
    EXPECT_STREQ(engine.GetMessageText(1001), "aJ");
    EXPECT_STREQ(engine.GetMessageText(5), "Z");
    // A call of a message that does not exist ends the text there.
    engine.Close();
    Open({{1, Block({"A" + Call(1500) + "B" + kEnd})}});
    EXPECT_STREQ(engine.GetMessageText(1000), "A");
}

TEST_F(MessageEngineTest, CallsNestSixtyThreeDeep)
{
    // Each call takes two of the 128 stack entries above the bottom marker: the 64th nested
    // call is refused, its number consumed, and every return lands where it should.
    const std::string text = RenderScript("x" + Call(1000) + "y" + kEnd);
    EXPECT_EQ(text, std::string(64, 'x') + std::string(64, 'y'));
}

TEST_F(MessageEngineTest, CallsAndJumpsBeyondAThousandConsumeTheirNumbers)
{
    // Message 12593 is the bytes "11": an unconsumed number would show as text.
    std::string calls;
    for (int i = 0; i < 1001; ++i) calls += Call(12593);
    Open({{1, Block({calls + "E" + kEnd, Jump(1001) + "E" + kEnd})}, {12, BlockAt(593, kEnd)}});
    EXPECT_STREQ(engine.GetMessageText(1000), "E");
    // A jump to itself: the 1001st is not taken.
    EXPECT_STREQ(engine.GetMessageText(1001), "E");
}

TEST_F(MessageEngineTest, RefusedEmptyAndMissingBlocksHoldNoMessages)
{
    std::map<int, Bytes> blocks = {{1, Block({"one" + kEnd})},
                                   {2, Bytes{}},                      // empty
                                   {3, Bytes{1}},                     // no whole count
                                   {4, Block({std::string(32640, 'x')})},  // larger than its place
                                   {0, Block({std::string(140, 'x')})}};   // block 0 past 133 bytes
    Open(blocks, 6);
    // Each is read right after block 1, whose message 0 would show if its bytes stayed.
    for (uint32_t id : {2000u, 3000u, 4000u, 7000u, 59000u}) {
        EXPECT_STREQ(engine.GetMessageText(1000), "one");
        EXPECT_STREQ(engine.GetMessageText(id), "") << id;
    }
    EXPECT_STREQ(engine.GetMessageText(0), "");
    // Past the count of a block, and past the last block.
    EXPECT_STREQ(engine.GetMessageText(1001), "");
    EXPECT_STREQ(engine.GetMessageText(60000), "");
    EXPECT_STREQ(engine.GetMessageText(0xFFFFFFFFu), "");
}

TEST_F(MessageEngineTest, DamagedBlockHoldsNoMessages)
{
    Open({{1, Block({"one" + kEnd})}, {2, Block({"two" + std::string(3000, 'a') + kEnd})}});
    engine.Close();
    // Cut the file inside block 2's compressed data.
    Bytes file = archive::ReadWholeFile((dir_ / "FRLDATAA.FRL").string());
    const auto list = archive::ListArchive(file);
    ASSERT_FALSE(list[2].raw());
    file.resize(list[2].offset + list[2].packedSize / 2);
    Put("FRLDATAA.FRL", file);
    ASSERT_EQ(engine.Open(0x8000), 1);
    EXPECT_STREQ(engine.GetMessageText(1000), "one");
    EXPECT_STREQ(engine.GetMessageText(2000), "");
}

TEST_F(MessageEngineTest, OutputStopsAtFiveHundredTenBytes)
{
    const std::string text = RenderScript(std::string(600, 'a') + kEnd);
    EXPECT_EQ(text, std::string(510, 'a'));
    // A value that passes the limit: what does not fit the buffer is dropped, and a lead byte
    // whose trail byte was dropped goes too.
    source.SetText(SubjectKind::RaceHorse, 0, 200, "あいう");
    const std::string cut = RenderScript(std::string(508, 'a') + Var(kHorse0, 200) + kEnd);
    EXPECT_EQ(cut, std::string(508, 'a') + "あ");
}

TEST_F(MessageEngineTest, TextValuesAreCutAtSixtyThreeBytesOnACharacter)
{
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "漢";
    for (uint32_t slot = 0; slot < 3; ++slot) engine.SetRaceHorseSubject(slot, slot);
    source.SetText(SubjectKind::RaceHorse, 0, 200, wide);
    source.SetText(SubjectKind::RaceHorse, 1, 200, "a" + wide);
    EXPECT_EQ(RenderScript(Var(kHorse0, 200) + kEnd), wide.substr(0, 62));
    EXPECT_EQ(RenderScript(Var(kHorse0 + 1, 200) + kEnd), "a" + wide.substr(0, 62));
    // An empty text shows nothing, not the value 0 beside it: a form of address not yet chosen
    // leaves the sentence whole. A text in an expression with a number is still the text.
    EXPECT_EQ(RenderScript(Var(kHorse0 + 2, 200) + kEnd), "");
    EXPECT_EQ(RenderScript(Var(kHorse0 + 2, 200) + "、報告です。" + kEnd), "、報告です。");
    EXPECT_EQ(RenderScript(Var(kHorse0 + 1, 200) + Op('+') + "3" + "x" + kEnd), "a" + wide.substr(0, 62) + "x");
}

TEST_F(MessageEngineTest, VariableReferences)
{
    engine.SetRaceHorseSubject(123, 0);
    engine.SetNumber(12345, 2);
    source.SetNumber(SubjectKind::Player, 0, 101, 777);
    source.SetCalendarValue(204, 11);
    source.SetText(SubjectKind::RaceHorse, 123, 200, "ハヤテ");
    struct Case {
        const char* name;
        std::string script;
        const char* text;
    };
    const Case cases[] = {
        {"an id before a control byte", Var(kHorse0) + "\x1F" "x", "123x"},
        {"an id before a byte of 32 is a property", Var(kHorse0) + " x", "０x"},
        {"a number variable or the player alone is 0", Var(kVar2) + "\x1F" + Var(kPlayer) + "\x1F", "００"},
        {"a number variable's value", Var(kVar2, 100), "12345"},
        {"its text forms", Var(kVar2, 200) + "," + Var(kVar2, 201) + "," + Var(kVar2, 202) + "," + Var(kVar2, 203),
         "1億2345万,12345,12345,12345"},
        {"a property the kind lacks", Var(kHorse0, 99) + Var(kHorse0, 250), "００"},
        {"the player", Var(kPlayer, 101), "777"},
        {"a calendar value", Var(204), "11"},
        {"a text property", Var(kHorse0, 200), "ハヤテ"},
        {"a code without meaning reads no property", Var(16) + "A", "０A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RenderScript(c.script + kEnd), c.text);
    }
    // A text property inside a comparison is not even asked, and compares as 0.
    EXPECT_EQ(RenderScript(kIf + Var(kHorse0, 200) + Cmp('=') + "0" + kOpen + "zero" + kClose + kEnd), "zero");
    EXPECT_TRUE(ScriptQuestions().empty());
}

TEST_F(MessageEngineTest, SubjectSlotsKeepTheirRanges)
{
    struct Case {
        SubjectKind kind;
        uint32_t slots;
        uint16_t none;
    };
    const Case cases[] = {
        {SubjectKind::RaceHorse, 3, 10000},  {SubjectKind::Stallion, 3, 450},   {SubjectKind::Broodmare, 3, 2310},
        {SubjectKind::Foal, 3, 2400},        {SubjectKind::Pedigree, 3, 20000}, {SubjectKind::Jockey, 4, 400},
        {SubjectKind::SpecialPerson, 5, 3},  {SubjectKind::FarmManager, 5, 102}, {SubjectKind::Farm, 4, 98},
        {SubjectKind::Trainer, 4, 222},      {SubjectKind::Owner, 6, 238},      {SubjectKind::Organization, 4, 6},
        {SubjectKind::Race, 3, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        for (uint32_t slot = 0; slot < c.slots; ++slot) {
            EXPECT_EQ(engine.SetSubject(c.kind, c.none, slot), int(slot));
            EXPECT_EQ(engine.GetSubject(c.kind, slot), c.none);
            engine.SetSubject(c.kind, 1, slot);
            engine.SetSubject(c.kind, uint32_t(c.none) + 1, slot);  // refused
            EXPECT_EQ(engine.GetSubject(c.kind, slot), 1);
        }
        EXPECT_EQ(engine.SetSubject(c.kind, 0, c.slots), int(c.slots));  // refused
        EXPECT_EQ(engine.GetSubject(c.kind, c.slots), c.none);
    }
    EXPECT_EQ(engine.SetRaceHorseSubject(5, 3), 3);
    EXPECT_EQ(engine.GetRaceHorseSubject(3), 10000);
    engine.SetNumber(9, 20);
    EXPECT_EQ(engine.GetNumber(20), 0u);
}

TEST_F(MessageEngineTest, AssignStoresTheLowSixteenBits)
{
    engine.SetJockeySubject(7, 0);
    RenderScript(std::string("\x01M", 2) + Var(kJockey0) + "65636" + kEnd);  // 2^16 + 100
    EXPECT_EQ(engine.GetJockeySubject(0), 100);
    RenderScript(std::string("\x01M", 2) + Var(kJockey0) + "66036" + kEnd);  // 2^16 + 500: past the none id
    EXPECT_EQ(engine.GetJockeySubject(0), 100);
    RenderScript(std::string("\x01M", 2) + Var(kVar0 + 3) + "70000" + kEnd);
    EXPECT_EQ(engine.GetNumber(3), 70000u);
    // The player, draws and calendar values store nothing; M needs control byte 2.
    RenderScript(std::string("\x01M", 2) + Var(kPlayer) + "1" + std::string("\x01MX", 3) + kEnd);
    // R stores into variable 0 and returns.
    EXPECT_EQ(RenderScript("a" + std::string("\x01R", 2) + "42" + "b" + kEnd), "a");
    EXPECT_EQ(engine.GetNumber(0), 42u);
}

TEST_F(MessageEngineTest, GetMessageTextSetsTheStandardSubjects)
{
    source.SetSelectedSpecialPerson(2);
    source.SetPlayerFarmManager(17);
    engine.SetOwnerSubject(3, 4);
    RenderScript("x" + kEnd);
    EXPECT_EQ(engine.GetSpecialPersonSubject(4), 2);
    EXPECT_EQ(engine.GetFarmManagerSubject(4), 17);
    EXPECT_EQ(engine.GetFarmSubject(3), 41);
    EXPECT_EQ(engine.GetOwnerSubject(4), 56);
    EXPECT_EQ(engine.GetOwnerSubject(5), 57);
    const std::vector<ScriptQuestion> first = {{Q::SpecialPerson, SubjectKind::SpecialPerson, 0, 0, 0},
                                               {Q::FarmManager, SubjectKind::FarmManager, 0, 0, 0}};
    EXPECT_EQ(std::vector<ScriptQuestion>(source.Questions().begin(), source.Questions().begin() + 2), first);
    EXPECT_EQ(RenderScript(Var(kSpecial4) + kEnd), "２");
    EXPECT_EQ(engine.EvaluateNumber(1000), 0u);
}

TEST_F(MessageEngineTest, DrawsGoToTheSourceAndTheWorldDrawsFromTheGenerator)
{
    source.QueueDraw(1);
    source.QueueDraw(4);
    EXPECT_EQ(RenderScript(Var(100) + "30" + "," + Var(101) + "6" + "\x1F" + kEnd), "１,４");
    const std::vector<ScriptQuestion> asked = {{Q::Chance, SubjectKind::Player, 0, 100, 30},
                                               {Q::Below, SubjectKind::Player, 0, 101, 6}};
    EXPECT_EQ(ScriptQuestions(), asked);

    // The game's world (its farms give the standard subjects): below(1) is 0 without a draw; a
    // chance draws from the generator.
    AllocFarmTable();
    AllocFarmSubTable();
    RenderScript(Var(101) + "1\x1F" + kEnd);
    engine.SetDataSource(&g_WorldScriptData);
    RandomSeed(99);
    EXPECT_STREQ(engine.GetMessageText(1000), "０");
    EXPECT_EQ(RandomGetSeed(), 99u);
    RenderScript(Var(100) + "100\x1F" + kEnd);
    engine.SetDataSource(&g_WorldScriptData);
    EXPECT_STREQ(engine.GetMessageText(1000), "１");
    EXPECT_NE(RandomGetSeed(), 99u);
    FreeFarmSubTable();
    FreeFarmTable();
}

TEST_F(MessageEngineTest, OpeningAndClosing)
{
    // Without a file, and after closing, every text is empty.
    engine.SetDataSource(&source);
    EXPECT_EQ(engine.Open(0x8000), 0);
    EXPECT_STREQ(engine.GetMessageText(1000), "");
    WriteFile({{1, Block({"one" + kEnd})}});
    EXPECT_EQ(engine.Open(134), 0);  // no room for a block after block 0
    ASSERT_EQ(engine.Open(0x8000), 1);
    EXPECT_EQ(engine.Open(0x8000), 0);  // already open
    const char* first = engine.GetMessageText(1000);
    EXPECT_STREQ(first, "one");
    EXPECT_EQ(engine.GetMessageText(1001), first);  // one output buffer
    EXPECT_STREQ(first, "");
    engine.Close();
    EXPECT_STREQ(engine.GetMessageText(1000), "");
    // A file that is no archive.
    Put("FRLDATAA.FRL", Bytes(300, 0xAB));
    EXPECT_EQ(engine.Open(0x8000), 0);
    EXPECT_STREQ(engine.GetMessageText(1000), "");
    // The name is set once.
    EXPECT_EQ(engine.SetFileName("OTHER.FRL"), 0);
}

class MessagePauseTest : public ArchiveFolderTest {
protected:
    MessagePauseTest() : ArchiveFolderTest(true) {}
};

TEST_F(MessagePauseTest, PauseWaitsBeforeTheTextShowsUntilInput)
{
    std::vector<Bytes> entries(60, Bytes{0, 0});
    entries[1] = Block({"a" + std::string("\x01" "F\x00" "2", 4) + "b" + kEnd});
    Put("FRLDATAA.FRL", archive::PackArchive(entries));
    MessageEngine engine;
    ASSERT_EQ(engine.Open(0x8000), 1);
    uint32_t start = plat::headless::Now();
    EXPECT_STREQ(engine.GetMessageText(1000), "ab");
    EXPECT_GE(plat::headless::Now() - start, 2000u);
    EXPECT_LT(plat::headless::Now() - start, 3000u);
    // A click ends the wait.
    start = plat::headless::Now();
    plat::headless::Play(plat::headless::Script().Wait(300).Click(10, 10));
    EXPECT_STREQ(engine.GetMessageText(1000), "ab");
    EXPECT_LT(plat::headless::Now() - start, 600u);
}

}  // namespace
