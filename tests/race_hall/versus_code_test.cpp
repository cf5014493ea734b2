// Versus horse codes: cards round-trip through every permutation table with their best distance
// and spread; fixed seeds give fixed codes; every field out of range, every non-symbol and a
// wrong checksum are refused and leave the card as it was; the tables' rules and the loader.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "framework/random.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/versus_code.h"
#include "race/weight_rules.h"
#include "race_hall_fixture.h"
#include "support/versus_tables.h"

namespace {

class VersusCode : public ::testing::Test {
protected:
    void SetUp() override { UseVersusCodeTables(HallTestTables()); }

    // The card's code with permutation table t.
    static std::string Pack(const RunnerCard& card, uint16_t t)
    {
        UseTestDraws(&t, 1);
        char code[kVersusCodeBufferSize];
        PackVersusCode(card, code);
        EXPECT_TRUE(EndTestDraws());
        return code;
    }
    // The code of a block whose checksum is made right first.
    static std::string CodeOfBlock(uint8_t* block)
    {
        SetVersusChecksum(block);
        char code[kVersusCodeBufferSize];
        EncodeVersusCode(block, code);
        return code;
    }
    static void BlockOf(const RunnerCard& card, uint8_t* block)
    {
        ASSERT_EQ(DecodeVersusCode(block, Pack(card, 3).c_str()), 1);
    }
};

TEST_F(VersusCode, RandomCardsRoundTripThroughEveryTable)
{
    uint64_t state = 12345;
    for (uint16_t t = 0; t < kVersusPermutationCount; ++t)
        for (int i = 0; i < 40; ++i) {
            const RunnerCard card = RandomValidCard(state);
            const std::string code = Pack(card, t);
            ASSERT_EQ(code.size(), kVersusCodeBytes);
            RunnerCard back;
            back.SetStartCount(7);
            ASSERT_EQ(UnpackVersusCode(&back, code.c_str()), 1) << "table " << t;
            EXPECT_EQ(CardDifference(card, back), "") << "table " << t << ", card " << i;
            EXPECT_EQ(back.GetStartCount(), 0u);
        }
}

// The same card packed twice in a row draws two tables: two codes, one horse.
TEST_F(VersusCode, TwoPackingsDifferAndGiveTheSameHorse)
{
    const RunnerCard card = SampleRunnerCard();
    const std::string a = Pack(card, 0), b = Pack(card, 11);
    EXPECT_NE(a, b);
    RunnerCard ca, cb;
    ASSERT_EQ(UnpackVersusCode(&ca, a.c_str()), 1);
    ASSERT_EQ(UnpackVersusCode(&cb, b.c_str()), 1);
    EXPECT_EQ(CardDifference(ca, cb), "");
}

TEST_F(VersusCode, FixedSeedsGiveFixedCodes)
{
    struct Case {
        uint32_t seed;
        const char* code;
    } const cases[] = {
        {1, "ナデソキゾビョーチザピドフロドヒョグァェザケゼラククケィゥケソズメホシージスズー"},
        {2, "ケソメォホシジースズナーネデソギゾビョーチザピドロドメビグァザザケゼクヘクケゥサ"},
        {777, "ザヘゥサネョグサァザケポバゼクブクケゥサケソメォホシジースズナーデソゾィビョチー"},
    };
    for (const Case& c : cases) {
        RandomSeed(c.seed);
        char code[kVersusCodeBufferSize];
        PackVersusCode(SampleRunnerCard(), code);
        EXPECT_STREQ(code, c.code) << "seed " << c.seed;
    }
}

// A code of an older maker, without the best distance and spread, runs at 2,000 m and 400 m;
// the distance codes above the longest are refused.
TEST_F(VersusCode, DistanceAndSpreadRideInTheFreeBits)
{
    uint8_t block[kVersusBlockSize];
    BlockOf(SampleRunnerCard(), block);
    block[9] &= 0x0F;
    block[22] &= 0x7F;
    block[23] &= 0x7F;
    RunnerCard card;
    ASSERT_EQ(UnpackVersusCode(&card, CodeOfBlock(block).c_str()), 1);
    EXPECT_EQ(card.BestDistance, 2000);
    EXPECT_EQ(card.DistanceSpread, 400);
    for (uint32_t field = 12; field <= 15; ++field) {
        block[9] = uint8_t((block[9] & 0x0F) | field << 4);
        EXPECT_EQ(UnpackVersusCode(&card, CodeOfBlock(block).c_str()), 0) << field;
    }
}

// Each field beyond what its setter takes refuses the code as a whole, and the target card is
// left as it was.
TEST_F(VersusCode, FieldsOutOfRangeAreRefused)
{
    struct Case {
        const char* what;
        uint32_t byte, mask, low, high;
    } const cases[] = {
        {"age 9..15", 10, 0x0F, 9, 15},        {"age 0..2", 10, 0x0F, 0, 2},
        {"sex 3", 10, 0x30, 3, 3},             {"surface 3", 12, 0x0C, 3, 3},
        {"speed 0", 13, 0x7F, 0, 0},           {"speed 101..127", 13, 0x7F, 101, 127},
        {"stamina 101..127", 14, 0x7F, 101, 127}, {"development 101..127", 15, 0x7F, 101, 127},
        {"experience 101..127", 16, 0x7F, 101, 127}, {"condition 51..63", 17, 0x3F, 51, 63},
        {"build type 3", 17, 0xC0, 3, 3},      {"fatigue 101..127", 18, 0x7F, 101, 127},
        {"quirk 1 3", 19, 0x03, 3, 3},         {"quirk 3 3", 19, 0x30, 3, 3},
        {"reputation 101..127", 20, 0x7F, 101, 127}, {"face group 5..7", 21, 0x70, 5, 7},
        {"body weight 121..127", 22, 0x7F, 121, 127}, {"base weight 121..127", 23, 0x7F, 121, 127},
        {"gear colour 1 9..15", 24, 0x0F, 9, 15}, {"gear colour 3 9..15", 25, 0x0F, 9, 15},
        {"silks colour 2 13..15", 25, 0xF0, 13, 15}, {"silks colour 1 13..15", 27, 0x0F, 13, 15},
        {"pattern 0 11..15", 27, 0xF0, 11, 15}, {"pattern 1 11..15", 28, 0x0F, 11, 15},
        {"coat group 5..7", 28, 0x70, 5, 7},   {"trainer 223..255", 29, 0xFF, 223, 255},
    };
    const RunnerCard sample = SampleRunnerCard();
    uint8_t good[kVersusBlockSize];
    BlockOf(sample, good);
    for (const Case& c : cases) {
        const uint32_t shift = __builtin_ctz(c.mask);
        for (uint32_t v = c.low; v <= c.high; ++v) {
            uint8_t block[kVersusBlockSize];
            std::memcpy(block, good, sizeof block);
            block[c.byte] = uint8_t((block[c.byte] & ~c.mask) | (v << shift));
            uint64_t seed = v;
            RunnerCard target = RandomValidCard(seed);
            const RunnerCard before = target;
            EXPECT_EQ(UnpackVersusCode(&target, CodeOfBlock(block).c_str()), 0) << c.what << " " << v;
            EXPECT_EQ(CardDifference(before, target), "") << c.what << " " << v;
            EXPECT_EQ(std::memcmp(&before, &target, sizeof target), 0) << c.what << " " << v;
        }
    }
}

// A pair that is not a symbol at any of the forty places, a short text and a wrong checksum are
// refused; a foreign first character of the name leaves no name and refuses the code.
TEST_F(VersusCode, NonSymbolsChecksumsAndForeignNamesAreRefused)
{
    const std::string good = Pack(SampleRunnerCard(), 5);
    RunnerCard card;
    for (const char* foreign : {"あ", "漢", "AB", "　"})
        for (uint32_t j = 0; j < kVersusCodeCharacters; ++j) {
            std::string code = good;
            code.replace(2 * j, 2, foreign);
            EXPECT_EQ(UnpackVersusCode(&card, code.c_str()), 0) << j;
        }
    EXPECT_EQ(UnpackVersusCode(&card, good.substr(0, 78).c_str()), 0);
    EXPECT_EQ(UnpackVersusCode(&card, ""), 0);
    EXPECT_EQ(UnpackVersusCode(&card, nullptr), 0);

    uint8_t block[kVersusBlockSize];
    BlockOf(SampleRunnerCard(), block);
    block[0] ^= 0x80;
    char code[kVersusCodeBufferSize];
    EncodeVersusCode(block, code);
    EXPECT_EQ(UnpackVersusCode(&card, code), 0);

    RunnerCard foreign = SampleRunnerCard();
    foreign.SetHorseName("漢ハヤテ");
    EXPECT_EQ(UnpackVersusCode(&card, Pack(foreign, 1).c_str()), 0);
    // A character outside the table in the middle ends the name there.
    foreign.SetHorseName("ハヤ漢テ");
    ASSERT_EQ(UnpackVersusCode(&card, Pack(foreign, 1).c_str()), 1);
    EXPECT_STREQ(card.HorseName, "ハヤ");
}

TEST_F(VersusCode, TenCharactersGiveNine)
{
    RunnerCard card = SampleRunnerCard();
    card.SetHorseName("アイウエオカキクケコ");
    RunnerCard back;
    ASSERT_EQ(UnpackVersusCode(&back, Pack(card, 2).c_str()), 1);
    EXPECT_STREQ(back.HorseName, "アイウエオカキクケ");
}

// Whether a code carries a name as it is, and the first character it cannot carry: the tests'
// tables have no room for ヵ and ヶ (the game's for ヮ ヰ ヱ ヵ ヶ either), which the horse-name
// dialog takes; a name cut at such a character would come back as another horse.
TEST_F(VersusCode, ANameIsCarriedWhenEachOfItsNineCharactersIsInTheTable)
{
    struct Case {
        const char* name;
        int carried;
        const char* misfit;
    } const cases[] = {
        {"ハヤテ", 1, ""},
        {"ヵナタ", 0, "ヵ"},
        {"ハヤヶテ", 0, "ヶ"},
        {"ハヤ漢テ", 0, "漢"},
        {"", 0, ""},
        {"アイウエオカキクケヵ", 1, ""},  // past nine: the code keeps the first nine
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char misfit[3] = "xx";
        EXPECT_EQ(IsVersusNameCarried(c.name, misfit), c.carried);
        EXPECT_STREQ(misfit, c.misfit);
        EXPECT_EQ(IsVersusNameCarried(c.name), c.carried);
        // What it says holds for the code: a carried name comes back whole.
        RunnerCard card = SampleRunnerCard(), back;
        card.SetHorseName(c.name);
        const int reads = UnpackVersusCode(&back, Pack(card, 5).c_str());
        if (c.carried) EXPECT_EQ(reads && std::string(back.HorseName) == std::string(c.name).substr(0, 18), true);
        else EXPECT_FALSE(reads && std::string(back.HorseName) == c.name);
    }
}

// The fourth symbol of a group carries six bits; a typed 64 or 65 reads as 0 or 1.
TEST_F(VersusCode, HighBitsOfTheFourthSymbolAreIgnored)
{
    const VersusCodeTables& t = CurrentVersusCodeTables();
    auto symbolAt = [&](const std::string& code, uint32_t j) {
        for (uint32_t s = 0; s < kVersusSymbolCount; ++s)
            if (code[2 * j] == char(t.symbols[2 * s]) && code[2 * j + 1] == char(t.symbols[2 * s + 1])) return s;
        return kVersusSymbolCount;
    };
    uint64_t state = 99;
    uint32_t tried = 0;
    for (int i = 0; i < 20 && tried < 10; ++i) {
        const RunnerCard card = RandomValidCard(state);
        const std::string code = Pack(card, uint16_t(i % 16));
        for (uint32_t g = 0; g < 10; ++g) {
            const uint32_t s = symbolAt(code, 4 * g + 3);
            if (s > 1) continue;
            std::string typed = code;
            typed[2 * (4 * g + 3)] = char(t.symbols[2 * (s + 64)]);
            typed[2 * (4 * g + 3) + 1] = char(t.symbols[2 * (s + 64) + 1]);
            RunnerCard back;
            ASSERT_EQ(UnpackVersusCode(&back, typed.c_str()), 1);
            EXPECT_EQ(CardDifference(card, back), "");
            ++tried;
        }
    }
    EXPECT_GE(tried, 10u);
}

// One symbol changed into any other is a typing slip the checksum and the ranges catch: well
// under one in a hundred get through.
TEST_F(VersusCode, SingleSymbolSlipsAreAlmostAlwaysCaught)
{
    const VersusCodeTables& t = CurrentVersusCodeTables();
    uint64_t state = 4242;
    uint32_t tried = 0, accepted = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string good = Pack(RandomValidCard(state), uint16_t(i * 5));
        for (uint32_t j = 0; j < kVersusCodeCharacters; ++j)
            for (uint32_t s = 0; s < kVersusSymbolCount; ++s) {
                std::string code = good;
                code[2 * j] = char(t.symbols[2 * s]);
                code[2 * j + 1] = char(t.symbols[2 * s + 1]);
                if (code == good) continue;
                RunnerCard card;
                accepted += UnpackVersusCode(&card, code.c_str());
                ++tried;
            }
    }
    EXPECT_LT(accepted * 1000, tried * 4) << accepted << " of " << tried;
}

TEST_F(VersusCode, TablesThatBreakTheRulesAreRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(VersusCodeTables&);
    } const cases[] = {
        {"a name character twice", [](VersusCodeTables& t) { std::memcpy(t.nameChars + 2, t.nameChars, 2); }},
        {"a hiragana name character", [](VersusCodeTables& t) { t.nameChars[0] = 0x82, t.nameChars[1] = 0xA0; }},
        {"a symbol twice", [](VersusCodeTables& t) { std::memcpy(t.symbols + 130, t.symbols, 2); }},
        {"an ASCII symbol", [](VersusCodeTables& t) { t.symbols[0] = 'A', t.symbols[1] = 'B'; }},
        {"the gap after ミ", [](VersusCodeTables& t) { t.symbols[0] = 0x83, t.symbols[1] = 0x7F; }},
        {"ソ beside ン", [](VersusCodeTables& t) {
             for (int i = 0; i < 66; ++i)
                 if (t.symbols[2 * i] == 0x83 && t.symbols[2 * i + 1] == 0x5C) {
                     t.symbols[2 * ((i + 1) % 66)] = 0x83;
                     t.symbols[2 * ((i + 1) % 66) + 1] = 0x93;
                 }
         }},
        {"a table moving 9", [](VersusCodeTables& t) { std::swap(t.permutations[30 + 9], t.permutations[30 + 10]); }},
        {"a table with a position twice", [](VersusCodeTables& t) { t.permutations[479] = t.permutations[478]; }},
        {"a position 30", [](VersusCodeTables& t) { t.permutations[0] = 30; }},
    };
    EXPECT_EQ(CheckVersusCodeTables(HallTestTables()), nullptr);
    for (const Case& c : cases) {
        VersusCodeTables t = HallTestTables();
        c.spoil(t);
        EXPECT_NE(CheckVersusCodeTables(t), nullptr) << c.what;
    }
}

// The loader takes the build's file and ends the program for a missing file, an entry of another
// size or tables that break the rules.
class VersusTableFile : public FrameworkTest {
protected:
    void SetUp() override
    {
        folder_ = PrivateGameFolder();
        plat::headless::Config config;
        config.programDirectory = folder_;
        StartHeadlessFramework(config);
    }
    std::string Folder() const { return folder_; }
    void Replace(const std::vector<archive::Bytes>& entries)
    {
        const std::string path = Folder() + "/" + kVersusTableFileName;
        std::filesystem::remove(path);
        archive::WriteWholeFile(path, archive::PackArchive(entries));
    }
    std::string folder_;
};

TEST_F(VersusTableFile, BuiltTablesLoadAndBadFilesEndTheProgram)
{
    UseVersusCodeTables(VersusCodeTables{});
    EXPECT_EQ(ExitCodeOf([] { LoadVersusCodeTables(); }), -1);
    EXPECT_EQ(CheckVersusCodeTables(CurrentVersusCodeTables()), nullptr);

    const VersusCodeTables good = HallTestTables();
    const archive::Bytes names(std::begin(good.nameChars), std::end(good.nameChars));
    const archive::Bytes symbols(std::begin(good.symbols), std::end(good.symbols));
    const archive::Bytes perms(std::begin(good.permutations), std::end(good.permutations));
    Replace({names, symbols, perms});
    EXPECT_EQ(ExitCodeOf([] { LoadVersusCodeTables(); }), -1);
    EXPECT_EQ(std::memcmp(&CurrentVersusCodeTables(), &good, sizeof good), 0);

    archive::Bytes spoiled = symbols;
    spoiled[3] = spoiled[1];
    spoiled[2] = spoiled[0];
    const std::vector<std::vector<archive::Bytes>> bad = {
        {names, symbols},
        {archive::Bytes(names.begin(), names.end() - 2), symbols, perms},
        {names, symbols, archive::Bytes(perms.begin(), perms.end() - 30)},
        {names, spoiled, perms},
    };
    for (const auto& entries : bad) {
        Replace(entries);
        EXPECT_NE(ExitCodeOf([] { LoadVersusCodeTables(); }), -1);
    }
    std::filesystem::remove(Folder() + "/" + kVersusTableFileName);
    EXPECT_NE(ExitCodeOf([] { LoadVersusCodeTables(); }), -1);
}

class HorseCodes : public HallWorldTest {};

// A horse of the world gives the same code each time while its data stays; the code brings the
// horse back as it runs, its starts left behind.
TEST_F(HorseCodes, SameHorseSameCodeAndTheHorseComesBack)
{
    for (uint32_t horse : {0u, 7u, 5000u, 9000u}) {
        char a[kVersusCodeBufferSize], b[kVersusCodeBufferSize];
        GetHorseVersusCode(horse, a);
        RandomSeed(4711);
        GetHorseVersusCode(horse, b);
        EXPECT_STREQ(a, b) << horse;
        HallEntrantRecord record;
        RandomSeed(horse);
        FillHallEntrantFromHorse(record, horse);
        RunnerCard back;
        ASSERT_EQ(UnpackVersusCode(&back, a), 1) << horse;
        RunnerCard expected = record.card;
        if (std::strlen(expected.HorseName) > 18) expected.HorseName[18] = '\0';
        EXPECT_EQ(CardDifference(expected, back), "") << horse;
    }
}

}  // namespace
