// The race day without its newspaper: every race of the day set up, run and followed by its
// news, in the day's order. The pages and the betting come with the race-week newspaper itself;
// until then the races offered for watching are those of the rule below.
#include "race_week/race_newspaper.h"

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "game/race_preview.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_entries.h"
#include "race/race_news.h"
#include "race/runner_field.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

// Kinds 0..2 are the weekend's three central meetings of 11 races; 3 and 4 the races abroad
// (up to 15), 5 the regional race (one).
constexpr uint32_t kCentralRaces = 11, kOverseasRaces = 15;
constexpr int32_t kYesNoBox = 2;

// Standing in for the player's choice on the newspaper's pages: the week's featured race (the
// one the preview announced) and the races in which the player's horse runs are offered, each
// with the question whether to watch it, when they have a field to run; a whole race is long,
// and the player who declines sees the week pass at once. Auto-advance watches nothing.
int WatchesRace(uint32_t kind, uint32_t number)
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek(), day = GetWeekPhase() == 2 ? 1 : 0;
    const uint16_t code = MakeOpenRaceCode(kind, period, week, day, number);
    if (code == kRaceCodeNone) return 0;
    const bool own = HasPlayerRaceEntry(code) != 0;
    const bool featured = ClearRaceCodeAge(code) == GetWeekFeature().code;
    if (!own && !featured) return 0;
    if (GetRaceEntryList(GetRaceEntrySlot(code, 1), nullptr, nullptr) < kMinRunnersToRun) return 0;
    char text[512];
    FormatToBuffer(text, GetMessageText(own ? msg::kWatchOwnRaceAsk : msg::kWatchFeaturedRaceAsk),
                   GetTrackName(GetMeetingTrack(kind, period, week, day, number)), GetRaceName(RaceCodeToIndex(code)));
    g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
    const int watch = g_MessageWindow.Ask(text, kYesNoBox, 1);
    g_MessageWindow.Close();
    return watch;
}

// A slot without a race this week is passed over: there is nothing to set up, run or settle.
void RunOneRace(uint32_t kind, uint32_t number)
{
    if (!SetupWeekRace(kind, number, WatchesRace(kind, number))) return;
    RunRace(g_GameRaceDescriptor, g_GameRunnerField);
    ShowRaceNews();
}

}  // namespace

void RunRaceNewspaper()
{
    CountAilingHorses();
    if (GetWeekPhase() == 1) {
        // Saturday first runs the races abroad and at the regional tracks.
        for (uint32_t kind = kRaceKindAmerican; kind <= kRaceKindRegional; ++kind)
            for (uint32_t number = 0; number < (kind == kRaceKindRegional ? 1 : kOverseasRaces); ++number) RunOneRace(kind, number);
    }
    const uint32_t lastKind = HasRacesOfKind(kRaceKindLocal, GetCurrentPeriod(), GetCurrentWeek()) ? kRaceKindLocal : kRaceKindKansai;
    for (uint32_t number = 0; number < kCentralRaces; ++number)
        for (uint32_t kind = kRaceKindKanto; kind <= lastKind; ++kind) RunOneRace(kind, number);
}
