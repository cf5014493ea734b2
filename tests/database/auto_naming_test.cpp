// The naming engine on small dictionaries of its own: the word tests, the crown rules and
// positions, the parent word, acceptance, the naming loops with their bounds and fallback, the
// walk through the prepared pairs, the player's crown lists, and the same names from the same
// seed.
#include "database/auto_naming.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/random.h"
#include "name_fixture.h"

namespace {

// The values are indexes into AutoNamingWords(), so the two lists must keep the same order:
// kAutoNamingCrown0 is 14 and the fifteenth word there is the first crown word. kWordCount, 17, is
// the first id past the dictionary, and the tests use it as an id that names no word.
enum AutoNamingWord : uint16_t {
    kAutoNamingStar, kSakura, kRouge, kSole, kAutoNamingKing, kAutoNamingQueen, kRed, kBlack, kSilver, kGrand, kThe, kJunior, kOn, kBoth,
    kAutoNamingCrown0, kAutoNamingCrown1, kLong, kWordCount
};

// The third value of each word is its class, 0 to 3, with the restriction flags added by OR. The
// two crown words and the long word carry kNameNeverAuto, so no random draw can give them; when
// one turns up in a name, a crown, a prepared pair or the test itself put it there.
const std::vector<FixtureWord>& AutoNamingWords()
{
    static const std::vector<FixtureWord> words = {
        {"スター", "Star", 1},
        {"サクラ", "Sakura", 0},
        {"ルージュ", "Rouge", 2},
        {"ソーレ", "Sole", 3},
        {"キング", "King", 1 | kNameNotForFillies | kNameNotFirst},
        {"クイーン", "Queen", 1 | kNameNotForColts | kNameNotFirst},
        {"レッド", "Red", 1 | kNameNotForCoat6789 | kNameNotForCoat145},
        {"ブラック", "Black", 1 | kNameNotForCoat023 | kNameNotForCoat6789},
        {"シルバー", "Silver", 1 | kNameNotForCoat023 | kNameNotForCoat145},
        {"テイオウ", "Teio", 1 | kNameGrand},
        {"ザ", "The", 1 | kNameNeverAuto},
        {"ジュニア", "Junior", 1 | kNameNotFirst},
        {"オン", "On", 1 | kNameNotSecond},
        {"リョウホウ", "Both", 1 | kNameNotFirst | kNameNotSecond},
        {"カンムリ", "Crown", 1 | kNameNeverAuto},
        {"ティアラ", "Tiara", 1 | kNameNeverAuto},
        {"アイウエオカキクケ", "Abcdefghijklm", 1 | kNameNeverAuto},
    };
    return words;
}

// A colt of coat 0 and speed 50 whose owner is in America.
NamingFacts Colt()
{
    // Fields not set here keep their NamingFacts defaults, and each test changes only what it is
    // about. With country 1, words of class 0 and class 2 do not fit the owner, which several
    // tests use to tell a requested word from a drawn one.
    NamingFacts f;
    f.ownerCountry = 1;
    f.speed = 50;
    return f;
}

std::string Name(const uint16_t ids[2]) { return GetComposedName(ids[0], ids[1], 0); }

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

class AutoNaming : public ::testing::Test {
protected:
    // The fixed seed makes the counts of the "sometimes" cases the same on each run. A test that
    // declares a further NameDictionaryFixture works on that dictionary from there on.
    void SetUp() override { RandomSeed(12345); }
    NameDictionaryFixture dictionary_{AutoNamingWords()};
};

TEST_F(AutoNaming, TheWordTests)
{
    // The two answers are independent. Usable covers sex, coat and kNameNeverAuto; fit covers the
    // class against the owner's country, and kNameGrand against speed. A colt word for a filly is
    // thus unusable yet fit, and the grand word at speed 70 usable yet unfit. Being barred from
    // the first or the second part affects neither, since no part is asked about here.
    struct Case {
        const char* what;
        uint32_t id;
        void (*facts)(NamingFacts&);
        bool usable, fit;
    } cases[] = {
        {"a plain word", kAutoNamingStar, [](NamingFacts&) {}, true, true},
        {"class 0 abroad", kSakura, [](NamingFacts&) {}, true, false},
        {"class 0 in Japan", kSakura, [](NamingFacts& f) { f.ownerCountry = 0; }, true, true},
        {"class 0 in France", kSakura, [](NamingFacts& f) { f.ownerCountry = 7; }, true, false},
        {"class 2 in France", kRouge, [](NamingFacts& f) { f.ownerCountry = 7; }, true, true},
        {"class 2 in Japan", kRouge, [](NamingFacts& f) { f.ownerCountry = 0; }, true, false},
        {"class 2 elsewhere", kRouge, [](NamingFacts&) {}, true, false},
        {"class 3 in France", kSole, [](NamingFacts& f) { f.ownerCountry = 7; }, true, true},
        {"class 3 in Japan", kSole, [](NamingFacts& f) { f.ownerCountry = 0; }, true, true},
        {"a colt word for a colt", kAutoNamingKing, [](NamingFacts&) {}, true, true},
        {"a colt word for a filly", kAutoNamingKing, [](NamingFacts& f) { f.sex = 1; }, false, true},
        {"a filly word for a colt", kAutoNamingQueen, [](NamingFacts&) {}, false, true},
        {"a filly word for a filly", kAutoNamingQueen, [](NamingFacts& f) { f.sex = 1; }, true, true},
        {"a gelding is no filly", kAutoNamingQueen, [](NamingFacts& f) { f.sex = 2; }, false, true},
        {"red on coat 0", kRed, [](NamingFacts&) {}, true, true},
        {"red on coat 3", kRed, [](NamingFacts& f) { f.coat = 3; }, true, true},
        {"red on coat 4", kRed, [](NamingFacts& f) { f.coat = 4; }, false, true},
        {"red on coat 9", kRed, [](NamingFacts& f) { f.coat = 9; }, false, true},
        {"red without parents", kRed, [](NamingFacts& f) { f.coat = 9, f.withoutParents = true; }, true, true},
        {"black on coat 1", kBlack, [](NamingFacts& f) { f.coat = 1; }, true, true},
        {"black on coat 5", kBlack, [](NamingFacts& f) { f.coat = 5; }, true, true},
        {"black on coat 2", kBlack, [](NamingFacts& f) { f.coat = 2; }, false, true},
        {"black on coat 7", kBlack, [](NamingFacts& f) { f.coat = 7; }, false, true},
        {"silver on coat 6", kSilver, [](NamingFacts& f) { f.coat = 6; }, true, true},
        {"silver on coat 8", kSilver, [](NamingFacts& f) { f.coat = 8; }, true, true},
        {"silver on coat 0", kSilver, [](NamingFacts&) {}, false, true},
        {"silver on coat 4", kSilver, [](NamingFacts& f) { f.coat = 4; }, false, true},
        {"grand at speed 70", kGrand, [](NamingFacts& f) { f.speed = 70; }, true, false},
        {"grand at speed 71", kGrand, [](NamingFacts& f) { f.speed = 71; }, true, true},
        {"grand without ability", kGrand, [](NamingFacts& f) { f.speed = 99, f.withoutParents = true; }, true, false},
        {"never chosen", kThe, [](NamingFacts&) {}, false, true},
        {"not first", kJunior, [](NamingFacts&) {}, true, true},
        {"not second", kOn, [](NamingFacts&) {}, true, true},
        {"a pool word reads word 0", 15000, [](NamingFacts&) {}, true, true},
        {"no word", kWordCount, [](NamingFacts&) {}, false, false},
        {"none", kNoNameId, [](NamingFacts&) {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh colt for each row, so that a changed coat, sex or country does not carry over
        // into the next one.
        NamingFacts f = Colt();
        c.facts(f);
        EXPECT_EQ(IsUsableNameWord(f, c.id), c.usable);
        EXPECT_EQ(IsNameWordFitForOwner(f, c.id), c.fit);
    }
}

TEST_F(AutoNaming, ParentWordsForEachPart)
{
    // The third argument of IsUsableParentWord is 0 for the first part, 1 for the second and 2 for
    // either. Unlike the general word test, it refuses pool id 15000; the sex of the horse still
    // counts, so the filly word fails for the colt.
    struct Case {
        uint32_t id;
        bool first, second, either;
    } cases[] = {
        {kAutoNamingStar, true, true, true},         {kSakura, true, true, true},  // the owner is not asked
        {kJunior, false, true, true},      {kOn, true, false, true},
        {kBoth, false, false, false},      {kThe, false, false, false},
        {kAutoNamingQueen, false, false, false},     {15000, false, false, false},  // no pool word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsUsableParentWord(Colt(), c.id, 0), c.first);
        EXPECT_EQ(IsUsableParentWord(Colt(), c.id, 1), c.second);
        // Either asks whether at least one part is open to the word: kJunior, barred only from the
        // first, passes, while kBoth, barred from both, does not.
        EXPECT_EQ(IsUsableParentWord(Colt(), c.id, 2), c.either);
    }
}

// The parts over many compositions: which words stood in each.
struct NameParts {
    // Multisets keep repeats, so count() gives how many of the compositions had the word in that
    // part.
    std::multiset<uint16_t> first, second;
};

NameParts Compose(const NamingFacts& f, bool useCrown, bool useParent, int times = 200)
{
    NameParts p;
    for (int i = 0; i < times; ++i) {
        uint16_t ids[2];
        // Each composition gets a full allowance of draws, because ComposeRandomName takes it by
        // pointer and can use it up; a shared one could run dry before the last of the 200.
        uint32_t draws = kNamingDrawLimit;
        EXPECT_EQ(ComposeRandomName(f, ids, useCrown, useParent, &draws), 1);
        EXPECT_TRUE(IsValidNameId(ids[0]) && IsValidNameId(ids[1]));
        p.first.insert(ids[0]);
        p.second.insert(ids[1]);
    }
    return p;
}

// How often each word stood where it was looked for, against what was expected: an exact count,
// or -1 for "sometimes, not always" (between low and high, exclusive).
void ExpectCounts(const std::vector<int>& counts, const std::vector<int>& expected, int low, int high)
{
    for (size_t k = 0; k < counts.size(); ++k) {
        if (expected[k] < 0) {
            EXPECT_GT(counts[k], low) << k;
            EXPECT_LT(counts[k], high) << k;
        } else {
            EXPECT_EQ(counts[k], expected[k]) << k;
        }
    }
}

TEST_F(AutoNaming, CrownNamesByRuleAndPosition)
{
    // Rule 0 picks a crown at random, 1 by sex (crown 0 for a colt, 1 for a filly), 2 by
    // birthplace (crown 0 if bred at the owner's farm, otherwise 1). Position 0 bars a crown from
    // the name, 1 puts it first, 2 second and 3 in either part. So a home-bred colt with position0
    // 2 has crown 0 in the second part all 200 times.
    struct Case {
        const char* what;
        uint8_t rule, sex;
        bool bred;
        uint8_t position0, position1;
        bool crown1;  // crown name 1 is a word
        int first0, second0, first1, second1;  // of 200: -1 some, not all
    } cases[] = {
        {"by sex, a colt", 1, 0, false, 1, 2, true, 200, 0, 0, 0},
        {"by sex, a filly", 1, 1, false, 1, 2, true, 0, 0, 0, 200},
        {"bred at home", 2, 0, true, 2, 1, true, 0, 200, 0, 0},
        {"bred elsewhere", 2, 0, false, 2, 1, true, 0, 0, 200, 0},
        {"at random, one crown", 0, 0, false, 1, 1, false, 200, 0, 0, 0},
        {"at random, two crowns", 0, 0, false, 1, 2, true, -1, 0, 0, -1},
        {"either part", 1, 0, false, 3, 0, true, -1, -1, 0, 0},
        {"no position", 1, 0, false, 0, 0, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NamingFacts f = Colt();
        f.crownRule = c.rule;
        f.sex = c.sex;
        f.bredAtOwnerFarm = c.bred;
        f.crown[0] = kAutoNamingCrown0;
        // With crown 1 missing, the random rule must settle on crown 0 every time instead of
        // sometimes picking the empty one.
        f.crown[1] = c.crown1 ? uint16_t(kAutoNamingCrown1) : kNoNameId;
        f.crownPosition[0] = c.position0;
        f.crownPosition[1] = c.position1;
        const NameParts p = Compose(f, true, false);
        // If a choice between two is even, about 100 of 200 are expected with a standard deviation
        // of about 7, so the bounds 60 and 140 lie more than five deviations out and only a
        // clearly lopsided choice fails.
        ExpectCounts({int(p.first.count(kAutoNamingCrown0)), int(p.second.count(kAutoNamingCrown0)), int(p.first.count(kAutoNamingCrown1)),
                      int(p.second.count(kAutoNamingCrown1))},
                     {c.first0, c.second0, c.first1, c.second1}, 60, 140);
        // Without the crown asked, none.
        const NameParts plain = Compose(f, false, false);
        // The crown words are never drawn at random, so a single one here would mean that the
        // crown was used without being asked for.
        EXPECT_EQ(plain.first.count(kAutoNamingCrown0) + plain.second.count(kAutoNamingCrown0), 0u);
    }
}

TEST_F(AutoNaming, TheParentWordGoesWhereItsFlagsLetIt)
{
    // The parent word can sit in any of the four slots, as kOn does in slot 1. Sakura suits these
    // rows because its class keeps it out of this owner's random draws, so each occurrence counted
    // comes from the parents.
    struct Case {
        const char* what;
        uint16_t parents[4];
        uint16_t crown;  // into the first part
        int first, second;  // how often the parent word stands there, of 200; -1 some
        uint16_t word;
    } cases[] = {
        {"not first: second", {kJunior, kNoNameId, kNoNameId, kNoNameId}, kNoNameId, 0, 200, kJunior},
        {"not second: first", {kNoNameId, kOn, kNoNameId, kNoNameId}, kNoNameId, 200, 0, kOn},
        {"either: a random part", {kSakura, kNoNameId, kNoNameId, kNoNameId}, kNoNameId, -1, -1, kSakura},
        {"after a crown", {kSakura, kNoNameId, kNoNameId, kNoNameId}, kAutoNamingCrown0, 0, 200, kSakura},
        {"a crown, and a word not for the second", {kOn, kNoNameId, kNoNameId, kNoNameId}, kAutoNamingCrown0, 0, 0, kOn},
        {"never chosen, a filly's, a pool word", {kThe, kAutoNamingQueen, 15000, kBoth}, kNoNameId, 0, 0, kThe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NamingFacts f = Colt();
        for (int k = 0; k < 4; ++k) f.parentWords[k] = c.parents[k];
        // The crown takes the first part and leaves only the second. kOn may not stand second, so
        // in that row the parent word is dropped altogether and counted 0 times.
        if (c.crown != kNoNameId) {
            f.crown[0] = c.crown;
            f.crownPosition[0] = 1;
        }
        const NameParts p = Compose(f, c.crown != kNoNameId, true);
        ExpectCounts({int(p.first.count(c.word)), int(p.second.count(c.word))}, {c.first, c.second}, 60, 140);
    }
}

TEST_F(AutoNaming, AcceptanceTestsBothLengthsAndTheTakenNames)
{
    // Taken: one name in katakana, and one only in its Latin form, as the sire-line tree keeps
    // a departed foreign stallion.
    const NameTakenTest taken = [](const uint8_t* code) {
        char text[kComposedNameSize];
        DecodeNameText(code, text, sizeof text);
        // The test is asked about both forms of a name, so it compares the decoded text with one
        // katakana name and one Latin name. Rouge followed by Star is refused only through its
        // Latin form.
        return std::string(text) == "スターソーレ" || std::string(text) == "Rouge Star";
    };
    // The limit applies to the katakana at two bytes each, while the Latin form has a fixed bound
    // of 18 letters. kLong with kBlack is 13 katakana, or 26 bytes, and passes a limit of 28, but
    // its 19 Latin letters still refuse it.
    struct Case {
        uint16_t a, b;
        uint32_t limit;
        bool accepted;
    } cases[] = {
        {kSole, kAutoNamingStar, 18, true},
        {kAutoNamingStar, kSole, 18, false},          // taken
        {kRouge, kAutoNamingStar, 18, false},         // taken in its Latin form
        {kAutoNamingStar, kRouge, 18, true},
        {kLong, kSole, 18, false},          // 24 bytes of katakana
        {kLong, kSole, 24, true},           // and "Abcdefghijklm Sole", 18 letters
        {kLong, kBlack, 28, false},         // "Abcdefghijklm Black": 19
        {kSole, kNoNameId, 18, false},      // two words or none
        {kNoNameId, kSole, 18, false},
        {kSole, kWordCount, 18, false},
    };
    for (const Case& c : cases) {
        const uint16_t ids[2] = {c.a, c.b};
        EXPECT_EQ(IsAcceptableName(ids, c.limit, taken), c.accepted) << c.a << " " << c.b;
    }
    // Words of 18 codes do not fit a composed name's 38 bytes: too long at any limit.
    NameDictionaryFixture longWords(
        std::vector<FixtureWord>{{"アイウエオカキクケコサシスセソタチツ", "A"}, {"アイウエオカキクケコサシスセソタチテ", "B"}});
    const uint16_t ids[2] = {0, 1};
    // A limit of 1000 and no taken test leave only the size of a composed name as a reason for
    // refusal.
    EXPECT_FALSE(IsAcceptableName(ids, 1000, nullptr));
}

// What the naming loop tested, in order: the katakana forms (the Latin form of a name is asked
// after it and is never taken here).
struct Recorder {
    // The name is recorded before the verdict, so names.size() already counts the one being
    // judged: with rejectFirst 5, names 1 to 5 are refused and the sixth is accepted. UINT32_MAX
    // refuses every name.
    std::vector<std::string> names;
    uint32_t rejectFirst = 0;
    const char* rejectWith = nullptr;

    NameTakenTest Test()
    {
        // The returned test holds a pointer to this Recorder, so the Recorder must outlive the
        // naming call it is given to.
        return [this](const uint8_t* code) {
            // A code that starts with a capital is the Latin form. It is passed without being
            // recorded, so that names holds one entry for each try that reaches the test.
            if (code[0] >= kNameCodeFirstCapital && code[0] <= kNameCodeLastCapital) return false;
            char text[kComposedNameSize];
            DecodeNameText(code, text, sizeof text);
            names.push_back(text);
            return names.size() <= rejectFirst || (rejectWith && Contains(text, rejectWith));
        };
    }
};

TEST_F(AutoNaming, TheParentWordIsAskedOnTheFirstTryOnly)
{
    NamingFacts f = Colt();
    f.parentWords[0] = kSakura;  // a Japanese word: no random draw gives it to this owner
    Recorder r;
    r.rejectFirst = 5;
    const NamingResult result = RunNamingLoop(f, false, true, r.Test());
    EXPECT_EQ(result.tries, 6u);
    // The words this colt can draw have at most four katakana, so two of them make 16 bytes at
    // most and no try is lost to the length test before it reaches the recorder.
    ASSERT_EQ(r.names.size(), 6u);
    EXPECT_TRUE(Contains(r.names[0], "サクラ"));
    for (size_t i = 1; i < r.names.size(); ++i) EXPECT_FALSE(Contains(r.names[i], "サクラ")) << r.names[i];
    EXPECT_FALSE(result.fallback);
}

TEST_F(AutoNaming, NoCrownAfterTheThousandthTry)
{
    NamingFacts f = Colt();
    f.crown[0] = kAutoNamingCrown0;
    f.crownPosition[0] = 1;
    Recorder r;
    // Every name with the crown is refused, so the loop can end only once it stops asking for the
    // crown. The crown word is never drawn at random, hence the very next try, kCrownTries + 1, is
    // accepted.
    r.rejectWith = "カンムリ";
    const NamingResult result = RunNamingLoop(f, true, false, r.Test());
    EXPECT_EQ(result.tries, kCrownTries + 1);
    ASSERT_EQ(r.names.size(), kCrownTries + 1);
    // ASSERT stops at the first name without the crown, where EXPECT could print a thousand
    // failures.
    for (uint32_t i = 0; i < kCrownTries; ++i) ASSERT_TRUE(Contains(r.names[i], "カンムリ")) << i;
    EXPECT_NE(result.ids[0], kAutoNamingCrown0);
    EXPECT_FALSE(Contains(Name(result.ids), "カンムリ"));
}

TEST_F(AutoNaming, EveryLoopEndsWhenNoNameFits)
{
    // Everything taken: the draws run out, every pair of words is tried, and the name is none.
    Recorder all;
    all.rejectFirst = UINT32_MAX;
    NamingResult r = RunNamingLoop(Colt(), false, false, all.Test());
    // The fallback flag is set even though the scan found nothing; the caller must look at the ids
    // to know whether there is a name.
    EXPECT_TRUE(r.fallback);
    EXPECT_EQ(r.ids[0], kNoNameId);
    EXPECT_EQ(r.ids[1], kNoNameId);
    EXPECT_LE(r.tries, kNamingDrawLimit / 2);  // every try draws twice at least
    // Nothing usable at all: done at once.
    NameDictionaryFixture nothing(std::vector<FixtureWord>{{"ザ", "The", kNameNeverAuto}});
    const uint32_t before = RandomGetSeed();
    r = ChooseRaceHorseName(Colt(), nullptr);
    EXPECT_EQ(r.ids[0], kNoNameId);
    EXPECT_EQ(r.tries, 0u);
    EXPECT_TRUE(r.fallback);
    // The generator has moved on although no try was made, so a call that finds no name still
    // changes the random numbers that follow.
    EXPECT_NE(RandomGetSeed(), before);
    r = ChoosePlayerHorseName(Colt(), nullptr);
    EXPECT_EQ(r.ids[0], kNoNameId);
}

TEST_F(AutoNaming, WhenTheDrawsRunOutTheScanFindsTheOneNameThatFits)
{
    // 14,999 words of which one may stand first and one second: a random name needs some
    // 30,000 draws, more than a name may spend.
    std::vector<FixtureWord> words(14999, FixtureWord{"ザ", "The", kNameNeverAuto});
    // Only word 7000 may stand first and only word 14998 second, so the pair is the same whether
    // luck or the scan finds it. The second is the last id of the dictionary, which makes the scan
    // go right to its end.
    words[7000] = {"アサ", "Asa", 1 | kNameNotSecond};
    words[14998] = {"ヒル", "Hiru", 1 | kNameNotFirst};
    NameDictionaryFixture big(words);
    int fallbacks = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        RandomSeed(seed);
        const NamingResult r = RunNamingLoop(Colt(), false, false, nullptr);
        EXPECT_EQ(r.ids[0], 7000);
        EXPECT_EQ(r.ids[1], 14998);
        fallbacks += r.fallback;
    }
    // Some seeds may find the pair by drawing, so only one of the six has to end in the scan;
    // without this check the test could pass without ever reaching it.
    EXPECT_GT(fallbacks, 0);
}

TEST_F(AutoNaming, TheSameSeedGivesTheSameNames)
{
    // Each call reseeds and starts with an empty set of taken names, so two calls with the same
    // seed begin from the same state. Nothing but the seed may then influence the thirty names.
    auto names = [](uint32_t seed) {
        RandomSeed(seed);
        std::set<std::string> taken;
        std::vector<std::string> made;
        NamingFacts f = Colt();
        f.crown[0] = kAutoNamingCrown0;
        f.crownPosition[0] = 3;
        f.parentWords[0] = kSakura;
        f.speed = 80;
        for (int i = 0; i < 30; ++i) {
            // Sex alternates and the coat runs through 0 to 9, so the comparison covers names made
            // under different word restrictions and not thirty of one kind.
            f.sex = uint8_t(i % 2);
            f.coat = uint8_t(i % 10);
            const NamingResult r = ChooseRaceHorseName(f, [&](const uint8_t* code) {
                return taken.count(reinterpret_cast<const char*>(code)) > 0;
            });
            made.push_back(Name(r.ids));
            uint8_t code[kComposedNameSize];
            ComposeNameCode(r.ids[0], r.ids[1], code, 0);
            taken.insert(reinterpret_cast<const char*>(code));
        }
        return made;
    };
    EXPECT_EQ(names(7), names(7));
    EXPECT_NE(names(7), names(8));
}

TEST_F(AutoNaming, ADamIsAFemaleWithoutParentsCoatOrSpeed)
{
    NamingFacts f = Colt();
    // Coat 4 bars both the red and the silver word, speed 99 would allow the grand word, and
    // Sakura can come only from the parents. Each of these facts must be ignored for a dam, and
    // the counts below show it.
    f.coat = 4;
    f.speed = 99;
    f.parentWords[0] = kSakura;
    std::multiset<uint16_t> seen;
    for (int i = 0; i < 300; ++i) {
        const NamingResult r = ChooseDamName(f, nullptr);
        seen.insert(r.ids[0]);
        seen.insert(r.ids[1]);
    }
    EXPECT_EQ(seen.count(kAutoNamingKing), 0u);
    EXPECT_EQ(seen.count(kGrand), 0u);
    EXPECT_EQ(seen.count(kSakura), 0u);
    // The facts still describe a colt, for whom the filly word is unusable, so its presence shows
    // that ChooseDamName sets the sex itself.
    EXPECT_GT(seen.count(kAutoNamingQueen), 0u);
    EXPECT_GT(seen.count(kRed) + seen.count(kSilver), 0u);  // any coat's words
}

// Pairs over a dictionary of two-katakana words: pair k of block 0 is words k and k + 1.
class PreparedPairs : public ::testing::Test {
protected:
    static std::vector<FixtureWord> PairWords()
    {
        // The words point into these strings, so the strings are static to outlive the function.
        // They are cleared because the fixture is built anew for each test and would otherwise add
        // another 81 words each time.
        static std::vector<std::string> kana, latin;
        kana.clear(), latin.clear();
        for (int k = 0; k < 80; ++k) {
            // Word k is the codes k + 1 and k + 2, so word 0 is codes 1 and 2, word 79 is codes 80
            // and 81, and no two words are alike.
            const uint8_t code[3] = {uint8_t(1 + k), uint8_t(2 + k), 0};
            char text[8];
            DecodeNameText(code, text, sizeof text);
            kana.push_back(text);
            latin.push_back("W" + std::to_string(k));
        }
        kana.push_back("アイウエオカキクケ");
        latin.push_back("Long");
        std::vector<FixtureWord> words;
        // The pointers are taken only after the last push_back, because a growing vector moves its
        // strings and could leave earlier c_str() pointers dangling.
        for (size_t k = 0; k < kana.size(); ++k) words.push_back({kana[k].c_str(), latin[k].c_str(), 1});
        words.back().flags |= kNameNeverAuto;  // only in the pairs
        return words;
    }
    static std::vector<std::array<uint16_t, 2>> Pairs()
    {
        // A block is 75 pairs: block 0 is pairs 0 to 74, and block 2 starts at 150. Entries not
        // filled in below stay without words, and the walk counts them as tries but cannot use
        // them.
        std::vector<std::array<uint16_t, 2>> pairs(300, {kNoNameId, kNoNameId});
        for (uint16_t k = 0; k < 75; ++k) pairs[k] = {k, uint16_t(k + 1)};
        pairs[10] = {80, 80};        // 36 bytes: too long for a domestic name
        pairs[11] = {kNoNameId, 3};  // no name
        pairs[150] = {80, 80};       // within the foreign 28? no: 36 bytes
        // Nine and two katakana make 22 bytes, over 18 but within 28. It is the only pair of block
        // 2 that can be used, so the result there is known whatever the random start.
        pairs[151] = {80, 1};        // 22 bytes: a foreign name
        return pairs;
    }
    void SetUp() override { RandomSeed(99); }
    NameDictionaryFixture dictionary_{PairWords(), Pairs()};
};

TEST_F(PreparedPairs, TheWalkTriesEachPairOfTheBlockOnceFromARandomStart)
{
    NamingFacts f = Colt();
    f.pairEligible = true;
    uint16_t ids[2];
    const std::string wanted = GetPreparedPairText(40, ids);
    Recorder r;
    const NamingResult result = ChooseAutoName(f, [&](const uint8_t* code) {
        // Only the recording is wanted, so the Recorder's own verdict is dropped. When the Latin
        // form is asked, names.back() is still the katakana of the same pair, and both forms get
        // the same answer: taken, unless it is pair 40.
        r.Test()(code);
        return r.names.back() != wanted;
    });
    EXPECT_EQ(result.ids[0], 40);
    EXPECT_EQ(result.ids[1], 41);
    EXPECT_LE(result.tries, 75u);
    // The pairs tested follow one another from where the walk started.
    ASSERT_FALSE(r.names.empty());
    std::vector<uint32_t> order;
    for (const std::string& name : r.names)
        for (uint32_t k = 0; k < 75; ++k)
            if (name == GetPreparedPairText(k, ids)) order.push_back(k);
    // Equal sizes mean that each recorded name was matched to a pair of the block, so no randomly
    // composed name slipped in before pair 40 was reached.
    ASSERT_EQ(order.size(), r.names.size());
    for (size_t i = 1; i < order.size(); ++i) {
        // The walk wraps at the end of the block, so 0 follows 74. Pairs 10 and 11 are turned down
        // before the taken test and never recorded, so 12 follows 9.
        uint32_t next = (order[i - 1] + 1) % 75;
        while (next == 10 || next == 11) next = (next + 1) % 75;  // never tested
        EXPECT_EQ(order[i], next);
    }
}

TEST_F(PreparedPairs, WithEveryPairTakenOrNoneAskedTheRulesNameTheHorse)
{
    NamingFacts f = Colt();
    f.pairEligible = true;
    Recorder pairsTaken;
    pairsTaken.rejectFirst = 73;  // the 73 pairs that fit
    NamingResult r = ChooseAutoName(f, pairsTaken.Test());
    EXPECT_EQ(r.tries, 75u + 1);  // the 75 pairs, then the first random try
    // The recorder sees two names fewer than there are tries, since pairs 10 and 11 count as tries
    // but never reach it: 73 pairs and one random name.
    EXPECT_EQ(pairsTaken.names.size(), 74u);

    f.pairEligible = false;
    RandomSeed(99);
    Recorder none;
    r = ChooseAutoName(f, none.Test());
    EXPECT_EQ(r.tries, 1u);

    // Foreign colts: the longer limit; a local-track horse of the same block keeps its own 18.
    f.pairEligible = true;
    f.pairBlock = 2;
    f.lengthLimit = 28;
    // Pair 150 is too long even for 28 bytes, and the rest of the block is empty, so the walk must
    // end at pair 151, words 80 and 1.
    r = ChooseAutoName(f, nullptr);
    EXPECT_EQ(r.ids[0], 80);
    EXPECT_EQ(r.ids[1], 1);
    f.lengthLimit = 18;
    r = ChooseAutoName(f, nullptr);
    // At 18 bytes pair 151 is refused as well and the random rules take over. They cannot bring
    // word 80 back, because it carries kNameNeverAuto.
    EXPECT_FALSE(r.ids[0] == 80 && r.ids[1] == 1);
}

TEST_F(AutoNaming, ThePlayersCrownListsFollowTheRule)
{
    // The pool must be allocated before the crown words are set, and it is freed at the end of the
    // test. The two words are then reached as ids 15000 and 15001, beyond the dictionary.
    AllocUserNamePool();
    ASSERT_EQ(SetPlayerCrownNameWord(56, 0, "カンムリ"), 1);
    ASSERT_EQ(SetPlayerCrownNameWord(56, 1, "ティアラ"), 1);
    struct Case {
        const char* what;
        uint8_t rule, sex;
        bool bred;
        uint8_t position0, position1;
        int first0, second0, first1, second1;  // of 100; -1 some, not all
    } cases[] = {
        {"at random", 0, 0, false, 1, 2, -1, 0, 0, -1},
        {"by sex, a colt", 1, 0, false, 1, 2, 100, 0, 0, 0},
        {"by sex, a filly", 1, 1, false, 1, 2, 0, 0, 0, 100},
        {"bred at farm 41", 2, 0, true, 2, 1, 0, 100, 0, 0},
        {"bred elsewhere", 2, 0, false, 2, 1, 0, 0, 100, 0},
        {"either part", 1, 0, false, 3, 3, -1, -1, 0, 0},
        {"no position", 0, 0, false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NamingFacts f = Colt();
        f.crownRule = c.rule;
        f.sex = c.sex;
        f.bredAtOwnerFarm = c.bred;
        f.crown[0] = 15000;
        f.crown[1] = 15001;
        f.crownPosition[0] = c.position0;
        f.crownPosition[1] = c.position1;
        f.lengthLimit = 28;
        std::vector<int> counts(4);
        for (int i = 0; i < 100; ++i) {
            const NamingResult r = ChoosePlayerHorseName(f, nullptr);
            ASSERT_NE(r.ids[0], kNoNameId);
            // The order is crown 0 first and second, then crown 1 first and second, matching the
            // expected values of the row.
            counts[0] += r.ids[0] == 15000, counts[1] += r.ids[1] == 15000;
            counts[2] += r.ids[0] == 15001, counts[3] += r.ids[1] == 15001;
            uint8_t code[kComposedNameSize];
            ComposeNameCode(r.ids[0], r.ids[1], code, 0);
            // The name is held to kPlayerNameLimit and not to the lengthLimit of 28 set in the
            // facts above.
            EXPECT_LE(NameCodeTextLength(code), kPlayerNameLimit);
        }
        // With bounds 0 and 100, a "sometimes" entry only has to occur at least once and not every
        // time, which is looser than the 60 to 140 of the other crown test.
        ExpectCounts(counts, {c.first0, c.second0, c.first1, c.second1}, 0, 100);
    }
    // The lists are emptied after try 1000.
    NamingFacts f = Colt();
    f.crown[0] = 15000;
    f.crownPosition[0] = 1;
    Recorder r;
    r.rejectWith = "カンムリ";
    const NamingResult result = ChoosePlayerHorseName(f, r.Test());
    // The player's names follow the same bound as the general loop: the crown is refused
    // kCrownTries times, and the next try goes without it.
    EXPECT_EQ(result.tries, kCrownTries + 1);
    EXPECT_NE(result.ids[0], 15000);
    FreeUserNamePool();
}

}  // namespace
