// Organisations and special persons: the accessors and their none records, the relation, the
// preference index, and the face a special person shows through the year.
#include "database/organizations.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "person_tables.h"

namespace {

class OrganizationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t k = 0; k < kOrganizationCount; ++k) {
            uint8_t* r = g_OrganizationTable.Record(k);
            WriteText(r, kOrganizationFamilyName, "真壁");
            WriteText(r, kOrganizationGivenName, "隆之");
            WriteField(r, kOrganizationFace, 700 + k);
            WriteField(r, kOrganizationFemale, k % 2);
        }
        for (uint32_t k = 0; k < kSpecialPersonCount; ++k) {
            uint8_t* r = g_SpecialPersonTable.Record(k);
            WriteText(r, kSpecialPersonFamilyName, "柚木");
            WriteText(r, kSpecialPersonGivenName, "栞");
            WriteField(r, kSpecialPersonFace, 800 + 20 * k);
            WriteField(r, kSpecialPersonFemale, 1);
        }
    }
    void TearDown() override
    {
        SetSpecialPersonFixedFace(0);
        const std::vector<uint8_t> zero(kGameStateSize, 0);
        LoadGameStateImage(zero.data());
    }
    PersonTables tables_;
};

TEST_F(OrganizationTest, AccessorsAndTheirNoneRecords)
{
    EXPECT_STREQ(GetOrganizationPersonName(3), "真壁隆之");
    EXPECT_STREQ(GetOrganizationPersonName(6), "");
    EXPECT_EQ(GetOrganizationFaceId(5), 705u);
    EXPECT_EQ(GetOrganizationFaceId(6), 1023u);
    EXPECT_EQ(IsOrganizationFemale(1), 1u);
    EXPECT_EQ(IsOrganizationFemale(7), 0u);
    EXPECT_EQ(OrganizationPrefIndex(0), 58u);
    EXPECT_EQ(OrganizationPrefIndex(5), 63u);
    EXPECT_EQ(OrganizationPrefIndex(6), 64u);

    SetOrganizationRelation(2, 90);
    EXPECT_EQ(AddOrganizationRelation(2, 30), 100u);
    EXPECT_EQ(SetOrganizationRelation(2, 101), 0);
    EXPECT_EQ(GetOrganizationRelation(2), 100u);
    EXPECT_EQ(SetOrganizationRelation(6, 5), 0);
    EXPECT_EQ(AddOrganizationRelation(6, 5), 0u);
    EXPECT_FALSE(HasOrganizationRelation(3));
    EXPECT_TRUE(HasOrganizationRelation(2));
    // The relation leaves the face and sex beside it.
    EXPECT_EQ(GetOrganizationFaceId(2), 702u);

    EXPECT_STREQ(GetSpecialPersonFullName(2), "柚木栞");
    EXPECT_STREQ(GetSpecialPersonFamilyName(3), "");
    EXPECT_EQ(GetSpecialPersonFaceId(1), 820u);
    EXPECT_EQ(GetSpecialPersonFaceId(3), 1023u);
    EXPECT_EQ(IsSpecialPersonFemale(3), 0u);
}

// The faces the farm's scale does not touch (the player's farm of scale 0).
TEST_F(OrganizationTest, TheSeasonFaces)
{
    struct Case {
        uint32_t period, week;  // of the calendar word
        const char* date;
        uint32_t add;
    } cases[] = {
        {0, 0, "month 0 week 0", 15},  {0, 1, "month 0 week 1, winter", 12}, {1, 3, "month 1 week 3, winter", 12},
        {3, 1, "month 3 week 0, spring", 0}, {2, 0, "month 2 week 0, spring", 0}, {5, 2, "month 5 week 0, summer", 4},
        {6, 2, "month 6 week 0", 11},  {6, 3, "month 6 week 1, summer", 4},  {8, 3, "month 8 week 0, autumn", 8},
        {12, 0, "month 11 week 0, winter", 12},
    };
    for (const Case& c : cases) {
        SetCurrentPeriod(c.period);
        SetCurrentWeek(c.week);
        EXPECT_EQ(GetSpecialPersonSeasonFace(1), 820 + c.add) << c.date;
        SetSpecialPersonFixedFace(1);
        EXPECT_EQ(GetSpecialPersonSeasonFace(1), 820u) << c.date << ", fixed";
        SetSpecialPersonFixedFace(0);
    }
    // A person without a face keeps none.
    EXPECT_EQ(GetSpecialPersonSeasonFace(3), 1023u);
    WriteField(g_SpecialPersonTable.Record(0), kSpecialPersonFace, 1023);
    EXPECT_EQ(GetSpecialPersonSeasonFace(0), 1023u);
}

// The size of the player's farm picks among the season's variants, week by week: scale 1 every
// other week, scale 2 by 49 x the week, modulo 4 in spring and summer and 3 in autumn and winter.
TEST_F(OrganizationTest, TheSeasonFacesByTheScaleOfThePlayersFarm)
{
    struct Case {
        uint32_t period, week;  // of the calendar word
        const char* date;
        uint32_t add[4];        // by the scale 0..3 of farm 41
    } cases[] = {
        {3, 1, "week 13, spring", {0, 1, 1, 0}},
        {5, 2, "week 22, summer", {4, 4, 6, 4}},
        {8, 3, "week 35, autumn", {8, 9, 10, 8}},
        {12, 1, "week 49, winter", {12, 13, 13, 12}},
        {0, 0, "New Year", {15, 15, 15, 15}},
    };
    for (uint32_t scale = 0; scale < 4; ++scale) {
        SetFarmScale(41, scale);
        for (const Case& c : cases) {
            SetCurrentPeriod(c.period);
            SetCurrentWeek(c.week);
            EXPECT_EQ(GetSpecialPersonSeasonFace(2), 840 + c.add[scale]) << c.date << ", scale " << scale;
        }
    }
}

}  // namespace
