/*
 * Keeps a picture of 16-bit pixels with five bits per colour and shows it in an SDL window
 * surface, scaled without smoothing and centred between black bars. SetPictureSize comes first, as
 * it allocates the picture; Update then copies pixels in and records the changed rectangles, and
 * nothing reaches the window until Present. Present rebuilds the layout and colour table when the
 * surface changes, then redraws either everything or just the recorded rectangles. The coordinate
 * conversions use the box from the last layout, so they follow a new window size only after the
 * next Present.
 */
#include "platform/sdl/surface_presenter.h"

#include <algorithm>
#include <cstring>

namespace plat::sdl {

namespace {
// Changed rectangles kept apart before they are merged into one.
constexpr size_t kMaxDirty = 8;

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// The first window pixel (from the letter-box's edge) whose picture pixel is at or after `p`.
int FirstOutput(int p, int outputSize, int pictureSize)
{
    // Division rounded up, the counterpart of the rounded-down tables in Layout. With 2 picture
    // pixels over 5 window pixels the table reads 0 0 0 1 1, and p = 1 gives (5 + 1) / 2 = 3, the
    // first 1.
    return int((int64_t(p) * outputSize + pictureSize - 1) / pictureSize);
}
}  // namespace

void SurfacePresenter::SetPictureSize(int width, int height)
{
    pictureW_ = std::max(0, width);
    pictureH_ = std::max(0, height);
    picture_.assign(size_t(pictureW_) * size_t(pictureH_), 0);
    // No surface has a negative size, so the next Present must run Layout again even if the window
    // is unchanged.
    windowW_ = windowH_ = -1;
    dirty_.clear();
    whole_ = true;
}

// The stride counts pixels, not bytes, and `pixels` points at the rectangle's own top-left corner.
// Parts outside the picture are cut off: with x = -3 the copy starts three pixels into each source
// row.
void SurfacePresenter::Update(const uint16_t* pixels, int stride, int x, int y, int width, int height)
{
    SDL_Rect r{x, y, width, height};
    const SDL_Rect all{0, 0, pictureW_, pictureH_};
    SDL_Rect cut;
    if (!pixels || !SDL_IntersectRect(&r, &all, &cut)) return;
    for (int row = 0; row < cut.h; ++row)
        std::memcpy(&picture_[size_t(cut.y + row) * pictureW_ + cut.x], pixels + size_t(cut.y - y + row) * stride + (cut.x - x),
                    size_t(cut.w) * 2);
    AddDirty(cut);
}

// A rectangle that overlaps a kept one grows it to cover both. The grown one is not checked
// against the rest, so entries may overlap, which merely draws some pixels twice. A ninth separate
// rectangle collapses the list into one that encloses them all.
void SurfacePresenter::AddDirty(const SDL_Rect& r)
{
    for (SDL_Rect& d : dirty_)
        if (SDL_HasIntersection(&d, &r)) {
            d = Union(d, r);
            return;
        }
    if (dirty_.size() < kMaxDirty) {
        dirty_.push_back(r);
        return;
    }
    SDL_Rect all = r;
    for (const SDL_Rect& d : dirty_) all = Union(all, d);
    dirty_.assign(1, all);
}

void SurfacePresenter::Layout(int windowWidth, int windowHeight)
{
    windowW_ = windowWidth;
    windowH_ = windowHeight;
    if (pictureW_ <= 0 || pictureH_ <= 0) {
        box_ = SDL_Rect{0, 0, 0, 0};
        return;
    }
    // The largest picture of the same shape that fits, centred.
    int w = windowWidth, h = int(int64_t(windowWidth) * pictureH_ / pictureW_);
    // Full width is tried first, then full height if that is too tall. A 320x240 picture in a
    // 1000x600 window would need 750 rows, so it becomes 800x600 with bars of 100 on each side.
    if (h > windowHeight) {
        h = windowHeight;
        w = int(int64_t(windowHeight) * pictureW_ / pictureH_);
    }
    box_ = SDL_Rect{(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
    columnOf_.resize(size_t(std::max(0, w)));
    rowOf_.resize(size_t(std::max(0, h)));
    for (int i = 0; i < w; ++i) columnOf_[size_t(i)] = int(int64_t(i) * pictureW_ / w);
    for (int i = 0; i < h; ++i) rowOf_[size_t(i)] = int(int64_t(i) * pictureH_ / h);
}

template <typename Pixel>
void SurfacePresenter::Scale(SDL_Surface* surface, const SDL_Rect& r)
{
    // The window pixels whose picture pixels lie in r.
    const int x0 = FirstOutput(r.x, box_.w, pictureW_), x1 = FirstOutput(r.x + r.w, box_.w, pictureW_);
    const int y0 = FirstOutput(r.y, box_.h, pictureH_), y1 = FirstOutput(r.y + r.h, box_.h, pictureH_);
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int wy = y0; wy < y1; ++wy) {
        const uint16_t* source = &picture_[size_t(rowOf_[size_t(wy)]) * pictureW_];
        auto* out = reinterpret_cast<Pixel*>(base + size_t(box_.y + wy) * surface->pitch) + box_.x;
        // The mask drops the top bit, which keeps the index inside the 32768 colours.
        for (int wx = x0; wx < x1; ++wx) out[wx] = Pixel(colours_[source[columnOf_[size_t(wx)]] & 0x7FFF]);
    }
}

void SurfacePresenter::Present()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || pictureW_ <= 0 || pictureH_ <= 0) return;
    const int bytes = surface->format->BytesPerPixel;
    if (bytes != 2 && bytes != 4) return;
    if (surface != lastSurface_ || surface->w != windowW_ || surface->h != windowH_ ||
        surface->format->format != format_) {
        lastSurface_ = surface;
        Layout(surface->w, surface->h);
        format_ = surface->format->format;
        colours_.resize(32768);
        for (uint32_t c = 0; c < 32768; ++c) {
            const uint32_t r = c >> 10 & 31, g = c >> 5 & 31, b = c & 31;
            // Repeating the top bits in the low ones stretches 0..31 over the full 0..255: 31
            // becomes 248 | 7 = 255.
            colours_[c] = SDL_MapRGB(surface->format, uint8_t(r << 3 | r >> 2), uint8_t(g << 3 | g >> 2),
                                     uint8_t(b << 3 | b >> 2));
        }
        whole_ = true;
    }
    if (!whole_ && dirty_.empty()) return;
    // Leaving here keeps whole_ and dirty_ as they are, so the next Present tries the same drawing
    // again.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    std::vector<SDL_Rect> sent;
    if (whole_) {
        // The bars of the letter-box black, then the whole picture.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        dirty_.assign(1, SDL_Rect{0, 0, pictureW_, pictureH_});
    }
    for (const SDL_Rect& r : dirty_) {
        if (bytes == 4)
            Scale<uint32_t>(surface, r);
        else
            Scale<uint16_t>(surface, r);
        const int x0 = FirstOutput(r.x, box_.w, pictureW_), x1 = FirstOutput(r.x + r.w, box_.w, pictureW_);
        const int y0 = FirstOutput(r.y, box_.h, pictureH_), y1 = FirstOutput(r.y + r.h, box_.h, pictureH_);
        // When the picture is shrunk, a narrow change may own no window pixel: column 1 of 4 shown
        // in 2 gives x0 = x1 = 1.
        if (x1 > x0 && y1 > y0) sent.push_back(SDL_Rect{box_.x + x0, box_.y + y0, x1 - x0, y1 - y0});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole_)
        SDL_UpdateWindowSurface(window_);
    else if (!sent.empty())
        SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
    whole_ = false;
    dirty_.clear();
}

void SurfacePresenter::WindowToPicture(int& x, int& y) const
{
    if (box_.w <= 0 || box_.h <= 0) return;
    // Division rounds towards zero, so without the extra 1 a point just left of the box would
    // count as column 0.
    x = int(int64_t(x - box_.x) * pictureW_ / box_.w - (x < box_.x ? 1 : 0));
    y = int(int64_t(y - box_.y) * pictureH_ / box_.h - (y < box_.y ? 1 : 0));
}

void SurfacePresenter::PictureToWindow(int& x, int& y) const
{
    if (pictureW_ <= 0 || pictureH_ <= 0) return;
    x = box_.x + int(int64_t(x) * box_.w / pictureW_);
    y = box_.y + int(int64_t(y) * box_.h / pictureH_);
}

bool SurfacePresenter::ReadWindow(std::vector<uint32_t>& argb, int& width, int& height)
{
    // Draws pending changes first, so the pixels read back include the latest Update.
    Present();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    argb.assign(size_t(width) * size_t(height), 0);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const bool ok = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return ok;
}

// Reads the stored picture at its own size, without scaling, bars or the window, so it also
// includes changes not yet presented.
void SurfacePresenter::ReadPicture(std::vector<uint32_t>& argb, int& width, int& height) const
{
    width = pictureW_;
    height = pictureH_;
    argb.resize(picture_.size());
    for (size_t i = 0; i < picture_.size(); ++i) {
        const uint32_t c = picture_[i], r = c >> 10 & 31, g = c >> 5 & 31, b = c & 31;
        argb[i] = 0xFF000000u | (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
    }
}

}  // namespace plat::sdl
