// frlcommem: paints FRLDATAV.FRL, the winner's commemorative picture pieces and the big races'
// title pictures, from the race calendar file the world generator wrote.
//
//   frlcommem <FRLDATA5.FRL> <font folder> <FRLDATAV.FRL>
#include <cstdio>
#include <exception>

#include "commemorative_writer.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: frlcommem <FRLDATA5.FRL> <font folder> <FRLDATAV.FRL>\n");
        return 2;
    }
    try {
        const std::vector<commem::TitleRace> titles = commem::ReadTitleRaces(argv[1]);
        archive::WriteWholeFile(argv[3], commem::BuildCommemorativeArchive(titles, argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlcommem: %s\n", e.what());
        return 1;
    }
    return 0;
}
