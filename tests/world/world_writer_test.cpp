// The world generator's writer: stage streams of their own, the Shift-JIS refusals that name
// file, line and text, bounds-checked table images read back through the game's tables, and
// containers that the game's decoder opens. Like the generator's sources, this file is UTF-8.
#include "world_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "database/file_body.h"
#include "support/framework_fixture.h"
#include "world/generation_message.h"

namespace {

using world::Bytes;
using world::GenerationError;
using world::SourceLine;
using world::StageStream;

// Takes the stream by value, so the draws advance a copy and the caller's stream stays where it
// was.
std::vector<uint64_t> Draw(StageStream s, int n)
{
    std::vector<uint64_t> v;
    for (int i = 0; i < n; ++i) v.push_back(s.Next());
    return v;
}

// A stream depends on both the seed and the stage name: repeating the two repeats the draws, and
// changing either one changes them.
TEST(StageStreams, EachStageHasAStreamOfItsOwn)
{
    const uint64_t seed = 0x1234;
    const std::vector<uint64_t> a = Draw(StageStream(seed, "owners"), 50);
    EXPECT_EQ(Draw(StageStream(seed, "owners"), 50), a);
    EXPECT_NE(Draw(StageStream(seed, "farms"), 50), a);
    EXPECT_NE(Draw(StageStream(seed + 1, "owners"), 50), a);

    // What one stage draws leaves every other stage's stream as it was.
    StageStream owners(seed, "owners"), farms(seed, "farms");
    // The farms stream is drawn 0, 1 or 2 times before each owners draw, 49 times in all, and the
    // owners' values must still equal those drawn alone.
    std::vector<uint64_t> interleaved;
    for (int i = 0; i < 50; ++i) {
        for (int k = 0; k < i % 3; ++k) farms.Next();
        interleaved.push_back(owners.Next());
    }
    EXPECT_EQ(interleaved, a);

    // Below(n) stays under n and reaches each value from 0 to n - 1. The bounds 0 and 1 both give
    // 0, so a caller with an empty range gets a value and no stop.
    StageStream s(seed, "below");
    std::set<uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const uint32_t v = s.Below(7);
        ASSERT_LT(v, 7u);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(s.Below(0), 0u);
    EXPECT_EQ(s.Below(1), 0u);
}


// The number passed with each text is its limit in Shift-JIS bytes, not characters: two full-width
// kana fill 4, while two half-width kana and a digit fill 3.
TEST(SourceTexts, ShiftJisOrAStopThatNamesFileLineAndText)
{
    const SourceLine where{"names.tsv", 12, {}};
    EXPECT_EQ(world::ToShiftJis("ウマ", 4, where), "\x83\x45\x83\x7D");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the 1
    // would become part of \xCF.
    EXPECT_EQ(world::ToShiftJis("ｳﾏ1", 3, where), "\xB3\xCF" "1");
    EXPECT_EQ(world::ToShiftJis("ＧⅠ", 4, where), "\x82\x66\x87\x54");
    EXPECT_EQ(world::ToShiftJis("", 0, where), "");

    // The limit of 20 leaves ample room, so the stop can only come from the character that
    // Shift-JIS lacks.
    const std::string emoji = Message([&] { world::ToShiftJis("ウマ😀", 20, where); });
    EXPECT_NE(emoji.find("names.tsv:12"), std::string::npos) << emoji;
    EXPECT_NE(emoji.find("ウマ😀"), std::string::npos) << emoji;
    EXPECT_NE(emoji.find("Shift-JIS"), std::string::npos) << emoji;

    // Five kana of two bytes each make 10 bytes against a limit of 8, and the message gives the
    // size reached.
    const std::string tooLong = Message([&] { world::ToShiftJis("ウマウマウ", 8, where); });
    EXPECT_NE(tooLong.find("names.tsv:12"), std::string::npos) << tooLong;
    EXPECT_NE(tooLong.find("10 bytes"), std::string::npos) << tooLong;
    EXPECT_NE(tooLong.find("ウマウマウ"), std::string::npos) << tooLong;

    // The byte 0xFF occurs nowhere in valid UTF-8, so the source text itself is refused.
    EXPECT_NE(Message([&] { world::ToShiftJis("\xFF", 8, where); }), "");
}

// Blank and comment lines are dropped but still counted, so the two lines kept are numbers 3 and 6
// of the file. The carriage return goes with the line end, and two tabs in a row give an empty
// field.
TEST(SourceTexts, LinesKeepTheirNumbersAndTheirTabSeparatedFields)
{
    const std::string dir = FreshTestFolder("world_source");
    {
        // The inner block closes the stream, so the text is on disk before ReadSource opens the
        // file. Binary mode keeps the mixed line ends as written.
        std::ofstream out(dir + "/names.tsv", std::ios::binary);
        out << "# a comment\n\nアイ\t12\r\n\n# another\nウ\t\t3\n";
    }
    const std::vector<SourceLine> lines = world::ReadSource(dir + "/names.tsv");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].file, "names.tsv");
    EXPECT_EQ(lines[0].number, 3u);
    EXPECT_EQ(lines[0].fields, (std::vector<std::string>{"アイ", "12"}));
    EXPECT_EQ(lines[1].number, 6u);
    EXPECT_EQ(lines[1].fields, (std::vector<std::string>{"ウ", "", "3"}));
    EXPECT_NE(Message([&] { world::ReadSource(dir + "/missing.tsv"); }).find("missing.tsv"), std::string::npos);
}

// Comments and surrounding spaces are allowed, but a second number, trailing letters or no number
// at all is refused. 0x12zz must stop and not pass as 0x12.
TEST(WorldSeed, OneNumberOnALineOfItsOwn)
{
    const std::string dir = FreshTestFolder("world_seed");
    struct Case {
        std::string text;
        uint64_t seed;  // 0: refused
    } cases[] = {
        {"# seed\n0x10\n", 16},
        {"  42  # the answer\n", 42},
        {"", 0},
        {"# nothing\n", 0},
        {"1\n2\n", 0},
        {"0x12zz\n", 0},
        {"seed\n", 0},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the seed is read from a
        // complete file that replaces the previous case's.
        std::ofstream(dir + "/seed.txt") << c.text;
        if (c.seed) {
            EXPECT_EQ(world::ReadWorldSeed(dir + "/seed.txt"), c.seed) << c.text;
        } else {
            EXPECT_NE(Message([&] { world::ReadWorldSeed(dir + "/seed.txt"); }), "") << c.text;
        }
    }
    EXPECT_NE(world::ReadWorldSeed(std::string(FURLONGA_WORLD_DATA) + "/seed.txt"), 0u);  // the committed one
}

// A table of the game's kind, written by the generator and read by the game's own table.
constexpr Field kSpeed = BitField(0, 2, 0, 7, 100);
// Shares the word at offset 0 with the speed, which takes bits 0 to 6; the sex takes bits 7 and 8
// and so crosses a byte boundary.
constexpr Field kSex = BitField(0, 2, 7, 2, 2);
constexpr Field kOwner = WordField(2, 2, 238);
// Eight bytes from offset 4 to the record's end, the closing zero included, so seven bytes of text
// fit.
constexpr RecordText kName{4, 8};
constexpr FieldValue kNoValues[] = {{kOwner, 238}, {kSex, 2}};
// Three entries of 12 bytes, and the none record after them, make an image of 4 * 12 = 48 bytes.
constexpr TableLayout kLayout{"horses", 3, 12, kNoValues};

// Stands before the table built on it, as the globals of one source file are initialised in order.
MemoryBlock g_HorseMem;
WorldTable g_Horses(g_HorseMem, kLayout);

TEST(TableImages, WrittenThroughTheLayoutAndReadBackByTheGamesTable)
{
    world::TableImage image(kLayout);
    image.Set(0, kSpeed, 100);
    image.Set(0, kSex, 1);
    image.Set(2, kOwner, 56);
    image.SetText(1, kName, "\x83\x45\x83\x7D");
    EXPECT_EQ(image.Get(7, kOwner), 238u);  // past the entries: the none record
    EXPECT_EQ(image.Data().size(), 48u);

    g_Horses.Alloc();
    g_Horses.LoadImage(image.Data().data());
    EXPECT_EQ(g_Horses.Get(0, kSpeed), 100u);
    EXPECT_EQ(g_Horses.Get(0, kSex), 1u);
    EXPECT_EQ(g_Horses.Get(2, kOwner), 56u);
    EXPECT_STREQ(g_Horses.GetText(1, kName), "\x83\x45\x83\x7D");
    // Index 3 is the first past the entries and, like 0xFFFF below, reads the none record.
    EXPECT_EQ(g_Horses.Get(3, kOwner), 238u);
    EXPECT_EQ(g_Horses.Get(0xFFFF, kSex), 2u);
    // The none record is the one the game's own table makes.
    Bytes fresh(48);
    // Freeing and allocating again drops the loaded image, so what is saved next holds the table's
    // own none record. It starts at byte 3 * 12 = 36; the entries before it differ, as the image
    // was written to.
    g_Horses.Free();
    g_Horses.Alloc();
    g_Horses.SaveImage(fresh.data());
    EXPECT_TRUE(std::equal(fresh.begin() + 36, fresh.end(), image.Data().begin() + 36));
    g_Horses.Free();
}

TEST(TableImages, EveryMistakeStopsTheGeneration)
{
    world::TableImage image(kLayout);
    // Compared again at the end: a refused write must leave no byte changed.
    const Bytes before = image.Data();
    EXPECT_NE(Message([&] { image.Set(3, kSpeed, 1); }).find("horses"), std::string::npos);  // the none record
    EXPECT_NE(Message([&] { image.Set(0xFFFF, kSpeed, 1); }), "");
    // 101 would fit in the field's 7 bits, so it is the declared maximum that refuses it.
    EXPECT_NE(Message([&] { image.Set(0, kSpeed, 101); }).find("100"), std::string::npos);
    EXPECT_NE(Message([&] { image.Set(0, WordField(11, 2), 1); }), "");  // past the record
    EXPECT_NE(Message([&] { image.SetText(0, kName, "12345678"); }), "");  // no room for the end
    // The text and its end would fit in bytes 10 and 11, but the field is declared up to byte 13
    // of a 12-byte record, and that alone is refused.
    EXPECT_NE(Message([&] { image.SetText(0, RecordText{10, 4}, "1"); }), "");
    EXPECT_EQ(image.Data(), before);
}

TEST(Containers, EncodedByTheGameAndOpenedByItsDecoder)
{
    Bytes payload(1001);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i ^ (i >> 3));
    // Encoding draws from the stream it is given, so a and b must start alike to give equal bytes,
    // while c differs by its stage name alone.
    StageStream a(9, "world"), b(9, "world"), c(9, "names");
    const Bytes encoded = world::EncodeContainer(a, payload);
    EXPECT_EQ(world::EncodeContainer(b, payload), encoded);  // the same stream, the same bytes
    EXPECT_NE(world::EncodeContainer(c, payload), encoded);
    // The container is 4 bytes longer than its payload, and the decoder is told the payload's
    // size, not the container's.
    ASSERT_EQ(encoded.size(), payload.size() + 4);
    Bytes decoded(payload.size());
    EXPECT_EQ(DecodeFileBody(encoded.data(), decoded.data(), uint32_t(decoded.size())), 1);
    EXPECT_EQ(decoded, payload);
}

}  // namespace
