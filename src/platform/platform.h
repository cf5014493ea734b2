// The program's window onto the machine: one main window with a message queue, the tick
// count, keyboard and mouse state, presenting 16-bit pictures, message boxes, a
// single-instance lock, the clipboard, text input, character-set conversion and the process
// exit. The framework is written against a message model (one message at a time, busy waits
// on the tick count); this layer keeps that model on SDL2, or on a headless backend with a
// virtual clock for the tests (see headless/headless.h).
//
// Texts that cross this interface from the game are Shift-JIS bytes; the layer converts them
// at its edge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace plat {

struct OsWindow;
using WindowHandle = OsWindow*;

// Message numbers. The framework dispatches on these values.
namespace msg {
inline constexpr uint32_t Create = 0x0001;
inline constexpr uint32_t Destroy = 0x0002;
inline constexpr uint32_t Size = 0x0005;
inline constexpr uint32_t SetFocus = 0x0007;
inline constexpr uint32_t KillFocus = 0x0008;
inline constexpr uint32_t Paint = 0x000F;
inline constexpr uint32_t Close = 0x0010;
inline constexpr uint32_t EraseBackground = 0x0014;
inline constexpr uint32_t SettingChange = 0x001A;
inline constexpr uint32_t ActivateApp = 0x001C;
inline constexpr uint32_t WindowPosChanged = 0x0047;
inline constexpr uint32_t DisplayChange = 0x007E;
inline constexpr uint32_t KeyDown = 0x0100;
inline constexpr uint32_t KeyUp = 0x0101;
inline constexpr uint32_t Char = 0x0102;
inline constexpr uint32_t SysKeyDown = 0x0104;
inline constexpr uint32_t SysKeyUp = 0x0105;
inline constexpr uint32_t ImeStartComposition = 0x010D;
inline constexpr uint32_t ImeEndComposition = 0x010E;
inline constexpr uint32_t ImeComposition = 0x010F;
inline constexpr uint32_t Command = 0x0111;
inline constexpr uint32_t MouseMove = 0x0200;
inline constexpr uint32_t LButtonDown = 0x0201;
inline constexpr uint32_t LButtonUp = 0x0202;
inline constexpr uint32_t RButtonDown = 0x0204;
inline constexpr uint32_t RButtonUp = 0x0205;
inline constexpr uint32_t MouseWheel = 0x020A;
inline constexpr uint32_t QueryNewPalette = 0x030F;
inline constexpr uint32_t PaletteChanged = 0x0311;
inline constexpr uint32_t MovieNotify = 0x03B9;
inline constexpr uint32_t User = 0x0400;
}  // namespace msg

// Virtual-key codes (the low byte of a key code word).
namespace vk {
inline constexpr int LButton = 0x01;
inline constexpr int RButton = 0x02;
inline constexpr int MButton = 0x04;
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Menu = 0x12;  // Alt
inline constexpr int Pause = 0x13;
inline constexpr int Capital = 0x14;
inline constexpr int Kana = 0x15;
inline constexpr int Kanji = 0x19;
inline constexpr int Escape = 0x1B;
inline constexpr int Convert = 0x1C;
inline constexpr int NonConvert = 0x1D;
inline constexpr int Space = 0x20;
inline constexpr int Prior = 0x21;  // Page Up
inline constexpr int Next = 0x22;   // Page Down
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
inline constexpr int Numpad0 = 0x60;
inline constexpr int Multiply = 0x6A;
inline constexpr int Add = 0x6B;
inline constexpr int Subtract = 0x6D;
inline constexpr int Decimal = 0x6E;
inline constexpr int Divide = 0x6F;
inline constexpr int F1 = 0x70;  // F1..F12 are 0x70..0x7B
inline constexpr int F4 = 0x73;
inline constexpr int F10 = 0x79;
// The modifiers by side; messages and key-state queries fold them into Shift, Control, Menu.
inline constexpr int LShift = 0xA0;
inline constexpr int RShift = 0xA1;
inline constexpr int LControl = 0xA2;
inline constexpr int RControl = 0xA3;
inline constexpr int LMenu = 0xA4;
inline constexpr int RMenu = 0xA5;
inline constexpr int OemSemicolon = 0xBA;
inline constexpr int OemPlus = 0xBB;
inline constexpr int OemComma = 0xBC;
inline constexpr int OemMinus = 0xBD;
inline constexpr int OemPeriod = 0xBE;
inline constexpr int OemSlash = 0xBF;
inline constexpr int OemBackquote = 0xC0;
inline constexpr int OemOpenBracket = 0xDB;
inline constexpr int OemBackslash = 0xDC;
inline constexpr int OemCloseBracket = 0xDD;
inline constexpr int OemQuote = 0xDE;
}  // namespace vk

// Size message kinds (wParam of msg::Size).
inline constexpr int kSizeRestored = 0;
inline constexpr int kSizeMinimized = 1;

// Show commands.
inline constexpr int kShowHide = 0;
inline constexpr int kShowNormal = 5;
inline constexpr int kShowMinimized = 6;
inline constexpr int kShowRestore = 9;

// Mouse message key flags (wParam of the mouse messages).
inline constexpr uint64_t kMouseFlagLeft = 0x0001;
inline constexpr uint64_t kMouseFlagRight = 0x0002;
inline constexpr uint64_t kMouseFlagShift = 0x0004;
inline constexpr uint64_t kMouseFlagControl = 0x0008;
// A button-down message's wParam also counts the press in its run of quick presses of that button
// at one spot, as SDL counts a double click, by fixed figures: a press less than kDoubleClickMs
// after the one before and within kDoubleClickRadius pixels of it counts one more. 1 a press of
// its own, 2 the second press of a double click, and so on (at most 255).
inline constexpr uint32_t kDoubleClickMs = 500;
inline constexpr int kDoubleClickRadius = 32;
inline constexpr int kMouseClicksShift = 16;
inline uint64_t MouseClicksBits(int clicks) {
    return static_cast<uint64_t>(clicks < 1 ? 1 : clicks > 255 ? 255 : clicks) << kMouseClicksShift;
}
inline int MouseClicks(uint64_t wParam) {
    const int clicks = static_cast<int>((wParam >> kMouseClicksShift) & 0xFF);
    return clicks ? clicks : 1;
}

// Key message flags (lParam of the key messages): Alt was down, the key was down before
// (an auto-repeat), the key is going up.
inline constexpr int64_t kKeyFlagAltDown = 1ll << 29;
inline constexpr int64_t kKeyFlagWasDown = 1ll << 30;
inline constexpr int64_t kKeyFlagRelease = 1ll << 31;

// Message box styles and answers.
inline constexpr uint32_t kBoxOk = 0x0000;
inline constexpr uint32_t kBoxOkCancel = 0x0001;
inline constexpr uint32_t kBoxYesNo = 0x0004;
inline constexpr uint32_t kBoxIconWarning = 0x0030;
inline constexpr uint32_t kBoxTaskModal = 0x2000;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The paste command of the one accelerator (Ctrl+V).
inline constexpr uint32_t kCommandPaste = 40002;
// msg::Close's wParam for a termination signal: the program ends without asking anything. The
// window's close button and Alt+F4 send 0.
inline constexpr uint64_t kCloseEndsAtOnce = 1;

struct Message {
    WindowHandle window = nullptr;
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    uint32_t time = 0;
};

// lParam of the mouse messages: x in the low 16 bits, y in the next 16, both signed.
inline int64_t PackPoint(int x, int y) {
    return static_cast<int64_t>(static_cast<uint32_t>((static_cast<uint32_t>(y) & 0xFFFFu) << 16 |
                                                      (static_cast<uint32_t>(x) & 0xFFFFu)));
}
inline int PointX(int64_t lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
inline int PointY(int64_t lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }

using WindowProc = int64_t (*)(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);

// ---- Backends ----------------------------------------------------------------------------
// The game uses SDL; the tests install the headless backend (headless/headless.h).
// Returns false, with the reason in `error`, when no display can be had: SDL's video drivers
// that show nothing are refused unless SDL_VIDEODRIVER asks for them. A display that is lost
// later ends the process at once with status 1 and a line on standard error.
bool UseSdlBackend(std::string* error = nullptr);
bool IsHeadless();
// The game's process: SIGTERM and SIGINT ask the program to end at once (msg::Close with
// kCloseEndsAtOnce: no question first, as the window's close button may ask); a program that has not ended three seconds later, or a second signal, ends the
// process with the forced-end status (0 unless set). Called first thing, before any thread exists.
void EndOnTerminationSignals();
// The status a process ended by the signals' grace period ends with: a program that has shown
// its fatal error is slow to end on a busy machine, and must not be cut short as a success.
void SetForcedEndStatus(int status);
int ForcedEndStatus();

// ---- Display ----------------------------------------------------------------------------
struct DisplayInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
// False when there is no display to ask.
bool GetDisplayInfo(DisplayInfo& out);
// Right and bottom edges of the usable desktop area.
void GetWorkArea(int& right, int& bottom);

// ---- The main window -------------------------------------------------------------------
// Created hidden; the procedure receives msg::Create before this returns.
WindowHandle CreateMainWindow(std::string_view titleSjis, WindowProc proc);
// Sends msg::Destroy to the procedure, then the window is gone.
void DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
void ShowWindow(WindowHandle window, int showCommand);
bool IsWindowShown(WindowHandle window);
bool IsMinimized(WindowHandle window);
void SetWindowTitle(WindowHandle window, std::string_view titleSjis);
void RaiseWindow(WindowHandle window);
// Full screen is desktop full screen: the display mode never changes; the 800x600 picture is
// scaled and letter-boxed. False when the switch was refused.
bool SetFullScreen(WindowHandle window, bool on);
bool IsFullScreen(WindowHandle window);
void SetClientSize(WindowHandle window, int width, int height);
void GetClientSize(WindowHandle window, int& width, int& height);
void GetWindowPosition(WindowHandle window, int& x, int& y);
void MoveWindow(WindowHandle window, int x, int y);

// A view of 16-bit X1R5G5B5 pixels: `top` is the top-left pixel, `stride` the pixel step
// from one row to the row below it (negative for a bottom-up buffer).
struct PixelView {
    const uint16_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
};
// Copies a rectangle of the picture to the window at the same position. Presents are
// coalesced: the screen is refreshed at most once per few milliseconds, never waiting for
// the display's refresh.
void Present(WindowHandle window, const PixelView& picture, int x, int y, int width, int height);

// ---- Messages ----------------------------------------------------------------------------
// Takes one waiting message, first collecting what the machine has. False when none waits.
bool PeekMessage(Message& out);
// Takes the first waiting message of that number, passing over the others; false when none waits.
bool PeekMessageOf(Message& out, uint32_t message);
// The caller pumps until the tick count reaches `tick` and watches nothing else meanwhile: the
// next PeekMessage that finds no message may sleep until then or until input comes, instead
// of spinning. It holds for that one PeekMessage.
void WakeAt(uint32_t tick);
// A caller that pumps again and again while it works on its own data alone (a long sort between
// its merges, say) marks each pump after the first with what PumpMark returned after the one
// before: when no other peek came between and that one took no message, the program's windows,
// texts and input stand as the last pump left them, and the headless backend then need not show
// them again to a test's hook that said it had nothing to do until they change. It holds for the
// next PeekMessage only and changes nothing else of the pump.
uint64_t PumpMark();
void MarkDataOnlySince(uint64_t mark);
// Turns key-downs of Backspace, Tab, Enter, Esc and Ctrl+letters into character messages.
void TranslateMessage(const Message& message);
// Sends the message to its window's procedure. Alt+F4 then asks the window to close
// (msg::Close), as the system's default handling of that key does.
int64_t DispatchMessage(const Message& message);
int64_t SendMessage(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);
void PostMessage(WindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);
// Drops every waiting message.
void DiscardMessages();
// The program's one accelerator: Ctrl+V sends msg::Command with kCommandPaste (in the low
// word; 1 in the high word, as from an accelerator) and the key is consumed. True when the
// message was turned into the command.
bool TranslateAccelerator(WindowHandle window, const Message& message);
// Ids of named messages; the same name gives the same id.
uint32_t RegisterWindowMessage(std::string_view name);

// ---- Time and input state ----------------------------------------------------------------
uint32_t GetTickCount();
void Sleep(uint32_t milliseconds);
// Bit 15 set while the key (a virtual-key code; the three modifiers regardless of side) is down.
int16_t GetAsyncKeyState(int virtualKey);
// The cursor in client coordinates of the window; it may lie outside the client area.
void GetCursorClientPos(WindowHandle window, int& x, int& y);

// ---- Boxes, lock, clipboard --------------------------------------------------------------
// Shows a modal box; returns the answer (kAnswerOk and so on).
int ShowMessageBox(WindowHandle owner, std::string_view textSjis, std::string_view captionSjis,
                   uint32_t style);
// True when another copy of the program holds the lock of this name; otherwise the lock is
// taken and kept until the process ends. The lock file lives in XDG_RUNTIME_DIR, or /tmp.
bool IsOtherInstanceRunning(std::string_view name);
// Whether the last IsOtherInstanceRunning found another copy holding the lock.
bool OtherInstanceWasFound();
// False when the clipboard holds no text. Characters without a Shift-JIS form are dropped.
bool GetClipboardTextSjis(std::string& textSjis);
bool SetClipboardTextSjis(std::string_view textSjis);

// ---- Input method and caret --------------------------------------------------------------
// Typing composes text only while the input method is open (a text field has the input);
// what it commits arrives as msg::Char, one message per Shift-JIS byte, characters without a
// Shift-JIS form dropped. Its pre-edit is drawn by this layer over the presented picture at
// the composition point, in the composition font, underlined; the keys it takes while it
// composes (Enter that commits, Backspace, Delete, the arrows, Home, End, Escape) reach no
// window.
//
// The conversion modes act on committed text: in native (kana) mode lower-case letters go
// through a romaji converter whose pending letters are the pre-edit (Enter commits them,
// Escape drops them): where no system input method composes, the letters typed arrive
// here; the katakana mode turns hiragana into katakana; the full-shape mode turns ASCII
// characters and the space into their full-width forms. Opening keeps the modes.
inline constexpr uint32_t kImeNative = 0x0001;
inline constexpr uint32_t kImeKatakana = 0x0002;
inline constexpr uint32_t kImeFullShape = 0x0008;
// The main window has an input method; other handles have none.
bool HasInputMethod(WindowHandle window);
void SetInputMethodOpen(WindowHandle window, bool open);
bool IsInputMethodOpen(WindowHandle window);
void GetInputMethodModes(WindowHandle window, uint32_t& conversion, uint32_t& sentence);
void SetInputMethodModes(WindowHandle window, uint32_t conversion, uint32_t sentence);
// Where the pre-edit stands (client coordinates of its top-left); hidden, it is not drawn.
void SetCompositionPoint(WindowHandle window, int x, int y);
void HideCompositionWindow(WindowHandle window);
// The face (Shift-JIS name) and character height and width in pixels of the pre-edit.
void SetCompositionFont(WindowHandle window, std::string_view faceSjis, int height, int width);

// The one caret: a block that inverts the presented picture under it, blinking, shown 530 ms
// and hidden 530 ms from each time it is placed or shown. Created hidden; a new one replaces
// the old.
inline constexpr uint32_t kCaretBlinkMs = 530;
void CreateCaret(WindowHandle window, int width, int height);
void SetCaretPos(int x, int y);
void ShowCaret(WindowHandle window);
void HideCaret(WindowHandle window);
void DestroyCaret();

// ---- Character sets ----------------------------------------------------------------------
// Bytes that cannot be converted become '?'.
std::string Cp932ToUtf8(std::string_view sjis);
std::string Utf8ToCp932(std::string_view utf8);
// Characters without a Shift-JIS form, and bytes that are no UTF-8, are left out.
std::string Utf8ToCp932Dropping(std::string_view utf8);

// ---- The process -------------------------------------------------------------------------
// The folder the program's data files lie in (the executable's folder, or the one the
// headless backend was given).
const std::string& ProgramDirectory();
void SetProgramDirectory(std::string directory);

// The folders of the user's own. What the player makes (the save slots) lives in the data
// folder, $XDG_DATA_HOME/furlonga (else ~/.local/share/furlonga), and what the program keeps
// to start faster (the glyph cache) in the cache folder, $XDG_CACHE_HOME/furlonga (else
// ~/.cache/furlonga): the program's own folder holds only what the build made, which a rebuild
// replaces. A relative XDG value is ignored, as the environment's rules say.
enum class UserFolder { Data, Cache };
std::string UserFolderPath(UserFolder folder);
// The folder of the player's files: the data folder. The folders "SAVEDATA", "Owner", "Facecg",
// "VS" and "VTR" and the trial progress file FRLTRDAT.FRL resolve in it.
std::string PlayerFolder();
// The folder and its missing parents (private to the user); false, with the reason in *error
// when one is given, when it cannot be made or is no folder.
bool MakeFolders(const std::string& path, std::string* error);
// Whether files can be made in the folder.
bool FolderWritable(const std::string& path);
// Both folders below `base` instead (base/data and base/cache), for tests; empty: the
// environment's again.
void SetUserFolderBase(std::string base);

// The path of this machine for a file name as the game writes it (Shift-JIS, backslashes,
// relative to the program's folder). Each folder and the file are matched without regard to
// case when they do not exist as written; a file that does not exist yet keeps its name.
// The player's files (the folders and the file PlayerFolder names) resolve in the user's data
// folder and the glyph cache FRLDATAH.FRL (with the temporaries written beside it) in the
// user's cache folder, which is made, with its parents, when it is missing; a subfolder is
// made by whoever first needs it.
std::string ResolvePath(std::string_view nameSjis);

// Opens a file of this machine's path for reading, writing or both (open(2) flags, O_CLOEXEC
// added; O_CREAT makes it with mode 0644) without ever blocking on it: anything but a
// regular file (a folder, a FIFO, a device) is refused. The descriptor, or -1.
int OpenRegularFile(const std::string& path, int flags);
// The same for reading through stdio; null when refused.
std::FILE* OpenRegularFileForReading(const std::string& path);
// The bytes written to the path (this machine's) through a temporary file beside it, renamed over
// it once whole: false, and the old file as it was, when any step fails.
bool WriteFileReplacing(const std::string& path, const void* data, size_t size);

// Ends the program with the code: the window goes and ProcessExit is thrown, for the program's
// entry to catch (it maps the code to the process status) or a test to see how it ended.
[[noreturn]] void ExitProcess(int code);

struct ProcessExit {
    int code;
};

}  // namespace plat
