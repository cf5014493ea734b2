// Person and farm names: the bounded field copies, the unpacked reading, full and short names in
// their rings, the level classes and the farm suffixes.
#include "database/person_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PersonNames, FieldCopiesStopAtTheirFieldAndZeroTheRest)
{
    struct Case {
        const char* text;
        uint32_t size;
        const char* kept;
    } cases[] = {
        {"abc", 9, "abc"},
        {"abcdefgh", 9, "abcdefgh"},
        {"abcdefghijk", 9, "abcdefgh"},  // cut, and terminated
        {"", 9, ""},
        {"abcdefghijklmnop", 17, "abcdefghijklmnop"},
        {"abcdefghijklmnopqrs", 17, "abcdefghijklmnop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char field[20];
        std::memset(field, 'x', sizeof field);
        (c.size == 9 ? CopyTextField9 : CopyTextField17)(field, c.text);
        EXPECT_STREQ(field, c.kept);
        for (uint32_t i = uint32_t(std::strlen(c.kept)); i < c.size; ++i) EXPECT_EQ(field[i], 0) << i;
        EXPECT_EQ(field[c.size], 'x');
    }
}

TEST(PersonNames, AReadingIsUnpackedFromAtMostItsFieldIntoAtMostItsBuffer)
{
    const char packed[] = {2, 4, 6, 0, 9};
    EXPECT_STREQ(UnpackPersonReading(packed), "アイウ");
    // Seventeen codes and no terminator: 34 bytes would not fit the 33; the last is left out.
    char full[20];
    std::memset(full, 2, 17);
    std::memset(full + 17, 4, 3);
    const std::string text = UnpackPersonReading(full);
    EXPECT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find("イ"), std::string::npos);
    const char* first = UnpackPersonReading(packed);
    for (int i = 0; i < 7; ++i) EXPECT_NE(UnpackPersonReading(packed), first);
    EXPECT_EQ(UnpackPersonReading(packed), first);
}

TEST(PersonNames, FullAndShortNames)
{
    EXPECT_STREQ(JoinPersonName("山田太郎", "花子花子"), "山田太郎花子花子");  // 8 + 8 bytes
    EXPECT_STREQ(JoinPersonName("", "花子"), "花子");
    EXPECT_STREQ(JoinPersonShortName("山田", "太郎", 0), "山田");
    EXPECT_STREQ(JoinPersonShortName("山田", "太郎", 1), "山田太");
    EXPECT_STREQ(JoinPersonShortName("山田太郎", "あい", 1), "山田太郎あ");
    // Fields without their terminator give no more than they hold.
    const char family[9] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'};
    EXPECT_STREQ(JoinPersonName(std::string(family, 9).c_str(), "XYZXYZXYZXYZ"), "ABCDEFGHXYZXYZXY");
    EXPECT_STREQ(JoinPersonShortName("ABCDEFGHI", "XYZ", 1), "ABCDEFGHXY");

    const char* first = JoinPersonName("山田", "太郎");
    for (int i = 0; i < 7; ++i) EXPECT_NE(JoinPersonName("佐藤", "一郎"), first);
    EXPECT_EQ(JoinPersonName("鈴木", "次郎"), first);  // the ninth call
    EXPECT_STREQ(first, "鈴木次郎");
}

TEST(PersonNames, LevelClasses)
{
    const uint32_t classes[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 0, 0};
    for (uint32_t level = 0; level < 13; ++level) EXPECT_EQ(PersonLevelClass(level), classes[level]) << level;
    EXPECT_EQ(PersonLevelClass(0xFFFFFFFFu), 0u);
}

TEST(PersonNames, FarmNamesWithTheirSuffixes)
{
    struct Case {
        const char* name;
        uint32_t kind, form;
        const char* text;
    } cases[] = {
        {"", 0, 0, "なし"},
        {"", 0, 2, ""},
        {"", 0, 1, "なし"},
        {"北川", 1, 0, "北川牧場"},
        {"北川", 1, 2, "北川牧場"},
        {"ノース", 2, 0, "ノースファーム"},
        {"ノース", 2, 1, "ノースﾌｧｰﾑ"},
        {"ノース", 2, 2, "ノースＦ"},
        {"ノース", 3, 9, "ノースＳ"},  // any form above 2 is the letter
        {"ノース", 4, 1, "ノースｽﾀｯﾄﾞ"},
        {"ノース", 5, 0, "ノース"},
        {"ノースウィンドヒル", 3, 0, "ノースウィンドヒスタリオン"},  // the name's 16 bytes, the suffix's 10
    };
    for (const Case& c : cases) EXPECT_STREQ(FormatFarmNameWithSuffix(c.name, c.kind, c.form), c.text) << c.text;
    const char* first = FormatFarmNameWithSuffix("北川", 1, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NE(FormatFarmNameWithSuffix("北川", 1, 0), first);
    EXPECT_EQ(FormatFarmNameWithSuffix("南", 1, 0), first);
}

// A name typed with the suffix it is then given keeps one: "山田牧場" under 牧場 is 山田牧場, not
// 山田牧場牧場.
TEST(PersonNames, AFarmNameEndingInItsSuffixLosesIt)
{
    struct Case {
        const char* typed;
        uint32_t kind;
        const char* kept;
    } cases[] = {
        {"山田牧場", 1, "山田"},
        {"山田ファーム", 2, "山田"},
        {"山田牧場牧場", 1, "山田"},        // as often as it was typed
        {"山田ファーム", 1, "山田ファーム"},  // the other suffix is part of the name
        {"山田牧場", 2, "山田牧場"},
        {"牧場", 1, "牧場"},                // the suffix alone stays a name
        {"牧場牧場", 1, "牧場"},
        {"牧場山田", 1, "牧場山田"},
        {"山田", 1, "山田"},
        {"", 1, ""},
        {"北スタリオン", 3, "北"},
        {"北スタッド", 4, "北"},
        {"なし", 0, "なし"},                // kind 0 has no suffix to drop
        {"山田牧場", 5, "山田牧場"},
        // The suffix's bytes behind a character's first byte, not a character of their own.
        {"\x81" "ファーム", 2, "\x81" "ファーム"},
    };
    for (const Case& c : cases) {
        char name[32] = {};
        std::strcpy(name, c.typed);
        DropFarmNameSuffix(name, c.kind);
        EXPECT_STREQ(name, c.kept) << c.typed << " " << c.kind;
    }
}

}  // namespace
