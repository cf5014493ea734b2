// The initial world: the tables a new game starts from, read from the world files beside the
// program.
#pragma once

// FRLDATA2.FRL, the persons and farms: its thirteen images into their tables. Read once before
// the title menu; a file that is missing, of another size or damaged (its checksum) ends the
// program through FatalFileOpenError.
void LoadInitialPersons();

// FRLDATA1.FRL, the horses and the breeding world: its eleven images into their tables; 1 when
// read. A file that is missing, of another size or damaged (its checksum) gives 0 and leaves
// every table as it was.
int LoadInitialHorses();

// PENDING-I24: replaced by the real initial world when the save-slot branch merges.
void LoadInitialWorld();
