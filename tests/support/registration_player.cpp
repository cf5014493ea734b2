#include "support/registration_player.h"

#include "database/organizations.h"
#include "framework/application.h"
#include "framework/random.h"
#include "game/title_flow.h"
#include "management/birthday_calendar.h"
#include "management/face_gallery.h"
#include "management/registration.h"
#include "management/registration_choices.h"
#include "management/silks_editor.h"
#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/name_entry_dialogs.h"
#include "ui/popup_box.h"

namespace hl = plat::headless;

namespace {

enum DialogKind { kCrown, kKatakana, kAddress, kFullWidth };

using answering::ClickAt;
using answering::OnStack;
using answering::TopAs;

Point Centre(const Rect& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
Point Offset(const Point& p, const Rect& by) { return Point(p.x + by.x, p.y + by.y); }

}  // namespace

RegistrationPlayer::RegistrationPlayer() = default;

RegistrationPlayer::~RegistrationPlayer() = default;

bool RegistrationPlayer::Look()
{
    if (recordTexts && !Listening()) Listen();
    Take();
    if (!IsSpecialPersonFixedFace() && !anyTime) return false;
    seen = seen || IsSpecialPersonFixedFace();
    const uint32_t now = hl::Now();
    if (!hl::ScriptDone() || now < busyUntil_ || actions >= maxActions) return true;
    Answer(now);
    return true;
}

bool RegistrationPlayer::LookAtColours()
{
    if (!TopAs<SilksEditor>()) return false;
    const uint32_t now = hl::Now();
    if (!hl::ScriptDone() || now < busyUntil_ || actions >= maxActions) return true;
    Answer(now);
    return true;
}

void RegistrationPlayer::Act(uint32_t now, uint32_t settle)
{
    busyUntil_ = now + settle;
    ++actions;
}

int RegistrationPlayer::NextAnswer()
{
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // The question of the finished card, before it is made editable.
    RegistrationCard* card = OnStack<RegistrationCard>();
    if (abandon && card && !card->editable && (card->items & (kCardRequired | kCardCrownNames)) == (kCardRequired | kCardCrownNames))
        return 0;
    // Before the first decide, a question of the colours editor is its explanation.
    if (OnStack<SilksEditor>() && silksDecides == 0) return explainSilks ? 1 : 0;
    return 1;
}

std::string RegistrationPlayer::NextTyped(int kind, int32_t capacity)
{
    const int n = typedOfKind_[kind]++;
    if (!typed.empty()) {
        std::string t = typed.front();
        typed.pop_front();
        return t;
    }
    switch (kind) {
        case kCrown: return "ファロ";
        case kKatakana: return n == 0 ? "ケイバイチロウ" : "ファーロンガ";
        case kAddress: return "ボス";
        default: return capacity > 9 ? "ファーロンガ" : n % 2 == 0 ? "競馬" : "一郎";
    }
}

int32_t RegistrationPlayer::NextListItem(int32_t count, const char*)
{
    if (!lists.empty()) {
        const int32_t item = lists.front();
        lists.pop_front();
        return item;
    }
    return count == kFormOfAddressItems ? 3 : 0;
}

bool RegistrationPlayer::Answer(uint32_t now)
{
    if (!TopAs<NameEntryDialog>()) lastDialog_ = nullptr;
    hl::Script s;
    if (TopAs<MessageBox>()) {
        ++boxes;
        hl::Play(answering::AnswerBox(s.Wait(100), NextAnswer()));
        Act(now);
        return true;
    }
    if (NameEntryDialog* d = TopAs<NameEntryDialog>()) {
        if (d == lastDialog_ || g_TextFieldOwner != d || !g_TextFieldFocus) return true;
        lastDialog_ = d;
        ++dialogs;
        const int kind = dynamic_cast<CrownNameDialog*>(d)    ? kCrown
                         : dynamic_cast<KatakanaNameDialog*>(d) ? kKatakana
                         : dynamic_cast<AddressFormDialog*>(d)  ? kAddress
                                                                : kFullWidth;
        const std::string text = NextTyped(kind, d->textCapacity);
        for (unsigned char c : text) plat::PostMessage(g_MainWindowHandle, plat::msg::Char, c, 0);
        hl::Play(s.Wait(60).Key(plat::vk::Return));
        Act(now);
        return true;
    }
    // What was clicked on is given time: a list flashes its row, a button animates and sounds
    // before the click counts, and what the click brings may take a moment to come over it.
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    Window* top = dc ? dc->top : nullptr;
    if (top != actedOn_) actedOn_ = nullptr;
    if (top && top == actedOn_ && now - actedAt_ < 3000) return true;
    actedOn_ = top;
    actedAt_ = now;
    if (ListBox* list = TopAs<ListBox>()) {
        ++popups;
        const int32_t row = NextListItem(list->itemCount, list->ItemText(0)) + list->cancelRow;
        if (answering::ClickPopupRow(s.Wait(100), *list, row)) hl::Play(s);
        Act(now, 300);
        return true;
    }
    if (answering::IsClickPrompt()) {
        ++prompts;
        // In the corner under the dialogue window: a list or a box that the click lets come
        // up would take a button still held over it as its own press.
        hl::Play(ClickAt(s.Wait(30), Point(792, 592)));
        Act(now);
        return true;
    }
    if (TopAs<FaceGallery>()) {
        // Its own-picture button: 64 x 64 at (624, 527).
        const Point own(624 + 32, 527 + 32);
        hl::Play(ClickAt(s.Wait(100), ownPicture ? own : Centre(GalleryCellScreenRect(faceCell))));
        Act(now, 300);
    } else if (BirthdayCalendar* c = TopAs<BirthdayCalendar>()) {
        const Birthday b = birthdays.empty() ? Birthday{} : birthdays.front();
        if (!birthdays.empty()) birthdays.pop_front();
        const Rect at = c->ScreenRect();
        ClickAt(s.Wait(100), Offset(Centre(BirthdayMonthRect(b.month)), at));
        ClickAt(s.Wait(150), Offset(Centre(BirthdayDayRect(b.day)), at));
        ClickAt(s.Wait(150), Offset(Point(b.cancel ? 260 : 196, 250), at));
        hl::Play(s);
        Act(now, 500);
    } else if (SilksEditor* e = TopAs<SilksEditor>()) {
        if (e->registration && !e->explained) return true;
        if (!silksClicks.empty()) {
            for (const auto& [grid, index] : silksClicks) ClickAt(s.Wait(150), Centre(SilksGridCell(grid, index)));
            silksClicks.clear();
        } else {
            // Plain designs, one after another, until one is free.
            const uint32_t k = uint32_t(silksAttempt_++);
            ClickAt(s.Wait(150), Centre(SilksGridCell(kGridButtons, kSilksPlain)));
            ClickAt(s.Wait(150), Centre(SilksGridCell(kGridColour2, (3 + k) % 13)));
            ClickAt(s.Wait(150), Centre(SilksGridCell(kGridColour3, (3 + k + k / 13 + 5) % 13)));
        }
        ++silksDecides;
        ClickAt(s.Wait(150), Centre(SilksGridCell(kGridButtons, kSilksDecide)));
        hl::Play(s);
        Act(now, 300);
    } else if (TopAs<SecretaryScreen>()) {
        hl::Play(ClickAt(s.Wait(100), Centre(SecretaryButtonRect(secretary))));
        Act(now, 300);
    } else if (TopAs<FarmLocationMap>()) {
        hl::Play(ClickAt(s.Wait(100), Offset(Centre(LocationMarkerRect(location)), kLocationMapRect)));
        Act(now, 300);
    } else if (TopAs<FarmLayoutScreen>()) {
        hl::Play(ClickAt(s.Wait(100), Centre(LayoutButtonRect(layout))));
        Act(now, 300);
    } else if (RegistrationCard* card = TopAs<RegistrationCard>(); card && card->editable) {
        const int32_t region = !cardClicks.empty() ? cardClicks.front() : abandon ? -1 : int32_t(kRegionOk);
        if (!cardClicks.empty()) cardClicks.pop_front();
        const Rect at = card->ScreenRect();
        if (region < 0) ClickAt(s.Wait(100), Offset(Point(260, 110), at), 2);
        else ClickAt(s.Wait(100), Offset(Centre(CardRegionRect(region)), at));
        hl::Play(s);
        Act(now, 300);
    }
    return true;
}

int StartNewGameAs(RegistrationPlayer& player)
{
    const bool backdrop = (g_BackdropWindow.style & kStyleShown) != 0;
    // A scripted player takes no time of its own: its waits draw no numbers, so that the world
    // after the registration is the same whatever the caches had to read on the way.
    const int idle = GetIdleRandomFlag();
    IdleRandomFlag(0);
    // A responder that lives answers the rest and hands the registration to this player; else
    // the player listens alone.
    DialogueRecorder* responder = DialogueRecorder::Current();
    RegistrationPlayer* before = responder ? responder->registration : nullptr;
    if (responder) responder->registration = &player;
    else hl::SetPumpHook([&] { player.Look(); });
    const int result = StartNewGame();
    if (responder) responder->registration = before;
    else hl::SetPumpHook(nullptr);
    IdleRandomFlag(idle);
    // The registration's backdrop goes as it came.
    if (!backdrop) HideBackdropWindow();
    return result;
}

int StartNewGameAsFixedPlayer()
{
    RegistrationPlayer player;
    return StartNewGameAs(player);
}
