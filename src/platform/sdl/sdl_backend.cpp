// The real backend: an SDL2 window whose 800x600 picture is a streaming X1R5G5B5 texture,
// scaled and letter-boxed in desktop full screen; SDL's input becomes the messages the
// framework expects. Only the user-interface thread pumps SDL.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/cursor.h"

namespace plat {

namespace {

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

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override {
        DestroyWindow();
        g_sdl = nullptr;
    }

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
        // Spinning with nothing to do: give the processor back now and then. Loops that pump
        // between pieces of real work (file reads) lose little to it.
        if (++idleRun_ >= kIdlePumpsBeforeRest) {
            idleRun_ = 0;
            SDL_Delay(1);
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
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            return false;
        }
        SetClientSize(800, 600);
        return true;
    }

    void DestroyWindow() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        texW_ = texH_ = 0;
    }

    void Show(int command) override {
        if (!window_) return;
        switch (command) {
            case kShowHide: SDL_HideWindow(window_); break;
            case kShowMinimized: SDL_MinimizeWindow(window_); break;
            case kShowRestore: SDL_RestoreWindow(window_); break;
            default:
                SDL_ShowWindow(window_);
                SDL_RaiseWindow(window_);
                break;
        }
        pendingPresent_ = true;
    }

    bool Shown() override { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN); }
    bool Minimized() override { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED); }
    void SetTitle(const std::string& title) override {
        if (window_) SDL_SetWindowTitle(window_, title.c_str());
    }
    void Raise() override {
        if (window_) SDL_RaiseWindow(window_);
    }

    bool SetFullScreen(bool on) override {
        if (!window_) return false;
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
        pendingPresent_ = true;
        return true;
    }

    bool FullScreen() override {
        return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    void SetClientSize(int width, int height) override {
        if (!window_ || width <= 0 || height <= 0) return;
        if (!FullScreen()) SDL_SetWindowSize(window_, width, height);
        if (width == texW_ && height == texH_) return;
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB555, SDL_TEXTUREACCESS_STREAMING, width, height);
        texW_ = width;
        texH_ = height;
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
        if (!texture_) return;
        SDL_Rect r{x, y, width, height};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, &r, &pixels, &pitch) != 0) return;
        for (int row = 0; row < height; ++row) {
            const uint16_t* src = pic.top + (y + row) * pic.stride + x;
            std::memcpy(static_cast<char*>(pixels) + row * pitch, src, static_cast<size_t>(width) * 2);
        }
        SDL_UnlockTexture(texture_);
        pendingPresent_ = true;
        if (SDL_GetTicks() - lastRender_ >= kPresentSpacingMs) Render();
    }

    int MessageBox(const std::string& text, const std::string& caption, uint32_t style) override {
        SDL_MessageBoxButtonData buttons[2];
        int count = 0;
        if ((style & 0xF) == kBoxYesNo) {
            buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerYes, "はい"};
            buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerNo, "いいえ"};
        } else if ((style & 0xF) == kBoxOkCancel) {
            buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerOk, "OK"};
            buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerCancel, "キャンセル"};
        } else {
            buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                kAnswerOk, "OK"};
        }
        SDL_MessageBoxData data{};
        data.flags = (style & 0xF0) == kBoxIconWarning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
        data.window = (window_ && Shown()) ? window_ : nullptr;
        data.title = caption.c_str();
        data.message = text.c_str();
        data.numbuttons = count;
        data.buttons = buttons;
        int answer = 0;
        if (SDL_ShowMessageBox(&data, &answer) != 0 || answer <= 0) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            answer = buttons[count - 1].buttonid == kAnswerOk ? kAnswerOk : buttons[count - 1].buttonid;
        }
        return answer;
    }

    std::string ClipboardUtf8() override {
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }

    bool SetClipboardUtf8(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }

    void TextInput(bool on) override {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    void TextInputRect(int x, int y, int width, int height) override {
        SDL_Rect r{x, y, width, height};
        SDL_SetTextInputRect(&r);
    }

    [[noreturn]] void Exit(int code) override {
        DestroyWindow();
        SDL_Quit();
        std::exit(code);
    }

    bool ReadBack(std::vector<uint32_t>& argb, int& width, int& height) {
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

    void ClearTexture() {
        void* pixels = nullptr;
        int pitch = 0;
        if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            std::memset(pixels, 0, static_cast<size_t>(pitch) * static_cast<size_t>(texH_));
            SDL_UnlockTexture(texture_);
        }
    }

    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }

    // Puts what was drawn on the screen.
    void ShowDrawn() {
        SDL_RenderPresent(renderer_);
        lastRender_ = SDL_GetTicks();
        pendingPresent_ = false;
    }

    void Render() {
        if (!renderer_) return;
        Draw();
        ShowDrawn();
    }

    void Feed(const RawInput& in) { State().input.Feed(in, SDL_GetTicks()); }

    void Handle(const SDL_Event& e) {
        using Kind = RawInput::Kind;
        switch (e.type) {
            case SDL_QUIT:
                Feed({.kind = Kind::CloseRequest});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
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
                        pendingPresent_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        pendingPresent_ = true;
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
            case SDL_MOUSEMOTION:
                Feed({.kind = Kind::MouseMove, .x = e.motion.x, .y = e.motion.y});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
                if (button)
                    Feed({.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp,
                          .button = button,
                          .x = e.button.x,
                          .y = e.button.y});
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
    int texW_ = 0;
    int texH_ = 0;
    bool pendingPresent_ = false;
    bool minimized_ = false;
    uint32_t lastRender_ = 0;
    uint32_t lastPoll_ = 0xFFFFFFFFu;
    int idleRun_ = 0;
};

}  // namespace

bool UseSdlBackend(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
    }
    auto backend = std::make_unique<SdlBackend>();
    g_sdl = backend.get();
    InstallBackend(std::move(backend));
    return true;
}

namespace sdl {
bool ReadBackPixels(std::vector<uint32_t>& argb, int& width, int& height) {
    return g_sdl && g_sdl->ReadBack(argb, width, height);
}

std::string WindowTitle() {
    if (!g_sdl || !g_sdl->window()) return {};
    return SDL_GetWindowTitle(g_sdl->window());
}

void Shutdown() {
    ReleaseCursors();
    if (g_sdl) InstallBackend(nullptr);
    SDL_Quit();
}
}  // namespace sdl

}  // namespace plat
