/*
 * Turns a face id into its slot in one shared block, the check both copying functions rely on to
 * do nothing for a bad face.
 */
#include "database/custom_faces.h"

#include <cstring>

#include "database/world_tables.h"

static_assert(kCustomFacePictureBytes == kCustomFaceBytes);

uint8_t* CustomFacePixels(uint32_t face)
{
    if (face < kFirstCustomFace || face > kLastCustomFace) return nullptr;
    const uint32_t offset = (face - kFirstCustomFace) * kCustomFacePictureBytes;
    // The last face, 604, starts at 16 x 115,200 = 1,843,200, so the block must hold 1,958,400
    // bytes for it.
    if (!g_CustomFaceMem.Data() || g_CustomFaceMem.Size() < offset + kCustomFacePictureBytes) return nullptr;
    return g_CustomFaceMem.Data() + offset;
}

void CopyCustomFacePicture(uint32_t to, uint32_t from)
{
    uint8_t* destination = CustomFacePixels(to);
    const uint8_t* source = CustomFacePixels(from);
    // memcpy may not be given overlapping ranges, so a copy onto itself is skipped.
    if (destination && source && destination != source) std::memcpy(destination, source, kCustomFacePictureBytes);
}

void StoreCustomFacePicture(uint32_t face, const void* pixels)
{
    uint8_t* destination = CustomFacePixels(face);
    if (destination && pixels) std::memcpy(destination, pixels, kCustomFacePictureBytes);
}
