// The picture scaled into the window's own surface, one changed rectangle at a time. Where
// OpenGL is only a software rasteriser (a machine or a virtual display without a GPU), drawing a
// whole scaled frame for every small change of the picture (the home screen's news ticker steps
// thirty times a second) costs a quarter of a core; here only what changed is scaled and sent.
// The picture is letter-boxed as the renderer's logical size would place it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat::sdl {

class SurfacePresenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

    // A picture of that size, all black, and the whole window to be drawn again.
    void SetPictureSize(int width, int height);
    // A rectangle of the picture changed to these X1R5G5B5 pixels (rows of `stride` pixels).
    void Update(const uint16_t* pixels, int stride, int x, int y, int width, int height);
    // The whole window is drawn again at the next present (exposed, resized, shown).
    void Invalidate() { whole_ = true; }
    // Sends what changed since the last present to the window.
    void Present();

    // Window coordinates to the picture's and back, through the letter-box.
    void WindowToPicture(int& x, int& y) const;
    void PictureToWindow(int& x, int& y) const;
    // What the window shows, as A8R8G8B8 (the window's size) or the picture itself.
    bool ReadWindow(std::vector<uint32_t>& argb, int& width, int& height);
    void ReadPicture(std::vector<uint32_t>& argb, int& width, int& height) const;

private:
    // The letter-box of the picture in a window of the surface's size, and the picture's column
    // and row of every window column and row inside it.
    void Layout(int windowWidth, int windowHeight);
    void AddDirty(const SDL_Rect& r);
    template <typename Pixel>
    void Scale(SDL_Surface* surface, const SDL_Rect& r);

    SDL_Window* window_;
    int pictureW_ = 0, pictureH_ = 0;
    std::vector<uint16_t> picture_;
    // Where the picture lies in the window.
    int windowW_ = -1, windowH_ = -1;
    SDL_Rect box_{0, 0, 0, 0};
    std::vector<int> columnOf_, rowOf_;
    // The window's pixel of each picture colour, for the surface's format.
    std::vector<uint32_t> colours_;
    uint32_t format_ = 0;
    SDL_Surface* lastSurface_ = nullptr;
    bool whole_ = true;
    std::vector<SDL_Rect> dirty_;  // in picture coordinates
};

}  // namespace plat::sdl
