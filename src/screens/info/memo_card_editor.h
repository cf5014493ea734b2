// The memo card editor: the player's private note on one of his horses (nine rows of stars,
// four rows of choices and a two-line comment) edited on a copy over the darkened screen, and
// stored into the horse's slot only when it ends with OK.
#pragma once

#include <cstdint>

#include "database/memo_card.h"
#include "ui/text_field.h"

// One row of stars: n stars of 16 x 16, the first `value` filled. A click on star k sets k + 1;
// on the first star of a row rated 1 it clears the row.
class StarRatingWidget : public Window {
public:
    int32_t stars = 5;
    int32_t value = 0;

    StarRatingWidget(uint16_t windowId, int32_t x, int32_t y, int32_t starCount, int32_t startValue);
    // The value a click on star k leaves.
    static int32_t ValueAfterClick(int32_t value, int32_t k);
    void Draw() override;
    void OnNotify(Event& e) override;
};

class MemoCardEditor : public TextFieldWindow {
public:
    MemoCard card;  // the copy being edited
    uint32_t horse = 0;
    int32_t young = 0;  // 1: the horse is a young horse of a foal slot
    StarRatingWidget* starRows[9] = {};
    // Shown with the comment's bytes, at most 80 of them: a stored comment may lack its end.
    char comment[kMemoCardCommentSize] = {};

    MemoCardEditor(const MemoCard& from, uint32_t horseId, int32_t youngHorse);
    ~MemoCardEditor() override;

    // Built, shown with the comment's input open; run until OK (0) or cancel (-1).
    int32_t Run();
    // A field as the editor shows it: a stored value at or above the limit shows as 0.
    static uint32_t ShownValue(const MemoCard& card, uint32_t field);

    void Draw() override;
    void DrawText() override;
    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
    void OnNotify(Event& e) override;
    void Close() override;

private:
    void DrawHeader();
    void DrawChoices();
    void DrawComment();
    void PressButton(int32_t x, int32_t y);
    void Ok();
    void Cancel();
    bool closed_ = false;
};

// The card of the managed-horse slot edited (the first-visit help first with the flag) and
// stored on OK; an out-of-range slot has no card to edit.
void EditManagedHorseMemoCard(uint32_t slot, int32_t help);
// The card of a foal slot, the help always offered first.
void EditFoalSlotMemoCard(uint32_t slot);
