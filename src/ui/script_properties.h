// What a message script can ask of the world, as data: the thirteen kinds of subject with
// their slots, the player, the number variables, the random draws and the calendar values,
// each reached by a variable code, and every property a kind answers with a number or a
// text (with the longest text its getter can give). The message engine decodes scripts with
// this table; the message compiler names and checks with it, so the two cannot disagree.
#pragma once

#include <cstdint>
#include <string_view>

enum class SubjectKind : uint8_t {
    RaceHorse,
    Stallion,
    Broodmare,
    Foal,
    Pedigree,
    Jockey,
    SpecialPerson,
    FarmManager,
    Farm,
    Trainer,
    Owner,
    Organization,
    Race,
    Player,  // no slots: variable code 54
};
// The kinds with subject slots (all but the player).
inline constexpr int kSubjectKindCount = 13;

struct SubjectKindInfo {
    SubjectKind kind;
    const char* sourceName;  // "horse": the slots are horse0, horse1, ...
    uint8_t firstCode;       // the variable code of slot 0
    uint8_t slotCount;
    uint16_t noneId;  // the setter accepts 0..noneId
};
extern const SubjectKindInfo kSubjectKinds[kSubjectKindCount];
const SubjectKindInfo& GetSubjectKindInfo(SubjectKind kind);
// The kind whose ability record answers codes 150..170 (the four horse kinds).
bool HasAbilityProperties(SubjectKind kind);

// Variable codes: the byte after control byte 2 in an operand.
inline constexpr uint8_t kPlayerCode = 54;
inline constexpr uint8_t kFirstNumberCode = 55;  // variables 0..5
inline constexpr uint8_t kScriptNumberCount = 6;
inline constexpr uint8_t kChanceCode = 100;
inline constexpr uint8_t kBelowCode = 101;
inline constexpr uint8_t kFirstCalendarCode = 201;
inline constexpr uint8_t kLastCalendarCode = 206;

enum class VariableClass : uint8_t { None, Subject, Player, Number, Random, Calendar };
struct VariableCode {
    VariableClass cls = VariableClass::None;
    SubjectKind kind = SubjectKind::Player;
    uint8_t slot = 0;  // subject slot or number variable
};
// Every code without a meaning decodes as None and reads as 0.
VariableCode DecodeVariableCode(uint8_t code);

// Property bytes read below this value are put back: the reference yields the subject's id.
inline constexpr uint8_t kFirstPropertyCode = 32;
// Number variables: 100 the value, 200..203 the value as text in these formats.
inline constexpr uint8_t kNumberValueProperty = 100;
inline constexpr uint8_t kFirstNumberTextProperty = 200;
inline constexpr const char* kNumberTextFormats[4] = {"%k", "%d", "%u", "%y"};
inline constexpr char kNumberTextLetters[5] = "kduy";

struct ScriptProperty {
    uint8_t code;
    const char* name;     // in message sources: horse0.name
    uint8_t longestText;  // bytes; 0 for a number
    bool IsText() const { return longestText != 0; }
};
struct ScriptPropertyList {
    const ScriptProperty* items;
    uint32_t count;
    const ScriptProperty* begin() const { return items; }
    const ScriptProperty* end() const { return items + count; }
};
// The kind's own properties (for the horse kinds without the ability ones).
ScriptPropertyList GetScriptProperties(SubjectKind kind);
// Codes 150..170 of the horse kinds.
ScriptPropertyList GetAbilityScriptProperties();
// The property the kind answers for a code, the ability properties included; null when the
// kind has none (the script then reads 0 and no text).
const ScriptProperty* FindScriptProperty(SubjectKind kind, uint8_t code);
const ScriptProperty* FindScriptPropertyByName(SubjectKind kind, std::string_view name);

struct CalendarValueInfo {
    uint8_t code;
    const char* name;
};
inline constexpr int kCalendarValueCount = kLastCalendarCode - kFirstCalendarCode + 1;
extern const CalendarValueInfo kCalendarValues[kCalendarValueCount];
