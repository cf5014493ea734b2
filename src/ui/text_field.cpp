/*
 * Edits Shift-JIS text in a buffer that the caller owns, and ties it to the system caret, the
 * input method and the clipboard. One field, g_TextField, serves whichever window is
 * g_TextFieldOwner: OpenInput lends it that window's buffer and layout, and CloseInput takes the
 * buffer away. Main window messages come in through TextFieldWindowMessage, which passes on keys,
 * characters and the paste command only while g_TextFieldFocus is set. Edits work on the bytes at
 * the caret, keep two-byte characters whole, then redraw through the owner and place the caret
 * anew.
 */
#include "ui/text_field.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/application.h"
#include "framework/picture_archive.h"
#include "framework/utility.h"
#include "platform/font_rasteriser.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"

TextField g_TextField;
// 1 while the field takes keys. This is not the system's keyboard focus: losing that leaves the
// flag set, so that SetFocus knows to bring the caret back.
int32_t g_TextFieldFocus = 0;
TextFieldWindow* g_TextFieldOwner = nullptr;

uint32_t TextField::g_SavedConversion = 0;
uint32_t TextField::g_SavedSentence = 0;
// 1 while the two values above hold the modes from before the field; at 0 they must not be put
// back.
int32_t TextField::g_ImeModesSaved = 0;
int32_t TextField::g_PasteInProgress = 0;

namespace {

const char kGothicFace[] = "ＭＳ ゴシック";
constexpr uint32_t kFullShape = plat::kImeFullShape;
constexpr uint32_t kKatakana = plat::kImeKatakana;
constexpr uint32_t kSentenceMode = 0x08;

}  // namespace

void InitCompositionFont(CompositionFont& font) {
    font = CompositionFont{};
    font.height = -16;
    font.width = 8;
    font.charSet = kShiftJisCharSet;
    StrCopyN(font.faceName, kGothicFace, sizeof font.faceName - 1);
}

// ---- The input method ------------------------------------------------------------------------

void SetImeOpen(plat::WindowHandle hwnd, int32_t open, int32_t katakana) {
    if (!plat::HasInputMethod(hwnd)) return;
    if (!open) {
        // The modes go back once only: a second close finds the flag at 0 and leaves alone
        // whatever has been set since.
        if (TextField::g_ImeModesSaved)
            plat::SetInputMethodModes(hwnd, TextField::g_SavedConversion, TextField::g_SavedSentence);
        TextField::g_ImeModesSaved = 0;
        plat::SetInputMethodOpen(hwnd, false);
        return;
    }
    plat::SetInputMethodOpen(hwnd, true);
    // Opened again for another field before it was closed, it keeps the modes of before the
    // first: those are the ones to put back.
    if (!TextField::g_ImeModesSaved) {
        plat::GetInputMethodModes(hwnd, TextField::g_SavedConversion, TextField::g_SavedSentence);
        TextField::g_ImeModesSaved = 1;
    }
    // Bits are only added to the saved modes, so the others stay as they were; with katakana 0, a
    // katakana bit that was already set stays too.
    const uint32_t conversion = TextField::g_SavedConversion | kFullShape | (katakana ? kKatakana : 0);
    plat::SetInputMethodModes(hwnd, conversion, kSentenceMode);
}

int32_t IsImeOpen(plat::WindowHandle hwnd) {
    return plat::HasInputMethod(hwnd) && plat::IsInputMethodOpen(hwnd) ? 1 : 0;
}

void ResetCompositionWindow(plat::WindowHandle hwnd) { plat::HideCompositionWindow(hwnd); }

void TextFieldWindowMessage(plat::WindowHandle hwnd, uint32_t message, uint64_t wParam) {
    switch (message) {
        case plat::msg::Create:
            // UpdateCaret sizes and places the caret by these measures, so they are taken as soon
            // as the window exists.
            g_TextField.MeasureFont(hwnd);
            ResetCompositionWindow(hwnd);
            break;
        case plat::msg::SetFocus:
            if (g_TextFieldFocus) g_TextField.UpdateCaret();
            break;
        case plat::msg::KillFocus:
            // The caret is given up with the focus, not just hidden; UpdateCaret creates a new one
            // when the focus returns.
            plat::HideCaret(hwnd);
            plat::DestroyCaret();
            ResetCompositionWindow(hwnd);
            break;
        case plat::msg::KeyDown:
            if (g_TextFieldFocus) g_TextField.OnKeyDown(static_cast<int32_t>(wParam & 0xFF));
            break;
        case plat::msg::Char:
            if (g_TextFieldFocus) g_TextField.OnChar(static_cast<uint8_t>(wParam & 0xFF));
            break;
        case plat::msg::Command:
            // The paste command of the Ctrl+V accelerator (1 in the high word).
            if (wParam == ((1u << 16) | plat::kCommandPaste) && g_TextFieldFocus) g_TextField.Paste();
            break;
        default:
            break;
    }
}

// ---- The field -------------------------------------------------------------------------------

TextField::TextField() { InitCompositionFont(compositionFont); }

void TextField::InitStatics() {
    g_SavedConversion = 0;
    g_SavedSentence = 0;
    g_ImeModesSaved = 0;
    g_PasteInProgress = 0;
}

void TextField::MeasureFont(plat::WindowHandle) {
    // Face and size match those of InitCompositionFont, so text being composed fills the same
    // cells as the caret; change both together.
    const plat::FontMetrics& m = plat::GetFontRasteriser().OpenFace(kGothicFace, 16, 8)->Metrics();
    charWidth = m.averageWidth;
    charHeight = m.height;
}

void TextField::SetLayout(int32_t newRowLength, int32_t newRowHeight) {
    // UpdateCaret divides by the row length, so it must not be 0.
    rowLength = std::max(newRowLength, 1);
    rowHeight = newRowHeight;
    caret = 0;
}

void TextField::SetBuffer(char* text, int32_t size, int32_t clear) {
    buffer = text;
    capacity = text ? size : 0;
    // The last index that may hold text; the byte after it stays 0 as the terminator. With a
    // capacity of 10, text lies in 0..8 and byte 9 ends it. Without a buffer this is -2, which the
    // editing methods refuse.
    maximum = capacity - 2;
    if (!buffer || capacity < 1) return;
    if (clear) std::memset(buffer, 0, static_cast<size_t>(capacity));
    buffer[capacity - 1] = 0;
    // Text kept from the caller may have been cut in the middle of a character by the terminator
    // just written.
    if (maximum >= 0) CutSplitCharacter();
}

uint8_t TextField::ByteAt(int32_t index) const {
    // An index outside the buffer reads as 0, the same as the end of the text, so callers can test
    // the caret or the maximum without a range check.
    return buffer && index >= 0 && index < capacity ? static_cast<uint8_t>(buffer[index]) : 0;
}

void TextField::RedrawText() {
    if (g_TextFieldOwner) g_TextFieldOwner->DrawText();
}

void TextField::UpdateCaret() {
    const plat::WindowHandle hwnd = g_MainWindowHandle;
    plat::DestroyCaret();
    plat::CreateCaret(hwnd, charWidth * (IsSjisLeadByte(ByteAt(caret)) ? 2 : 1), charHeight);
    // The caret is a byte index laid out in rows: with 20 bytes to a row, index 25 is column 5 of
    // row 1, which is 5 character widths right and one row height down from the origin.
    const int32_t x = origin.x + caret % rowLength * charWidth;
    const int32_t y = origin.y + caret / rowLength * rowHeight;
    plat::SetCaretPos(x, y);
    plat::ShowCaret(hwnd);
    plat::SetCompositionFont(hwnd, compositionFont.faceName, std::abs(compositionFont.height), compositionFont.width);
    plat::SetCompositionPoint(hwnd, x, y);
    // The caret is hidden while the owner draws, so that the drawing does not run over it on the
    // screen.
    plat::HideCaret(hwnd);
    RedrawText();
    plat::ShowCaret(hwnd);
}

void TextField::RemoveAtCaret(int32_t bytes) {
    bytes = std::min(bytes, capacity - caret);
    if (bytes <= 0) return;
    // Closes the gap and fills the end with zeros, so the terminator survives. With capacity 10,
    // caret 3 and 2 bytes, bytes 5..9 move to 3..7 and bytes 8 and 9 become 0.
    std::memmove(buffer + caret, buffer + caret + bytes, static_cast<size_t>(capacity - caret - bytes));
    std::memset(buffer + capacity - bytes, 0, static_cast<size_t>(bytes));
}

void TextField::CutSplitCharacter() {
    // Only a lead byte can be split here, its trail having fallen past the maximum. The position
    // is checked as well because trail bytes share values with lead bytes: in 0x83 0x81 the second
    // looks like a lead but completes its character.
    if (IsSjisLeadByte(ByteAt(maximum)) && !IsTrailBytePosition(buffer, maximum)) buffer[maximum] = 0;
}

void TextField::OnKeyDown(int32_t virtualKey) {
    if (!buffer || maximum < 0) return;
    switch (virtualKey & 0xFF) {
        case plat::vk::Back:
            if (caret <= 0) break;
            --caret;
            // One step back may land on a trail byte; then the whole character goes, from its lead
            // byte on.
            if (IsTrailBytePosition(buffer, caret)) {
                --caret;
                RemoveAtCaret(2);
            } else {
                RemoveAtCaret(1);
            }
            RedrawText();
            UpdateCaret();
            break;
        case plat::vk::End:
            CaretToEnd();
            break;
        case plat::vk::Home:
            caret = 0;
            UpdateCaret();
            break;
        case plat::vk::Left:
            if (caret > 0) --caret;
            if (IsTrailBytePosition(buffer, caret)) --caret;
            UpdateCaret();
            break;
        case plat::vk::Right:
            CaretRight();
            break;
        case plat::vk::Delete:
            RemoveAtCaret(IsSjisLeadByte(ByteAt(caret)) ? 2 : 1);
            RedrawText();
            UpdateCaret();
            break;
        default:
            break;
    }
}

void TextField::CaretToEnd() {
    if (!buffer) return;
    int32_t end = 0;
    while (end < maximum && buffer[end]) ++end;
    // In a full buffer the scan stops on the last text byte, which may be a trail; the caret must
    // stand on the lead.
    if (IsTrailBytePosition(buffer, end)) --end;
    caret = end;
    UpdateCaret();
}

void TextField::CaretRight() {
    if (!buffer || ByteAt(caret) == 0) return;
    if (IsSjisLeadByte(ByteAt(caret))) {
        // A character that ends at the maximum keeps the caret on it.
        if (caret + 2 <= maximum) caret += 2;
    } else if (caret < maximum) {
        ++caret;
    }
    UpdateCaret();
}

void TextField::OnChar(uint8_t code) {
    if (IsSjisLeadByte(code)) {
        // The trail byte is the next character message; without it the lead byte goes.
        for (int attempt = 0; attempt < 10; ++attempt) {
            plat::Message m;
            if (plat::PeekMessageOf(m, plat::msg::Char)) {
                // Both bytes go in at once, so neither a redraw nor CutSplitCharacter meets a lead
                // byte without its trail.
                InsertDoubleByte(code, static_cast<uint8_t>(m.wParam & 0xFF));
                return;
            }
        }
        return;
    }
    // Backspace, tab, enter and escape also arrive as characters; backspace has already been
    // handled by OnKeyDown.
    if (code == 8 || code == 9 || code == 13 || code == 27) return;
    InsertByte(code);
}

int TextField::InsertByte(uint8_t code) {
    if (!buffer || maximum < 0) return 0;
    // On the last index a byte can be filled in but not replaced.
    if (caret >= maximum && ByteAt(caret) != 0) return 0;
    // Moving this two-byte character by one would push its trail past the maximum, and the cut
    // would then erase it.
    if (caret == maximum - 1 && IsSjisLeadByte(ByteAt(caret))) return 0;
    // Inserting into a full buffer drops the byte at the maximum. With capacity 10 and caret 3,
    // bytes 3..7 move to 4..8 and the old byte 8 is lost.
    std::memmove(buffer + caret + 1, buffer + caret, static_cast<size_t>(maximum - caret));
    buffer[caret] = static_cast<char>(code);
    CutSplitCharacter();
    RedrawText();
    CaretRight();
    return 1;
}

int TextField::InsertDoubleByte(uint8_t lead, uint8_t trail) {
    if (!buffer || caret >= maximum) return 0;
    // With one index left after the caret, the pair fits only where the text has ended.
    if (caret == maximum - 1 && ByteAt(caret) != 0) return 0;
    std::memmove(buffer + caret + 2, buffer + caret, static_cast<size_t>(maximum - caret - 1));
    buffer[caret] = static_cast<char>(lead);
    buffer[caret + 1] = static_cast<char>(trail);
    CutSplitCharacter();
    RedrawText();
    CaretRight();
    return 1;
}

void TextField::ClearText() {
    if (buffer && capacity > 0) std::memset(buffer, 0, static_cast<size_t>(capacity));
    caret = 0;
    RedrawText();
    UpdateCaret();
}

void TextField::Paste() {
    // The notice box below runs its own message loop, so another paste command can arrive before
    // this one has ended; it is dropped here.
    if (g_PasteInProgress || !buffer) return;
    // The flag and the pool's buffer are given back however the paste ends (the notice box
    // runs a modal loop).
    struct Running {
        char* copy = nullptr;
        Running() { g_PasteInProgress = 1; }
        ~Running() {
            if (copy) g_StripPool.Free(copy);
            g_PasteInProgress = 0;
        }
    } running;
    std::string text;
    if (!plat::GetClipboardTextSjis(text)) return;
    running.copy = static_cast<char*>(g_StripPool.Alloc(kPasteBufferSize));
    if (!running.copy) return;
    const size_t size = std::min<size_t>(text.size(), kPasteBufferSize);
    std::memcpy(running.copy, text.data(), size);
    // The old text goes only once the clipboard has been read and copied, so a failure up to here
    // leaves it intact. If the filter then keeps nothing, the field stays empty.
    ClearText();
    const TextFieldWindow* owner = g_TextFieldOwner;
    const int32_t kept = FilterPastedText(running.copy, size, buffer, maximum, [owner](uint16_t code) {
        return owner ? owner->KeepsPasted(code) : IsPastedByEveryField(code);
    });
    plat::HideCaret(g_MainWindowHandle);
    if (kept == 0) ShowNoticeBox("貼り付け可能な文字がありません", 4, g_MainWindowHandle);
    RedrawText();
    UpdateCaret();
}

// ---- The window that owns the input -------------------------------------------------------------

TextFieldWindow::~TextFieldWindow() {
    if (style & kStyleShown) CloseInput();
    // CloseInput has already given up the ownership of a shown window; this is for an owner that
    // is no longer shown.
    if (g_TextFieldOwner == this) {
        Deactivate();
        g_TextFieldOwner = nullptr;
        g_TextField.SetBuffer(nullptr, 0, 0);
    }
}

void TextFieldWindow::OpenInput(char* buffer, int32_t capacity, int32_t rowLength, int32_t rowHeight,
                                const Point& origin, int32_t katakanaFlag, int32_t clear) {
    // A window already shown keeps its present buffer. A capacity of 2 is the least that leaves
    // room for one byte and the terminator.
    if ((style & kStyleShown) || capacity < 2 || !buffer) return;
    g_TextFieldOwner = this;
    textBuffer = buffer;
    textCapacity = capacity;
    katakana = katakanaFlag;
    textOrigin = origin;
    g_TextField.SetLayout(rowLength, rowHeight);
    g_TextField.SetBuffer(buffer, capacity, clear);
    {
        ScreenUpdate update;
        Show();
    }
    const Rect at = ScreenRect();
    // The field's origin is in screen coordinates, the window's in its own. It must be set before
    // Activate, which places the caret by it.
    g_TextField.origin = Point(at.x + textOrigin.x, at.y + textOrigin.y);
    Activate();
}

void TextFieldWindow::OpenInputAt(char* buffer, int32_t capacity, int32_t rowLength, int32_t rowHeight, int32_t x,
                                  int32_t y, int32_t katakanaFlag, int32_t clear) {
    OpenInput(buffer, capacity, rowLength, rowHeight, Point(x, y), katakanaFlag, clear);
}

void TextFieldWindow::CloseInput() {
    if (!(style & kStyleShown)) return;
    Deactivate();
    Window::Close();
    // Another window may have taken the field over since; its buffer must then stay.
    if (g_TextFieldOwner == this) {
        g_TextFieldOwner = nullptr;
        // The buffer is the caller's and may go with the window.
        g_TextField.SetBuffer(nullptr, 0, 0);
    }
}

void TextFieldWindow::Activate() {
    g_TextField.UpdateCaret();
    g_TextFieldFocus = 1;
    // The keyboard goes to the main window whenever the program is in front: nothing to move.
    SetImeOpen(g_MainWindowHandle, 1, katakana);
}

void TextFieldWindow::Deactivate() {
    g_TextFieldFocus = 0;
    plat::HideCaret(g_MainWindowHandle);
    plat::DestroyCaret();
    ResetCompositionWindow(g_MainWindowHandle);
    SetImeOpen(g_MainWindowHandle, 0, katakana);
}

void TextFieldWindow::Suspend() {
    // Read before the next call closes the input method, so that Resume can restore the state the
    // user had chosen.
    savedImeOpen = IsImeOpen(g_MainWindowHandle);
    SetImeOpen(g_MainWindowHandle, 0, katakana);
    plat::HideCaret(g_MainWindowHandle);
    DrawText();
    g_TextFieldFocus = 0;
}

void TextFieldWindow::Resume() {
    g_TextFieldFocus = 1;
    const Rect at = ScreenRect();
    // The window may have moved while suspended, so the origin is worked out again before the
    // caret is placed.
    g_TextField.origin = Point(at.x + textOrigin.x, at.y + textOrigin.y);
    plat::ShowCaret(g_MainWindowHandle);
    g_TextField.UpdateCaret();
    SetImeOpen(g_MainWindowHandle, savedImeOpen, katakana);
}

int TextFieldWindow::RunValidator() {
    plat::HideCaret(g_MainWindowHandle);
    DrawText();
    // Keys and pastes that arrive while Validate runs must not change the text being judged.
    // Unlike Suspend, this leaves the input method as it is.
    g_TextFieldFocus = 0;
    const int accepted = Validate(textBuffer);
    g_TextFieldFocus = 1;
    plat::ShowCaret(g_MainWindowHandle);
    return accepted;
}

void TextFieldWindow::OnDragEvent(Event& e) {
    // Only the low 12 bits of the ids are compared, so 0x1005 matches 0x0005.
    if (e.type != EventButton1 || (e.result & 0x0FFF) != (id & 0x0FFF)) return;
    Suspend();
    DragMove();
    Resume();
}
