#include "support/saved_world.h"

#include "database/save_slots.h"

std::vector<uint8_t> SavedWorld()
{
    std::vector<uint8_t> all;
    for (int part = 0; part < int(kSaveParts); ++part) {
        std::vector<uint8_t> p(GetSavePartPayloadSize(part));
        WriteSavePartPayload(part, p.data());
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}
