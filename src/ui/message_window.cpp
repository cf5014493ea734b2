/*
 * Runs the dialogue box at the bottom of the screen: it shows a speaker's face, types text out
 * character by character and puts yes/no questions. Open creates the window and its text pane and
 * calls SetSpeaker, which creates the face window. Print hands the text to the pane, where
 * WrapText breaks it into lines and drives a PaneSink that draws, delays, turns pages and scrolls.
 * The pane's pen and scroll mode carry over from one Print to the next unless something resets
 * them, so a text can go on below the last one. ShowMessage and AskMessage use a local window and
 * leave g_MessageWindow alone.
 */
#include "ui/message_window.h"

#include <algorithm>
#include <cstring>

#include "database/farm_managers.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "ui/faces.h"
#include "ui/frames.h"
#include "ui/message_engine.h"
#include "ui/panel_drawing.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"

MessageWindow g_MessageWindow;

namespace {

constexpr uint16_t kDialogueId = 2001;
constexpr uint16_t kDialogueStyle = 0xA0A8;  // modal, not raised on a click, blended, ticks stop below
constexpr uint16_t kFaceId = 2002;
constexpr uint16_t kFaceStyle = 0xA080;  // modal, not raised on a click, transparent
const Rect kDialogueRect(0, 448, 800, 152);
// In screen coordinates: 360 + 240 = 600 puts the foot of the face level with the foot of the box,
// 448 + 152.
const Rect kFaceRect(0, 360, kFaceSide, kFaceSide);
// Relative to the dialogue window. An x of 256 leaves the 240 columns of the face free, and 256 +
// 528 = 784 keeps a margin of 16 at the right.
const Rect kPaneRect(256, 16, 528, 120);
constexpr int32_t kPaneLeadIn = 16;
constexpr int32_t kDialogueFrameKind = 2;
// The one colour of the box that blends with the screen below: its margins. The text area's own
// dark is one step off it and stays solid, so that nothing below runs into the text.
constexpr uint16_t kDialogueSeeThrough = 0x0420;
static_assert(kDialogueSeeThrough != kMessagePaneBackground);
constexpr int32_t kScrollStepMs = 15;
constexpr uint32_t kSubjectSlot = 3;

// A speaker of the person tables: its kind of subject and its id in its table.
struct TableSpeaker {
    SubjectKind kind;
    uint32_t id;
};

// Splits a person id into a table and the id within it. The ranges are tried from the last to the
// first and the first start not above the id wins, so kRanges must stay in ascending order. Ids
// below 0 and those from the auctioneers on belong to no table and leave `out` untouched.
bool FindTableSpeaker(PersonId person, TableSpeaker& out)
{
    struct Range {
        PersonId first;
        SubjectKind kind;
    };
    static const Range kRanges[] = {
        {0, SubjectKind::Owner},
        {kFirstFarmManagerPerson, SubjectKind::FarmManager},
        {kFirstTrainerPerson, SubjectKind::Trainer},
        {kFirstJockeyPerson, SubjectKind::Jockey},
        {kFirstOrganizationPerson, SubjectKind::Organization},
        {kFirstSpecialPerson, SubjectKind::SpecialPerson},
    };
    if (person < 0 || person >= kFirstAuctioneerPerson) return false;
    for (size_t i = std::size(kRanges); i-- > 0;)
        if (person >= kRanges[i].first) {
            out = TableSpeaker{kRanges[i].kind, uint32_t(person - kRanges[i].first)};
            return true;
        }
    return false;
}

bool IsButtonHeld(plat::WindowHandle key) { return AnyButtonDown(key) != 0; }

}  // namespace

uint32_t GetSpeakerFaceId(PersonId person)
{
    TableSpeaker s;
    if (FindTableSpeaker(person, s)) {
        switch (s.kind) {
        case SubjectKind::Owner: return GetOwnerFaceId(s.id);
        case SubjectKind::FarmManager: return GetFarmManagerFaceId(s.id);
        case SubjectKind::Trainer: return GetTrainerFaceId(s.id);
        case SubjectKind::Jockey: return GetJockeyFaceId(s.id);
        case SubjectKind::Organization: return GetOrganizationFaceId(s.id);
        // FindTableSpeaker gives no kind beyond the six of its ranges, so only the special persons
        // arrive here.
        default: return GetSpecialPersonSeasonFace(s.id);
        }
    }
    if (person == kFirstAuctioneerPerson) return 46;
    if (person == kSecondAuctioneerPerson) return 47;
    if (person == kUnclePerson) return 586;
    return 0;
}

// ---- Text pane -----------------------------------------------------------------------------------

void MessageTextPane::Clear()
{
    pen = Point(0, 0);
    scrollMode = 0;
    FillRect(0, 0, w, h, 0, 0, kMessagePaneBackground);
}

// A line step of 24 takes 12 steps, about 180 ms; an odd one is rounded up, so 25 gives 13 steps
// and 26 rows. The pen is not moved here: the callers see to it.
void MessageTextPane::ScrollLine()
{
    const int32_t steps = (lineStep + 1) / 2;
    for (int32_t i = 0; i < steps; ++i) {
        const uint32_t start = plat::GetTickCount();
        {
            ScreenUpdate update;
            // The two bottom rows keep their pixels and are copied upwards step after step, so
            // they must be plain background for the new line to come up empty.
            CopyRectTo(Rect(0, 2, w, h - 2), 0, 0);
        }
        // The unsigned difference stays right when the tick counter wraps to 0.
        while (!IsButtonHeld(displayKey) && uint32_t(plat::GetTickCount() - start) < uint32_t(kScrollStepMs))
            g_App.PumpMessage();
    }
}

void MessageTextPane::TurnPageIfFull()
{
    const int32_t limit = LineLimit(h, lineStep);
    // With a line step of 0 or less the loop below would never bring the pen back above the limit.
    if (pen.y < limit || lineStep <= 0) return;
    // The player may still hold the button that hurried the text; without this wait that press
    // could pass for the click that turns the page.
    WaitButtonsReleased(displayKey);
    WaitClickWithPromptCursor(displayKey);
    scrollMode = 1;
    // Back onto the last line (more than one line only when a name line stood below the page).
    while (pen.y >= limit) {
        pen.y -= lineStep;
        ScrollLine();
    }
}

// Takes the wrapped text from WrapText. The test for a full page stands before a character and not
// in NewLine, so a text that ends with a line break at the foot of the page asks for no click.
class PaneSink : public WrapSink {
public:
    PaneSink(MessageTextPane& pane, int32_t delay) : pane_(pane), delay_(delay) {}
    bool BeforeCharacter() override
    {
        pane_.TurnPageIfFull();
        return true;
    }
    void Put(const char* bytes, int32_t count, int32_t, int32_t width) override
    {
        {
            // All bytes of a character go out in one update, so that a double-byte character does
            // not appear by halves.
            ScreenUpdate update;
            for (int32_t i = 0; i < count; ++i) pane_.PutTextByte(uint8_t(bytes[i]));
        }
        // The button is looked at after each character, so letting go of it brings the slow typing
        // back in the middle of a text.
        if (width && delay_ && !IsButtonHeld(pane_.displayKey)) DelayFrames(delay_);
    }
    void NewLine() override
    {
        pane_.pen.x = 0;
        // In scroll mode the pen stays on the last line and the pixels move up under it; before
        // the first full page the pen itself goes down.
        if (pane_.scrollMode)
            pane_.ScrollLine();
        else
            pane_.pen.y += pane_.lineStep;
    }

private:
    MessageTextPane& pane_;
    int32_t delay_;
};

// The text starts one line below the pen even for a speaker without a name line. After an earlier
// text that line may lie below the page; the first character then turns the page through the sink.
void MessageTextPane::PrintMessage(const char* text, int32_t delay, PersonId speaker)
{
    const int32_t columns = WrapColumns(w);
    if (speaker >= 0 && speaker < kAdvisorPerson) {
        // Everything is placed in columns of 8 pixels, one for each byte. From column 0, a name of
        // 8 bytes has its opening bracket at 0, the name at 16 and the closing bracket at 8 * 8 +
        // 16 = 80.
        const int32_t column = pen.x / 8, y = pen.y;
        const char* name = GetSpeakerDisplayName(speaker);
        DrawShadowedText(this, 8 * column, y, "【", kSpeakerNameColour, kSpeakerNameShadow);
        DrawShadowedText(this, 8 * column + 16, y, name, kSpeakerNameColour, kSpeakerNameShadow);
        DrawShadowedText(this, 8 * (column + int32_t(std::strlen(name))) + 16, y, "】", kSpeakerNameColour,
                         kSpeakerNameShadow);
        pen.y = y;
    }
    pen.x = 0;
    pen.y += lineStep;
    SetTextColour(4, kMessagePaneText, kMessagePaneBackground);
    PaneSink sink(*this, delay);
    WrapText(text, columns, 0, sink);
}

// ---- Message window ------------------------------------------------------------------------------

MessageWindow::~MessageWindow() { MessageWindow::Close(); }

plat::WindowHandle MessageWindow::Key() const { return displayKey ? displayKey : g_MainWindowHandle; }

void MessageWindow::Open(PersonId person, const char* text, plat::WindowHandle key)
{
    if (IsShown()) return;
    displayKey = key;
    Create(key, kDialogueId, kDialogueStyle, kDialogueRect.x, kDialogueRect.y, kDialogueRect.w, kDialogueRect.h, 0xFFFF);
    // Only the margins let the screen below show through; the text area, the name line and the
    // frame stay solid.
    keyColour = kDialogueSeeThrough;
    // The window owns the pane from here on; Close takes it off the child list and deletes it.
    pane = new MessageTextPane;
    pane->Attach(key, this, kPaneRect);
    pane->scrollMode = 0;
    AddChild(pane);
    {
        ScreenUpdate update;
        Show();
        SetSpeaker(person);
    }
    pane->pen = Point(0, 0);
    // A null text leaves the box open and empty, for a caller that goes on with Say.
    if (text) Print(text, 1, 1);
}

void MessageWindow::SetSpeaker(PersonId person)
{
    // The speaker first: drawing the face may pump messages, and whoever looks then sees who speaks.
    speaker = person;
    ScreenUpdate update;
    // The first speaker creates the face window and later ones draw into the same one, so the old
    // face has to be filled over.
    if (!(faceWindow.style & kStyleShown)) {
        faceWindow.Create(Key(), kFaceId, kFaceStyle, kFaceRect.x, kFaceRect.y, kFaceRect.w, kFaceRect.h, 0xFFFF);
        faceWindow.Show();
    }
    // The next full page waits for a click again before anything scrolls.
    if (pane) pane->scrollMode = 0;
    faceWindow.FillRect(0, 0, faceWindow.w, faceWindow.h, 0, 0, 0);
    TableSpeaker s;
    // The auctioneers and the uncle are in no table, so for them the slot keeps its previous
    // subject.
    if (FindTableSpeaker(person, s)) g_MessageEngine.SetSubject(s.kind, s.id, kSubjectSlot);
    DrawFace(&faceWindow, 0, 0, GetSpeakerFaceId(person), 4);
}

void MessageWindow::ClearText()
{
    if (IsShown() && pane) pane->Clear();
}

void MessageWindow::Print(const char* text, int clear, int32_t delay)
{
    if (clear) ClearText();
    if (pane) pane->PrintMessage(text, delay, speaker);
}

// A result of 0 stands both for a closed window and for a text that was not waited for.
int MessageWindow::Say(const char* text, int clear, int wait)
{
    if (!IsShown()) return 0;
    Print(text, clear, 1);
    if (!wait) return 0;
    WaitClickWithPromptCursor(Key());
    return 1;
}

int MessageWindow::SayAs(PersonId person, const char* text, int clear, int wait)
{
    if (!IsShown()) return 0;
    SetSpeaker(person);
    return Say(text, clear, wait);
}

// On a closed window nothing is typed, Key gives the main window and PrintedRect an empty
// rectangle, so the box comes up alone.
int MessageWindow::Ask(const char* text, int32_t buttonStyle, int clear, const Rect& alsoClear)
{
    if (IsShown()) Print(text, clear, 1);
    return ConfirmBox(nullptr, buttonStyle, Key(), {PrintedRect(), alsoClear});
}

// The full width of the pane, down to the foot of the pen's line. With the window at (0, 448), a
// pen at y 24 and a line step of 24 this is (256, 464, 528, 48). A pen below the page is cut off
// at 120 rows.
Rect MessageWindow::PrintedRect() const
{
    if (!IsShown() || !pane) return Rect();
    const Rect at = ScreenRect();
    return Rect(at.x + kPaneRect.x, at.y + kPaneRect.y, kPaneRect.w,
                std::min(pane->pen.y + pane->lineStep, kPaneRect.h));
}

int MessageWindow::SayAsAndAsk(PersonId person, const char* text, int32_t buttonStyle, int clear)
{
    // A face without its box is enough to go on: Ask then shows the yes/no box without typing the
    // question.
    if (!IsShown() && !(faceWindow.style & kStyleShown)) return 0;
    SetSpeaker(person);
    return Ask(text, buttonStyle, clear);
}

// The face is a window of its own and no child, so it is closed separately. Clearing `pane` and
// `displayKey` turns Print into a no-op and Key back to the main window.
void MessageWindow::Close()
{
    if (!IsShown()) return;
    if (faceWindow.style & kStyleShown) faceWindow.Close();
    Window::Close();
    if (pane) {
        RemoveChild(pane);
        delete pane;
        pane = nullptr;
    }
    displayKey = nullptr;
}

// The see-through fill covers the whole box and so comes first. The dark area then starts at 256 -
// 16 = 240, the right edge of the face, and is 528 + 16 = 544 wide.
void MessageWindow::Draw()
{
    FillRect(0, 0, w, h, 0, 0, kDialogueSeeThrough);
    // The dark runs a little left of the text, so that nothing of the screen below stands right
    // before the speaker's name and reads as part of it.
    FillRect(kPaneRect.x - kPaneLeadIn, kPaneRect.y, kPaneRect.w + kPaneLeadIn, kPaneRect.h, 0, 0, kMessagePaneBackground);
    DrawFrameBorder(this, 0, 0, w, h, kDialogueFrameKind);
}

void ShowMessage(PersonId person, const char* text, plat::WindowHandle key)
{
    MessageWindow window;
    window.Open(person, text, key);
    WaitClickWithPromptCursor(key);
    window.Close();
}

int AskMessage(PersonId person, const char* text, int32_t style, plat::WindowHandle key)
{
    MessageWindow window;
    window.Open(person, text, key);
    // The button that hurried the text may still be down, and the box should not open on that
    // press.
    WaitButtonsReleased(key);
    // The rectangle must be taken before Close, after which it would be empty.
    const int answer = ConfirmBox(nullptr, style, key, {window.PrintedRect()});
    window.Close();
    return answer;
}
