// The career remarks of the initial world: every stallion standing at a domestic farm holds the
// remark the year change's own run gives it, and no other stallion holds one. The run is made
// again from no remarks on the loaded world with the build's texts: a specific remark must be the
// very rule the run gives (those do not depend on the draws), a generic one a rule of the group
// the run draws from, holding and fitting for the stallion.
#include <algorithm>
#include <string>
#include <vector>

#include "database/list_queries.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "ui/message_engine.h"
#include "ui/world_script_data.h"
#include "world/check_texts.h"
#include "world/horse_file_checks.h"
#include "year_end/career_remarks.h"

namespace {

std::string RemarkHolder(uint32_t s) { return "stallion " + N(s); }

bool IsFixedRemark(uint32_t r) { return r >= kCareerRemarkRules && r <= kLastFixedRemark; }

}  // namespace

std::vector<HorseFault> CheckInitialRemarks()
{
    std::vector<HorseFault> out;
    // The texts decide which rules fit: the engine is opened on the game's message file when the
    // checker's caller has not.
    const bool opened = !g_MessageEngine.IsOpen();
    if (opened) OpenMessageEngine(kMessageBlockBufferSize);
    std::vector<uint16_t> held(kStallionCount);
    for (uint32_t s = 0; s < kStallionCount; ++s) held[s] = uint16_t(GetStallionRemarkId(s));
    uint16_t list[kStallionCount + 1];
    const uint32_t n = QueryStallions(1u << 31, IsStallionActiveAtStud, list);
    std::vector<bool> standing(kStallionCount);
    for (uint32_t p = 0; p < n; ++p) standing[list[p]] = true;

    const uint32_t state = random_state::state;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && !IsFixedRemark(held[s])) SetStallionRemarkId(s, kNoCareerRemark);
    ChooseCareerRemarks();
    const uint32_t noCandidate = LastCareerRemarkRun().noCandidate;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const uint32_t r = held[s], due = GetStallionRemarkId(s);
        auto fault = [&](const std::string& detail) { out.push_back({"career remark", RemarkHolder(s), detail}); };
        if (IsFixedRemark(r)) continue;
        if (!standing[s]) {
            if (r != kNoCareerRemark) fault("remark " + N(r) + " of a stallion not standing in Japan");
        } else if (r >= kCareerRemarkRules) {
            fault("no remark where the rules give " + N(due));
        } else if (!IsGenericRemarkRule(due)) {
            if (r != due) fault("remark " + N(r) + " where the rules give " + N(due));
        } else if (!IsGenericRemarkRule(r) || g_CareerRemarkGroups[r] != g_CareerRemarkGroups[due]) {
            fault("remark " + N(r) + " where the rules draw from group " + N(g_CareerRemarkGroups[due]));
        } else {
            g_RemarkStallion = s;
            if (!EvaluateRemarkRule(r) || !RemarkFits(r)) fault("generic remark " + N(r) + " that does not hold or fit");
            g_RemarkStallion = kStallionNone;
        }
    }
    for (uint32_t s = 0; s < kStallionCount; ++s) SetStallionRemarkId(s, held[s]);
    random_state::state = state;
    if (noCandidate) out.push_back({"career remark", "", N(noCandidate) + " stallions without a remark whose text fits"});
    if (opened) g_MessageEngine.Close();
    return out;
}
