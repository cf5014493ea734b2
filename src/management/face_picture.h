// A face picture of the player's own: a 240 x 240 24-bit BMP file chosen with the file dialog
// (first in the folder "Facecg" of the player's files), shown in a preview and, when the
// player takes it, stored as custom face 588, the player's face.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/window.h"
#include "management/face_bmp.h"

inline constexpr uint32_t kPlayerCustomFace = 588;

// The open dialog of BMP files, then the chosen file decoded into `pixels` (240 x 240):
// FaceBmpResult 0..6; *holdsBlack says whether pure black pixels (now 0) are in it.
int LoadFacePictureFromBmp(uint16_t* pixels, bool* holdsBlack);
// The file's picture, as LoadFacePictureFromBmp reads it after the dialog (results 1..6).
int ReadFacePictureFile(const std::string& path, uint16_t* pixels, bool* holdsBlack);

// The picture at the top right of the screen, on its frame.
class FacePreviewWindow : public Window {
public:
    std::vector<uint16_t> picture;

    ~FacePreviewWindow() override;
    void Open(const uint16_t* pixels);
    // The picture shown again after it changed.
    void Update(const uint16_t* pixels);
    void Close() override;
    void Draw() override;
};

// The dialog until a picture is taken (1: face 588 is the player's) or the dialog is cancelled
// (0); a file that cannot be used is explained and the dialog opens again.
int RunFacePictureImport();
