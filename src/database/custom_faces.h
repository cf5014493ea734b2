// The custom face pictures of the player and the imported owners, held in g_CustomFaceMem: the
// 240 x 240 16-bit picture of face id f (588..604) in the slot at (f - 588) x 115,200.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFirstCustomFace = 588;
inline constexpr uint32_t kLastCustomFace = 604;
inline constexpr uint32_t kCustomFacePictureBytes = 240 * 240 * 2;

// The slot's pixels; null for another face id or while the block holds no memory.
uint8_t* CustomFacePixels(uint32_t face);
// The picture of face `from` into the slot of face `to`; nothing unless both are slots.
void CopyCustomFacePicture(uint32_t to, uint32_t from);
// A picture of kCustomFacePictureBytes into the slot of the face.
void StoreCustomFacePicture(uint32_t face, const void* pixels);
