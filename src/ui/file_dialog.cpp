#include "ui/file_dialog.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/utility.h"
#include "platform/input_method.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/frames.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

// Texts of the dialog (the program's own).
constexpr const char* kOpenCaption = "開く";
constexpr const char* kSaveCaption = "保存";
constexpr const char* kCancelCaption = "キャンセル";
constexpr const char* kUpCaption = "上へ";
constexpr const char* kHomeCaption = "ホーム";
constexpr const char* kNameLabel = "ファイル名";
constexpr const char* kOverwriteAsk = "同じ名前のファイルがあります。\n上書きしますか？";
constexpr const char* kFolderCannotBeMade = "フォルダを作れませんでした。\n";
constexpr const char* kFolderCannotBeWritten = "このフォルダには保存できません。\n別のフォルダを選んでください。";
constexpr const char* kFolderCannotBeRead = "このフォルダを開けませんでした。";
constexpr const char* kNameEmpty = "ファイル名を入力してください。";
constexpr const char* kNameRefused = "このファイル名は使えません。\n別の名前を入力してください。";
constexpr const char* kNothingChosen = "ファイルを選んでください。";
constexpr const char* kFolderMark = "■";
constexpr const char* kUnshowable = "？";

constexpr uint16_t kDialogId = 0x0F40;
constexpr uint16_t kDialogStyle = 0xA088;  // composition 4, ticks stop below, modal, not raised
const Rect kDialogRect{100, 70, 600, 460};
constexpr int32_t kRowsLeft = 20, kRowsTop = 64, kRowsWidth = 540;
constexpr int32_t kNameY = 360;
constexpr int32_t kNameX = 112;
constexpr int32_t kButtonsY = 404;
constexpr uint16_t kBackColour = 0x6F7B, kRowColour = 0x7FFF, kMarkColour = 0x4E7F, kTextColour = 1057,
                   kFolderColour = 0x0155, kButtonFill = 0x6F7B;
constexpr uint32_t kButtonText = 0x0421;
constexpr int32_t kNoticeStyle = 4;  // framed, answered by a click or Enter

// These ids reach OnNotify in e.result, from the buttons or from OnKey, which puts them there in
// place of the key.
enum : uint16_t {
    kAcceptId = 0x301,
    kCancelId,
    kUpId,
    kHomeId,
    kFilterId,
};

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so
// they pass through untouched.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// "/a/b" gives "/a", while "/a" and "/" both give "/". A path without a slash gives "/" too, so
// climbing from parent to parent ends at the root.
std::string Parent(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The root already ends in a slash, so it is treated apart to give "/name" and not "//name".
std::string Join(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// examined counts as none.
bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// HOME is taken only when it is an absolute path; unset, empty or relative, it gives way to the
// player folder.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) : plat::PlayerFolder();
}

// The bytes of the Shift-JIS text that fit `maxBytes`, not splitting a character.
size_t FitBytes(const std::string& sjis, size_t maxBytes)
{
    // Advances by whole characters and stops before the one that would cross the limit: two
    // double-byte characters with maxBytes 3 give 2.
    size_t at = 0;
    while (at < sjis.size()) {
        const size_t n = IsSjisLeadByte(uint8_t(sjis[at])) ? 2 : 1;
        if (at + n > maxBytes) break;
        at += n;
    }
    return at;
}

// Not owned: the ScriptedFileDialogs constructor sets it to the object itself and the destructor
// takes it back. Null means that real windows are opened.
ScriptedFileDialogs* g_Scripted = nullptr;

}  // namespace

// The pattern is a list parted by semicolons, and one matching piece is enough. A piece is a
// catch-all, a star followed by a literal ending, or a whole name; ASCII case is ignored. An empty
// pattern matches nothing.
bool FileMatchesPattern(const std::string& nameUtf8, const std::string& pattern)
{
    size_t start = 0;
    while (start <= pattern.size()) {
        // For "*.a;*.bc" the first piece ends at 3 and the next starts at 4. There find returns
        // npos, min turns it into the length 8, and start becomes 9, which ends the loop.
        const size_t end = std::min(pattern.find(';', start), pattern.size());
        const std::string one = pattern.substr(start, end - start);
        start = end + 1;
        if (one == "*.*" || one == "*") return true;
        if (one.size() > 1 && one[0] == '*') {
            const std::string tail = Lower(one.substr(1));
            // The name must be longer than the ending, so a file called just ".sav" does not match
            // "*.sav".
            if (nameUtf8.size() > tail.size() && Lower(nameUtf8.substr(nameUtf8.size() - tail.size())) == tail) return true;
        } else if (!one.empty() && strcasecmp(one.c_str(), nameUtf8.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// Converts one character at a time, so that each one without a Shift-JIS form leaves a visible
// mark instead of vanishing from the name. The result is for display; paths are built from the
// UTF-8 name.
std::string ShowableName(const std::string& nameUtf8)
{
    std::string shown;
    for (size_t at = 0; at < nameUtf8.size();) {
        const size_t from = at;
        plat::DecodeUtf8(nameUtf8, at);
        // If the decoder does not move, one byte is stepped over, or the loop would never end.
        if (at == from) ++at;
        const std::string converted = plat::Utf8ToCp932Dropping(std::string_view(nameUtf8).substr(from, at - from));
        shown += converted.empty() ? kUnshowable : converted;
    }
    return shown;
}

// ---- The folder -------------------------------------------------------------------------

FileDialogFolder::FileDialogFolder(const FileDialogRequest& request) : request_(request)
{
    // Keeps at least one filter in the list. Refresh indexes it without a check, and OnNotify
    // takes a remainder by its size.
    if (request_.filters.empty()) request_.filters.push_back({"*.*", "*.*"});
}

// Tries to open the folder for listing, which is the very thing Refresh will need to do.
bool FileDialogFolder::Readable(const std::string& path) const
{
    DIR* d = opendir(path.c_str());
    if (!d) return false;
    closedir(d);
    return true;
}

// False means that the wanted folder could not be made or, when saving, written to; notice then
// holds the reason. A folder is chosen and listed in either case, so the dialog can still be used.
bool FileDialogFolder::Start()
{
    notice.clear();
    const std::string base = plat::PlayerFolder();
    const std::string wanted = request_.folder.empty() ? base : plat::ResolvePath(request_.folder);
    std::string reason;
    bool ok = plat::MakeFolders(wanted, &reason);
    if (!ok) {
        notice = kFolderCannotBeMade + plat::Utf8ToCp932Dropping(reason);
    } else if (request_.mode == FileDialogMode::Save && !plat::FolderWritable(wanted)) {
        notice = kFolderCannotBeWritten;
        ok = false;
    }
    // Shown even when it cannot be written (another folder may be chosen there); else the
    // nearest folder that can be read.
    for (std::string at = wanted;; at = Parent(at)) {
        if (Readable(at)) {
            path_ = at;
            break;
        }
        // The parent of "/" is "/" again, so the climb has to stop here even when the root cannot
        // be read.
        if (at == "/") {
            path_ = HomeFolder();
            break;
        }
    }
    Refresh();
    return ok;
}

// The path changes only after the new folder proved readable; on failure the old path and listing
// stay, and notice says why.
bool FileDialogFolder::Enter(const std::string& path)
{
    if (!Readable(path)) {
        notice = kFolderCannotBeRead;
        return false;
    }
    path_ = path;
    Refresh();
    return true;
}

bool FileDialogFolder::EnterEntry(size_t index)
{
    if (index >= entries_.size() || !entries_[index].folder) return false;
    return Enter(Join(path_, entries_[index].name));
}

// At the root this returns false without trying anything and without setting a notice.
bool FileDialogFolder::Up() { return path_ != "/" && Enter(Parent(path_)); }

bool FileDialogFolder::Home() { return Enter(HomeFolder()); }

void FileDialogFolder::SetFilter(size_t index)
{
    if (index >= request_.filters.size()) return;
    filter_ = index;
    Refresh();
}

void FileDialogFolder::Refresh()
{
    // Emptied before the folder is opened, so a failure leaves an empty list and not the entries
    // of the previous folder.
    entries_.clear();
    DIR* d = opendir(path_.c_str());
    if (!d) return;
    const std::string& pattern = request_.filters[filter_].pattern;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // Besides "." and "..", every name starting with a dot is left out, folders included.
        if (name == "." || name == ".." || name[0] == '.') continue;
        const bool folder = IsFolder(Join(path_, name));
        // The filter applies to files alone; folders stay listed so the player can move through
        // them.
        if (!folder && !FileMatchesPattern(name, pattern)) continue;
        entries_.push_back({name, ShowableName(name), folder});
    }
    closedir(d);
    // readdir gives no useful order. Folders come first, then names in byte order, so "B" stands
    // before "a".
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) return a.folder;
        return a.name < b.name;
    });
}

// Folders and indices beyond the list are dropped silently, so the result may be shorter than the
// input or empty.
std::vector<std::string> FileDialogFolder::Chosen(const std::vector<size_t>& indices) const
{
    std::vector<std::string> paths;
    for (size_t i : indices)
        if (i < entries_.size() && !entries_[i].folder) paths.push_back(Join(path_, entries_[i].name));
    return paths;
}

// Turns the typed Shift-JIS name into a full UTF-8 path in the current folder. An empty result
// means refusal, with the reason in notice. Whether the file already exists is left to the caller.
std::string FileDialogFolder::SavePath(const std::string& typedSjis)
{
    notice.clear();
    std::string typed = typedSjis;
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    if (typed.empty()) {
        notice = kNameEmpty;
        return {};
    }
    std::string name = plat::Cp932ToUtf8(typed);
    // A name that does not come back as typed would be another file than the one asked for.
    // The separators are looked for in the converted name: a Shift-JIS trail byte may be 0x5C
    // (ソ, 表, 能), which is no backslash.
    const bool converts = plat::Utf8ToCp932(name) == typed;
    if (!converts || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        notice = kNameRefused;
        return {};
    }
    // Added only when the name has no dot at all: with the extension "sav", "game" becomes
    // "game.sav" but "game.1" stays as typed.
    if (!request_.defaultExtension.empty() && name.find('.') == std::string::npos) name += "." + request_.defaultExtension;
    // Asked on each attempt, since the player may have moved to another folder after Start made
    // its own check.
    if (!plat::FolderWritable(path_)) {
        notice = kFolderCannotBeWritten;
        return {};
    }
    return Join(path_, name);
}

// True for whatever stands at the path, a folder as well as a file.
bool FileDialogFolder::Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// ---- The window -------------------------------------------------------------------------

FileDialog::FileDialog(const FileDialogRequest& request) : folder(request) {}

// The call is qualified because virtual dispatch no longer reaches derived classes during
// destruction.
FileDialog::~FileDialog() { FileDialog::Close(); }

void FileDialog::Close()
{
    if (folder.Request().mode == FileDialogMode::Save) CloseInput();
    else if (style & kStyleShown) Window::Close();
    // Run closes the window and the destructor closes it again. Emptying the list, and setting
    // scrollBar_ to null below, keeps the second pass from deleting the controls twice.
    for (CaptionButton* b : buttons_) {
        RemoveChild(b);
        delete b;
    }
    buttons_.clear();
    if (scrollBar_) {
        RemoveChild(scrollBar_);
        delete scrollBar_;
        scrollBar_ = nullptr;
    }
}

FileDialogResult FileDialog::Run()
{
    const FileDialogRequest& request = folder.Request();
    const bool saving = request.mode == FileDialogMode::Save;
    // Comes before the window is built, because Listed and the drawing need the entries. A failure
    // is remembered and told only once the window is up.
    const bool started = folder.Start();
    Panel::Create(kDialogId, kDialogStyle, kDialogRect, PanelMotion{{kDialogRect.x, kDialogRect.y},
                                                                     {kDialogRect.x, kDialogRect.y},
                                                                     {kDialogRect.x, kDialogRect.y}},
                  0xFFFF);
    scrollBar_ = new VScrollBar;
    AddChild(scrollBar_);
    scrollBar_->SetKind(0);
    scrollBar_->Place(Rect(kRowsLeft + kRowsWidth + 4, kRowsTop, 16, kRows * kRowHeight));
    const auto add = [&](uint16_t id, const Rect& r, const char* caption) {
        auto* b = new CaptionButton(id, r, caption, kButtonFill, kButtonText, 0xFFFF);
        AddChild(b);
        buttons_.push_back(b);
    };
    // Must be the first button added: OnNotify changes the filter caption through buttons_[0].
    add(kFilterId, Rect(20, kButtonsY, 200, 32), request.filters.empty() ? "*.*" : request.filters[0].label.c_str());
    add(kUpId, Rect(228, kButtonsY, 72, 32), kUpCaption);
    add(kHomeId, Rect(304, kButtonsY, 72, 32), kHomeCaption);
    add(kAcceptId, Rect(404, kButtonsY, 80, 32), saving ? kSaveCaption : kOpenCaption);
    add(kCancelId, Rect(492, kButtonsY, 88, 32), kCancelCaption);
    // Sizes the marks before the first drawing, since DrawRows reads marked for each visible
    // entry.
    Listed();
    if (saving) {
        // One byte is kept back for the closing zero, and a long proposed name is cut between
        // characters.
        const size_t n = FitBytes(request.name, sizeof nameBuffer - 1);
        std::memcpy(nameBuffer, request.name.data(), n);
        nameBuffer[n] = 0;
        OpenInputAt(nameBuffer, 64, 63, 16, kNameX, kNameY, 0, 0);
    } else {
        Show();
    }
    if (!started) ShowNotice();
    const int32_t answer = ModalLoop::Run(g_MainWindowHandle);
    Close();
    // A negative answer from the loop counts as cancelled, which callers see as an empty list of
    // paths.
    if (answer < 0) result.paths.clear();
    return result;
}

// Resets what depends on the entries: marks are dropped, because they go by index, and the view
// returns to the top. Needed after every refill of the list; before the window is shown it sets
// the state without drawing.
void FileDialog::Listed()
{
    const size_t count = folder.Entries().size();
    marked.assign(count, false);
    topRow = 0;
    if (scrollBar_) {
        scrollBar_->minimum = 0;
        // Never less than one page, even for a short or empty folder.
        scrollBar_->maximum = std::max<int32_t>(int32_t(count), kRows);
        scrollBar_->pageSize = kRows;
        scrollBar_->position = 0;
    }
    if (style & kStyleShown) {
        ScreenUpdate update;
        DrawRows();
        if (scrollBar_) scrollBar_->Redraw();
    }
}

// Takes a point in window coordinates and gives an index into the entries, or -1 outside the list
// and on the blank space below the last entry. With topRow 5, a point in the third visible row
// gives 7.
int32_t FileDialog::RowAt(const Point& p) const
{
    if (!PointInRect(p, Rect(kRowsLeft, kRowsTop, kRowsWidth, kRows * kRowHeight))) return -1;
    const int32_t row = topRow + (p.y - kRowsTop) / kRowHeight;
    return row < int32_t(folder.Entries().size()) ? row : -1;
}

void FileDialog::ClickRow(int32_t row)
{
    if (row < 0 || row >= int32_t(folder.Entries().size())) return;
    // This reference goes stale once EnterEntry refills the list, so the folder branch returns
    // without touching it again.
    const FileDialogFolder::Entry& entry = folder.Entries()[size_t(row)];
    if (entry.folder) {
        if (folder.EnterEntry(size_t(row))) Listed();
        else ShowNotice();
        return;
    }
    // With OpenMany a click toggles its own row and leaves the others alone; in the other modes it
    // moves the single mark.
    if (folder.Request().mode == FileDialogMode::OpenMany) {
        marked[size_t(row)] = !marked[size_t(row)];
    } else {
        std::fill(marked.begin(), marked.end(), false);
        marked[size_t(row)] = true;
    }
    if (folder.Request().mode == FileDialogMode::Save) {
        // 63 bytes and the closing zero make up the 64 given to the text field.
        const size_t n = FitBytes(entry.shown, 63);
        std::memcpy(nameBuffer, entry.shown.data(), n);
        nameBuffer[n] = 0;
        g_TextField.SetBuffer(nameBuffer, 64, 0);
        g_TextField.UpdateCaret();
    }
    DrawRows();
}

// True lets the modal loop end, with result filled in. False keeps the dialog open, after a notice
// or after the player declined to overwrite.
bool FileDialog::Accept()
{
    if (folder.Request().mode == FileDialogMode::Save) {
        const std::string path = folder.SavePath(nameBuffer);
        if (path.empty()) {
            ShowNotice();
            return false;
        }
        // Asked in the dialogue window, as every question is: the yes/no box holds only its two
        // buttons and stands clear of the question's lines.
        const FileDialogRequest& request = folder.Request();
        if (FileDialogFolder::Exists(path) &&
            AskMessage(ResolveSpeaker(request.asker), kOverwriteAsk, request.askStyle, g_MainWindowHandle) != 1)
            return false;
        result.paths = {path};
        return true;
    }
    std::vector<size_t> chosen;
    // Marks are gathered from the top down, so the paths come back in listing order and not in the
    // order of the clicks.
    for (size_t i = 0; i < marked.size(); ++i)
        if (marked[i]) chosen.push_back(i);
    result.paths = folder.Chosen(chosen);
    if (result.paths.empty()) {
        folder.notice = kNothingChosen;
        ShowNotice();
        return false;
    }
    return true;
}

void FileDialog::ShowNotice()
{
    if (folder.notice.empty()) return;
    // Over the listing, not by the mouse: the notice comes after a press on the buttons' row,
    // and standing there it would cover the very buttons the player wants next.
    const Point size = MessageBoxSize(folder.notice.c_str(), kNoticeStyle);
    // The notice is placed in screen coordinates, hence the dialog's own position is added. A box
    // 300 wide stands (540 - 300) / 2 = 120 pixels in from the left edge of the rows.
    const Rect dialog = ScreenRect();
    ShowNoticeBoxAt(dialog.x + kRowsLeft + (kRowsWidth - size.x) / 2, dialog.y + kRowsTop + (kRows * kRowHeight - size.y) / 2,
                    folder.notice.c_str(), kNoticeStyle, g_MainWindowHandle);
    // Cleared once shown, so a later call does not repeat an old message.
    folder.notice.clear();
}

void FileDialog::DrawRows()
{
    ScreenUpdate update;
    // The whole area is wiped first, so a shorter list leaves no rows of the longer one behind.
    FillRect(kRowsLeft, kRowsTop, kRowsWidth, kRows * kRowHeight, 0, 0, kRowColour);
    const auto& entries = folder.Entries();
    for (int32_t v = 0; v < kRows; ++v) {
        const size_t i = size_t(topRow + v);
        if (i >= entries.size()) break;
        const int32_t y = kRowsTop + v * kRowHeight;
        if (marked[i]) FillRect(kRowsLeft, y, kRowsWidth, kRowHeight, 0, 0, kMarkColour);
        // Files get a full-width space where folders have their mark, which keeps the names in one
        // column.
        const std::string text = entries[i].folder ? std::string(kFolderMark) + entries[i].shown : "　" + entries[i].shown;
        SetTextColour(4, entries[i].folder ? kFolderColour : kTextColour, textBackground);
        // At 8 pixels a byte, (540 - 12) / 8 leaves room for 66 bytes, cut between characters.
        PrintText(kRowsLeft + 6, y + 2, text.c_str(), uint32_t(FitBytes(text, size_t(kRowsWidth - 12) / 8)));
    }
}

void FileDialog::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, kBackColour);
    DrawFrameBorder(this, 0, 0, w, h, 0);
    const FileDialogRequest& request = folder.Request();
    SetTextColour(4, kTextColour, textBackground);
    PrintText(20, 18, request.title.c_str(), uint32_t(request.title.size()));
    // A long folder shows its end, where the player is.
    const std::string where = folder.ShownPath();
    // 540 / 8 gives 67 bytes. A path of 70 bytes, all double-byte characters, loses its first two
    // and is printed from byte 4 on, 66 bytes long.
    const size_t room = size_t(kRowsWidth) / 8;
    size_t from = 0;
    while (where.size() - from > room) from += IsSjisLeadByte(uint8_t(where[from])) ? 2 : 1;
    PrintText(20, 42, where.c_str() + from, uint32_t(where.size() - from));
    DrawRows();
    if (request.mode == FileDialogMode::Save) {
        SetTextColour(4, kTextColour, textBackground);
        PrintText(20, kNameY, kNameLabel, uint32_t(std::strlen(kNameLabel)));
        DrawText();
    }
}

void FileDialog::DrawText()
{
    ScreenUpdate update;
    FillRect(kNameX - 4, kNameY - 4, 64 * 8 / 2 + 8 + 200, 24, 0, 0, kRowColour);
    SetTextColour(4, kTextColour, textBackground);
    PrintText(kNameX, kNameY, nameBuffer, uint32_t(std::strlen(nameBuffer)));
}

int FileDialog::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    const int32_t count = int32_t(folder.Entries().size());
    // Three rows a step, held between the top and the last full page: with 10 rows beyond a page,
    // topRow 8 and one step down give 11, cut to 10. The inner max keeps the upper limit from
    // going negative for short lists, which std::clamp does not allow.
    const int32_t top = std::clamp(topRow - e.wheelSteps * 3, 0, std::max(0, count - kRows));
    if (top != topRow) {
        topRow = top;
        // The bar has to follow, since OnNotify copies its position back into topRow.
        scrollBar_->position = top;
        ScreenUpdate update;
        DrawRows();
        scrollBar_->Redraw();
    }
    return taken ? taken : 1;
}

// Return and Escape are rewritten as the ids of the accept and cancel buttons, so OnNotify handles
// keys and presses through the same cases.
int FileDialog::OnKey(Event& e)
{
    const int32_t key = e.result & 0xFF;
    if (key == plat::vk::Return) {
        e.result = kAcceptId;
        return 1;
    }
    if (key == plat::vk::Escape) {
        e.result = kCancelId;
        return 1;
    }
    return 0;
}

int FileDialog::OnButton2(Event&)
{
    g_ModalCancel = 1;
    return 1;
}

void FileDialog::OnNotify(Event& e)
{
    if (e.type != EventButton1 && e.type != EventKey) return;
    switch (e.result) {
        case kScrollUp:
        case kScrollDown:
        case kScrollThumbV:
        case kScrollPageUp:
        case kScrollPageDown:
            // The bar has already moved its own position; the rows are redrawn only if that
            // differs from what they show.
            if (scrollBar_ && scrollBar_->position != topRow) {
                topRow = scrollBar_->position;
                DrawRows();
            }
            return;
        case kAcceptId:
            // A refused accept leaves the modal result alone, so the dialog goes on.
            if (Accept()) g_ModalResult = 0;
            return;
        case kCancelId: g_ModalCancel = 1; return;
        case kUpId:
            if (folder.Up()) Listed();
            return;
        case kHomeId:
            if (folder.Home()) Listed();
            else ShowNotice();
            return;
        case kFilterId: {
            const auto& filters = folder.Request().filters;
            // Steps through the filters in a circle: with three of them, index 2 is followed by 0.
            const size_t next = (folder.FilterIndex() + 1) % filters.size();
            folder.SetFilter(next);
            buttons_[0]->SetCaption(filters[next].label.c_str());
            Listed();
            return;
        }
        default: break;
    }
    // A press held on the rows is told on every tick: it counts once.
    if (e.type == EventButton1 && e.result == id) {
        // The row is fixed from the point of the press, before the wait, so moving the mouse until
        // the release does not change it. Off the rows it is -1, which ClickRow ignores.
        const int32_t row = RowAt(Point(e.x, e.y));
        WaitButtonsReleased(osWindow);
        ClickRow(row);
    }
}

// ---- Running it -------------------------------------------------------------------------

FileDialogResult RunFileDialog(const FileDialogRequest& request)
{
    if (g_Scripted) {
        // The folder is made (or found wanting) as the window would.
        FileDialogFolder folder(request);
        folder.Start();
        if (!folder.notice.empty()) g_Scripted->notices.push_back(folder.notice);
        g_Scripted->requests.push_back(request);
        FileDialogResult r;
        // Answers are used up in order, one for each request. With none left the result has no
        // paths, just as after a cancel.
        if (!g_Scripted->answers.empty()) {
            r.paths = std::move(g_Scripted->answers.front());
            g_Scripted->answers.pop_front();
        }
        return r;
    }
    FileDialog dialog(request);
    return dialog.Run();
}

ScriptedFileDialogs::ScriptedFileDialogs() { g_Scripted = this; }

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    // Clears the pointer only if it is still this object's, so destroying an earlier one leaves a
    // later one in place.
    if (g_Scripted == this) g_Scripted = nullptr;
}
