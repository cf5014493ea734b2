// The stallions' career remarks: once a year every stallion standing at a domestic farm is given
// the first rule of the remark table that holds for it, has not gone to another stallion in the
// same run and whose text fits the remark panel; the last eleven rules are generic fall-backs
// drawn at random. A remark n shows message 40000 + n (fixed remarks of the world data 573..730
// are kept as they are).
#pragma once

#include <array>
#include <cstdint>

inline constexpr uint32_t kCareerRemarkRules = 573;
inline constexpr uint32_t kFirstGenericRemarkRule = 562;
inline constexpr uint32_t kNoMainWinRemarkGroup = 570;
inline constexpr uint32_t kLastFixedRemark = 730;
inline constexpr uint32_t kNoCareerRemark = 0xFFFF;
inline constexpr uint32_t kFirstRemarkMessage = 40000;
// Each of a remark's first two lines holds at most this many bytes.
inline constexpr uint32_t kRemarkLineBytes = 45;

// The message of a remark id; 0 for none (and for any value the table does not know).
uint32_t CareerRemarkMessage(uint32_t remark);

// The run's context, valid only while ChooseCareerRemarks runs.
extern uint32_t g_RemarkStallion;
extern uint32_t g_RemarkListPos;
extern int32_t g_RemarkGroup;
extern uint8_t g_RemarkUsed[kCareerRemarkRules];
extern uint16_t* g_RemarkSireStallions;  // per list position: the sire as an active stallion, else 450
extern uint16_t* g_RemarkDamMares;       // per list position: the dam as an active broodmare, else 2310
extern uint32_t* g_RemarkInbreeding;     // per list position: the stallion's own inbreeding, 0 none

// The group of every rule (the first rule of its run of alternatives).
extern const std::array<uint16_t, kCareerRemarkRules> g_CareerRemarkGroups;

// The yearly run (the year change's step 34).
void ChooseCareerRemarks();
// Rule 0..572 for g_RemarkStallion: 1 when it holds (g_RemarkGroup then holds its group).
uint32_t EvaluateRemarkRule(uint32_t rule);
// Whether the text of rule 0..572 for g_RemarkStallion fits the panel: its first two lines each
// at most 45 bytes, a lead byte taking the next byte whatever it is.
uint32_t RemarkFits(uint32_t rule);
// The same test on a text.
bool RemarkTextFits(const char* text);
uint32_t IsGenericRemarkRule(uint32_t rule);
// Whether the rule can ever hold (the table's disabled rules never do).
bool IsRemarkRuleEnabled(uint32_t rule);

uint32_t IsStallionActiveAtStud(uint32_t stallion);
uint32_t IsBroodmareActive(uint32_t broodmare);
void BuildRemarkSireList(uint32_t count);
void BuildRemarkDamList(uint32_t count);
void BuildRemarkInbreedingList(uint32_t count);
void FreeRemarkSireList();
void FreeRemarkDamList();
void FreeRemarkInbreedingList();

// The largest inbreeding value over the stallion's three-generation ancestors (its sire's and
// dam's sides), 0 when no ancestor occurs twice.
uint32_t StallionOwnInbreeding(uint32_t stallion);
uint32_t CountStallionWeakTraits(uint32_t stallion);
bool IsStallionGreyCoat(uint32_t stallion);
bool IsStallionWhiteCoat(uint32_t stallion);
bool IsStallionDarkCoat(uint32_t stallion);

// What the last run did: its stallions, the rules it evaluated, and the stallions for which no
// text of any rule fitted (kept a valid remark all the same; a sound message file gives none).
struct CareerRemarkRunStats {
    uint32_t stallions = 0;
    uint64_t rulesEvaluated = 0;
    uint32_t noCandidate = 0;
};
const CareerRemarkRunStats& LastCareerRemarkRun();

// Where the run takes a rule's text for g_RemarkStallion: by default message 40000 + rule with
// the stallion in stallion slot 0. Tests put a source of their own (null restores the default).
using RemarkTextSource = const char* (*)(uint32_t rule);
void SetRemarkTextSource(RemarkTextSource source);
