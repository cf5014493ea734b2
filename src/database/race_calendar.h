// The race calendar, results, race plan, entries, rights and Japan records: ten blocks of
// their own, allocated and read from FRLDATA5.FRL by AllocRaceTables.
#pragma once

// Stand in, recording their calls, until the race tables exist.
void AllocRaceTables();
void FreeRaceTables();
