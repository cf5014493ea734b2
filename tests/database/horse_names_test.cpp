// Horse names: the name code both ways, within its buffers; composed names and their spaces;
// word forms, flags and ids; the user-name pool; the prepared pairs; and the dictionary file,
// whose damaged forms the loader refuses with the file-open exit.
#include "database/horse_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "database/world_tables.h"
#include "name_fixture.h"
#include "support/framework_fixture.h"

namespace {

using Codes = std::vector<uint8_t>;

// Returns the codes without their terminator, after checking that a zero follows the last one. The
// count EncodeNameText returns does not include that zero.
Codes Encode(const char* text, uint32_t capacity = kComposedNameSize)
{
    // The buffer starts as 0xEE, so the zero checked at the end must have been written by the
    // encoder.
    std::vector<uint8_t> code(capacity, 0xEE);
    const uint32_t n = EncodeNameText(text, code.data(), capacity);
    EXPECT_EQ(code[n], 0) << text;
    return Codes(code.begin(), code.begin() + n);
}

// Adds the terminator that the codes of the cases leave out and returns the decoded text. The
// caller can also ask for the flag that tells whether the whole name fitted, 1, or was cut, 0.
std::string Decode(Codes codes, uint32_t capacity = kComposedNameSize, int* whole = nullptr)
{
    codes.push_back(0);
    // One byte more than the stated capacity holds a guard value; if it changes, the decoder wrote
    // past its limit.
    std::vector<char> text(capacity + 1, '\x7F');
    const int w = DecodeNameText(codes.data(), text.data(), capacity);
    if (whole) *whole = w;
    EXPECT_EQ(text[capacity], '\x7F') << "written past the buffer";
    return text.data();
}

// Katakana codes come from the second byte of the character: less 63 up to 0x7E, less 64 from
// 0x80, since 0x7F is not used as a second byte. So 0x7E gives 63, 0x80 gives 64 and 0x96 gives
// 86. Digits follow from 87, capitals from 97 and small letters from 123, which puts Z at 122 and
// z at 148.
TEST(NameCode, ConvertsEveryKindOfCharacterBothWays)
{
    struct Case {
        const char* text;
        Codes codes;
    } cases[] = {
        {"AB", {97, 98}},
        {"ab", {123, 124}},
        {"Zz", {122, 148}},
        {"\x83\x40", {1}},
        {"\x83\x7E", {63}},
        {"\x83\x80", {64}},
        {"\x83\x96", {86}},
        {"０", {87}},
        {"９", {96}},
        {"ー", {254}},
        {" '.-", {149, 150, 151, 253}},
        {"スター", {0x58 - 63, 0x5E - 63, 254}},  // 0x8358, 0x835E, ー
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Encode(c.text), c.codes);
        EXPECT_EQ(Decode(c.codes), c.text);
    }
}

TEST(NameCode, WhatHasNoCodeIsSkippedAndAnUnknownCodeReadsAsA)
{
    // The kanji and the hiragana leave no gap: the codes on either side of them become neighbours.
    EXPECT_EQ(Encode("ア漢Bあ"), (Codes{2, 98}));
    EXPECT_EQ(Encode("ア\x83"), (Codes{2}));  // a lead byte that ends the text
    EXPECT_EQ(Encode(""), Codes{});
    EXPECT_EQ(Encode(nullptr), Codes{});
    // Code 200 stands for no character and decodes like code 1, so a bad code still gives readable
    // text.
    EXPECT_EQ(Decode({200}), "\x83\x40");
    // Both 255 and 152, the first number after the signs at 149 to 151, read as code 1. The 2
    // behind the zero is not reached.
    EXPECT_EQ(Decode({255, 152, 0, 2}), "\x83\x40\x83\x40");  // the terminator ends it
}

TEST(NameCode, StaysInsideItsBuffersAndCutsOnACharacterBoundary)
{
    // The capacity counts the terminator: 3 leaves room for two codes, and 1 for none, which gives
    // an empty name.
    EXPECT_EQ(Encode("アイウ", 3), (Codes{2, 4}));
    EXPECT_EQ(Encode("アイウ", 1), Codes{});
    int whole = -1;
    // Three katakana need 6 bytes and a terminator, 7 in all. With 6 the third is dropped whole
    // rather than split, and the flag turns 0.
    EXPECT_EQ(Decode({2, 4, 6}, 7, &whole), "アイウ");
    EXPECT_EQ(whole, 1);
    EXPECT_EQ(Decode({2, 4, 6}, 6, &whole), "アイ");
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(Decode({97, 2}, 3, &whole), "A");  // ア would need two bytes more
    EXPECT_EQ(whole, 0);
    // This call is given a code count, so it needs no terminator: it must stop after two codes and
    // leave the 6 unread.
    const uint8_t unterminated[3] = {2, 4, 6};
    char text[8];
    EXPECT_EQ(DecodeNameCode(unterminated, 2, text, sizeof text), 1);
    EXPECT_STREQ(text, "アイ");
    // The length is in text bytes without the terminator: 2 for the katakana, 1 for the letter and
    // 2 for the long mark make 5.
    EXPECT_EQ(NameCodeTextLength(Codes{2, 97, 254, 0}.data()), 5u);
    // 2 + 97 + 254 = 353, more than a byte holds, so the sum must be kept in a wider type.
    EXPECT_EQ(NameCodeSum(Codes{2, 97, 254, 0}.data()), 353);
}

// The dictionary of most tests here: words whose form 1 ends in each of the signs, a word of
// the longest forms, and a word with many flags.
const std::vector<FixtureWord>& Words()
{
    // A word's position is its id, and the tests name words by these numbers, so a new word
    // belongs at the end. The third value holds the origin class in its low bits with the flags
    // above it; word 5 has 18 characters in both forms.
    static const std::vector<FixtureWord> words = {
        {"スター", "Star", 3},
        {"ムーン", "Moon", uint16_t(2 | kNameNotForColts | kNameNotForCoat6789 | kNameGrand | kNameNotSecond)},
        {"オー", "O'", 1},
        {"セント", "St.", 1},
        {"ジャン", "Jean-", 1},
        {"アイウエオカキクケコサシスセソタチツ", "Abcdefghijklmnopqr", 1},
        {"ルナ", "luna", 1},
    };
    return words;
}

// The dictionary is a member, so it is in place before SetUp allocates the pool and outlives
// TearDown, which frees it. The pairs given to it are prepared pairs 0, 1 and 2.
class HorseNames : public ::testing::Test {
protected:
    void SetUp() override { AllocUserNamePool(); }
    void TearDown() override { FreeUserNamePool(); }
    NameDictionaryFixture dictionary_{Words(), {{0, 1}, {5, 0}, {2, 1}}};
};

TEST_F(HorseNames, ComposedNamesJoinKatakanaAndSpaceACapitalSecondPart)
{
    // The first word in an empty pool gets id 15000, and the cases below depend on that number.
    ASSERT_EQ(AddUserName("ヒカリ"), 15000);
    // A space is put in only when the second part starts with a Latin capital and the first part
    // is there and does not end in an apostrophe, a full stop or a hyphen. Word 5 twice in form 1
    // is the tightest fit: 18 + 1 + 18 letters and the terminator fill the 38 bytes exactly.
    struct Case {
        uint32_t a, b, form;
        const char* name;
        int whole;
    } cases[] = {
        {0, 1, 0, "スタームーン", 1},
        {0, 1, 1, "Star Moon", 1},
        {2, 1, 1, "O'Moon", 1},
        {3, 1, 1, "St.Moon", 1},
        {4, 1, 1, "Jean-Moon", 1},
        {0, 6, 1, "Starluna", 1},          // no capital, no space
        {0, kNoNameId, 1, "Star", 1},      // no second part
        {0, 40000, 0, "スター", 1},        // nor an invalid one
        {kNoNameId, 1, 1, "Moon", 1},      // nothing to space from
        {0, 15000, 1, "Starヒカリ", 1},    // a pool word has one form
        {15000, 0, 1, "ヒカリ Star", 1},
        {0, 1, 2, "", 1},
        {5, 5, 1, "Abcdefghijklmnopqr Abcdefghijklmnopqr", 1},
        // 36 katakana do not fit the 38 bytes: cut after the 18th.
        {5, 5, 0, "アイウエオカキクケコサシスセソタチツ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char text[kComposedNameSize + 1];
        text[kComposedNameSize] = '\x7F';
        EXPECT_EQ(ComposeNameText(c.a, c.b, text, c.form), c.whole);
        EXPECT_STREQ(text, c.name);
        EXPECT_EQ(text[kComposedNameSize], '\x7F');
        // The version with its own buffer has to give the same text, also where the name is cut.
        EXPECT_STREQ(GetComposedName(c.a, c.b, c.form), c.name);
    }
    uint8_t code[kComposedNameSize];
    // A code takes one byte where a katakana takes two, so the same 36 characters need only 37
    // bytes with the terminator.
    EXPECT_EQ(ComposeNameCode(5, 5, code, 0), 1);  // as code it fits
    EXPECT_EQ(StrLen(reinterpret_cast<char*>(code)), 36u);
}

TEST_F(HorseNames, TheComposedNamesRotateThroughFiveBuffers)
{
    // These compare addresses. A returned name stays intact through four more calls; the fifth
    // reuses its buffer, so a caller that keeps a name longer must copy it.
    const char* first = GetComposedName(0, 1, 0);
    for (int i = 0; i < 4; ++i) EXPECT_NE(GetComposedName(1, 0, 0), first);
    EXPECT_EQ(GetComposedName(2, 1, 0), first);
}

TEST_F(HorseNames, EveryFormEndsWhereTheNextBeginsAndTheLastAtTheTextsEnd)
{
    // The last word matters most: no word follows it, so the end of its second form comes from the
    // end of the text.
    for (uint32_t id = 0; id < Words().size(); ++id) {
        char text[kNameWordTextSize];
        GetNameWordText(id, text, 0);
        EXPECT_STREQ(text, Words()[id].kana);
        GetNameWordText(id, text, 1);
        EXPECT_STREQ(text, Words()[id].latin);
    }
    uint8_t code[kNameWordCodeSize];
    EXPECT_EQ(GetNameWordCode(5, 0, code), 18u);
    // These are the edges of the gaps: 7 is the first id past the seven words, 14999 the last
    // before the pool and 40000 the first after it.
    for (uint32_t id : {7u, 14999u, 40000u, uint32_t(kNoNameId)}) EXPECT_EQ(GetNameWordCode(id, 0, code), 0u) << id;
    // A form that does not exist gives length 0 and still writes a terminator, so the buffer can
    // be read as an empty name.
    EXPECT_EQ(GetNameWordCode(0, 2, code), 0u);
    EXPECT_EQ(code[0], 0);
}

TEST_F(HorseNames, IdsOfTheDictionaryThePoolAndNone)
{
    // Validity depends on the range alone: nothing has been stored in the pool here, and 15000 and
    // 39999 are still valid. The none id passes just the check that allows for it.
    struct Case {
        uint32_t id;
        bool dictionary, pool, valid, validOrNone;
    } cases[] = {
        {0, true, false, true, true},          {6, true, false, true, true},
        {7, false, false, false, false},       {14999, false, false, false, false},
        {15000, false, true, true, true},      {39999, false, true, true, true},
        {40000, false, false, false, false},   {kNoNameId, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsDictionaryNameId(c.id), c.dictionary);
        EXPECT_EQ(IsUserNameId(c.id), c.pool);
        EXPECT_EQ(IsValidNameId(c.id), c.valid);
        EXPECT_EQ(IsValidOrNoNameId(c.id), c.validOrNone);
    }
    EXPECT_EQ(GetDictionaryWordCount(), 7u);
}

TEST_F(HorseNames, FlagsOfWordsPoolWordsAndIdsThatNameNoWord)
{
    // An id that names no word reads as forbidden in every use, with origin class 0 and not grand,
    // so a caller that tests the flags rejects it without a check of the id.
    struct Case {
        uint32_t id;
        uint32_t origin;
        bool colts, fillies, coat023, coat6789, coat145, grand, never, notFirst, notSecond;
    } cases[] = {
        {0, 3, false, false, false, false, false, false, false, false, false},
        {1, 2, true, false, false, true, false, true, false, false, true},
        {15000, 3, false, false, false, false, false, false, false, false, false},  // word 0's
        {39999, 3, false, false, false, false, false, false, false, false, false},
        {7, 0, true, true, true, true, true, false, true, true, true},
        {40000, 0, true, true, true, true, true, false, true, true, true},
        {kNoNameId, 0, true, true, true, true, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetNameWordOriginClass(c.id), c.origin);
        EXPECT_EQ(IsNameWordNotForColts(c.id), c.colts);
        EXPECT_EQ(IsNameWordNotForFillies(c.id), c.fillies);
        EXPECT_EQ(IsNameWordNotForCoat023(c.id), c.coat023);
        EXPECT_EQ(IsNameWordNotForCoat6789(c.id), c.coat6789);
        EXPECT_EQ(IsNameWordNotForCoat145(c.id), c.coat145);
        EXPECT_EQ(IsNameWordGrand(c.id), c.grand);
        EXPECT_EQ(IsNameWordNeverAuto(c.id), c.never);
        EXPECT_EQ(IsNameWordNotFirst(c.id), c.notFirst);
        EXPECT_EQ(IsNameWordNotSecond(c.id), c.notSecond);
    }
}

TEST_F(HorseNames, PoolWordsAreStoredInTheFirstEmptySlotWithinNineCodes)
{
    uint8_t* pool = g_UserNamePool.Data();
    EXPECT_EQ(AddUserName("アイウエオカキクケ"), 15000);  // nine codes: no terminator
    // A word of nine codes fills its slot to the last byte, so readers must stop at nine instead
    // of looking for a zero. The next word is stored straight behind it.
    EXPECT_EQ(std::memcmp(pool, Codes{2, 4, 6, 8, 10, 11, 13, 15, 17}.data(), 9), 0);
    char text[kNameWordTextSize];
    GetNameWordText(15000, text, 1);
    EXPECT_STREQ(text, "アイウエオカキクケ");
    EXPECT_EQ(AddUserName("アイウエオカキクケコサ"), 15001);  // cut to nine
    GetNameWordText(15001, text, 0);
    EXPECT_STREQ(text, "アイウエオカキクケ");
    // Nothing to store: a slot left empty would read as free.
    EXPECT_EQ(AddUserName(""), kNoNameId);
    EXPECT_EQ(AddUserName("漢字"), kNoNameId);
    // The third slot still starts with zero, so neither refused word has used it up.
    EXPECT_EQ(pool[2 * 9], 0);

    // The search begins at the first slot, so a freed slot is taken again before the unused ones
    // further on.
    ClearUserNameSlot(0);
    EXPECT_EQ(AddUserName("ユメ"), 15000);
    // A first byte other than zero marks a slot as taken, so this fills the whole pool and the
    // next word finds no room.
    std::memset(pool, 1, kUserNameSlots * kUserNameSlotSize);
    EXPECT_EQ(AddUserName("ユメ"), kNoNameId);
    // Freeing slot 24999, the last one, gives the highest pool id: 15000 + 24999 = 39999.
    pool[24999 * 9] = 0;
    EXPECT_EQ(AddUserName("ユメ"), 39999);

    // The image is saved while the pool is full. Clearing and adding a word then change the pool,
    // so the final comparison holds only if loading brings back all the bytes.
    std::vector<uint8_t> image(kUserNameSlots * kUserNameSlotSize);
    EXPECT_EQ(SaveUserNamePoolImage(image.data()), image.data());
    ClearUserNamePool();
    EXPECT_EQ(AddUserName("ユメ"), 15000);
    LoadUserNamePoolImage(image.data());
    EXPECT_EQ(std::memcmp(pool, image.data(), image.size()), 0);
}

TEST_F(HorseNames, CrownNameWordsGoIntoTheSlotsOfThePlayerAndTheClubWhenEmpty)
{
    // The slot is (owner - 56) * 2 + k, so owner 57 with k 1 gets slot 3. Without its range check,
    // owner 56 with k 2 would land on slot 2, which belongs to owner 57.
    struct Case {
        uint32_t owner, k;
        int stored;
        uint32_t slot;
    } cases[] = {
        {56, 0, 1, 0}, {56, 1, 1, 1}, {57, 0, 1, 2}, {57, 1, 1, 3},
        {56, 0, 0, 0},  // taken now
        {55, 0, 0, 0}, {58, 0, 0, 0}, {56, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owner << " " << c.k);
        EXPECT_EQ(SetPlayerCrownNameWord(c.owner, c.k, "カンムリ"), c.stored);
        if (c.stored) {
            EXPECT_STREQ(GetComposedName(15000 + c.slot, kNoNameId, 0), "カンムリ");
        }
    }
    // Slot 4 is where owner 58 would land by the same formula; it must still be empty.
    EXPECT_EQ(g_UserNamePool.Data()[4 * 9], 0);
    EXPECT_EQ(SetPlayerCrownNameWord(56, 0, ""), 0);
    ClearUserNameSlot(1);
    EXPECT_EQ(SetPlayerCrownNameWord(56, 1, "漢"), 0);
    // These words share the pool with the user's names. Slot 1 was emptied and the kanji gave no
    // code to store, so the next user name takes it.
    EXPECT_EQ(AddUserName("ユメ"), 15001);
}

TEST_F(HorseNames, PreparedPairsAndTheirTexts)
{
    uint16_t ids[2];
    EXPECT_EQ(GetPreparedPair(0, ids), 1);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 1);
    // Pair 299 is the last there is. The fixture leaves it unset, so the call succeeds with the
    // none id, whereas 300 fails.
    EXPECT_EQ(GetPreparedPair(299, ids), 1);
    EXPECT_EQ(ids[0], kNoNameId);
    // A value is planted so that the test can tell whether the failing call really resets the ids.
    ids[0] = 3;
    EXPECT_EQ(GetPreparedPair(300, ids), 0);
    EXPECT_EQ(ids[0], kNoNameId);
    EXPECT_EQ(ids[1], kNoNameId);

    const char* first = GetPreparedPairText(0, ids);
    EXPECT_STREQ(first, "スタームーン");
    // 21 katakana: cut after 14 in the 29 bytes.
    EXPECT_STREQ(GetPreparedPairText(1, ids), "アイウエオカキクケコサシスセ");
    EXPECT_EQ(ids[0], 5);
    // The pair texts have five buffers in turn: pair 0, pair 1 and these three calls use them all,
    // so the next call is back at the first.
    for (int i = 0; i < 3; ++i) EXPECT_NE(GetPreparedPairText(2, ids), first);
    // A number out of range takes its turn as well and empties the buffer, so the text that first
    // pointed to is gone.
    EXPECT_EQ(GetPreparedPairText(300, ids), first);
    EXPECT_STREQ(first, "");
}

// ---- The file ---------------------------------------------------------------------------------

void PutOffset(std::vector<uint8_t>& file, uint32_t at, uint32_t v)
{
    // Offsets are stored with the low byte first, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
}

// The description is shown when a check fails, and the loader test also uses it to recognise the
// case without a file.
struct Damage {
    const char* what;
    std::vector<uint8_t> file;
};

std::vector<Damage> DamagedFiles()
{
    const std::vector<uint8_t> good = NameDictionaryFile(Words());
    const uint32_t n = uint32_t(Words().size());
    // Apart from the text a file has 2 bytes of count, 8n of offsets, 2n of flags and 1200 of
    // pairs, so 10n + 1202; for seven words that is 1272.
    const uint32_t text = uint32_t(good.size()) - 10 * n - 1202;
    std::vector<Damage> damage;
    // Each change is made to a new copy of the good file, so a case has its own damage and none
    // from the others.
    auto with = [&](const char* what, auto change) {
        std::vector<uint8_t> f = good;
        change(f);
        damage.push_back({what, f});
    };
    with("no word", [](std::vector<uint8_t>& f) { f[0] = f[1] = 0; });
    // The count is two bytes, low byte first. Ids from 15000 on belong to the pool, so a
    // dictionary must have fewer words than that.
    with("15000 words", [](std::vector<uint8_t>& f) { f[0] = 15000 & 0xFF, f[1] = 15000 >> 8; });
    // One byte less than the parts without the text need.
    with("shorter than its parts", [&](std::vector<uint8_t>& f) { f.resize(10 * n + 1201); });
    with("an empty file", [](std::vector<uint8_t>& f) { f.clear(); });
    with("one byte", [](std::vector<uint8_t>& f) { f.resize(1); });
    // Offset 3 now lies below the offset before it, which would give a form a negative length.
    with("offsets that go back", [](std::vector<uint8_t>& f) { PutOffset(f, 2 + 4 * 3, 1); });
    // The last offset points one byte beyond the end of the text.
    with("an offset past the text", [&](std::vector<uint8_t>& f) { PutOffset(f, 2 + 4 * (2 * n - 1), text + 1); });
    // The offsets of this file are in order; it is refused because a form may have at most 18
    // codes.
    damage.push_back({"a form of 19 codes",
                      NameDictionaryFile({{"スター", "Star"}, {"アイウエオカキクケコサシスセソタチツテ", "Long"}})});
    return damage;
}

TEST(NameDictionaryFile, TheReaderRefusesWhatWouldLeadOutsideTheFile)
{
    for (const Damage& d : DamagedFiles()) {
        NameDictionary dictionary;
        // The planted 99 shows that a refused file leaves the caller's dictionary as it was. The
        // reader returns null on success and something else on refusal.
        dictionary.count = 99;
        EXPECT_NE(ReadNameDictionaryFile(d.file.data(), uint32_t(d.file.size()), &dictionary), nullptr) << d.what;
        EXPECT_EQ(dictionary.count, 99) << d.what;
    }
    // The longest form there may be, 18 codes, and a text block of nothing but it.
    const std::vector<uint8_t> good = NameDictionaryFile({{"アイウエオカキクケコサシスセソタチツ", ""}});
    NameDictionary dictionary;
    // The word's second form is empty, which is allowed: its start and end are the same place, so
    // the text is 18 bytes.
    EXPECT_EQ(ReadNameDictionaryFile(good.data(), uint32_t(good.size()), &dictionary), nullptr);
    EXPECT_EQ(dictionary.count, 1);
    EXPECT_EQ(dictionary.textSize, 18u);
}

// The loader in the program's folder.
class NameDictionaryLoad : public FrameworkTest {
protected:
    // Puts the given bytes into a fresh program folder before the framework starts there. A null
    // pointer writes nothing, which is not the same as an empty file.
    void Start(const std::vector<uint8_t>* file)
    {
        plat::headless::Config config;
        config.programDirectory = FreshTestFolder("name_dictionary");
        if (file)
            std::ofstream(config.programDirectory + "/" + kNameDictionaryFileName, std::ios::binary)
                .write(reinterpret_cast<const char*>(file->data()), std::streamsize(file->size()));
        StartHeadlessFramework(config);
    }
};

TEST_F(NameDictionaryLoad, AMissingOrDamagedFileEndsTheProgramThroughTheFileOpenExit)
{
    std::vector<Damage> damage = DamagedFiles();
    // The size limit is tested one byte above it. This case and the missing file are added here
    // because they concern the loader, not the reader.
    damage.push_back({"larger than any dictionary", std::vector<uint8_t>(kMaxNameDictionaryFileSize + 1, 1)});
    damage.push_back({"missing", {}});
    for (const Damage& d : damage) {
        SCOPED_TRACE(d.what);
        Start(std::string(d.what) == "missing" ? nullptr : &d.file);
        // The program ends with code 0 even though loading failed, so the message box is what
        // tells the user.
        EXPECT_EQ(ExitCodeOf(LoadNameDictionary), 0);
        ASSERT_EQ(plat::headless::Boxes().size(), 1u);
        EXPECT_EQ(plat::headless::Boxes()[0].text, plat::Cp932ToUtf8("ファイルをオープンできません。ゲームを終了します。"));
        // After a failed load there must be no words and no text block, so nothing half loaded can
        // be used.
        EXPECT_EQ(GetDictionaryWordCount(), 0u);
        EXPECT_EQ(g_NameTextMem.Data(), nullptr);
    }
}

TEST_F(NameDictionaryLoad, AGoodFileFillsTheFourBlocks)
{
    const std::vector<uint8_t> file = NameDictionaryFile(Words(), {{0, 1}});
    const uint32_t n = uint32_t(Words().size()), text = uint32_t(file.size()) - 10 * n - 1202;
    Start(&file);
    LoadNameDictionary();
    EXPECT_TRUE(plat::headless::Boxes().empty());
    // The file has 2n offsets of 4 bytes and memory has one more, 60 bytes for seven words. The
    // extra one holds the text size, so the last form finds its end like the others.
    EXPECT_EQ(g_NameIndexMem.Size(), 8 * n + 4);
    EXPECT_EQ(ReadUnaligned<uint32_t>(g_NameIndexMem.Data(), 8 * n), text);
    EXPECT_EQ(g_NameTextMem.Size(), text);
    EXPECT_EQ(g_NameFlagMem.Size(), 2 * n);
    // 300 pairs of two 2-byte ids take 1200 bytes, even though this file sets only the first.
    EXPECT_EQ(g_NamePairMem.Size(), 1200u);
    EXPECT_TRUE(g_NameTextMem.IsLocked());
    // The dictionary in use points straight into the text block, so the block must stay locked as
    // long as names are read.
    EXPECT_EQ(CurrentNameDictionary().text, g_NameTextMem.Data());
    EXPECT_STREQ(GetComposedName(0, 1, 1), "Star Moon");
    uint16_t ids[2];
    EXPECT_STREQ(GetPreparedPairText(0, ids), "スタームーン");
    FreeNameDictionary();
    EXPECT_EQ(GetDictionaryWordCount(), 0u);
    EXPECT_EQ(g_NameIndexMem.Data(), nullptr);
    // With the dictionary freed, word ids are no longer valid, so composing gives an empty name
    // instead of reading released memory.
    EXPECT_STREQ(GetComposedName(0, 1, 1), "");
}

}  // namespace
