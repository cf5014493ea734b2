// The text field: its editing keys and characters through the main window procedure, the paste
// with its comments and its notice, the input method and the caret as the field drives them,
// and the window that owns the input (validator, drag, Enter during a composition).
#include "ui/text_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/picture_archive.h"
#include "framework/utility.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

constexpr uint32_t kHiraganaModes = plat::kImeNative | plat::kImeFullShape;
constexpr uint32_t kKatakanaModes = kHiraganaModes | plat::kImeKatakana;
constexpr int32_t kOk = 256;

// A window with a field in it, the way a name-entry dialog uses one: a plate with the text
// printed at the field's origin; Enter asks the validator, a press on the plate drags it.
class FieldWindow : public TextFieldWindow {
public:
    int32_t accept = 1;
    int32_t validations = 0;
    int32_t focusInValidator = -1;
    std::string validated;

    explicit FieldWindow(int32_t x = 200, int32_t y = 240) {
        PanelMotion m;
        m.hiddenA = m.shown = m.hiddenB = Point(x, y);
        Panel::Create(240, 0xA088, x, y, 320, 64, m, 0xFFFF);
    }
    ~FieldWindow() override { CloseInput(); }

    void Draw() override {
        FillRect(0, 0, w, h, 0, 0, 0x1084);
        DrawText();
    }
    void DrawText() override {
        ScreenUpdate update;
        FillRect(textOrigin.x - 2, textOrigin.y - 2, w - 2 * textOrigin.x + 4, 20, 0, 0, 0x2529);
        SetTextColour(4, 0x7FFF, 0);
        if (textBuffer) PrintText(textOrigin.x, textOrigin.y, textBuffer, uint32_t(textCapacity));
    }
    int Validate(char* text) override {
        ++validations;
        focusInValidator = g_TextFieldFocus;
        validated = text;
        return accept;
    }
    int OnKey(Event& e) override {
        if ((e.result & 0xFF) != plat::vk::Return) return 0;
        e.result = kOk;
        return 1;
    }
    void OnNotify(Event& e) override {
        if (e.type == EventKey && e.result == kOk) {
            if (RunValidator()) g_ModalResult = 0;
            return;
        }
        OnDragEvent(e);
    }
};

class TextFieldTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
        back_ = std::make_unique<Backdrop>();
    }
    void TearDown() override {
        back_.reset();
        g_StripPool.Free();
        WidgetTest::TearDown();
    }

    static void Post(uint32_t message, uint64_t wParam) { plat::PostMessage(g_MainWindowHandle, message, wParam, 0); }
    // Posted messages as the window procedure gets them, then time to handle them.
    void Send(const std::vector<std::pair<uint32_t, uint64_t>>& messages) {
        for (const auto& [message, wParam] : messages) Post(message, wParam);
        Pump(100);
    }

    std::unique_ptr<Backdrop> back_;
};

using Msgs = std::vector<std::pair<uint32_t, uint64_t>>;
constexpr uint32_t kKey = plat::msg::KeyDown;
constexpr uint32_t kChar = plat::msg::Char;

}  // namespace

TEST(TextFieldText, TrailBytePositions) {
    // メ is 0x83 0x81: its trail byte is a lead-byte value too.
    const char text[] = "aアメメ";
    const int32_t expected[] = {0, 0, 1, 0, 1, 0, 1, 0};
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(IsTrailBytePosition(text, i), expected[i]) << i;
    struct Code {
        uint16_t code;
        int katakana, digit;
    };
    for (const Code c : {Code{0x8340, 1, 0}, Code{0x8396, 1, 0}, Code{0x815B, 1, 0}, Code{0x8397, 0, 0},
                         Code{0x82A0, 0, 0}, Code{0x824F, 0, 1}, Code{0x8258, 0, 1}, Code{0x8259, 0, 0}}) {
        EXPECT_EQ(IsFullWidthKatakana(c.code), c.katakana) << c.code;
        EXPECT_EQ(IsFullWidthDigit(c.code), c.digit) << c.code;
    }
}

TEST(TextFieldText, CompositionFont) {
    CompositionFont font;
    font.weight = 700;
    InitCompositionFont(font);
    EXPECT_EQ(font.height, -16);
    EXPECT_EQ(font.width, 8);
    EXPECT_EQ(font.charSet, kShiftJisCharSet);
    EXPECT_EQ(font.weight, 0);
    EXPECT_STREQ(font.faceName, "ＭＳ ゴシック");
}

// The window procedure measures the field's font when the window is made.
TEST_F(TextFieldTest, FontIsMeasuredAtCreation) {
    EXPECT_EQ(g_TextField.charWidth, 8);
    EXPECT_EQ(g_TextField.charHeight, 16);
}

// The editing keys and typed characters (the edge cases of the field), each from a text and a
// caret placed in the field.
TEST_F(TextFieldTest, EditingKeysAndCharacters) {
    using namespace plat;
    struct Case {
        const char* name;
        const char* start;
        int32_t capacity;
        int32_t caret;
        Msgs input;
        const char* text;
        int32_t caretAfter;
    };
    const Case cases[] = {
        {"Backspace after a double-byte character removes both bytes", "aアb", 9, 3, {{kKey, vk::Back}}, "ab", 1},
        {"Backspace after a byte removes it", "aアb", 9, 1, {{kKey, vk::Back}}, "アb", 0},
        {"Backspace at the start does nothing", "アイ", 9, 0, {{kKey, vk::Back}}, "アイ", 0},
        {"Left from the second byte lands on the lead byte", "aアb", 9, 2, {{kKey, vk::Left}}, "aアb", 1},
        {"Left passes a whole character", "メメ", 9, 4, {{kKey, vk::Left}}, "メメ", 2},
        {"Left at the start stays", "アイ", 9, 0, {{kKey, vk::Left}}, "アイ", 0},
        {"Right passes a whole character", "アb", 9, 0, {{kKey, vk::Right}}, "アb", 2},
        {"Right at the end of the text does nothing", "アb", 9, 3, {{kKey, vk::Right}}, "アb", 3},
        {"Right stops at the maximum", "abc", 5, 2, {{kKey, vk::Right}, {kKey, vk::Right}}, "abc", 3},
        {"a character ending at the maximum keeps the caret", "abcア", 6, 3, {{kKey, vk::Right}}, "abcア", 3},
        {"Home", "aアイ", 9, 5, {{kKey, vk::Home}}, "aアイ", 0},
        {"End", "aアイ", 9, 0, {{kKey, vk::End}}, "aアイ", 5},
        {"End on a full text that ends in a pair", "aアメ", 6, 0, {{kKey, vk::End}}, "aアメ", 3},
        {"Delete removes a whole character", "アb", 9, 0, {{kKey, vk::Delete}}, "b", 0},
        {"Delete removes a byte", "ab", 9, 0, {{kKey, vk::Delete}}, "b", 0},
        {"a byte goes in at the caret", "ac", 9, 1, {{kChar, 'b'}}, "abc", 2},
        {"a double-byte character goes in", "ab", 9, 1, {{kChar, 0x83}, {kChar, 0x41}}, "aアb", 3},
        {"typing into a full field is refused", "abcd", 5, 3, {{kChar, 'x'}, {kChar, 0x83}, {kChar, 0x41}}, "abcd", 3},
        {"typing in the middle of a full field drops its last byte", "abcd", 5, 1, {{kChar, 'x'}}, "axbc", 2},
        {"an insert into a full field drops the last whole character", "アイウ", 7, 0, {{kChar, 'x'}}, "xアイ", 1},
        {"a double-byte insert drops the last whole character", "アイウ", 7, 0, {{kChar, 0x83}, {kChar, 0x47}}, "エアイ", 2},
        {"a character one below the maximum keeps the caret on it", "abcd", 7, 4, {{kChar, 0x83}, {kChar, 0x41}, {kChar, 'x'}},
         "abcdア", 4},
        {"a lead byte without its trail is dropped", "ab", 9, 0, {{kChar, 0x83}}, "ab", 0},
        {"Backspace, Tab, Enter and Escape are no characters", "ab", 9, 1, {{kChar, 8}, {kChar, 9}, {kChar, 13}, {kChar, 27}},
         "ab", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[16];
        std::memset(buffer, 0x55, sizeof buffer);  // past the capacity: must stay untouched
        std::memset(buffer, 0, size_t(c.capacity));
        std::memcpy(buffer, c.start, std::strlen(c.start));
        FieldWindow window;
        window.OpenInputAt(buffer, c.capacity, c.capacity - 1, 24, 16, 20, 0, 0);
        ASSERT_EQ(g_TextFieldOwner, &window);
        g_TextField.caret = c.caret;
        g_TextField.UpdateCaret();
        Send(c.input);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(g_TextField.caret, c.caretAfter);
        for (int32_t i = int32_t(std::strlen(buffer)); i < c.capacity; ++i) EXPECT_EQ(buffer[i], 0) << i;
        for (size_t i = size_t(c.capacity); i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0x55) << i;
        // The caret stands over the character at its place, two columns over a double-byte one.
        const hl::CaretRecord caret = hl::CaretState();
        EXPECT_TRUE(caret.exists && caret.shown);
        EXPECT_EQ(caret.x, 200 + 16 + c.caretAfter * 8);
        EXPECT_EQ(caret.y, 240 + 20);
        EXPECT_EQ(caret.width, IsSjisLeadByte(uint8_t(buffer[c.caretAfter])) ? 16 : 8);
        EXPECT_EQ(caret.height, 16);
        window.CloseInput();
    }
}

// Rows of more bytes than fit a line put the caret on the next line.
TEST_F(TextFieldTest, CaretFollowsTheRows) {
    char buffer[81] = {};
    FieldWindow window;
    window.OpenInputAt(buffer, 81, 40, 24, 16, 16, 1, 1);
    std::vector<std::pair<uint32_t, uint64_t>> typing;
    for (int i = 0; i < 21; ++i) typing.insert(typing.end(), {{kChar, 0x83}, {kChar, 0x41}});
    Send(typing);
    EXPECT_EQ(g_TextField.caret, 42);
    EXPECT_EQ(hl::CaretState().x, 200 + 16 + 2 * 8);
    EXPECT_EQ(hl::CaretState().y, 240 + 16 + 24);
}

// What the field takes from the window procedure, and only while its input is active.
TEST_F(TextFieldTest, WindowProcedureForwardsOnlyWhileActive) {
    char buffer[9] = "ab";
    FieldWindow window;
    window.OpenInputAt(buffer, 9, 8, 24, 16, 20, 0, 0);
    EXPECT_EQ(g_TextFieldFocus, 1);
    window.Suspend();
    hl::SetClipboard(Utf8(u8"アイ"));
    Send({{kChar, 'x'}, {kKey, plat::vk::Delete}, {plat::msg::Command, (1u << 16) | plat::kCommandPaste}});
    EXPECT_STREQ(buffer, "ab");
    window.Resume();
    Send({{kChar, 'x'}});
    EXPECT_STREQ(buffer, "xab");
    // Losing the keyboard takes the caret; getting it back brings it where it was.
    Send({{plat::msg::KillFocus, 0}});
    EXPECT_FALSE(hl::CaretState().exists);
    EXPECT_FALSE(hl::ImeState().compositionPointSet);
    Send({{plat::msg::SetFocus, 0}});
    EXPECT_TRUE(hl::CaretState().exists);
    EXPECT_EQ(hl::CaretState().x, 200 + 16 + 8);
    Send({{plat::msg::Command, (1u << 16) | plat::kCommandPaste}});
    EXPECT_STREQ(buffer, "アイ");
    window.CloseInput();
    EXPECT_EQ(g_TextFieldFocus, 0);
    EXPECT_EQ(g_TextFieldOwner, nullptr);
    Send({{kChar, 'y'}});
    EXPECT_STREQ(buffer, "アイ");
    EXPECT_FALSE(hl::CaretState().exists);
}

// Opening needs a capacity of 2 and a window that is not shown yet; the caller's text stays
// unless the clear flag asks otherwise.
TEST_F(TextFieldTest, OpeningAndClosing) {
    char buffer[5] = {'a', 'b', 'c', 'd', 'e'};
    FieldWindow window;
    window.OpenInputAt(buffer, 1, 1, 24, 16, 20, 0, 1);
    EXPECT_EQ(g_TextFieldOwner, nullptr);
    EXPECT_FALSE(window.style & kStyleShown);
    window.OpenInputAt(buffer, 5, 4, 24, 16, 20, 0, 0);
    EXPECT_EQ(g_TextFieldOwner, &window);
    EXPECT_STREQ(buffer, "abcd") << "the last byte is the text's end";
    char other[5] = "xy";
    window.OpenInputAt(other, 5, 4, 24, 16, 20, 0, 1);
    EXPECT_EQ(window.textBuffer, buffer) << "already open";
    EXPECT_STREQ(other, "xy");
    window.CloseInput();
    window.OpenInputAt(other, 5, 4, 24, 16, 20, 0, 1);
    EXPECT_EQ(other[0], 0);
    window.CloseInput();
}

// A paste replaces the text with the full-width katakana, ー and full-width digits of the
// clipboard outside comments; with nothing of them the notice says so.
TEST_F(TextFieldTest, Paste) {
    struct Case {
        const char* name;
        std::string clipboard;
        int32_t capacity;
        const char* text;
        bool notice;
    };
    const std::string big(65550, 'x');
    const Case cases[] = {
        {"katakana, half-width digits, a CR LF line comment and katakana",
         Utf8(u8"アイ12// コメント\r\nウエ"), 19, "アイウエ", false},
        {"a line comment ended by a line feed alone", Utf8(u8"アイ// メモ\nウエ// ヲ"), 19, "アイウエ", false},
        {"a block comment", Utf8(u8"ア/*イ\r\nウ// */エ"), 19, "アエ", false},
        {"a lone slash and single bytes are left out", Utf8(u8"ア/イ ｶ x*"), 19, "アイ", false},
        {"full-width digits and the long vowel mark are kept", Utf8(u8"ハヤテ１ー号"), 19, "ハヤテ１ー", false},
        {"hiragana, kanji and characters without a Shift-JIS form are left out", Utf8(u8"あア漢😀イ"), 19, "アイ", false},
        {"the text stops at the maximum", Utf8(u8"アイウエ"), 7, "アイウ", false},
        {"a clipboard text over 65,552 bytes is cut", big + Utf8(u8"アイ"), 19, "ア", false},
        {"a lead byte as the copy's last byte ends the scan", big + "x" + Utf8(u8"ア"), 19, "", true},
        {"nothing usable", Utf8(u8"abc ひらがな"), 19, "", true},
        {"an empty text", "", 19, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[19] = "ヤマ";
        FieldWindow window;
        window.OpenInputAt(buffer, c.capacity, c.capacity - 1, 24, 16, 20, 1, 0);
        hl::SetClipboard(c.clipboard);
        int notices = 0;
        hl::SetPumpHook([&] {
            MessageBox* box = TopWindowAs<MessageBox>();
            if (!box || box->boxStyle != 4) return;
            if (notices++ == 0) {
                EXPECT_STREQ(buffer, "") << "a paste replaces the whole text";
                // A second paste while the notice waits does nothing.
                hl::SetClipboard(Utf8(u8"ウエ"));
            }
        });
        hl::Script s;
        s.Chord(plat::vk::Control, 'V').Wait(300).Chord(plat::vk::Control, 'V').Wait(300);
        Tap(s, 600, 100);
        PlayAndPump(s, 300);
        hl::SetPumpHook(nullptr);
        EXPECT_EQ(notices > 0, c.notice);
        if (!c.notice) {
            // The second paste ran: the same text again.
            EXPECT_STREQ(buffer, c.text);
        } else {
            EXPECT_STREQ(buffer, "");
        }
        EXPECT_EQ(TextField::g_PasteInProgress, 0);
        EXPECT_EQ(g_TextField.caret, 0);
        EXPECT_TRUE(hl::CaretState().shown);
        window.CloseInput();
    }
    // A clipboard without text: the paste ends at once, the text untouched.
    char buffer[19] = "ヤマ";
    FieldWindow window;
    window.OpenInputAt(buffer, 19, 18, 24, 16, 20, 1, 0);
    hl::ClearClipboard();
    PlayAndPump(hl::Script().Chord(plat::vk::Control, 'V'), 300);
    EXPECT_STREQ(buffer, "ヤマ");
    EXPECT_EQ(TopWindowAs<MessageBox>(), nullptr);
}

TEST(TextFieldText, PasteFilterStopsAtTheTextEnd) {
    // A lead byte before the copy's terminating zero is no character; nothing is read past it.
    const char copy[] = "\x83\x41\x83\0\x83\x42";
    char text[19] = {};
    EXPECT_EQ(FilterPastedText(copy, sizeof copy, text, 17), 2);
    EXPECT_STREQ(text, "ア");
}

// The input method is open while the field has the input: full-shape, katakana in a katakana
// field, with the modes of before put back when it closes.
TEST_F(TextFieldTest, InputMethodFollowsTheField) {
    struct Case {
        int32_t katakana;
        std::string typed;
        const char* text;
        uint32_t modes;
    };
    const Case cases[] = {
        {1, Utf8(u8"やまだ"), "ヤマダ", kKatakanaModes},
        {1, "sakura-", "サクラー", kKatakanaModes},
        {0, "sakura", "さくら", kHiraganaModes},
        {0, Utf8(u8"山田1"), "山田１", kHiraganaModes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(hl::ImeState().open);
        char buffer[19] = {};
        FieldWindow window;
        window.OpenInputAt(buffer, 19, 18, 24, 16, 20, c.katakana, 1);
        EXPECT_TRUE(hl::ImeState().open);
        EXPECT_EQ(IsImeOpen(g_MainWindowHandle), 1);
        EXPECT_EQ(hl::ImeState().conversion, c.modes);
        EXPECT_EQ(hl::ImeState().sentence, 8u);
        EXPECT_TRUE(hl::ImeState().compositionPointSet);
        EXPECT_EQ(hl::ImeState().compositionX, 216);
        EXPECT_EQ(hl::ImeState().compositionY, 260);
        PlayAndPump(hl::Script().Type(c.typed), 100);
        EXPECT_STREQ(buffer, c.text);
        window.CloseInput();
        EXPECT_FALSE(hl::ImeState().open);
        EXPECT_EQ(hl::ImeState().conversion, kHiraganaModes);
    }
    // A second window opened over an active one keeps the modes to put back.
    char a[19] = {}, b[19] = {};
    FieldWindow first, second(200, 340);
    first.OpenInputAt(a, 19, 18, 24, 16, 20, 1, 1);
    second.OpenInputAt(b, 19, 18, 24, 16, 20, 0, 1);
    EXPECT_EQ(g_TextFieldOwner, &second);
    EXPECT_EQ(hl::ImeState().conversion, kHiraganaModes);
    second.CloseInput();
    EXPECT_EQ(hl::ImeState().conversion, kHiraganaModes);
}

// Enter that commits a composition is the input method's: it does not press OK; the next
// Enter does. Escape ends a composition alone.
TEST_F(TextFieldTest, EnterDuringACompositionDoesNotPressOk) {
    struct Case {
        const char* name;
        hl::Script script;
        const char* text;
    };
    using plat::vk::Return;
    const Case cases[] = {
        {"pending romaji", hl::Script().Type("yamak").Wait(100).Key(Return).Wait(100).Key(Return), "やまｋ"},
        {"a system pre-edit", hl::Script().PreEdit(Utf8(u8"やまだ")).Wait(50).Key(Return).Wait(50).PreEdit("").Type(Utf8(u8"山田"))
                                  .Wait(100).Key(Return), "山田"},
        {"Escape drops the pending letters", hl::Script().Type("ky").Wait(50).Key(plat::vk::Escape).Wait(50).Type("a")
                                                 .Wait(50).Key(Return), "あ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[19] = {};
        FieldWindow window;
        window.OpenInputAt(buffer, 19, 18, 24, 16, 20, 0, 1);
        hl::Play(c.script);
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
        EXPECT_EQ(window.validations, 1);
        EXPECT_EQ(window.validated, c.text);
        EXPECT_EQ(window.focusInValidator, 0);
        EXPECT_EQ(g_TextFieldFocus, 1);
        window.CloseInput();
        Pump(300);
    }
}

// A refused text keeps the window running with the input active again.
TEST_F(TextFieldTest, ValidatorRefusesAndAccepts) {
    char buffer[19] = {};
    FieldWindow window;
    window.accept = 0;
    window.OpenInputAt(buffer, 19, 18, 24, 16, 20, 1, 1);
    hl::SetPumpHook([&] {
        if (window.validations == 1) window.accept = 1;
    });
    hl::Play(hl::Script().Type(Utf8(u8"ア")).Wait(50).Key(plat::vk::Return).Wait(200).Type(Utf8(u8"イ")).Wait(50)
                 .Key(plat::vk::Return));
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(window.validations, 2);
    EXPECT_STREQ(buffer, "アイ");
    EXPECT_TRUE(hl::CaretState().shown);
}

// The window dragged by its body takes the caret and the composition window along; the input
// method is closed while it moves and opened again as it was.
TEST_F(TextFieldTest, DraggedWindowTakesTheCaretAlong) {
    char buffer[19] = {};
    FieldWindow window;
    window.OpenInputAt(buffer, 19, 18, 24, 16, 20, 1, 1);
    bool closedWhileMoving = false;
    hl::SetPumpHook([&] {
        if (window.position.x != 200 && !hl::ImeState().open && g_TextFieldFocus == 0) closedWhileMoving = true;
    });
    hl::Script s;
    s.Type(Utf8(u8"アイ")).Wait(100).MoveTo(210, 290).Wait(20).Press(210, 290).Wait(60).MoveTo(260, 320).Wait(60)
        .MoveTo(310, 340).Wait(60).Release(310, 340).Wait(200).Key(plat::vk::Return);
    hl::Play(s);
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(window.position.x, 300);
    EXPECT_EQ(window.position.y, 290);
    EXPECT_TRUE(closedWhileMoving);
    EXPECT_EQ(g_TextFieldFocus, 1);
    EXPECT_TRUE(hl::ImeState().open);
    EXPECT_EQ(hl::ImeState().conversion, kKatakanaModes);
    EXPECT_EQ(g_TextField.origin.x, 316);
    EXPECT_EQ(g_TextField.origin.y, 310);
    EXPECT_EQ(hl::CaretState().x, 316 + 4 * 8);
    EXPECT_EQ(hl::CaretState().y, 310);
    EXPECT_EQ(hl::ImeState().compositionX, 316 + 4 * 8);
    EXPECT_STREQ(buffer, "アイ");
    SaveFrame("text_field_dragged");
}

// Pictures to look at: a text with its caret, pending romaji and a system pre-edit over the
// field. The caret inverts the field where it stands and blinks; the pre-edit covers it.
TEST_F(TextFieldTest, Pictures) {
    char buffer[19] = {};
    FieldWindow window;
    window.OpenInputAt(buffer, 19, 18, 24, 16, 20, 1, 1);
    PlayAndPump(hl::Script().Type(Utf8(u8"ハヤテ")).Wait(30).Key(plat::vk::Left), 0);
    const uint16_t under = ScreenPixel(216 + 4 * 8, 260 + 8);
    const uint16_t shown = hl::FrontBuffer().top[(260 + 8) * 800 + 216 + 4 * 8];
    EXPECT_EQ(shown, under ^ 0x7FFF);
    SaveFrame("text_field_caret");
    Pump(600);
    EXPECT_EQ(hl::FrontBuffer().top[(260 + 8) * 800 + 216 + 4 * 8], under) << "blinked off";
    PlayAndPump(hl::Script().Key(plat::vk::End).Type("ky"), 0);
    EXPECT_EQ(hl::ImeState().preEdit, Utf8(u8"ｋｙ"));
    SaveFrame("text_field_romaji_preedit");
    PlayAndPump(hl::Script().Key(plat::vk::Escape).PreEdit(Utf8(u8"はしる馬"), 2), 0);
    EXPECT_EQ(hl::ImeState().preEdit, Utf8(u8"ハシル馬")) << "shown in the field's katakana";
    SaveFrame("text_field_system_preedit");
    EXPECT_STREQ(buffer, "ハヤテ");
}
