// The versus-code tables read from the game's file, and the code of a horse of the loaded world.
#include "database/world_tables.h"
#include "framework/packed_archive.h"
#include "framework/random.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/versus_code.h"

// ---- Loading -------------------------------------------------------------------------------------

int LoadVersusCodeTables()
{
    PackedArchive archive;
    if (!archive.bOpen(kVersusTableFileName)) FatalFileOpenError();
    VersusCodeTables t{};
    // This order is the entry order in the archive. An entry must have its exact size before it is
    // read, so a read cannot run past the table it fills.
    uint8_t* const parts[3] = {t.nameChars, t.symbols, t.permutations};
    for (int i = 0; i < 3; ++i)
        if (archive.GetEntrySize(i) != kVersusTableEntrySizes[i] ||
            archive.ReadEntry(i, parts[i]) != kVersusTableEntrySizes[i])
            FatalFileOpenError();
    archive.Close();
    // Null means the tables passed; a reason text stops the load before they are put to use.
    if (CheckVersusCodeTables(t)) FatalFileOpenError();
    UseVersusCodeTables(t);
    return 1;
}

void GetHorseVersusCode(uint32_t horse, char* out)
{
    // Seeded from the horse number, so any draw made while the record is filled repeats for the
    // same horse.
    RandomSeed(horse);
    HallEntrantRecord scratch;
    FillHallEntrantFromHorse(scratch, horse);
    PackVersusCode(scratch.card, out);
}

