/*
 * Lets the player type a name, code or comment in a small dialog and refuses text that breaks the
 * dialog's rules. A Run function opens a dialog on the caller's buffer, and RunShown waits in the
 * modal loop; the dialog's handlers end that loop by storing result 0 for an accepted text or by
 * setting the cancel flag. Every dialog points to a NameRules table, which serves both the final
 * check and the choice of pasted characters. One family draws a common name plate with animated
 * buttons, the other a picture of its own with click areas.
 */
#include "ui/name_entry_dialogs.h"

#include <cstring>

#include "database/name_index.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/utility.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel_drawing.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kPlateStyle = 0xA088;       // composition 4, ticks stop below, modal, not raised
constexpr uint16_t kDigitPlateStyle = 0x8080;  // composition 4, not raised
constexpr uint16_t kPictureStyle = 0xA080;     // composition 4, modal, not raised
constexpr int32_t kNameEntryRowHeight = 24;
constexpr int32_t kNameEntryTextColour = 0x7FFF;
constexpr int32_t kTextShadow = 0x0421;
constexpr int32_t kPictureTextColour = 0x0421;
constexpr int32_t kPressSound = 34;
// The full-width space of Shift_JIS, lead byte in the high half, as CheckNameText joins the two
// bytes.
constexpr uint16_t kSpaceCode = 0x8140;

// The pictures of the 64 x 64 buttons: the idle picture, the click frames, and the hover one.
const int32_t kOkFrames[] = {3000, 3001, 3002, 3003, 3004, 3005, -1};
const int32_t kCancelFrames[] = {3007, 3008, 3009, 3010, 3011, 3012, -1};
const int32_t kProposeFrames[] = {3014, 3015, 3016, 3017, 3018, 3019, -1};
constexpr int32_t kOkHover = 3006;
constexpr int32_t kCancelHover = 3013;
constexpr int32_t kProposeHover = 3020;

// The texts of the validators' boxes.
const char kNothingTyped[] = "何も入力されていません";
const char kNoHalfWidth[] = "半角文字は使用できません";
const char kNoSpace[] = "（スペース）は使用できません";
const char kCrownTooShort[] = "冠名は２文字以上入力してください";
const char kKatakanaOnly[] = "全角カタカナ以外は使用できません";
const char kDigitNameEmpty[] = "１文字以上の名前をつけてください。";
const char kKatakanaDigitsOnly[] = "カタカナと数字以外は使用できません。";
const char kNoHalfWidthStop[] = "半角文字は使用できません。";
const char kCommentEmpty[] = "１文字以上入力してください。";

// In these tables an empty notice means that the character is allowed. With a minimum of 1 the
// notice for a short text can stay empty, because any text that is not empty already has one
// character.
const NameRules kFullWidthRules{{kNothingTyped}, {kNoHalfWidth}, {kNoSpace}, {}, {}, {}, 1, 1};
const NameRules kCrownRules{{kCrownTooShort}, {kKatakanaOnly}, {kNoSpace}, {kKatakanaOnly}, {kKatakanaOnly},
                            {kCrownTooShort}, 2, 1};
const NameRules kKatakanaRules{{kNothingTyped}, {kKatakanaOnly}, {kNoSpace}, {kKatakanaOnly}, {kKatakanaOnly}, {}, 1, 1};
// Two of the notices here are message ids instead of fixed texts; ShowRefusal fetches their
// wording.
const NameRules kHorseRules{{nullptr, msg::kHorseNameTooShort}, {kKatakanaOnly}, {kNoSpace}, {kKatakanaOnly},
                            {kKatakanaOnly}, {nullptr, msg::kHorseNameTooShort}, 2, 1};
const NameRules kKatakanaDigitRules{{kDigitNameEmpty}, {kNoHalfWidthStop}, {kKatakanaDigitsOnly}, {},
                                    {kKatakanaDigitsOnly}, {}, 1, 1};
// Allows every character. An empty text is still refused, but its notice is empty too, so no box
// appears.
const NameRules kVersusRules{{}, {}, {}, {}, {}, {}, 1, 1};
const NameRules kCommentRules{{kCommentEmpty}, {kNoHalfWidthStop}, {}, {}, {}, {}, 1, 4};

bool Says(const NameNotice& n) { return n.text || n.message; }

// What the rules say of a double-byte character: nothing where it is allowed.
const NameNotice& RuleFor(const NameRules& rules, uint16_t code) {
    // Static because a reference to it is returned.
    static const NameNotice allowed;
    if (code == kSpaceCode) return rules.space;
    if (IsFullWidthDigit(code)) return rules.digit;
    // Space and digits are dealt with above, so this takes the other double-byte characters, such
    // as kanji.
    if (!IsFullWidthKatakana(code)) return rules.otherDouble;
    return allowed;
}

// A panel that does not slide: its three places are one.
PanelMotion Fixed(const Rect& r) {
    PanelMotion m;
    m.hiddenA = m.shown = m.hiddenB = Point(r.x, r.y);
    return m;
}

// A dialog of this size in the middle of the main window.
Rect Centred(int32_t w, int32_t h) {
    const DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    // Without a display context a screen of 800 x 600 is assumed. There a dialog of 352 x 104
    // lands at (224, 248).
    const int32_t dw = dc ? dc->width : 800, dh = dc ? dc->height : 600;
    return Rect((dw - w) / 2, (dh - h) / 2, w, h);
}

AnimatedButton* AddButton(Window& owner, int32_t id, const Point& at, const int32_t* frames, int32_t hover) {
    // A negative x stands for a button the dialog does not have. Its pointer is then null, which
    // DeleteButton accepts.
    if (at.x < 0) return nullptr;
    auto* button = new AnimatedButton(uint16_t(id), Rect(at.x, at.y, 64, 64), Rect(0, 0, 64, 64), 0xFFFF, 1, frames, hover);
    owner.AddChild(button);
    return button;
}

// The button leaves the child list before it is deleted, so that the window keeps no dangling
// pointer. The caller's pointer becomes null, which lets Close run a second time from the
// destructor after RunShown has called it.
void DeleteButton(Window& owner, AnimatedButton*& button) {
    if (!button) return;
    owner.RemoveChild(button);
    delete button;
    button = nullptr;
}

// The modal loop over a dialog its Open has shown; a dialog that did not open ends at once
// without a result.
int32_t RunShown(NameEntryDialog& dialog) {
    if (!(dialog.style & kStyleShown)) return -1;
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    dialog.Close();
    return result;
}

// There are two conventions for the callers: the full-width, crown, katakana, address and horse
// dialogs return 0 for an accepted text and -1 otherwise, the remaining three return 1 and 0. A 0
// therefore means opposite things in the two groups.
int AcceptedOrCancelled(int32_t result) { return result == 0 ? 0 : -1; }
int OneIfAccepted(int32_t result) { return result == 0 ? 1 : 0; }

}  // namespace

// ---- Validation -------------------------------------------------------------------------------

int CheckNameText(const char* text, const NameRules& rules, NameNotice* refusal) {
    NameNotice found;
    // `refusal` may be null when only the verdict matters.
    const auto refuse = [&](const NameNotice& n) {
        if (refusal) *refusal = n;
        return 0;
    };
    if (!text || !*text) return refuse(rules.empty);
    uint32_t characters = 0;
    // Characters are counted, not bytes, and the first one refused ends the check, so a wrong
    // character is reported before a short length. Under the crown rules a single katakana of two
    // bytes counts as 1, less than the minimum of 2, and gets the notice for a short text.
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p; ++characters) {
        const NameNotice* rule = &found;  // allowed
        // A lead byte right before the terminator is treated as a single byte; taking two would
        // step over the end of the text.
        if (IsSjisLeadByte(p[0]) && p[1]) {
            rule = &RuleFor(rules, uint16_t(p[0] << 8 | p[1]));
            p += 2;
        } else {
            rule = &rules.singleByte;
            ++p;
        }
        if (Says(*rule)) return refuse(*rule);
    }
    if (characters < rules.minimum) return refuse(rules.tooShort);
    return 1;
}

// ---- The dialogs on the name plate ---------------------------------------------------------------

NameEntryDialog::~NameEntryDialog() { NameEntryDialog::Close(); }

// The text area is stored before the panel is created because the drawing code reads it.
void NameEntryDialog::Build(uint16_t newStyle, const Rect& bounds, const Rect& area, const NameEntryButtons& buttons) {
    textArea = area;
    Panel::Create(kNameEntryPanelId, newStyle, bounds, Fixed(bounds), 0xFFFF);
    proposeButton = AddButton(*this, kNameEntryPropose, buttons.propose, kProposeFrames, kProposeHover);
    okButton = AddButton(*this, kNameEntryOk, buttons.ok, kOkFrames, kOkHover);
    cancelButton = AddButton(*this, kNameEntryCancel, buttons.cancel, kCancelFrames, kCancelHover);
}

// Return, and Escape when it cancels, are rewritten into button ids, which OnNotify handles like
// clicks on those buttons. Escape works in two stages: with text in the field it only clears, and
// on an empty field it cancels where that is allowed.
int NameEntryDialog::OnKey(Event& e) {
    const int32_t key = e.result & 0xFF;
    if (key == plat::vk::Return) {
        e.result = kNameEntryOk;
        return 1;
    }
    if (key != plat::vk::Escape) return 0;
    // Must be read before Clear, after which the field would count as empty in any case.
    const bool empty = !textBuffer || textBuffer[0] == 0;
    Clear();
    if (empty && cancelFlag) e.result = kNameEntryCancel;
    return 1;
}

int NameEntryDialog::OnButton2(Event&) {
    CancelIfAllowed();
    return 1;
}

// Cancels in one go, even with text in the field, where Escape would need two presses. If
// cancelling is not allowed, the text stays.
void NameEntryDialog::CancelIfAllowed() {
    if (!cancelFlag) return;
    Clear();
    g_ModalCancel = 1;
}

void NameEntryDialog::OnNotify(Event& e) {
    if (e.type == EventButton1 || e.type == EventKey) {
        switch (e.result) {
            case kNameEntryOk:
                // After a refusal the result is still -1, so the loop goes on and the player can
                // correct the text.
                if (RunValidator()) g_ModalResult = 0;
                return;
            case kNameEntryCancel:
                // Unlike in CancelIfAllowed, the text goes even when the dialog may not be
                // cancelled.
                Clear();
                if (cancelFlag) g_ModalCancel = 1;
                return;
            case kNameEntryPropose:
                Propose();
                return;
            default: break;
        }
    }
    OnDragEvent(e);
}

void NameEntryDialog::Close() {
    CloseInput();
    DeleteButton(*this, okButton);
    DeleteButton(*this, cancelButton);
    DeleteButton(*this, proposeButton);
}

void NameEntryDialog::Draw() {
    ScreenUpdate update;
    g_ImageCache.DrawImage(kNameEntryPlate, 0, 0, 4, this, 0);
    DrawText();
    // Comes last because the buttons' backgrounds are taken from the finished drawing.
    CaptureButtonBackgrounds(*this);
}

// Removes the old text by drawing the whole plate again, clipped to the text area so that the rest
// of the dialog is not touched. The former clip is put back for whatever is drawn next.
void NameEntryDialog::DrawText() {
    ScreenUpdate update;
    const Rect full = clip;
    SetClipRect(textArea);
    FillRect(textArea.x, textArea.y, textArea.w, textArea.h, 0, 0, 0);
    g_ImageCache.DrawImage(kNameEntryPlate, 0, 0, 4, this, 0);
    if (textBuffer) DrawShadowedText(this, textOrigin.x, textOrigin.y, textBuffer, kNameEntryTextColour, kTextShadow);
    SetClipRect(full);
}

// Uses the same rules as the final check, so a paste does not bring in what would be refused
// later. A kanji is kept under the full-width rules, but under the katakana rules only if every
// field keeps it.
int NameEntryDialog::KeepsPasted(uint16_t code) const {
    // Without an input method a kanji name can only be pasted: each dialog keeps what it takes.
    return IsPastedByEveryField(code) || (rules && !Says(RuleFor(*rules, code)));
}

int NameEntryDialog::Validate(char* text) {
    NameNotice refusal;
    // A dialog without rules falls back on the versus rules, which turn away nothing but an empty
    // text.
    if (CheckNameText(text, rules ? *rules : kVersusRules, &refusal)) return 1;
    ShowRefusal(refusal);
    return 0;
}

// A fixed text takes precedence over a message id. An empty notice opens no box, so that refusal
// is silent.
void NameEntryDialog::ShowRefusal(const NameNotice& notice) const {
    const int32_t boxStyle = rules ? rules->boxStyle : 1;
    if (notice.text)
        ShowNoticeBox(notice.text, boxStyle, g_MainWindowHandle);
    else if (notice.message)
        ShowNoticeBox(GetMessageText(notice.message), boxStyle, g_MainWindowHandle);
}

namespace {

// The five dialogs on the plate at (x, 256) with the text area at (22, 20).
void OpenOnPlate(NameEntryDialog& d, int32_t x, int32_t areaWidth, const NameRules& rules, bool propose, char* buffer,
                 int32_t capacity, int32_t katakana, int32_t clear) {
    NameEntryButtons buttons;
    buttons.ok = Point(156, 42);
    // The flag decides here whether there is a cancel button, so each Open must store it before
    // calling this function.
    if (d.cancelFlag) buttons.cancel = Point(228, 42);
    if (propose) buttons.propose = Point(88, 42);
    d.rules = &rules;
    d.Build(kPlateStyle, Rect(x, 256, 300, 348), Rect(22, 20, areaWidth, 20), buttons);
    d.OpenInputAt(buffer, capacity, capacity - 1, kNameEntryRowHeight, 22, 20, katakana, clear);
}

}  // namespace

void FullWidthNameDialog::Open(char* buffer, int32_t capacity, PersonId person, int32_t cancel, int32_t clear) {
    speaker = person;
    cancelFlag = cancel;
    // The area allows 8 pixels for each byte without the terminator: a capacity of 17 gives 8 * 16
    // = 128 pixels.
    OpenOnPlate(*this, 264, 8 * (capacity - 1), kFullWidthRules, false, buffer, capacity, 0, clear);
}

void CrownNameDialog::Open(char* buffer, int32_t capacity, int32_t cancel, PersonId person) {
    speaker = person;
    cancelFlag = cancel;
    OpenOnPlate(*this, 264, 104, kCrownRules, false, buffer, capacity, 1, 1);
}

void KatakanaNameDialog::Open(char* buffer, int32_t capacity, int32_t cancel, PersonId person) {
    speaker = person;
    cancelFlag = cancel;
    OpenOnPlate(*this, 223, 264, kKatakanaRules, false, buffer, capacity, 1, 1);
}

void AddressFormDialog::Open(char* buffer, int32_t capacity, int32_t cancel, PersonId person) {
    speaker = person;
    cancelFlag = cancel;
    OpenOnPlate(*this, 264, 136, kFullWidthRules, false, buffer, capacity, 0, 1);
}

// ---- Horse names ----------------------------------------------------------------------------------

void HorseNameDialog::Open(uint32_t horseId, uint32_t foalId, char* buffer, PersonId person, int32_t cancel,
                           int32_t capacity) {
    horse = horseId;
    foal = foalId;
    speaker = person;
    cancelFlag = cancel;
    OpenOnPlate(*this, 264, 152, kHorseRules, true, buffer, capacity, 1, 1);
}

// The character rules come first, so only a well-formed name is looked up. The lookup relies on
// the name index, which RunHorseNameDialog has ready before it opens the dialog.
int HorseNameDialog::Validate(char* text) {
    if (!NameEntryDialog::Validate(text)) return 0;
    if (!IsDuplicateName(text)) return 1;
    ShowRefusal(NameNotice{nullptr, msg::kHorseNameInUse});
    return 0;
}

void HorseNameDialog::Propose() {
    // A proposal needs room for at least one byte and the terminator.
    if (!textBuffer || textCapacity < 2) return;
    ProposeHorseName(horse, foal, textBuffer, textCapacity);
    // After the name, ready to add to it: a block caret at its start covered its first letter.
    g_TextField.CaretToEnd();
}

// ---- Names of katakana and digits ---------------------------------------------------------------

int KatakanaDigitNameDialog::Open(char* buffer, int32_t capacity) {
    const Rect area(22, 20, 264, 20);
    // Holds the piece of plate under the text: 264 x 20 pixels of 2 bytes are 10560 bytes. If the
    // allocation fails, nothing is built and the result is 0; a buffer still there is used again.
    if (!saved.Data() && !saved.bAlloc(uint32_t(area.w * area.h) * 2)) return 0;
    cancelFlag = 1;
    rules = &kKatakanaDigitRules;
    NameEntryButtons buttons;
    buttons.ok = Point(132, 41);
    buttons.cancel = Point(216, 41);
    Build(kDigitPlateStyle, Rect(250, 247, 300, 105), area, buttons);
    OpenInputAt(buffer, capacity, capacity - 1, kNameEntryRowHeight, 22, 20, 1, 0);
    return 1;
}

// The buffer is freed last, once the input whose text is drawn over it has been closed.
void KatakanaDigitNameDialog::Close() {
    NameEntryDialog::Close();
    saved.Free();
}

void KatakanaDigitNameDialog::Draw() {
    ScreenUpdate update;
    g_ImageCache.DrawImage(kNameEntryPlate, 0, 0, 4, this, 0);
    // Must run between the plate and the text: earlier there is no plate to save, later the typed
    // characters would be saved with it.
    if (saved.Data())
        ReadPixels(textArea.x, textArea.y, textArea.w, textArea.h, reinterpret_cast<uint16_t*>(saved.Data()));
    DrawText();
    CaptureButtonBackgrounds(*this);
}

// Puts the saved pixels back over the old text, where the base class draws the plate again under a
// clip.
void KatakanaDigitNameDialog::DrawText() {
    ScreenUpdate update;
    if (saved.Data())
        DrawImage16(textArea.x, textArea.y, textArea.w, textArea.h, 0, reinterpret_cast<const uint16_t*>(saved.Data()), 0);
    if (textBuffer) DrawShadowedText(this, textOrigin.x, textOrigin.y, textBuffer, kNameEntryTextColour, kTextShadow);
}

// ---- The dialogs with hit areas -------------------------------------------------------------------

void HitAreaDialog::OnNotify(Event& e) {
    // These dialogs have no button windows: a click is compared with the areas of the layout, and
    // keys arrive as button ids set by OnKey. If the command stays 0, the event goes to the drag
    // handling.
    int32_t command = 0;
    if (e.type == EventButton1) {
        const Point at(e.x, e.y);
        if (PointInRect(at, layout->ok))
            command = kNameEntryOk;
        else if (PointInRect(at, layout->cancel))
            command = kNameEntryCancel;
    } else if (e.type == EventKey && (e.result == kNameEntryOk || e.result == kNameEntryCancel)) {
        command = e.result;
    }
    if (command == kNameEntryOk)
        OnOk();
    else if (command == kNameEntryCancel)
        OnCancel();
    else
        OnDragEvent(e);
}

// The update ends before the wait, so the pressed picture can be seen while the mouse button is
// down. Nothing here takes the picture away again, so a dialog that stays open has to redraw
// itself.
void HitAreaDialog::ShowPressed(const Point& at) {
    {
        ScreenUpdate update;
        g_ImageCache.DrawImage(kPressedButtonPicture, at.x, at.y, 4, this, 0);
    }
    PlaySoundEffect(kPressSound, 0);
    WaitButtonsReleased(g_MainWindowHandle);
}

// Does not ask for cancelFlag, because Build sets it for every dialog of this kind.
void HitAreaDialog::OnCancel() {
    ShowPressed(layout->cancelPress);
    Clear();
    g_ModalCancel = 1;
}

void HitAreaDialog::Build(const HitAreaLayout& l) {
    // Only the address is kept, so a layout must outlive its dialog; the two in use are constants.
    layout = &l;
    cancelFlag = 1;
    textArea = l.textArea;
    const Rect bounds = Centred(l.w, l.h);
    Panel::Create(kNameEntryPanelId, kPictureStyle, bounds, Fixed(bounds), 0xFFFF);
}

namespace {

// The OK area ends at x 215 + 48 = 263 and the cancel area begins at 266, so a click at 264 hits
// neither.
const HitAreaLayout kVersusLayout{352, 104, Rect(12, 10, 328, 52), Rect(215, 72, 48, 24), Rect(266, 72, 78, 24),
                                  Point(220, 72), Point(284, 72), kVersusCodePicture};
const HitAreaLayout kCommentLayout{144, 76, Rect(12, 10, 112, 16), Rect(28, 48, 40, 19), Rect(72, 48, 64, 19),
                                   Point(28, 44), Point(88, 44), kCommentPicture};

}  // namespace

void VersusCodeDialog::Open(char* buffer, PersonId person, VersusCodeCheck check) {
    speaker = person;
    isValid = check;
    rules = &kVersusRules;
    Build(kVersusLayout);
    // Half the capacity is the length of one row, and DrawText splits the text at the same place.
    OpenInputAt(buffer, kVersusCodeCapacity, kVersusCodeCapacity / 2, kNameEntryRowHeight, 16, 16, 1, 1);
}

void VersusCodeDialog::DrawText() {
    ScreenUpdate update;
    // The picture is drawn whole, which also covers a pressed button left by ShowPressed.
    g_ImageCache.DrawImage(layout->picture, 0, 0, 0, this, 0);
    if (!textBuffer) return;
    SetTextColour(4, kPictureTextColour, textBackground);
    constexpr uint32_t kRowBytes = kVersusCodeCapacity / 2;
    PrintText(16, 16, textBuffer, kRowBytes);
    // The second row stands one row height lower, 16 + 24 = 40, and is needed only when the text
    // goes past the first.
    if (StrLen(textBuffer) > kRowBytes) PrintText(16, 40, textBuffer + kRowBytes, kRowBytes);
}

void VersusCodeDialog::OnOk() {
    // Under the versus rules only an empty text stops here. Whether the code itself is right is
    // decided by `isValid`, which must not be null.
    if (!RunValidator()) return;
    ShowPressed(layout->okPress);
    if (isValid(textBuffer)) {
        g_ModalResult = 0;
        return;
    }
    // The speaker answers over the dialog; what is typed meanwhile is no part of the code.
    Suspend();
    ShowMessage(speaker, GetMessageText(msg::kVersusCodeBad), g_MainWindowHandle);
    // The pressed picture is still on the dialog and is painted over before typing goes on. The
    // refused code stays in the field for correction.
    Redraw();
    Resume();
}

void FullWidthCommentDialog::Open(char* buffer, int32_t capacity) {
    rules = &kCommentRules;
    Build(kCommentLayout);
    OpenInputAt(buffer, capacity, capacity, kNameEntryRowHeight, 16, 16, 0, 1);
}

void FullWidthCommentDialog::DrawText() {
    ScreenUpdate update;
    g_ImageCache.DrawImage(layout->picture, 0, 0, 0, this, 0);
    if (!textBuffer) return;
    SetTextColour(4, kPictureTextColour, textBackground);
    PrintText(16, 16, textBuffer, 40);
}

void FullWidthCommentDialog::OnOk() {
    // The click on OK may still be held down; a refusal box should not open before it is released.
    WaitButtonsReleased(g_MainWindowHandle);
    if (!RunValidator()) return;
    ShowPressed(layout->okPress);
    g_ModalResult = 0;
}

// ---- Run functions --------------------------------------------------------------------------------

int RunFullWidthNameDialog(char* buffer, int32_t capacity, PersonId speaker, int32_t cancel, int32_t clear) {
    FullWidthNameDialog dialog;
    dialog.Open(buffer, capacity, speaker, cancel, clear);
    return AcceptedOrCancelled(RunShown(dialog));
}

int RunCrownNameDialog(char* buffer, int32_t capacity, int32_t cancel, PersonId speaker) {
    CrownNameDialog dialog;
    dialog.Open(buffer, capacity, cancel, speaker);
    return AcceptedOrCancelled(RunShown(dialog));
}

int RunKatakanaNameDialog(char* buffer, int32_t capacity, int32_t cancel, PersonId speaker) {
    KatakanaNameDialog dialog;
    dialog.Open(buffer, capacity, cancel, speaker);
    return AcceptedOrCancelled(RunShown(dialog));
}

int RunAddressFormDialog(char* buffer, int32_t capacity, int32_t cancel, PersonId speaker) {
    AddressFormDialog dialog;
    dialog.Open(buffer, capacity, cancel, speaker);
    return AcceptedOrCancelled(RunShown(dialog));
}

int RunHorseNameDialog(uint32_t horse, uint32_t foal, char* buffer, PersonId speaker, int32_t cancel,
                       int32_t capacity) {
    // The duplicate check needs an index for as long as the dialog runs. One the caller has built
    // is used and left standing; otherwise one is built for this dialog alone and freed
    // afterwards.
    const bool callersIndex = IsNameIndexBuilt();
    if (!callersIndex) BuildNameIndex();
    HorseNameDialog dialog;
    dialog.Open(horse, foal, buffer, speaker, cancel, capacity);
    const int result = AcceptedOrCancelled(RunShown(dialog));
    // An accepted name goes into the caller's index, so that the next dialog using it refuses the
    // same name. An index freed here needs no such entry.
    if (!callersIndex)
        FreeNameIndex();
    else if (result == 0)
        AddNameToIndex(buffer);
    return result;
}

int RunKatakanaDigitNameDialog(char* buffer, int32_t capacity) {
    KatakanaDigitNameDialog dialog;
    // To the caller a dialog that could not open looks the same as a cancelled one: both give 0.
    if (!dialog.Open(buffer, capacity)) return 0;
    return OneIfAccepted(RunShown(dialog));
}

int RunVersusCodeDialog(char* buffer, PersonId speaker, VersusCodeCheck isValid) {
    VersusCodeDialog dialog;
    dialog.Open(buffer, speaker, isValid);
    return OneIfAccepted(RunShown(dialog));
}

int RunFullWidthCommentDialog(char* buffer, int32_t capacity) {
    FullWidthCommentDialog dialog;
    dialog.Open(buffer, capacity);
    return OneIfAccepted(RunShown(dialog));
}
