// Last week's graded results at the regional tracks and abroad, for the results-abroad page:
// the first regional graded race with its domestic horses among the first five finishers, the
// races abroad in ascending code, and the leaders of the overseas points series. Computed once
// per opening of the viewer (list-built bit 2).
#pragma once

#include "newspaper/race_coverage_record.h"

class NewspaperViewer;

void BuildResultsAbroad(NewspaperViewer& viewer);
// The same into a record, for a caller without a viewer.
void FillResultsAbroad(RaceCoverageRecord& record);
