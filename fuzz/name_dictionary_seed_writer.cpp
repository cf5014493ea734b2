// Writes the seeds of the name-dictionary fuzz target into the folder given: small dictionaries
// as the world generator writes them, one with pairs and forms of every length, one of a word.
#include <cstdio>
#include <string>

#include "database/horse_names.h"
#include "name_dictionary_writer.h"

namespace {

std::vector<uint8_t> Codes(uint8_t first, uint32_t n)
{
    std::vector<uint8_t> code;
    for (uint32_t i = 0; i < n; ++i) code.push_back(uint8_t(first + i));
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: name_dictionary_seed_writer DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        std::vector<world::NameWordImage> words;
        for (uint32_t k = 0; k < 19; ++k)
            words.push_back({{Codes(uint8_t(1 + k), k == 0 ? 1 : k), Codes(97, k == 0 ? 1 : k)}, uint16_t(k * 97 % 2048)});
        std::vector<std::array<uint16_t, 2>> pairs;
        for (uint16_t k = 0; k < 40; ++k) pairs.push_back({uint16_t(k % 19), uint16_t(18 - k % 19)});
        world::WriteOutput(dir, {"small.FRL", world::NameDictionaryImage(words, pairs)});
        world::WriteOutput(dir, {"word.FRL", world::NameDictionaryImage({{{Codes(2, 3), Codes(98, 4)}, 1}}, {})});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "name_dictionary_seed_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
