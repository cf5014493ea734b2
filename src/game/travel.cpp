/*
 * Moves the domestic detailed horses between the home stable and abroad, in two passes over one
 * list. The first sends horses off and counts down outward journeys; the second counts down
 * homeward journeys and turns back horses abroad whose next race is not a valid overseas one. A
 * horse's place changes as soon as it sets out, while its direction and remaining weeks show that
 * it is still under way. The player's horses also add a travel cost and, unless auto advance is
 * active, bring up a notice through TravelNotices.
 */
#include "game/travel.h"

#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/picture_archive.h"
#include "game/race_preview.h"
#include "game/title_flow.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint32_t kDetailedDomestic = kQueryDetailedHorses | 1u << 29 | 1u << 28;
constexpr uint32_t kTravelCost = 1000;
constexpr uint32_t kWeeksBeforeRace = 3;
constexpr uint32_t kTravelWeeks = 3;
constexpr uint32_t kPlaceStable = 0, kPlaceAbroad = 2;
constexpr uint32_t kGoingAbroad = 1, kComingHome = 2, kNotTravelling = 0;
constexpr uint32_t kPlainBackdrop = 10;

// The secretary's travel notices over the plain backdrop (when no backdrop was on screen).
class TravelNotices {
public:
    // Closes whatever the last notice left open when MoveTravellingHorses ends.
    ~TravelNotices() { Close(); }
    void Say(MessageId message)
    {
        if (!(g_BackdropWindow.style & kStyleShown)) {
            ScreenUpdate update;
            ShowBackdropWindow();
            g_BackdropWindow.UpdateNesting(1);
            g_PictureArchive6.DrawPicture(kPlainBackdrop, 0, 0, 0, &g_BackdropWindow);
            g_BackdropWindow.UpdateNesting(0);
            // Remembers that the backdrop was put up here, so Close leaves alone one that was
            // already on screen.
            backdrop_ = true;
        }
        if (!g_MessageWindow.IsShown()) g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
        g_MessageWindow.Say(GetMessageText(message), 1, 1);
    }
    void Close()
    {
        if (g_MessageWindow.IsShown()) g_MessageWindow.Close();
        if (backdrop_) HideBackdropWindow();
        backdrop_ = false;
    }

private:
    bool backdrop_ = false;
};

// A code that is not valid counts as not overseas, so a horse abroad with no valid next race is
// brought home.
bool IsValidOverseas(uint16_t code) { return IsRaceCodeValid(code) && IsRaceCodeOverseas(code); }

void SetTraveller(uint32_t horse, uint32_t place, uint32_t direction, uint32_t weeks)
{
    SetRaceHorsePlace(horse, place);
    SetRaceHorseTravelDirection(horse, direction);
    SetRaceHorseTravelWeeks(horse, weeks);
}

// The travel weeks counted down; at 0 the journey is over.
void CountDown(uint32_t horse)
{
    // A journey set to 3 weeks goes to 2, 1 and 0 over the next three calls, and the third clears
    // the direction. The place is left as it is, because SetTraveller changed it at the start.
    if (DecRaceHorseTravelWeeks(horse) == 0) SetRaceHorseTravelDirection(horse, kNotTravelling);
}

MessageId DepartureMessage(uint16_t next)
{
    // Tested before the G1 grade, so a featured race that is also G1 gets the feature message.
    if (IsPreviewOverseasRaceCode(next)) return msg::kTravelLeavesForFeature;
    return IsRaceG1(RaceCodeToIndex(next)) ? msg::kTravelLeavesForG1 : msg::kTravelLeaves;
}

// After the last race: a win, a place 2..5 or anything else, a featured race weighing more.
MessageId ReturnMessage(uint32_t horse, bool lastWeek)
{
    if (!lastWeek) return msg::kTravelReturnsOther;
    // Counts from 0: a third place is 2, which gives the placed message after a featured race and
    // the other message after any other race.
    const uint32_t place = GetRaceHorseLastRide(horse).place;
    if (IsPreviewOverseasRaceCode(uint16_t(GetRaceHorseLastRace(horse)))) {
        if (place == 0) return msg::kTravelReturnsWinner;
        return place <= 4 ? msg::kTravelReturnsPlaced : msg::kTravelReturnsOther;
    }
    return place == 0 ? msg::kTravelReturnsPlaced : msg::kTravelReturnsOther;
}

}  // namespace

void MoveTravellingHorses()
{
    uint16_t horses[kRaceHorseNone + 1];
    const uint32_t n = QueryRaceHorses(kDetailedDomestic, nullptr, horses);
    // Silences the notices alone; the costs and the moves stay the same.
    const bool quiet = IsAutoAdvanceActive();
    TravelNotices notices;

    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        const uint32_t place = GetRaceHorsePlace(h);
        // The match is exact: a horse leaves in the call where its race is 3 weeks away, and one
        // with 2 weeks left does not set out.
        if (place == kPlaceStable && IsValidOverseas(next) && WeeksUntilRaceForHorse(next, h) == int32_t(kWeeksBeforeRace)) {
            if (IsPlayerHorse(h)) {
                if (!quiet) {
                    g_MessageEngine.SetRaceHorseSubject(h, 0);
                    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(next), 0);
                    notices.Say(DepartureMessage(next));
                    // Closed after each departure, so every leaving horse gets a window of its
                    // own.
                    notices.Close();
                }
                AddMonthlyTravelCost(kTravelCost);
            }
            SetTraveller(h, kPlaceAbroad, kGoingAbroad, kTravelWeeks);
        } else if (place == kPlaceAbroad && GetRaceHorseTravelDirection(h) == kGoingAbroad) {
            CountDown(h);
        }
    }

    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        const uint32_t place = GetRaceHorsePlace(h);
        if (place == kPlaceStable && GetRaceHorseTravelDirection(h) == kComingHome) {
            CountDown(h);
            continue;
        }
        // The direction is not tested, so a horse still on its way out also turns back when its
        // overseas race is dropped. Horses that left in the first pass have a valid overseas race
        // and are passed over here.
        if (place != kPlaceAbroad || IsValidOverseas(uint16_t(GetRaceHorseNextRace(h)))) continue;
        if (IsPlayerHorse(h)) {
            if (!quiet) {
                const uint16_t last = uint16_t(GetRaceHorseLastRace(h));
                const bool lastWeek = IsRaceLastWeekForHorse(last, h) != 0;
                g_MessageEngine.SetRaceHorseSubject(h, 0);
                // Without a race last week the race subject is not set, and ReturnMessage falls
                // back to the other message.
                if (lastWeek) g_MessageEngine.SetRaceSubject(RaceCodeToIndex(last), 0);
                // Left open on purpose of the loop: further returns reuse the same window and
                // backdrop until the destructor closes them.
                notices.Say(ReturnMessage(h, lastWeek));
            }
            AddMonthlyTravelCost(kTravelCost);
        }
        // Replaces any weeks left of the outward journey with a full 3 for the way home, counted
        // from the next call.
        SetTraveller(h, kPlaceStable, kComingHome, kTravelWeeks);
    }
}
