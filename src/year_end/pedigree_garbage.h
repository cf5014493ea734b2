// The year change's pruning of the pedigree registry.
#pragma once

// Keeps every used stallion's and broodmare's own entry and its 14 ancestors (none when the
// entry's sire or dam is 20000); frees every other used entry (its career record first) and cuts
// the links of the kept entries to freed ones (20000).
void CollectPedigreeGarbage();
