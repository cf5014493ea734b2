// The input method of the platform layer: open only while asked, its modes acting on committed
// text, the romaji converter where no system input method composes, the keys it takes while
// it composes, and the caret and the pre-edit drawn over the presented picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_fixture.h"
#include "platform/romaji.h"
#include "platform/test_font.h"

namespace hl = plat::headless;
using plat::Message;

namespace {

constexpr uint32_t kHiragana = plat::kImeNative | plat::kImeFullShape;
constexpr uint32_t kKatakana = kHiragana | plat::kImeKatakana;

class InputMethodTest : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        plat::SetClientSize(window_, 800, 600);
    }

    void Open(uint32_t conversion) {
        plat::SetInputMethodOpen(window_, true);
        plat::SetInputMethodModes(window_, conversion, 0);
    }

    // Plays the script and pumps as the program does until it has been delivered.
    void Play(const hl::Script& script) {
        hl::Play(script);
        PumpAll(2000);
    }

    // The printable characters the program received, as UTF-8 (a key's control character
    // is left out).
    static std::string Received() {
        std::string sjis;
        for (const Message& m : g_dispatched)
            if (m.message == plat::msg::Char && m.wParam >= 0x20) sjis.push_back(static_cast<char>(m.wParam));
        return plat::Cp932ToUtf8(sjis);
    }
    static std::vector<uint64_t> KeysDown() {
        std::vector<uint64_t> keys;
        for (const Message& m : g_dispatched)
            if (m.message == plat::msg::KeyDown) keys.push_back(m.wParam);
        return keys;
    }
};

}  // namespace

// No syllable's letters begin another's: a pending run that matches one is complete.
TEST(RomajiTable, NoSyllableBeginsAnother) {
    size_t count = 0;
    const plat::RomajiConverter::Syllable* table = plat::RomajiConverter::Table(count);
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < count; ++j) {
            if (i == j) continue;
            EXPECT_FALSE(table[j].letters.starts_with(table[i].letters)) << table[i].letters;
        }
}

// Letters typed where no system input method composes become kana, hiragana or katakana by
// the field's mode; Enter commits what is still pending.
TEST_F(InputMethodTest, RomajiInBothKanaModes) {
    struct Case {
        const char* typed;
        const char* hiragana;
        const char* katakana;
    };
    const Case cases[] = {
        {"sakura", "さくら", "サクラ"},
        {"kyouto", "きょうと", "キョウト"},
        {"shinbashi", "しんばし", "シンバシ"},
        {"chitsu", "ちつ", "チツ"},
        {"tta", "った", "ッタ"},
        {"kitte", "きって", "キッテ"},
        {"matcha", "まっちゃ", "マッチャ"},
        {"xa", "ぁ", "ァ"},
        {"la", "ぁ", "ァ"},
        {"xtu", "っ", "ッ"},
        {"ltu", "っ", "ッ"},
        {"xya", "ゃ", "ャ"},
        {"nn", "ん", "ン"},
        {"n'a", "んあ", "ンア"},
        {"kanta", "かんた", "カンタ"},
        {"hon", "ほん", "ホン"},  // a last n is committed by Enter
        {"ra-men", "らーめん", "ラーメン"},
        {"fairu", "ふぁいる", "ファイル"},
        {"vu", "ヴ", "ヴ"},
        {"dhi", "でぃ", "ディ"},
        {"ji", "じ", "ジ"},
        {"wo", "を", "ヲ"},
    };
    for (const Case& c : cases) {
        for (const bool katakana : {false, true}) {
            SCOPED_TRACE(std::string(c.typed) + (katakana ? " katakana" : " hiragana"));
            g_dispatched.clear();
            Open(katakana ? kKatakana : kHiragana);
            Play(hl::Script().Type(c.typed).Wait(30).Key(plat::vk::Return));
            EXPECT_EQ(Received(), katakana ? c.katakana : c.hiragana);
            plat::SetInputMethodOpen(window_, false);
        }
    }
}

// The modes act on committed text of a system input method too, and a character without a
// Shift-JIS form is left out; closed, the input method passes text on as it comes.
TEST_F(InputMethodTest, ModesActOnCommittedText) {
    struct Case {
        const char* name;
        bool open;
        uint32_t conversion;
        const char* committed;
        const char* received;
    };
    const Case cases[] = {
        {"hiragana into a katakana field", true, kKatakana, "やまだ", "ヤマダ"},
        {"kanji stay kanji", true, kKatakana, "山田ゝ", "山田ヽ"},
        {"digits, space and signs become full-width", true, kHiragana, "1 2/?", "１　２／？"},
        {"capitals are no romaji", true, kHiragana, "AB", "ＡＢ"},
        {"without a Shift-JIS form", true, kHiragana, "ア😀イ", "アイ"},
        {"ゔ only in katakana", true, kHiragana, "ゔ", ""},
        {"ゔ as katakana", true, kKatakana, "ゔ", "ヴ"},
        {"no full shape, no kana", true, plat::kImeFullShape, "ka-", "ｋａ－"},
        {"closed", false, kKatakana, "aあ1", "aあ1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_dispatched.clear();
        if (c.open) Open(c.conversion);
        Play(hl::Script().Type(c.committed));
        EXPECT_EQ(Received(), c.received);
        plat::SetInputMethodOpen(window_, false);
    }
}

// While letters wait, they are the pre-edit; Backspace takes one back, Escape drops them, Enter
// commits them; none of these keys reaches the program, and afterwards they do again.
TEST_F(InputMethodTest, PendingLettersAndTheKeysTheyTake) {
    Open(kHiragana);
    plat::SetCompositionPoint(window_, 100, 100);
    Play(hl::Script().Type("ky"));
    EXPECT_EQ(hl::ImeState().preEdit, "ｋｙ");
    Play(hl::Script().Key(plat::vk::Back).Key(plat::vk::Left));
    EXPECT_EQ(hl::ImeState().preEdit, "ｋ");
    Play(hl::Script().Key(plat::vk::Escape));
    EXPECT_EQ(hl::ImeState().preEdit, "");
    EXPECT_EQ(Received(), "");
    EXPECT_TRUE(KeysDown().empty());
    Play(hl::Script().Type("sh").Key(plat::vk::Return));
    EXPECT_EQ(Received(), "ｓｈ");
    EXPECT_TRUE(KeysDown().empty());
    // Nothing composes now: the keys are the program's.
    Play(hl::Script().Key(plat::vk::Return).Key(plat::vk::Back));
    EXPECT_EQ(KeysDown(), (std::vector<uint64_t>{plat::vk::Return, plat::vk::Back}));
}

// A button press commits the letters still pending before it arrives, as Enter commits them (a
// lone n is ん, other letters stay letters), so that a click on a dialog's OK keeps them; with
// nothing pending, and on a release, a click brings no text. A system input method's pre-edit
// is its own to commit.
TEST_F(InputMethodTest, ClickCommitsPendingLetters) {
    struct Case {
        const char* typed;
        int button;
        const char* received;
    };
    const Case cases[] = {
        {"yaman", 1, "やまん"}, {"yamak", 1, "やまｋ"}, {"yama", 1, "やま"}, {"kyouk", 2, "きょうｋ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        g_dispatched.clear();
        Open(kHiragana);
        Play(hl::Script().Type(c.typed).Press(10, 10, c.button).Release(10, 10, c.button));
        EXPECT_EQ(Received(), c.received);
        EXPECT_EQ(hl::ImeState().preEdit, "");
        // Every character reaches the program before the press.
        const uint32_t down = c.button == 1 ? plat::msg::LButtonDown : plat::msg::RButtonDown;
        bool pressed = false;
        for (const Message& m : g_dispatched) {
            if (m.message == down) pressed = true;
            if (m.message == plat::msg::Char) {
                EXPECT_FALSE(pressed) << "a character after the press";
            }
        }
        EXPECT_TRUE(pressed);
        plat::SetInputMethodOpen(window_, false);
    }
    // A system input method's pre-edit stays through a click.
    g_dispatched.clear();
    Open(kHiragana);
    Play(hl::Script().PreEdit("やま").Click(10, 10));
    EXPECT_EQ(hl::ImeState().preEdit, "やま");
    EXPECT_EQ(Received(), "");
}

// A system input method's pre-edit: the keys that edit it reach no window; it commits its text
// itself. The pre-edit of a closed input method is nothing.
TEST_F(InputMethodTest, SystemPreEditTakesItsKeys) {
    plat::SetCompositionPoint(window_, 100, 100);
    Play(hl::Script().PreEdit("やま"));
    EXPECT_EQ(hl::ImeState().preEdit, "");
    Open(kHiragana);
    Play(hl::Script().PreEdit("やま", 1).Key(plat::vk::Left).Key(plat::vk::Return).Key(plat::vk::Escape).Key('A'));
    EXPECT_EQ(hl::ImeState().preEdit, "やま");
    EXPECT_EQ(KeysDown(), std::vector<uint64_t>{'A'});
    Play(hl::Script().PreEdit("").Type("山").Key(plat::vk::Return));
    EXPECT_EQ(Received(), "山");
    EXPECT_EQ(KeysDown(), (std::vector<uint64_t>{'A', plat::vk::Return}));
    // Closing ends a composition.
    Play(hl::Script().PreEdit("かわ"));
    plat::SetInputMethodOpen(window_, false);
    EXPECT_EQ(hl::ImeState().preEdit, "");
}

// Opening keeps the modes that were set; the field's modes are its own to set and put back.
TEST_F(InputMethodTest, OpenStateAndModes) {
    EXPECT_TRUE(plat::HasInputMethod(window_));
    EXPECT_FALSE(plat::HasInputMethod(nullptr));
    EXPECT_FALSE(plat::IsInputMethodOpen(window_));
    uint32_t conversion = 0, sentence = 0;
    plat::GetInputMethodModes(window_, conversion, sentence);
    EXPECT_EQ(conversion, kHiragana);
    plat::SetInputMethodOpen(window_, true);
    EXPECT_TRUE(plat::IsInputMethodOpen(window_));
    plat::SetInputMethodModes(window_, kKatakana, 8);
    plat::SetInputMethodOpen(window_, false);
    plat::SetInputMethodOpen(window_, true);
    plat::GetInputMethodModes(window_, conversion, sentence);
    EXPECT_EQ(conversion, kKatakana);
    EXPECT_EQ(sentence, 8u);
}

// The caret inverts the picture under it, shown 530 ms and hidden 530 ms from its placing; a
// pre-edit is drawn white with dark text and an underline at the composition point, and the
// caret is not drawn under it.
TEST_F(InputMethodTest, CaretAndPreEditOverThePicture) {
    plat::ScopedTestFont font;
    const uint16_t colour = 0x1234;
    std::vector<uint16_t> picture(800 * 600, colour);
    plat::Present(window_, plat::PixelView{picture.data(), 800, 800, 600}, 0, 0, 800, 600);
    const auto at = [](int x, int y) { return hl::FrontBuffer().top[y * 800 + x]; };

    plat::CreateCaret(window_, 8, 16);
    plat::SetCaretPos(40, 50);
    EXPECT_EQ(at(40, 50), colour) << "created hidden";
    plat::ShowCaret(window_);
    const uint64_t shown = hl::FrameHash();
    EXPECT_EQ(at(40, 50), colour ^ 0x7FFF);
    EXPECT_EQ(at(47, 65), colour ^ 0x7FFF);
    EXPECT_EQ(at(48, 50), colour);
    EXPECT_EQ(at(40, 66), colour);
    EXPECT_EQ(picture[50 * 800 + 40], colour);
    hl::Advance(529);
    EXPECT_EQ(at(40, 50), colour ^ 0x7FFF);
    hl::Advance(1);
    EXPECT_EQ(at(40, 50), colour) << "the hidden half of the blink";
    hl::Advance(530);
    EXPECT_EQ(hl::FrameHash(), shown);
    EXPECT_TRUE(hl::CaretState().visible);
    plat::HideCaret(window_);
    EXPECT_EQ(at(40, 50), colour);
    plat::ShowCaret(window_);
    plat::SetCaretPos(60, 50);
    EXPECT_EQ(at(40, 50), colour);
    EXPECT_EQ(at(60, 50), colour ^ 0x7FFF);

    plat::SetInputMethodOpen(window_, true);
    plat::SetCompositionPoint(window_, 60, 50);
    Play(hl::Script().PreEdit("やま"));
    // Two characters of 16 and the cursor's column after them: 33 x 18, the text in ink on
    // white, a gap and the underline.
    int ink = 0, paper = 0;
    for (int y = 50; y < 66; ++y)
        for (int x = 60; x < 92; ++x) {
            ink += at(x, y) == 0;
            paper += at(x, y) == 0x7FFF;
        }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(ink + paper, 32 * 16);
    for (int x = 60; x < 92; ++x) EXPECT_EQ(at(x, 67), 0) << x;
    for (int y = 50; y < 66; ++y) EXPECT_EQ(at(92, y), 0) << "the cursor at the end, " << y;
    EXPECT_EQ(at(60, 66), 0x7FFF);
    EXPECT_EQ(at(93, 50), colour);
    EXPECT_EQ(at(60, 68), colour);
    // Near the right edge it moves in to stay whole; hidden, it is not drawn.
    plat::SetCompositionPoint(window_, 790, 10);
    EXPECT_EQ(at(766, 20), colour);
    EXPECT_EQ(at(767, 27), 0);
    EXPECT_EQ(at(799, 27), 0x7FFF);
    EXPECT_EQ(at(799, 28), colour);
    plat::HideCompositionWindow(window_);
    EXPECT_EQ(at(767, 27), colour);
    plat::SetCaretPos(60, 50);
    EXPECT_EQ(at(60, 50), colour ^ 0x7FFF) << "the caret again";
    plat::DestroyCaret();
    EXPECT_EQ(at(60, 50), colour);
}

// The first waiting message of a number is taken, the others stay in their order.
TEST_F(InputMethodTest, PeekMessageOfTakesOneKind) {
    plat::PostMessage(window_, plat::msg::KeyDown, 'A', 0);
    plat::PostMessage(window_, plat::msg::Char, 0x41, 0);
    plat::PostMessage(window_, plat::msg::Char, 0x42, 0);
    Message m;
    ASSERT_TRUE(plat::PeekMessageOf(m, plat::msg::Char));
    EXPECT_EQ(m.wParam, 0x41u);
    ASSERT_TRUE(plat::PeekMessage(m));
    EXPECT_EQ(m.message, plat::msg::KeyDown);
    ASSERT_TRUE(plat::PeekMessage(m));
    EXPECT_EQ(m.wParam, 0x42u);
    EXPECT_FALSE(plat::PeekMessageOf(m, plat::msg::Char));
}
