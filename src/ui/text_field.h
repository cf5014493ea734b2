// The program's one single-line Shift-JIS text field, with the caret and the input method,
// and the window that owns its input while it is open. The owner opens the field on a buffer
// of its own, draws the text itself (DrawText) and checks it with its own validator
// (Validate); the main window procedure forwards key, character, focus and paste messages
// to the field while the input is active (g_TextFieldFocus).
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/field_text.h"
#include "ui/panel.h"

class TextFieldWindow;

// The font the input method composes in, as a font description: a negative height is the
// character height.
struct CompositionFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = {};
};
inline constexpr uint8_t kShiftJisCharSet = 128;
// Height -16, width 8, the Shift-JIS character set, the Gothic face, all else 0.
void InitCompositionFont(CompositionFont& font);

class TextField {
public:
    static constexpr uint32_t kPasteBufferSize = 65552;

    int32_t charWidth = 0;
    int32_t charHeight = 0;
    int32_t caret = 0;  // byte index in the buffer
    Point origin;       // the first character, in the main window's client coordinates
    char* buffer = nullptr;
    int32_t capacity = 0;
    // The highest index a character byte may take (capacity - 2): the text holds at most
    // capacity - 1 bytes and the buffer's last byte stays 0.
    int32_t maximum = 0;
    int32_t rowLength = 1;  // bytes a displayed row
    int32_t rowHeight = 0;
    CompositionFont compositionFont;

    // The input method's modes from before the field opened it, and whether they are kept.
    static uint32_t g_SavedConversion;
    static uint32_t g_SavedSentence;
    static int32_t g_ImeModesSaved;
    // Set while a paste runs: its notice box must not start another.
    static int32_t g_PasteInProgress;

    TextField();

    void MeasureFont(plat::WindowHandle hwnd);
    // Row length (at least 1) and row height; the caret goes to 0.
    void SetLayout(int32_t newRowLength, int32_t newRowHeight);
    // The buffer to edit (cleared whole when asked); its last byte is made 0.
    void SetBuffer(char* text, int32_t size, int32_t clear);
    // A caret of one character (two over a lead byte) at the caret's place, the composition
    // window there, and the text redrawn.
    void UpdateCaret();
    void OnKeyDown(int32_t virtualKey);
    void OnChar(uint8_t code);
    void CaretRight();
    // The caret after the text's last character (on it when the text reaches the maximum), as
    // the End key puts it.
    void CaretToEnd();
    // 1 when the byte or the character went in; 0 when the field refused it.
    int InsertByte(uint8_t code);
    int InsertDoubleByte(uint8_t lead, uint8_t trail);
    void ClearText();
    // Replaces the text with what the clipboard holds of the double-byte characters the owner
    // keeps (TextFieldWindow::KeepsPasted), outside "//" line and "/* */" block comments.
    void Paste();

    static void InitStatics();

private:
    uint8_t ByteAt(int32_t index) const;
    void RemoveAtCaret(int32_t bytes);
    // A double-byte character whose trail byte fell off the maximum loses its lead byte too.
    void CutSplitCharacter();
    void RedrawText();
};

extern TextField g_TextField;
// 1 while the input is active; the main window procedure forwards messages only then.
extern int32_t g_TextFieldFocus;
// The window that has the input; null when none.
extern TextFieldWindow* g_TextFieldOwner;

// The input method of the window: opened in the full-shape mode (and the katakana mode for a
// katakana field) with the modes it had kept, closed with them put back.
void SetImeOpen(plat::WindowHandle hwnd, int32_t open, int32_t katakana);
int32_t IsImeOpen(plat::WindowHandle hwnd);
// Hides the input method's composition window.
void ResetCompositionWindow(plat::WindowHandle hwnd);
// The field's share of the main window's messages (the framework's g_TextFieldMessageHook).
void TextFieldWindowMessage(plat::WindowHandle hwnd, uint32_t message, uint64_t wParam);

class TextFieldWindow : public Panel {
public:
    char* textBuffer = nullptr;
    int32_t textCapacity = 0;
    int32_t katakana = 0;
    Point textOrigin;  // in the window
    int32_t savedImeOpen = 0;

    TextFieldWindow() = default;
    ~TextFieldWindow() override;

    // 1 when the text may be taken; else the validator says why (a box) and returns 0.
    virtual int Validate(char* text) {
        (void)text;
        return 1;
    }
    // Redraws the text (the field calls it whenever the text or the caret changes).
    virtual void DrawText() {}
    // Whether a paste keeps this double-byte character: full-width katakana, ー and digits, and
    // in a window whose texts take more, what its validator allows (kanji in a person's name).
    virtual int KeepsPasted(uint16_t code) const { return IsPastedByEveryField(code); }

    // Nothing when the window is shown or the capacity is below 2. Otherwise the window takes
    // the input: it is shown and the field edits the buffer with the caret at its start.
    void OpenInput(char* buffer, int32_t capacity, int32_t rowLength, int32_t rowHeight, const Point& origin,
                   int32_t katakanaFlag, int32_t clear);
    void OpenInputAt(char* buffer, int32_t capacity, int32_t rowLength, int32_t rowHeight, int32_t x, int32_t y,
                     int32_t katakanaFlag, int32_t clear);
    // The input ends and the window closes.
    void CloseInput();
    void Activate();
    void Deactivate();
    // A pause of the input (while the window is dragged) and its end at the window's new place.
    void Suspend();
    void Resume();
    // The validator with the input paused around it; its answer.
    int RunValidator();
    // A press on the window's body drags the window, the caret following.
    void OnDragEvent(Event& e);
};
