// The race card's short texts on the race tests' small world: the fixed abbreviations, the
// grade fallbacks and the cut short names, the class labels and the owners' short names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/owners.h"
#include "database/race_calendar.h"
#include "engine_fixture.h"
#include "framework/utility.h"
#include "race_week/race_abbreviations.h"

namespace {

// Races of the test's own, one per class 0..10 from this id.
constexpr uint32_t kCardTextFirstRace = 1500;
// A G1 whose short name of 7 bytes has its sixth byte the lead byte of "Ｃ".
constexpr uint32_t kCardTextCutRace = 1520;
constexpr uint32_t kCardTextTableRace = 690;

class RaceCardTexts : public EngineTest {
protected:
    void AddRaces() override
    {
        EngineTest::AddRaces();
        for (uint32_t c = 0; c <= 10; ++c) {
            AddRace(kCardTextFirstRace + c, kRaceKindKanto, 30, 0, c);
            calendar.races.Set(kCardTextFirstRace + c, kRaceClass, c);
        }
        AddRace(kCardTextCutRace, kRaceKindKanto, 31, 0, 9, 10);
        calendar.SetRaceName(kCardTextCutRace, "ＡＢＣ記念ステークス", "aＡＢＣ");
        // The table's race even as a newcomer race keeps its fixed text.
        AddRace(kCardTextTableRace, kRaceKindKanto, 32, 0, 9, 0);
    }
    // The text centred in six columns the way the printer pads it.
    static std::string Centred(const std::string& text)
    {
        const size_t pad = text.size() < 6 ? 6 - text.size() : 0;
        return std::string(pad / 2, ' ') + text + std::string(pad - pad / 2, ' ');
    }
};

TEST_F(RaceCardTexts, EveryTableRaceHasItsFixedTextCentredAndInOrder)
{
    for (uint32_t i = 0; i < kRaceAbbreviationCount; ++i) {
        const uint32_t id = GetFixedAbbreviationRace(i);
        if (i > 0) {
            EXPECT_LT(GetFixedAbbreviationRace(i - 1), id);
        }
        ASSERT_NE(FindFixedRaceAbbreviation(id), nullptr) << id;
        const std::string fixed = FindFixedRaceAbbreviation(id);
        EXPECT_EQ(fixed.size(), 6u) << id;
        EXPECT_EQ(GetRaceAbbreviation(id), Centred(fixed)) << id;
    }
    EXPECT_EQ(GetFixedAbbreviationRace(kRaceAbbreviationCount), 0xFFFFu);
    EXPECT_EQ(FindFixedRaceAbbreviation(10), nullptr);
    EXPECT_EQ(FindFixedRaceAbbreviation(1245), nullptr);
    EXPECT_STREQ(GetRaceAbbreviation(kCardTextTableRace), "天(春)");
    EXPECT_STREQ(GetRaceAbbreviation(990), "天(秋)");
    EXPECT_STREQ(GetRaceAbbreviation(0x12340000u | kCardTextTableRace), "天(春)");
}

TEST_F(RaceCardTexts, GradeFallbacksAndCutShortNames)
{
    struct Case {
        uint32_t race;
        std::string text;
    };
    const Case cases[] = {
        {kCardTextFirstRace + 0, Centred("新馬")},      // class 0, grade 0
        {kCardTextFirstRace + 1, Centred("未勝利")},    // grade 1
        {kCardTextFirstRace + 2, Centred(" 500下")},    // classes 2 and 3: grade 2
        {kCardTextFirstRace + 3, Centred(" 500下")},
        {kCardTextFirstRace + 4, Centred(" 900下")},    // classes 4 and 5: grade 3
        {kCardTextFirstRace + 5, Centred(" 900下")},
        {kCardTextFirstRace + 6, Centred("R1506")},     // short names from grade 4 on
        {kCardTextFirstRace + 10, Centred("R1510")},
        {0xFFFF0000u | (kCardTextFirstRace + 0), Centred("新馬")},  // high bits ignored
        {kCardTextCutRace, Centred("aＡＢ")},           // not "aＡＢ" and half of "Ｃ"
    };
    for (const Case& c : cases) EXPECT_EQ(GetRaceAbbreviation(c.race), c.text) << c.race;
}

TEST_F(RaceCardTexts, ClassLabels)
{
    const char* const labels[11] = {"", "", "", "（５００万下）", "", "（９００万下）", "（１６００万下）",
                                    "（オープン）", "（ＧⅢ）", "（ＧⅡ）", "（ＧⅠ）"};
    for (uint32_t c = 0; c <= 10; ++c) EXPECT_STREQ(GetRaceClassLabel(kCardTextFirstRace + c), labels[c]) << c;
}

TEST_F(RaceCardTexts, OwnerShortNames)
{
    struct Case {
        uint32_t owner;
        const char* family;
        const char* company;  // null: none
        const char* shortName;
    };
    const Case cases[] = {
        {kPlayerOwner, "東雲", "東雲牧場株式会社", "東雲"},  // the player: the family name always
        {100, "大河内", nullptr, "大河内"},
        {101, "長谷川", "北斗商事", "北斗商"},
        {102, "a長谷川", nullptr, "a長谷"},  // the sixth byte is a lead byte: cut before it
        {103, "林", "ab北斗商事", "ab北斗"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SetOwnerFamilyName(c.owner, c.family), 1) << c.owner;
        ASSERT_EQ(SetOwnerCompanyName(c.owner, c.company ? c.company : ""), 1) << c.owner;
        EXPECT_STREQ(GetOwnerShortName(c.owner), c.shortName) << c.owner;
    }
}

}  // namespace
