// The dialogue window: a conversation drawn for a person to look at, the typing and scrolling
// on the virtual clock, the speaker's face, subject slot and name line, and what a closed window
// and the advisor messages do.
#include "ui/message_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "framework/cursor_manager.h"
#include "ui/buttons.h"
#include "ui/faces.h"
#include "ui/message_engine.h"
#include "ui/modal_loop.h"
#include "ui/person_fixture.h"
#include "ui/popup_box.h"
#include "ui/screen_base.h"

namespace hl = plat::headless;

namespace {

// Answers the waits of the dialogue window as a player does: a click on each prompt cursor and a
// key on each yes/no box, after `onPrompt` has looked at the screen.
class Player {
public:
    std::function<void(int)> onPrompt;  // with the number of the prompt, from 1
    int prompts = 0;
    int boxes = 0;
    int boxKey = plat::vk::Return;

    void Install() {
        depth_ = g_Cursor.Depth();
        hl::SetPumpHook([this] { Look(); });
    }
    ~Player() { hl::SetPumpHook(nullptr); }

private:
    void Look() {
        const bool prompt = g_Cursor.Depth() > depth_ && g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
        if (prompt && !inPrompt_) {
            ++prompts;
            if (onPrompt) onPrompt(prompts);
            hl::Script s;
            hl::Play(s.Wait(50).MoveTo(400, 300).Wait(20).Press(400, 300).Wait(80).Release(400, 300));
        }
        inPrompt_ = prompt;
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        const bool box = dc && dc->top && dynamic_cast<MessageBox*>(dc->top);
        if (box && !inBox_) {
            ++boxes;
            hl::Script s;
            hl::Play(s.Wait(100).Key(boxKey));
        }
        inBox_ = box;
    }

    int32_t depth_ = 0;
    bool inPrompt_ = false;
    bool inBox_ = false;
};

// Whether some pixel of the pane shows the name line's colour.
bool PaneShowsNameColour() {
    const MessageWindow& mw = g_MessageWindow;
    for (int32_t y = 16; y < 136; ++y)
        for (int32_t x = 256; x < 784; ++x)
            if (*mw.dib.At(x, y) == kSpeakerNameColour) return true;
    return false;
}

constexpr const char* kLongText =
    "いらっしゃい。今年の春は雨が多くて、馬場の状態がなかなか良くならないね。"
    "うちの厩舎でも調教の予定を何度も組み直したよ。\n"
    "それでも三歳馬たちは順調で、特にあの栗毛は２０００メートルでも息が持ちそうだ。"
    "秋の大きなレースを目標に、夏は北海道でじっくり乗り込むつもりでいる。"
    "君の馬主としての考えも聞かせてほしい。何か希望があれば遠慮なく言ってくれ。";

}  // namespace

class MessageWindowTest : public PersonWidgetTest {};

// An owner with a company speaks: the face, the name line, a text longer than a page typed out
// up to the prompt cursor, a click, and the pane scrolling line by line; a trainer takes over;
// two questions answered by Enter and Escape; the window closes.
TEST_F(MessageWindowTest, AConversation) {
    Backdrop back;
    ASSERT_EQ(SetOwnerCompanyName(10, "北斗興業"), 1);
    Player player;
    bool namedBeforeScroll = false;
    player.onPrompt = [&](int n) {
        if (n == 1) {
            namedBeforeScroll = PaneShowsNameColour();
            EXPECT_EQ(g_MessageWindow.pane->scrollMode, 0);
            EXPECT_EQ(g_MessageWindow.pane->pen.y, 120);
            SaveFrame("message_window_full_page");
        } else if (n == 2) {
            EXPECT_EQ(g_MessageWindow.pane->scrollMode, 1);
            SaveFrame("message_window_scrolled");
        }
    };
    player.Install();
    g_MessageWindow.Open(OwnerToPersonId(10), nullptr, g_MainWindowHandle);
    ASSERT_TRUE(g_MessageWindow.IsShown());
    EXPECT_TRUE(ShowsFace(g_MessageWindow.faceWindow, GetOwnerFaceId(10), 0, 0));
    EXPECT_EQ(g_MessageWindow.Say(kLongText, 1, 1), 1);
    EXPECT_EQ(player.prompts, 2);  // the full page, then the end of the text
    EXPECT_TRUE(namedBeforeScroll);
    EXPECT_FALSE(PaneShowsNameColour());  // the name line has scrolled away

    const PersonId trainer = TrainerToPersonId(7);
    EXPECT_EQ(g_MessageWindow.SayAs(trainer, "調教師の私からも一言。今年はいい年になりそうだ。", 1, 0), 0);
    EXPECT_EQ(g_MessageWindow.speaker, trainer);
    EXPECT_TRUE(ShowsFace(g_MessageWindow.faceWindow, GetTrainerFaceId(7), 0, 0));
    EXPECT_TRUE(PaneShowsNameColour());
    SaveFrame("message_window_trainer");

    EXPECT_EQ(g_MessageWindow.Ask("この馬を預けてくれるかね？", 2, 1), 1);
    player.boxKey = plat::vk::Escape;
    EXPECT_EQ(g_MessageWindow.Ask("では、また来週にしようか？", 2, 1), 0);
    EXPECT_EQ(player.boxes, 2);
    g_MessageWindow.Close();
    EXPECT_FALSE(g_MessageWindow.IsShown());
    EXPECT_FALSE(g_MessageWindow.faceWindow.style & kStyleShown);
    EXPECT_EQ(g_MessageWindow.pane, nullptr);
    Pump(100);
    SaveFrame("message_window_closed");
}

// One frame a character; none while a mouse button is held.
TEST_F(MessageWindowTest, TypesOneCharacterAFrame) {
    Backdrop back;
    g_MessageWindow.Open(OwnerToPersonId(10), nullptr, g_MainWindowHandle);
    const std::string thirty = "ABCDEFGHIJ" "あいうえおかきくけこ" "0123456789";
    uint32_t start = hl::Now();
    g_MessageWindow.Say(thirty.c_str(), 1, 0);
    const uint32_t typed = hl::Now() - start;
    // 30 waits of one frame (16 ms each on the tick count), with a pump between them.
    EXPECT_GE(typed, 30 * 16u);
    EXPECT_LT(typed, 34 * 16u);

    hl::Play(hl::Script().MoveTo(400, 300).Press(400, 300));
    while (!AnyButtonDown(g_MainWindowHandle)) g_App.PumpMessage();
    start = hl::Now();
    g_MessageWindow.Say(thirty.c_str(), 1, 0);
    EXPECT_LT(hl::Now() - start, 2 * 16u);  // not one frame's wait: only the pumps
    // A scroll with the button held runs at once as well.
    start = hl::Now();
    g_MessageWindow.pane->ScrollLine();
    EXPECT_LE(hl::Now() - start, 20u);
    hl::Play(hl::Script().Release(400, 300));
    while (AnyButtonDown(g_MainWindowHandle)) g_App.PumpMessage();
    start = hl::Now();
    g_MessageWindow.pane->ScrollLine();
    EXPECT_GE(hl::Now() - start, 150u);
    g_MessageWindow.Close();
}

// Seven lines under the name line: one wait, before the sixth, and then a scroll for each
// further line without a wait; a line feed in mid-line leaves no empty line, nor does a number
// moved to the next line.
TEST_F(MessageWindowTest, AFullPageWaitsOnceThenScrolls) {
    Backdrop back;
    Player player;
    int32_t penAtPrompt = -1;
    player.onPrompt = [&](int n) {
        if (n == 1) penAtPrompt = g_MessageWindow.pane->pen.y;
    };
    player.Install();
    g_MessageWindow.Open(JockeyToPersonId(9), nullptr, g_MainWindowHandle);
    EXPECT_EQ(g_MessageWindow.Say("一行目\n二行目\n三行目\n四行目\n五行目\n六行目\n七行目", 1, 0), 0);
    EXPECT_EQ(player.prompts, 1);
    EXPECT_EQ(penAtPrompt, 120);
    EXPECT_EQ(g_MessageWindow.pane->scrollMode, 1);
    EXPECT_EQ(g_MessageWindow.pane->pen.y, 100);  // the seventh line stands on the last
    // The next text on a cleared pane starts a page of its own.
    EXPECT_EQ(g_MessageWindow.Say("八行目\n九行目", 1, 0), 0);
    EXPECT_EQ(player.prompts, 1);
    EXPECT_EQ(g_MessageWindow.pane->scrollMode, 0);
    EXPECT_EQ(g_MessageWindow.pane->pen.y, 40);
    // In scroll mode a number moved whole to the next line scrolls like any new line: no
    // second wait.
    std::string text = "一\n二\n三\n四\n五\n六\n";
    for (int i = 0; i < 31; ++i) text += "あ";
    text += "123";
    EXPECT_EQ(g_MessageWindow.Say(text.c_str(), 1, 0), 0);
    EXPECT_EQ(player.prompts, 2);
    EXPECT_EQ(g_MessageWindow.pane->pen.y, 100);
    EXPECT_EQ(g_MessageWindow.pane->pen.x, 24);
    g_MessageWindow.Close();
}

// Slot 3 of the speaker's kind, its face by the kind's getter, fixed faces for the auctioneers
// and the uncle, face 0 for any other id.
TEST_F(MessageWindowTest, SetSpeakerPutsThePersonInItsSlot) {
    Backdrop back;
    struct Case {
        PersonId person;
        SubjectKind kind;
        uint32_t id;
        uint32_t face;
    };
    const Case cases[] = {
        {10, SubjectKind::Owner, 10, GetOwnerFaceId(10)},
        {243, SubjectKind::FarmManager, 5, GetFarmManagerFaceId(5)},
        {347, SubjectKind::Trainer, 7, GetTrainerFaceId(7)},
        {571, SubjectKind::Jockey, 9, GetJockeyFaceId(9)},
        {964, SubjectKind::Organization, 2, GetOrganizationFaceId(2)},
        {969, SubjectKind::SpecialPerson, 1, GetSpecialPersonSeasonFace(1)},
    };
    g_MessageWindow.Open(-1, nullptr, g_MainWindowHandle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        g_MessageWindow.SetSpeaker(c.person);
        EXPECT_EQ(g_MessageEngine.GetSubject(c.kind, 3), c.id);
        EXPECT_EQ(GetSpeakerFaceId(c.person), c.face);
        EXPECT_TRUE(ShowsFace(g_MessageWindow.faceWindow, c.face, 0, 0));
        EXPECT_EQ(g_MessageWindow.speaker, c.person);
    }
    const SubjectKind kinds[] = {SubjectKind::Owner,        SubjectKind::FarmManager, SubjectKind::Trainer,
                                 SubjectKind::Jockey,       SubjectKind::Organization, SubjectKind::SpecialPerson};
    std::vector<uint16_t> before;
    for (SubjectKind k : kinds) before.push_back(g_MessageEngine.GetSubject(k, 3));
    const std::pair<PersonId, uint32_t> fixed[] = {{971, 46}, {972, 47}, {973, 586}, {5000, 0}, {-1, 0}, {974, 0}};
    for (auto [person, face] : fixed) {
        SCOPED_TRACE(person);
        g_MessageWindow.SetSpeaker(person);
        EXPECT_EQ(GetSpeakerFaceId(person), face);
        EXPECT_TRUE(ShowsFace(g_MessageWindow.faceWindow, face, 0, 0));
        std::vector<uint16_t> after;
        for (SubjectKind k : kinds) after.push_back(g_MessageEngine.GetSubject(k, 3));
        EXPECT_EQ(after, before);
    }
    g_MessageWindow.Close();
}

TEST_F(MessageWindowTest, PersonIdsOfEveryKind) {
    struct Case {
        PersonId (*convert)(uint32_t);
        uint32_t id;
        PersonId person;
    };
    const Case cases[] = {
        {OwnerToPersonId, 0, 0},           {OwnerToPersonId, 237, 237},          {OwnerToPersonId, 238, 0},
        {FarmManagerToPersonId, 5, 243},   {FarmManagerToPersonId, 101, 339},    {FarmManagerToPersonId, 102, 238},
        {TrainerToPersonId, 7, 347},       {TrainerToPersonId, 221, 561},        {TrainerToPersonId, 222, 340},
        {JockeyToPersonId, 9, 571},        {JockeyToPersonId, 399, 961},         {JockeyToPersonId, 400, 562},
        {OrganizationToPersonId, 2, 964},  {OrganizationToPersonId, 5, 967},     {OrganizationToPersonId, 6, 962},
        {SpecialPersonToPersonId, 1, 969}, {SpecialPersonToPersonId, 2, 970},    {SpecialPersonToPersonId, 3, 968},
    };
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.id), c.person) << c.id;
    ASSERT_EQ(SetSelectedSpecialPerson(2), 1);
    EXPECT_EQ(GetSelectedSpecialPersonId(), 970);
    EXPECT_EQ(GetPlayerFarmManagerPersonId(), FarmManagerToPersonId(GetPlayerFarmManager()));
}

TEST_F(MessageWindowTest, TheNameLineOfEveryKind) {
    auto owner = [](uint32_t id) { return std::string(GetOwnerFullName(id)); };
    const std::string ownerPlain = owner(12);
    ASSERT_EQ(SetOwnerCompanyName(10, "北斗興業"), 1);
    const std::string ownerCompany = std::string("北斗興業") + "代表：" + owner(10);
    // A manager who runs a farm, and one who runs none.
    const uint32_t farm = 8, manager = GetFarmManager(farm);
    ASSERT_LT(manager, 102u);
    const std::string running = std::string(GetFarmNameWithSuffix(farm)) + "牧場長：" + GetFarmManagerName(manager);
    const std::string runningNone = GetFarmManagerName(manager);
    struct Case {
        PersonId person;
        std::string name;
    };
    const Case cases[] = {
        {10, ownerCompany},
        {12, ownerPlain},
        {FarmManagerToPersonId(manager), running},
        {347, GetTrainerFullName(7)},
        {571, GetJockeyFullName(9)},
        {964, GetOrganizationPersonName(2)},
        {969, GetSpecialPersonFullName(1)},
        {971, "競売人"},
        {972, "競売人"},
        {973, "叔父"},
        {974, ""},
        {5000, ""},
        {-1, ""},
    };
    ASSERT_FALSE(HasOwnerCompanyName(12));
    for (const Case& c : cases) EXPECT_EQ(GetSpeakerDisplayName(c.person), c.name) << c.person;
    for (uint32_t f = 0; f < 98; ++f)
        if (GetFarmManager(f) == manager) {
            ASSERT_EQ(SetFarmManager(f, 102), 1);
        }
    EXPECT_EQ(FindFarmOfManager(manager), 98u);
    EXPECT_EQ(GetSpeakerDisplayName(FarmManagerToPersonId(manager)), runningNone);
}

// A closed window says nothing and draws nothing, but still asks; an open one is not opened
// again.
TEST_F(MessageWindowTest, ClosedAndOpenWindows) {
    Backdrop back;
    Pump(100);
    const uint64_t before = hl::FrameHash();
    EXPECT_EQ(g_MessageWindow.Say("こんにちは", 1, 1), 0);
    EXPECT_EQ(g_MessageWindow.SayAs(347, "こんにちは", 1, 1), 0);
    EXPECT_EQ(g_MessageWindow.SayAsAndAsk(347, "こんにちは", 2, 1), 0);
    Pump(100);
    EXPECT_EQ(hl::FrameHash(), before);
    Player player;
    player.Install();
    EXPECT_EQ(g_MessageWindow.Ask("よろしいですか？", 2, 1), 1);
    EXPECT_EQ(player.boxes, 1);
    EXPECT_FALSE(g_MessageWindow.IsShown());

    g_MessageWindow.Open(10, "最初の言葉", g_MainWindowHandle);
    const Point pen = g_MessageWindow.pane->pen;
    MessageTextPane* pane = g_MessageWindow.pane;
    g_MessageWindow.Open(347, "二度目の言葉", g_MainWindowHandle);
    EXPECT_EQ(g_MessageWindow.speaker, 10);
    EXPECT_EQ(g_MessageWindow.pane, pane);
    EXPECT_EQ(g_MessageWindow.pane->pen.x, pen.x);
    EXPECT_EQ(g_MessageWindow.pane->pen.y, pen.y);
    g_MessageWindow.Close();
    g_MessageWindow.Close();  // closing twice does nothing
    EXPECT_FALSE(g_MessageWindow.IsShown());
}

// The box is translucent around its text area, which is not: over a plain screen every pixel of
// the margins' dark shows half of the screen below, every pixel of the text area (its dark
// included) and of the frame stands as drawn, so nothing below runs into the text. A second text
// typed over a cleared pane leaves no trace of the first.
TEST_F(MessageWindowTest, OnlyTheMarginsAreSeeThrough) {
    Backdrop back;  // grey 11 in every channel
    constexpr uint16_t kHalfOverBackdrop = (6 << 10) | (6 << 5) | 5;  // the margins' (1, 1, 0) and 11, halved
    g_MessageWindow.Open(OwnerToPersonId(10), nullptr, g_MainWindowHandle);
    EXPECT_EQ(g_MessageWindow.Say("オーナー、おめでとうございます！", 1, 0), 0);
    EXPECT_EQ(g_MessageWindow.Say("ＡＢＣ", 1, 0), 0);
    Pump(100);
    const MessageWindow& mw = g_MessageWindow;
    const plat::PixelView shown = hl::FrontBuffer();
    constexpr int32_t kTop = 448;  // the window's place on the screen: the bottom, full width
    // The text area, and 16 pixels of its dark before it: nothing below stands against the text.
    const Rect pane(256 - 16, 16, 528 + 16, 120);
    int white = 0, solidDark = 0, margins = 0, seeThroughPane = 0, wrong = 0;
    // Right of the face window, which stands over the left end.
    for (int32_t y = 0; y < mw.h; ++y)
        for (int32_t x = kFaceSide; x < mw.w; ++x) {
            const uint16_t own = *mw.dib.At(x, y);
            const uint16_t seen = shown.top[(kTop + y) * shown.stride + x];
            const bool inPane = x >= pane.x && x < pane.x + pane.w && y >= pane.y && y < pane.y + pane.h;
            const bool blended = own == mw.keyColour;
            seeThroughPane += inPane && blended;
            const uint16_t expected = blended ? kHalfOverBackdrop : own;
            white += own == 0x7FFF && seen == 0x7FFF;
            solidDark += inPane && seen == kMessagePaneBackground;
            margins += blended;
            if (seen != expected && ++wrong <= 5)
                ADD_FAILURE() << "at (" << x << ", " << y << ") the window's 0x" << std::hex << own << " shows as 0x" << seen
                              << ", not 0x" << expected;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(seeThroughPane, 0) << "pixels of the text area blend with the screen below";
    EXPECT_GT(white, 0) << "the text is drawn in white and shown so";
    EXPECT_GT(solidDark, pane.w * pane.h / 2) << "the text area's dark hides the screen below";
    // Right of the face the dark now reaches the frame; the margins around the face, which the
    // face window stands over, are the window's own translucent colour.
    for (int32_t y = 0; y < mw.h; ++y)
        for (int32_t x = 0; x < kFaceSide; ++x) margins += *mw.dib.At(x, y) == mw.keyColour;
    EXPECT_GT(margins, 0) << "the margins are translucent";
    g_MessageWindow.Close();
}

// The advisor's words: inside a conversation only the speaker changes (state 0) and the window
// stays; outside it opens (state 1) and closes (state 2).
TEST_F(MessageWindowTest, AdvisorMessages) {
    Backdrop back;
    ASSERT_EQ(SetSelectedSpecialPerson(1), 1);
    Player player;
    int32_t stateAtPrompt = -1;
    PersonId speakerAtPrompt = -2;
    player.onPrompt = [&](int) {
        stateAtPrompt = g_AdvisorMessageState;
        speakerAtPrompt = g_MessageWindow.speaker;
    };
    player.Install();
    EXPECT_EQ(g_AdvisorMessageState, 2);
    ShowAdvisorMessage("今週は大事なレースがありますよ。", kAdvisorPerson);
    EXPECT_EQ(stateAtPrompt, 1);
    EXPECT_EQ(speakerAtPrompt, 969);
    EXPECT_FALSE(g_MessageWindow.IsShown());
    EXPECT_EQ(g_AdvisorMessageState, 2);

    g_MessageWindow.Open(10, nullptr, g_MainWindowHandle);
    ShowAdvisorMessage("横から失礼します。", 347);
    EXPECT_EQ(stateAtPrompt, 0);
    EXPECT_EQ(speakerAtPrompt, 347);
    EXPECT_TRUE(g_MessageWindow.IsShown());
    EXPECT_EQ(g_AdvisorMessageState, 2);
    EXPECT_EQ(player.prompts, 2);

    // Forced, the open window closes; not forced after a speaker change, it stays.
    OpenAdvisorMessage(kAdvisorPerson);
    EXPECT_EQ(g_AdvisorMessageState, 0);
    CloseAdvisorMessage(0);
    EXPECT_TRUE(g_MessageWindow.IsShown());
    CloseAdvisorMessage(1);
    EXPECT_FALSE(g_MessageWindow.IsShown());
    EXPECT_EQ(g_AdvisorMessageState, 2);
    // Forced with nothing open, the state stays as it is.
    g_AdvisorMessageState = 1;
    CloseAdvisorMessage(1);
    EXPECT_EQ(g_AdvisorMessageState, 1);
}

// The one-shot forms open a window of their own and leave the conversation window alone.
TEST_F(MessageWindowTest, OneShotMessagesAndQuestions) {
    Backdrop back;
    Player player;
    player.onPrompt = [&](int) { SaveFrame("message_window_one_shot"); };
    player.Install();
    ShowMessage(973, "よく来たな。牧場のことは任せておけ。", g_MainWindowHandle);
    EXPECT_EQ(player.prompts, 1);
    player.boxKey = plat::vk::Escape;
    EXPECT_EQ(AskMessage(971, "この馬を落札しますか？", 2, g_MainWindowHandle), 0);
    EXPECT_EQ(player.boxes, 1);
    EXPECT_FALSE(g_MessageWindow.IsShown());
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    EXPECT_EQ(dc->top, static_cast<Window*>(&back));
}

// A question asked with the pointer over the dialogue window: the yes/no box stands clear of
// the question's lines (and of what the question shows), so that the question stays readable.
TEST_F(MessageWindowTest, TheYesNoBoxLeavesTheQuestionReadable) {
    Backdrop back;
    const Rect shown(256, 276, 304, 56);  // a panel the question is about
    struct Case {
        const char* name;
        Point mouse;
        const char* question;
        Rect alsoClear;
    };
    const Case cases[] = {
        {"pointer on a one-line question", Point(600, 500), "この名前で牧場を開きますか？", Rect()},
        {"pointer on the name line", Point(300, 470), "この名前で牧場を開きますか？", Rect()},
        {"pointer on a longer question", Point(700, 540),
         "今年の春は雨が多くて、馬場の状態がなかなか良くならないね。三歳馬たちは順調で、特にあの栗毛は"
         "２０００メートルでも息が持ちそうだ。秋の大きなレースを目標に、夏は北海道で乗り込ませますか？",
         Rect()},
        {"pointer on the panel asked about", Point(400, 300), "この冠名でよろしいですか？", shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect box;
        hl::SetPumpHook([&] {
            MessageBox* top = TopWindowAs<MessageBox>();
            if (top && box.IsEmpty()) {
                box = top->ScreenRect();
                SaveFrame(std::string("message_window_question_") + std::to_string(&c - cases));
                hl::Play(hl::Script().Wait(100).Key(plat::vk::Return));
            }
        });
        hl::Play(hl::Script().MoveTo(c.mouse.x, c.mouse.y));
        g_MessageWindow.Open(OwnerToPersonId(3), nullptr, g_MainWindowHandle);
        EXPECT_EQ(g_MessageWindow.Ask(c.question, kYesNoStyle, 1, c.alsoClear), 1);
        hl::SetPumpHook(nullptr);
        ASSERT_FALSE(box.IsEmpty());
        for (const Rect& keep : {g_MessageWindow.PrintedRect(), c.alsoClear}) {
            Rect overlap = box;
            overlap.Intersect(keep);
            EXPECT_TRUE(overlap.IsEmpty()) << box.x << "," << box.y << " over " << keep.x << "," << keep.y << " "
                                           << keep.w << "x" << keep.h;
        }
        g_MessageWindow.Close();
        Pump(200);
    }
}

// The second press of a double click whose first press closed the last line of a talk is not a
// click on the screen the talk gives way to (presses and releases together, as xdotool's click
// --repeat 2 --delay 200, 330 or 420 makes them); a click after the double-click time is.
TEST_F(MessageWindowTest, TheSecondPressOfADoubleClickOnALineTakesNothingAfterIt) {
    Backdrop back;
    struct Screen : Window {
        PictureButton button{0x61, Rect(560, 480, 80, 40), 1068, 1072, 0xFFFF};
        int taken = 0;
        Screen() {
            Create(g_MainWindowHandle, 0x7E, 0, 0, 0, 800, 600, 0xFFFF);
            AddChild(&button);
        }
        ~Screen() override {
            if (style & kStyleShown) Close();
            RemoveChild(&button);
        }
        void OnNotify(Event& e) override {
            if (e.type == EventButton1 && (e.result & 0x0FFF) == 0x61) ++taken;
            if (e.type == EventKey && e.result == plat::vk::Escape) g_ModalResult = 0;
        }
    };
    for (const uint32_t gap : {200u, 330u, 420u}) {
        SCOPED_TRACE(gap);
        Screen screen;
        screen.Show();
        hl::Script s;
        s.MoveTo(600, 500).Wait(700).Press(600, 500).Release(600, 500);
        s.Wait(gap).Press(600, 500).Release(600, 500);
        s.Wait(600).Press(600, 500).Release(600, 500);
        hl::Play(s.Wait(600).Key(plat::vk::Escape));
        g_MessageWindow.Open(OwnerToPersonId(3), nullptr, g_MainWindowHandle);
        g_MessageWindow.Say("三歳馬たちは順調だ。", 1, 1);
        g_MessageWindow.Close();
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
        EXPECT_EQ(screen.taken, 1);
        Pump(600);
    }
}

// The first click after a line is the player's: a line closed by Enter, or by a quick click
// (press and release in one tick, as SDL hands over a quick click), then a quick click on the yes
// of the question that follows answers it: at once after Enter, and after the click once the
// double-click time has passed (within it the click is the second press of a double
// click on the line, which must not answer the question the first press brought up).
TEST_F(MessageWindowTest, AQuickYesSoonAfterALineAnswersTheQuestion) {
    Backdrop back;
    const int32_t depth = g_Cursor.Depth();
    struct Case {
        bool byKey;      // the line is closed by Enter, else by a click where the box will stand
        uint32_t after;  // the yes, after the box stood
    };
    for (const Case& c : {Case{true, 20}, Case{true, 200}, Case{false, 600}}) {
        SCOPED_TRACE(std::to_string(c.byKey) + " " + std::to_string(c.after));
        bool prompted = false;
        QuickYes yes(c.after);
        hl::SetPumpHook([&] {
            const bool prompt = g_Cursor.Depth() > depth && g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
            if (prompt && !prompted) {
                prompted = true;
                if (c.byKey) hl::Play(hl::Script().Wait(100).Key(plat::vk::Return));
                else hl::Play(hl::Script().Wait(100).Press(600, 500).Release(600, 500));
            }
            yes.Look();
        });
        hl::Play(hl::Script().MoveTo(600, 500));
        g_MessageWindow.Open(OwnerToPersonId(3), nullptr, g_MainWindowHandle);
        g_MessageWindow.Say("三歳馬たちは順調だ。", 1, 1);
        EXPECT_EQ(g_MessageWindow.Ask("この馬を出走させますか？", kYesNoStyle, 1), 1) << "the click on yes was lost";
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(prompted && yes.met);
        g_MessageWindow.Close();
        // The Escape kept for a lost click goes by before the next case.
        while (!hl::ScriptDone()) g_App.PumpMessage();
        Pump(200);
    }
}
