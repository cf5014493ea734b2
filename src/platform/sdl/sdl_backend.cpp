// The real backend: an SDL2 window whose 800x600 picture is a streaming X1R5G5B5 texture,
// scaled and letter-boxed in desktop full screen (or, where OpenGL is only a software
// rasteriser, scaled into the window's own surface a changed rectangle at a time); SDL's input
// becomes the messages the framework expects. Only the user-interface thread pumps SDL. The caret and the input
// method's pre-edit are drawn over the picture here, from a copy of what was presented.
//
// Nothing here may talk to SDL from a static destructor: the process can end through exit()
// (a library's fatal handler) with the display already gone, and a destructor that waits on
// a dead connection never returns. The window is destroyed by Exit and Shutdown instead.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/cursor.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/surface_presenter.h"
#include "platform/sdl/x11_session.h"

namespace plat {

namespace {

// Whether the renderer draws on the processor: SDL's own software renderer, or OpenGL through a
// software rasteriser (Mesa's llvmpipe or softpipe, as on a display without a GPU).
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strcmp(info.name, "software") == 0) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, software)) return true;
    return false;
}

// Keeps the OpenGL driver modules now loaded (Mesa's *_dri.so, or its libgallium) loaded for the
// life of the process. The software fallback drops the renderer it tried, and with it the driver,
// which is unloaded with a buffer it still points to: a leak nobody can free, reported with no
// name once the module is gone, at every window made. Kept loaded, the buffer stays reachable,
// and the next window's try costs no reload.
void KeepOpenGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            const std::string name = path.substr(path.find_last_of('/') + 1);
            const std::string suffix = "_dri.so";
            if ((name.size() > suffix.size() && name.ends_with(suffix)) || name.starts_with("libgallium"))
                static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD only raises the flag of what is already loaded; the handle's count it adds is
    // never given back, on purpose.
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

int KeyFromSdl(const SDL_Keysym& ks) {
    SDL_Keycode k = ks.sym;
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    switch (ks.scancode) {
        case SDL_SCANCODE_BACKSPACE: return vk::Back;
        case SDL_SCANCODE_TAB: return vk::Tab;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return vk::Return;
        case SDL_SCANCODE_LSHIFT: return vk::LShift;
        case SDL_SCANCODE_RSHIFT: return vk::RShift;
        case SDL_SCANCODE_LCTRL: return vk::LControl;
        case SDL_SCANCODE_RCTRL: return vk::RControl;
        case SDL_SCANCODE_LALT: return vk::LMenu;
        case SDL_SCANCODE_RALT: return vk::RMenu;
        case SDL_SCANCODE_PAUSE: return vk::Pause;
        case SDL_SCANCODE_CAPSLOCK: return vk::Capital;
        case SDL_SCANCODE_ESCAPE: return vk::Escape;
        case SDL_SCANCODE_SPACE: return vk::Space;
        case SDL_SCANCODE_PAGEUP: return vk::Prior;
        case SDL_SCANCODE_PAGEDOWN: return vk::Next;
        case SDL_SCANCODE_END: return vk::End;
        case SDL_SCANCODE_HOME: return vk::Home;
        case SDL_SCANCODE_LEFT: return vk::Left;
        case SDL_SCANCODE_UP: return vk::Up;
        case SDL_SCANCODE_RIGHT: return vk::Right;
        case SDL_SCANCODE_DOWN: return vk::Down;
        case SDL_SCANCODE_INSERT: return vk::Insert;
        case SDL_SCANCODE_DELETE: return vk::Delete;
        case SDL_SCANCODE_KP_0: return vk::Numpad0;
        case SDL_SCANCODE_KP_MULTIPLY: return vk::Multiply;
        case SDL_SCANCODE_KP_PLUS: return vk::Add;
        case SDL_SCANCODE_KP_MINUS: return vk::Subtract;
        case SDL_SCANCODE_KP_PERIOD: return vk::Decimal;
        case SDL_SCANCODE_KP_DIVIDE: return vk::Divide;
        case SDL_SCANCODE_SEMICOLON: return vk::OemSemicolon;
        case SDL_SCANCODE_EQUALS: return vk::OemPlus;
        case SDL_SCANCODE_COMMA: return vk::OemComma;
        case SDL_SCANCODE_MINUS: return vk::OemMinus;
        case SDL_SCANCODE_PERIOD: return vk::OemPeriod;
        case SDL_SCANCODE_SLASH: return vk::OemSlash;
        case SDL_SCANCODE_GRAVE: return vk::OemBackquote;
        case SDL_SCANCODE_LEFTBRACKET: return vk::OemOpenBracket;
        case SDL_SCANCODE_BACKSLASH: return vk::OemBackslash;
        case SDL_SCANCODE_RIGHTBRACKET: return vk::OemCloseBracket;
        case SDL_SCANCODE_APOSTROPHE: return vk::OemQuote;
        case SDL_SCANCODE_LANG1: return vk::Kana;
        case SDL_SCANCODE_LANG2: return vk::Kanji;
        case SDL_SCANCODE_INTERNATIONAL4: return vk::Convert;
        case SDL_SCANCODE_INTERNATIONAL5: return vk::NonConvert;
        default: break;
    }
    if (ks.scancode >= SDL_SCANCODE_F1 && ks.scancode <= SDL_SCANCODE_F12) return vk::F1 + (ks.scancode - SDL_SCANCODE_F1);
    if (ks.scancode >= SDL_SCANCODE_KP_1 && ks.scancode <= SDL_SCANCODE_KP_9)
        return vk::Numpad0 + 1 + (ks.scancode - SDL_SCANCODE_KP_1);
    return 0;
}

class SdlBackend;
SdlBackend* g_sdl = nullptr;

// How long a program asked to close by a signal has before the process ends regardless.
constexpr time_t kTerminationGraceSeconds = 3;

// Whether SDL is up for the signal thread, which may push its close request only then.
std::mutex g_signalMutex;
bool g_sdlUp = false;

// The video drivers that show nothing; taken only when SDL_VIDEODRIVER names them.
bool InvisibleDriverNotAskedFor(std::string& driverName) {
    const char* driver = SDL_GetCurrentVideoDriver();
    driverName = driver ? driver : "";
    if (driverName != "offscreen" && driverName != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || !std::strstr(asked, driverName.c_str());
}

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override { g_sdl = nullptr; }

    bool headless() const override { return false; }
    SDL_Window* window() const { return window_; }

    void Pump(bool idle) override {
        uint32_t now = SDL_GetTicks();
        if (!idle) {
            // SDL is asked at most once a millisecond; busy loops pump far more often.
            if (now != lastPoll_) {
                lastPoll_ = now;
                SDL_Event e;
                while (SDL_PollEvent(&e)) Handle(e);
                // The caret blinks and the pre-edit changes without a present.
                if (TextOverlayStamp(now) != overlayStamp_) pendingPresent_ = true;
            }
            if (pendingPresent_ && now - lastRender_ >= kPresentSpacingMs) Render();
            StepCursorAnimation();
            if (!State().queue.empty()) idleRun_ = 0;
            return;
        }
        if (!State().queue.empty()) {
            idleRun_ = 0;
            return;
        }
        if (State().wakeSet) {
            // The program waits for a tick and nothing else: sleep until it, or until input.
            // What it drew is complete: it is shown now rather than after a wake of its own.
            idleRun_ = 0;
            if (pendingPresent_) Render();
            WaitForEvent(static_cast<int32_t>(State().wakeAt - SDL_GetTicks()));
            return;
        }
        // Spinning with nothing to do: give the processor back now and then. Loops that pump
        // between pieces of real work (file reads) or that wait on something other than the
        // clock (a sound ending) lose little to it.
        if (++idleRun_ >= kIdlePumpsBeforeRest) {
            idleRun_ = 0;
            WaitForEvent(1);
        }
    }

    uint32_t Ticks() override { return SDL_GetTicks(); }
    void Sleep(uint32_t ms) override { SDL_Delay(ms); }

    bool Display(DisplayInfo& out) override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
        out.width = mode.w;
        out.height = mode.h;
        out.bitsPerPixel = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        return true;
    }

    void WorkArea(int& right, int& bottom) override {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(0, &r) == 0 || SDL_GetDisplayBounds(0, &r) == 0) {
            right = r.x + r.w;
            bottom = r.y + r.h;
        } else {
            right = 800;
            bottom = 600;
        }
    }

    bool CreateWindow(const std::string& title) override {
        if (window_) return false;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (!renderer_ || DrawsInSoftware(renderer_)) {
                if (renderer_) {
                    KeepOpenGlDriverLoaded();
                    SDL_DestroyRenderer(renderer_);
                }
                renderer_ = nullptr;
                // The window's own surface, never one that SDL would draw through OpenGL.
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                if (SDL_GetWindowSurface(window_)) surface_ = std::make_unique<sdl::SurfacePresenter>(window_);
            }
        }
        if (!renderer_ && !surface_) {
            std::fprintf(stderr, "Furlonga: the window cannot be made (%s)\n", SDL_GetError());
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            return false;
        }
        SetClientSize(800, 600);
        // SDL starts its text input with the video; typing composes only while a text field
        // has the input.
        SDL_StopTextInput();
        return true;
    }

    void DestroyWindow() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        surface_.reset();
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        texW_ = texH_ = 0;
        ownFullScreen_ = false;
    }

    void Show(int command) override {
        if (!window_) return;
        switch (command) {
            case kShowHide: SDL_HideWindow(window_); break;
            case kShowMinimized: SDL_MinimizeWindow(window_); break;
            case kShowRestore: SDL_RestoreWindow(window_); break;
            default:
                if (SDL_Rect bounds; !Shown() &&
                                    (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP &&
                                    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0)
                    sdl::AskFullScreenBeforeMapping(window_, bounds);
                SDL_ShowWindow(window_);
                SDL_RaiseWindow(window_);
                break;
        }
        RedrawAll();
    }

    bool Shown() override { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN); }
    bool Minimized() override { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED); }
    void SetTitle(const std::string& title) override {
        if (window_) SDL_SetWindowTitle(window_, title.c_str());
    }
    void Raise() override {
        if (window_) SDL_RaiseWindow(window_);
    }

    // Without a window manager that does it, SDL's full screen only changes what SDL believes
    // the window's size is, and the picture is cut. There the window itself is made to cover
    // the display (which needs no manager), as a popup window covering the screen would.
    bool SetFullScreen(bool on) override {
        if (!window_) return false;
        if (on == FullScreen()) return true;
        if (on && !sdl::WindowManagerDoesFullScreen(window_)) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return false;
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
            ownFullScreen_ = true;
        } else if (!on && ownFullScreen_) {
            ownFullScreen_ = false;
            SDL_SetWindowSize(window_, texW_, texH_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
            SDL_SetWindowBordered(window_, SDL_TRUE);
        } else if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            return false;
        }
        RedrawAll();
        return true;
    }

    bool FullScreen() override {
        if (!window_) return false;
        return ownFullScreen_ ||
               (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    void SetClientSize(int width, int height) override {
        if (!window_ || width <= 0 || height <= 0) return;
        if (!FullScreen()) SDL_SetWindowSize(window_, width, height);
        if (width == texW_ && height == texH_) return;
        texW_ = width;
        texH_ = height;
        picture_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        overlaid_.clear();
        if (surface_) {
            surface_->SetPictureSize(width, height);
            return;
        }
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB555, SDL_TEXTUREACCESS_STREAMING, width, height);
        SDL_RenderSetLogicalSize(renderer_, width, height);
        ClearTexture();
    }

    void ClientSize(int& width, int& height) override {
        width = texW_;
        height = texH_;
    }

    void Position(int& x, int& y) override {
        if (window_) SDL_GetWindowPosition(window_, &x, &y);
    }

    void Move(int x, int y) override {
        if (window_ && !FullScreen()) SDL_SetWindowPosition(window_, x, y);
    }

    void Present(const PixelView& pic, int x, int y, int width, int height) override {
        if (!texture_ && !surface_) return;
        for (int row = 0; row < height; ++row) {
            const uint16_t* src = pic.top + (y + row) * pic.stride + x;
            std::memcpy(&picture_[static_cast<size_t>(y + row) * texW_ + x], src, static_cast<size_t>(width) * 2);
        }
        Upload(OverlayArea{x, y, width, height});
        pendingPresent_ = true;
        if (SDL_GetTicks() - lastRender_ >= kPresentSpacingMs) Render();
    }

    int MessageBox(const std::string& text, const std::string& caption, uint32_t style) override {
        // Also said where a player who started the game from a terminal reads it.
        std::string oneLine = text;
        for (char& c : oneLine)
            if (c == '\n' || c == '\r') c = ' ';
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), oneLine.c_str());
        const sdl::BoxLayout box = sdl::LayoutMessageBox(text, caption, style);
        return sdl::RunMessageBox(box, window_, [this](const SDL_Event& e) { Handle(e); });
    }

    bool ClipboardUtf8(std::string& text) override {
        text.clear();
        if (!SDL_HasClipboardText()) return false;
        char* t = SDL_GetClipboardText();
        if (t) text = t;
        SDL_free(t);
        return t != nullptr;
    }

    bool SetClipboardUtf8(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }

    void TextInput(bool on) override {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    void TextInputRect(int x, int y, int width, int height) override {
        // The picture is scaled and letter-boxed in full screen: the rectangle is the window's.
        int left = x, top = y, right = x + width, bottom = y + height;
        if (renderer_) {
            SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &left, &top);
            SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x + width), static_cast<float>(y + height), &right,
                                      &bottom);
        } else if (surface_) {
            surface_->PictureToWindow(left, top);
            surface_->PictureToWindow(right, bottom);
        }
        SDL_Rect r{left, top, std::max(1, right - left), std::max(1, bottom - top)};
        SDL_SetTextInputRect(&r);
    }

    // The program's entry catches the exit, maps it to the process status and shuts SDL
    // down on its way out.
    [[noreturn]] void Exit(int code) override {
        DestroyWindow();
        throw ProcessExit{code};
    }

    bool ReadBackOutput(std::vector<uint32_t>& argb, int& width, int& height) {
        if (surface_) {
            RefreshOverlay();
            return surface_->ReadWindow(argb, width, height);
        }
        if (!renderer_ || !texture_) return false;
        Draw();
        if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
        argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        // The logical size maps the viewport to the picture; the whole output is read without it.
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        SDL_RenderSetViewport(renderer_, nullptr);
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
        SDL_RenderSetLogicalSize(renderer_, texW_, texH_);
        ShowDrawn();
        return ok;
    }

    bool ReadBack(std::vector<uint32_t>& argb, int& width, int& height) {
        if (surface_) {
            RefreshOverlay();
            surface_->ReadPicture(argb, width, height);
            int outW = 0, outH = 0;
            SDL_GetWindowSize(window_, &outW, &outH);
            return outW == width && outH == height;  // scaled: nothing to compare pixel for pixel
        }
        if (!renderer_ || !texture_) return false;
        Draw();
        width = texW_;
        height = texH_;
        argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        // Read in logical coordinates: the viewport is the picture itself.
        SDL_Rect r{0, 0, width, height};
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        if (outW != width || outH != height) return false;  // scaled: nothing to compare pixel for pixel
        bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
        ShowDrawn();
        return ok;
    }

private:
    static constexpr uint32_t kPresentSpacingMs = 8;
    static constexpr int kIdlePumpsBeforeRest = 64;

    // Sleeps up to `ms` for the next event, no longer than a coalesced present or the
    // cursor's next picture may wait; what came is handled.
    void WaitForEvent(int32_t ms) {
        const uint32_t now = SDL_GetTicks();
        if (pendingPresent_) ms = std::min<int32_t>(ms, static_cast<int32_t>(lastRender_ + kPresentSpacingMs - now));
        uint32_t due = 0;
        if (NextCursorStep(due)) ms = std::min<int32_t>(ms, static_cast<int32_t>(due - now));
        if (NextTextOverlayChange(now, due)) ms = std::min<int32_t>(ms, static_cast<int32_t>(due - now));
        if (ms <= 0) return;
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, ms)) return;
        Handle(e);
        while (SDL_PollEvent(&e)) Handle(e);
        lastPoll_ = SDL_GetTicks();
    }

    void ClearTexture() {
        if (surface_) {
            surface_->SetPictureSize(texW_, texH_);
            return;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            std::memset(pixels, 0, static_cast<size_t>(pitch) * static_cast<size_t>(texH_));
            SDL_UnlockTexture(texture_);
        }
    }

    // Copies a rectangle of the picture into the texture, with the caret and the pre-edit
    // drawn over it inside the areas where the texture shows them.
    void Upload(const OverlayArea& area) {
        if ((!texture_ && !surface_) || area.width <= 0 || area.height <= 0) return;
        const uint32_t now = SDL_GetTicks();
        scratch_.resize(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
        for (int row = 0; row < area.height; ++row)
            std::memcpy(&scratch_[static_cast<size_t>(row) * area.width],
                        &picture_[static_cast<size_t>(area.y + row) * texW_ + area.x], static_cast<size_t>(area.width) * 2);
        for (const OverlayArea& shown : overlaid_) {
            OverlayArea cut;
            if (!IntersectAreas(area, shown, cut)) continue;
            uint16_t* at = &scratch_[static_cast<size_t>(cut.y - area.y) * area.width + (cut.x - area.x)];
            DrawTextOverlay(at, area.width, cut, texW_, texH_, now);
        }
        if (surface_) {
            surface_->Update(scratch_.data(), area.width, area.x, area.y, area.width, area.height);
            return;
        }
        SDL_Rect r{area.x, area.y, area.width, area.height};
        SDL_UpdateTexture(texture_, &r, scratch_.data(), area.width * 2);
    }

    // Puts the overlay of now into the texture: where it was is the picture again.
    void RefreshOverlay() {
        const uint32_t now = SDL_GetTicks();
        const uint64_t stamp = TextOverlayStamp(now);
        if (stamp == overlayStamp_) return;
        std::vector<OverlayArea> old = std::move(overlaid_);
        overlaid_ = TextOverlayAreas(now, texW_, texH_);
        overlayStamp_ = stamp;
        for (const OverlayArea& area : old) Upload(area);
        for (const OverlayArea& area : overlaid_) Upload(area);
    }

    void Draw() {
        RefreshOverlay();
        if (surface_) return;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }

    // Puts what was drawn on the screen.
    void ShowDrawn() {
        if (surface_)
            surface_->Present();
        else
            SDL_RenderPresent(renderer_);
        lastRender_ = SDL_GetTicks();
        pendingPresent_ = false;
    }

    void Render() {
        if (!renderer_ && !surface_) return;
        Draw();
        ShowDrawn();
    }

    void Feed(const RawInput& in) { State().input.Feed(in, SDL_GetTicks()); }

    // The whole window again at the next present.
    void RedrawAll() {
        if (surface_) surface_->Invalidate();
        pendingPresent_ = true;
    }

    // A point of the window in the picture's coordinates: the renderer's logical size maps the
    // events itself, the window's surface is mapped here.
    struct Point {
        int x, y;
    };
    Point ToPicture(int x, int y) const {
        if (surface_) surface_->WindowToPicture(x, y);
        return Point{x, y};
    }

    // Whether an event belongs to another window (a message box that is gone).
    bool OtherWindow(const SDL_Event& e) const {
        uint32_t id = 0;
        switch (e.type) {
            case SDL_WINDOWEVENT: id = e.window.windowID; break;
            case SDL_KEYDOWN: case SDL_KEYUP: id = e.key.windowID; break;
            case SDL_TEXTINPUT: id = e.text.windowID; break;
            case SDL_TEXTEDITING: id = e.edit.windowID; break;
            case SDL_TEXTEDITING_EXT: id = e.editExt.windowID; break;
            case SDL_MOUSEMOTION: id = e.motion.windowID; break;
            case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: id = e.button.windowID; break;
            case SDL_MOUSEWHEEL: id = e.wheel.windowID; break;
            default: return false;
        }
        return id != 0 && (!window_ || id != SDL_GetWindowID(window_));
    }

    void Handle(const SDL_Event& e) {
        using Kind = RawInput::Kind;
        if (OtherWindow(e)) {
            if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);
            return;
        }
        switch (e.type) {
            case SDL_QUIT:  // the signal thread's request to end
                Feed({.kind = Kind::EndRequest});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Feed({.kind = Kind::CloseRequest}); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Feed({.kind = Kind::FocusGained}); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Feed({.kind = Kind::FocusLost}); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        Feed({.kind = Kind::Minimized});
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimized_) {
                            minimized_ = false;
                            Feed({.kind = Kind::Restored});
                        }
                        RedrawAll();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        RedrawAll();
                        break;
                    case SDL_WINDOWEVENT_LEAVE: Feed({.kind = Kind::MouseLeave}); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (int key = KeyFromSdl(e.key.keysym))
                    Feed({.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                          .key = key,
                          .repeat = e.key.repeat != 0});
                break;
            case SDL_TEXTINPUT:
                Feed({.kind = Kind::Text, .text = e.text.text});
                break;
            case SDL_TEXTEDITING:
                Feed({.kind = Kind::PreEdit, .text = e.edit.text, .cursor = e.edit.start});
                break;
            case SDL_TEXTEDITING_EXT:
                // A pre-edit too long for the plain event; its text is ours to free.
                Feed({.kind = Kind::PreEdit, .text = e.editExt.text ? e.editExt.text : "", .cursor = e.editExt.start});
                SDL_free(e.editExt.text);
                break;
            case SDL_MOUSEMOTION: {
                const Point at = ToPicture(e.motion.x, e.motion.y);
                Feed({.kind = Kind::MouseMove, .x = at.x, .y = at.y});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
                const Point at = ToPicture(e.button.x, e.button.y);
                if (button)
                    Feed({.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp,
                          .button = button,
                          .x = at.x,
                          .y = at.y,
                          .clicks = e.button.clicks});
                break;
            }
            case SDL_MOUSEWHEEL: {
                int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (y) Feed({.kind = Kind::Wheel, .delta = y * 120});
                break;
            }
            default:
                break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<sdl::SurfacePresenter> surface_;  // in place of the renderer, or null
    int texW_ = 0;
    int texH_ = 0;
    bool pendingPresent_ = false;
    bool minimized_ = false;
    uint32_t lastRender_ = 0;
    uint32_t lastPoll_ = 0xFFFFFFFFu;
    int idleRun_ = 0;
    bool ownFullScreen_ = false;  // covering the display without the window manager
    std::vector<uint16_t> picture_;       // what was presented, top-down
    std::vector<uint16_t> scratch_;
    std::vector<OverlayArea> overlaid_;  // where the texture shows the caret or the pre-edit
    uint64_t overlayStamp_ = 0;
    int windowedX_ = 0;
    int windowedY_ = 0;
};

}  // namespace

bool UseSdlBackend(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // Signals are the program's own (EndOnTerminationSignals); the main window's close
        // button is a close request even while a message box is open.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        sdl::EndProcessOnRefusedRequest();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing: the game would run
        // unseen, holding its lock.
        std::string driver;
        if (InvisibleDriverNotAskedFor(driver)) {
            SDL_Quit();
            if (error) *error = "no X11 or Wayland display; SDL offers only its \"" + driver + "\" driver";
            return false;
        }
        sdl::EndProcessOnDisplayLoss();
        std::lock_guard<std::mutex> lock(g_signalMutex);
        g_sdlUp = true;
    }
    auto backend = std::make_unique<SdlBackend>();
    g_sdl = backend.get();
    InstallBackend(std::move(backend));
    return true;
}

void EndOnTerminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Blocked here, before any thread is started, so that every thread inherits it and only
    // the waiting thread ever takes them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) return;
        {
            // Posted as the program's request to end at once (the close button may ask first).
            std::lock_guard<std::mutex> lock(g_signalMutex);
            if (g_sdlUp) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
        // A program that does not get to its close in time (stuck, or not pumping), or a
        // second signal, ends here.
        const timespec grace{kTerminationGraceSeconds, 0};
        sigtimedwait(&signals, nullptr, &grace);
        _exit(ForcedEndStatus());
    }).detach();
}

namespace sdl {
bool ReadBackPixels(std::vector<uint32_t>& argb, int& width, int& height) {
    return g_sdl && g_sdl->ReadBack(argb, width, height);
}

bool ReadBackOutput(std::vector<uint32_t>& argb, int& width, int& height) {
    return g_sdl && g_sdl->ReadBackOutput(argb, width, height);
}

bool ServerWindowSize(int& width, int& height) {
    return g_sdl && g_sdl->window() && ServerWindowSize(g_sdl->window(), width, height);
}

std::string WindowTitle() {
    if (!g_sdl || !g_sdl->window()) return {};
    return SDL_GetWindowTitle(g_sdl->window());
}

void Shutdown() {
    ReleaseCursors();
    if (g_sdl) {
        g_sdl->DestroyWindow();
        InstallBackend(nullptr);
    }
    {
        std::lock_guard<std::mutex> lock(g_signalMutex);
        g_sdlUp = false;
    }
    SDL_Quit();
}
}  // namespace sdl

}  // namespace plat

#if defined(__SANITIZE_ADDRESS__)
#define FURLONGA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FURLONGA_LEAK_CHECKED 1
#endif
#endif
#if defined(FURLONGA_LEAK_CHECKED)
// SDL's first call into the system's D-Bus library leaves a small buffer that library keeps for
// the life of the process; no frame of ours is on its stack. The sanitized builds judge every
// other leak, so only that library's are set aside, here, where every program that opens the real
// window links them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
// A clean exit prints nothing, not even the list of what was set aside.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
