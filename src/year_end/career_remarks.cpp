/*
 * Once a run, gives the stallions active at stud a career remark, stored as a remark id.
 * ChooseCareerRemarks builds lookup lists for the sire, dam and inbreeding of each listed
 * stallion, then walks the stallions in query order, scanning the rules for candidates whose text
 * fits the display. Rules receive only their own number, so the current stallion, its list
 * position and the lists reach them through the g_Remark globals, which must be set before any
 * rule is evaluated. Specific remarks are used up as the walk proceeds, so stallions early in the
 * list get first pick.
 */
#include "year_end/career_remarks.h"

#include <algorithm>
#include <vector>

#include "database/broodmares.h"
#include "database/list_queries.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "ui/message_engine.h"

uint32_t g_RemarkStallion = kStallionNone;
uint32_t g_RemarkListPos = 0;
int32_t g_RemarkGroup = 0;
// Indexed by rule; a set flag bars a specific rule for the rest of the run, while generic rules
// ignore it and can repeat.
uint8_t g_RemarkUsed[kCareerRemarkRules];
uint16_t* g_RemarkSireStallions = nullptr;
uint16_t* g_RemarkDamMares = nullptr;
uint32_t* g_RemarkInbreeding = nullptr;

namespace {

// One past the last rule index, so it equals no candidate, and as the starting group it lets the
// first passing rule through.
constexpr uint32_t kNoCurrentGroup = kCareerRemarkRules;

CareerRemarkRunStats g_LastRun;

// Measured, never said: the engine's own text, which leaves a dialogue's transcript alone.
const char* MessageRemarkText(uint32_t rule)
{
    // The subject is set before the text is requested, so g_RemarkStallion must already hold the
    // stallion being measured.
    g_MessageEngine.SetStallionSubject(g_RemarkStallion, 0);
    return g_MessageEngine.GetMessageText(kFirstRemarkMessage + rule);
}

RemarkTextSource g_TextSource = MessageRemarkText;

// The candidates of one stallion: the first specific rule that qualifies alone, or the generic
// rules of one group that do.
uint32_t ScanCandidates(uint16_t* candidates)
{
    uint32_t n = 0;
    int32_t best = int32_t(kNoCurrentGroup);
    for (uint32_t i = 0; i < kCareerRemarkRules; ++i) {
        const bool generic = IsGenericRemarkRule(i);
        // Generic rules have the highest indices, so unused specific rules are tried first and
        // generics are reached only when none of those qualifies.
        if (g_RemarkUsed[i] && !generic) continue;
        ++g_LastRun.rulesEvaluated;
        if (!EvaluateRemarkRule(i) || !RemarkFits(i)) continue;
        const int32_t e = g_RemarkGroup;
        // A rise in group ends the scan: passing generic rules with groups 9, 9 and 12 yield two
        // candidates, the third being left out.
        if (e > best) break;
        candidates[n++] = uint16_t(i);
        best = e;
        if (!generic) break;
    }
    return n;
}

// No text of the stallion's generic group fits (a message file at fault): it keeps a remark it
// has, else takes its group's first generic rule unchecked, so that the value stays valid.
uint32_t FallbackRemark(uint32_t current)
{
    // Whatever is returned must be below kCareerRemarkRules, because the caller uses it as an
    // index into g_RemarkUsed.
    if (current < kCareerRemarkRules) return current;
    return EvaluateRemarkRule(kFirstGenericRemarkRule) ? kFirstGenericRemarkRule : kNoMainWinRemarkGroup;
}

}  // namespace

uint32_t CareerRemarkMessage(uint32_t remark)
{
    // The ids map to two separate message ranges: 574 is still an offset from kFirstRemarkMessage,
    // while 575 gives 40425 + 575 = 41000. Ids past the last fixed remark give 0.
    if (remark <= 574) return kFirstRemarkMessage + remark;
    if (remark <= kLastFixedRemark) return 40425 + remark;
    return 0;
}

uint32_t IsGenericRemarkRule(uint32_t rule) { return rule >= kFirstGenericRemarkRule && rule < kCareerRemarkRules; }

uint32_t IsStallionActiveAtStud(uint32_t stallion) { return IsStallionRetiredFromStud(stallion) ? 0 : 1; }
uint32_t IsBroodmareActive(uint32_t broodmare) { return IsBroodmareRetired(broodmare) ? 0 : 1; }

bool IsStallionGreyCoat(uint32_t s)
{
    const uint32_t c = GetStallionCoatColour(s);
    return c >= 6 && c <= 8;
}
bool IsStallionWhiteCoat(uint32_t s) { return GetStallionCoatColour(s) == 9; }
bool IsStallionDarkCoat(uint32_t s)
{
    const uint32_t c = GetStallionCoatColour(s);
    return c == 4 || c == 5;
}

uint32_t CountStallionWeakTraits(uint32_t s)
{
    // Each comparison adds 0 or 1, so the result runs from 0 to 5; two traits at zero give 2.
    return (GetStallionTemperament(s) == 0) + (GetStallionFlexibility2(s) == 0) + (GetStallionGuts(s) == 0) +
           (GetStallionGuts2(s) == 0) + (GetStallionTemperament2(s) == 0);
}

// Takes the highest inbreeding value found over the 14 ancestors, passing the parity of each index
// along with the ancestor. Returns 0 when the ancestors cannot be obtained.
uint32_t StallionOwnInbreeding(uint32_t stallion)
{
    uint16_t ancestors[14];
    if (!PedigreeAncestors(GetStallionSire(stallion), GetStallionDam(stallion), ancestors, 0)) return 0;
    uint32_t best = 0;
    for (uint32_t e = 0; e < 14; ++e) best = std::max(best, InbreedingValue(ancestors, ancestors[e], e & 1, 0));
    return best;
}

// Entry p belongs to the p-th stallion of the same query that ChooseCareerRemarks walks, so count
// must not exceed that query's result and the active set must not change in between.
void BuildRemarkSireList(uint32_t count)
{
    FreeRemarkSireList();
    g_RemarkSireStallions = new uint16_t[std::max<uint32_t>(count, 1)];
    uint16_t active[kStallionCount + 1];
    const uint32_t n = QueryStallions(0, IsStallionActiveAtStud, active);
    uint16_t list[kStallionCount + 1];
    QueryStallions(1u << 31, IsStallionActiveAtStud, list);
    for (uint32_t p = 0; p < count; ++p) {
        const uint32_t sire = GetStallionSire(list[p]);
        // Stays kStallionNone when no active stallion has the sire's pedigree number; otherwise
        // the first match wins.
        g_RemarkSireStallions[p] = kStallionNone;
        for (uint32_t k = 0; k < n; ++k)
            if (GetStallionPedigree(active[k]) == sire) {
                g_RemarkSireStallions[p] = active[k];
                break;
            }
    }
}

// Works like the sire list, but matches the dam against the pedigree numbers of active broodmares,
// leaving kBroodmareNone when there is no match.
void BuildRemarkDamList(uint32_t count)
{
    FreeRemarkDamList();
    g_RemarkDamMares = new uint16_t[std::max<uint32_t>(count, 1)];
    std::vector<uint16_t> active(kBroodmareCount + 1);
    const uint32_t n = QueryBroodmares(0, IsBroodmareActive, active.data());
    uint16_t list[kStallionCount + 1];
    QueryStallions(1u << 31, IsStallionActiveAtStud, list);
    for (uint32_t p = 0; p < count; ++p) {
        const uint32_t dam = GetStallionDam(list[p]);
        g_RemarkDamMares[p] = kBroodmareNone;
        for (uint32_t k = 0; k < n; ++k)
            if (GetBroodmarePedigree(active[k]) == dam) {
                g_RemarkDamMares[p] = active[k];
                break;
            }
    }
}

// Computes the values once per run in list order, so that rules can read them by position instead
// of walking the pedigree again.
void BuildRemarkInbreedingList(uint32_t count)
{
    FreeRemarkInbreedingList();
    g_RemarkInbreeding = new uint32_t[std::max<uint32_t>(count, 1)];
    uint16_t list[kStallionCount + 1];
    QueryStallions(1u << 31, IsStallionActiveAtStud, list);
    for (uint32_t p = 0; p < count; ++p) g_RemarkInbreeding[p] = StallionOwnInbreeding(list[p]);
}

void FreeRemarkSireList()
{
    delete[] g_RemarkSireStallions;
    // Clearing the pointer makes a second call harmless, which matters because the build function
    // also frees before it allocates.
    g_RemarkSireStallions = nullptr;
}
void FreeRemarkDamList()
{
    delete[] g_RemarkDamMares;
    g_RemarkDamMares = nullptr;
}
void FreeRemarkInbreedingList()
{
    delete[] g_RemarkInbreeding;
    g_RemarkInbreeding = nullptr;
}

// Measures the first two lines in bytes; a line of exactly kRemarkLineBytes passes, and anything
// after the second line break is ignored. A null text counts as fitting.
bool RemarkTextFits(const char* text)
{
    if (!text) return true;
    uint32_t line = 0, width = 0;
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p && line < 2; ++p) {
        if (*p == 0x0A) {
            ++line;
            width = 0;
            continue;
        }
        // A double-byte character counts as 2 and its second byte is skipped. The p[1] test keeps
        // a lead byte at the very end of the text from carrying the pointer past the terminator.
        if (IsSjisLeadByte(*p) && p[1]) {
            ++p;
            width += 2;
        } else {
            ++width;
        }
        if (width > kRemarkLineBytes) return false;
    }
    return true;
}

uint32_t RemarkFits(uint32_t rule) { return RemarkTextFits(g_TextSource(rule)) ? 1 : 0; }

// Passing null restores the message engine as the source.
void SetRemarkTextSource(RemarkTextSource source) { g_TextSource = source ? source : MessageRemarkText; }

// The reference is to the live counters, which the next run resets; copy them to keep them.
const CareerRemarkRunStats& LastCareerRemarkRun() { return g_LastRun; }

void ChooseCareerRemarks()
{
    g_LastRun = {};
    // Statistics and lists are prepared before the loop, since rules may be evaluated from the
    // first stallion on.
    RecomputeSireLineStats();
    uint16_t list[kStallionCount + 1];
    const uint32_t n = QueryStallions(1u << 31, IsStallionActiveAtStud, list);
    g_LastRun.stallions = n;
    std::fill(std::begin(g_RemarkUsed), std::end(g_RemarkUsed), 0);
    BuildRemarkDamList(n);
    BuildRemarkSireList(n);
    BuildRemarkInbreedingList(n);

    uint16_t candidates[kCareerRemarkRules];
    for (uint32_t p = 0; p < n; ++p) {
        g_RemarkListPos = p;
        const uint32_t s = list[p];
        g_RemarkStallion = s;
        const uint32_t r = GetStallionRemarkId(s);
        // Ids in the fixed range are left untouched and use up no rule. An id beyond that range
        // counts as having no remark.
        if (r >= kCareerRemarkRules && r <= kLastFixedRemark) continue;
        const uint32_t c = r < kCareerRemarkRules ? g_CareerRemarkGroups[r] : kNoCurrentGroup;
        const uint32_t found = ScanCandidates(candidates);
        if (found == 0) {
            ++g_LastRun.noCandidate;
            const uint32_t remark = FallbackRemark(r);
            SetStallionRemarkId(s, remark);
            g_RemarkUsed[remark] = 1;
            continue;
        }
        // Compares the group of the current remark with the index of the first candidate; on a
        // match the remark stays, is marked as used and no random number is drawn.
        if (c == candidates[0]) {
            g_RemarkUsed[r] = 1;
            continue;
        }
        // A number is drawn even for a single candidate, so every newly chosen remark advances the
        // random sequence by one call.
        const uint32_t k = RandomBelow(uint16_t(found));
        SetStallionRemarkId(s, candidates[k]);
        g_RemarkUsed[candidates[k]] = 1;
    }

    FreeRemarkDamList();
    FreeRemarkSireList();
    FreeRemarkInbreedingList();
    ClearSireLineStats();
    g_RemarkStallion = kStallionNone;
}
