// frlphrases: data/commentary/phrases.txt into FRLDATAD.FRL beside the game.
//   frlphrases <phrases.txt> <game folder>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "phrase_compiler.h"

int main(int argc, char** argv)
{
    // Exit status 2 means a wrong command line; 1 means unreadable input, a fault in the phrases
    // or a failed write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: frlphrases <phrases.txt> <game folder>\n");
        return 2;
    }
    // Binary mode passes carriage returns through unchanged; ParsePhrases drops the one at a
    // line's end itself.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "frlphrases: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // The whole file is built in memory before the output is opened with trunc, so a fault in
        // the source leaves an existing FRLDATAD.FRL as it was.
        const std::vector<uint8_t> file = phrases::BuildPhraseFile(text.str(), argv[1]);
        const std::string path = std::string(argv[2]) + "/FRLDATAD.FRL";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        if (!out) {
            std::fprintf(stderr, "frlphrases: cannot write %s\n", path.c_str());
            return 1;
        }
    } catch (const phrases::PhraseError& e) {
        std::fprintf(stderr, "frlphrases: %s\n", e.what());
        return 1;
    }
    return 0;
}
