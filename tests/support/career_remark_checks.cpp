/*
 * Walks the stallions the stud query returns and adds a fault for each remark id out of range and
 * each specific rule already held, then one more if the last remark run left stallions without a
 * candidate.
 */
#include "support/career_remark_checks.h"

#include <string>

#include "database/list_queries.h"
#include "database/stallions.h"
#include "year_end/career_remarks.h"

void CheckCareerRemarks(std::vector<LiveFault>& out)
{
    uint16_t list[kStallionCount + 1];
    const uint32_t n = QueryStallions(1u << 31, IsStallionActiveAtStud, list);
    uint32_t holder[kCareerRemarkRules];
    std::fill(std::begin(holder), std::end(holder), uint32_t(kStallionNone));
    for (uint32_t p = 0; p < n; ++p) {
        const uint32_t s = list[p], r = GetStallionRemarkId(s);
        const std::string who = "stallion " + std::to_string(s);
        if (r > kLastFixedRemark) {
            out.push_back({"career remark held", who, "remark " + std::to_string(r)});
            continue;
        }
        // Generic rules may be shared, and ids past the rule table have no slot in holder.
        if (r >= kCareerRemarkRules || IsGenericRemarkRule(r)) continue;
        if (holder[r] != kStallionNone)
            out.push_back({"career remark given once", who,
                           "rule " + std::to_string(r) + " also held by stallion " + std::to_string(holder[r])});
        // The newest holder replaces the old, so a third is reported against the second.
        holder[r] = s;
    }
    if (LastCareerRemarkRun().noCandidate)
        out.push_back({"career remark candidates", "",
                       std::to_string(LastCareerRemarkRun().noCandidate) + " stallions had no remark whose text fits"});
}
