// The file dialog of the player's files: its folder without pixels (filters without case,
// names through Shift-JIS and one without a Shift-JIS form, navigation, a missing folder made,
// one that cannot be made or written reported, save names), the scripted double, and the
// window played with the mouse: Japanese names listed, filtered and several chosen; the notice of
// an open with nothing chosen clear of the buttons; a save over an existing file asked about
// first, the question whole in the dialogue window. Pictures go under test-output/ui/.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/file_dialog.h"
#include "ui/message_window.h"
#include "ui/person_fixture.h"
#include "ui/popup_box.h"

namespace fs = std::filesystem;
namespace hl = plat::headless;

namespace {

// UTF-8 names of the tests' files, spelled out: this file is compiled to Shift-JIS literals.
const std::string kFace = "\xE9\xA1\x94.bmp";                   // 顔.bmp
const std::string kOldFolder = "\xE5\x8F\xA4\xE3\x81\x84";      // 古い
const std::string kEmoji = "a\xF0\x9F\x98\x80.bmp";              // a, a face emoji, .bmp
const std::string kExisting = "\xE6\x97\xA2\xE5\xAD\x98.vtr";    // 既存.vtr

void Touch(const fs::path& p, const std::string& text = "x")
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

FileDialogRequest BmpRequest(FileDialogMode mode = FileDialogMode::Open)
{
    FileDialogRequest r;
    r.mode = mode;
    r.title = "ＢＭＰファイルの選択";
    r.filters = {{"ＢＭＰﾌｧｲﾙ(*.bmp)", "*.bmp"}, {"すべてのﾌｧｲﾙ(*.*)", "*.*"}};
    r.folder = "Facecg";
    r.defaultExtension = "bmp";
    return r;
}

FileDialogRequest ReplayRequest()
{
    FileDialogRequest r;
    r.mode = FileDialogMode::Save;
    r.title = "リプレイの保存";
    r.filters = {{"ﾘﾌﾟﾚｲ(*.vtr)", "*.vtr"}};
    r.folder = "VTR";
    r.defaultExtension = "vtr";
    r.name = "\x8A\xF9\x91\xB6";  // 既存 in Shift-JIS
    return r;
}

class FileDialogTest : public PersonWidgetTest {
protected:
    void SetUp() override
    {
        PersonWidgetTest::SetUp();
        facecg_ = fs::path(plat::PlayerFolder()) / "Facecg";
        fs::remove_all(plat::PlayerFolder());
        Touch(facecg_ / kFace);
        Touch(facecg_ / "b.BMP");
        Touch(facecg_ / "c.txt");
        Touch(facecg_ / kEmoji);
        Touch(facecg_ / ".hidden.bmp");
        Touch(facecg_ / kOldFolder / "old.bmp");
    }
    fs::path facecg_;
};

std::vector<std::string> ShownNames(const FileDialogFolder& f)
{
    std::vector<std::string> names;
    for (const auto& e : f.Entries()) names.push_back(e.shown + (e.folder ? "/" : ""));
    return names;
}

}  // namespace

TEST(FileDialogPatterns, ExtensionsWithoutCase)
{
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"a.bmp", "*.bmp", true},        {"A.BMP", "*.bmp", true},        {"a.Bmp", "*.BMP", true},
        {"a.bmp.txt", "*.bmp", false},   {"bmp", "*.bmp", false},         {"a.txt", "*.bmp;*.txt", true},
        {"anything", "*.*", true},       {"a.vtr", "*.vs", false},        {"FRLTRDAT.FRL", "frltrdat.frl", true},
    };
    for (const auto& c : cases) EXPECT_EQ(FileMatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

// Folders first, then the filter's files, each by name; hidden files never. A Japanese name
// shows in Shift-JIS and comes back to the same file; one without a Shift-JIS form shows its
// character replaced and still opens.
TEST_F(FileDialogTest, ListsFiltersAndChooses)
{
    FileDialogFolder f(BmpRequest(FileDialogMode::OpenMany));
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.Path(), facecg_.string());
    EXPECT_EQ(ShownNames(f), (std::vector<std::string>{"古い/", "a？.bmp", "b.BMP", "顔.bmp"}));
    f.SetFilter(1);
    EXPECT_EQ(ShownNames(f), (std::vector<std::string>{"古い/", "a？.bmp", "b.BMP", "c.txt", "顔.bmp"}));
    f.SetFilter(0);
    EXPECT_EQ(plat::Cp932ToUtf8(f.Entries()[3].shown), kFace);
    const std::vector<std::string> chosen = f.Chosen({0, 1, 3});
    ASSERT_EQ(chosen.size(), 2u) << "a folder is not chosen";
    EXPECT_EQ(chosen[0], (facecg_ / kEmoji).string());
    EXPECT_EQ(chosen[1], (facecg_ / kFace).string());
    for (const std::string& p : chosen) EXPECT_TRUE(fs::exists(p)) << p;
}

// Into a subfolder, up again, up to the player's folder, and home.
TEST_F(FileDialogTest, NavigatesUpAndHome)
{
    const fs::path home = dir_ / "home";
    fs::create_directories(home / "pictures");
    const char* oldHome = std::getenv("HOME");
    const std::string kept = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    FileDialogFolder f(BmpRequest());
    ASSERT_TRUE(f.Start());
    ASSERT_TRUE(f.EnterEntry(0));
    EXPECT_EQ(f.Path(), (facecg_ / kOldFolder).string());
    EXPECT_EQ(ShownNames(f), std::vector<std::string>{"old.bmp"});
    EXPECT_FALSE(f.EnterEntry(0)) << "a file is no folder";
    ASSERT_TRUE(f.Up());
    ASSERT_TRUE(f.Up());
    EXPECT_EQ(f.Path(), plat::PlayerFolder());
    ASSERT_TRUE(f.Home());
    EXPECT_EQ(f.Path(), home.string());
    EXPECT_EQ(ShownNames(f), std::vector<std::string>{"pictures/"});
    EXPECT_FALSE(f.Enter((home / "none").string()));
    EXPECT_EQ(f.Path(), home.string());
    EXPECT_FALSE(f.notice.empty());
    if (oldHome) setenv("HOME", kept.c_str(), 1);
    else unsetenv("HOME");
}

// A missing folder is made; one that cannot be made (a file has its name) is reported and the
// player's folder shown instead; one that cannot be written refuses a save (not as root, who
// writes anywhere).
TEST_F(FileDialogTest, MissingFolderMadeAndUnusableOneReported)
{
    fs::remove_all(facecg_);
    FileDialogFolder made(BmpRequest());
    EXPECT_TRUE(made.Start());
    EXPECT_TRUE(fs::is_directory(facecg_));
    EXPECT_TRUE(made.notice.empty());

    Touch(fs::path(plat::PlayerFolder()) / "VTR", "a file where the folder should be");
    FileDialogFolder blocked(ReplayRequest());
    EXPECT_FALSE(blocked.Start());
    EXPECT_NE(blocked.notice.find("フォルダを作れませんでした"), std::string::npos);
    EXPECT_EQ(blocked.Path(), plat::PlayerFolder());
    EXPECT_TRUE(fs::is_regular_file(fs::path(plat::PlayerFolder()) / "VTR")) << "nothing is lost";
    {
        ScriptedFileDialogs dialogs;
        EXPECT_TRUE(RunFileDialog(ReplayRequest()).Cancelled());
        ASSERT_EQ(dialogs.notices.size(), 1u);
        EXPECT_EQ(dialogs.notices[0], blocked.notice);
    }
    if (geteuid() != 0) {
        fs::remove(fs::path(plat::PlayerFolder()) / "VTR");
        fs::create_directories(fs::path(plat::PlayerFolder()) / "VTR");
        chmod((fs::path(plat::PlayerFolder()) / "VTR").c_str(), 0555);
        FileDialogFolder readOnly(ReplayRequest());
        EXPECT_FALSE(readOnly.Start());
        EXPECT_NE(readOnly.notice.find("保存できません"), std::string::npos);
        EXPECT_EQ(readOnly.SavePath("a"), "");
        chmod((fs::path(plat::PlayerFolder()) / "VTR").c_str(), 0755);
    }
}

// A typed name gets the default extension unless it has one; empty names, separators, "..",
// and bytes that are no Shift-JIS are refused with a reason, a character whose trail byte is a
// separator's code is not; an existing file is seen.
TEST_F(FileDialogTest, SaveNames)
{
    FileDialogFolder f(ReplayRequest());
    ASSERT_TRUE(f.Start());
    const std::string vtr = (fs::path(plat::PlayerFolder()) / "VTR").string();
    const struct {
        const char* typed;
        std::string path;
    } cases[] = {
        {"race", vtr + "/race.vtr"},
        {"race.dat", vtr + "/race.dat"},
        {"\x8A\xF9\x91\xB6", vtr + "/" + kExisting},  // 既存
        {"race  ", vtr + "/race.vtr"},
        {"", ""},
        {"   ", ""},
        {"a/b", ""},
        {"a\\b", ""},
        // ソ: its trail byte is 0x5C, the backslash's code, and the name is still sound.
        {"\x83\x5C", vtr + "/\xE3\x82\xBD.vtr"},
        {"..", ""},
        {".", ""},
        {"\x81", ""},      // a lead byte without its trail
        {"a\xFD" "b", ""},  // a byte that is no Shift-JIS
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(f.SavePath(c.typed), c.path);
        EXPECT_EQ(f.notice.empty(), !c.path.empty());
    }
    EXPECT_FALSE(FileDialogFolder::Exists(vtr + "/" + kExisting));
    Touch(fs::path(vtr) / kExisting);
    EXPECT_TRUE(FileDialogFolder::Exists(vtr + "/" + kExisting));
}

// The double answers in turn, a cancel when it has nothing left, and keeps the requests.
TEST_F(FileDialogTest, TheScriptedDouble)
{
    ScriptedFileDialogs dialogs;
    dialogs.Choose({"/a", "/b"});
    dialogs.Cancel();
    EXPECT_EQ(RunFileDialog(BmpRequest()).paths, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_TRUE(RunFileDialog(BmpRequest()).Cancelled());
    EXPECT_TRUE(RunFileDialog(ReplayRequest()).Cancelled());
    ASSERT_EQ(dialogs.requests.size(), 3u);
    EXPECT_EQ(dialogs.requests[2].folder, "VTR");
    EXPECT_TRUE(dialogs.notices.empty());
}

namespace {
// Screen points of the dialog (at (100, 70)).
Point DialogRowPoint(int32_t row) { return Point(100 + 20 + 120, 70 + 64 + row * 20 + 10); }
const Point kFilterButton(100 + 20 + 100, 70 + 404 + 16);
const Point kAcceptButton(100 + 404 + 40, 70 + 404 + 16);
const Point kCancelButton(100 + 492 + 44, 70 + 404 + 16);
const Point kUpButton(100 + 228 + 36, 70 + 404 + 16);
}  // namespace

// Every file listed under the second filter; back on the first, several files marked with the
// mouse (one twice: unmarked again) and opened; the right button cancels.
TEST_F(FileDialogTest, TheWindowOpensSeveral)
{
    Backdrop back;
    hl::Script s;
    s.Wait(600);
    Tap(s, kFilterButton.x, kFilterButton.y).Wait(400);
    hl::Play(s);
    std::vector<std::string> listedAll;
    bool marked = false;
    uint32_t notBefore = 0;  // a script played here starts on a later pump
    hl::SetPumpHook([&] {
        FileDialog* d = TopWindowAs<FileDialog>();
        if (!d || !hl::ScriptDone() || hl::Now() < notBefore) return;
        notBefore = hl::Now() + 500;
        if (listedAll.empty()) {
            listedAll = ShownNames(d->folder);
            SaveFrame("file_dialog_all_files");
            hl::Script more;
            Tap(more.Wait(300), kFilterButton.x, kFilterButton.y).Wait(300);
            for (const int32_t row : {1, 3, 2, 2}) Tap(more, DialogRowPoint(row).x, DialogRowPoint(row).y).Wait(300);
            hl::Play(more.Wait(300));
        } else if (!marked) {
            SaveFrame("file_dialog_marked");
            marked = true;
            hl::Script accept;
            Tap(accept, kAcceptButton.x, kAcceptButton.y);
            hl::Play(accept);
        }
    });
    const FileDialogResult r = RunFileDialog(BmpRequest(FileDialogMode::OpenMany));
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(listedAll, (std::vector<std::string>{"古い/", "a？.bmp", "b.BMP", "c.txt", "顔.bmp"}));
    EXPECT_EQ(r.paths, (std::vector<std::string>{(facecg_ / kEmoji).string(), (facecg_ / kFace).string()}));

    hl::Script cancel;
    cancel.Wait(600);
    Tap(cancel, DialogRowPoint(1).x, DialogRowPoint(1).y, 2);
    hl::Play(cancel);
    EXPECT_TRUE(RunFileDialog(BmpRequest()).Cancelled());
    hl::Script button;
    button.Wait(600);
    Tap(button, DialogRowPoint(1).x, DialogRowPoint(1).y).Wait(300);
    Tap(button, kCancelButton.x, kCancelButton.y);
    hl::Play(button);
    EXPECT_TRUE(RunFileDialog(BmpRequest()).Cancelled());
}

// Into a subfolder with a click and up again with the button, then the first file opened.
TEST_F(FileDialogTest, TheWindowGoesIntoAFolderAndUp)
{
    Backdrop back;
    hl::Script s;
    s.Wait(600);
    Tap(s, DialogRowPoint(0).x, DialogRowPoint(0).y).Wait(400);
    Tap(s, kUpButton.x, kUpButton.y).Wait(400);
    Tap(s, DialogRowPoint(0).x, DialogRowPoint(0).y).Wait(400);
    Tap(s, DialogRowPoint(0).x, DialogRowPoint(0).y).Wait(400);
    Tap(s, kAcceptButton.x, kAcceptButton.y);
    hl::Play(s);
    EXPECT_EQ(RunFileDialog(BmpRequest()).paths, std::vector<std::string>{(facecg_ / kOldFolder / "old.bmp").string()});
}

// Open with no file marked: the notice stands over the listing, clear of the open and cancel
// buttons the player pressed and wants next; a click takes it away and the dialog stays.
TEST_F(FileDialogTest, TheNoticeOfNothingChosenLeavesTheButtonsClear)
{
    Backdrop back;
    hl::Script press;
    hl::Play(Tap(press.Wait(600), kAcceptButton.x, kAcceptButton.y).Wait(600));
    Rect noticeAt;
    bool seen = false;
    uint32_t notBefore = 0;
    hl::SetPumpHook([&] {
        if (!hl::ScriptDone() || hl::Now() < notBefore) return;
        notBefore = hl::Now() + 200;
        MessageBox* box = TopWindowAs<MessageBox>();
        if (!box || !noticeAt.IsEmpty()) return;
        if (!seen) {
            seen = true;  // the frame a moment later, once the box is on the screen
            return;
        }
        noticeAt = box->ScreenRect();
        SaveFrame("file_dialog_nothing_chosen");
        hl::Script away;
        Tap(away.Wait(200), noticeAt.x + noticeAt.w / 2, noticeAt.y + noticeAt.h / 2).Wait(400);
        Tap(away, kCancelButton.x, kCancelButton.y);
        hl::Play(away);
    });
    EXPECT_TRUE(RunFileDialog(BmpRequest()).Cancelled());
    hl::SetPumpHook(nullptr);
    ASSERT_FALSE(noticeAt.IsEmpty());
    // The open and cancel buttons on the screen, 80 and 88 wide and 32 high.
    for (const Rect& button : {Rect(504, 474, 80, 32), Rect(592, 474, 88, 32)}) {
        Rect overlap;
        IntersectRects(overlap, button, noticeAt);
        EXPECT_TRUE(overlap.IsEmpty()) << noticeAt.x << "," << noticeAt.y << " " << noticeAt.w << "x" << noticeAt.h;
    }
    // Over the rows of the listing (from (120, 134), 540 x 280 on the screen).
    EXPECT_TRUE(PointInRect(Point(noticeAt.x, noticeAt.y), Rect(120, 134, 540, 280)));
    EXPECT_TRUE(PointInRect(Point(noticeAt.x + noticeAt.w - 1, noticeAt.y + noticeAt.h - 1), Rect(120, 134, 540, 280)));
}

// Where the dialogue window below the yes/no box on top shows a question: its pane's lines on the
// screen, whether the pane scrolled, and the rightmost inked column of each line after the name
// line; nothing when no dialogue window stands below the box.
struct ShownQuestion {
    bool found = false;
    PersonId speaker = -1;
    Rect printed;
    bool scrolled = false;
    std::vector<int32_t> inkRight;  // -1 for a line without ink
};

ShownQuestion QuestionBelow(const Window& box, size_t lines)
{
    ShownQuestion q;
    for (HotSpot* h = box.link2; h && !q.found; h = h->link2) {
        const auto* mw = dynamic_cast<const MessageWindow*>(h);
        if (!mw || !mw->IsShown() || !mw->pane) continue;
        q.found = true;
        q.speaker = mw->speaker;
        q.printed = mw->PrintedRect();
        q.scrolled = mw->pane->scrollMode != 0;
        const Rect at = mw->ScreenRect();
        const int32_t left = q.printed.x - at.x, top = q.printed.y - at.y, step = mw->pane->lineStep;
        for (size_t line = 1; line <= lines; ++line) {
            int32_t right = -1;
            for (int32_t y = top + int32_t(line) * step; y < top + int32_t(line + 1) * step && y < mw->dib.height; ++y)
                for (int32_t x = left; x < left + mw->pane->w; ++x)
                    if (*mw->dib.At(x, y) != kMessagePaneBackground) right = std::max(right, x - left);
            q.inkRight.push_back(right);
        }
    }
    return q;
}

// A save over an existing file asks first, as the game asks: the question whole in the dialogue
// window, by the request's speaker (the hall's own with its yes/no pair, or the advisor with the
// plain one), and the yes/no box holding only its two buttons, clear of the question's lines,
// whether 保存 was clicked or Enter pressed with the pointer on the listing. No keeps the dialog,
// yes answers the path. The file itself is the caller's to write: the dialog writes nothing.
TEST_F(FileDialogTest, TheOverwriteQuestionReadsWholeClearOfItsButtons)
{
    const fs::path existing = fs::path(plat::PlayerFolder()) / "VTR" / kExisting;
    Touch(existing, "kept");
    Backdrop back;
    // The question's lines as the dialog asks it (Shift-JIS literals).
    const std::vector<std::string> lines = {"同じ名前のファイルがあります。", "上書きしますか？"};
    struct Case {
        const char* name;
        PersonId asker;
        int32_t style;
        bool byKey;  // Enter with the pointer on the listing, else a click on 保存
        PersonId speaker;
    };
    const Case cases[] = {
        {"replay", kFirstOrganizationPerson, 5, false, kFirstOrganizationPerson},
        {"owner_file", kAdvisorPerson, kYesNoStyle, true, GetSelectedSpecialPersonId()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileDialogRequest request = ReplayRequest();
        request.asker = c.asker;
        request.askStyle = c.style;
        const auto save = [&](hl::Script& s) -> hl::Script& {
            if (c.byKey) return s.MoveTo(DialogRowPoint(3).x, DialogRowPoint(3).y).Wait(100).Key(plat::vk::Return);
            return Tap(s, kAcceptButton.x, kAcceptButton.y);
        };
        hl::Script s;
        hl::Play(save(s.Wait(600)).Wait(600));
        std::vector<int> answers = {0, 1};
        int asked = 0;
        bool seen = false;
        uint32_t notBefore = 0;
        hl::SetPumpHook([&] {
            MessageBox* box = TopWindowAs<MessageBox>();
            if (!box || !hl::ScriptDone() || answers.empty() || hl::Now() < notBefore) return;
            if (!seen) {
                seen = true;  // looked at a moment later, once the box is on the screen
                notBefore = hl::Now() + 200;
                return;
            }
            seen = false;
            notBefore = hl::Now() + 500;
            ++asked;
            const Rect at = box->ScreenRect();
            EXPECT_EQ(box->boxStyle, c.style);
            const ShownQuestion q = QuestionBelow(*box, lines.size());
            if (asked == 1) SaveFrame(std::string("file_dialog_overwrite_question_") + c.name);
            if (q.found) {
                EXPECT_EQ(q.speaker, c.speaker);
                EXPECT_FALSE(q.scrolled);
                // Every line inked to its last character, within the pane.
                for (size_t i = 0; i < lines.size(); ++i) {
                    const int32_t width = MeasureBoxText(lines[i].c_str()).width;
                    EXPECT_GE(q.inkRight[i], width - 16) << "line " << i << " is cut";
                    EXPECT_LT(q.inkRight[i], width) << "line " << i << " runs on";
                }
                Rect overlap = at;
                overlap.Intersect(q.printed);
                EXPECT_TRUE(overlap.IsEmpty()) << at.x << "," << at.y << " over " << q.printed.x << "," << q.printed.y
                                               << " " << q.printed.w << "x" << q.printed.h;
            } else {
                ADD_FAILURE() << "the question is not in a dialogue window: a box of " << at.w << "x" << at.h;
            }
            AnimatedButton* b = box->buttons[answers.front() ? 1 : 2];
            answers.erase(answers.begin());
            hl::Script answer;
            Tap(answer.Wait(200), at.x + b->x + b->w / 2, at.y + b->y + b->h / 2).Wait(600);
            if (!answers.empty()) save(answer).Wait(600);
            hl::Play(answer);
        });
        const FileDialogResult r = RunFileDialog(request);
        hl::SetPumpHook(nullptr);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(r.paths, std::vector<std::string>{existing.string()});
        std::ifstream in(existing);
        std::string text;
        in >> text;
        EXPECT_EQ(text, "kept");
    }
}
