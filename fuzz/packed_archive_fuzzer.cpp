// libFuzzer target: any bytes as a packed archive, opened and read entry by entry through
// the program's reader. The reader must refuse or fail cleanly, never touching memory outside
// its buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/packed_archive.h"

namespace {
const std::string& ScratchPath()
{
    static const std::string path = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/furlonga_fuzz_" + std::to_string(getpid()) + ".FRL";
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = ScratchPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    PackedArchive archive;
    if (archive.bOpen(path.c_str())) {
        const int count = archive.GetEntryCount() < 64 ? archive.GetEntryCount() : 64;
        for (int i = -1; i <= count; ++i) {
            const uint32_t n = archive.GetEntrySize(i);
            if (n > (1u << 20)) continue;  // callers size their buffers from what they expect
            std::vector<uint8_t> buffer(n);  // exactly the entry: any overrun is caught
            archive.ReadEntry(i, buffer.data());
        }
    }
    std::remove(path.c_str());
    return 0;
}
