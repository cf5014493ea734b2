/*
 * This takes a new game from a freshly loaded world to a founded farm, in one blocking chain of
 * dialogs. Tables are reset first, then the player's entries are written straight into the
 * player's owner row as each is confirmed, while the crown names wait in a shared buffer until the
 * registration is accepted. After that come silks, secretary, form of address and farm, in that
 * order, since the later steps speak as the chosen secretary and build on the entered names.
 * Abandoning at the card ends the chain with 0 before any of those.
 */
#include "management/registration.h"

#include <cstring>
#include <string>

#include "database/chronology.h"
#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/person_names.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "management/birthday_calendar.h"
#include "management/crown_names.h"
#include "management/face_gallery.h"
#include "management/facilities.h"
#include "management/registration_card.h"
#include "management/registration_choices.h"
#include "management/silks_editor.h"
#include "ui/farm_places.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/name_entry_dialogs.h"
#include "ui/panel.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint32_t kRegistrationBackdrop = 83;
constexpr int32_t kRegistrationMusic = 5;
constexpr int32_t kUncle = 973;
constexpr int32_t kInk = 1057;
constexpr uint32_t kFirstFacilityOrder = 1, kFirstFacilityWeeks = 4;
constexpr uint32_t kFarmReadingBytes = 8;  // four full-width characters
constexpr uint32_t kFoundedMilestone = 13;

// The crown names as typed, until the player accepts the registration.
char s_crownNames[2][13];

// The secretary is looked up at every call, not cached, so a step that speaks as her must come
// after ChooseSecretary to use the player's choice.
PersonId Clerk() { return OrganizationToPersonId(0); }
PersonId Secretary() { return GetSelectedSpecialPersonId(); }

void Say(MessageId id) { g_MessageWindow.Say(GetMessageText(id), 1, 1); }
// The speaker before the text is made: a text may speak of its speaker.
void SayAs(PersonId person, MessageId id)
{
    g_MessageWindow.SetSpeaker(person);
    Say(id);
}
int Ask(MessageId id) { return g_MessageWindow.Ask(GetMessageText(id), kYesNoStyle, 1); }

// The message text itself is the format string, so the arguments must match its placeholders in
// number, order and type. A change to such a message has to be made together with its callers.
template <typename... Args>
void SayFormatted(MessageId id, const Args&... args)
{
    char text[512];
    FormatToBuffer(text, GetMessageText(id), args...);
    g_MessageWindow.Say(text, 1, 1);
}

template <typename... Args>
int AskFormatted(MessageId id, const Args&... args)
{
    char text[512];
    FormatToBuffer(text, GetMessageText(id), args...);
    return g_MessageWindow.Ask(text, kYesNoStyle, 1);
}

// The input steps: none can be cancelled.
void InputOwnerName(char (&buffer)[9]) { RunFullWidthNameDialog(buffer, sizeof buffer, Clerk(), 0, 1); }
// The buffer size passed here is the limit of the entry, terminator included: 33 bytes leave 32
// for the reading. The array reference in the signature keeps a caller from passing a buffer of
// another size.
void InputOwnerReading(char (&buffer)[33]) { RunKatakanaNameDialog(buffer, sizeof buffer, 0, Clerk()); }
void InputFormOfAddress(char (&buffer)[17]) { RunAddressFormDialog(buffer, sizeof buffer, 0, Secretary()); }
void InputFarmName(char (&buffer)[13]) { RunFullWidthNameDialog(buffer, sizeof buffer, Secretary(), 0, 1); }

// Whether another owner (any but the player) has the full name of this family and given name.
bool IsOwnerNameTaken(const char* family, const char* given)
{
    // The given name is a parameter because the check runs before it is stored in the player's
    // row. The player's own row is skipped, or re-entering an unchanged name from the card would
    // report a clash with itself.
    const std::string full = JoinPersonName(family, given);
    for (uint32_t id = 0; id < kOwnerNone; ++id)
        if (id != kPlayerOwner && full == GetOwnerFullName(id)) return true;
    return false;
}

// A choice of two, said and asked again until confirmed: 0 or 1.
int32_t ChooseConfirmed(MessageId first, MessageId again, MessageId confirm, const char* const (&items)[2])
{
    // The second and later rounds use the other wording. The choice indexes items unchecked, so
    // this relies on ChooseListItem returning 0 or 1 and having no cancel value.
    for (int repeat = 0;; repeat = 1) {
        Say(repeat ? again : first);
        const int32_t chosen = ChooseListItem(items, 2);
        if (AskFormatted(confirm, items[chosen])) return chosen;
    }
}

// Face, names, birthday, sex, home base and crown names, then the confirmation, and the card
// made editable when the player does not confirm at once: 1 accepted, 0 abandoned.
int RunRegistrationEntries(RegistrationCard& card)
{
    // The names come in this order because the given name is checked together with the family name
    // already stored.
    EnterPlayerFace();
    g_MessageWindow.Open(Clerk(), nullptr, g_MainWindowHandle);
    EnterFamilyName();
    EnterGivenName();
    EnterNameReading();
    EnterBirthday(0);
    g_MessageWindow.Open(Clerk(), nullptr, g_MainWindowHandle);
    EnterSex();
    EnterHomeBase();
    EnterCrownNames();
    Say(msg::kRegistrationSummary);
    if (Ask(msg::kRegistrationConfirmAsk)) {
        g_MessageWindow.Close();
        return 1;
    }
    // The card becomes editable only now, so it could not be changed while the guided steps were
    // running. The message window is closed before the modal loop takes over. A loop result of -1
    // means abandoned and gives 0; any other result gives 1.
    card.editable = 1;
    Say(msg::kCardEditIntro);
    g_MessageWindow.Close();
    return ModalLoop::Run(g_MainWindowHandle) != -1;
}

}  // namespace

// Gives the names while they are still being entered, before they reach the owner tables. An index
// of 2 or more gives an empty string, not null.
const char* RegistrationCrownName(uint32_t k) { return k < 2 ? s_crownNames[k] : ""; }

// ---- The new game ---------------------------------------------------------------------------------

int StartNewGame()
{
    // The world must be loaded first: the preparation resets the player's rows on top of it, and
    // loading afterwards would undo that.
    LoadInitialWorld();
    return PrepareNewGameTables();
}

int PrepareNewGameTables()
{
    // The player, the player's club and the player's farm are blanked before registration, because
    // its steps fill these same rows. The face loop includes its last number and skips faces that
    // have no pixel buffer.
    ResetOwner(kPlayerOwner);
    ResetOwner(kPlayerClubOwner);
    ResetFarm(kPlayerFarm);
    ClearTrialRightsA();
    ClearTrialRightsB();
    ClearTrialRightsC();
    // The pictures of the last game's player and imported owners.
    for (uint32_t face = kFirstCustomFace; face <= kLastCustomFace; ++face)
        if (uint8_t* pixels = CustomFacePixels(face)) std::memset(pixels, 0, kCustomFacePictureBytes);
    return RunRegistration();
}

int RunRegistration()
{
    ResetGameState();
    ClearPlayerCrownNames();
    ShowBackdropWindow();
    {
        ScreenUpdate update;
        g_PictureArchive6.DrawPicture(kRegistrationBackdrop, 0, 0, 4, &g_BackdropWindow);
    }
    // Switched on for the whole registration. Both ways out of this function switch it off again,
    // and a new early return must do the same.
    SetSpecialPersonFixedFace(1);
    g_AudioSystem.PlayBgm(kRegistrationMusic, 1, 0);
    // The buffer is static and would otherwise still hold the names of an earlier registration in
    // the same run of the program.
    std::memset(s_crownNames, 0, sizeof s_crownNames);
    g_MessageWindow.Open(Clerk(), nullptr, g_MainWindowHandle);
    Say(msg::kRegistrationWelcome);

    RegistrationCard card;
    card.Show();
    SetCurrentRegistrationCard(&card);
    const int accepted = RunRegistrationEntries(card);
    // The card is a local object, so the global pointer to it is cleared before it is closed and
    // goes out of scope.
    SetCurrentRegistrationCard(nullptr);
    card.Close();
    if (!accepted) {
        g_MessageWindow.Close();
        SetSpecialPersonFixedFace(0);
        return 0;
    }
    // Only the crown names in use take the player's entries of the name pool.
    const uint32_t crowns = CountOwnerCrownNames(kPlayerOwner);
    // Runs after acceptance, so an abandoned registration leaves no crown name words behind. With
    // one crown name in use only index 0 is written, whatever the second buffer holds.
    for (uint32_t k = 0; k < crowns; ++k) SetPlayerCrownNameWord(kPlayerOwner, k, s_crownNames[k]);
    ShowMessage(Clerk(), GetMessageText(msg::kRegistrationDone), g_MainWindowHandle);
    RunSilksEditor(kPlayerOwner, 1);
    ChooseSecretary();
    ChooseFormOfAddress();
    FoundPlayerFarm();
    g_AudioSystem.StopBgm(10);
    SetSpecialPersonFixedFace(0);
    return 1;
}

// ---- The entry steps ------------------------------------------------------------------------------

void EnterFamilyName()
{
    // The name stays in a local buffer until the player says yes, so a refused entry never reaches
    // the owner row. EnterGivenName calls this step too, when the full name is already taken.
    char name[9];
    for (int repeat = 0;; repeat = 1) {
        Say(repeat ? msg::kFamilyNameAgain : msg::kFamilyNameAsk);
        InputOwnerName(name);
        if (AskFormatted(msg::kFamilyNameConfirm, name)) break;
    }
    SetOwnerFamilyName(kPlayerOwner, name);
    MarkRegistrationItems(kCardFamilyName);
}

void EnterGivenName()
{
    // The typed given name survives the detour to the family name: the loop tests it again with
    // each new family name until the pair is free or the player accepts the double. It is stored
    // only after its own confirmation, and a no there starts over with a new given name.
    char name[9];
    for (int repeat = 0;; repeat = 1) {
        Say(repeat ? msg::kGivenNameAgain : msg::kGivenNameAsk);
        InputOwnerName(name);
        // Another owner of the same name: kept on a yes, else the family name again.
        while (IsOwnerNameTaken(GetOwnerFamilyName(kPlayerOwner), name) && !Ask(msg::kSameNameAsk)) EnterFamilyName();
        if (AskFormatted(msg::kGivenNameConfirm, name)) break;
    }
    SetOwnerGivenName(kPlayerOwner, name);
    MarkRegistrationItems(kCardGivenName);
}

void EnterNameReading()
{
    char reading[33];
    for (int repeat = 0;; repeat = 1) {
        Say(repeat ? msg::kReadingAgain : msg::kReadingAsk);
        InputOwnerReading(reading);
        if (AskFormatted(msg::kReadingConfirm, reading)) break;
    }
    SetOwnerReading(kPlayerOwner, reading);
    MarkRegistrationItems(kCardReading);
}

void EnterSex()
{
    // The list index is stored directly as the female flag, so 男 must stay at 0 and 女 at 1.
    static const char* const kSexes[2] = {"男", "女"};
    SetOwnerFemale(kPlayerOwner, uint32_t(ChooseConfirmed(msg::kSexAsk, msg::kSexAgain, msg::kSexConfirm, kSexes)));
    MarkRegistrationItems(kCardSex);
}

void EnterHomeBase()
{
    // The index is the stored region: 0 for 関東, 1 for 関西. Reordering the labels would change the
    // meaning of the data.
    static const char* const kBases[2] = {"関東", "関西"};
    SetOwnerRegion(kPlayerOwner,
                   uint32_t(ChooseConfirmed(msg::kHomeBaseAsk, msg::kHomeBaseAgain, msg::kHomeBaseConfirm, kBases)));
    MarkRegistrationItems(kCardHomeBase);
}

void EnterCrownNames()
{
    // A player who picks no crown name and then declines the confirmation comes back to the
    // question of how many. The other two branches confirm inside their own steps, so they leave
    // the loop at once.
    for (;;) {
        Say(msg::kCrownNameIntro);
        const int32_t count = ChooseCrownNameCount();
        if (count == 2) {
            EnterTwoCrownNames();
            SetPlayerCrownNames(2);
            break;
        }
        if (count == 1) {
            EnterOneCrownName();
            // The rule chooses between two names, so with a single name it is put back to 0. This
            // matters when the player had set up two names before and edits the card.
            SetOwnerCrownNameRule(kPlayerOwner, 0);
            SetPlayerCrownNames(1);
            break;
        }
        if (Ask(msg::kCrownNoneAsk)) {
            // Position 0 means that the crown name is not used. Both are cleared here, because an
            // earlier pass may have set them.
            SetOwnerCrownNamePosition(kPlayerOwner, 0, 0);
            SetOwnerCrownNamePosition(kPlayerOwner, 1, 0);
            SetOwnerCrownNameRule(kPlayerOwner, 0);
            SetPlayerCrownNames(0);
            break;
        }
    }
    MarkRegistrationItems(kCardCrownNames);
}

void EnterOneCrownName()
{
    // A no at the confirmation repeats both the name and its position. The buffer is cleared
    // before every entry, so a refused name does not remain in it.
    int32_t position = 0;
    for (int repeat = 0;; repeat = 1) {
        Say(repeat ? msg::kCrownOneAgain : msg::kCrownOneAsk);
        std::memset(s_crownNames[0], 0, sizeof s_crownNames[0]);
        InputCrownName(s_crownNames[0], Clerk());
        Say(msg::kCrownPositionAsk);
        position = ChooseCrownPosition();
        if (ConfirmSingleCrownName(s_crownNames[0], position)) break;
    }
    // The list choice starts at 0 but the stored position starts at 1, since 0 stands for an
    // unused name: choice 1 is stored as 2. The second name is cleared in both position and text,
    // in case two were entered earlier.
    SetOwnerCrownNamePosition(kPlayerOwner, 0, uint32_t(position) + 1);
    SetOwnerCrownNamePosition(kPlayerOwner, 1, 0);
    std::memset(s_crownNames[1], 0, sizeof s_crownNames[1]);
}

uint32_t ChooseCrownNameRule()
{
    // Labels, confirmation messages and the stored rule share one index, so the two arrays must
    // keep the same order. The rule is stored here, before the names are typed, and returned so
    // that the caller can put it in its messages.
    static const char* const kRules[3] = {"なし", "牡牝", "自家生産"};
    static const MessageId kConfirms[3] = {msg::kCrownRuleRandomAsk, msg::kCrownRuleSexAsk, msg::kCrownRuleHomeBredAsk};
    int32_t rule;
    for (;;) {
        rule = ChooseListItem(kRules, 3);
        if (Ask(kConfirms[rule])) break;
        Say(msg::kCrownRuleAgain);
    }
    SetOwnerCrownNameRule(kPlayerOwner, uint32_t(rule));
    return uint32_t(rule);
}

void EnterTwoCrownNames()
{
    Say(msg::kCrownTwoIntro);
    const uint32_t rule = ChooseCrownNameRule();
    // Positions are kept as list choices, 0 or up, until both names are accepted, and are written
    // to the owner row together at the end.
    int32_t position[2] = {};
    for (uint32_t k = 0; k < 2; ++k) {
        for (;;) {
            // Slot 0 tells the message which of the two names is meant and slot 1 which rule
            // applies. Slot 0 is set again before the position question, so that text does not
            // depend on what the name dialog did to the slot.
            g_MessageEngine.SetNumber(k, 0);
            g_MessageEngine.SetNumber(rule, 1);
            Say(msg::kCrownTwoEntryAsk);
            std::memset(s_crownNames[k], 0, sizeof s_crownNames[k]);
            InputCrownName(s_crownNames[k], Clerk());
            g_MessageEngine.SetNumber(k, 0);
            Say(msg::kCrownTwoPositionAsk);
            position[k] = ChooseCrownPosition();
            // Either rejection repeats the current name only; the first name stays as accepted
            // while the second is retried. Equal names pass if their positions differ: choices 0
            // and 1 are accepted and stored as 1 and 2.
            if (!ConfirmCrownNameEntry(s_crownNames[k], position[k], int32_t(k))) {
                position[k] = 0;
                continue;
            }
            // The same name in the same place could not tell the two apart.
            if (k == 1 && !IsTextDifferent(s_crownNames[0], s_crownNames[1]) && position[0] == position[1]) {
                Say(msg::kCrownSameTwice);
                position[1] = 0;
                continue;
            }
            break;
        }
    }
    SetOwnerCrownNamePosition(kPlayerOwner, 0, uint32_t(position[0]) + 1);
    SetOwnerCrownNamePosition(kPlayerOwner, 1, uint32_t(position[1]) + 1);
}

// ---- Secretary, form of address, farm ----------------------------------------------------------------

void ChooseSecretary()
{
    g_MessageWindow.Open(Clerk(), nullptr, g_MainWindowHandle);
    Say(msg::kSecretaryIntro1);
    Say(msg::kSecretaryIntro2);
    Say(msg::kSecretaryIntro3);
    g_MessageWindow.Close();
    // The message window is closed first, so the secretary screen opens without it. The steps that
    // follow reopen it with the secretary as speaker.
    RunSecretaryScreen();
}

const char* FormOfAddressItemText(int32_t item)
{
    struct Word {
        const char* male;
        const char* female;
    };
    static constexpr Word kWords[6] = {{"さん", "さん"},         {"さん", "さん"},     {"社長", "社長"},
                                       {"オーナー", "オーナー"}, {"の旦那", "の奥様"}, {"親分", "お嬢さん"}};
    // The result points to this static buffer and the next call overwrites it, so a caller that
    // needs several texts must copy each one.
    static char text[24];
    // The last item is the free entry and has no row in kWords. The table's six rows must cover
    // all items before it, so a longer list needs more rows here too.
    if (item < 0 || item >= kFormOfAddressItems - 1) return "その他";
    // Item 1 uses the given name and the others the family name, which is why the first two rows
    // can hold the same word. The female column is used for a female owner, so the sex must be
    // entered before this.
    const char* name = item == 1 ? GetOwnerGivenName(kPlayerOwner) : GetOwnerFamilyName(kPlayerOwner);
    FormatToBuffer(text, "%s%s", name, IsOwnerFemale(kPlayerOwner) ? kWords[item].female : kWords[item].male);
    return text;
}

void ChooseFormOfAddress()
{
    g_MessageEngine.SetSpecialPersonSubject(GetSelectedSpecialPerson(), 0);
    g_MessageWindow.Open(Secretary(), nullptr, g_MainWindowHandle);
    Say(msg::kAddressIntro);
    char items[kFormOfAddressItems][24];
    const char* list[kFormOfAddressItems];
    // All texts are built once, before the loop: name and sex no longer change here. They are
    // copied because FormOfAddressItemText reuses its buffer; without the copy, all its formatted
    // items would show the last text made.
    for (int32_t i = 0; i < kFormOfAddressItems; ++i) {
        StrCopyN(items[i], FormOfAddressItemText(i), sizeof items[i] - 1);
        list[i] = items[i];
    }
    for (;;) {
        const int32_t item = ChooseListItem(list, kFormOfAddressItems);
        char text[17] = {};
        if (item == kFormOfAddressItems - 1) {
            Say(msg::kAddressOtherAsk);
            InputFormOfAddress(text);
        } else {
            // Sixteen bytes are enough for the ready-made forms: a name of four full-width
            // characters takes 8 bytes, and オーナー another 8, which leaves the last byte for the
            // terminator.
            StrCopyN(text, items[item], sizeof text - 1);
        }
        if (AskFormatted(msg::kAddressConfirm, text)) {
            SetPlayerFormOfAddress(text);
            // The message window is left open on purpose of the next step: FoundPlayerFarm begins
            // to speak without opening one.
            return;
        }
        Say(msg::kAddressAgain);
    }
}

uint32_t GetPlayerFarmPrice(uint32_t location)
{
    // The index is the location number from the map, so location 3 costs 130000. A number past the
    // table, including a negative one turned unsigned, costs 0.
    static constexpr uint32_t kPrices[7] = {150000, 140000, 140000, 130000, 130000, 120000, 120000};
    return location < 7 ? kPrices[location] : 0;
}

void FoundPlayerFarm()
{
    // The uncle puts up the money; the land is bought with it below, at the map's price.
    Say(msg::kFarmTalk1);
    SayAs(kUncle, msg::kFarmTalk2);
    SayAs(Secretary(), msg::kFarmTalk3);
    SayAs(kUncle, msg::kFarmTalk4);
    Say(msg::kFarmTalk5);
    SayAs(Secretary(), msg::kFarmTalk6);
    SayAs(kUncle, msg::kFarmTalk7);
    SayAs(Secretary(), msg::kFarmTalk8);
    g_MessageWindow.Close();

    // The location is kept to the end of the function, where it also decides the price.
    const uint32_t location = uint32_t(RunFarmLocationMap());
    SetOwnerFarm(kPlayerOwner, kPlayerFarm);
    // The place at once (the chronology names it) and the manager who works there with it.
    SetFarmLocation(kPlayerFarm, location);
    SetFarmManager(kPlayerFarm, PlayerFarmManagerOfLocation(location));
    ShowMessage(Secretary(), GetMessageText(msg::kFarmLocationChosen), g_MainWindowHandle);

    // One layout number drives both the facility spots and the scenery, so the two have to be set
    // from the same choice.
    const uint32_t layout = uint32_t(RunFarmLayoutScreen());
    AssignDefaultFarmSpots(kPlayerFarm, int32_t(layout));
    SetFarmScenery(kPlayerFarm, layout);

    static const char* const kSuffixes[2] = {"牧場", "ファーム"};
    g_MessageWindow.Open(Secretary(), nullptr, g_MainWindowHandle);
    Say(msg::kFarmNameIntro);
    char name[13];
    int32_t suffix;
    for (;;) {
        Say(msg::kFarmNameAsk);
        std::memset(name, 0, sizeof name);
        InputFarmName(name);
        Say(msg::kFarmSuffixAsk);
        suffix = ChooseListItem(kSuffixes, 2);
        // The suffix is chosen before the name is confirmed because the name is trimmed for it
        // here. The confirmation then shows exactly the string that is stored, with the suffix
        // kept apart from it.
        DropFarmNameSuffix(name, uint32_t(suffix) + 1);
        if (AskFormatted(msg::kFarmNameConfirm, name, kSuffixes[suffix])) break;
    }
    SetFarmName(kPlayerFarm, name);
    SayFormatted(msg::kFarmNameDone, name, kSuffixes[suffix]);

    char reading[33] = {};
    {
        // The plate shows the full farm name while its reading is typed. The inner block ends the
        // ScreenUpdate before the dialog starts to wait for input. Twelve bytes of name and at
        // most eight of suffix fit into the 32 of shown.
        FramedWindow plate;
        plate.Open(223, 176, 300, 56, 1, 2, 240, g_MainWindowHandle);
        {
            ScreenUpdate update;
            plate.SetTextColour(4, kInk, 0);
            char shown[32];
            FormatToBuffer(shown, "%s%s", name, kSuffixes[suffix]);
            plate.PrintText(24, 20, shown, 0xFFFF);
        }
        RunKatakanaNameDialog(reading, sizeof reading, 0, Secretary());
        plate.Close();
    }
    // The dialog accepts up to 32 bytes, but the farm keeps the first eight; a longer reading is
    // cut without a message. The extra byte holds the terminator.
    char packed[kFarmReadingBytes + 1];
    StrCopyN(packed, reading, kFarmReadingBytes);
    SetFarmPackedName(kPlayerFarm, packed);

    // Stored as 1 for 牧場 and 2 for ファーム, one more than the list index, the same numbering that
    // DropFarmNameSuffix was given.
    SetFarmSuffixKind(kPlayerFarm, uint32_t(suffix) + 1);
    AddChronologyFarmFounded();
    SetChronologyMilestoneDone(kFoundedMilestone);
    g_MessageEngine.SetFarmSubject(kPlayerFarm, 0);

    Say(msg::kFarmFounded);
    SayAs(kUncle, msg::kFarmUncleFarewell);
    SayAs(Secretary(), msg::kFarmSecretaryClose);
    g_MessageWindow.Close();

    // The same amount is taken from the money and entered as this month's building cost, so both
    // must use one price. For location 0 that is 150000 in each.
    const uint32_t price = GetPlayerFarmPrice(location);
    SubMoney(price);
    AddMonthlyBuildingCost(price);

    // The farm starts at scale 0 with all the listed facilities at level 0. The list holds
    // function pointers, so a setter added to it must have the same signature as the others or the
    // loop will not compile.
    SetFarmScale(kPlayerFarm, 0);
    for (auto set : {SetFarmPastureLevel, SetFarmSlopeLevel, SetFarmTrackLevel, SetFarmNurseryLevel, SetFarmStallionBarnLevel,
                     SetFarmRestBarnLevel, SetFarmTourismLevel, SetFarmVetLevel, SetFarmSpaLevel})
        set(kPlayerFarm, 0);
    // The first expansion of the basic facilities, with its report for the week it is done.
    StoreFacilityReport(PlanFacilityReport(kFirstFacilityOrder, GetFacilitySpotColour(kFirstFacilityOrder)));
    StoreFacilityOrder(kFirstFacilityOrder, kFirstFacilityWeeks);
}
