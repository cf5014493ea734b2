/*
 * Answers the message engine's questions about the game world, each put as a subject kind, an id
 * and a one-byte code. The kind picks a row of kKinds, whose tables map the code to a getter, and
 * the getter is called with the id. Codes 150..170 are shared by the horse kinds: they use the
 * common ability tables, and the horse's id is first turned into the id of its ability record. An
 * unknown kind or code gives 0 or an empty text, and GetWorldAnswer tells beforehand which sort of
 * answer a code has. Calendar values and random draws take no subject and bypass the tables.
 */
#include "ui/world_script_data.h"

#include "database/race_history.h"

#include <span>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/layer_hooks.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "ui/message_engine.h"

// The engine is given this object's address, so it is a global that outlives every opening of the
// engine.
WorldScriptData g_WorldScriptData;

void OpenMessageEngine(uint32_t blockBufferSize)
{
    // The source is set before Open, so the engine already has it when it starts.
    g_MessageEngine.SetDataSource(&g_WorldScriptData);
    g_MessageEngine.Open(blockBufferSize);
}

namespace {

using NumberGetter = uint32_t (*)(uint32_t id);
using TextGetter = const char* (*)(uint32_t id);

// A row is found by its code, not by its position, so rows may be reordered or left out. Codes
// within one table must differ, since the first match wins.
struct NumberLookup {
    uint8_t code;
    NumberGetter get;
};
// Texts have their own row type because their getters return pointers. A code should stand in
// either the number or the text table of a kind, as GetWorldAnswer looks at the numbers first.
struct TextLookup {
    uint8_t code;
    TextGetter get;
};

// A getter of the id alone, whatever integer it returns.
template <auto F>
uint32_t N(uint32_t id)
{
    // A bool becomes 0 or 1, and a negative result wraps: -1 would reach the script as 0xFFFFFFFF.
    return uint32_t(F(id));
}
// A getter whose second argument (an index or a name form) the code fixes.
template <auto F, uint32_t K>
uint32_t NK(uint32_t id)
{
    // The second argument is part of the instantiated function, so the table still holds a plain
    // pointer taking one id. NK<GetJockeySkillValue, 3>, for example, calls
    // GetJockeySkillValue(id, 3).
    return uint32_t(F(id, K));
}
template <auto F, uint32_t K>
const char* TK(uint32_t id)
{
    // The pointer is passed on unchecked; GetText replaces a null for all text getters in one
    // place.
    return F(id, K);
}

// ---- The ability record of the four horse kinds (codes 150..170) ------------------------------

constexpr NumberLookup kAbilityNumbers[] = {
    {150, N<GetAbilityBirthCountry>},   {151, N<GetAbilityCoatColour>},     {152, N<GetAbilityFaceMarking>},
    {153, N<GetAbilitySpeed>},          {154, N<GetAbilityStamina>},        {155, N<GetAbilityBestDistance>},
    {156, N<GetAbilityDistanceSpread>}, {157, N<GetAbilityGrowthType>},     {158, N<GetAbilityGrowthTrait>},
    {159, N<GetAbilityTemperament>},    {160, N<GetAbilityHealth2>},        {161, N<GetAbilityHealth>},
    {162, N<GetAbilityFlexibility>},    {163, N<GetAbilityFlexibility2>},   {164, N<GetAbilityGuts>},
    {165, N<GetAbilityGuts2>},          {166, N<GetAbilityTemperament2>},   {167, N<GetAbilitySurfaceAptitude>},
    {168, N<GetAbilityHeritableFlag>},
};
// The argument here is an ability record's id, not a horse's: SubjectOf has already converted it.
// Both rows name the country that code 150 gives as a number, 169 in its short form and 170 in the
// longer one.
constexpr TextLookup kAbilityTexts[] = {
    {169, [](uint32_t a) { return GetBirthCountryShortName(int32_t(GetAbilityBirthCountry(a))); }},
    {170, [](uint32_t a) { return GetBirthCountryName(int32_t(GetAbilityBirthCountry(a))); }},
};

// ---- Race horses ----------------------------------------------------------------------------

// Fields the short records lack read 0 there, whatever their getters give.
template <auto F>
uint32_t DetailedOnly(uint32_t id)
{
    // The test comes before the call, so the getter is not run at all for a horse with a short
    // record. Codes 104, 124 and 135 go through here.
    return IsDetailedHorseId(id) ? uint32_t(F(id)) : 0;
}

// Code 100 compares the id with the none value, and a script can ask it before the others, since
// the N rows pass the id on untested. Codes have meaning only within their kind: 101 is the age
// here but the region for a jockey.
constexpr NumberLookup kRaceHorseNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kRaceHorseNone; }},
    {101, N<GetRaceHorseAge>},
    {102, N<GetRaceHorseSpecialFlag1>},
    {103, N<GetRaceHorseSpecialFlag2>},
    {104, DetailedOnly<GetRaceHorseScriptCode>},
    {105, N<GetRaceHorseWeight>},
    {106, N<GetRaceHorseBaseWeight>},
    {107, N<GetRaceHorseGrowthReserve>},
    {108, N<GetRaceHorseDevelopment>},
    {109, N<GetRaceHorseReputation>},
    {110, N<GetRaceHorseFatigue>},
    {111, N<GetRaceHorseCondition>},
    {112, N<GetRaceHorseConditionTrend>},
    {113, N<GetRaceHorseClass>},
    {114, N<GetRaceHorseG1Wins>},
    {115, N<GetRaceHorseOverseasG1Wins>},
    {116, N<GetRaceHorseTotalEarnings>},
    {117, N<GetRaceHorseClassEarnings>},
    {118, N<GetRaceHorsePlace>},
    {119, N<GetRaceHorseAilment>},
    {120, N<GetRaceHorseRestWeeks>},
    {121, N<GetRaceHorseTravelDirection>},
    {122, N<GetRaceHorseTravelWeeks>},
    {123, N<GetRaceHorseRetireState>},
    {124, DetailedOnly<HasRaceHorseRacedAbroad>},
    {125, N<GetRaceHorseBuildType>},
    {126, N<GetRaceHorseQuirk1>},
    {127, N<GetRaceHorseQuirk2>},
    {128, N<GetRaceHorseQuirk3>},
    {129, N<IsPlayerHorse>},
    {130, N<IsClubHorse>},
    {131, N<IsForeignBredDomesticHorse>},
    {132, N<GetRaceHorseRegion>},
    {133, N<GetRaceHorseExperience>},
    {134, [](uint32_t id) -> uint32_t { return GetRaceHorseSex(id) == 1; }},
    {135, DetailedOnly<GetRaceHorseStyleMark>},
    {136, N<GetRaceHorseExperienceLevel>},
    {137, N<GetRaceHorseAcquisition>},
    {138, N<GetRaceHorseStartCount>},
};
// Text codes start at 200 in every kind's own table, clear of the number codes below 150 and of
// the shared ability range. The region's name is looked up from the same value that code 132 gives
// as a number.
constexpr TextLookup kRaceHorseTexts[] = {
    {200, TK<GetRaceHorseName, 0>},
    {201, [](uint32_t id) { return GetRegionName(int32_t(GetRaceHorseRegion(id))); }},
};

// ---- Stallions ------------------------------------------------------------------------------

template <uint32_t K>
uint32_t HasStallionBigWin(uint32_t id)
{
    // A slot without a win holds a value that is no race, so the range test doubles as the test
    // for an empty slot. Codes 125..128 answer for slots 0..3, whose names are codes 204..207: a
    // script asks 127 before it shows 206.
    return GetStallionBigWin(id, K) < kRaceCount;
}
template <uint32_t K>
uint32_t HasStallionNotableName(uint32_t id)
{
    // Tests the stored name word, not the finished text. Codes 129..132 guard the names under
    // 208..211 in the same slot order.
    return IsValidNameId(GetStallionNotableOffspringNameWord(id, K, 0));
}
template <uint32_t K>
uint32_t HasStallionNotableRace(uint32_t id)
{
    // The offspring's name and race are tested apart, so a slot can have one without the other.
    // Codes 133..136 guard the race names under 212..215.
    return GetStallionNotableOffspringRace(id, K) < kRaceCount;
}
template <uint32_t K>
const char* StallionNotableName(uint32_t id)
{
    // This getter takes a slot and a name form, one argument more than TK can fix, hence a wrapper
    // of its own.
    return GetStallionNotableOffspringName(id, K, 0);
}

// The four-slot groups run in step with the text table below, so a new slot needs a row in each of
// the three number groups and each of the three text groups.
constexpr NumberLookup kStallionNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kStallionNone; }},
    {101, N<GetStallionAge>},
    {102, N<GetStallionStudYears>},
    {103, N<GetStallionLocalStudYears>},
    {104, N<GetStallionStudFee>},
    {105, N<GetStallionReputation>},
    {106, N<GetStallionBodySize>},
    {107, N<GetStallionStudStatus>},
    {108, N<IsStallionBookFull>},
    {109, N<GetStallionBodyLength>},
    {110, N<GetStallionProgenyGradedWins>},
    {111, N<GetStallionProgenyG1Wins>},
    {112, N<GetStallionDomesticEarnings>},
    {113, N<GetStallionRankingEarnings>},
    {114, N<GetStallionRegionalEarnings>},
    {115, N<GetStallionAmericaEarnings>},
    {116, N<GetStallionEuropeEarnings>},
    {117, N<GetStallionStarts>},
    {118, N<GetStallionWins>},
    {119, N<GetStallionG1Wins>},
    {120, N<GetStallionMatingsThisSeason>},
    {121, N<GetStallionFoalsThisYear>},
    {122, N<GetStallionFoalsLastYear>},
    {123, N<GetStallionActiveRunners>},
    {124, N<GetStallionSiresAtStud>},
    {125, HasStallionBigWin<0>},
    {126, HasStallionBigWin<1>},
    {127, HasStallionBigWin<2>},
    {128, HasStallionBigWin<3>},
    {129, HasStallionNotableName<0>},
    {130, HasStallionNotableName<1>},
    {131, HasStallionNotableName<2>},
    {132, HasStallionNotableName<3>},
    {133, HasStallionNotableRace<0>},
    {134, HasStallionNotableRace<1>},
    {135, HasStallionNotableRace<2>},
    {136, HasStallionNotableRace<3>},
};
// The sire and dam are pedigree entries here and are named through the pedigree getter. For a
// young horse they are a stallion and a broodmare instead, so the two tables' lookups cannot be
// exchanged.
constexpr TextLookup kStallionTexts[] = {
    {200, TK<GetStallionNameInForm, 0>},
    {201, [](uint32_t id) { return GetPedigreeNameForm(GetStallionSire(id), 0); }},
    {202, [](uint32_t id) { return GetPedigreeNameForm(GetStallionDam(id), 0); }},
    {203, [](uint32_t id) { return GetSireLineName(GetStallionSireLine(id)); }},
    {204, TK<GetStallionBigWinName, 0>},
    {205, TK<GetStallionBigWinName, 1>},
    {206, TK<GetStallionBigWinName, 2>},
    {207, TK<GetStallionBigWinName, 3>},
    {208, StallionNotableName<0>},
    {209, StallionNotableName<1>},
    {210, StallionNotableName<2>},
    {211, StallionNotableName<3>},
    {212, TK<GetStallionNotableOffspringRaceName, 0>},
    {213, TK<GetStallionNotableOffspringRaceName, 1>},
    {214, TK<GetStallionNotableOffspringRaceName, 2>},
    {215, TK<GetStallionNotableOffspringRaceName, 3>},
};

// ---- Broodmares -----------------------------------------------------------------------------

constexpr NumberLookup kBroodmareNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kBroodmareNone; }},
    {101, N<GetBroodmareAge>},
    {102, N<GetBroodmareStudYears>},
    {103, N<GetBroodmareYearsWithOwner>},
    {104, N<GetBroodmarePriceValue>},
    {105, N<GetBroodmareQuality>},
    {106, N<GetBroodmarePregnancy>},
    {107, N<GetBroodmareBodySize>},
    {108, N<GetBroodmareRetirement>},
    {109, N<HasBroodmareFoaled>},
    {110, N<GetBroodmareBestProgenyClass>},
    {111, N<GetBroodmareStarts>},
    {112, N<GetBroodmareWins>},
    {113, N<GetBroodmareG1Wins>},
    {114, N<GetBroodmareFoalCount>},
};
// Only the mare's own name is offered as text; her ability texts still come from the shared table
// under codes 169 and 170.
constexpr TextLookup kBroodmareTexts[] = {
    {200, TK<GetBroodmareNameForm, 0>},
};

// ---- Young horses ---------------------------------------------------------------------------

constexpr NumberLookup kFoalNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kFoalNone; }},
    {101, N<GetFoalAge>},
    {102, [](uint32_t id) -> uint32_t { return GetFoalSex(id) == 0; }},
    {103, [](uint32_t id) -> uint32_t { return GetFoalSex(id) == 1; }},
    {104, N<GetFoalAcquisition>},
    {105, N<GetFoalBodySize>},
    {106, N<GetFoalSpecialFlag1>},
    {107, N<GetFoalSpecialFlag2>},
    {108, N<GetFoalValue>},
    {109, N<GetFoalPurchasePrice>},
    {110, N<GetFoalReputation>},
    {111, N<GetFoalGrowthReserve>},
    {112, N<GetFoalDevelopment>},
    {113, N<GetFoalExperience>},
    {114, N<GetFoalQuirk1>},
    {115, N<GetFoalQuirk2>},
    {116, N<GetFoalQuirk3>},
    {117, N<IsFoalOwnedByPlayer>},
};

// Formats the value that code 108 gives as a number, for scripts that show it as text.
const char* FoalValueText(uint32_t id)
{
    // The buffer is static because the caller receives a pointer to it. The next call overwrites
    // it, so two young horses' values cannot be held at once without copying the first.
    static char text[16];
    FormatToBuffer(text, sizeof text, "%k", GetFoalValue(id));
    return text;
}

// Codes 200 and 201 are separate names, the one for display and the provisional one. The parents
// are reached in two steps, from the young horse to the parent's id and from there to the name.
constexpr TextLookup kFoalTexts[] = {
    {200, GetFoalDisplayName},
    {201, TK<GetFoalProvisionalName, 0>},
    {202, [](uint32_t id) { return GetStallionNameInForm(GetFoalSire(id), 0); }},
    {203, [](uint32_t id) { return GetBroodmareNameForm(GetFoalDam(id), 0); }},
    {204, FoalValueText},
};

// ---- Pedigree entries -----------------------------------------------------------------------

constexpr NumberLookup kPedigreeNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kPedigreeNone; }},
    {101, [](uint32_t id) -> uint32_t { return IsPedigreeBranchHeir(id) == 0; }},
    {102, [](uint32_t id) -> uint32_t { return IsPedigreeBranchHeir(id) == 1; }},
    {103, N<GetPedigreeShortDistFactor>},
    {104, N<GetPedigreeLongDistFactor>},
    {105, N<GetPedigreeHealthFactor>},
    {106, N<GetPedigreeFlexibilityFactor>},
    {107, N<GetPedigreeGutsFactor>},
    {108, N<GetPedigreeDirtFactor>},
    {109, N<GetPedigreeGrowthMark>},
    {110, N<GetPedigreeTemperFactor>},
    {111, N<IsPedigreeFactorKnown>},
};
// A parent is itself a pedigree entry, so codes 202 and 203 use the same name getter as 200, one
// generation further back. The line's name needs the line's id first.
constexpr TextLookup kPedigreeTexts[] = {
    {200, GetPedigreeName},
    {201, [](uint32_t id) { return GetSireLineName(GetPedigreeLine(id)); }},
    {202, [](uint32_t id) { return GetPedigreeName(GetPedigreeSire(id)); }},
    {203, [](uint32_t id) { return GetPedigreeName(GetPedigreeDam(id)); }},
};

// ---- Jockeys --------------------------------------------------------------------------------

constexpr NumberLookup kJockeyNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kJockeyNone; }},
    {101, N<GetJockeyRegion>},
    {102, [](uint32_t id) -> uint32_t { return IsJockeyFemale(id) == 0; }},
    {103, [](uint32_t id) -> uint32_t { return IsJockeyFemale(id) == 1; }},
    {104, N<GetJockeyAge>},
    {105, N<GetJockeyAbility0>},
    {106, N<GetJockeyAbility1>},
    {107, N<GetJockeyAbility2>},
    {108, NK<GetJockeySkillValue, 0>},
    {109, NK<GetJockeySkillValue, 1>},
    {110, NK<GetJockeySkillValue, 2>},
    {111, NK<GetJockeySkillValue, 3>},
    {112, NK<GetJockeySkillValue, 4>},
    {113, NK<GetJockeySkillValue, 5>},
    {114, NK<GetJockeySkillValue, 6>},
    {115, NK<GetJockeySkillValue, 7>},
    {116, NK<GetJockeySkillValue, 8>},
    {117, NK<GetJockeySkillValue, 9>},
    {118, NK<GetJockeySkillValue, 10>},
    {119, NK<GetJockeySkillValue, 11>},
    {120, N<GetJockeyFriendship>},
    {121, [](uint32_t id) -> uint32_t { return GetJockeyRegion(id) == 0; }},
    {122, [](uint32_t id) -> uint32_t { return GetJockeyRegion(id) == 1; }},
    {123, N<IsForeignJockeyId>},
    {124, N<IsRegionalJockeyId>},
};
// Code 204 names the region that code 101 gives as a number; codes 121 and 122 test that same
// number for 0 and 1.
constexpr TextLookup kJockeyTexts[] = {
    {200, GetJockeyFamilyName},
    {201, GetJockeyShortName},
    {202, GetJockeyGivenName},
    {203, GetJockeyFullName},
    {204, [](uint32_t id) { return GetRegionName(int32_t(GetJockeyRegion(id))); }},
};

// ---- Special persons (an index 0..2) --------------------------------------------------------

constexpr NumberLookup kSpecialPersonNumbers[] = {
    {100, N<IsSpecialPersonFemale>},
    {101, [](uint32_t k) -> uint32_t { return k == 0; }},
    {102, [](uint32_t k) -> uint32_t { return k == 1; }},
    {103, [](uint32_t k) -> uint32_t { return k == 2; }},
};
// Code 100 of this kind is the sex, not the validity test it is for most kinds. An index above 2
// shows only in that codes 101, 102 and 103 all read 0.
constexpr TextLookup kSpecialPersonTexts[] = {
    {200, GetSpecialPersonFamilyName},
    {201, GetSpecialPersonGivenName},
    {202, GetSpecialPersonFullName},
};

// ---- Farm managers --------------------------------------------------------------------------

constexpr NumberLookup kFarmManagerNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kFarmManagerNone; }},
    {101, [](uint32_t id) -> uint32_t { return IsFarmManagerFemale(id) == 0; }},
    {102, [](uint32_t id) -> uint32_t { return IsFarmManagerFemale(id) == 1; }},
    {103, N<GetFarmManagerAppraisalLevel>},
    {104, N<GetFarmManagerPedigreeLevel>},
    {105, N<GetFarmManagerBreedingLevel>},
    {106, N<GetFarmManagerRearingLevel>},
    {107, N<GetFarmManagerStanding>},
    {108, [](uint32_t id) -> uint32_t { return id == 0; }},
};
// The id goes straight to the name getters. Code 108 of the number table singles out manager 0,
// and code 100 tells whether the id is a manager at all.
constexpr TextLookup kFarmManagerTexts[] = {
    {200, GetFarmManagerFamilyName},
    {201, GetFarmManagerGivenName},
    {202, GetFarmManagerName},
};

// ---- Farms ----------------------------------------------------------------------------------

constexpr NumberLookup kFarmNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kFarmNone; }},
    {101, N<GetFarmSuffixKind>},
    {102, N<GetFarmLocation>},
    {103, N<GetFarmScale>},
    {104, N<GetFarmPastureLevel>},
    {105, N<GetFarmSlopeLevel>},
    {106, N<GetFarmTrackLevel>},
    {107, N<GetFarmNurseryLevel>},
    {108, N<GetFarmStallionBarnLevel>},
    {109, N<GetFarmRestBarnLevel>},
    {110, N<GetFarmTourismLevel>},
    {111, N<GetFarmVetLevel>},
    {112, N<GetFarmSpaLevel>},
    {113, N<GetFarmRating>},
};
// Code 201 gives the location as a name, where code 102 of the number table gives it as a number
// to compare.
constexpr TextLookup kFarmTexts[] = {
    {200, GetFarmNameWithSuffix},
    {201, GetFarmLocationName},
};

// ---- Trainers -------------------------------------------------------------------------------

constexpr NumberLookup kTrainerNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kTrainerNone; }},
    {101, N<GetTrainerRegion>},
    {102, N<GetTrainerConditionType>},
    {103, [](uint32_t id) -> uint32_t { return IsTrainerFemale(id) == 0; }},
    {104, [](uint32_t id) -> uint32_t { return IsTrainerFemale(id) == 1; }},
    {105, N<GetTrainerSkill0Level>},
    {106, N<GetTrainerSkill1Level>},
    {107, N<GetTrainerSkill2Level>},
    {108, N<GetTrainerSkill3Level>},
    {109, N<GetTrainerSkill4Level>},
    {110, N<GetTrainerPolicy>},
    {111, N<GetTrainerFriendship>},
};
// The same layout as the jockeys' texts, so codes 200..204 mean the same for both kinds. The
// number codes do not match: the sex tests are 103 and 104 here but 102 and 103 there.
constexpr TextLookup kTrainerTexts[] = {
    {200, GetTrainerFamilyName},
    {201, GetTrainerShortName},
    {202, GetTrainerGivenName},
    {203, GetTrainerFullName},
    {204, [](uint32_t id) { return GetRegionName(int32_t(GetTrainerRegion(id))); }},
};

// ---- Owners ---------------------------------------------------------------------------------

// Only the detailed owners have a buying-preference record, under their own id; every other
// owner reads the none record's 0 (ids 58..63 index the organisations' records).
template <auto F>
uint32_t Pref(uint32_t id)
{
    // The test must come before the getter: owner 57 reads record 57, while owner 58 would read an
    // organisation's record and is sent to the none record instead.
    return F(id < kFirstOrganizationPref ? id : kOwnerPrefCount);
}

// Codes 108..141 go through Pref, so for an owner without preferences they read 0, which a script
// cannot tell from a real 0. Codes 142 and 143 test for two fixed owner ids and depend on the
// order of the owner table.
constexpr NumberLookup kOwnerNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kOwnerNone; }},
    {101, N<GetOwnerRegion>},
    {102, [](uint32_t id) -> uint32_t { return IsOwnerFemale(id) == 0; }},
    {103, [](uint32_t id) -> uint32_t { return IsOwnerFemale(id) == 1; }},
    {104, N<GetOwnerScale>},
    {105, N<GetOwnerFame>},
    {106, N<GetOwnerFriendship>},
    {107, N<HasOwnerCompanyName>},
    {108, Pref<GetOwnerPrefFoalSale>},
    {109, Pref<GetOwnerPrefTrainingSale>},
    {110, Pref<GetOwnerPrefBroodmareSale>},
    {111, Pref<GetOwnerPrefWeight3>},
    {112, Pref<GetOwnerPrefWeight4>},
    {113, Pref<GetOwnerPrefSpeedWeight>},
    {114, Pref<GetOwnerPrefStaminaType>},
    {115, Pref<GetOwnerPrefHealthFlexWeight>},
    {116, Pref<GetOwnerPrefGutsTemperWeight>},
    {117, Pref<GetOwnerPrefPedigreeWeight>},
    {118, Pref<GetOwnerPrefValueWeight>},
    {119, Pref<GetOwnerPrefDamQualityWeight>},
    {120, Pref<GetOwnerPrefDamSpeedWeight>},
    {121, Pref<GetOwnerPrefDamStaminaType>},
    {122, Pref<GetOwnerPrefDamLineWeight>},
    {123, Pref<GetOwnerPrefSireFeeWeight>},
    {124, Pref<GetOwnerPrefSireSpeedWeight>},
    {125, Pref<GetOwnerPrefSireStaminaType>},
    {126, Pref<GetOwnerPrefSireLineWeight>},
    {127, Pref<GetOwnerPrefInbreeding>},
    {128, Pref<GetOwnerPrefNick>},
    {129, Pref<GetOwnerPrefLineVariety>},
    {130, Pref<GetOwnerPrefRareLine>},
    {131, Pref<GetOwnerPrefOverseasStallion>},
    {132, Pref<GetOwnerPrefField23>},
    {133, Pref<GetOwnerPrefField24>},
    {134, Pref<GetOwnerPrefTrainerWeight>},
    {135, Pref<GetOwnerPrefTalkField>},
    {136, Pref<GetOwnerPrefTrainerSpread>},
    {137, Pref<GetOwnerPrefField28>},
    {138, Pref<GetOwnerPrefValueLevel>},
    {139, Pref<GetOwnerPrefWeanlingDeals>},
    {140, Pref<GetOwnerPrefTwoYearOldDeals>},
    {141, Pref<GetOwnerPrefOverseasRacing>},
    {142, [](uint32_t id) -> uint32_t { return id == 13; }},
    {143, [](uint32_t id) -> uint32_t { return id == 23; }},
    {144, [](uint32_t id) -> uint32_t { return GetOwnerFarm(id) < kFarmNone; }},
};
// Code 204 goes through the owner's farm, and an owner may have none; code 144 of the number table
// tells, and belongs before it in a script.
constexpr TextLookup kOwnerTexts[] = {
    {200, GetOwnerFamilyName},
    {201, GetOwnerGivenName},
    {202, GetOwnerFullName},
    {203, GetOwnerDisplayName},
    {204, [](uint32_t id) { return GetFarmNameWithSuffix(GetOwnerFarm(id)); }},
};

// ---- Organisations (an index 0..5) ----------------------------------------------------------

constexpr NumberLookup kOrganizationNumbers[] = {
    {100, [](uint32_t k) -> uint32_t { return k < kOrganizationCount; }},
    {101, [](uint32_t k) -> uint32_t { return IsOrganizationFemale(k) == 0; }},
    {102, [](uint32_t k) -> uint32_t { return IsOrganizationFemale(k) == 1; }},
    {103, N<GetOrganizationRelation>},
    {104, [](uint32_t k) -> uint32_t { return k == 4; }},
};
// These take the organisation's index, not an owner id, as do the number rows, where code 104
// picks out index 4.
constexpr TextLookup kOrganizationTexts[] = {
    {200, GetOrganizationFamilyName},
    {201, GetOrganizationGivenName},
    {202, GetOrganizationPersonName},
};

// ---- Races ----------------------------------------------------------------------------------

constexpr NumberLookup kRaceNumbers[] = {
    {100, [](uint32_t id) -> uint32_t { return id < kRaceCount; }},
    {101, N<GetRaceAgeCondition>},
    {102, N<GetRaceSurface>},
    {103, N<GetRaceDistance>},
    {104, N<GetRaceClass>},
    {105, [](uint32_t id) -> uint32_t { return IsRaceCentral(id) || IsRaceRegional(id); }},
    {106, N<IsRaceOverseas>},
};
// The short name comes first, at 200, and the longer one at 201. In the number table, code 105
// joins the central and regional races into one answer and 106 covers the overseas ones.
constexpr TextLookup kRaceTexts[] = {
    {200, GetRaceShortName},
    {201, GetRaceName},
};

// ---- The player -----------------------------------------------------------------------------

constexpr NumberLookup kPlayerNumbers[] = {
    {100, [](uint32_t) { return GetGameYearCounter(); }},
    {101, [](uint32_t) { return GetMoney(); }},
    {102, [](uint32_t) { return GetBirthdayMonth(); }},
    {103, [](uint32_t) { return GetBirthdayDay(); }},
    {104, [](uint32_t) { return GetOwnerFame(kPlayerOwner); }},
};
// The id is ignored, since there is one player; the names are read from the owner record
// kPlayerOwner. Code 100 of the player's numbers is the year counter, so this kind has no validity
// test.
constexpr TextLookup kPlayerTexts[] = {
    {200, [](uint32_t) { return GetPlayerFormOfAddress(); }},
    {201, [](uint32_t) { return GetOwnerFamilyName(kPlayerOwner); }},
    {202, [](uint32_t) { return GetOwnerGivenName(kPlayerOwner); }},
    {203, [](uint32_t) { return GetOwnerFullName(kPlayerOwner); }},
};

// ---- By kind --------------------------------------------------------------------------------

struct KindLookups {
    // The spans only point at the constant tables above, whose differing lengths they carry along.
    std::span<const NumberLookup> numbers;
    std::span<const TextLookup> texts;
    // Null for a kind without an ability record, and Find takes that null as the sign that codes
    // 150..170 do not exist for the kind.
    NumberGetter abilityId = nullptr;  // the horse kinds' ability record
};

// In SubjectKind order, the player last.
constexpr KindLookups kKinds[] = {
    {kRaceHorseNumbers, kRaceHorseTexts, N<GetRaceHorseAbilityId>},
    {kStallionNumbers, kStallionTexts, N<GetStallionAbilityIndex>},
    {kBroodmareNumbers, kBroodmareTexts, N<GetBroodmareAbilityId>},
    {kFoalNumbers, kFoalTexts, N<GetFoalAbilityId>},
    {kPedigreeNumbers, kPedigreeTexts},
    {kJockeyNumbers, kJockeyTexts},
    {kSpecialPersonNumbers, kSpecialPersonTexts},
    {kFarmManagerNumbers, kFarmManagerTexts},
    {kFarmNumbers, kFarmTexts},
    {kTrainerNumbers, kTrainerTexts},
    {kOwnerNumbers, kOwnerTexts},
    {kOrganizationNumbers, kOrganizationTexts},
    {kRaceNumbers, kRaceTexts},
    {kPlayerNumbers, kPlayerTexts},
};
// Catches a kind added without its row, or a row too many. It cannot see two rows exchanged, which
// would answer questions about one kind from another's tables.
static_assert(std::size(kKinds) == kSubjectKindCount + 1);

// This range is taken out of every kind's own codes: a row numbered 150..170 in such a table would
// never be found. The owners' numbers come closest, ending at 144.
constexpr uint8_t kFirstAbilityCode = 150;
// Covers the numbers 150..168 and the texts 169 and 170 together, so an ability table that grows
// past 170 needs this bound raised too.
constexpr uint8_t kLastAbilityCode = 170;

// Find and SubjectOf both decide by this test, which keeps the table searched and the id passed in
// step.
bool IsAbilityCode(uint8_t code) { return code >= kFirstAbilityCode && code <= kLastAbilityCode; }

// The getter of the code: the ability record's for codes 150..170 of the horse kinds.
template <typename Lookup>
const Lookup* Find(std::span<const Lookup> own, std::span<const Lookup> ability, const KindLookups& kind, uint8_t code)
{
    // The caller passes both tables of one sort, numbers or texts, and the code alone decides
    // between them.
    std::span<const Lookup> in = own;
    if (IsAbilityCode(code)) {
        // Without this, code 153 for a jockey would find the speed getter, and SubjectOf would
        // then call a null abilityId.
        if (!kind.abilityId) return nullptr;
        in = ability;
    }
    // A code inside the range but of the other sort, such as 169 among the numbers, simply finds
    // no row.
    for (const Lookup& l : in)
        if (l.code == code) return &l;
    // Null stands for a code that the kind does not have in this sort of table.
    return nullptr;
}

// The id the code's getter takes: the horse's ability record for the ability codes.
uint32_t SubjectOf(const KindLookups& kind, uint16_t id, uint8_t code)
{
    // Call it only after Find has returned a row, which proves abilityId is set for an ability
    // code. For a young horse and code 153, GetFoalAbilityId turns the id into the record that
    // GetAbilitySpeed then reads.
    return IsAbilityCode(code) ? kind.abilityId(id) : id;
}

const KindLookups* KindOf(SubjectKind kind)
{
    const size_t k = size_t(kind);
    // The value is checked before it indexes the table, so a kind read from script data that is
    // out of range gives null, not a stray row.
    return k < std::size(kKinds) ? &kKinds[k] : nullptr;
}

}  // namespace

// A result of 0 may be a real value or an unknown kind or code; GetWorldAnswer separates the two.
// The id itself is not checked here.
uint32_t WorldScriptData::GetNumber(SubjectKind kind, uint16_t id, uint8_t code)
{
    const KindLookups* k = KindOf(kind);
    if (!k) return 0;
    const NumberLookup* l = Find<NumberLookup>(k->numbers, kAbilityNumbers, *k, code);
    // SubjectOf runs only when a row was found, as its precondition demands.
    return l ? l->get(SubjectOf(*k, id, code)) : 0;
}

const char* WorldScriptData::GetText(SubjectKind kind, uint16_t id, uint8_t code)
{
    const KindLookups* k = KindOf(kind);
    if (!k) return "";
    const TextLookup* l = Find<TextLookup>(k->texts, kAbilityTexts, *k, code);
    // A missing row and a getter that returns null end alike, as a null pointer.
    const char* text = l ? l->get(SubjectOf(*k, id, code)) : nullptr;
    // The engine thus gets a string it can print in every case. The pointer may be to a buffer
    // that a later call reuses, as with FoalValueText.
    return text ? text : "";
}

// Needs no id and calls no getter, so it can check a script's codes without touching game data.
// For a stallion, 153 is a number, 169 a text and 199 nothing.
WorldAnswer GetWorldAnswer(SubjectKind kind, uint8_t code)
{
    const KindLookups* k = KindOf(kind);
    if (!k) return WorldAnswer::None;
    if (Find<NumberLookup>(k->numbers, kAbilityNumbers, *k, code)) return WorldAnswer::Number;
    if (Find<TextLookup>(k->texts, kAbilityTexts, *k, code)) return WorldAnswer::Text;
    return WorldAnswer::None;
}

// These codes belong to the calendar alone and are unrelated to the text codes from 200 on, which
// always come with a kind. Codes 203 and 206 give the same week phase, and an unknown code reads
// 0.
uint32_t WorldScriptData::GetCalendarValue(uint8_t code)
{
    switch (code) {
    case 201: return GetCurrentPeriod();
    case 202: return GetCurrentWeek();
    case 203:
    case 206: return GetWeekPhase();
    case 204: return GetCurrentMonth();
    case 205: return GetCurrentWeekOfMonth();
    default: return 0;
    }
}

// Unlike the lookups, this draws anew on each call, so a script that needs the same outcome twice
// must keep the first answer.
uint32_t WorldScriptData::DrawChance(uint32_t percent) { return uint32_t(RandomChance(percent)); }

// A bound of 70000 is lowered to 65535; the cast alone would wrap it to 4464. A bound of 0 is
// passed on as it is.
uint32_t WorldScriptData::DrawBelow(uint32_t n)
{
    // The generator draws below a 16-bit bound.
    return RandomBelow(uint16_t(n > 0xFFFF ? 0xFFFF : n));
}

// The leading :: is needed: without it the name would mean this method, which would call itself
// without end.
uint16_t WorldScriptData::GetSelectedSpecialPerson() { return uint16_t(::GetSelectedSpecialPerson()); }

// The farm is fixed to the player's, and the id returned can be used as the subject of a farm
// manager question.
uint16_t WorldScriptData::GetPlayerFarmManager() { return uint16_t(GetFarmManager(kPlayerFarm)); }
