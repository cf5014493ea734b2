// Japan records (their record holders) as the duplicate-name index reads them.
#include "database/name_index.h"

// The records hold no holders' names yet: nothing for the duplicate-name index.
void AddRecordHolderNamesToIndex(TakenNameSink) {}
