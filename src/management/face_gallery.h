// The player's face: one of 48 built-in faces (538..585) picked in a gallery of four pages of
// twelve, or a picture of the player's own, which the gallery's own-picture button asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/window.h"

class AnimatedButton;

inline constexpr uint32_t kFirstPlayerFace = 538;
inline constexpr uint32_t kPlayerFaceCount = 48;
inline constexpr uint32_t kGalleryPageFaces = 12;
inline constexpr uint16_t kGalleryPrevious = 1793;
inline constexpr uint16_t kGalleryNext = 1794;
inline constexpr uint16_t kGalleryOwnPicture = 1795;
inline const Rect kGalleryLarge{548, 20, 240, 240};

// Cell 0..11 of a page in the coordinates of the gallery's lower windows (at (0, 272)), and on
// the screen; the cell under a screen point, -1 for none.
Rect GalleryCellRect(uint32_t cell);
Rect GalleryCellScreenRect(uint32_t cell);
int32_t GalleryCellAt(const Point& screenPoint);
// The page start after the previous and the next page buttons: 0 <-> 36 wrap round.
uint32_t GalleryPreviousPage(uint32_t pageStart);
uint32_t GalleryNextPage(uint32_t pageStart);

class FaceGallery;

// The three windows over the lower part of the gallery, composed transparently: the cells'
// backgrounds, the page's faces, the selection frame. They take no presses: the gallery reads
// its cells by screen position.
class FaceGalleryLayer : public Window {
public:
    FaceGallery* gallery = nullptr;
    int OnButton1(Event&) override { return 0; }
    int OnButton2(Event&) override { return 0; }
    void Open(FaceGallery* owner);
};
class FaceGalleryBacks : public FaceGalleryLayer {
public:
    void Draw() override;
};
class FaceGalleryThumbnails : public FaceGalleryLayer {
public:
    uint32_t pageStart = 0;
    void Draw() override;
};
class FaceGalleryFrame : public FaceGalleryLayer {
public:
    uint32_t previousCell = 0, currentCell = 0;
    uint32_t page = 0;
    int32_t frameDrawn = 0;
    std::vector<uint16_t> clear, frame;  // 122 x 122 each

    void Draw() override;
    // The frame from the previous cell to this one.
    void MoveTo(uint32_t cell);
};

class FaceGallery : public Window {
public:
    uint32_t pageStart = 0;
    uint32_t cell = 0;
    std::vector<uint16_t> pictures[kPlayerFaceCount];  // the large pictures once composed
    int32_t capturePending = 1;
    FaceGalleryBacks backs;
    FaceGalleryThumbnails thumbnails;
    FaceGalleryFrame frame;
    AnimatedButton* previousButton = nullptr;
    AnimatedButton* nextButton = nullptr;
    AnimatedButton* ownButton = nullptr;

    ~FaceGallery() override;
    // Page 0, cell 0; full screen with its layers and buttons.
    void Show() override;
    void Close() override;
    int OnButton2(Event&) override { return 1; }
    void OnNotify(Event& e) override;
    // The cell under the mouse becomes the selection.
    void OnTick(Event& e) override;
    void Draw() override;

    void Select(uint32_t newCell);
    void ShowPage(uint32_t newPageStart);
    // The large picture of the selected face, composed the first time.
    void DrawLarge();

private:
    bool opened_ = false;
};

// 1 when the player took a picture of their own as face 588, 0 when not.
int ImportFacePicture();
// Shows the gallery until a built-in face is chosen or the own picture is taken.
void RunFaceGallery();
// The face step of the registration: its two messages, then the gallery.
void EnterPlayerFace();
