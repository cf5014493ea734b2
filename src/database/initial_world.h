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

// The world of a new game, in this order: the horses of FRLDATA1.FRL and the persons of
// FRLDATA2.FRL (a file that is missing, of another size or damaged ends the program through
// FatalFileOpenError), the results archive, the game state and the user-name pool reset, the
// managed-horse and foal slots and the sire lines' yearly values cleared, the Japan records,
// the rival horses and the hall of fame zeroed and the chronology reset, the random generator
// seeded with 12345, and a head variant 0..14 drawn for every stallion, then every broodmare, in
// use (retired ones too), in id order.
void LoadInitialWorld();
