/*
 * Holds the vocabulary of the message scripts as constant tables and the lookups over them. A
 * script names a variable by a one-byte code, which DecodeVariableCode turns into a class, a
 * subject kind and an index; a property of that subject is then found by code or by name in the
 * table of its kind. The four living horse kinds also share one ability table. Variable codes and
 * property codes are separate number spaces: 201 is a calendar value as a variable, but a text as
 * a property. The lookups return pointers into the static tables, and null when nothing matches.
 */
#include "ui/script_properties.h"

#include <iterator>

#include "database/foal_slots.h"
#include "database/horse_names.h"
#include "database/person_names.h"
#include "database/sire_lines.h"

// Longest texts, in bytes, of the getters behind the text properties; the message compiler
// bounds every message's output with them.
namespace {

// The sizes count bytes with a terminator where 1 is taken off. These constants are uint8_t and a
// larger sum would wrap, so a bound has to stay at 255 or less.
constexpr uint8_t kHorseName = kComposedNameSize - 1;             // two words composed
constexpr uint8_t kProvisionalName = kHorseName + 2;              // the dam's name and two digits
constexpr uint8_t kFoalName = kFoalSlotNameSize;                  // a slot's given name, unterminated
constexpr uint8_t kPersonPart = kPersonNameFieldSize - 1;         // family or given name
// The initial is one two-byte character, hence 2.
constexpr uint8_t kPersonShort = kPersonPart + 2;                 // and the given name's initial
constexpr uint8_t kPersonFull = 2 * kPersonPart;                  // family and given name
constexpr uint8_t kDisplayName = kPackedReadingFieldSize - 1;     // a company name, or the full name
// The suffix is five two-byte characters, which makes the 10.
constexpr uint8_t kFarmName = kPackedReadingFieldSize - 1 + 10;  // the name and "スタリオン"
constexpr uint8_t kLineName = kSireLineNameSize - 1;
constexpr uint8_t kRegionName = 10;        // "オセアニア"
constexpr uint8_t kLocationName = 4;       // two characters each
// Half-width characters take one byte each, so five of them need 5 where the full-width region
// name needs 10.
constexpr uint8_t kCountryShortName = 5;   // "ｵｾｱﾆｱ"
constexpr uint8_t kCountryName = 12;       // "アイルランド"
constexpr uint8_t kShortRaceName = 14;     // what the calendar's sources may give a race
constexpr uint8_t kLongRaceName = 44;
// The example counts 1 + 2 + 4 + 2 = 9 bytes: digits take one byte, the two unit characters two
// each.
constexpr uint8_t kAmountText = 9;         // "%k" of an appraised value up to 99,900: "9億9900万"
constexpr uint8_t kFormOfAddress = 16;
// A display name may be the full name instead of a company name, so its bound has to cover both.
// The second test lets the bound kFoalName serve for a provisional name too.
static_assert(kPersonFull <= kDisplayName && kProvisionalName <= kFoalName);

// Indexed directly by code - 150 in FindScriptProperty, so the rows must run from 150 to 170 in
// order and without a gap. The third value of a row is the longest text in bytes, and 0 marks a
// number. Codes 169 and 170 are texts although they lie below 200, so the code alone does not tell
// the two sorts apart.
constexpr ScriptProperty kAbility[] = {
    {150, "birthCountry", 0},  {151, "coatColour", 0},     {152, "faceMarking", 0},  {153, "speed", 0},
    {154, "stamina", 0},       {155, "bestDistance", 0},   {156, "distanceSpread", 0}, {157, "growthType", 0},
    {158, "growthTrait", 0},   {159, "temperament", 0},    {160, "health2", 0},      {161, "health", 0},
    {162, "flexibility", 0},   {163, "flexibility2", 0},   {164, "guts", 0},         {165, "guts2", 0},
    {166, "temperament2", 0},  {167, "surfaceAptitude", 0}, {168, "heritable", 0},   {169, "countryShortName", kCountryShortName},
    {170, "countryName", kCountryName},
};

// The kind tables are searched from the top, so their rows may stand in any order, but a code or
// name used twice in one table would hide the later row. In them numbers start at 100 and texts at
// 200. Codes 150 to 170 must stay unused here, because FindScriptProperty sends them to the
// ability table before it looks at a kind's own rows.
constexpr ScriptProperty kRaceHorse[] = {
    {100, "isHorse", 0},         {101, "age", 0},
    {102, "specialFlag1", 0},    {103, "specialFlag2", 0},
    {104, "scriptCode", 0},      {105, "weight", 0},
    {106, "baseWeight", 0},      {107, "growthReserve", 0},
    {108, "development", 0},     {109, "reputation", 0},
    {110, "fatigue", 0},         {111, "condition", 0},
    {112, "conditionTrend", 0},  {113, "raceClass", 0},
    {114, "g1Wins", 0},          {115, "overseasG1Wins", 0},
    {116, "totalEarnings", 0},   {117, "classEarnings", 0},
    {118, "place", 0},           {119, "ailment", 0},
    {120, "restWeeks", 0},       {121, "travelDirection", 0},
    {122, "travelWeeks", 0},     {123, "retireState", 0},
    {124, "hasRacedAbroad", 0},  {125, "buildType", 0},
    {126, "quirk1", 0},          {127, "quirk2", 0},
    {128, "quirk3", 0},          {129, "isPlayerHorse", 0},
    {130, "isClubHorse", 0},     {131, "isForeignBred", 0},
    {132, "region", 0},          {133, "experience", 0},
    {134, "isFemale", 0},        {135, "styleMark", 0},
    {136, "experienceLevel", 0}, {137, "acquisition", 0},
    {138, "starts", 0},
    {200, "name", kHorseName},   {201, "regionName", kRegionName},
};

// The flags and the texts they go with run in parallel, 79 codes apart: hasBigWin0 is 125 and
// bigWinName0 is 204, hasNotableName0 is 129 and notableName0 is 208, hasNotableRace3 is 136 and
// notableRaceName3 is 215. Keep the distance when adding to one of the groups.
constexpr ScriptProperty kStallion[] = {
    {100, "isStallion", 0},          {101, "age", 0},
    {102, "studYears", 0},           {103, "localStudYears", 0},
    {104, "studFee", 0},             {105, "reputation", 0},
    {106, "bodySize", 0},            {107, "studStatus", 0},
    {108, "isBookFull", 0},          {109, "bodyLength", 0},
    {110, "progenyGradedWins", 0},   {111, "progenyG1Wins", 0},
    {112, "domesticEarnings", 0},    {113, "rankingEarnings", 0},
    {114, "regionalEarnings", 0},    {115, "americaEarnings", 0},
    {116, "europeEarnings", 0},      {117, "starts", 0},
    {118, "wins", 0},                {119, "g1Wins", 0},
    {120, "matingsThisSeason", 0},   {121, "foalsThisYear", 0},
    {122, "foalsLastYear", 0},       {123, "activeRunners", 0},
    {124, "siresAtStud", 0},         {125, "hasBigWin0", 0},
    {126, "hasBigWin1", 0},          {127, "hasBigWin2", 0},
    {128, "hasBigWin3", 0},          {129, "hasNotableName0", 0},
    {130, "hasNotableName1", 0},     {131, "hasNotableName2", 0},
    {132, "hasNotableName3", 0},     {133, "hasNotableRace0", 0},
    {134, "hasNotableRace1", 0},     {135, "hasNotableRace2", 0},
    {136, "hasNotableRace3", 0},     {200, "name", kHorseName},
    {201, "sireName", kHorseName},   {202, "damName", kHorseName},
    {203, "lineName", kLineName},    {204, "bigWinName0", kShortRaceName},
    {205, "bigWinName1", kShortRaceName}, {206, "bigWinName2", kShortRaceName},
    {207, "bigWinName3", kShortRaceName}, {208, "notableName0", kHorseName},
    {209, "notableName1", kHorseName},    {210, "notableName2", kHorseName},
    {211, "notableName3", kHorseName},    {212, "notableRaceName0", kLongRaceName},
    {213, "notableRaceName1", kLongRaceName}, {214, "notableRaceName2", kLongRaceName},
    {215, "notableRaceName3", kLongRaceName},
};

// The same name can have another code in another kind: starts is 111 here, 117 for a stallion and
// 138 for a race horse. A code is therefore meaningful only together with its kind.
constexpr ScriptProperty kBroodmare[] = {
    {100, "isBroodmare", 0}, {101, "age", 0},        {102, "studYears", 0},        {103, "yearsWithOwner", 0},
    {104, "price", 0},       {105, "quality", 0},    {106, "pregnancy", 0},        {107, "bodySize", 0},
    {108, "breedingState", 0}, {109, "hasFoaled", 0}, {110, "bestProgenyClass", 0}, {111, "starts", 0},
    {112, "wins", 0},        {113, "g1Wins", 0},     {114, "foalCount", 0},        {200, "name", kHorseName},
};

// The display name is bounded by the slot's name size, which also covers the provisional name.
// isFemale is 103 here but 134 for a race horse, so a foal's codes cannot be carried over when it
// becomes one.
constexpr ScriptProperty kFoal[] = {
    {100, "isFoal", 0},        {101, "age", 0},           {102, "isMale", 0},
    {103, "isFemale", 0},      {104, "acquisition", 0},   {105, "bodySize", 0},
    {106, "specialFlag1", 0},  {107, "specialFlag2", 0},  {108, "value", 0},
    {109, "purchasePrice", 0}, {110, "reputation", 0},    {111, "growthReserve", 0},
    {112, "development", 0},   {113, "experience", 0},    {114, "quirk1", 0},
    {115, "quirk2", 0},        {116, "quirk3", 0},        {117, "isPlayers", 0},
    {200, "displayName", kFoalName}, {201, "provisionalName", kProvisionalName}, {202, "sireName", kHorseName},
    {203, "damName", kHorseName},     {204, "valueText", kAmountText},
};

// A pedigree is not among the kinds with ability properties; codes 150 to 170 find nothing for it.
constexpr ScriptProperty kPedigree[] = {
    {100, "isPedigree", 0},     {101, "isNotBranchHeir", 0},  {102, "isBranchHeir", 0},
    {103, "shortDistFactor", 0}, {104, "longDistFactor", 0},  {105, "healthFactor", 0},
    {106, "flexibilityFactor", 0}, {107, "gutsFactor", 0},    {108, "dirtFactor", 0},
    {109, "growthMark", 0},     {110, "temperFactor", 0},     {111, "isFactorKnown", 0},
    {200, "name", kHorseName},  {201, "lineName", kLineName}, {202, "sireName", kHorseName},
    {203, "damName", kHorseName},
};

// The numbered skills follow each other, so skill n has code 108 + n, up to skill11 at 119. The
// short name at 201 pushes the given and full names to 202 and 203.
constexpr ScriptProperty kJockey[] = {
    {100, "isJockey", 0},   {101, "region", 0},     {102, "isMale", 0},     {103, "isFemale", 0},
    {104, "age", 0},        {105, "ability0", 0},   {106, "ability1", 0},   {107, "ability2", 0},
    {108, "skill0", 0},     {109, "skill1", 0},     {110, "skill2", 0},     {111, "skill3", 0},
    {112, "skill4", 0},     {113, "skill5", 0},     {114, "skill6", 0},     {115, "skill7", 0},
    {116, "skill8", 0},     {117, "skill9", 0},     {118, "skill10", 0},    {119, "skill11", 0},
    {120, "friendship", 0}, {121, "isKanto", 0},    {122, "isKansai", 0},   {123, "isForeign", 0},
    {124, "isRegional", 0}, {200, "familyName", kPersonPart}, {201, "shortName", kPersonShort},
    {202, "givenName", kPersonPart}, {203, "fullName", kPersonFull}, {204, "regionName", kRegionName},
};

// Without a short name the given name is 201 and the full name 202, one lower than for a jockey or
// a trainer. Code 100 is no existence flag here, unlike in the other subject tables except the
// player's.
constexpr ScriptProperty kSpecialPerson[] = {
    {100, "isFemale", 0},  {101, "isIndex0", 0}, {102, "isIndex1", 0}, {103, "isIndex2", 0},
    {200, "familyName", kPersonPart}, {201, "givenName", kPersonPart}, {202, "fullName", kPersonFull},
};

constexpr ScriptProperty kFarmManager[] = {
    {100, "isManager", 0},      {101, "isMale", 0},        {102, "isFemale", 0},
    {103, "appraisalLevel", 0}, {104, "pedigreeLevel", 0}, {105, "breedingLevel", 0},
    {106, "rearingLevel", 0},   {107, "standing", 0},      {108, "isId0", 0},
    {200, "familyName", kPersonPart}, {201, "givenName", kPersonPart}, {202, "fullName", kPersonFull},
};

constexpr ScriptProperty kFarm[] = {
    {100, "isFarm", 0},         {101, "suffixKind", 0},   {102, "location", 0},
    {103, "scale", 0},          {104, "pastureLevel", 0}, {105, "slopeLevel", 0},
    {106, "trackLevel", 0},     {107, "nurseryLevel", 0}, {108, "stallionBarnLevel", 0},
    {109, "restBarnLevel", 0},  {110, "tourismLevel", 0}, {111, "vetLevel", 0},
    {112, "spaLevel", 0},       {113, "rating", 0},       {200, "name", kFarmName},
    {201, "locationName", kLocationName},
};

// Skill n has code 105 + n, and the name codes 200 to 204 match the jockey's.
constexpr ScriptProperty kTrainer[] = {
    {100, "isTrainer", 0}, {101, "region", 0},   {102, "conditionType", 0}, {103, "isMale", 0},
    {104, "isFemale", 0},  {105, "skill0", 0},   {106, "skill1", 0},        {107, "skill2", 0},
    {108, "skill3", 0},    {109, "skill4", 0},   {110, "policy", 0},        {111, "friendship", 0},
    {200, "familyName", kPersonPart}, {201, "shortName", kPersonShort}, {202, "givenName", kPersonPart},
    {203, "fullName", kPersonFull},   {204, "regionName", kRegionName},
};

// Two names can stand for an owner: fullName is bounded by the person's name fields, displayName
// by the larger company field.
constexpr ScriptProperty kOwner[] = {
    {100, "isOwner", 0},
    {101, "region", 0},
    {102, "isMale", 0},
    {103, "isFemale", 0},
    {104, "scale", 0},
    {105, "fame", 0},
    {106, "friendship", 0},
    {107, "hasCompanyName", 0},
    {108, "prefFoalSale", 0},
    {109, "prefTrainingSale", 0},
    {110, "prefBroodmareSale", 0},
    {111, "prefWeight3", 0},
    {112, "prefWeight4", 0},
    {113, "prefSpeedWeight", 0},
    {114, "prefStaminaType", 0},
    {115, "prefHealthFlexWeight", 0},
    {116, "prefGutsTemperWeight", 0},
    {117, "prefPedigreeWeight", 0},
    {118, "prefValueWeight", 0},
    {119, "prefDamQualityWeight", 0},
    {120, "prefDamSpeedWeight", 0},
    {121, "prefDamStaminaType", 0},
    {122, "prefDamLineWeight", 0},
    {123, "prefSireFeeWeight", 0},
    {124, "prefSireSpeedWeight", 0},
    {125, "prefSireStaminaType", 0},
    {126, "prefSireLineWeight", 0},
    {127, "prefInbreeding", 0},
    {128, "prefNick", 0},
    {129, "prefLineVariety", 0},
    {130, "prefRareLine", 0},
    {131, "prefOverseasStallion", 0},
    {132, "prefField23", 0},
    {133, "prefField24", 0},
    {134, "prefTrainerWeight", 0},
    {135, "prefTalkField", 0},
    {136, "prefTrainerSpread", 0},
    {137, "prefField28", 0},
    {138, "prefValueLevel", 0},
    {139, "prefWeanlingDeals", 0},
    {140, "prefTwoYearOldDeals", 0},
    {141, "prefOverseasRacing", 0},
    {142, "isOwner13", 0},
    {143, "isOwner23", 0},
    {144, "hasFarm", 0},
    {200, "familyName", kPersonPart},
    {201, "givenName", kPersonPart},
    {202, "fullName", kPersonFull},
    {203, "displayName", kDisplayName},
    {204, "farmName", kFarmName},
};

constexpr ScriptProperty kOrganization[] = {
    {100, "isOrganization", 0}, {101, "isMale", 0}, {102, "isFemale", 0}, {103, "relation", 0}, {104, "isIndex4", 0},
    {200, "familyName", kPersonPart}, {201, "givenName", kPersonPart}, {202, "fullName", kPersonFull},
};

// The plain name is 201 here, while 200 is the short one; in the horse tables 200 is the name.
constexpr ScriptProperty kRace[] = {
    {100, "isRace", 0},   {101, "ageCondition", 0},        {102, "surface", 0},    {103, "distance", 0},
    {104, "class", 0},    {105, "isCentralOrRegional", 0}, {106, "isOverseas", 0},
    {200, "shortName", kShortRaceName}, {201, "name", kLongRaceName},
};

// The form of address takes 200 and moves the name parts up by one. The player has no row in
// kSubjectKinds, so this table is reached through SubjectKind::Player alone.
constexpr ScriptProperty kPlayer[] = {
    {100, "playYears", 0}, {101, "money", 0}, {102, "birthMonth", 0}, {103, "birthDay", 0}, {104, "fame", 0},
    {200, "address", kFormOfAddress},  {201, "familyName", kPersonPart}, {202, "givenName", kPersonPart},
    {203, "fullName", kPersonFull},
};

// Takes the length from the array type, so a row added to a table is counted without further
// change. The list points at the table itself, which lives as long as the program.
template <size_t N>
constexpr ScriptPropertyList ListOf(const ScriptProperty (&items)[N])
{
    return {items, uint32_t(N)};
}

// In SubjectKind order, the player last.
constexpr ScriptPropertyList kPropertyLists[] = {
    ListOf(kRaceHorse),     ListOf(kStallion), ListOf(kBroodmare), ListOf(kFoal),    ListOf(kPedigree),
    ListOf(kJockey),        ListOf(kSpecialPerson), ListOf(kFarmManager), ListOf(kFarm), ListOf(kTrainer),
    ListOf(kOwner),         ListOf(kOrganization),  ListOf(kRace),        ListOf(kPlayer),
};
// Catches a kind added without a list. It checks the count only: two lists in the wrong order
// would still compile and give each kind the other's properties.
static_assert(std::size(kPropertyLists) == kSubjectKindCount + 1);

}  // namespace

// Rows stand in SubjectKind order because GetSubjectKindInfo uses the kind as index. The two
// numbers after the name are the first variable code and how many codes follow from it, so jockeys
// own 19 to 22. The ranges must not overlap, since the decoder takes the first match; 16 to 18
// belong to no kind.
const SubjectKindInfo kSubjectKinds[kSubjectKindCount] = {
    {SubjectKind::RaceHorse, "horse", 1, 3, 10000},
    {SubjectKind::Stallion, "stallion", 4, 3, 450},
    {SubjectKind::Broodmare, "mare", 7, 3, 2310},
    {SubjectKind::Foal, "foal", 10, 3, 2400},
    {SubjectKind::Pedigree, "pedigree", 13, 3, 20000},
    {SubjectKind::Jockey, "jockey", 19, 4, 400},
    {SubjectKind::SpecialPerson, "special", 23, 5, 3},
    {SubjectKind::FarmManager, "manager", 28, 5, 102},
    {SubjectKind::Farm, "farm", 33, 4, 98},
    {SubjectKind::Trainer, "trainer", 37, 4, 222},
    {SubjectKind::Owner, "owner", 41, 6, 238},
    {SubjectKind::Organization, "org", 47, 4, 6},
    {SubjectKind::Race, "race", 51, 3, 0xFFFF},
};

const CalendarValueInfo kCalendarValues[kCalendarValueCount] = {
    {201, "period"}, {202, "week"}, {203, "phase"}, {204, "month"}, {205, "monthWeek"}, {206, "weekPhase"},
};

// A kind past the table, the player included, gets the first row, the race horse's; callers that
// may hold the player have to test for it themselves.
const SubjectKindInfo& GetSubjectKindInfo(SubjectKind kind)
{
    const int k = int(kind);
    return kSubjectKinds[k < kSubjectKindCount ? k : 0];
}

bool HasAbilityProperties(SubjectKind kind)
{
    return kind == SubjectKind::RaceHorse || kind == SubjectKind::Stallion || kind == SubjectKind::Broodmare ||
           kind == SubjectKind::Foal;
}

// Code 20 falls in the jockey range starting at 19 and gives Subject, Jockey, index 1; code 45
// gives Subject, Owner, index 4. Outside the Subject class the kind is only a filler, set to
// Player.
VariableCode DecodeVariableCode(uint8_t code)
{
    for (const SubjectKindInfo& info : kSubjectKinds)
        if (code >= info.firstCode && code < info.firstCode + info.slotCount)
            return {VariableClass::Subject, info.kind, uint8_t(code - info.firstCode)};
    if (code == kPlayerCode) return {VariableClass::Player, SubjectKind::Player, 0};
    // The index counts from the first number code, so that code itself gives 0.
    if (code >= kFirstNumberCode && code < kFirstNumberCode + kScriptNumberCount)
        return {VariableClass::Number, SubjectKind::Player, uint8_t(code - kFirstNumberCode)};
    // Chance and below, like the calendar codes on the next line, come back with index 0; the
    // caller still needs the original code to tell them apart.
    if (code == kChanceCode || code == kBelowCode) return {VariableClass::Random, SubjectKind::Player, 0};
    if (code >= kFirstCalendarCode && code <= kLastCalendarCode) return {VariableClass::Calendar, SubjectKind::Player, 0};
    return {};
}

ScriptPropertyList GetScriptProperties(SubjectKind kind)
{
    const size_t k = size_t(kind);
    // Here the player is valid and gets the last list. A value beyond it gives an empty list, over
    // which the search loops simply run zero times.
    return k < std::size(kPropertyLists) ? kPropertyLists[k] : ScriptPropertyList{nullptr, 0};
}

ScriptPropertyList GetAbilityScriptProperties() { return ListOf(kAbility); }

const ScriptProperty* FindScriptProperty(SubjectKind kind, uint8_t code)
{
    // Code 153 gives kAbility[3], speed, for a horse kind. Other kinds get null at once, without a
    // search of their own table.
    if (code >= 150 && code <= 170) return HasAbilityProperties(kind) ? &kAbility[code - 150] : nullptr;
    for (const ScriptProperty& p : GetScriptProperties(kind))
        if (p.code == code) return &p;
    return nullptr;
}

const ScriptProperty* FindScriptPropertyByName(SubjectKind kind, std::string_view name)
{
    // The kind's own rows win over the ability rows if a name should ever stand in both. The
    // comparison is exact, case included.
    for (const ScriptProperty& p : GetScriptProperties(kind))
        if (name == p.name) return &p;
    if (HasAbilityProperties(kind))
        for (const ScriptProperty& p : kAbility)
            if (name == p.name) return &p;
    return nullptr;
}
