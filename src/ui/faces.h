// The faces of persons and their portraits: the built-in faces of the face archive, the custom
// faces (the player's and the imported owners' pictures) held in g_CustomFaceMem, portrait
// backgrounds that tell a person's kind and class, and portraits scaled through an off-screen
// window. The draw mode of a face is the caller's; backgrounds are copied.
#pragma once

#include <cstdint>

class Canvas;

inline constexpr int32_t kFaceSide = 240;

// Faces 588..604 from their custom slot, every other face from the face cache.
void DrawFace(Canvas* canvas, int32_t x, int32_t y, uint32_t face, int32_t mode);
void DrawFaceStretched(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t face, int32_t mode);

// The slot's 115,200 bytes of a copied face 589..604 into the buffer; 1 when copied.
int CopyCustomFaceTo(uint32_t face, void* buffer);
// With both faces within 589..604, b's picture into a's slot and a is the face to show; a
// outside gives 0 and nothing is copied, b outside gives b (a built-in face needs no copy).
uint32_t CopyCustomFace(uint32_t a, uint32_t b);

// The background pictures of the four portraits.
int32_t OwnerPortraitBackground(uint32_t owner);
int32_t JockeyPortraitBackground(uint32_t jockey);
int32_t TrainerPortraitBackground(uint32_t trainer);
int32_t FarmManagerPortraitBackground(uint32_t manager);

// The background at (x, y), then the person's face over it in the mode.
void DrawOwnerPortrait(Canvas* canvas, int32_t x, int32_t y, uint32_t owner, int32_t mode);
void DrawJockeyPortrait(Canvas* canvas, int32_t x, int32_t y, uint32_t jockey, int32_t mode);
void DrawTrainerPortrait(Canvas* canvas, int32_t x, int32_t y, uint32_t trainer, int32_t mode);
void DrawFarmManagerPortrait(Canvas* canvas, int32_t x, int32_t y, uint32_t manager, int32_t mode);
// The owner's portrait with the face as a dark shape (every drawn pixel 0x0421), for an owner
// not yet met; without its work block the shape is left out.
void DrawOwnerSilhouette(Canvas* canvas, int32_t x, int32_t y, uint32_t owner, int32_t mode);

// The portrait composed off screen and stretched into (x, y, w, h); the canvas must be a
// window's (or lie on one).
void DrawOwnerPortraitScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t owner, int32_t mode);
void DrawJockeyPortraitScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t jockey, int32_t mode);
void DrawTrainerPortraitScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t trainer, int32_t mode);
void DrawFarmManagerPortraitScaled(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t manager,
                                   int32_t mode);
