#include "support/saved_world.h"

#include <cstring>

#include "database/save_slots.h"
#include "support/kept_vector.h"

namespace {
// Each part is written into a buffer of exactly its payload's size, so that a write past the
// payload still falls outside it, and the buffers are kept from one call to the next, cleared as
// fresh ones were: tests take the world dozens of times, and the sanitized build mapped every
// fresh block of megabytes and faulted it in page by page.
std::vector<uint8_t> g_parts[kSaveParts];
}  // namespace

std::vector<uint8_t> SavedWorld()
{
    std::vector<uint8_t> all;
    SavedWorld(all);
    return all;
}

void SavedWorld(std::vector<uint8_t>& all)
{
    size_t total = 0;
    for (int part = 0; part < int(kSaveParts); ++part) total += GetSavePartPayloadSize(part);
    // Sized once and filled with memcpy: growing it part by part copied everything again, and
    // the sanitized build's memmove, which vector insertion uses, copies byte by byte. Every
    // byte is written below.
    all.resize(total);
    size_t at = 0;
    for (int part = 0; part < int(kSaveParts); ++part) {
        const size_t size = GetSavePartPayloadSize(part);
        std::vector<uint8_t>& p = g_parts[part];
        p = TakeClearedVector(p, size);
        WriteSavePartPayload(part, p.data());
        if (size) std::memcpy(all.data() + at, p.data(), size);
        at += size;
    }
}
