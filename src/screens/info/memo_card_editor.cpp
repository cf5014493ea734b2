/*
 * Edits a copy of a horse's memo card in a full-screen modal window. The constructor cleans the
 * copied fields and builds nine star widgets, and Run opens the comment input and blocks until OK
 * or cancel. Choices go into the card as they are clicked, star values stay in their widgets until
 * Ok collects them, and the comment is copied back after the loop. The two Edit functions at the
 * end fetch the card from its slot and write it back only when Run returns 0.
 */
#include "screens/info/memo_card_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/enum_texts.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/managed_horses.h"
#include "database/race_horses.h"
#include "events/help_messages.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "ui/horse_pictures.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kMemoEditorId = 240;
constexpr uint16_t kMemoDim = 0x0842;
constexpr int32_t kMemoTextColour = 1057;
constexpr int32_t kMemoCardPicture = 1677;
constexpr int32_t kMemoEmptyStar = 795;
constexpr int32_t kMemoChoiceMarker = 743;
constexpr int32_t kMemoPressedLook = 741;
constexpr int kMemoClickSound = 34;
constexpr int32_t kMemoLineBytes = 40;

// Ties a widget's window id to the card field it edits, its place and its number of stars. The
// constructor and Ok both walk this table by index, so starRows[i] belongs to entry i.
struct MemoStarPlace {
    uint16_t id;
    uint32_t field;
    int32_t x, y, stars;
};
// In the order the widgets are made: rows 1, 2, 6, 7, 8, 9 in the left column, 3, 4, 5 in the right.
constexpr MemoStarPlace kMemoStarPlaces[9] = {
    {241, kMemoStarRow1, 256, 132, 5}, {242, kMemoStarRow2, 256, 156, 5}, {243, kMemoStarRow6, 256, 188, 4},
    {244, kMemoStarRow7, 256, 212, 4}, {245, kMemoStarRow8, 256, 236, 4}, {246, kMemoStarRow9, 256, 260, 4},
    {247, kMemoStarRow3, 392, 188, 4}, {248, kMemoStarRow4, 392, 212, 4}, {249, kMemoStarRow5, 392, 236, 4},
};

// Used both for drawing the marker and for testing clicks, so the two stay aligned.
struct MemoChoiceRow {
    uint32_t field;
    int32_t y, cells;
};
constexpr MemoChoiceRow kMemoChoiceRows[4] = {
    {kMemoChoiceRow1, 292, 5}, {kMemoChoiceRow2, 324, 5}, {kMemoChoiceRow3, 356, 4}, {kMemoChoiceRow4, 388, 4}};
// Cells start 72 pixels apart but are 56 wide, which leaves gaps of 16 pixels where a press
// chooses nothing. Cell 2 starts at x 400.
constexpr int32_t kMemoCellX = 256, kMemoCellStep = 72, kMemoCellW = 56, kMemoCellH = 16;

const Rect kMemoOkArea(484, 492, 41, 25);
const Rect kMemoCancelArea(534, 492, 71, 25);
const Point kMemoOkPressed(482, 484);
const Point kMemoCancelPressed(546, 484);

}  // namespace

// ---- Stars ---------------------------------------------------------------------------------------

StarRatingWidget::StarRatingWidget(uint16_t windowId, int32_t x, int32_t y, int32_t starCount, int32_t startValue)
    : stars(starCount), value(startValue)
{
    // The window is as wide as its stars: 80 pixels for five, 64 for four.
    Create(g_MainWindowHandle, windowId, 0x8000, x, y, 16 * starCount, 16, 0xFFFF);
}

// From a rating of 1, star 0 gives 0. From 3, star 0 gives 1 and star 2 gives 3 again, which
// OnNotify treats as no change.
int32_t StarRatingWidget::ValueAfterClick(int32_t current, int32_t k)
{
    if (k == 0 && current == 1) return 0;
    return k + 1;
}

void StarRatingWidget::Draw()
{
    FillRect(0, 0, w, h, 0, 0, 0);
    // Each filled position has its own picture, following the empty one. A value of 3 in a row of
    // five draws 796, 797, 798, 795, 795.
    for (int32_t i = 0; i < stars; ++i)
        g_ImageCache.DrawImage(i < value ? kMemoEmptyStar + 1 + i : kMemoEmptyStar, 16 * i, 0, 4, this, 1);
}

void StarRatingWidget::OnNotify(Event& e)
{
    // Only the low 12 bits name the window, so a press that carries flags in the higher bits still
    // counts.
    if (e.type != EventButton1 || (e.result & 0x0FFF) != (id & 0x0FFF)) return;
    const int32_t k = e.x / 16;
    if (k < 0 || k >= stars) return;
    const int32_t after = ValueAfterClick(value, k);
    if (after == value) return;
    value = after;
    ScreenUpdate update;
    Redraw();
}

// ---- The editor ----------------------------------------------------------------------------------

uint32_t MemoCardEditor::ShownValue(const MemoCard& c, uint32_t field)
{
    const uint32_t v = GetMemoCardField(&c, field);
    return v < MemoCardFieldLimit(field) ? v : 0;
}

// Takes a copy of the card, so the caller's card is untouched while editing. The star widgets are
// made last, from the cleaned fields, and belong to this window until Close deletes them.
MemoCardEditor::MemoCardEditor(const MemoCard& from, uint32_t horseId, int32_t youngHorse)
    : horse(horseId), young(youngHorse)
{
    card = from;
    // A damaged rating shows, and is kept, as 0, so that no marker lands outside its row.
    for (uint32_t f = 0; f < kMemoCardFieldCount; ++f)
        if (GetMemoCardField(&card, f) >= MemoCardFieldLimit(f)) SetMemoCardField(&card, f, 0);
    // One byte less than the buffer is copied and the end is set by hand, so a stored comment that
    // fills its whole space still ends.
    std::memcpy(comment, GetMemoCardComment(&card), kMemoCardCommentSize - 1);
    comment[kMemoCardCommentSize - 1] = '\0';
    keyColour = kMemoDim;
    blendLevel = 0;
    const PanelMotion still{{0, 0}, {0, 0}, {0, 0}, 100, 100, 0};
    Create(kMemoEditorId, 0x80A8, 0, 0, 800, 600, still, 0xFFFF);
    Panel::state = kPanelShown;
    for (int32_t i = 0; i < 9; ++i) {
        const MemoStarPlace& s = kMemoStarPlaces[i];
        starRows[i] = new StarRatingWidget(s.id, s.x, s.y, s.stars, int32_t(ShownValue(card, s.field)));
        AddChild(starRows[i]);
    }
}

MemoCardEditor::~MemoCardEditor() { MemoCardEditor::Close(); }

// Runs twice in normal use, once from Run and once from the destructor. closed_ lets the input and
// the stars be taken down the first time only.
void MemoCardEditor::Close()
{
    if (closed_) {
        Window::Close();
        return;
    }
    closed_ = true;
    CloseInput();
    for (StarRatingWidget*& s : starRows) {
        if (!s) continue;
        // The star must leave the child list before it is deleted, or the list would keep a
        // dangling pointer. The loop variable is a reference, so the null lands in starRows
        // itself.
        RemoveChild(s);
        delete s;
        s = nullptr;
    }
    Window::Close();
}

// When this returns, the window is closed and the star widgets are gone; the result is in card.
// Any loop result other than 0 comes back as -1. The comment is copied on cancel too, which does
// no harm to the slot because callers store the card only on 0.
int32_t MemoCardEditor::Run()
{
    OpenInputAt(comment, int32_t(kMemoCardCommentSize), kMemoLineBytes, 24, 240, 424, 0, 0);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    // The comment as typed, its end included.
    std::memcpy(GetMemoCardComment(&card), comment, kMemoCardCommentSize);
    Close();
    return result == 0 ? 0 : -1;
}

void MemoCardEditor::DrawHeader()
{
    char text[48];
    SetTextColour(4, kMemoTextColour, 0);
    // The flag says which table the horse id belongs to, foals or race horses; the same number
    // names a different animal in each.
    if (young) {
        DrawFoalHead(this, 472, 124, horse);
        g_ImageCache.DrawImage(35, 472, 124, 4, this, 1);
        PrintText(196, 100, GetFoalDisplayName(horse), 0xFFFF);
        // A young horse is a yearling or in its second year: "当" or "２".
        FormatToBuffer(text, sizeof text, "%s歳%s", GetFoalAge(horse) == 1 ? "当" : "２",
                       GetSexName(int32_t(GetFoalSex(horse))));
        PrintText(476, 100, text, 0xFFFF);
        PrintText(532, 100, GetCoatColourName(int32_t(GetFoalCoatColour(horse))), 0xFFFF);
        return;
    }
    DrawRaceHorseHead(this, 472, 124, horse);
    g_ImageCache.DrawImage(35, 472, 124, 4, this, 1);
    PrintText(196, 100, GetRaceHorseName(horse, 0), 0xFFFF);
    const uint32_t age = GetRaceHorseAge(horse);
    char digit[4];
    FormatToBuffer(digit, sizeof digit, "%w", int32_t(age % 10));
    // Age 1 is written "当" in place of the digit.
    FormatToBuffer(text, sizeof text, "%s歳%s", age == 1 ? "当" : digit, GetRaceHorseSexText(horse));
    PrintText(476, 100, text, 0xFFFF);
    PrintText(532, 100, GetCoatColourName(int32_t(GetRaceHorseCoatColour(horse))), 0xFFFF);
}

void MemoCardEditor::DrawChoices()
{
    for (const MemoChoiceRow& row : kMemoChoiceRows) {
        // Choice 3 puts the marker at x 472, which is 256 + 3 * 72.
        const int32_t chosen = int32_t(ShownValue(card, row.field));
        g_ImageCache.DrawImage(kMemoChoiceMarker, kMemoCellX + kMemoCellStep * chosen, row.y, 4, this, 1);
    }
}

void MemoCardEditor::DrawComment()
{
    SetTextColour(4, kMemoTextColour, 0);
    // The comment is split by bytes, not by words: 55 bytes give 40 on the first line and 15 on
    // the second.
    const size_t length = strnlen(comment, kMemoCardCommentSize - 1);
    PrintText(240, 424, comment, uint32_t(std::min<size_t>(length, kMemoLineBytes)));
    if (length > size_t(kMemoLineBytes)) PrintText(240, 448, comment + kMemoLineBytes, kMemoLineBytes);
}

void MemoCardEditor::Draw()
{
    ScreenUpdate update;
    // Painting goes from back to front: the dark fill, the card picture, then text and markers on
    // top.
    FillRect(0, 0, w, h, 0, 0, kMemoDim);
    g_ImageCache.DrawImage(kMemoCardPicture, 180, 80, 4, this, 1);
    DrawHeader();
    DrawChoices();
    DrawComment();
    AddDirty(Rect(0, 0, w, h));
}

// Repaints the whole card, so the picture covers the old characters before the comment is printed
// again.
void MemoCardEditor::DrawText() { Draw(); }

int MemoCardEditor::OnButton1(Event& e)
{
    // The editor fills the display: every press is its own or a star's.
    Window::OnButton1(e);
    return 1;
}

int MemoCardEditor::OnButton2(Event&)
{
    Cancel();
    return 1;
}

void MemoCardEditor::PressButton(int32_t x, int32_t y)
{
    {
        // The inner block ends the update before the sound and the waits below, so it is not held
        // open while they run.
        ScreenUpdate update;
        g_ImageCache.DrawImage(kMemoPressedLook, x, y, 4, this, 1);
    }
    PlaySoundEffect(kMemoClickSound, 0);
    WaitButtonsReleased(osWindow);
    DelayFrames(30);
}

void MemoCardEditor::Ok()
{
    PressButton(kMemoOkPressed.x, kMemoOkPressed.y);
    // Star values exist only in the widgets up to this point. They must be gathered before the
    // loop ends, because Run then closes the window and deletes the stars.
    for (int32_t i = 0; i < 9; ++i) SetMemoCardField(&card, kMemoStarPlaces[i].field, uint32_t(starRows[i]->value));
    g_ModalResult = 0;
}

void MemoCardEditor::Cancel()
{
    PressButton(kMemoCancelPressed.x, kMemoCancelPressed.y);
    g_ModalCancel = 1;
}

void MemoCardEditor::OnNotify(Event& e)
{
    // Presses on a star row carry that row's id and are left to the widget.
    if (e.type != EventButton1 || (e.result & 0x0FFF) != kMemoEditorId) return;
    const Point p(e.x, e.y);
    if (PointInRect(p, kMemoOkArea)) {
        Ok();
        return;
    }
    if (PointInRect(p, kMemoCancelArea)) {
        Cancel();
        return;
    }
    for (const MemoChoiceRow& row : kMemoChoiceRows) {
        for (int32_t k = 0; k < row.cells; ++k) {
            if (!PointInRect(p, Rect(kMemoCellX + kMemoCellStep * k, row.y, kMemoCellW, kMemoCellH))) continue;
            // A press on the cell already chosen makes no sound and no redraw.
            if (ShownValue(card, row.field) == uint32_t(k)) return;
            PlaySoundEffect(kMemoClickSound, 0);
            SetMemoCardField(&card, row.field, uint32_t(k));
            Draw();
            return;
        }
    }
}

// ---- Editing a slot's card ----------------------------------------------------------------------------

void EditManagedHorseMemoCard(uint32_t slot, int32_t help)
{
    // Checked before the help, so a bad slot shows nothing at all.
    if (slot >= kManagedHorseCount) return;
    if (help) ShowMemoCardHelp();
    MemoCardEditor editor(*GetManagedHorseMemo(slot), GetManagedHorseId(slot), 0);
    if (editor.Run() == 0) SetManagedHorseMemo(slot, &editor.card);
}

void EditFoalSlotMemoCard(uint32_t slot)
{
    if (slot >= kFoalSlotCount) return;
    ShowMemoCardHelp();
    // The 1 marks the id as a foal's, which makes the header read the foal tables.
    MemoCardEditor editor(*GetFoalSlotMemo(slot), GetFoalSlotFoal(slot), 1);
    if (editor.Run() == 0) SetFoalSlotMemo(slot, &editor.card);
}
