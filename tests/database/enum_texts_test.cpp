// Enumeration texts: Shift-JIS byte for byte where it matters (half-width katakana, the Roman
// numerals, the custom glyph codes, the line feeds of the weight rules), and the empty text
// for the first code past each table and for negative codes.
#include "database/enum_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Accessor = const char* (*)(int32_t);

// One row for the boundary checks. The count is the number of codes, so it is also the first code
// past the table; the name serves the failure message alone.
struct Table {
    const char* name;
    Accessor get;
    int32_t count;
};

// A wrong count shows itself from either side. With RaceDay at 2, code 1 must have a text and code
// 2 must be empty: a count one too high makes the last text empty, and one too low finds a real
// text at the count. A table that grows needs its count raised here.
const Table kEnumTables[] = {
    {"RaceDay", GetRaceDayName, 2},
    {"Weather", GetWeatherName, 5},
    {"Region", GetRegionName, 22},
    {"FullWidthDigit", GetFullWidthDigit, 19},
    {"NumberGlyph", GetNumberGlyph, 20},
    {"Going", GetGoingName, 4},
    {"GoingShort", GetGoingShortName, 4},
    {"Country", GetCountryName, 12},
    {"CountryShort", GetCountryShortName, 12},
    {"BirthCountryShort", GetBirthCountryShortName, 9},
    {"BirthCountry", GetBirthCountryName, 9},
    {"CoatColour", GetCoatColourName, 10},
    {"GrowthType", GetGrowthTypeName, 4},
    {"Temperament", GetTemperamentName, 4},
    {"SurfaceAptitude", GetSurfaceAptitudeName, 3},
    {"Sex", GetSexName, 3},
    {"DistanceAptitude", GetDistanceAptitudeName, 9},
    {"Acquisition", GetAcquisitionName, 4},
    {"HorseClass", GetHorseClassName, 7},
    {"Injury", GetInjuryName, 6},
    {"ConditionMark", GetConditionMarkGlyph, 4},
    {"PregnancyState", GetPregnancyStateName, 4},
    {"TrainingIntensity", GetTrainingIntensityName, 4},
    {"FarmSuffix", GetFarmSuffixName, 5},
    {"FarmSuffixHalf", GetFarmSuffixHalfName, 5},
    {"FarmSuffixLetter", GetFarmSuffixLetter, 5},
    {"Location", GetLocationName, 13},
    {"TrainerPolicy", GetTrainerPolicyName, 7},
    {"GradeMark", GetGradeMarkName, 4},
    {"Venue", GetVenueName, 9},
    {"JockeyStatus", GetJockeyStatusName, 3},
    {"AgeCondition", GetAgeConditionName, 4},
    {"AgeConditionShort", GetAgeConditionShortName, 4},
    {"SexCondition", GetSexConditionName, 3},
    {"RaceOpenness", GetRaceOpennessName, 5},
    {"Surface", GetSurfaceName, 2},
    {"SurfaceShort", GetSurfaceShortName, 2},
    {"RaceGrade", GetRaceGradeName, 9},
    {"RaceGradeShort", GetRaceGradeShortName, 9},
    {"WeightRule", GetWeightRuleName, 19},
    {"Margin", GetMarginName, 20},
    {"RunningStyle", GetRunningStyleName, 4},
};

TEST(EnumTexts, EveryTableEndsAtItsCountAndRefusesNegativeCodes)
{
    for (const Table& t : kEnumTables) {
        // The checks below are the same lines for all the rows, so without the trace a failure
        // would not tell which table it came from.
        SCOPED_TRACE(t.name);
        EXPECT_STREQ(t.get(t.count), "");
        // A code far past the end, 1002 for RaceDay, catches an accessor that refuses the count
        // itself but not what lies beyond it.
        EXPECT_STREQ(t.get(t.count + 1000), "");
        // The code is signed, so a test against the upper bound alone would let -1 through to the
        // entry before the table.
        EXPECT_STREQ(t.get(-1), "");
        // The last code is the one to test because an empty text is legal inside a table: code 0
        // of FarmSuffixLetter and code 3 of WeightRule are both empty.
        EXPECT_STRNE(t.get(t.count - 1), "");  // the table's last text is a real one
    }
}

struct Text {
    Accessor get;
    int32_t code;
    // Held as a string so that the comparison is by content; two char pointers would be compared
    // by address.
    std::string bytes;  // Shift-JIS
};

TEST(EnumTexts, TextsAreTheShiftJisBytesOfTheirTables)
{
    // The bytes are written as escapes so that they do not depend on the encoding of this source.
    // A hex escape takes in all the hex digits after it, so a plain digit or a letter from A to F
    // right behind one needs the literal split in two. Some texts stand for two codes, as Weather
    // 2 and 3 do, and the number glyphs run from EB9F at code 0 to EBB2 at code 19, which is 19
    // further.
    const Text texts[] = {
        {GetRaceDayName, 1, "\x93\xFA"},                                  // 日
        {GetWeatherName, 2, "\x89\x4A"},                                  // 雨
        {GetWeatherName, 3, "\x89\x4A"},
        {GetRegionName, 7, "\x83\x49\x83\x5A\x83\x41\x83\x6A\x83\x41"},   // オセアニア
        {GetRegionName, 21, "\x96\xE5\x95\xCA"},                          // 門別
        {GetFullWidthDigit, 9, "\x82\x58"},                               // ９
        {GetFullWidthDigit, 12, "\x82\x4F"},                              // ０
        {GetNumberGlyph, 0, "\xEB\x9F"},
        {GetNumberGlyph, 19, "\xEB\xB2"},
        {GetCountryShortName, 11, "\x82\x74\x82\x60\x82\x64"},           // ＵＡＥ
        {GetBirthCountryShortName, 6, "\xB5\xBE\xB1\xC6\xB1"},           // ｵｾｱﾆｱ
        {GetCoatColourName, 6, "\x88\xB0\x96\xD1"},                       // 芦毛
        {GetCoatColourName, 8, "\x88\xB0\x96\xD1"},
        {GetSexName, 2, "\x82\xB9"},                                      // せ
        {GetConditionMarkGlyph, 0, "\x81\x40"},                           // the full-width space
        {GetConditionMarkGlyph, 1, "\xEB\xBC"},
        {GetConditionMarkGlyph, 3, "\xEB\xBE"},
        {GetFarmSuffixName, 0, "\x82\xC8\x82\xB5"},                       // なし
        {GetFarmSuffixLetter, 0, ""},
        {GetFarmSuffixLetter, 4, "\x82\x72"},                             // Ｓ
        {GetFarmSuffixHalfName, 4, "\xBD\xC0\xAF\xC4\xDE"},              // ｽﾀｯﾄﾞ
        {GetVenueName, 2, "\xDB\xB0\xB6\xD9"},                           // ﾛｰｶﾙ
        {GetGradeMarkName, 3, "\x81\x9D"},                                // ◎
        {GetSexConditionName, 0, ""},
        {GetRaceOpennessName, 2, "\x8A\x4F\x8D\x91\x81\x45\x92\x6E\x95\xFB\x8F\xB5\x91\xD2"},  // 外国・地方招待
        {GetRaceGradeName, 8, "\x82\x66\x87\x54"},                        // ＧⅠ
        {GetRaceGradeName, 6, "\x82\x66\x87\x56"},                        // ＧⅢ
        {GetRaceGradeShortName, 4, "16\x89\xBA"},                         // 16下
        {GetHorseClassName, 3, "500\x96\x9C\x89\xBA"},                    // 500万下
        {GetWeightRuleName, 2, "\xCA\xDD\xC3\xDE"},                       // ﾊﾝﾃﾞ
        {GetWeightRuleName, 3, ""},
        {GetMarginName, 3, "1/2\x94\x6E\x90\x67"},                        // 1/2馬身
        {GetMarginName, 19, "\x91\xE5\x8D\xB7"},                          // 大差
    };
    for (const Text& t : texts) EXPECT_EQ(std::string(t.get(t.code)), t.bytes) << t.code;
}

TEST(EnumTexts, PenaltyRulesBreakTheirLineAfterTheExcessClause)
{
    // These plain literals are compared with Shift-JIS texts, so they hold only if the compiler
    // also encodes string literals as Shift-JIS.
    const std::string clause = "超過馬1kg増、";
    for (int32_t code = 0; code < 19; ++code) {
        SCOPED_TRACE(code);
        const std::string text = GetWeightRuleName(code);
        // Code 14 lies between the two groups and must stay on one line, as must 0 to 10 and 18.
        const bool broken = (code >= 11 && code <= 13) || (code >= 15 && code <= 17);
        const size_t feed = text.find('\n');
        EXPECT_EQ(feed != std::string::npos, broken);
        if (broken) {
            // The search from the end meets the one from the start only when there is a single
            // line feed.
            EXPECT_EQ(text.rfind('\n'), feed);  // exactly one
            // The clause must end right at the feed, so the text is cut back from there by the
            // clause's length in bytes, not in characters.
            EXPECT_EQ(text.substr(feed - clause.size(), clause.size()), clause);
            // Six bytes are the three kana at two bytes each in Shift-JIS.
            EXPECT_EQ(text.substr(feed + 1, 6), "さらに");
        }
    }
}

}  // namespace
