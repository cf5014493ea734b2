// The three long picture scenes with music 20, built from the window transitions: a caption
// slide show with sliding panels and photos over a background, a sequence of backdrops with
// fading caption strips, and a stack of pictures taken away one by one. Each starts by
// dissolving the screen into the scene over a dark cover; with the keep flag it ends with one
// screen update left open, so that the caller's next screen is drawn before anything is
// shown, else the cover dissolves and the screen from before the scene is seen again.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

// Ids of the scene's windows (the picture windows take the ids of their images).
inline constexpr uint16_t kSceneCoverId = 0x7F0;
inline constexpr uint16_t kSceneTopCopyId = 0x7F1;
inline constexpr uint16_t kSceneBackgroundId = 0x7F2;
inline constexpr uint16_t kScenePhotoFirstId = 0x7E0;  // + 2 x position + window 0..1
inline constexpr uint16_t kScenePanelFirstId = 0x7E8;  // + window 0..1
inline constexpr int32_t kSceneCoverColour = 1057;
inline constexpr int32_t kSceneMusic = 20;

// Scene 1: 26 entries, each a caption and the point where its sliding panel stops; an entry
// without a caption (w 0) ends one of the four groups.
struct Scene1Entry {
    Rect caption;
    Point panelStop;
};
inline constexpr int32_t kScene1Entries = 26;
inline constexpr int32_t kScene1Groups = 4;
inline constexpr int32_t kScene1FirstCaption = 586;  // even ids, one per caption
inline constexpr int32_t kScene1FirstPanel = 587;    // odd ids, one per caption
inline constexpr int32_t kScene1Card = 630;
inline constexpr int32_t kScene1FirstPhoto = 631;
inline constexpr int32_t kScene1Photos = 11;
extern const Scene1Entry kScene1Table[kScene1Entries];
extern const Rect kScene1PhotoRects[kScene1Groups];
extern const Rect kScene1CardRect;
inline constexpr int32_t kScene1PanelWidth = 384;
inline constexpr int32_t kScene1PanelHeight = 192;

// Scene 2: picture i (image 558 + i) at rectangle i, by kind.
inline constexpr int32_t kScene2Pictures = 28;
inline constexpr int32_t kScene2FirstImage = 558;
extern const uint8_t kScene2Kinds[kScene2Pictures];
extern const Rect kScene2Rects[kScene2Pictures];

// Scene 3: picture i (image 642 + i) at rectangle i, by kind.
inline constexpr int32_t kScene3Pictures = 32;
inline constexpr int32_t kScene3FirstImage = 642;
extern const uint8_t kScene3Kinds[kScene3Pictures];
extern const Rect kScene3Rects[kScene3Pictures];

void PlayScene1(int keep);
void PlayScene2(int keep);
void PlayScene3(int keep);
