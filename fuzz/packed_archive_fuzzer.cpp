// libFuzzer target: any bytes as a packed archive, opened and read entry by entry through
// the program's reader. The reader must refuse or fail cleanly, never touching memory outside
// its buffers.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/packed_archive.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = WriteScratchFile(data, size);
    if (path.empty()) return 0;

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
    RemoveScratchFile();
    return 0;
}
