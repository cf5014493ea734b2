// The check of the stallions' career remarks after a year change (one of the live checks).
#pragma once

#include <vector>

#include "support/live_checks.h"

// Every active stallion at a domestic farm holds a remark of the table (0..572) or a fixed one
// (573..730), no specific rule is held twice, and the last run found a candidate for each.
void CheckCareerRemarks(std::vector<LiveFault>& out);
