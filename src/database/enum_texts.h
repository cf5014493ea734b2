// The texts of the world's small coded values (days, weather, going, regions, countries, coats,
// sexes, aptitudes, classes, conditions, weight rules, margins, running styles and more), each
// a fixed table of Shift-JIS strings behind one accessor. A code outside its table, negative
// codes included, gives the empty text.
//
// Two tables hold the program's own glyphs (FRLDATAG.FRL) rather than characters: the numbers
// 1..20 at Shift-JIS 0xEB9F.. and the condition marks at 0xEBBC..0xEBBE.
#pragma once

#include <cstdint>

const char* GetRaceDayName(int32_t code);            // 0..1
const char* GetWeatherName(int32_t code);            // 0..4
const char* GetRegionName(int32_t code);             // 0..21
const char* GetFullWidthDigit(int32_t code);         // 0..18 (10..18 read "０")
const char* GetNumberGlyph(int32_t code);            // 0..19, the number code + 1
const char* GetGoingName(int32_t code);              // 0..3
const char* GetGoingShortName(int32_t code);         // 0..3
const char* GetCountryName(int32_t code);            // 0..11
const char* GetCountryShortName(int32_t code);       // 0..11
const char* GetBirthCountryShortName(int32_t code);  // 0..8
const char* GetBirthCountryName(int32_t code);       // 0..8
const char* GetCoatColourName(int32_t code);         // 0..9
const char* GetGrowthTypeName(int32_t code);         // 0..3
const char* GetTemperamentName(int32_t code);        // 0..3
const char* GetSurfaceAptitudeName(int32_t code);    // 0..2
const char* GetSexName(int32_t code);                // 0..2
const char* GetDistanceAptitudeName(int32_t code);   // 0..8
const char* GetAcquisitionName(int32_t code);        // 0..3
const char* GetHorseClassName(int32_t code);         // 0..6
const char* GetInjuryName(int32_t code);             // 0..5
const char* GetConditionMarkGlyph(int32_t code);     // 0..3
const char* GetPregnancyStateName(int32_t code);     // 0..3
const char* GetTrainingIntensityName(int32_t code);  // 0..3
const char* GetFarmSuffixName(int32_t code);         // 0..4
const char* GetFarmSuffixHalfName(int32_t code);     // 0..4
const char* GetFarmSuffixLetter(int32_t code);       // 0..4
const char* GetLocationName(int32_t code);           // 0..12
const char* GetTrainerPolicyName(int32_t code);      // 0..6
const char* GetGradeMarkName(int32_t code);          // 0..3
const char* GetVenueName(int32_t code);              // 0..8
const char* GetJockeyStatusName(int32_t code);       // 0..2
const char* GetAgeConditionName(int32_t code);       // 0..3
const char* GetAgeConditionShortName(int32_t code);  // 0..3
const char* GetSexConditionName(int32_t code);       // 0..2
const char* GetRaceOpennessName(int32_t code);       // 0..4
const char* GetSurfaceName(int32_t code);            // 0..1
const char* GetSurfaceShortName(int32_t code);       // 0..1
const char* GetRaceGradeName(int32_t code);          // 0..8
const char* GetRaceGradeShortName(int32_t code);     // 0..8
const char* GetWeightRuleName(int32_t code);         // 0..18
const char* GetMarginName(int32_t code);             // 0..19
const char* GetRunningStyleName(int32_t code);       // 0..3
