// The horse and breeding tables allocated for a test, apart from the tests that include the
// text field (whose name the database's record headers share).
#pragma once

// Abilities, race horses, young horses, broodmares, stallions, pedigrees and sire lines, the race
// horses and young horses in reset; freed
// with the framework's reset.
void AllocHorseTablesForTest();
