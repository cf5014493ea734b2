/*
 * Turns the ticked candidate of the race hall into a versus code, saved as a file or shown in a
 * modal window that can copy it, and turns files and typed codes back into entries of
 * g_HallEntrants. Both ways out build the code with GetHorseVersusCode and put it through
 * CodeReadsBack before a file is written or the window opens. Both ways in check the list's room
 * first, ask before a trial page's horse is replaced, and clear the list only once a code has been
 * accepted. The screen is refreshed separately, through AfterEntrantsChanged.
 */
#include "race_hall/versus_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "database/calendar.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "race/runner_card.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/race_hall.h"
#include "race_hall/versus_code.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/name_entry_dialogs.h"
#include "ui/screen_update.h"

namespace {

// The code starts right after the comment line and fills bytes 48..127; CR LF takes 128 and 129,
// which makes the 130.
constexpr uint32_t kVersusCodeOffset = kVersusCommentBytes;

// Saving and loading share this request and differ in the mode; SaveVersusFile adds the suggested
// name to it afterwards.
FileDialogRequest VersusDialog(FileDialogMode mode)
{
    FileDialogRequest r;
    r.mode = mode;
    r.title = "対戦ファイルの選択";
    r.filters = {{"対戦用ﾌｧｲﾙ(*.VS)", "*.VS"}, {"すべてのﾌｧｲﾙ(*.*)", "*.*"}};
    r.folder = "VS";
    r.defaultExtension = "VS";
    // The overwrite question is the hall's own: its speaker, its yes/no pair.
    r.asker = PersonId(GetHallSpeaker());
    r.askStyle = 5;
    return r;
}

// The message text is itself the format and takes one string, the file's name without its folders.
void SayFile(MessageId message, const std::string& path)
{
    char text[1024];
    FormatToBuffer(text, GetMessageText(message), ShownFileName(path).c_str());
    ShowMessage(PersonId(GetHallSpeaker()), text, g_MainWindowHandle);
}

void SayLeftOut(uint32_t count)
{
    // The count reaches the text through the message engine, not as a format argument, so it has
    // to be set before the message is shown.
    g_MessageEngine.SetNumber(count, 0);
    ShowMessage(PersonId(GetHallSpeaker()), GetMessageText(msg::kHallEntrantsLeftOut), g_MainWindowHandle);
}

// False as well when there is no hall screen, so callers then follow the ordinary entrant rules.
bool OnTrialPage()
{
    const RaceHallScreen* s = GetRaceHallScreen();
    return s && s->IsTrialPage();
}

// On the trial pages the one horse chosen is replaced only when the player agrees.
bool MayReplaceTrialEntrant()
{
    // The early return also guards the read of records[0] below, which needs at least one entrant.
    if (!OnTrialPage() || g_HallEntrants.count == 0) return true;
    char text[512];
    FormatToBuffer(text, GetMessageText(msg::kHallReplaceEntrantAsk), g_HallEntrants.records[0].card.GetMarkedName());
    return AskMessage(PersonId(GetHallSpeaker()), text, 5, g_MainWindowHandle) == 1;
}

// Whether the horse's code reads back as the horse, its name whole; else the hall's speaker says
// why, and nothing is made of it.
bool CodeReadsBack(uint32_t horse, const char* code)
{
    const std::string name = GetRaceHorseName(horse, 0);
    RunnerCard back;
    // Unpacking alone is not enough: a code that reads but gives a shortened or altered name is
    // refused too.
    if (UnpackVersusCode(&back, code) && name == back.HorseName) return true;
    // Room for one double-byte character and its NUL: the character the message names as the one
    // the code cannot carry.
    char misfit[3];
    char text[512];
    if (!IsVersusNameCarried(name.c_str(), misfit))
        FormatToBuffer(text, GetMessageText(msg::kVersusNameNotCarried), name.c_str(), misfit);
    else
        FormatToBuffer(text, GetMessageText(msg::kVersusCodeCannotBeMade), name.c_str());
    ShowMessage(PersonId(GetHallSpeaker()), text, g_MainWindowHandle);
    return false;
}

void AfterEntrantsChanged()
{
    if (RaceHallScreen* s = GetRaceHallScreen()) {
        s->UpdateEntrantButtons();
        s->RedrawEntrantRows();
    }
}

}  // namespace

std::string ShownFileName(const std::string& path)
{
    // Either separator ends the folder part, so "VS/a.VS" gives "a.VS"; a path without one is
    // taken whole.
    const size_t slash = path.find_last_of("/\\");
    return ShowableName(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool FormatVersusFile(uint32_t horse, char out[kVersusFileSize])
{
    // Twice the wanted length, so that a line somewhat over 48 bytes can still be formatted and
    // then measured.
    char line[kVersusCommentBytes * 2];
    // The fixed text and the padded name take 40 bytes, which leaves 8 for age, sex, month and
    // week together. Month and week are counted from 0 and printed from 1.
    const int32_t n = FormatToBuffer(line, "/* %-26s %y%s %y月%y週 */\r\n", GetRaceHorseName(horse, 0),
                                     GetRaceHorseAge(horse), GetRaceHorseSexText(horse), GetCurrentMonth() + 1,
                                     GetCurrentWeekOfMonth() + 1);
    // A line of another length is refused, neither cut nor padded, because readers expect the code
    // at byte 48. Checking strlen as well catches a NUL inside the line.
    if (n != int32_t(kVersusCommentBytes) || std::strlen(line) != kVersusCommentBytes) return false;
    char code[kVersusCodeBufferSize];
    GetHorseVersusCode(horse, code);
    // The three parts fill `out` exactly and no NUL is added, so it must be handled by its size
    // and not as a string.
    std::memcpy(out, line, kVersusCommentBytes);
    std::memcpy(out + kVersusCodeOffset, code, kVersusCodeBytes);
    out[kVersusFileSize - 2] = '\r';
    out[kVersusFileSize - 1] = '\n';
    return true;
}

int WriteVersusFile(uint32_t horse, const std::string& path)
{
    char bytes[kVersusFileSize];
    // A comment line of the wrong length gives the same 0 as a failed write, and SaveVersusFile
    // reports both with one message.
    if (!FormatVersusFile(horse, bytes)) return 0;
    return WriteFileReplacing(path, bytes, kVersusFileSize) ? 1 : 0;
}

void SaveVersusFile()
{
    RaceHallScreen* s = GetRaceHallScreen();
    if (!s) return;
    const int32_t horse = s->SingleTickedCandidate();
    // Negative when there is no single ticked candidate; nothing is said then.
    if (horse < 0) return;
    // A code that would not read back makes a file nobody can use: said before a name is asked.
    char code[kVersusCodeBufferSize];
    // This copy serves only the check; WriteVersusFile builds the code again from the same horse.
    GetHorseVersusCode(uint32_t(horse), code);
    if (!CodeReadsBack(uint32_t(horse), code)) return;
    FileDialogRequest request = VersusDialog(FileDialogMode::Save);
    char name[300];
    FormatToBuffer(name, "%s_%y%s.VS", GetRaceHorseName(uint32_t(horse), 0), GetRaceHorseAge(uint32_t(horse)),
                   GetRaceHorseSexText(uint32_t(horse)));
    request.name = name;
    const FileDialogResult chosen = RunFileDialog(request);
    if (chosen.Cancelled()) return;
    const std::string& path = chosen.paths.front();
    SayFile(WriteVersusFile(uint32_t(horse), path) ? msg::kVersusFileWritten : msg::kVersusFileWriteFailed, path);
}

int ReadVersusFile(const std::string& path, int add)
{
    std::FILE* f = plat::OpenRegularFileForReading(path);
    if (!f) {
        SayFile(msg::kVersusFileOpenFailed, path);
        return 0;
    }
    // One byte more than a whole file, so a longer file shows itself: it gives 131 bytes and fails
    // the size check without the rest being read.
    char bytes[kVersusFileSize + 1];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    // Asked before fclose, after which the stream may no longer be used. It is also judged before
    // the size, or a broken read would be reported as a file of the wrong size.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        SayFile(msg::kVersusFileReadFailed, path);
        return 0;
    }
    char code[kVersusCodeBufferSize];
    RunnerCard card;
    const VersusFileCheck check = CheckVersusFileBytes(reinterpret_cast<const uint8_t*>(bytes), n, &card, code);
    if (check != kVersusFileReadable) {
        SayFile(check == kVersusFileWrongSize ? msg::kVersusFileBadSize : msg::kVersusFileBadCode, path);
        return 0;
    }
    if (OnTrialPage()) {
        // A trial page takes only a card flagged as the player's own runner.
        if (!card.HasFlag(kIsPlayerRunner)) {
            SayFile(msg::kVersusFileNotOwnHorse, path);
            return 0;
        }
        // Reached only after the size, code and owner checks, so a refused file leaves the present
        // entrant in place. A call without the add flag never clears.
        if (add) ClearHallEntrantList(g_HallEntrants);
    }
    if (!add) return 1;
    // The list is given the code text, not the card unpacked above; that card served the checks.
    return AddHallEntrantFromCode(g_HallEntrants, code);
}

void LoadVersusFiles()
{
    if (g_HallEntrants.count >= kHallEntrantCapacity) return;
    if (!MayReplaceTrialEntrant()) return;
    const bool trial = OnTrialPage();
    // A trial page holds one horse, so its dialog offers a single file.
    const FileDialogResult chosen = RunFileDialog(VersusDialog(trial ? FileDialogMode::Open : FileDialogMode::OpenMany));
    if (chosen.Cancelled()) return;
    if (chosen.paths.size() == 1) {
        // The first call only validates and the second adds. When the first fails the second is
        // not made, so the player sees one message.
        if (ReadVersusFile(chosen.paths.front(), 0) && ReadVersusFile(chosen.paths.front(), 1)) AfterEntrantsChanged();
    } else {
        // Counts the files that became entrants. With 16 of 18 places taken and five good files
        // chosen, two are added, the loop stops at the full list and three are reported left out.
        // Files refused by ReadVersusFile count as left out too, after their own message.
        uint32_t added = 0;
        for (const std::string& path : chosen.paths) {
            if (g_HallEntrants.count >= kHallEntrantCapacity) break;
            if (ReadVersusFile(path, 1)) {
                ++added;
                // Refreshed after each file, so the rows are up to date if the next file brings up
                // a message.
                AfterEntrantsChanged();
            }
        }
        if (added < chosen.paths.size()) SayLeftOut(uint32_t(chosen.paths.size()) - added);
    }
    if (RaceHallScreen* s = GetRaceHallScreen()) s->UpdateEntrantButtons();
}

void EnterVersusCode()
{
    if (g_HallEntrants.count >= kHallEntrantCapacity) return;
    if (!MayReplaceTrialEntrant()) return;
    char code[kVersusCodeCapacity] = {};
    // The dialog is given IsVersusCodeValid to judge the text with; when it returns zero the list
    // is left untouched.
    if (!RunVersusCodeDialog(code, PersonId(GetHallSpeaker()), IsVersusCodeValid)) return;
    if (OnTrialPage()) ClearHallEntrantList(g_HallEntrants);
    AddHallEntrantFromCode(g_HallEntrants, code);
    AfterEntrantsChanged();
}

// ---- The code window --------------------------------------------------------------------------

namespace {

// Centred on the 800 by 600 screen: (800 - 384) / 2 = 208 and (600 - 128) / 2 = 236.
constexpr int32_t kCodeWindowX = 208, kCodeWindowY = 236, kCodeWindowW = 384, kCodeWindowH = 128;
constexpr int32_t kCodeWindowPicture = 1835, kPressPicture = 741, kPressSound = 34;
constexpr uint16_t kCodeTextColour = 0x0421;
// Left, top, width and height inside the window: copy covers x 251..312 and close 317..375, so a
// click between them does nothing.
const Rect kCopyArea(251, 96, 62, 24), kCloseArea(317, 96, 59, 24);
constexpr int32_t kKeyHandled = 256;

class VersusCodeWindow : public Window {
public:
    std::string title;
    // Borrowed, not copied: the buffer must outlive the window and hold at least the 80 bytes that
    // Open reads.
    const char* code = nullptr;
    std::vector<std::string> lines;

    void Open()
    {
        char head[128];
        FormatToBuffer(head, "%=44s", title.c_str());
        lines = {head};
        std::string line;
        // Cuts the 80 bytes into eight groups of ten, five double-byte characters each. Groups 3
        // and 7 end a line, so each line holds 40 bytes of code and three spaces.
        for (uint32_t g = 0; g < 8; ++g) {
            line.append(code + 10 * g, 10);
            if (g == 3 || g == 7) {
                lines.push_back(line);
                line.clear();
            } else {
                line += ' ';
            }
        }
        // Modal: a click beside the window must not reach the page's buttons below it.
        Create(g_MainWindowHandle, 0x0E10, kStyleModal | kStyleNotRaisedByClick, kCodeWindowX, kCodeWindowY, kCodeWindowW, kCodeWindowH, 0xFFFF);
        Show();
    }
    void Draw() override
    {
        ScreenUpdate update;
        g_ImageCache.DrawImage(kCodeWindowPicture, 0, 0, 0, this, 0);
        SetTextColour(4, kCodeTextColour, 0);
        for (size_t i = 0; i < lines.size(); ++i)
            PrintText(24, 16 + 24 * int32_t(i), lines[i].c_str(), uint32_t(lines[i].size()));
    }
    int OnKey(Event& e) override
    {
        if (e.result == plat::vk::Return || e.result == plat::vk::Escape) {
            e.result = kKeyHandled;
            return 1;
        }
        return 0;
    }
    void Press(int32_t x)
    {
        {
            // The inner scope ends this ScreenUpdate before the sound and the wait; without it the
            // update would stay open for as long as the button is held.
            ScreenUpdate update;
            g_ImageCache.DrawImage(kPressPicture, x, 96, 4, this, 0);
        }
        PlaySoundEffect(kPressSound, 0);
        WaitButtonsReleased(g_MainWindowHandle);
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        const Point at(e.x, e.y);
        if (PointInRect(at, kCopyArea)) {
            Press(260);
            // A failed copy sets no result, so the window stays up and the player can try again or
            // close it.
            if (CopyVersusCodeToClipboard(title.c_str(), code)) g_ModalResult = 1;
        } else if (PointInRect(at, kCloseArea)) {
            Press(324);
            g_ModalResult = 0;
        }
    }
};

}  // namespace

void ShowHorseVersusCode()
{
    RaceHallScreen* s = GetRaceHallScreen();
    if (!s) return;
    const int32_t horse = s->SingleTickedCandidate();
    if (horse < 0) return;
    char code[kVersusCodeBufferSize];
    GetHorseVersusCode(uint32_t(horse), code);
    // Never a code that reads back as another horse, or not at all.
    if (!CodeReadsBack(uint32_t(horse), code)) return;
    char title[96];
    FormatToBuffer(title, "%s %w%s", GetRaceHorseName(uint32_t(horse), 0), GetRaceHorseAge(uint32_t(horse)),
                   GetRaceHorseSexText(uint32_t(horse)));
    int32_t result;
    {
        // The scope destroys the window before the message is shown and the page redrawn; `code`
        // is declared outside it and so outlives the window's pointer.
        VersusCodeWindow window;
        window.title = title;
        window.code = code;
        window.Open();
        result = ModalLoop::Run(g_MainWindowHandle);
        window.Close();
    }
    // Only the copy area gives 1; closing gives 0 and passes without a message.
    if (result == 1) ShowMessage(PersonId(GetHallSpeaker()), "クリップボードにコピーしました", g_MainWindowHandle);
    s->Redraw();
}

// ---- The clipboard ----------------------------------------------------------------------------

namespace {

// Katakana, the long-vowel mark and the digits as Shift-JIS codes. The katakana range is taken
// whole, with 0x837F, which IsVersusCharacter leaves out.
bool IsClipboardSymbol(uint16_t c)
{
    return (c >= 0x8340 && c <= 0x8396) || c == 0x815B || (c >= 0x824F && c <= 0x8258);
}

}  // namespace

std::string BuildVersusClipboardText(const char* title, const char* code)
{
    std::string text = "  /* ";
    text += title;
    text += " */\r\n\r\n  ";
    uint32_t copied = 0;
    // Steps two bytes for a pair and one for anything else. A lead byte right before the NUL
    // counts as single, so the loop cannot step over the end.
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(code); *p;) {
        if (!IsSjisLeadByte(*p) || !p[1]) {
            ++p;
            continue;
        }
        const uint16_t c = uint16_t(p[0] << 8 | p[1]);
        p += 2;
        if (!IsClipboardSymbol(c)) continue;
        text += char(c >> 8);
        text += char(c & 0xFF);
        ++copied;
        // The line break must come before the indent, so that the two spaces open the next line. A
        // full code of 40 symbols takes 80 bytes, two breaks and eight indents, 100 in all, plus
        // 14 bytes of framing and the title.
        if (copied % 20 == 0) text += "\r\n";
        if (copied % 5 == 0) text += "  ";
    }
    // Ends a last line that is not full; a full one has had its break in the loop.
    if (copied % 20 != 0) text += "\r\n";
    // The block the clipboard is handed is 512 bytes with its NUL.
    if (text.size() > kVersusClipboardBytes - 1) text.resize(kVersusClipboardBytes - 1);
    return text;
}

int CopyVersusCodeToClipboard(const char* title, const char* code)
{
    return plat::SetClipboardTextSjis(BuildVersusClipboardText(title, code)) ? 1 : 0;
}
