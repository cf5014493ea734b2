// The persons and farms of the built world in their tables, as the program loads them before
// the title: the name dictionary, the thirteen person and farm tables, the work pool, then
// FRLDATA2.FRL from the program folder. The tables are freed with the framework's reset.
#pragma once

#include <cstddef>

// The thirteen tables of FRLDATA2.FRL, allocated for its loader.
void AllocPersonFileTables();

void LoadWorldPersons(size_t workPoolBytes = 1 << 20);
