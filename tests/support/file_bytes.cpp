#include "support/file_bytes.h"

#include <fstream>

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    std::ifstream in(path, std::ios::binary);
    char block[1 << 16];
    while (in) {
        in.read(block, sizeof block);
        bytes.insert(bytes.end(), block, block + in.gcount());
    }
    return bytes;
}
