#include "support/file_bytes.h"

#include <fstream>

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return bytes;
    // Read straight into a vector of the file's size: grown block by block, the bytes were
    // copied again at every growth, and the sanitized build's memmove, which vector insertion
    // uses, copies byte by byte.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0) {
        bytes.resize(size_t(size));
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
        bytes.resize(size_t(in.gcount()));
    }
    // Whatever follows: a file that grew meanwhile, or one whose size is not known ahead.
    char block[1 << 16];
    while (in) {
        in.read(block, sizeof block);
        bytes.insert(bytes.end(), block, block + in.gcount());
    }
    return bytes;
}
