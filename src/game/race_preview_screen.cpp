/*
 * Runs the preview as a main window with the comment in a child window that starts just past the
 * right edge. Open chooses the comment and builds both windows; ticks then move the child left,
 * and once it rests at x = 0 the list is drawn and the time noted. That time starts the hold after
 * which the modal loop is cancelled, while a click goes through the same stages at once. The list
 * of races is borrowed from the caller and must stay alive until it has been drawn.
 */
#include "game/race_preview_screen.h"

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"
#include "game/preview_comments.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/modal_loop.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kPreviewScreenId = 256, kPreviewScreenStyle = 0xA0A0;
constexpr uint16_t kCommentWindowId = 512, kCommentWindowStyle = 0x8080;
constexpr uint16_t kPreviewBackground = 0x0842;
constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr int32_t kCommentH = 80, kCommentLineStep = 40;
constexpr int32_t kOneLineY = 240, kTwoLinesY = 200;
constexpr int32_t kCommentFont = 4, kCommentByteWidth = 16;
constexpr uint16_t kCommentShadow = 0x0421, kCommentColour = 0x7FFF;
constexpr int32_t kSlideStep = 80;
// Six lines, the most the list holds, end at 400 + 6 * 32 = 592, still inside the 600-pixel
// screen.
constexpr int32_t kListFont = 9, kListByteWidth = 12, kListTop = 400, kListStep = 32;
constexpr uint16_t kListColour = 0x7FFF;
constexpr uint32_t kListHoldMs = 4000;
constexpr uint32_t kListLineBytes = 64;

// Counts bytes, so a double-byte character takes two widths: 20 bytes at 16 pixels are 320 wide
// and start at x = 240.
int32_t CentredX(const char* text, int32_t byteWidth) { return (kScreenW - byteWidth * int32_t(StrLen(text))) / 2; }

}  // namespace

uint32_t SplitPreviewComment(const char* text, char (&lines)[kPreviewCommentLines][kPreviewCommentLineBytes + 1])
{
    for (auto& line : lines) line[0] = 0;
    // Both lines are already empty here, so a null text gives one blank line.
    if (!text) return 1;
    const char* start = text;
    uint32_t count = 0;
    for (const char* p = text;; ++p) {
        const uint8_t b = uint8_t(*p);
        if (b != 0 && b != '\n') {
            // A double-byte character's second byte is never a line feed.
            if (IsSjisLeadByte(b) && p[1]) ++p;
            continue;
        }
        // The line cut, if it must be, where a character ends.
        StrCopyN(lines[count], start, MinUInt(uint32_t(p - start), kPreviewCommentLineBytes));
        ++count;
        // The count is tested before another line begins, so lines[2] is never written. A text
        // that ends in a line feed yields a second, empty line.
        if (b == 0 || count == kPreviewCommentLines) break;
        start = p + 1;
    }
    return count;
}

void PreviewCommentWindow::Open(Window& owner, const char* text)
{
    lineCount = SplitPreviewComment(text, lines);
    Create(owner.osWindow, kCommentWindowId, kCommentWindowStyle, kScreenW, lineCount == 1 ? kOneLineY : kTwoLinesY, kScreenW,
           kCommentH, 0);
    {
        ScreenUpdate update;
        SelectFont(kCommentFont);
        for (uint32_t i = 0; i < lineCount; ++i) {
            const int32_t tx = CentredX(lines[i], kCommentByteWidth), ty = int32_t(i) * kCommentLineStep;
            // The shadow goes first, two pixels right and down, so that the bright text covers it.
            SetTextColour(4, kCommentShadow, 0);
            PrintText(tx + 2, ty + 2, lines[i], kPreviewCommentLineBytes);
            SetTextColour(4, kCommentColour, 0);
            PrintText(tx, ty, lines[i], kPreviewCommentLineBytes);
        }
        RestoreDefaultFont();
    }
    owner.AddChild(this);
}

void RacePreviewScreen::Open(const PreviewFeature& feature, const uint16_t* graded, uint32_t count)
{
    if (style & kStyleShown) return;
    raceCode = feature.code;
    race = feature.race;
    horse = feature.horse;
    gradedList = graded;
    gradedCount = count;
    listDrawn = 0;
    listTime = -1;
    comment = ChoosePreviewComment(raceCode, race, horse);
    Create(g_MainWindowHandle, kPreviewScreenId, kPreviewScreenStyle, 0, 0, kScreenW, kScreenH, 0);
    commentWindow = new PreviewCommentWindow;
    commentWindow->Open(*this, GetMessageText(comment));
    Show();
}

void RacePreviewScreen::Close()
{
    if (!(style & kStyleShown)) return;
    Window::Close();
    // The pointer is cleared at the end, so the destructor's call after an explicit Close does not
    // free the comment window twice. Detaching it and releasing its pixels both need the object,
    // so they come before the delete.
    if (!commentWindow) return;
    RemoveChild(commentWindow);
    g_Screen.ReleaseWindowDib(commentWindow->dib);
    delete commentWindow;
    commentWindow = nullptr;
}

void RacePreviewScreen::Draw() { FillRect(0, 0, kScreenW, kScreenH, 0, 0, kPreviewBackground); }

void RacePreviewScreen::DrawRaceList()
{
    if (listDrawn) return;
    listDrawn = 1;
    ScreenUpdate update;
    SelectFont(kListFont);
    for (uint32_t i = 0; i < gradedCount && gradedList; ++i) {
        const uint16_t id = RaceCodeToIndex(gradedList[i]);
        char line[kListLineBytes];
        FormatToBuffer(line, "%s:%s(%s)", GetTrackName(GetRaceTrack(id)), GetRaceShortName(id),
                       GetRaceGradeShortText(id));
        DrawOutlinedText(this, CentredX(line, kListByteWidth), kListTop + kListStep * int32_t(i), line, kListColour,
                         GetRaceNameColour(id));
    }
    RestoreDefaultFont();
    AddDirty(Rect(0, kListTop, kScreenW, kScreenH - kListTop));
}

void RacePreviewScreen::OnTick(Event& e)
{
    if (listTime == -1) {
        // The test is for exactly 0, so the step must divide the starting x: 800 / 80 gives ten
        // moves, and the eleventh tick draws the list.
        if (commentWindow && commentWindow->position.x != 0) {
            commentWindow->MoveBy(Point(-kSlideStep, 0));
        } else {
            DrawRaceList();
            listTime = e.time;
        }
    }
    if (listTime != -1 && e.time - uint32_t(listTime) > kListHoldMs) g_ModalCancel = 1;
}

void RacePreviewScreen::OnNotify(Event& e)
{
    if (e.type != EventButton1 && e.type != EventButton2) return;
    // Moving by minus its own x lands the window on 0 from anywhere, for example by -320 from x =
    // 320.
    if (commentWindow && commentWindow->position.x != 0) commentWindow->MoveBy(Point(-commentWindow->position.x, 0));
    DrawRaceList();
    g_ModalCancel = 1;
}
