// The checker of the name dictionary the build made, FRLDATA3.FRL: loaded through the game's
// own loader, held to its layout, to flags that mean what the word lists say, to words enough
// for every kind of horse and owner, to 300 prepared names that fit, and to a naming soak over
// a world's worth of names. Like the word lists, this file is UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "database/auto_naming.h"
#include "database/horse_names.h"
#include "database/name_index.h"
#include "database/world_tables.h"
#include "framework/file.h"
#include "framework/random.h"
#include "platform/platform.h"
#include "support/file_bytes.h"
#include "support/framework_fixture.h"
#include "world_writer.h"
#include "world/check_texts.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The raw bytes, read apart from the game's loader, so that the tests can compare the file with
// what the loader made of it.
Bytes DictionaryFile()
{
    return ReadFileBytes(fs::path(FURLONGA_GAME_DIR) / kNameDictionaryFileName);
}

// The game's texts are in code page 932 and the literals here in UTF-8, so a literal is converted
// before it is compared with a game text.
std::string Sjis(const std::string& utf8) { return plat::Utf8ToCp932(utf8); }

// A word's form in UTF-8, for the messages.
std::string Form(uint32_t id, uint32_t form)
{
    // Form 0 is the kana and form 1 the Latin spelling. The result is also compared with words.tsv
    // and searched for blocked texts, so it has to be the exact text.
    char text[kNameWordTextSize];
    GetNameWordText(id, text, form);
    return Utf8(text);
}

// The length comes from GetNameWordCode's return value, not from a terminator; the vector can then
// be measured and kept in a set.
std::vector<uint8_t> Code(uint32_t id, uint32_t form)
{
    uint8_t code[kNameWordCodeSize];
    const uint32_t n = GetNameWordCode(id, form, code);
    return std::vector<uint8_t>(code, code + n);
}

// The curated words as words.tsv gives them, row k being word k.
struct CuratedWord {
    std::string kana, latin, lang;
    std::map<std::string, bool> flags;
};

// Columns are recognised by their header, so their order in words.tsv doesn't matter. A column
// that isn't a text or "class" becomes a flag under its own name, true only for "1".
std::vector<CuratedWord> CuratedWords()
{
    const std::vector<world::SourceLine> lines = world::ReadSource(fs::path(FURLONGA_WORLD_DATA) / "names" / "words.tsv");
    std::vector<CuratedWord> words;
    if (lines.empty()) return words;
    const std::vector<std::string>& header = lines[0].fields;
    for (size_t i = 1; i < lines.size(); ++i) {
        CuratedWord w;
        // A row shorter than the header leaves its last columns out of the flags, and a later
        // flags.at() on one of them throws, which fails the test.
        for (size_t c = 0; c < header.size() && c < lines[i].fields.size(); ++c) {
            const std::string& v = lines[i].fields[c];
            if (header[c] == "kana") w.kana = v;
            else if (header[c] == "latin") w.latin = v;
            else if (header[c] == "lang") w.lang = v;
            else if (header[c] != "class") w.flags[header[c]] = v == "1";
        }
        words.push_back(w);
    }
    return words;
}

// The word with this katakana form, or none.
uint16_t FindWord(const std::string& kanaUtf8)
{
    // Scans in id order and returns the first match; TheLayoutAndTheForms checks that no two words
    // share a kana form.
    for (uint32_t id = 0; id < GetDictionaryWordCount(); ++id)
        if (Form(id, 0) == kanaUtf8) return uint16_t(id);
    return kNoNameId;
}

// The dictionary loaded by the game's loader from the game's folder.
class NameDictionaryChecker : public GameFolderTest {
protected:
    // Runs before each test, so each starts from a freshly loaded dictionary.
    void SetUp() override
    {
        GameFolderTest::SetUp();
        LoadNameDictionary();
    }
};

TEST_F(NameDictionaryChecker, TheGamesLoaderTakesItAndItsReaderFindsNoFault)
{
    // The same file goes through two routes: SetUp has loaded it with the game's loader, and here
    // the reader gets the bytes directly and returns null or the reason for refusing them.
    const Bytes file = DictionaryFile();
    NameDictionary d;
    const char* why = ReadNameDictionaryFile(file.data(), uint32_t(file.size()), &d);
    EXPECT_EQ(why, nullptr) << why;
    EXPECT_TRUE(plat::headless::Boxes().empty());
    // The word count is the file's first two bytes, low byte first: 0x10 0x27 is 10000. The size
    // is asserted first because both bytes are read.
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(GetDictionaryWordCount(), uint32_t(file[0] | file[1] << 8));
}

TEST_F(NameDictionaryChecker, TheLayoutAndTheForms)
{
    const Bytes file = DictionaryFile();
    const uint32_t n = GetDictionaryWordCount();
    ASSERT_GT(n, 0u);
    EXPECT_LT(n, 15000u);
    // The text block is what remains after 10 bytes for each word and a fixed 1202. With 1000
    // words and a file of 30000 bytes it is 30000 - 10000 - 1202 = 18798 bytes.
    const uint32_t text = uint32_t(file.size()) - 10 * n - 1202;
    uint32_t previous = 0;
    // Each word has two 4-byte offsets, one for each form, and the table starts at byte 2. Offsets
    // count from the start of the text block: the first is 0, none goes back, and none passes the
    // block's end.
    for (uint32_t k = 0; k < 2 * n; ++k) {
        const uint32_t offset = ReadLittleEndian32(file.data() + 2 + 4 * k);
        if (k == 0) {
            EXPECT_EQ(offset, 0u);
        }
        ASSERT_GE(offset, previous) << k;
        ASSERT_LE(offset, text) << k;
        previous = offset;
    }
    // Every form already seen, so that a failed insert shows a second word with the same kana or
    // the same spelling.
    std::set<std::vector<uint8_t>> kana, latin;
    for (uint32_t id = 0; id < n; ++id) {
        SCOPED_TRACE(testing::Message() << id << " " << Form(id, 0) << " " << Form(id, 1));
        const std::vector<uint8_t> form0 = Code(id, 0);
        std::vector<uint8_t> form1 = Code(id, 1);
        EXPECT_GE(form0.size(), 1u);
        EXPECT_LE(form0.size(), 9u);
        // The two forms use separate code ranges, kana 1 to 96 and Latin 97 to 151, each with one
        // extra code for the long vowel or the hyphen.
        for (uint8_t c : form0) EXPECT_TRUE((c >= 1 && c <= 96) || c == kNameCodeLongVowel) << int(c);
        EXPECT_GE(form1.size(), 1u);
        EXPECT_LE(form1.size(), 18u);
        for (uint8_t c : form1) EXPECT_TRUE((c >= 97 && c <= 151) || c == kNameCodeHyphen) << int(c);
        // The first letter must be from 97 to 122, the range of one case. The size test keeps an
        // empty form, already reported above, from being indexed.
        if (!form1.empty()) {
            EXPECT_TRUE(form1[0] >= 97 && form1[0] <= 122);
        }
        EXPECT_TRUE(kana.insert(form0).second) << "form 0 twice";
        // Adding 26 moves the letters of one case onto the other, 97 to 123 and 122 to 148, so
        // spellings that differ only in case collide. This changes form1, so it has to follow the
        // range checks.
        for (uint8_t& c : form1)
            if (c >= 97 && c <= 122) c += 26;  // compared without case
        EXPECT_TRUE(latin.insert(form1).second) << "form 1 twice";
    }
    // The last word's form 1 ends at the text block's end.
    EXPECT_EQ(ReadLittleEndian32(file.data() + 2 + 4 * (2 * n - 1)) + Code(n - 1, 1).size(), text);
}

TEST_F(NameDictionaryChecker, FlagsThatMeanWhatTheWordListsSay)
{
    const std::vector<CuratedWord> curated = CuratedWords();
    const uint32_t n = GetDictionaryWordCount();
    ASSERT_GT(curated.size(), 0u);
    // The dictionary holds the curated words first and the coined ones after them, so it can't be
    // smaller than the curated list.
    ASSERT_GE(n, curated.size());
    const uint16_t word0 = GetNameWordFlags(0);
    EXPECT_EQ(word0 & ~kNameOriginMask, 0) << "word 0, whose flags the pool words read, is unrestricted";
    EXPECT_TRUE((word0 & kNameOriginMask) == 1 || (word0 & kNameOriginMask) == 3);

    // Italian and Spanish share class 3, which is also the class of the coined words.
    const std::map<std::string, uint16_t> classOf = {{"ja", 0}, {"en", 1}, {"fr", 2}, {"it", 3}, {"es", 3}};
    // The columns that map to one bit each. "crown" and "never_auto" are left out because both set
    // kNameNeverAuto; they are checked together below.
    const std::map<std::string, uint16_t> bitOf = {
        {"no_colt", kNameNotForColts},       {"no_filly", kNameNotForFillies}, {"no_coat_023", kNameNotForCoat023},
        {"no_coat_6789", kNameNotForCoat6789}, {"no_coat_145", kNameNotForCoat145}, {"grand", kNameGrand},
        {"not_first", kNameNotFirst},         {"not_second", kNameNotSecond}};
    for (uint32_t id = 0; id < n; ++id) {
        const uint16_t flags = GetNameWordFlags(id);
        SCOPED_TRACE(testing::Message() << id << " " << Form(id, 0) << " flags " << flags);
        EXPECT_EQ(flags & ~kNameFlagBits, 0);
        // A word barred from both places could stand nowhere in a two-word name.
        EXPECT_FALSE((flags & kNameNotFirst) && (flags & kNameNotSecond));
        // The flags of a coined word are exactly 3: origin class 3 and no restriction on sex, coat
        // or place.
        if (id >= curated.size()) {
            EXPECT_EQ(flags, 3) << "a coined word";
            continue;
        }
        const CuratedWord& w = curated[id];
        // Asserted rather than expected: if one row is out of step with the ids, the rows after it
        // would be compared with the wrong words too.
        ASSERT_EQ(Form(id, 0), w.kana) << "the rows of words.tsv are the NameIds";
        ASSERT_EQ(Form(id, 1), w.latin);
        ASSERT_TRUE(classOf.count(w.lang)) << w.lang;
        EXPECT_EQ(flags & kNameOriginMask, classOf.at(w.lang)) << w.lang;
        for (const auto& [column, bit] : bitOf) EXPECT_EQ((flags & bit) != 0, w.flags.at(column)) << column;
        // A crown word carries the never-auto bit even where its own never_auto column is 0. Its
        // forms are held to 5 and 10 codes, against 9 and 18 for other words.
        const bool crown = w.flags.at("crown");
        EXPECT_EQ((flags & kNameNeverAuto) != 0, crown || w.flags.at("never_auto"));
        if (crown) {
            EXPECT_LE(Code(id, 0).size(), 5u) << "a crown word";
            EXPECT_LE(Code(id, 1).size(), 10u) << "a crown word";
        }
    }

    // The words whose flags matter most, by their texts.
    struct Known {
        // All bits of set must be present and all bits of clear absent. シルバー, for example, must be
        // barred from two coat groups and stay open to the third; a clear of 0 asks for nothing.
        const char* kana;
        uint16_t set, clear;
    } known[] = {
        {"キング", kNameNotForFillies, kNameNotForColts},
        {"オウジ", kNameNotForFillies, kNameNotForColts},
        {"クイーン", kNameNotForColts, kNameNotForFillies},
        {"ヒメ", kNameNotForColts, kNameNotForFillies},
        {"シルバー", kNameNotForCoat023 | kNameNotForCoat145, kNameNotForCoat6789},
        {"シロ", kNameNotForCoat023 | kNameNotForCoat145, kNameNotForCoat6789},
        {"ブラック", kNameNotForCoat023 | kNameNotForCoat6789, kNameNotForCoat145},
        {"クロ", kNameNotForCoat023 | kNameNotForCoat6789, kNameNotForCoat145},
        {"レッド", kNameNotForCoat6789 | kNameNotForCoat145, kNameNotForCoat023},
        {"ベニ", kNameNotForCoat6789 | kNameNotForCoat145, kNameNotForCoat023},
        {"テイオウ", kNameGrand, 0},
        {"エンペラー", kNameGrand, 0},
        {"チャンピオン", kNameGrand, 0},
        {"レジェンド", kNameGrand, 0},
        {"ザ", kNameNeverAuto, 0},
    };
    for (const Known& k : known) {
        const uint16_t id = FindWord(k.kana);
        // FindWord gives kNoNameId for a missing word, which must not reach the flag lookup.
        ASSERT_NE(id, kNoNameId) << k.kana;
        EXPECT_EQ(GetNameWordFlags(id) & k.set, k.set) << k.kana;
        EXPECT_EQ(GetNameWordFlags(id) & k.clear, 0) << k.kana;
    }
    // Each true flag adds 1. FixtureOwners hands out these same words, at most one to an owner.
    uint32_t crowns = 0;
    for (const CuratedWord& w : curated) crowns += w.flags.at("crown");
    EXPECT_GE(crowns, 100u) << "crown words for the computer owners";
}

// Every kind of horse and owner the naming meets.
struct HorseKind {
    // Only sex, coat, country and speed are varied; the other naming facts keep their defaults.
    NamingFacts facts;
    std::string Describe() const
    {
        return std::string(facts.sex ? "filly" : "colt") + ", coat " + std::to_string(facts.coat) + ", country " +
               std::to_string(facts.ownerCountry) + ", speed " + std::to_string(facts.speed);
    }
};

// Every combination of 2 sexes, 3 countries and 2 speeds for each coat, so 12 kinds a coat: 120
// for all ten coats, 36 for three.
std::vector<HorseKind> Kinds(const std::vector<uint8_t>& coats)
{
    std::vector<HorseKind> kinds;
    for (uint8_t sex : {0, 1})
        for (uint8_t coat : coats)
            for (uint8_t country : {0, 7, 1})
                for (uint8_t speed : {70, 71}) {
                    HorseKind c;
                    c.facts.sex = sex;
                    c.facts.coat = coat;
                    c.facts.ownerCountry = country;
                    c.facts.speed = speed;
                    kinds.push_back(c);
                }
    return kinds;
}

TEST_F(NameDictionaryChecker, EveryContextHasWordsEnoughForBothParts)
{
    for (const HorseKind& c : Kinds({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) {
        uint32_t firsts = 0, seconds = 0;
        // Counts every word instead of drawing at random, so the result depends on the dictionary
        // alone. A word barred from neither place counts for both.
        for (uint32_t id = 0; id < GetDictionaryWordCount(); ++id) {
            if (!IsUsableNameWord(c.facts, id) || !IsNameWordFitForOwner(c.facts, id)) continue;
            firsts += !IsNameWordNotFirst(id);
            seconds += !IsNameWordNotSecond(id);
        }
        EXPECT_GE(firsts, 800u) << c.Describe();
        EXPECT_GE(seconds, 800u) << c.Describe();
    }
}

TEST_F(NameDictionaryChecker, MostRandomPairsFitTheDomesticLimits)
{
    // The fixed seed makes the draws, and so the share that fits, the same on every run.
    RandomSeed(20240501);
    // One coat from each group that the flags tell apart: 0 for 023, 1 for 145 and 6 for 6789.
    for (const HorseKind& c : Kinds({0, 1, 6})) {
        uint32_t fit = 0;
        const uint32_t pairs = 1000;
        for (uint32_t i = 0; i < pairs; ++i) {
            uint16_t ids[2];
            // ComposeRandomName takes the draw limit by address, so it is set anew for each pair
            // and no pair starts with what an earlier one left.
            uint32_t draws = kNamingDrawLimit;
            ASSERT_EQ(ComposeRandomName(c.facts, ids, false, false, &draws), 1);
            fit += IsAcceptableName(ids, 18, nullptr);
        }
        // Compared in whole numbers: at least 600 of the 1000 pairs must fit.
        EXPECT_GE(fit * 100, pairs * 60) << c.Describe() << ": " << fit << " of " << pairs;
    }
}

// The coined words (those after the curated rows) that contain a blocked text: a katakana text
// of form 0 in their kana, a Latin text of form 1 in their spelling.
std::vector<std::string> InsultingCoinedWords(const std::vector<std::pair<std::string, std::string>>& blocked)
{
    std::vector<std::string> found;
    // Ids from the curated count upwards are the coined words.
    for (uint32_t id = uint32_t(CuratedWords().size()); id < GetDictionaryWordCount(); ++id) {
        const std::string kana = Form(id, 0);
        std::string latin = Form(id, 1);
        // Only the spelling is put in lower case, so a Latin blocked text has to be in lower case
        // to match. The cast keeps a negative char out of tolower.
        for (char& c : latin) c = char(std::tolower(static_cast<unsigned char>(c)));
        // Any form other than "0" is looked for in the spelling. A word is listed once for each
        // blocked text it contains, so it can appear several times.
        for (const auto& [text, form] : blocked)
            if ((form == "0" ? kana : latin).find(text) != std::string::npos) found.push_back(kana + " (" + text + ")");
    }
    return found;
}

std::vector<std::pair<std::string, std::string>> BlockedTexts()
{
    std::vector<std::pair<std::string, std::string>> blocked;
    const std::vector<world::SourceLine> lines = world::ReadSource(fs::path(FURLONGA_WORLD_DATA) / "names" / "pseudo-blocked.tsv");
    // Row 0 is the header. A row without exactly two fields is passed over, and an empty source
    // gives an empty list.
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].fields.size() == 2) blocked.push_back({lines[i].fields[0], lines[i].fields[1]});
    return blocked;
}

TEST_F(NameDictionaryChecker, NoCoinedWordReadsAsAnInsult)
{
    std::vector<std::pair<std::string, std::string>> blocked = BlockedTexts();
    // An empty or misread list would let every word pass, so a few entries it must contain are
    // looked up first.
    for (const char* insult : {"ゴミ", "ビリ", "クソ", "バカ"})
        EXPECT_NE(std::find(blocked.begin(), blocked.end(), std::pair<std::string, std::string>{insult, "0"}), blocked.end()) << insult;
    for (const std::string& w : InsultingCoinedWords(blocked)) ADD_FAILURE() << w;
    // The check finds a coined word once its first two kana are blocked.
    const std::string kana = Form(uint32_t(CuratedWords().size()), 0);
    // Added only after the real search, so that it can't cause a failure there. It shows that the
    // search is able to report something.
    blocked.push_back({kana.substr(0, 6), "0"});  // two katakana of three bytes each
    EXPECT_FALSE(InsultingCoinedWords(blocked).empty());
}

// Names of real racehorses, which no prepared name may be.
const char* const kRealHorses[] = {
    "シンザン", "シンボリルドルフ", "ミスターシービー", "ナリタブライアン", "ディープインパクト",
    "オルフェーヴル", "コントレイル", "トウカイテイオー", "オグリキャップ", "メジロマックイーン",
    "ライスシャワー", "ミホノブルボン", "サイレンススズカ", "スペシャルウィーク", "エルコンドルパサー",
    "グラスワンダー", "テイエムオペラオー", "キタサンブラック", "アーモンドアイ", "ゴールドシップ",
    "ウオッカ", "ダイワスカーレット", "ブエナビスタ", "ジェンティルドンナ", "エアグルーヴ",
    "マヤノトップガン", "ハルウララ", "タマモクロス", "イナリワン", "スーパークリーク",
    "ナイスネイチャ", "ツインターボ", "ビワハヤヒデ", "ウイニングチケット", "サクラバクシンオー",
    "ニシノフラワー", "ダイワメジャー", "キングカメハメハ", "ステイゴールド", "ハーツクライ",
    "ゼンノロブロイ", "シンボリクリスエス", "タニノギムレット", "ジャングルポケット", "アグネスタキオン",
    "マンハッタンカフェ", "クロフネ", "ロードカナロア", "モーリス", "イクイノックス",
    "ドウデュース", "リバティアイランド", "ソダシ", "クロノジェネシス", "グランアレグリア",
    "エフフォーリア", "タイトルホルダー", "ジャスタウェイ", "メイショウドトウ", "ヒシアマゾン",
    "キングヘイロー", "セイウンスカイ", "サンデーサイレンス", "ノーザンテースト", "トウショウボーイ",
    "テンポイント", "ハイセイコー", "シーザリオ", "カネヒキリ", "スマートファルコン",
    "セクレタリアト", "シアトルスルー", "フランケル", "ダンシングブレーヴ", "シーバード",
};

TEST_F(NameDictionaryChecker, ThePreparedPairs)
{
    // The real names are converted once, because GetPreparedPairText returns its text in the
    // game's encoding.
    std::set<std::string> real;
    for (const char* name : kRealHorses) real.insert(Sjis(name));
    std::set<std::string> names;
    for (uint32_t k = 0; k < kPreparedPairCount; ++k) {
        uint16_t ids[2];
        const std::string name = GetPreparedPairText(k, ids);
        SCOPED_TRACE(testing::Message() << "pair " << k << " " << Utf8(name));
        // The pairs lie in blocks of 75: domestic colts, domestic fillies, foreign colts, foreign
        // fillies. Pair 160 is past 150, so foreign, and 160 / 75 = 2 is even, so a colt's.
        // FixtureHorse numbers its pairBlock in the same order.
        const bool domestic = k < 150, filly = (k / 75) % 2 == 1;
        EXPECT_TRUE(IsAcceptableName(ids, domestic ? 18 : 28, nullptr)) << "within its limits";
        EXPECT_TRUE(IsDictionaryNameId(ids[0]) && IsDictionaryNameId(ids[1]));
        EXPECT_TRUE(names.insert(name).second) << "twice";
        EXPECT_FALSE(real.count(name)) << "a real racehorse's name";
        const uint16_t first = GetNameWordFlags(ids[0]), second = GetNameWordFlags(ids[1]);
        // The first word must suit both sexes; the second need only suit the sex of its block, and
        // may be barred for the other.
        EXPECT_EQ(first & (kNameNotForColts | kNameNotForFillies | kNameNotFirst), 0) << "the first word";
        EXPECT_EQ(second & (filly ? kNameNotForFillies : kNameNotForColts), 0) << "the second word's sex";
        EXPECT_EQ(second & kNameNotSecond, 0);
        // A pair is fixed before any horse's coat is known, so neither word may be barred from a
        // coat group. The never-auto bit also rules out crown words, since they carry it too.
        const uint16_t none = kNameNeverAuto | kNameNotForCoat023 | kNameNotForCoat6789 | kNameNotForCoat145;
        EXPECT_EQ((first | second) & none, 0) << "no colour, crown or never-chosen word";
    }
}

// ---- The naming soak ----------------------------------------------------------------------------

std::vector<std::string> g_worldNames;

// The index takes its sources as plain functions, which can't capture the test's local names, so
// these pass through g_worldNames.
void WorldNames(TakenNameSink add)
{
    for (const std::string& name : g_worldNames) add(name.c_str());
}

// Turns a composed code into text, because IsDuplicateName takes a text while the naming functions
// offer a code.
std::string CodeText(const uint8_t* code)
{
    char text[kComposedNameSize];
    DecodeNameText(code, text, sizeof text);
    return text;
}

// The owners of a fixture world: 200 in Japan, 38 abroad; the computer owners' crown words
// given out one each, Japanese ones in Japan.
struct Owner {
    uint8_t country = 0;
    uint16_t crown = kNoNameId;
    uint8_t position = 0, rule = 0;
};

std::vector<Owner> FixtureOwners(std::mt19937& rng)
{
    const std::vector<CuratedWord> curated = CuratedWords();
    std::vector<uint16_t> japanese, foreign;
    // Crown words of any language but Japanese go to the owners abroad.
    for (uint32_t id = 0; id < curated.size(); ++id)
        if (curated[id].flags.at("crown")) (curated[id].lang == "ja" ? japanese : foreign).push_back(uint16_t(id));
    const uint8_t abroad[] = {1, 4, 3, 7, 10, 8};
    std::vector<Owner> owners(238);
    for (uint32_t k = 0; k < owners.size(); ++k) {
        Owner& o = owners[k];
        // The index isn't restarted at the first owner abroad: k = 200 gives 200 % 6 = 2, so
        // country 3.
        o.country = k < 200 ? 0 : abroad[k % 6];
        std::vector<uint16_t>& crowns = k < 200 ? japanese : foreign;
        // About two owners in three get a crown word while their side's list lasts. The empty test
        // comes first, so no number is drawn once the list has run out, and the later draws
        // therefore depend on how many crown words there are.
        if (!crowns.empty() && rng() % 3 != 0) {
            o.crown = crowns.back();
            // Taking the word off the list keeps two owners from sharing it.
            crowns.pop_back();
            o.position = uint8_t(1 + rng() % 3);
            o.rule = uint8_t(rng() % 3);
        }
    }
    return owners;
}

// A horse of the fixture world: an owner of its side, random sex, coat and speed, and the words
// of two earlier names as its parents'.
NamingFacts FixtureHorse(std::mt19937& rng, const std::vector<Owner>& owners, bool domestic,
                         const std::vector<std::array<uint16_t, 2>>& earlier)
{
    // Matches the order in FixtureOwners: 0 to 199 are in Japan, 200 to 237 abroad.
    const Owner& o = owners[domestic ? rng() % 200 : 200 + rng() % 38];
    NamingFacts f;
    f.sex = uint8_t(rng() % 2);
    f.coat = uint8_t(rng() % 10);
    // Speeds run from 30 to 95, so they fall on both sides of the 73 that pairEligible asks for.
    f.speed = uint8_t(30 + rng() % 66);
    f.ownerCountry = o.country;
    f.crown[0] = o.crown;
    f.crownPosition[0] = o.position;
    f.crownRule = o.rule;
    f.bredAtOwnerFarm = rng() % 2;
    f.lengthLimit = domestic ? 18 : 28;
    // The first horses of a world have no earlier names to draw on, so their parents' words keep
    // the defaults. Sire and dam are drawn independently and may be the same name.
    if (earlier.size() > 2) {
        const auto& sire = earlier[rng() % earlier.size()];
        const auto& dam = earlier[rng() % earlier.size()];
        f.parentWords[0] = sire[0], f.parentWords[1] = sire[1], f.parentWords[2] = dam[0], f.parentWords[3] = dam[1];
    }
    f.pairEligible = f.speed > 73 && rng() % 3 == 0;
    // 0 and 1 are the domestic colt and filly blocks, 2 and 3 the foreign ones.
    f.pairBlock = uint8_t((domestic ? 0 : 2) + f.sex);
    return f;
}

TEST_F(NameDictionaryChecker, ANamingSoakOverAWorldsWorthOfNames)
{
    // Two generators are seeded: rng builds the owners and horses, and the game's own generator is
    // behind the naming. Both need fixed seeds for a repeatable run.
    std::mt19937 rng(4242);
    RandomSeed(4242);
    const std::vector<Owner> owners = FixtureOwners(rng);

    // The world's 49,231 names in its proportions, named against one another.
    std::unordered_set<std::string> taken;
    std::vector<std::array<uint16_t, 2>> named;
    // Names are compared by their code bytes, taken as a zero-terminated string, so no decoding is
    // needed while the world is named.
    const NameTakenTest inWorld = [&](const uint8_t* code) { return taken.count(reinterpret_cast<const char*>(code)) > 0; };
    // Records a chosen name so that inWorld refuses it from then on. An ASSERT here leaves only
    // the lambda, not the test; the count asserted after the loops notices names that weren't
    // kept.
    auto keep = [&](const NamingResult& r) {
        ASSERT_NE(r.ids[0], kNoNameId) << "name " << named.size();
        uint8_t code[kComposedNameSize];
        ComposeNameCode(r.ids[0], r.ids[1], code, 0);
        ASSERT_TRUE(taken.insert(reinterpret_cast<const char*>(code)).second);
        named.push_back({r.ids[0], r.ids[1]});
    };
    for (uint32_t id = 0; id < 10000; ++id) {  // race horses, detailed ones through the pairs
        // Domestic are 0 to 2899, 4500 to 8099 and 9400 to 9999, so 7100 of the 10000 horses. The
        // 5500 from id 4500 on also name a dam, which makes 15500 names from this loop.
        const bool domestic = id < 2900 || (id >= 4500 && id < 8100) || id >= 9400;
        const NamingFacts f = FixtureHorse(rng, owners, domestic, named);
        keep(id < 4500 ? ChooseAutoName(f, inWorld) : ChooseRaceHorseName(f, inWorld));
        if (id >= 4500) keep(ChooseDamName(f, inWorld));  // the dams of short-table horses
    }
    // Fills up to the full count with horses of which about four in five are domestic.
    while (named.size() < kNameIndexWorldNames)  // pedigree, lines, offspring, tree, records, fame
        keep(ChooseRaceHorseName(FixtureHorse(rng, owners, rng() % 5 != 0, named), inWorld));
    ASSERT_EQ(named.size(), kNameIndexWorldNames);

    g_worldNames.clear();
    for (const auto& ids : named) g_worldNames.push_back(GetComposedName(ids[0], ids[1], 0));
    ASSERT_TRUE(g_WorkPool.bAlloc(kWorkPoolSize));
    // The fixture's names are the only source for this build, and passing null and 0 afterwards
    // takes them out again. The count then shows that every name reached the index.
    static const TakenNameSource sources[] = {WorldNames};
    UseNameIndexSources(sources, 1);
    BuildNameIndex();
    UseNameIndexSources(nullptr, 0);
    EXPECT_EQ(GetNameIndexCount(), kNameIndexWorldNames);

    // A year's new names against the index: mostly domestic young horses.
    uint32_t tries = 0, most = 0, fallbacks = 0;
    const uint32_t more = 5000;
    for (uint32_t i = 0; i < more; ++i) {
        const NamingFacts f = FixtureHorse(rng, owners, rng() % 10 != 0, named);
        // From here the game's index decides what is taken, no longer the set. The new names
        // aren't added to named, so parents' words still come from the first world.
        const NamingResult r = ChooseRaceHorseName(f, [](const uint8_t* code) { return IsDuplicateName(CodeText(code).c_str()); });
        ASSERT_NE(r.ids[0], kNoNameId);
        tries += r.tries;
        most = std::max(most, r.tries);
        fallbacks += r.fallback;
        const std::string name = GetComposedName(r.ids[0], r.ids[1], 0);
        // The name must be unknown before it is added and known right after. Adding it in the loop
        // makes later horses avoid this year's names as well as the world's.
        ASSERT_FALSE(IsDuplicateName(name.c_str()));
        AddNameToIndex(name.c_str());
        ASSERT_TRUE(IsDuplicateName(name.c_str()));
    }
    EXPECT_EQ(GetNameIndexCount(), kNameIndexWorldNames + more);
    // With 5000 names, a mean below 2 means fewer than 10000 tries in total. The separate limit on
    // the worst case catches one hard name that the mean would hide.
    const double mean = double(tries) / more;
    EXPECT_LT(mean, 2.0) << "mean tries";
    EXPECT_LE(most, 200u) << "most tries";
    EXPECT_EQ(fallbacks, 0u);
    // The figures go into the test report and the console even when the limits hold, so a slow
    // drift towards them can be seen.
    RecordProperty("mean_tries", std::to_string(mean));
    RecordProperty("most_tries", std::to_string(most));
    std::printf("naming soak: mean tries %.3f, most %u, fallbacks %u\n", mean, most, fallbacks);
}

}  // namespace
