// The name-entry dialogs through their run functions: each validator's answers with the exact
// texts of its boxes, the keys and the mouse by dialog and cancel flag, typing, pasting and
// composing into them, the propose button, the duplicate-name index around the horse-name
// dialog, the versus code answered by its speaker, and pictures of every dialog.
#include "ui/name_entry_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/initial_world.h"
#include "database/name_index.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/world_tables.h"
#include "framework/picture_archive.h"
#include "platform/platform.h"
#include "race_hall/versus_code.h"
#include "support/versus_tables.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_fixture.h"
#include "ui/popup_box.h"

namespace hl = plat::headless;

namespace {

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Names the duplicate-name index holds in these tests.
std::vector<std::string> g_takenNames;
void TakenNames(TakenNameSink add) {
    for (const std::string& name : g_takenNames) add(name.c_str());
}

constexpr PersonId kSpeaker = 347;  // a trainer

// A valid code on the build's tables (which this installs).
std::string GoodCode() { return SampleVersusCode(); }

// Screen points of a dialog's OK and cancel buttons (or hit areas).
struct Buttons {
    int okX, okY, cancelX, cancelY;
};
constexpr Buttons kPlateButtons{264 + 156 + 32, 256 + 42 + 32, 264 + 228 + 32, 256 + 42 + 32};
constexpr Buttons kKatakanaPlateButtons{223 + 156 + 32, 256 + 42 + 32, 223 + 228 + 32, 256 + 42 + 32};
constexpr Buttons kDigitButtons{250 + 132 + 32, 247 + 41 + 32, 250 + 216 + 32, 247 + 41 + 32};
constexpr Buttons kVersusButtons{224 + 215 + 24, 248 + 72 + 12, 224 + 266 + 39, 248 + 72 + 12};
constexpr Buttons kCommentButtons{328 + 28 + 20, 262 + 48 + 9, 328 + 72 + 32, 262 + 48 + 9};
constexpr int kProposeX = 264 + 88 + 32, kProposeY = 256 + 42 + 32;

// One dialog as a caller runs it, on a caller's buffer of `capacity` bytes.
struct Dialog {
    const char* name;
    std::function<int(char*)> run;
    int32_t capacity;
    bool cancellable;
    int accepted;   // what the run function gives for an accepted text
    int cancelled;  // and when cancelled
    Buttons buttons;
    std::string valid;  // a text it accepts
};

Dialog FullWidth(int32_t cancel, int32_t clear = 1) {
    return {"full-width name", [=](char* b) { return RunFullWidthNameDialog(b, 13, kSpeaker, cancel, clear); }, 13,
            cancel != 0, 0, -1, kPlateButtons, "山田"};
}
Dialog Crown(int32_t cancel) {
    return {"crown name", [=](char* b) { return RunCrownNameDialog(b, 11, cancel, kSpeaker); }, 11, cancel != 0, 0, -1,
            kPlateButtons, "ハヤ"};
}
Dialog Katakana(int32_t cancel) {
    return {"katakana name", [=](char* b) { return RunKatakanaNameDialog(b, 33, cancel, kSpeaker); }, 33,
            cancel != 0, 0, -1, kKatakanaPlateButtons, "ヤマダ"};
}
Dialog Address(int32_t cancel) {
    return {"form of address", [=](char* b) { return RunAddressFormDialog(b, 17, cancel, kSpeaker); }, 17,
            cancel != 0, 0, -1, kPlateButtons, "先生"};
}
Dialog Horse(int32_t cancel, uint32_t horse = 4600, uint32_t foal = 2400) {
    return {"horse name", [=](char* b) { return RunHorseNameDialog(horse, foal, b, kSpeaker, cancel, 19); }, 19,
            cancel != 0, 0, -1, kPlateButtons, "ハヤブサ"};
}
Dialog Digits() {
    return {"katakana and digits", [](char* b) { return RunKatakanaDigitNameDialog(b, 33); }, 33, true, 1, 0,
            kDigitButtons, "ハヤテ１"};
}
Dialog Versus() {
    return {"versus code", [](char* b) { return RunVersusCodeDialog(b, kSpeaker, IsVersusCodeValid); }, kVersusCodeCapacity, true, 1, 0,
            kVersusButtons, GoodCode()};
}
Dialog Comment() {
    return {"comment", [](char* b) { return RunFullWidthCommentDialog(b, 15); }, 15, true, 1, 0, kCommentButtons, "がんばれ"};
}

// A box or a message window that showed over the dialog.
struct Shown {
    bool notice = false;  // a notice box, else the dialogue window
    int32_t style = 0;
    Rect at;
    std::vector<uint16_t> pixels;
    PersonId speaker = -1;
    std::string text;  // the dialog's text while it showed
};

// What came of a run.
struct Outcome {
    int result = 99;
    std::string buffer;
    std::vector<Shown> shown;
    bool stayed = false;  // the dialog was still open when the session had nothing more to do
    std::string textAtEnd;
};

std::vector<uint16_t> WindowPixels(const Window& w) {
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < w.dib.height; ++y)
        for (int32_t x = 0; x < w.dib.width; ++x) pixels.push_back(*w.dib.At(x, y));
    return pixels;
}

class NameEntryTest : public PersonWidgetTest {
protected:
    void SetUp() override {
        PersonWidgetTest::SetUp();
        ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
        // Room for the duplicate-name index.
        g_WorkPool.Free();
        ASSERT_EQ(g_WorkPool.bAlloc(4 << 20), 1);
        static const TakenNameSource sources[] = {TakenNames};
        UseNameIndexSources(sources, 1);
        g_takenNames = {"ハヤテ", "サクラチヨノ"};
        OpenMessageEngine(0x8000);
        ASSERT_TRUE(g_MessageEngine.IsOpen());
        back_ = std::make_unique<Backdrop>();
    }
    void TearDown() override {
        hl::SetPumpHook(nullptr);
        back_.reset();
        FreeNameIndex();
        UseNameIndexSources(nullptr, 0);
        g_MessageEngine.Close();
        g_MessageEngine.SetDataSource(nullptr);
        g_StripPool.Free();
        PersonWidgetTest::TearDown();
    }

    static void Post(uint32_t message, uint64_t wParam) { plat::PostMessage(g_MainWindowHandle, message, wParam, 0); }
    // Characters as the window procedure gets them: one message a byte.
    static void PostBytes(const std::string& bytes) {
        for (unsigned char c : bytes) Post(plat::msg::Char, c);
    }

    // Runs the dialog with the script played from its opening. `typed` goes in as characters
    // (Shift-JIS bytes) as soon as the dialog is up. Boxes and the dialogue window that show over
    // it are recorded and answered with a key. When the script has been played and `settle` ms
    // more have passed with the dialog still open, the session ends it (stayed).
    // `watch` sees the dialog at every pump while it is on top.
    Outcome Run(const Dialog& d, const std::string& typed, const hl::Script& script, const char* start = "",
                std::function<void(NameEntryDialog&)> watch = nullptr, uint32_t settle = 400) {
        Outcome out;
        std::vector<char> buffer(size_t(d.capacity) + 8, 0x55);
        std::memset(buffer.data(), 0, size_t(d.capacity));
        std::memcpy(buffer.data(), start, std::strlen(start));
        bool typedIn = false;
        Window* lastOver = nullptr;
        uint32_t lastAnswer = 0, idleSince = 0;
        hl::SetPumpHook([&] {
            const uint32_t now = plat::GetTickCount();
            NameEntryDialog* dialog = TopWindowAs<NameEntryDialog>();
            if (dialog) {
                lastOver = nullptr;
                if (watch) watch(*dialog);
                // Once its input is active: the pictures it loads as it opens pump messages.
                if (!typedIn && g_TextFieldOwner == dialog && g_TextFieldFocus) {
                    typedIn = true;
                    PostBytes(typed);
                }
                if (!hl::ScriptDone()) {
                    idleSince = now;
                } else if (uint32_t(now - idleSince) > settle && g_ModalDepth == 1) {
                    out.stayed = true;
                    out.textAtEnd = buffer.data();
                    g_ModalCancel = 1;
                }
                return;
            }
            Window* over = TopWindowAs<Window>();
            if (!over || over == back_.get()) return;
            auto* box = dynamic_cast<MessageBox*>(over);
            // The dialogue window, under its face when that is on top.
            MessageWindow* message = nullptr;
            for (Window* w = over; w && !message; w = static_cast<Window*>(w->link2))
                message = dynamic_cast<MessageWindow*>(w);
            if (message) over = message;
            if ((box || message) && over != lastOver) {
                lastOver = over;
                Shown s;
                s.notice = box != nullptr;
                s.text = buffer.data();
                out.shown.push_back(s);
            }
            // As it stands when answered: it loads its pictures as it opens.
            if (message && over == lastOver) out.shown.back().speaker = message->speaker;
            if (box && over == lastOver) {
                out.shown.back().style = box->boxStyle;
                out.shown.back().at = Rect(box->position.x, box->position.y, box->w, box->h);
                out.shown.back().pixels = WindowPixels(*box);
            }
            // Answered with a key, again while it waits.
            if (uint32_t(now - lastAnswer) > 150) {
                lastAnswer = now;
                Post(plat::msg::KeyDown, plat::vk::Space);
            }
            idleSince = now;
        });
        hl::Play(script);
        out.result = d.run(buffer.data());
        hl::SetPumpHook(nullptr);
        out.buffer = buffer.data();
        for (size_t i = size_t(d.capacity); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0x55) << "written past the capacity";
        EXPECT_EQ(g_TextFieldOwner, nullptr);
        EXPECT_EQ(g_TextFieldFocus, 0);
        Pump(200);
        return out;
    }

    // Whether the box shows exactly this text: the same box opened with it draws the same pixels.
    static bool BoxSays(const Shown& s, const std::string& text) {
        if (!s.notice) return false;
        MessageBox box;
        box.Open(s.at.x, s.at.y, text.c_str(), s.style, g_MainWindowHandle);
        const bool same = box.w == s.at.w && box.h == s.at.h && WindowPixels(box) == s.pixels;
        box.Close();
        return same;
    }
    static std::string MessageText(uint32_t id) { return GetMessageText(id); }

    std::unique_ptr<Backdrop> back_;
};

hl::Script Enter(uint32_t after = 100) { return hl::Script().Wait(after).Key(plat::vk::Return); }

}  // namespace

// Each validator: the input typed, then Enter. A refused text shows the box with the exact text
// and the dialog stays with the text as it was; an accepted one ends the dialog.
TEST_F(NameEntryTest, ValidatorsAnswerWithTheirTexts) {
    struct Case {
        Dialog dialog;
        std::string input;
        std::string says;  // the box's text; empty: accepted
        int32_t style = 1;
    };
    const std::string tooShort = MessageText(msg::kHorseNameTooShort);
    const std::string inUse = MessageText(msg::kHorseNameInUse);
    const Case cases[] = {
        {Crown(1), "ア", "冠名は２文字以上入力してください"},
        {Crown(1), "", "冠名は２文字以上入力してください"},
        {Crown(1), "アイ", ""},
        {Crown(1), "アー", ""},
        {Crown(1), "ア　イ", "（スペース）は使用できません"},
        {Crown(1), "あい", "全角カタカナ以外は使用できません"},
        {Crown(1), "ア1", "全角カタカナ以外は使用できません"},
        {Crown(1), "ア１", "全角カタカナ以外は使用できません"},
        {FullWidth(1), "山田", ""},
        {FullWidth(1), "", "何も入力されていません"},
        {FullWidth(1), "山田A", "半角文字は使用できません"},
        {FullWidth(1), "ﾔﾏﾀﾞ", "半角文字は使用できません"},
        {FullWidth(1), "山　田", "（スペース）は使用できません"},
        {FullWidth(1), "　A", "（スペース）は使用できません"},  // the first bad character names it
        {Address(1), "先生", ""},
        {Address(1), "ｾﾝｾｲ", "半角文字は使用できません"},
        {Katakana(1), "ヤマダ", ""},
        {Katakana(1), "ア", ""},
        {Katakana(1), "", "何も入力されていません"},
        {Katakana(1), "やまだ", "全角カタカナ以外は使用できません"},
        {Katakana(1), "ヤマ　ダ", "（スペース）は使用できません"},
        {Horse(1), "アイ", ""},
        {Horse(1), "ア", tooShort},
        {Horse(1), "", tooShort},
        {Horse(1), "ハヤテ", inUse},
        {Horse(1), "アイ１", "全角カタカナ以外は使用できません"},
        {Horse(1), "ア　イ", "（スペース）は使用できません"},
        {Digits(), "ア１", ""},
        {Digits(), "１", ""},
        {Digits(), "", "１文字以上の名前をつけてください。"},
        {Digits(), "あ", "カタカナと数字以外は使用できません。"},
        {Digits(), "ア　", "カタカナと数字以外は使用できません。"},
        {Digits(), "ア1", "半角文字は使用できません。"},
        {Comment(), "がんばれ！", "", 4},
        {Comment(), "", "１文字以上入力してください。", 4},
        {Comment(), "がんばれ!", "半角文字は使用できません。", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog.name) + ": " + c.input);
        const Outcome out = Run(c.dialog, c.input, Enter());
        if (c.says.empty()) {
            EXPECT_EQ(out.result, c.dialog.accepted);
            EXPECT_EQ(out.buffer, c.input);
            EXPECT_TRUE(out.shown.empty());
            continue;
        }
        ASSERT_EQ(out.shown.size(), 1u);
        EXPECT_EQ(out.shown[0].style, c.style);
        EXPECT_TRUE(BoxSays(out.shown[0], c.says)) << "another text";
        EXPECT_EQ(out.shown[0].text, c.input);
        EXPECT_TRUE(out.stayed);
        EXPECT_EQ(out.textAtEnd, c.input);
    }
    // The versus-code dialog refuses an empty text without a word.
    const Outcome out = Run(Versus(), "", Enter());
    EXPECT_TRUE(out.shown.empty());
    EXPECT_TRUE(out.stayed);
}

// Enter, Escape on a text and on an empty text, the right button and the dialogs' buttons, by
// dialog and cancel flag; the buffer a cancelled dialog leaves is empty.
TEST_F(NameEntryTest, KeysAndMouse) {
    using plat::vk::Escape;
    using plat::vk::Return;
    enum class Act { Enter, Escape, EscapeTwice, RightButton, OkButton, CancelButton };
    struct Case {
        Dialog dialog;
        Act act;
        bool ends;  // the dialog ends: accepted after Enter and OK, else cancelled
    };
    std::vector<Case> cases;
    for (const Dialog& d : {FullWidth(1), FullWidth(0), Crown(1), Crown(0), Katakana(1), Katakana(0), Address(1),
                            Address(0), Horse(1), Horse(0), Digits(), Versus(), Comment()}) {
        cases.push_back({d, Act::Enter, true});
        cases.push_back({d, Act::OkButton, true});
        cases.push_back({d, Act::Escape, false});
        cases.push_back({d, Act::EscapeTwice, d.cancellable});
        cases.push_back({d, Act::RightButton, d.cancellable});
        if (d.cancellable) cases.push_back({d, Act::CancelButton, true});
    }
    const char* actNames[] = {"Enter", "Escape", "Escape twice", "right button", "OK button", "cancel button"};
    for (const Case& c : cases) {
        const Dialog& d = c.dialog;
        SCOPED_TRACE(std::string(d.name) + (d.cancellable ? " (may cancel), " : ", ") + actNames[int(c.act)]);
        const std::string& text = d.valid;
        hl::Script s;
        s.Wait(150);
        switch (c.act) {
            case Act::Enter: s.Key(Return); break;
            case Act::Escape: s.Key(Escape); break;
            case Act::EscapeTwice: s.Key(Escape).Wait(150).Key(Escape); break;
            case Act::RightButton: Tap(s, 100, 100, 2); break;
            case Act::OkButton: Tap(s, d.buttons.okX, d.buttons.okY); break;
            case Act::CancelButton: Tap(s, d.buttons.cancelX, d.buttons.cancelY); break;
        }
        const Outcome out = Run(d, text, s);
        EXPECT_TRUE(out.shown.empty());
        const bool accepts = c.act == Act::Enter || c.act == Act::OkButton;
        if (!c.ends) {
            EXPECT_TRUE(out.stayed);
            // Escape clears the text; a right button that may not cancel does nothing.
            EXPECT_EQ(out.textAtEnd, c.act == Act::RightButton ? text : "");
        } else if (accepts) {
            EXPECT_FALSE(out.stayed);
            EXPECT_EQ(out.result, d.accepted);
            EXPECT_EQ(out.buffer, text);
        } else {
            EXPECT_FALSE(out.stayed);
            EXPECT_EQ(out.result, d.cancelled);
            EXPECT_EQ(out.buffer, "") << "a cancelled dialog leaves the buffer cleared";
        }
    }
}

// The clear flag at opening: the full-width name dialog keeps the caller's text for editing
// when asked, and cancelled it still leaves it cleared; the katakana-digit dialog always edits
// the caller's text; the others always start empty.
TEST_F(NameEntryTest, TextAtOpening) {
    struct Case {
        Dialog dialog;
        const char* start;
        std::string kept;
    };
    const Case cases[] = {
        {FullWidth(1, 0), "山田", "山田"}, {FullWidth(1, 1), "山田", ""}, {Digits(), "ハヤテ", "ハヤテ"},
        {Crown(1), "アイ", ""},           {Katakana(1), "アイ", ""},       {Address(1), "先生", ""},
        {Horse(1), "アイ", ""},           {Versus(), "アイ", ""},          {Comment(), "山田", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.name);
        // Nothing typed: Enter takes the text as it opened (or refuses the empty one).
        Outcome out = Run(c.dialog, "", Enter(), c.start);
        if (c.kept.empty()) {
            EXPECT_TRUE(out.stayed);
        } else {
            EXPECT_EQ(out.result, c.dialog.accepted);
            EXPECT_EQ(out.buffer, c.kept);
        }
        out = Run(c.dialog, "", hl::Script().Wait(100).Key(plat::vk::Escape).Wait(100).Key(plat::vk::Escape), c.start);
        EXPECT_EQ(out.result, c.dialog.cancelled);
        EXPECT_EQ(out.buffer, "");
    }
}

// Typing as the player does: committed kana (hiragana turned into katakana in the katakana
// dialogs), romaji through the built-in converter, full-width digits, and a paste.
TEST_F(NameEntryTest, TypingAndPasting) {
    struct Case {
        Dialog dialog;
        hl::Script script;
        std::string text;
    };
    const Case cases[] = {
        {FullWidth(1), hl::Script().Wait(100).Type(U8(u8"山田")), "山田"},
        {Crown(1), hl::Script().Wait(100).Type(U8(u8"さくら")), "サクラ"},
        {Crown(1), hl::Script().Wait(100).Type("sakura"), "サクラ"},
        {Katakana(1), hl::Script().Wait(100).Type("yamadatarou"), "ヤマダタロウ"},
        {Address(1), hl::Script().Wait(100).Type("sennsei"), "せんせい"},
        {Horse(1), hl::Script().Wait(100).Type("kitasanmirai-"), "キタサンミライー"},
        {Digits(), hl::Script().Wait(100).Type(U8(u8"はやて")).Type("12"), "ハヤテ１２"},
        {Comment(), hl::Script().Wait(100).Type(U8(u8"がんばれ")), "がんばれ"},
        {Horse(1), hl::Script().Wait(100).Chord(plat::vk::Control, 'V'), "ハヤブサ"},
        {Versus(), hl::Script().Wait(100).Chord(plat::vk::Control, 'V'), GoodCode()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog.name) + ": " + c.text);
        hl::SetClipboard(U8(u8"ハヤブサ // 候補\n"));
        // A versus code as a player copies it, in two lines.
        if (c.text == GoodCode())
            hl::SetClipboard(plat::Cp932ToUtf8(c.text.substr(0, 40)) + "\r\n" + plat::Cp932ToUtf8(c.text.substr(40)));
        hl::Script s = c.script;
        s.Wait(200).Key(plat::vk::Return);
        const Outcome out = Run(c.dialog, "", s);
        EXPECT_TRUE(out.shown.empty());
        EXPECT_EQ(out.result, c.dialog.accepted);
        EXPECT_EQ(out.buffer, c.text);
    }
    // Pasting into the horse-name dialog keeps the digits, which its validator then refuses.
    hl::SetClipboard(U8(u8"ハヤテ１号"));
    const Outcome out = Run(Horse(1), "", hl::Script().Wait(100).Chord(plat::vk::Control, 'V').Wait(200).Key(plat::vk::Return));
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_EQ(out.shown[0].text, "ハヤテ１");
    EXPECT_TRUE(BoxSays(out.shown[0], "全角カタカナ以外は使用できません"));
}

// Without an input method a kanji name can only be pasted: each dialog's paste keeps what its own
// rules take (kanji and kana in a person's name and a comment, a full-width space in a comment
// only), and every dialog keeps the katakana, ー and full-width digits; half-width never.
TEST_F(NameEntryTest, PastingKeepsWhatEachDialogTakes) {
    struct Case {
        Dialog dialog;
        std::string kept;
    };
    const Case cases[] = {
        {FullWidth(1), "山田ハナ号２"}, {Address(1), "山田ハナ号２"}, {Comment(), "山田　ハナ号２"},
        {Crown(1), "ハナ２"},          {Katakana(1), "ハナ２"},        {Horse(1), "ハナ２"},
        {Digits(), "ハナ２"},          {Versus(), "ハナ２"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.name);
        hl::SetClipboard(U8(u8"山田　ハナ1号２"));
        const Outcome out = Run(c.dialog, "", hl::Script().Wait(100).Chord(plat::vk::Control, 'V'));
        EXPECT_TRUE(out.shown.empty());
        EXPECT_TRUE(out.stayed);
        EXPECT_EQ(out.textAtEnd, c.kept);
    }
    // The owner's family name as the registration asks it (nine bytes, no cancel): pasted, taken.
    const Dialog family{"family name", [](char* b) { return RunFullWidthNameDialog(b, 9, kSpeaker, 0, 1); }, 9, false,
                        0, -1, kPlateButtons, "山田"};
    hl::SetClipboard(U8(u8"山田"));
    const Outcome out = Run(family, "", hl::Script().Wait(100).Chord(plat::vk::Control, 'V').Wait(200).Key(plat::vk::Return));
    EXPECT_TRUE(out.shown.empty());
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.buffer, "山田");
}

// Letters still pending when the player clicks OK are committed before the click counts, as
// Enter commits them: a lone n is ん.
TEST_F(NameEntryTest, OkButtonKeepsPendingLetters) {
    struct Case {
        Dialog dialog;
        const char* typed;
        std::string text;
    };
    const Case cases[] = {
        {Address(1), "yaman", "やまん"},
        {Horse(1), "hayaten", "ハヤテン"},
        {Crown(1), "sakuran", "サクラン"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog.name) + ": " + c.typed);
        hl::Script s;
        s.Wait(100).Type(c.typed).Wait(200);
        Tap(s, c.dialog.buttons.okX, c.dialog.buttons.okY);
        const Outcome out = Run(c.dialog, "", s);
        EXPECT_TRUE(out.shown.empty());
        EXPECT_EQ(out.result, c.dialog.accepted);
        EXPECT_EQ(out.buffer, c.text);
    }
}

// The propose button fills in a name the validator accepts (for a race horse and a foal), the
// caret after it (a block caret at its start covered its first letter).
TEST_F(NameEntryTest, ProposeButtonFillsInAName) {
    // The names are drawn from the horses of the built world.
    for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocFoalTable,
                            AllocStallionTable, AllocBroodmareTable, AllocPedigreeTable, AllocCareerTable,
                            AllocSireLines, AllocTopGreyHorses, AllocSireLineTree})
        alloc();
    ASSERT_EQ(LoadInitialHorses(), 1);
    for (const Dialog& d : {Horse(1, 4600, 2400), Horse(0, 10000, 12)}) {
        hl::Script s;
        s.Wait(100);
        Tap(s, kProposeX, kProposeY).Wait(300).Key(plat::vk::Return);
        int32_t caret = -1, maximum = -1, caretX = -1, left = -1;
        const Outcome out = Run(d, "", s, "", [&](NameEntryDialog& dialog) {
            caret = g_TextField.caret;
            maximum = g_TextField.maximum;
            caretX = hl::CaretState().x;
            left = dialog.position.x + 22;
        });
        EXPECT_TRUE(out.shown.empty()) << "refused: " << (out.shown.empty() ? "" : out.shown[0].text);
        EXPECT_EQ(out.result, 0);
        EXPECT_GE(out.buffer.size(), 4u);
        // Double-byte letters only: after the last one, or on it when the name fills the field.
        const int32_t size = int32_t(out.buffer.size());
        EXPECT_EQ(caret, size <= maximum ? size : size - 2) << out.buffer;
        EXPECT_EQ(caretX, left + 8 * caret);
    }
}

// The horse-name dialog builds the duplicate-name index for itself and frees it; an index its
// caller built stays, with the accepted name added.
TEST_F(NameEntryTest, HorseNameDialogAndTheNameIndex) {
    bool builtWhileOpen = false;
    Outcome out = Run(Horse(1), "ミライ", Enter(), "", [&](NameEntryDialog&) { builtWhileOpen |= IsNameIndexBuilt(); });
    EXPECT_EQ(out.result, 0);
    EXPECT_TRUE(builtWhileOpen);
    EXPECT_FALSE(IsNameIndexBuilt());

    BuildNameIndex();
    const uint32_t before = GetNameIndexCount();
    out = Run(Horse(1), "ミライ", Enter());
    EXPECT_EQ(out.result, 0);
    ASSERT_TRUE(IsNameIndexBuilt());
    EXPECT_EQ(GetNameIndexCount(), before + 1);
    EXPECT_TRUE(IsDuplicateName("ミライ"));
    // The same name again is one in use now; a cancelled dialog adds nothing.
    out = Run(Horse(1), "ミライ", Enter());
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_TRUE(BoxSays(out.shown[0], MessageText(msg::kHorseNameInUse)));
    EXPECT_EQ(GetNameIndexCount(), before + 1);
    EXPECT_TRUE(IsNameIndexBuilt());
}

// A bad versus code is answered by the dialog's speaker with message 35005 and the dialog stays
// open; a good one ends it.
TEST_F(NameEntryTest, VersusCodeCheckedAndAnsweredByTheSpeaker) {
    Outcome out = Run(Versus(), "アイウ", Enter());
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_FALSE(out.shown[0].notice);
    EXPECT_EQ(out.shown[0].speaker, kSpeaker);
    EXPECT_TRUE(out.stayed);
    EXPECT_EQ(out.textAtEnd, "アイウ");

    const std::string good = GoodCode();
    out = Run(Versus(), good, Enter());
    EXPECT_TRUE(out.shown.empty());
    EXPECT_EQ(out.result, 1);
    EXPECT_EQ(out.buffer, good);
}

// Without the block for the pixels under its text the katakana-digit dialog does not open: the
// run gives 0 at once and the caller's text is untouched.
TEST_F(NameEntryTest, KatakanaDigitDialogWithoutItsBlock) {
    char buffer[33] = "ハヤテ";
    MemoryBlock::FailAllocation(1);
    EXPECT_EQ(RunKatakanaDigitNameDialog(buffer, 33), 0);
    MemoryBlock::FailAllocation(0);
    EXPECT_STREQ(buffer, "ハヤテ");
    EXPECT_EQ(g_TextFieldOwner, nullptr);
    EXPECT_EQ(TopWindowAs<NameEntryDialog>(), nullptr);
}

// The dialog dragged by its body takes the caret along.
TEST_F(NameEntryTest, DraggedDialogTakesTheCaretAlong) {
    hl::Script s;
    s.Wait(100).MoveTo(300, 350).Wait(20).Press(300, 350).Wait(60).MoveTo(330, 340).Wait(60).MoveTo(350, 320).Wait(60)
        .Release(350, 320).Wait(200);
    Point at, caret;
    const Outcome out = Run(Horse(1), "アイ", s.Key(plat::vk::Return), "", [&](NameEntryDialog& dialog) {
        at = dialog.position;
        caret = Point(hl::CaretState().x, hl::CaretState().y);
    });
    EXPECT_EQ(at.x, 264 + 50);
    EXPECT_EQ(at.y, 256 - 30);
    EXPECT_EQ(caret.x, at.x + 22 + 4 * 8);
    EXPECT_EQ(caret.y, at.y + 20);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.buffer, "アイ");
}

// Pictures to look at: every dialog with a text and its caret, and compositions in progress.
TEST_F(NameEntryTest, Pictures) {
    struct Case {
        const char* file;
        Dialog dialog;
        hl::Script script;
    };
    hl::SetClipboard(U8(u8"アイウエオカキクケコサシスセソタチツテト０１２３４５６７８９ナニヌネノ"));
    const Case cases[] = {
        {"name_entry_full_width", FullWidth(1), hl::Script().Wait(100).Type(U8(u8"山田太郎"))},
        {"name_entry_crown", Crown(1), hl::Script().Wait(100).Type("sakura")},
        {"name_entry_katakana", Katakana(0), hl::Script().Wait(100).Type(U8(u8"やまだたろう"))},
        {"name_entry_address", Address(1), hl::Script().Wait(100).Type(U8(u8"社長"))},
        {"name_entry_horse", Horse(1), hl::Script().Wait(100).Type("hayate")},
        {"name_entry_katakana_digits", Digits(), hl::Script().Wait(100).Type(U8(u8"はやて")).Type("2")},
        {"name_entry_versus_code", Versus(), hl::Script().Wait(100).Chord(plat::vk::Control, 'V')},
        {"name_entry_comment", Comment(), hl::Script().Wait(100).Type(U8(u8"がんばれ"))},
        {"name_entry_horse_romaji_pending", Horse(1), hl::Script().Wait(100).Type("hayates")},
        {"name_entry_full_width_preedit", FullWidth(1), hl::Script().Wait(100).Type(U8(u8"山田")).PreEdit(U8(u8"たろう"), 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        bool saved = false;
        hl::Script s = c.script;
        s.Wait(300);
        const Dialog d = c.dialog;
        std::vector<char> buffer(size_t(d.capacity), 0);
        hl::Play(s);
        hl::SetPumpHook([&] {
            // With the caret in the visible half of its blink (a pre-edit covers it).
            if (!saved && hl::ScriptDone() && TopWindowAs<NameEntryDialog>() &&
                (hl::CaretState().visible || !hl::ImeState().preEdit.empty())) {
                saved = true;
                SaveFrame(c.file);
                g_ModalCancel = 1;
            }
        });
        d.run(buffer.data());
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(saved);
        Pump(300);
    }
}
