// New window pictures are cleared to 0 when made. While an UnclearedWindowPictures lives, those
// made are left undefined instead: for a window whose first draw covers every pixel, or clears
// the picture itself, before anything reads it, the clearing would only be drawn over.
#pragma once

class UnclearedWindowPictures {
public:
    UnclearedWindowPictures();
    ~UnclearedWindowPictures();
    UnclearedWindowPictures(const UnclearedWindowPictures&) = delete;
    UnclearedWindowPictures& operator=(const UnclearedWindowPictures&) = delete;
};
