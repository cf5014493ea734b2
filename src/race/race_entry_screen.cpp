/*
 * Runs the modal screen on which the player looks over the week's planned runners, withdraws or
 * re-enters them and changes their jockeys. RaceEntryScreen binds the caller's arrays, shows the
 * panel, lets the secretary speak and then runs the modal loop, whose result is the number of rows
 * still entered. A row's outcome and weight are worked out afresh from the shared candidate list
 * with the withdrawn rows left out, so one withdrawal can alter other rows of the same race. Ticks
 * decide which cell is under the pointer, and a later click acts on that cell. Withdrawals are
 * written straight into the caller's array, while a new jockey goes to the panel, the candidate
 * list and the managed horse.
 */
#include "race/race_entry_screen.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/enum_texts.h"
#include "database/race_entries.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "game/entry_candidates.h"
#include "game/entry_orderings.h"
#include "race/weight_rules.h"
#include "screens/info/info_windows.h"
#include "screens/info/race_horse_window.h"
#include "screens/lists/list_screens.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

constexpr uint16_t kPanelId = 0xF00, kRowWindowId = 0xFF0, kPanelStyle = 0xA080;
constexpr uint16_t kOkButtonId = 80;
constexpr int32_t kRowHeight = 24;
constexpr int32_t kRowWindowX = 16, kRowWindowY = 44;
constexpr int32_t kTrainerButtonX = 604, kEnterMarkX = 652, kWithdrawMarkX = 711;
constexpr int32_t kTrainerImage = 17, kTrainerPressedImage = 741, kMarkImage = 743, kPanelPicture = 63;
constexpr int32_t kOutcomeImages[3] = {5049, 5038, 5047};
constexpr int32_t kWithdrawnImage = 5048;
constexpr uint16_t kTextColour = 0x0421, kGreyColour = 0x5AD6, kHeavyColour = 0x6800;
constexpr int32_t kClickSound = 34;
constexpr uint32_t kNoPlanPosition = 678;
// Hover columns in the row window: the race, the horse, the jockey.
constexpr struct {
    int32_t x, w;
} kHoverColumns[3] = {{0, 265}, {265, 152}, {457, 88}};
constexpr int32_t kWidestCell = 265;
// Scroll results that move the first visible row.
constexpr int32_t kScrollResults[] = {0xE001, 0xE002, 0xE005, 0xE006, 0xE008, 0xE009, 0xE00B, 0xE00C};
// Every listed jockey of both tables (the short table's with a guest licence).
constexpr uint32_t kListedJockeys = 1u << 20;

int32_t RowTop(uint32_t visible) { return kRowWindowY + kRowHeight * int32_t(visible); }

// Codes that differ only in the part ClearRaceCodeAge removes count as the same race.
bool IsSameRaceCode(uint16_t a, uint16_t b) { return ClearRaceCodeAge(a) == ClearRaceCodeAge(b); }

uint16_t NextRace(uint32_t horse) { return uint16_t(GetRaceHorseNextRace(horse)); }

// Pixels take two bytes. A block that is too small, such as a freed one, is left alone, and
// RestoreUnder makes the same test, so it then draws nothing instead of stray memory.
void SaveUnder(Canvas& canvas, MemoryBlock& block, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (block.Size() >= uint32_t(w * h * 2)) canvas.ReadPixels(x, y, w, h, reinterpret_cast<uint16_t*>(block.Data()));
}

void RestoreUnder(Canvas& canvas, MemoryBlock& block, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (block.Size() >= uint32_t(w * h * 2))
        canvas.DrawImage16(x, y, w, h, 0, reinterpret_cast<const uint16_t*>(block.Data()), 0);
}

// The old block is released first, so the panel can be shown again without holding two blocks for
// one place.
void Reserve(MemoryBlock& block, int32_t w, int32_t h)
{
    block.Free();
    block.bAlloc(uint32_t(w * h * 2));
}

// The jockey list's colours while one row's jockey is changed.
uint8_t g_Unavailable[kJockeyNone];
// The list's colour callback takes no context argument, so ChangeEntryJockey passes it the present
// jockey and the unavailable marks through these globals, which it fills before the list opens.
uint32_t g_CurrentJockey = kJockeyNone;
uint16_t JockeyChoiceColour(uint16_t selected, uint32_t jockey)
{
    return JockeyChoiceRowColour(selected, jockey, g_Unavailable, g_CurrentJockey);
}

PersonId TrainerOf(uint32_t horse) { return TrainerToPersonId(GetRaceHorseTrainer(horse)); }

// The message texts are filled in from these subjects, so this has to run before the texts for the
// row are fetched.
void SetRowSubjects(uint32_t horse, uint16_t race)
{
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(race), 0);
}

bool HasNeverRaced(uint32_t horse) { return !IsRaceCodeValid(uint16_t(GetRaceHorseLastRace(horse))); }

}  // namespace

// ---- Rows and their predictions -----------------------------------------------------------------

RaceEntryPanel::~RaceEntryPanel() { RaceEntryPanel::Close(); }

// The arrays are kept by pointer, not copied, so they must outlive the panel, and the withdrawals
// made here show up in the caller's rowEntered. Rows beyond kRaceEntryScreenRows are ignored.
// Every bound row starts as entered, with the jockey booked in the candidate list, or with none
// when there is no list.
void RaceEntryPanel::Bind(uint32_t rows, const uint16_t* rowHorses, uint32_t* rowEntered, const uint32_t* rowInfo,
                          const uint32_t* rowGroupStart)
{
    rowCount = std::min(rows, kRaceEntryScreenRows);
    horses = rowHorses;
    entered = rowEntered;
    info = rowInfo;
    groupStart = rowGroupStart;
    hoverCell = kNoCell;
    firstVisible = 0;
    const EntryCandidates* c = GetEntryCandidates();
    for (uint32_t r = 0; r < rowCount; ++r) {
        entered[r] = 1;
        jockeys[r] = c ? c->booked[horses[r]] : uint16_t(kJockeyNone);
    }
}

// Only a player's horse whose row is withdrawn drops out. Rivals stay, and so does a player's
// horse that has no row on this screen.
bool RaceEntryPanel::IsCandidateKept(uint32_t horse) const
{
    if (!IsPlayerHorse(horse)) return true;
    for (uint32_t r = 0; r < rowCount; ++r)
        if (horses[r] == horse) return entered[r] != 0;
    return true;
}

// The candidates of one race lie together, from groupStart of the row up to the first key with
// another slot. Those not withdrawn are copied in their order and closed with kRaceHorseNone, so
// ids needs room for one more than the count returned. The keys may be left out by passing null;
// without a candidate list the result is an empty, closed list.
uint32_t RaceEntryPanel::KeptRunners(uint32_t row, uint16_t* ids, uint32_t* keys) const
{
    const EntryCandidates* c = GetEntryCandidates();
    uint32_t n = 0;
    const uint32_t slot = SlotOf(row);
    for (uint32_t i = groupStart[row]; c && i < c->count && c->ids[i] < kRaceHorseNone && EntryKeySlot(c->keys[i]) == slot;
         ++i) {
        if (!IsCandidateKept(c->ids[i])) continue;
        ids[n] = c->ids[i];
        if (keys) keys[n] = c->keys[i];
        ++n;
    }
    ids[n] = uint16_t(kRaceHorseNone);
    return n;
}

// Starts with the easy case: when the runners already in the slot and all the candidates fit, the
// horse has a place. Otherwise the kept candidates are put in the order of the race's rules and
// places are handed out in blocks of equal priority, until the horse's block is reached or the
// field is full.
EntryOutcome RaceEntryPanel::PredictEntryOutcome(uint32_t row) const
{
    const EntryCandidates* c = GetEntryCandidates();
    if (!c || row >= rowCount) return kEntryNoPlace;
    const uint32_t horse = horses[row];
    const uint16_t code = ClearRaceCodeAge(NextRace(horse));
    const uint32_t slot = SlotOf(row);
    // With both arrays null this just asks for the number of runners.
    uint32_t already = GetRaceEntryList(slot, nullptr, nullptr);
    const uint32_t size = GetRaceFieldSize(GetEntrySlotRaceId(slot));
    uint32_t candidates = 0;
    for (uint32_t i = groupStart[row]; i < c->count && EntryKeySlot(c->keys[i]) == slot; ++i) ++candidates;
    // These races go through an ordering even when everybody fits, because the ordering can leave
    // a horse with priority 0, which the walk below turns away.
    const bool special = IsPairedOlderRace(code) || IsClassicRace(code);
    const bool regional = IsRaceCodeRegional(code) != 0;
    if (already + candidates <= size && !special && !regional) return kEntryPlaced;

    // The orderings rewrite keys and order: they work on a copy of the kept candidates.
    static uint16_t ids[kRaceHorseNone + 1];
    // Both buffers are static and overwritten by each call, so nothing may keep a pointer into
    // them or call this function again while it runs. The extra element holds the end mark
    // KeptRunners writes.
    static uint32_t keys[kRaceHorseNone + 1];
    const uint32_t kept = KeptRunners(row, ids, keys);
    // The last branch is reached when the full candidate list was too long but the withdrawals
    // have brought it down to the field size, so no ordering is needed.
    if (kept + already > size || special)
        OrderRaceEntrants(slot, code, ids, keys);
    else if (regional)
        OrderRegionalRaceEntrants(slot, code, ids, keys);
    else
        return kEntryPlaced;
    if (already >= size) return kEntryNoPlace;

    // Equal priorities must be adjacent here, because a block is closed at the first key that
    // differs.
    for (uint32_t i = 0; i < kept && EntryKeySlot(keys[i]) == slot;) {
        const uint32_t priority = EntryKeyPriority(keys[i]);
        uint32_t end = i;
        bool holds = false;
        while (end < kept && EntryKeySlot(keys[end]) == slot && EntryKeyPriority(keys[end]) == priority) {
            holds = holds || ids[end] == horse;
            ++end;
        }
        // The walk ends at the first zero priority without looking further, so it relies on those
        // keys standing behind the others.
        if (priority == 0) return kEntryNoPlace;
        const uint32_t block = end - i;
        // A block that does not fit whole is drawn for. With 18 places, 10 runners already in and
        // blocks of 5 and 6, the first block brings the total to 15; the second would make 21, so
        // its six horses draw for three places and those behind it get none.
        if (already + block > size) return holds ? kEntryInDraw : kEntryNoPlace;
        if (holds) return kEntryPlaced;
        already += block;
        if (already >= size) return kEntryNoPlace;
        i = end;
    }
    return kEntryNoPlace;
}

// The weight is worked out against the kept runners, so withdrawing another row of the same race
// can change it. A row out of range gives 0. The static buffer is reused by each call.
uint32_t RaceEntryPanel::ComputeEntryWeight(uint32_t row) const
{
    if (row >= rowCount) return 0;
    static uint16_t runners[kRaceHorseNone + 1];
    const uint32_t n = KeptRunners(row, runners, nullptr);
    return ComputeRaceWeight(SlotOf(row), NextRace(horses[row]), horses[row], runners, n);
}

bool RaceEntryPanel::IsEntryWeightHeavy(uint32_t row) const
{
    if (row >= rowCount) return false;
    // The limit itself already counts as heavy: for sex code 1, 58 kg is heavy and 57 kg is not;
    // for the others the change comes at 60 kg.
    return ComputeEntryWeight(row) >= (GetRaceHorseSex(horses[row]) == 1 ? 58u : 60u);
}

// Ranks the rows' races by a key with the race class above the low 16 bits and the graded
// position, reversed, below, so the class outweighs the position. Class 5 at position 3 gives 5 x
// 65536 + 675 = 328355, while a position of 678 or more adds nothing. The codes are sorted along
// with the keys and the first is returned, or 0xFFFF when there are no rows.
uint16_t RaceEntryPanel::PickEntryFocusRace() const
{
    uint32_t keys[kRaceEntryScreenRows];
    uint16_t codes[kRaceEntryScreenRows];
    for (uint32_t r = 0; r < rowCount; ++r) {
        codes[r] = ClearRaceCodeAge(NextRace(horses[r]));
        const uint16_t race = RaceCodeToIndex(codes[r]);
        keys[r] = GetRaceClass(race) * 65536 + (kNoPlanPosition - std::min(GetGradedRacePosition(race), kNoPlanPosition));
    }
    if (rowCount == 0) return 0xFFFF;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, codes, nullptr, rowCount, 0, CompareUnsigned);
    return codes[0];
}

// ---- The secretary and the trainers ---------------------------------------------------------------

void RaceEntryPanel::SpeakEntryIntroduction()
{
    g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
    g_MessageWindow.Say(GetMessageText(msg::kEntryScreenIntro), 1, 1);
    bool changed = false;
    // The comparison has to come before the loop that stores the jockeys with the managed horses,
    // since after it the two agree and no change could be noticed.
    for (uint32_t r = 0; r < rowCount; ++r)
        changed = changed || GetManagedHorseJockey(ManagedHorseSlot(horses[r])) != jockeys[r];
    if (changed) g_MessageWindow.Say(GetMessageText(msg::kEntryScreenJockeysChanged), 1, 1);
    for (uint32_t r = 0; r < rowCount; ++r) SetManagedHorseJockey(ManagedHorseSlot(horses[r]), jockeys[r]);
    // At most one warning is given: news of changed jockeys silences the other two, and a doubtful
    // place goes before a heavy weight.
    if (!changed) {
        bool short_ = false, heavy = false;
        for (uint32_t r = 0; r < rowCount; ++r) {
            short_ = short_ || PredictEntryOutcome(r) != kEntryPlaced;
            heavy = heavy || IsEntryWeightHeavy(r);
        }
        if (short_)
            g_MessageWindow.Say(GetMessageText(msg::kEntryScreenNoPlace), 1, 1);
        else if (heavy)
            g_MessageWindow.Say(GetMessageText(msg::kEntryScreenHeavy), 1, 1);
    }

    const uint16_t focus = PickEntryFocusRace();
    const uint16_t race = RaceCodeToIndex(focus);
    // The richest row horse running in the focus race that passes the test; 10000 none.
    auto richest = [&](bool (*test)(uint32_t)) {
        // The first horse that qualifies is taken even with no earnings, and a later one must earn
        // strictly more, so the upper row wins a tie.
        uint32_t best = kRaceHorseNone, earnings = 0;
        for (uint32_t r = 0; r < rowCount; ++r) {
            const uint32_t h = horses[r];
            if (!IsSameRaceCode(NextRace(h), focus) || (test && !test(h))) continue;
            const uint32_t e = GetRaceHorseTotalEarnings(h);
            if (best == kRaceHorseNone || e > earnings) best = h, earnings = e;
        }
        return best;
    };
    MessageId said = 0;
    uint32_t subject = kRaceHorseNone;
    // A G1 race prefers a horse that has won one and falls back to the richest runner. A race that
    // is neither G1 nor graded leaves the subject empty, which leads on to the newcomers.
    if (rowCount > 0 && IsRaceG1(race)) {
        subject = richest([](uint32_t h) { return IsRaceHorseG1Winner(h) != 0; });
        said = msg::kEntryScreenFocusG1Winner;
        if (subject == kRaceHorseNone) {
            subject = richest(nullptr);
            said = msg::kEntryScreenFocusG1;
        }
    } else if (rowCount > 0 && IsRaceGraded(race)) {
        subject = richest(nullptr);
        said = msg::kEntryScreenFocusGraded;
    }
    if (subject == kRaceHorseNone) {
        // The newcomers: the one with the best reputation.
        uint32_t reputation = 0;
        for (uint32_t r = 0; r < rowCount; ++r) {
            const uint32_t h = horses[r];
            if (!HasNeverRaced(h)) continue;
            if (subject == kRaceHorseNone || GetRaceHorseReputation(h) > reputation)
                subject = h, reputation = GetRaceHorseReputation(h);
        }
        said = msg::kEntryScreenDebut;
    }
    // Without a newcomer the subject is still empty, and the secretary closes without this last
    // remark.
    if (subject != kRaceHorseNone) {
        g_MessageEngine.SetRaceSubject(race, 0);
        g_MessageEngine.SetRaceHorseSubject(subject, 0);
        g_MessageWindow.Say(GetMessageText(said), 1, 1);
    }
    g_MessageWindow.Close();
}

void RaceEntryPanel::SpeakTrainerEntryComment(uint32_t row)
{
    const uint32_t horse = horses[row];
    const uint16_t code = NextRace(horse);
    SetRowSubjects(horse, code);
    // ShowMessage handles its own window, so this early return comes before the message window is
    // opened and leaves nothing to close.
    if (!entered[row]) {
        ShowMessage(TrainerOf(horse), GetMessageText(msg::kEntryCommentWithdrawn), g_MainWindowHandle);
        return;
    }
    g_MessageWindow.Open(TrainerOf(horse), nullptr, g_MainWindowHandle);
    const MessageId opening = HasNeverRaced(horse)               ? msg::kEntryCommentDebut
                              : IsRaceG1(RaceCodeToIndex(code)) ? msg::kEntryCommentG1
                                                                 : msg::kEntryCommentRace;
    g_MessageWindow.Say(GetMessageText(opening), 1, 1);
    // The weight is remarked on just for a horse whose place is certain; a missing place or a draw
    // takes precedence.
    const EntryOutcome outcome = PredictEntryOutcome(row);
    if (outcome == kEntryNoPlace)
        g_MessageWindow.Say(GetMessageText(msg::kEntryCommentNoPlace), 1, 1);
    else if (outcome == kEntryInDraw)
        g_MessageWindow.Say(GetMessageText(msg::kEntryCommentDraw), 1, 1);
    else if (IsEntryWeightHeavy(row))
        g_MessageWindow.Say(GetMessageText(msg::kEntryCommentHeavy), 1, 1);
    g_MessageWindow.Say(GetMessageText(msg::kEntryCommentClose), 1, 1);
    g_MessageWindow.Close();
}

// Answers through the horse's trainer and returns whether the jockey is accepted. Venues 3 to 6
// are tested before the comparison with the race's location, so they get their own message, and an
// undecided venue keeps the accepting default.
bool RaceEntryPanel::CheckJockeyChoice(uint32_t row, uint32_t jockey)
{
    const uint32_t horse = horses[row];
    const uint16_t code = NextRace(horse);
    const uint32_t location = GetRaceCodeLocation(code), day = GetRaceCodeDayNumber(code);
    const uint32_t v = GetJockeyVenue(jockey, day);
    bool riding = false;
    const EntryCandidates* c = GetEntryCandidates();
    const uint32_t slot = SlotOf(row);
    // The horse's own booking is passed over, so its jockey is not refused on its account. The
    // withdrawn rows are not filtered out here, so their jockeys count as riding too.
    for (uint32_t i = groupStart[row]; c && i < c->count && EntryKeySlot(c->keys[i]) == slot; ++i)
        riding = riding || (c->ids[i] != horse && c->booked[c->ids[i]] == jockey);
    MessageId message = msg::kJockeyOfferFree;
    bool accepted = true;
    if (v >= 3 && v <= 6)
        message = msg::kEntryJockeyAbroad, accepted = false;
    else if (v == kVenueUndecided)
        ;
    else if (v != location)
        message = msg::kEntryJockeyElsewhere, accepted = false;
    else if (riding)
        message = msg::kEntryJockeyRiding, accepted = false;
    g_MessageEngine.SetJockeySubject(jockey, 0);
    ShowMessage(TrainerOf(horse), GetMessageText(message), g_MainWindowHandle);
    return accepted;
}

void RaceEntryPanel::ChangeEntryJockey(uint32_t row)
{
    const uint32_t horse = horses[row];
    const uint16_t code = NextRace(horse);
    const uint32_t current = jockeys[row];
    SetRowSubjects(horse, code);
    g_MessageEngine.SetJockeySubject(current, 0);
    // An overseas race is turned down before the question is asked, so no list is prepared for it.
    if (IsRaceCodeOverseas(code)) {
        ShowMessage(TrainerOf(horse), GetMessageText(msg::kEntryJockeyOverseas), g_MainWindowHandle);
        return;
    }
    g_MessageWindow.Open(TrainerOf(horse), nullptr, g_MainWindowHandle);
    if (!g_MessageWindow.Ask(GetMessageText(msg::kEntryJockeyAsk), kYesNoStyle, 1)) {
        g_MessageWindow.Close();
        return;
    }
    const uint32_t location = GetRaceCodeLocation(code), day = GetRaceCodeDayNumber(code);
    uint16_t list[kJockeyNone + 1];
    const uint32_t n = ListJockeys(kListedJockeys, list);
    // The marks survive from the previous change, which may have been for another race, so they
    // are cleared before they are built up again.
    for (uint8_t& u : g_Unavailable) u = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = list[i];
        const uint32_t v = GetJockeyVenue(j, day);
        // The venue for the race's day is stored with the jockey at once, and stays stored even if
        // the player then leaves the list without choosing.
        SetJockeyCurrentVenue(j, v);
        // These are the venue tests of CheckJockeyChoice; both must change together, or the list
        // would mark jockeys differently from how the trainer answers.
        if ((v >= 3 && v <= 6) || (v != kVenueUndecided && v != location)) g_Unavailable[j] = 1;
    }
    const EntryCandidates* c = GetEntryCandidates();
    const uint32_t slot = SlotOf(row);
    for (uint32_t i = groupStart[row]; c && i < c->count && EntryKeySlot(c->keys[i]) == slot; ++i) {
        const uint32_t j = c->booked[c->ids[i]];
        // A candidate without a booking holds kJockeyNone, which would index past the end of the
        // array.
        if (c->ids[i] != horse && j < kJockeyNone) g_Unavailable[j] = 1;
    }
    g_MessageWindow.Say(GetMessageText(msg::kEntryJockeyChoose), 1, 1);
    g_MessageWindow.Close();

    g_CurrentJockey = current;
    ListSetup setup;
    setup.flags = kListShowCancel;
    // A refused jockey brings the list up again. Leaving it without a jockey, or picking the
    // present one, ends the change with nothing altered.
    for (;;) {
        const uint32_t chosen = ChooseJockeyFromList(list, kJockeyBrowseFlags, setup, kJockeyListGeneral, JockeyChoiceColour, nullptr);
        if (chosen >= kJockeyNone || chosen == current) return;
        if (!CheckJockeyChoice(row, chosen)) continue;
        // The three records must agree: the row is what the panel draws, the booking is what the
        // checks for other horses of the race read, and the managed horse keeps the choice beyond
        // this screen.
        jockeys[row] = uint16_t(chosen);
        if (EntryCandidates* run = GetEntryCandidates()) run->booked[horse] = uint16_t(chosen);
        SetManagedHorseJockey(ManagedHorseSlot(horse), chosen);
        return;
    }
}

// ---- The panel ------------------------------------------------------------------------------------

void RaceEntryPanel::Show()
{
    Create(g_MainWindowHandle, kPanelId, kPanelStyle, 0, 116, 800, 324, 0xFFFF);
    rowWindow.Create(g_MainWindowHandle, kRowWindowId, kPanelStyle, kRowWindowX, kRowWindowY, 584, 240, 0xFFFF);
    AddChild(&rowWindow);
    for (uint32_t i = 0; i < kRaceEntryVisibleRows; ++i) {
        Reserve(trainerBackgrounds[i], 44, 32);
        Reserve(enterBackgrounds[i], 16, 16);
        Reserve(withdrawBackgrounds[i], 16, 16);
    }
    // One buffer serves the three hover columns, since a single cell is framed at a time and the
    // widest column sets the size.
    Reserve(hoverBackground, kWidestCell, kRowHeight);
    // The width 545 is the right edge of the jockey column, 457 + 88, and the height covers just
    // the rows in view, so the empty part below a short list does not react.
    hoverArea = Rect(kRowWindowX, kRowWindowY, 545, kRowHeight * int32_t(std::min(rowCount, kRaceEntryVisibleRows)));
    okButton = new PictureButton(kOkButtonId, 712, 288, 56, 24, 1068, 1072, 0xFFFF);
    AddChild(okButton);
    // The bar exists only when the rows do not fit, so the rest of the panel tests the pointer
    // before using it.
    if (rowCount > kRaceEntryVisibleRows) {
        scrollBar = new VScrollBar;
        scrollBar->minimum = 0;
        scrollBar->maximum = int32_t(rowCount);
        scrollBar->pageSize = int32_t(kRaceEntryVisibleRows);
        scrollBar->position = 0;
        scrollBar->SetKind(0);
        scrollBar->Place(Rect(769, 16, 16, 268));
        AddChild(scrollBar);
    }
    Window::Show();
}

// Runs once from RaceEntryScreen and again from the destructor, so each step either tests what it
// releases or leaves it in a state that can be released again.
void RaceEntryPanel::Close()
{
    if (style & kStyleShown) Window::Close();
    for (uint32_t i = 0; i < kRaceEntryVisibleRows; ++i) {
        trainerBackgrounds[i].Free();
        enterBackgrounds[i].Free();
        withdrawBackgrounds[i].Free();
    }
    hoverBackground.Free();
    if (okButton) {
        // The child is taken off the panel before it is deleted, so the panel does not keep a
        // pointer to freed memory.
        RemoveChild(okButton);
        delete okButton;
        okButton = nullptr;
    }
    // The row window is a member and is not deleted, so its bitmap is released by hand and the
    // handle reset; the owner tells whether it was created.
    if (rowWindow.owner) {
        RemoveChild(&rowWindow);
        g_Screen.ReleaseWindowDib(rowWindow.dib);
        rowWindow.dib = WindowDib{};
    }
    if (scrollBar) {
        RemoveChild(scrollBar);
        delete scrollBar;
        scrollBar = nullptr;
    }
}

void RaceEntryPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_PictureArchive6.DrawPicture(kPanelPicture, 0, 0, 0, this);
    const uint32_t visible = std::min(rowCount, kRaceEntryVisibleRows);
    for (uint32_t i = 0; i < visible; ++i) {
        g_ImageCache.DrawImage(kTrainerImage, kTrainerButtonX, RowTop(i), 4, this, 0);
        // The area is saved with the normal button already drawn, and with a margin of 3 and 4
        // pixels, because the pressed picture is larger and starts that far up and left.
        SaveUnder(*this, trainerBackgrounds[i], kTrainerButtonX - 3, RowTop(i) - 4, 44, 32);
        // The mark backgrounds have to be saved while no mark is drawn yet, that is before
        // DrawEntryRows below; otherwise restoring them would bring an old mark back.
        SaveUnder(*this, enterBackgrounds[i], kEnterMarkX, RowTop(i) + 4, 16, 16);
        SaveUnder(*this, withdrawBackgrounds[i], kWithdrawMarkX, RowTop(i) + 4, 16, 16);
    }
    DrawEntryRows();
}

// Clears the column that does not apply and draws the mark in the other, which is enough both
// after a click and after scrolling, when another row takes over this line.
void RaceEntryPanel::DrawMarks(uint32_t i)
{
    const uint32_t row = firstVisible + i;
    const int32_t y = RowTop(i) + 4;
    if (entered[row]) {
        RestoreUnder(*this, withdrawBackgrounds[i], kWithdrawMarkX, y, 16, 16);
        g_ImageCache.DrawImage(kMarkImage, kEnterMarkX, y, 4, this, 0);
    } else {
        RestoreUnder(*this, enterBackgrounds[i], kEnterMarkX, y, 16, 16);
        g_ImageCache.DrawImage(kMarkImage, kWithdrawMarkX, y, 4, this, 0);
    }
}

void RaceEntryPanel::DrawEntryRows()
{
    ScreenUpdate update;
    // The frame is forgotten without putting its background back, because the whole row window is
    // cleared next and the saved pixels would belong to the old contents.
    DropHoverFrame(false);
    rowWindow.FillRect(0, 0, rowWindow.w, rowWindow.h, 0, 0, 0);
    // The inner minimum keeps the unsigned subtraction from wrapping if the first visible row lies
    // beyond the last row.
    const uint32_t visible = std::min(rowCount - std::min(firstVisible, rowCount), kRaceEntryVisibleRows);
    for (uint32_t i = 0; i < visible; ++i) {
        DrawMarks(i);
        DrawEntryRow(4 + kRowHeight * int32_t(i), firstVisible + i);
    }
}

void RaceEntryPanel::DrawEntryRow(int32_t y, uint32_t row)
{
    Window& c = rowWindow;
    const uint32_t horse = horses[row];
    const uint16_t code = NextRace(horse);
    const uint16_t race = RaceCodeToIndex(code);
    const uint16_t colour = entered[row] ? kTextColour : kGreyColour;
    const uint32_t kind = GetRaceCodeKind(code);
    const uint32_t track = GetRaceCodeTrack(code);
    char text[64];
    c.SetTextColour(4, colour, 0);
    // Domestic races show the day, track and race number, the regional race its track, and
    // overseas races the country. Numbers are stored from 0, so number 10 is printed as 11.
    if (kind <= kRaceKindLocal) {
        FormatToBuffer(text, "%s曜%s%yＲ", GetRaceDayName(int32_t(GetRaceCodeDay(code))), GetTrackName(track),
                       GetRaceCodeNumber(code) + 1);
        c.PrintText(4, y, text, sizeof text);
    } else if (kind == kRaceKindRegional) {
        FormatToBuffer(text, "%s競馬場", GetTrackName(track));
        c.PrintText(4, y, text, sizeof text);
    } else {
        c.PrintText(36, y, GetCountryName(int32_t(GetTrackCountry(track))), 4);
    }
    const uint16_t nameColour = entered[row] ? GetRaceNameColour(race) : kGreyColour;
    c.SetTextColour(4, nameColour, 0);
    c.PrintText(109, y, GetRaceShortName(race), 14);
    c.PrintText(229, y, GetRaceGradeShortText(race), 8);
    c.SetTextColour(4, colour, 0);
    c.PrintText(269, y, GetRaceHorseName(horse, 0), 40);
    // A withdrawn horse is not among the kept runners, so no weight is shown for it.
    if (entered[row]) {
        c.SetTextColour(4, IsEntryWeightHeavy(row) ? kHeavyColour : kTextColour, 0);
        FormatToBuffer(text, "%2dkg", ComputeEntryWeight(row));
        c.PrintText(421, y, text, sizeof text);
    }
    // The weight may have left the heavy colour set, so the colour is chosen again before the
    // jockey's name.
    c.SetTextColour(4, kTextColour, 0);
    if (jockeys[row] < kJockeyNone) c.PrintText(461, y, GetJockeyFullName(jockeys[row]), 10);
    // The outcome indexes kOutcomeImages directly, so the values of EntryOutcome must stay within
    // 0 to 2 and in the order of that array. The prediction runs again for each entered row drawn.
    const int32_t icon = entered[row] ? kOutcomeImages[PredictEntryOutcome(row)] : kWithdrawnImage;
    g_ImageCache.DrawImage(icon, 548, y, 4, &c, 0);
}

// Pass false when the row window is about to be redrawn as a whole, true when the pixels under the
// frame must come back.
void RaceEntryPanel::DropHoverFrame(bool restore)
{
    if (hoverCell != kNoCell && restore)
        RestoreUnder(rowWindow, hoverBackground, hoverFrame.x, hoverFrame.y, hoverFrame.w, hoverFrame.h);
    hoverCell = kNoCell;
}

void RaceEntryPanel::SetHoverCell(uint32_t cell)
{
    ScreenUpdate update;
    // The old frame has to go before the new background is saved; where the two cells touch or
    // coincide, its pixels would otherwise be saved as background.
    DropHoverFrame(true);
    if (cell == kNoCell) return;
    const uint32_t visible = cell / 3 - firstVisible;
    hoverFrame = Rect(kHoverColumns[cell % 3].x, kRowHeight * int32_t(visible), kHoverColumns[cell % 3].w, kRowHeight);
    SaveUnder(rowWindow, hoverBackground, hoverFrame.x, hoverFrame.y, hoverFrame.w, hoverFrame.h);
    const Rect& f = hoverFrame;
    rowWindow.FillRect(f.x, f.y, f.w, f.h, 1, 0, kHeavyColour);
    rowWindow.FillRect(f.x + 1, f.y + 1, f.w - 2, f.h - 2, 1, 0, kHeavyColour);
    hoverCell = cell;
}

void RaceEntryPanel::OnTick(Event& e)
{
    TickButtons(*this, e);
    uint32_t cell = kNoCell;
    const Point p(e.x, e.y);
    if (PointInRect(p, hoverArea)) {
        const int32_t x = p.x - kRowWindowX;
        // The point is known to be inside the hover area, so the difference is not negative: y =
        // 100 gives 56 / 24 = 2, the third line.
        const uint32_t row = firstVisible + uint32_t((p.y - kRowWindowY) / kRowHeight);
        // The columns leave a gap at x 417 to 456, where the weight is printed, and a point there
        // selects no cell. Withdrawn rows give none either.
        for (uint32_t k = 0; k < 3; ++k)
            if (x >= kHoverColumns[k].x && x < kHoverColumns[k].x + kHoverColumns[k].w && row < rowCount && entered[row])
                cell = row * 3 + k;
    }
    // The frame is redrawn only when the cell changes, so a resting pointer causes no drawing.
    if (cell != hoverCell) SetHoverCell(cell);
}

void RaceEntryPanel::OpenEntryRowCell()
{
    const uint32_t row = hoverCell / 3, column = hoverCell % 3;
    if (row >= rowCount || !entered[row]) return;
    // The click that opened the cell must be over first, or the window about to open could take
    // the same press as its own.
    WaitButtonsReleased(g_MainWindowHandle);
    // Ticks are held off while the other window is open, so the hover frame does not move behind
    // it; the flag is cleared again on the way out.
    style |= kStyleNoTicks;
    const uint32_t horse = horses[row];
    if (column == 0)
        ShowRaceDetail(NextRace(horse), 2, kRaceHorseNone);
    else if (column == 1)
        ShowRaceHorseWindow(horse, kHorseViewFlags, 1, 1, nullptr);
    else {
        ChangeEntryJockey(row);
        // Shows the new jockey's name and also drops the hover frame, which the next tick sets
        // again.
        DrawEntryRows();
    }
    style &= uint16_t(~kStyleNoTicks);
}

// The result is the number of rows still entered, which may be 0; which ones they are is read from
// the caller's entered array. Setting g_ModalCancel ends the modal loop.
void RaceEntryPanel::ConfirmEntries()
{
    int32_t staying = 0;
    for (uint32_t r = 0; r < rowCount; ++r) staying += entered[r] ? 1 : 0;
    g_ModalResult = staying;
    g_ModalCancel = 1;
}

void RaceEntryPanel::ScrollTo(int32_t top)
{
    // When all rows fit, the last permitted top row is 0, so the clamp leaves nothing to scroll.
    const int32_t last = std::max(int32_t(rowCount) - int32_t(kRaceEntryVisibleRows), 0);
    top = std::clamp(top, 0, last);
    if (uint32_t(top) == firstVisible) return;
    firstVisible = uint32_t(top);
    ScreenUpdate update;
    if (scrollBar) {
        // The bar is brought along by hand; OnNotify compares its position with the first visible
        // row and so finds nothing left to do.
        scrollBar->position = top;
        scrollBar->Redraw();
    }
    DrawEntryRows();
}

void RaceEntryPanel::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const uint32_t visible = std::min(rowCount - std::min(firstVisible, rowCount), kRaceEntryVisibleRows);
    const Point p(e.x, e.y);
    // A click on the panel itself, outside its child windows, is matched against the trainer
    // buttons and the two mark columns of the rows in view.
    if (e.result == id) {
        for (uint32_t i = 0; i < visible; ++i) {
            const uint32_t row = firstVisible + i;
            const int32_t top = RowTop(i);
            if (PointInRect(p, Rect(kTrainerButtonX, top, 38, kRowHeight))) {
                {
                    ScreenUpdate update;
                    // The drawing sits in its own block so that its ScreenUpdate ends before the
                    // wait and the trainer's comment, during which the button stays pressed.
                    g_ImageCache.DrawImage(kTrainerPressedImage, kTrainerButtonX - 3, top - 4, 4, this, 0);
                }
                PlaySoundEffect(kClickSound, 0);
                WaitButtonsReleased(g_MainWindowHandle);
                SpeakTrainerEntryComment(row);
                ScreenUpdate update;
                // The saved area goes back before the normal picture, which is smaller and would
                // leave the rim of the pressed one visible.
                RestoreUnder(*this, trainerBackgrounds[i], kTrainerButtonX - 3, top - 4, 44, 32);
                g_ImageCache.DrawImage(kTrainerImage, kTrainerButtonX, top, 4, this, 0);
                return;
            }
            const bool enter = PointInRect(p, Rect(649, top, 59, kRowHeight));
            const bool withdraw = PointInRect(p, Rect(708, top, 59, kRowHeight));
            if (!enter && !withdraw) continue;
            // A click on the column that already applies is swallowed without sound or redrawing.
            if (uint32_t(enter) != entered[row]) {
                entered[row] = enter ? 1 : 0;
                PlaySoundEffect(kClickSound, 0);
                // All lines are redrawn, not just this one, because a runner more or less can
                // change the outcome and weight of other horses in the same race.
                DrawEntryRows();
            }
            return;
        }
    }
    // The OK button is excepted, so a cell still framed from the last tick cannot take its click.
    if (hoverCell != kNoCell && e.result != kOkButtonId) {
        OpenEntryRowCell();
        return;
    }
    if (e.result == kOkButtonId) {
        ConfirmEntries();
        return;
    }
    // The bar has already moved when its result arrives, so the rows follow its position and are
    // redrawn only if that differs from what is shown.
    for (int32_t r : kScrollResults)
        if (e.result == r && scrollBar && uint32_t(scrollBar->position) != firstVisible) {
            firstVisible = uint32_t(scrollBar->position);
            DrawEntryRows();
            return;
        }
}

// The second button confirms like the OK button and does not undo withdrawals; it does nothing
// when the base window does not accept the event.
int RaceEntryPanel::OnButton2(Event& e)
{
    if (!Window::OnButton2(e)) return 0;
    DropHoverFrame(true);
    ConfirmEntries();
    return 1;
}

int RaceEntryPanel::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    if (!taken || !scrollBar) return taken;
    int32_t lines = g_App.scrollLines;
    if (lines == 0) return taken;
    // A setting of -1 means a page at a time on Windows; larger settings are held to a page too,
    // so no row is skipped. A setting of 0 turns wheel scrolling off.
    if (lines == -1 || lines >= int32_t(kRaceEntryVisibleRows)) lines = int32_t(kRaceEntryVisibleRows);
    // Positive steps go towards the first row: from row 6, one step of 3 lines leads to row 3.
    // ScrollTo keeps the result in range.
    ScrollTo(int32_t(firstVisible) - e.wheelSteps * lines);
    return taken;
}

int32_t RaceEntryScreen(uint32_t rows, const uint16_t* horses, uint32_t* entered, const uint32_t* info,
                        const uint32_t* groupStart)
{
    // During automatic advance nothing is shown and all rows count as staying. The entered array
    // is not written in this case, since only Bind sets it, so its contents must already be valid.
    if (IsAutoAdvanceActive()) return int32_t(rows);
    RaceEntryPanel panel;
    panel.Bind(rows, horses, entered, info, groupStart);
    {
        ScreenUpdate update;
        panel.Show();
        panel.Redraw();
    }
    // This comes after the block above has ended its ScreenUpdate, so that the panel is drawn when
    // the secretary starts to speak, and after Bind, since the introduction stores the jockeys
    // Bind has read.
    panel.SpeakEntryIntroduction();
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    panel.Close();
    return result;
}
