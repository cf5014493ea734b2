// The generator's persons: the colours editor's rules it draws under, and the person sources,
// whose names and readings must fit their fields, with a stop that names file and line. Like the
// generator's sources, this file is UTF-8.
#include "person_sources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/platform.h"
#include "silks.h"
#include "support/framework_fixture.h"
#include "world/generation_message.h"

namespace {

using world::Silks;

// Arguments run in the order body pattern, sleeve pattern, then the colours of the body pattern,
// the sleeve pattern, the body and the sleeves. The cases below show it: without a body pattern
// the first colour makes no difference, and a change of the last one alters plain sleeves. Pattern
// 0 means none.
Silks Make(uint32_t p0, uint32_t p1, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3)
{
    Silks s;
    s.pattern0 = p0;
    s.pattern1 = p1;
    s.colour[0] = c0;
    s.colour[1] = c1;
    s.colour[2] = c2;
    s.colour[3] = c3;
    return s;
}

// With both patterns set, the four colours may hold at most three different values: 1, 2, 3, 4 is
// refused and 1, 2, 3, 1 passes. With one pattern the colour of the absent pattern does not count,
// so four different values pass. The last three cases stand just beyond the ranges.
TEST(SilksRules, WhatTheEditorAccepts)
{
    struct Case {
        const char* what;
        Silks s;
        bool accepted;
    } cases[] = {
        {"plain", Make(0, 0, 0, 0, 3, 4), true},
        {"both patterns, four colours", Make(3, 4, 1, 2, 3, 4), false},
        {"both patterns, three colours", Make(3, 4, 1, 2, 3, 1), true},
        {"one pattern, four colours", Make(3, 0, 1, 2, 3, 4), true},
        {"body pattern 7 with sleeve pattern 8 in one colour", Make(7, 8, 5, 5, 1, 2), true},
        {"body pattern 7 with two colours", Make(7, 8, 5, 6, 1, 2), false},
        {"body pattern 7 alone", Make(7, 0, 5, 0, 1, 2), false},
        {"sleeve pattern 9 without body pattern 7", Make(3, 9, 5, 5, 1, 2), false},
        {"body pattern 21", Make(21, 0, 0, 0, 1, 2), false},
        {"sleeve pattern 20", Make(0, 20, 0, 0, 1, 2), false},
        {"colour 13", Make(0, 0, 0, 0, 13, 2), false},
    };
    for (const Case& c : cases) EXPECT_EQ(world::SilksEditorAccepts(c.s), c.accepted) << c.what;
}

TEST(SilksRules, WhenTwoDesignsLookTheSame)
{
    struct Case {
        const char* what;
        Silks a, b;
        bool same;
    } cases[] = {
        {"all six equal", Make(3, 4, 1, 2, 5, 6), Make(3, 4, 1, 2, 5, 6), true},
        {"plain, pattern colours differ", Make(0, 0, 1, 2, 5, 6), Make(0, 0, 7, 8, 5, 6), true},
        {"plain, sleeves differ", Make(0, 0, 0, 0, 5, 6), Make(0, 0, 0, 0, 5, 7), false},
        {"no body pattern, same sleeve pattern", Make(0, 4, 9, 2, 5, 6), Make(0, 4, 1, 2, 5, 6), true},
        {"no body pattern, sleeve colour differs", Make(0, 4, 0, 2, 5, 6), Make(0, 4, 0, 3, 5, 6), false},
        {"no sleeve pattern, same body pattern", Make(3, 0, 1, 9, 5, 6), Make(3, 0, 1, 8, 5, 6), true},
        {"one with a pattern, one plain", Make(3, 0, 1, 0, 5, 6), Make(0, 0, 1, 0, 5, 6), false},
        {"different body patterns", Make(3, 4, 1, 2, 5, 6), Make(2, 4, 1, 2, 5, 6), false},
    };
    // Each pair is compared both ways round, since looking the same must not depend on which
    // design comes first.
    for (const Case& c : cases) {
        EXPECT_EQ(world::SilksLookSame(c.a, c.b), c.same) << c.what;
        EXPECT_EQ(world::SilksLookSame(c.b, c.a), c.same) << c.what;
    }
    const Silks s = Make(20, 19, 12, 11, 10, 9);
    // The word packs each pattern in five bits and each colour in four: the patterns at bits 0 and
    // 5, the colours at 10, 14, 18 and 22. The values used lie just under the refused 21, 20 and
    // 13.
    EXPECT_EQ(world::SilksWord(s), 20u | 19u << 5 | 12u << 10 | 11u << 14 | 10u << 18 | 9u << 22);
    const Silks back = world::SilksOfWord(world::SilksWord(s));
    EXPECT_TRUE(back.pattern0 == 20 && back.pattern1 == 19 && back.colour[0] == 12 && back.colour[3] == 9);
}

// A folder of person sources: the game's own, with one file replaced.
std::string Sources(const std::string& name, const std::string& file, const std::string& text)
{
    const std::string dir = FreshTestFolder(name);
    // Everything is copied first, so that only the named file differs from the game's sources.
    // copy_file throws if the target exists, hence the fresh folder.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(FURLONGA_WORLD_DATA) / "persons"))
        std::filesystem::copy_file(e.path(), std::filesystem::path(dir) / e.path().filename());
    // The stream is a temporary, so the text is flushed and the file closed before the folder is
    // returned.
    std::ofstream(std::filesystem::path(dir) / file, std::ios::trunc) << text;
    return dir;
}

TEST(PersonSources, NamesAreDrawnUniqueAndReadInKatakana)
{
    world::PersonSources sources(std::filesystem::path(FURLONGA_WORLD_DATA) / "persons");
    world::StageStream s(1, "names");
    std::set<std::string> full;
    for (int i = 0; i < 300; ++i) {
        // Every third draw is foreign. For those i % 6 is 2 or 5, so the 100 foreign names come
        // from regions 4 and 7.
        const world::PersonName n = i % 3 == 2 ? sources.DrawForeign(s, 2 + i % 6, i % 2) : sources.DrawJapanese(s, i % 2);
        EXPECT_TRUE(full.insert(n.family + n.given).second);
        EXPECT_LE(n.family.size(), 8u);
        EXPECT_LE(n.given.size(), 8u);
        EXPECT_GE(n.reading.size(), 1u);
        EXPECT_LE(n.reading.size(), 16u);
    }
    std::set<std::string> companies;
    // The loop ends when DrawCompany returns an empty string, its sign that no company is left.
    for (std::string c = sources.DrawCompany(s, 2); !c.empty(); c = sources.DrawCompany(s, 2)) EXPECT_TRUE(companies.insert(c).second);
    EXPECT_GE(companies.size(), 2u);
    EXPECT_EQ(sources.Organisations().size(), 6u);
    EXPECT_EQ(sources.SpecialPersons().size(), 3u);
}

TEST(PersonSources, ANameThatDoesNotFitStopsTheGenerationNamingFileAndLine)
{
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"family-names.tsv", "kanji\treading\n佐藤佐藤佐\tサトウ\n", "family-names.tsv:2: "},
        {"family-names.tsv", "kanji\treading\n佐藤\tさとう\n", "not katakana"},
        {"given-names-male.tsv", "kanji\treading\n一郎\tイチロウイチロウイチロウイチロウイ\n", "given-names-male.tsv:2: "},
        {"foreign-names.tsv", "region\tpart\tkana\tlatin\n9\tmale\tジョン\tJohn\n", "region 9"},
        {"foreign-names.tsv", "region\tpart\tkana\tlatin\n2\tnick\tジョン\tJohn\n", "no part"},
        {"organisations.tsv", "organisation\tfamily\tgiven\treading\tfemale\n1\t真壁\t隆之\tマカベタカユキ\t0\n", "organisation 1"},
        {"special-persons.tsv", "person\tfamily\tgiven\treading\tfemale\n0\t柚木\t栞\tユノキシオリ\t2\n", "not 0 or 1"},
    };
    for (const Case& c : cases) {
        const std::string dir = Sources("person_sources", c.file, c.text);
        const std::string message = Message([&] { world::PersonSources sources(dir); });
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.file << ": " << message;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
