/*
 * Paints the player's registration from the owner record and lets the player correct it. Entry
 * steps store a value, then call MarkRegistrationItems, which reaches the current card through
 * s_card, adds bits to items and redraws; Draw shows the values whose bits are set. Once editable
 * is set, a click goes through OnNotify and CardRegionAt to Edit, which repeats the matching step
 * inside the message window. The card does not close itself: accepting sets g_ModalResult and
 * abandoning sets g_ModalCancel, for the modal loop that runs it.
 */
#include "management/registration_card.h"

#include <cstring>

#include "database/game_state.h"
#include "database/owners.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/text_renderer.h"
#include "framework/utility.h"
#include "management/birthday_calendar.h"
#include "management/face_gallery.h"
#include "management/registration.h"
#include "ui/faces.h"
#include "ui/font_table.h"
#include "ui/frames.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kCardPicture = 1839, kCardMark = 742;
constexpr int32_t kCardInk = 1057;
constexpr uint16_t kHoverFrame = 0x6800;
constexpr int32_t kNameFont = 4, kReadingFont = 2;

// Indexed by CardRegion, so the order must follow that enum.
const Rect kRegions[kCardRegions] = {
    {384, 17, 120, 120}, {16, 69, 356, 56}, {16, 49, 356, 19},  {16, 126, 123, 22}, {140, 126, 91, 22},
    {232, 126, 140, 22}, {16, 149, 492, 47}, {412, 204, 48, 24}, {461, 204, 47, 24},
};
// Ends at the crown names because Edit returns for OK and cancel before it looks up a label.
const char* const kRegionLabels[kRegionCrownNames + 1] = {"顔グラフィック", "氏名", "姓名の読み方", "誕生日",
                                                          "性別",           "本拠地", "冠名"};
// The position marks' x by position choice (before, after, either) and the rule mark's.
constexpr int32_t kPositionMarkX[3] = {194, 226, 266};
// Indexed by the stored rule, 0 to 2, which is not the left-to-right order: rule 0 has the
// rightmost mark.
const Point kRuleMark[3] = {{454, 168}, {326, 168}, {391, 168}};

// Not owned. Show does not set it, so whoever runs the card registers it here and takes it out
// again.
RegistrationCard* s_card = nullptr;

PersonId CardClerk() { return OrganizationToPersonId(0); }

}  // namespace

Rect CardRegionRect(int32_t region) { return region >= 0 && region < kCardRegions ? kRegions[region] : Rect(); }

// The regions do not touch, so a point between them, such as (378, 80) between name and face,
// gives -1.
int32_t CardRegionAt(const Point& p)
{
    for (int32_t r = 0; r < kCardRegions; ++r)
        if (PointInRect(p, kRegions[r])) return r;
    return -1;
}

RegistrationCard* CurrentRegistrationCard() { return s_card; }
void SetCurrentRegistrationCard(RegistrationCard* card) { s_card = card; }

void MarkRegistrationItems(uint32_t bits)
{
    if (s_card) s_card->SetItems(bits);
}

void RegistrationCard::Show()
{
    items = 0;
    editable = 0;
    // 0xFFFF is no region, so the first tick with the mouse over a region draws its frame.
    hovered = 0xFFFF;
    const Rect& r = kRegistrationCardRect;
    Create(g_MainWindowHandle, kRegistrationCardId, 0xA080, r.x, r.y, r.w, r.h, 0xFFFF);
    Window::Show();
}

// Bits are added, not removed, so a repeated step keeps its item on. Bits set while the card is
// not shown wait for its next Draw.
void RegistrationCard::SetItems(uint32_t bits)
{
    items |= bits;
    if (style & kStyleShown) Draw();
}

// Repaints everything from the background up, which also wipes old marks and the hover frame.
// Values are read afresh from the owner, so a step must store its value before it marks the item.
void RegistrationCard::Draw()
{
    ScreenUpdate update;
    SetTextColour(4, kCardInk, 0);
    g_ImageCache.DrawImage(kCardPicture, 0, 0, 4, this, 1);
    if (items & kCardFace) {
        const Rect& f = kRegions[kRegionFace];
        FillRect(f.x, f.y, f.w, f.h, 0, 0, 0x7FFF);
        DrawFaceStretched(this, f.x, f.y, f.w, f.h, GetOwnerFaceId(kPlayerOwner), 4);
    }
    SelectFont(kNameFont);
    if (items & kCardFamilyName) PrintText(76, 82, GetOwnerFamilyName(kPlayerOwner), 0xFFFF);
    if (items & kCardGivenName) PrintText(236, 82, GetOwnerGivenName(kPlayerOwner), 0xFFFF);
    SelectFont(kReadingFont);
    if (items & kCardReading) PrintText(76, 54, GetOwnerReading(kPlayerOwner), 0xFFFF);
    RestoreDefaultFont();
    SetTextColour(4, kCardInk, 0);
    if (items & kCardBirthMonth) PrintAt(this, 64, 130, "%y", GetBirthdayMonth() + 1);
    if (items & kCardBirthDay) PrintAt(this, 96, 130, "%y", GetBirthdayDay() + 1);
    if (items & kCardSex) g_ImageCache.DrawImage(kCardMark, IsOwnerFemale(kPlayerOwner) ? 194 : 162, 122, 4, this, 1);
    if (items & kCardHomeBase) g_ImageCache.DrawImage(kCardMark, GetOwnerRegion(kPlayerOwner) ? 324 : 274, 122, 4, this, 1);
    const uint32_t crowns = CountOwnerCrownNames(kPlayerOwner);
    for (uint32_t k = 0; k < 2 && k < crowns; ++k) {
        const int32_t y = 154 + 24 * int32_t(k);
        if (items & (k ? kCardCrownName2 : kCardCrownName1)) PrintText(76, y, RegistrationCrownName(k), 0xFFFF);
        // Stored positions run from 1 to 3 and the mark table from 0: position 2 takes x 226.
        // Position 0 means none and draws no mark.
        const uint32_t position = GetOwnerCrownNamePosition(kPlayerOwner, k);
        if ((items & (k ? kCardCrownPosition2 : kCardCrownPosition1)) && position >= 1 && position <= 3)
            g_ImageCache.DrawImage(kCardMark, kPositionMarkX[position - 1], y - 8, 4, this, 1);
    }
    const uint32_t rule = GetOwnerCrownNameRule(kPlayerOwner);
    // The rule's bit stays set when an edit reduces two crown names to one, so the count is
    // checked too.
    if ((items & kCardCrownRule) && crowns == 2 && rule < 3)
        g_ImageCache.DrawImage(kCardMark, kRuleMark[rule].x, kRuleMark[rule].y, 4, this, 1);
}

void RegistrationCard::OnTick(Event&)
{
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    Point p;
    dc->GetMousePoint(p);
    const Rect at = ScreenRect();
    const int32_t region = CardRegionAt(Point(p.x - at.x, p.y - at.y));
    // Leaving all regions keeps the last frame; it goes when another region is entered and the
    // card is redrawn.
    if (region < 0 || region == hovered) return;
    hovered = region;
    ScreenUpdate update;
    Draw();
    const Rect& r = kRegions[region];
    // Three nested rectangles, outermost first: for the sex region at (140, 126) they start at
    // (138, 124), (139, 125) and (140, 126).
    for (int32_t grow = 2; grow >= 0; --grow)
        FillRect(r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow, 1, 4, kHoverFrame);
    RefreshRect(Rect(0, 0, w, h));
}

int RegistrationCard::OnButton2(Event&)
{
    if (AskMessage(CardClerk(), GetMessageText(msg::kRegistrationAbandonAsk), kYesNoStyle, osWindow)) g_ModalCancel = 1;
    return 1;
}

void RegistrationCard::OnNotify(Event& e)
{
    if (e.type != EventButton1 || !editable) return;
    const int32_t region = CardRegionAt(Point(e.x, e.y));
    if (region < 0) return;
    // Waits for the release first, as the same press could otherwise act on the message window
    // that Edit opens.
    WaitButtonsReleased(osWindow);
    Edit(region);
}

void RegistrationCard::Edit(int32_t region)
{
    g_MessageWindow.Open(CardClerk(), nullptr, osWindow);
    if (region == kRegionOk) {
        // Crown names are not required. With items 0x00DF the birth day, 0x0020, is missing, so OK
        // is refused.
        if ((items & kCardRequired) != kCardRequired) {
            g_MessageWindow.Say(GetMessageText(msg::kCardIncomplete), 1, 1);
            g_MessageWindow.Close();
            return;
        }
        const int yes = g_MessageWindow.Ask(GetMessageText(msg::kRegistrationConfirmAsk), kYesNoStyle, 1);
        g_MessageWindow.Close();
        if (yes) g_ModalResult = 0;
        return;
    }
    if (region == kRegionCancel) {
        const int yes = g_MessageWindow.Ask(GetMessageText(msg::kRegistrationAbandonAsk), kYesNoStyle, 1);
        g_MessageWindow.Close();
        if (yes) g_ModalCancel = 1;
        return;
    }
    char text[512];
    FormatToBuffer(text, GetMessageText(msg::kCardItemChange), kRegionLabels[region]);
    g_MessageWindow.Say(text, 1, 1);
    switch (region) {
        case kRegionFace: EnterPlayerFace(); break;
        case kRegionName:
            EnterFamilyName();
            EnterGivenName();
            break;
        case kRegionReading: EnterNameReading(); break;
        case kRegionBirthday: EnterBirthday(1); break;
        case kRegionSex: EnterSex(); break;
        case kRegionHomeBase: EnterHomeBase(); break;
        case kRegionCrownNames: EnterCrownNames(); break;
        default: break;
    }
    g_MessageWindow.Close();
    // Draw wipes the frame; without this reset OnTick would see the same region under the mouse
    // and not frame it again.
    hovered = 0xFFFF;
    Draw();
}

void CrownNameConfirmPanel::Open(const char* crownName, int32_t positionChoice, int32_t crownIndex)
{
    // The limit of 12 leaves the last of the 13 bytes for the terminator; a null name becomes
    // empty text.
    StrCopyN(text, crownName ? crownName : "", sizeof text - 1);
    // Counts from 0, unlike the position stored for the owner, which counts from 1.
    position = positionChoice;
    index = crownIndex;
    Create(g_MainWindowHandle, 240, 0xA080, 256, 276, 304, 56, 0xFFFF);
    Window::Show();
}

void CrownNameConfirmPanel::Draw()
{
    static const char* const kPositions[3] = {"前", "後", "両方"};
    ScreenUpdate update;
    DrawWindowFrame(this, 0, 0, w, h, 2);
    SetTextColour(4, kCardInk, 0);
    PrintText(24, 20, index ? "冠名２" : "冠名１", 0xFFFF);
    PrintText(88, 20, text, 0xFFFF);
    PrintText(200, 20, "位置", 0xFFFF);
    if (position >= 0 && position < 3) PrintText(248, 20, kPositions[position], 0xFFFF);
}
