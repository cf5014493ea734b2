// The headless backend: the whole program runs without a display on a virtual clock.
//
// Time moves only when the program waits (plat::Sleep) or pumps with nothing to do: each
// such pump moves the clock by a fixed quantum, landing exactly on the next scripted event
// when one falls inside it. Scripted input is delivered at its virtual time, so a scripted
// run is exactly reproducible. A watchdog in virtual time turns a wait that nothing will
// ever end into a test failure.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {
struct RawInput;  // platform/backend.h
}

namespace plat::headless {

struct Config {
    bool hasDisplay = true;
    int displayWidth = 1024;
    int displayHeight = 768;
    int displayBits = 32;
    int workRight = 1024;
    int workBottom = 740;
    uint32_t startTime = 1000;
    uint32_t quantumMs = 1;
    // Virtual time without any input after which a wait is taken as endless.
    uint32_t watchdogMs = 10 * 60 * 1000;
    // Where the program's data files lie; empty keeps the current one.
    std::string programDirectory;
    // Where the single-instance lock lives; empty gives a private folder per process.
    std::string lockDirectory;
    // Where the user's data and cache folders lie (its `data` and `cache`); empty gives a fresh
    // folder of this installation, inside the process's private folder.
    std::string userDirectory;
};

// Installs a fresh headless backend: no window, empty queue, clock at startTime.
void Install(const Config& config = Config{});

class WatchdogExpired : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input scheduled on the virtual clock. Times are relative to the moment the script is
// played; each step comes `Wait` milliseconds after the one before.
class Script {
public:
    Script& Wait(uint32_t ms);
    Script& KeyDown(int virtualKey, bool repeat = false);
    Script& KeyUp(int virtualKey);
    // Down, then up 30 ms later.
    Script& Key(int virtualKey);
    // A key held for `ms`: repeated key-downs after 500 ms, then every 33 ms, then the up.
    Script& HoldKey(int virtualKey, uint32_t ms);
    // Modifier down, key down and up, modifier up, 30 ms apart.
    Script& Chord(int modifier, int virtualKey);
    // Text the input method commits (what the system's input method gives, or the letters
    // typed where none composes); it reaches the program as the open input method shapes it.
    Script& Type(std::string utf8);
    // The system input method's pre-edit while it composes (cursor in characters, -1 at the
    // end); an empty text ends the composition. A scripted input method commits with
    // PreEdit("") and Type(the converted text); keys that edit a composition reach no window
    // while one is in progress.
    Script& PreEdit(std::string utf8, int cursor = -1);
    Script& MoveTo(int x, int y);
    Script& Press(int x, int y, int button = 1);
    Script& Release(int x, int y, int button = 1);
    // Move, press, and release 30 ms later.
    Script& Click(int x, int y, int button = 1);
    Script& Wheel(int delta);
    Script& Leave();
    Script& Focus(bool gained);
    Script& Minimize();
    Script& Restore();
    Script& Expose();
    Script& CloseRequest();  // the window's close button
    Script& EndRequest();    // a termination signal

    struct Step;
    const std::vector<Step>& steps() const { return steps_; }
    ~Script();
    Script();
    Script(const Script&);
    Script& operator=(const Script&);

private:
    Script& Add(const RawInput& input);
    uint32_t at_ = 0;
    std::vector<Step> steps_;
};

// Schedules the script from now on.
void Play(const Script& script);
// Delivers the script's input at once, ignoring its times.
void Inject(const Script& script);
bool ScriptDone();

// Called at every pump; a test looks at the program there and answers with input.
void SetPumpHook(std::function<void()> hook);
// Said by the hook while it runs: it has nothing to do, nor would have at any later time, until the
// program's windows, texts or input change. A pump after a caller's data work alone
// (plat::MarkDataOnlySince) then passes it by; the clock and the input move as ever.
void HookQuiet();
// Names what the program is waiting in when the watchdog fires (the open modal loops).
void SetWatchdogDescriber(std::function<std::string()> describer);
// The watchdog counts from now, as after input: a run that goes on without input by design (the
// headless years) says so once a week, so that only a week that waits too long trips it.
void KeepWatchdogAlive();

uint32_t Now();
void Advance(uint32_t ms);

struct BoxRecord {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    uint32_t style = 0;
    int answer = 0;
};
const std::vector<BoxRecord>& Boxes();
// The answer of the next box; without one, a box is answered with OK (or Yes).
void QueueBoxAnswer(int answer);

struct WindowRecord {
    bool exists = false;
    bool shown = false;
    bool minimized = false;
    bool fullScreen = false;
    std::string title;  // UTF-8
    int clientWidth = 0;
    int clientHeight = 0;
    int x = 0;
    int y = 0;
};
WindowRecord Window();

// Called before the shown picture is read (FrontBuffer, FrameHash, PresentCount, LastPresent and
// the PNGs): a program that composites its frames only when they are looked at makes them there.
void SetFrontBufferReadHook(std::function<void()> hook);

// The picture the window shows (top-down, client size): the last presented picture with the
// caret and the pre-edit drawn over it as they stand at the virtual time.
PixelView FrontBuffer();
uint64_t FrameHash();
int PresentCount();
// The rectangle of the last present, cut to the window: {x, y, width, height}.
struct PresentRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PresentRect LastPresent();
bool WriteFrontBufferPng(const std::string& path);

std::string Clipboard();  // UTF-8
void SetClipboard(std::string utf8);
// The clipboard holds no text.
void ClearClipboard();

struct CaretRecord {
    bool exists = false;
    bool shown = false;
    bool visible = false;  // shown, and in the visible half of its blink now
    int x = 0, y = 0, width = 0, height = 0;
};
CaretRecord CaretState();

struct InputMethodRecord {
    bool open = false;
    uint32_t conversion = 0;
    uint32_t sentence = 0;
    std::string preEdit;  // UTF-8, as it is shown
    bool compositionPointSet = false;
    int compositionX = 0, compositionY = 0;
};
InputMethodRecord ImeState();

// Takes the single-instance lock of that name as another program would, so that the
// program's own start finds it held.
void HoldInstanceLockElsewhere(const std::string& name);

}  // namespace plat::headless
