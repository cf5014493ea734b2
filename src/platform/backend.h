// Inside the platform layer: what a backend supplies, and the state both backends share
// (the message queue, the keyboard and mouse state, the main window's procedure).
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/input_method.h"
#include "platform/platform.h"

namespace plat {

// Input as a backend sees it, before it becomes messages. Made with designated initialisers:
// {.kind = RawInput::Kind::KeyUp, .key = vk::Escape}.
struct RawInput {
    enum class Kind {
        KeyDown,      // key: virtual-key code; repeat: held and auto-repeated
        KeyUp,        // key
        Text,         // text: UTF-8 text the input method commits
        PreEdit,      // text: the system input method's pre-edit (UTF-8, empty when it ends);
                      // cursor: its cursor in characters, -1 at the end
        MouseMove,    // x, y
        ButtonDown,   // button 1 left, 2 right; x, y; clicks: its count in a double click
        ButtonUp,     // button; x, y
        Wheel,        // delta in 120ths of a notch, positive away from the player
        MouseLeave,   // the pointer left the window
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Exposed,
        CloseRequest,  // the window's close button
        EndRequest,    // a termination signal: the program ends without asking anything
    };
    Kind kind = Kind::KeyDown;
    int key = 0;
    bool repeat = false;
    int button = 0;
    int x = 0;
    int y = 0;
    int delta = 0;
    int clicks = 1;
    std::string text = {};  // with an initialiser, so that a designated initialiser may leave it out
    int cursor = -1;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;

    // Moves what the machine has into the input translator. `idle` is true when the caller
    // found the queue empty and would otherwise spin; with a wake time set (WakeAt) it waits
    // for nothing but input and that time.
    virtual void Pump(bool idle) = 0;
    virtual uint32_t Ticks() = 0;
    virtual void Sleep(uint32_t ms) = 0;

    virtual bool Display(DisplayInfo& out) = 0;
    virtual void WorkArea(int& right, int& bottom) = 0;

    virtual bool CreateWindow(const std::string& titleUtf8) = 0;
    virtual void DestroyWindow() = 0;
    virtual void Show(int command) = 0;
    virtual bool Shown() = 0;
    virtual bool Minimized() = 0;
    virtual void SetTitle(const std::string& titleUtf8) = 0;
    virtual void Raise() = 0;
    virtual bool SetFullScreen(bool on) = 0;
    virtual bool FullScreen() = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void ClientSize(int& width, int& height) = 0;
    virtual void Position(int& x, int& y) = 0;
    virtual void Move(int x, int y) = 0;
    // The rectangle is not empty and lies inside both the picture and the client area.
    virtual void Present(const PixelView& picture, int x, int y, int width, int height) = 0;

    virtual int MessageBox(const std::string& textUtf8, const std::string& captionUtf8, uint32_t style) = 0;
    // False when the clipboard holds no text.
    virtual bool ClipboardUtf8(std::string& text) = 0;
    virtual bool SetClipboardUtf8(const std::string& text) = 0;
    // The system's text input follows the input method's open state; the rectangle (client
    // coordinates) is where its candidate windows go.
    virtual void TextInput(bool on) = 0;
    virtual void TextInputRect(int x, int y, int width, int height) = 0;

    [[noreturn]] virtual void Exit(int code) = 0;
};

// Turns raw input into messages and keeps the keyboard and mouse state the queries read.
class InputTranslator {
public:
    void Reset();
    void Feed(const RawInput& input, uint32_t time);
    int16_t KeyState(int virtualKey) const;
    bool pointerInside() const { return inside_; }
    int x() const { return x_; }
    int y() const { return y_; }

private:
    void Post(uint32_t message, uint64_t wParam, int64_t lParam, uint32_t time);
    void PostText(const std::string& sjis, uint32_t time);
    void SetKey(int virtualKey, bool down);
    uint64_t MouseFlags() const;

    bool down_[256] = {};
    bool inside_ = false;
    int x_ = -1;
    int y_ = -1;
};

struct PlatformState {
    std::unique_ptr<Backend> backend;
    std::deque<Message> queue;
    InputTranslator input;
    WindowProc proc = nullptr;
    bool windowAlive = false;
    InputMethod ime;
    Caret caret;
    // The tick the program waits for (WakeAt), for the next PeekMessage only.
    bool wakeSet = false;
    uint32_t wakeAt = 0;
    // PeekMessage and PeekMessageOf calls so far, and whether the last one took a message.
    uint64_t peeks = 0;
    bool lastPeekTook = false;
    // Since the last peek the program changed nothing but a caller's own data (PumpAfterDataWork),
    // for the next PeekMessage only.
    bool dataOnly = false;
};

PlatformState& State();
Backend& CurrentBackend();
void InstallBackend(std::unique_ptr<Backend> backend);
// The one main window's handle value.
WindowHandle MainWindow();
// Puts the audio output, the music player and every sound device back as a new process finds
// them (a new headless machine); the test's choice of an audio device stays.
void ResetAudio();

}  // namespace plat
