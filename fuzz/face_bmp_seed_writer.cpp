// Writes the face-picture fuzz seeds: a good picture, one with a larger header, and one of
// the wrong width.
#include <string>

#include "seed_file.h"
#include "support/face_bmp_builder.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    FaceBmp good;
    FaceBmp larger;
    larger.infoSize = 124;
    FaceBmp narrow;
    narrow.width = 16;
    const bool ok = WriteSeedFile(dir + "/good.bmp", good.Bytes()) && WriteSeedFile(dir + "/larger.bmp", larger.Bytes()) &&
                    WriteSeedFile(dir + "/narrow.bmp", narrow.Bytes());
    return ok ? 0 : 1;
}
