// The name-entry dialogs: every name the player types goes through one of eight small modal
// dialogs, each a text-field window with its picture, the edited text, an OK button and, for
// some, cancel and name-proposal buttons, and a validator that names the problem in a box.
// A run function builds its dialog, runs the modal loop and closes it; the caller reads the
// buffer (the capacity counts the terminating zero).
#pragma once

#include <cstdint>

#include "framework/memory_block.h"
#include "ui/person_ids.h"
#include "ui/text_field.h"

class AnimatedButton;

// Ids of the controls.
inline constexpr int32_t kNameEntryOk = 256;
inline constexpr int32_t kNameEntryCancel = 257;  // also the clear of Escape on an empty text
inline constexpr int32_t kNameEntryPropose = 258;
inline constexpr uint16_t kNameEntryPanelId = 240;
inline constexpr int32_t kNameEntryPlate = 1841;
inline constexpr int32_t kVersusCodePicture = 1836;
inline constexpr int32_t kCommentPicture = 1837;
inline constexpr int32_t kPressedButtonPicture = 741;
inline constexpr int32_t kVersusCodeCapacity = 81;

// What a validator refuses and what it says: a text of the program or, where the text is null,
// a message of the message file (nothing when that is 0 too). An empty text is always refused;
// a character whose rule says nothing is allowed, and katakana and ー always are.
struct NameNotice {
    const char* text = nullptr;
    uint32_t message = 0;
};
struct NameRules {
    NameNotice empty;
    NameNotice singleByte;
    NameNotice space;        // the full-width space
    NameNotice digit;        // full-width digits; allowed when it says nothing
    NameNotice otherDouble;  // double-byte characters neither katakana, ー, digits nor space
    NameNotice tooShort;
    uint32_t minimum = 1;   // characters
    int32_t boxStyle = 1;   // of ShowNoticeBox
};
// 1 when the text keeps the rules; else the first problem's notice into *refusal and 0.
int CheckNameText(const char* text, const NameRules& rules, NameNotice* refusal);

struct NameEntryButtons {
    Point ok;
    Point cancel{-1, -1};   // none when x is -1
    Point propose{-1, -1};  // none when x is -1
};

// The dialogs on the name plate (picture 1841) with 64 x 64 picture buttons; the versus-code
// and comment dialogs take their buttons from hit areas of their pictures instead.
class NameEntryDialog : public TextFieldWindow {
public:
    AnimatedButton* okButton = nullptr;
    AnimatedButton* cancelButton = nullptr;
    AnimatedButton* proposeButton = nullptr;
    int32_t cancelFlag = 0;  // the dialog may be cancelled
    PersonId speaker = 0;
    Rect textArea;
    const NameRules* rules = nullptr;

    NameEntryDialog() = default;
    ~NameEntryDialog() override;

    // The panel (not sliding) with its buttons; the input is opened by the dialog's Open.
    void Build(uint16_t newStyle, const Rect& bounds, const Rect& area, const NameEntryButtons& buttons);

    // Enter is OK; Escape clears a text, and on an empty one is the cancel id where the dialog
    // may be cancelled.
    int OnKey(Event& e) override;
    // A right-click clears and cancels where the dialog may be cancelled.
    int OnButton2(Event& e) override;
    void OnNotify(Event& e) override;
    void Close() override;
    // The plate, the text, and the buttons' backgrounds saved.
    void Draw() override;
    // The plate under the text area and the text in white over its shadow.
    void DrawText() override;
    int Validate(char* text) override;
    // What every field keeps, and whatever else the dialog's rules allow.
    int KeepsPasted(uint16_t code) const override;

protected:
    void Clear() { g_TextField.ClearText(); }
    void CancelIfAllowed();
    void ShowRefusal(const NameNotice& notice) const;
    // The id 258 of the horse-name dialog.
    virtual void Propose() {}
};

class FullWidthNameDialog : public NameEntryDialog {
public:
    void Open(char* buffer, int32_t capacity, PersonId person, int32_t cancel, int32_t clear);
};
class CrownNameDialog : public NameEntryDialog {
public:
    void Open(char* buffer, int32_t capacity, int32_t cancel, PersonId person);
};
class KatakanaNameDialog : public NameEntryDialog {
public:
    void Open(char* buffer, int32_t capacity, int32_t cancel, PersonId person);
};
class AddressFormDialog : public NameEntryDialog {
public:
    void Open(char* buffer, int32_t capacity, int32_t cancel, PersonId person);
};

class HorseNameDialog : public NameEntryDialog {
public:
    uint32_t horse = 10000;
    uint32_t foal = 2400;

    void Open(uint32_t horseId, uint32_t foalId, char* buffer, PersonId person, int32_t cancel, int32_t capacity);
    // The characters, then the duplicate test of the name index.
    int Validate(char* text) override;

protected:
    void Propose() override;
};

class KatakanaDigitNameDialog : public NameEntryDialog {
public:
    MemoryBlock saved;  // the pixels under the text area

    // 0 when the block for the pixels under the text cannot be had: the input is then not
    // opened and the buffer not touched.
    int Open(char* buffer, int32_t capacity);
    void Close() override;
    void Draw() override;
    void DrawText() override;
};

// The two dialogs whose buttons are drawn in their pictures: a click in a hit area is that
// button's id; OK and cancel show picture 741 over the button, sound 34, and wait for the
// buttons to come up.
struct HitAreaLayout {
    int32_t w, h;  // centred in the main window
    Rect textArea;
    Rect ok, cancel;            // the hit areas
    Point okPress, cancelPress;  // where picture 741 shows the press
    int32_t picture;
};

class HitAreaDialog : public NameEntryDialog {
public:
    const HitAreaLayout* layout = nullptr;

    void OnNotify(Event& e) override;
    void Draw() override { DrawText(); }

protected:
    void Build(const HitAreaLayout& l);
    void ShowPressed(const Point& at);
    virtual void OnOk() = 0;
    void OnCancel();
};

// Whether a typed versus code reads (the race hall's decoder, passed down to the dialog).
using VersusCodeCheck = int (*)(const char* code);

class VersusCodeDialog : public HitAreaDialog {
public:
    VersusCodeCheck isValid = nullptr;

    void Open(char* buffer, PersonId person, VersusCodeCheck check);
    void DrawText() override;
    // Only what a code's symbols can be: the words around a code pasted from a letter stay out.
    int KeepsPasted(uint16_t code) const override { return IsPastedByEveryField(code); }

protected:
    // A valid code ends the dialog; a bad one is answered by the speaker with message 35005.
    void OnOk() override;
};

class FullWidthCommentDialog : public HitAreaDialog {
public:
    void Open(char* buffer, int32_t capacity);
    void DrawText() override;

protected:
    void OnOk() override;
};

// The name the propose button writes over the whole buffer: for the foal when the horse id is
// 10000 or more and the foal id below 2400, else for the race horse. (Its own file: the naming
// declarations and the text field's cannot meet in one file.)
void ProposeHorseName(uint32_t horse, uint32_t foal, char* buffer, int32_t capacity);

// 0 accepted, -1 cancelled.
int RunFullWidthNameDialog(char* buffer, int32_t capacity, PersonId speaker, int32_t cancel, int32_t clear);
int RunCrownNameDialog(char* buffer, int32_t capacity, int32_t cancel, PersonId speaker);
int RunKatakanaNameDialog(char* buffer, int32_t capacity, int32_t cancel, PersonId speaker);
int RunAddressFormDialog(char* buffer, int32_t capacity, int32_t cancel, PersonId speaker);
// Builds the duplicate-name index when none is built and frees it at its end; an index its
// caller built is left, with the accepted name added.
int RunHorseNameDialog(uint32_t horse, uint32_t foal, char* buffer, PersonId speaker, int32_t cancel,
                       int32_t capacity);
// 1 accepted, 0 cancelled.
int RunKatakanaDigitNameDialog(char* buffer, int32_t capacity);
int RunVersusCodeDialog(char* buffer, PersonId speaker, VersusCodeCheck isValid);  // buffer of 81 bytes
int RunFullWidthCommentDialog(char* buffer, int32_t capacity);
