// The message compiler: what each directive writes, the bytes that keep stray keywords away,
// kana stored half-width and rendered back exactly, the limits of blocks and texts, format
// strings, the errors a writer meets, and the disassembler's round trip.
#include "compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_writer.h"
#include "disassembler.h"
#include "framework/archive_fixture.h"
#include "support/utf8_source.h"
#include "ui/message_engine.h"
#include "ui/script_keywords.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }
using script_keywords::Keyword;
using script_keywords::kClose;
using script_keywords::kElse;
using script_keywords::kEnd;
using script_keywords::kIf;
using script_keywords::kOpen;

uint16_t Word(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The script of message `index` of a block: from its start to the next start.
Bytes Script(const Bytes& block, uint32_t index)
{
    const uint32_t count = Word(block, 0);
    const uint32_t start = Word(block, 2 + 2 * index);
    uint32_t end = uint32_t(block.size());
    for (uint32_t i = 0; i < count; ++i)
        if (Word(block, 2 + 2 * i) > start && Word(block, 2 + 2 * i) < end) end = Word(block, 2 + 2 * i);
    return Bytes(block.begin() + start, block.begin() + end);
}

class MessageCompilerTest : public ArchiveFolderTest {
protected:
    msgc::CompileResult Compile(const std::vector<msgc::SourceText>& sources, bool check = true, bool plain = false)
    {
        msgc::CompileOptions options;
        options.check = check;
        options.plain = plain;
        options.scratchDir = dir_.string();
        return msgc::CompileMessages(sources, options);
    }
    // One message, 1000, of b1.msg.
    msgc::CompileResult CompileOne(const std::string& body, const std::string& header = "@1000 Test")
    {
        return Compile({{"b1.msg", header + "\n" + body + "\n"}});
    }
    static std::string Errors(const msgc::CompileResult& r)
    {
        std::string s;
        for (const std::string& e : r.errors) s += e + "\n";
        return s;
    }
    // Renders a message of the compiled file through the game's engine.
    std::string RenderCompiled(const msgc::CompileResult& r, uint32_t id)
    {
        Put("FRLDATAA.FRL", msgc::PackBlocks(r.blocks));
        MessageEngine engine;
        EXPECT_EQ(engine.Open(0x8000), 1);
        return engine.GetMessageText(id);
    }
};

TEST_F(MessageCompilerTest, DirectivesToBytes)
{
    struct Case {
        std::string source;
        std::string bytes;  // the script of message 1000
    };
    const Case cases[] = {
        {U(u8"あい"), "\xB1\xB2" + kEnd},
        {U(u8"ア"), "\x83\x41" + kEnd},                             // ESC K would be longer
        {U(u8"アイウ"), "\x1BK\xB1\xB2\xB3" + kEnd},                 // and here shorter
        {U(u8"とそばラーメン"), "\xC4\xBF\xCA\xDE\x1BK\xD7\x81\x5B\xD2\xDD" + kEnd},
        {U(u8"アイウエオのかきくけこ"), "\x1BK\xB1\xB2\xB3\xB4\xB5\x1BH\xC9\xB6\xB7\xB8\xB9\xBA" + kEnd},
        {U(u8"カタカナとカタカナ"), "\x1BK\xB6\xC0\xB6\xC5\x82\xC6\xB6\xC0\xB6\xC5" + kEnd},
        {U(u8"ゐヴ"), "\x82\xEE\x83\x94" + kEnd},
        {"a\nb", "a\nb" + kEnd},
        {"a\tb{nl}", "a\tb\n" + kEnd},
        {"{{}}{#}", "{}#" + kEnd},
        {"{sjis:EBA0}", "\xEB\xA0" + kEnd},
        {"{horse0.name}", std::string("\x02\x01\xC8", 3) + kEnd},
        {"{horse0}x", std::string("\x02\x01\x1F", 3) + "x" + kEnd},
        {"{stallion1}", std::string("\x02\x05\x03+0", 5) + kEnd},
        {"{stallion1}x", std::string("\x02\x05\x1F", 3) + "x" + kEnd},
        {"{var2}{var2:k}", std::string("\x02\x39\x64\x02\x39\xC8", 6) + kEnd},
        {"{var0 + 5}3", std::string("\x02\x37\x64\x03+5\x1F", 7) + "3" + kEnd},
        {"{(var0 + 5) * var1}", std::string("\x02\x37\x64\x03+5\x03*\x02\x38\x64", 11) + kEnd},
        {"{player.money}", std::string("\x02\x36\x65", 3) + kEnd},
        {"{below(3)}{month}", std::string("\x02\x65" "3\x02\xCC", 5) + kEnd},
        {"{pause 2}{wait}", std::string("\x01" "F\x00" "2\x1BV", 6) + kEnd},
        {"{set var1 = var1 + 1}{return 7}", std::string("\x01M\x02\x38\x02\x38\x64\x03+1\x01R7", 13) + kEnd},
        {U(u8"{raw}ｱの{endraw}"), "\x1Bk\xB1\x82\xCC\x1BH" + kEnd},
        {"{call 1300}", std::string("\x01" "C\x14\x05\x1F", 5) + kEnd},
        {"{jump 1001}", std::string("\x01J\xE9\x03", 4) + kEnd},
        {"{if var0 == 1}a{elif var0 > 2 && var1}b{else}c{endif}",
         kIf + "\x02\x37\x64\x04=1" + kOpen + "a" + kClose + kElse + kOpen + kIf + "\x02\x37\x64\x04>2\x06&\x02\x38\x64" +
             kOpen + "b" + kClose + kElse + kOpen + "c" + kClose + kClose + "\x1F" + kEnd},
        // A close brace before the end gets a no-op byte.
        {"{if var0}a{endif}", kIf + "\x02\x37\x64" + kOpen + "a" + kClose + "\x1F" + kEnd},
        {"{if stallion1}a{endif}", kIf + std::string("\x02\x05\x03+0", 5) + kOpen + "a" + kClose + "\x1F" + kEnd},
        // A select that ends its message: unguarded for below(N) with N cases.
        {"{select below(2)}{case 0}a{case 1}b{endselect}", std::string("\x01S\x02\x65" "2", 5) + "a" + kEnd + "b" + kEnd},
        // Guarded otherwise; an end before a keyword gets a no-op byte.
        {"{select var0}{case 0}a{default}z{endselect}",
         kIf + "\x02\x37\x64\x04<1" + kOpen + "\x01S\x02\x37\x64" + "a" + kEnd + "\x1F" + kClose + kElse + kOpen + "z" +
             kClose + "\x1F" + kEnd},
    };
    const std::string others = "\n@1001 Jumped\nj\n@1300 Called\nc\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const msgc::CompileResult r = Compile({{"b1.msg", "@1000 Test\n" + c.source + others}});
        ASSERT_TRUE(r.Ok()) << Errors(r);
        EXPECT_EQ(Script(r.blocks[1], 0), B(c.bytes));
    }
}

TEST_F(MessageCompilerTest, ASelectBeforeMoreTextMovesIntoAHelper)
{
    const msgc::CompileResult r =
        CompileOne("{select var0}{case 0}zero{case 1}one{endselect} and more", "@1003 Test");
    ASSERT_TRUE(r.Ok()) << Errors(r);
    // The helper takes the lowest free index, 0, and is called where the select stood.
    EXPECT_EQ(Script(r.blocks[1], 3), B(std::string("\x01" "C\xE8\x03", 4) + " and more" + kEnd + "\x1F"));
    EXPECT_EQ(Script(r.blocks[1], 0)[0], 5);  // its guard's if
    for (uint32_t value : {0u, 1u, 2u, 3u}) {
        Put("FRLDATAA.FRL", msgc::PackBlocks(r.blocks));
        MessageEngine engine;
        ASSERT_EQ(engine.Open(0x8000), 1);
        engine.SetNumber(value, 0);
        const char* expected[] = {"zero and more", "one and more", " and more", " and more"};
        EXPECT_STREQ(engine.GetMessageText(1003), expected[value]) << value;
    }
}

// The hazards: each compiles, its bytes carry the guard, and the render check (which runs
// every branch through the engine) passes.
TEST_F(MessageCompilerTest, HazardsAreGuarded)
{
    struct Case {
        const char* name;
        std::string source;
        std::string guarded;  // bytes the script must hold
    };
    const Case cases[] = {
        {"an id of code 5 before an open brace", "{if stallion1}s{else}n{endif}", std::string("\x02\x05\x03+0", 5) + kOpen},
        {"call 1300 in a false if-block before its close brace", "{if var0}{call 1300}{endif}tail",
         std::string("\x01" "C\x14\x05\x1F", 5) + kClose},
        {"a guarded select whose value equals its case count", "{select var0}{case 0}a{case 1}b{default}d{endselect}",
         kIf + "\x02\x37\x64\x04<2" + kOpen},
        {"a select before more text", "{select var0}{case 0}a{endselect}more", std::string("\x01" "C", 2)},
        {"an id before text", "{horse1}th", std::string("\x02\x02\x1Fth", 5)},
        {"a literal before a digit", "{var0 * 2}0", std::string("2\x1F" "0", 3)},
        {"a section that starts with a keyword", "{select below(2)}{case 0}{if var0}a{endif}{case 1}b{endselect}",
         std::string("\x02\x65" "2", 3) + kIf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const msgc::CompileResult r = Compile({{"b1.msg", "@1003 Test\n" + c.source + "\n@1300 Called\nc\n"}});
        ASSERT_TRUE(r.Ok()) << Errors(r);
        const Bytes script = Script(r.blocks[1], 3);
        EXPECT_NE(std::search(script.begin(), script.end(), c.guarded.begin(), c.guarded.end()), script.end());
    }
    // Without the guards the keyword check names the message, and where the bytes hold no
    // stray keyword the render check finds the section skip that goes astray.
    msgc::CompileOptions options;
    options.guardKeywords = false;
    options.scratchDir = dir_.string();
    const struct {
        const char* source;
        const char* error;
    } unguarded[] = {
        {"@1003 Test\n{if var0}{call 1300}{endif}\n@1300 Called\nc\n",
         "message 1003 (Test): bytes that read as keyword 5"},
        {"@1000 Test\n{select below(2)}{case 0}{if var0}a{endif}{case 1}b{endselect}\n",
         "message 1000 (Test): in its stored form the engine renders"},
    };
    for (const auto& u : unguarded) {
        const msgc::CompileResult r = msgc::CompileMessages({{"b1.msg", u.source}}, options);
        EXPECT_NE(Errors(r).find(u.error), std::string::npos) << Errors(r);
    }
}

TEST_F(MessageCompilerTest, KanaRoundTripInBothForms)
{
    const std::string text = U(u8"がぎぐげご ぱぴぷぺぽ ぁぃぅぇぉゃゅょっ ヴーゐゑゎ をん カタカナ・ガギグゲゴ パピプペポ "
                               u8"ァィゥェォャュョッ ヰヱヮヵヶ 「漢字」、。ＡＢ１２");
    const std::string expected = "がぎぐげご ぱぴぷぺぽ ぁぃぅぇぉゃゅょっ ヴーゐゑゎ をん カタカナ・ガギグゲゴ パピプペポ "
                                 "ァィゥェォャュョッ ヰヱヮヵヶ 「漢字」、。ＡＢ１２";
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "stored");
        const msgc::CompileResult r = Compile({{"b1.msg", "@1000 Kana\n" + text + "\n"}}, true, plain);
        ASSERT_TRUE(r.Ok()) << Errors(r);
        EXPECT_EQ(RenderCompiled(r, 1000), expected);
        const size_t stored = Script(r.blocks[1], 0).size();
        if (plain)
            EXPECT_EQ(stored, expected.size() + 3);
        else
            EXPECT_LT(stored, expected.size() + 3 - 20);
    }
    // Half-width katakana stay half-width in raw text.
    const msgc::CompileResult raw = CompileOne(U(u8"{raw}ｶﾞｰﾃﾞﾝ{endraw}です"));
    ASSERT_TRUE(raw.Ok()) << Errors(raw);
    EXPECT_EQ(RenderCompiled(raw, 1000), "ｶﾞｰﾃﾞﾝです");
}

TEST_F(MessageCompilerTest, BlockLimits)
{
    auto blockZero = [&](size_t n) {
        return Compile({{"b0.msg", "@0 Zero\n" + std::string(n, 'a') + "\n"}}, false);
    };
    // count, one offset, the text and the end: 133 bytes.
    EXPECT_TRUE(blockZero(126).Ok());
    EXPECT_NE(Errors(blockZero(127)).find("block 0 takes 134 bytes; it has room for 133"), std::string::npos);

    auto blockOne = [&](size_t last) {
        std::string source;
        for (int i = 0; i < 64; ++i) source += "@" + std::to_string(1000 + i) + " M" + std::to_string(i) + "\n" +
                                               std::string(500, 'a') + "\n";
        source += "@1064 Last\n" + std::string(last, 'b') + "\n";
        return Compile({{"b1.msg", source}}, false);
    };
    EXPECT_TRUE(blockOne(308).Ok());
    EXPECT_NE(Errors(blockOne(309)).find("block 1 takes 32636 bytes; it has room for 32635"), std::string::npos);
}

// Block 5's comments are held to two lines of 50 bytes with a horse's name at 28 bytes and every
// other text at its longest; other blocks are not.
TEST_F(MessageCompilerTest, TheLineRuleOfBlockFive)
{
    auto compile = [&](const std::string& file, const std::string& body) {
        const std::string block = file.substr(1, file.find('.') - 1);
        return Compile({{file, "@" + block + "000 Line\n" + body + "\n"}}, false);
    };
    struct Case {
        std::string body;
        const char* error;  // null: it fits
    };
    const std::string name = "{horse0.name}";
    const Case cases[] = {
        {name + std::string(22, 'a'), nullptr},                        // 28 + 22 = 50
        {name + std::string(23, 'a'), "2 of 50"},                      // 51
        {std::string(50, 'a') + "\n" + std::string(50, 'b'), nullptr},
        {"a\nb\nc", "can write 3 lines"},
        {"a\nb\n", nullptr},                                          // the final break is dropped
        {"{race2.shortName}" + std::string(36, 'a'), nullptr},         // 14 + 36
        {"{race2.name}" + std::string(7, 'a'), "2 of 50"},             // 44 + 7
        // Branches: the widest and the most lines of them.
        {"{if var0}" + std::string(40, 'a') + "{else}" + std::string(51, 'a') + "{endif}", "2 of 50"},
        {"{if var0}a\nb\n{endif}c", "can write 3 lines"},
        {"{if var0}a\nb\n{endif}", nullptr},
        // A call's text counts where it stands.
        {"ab{call 5001}", nullptr},
    };
    for (const Case& c : cases) {
        const msgc::CompileResult r = Compile({{"b5.msg", "@5000 Line\n" + c.body + "\n@5001 Called\n" +
                                                               std::string(48, 'x') + "\n"}},
                                              false);
        if (!c.error) {
            EXPECT_TRUE(r.Ok()) << c.body << "\n" << Errors(r);
        } else {
            EXPECT_NE(Errors(r).find(c.error), std::string::npos) << c.body << "\n" << Errors(r);
        }
        EXPECT_TRUE(compile("b1.msg", c.body.find("call") == std::string::npos ? c.body : "x").Ok()) << c.body;
    }
    // The call puts 48 bytes after "abc": 51.
    EXPECT_FALSE(Compile({{"b5.msg", "@5000 Line\nabc{call 5001}\n@5001 Called\n" + std::string(48, 'x') + "\n"}}, false).Ok());
}

// Block 40's career remarks are held to two lines of 45 bytes, the stallion's own, its sire's
// and its dam's names at a horse's longest name of 28 bytes.
TEST_F(MessageCompilerTest, TheLineRuleOfTheCareerRemarks)
{
    const struct {
        std::string body;
        const char* error;  // null: it fits
    } cases[] = {
        {"{stallion0.name}" + std::string(17, 'a') + "\n" + std::string(45, 'b'), nullptr},
        {"{stallion0.name}" + std::string(18, 'a'), "2 of 45"},
        {"{stallion0.sireName}" + std::string(18, 'a'), "2 of 45"},
        {"{stallion0.damName}" + std::string(17, 'a'), nullptr},
        {"{stallion0.lineName}" + std::string(18, 'a'), "2 of 45"},
        {"{stallion0.bigWinName0}" + std::string(31, 'a'), nullptr},
        {std::string(46, 'a'), "2 of 45"},
        {"a\nb\nc", "can write 3 lines"},
    };
    for (const auto& c : cases) {
        const msgc::CompileResult r = Compile({{"b40.msg", "@40000 Remark\n" + c.body + "\n"}}, false);
        if (!c.error) {
            EXPECT_TRUE(r.Ok()) << c.body << "\n" << Errors(r);
        } else {
            EXPECT_NE(Errors(r).find(c.error), std::string::npos) << c.body << "\n" << Errors(r);
        }
    }
}

// The newspaper's blocks hold each range of numbers to its own box: one over-long text planted
// in each range fails, the same text at a number outside every range passes.
TEST_F(MessageCompilerTest, TheNewspaperBoxesByRangeOfNumbers)
{
    const std::string name = "{horse0.name}";  // 28 bytes at its longest
    const struct {
        const char* number;
        std::string fits, overLong;
        const char* error;
    } cases[] = {
        {"25000", name + std::string(26, 'a'), name + std::string(27, 'a'), "1 of 54"},
        {"25009", std::string(54, 'a'), "a\nb", "1 of 54"},
        {"25017", std::string(48, 'a') + "\nb\nc\nd", std::string(49, 'a'), "4 of 48"},
        {"25022", "a\nb\nc\nd", "a\nb\nc\nd\ne", "4 of 48"},
        {"25025", std::string(24, 'a'), std::string(25, 'a'), "4 of 24"},
        {"25027", std::string(24, 'a'), std::string(25, 'a'), "4 of 24"},
        {"25028", std::string(54, 'a'), std::string(55, 'a'), "1 of 54"},
        {"25035", std::string(76, 'a'), std::string(77, 'a'), "6 of 76"},
        {"25036", std::string(57, 'a'), std::string(58, 'a'), "6 of 57"},
        {"30012", std::string(54, 'a'), std::string(55, 'a'), "1 of 54"},
        {"30033", name + std::string(26, 'a'), name + std::string(27, 'a'), "1 of 54"},
    };
    for (const auto& c : cases) {
        const std::string file = std::string("b") + std::string(c.number).substr(0, 2) + ".msg";
        const msgc::CompileResult fits = Compile({{file, std::string("@") + c.number + " Box\n" + c.fits + "\n"}}, false);
        EXPECT_TRUE(fits.Ok()) << c.number << "\n" << Errors(fits);
        const msgc::CompileResult over = Compile({{file, std::string("@") + c.number + " Box\n" + c.overLong + "\n"}}, false);
        EXPECT_NE(Errors(over).find(c.error), std::string::npos) << c.number << "\n" << Errors(over);
    }
    // A body of the seasonal column and the featured block's unused numbers have no rule here.
    for (const char* number : {"30001", "30034", "25018", "25040"}) {
        const std::string file = std::string("b") + std::string(number).substr(0, 2) + ".msg";
        const msgc::CompileResult r = Compile({{file, std::string("@") + number + " Free\n" + std::string(120, 'a') + "\n"}}, false);
        EXPECT_TRUE(r.Ok()) << number << "\n" << Errors(r);
    }
}

TEST_F(MessageCompilerTest, TheCommentaryBlocksFitTheWindow)
{
    struct Case {
        const char* header;
        std::string body;
        const char* error;  // null: it fits
    };
    const char* typeable = "double-byte characters, printable ASCII and line feeds";
    const Case cases[] = {
        {"@17001 Line", std::string(300, 'a'), nullptr},
        {"@17001 Line", std::string(301, 'a'), "can write 301 bytes"},
        {"@31000 Line", std::string(150, 'a') + "\n" + std::string(149, 'b'), nullptr},  // 299 and the break
        {"@31000 Line", "{if var0}" + std::string(10, 'a') + "{else}" + std::string(301, 'a') + "{endif}", "can write 301"},
        // A conversion of a format stands for the longest name: 28 + 272.
        {"@31021 Grey fmt", "%s" + std::string(272, 'a'), nullptr},
        {"@31021 Grey fmt", "%s" + std::string(273, 'a'), "can write 301"},
        {"@31021 Grey fmt", "%%" + std::string(298, 'a'), nullptr},
        {"@17001 Line", "a\tb", typeable},
        {"@17001 Line", U(u8"{raw}ｱ{endraw}"), typeable},
        {"@17001 Line", U(u8"芦毛の名馬"), nullptr},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("b") + (c.header[1] == '1' ? "17" : "31") + ".msg";
        const msgc::CompileResult r = Compile({{file, std::string(c.header) + "\n" + c.body + "\n"}}, false);
        if (!c.error) {
            EXPECT_TRUE(r.Ok()) << c.header << " " << c.body << "\n" << Errors(r);
        } else {
            EXPECT_NE(Errors(r).find(c.error), std::string::npos) << c.header << " " << c.body << "\n" << Errors(r);
        }
    }
    // Other blocks keep the engine's own limit.
    EXPECT_TRUE(Compile({{"b16.msg", "@16001 Line\n" + std::string(301, 'a') + "\n"}}, false).Ok());
}

TEST_F(MessageCompilerTest, FormatStrings)
{
    const msgc::CompileResult ok = CompileOne(U(u8"%s: %5d%% %-10h %K %=8s{if var0}%w頭{else}%w匹{endif}"), "@1000 Fmt fmt");
    EXPECT_TRUE(ok.Ok()) << Errors(ok);
    struct Case {
        std::string source;
        const char* error;
    };
    const Case cases[] = {
        {U(u8"確率50%です"), "is no conversion of the game's printf"},
        {"%q", "'%q' is no conversion"},
        {"100%", "is no conversion"},
        {"{if var0}%s{else}%d{endif}", "its branches take different arguments"},
    };
    for (const Case& c : cases) {
        const msgc::CompileResult r = CompileOne(c.source, "@1000 Fmt fmt");
        EXPECT_NE(Errors(r).find(c.error), std::string::npos) << c.source << "\n" << Errors(r);
    }
    // Outside fmt messages a percent sign is text.
    EXPECT_TRUE(CompileOne("100%").Ok());
}

TEST_F(MessageCompilerTest, ErrorsNameTheirPlace)
{
    struct Case {
        std::string source;
        const char* error;
    };
    const Case cases[] = {
        {U(u8"ok\nab😀"), "b1.msg:3:3: '\xF0\x9F\x98\x80' (U+1F600) has no Shift-JIS code"},
        {"{var0 + var1 * 2}", "'+' before '*' would run left to right"},
        {"{if var0 || var1 && var2}x{endif}", "'||' before '&&' would run left to right"},
        {"{player}", "the player has no value of its own"},
        {"{if horse0.name == 1}x{endif}", "a text cannot be computed or compared"},
        {"{horse0.name + 1}", "a text cannot be computed or compared"},
        {"{horse0.nothing}", "horse has no property 'nothing'"},
        {"{horse3}", "horse has the slots 0..2"},
        {"{var6}", "var0..var5"},
        {"{set player.money = 1}", "{set} stores into a subject slot"},
        {"{set period = 1}", "{set} stores into a subject slot"},
        {"{set horse0.age = 1}", "{set} stores into a subject slot"},
        {"{select var0 + below(3)}{case 0}a{endselect}", "a draw in it is refused"},
        {"{select below(2)}{case 0}a{case 1}b{default}c{endselect}", "a draw in it is refused"},
        {"{below(6) + 1}", "a draw takes everything after it"},
        {"{5}", "a value starts with a variable"},
        {"{call 1999}", "message 1999 is not defined"},
        {"{jump Nowhere}", "no message is named Nowhere"},
        {U(u8"ｱ"), "half-width katakana stand only between {raw} and {endraw}"},
        {"{raw}{call 1000}{endraw}", "{call} inside {raw}"},
        {"{if var0}{raw}{endif}{endraw}", "{raw} is still on where this branch ends"},
        {"{raw}", "{raw} without {endraw}"},
        {"{if var0}a", "this {if} is not closed"},
        {"{endif}", "{endif} without {if}"},
        {"{select var0}x{case 0}a{endselect}", "text before the first {case}"},
        {"{select var0}{case 1}a{endselect}", "the cases run from {case 0} in order"},
        {"a}", "'}' without '{'"},
        {"{a", "'{' without '}'"},
        {"{if var0 < 1 < 2}x{endif}", "comparisons do not chain"},
        {"{var0 4}", "unexpected '4'"},
        {std::string(300, 'a') + U(u8"あ") + std::string(300, 'b'), "can write 602 bytes"},
    };
    for (const Case& c : cases) {
        const msgc::CompileResult r = CompileOne(c.source);
        EXPECT_NE(Errors(r).find(c.error), std::string::npos) << c.source << "\n" << Errors(r);
    }
    // Across messages and files.
    const struct {
        std::vector<msgc::SourceText> sources;
        const char* error;
    } more[] = {
        {{{"b1.msg", "@2000 Far\nx\n"}}, "b1.msg:1:1: a message of b1.msg is numbered 1000..1999"},
        {{{"b1.msg", "@1000 Same\nx\n"}, {"b2.msg", "@2000 Same\ny\n"}}, "the name Same is taken by message 1000"},
        {{{"b1.msg", "@1000 A\n{call 1001}\n@1001 B\n{jump 1000}\n"}}, "which is already running"},
        {{{"c1.msg", "@1000 A\n"}}, "a message source is named bNN.msg"},
        {{{"b1.msg", "text\n@1000 A\n"}}, "text before the first '@id Name' line"},
        {{{"b1.msg", "@1000 A\n@1000 B\n"}}, "message 1000 is defined twice"},
        {{{"b1.msg", "@1000 A\nx\n"}, {"b1-more.msg", "@1000 B\ny\n"}}, "message 1000 is defined in b1.msg already"},
        {{{"b1-More.msg", "@1000 A\nx\n"}}, "a message source is named bNN.msg"},
    };
    for (const auto& c : more) {
        const msgc::CompileResult r = Compile(c.sources);
        EXPECT_NE(Errors(r).find(c.error), std::string::npos) << c.error << "\n" << Errors(r);
    }
    // Calls nest at most 63 deep.
    auto chain = [&](int length) {
        std::string source;
        for (int i = 0; i < length; ++i)
            source += "@" + std::to_string(1000 + i) + " C" + std::to_string(i) + "\nx{call " + std::to_string(1001 + i) +
                      "}\n";
        source += "@" + std::to_string(1000 + length) + " End\nx\n";
        return Compile({{"b1.msg", source}}, false);
    };
    EXPECT_TRUE(chain(63).Ok()) << Errors(chain(63));
    EXPECT_NE(Errors(chain(64)).find("message 1000 (C0): calls nest 64 deep"), std::string::npos);
}

// A block's messages may be spread over bNN.msg and bNN-topic.msg: the same bytes as from one file.
TEST_F(MessageCompilerTest, ABlockFromTwoFiles)
{
    const msgc::CompileResult one = Compile({{"b1.msg", "@1000 A\nx\n@1001 B\ny\n"}});
    const msgc::CompileResult two = Compile({{"b1-more.msg", "@1001 B\ny\n"}, {"b1.msg", "@1000 A\nx\n"}});
    ASSERT_TRUE(one.Ok()) << Errors(one);
    ASSERT_TRUE(two.Ok()) << Errors(two);
    EXPECT_EQ(one.blocks, two.blocks);
}

TEST_F(MessageCompilerTest, LineBreaksFollowTextLinesButNotTheEnd)
{
    struct Case {
        std::string source;
        const char* text;
    };
    const Case cases[] = {
        {"a\nb\n\n\n", "a\nb"},
        {"a\n{if var0}\nb\n{else}\nc\n{endif}\nd", "a\nc\nd"},
        {"a\n{if var0}\nb\n{endif}", "a\n"},
        {"{select var0}\n{case 0}zero\n{case 1}one\n{endselect}", "zero"},
        {"a{nl}\nb{nl}", "a\nb\n"},
        {"# a comment\nx\n  \ny", "x\n  \ny"},
    };
    for (const Case& c : cases) {
        const msgc::CompileResult r = CompileOne(c.source);
        ASSERT_TRUE(r.Ok()) << Errors(r);
        EXPECT_EQ(RenderCompiled(r, 1000), c.text) << c.source;
    }
}

TEST_F(MessageCompilerTest, DisassemblyCompilesToTheSameBytes)
{
    const std::string source = U(
        u8"@1000 Everything\n"
        u8"#コメント\n"
        u8"{#}見出し\tタブ、{{括弧}}とカタカナのテスト{nl}\n"
        u8"{if (horse0.isFemale || var1 == 2) && horse0.age >= 3}牝馬{elif (var0 + 1) * 2 > 4}{horse0.name}{else}"
        u8"{stallion1}{endif}\n"
        u8"{set jockey1 = horse0 + 1}{set var2 = below(5)}{pause var2 % 3}{wait}{call 1001}{raw}ｶﾀｶﾅ{endraw}\n"
        u8"{var3:k}{var3:y}{player.address}{period}{weekPhase}{sjis:EB9F}カタカナ{if var0}あいう{endif}\n"
        u8"{select var0}{case 0}ゼロ{case 1}{if chance(30)}一{endif}{default}他{endselect}\n"
        u8"{select chance(50)}{case 0}はずれ{case 1}{call 1001}あたり{endselect}\n"
        u8"@1001 Called\n"
        u8"呼ばれた{return var1 - 1}\n"
        u8"@1005 Far\n"
        u8"{jump 1001}\n");
    const msgc::CompileResult r = Compile({{"b1.msg", source}});
    ASSERT_TRUE(r.Ok()) << Errors(r);
    std::vector<msgc::SourceText> back;
    std::string error;
    ASSERT_TRUE(msgc::Disassemble(r.blocks, back, error)) << error;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].path, "b1.msg");
    for (const char* form : {"{if (horse0.isFemale || var1 == 2) && horse0.age >= 3}", "{elif (var0 + 1) * 2 > 4}",
                             "{stallion1 + 0}{endif}", "{select chance(50)}", "{call 1002}", "{jump 1001}"})
        EXPECT_NE(back[0].text.find(form), std::string::npos) << form << "\n" << back[0].text;
    const msgc::CompileResult again = Compile(back, false);
    ASSERT_TRUE(again.Ok()) << Errors(again);
    EXPECT_EQ(again.blocks, r.blocks);
    // Bytes without a source form are named.
    std::vector<Bytes> foreign(60, Bytes{0, 0});
    foreign[3] = {1, 0, 4, 0, 'a', 0x07, 5, 5, 5};
    EXPECT_FALSE(msgc::Disassemble(foreign, back, error));
    EXPECT_NE(error.find("block 3: message 0: byte 5: control byte 7 has no source form"), std::string::npos) << error;
}

TEST_F(MessageCompilerTest, HeaderNamesEveryMessage)
{
    const msgc::CompileResult r = Compile({{"b46.msg", "@46004 AskHandOver fmt\n%s?\n@46001 Thanks\nx\n"}}, false);
    ASSERT_TRUE(r.Ok()) << Errors(r);
    EXPECT_NE(r.header.find("inline constexpr uint32_t kAskHandOver = 46004;"), std::string::npos);
    EXPECT_NE(r.header.find("{46001, \"Thanks\", false},\n    {46004, \"AskHandOver\", true},"), std::string::npos)
        << r.header;
}

}  // namespace
