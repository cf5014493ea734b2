/*
 * Turns small integer codes into display texts: each accessor passes its code and its own array to
 * one bounds-checked lookup. The code is the array index, so reordering or inserting entries
 * changes what existing codes mean. The returned pointers lead to string literals, which stay
 * valid for the whole run and must not be freed or written.
 */
#include "database/enum_texts.h"

#include <cstddef>

namespace {

template <size_t N>
const char* Pick(const char* const (&table)[N], int32_t code)
{
    return code >= 0 && size_t(code) < N ? table[code] : "";
}

const char* const kRaceDayNames[2] = {"土", "日"};
// Codes 2 and 3 share one text, so a text cannot be turned back into its code.
const char* const kWeatherNames[5] = {"晴", "曇", "雨", "雨", "雪"};
// 0 and 1 are the two regions within Japan, 2..7 the overseas ones, and from 8 on come the local
// racecourses.
const char* const kRegionNames[22] = {"関東", "関西",   "米国", "英国", "愛国", "仏国", "香港", "オセアニア",
                                      "旭川", "浦和",   "大井", "笠松", "金沢", "川崎", "高知", "佐賀",
                                      "高崎", "名古屋", "船橋", "水沢", "盛岡", "門別"};
// One digit per code: a number such as 12 has to be split by the caller, since code 12 reads as
// zero.
const char* const kFullWidthDigits[19] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９",
                                          "０", "０", "０", "０", "０", "０", "０", "０", "０"};
// The glyphs of the numbers 1..20, the custom row 0xEB9F...
const char* const kNumberGlyphs[20] = {"\xEB\x9F", "\xEB\xA0", "\xEB\xA1", "\xEB\xA2", "\xEB\xA3",
                                       "\xEB\xA4", "\xEB\xA5", "\xEB\xA6", "\xEB\xA7", "\xEB\xA8",
                                       "\xEB\xA9", "\xEB\xAA", "\xEB\xAB", "\xEB\xAC", "\xEB\xAD",
                                       "\xEB\xAE", "\xEB\xAF", "\xEB\xB0", "\xEB\xB1", "\xEB\xB2"};
const char* const kGoingNames[4] = {"良", "稍重", "重", "不良"};
// Same codes as the full names, each cut to its first character.
const char* const kGoingShortNames[4] = {"良", "稍", "重", "不"};
// This numbering is not that of the birth countries below: 4 is Britain here but France there.
const char* const kCountryNames[12] = {"日本",           "アメリカ",         "カナダ", "アイルランド",
                                       "イギリス",       "イタリア",         "ドイツ", "フランス",
                                       "オーストラリア", "ニュージーランド", "香港",   "ドバイ"};
// Follows kCountryNames entry by entry, so a new country needs the same place in both.
const char* const kCountryShortNames[12] = {"日本", "米国", "加国", "愛国", "英国", "伊国",
                                            "独国", "仏国", "豪国", "新国", "香港", "ＵＡＥ"};
const char* const kBirthCountryShortNames[9] = {"日本", "米国",  "英国", "愛国", "仏国",
                                                "香港", "ｵｾｱﾆｱ", "独国", "伊国"};
// Same order as the short names above. Australia and New Zealand have no codes of their own here,
// just Oceania at 6.
const char* const kBirthCountryNames[9] = {"日本",     "アメリカ",   "イギリス", "アイルランド", "フランス",
                                           "ホンコン", "オセアニア", "ドイツ",   "イタリア"};
// The greys take three codes, 6..8, with one text, so coats must be told apart by code and not by
// text.
const char* const kCoatColourNames[10] = {"鹿毛", "黒鹿毛", "栗毛", "栃栗毛", "青鹿毛",
                                          "青毛", "芦毛",   "芦毛", "芦毛",   "白毛"};
const char* const kGrowthTypeNames[4] = {"早熟", "普通早", "普通遅", "晩成"};
const char* const kTemperamentNames[4] = {"激", "荒い", "普通", "大人"};
// Dirt is 2 here, with 1 for horses that suit both, whereas kSurfaceNames has dirt at 1; the two
// codes cannot be exchanged.
const char* const kSurfaceAptitudeNames[3] = {"芝", "万能", "ダート"};
const char* const kSexNames[3] = {"牡", "牝", "せ"};
// 0..4 run from short to long; 5..7 are versatile with a leaning to short, middle or long, and 8
// is versatile without one.
const char* const kDistanceAptitudeNames[9] = {"短距離",   "マイラー", "中距離",   "クラシック", "長距離",
                                               "万能・短", "万能・中", "万能・長", "万能"};
const char* const kAcquisitionNames[4] = {"なし", "自家生産", "庭先取引", "セリ購入"};
// Two entries for newcomers, unraced and raced, put the later classes one ahead of
// kRaceGradeNames: the maiden class is 2 here and 1 there, the open class 6 here and 5 there.
const char* const kHorseClassNames[7] = {"新馬", "出走新馬", "未勝利", "500万下", "900万下", "1600万下", "オープン"};
const char* const kInjuryNames[6] = {"なし", "休養", "疲労", "ソエ", "屈腱炎", "骨折"};
// A full-width space, then three custom glyphs.
const char* const kConditionMarkGlyphs[4] = {"　", "\xEB\xBC", "\xEB\xBD", "\xEB\xBE"};
const char* const kPregnancyStateNames[4] = {"空胎", "受胎", "不受胎", "未確認"};
const char* const kTrainingIntensityNames[4] = {"おまかせ", "軽め", "普通", "強め"};
const char* const kFarmSuffixNames[5] = {"なし", "牧場", "ファーム", "スタリオン", "スタッド"};
const char* const kFarmSuffixHalfNames[5] = {"なし", "牧場", "ﾌｧｰﾑ", "ｽﾀﾘｵﾝ", "ｽﾀｯﾄﾞ"};
// Code 0 is empty here, where the two tables above spell out a word for none, and codes 3 and 4
// share one letter.
const char* const kFarmSuffixLetters[5] = {"", "牧場", "Ｆ", "Ｓ", "Ｓ"};
// 0..6 are places in Hokkaido, 7..12 lie abroad.
const char* const kLocationNames[13] = {"早来", "新冠", "静内", "浦河", "門別", "三石", "伊達",
                                        "米国", "英国", "愛国", "仏国", "香港", "豪州"};
const char* const kTrainerPolicyNames[7] = {"なし", "牝馬", "短距離", "クラシック", "長距離", "３歳戦", "スパルタ"};
const char* const kGradeMarkNames[4] = {"×", "△", "○", "◎"};
// The last code is for a venue not yet decided.
const char* const kVenueNames[9] = {"関東", "関西", "ﾛｰｶﾙ", "米国", "欧州", "香港", "ｵｾｱﾆｱ", "地方", "未定"};
const char* const kJockeyStatusNames[3] = {"フリー", "引退", "新人"};
const char* const kAgeConditionNames[4] = {"３歳", "４歳", "４歳以上", "５歳以上"};
const char* const kAgeConditionShortNames[4] = {"３歳", "４歳", "４上", "５上"};
// No restriction is the empty text, the same answer as for a code outside the table.
const char* const kSexConditionNames[3] = {"", "牡馬限定", "牝馬限定"};
// Code 4 is 1 and 3 at once.
const char* const kRaceOpennessNames[5] = {"", "国際", "外国・地方招待", "指定", "国際・指定"};
const char* const kSurfaceNames[2] = {"芝", "ダート"};
const char* const kSurfaceShortNames[2] = {"芝", "ダ"};
// Ascending by rank: the grade number falls as the code rises, from G3 at 6 to G1 at 8.
const char* const kRaceGradeNames[9] = {"新馬",     "未勝利", "500万下", "900万下", "1600万下",
                                        "オープン", "ＧⅢ",    "ＧⅡ",     "ＧⅠ"};
// Each text takes four bytes in Shift-JIS; the half-width 16 and its kanji come to 1 + 1 + 2.
const char* const kRaceGradeShortNames[9] = {"新馬", "未勝", "５下", "９下", "16下", "ＯＰ", "ＧⅢ", "ＧⅡ", "ＧⅠ"};
// The penalty rules 11..13 and 15..17 break their line after "超過馬1kg増、".
const char* const kWeightRuleNames[19] = {
    "定量",
    "馬齢",
    "ﾊﾝﾃﾞ",
    "",
    "G1１着馬は2kg増、G2１着馬は1kg増",
    "G1１着馬は3kg増、G2１着馬は2kg増、G3１着馬は1kg増",
    "800万毎に1kg増",
    "1200万毎に1kg増",
    "1600万毎に1kg増",
    "５歳1100万,６歳1400万,７歳1700万毎に1kg増",
    "５歳1600万,６歳1900万,７歳2200万毎に1kg増",
    "５歳1100万、６歳2200万、７歳3300万超過馬1kg増、\nさらに1100万毎に1kg増",
    "５歳3000万、６歳4000万、７歳5000万超過馬1kg増、\nさらに3000万毎に1kg増",
    "５歳3000万、６歳4000万、７歳5000万超過馬1kg増、\nさらに5000万毎に1kg増",
    "４歳1600万、５歳1900万、６歳以上2200万毎に1kg増",
    "４歳1100万、５歳2200万、６歳以上3300万超過馬1kg増、\nさらに1100万毎に1kg増",
    "４歳3000万、５歳4000万、６歳以上5000万超過馬1kg増、\nさらに3000万毎に1kg増",
    "４歳3000万、５歳4000万、６歳以上5000万超過馬1kg増、\nさらに5000万毎に1kg増",
    "４歳1100万,５歳1400万,６歳1700万毎に1kg増",
};
// The steps widen: quarter lengths from 1 to 2, halves up to 4, then whole lengths to 9 and one
// last entry beyond. A code therefore cannot be had by scaling a distance: 2 lengths are code 9, 4
// lengths code 13.
const char* const kMarginNames[20] = {
    "ハナ",      "アタマ", "クビ",      "1/2馬身", "3/4馬身", "１馬身", "１馬身1/4", "１馬身1/2", "１馬身3/4", "２馬身",
    "２馬身1/2", "３馬身", "３馬身1/2", "４馬身",  "５馬身",  "６馬身", "７馬身",    "８馬身",    "９馬身",    "大差"};
// Ordered from the front of the field to the back.
const char* const kRunningStyleNames[4] = {"逃げ", "先行", "差し", "追込"};

}  // namespace

const char* GetRaceDayName(int32_t code) { return Pick(kRaceDayNames, code); }
const char* GetWeatherName(int32_t code) { return Pick(kWeatherNames, code); }
const char* GetRegionName(int32_t code) { return Pick(kRegionNames, code); }
const char* GetFullWidthDigit(int32_t code) { return Pick(kFullWidthDigits, code); }
// Code 0 shows the number 1, so a caller passes its number less one: 20 goes in as 19.
const char* GetNumberGlyph(int32_t code) { return Pick(kNumberGlyphs, code); }
const char* GetGoingName(int32_t code) { return Pick(kGoingNames, code); }
const char* GetGoingShortName(int32_t code) { return Pick(kGoingShortNames, code); }
const char* GetCountryName(int32_t code) { return Pick(kCountryNames, code); }
const char* GetCountryShortName(int32_t code) { return Pick(kCountryShortNames, code); }
const char* GetBirthCountryShortName(int32_t code) { return Pick(kBirthCountryShortNames, code); }
const char* GetBirthCountryName(int32_t code) { return Pick(kBirthCountryNames, code); }
const char* GetCoatColourName(int32_t code) { return Pick(kCoatColourNames, code); }
const char* GetGrowthTypeName(int32_t code) { return Pick(kGrowthTypeNames, code); }
const char* GetTemperamentName(int32_t code) { return Pick(kTemperamentNames, code); }
const char* GetSurfaceAptitudeName(int32_t code) { return Pick(kSurfaceAptitudeNames, code); }
const char* GetSexName(int32_t code) { return Pick(kSexNames, code); }
const char* GetDistanceAptitudeName(int32_t code) { return Pick(kDistanceAptitudeNames, code); }
const char* GetAcquisitionName(int32_t code) { return Pick(kAcquisitionNames, code); }
const char* GetHorseClassName(int32_t code) { return Pick(kHorseClassNames, code); }
const char* GetInjuryName(int32_t code) { return Pick(kInjuryNames, code); }
const char* GetConditionMarkGlyph(int32_t code) { return Pick(kConditionMarkGlyphs, code); }
const char* GetPregnancyStateName(int32_t code) { return Pick(kPregnancyStateNames, code); }
const char* GetTrainingIntensityName(int32_t code) { return Pick(kTrainingIntensityNames, code); }
const char* GetFarmSuffixName(int32_t code) { return Pick(kFarmSuffixNames, code); }
const char* GetFarmSuffixHalfName(int32_t code) { return Pick(kFarmSuffixHalfNames, code); }
const char* GetFarmSuffixLetter(int32_t code) { return Pick(kFarmSuffixLetters, code); }
const char* GetLocationName(int32_t code) { return Pick(kLocationNames, code); }
const char* GetTrainerPolicyName(int32_t code) { return Pick(kTrainerPolicyNames, code); }
const char* GetGradeMarkName(int32_t code) { return Pick(kGradeMarkNames, code); }
const char* GetVenueName(int32_t code) { return Pick(kVenueNames, code); }
const char* GetJockeyStatusName(int32_t code) { return Pick(kJockeyStatusNames, code); }
const char* GetAgeConditionName(int32_t code) { return Pick(kAgeConditionNames, code); }
const char* GetAgeConditionShortName(int32_t code) { return Pick(kAgeConditionShortNames, code); }
const char* GetSexConditionName(int32_t code) { return Pick(kSexConditionNames, code); }
const char* GetRaceOpennessName(int32_t code) { return Pick(kRaceOpennessNames, code); }
const char* GetSurfaceName(int32_t code) { return Pick(kSurfaceNames, code); }
const char* GetSurfaceShortName(int32_t code) { return Pick(kSurfaceShortNames, code); }
const char* GetRaceGradeName(int32_t code) { return Pick(kRaceGradeNames, code); }
const char* GetRaceGradeShortName(int32_t code) { return Pick(kRaceGradeShortNames, code); }
// Code 3 is an empty entry within the table, so an empty answer does not prove the code bad. Codes
// 11..13 and 15..17 come back with a line break and need room for two lines.
const char* GetWeightRuleName(int32_t code) { return Pick(kWeightRuleNames, code); }
const char* GetMarginName(int32_t code) { return Pick(kMarginNames, code); }
const char* GetRunningStyleName(int32_t code) { return Pick(kRunningStyleNames, code); }
