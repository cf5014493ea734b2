// The report of a finished construction on the player's farm, in the week the work is done: the
// advisor names the facility, and when the farm has improved, the manager of the neighbouring
// farm just a little better equipped points out where it is still one level ahead.
#include "events/facility_report.h"

#include <cstring>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "events/event_conditions.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "ui/message_ids.h"

namespace {

constexpr uint32_t kPastureKind = 12;
// The work's name by its kind: the basic facilities share one.
const char* const kKindNames[10] = {"基本施設", "坂路施設", "トラックコース", "幼駒育成施設", "種牡馬繋養施設",
                                    "休養馬繋養施設", "観光施設", "獣医施設", "温泉施設", "牧草"};
// The facilities in the order the neighbour compares them.
const char* const kFacilityNames[kComparedFacilities] = {"基本施設", "牧草", "坂路施設", "トラックコース",
                                                         "幼駒育成施設", "種牡馬繋養施設", "休養馬繋養施設",
                                                         "観光施設", "獣医施設", "温泉施設"};

// The neighbours: farms 0..47 of the domestic locations without the owner-file farms and the
// player's, named 牧場 or ファーム.
constexpr uint32_t kNeighbourFarmsQuery = 1u << 31 | 1u << 29 | 1u << 15;
constexpr uint32_t kCollectorOwner = 13;

uint32_t IsComparedNeighbour(uint32_t farm)
{
    const uint32_t suffix = GetFarmSuffixKind(farm);
    return GetFarmLocation(farm) == GetFarmLocation(kPlayerFarm) && (suffix == 1 || suffix == 2) &&
           GetOwnerFarm(kCollectorOwner) != farm && GetFarmFacilityTotal(farm) > GetFarmFacilityTotal(kPlayerFarm);
}

void SayFormatted(EventTalk& talk, PersonId speaker, MessageId id, const char* name)
{
    char text[512] = {};
    FormatToBuffer(text, GetMessageText(id), name);
    talk.SayText(speaker, text);
}

// The neighbour's word, when there is a farm to speak.
void CompareWithNeighbour(EventTalk& talk, const char* workName, uint32_t newLevel)
{
    const uint32_t neighbour = FindComparedNeighbour();
    if (neighbour >= kNoComparedNeighbour) return;
    uint32_t ahead[kComparedFacilities];
    uint32_t n = 0;
    for (uint32_t j = 0; j < kComparedFacilities; ++j)
        if (ComparedFacilityLevel(neighbour, j) == ComparedFacilityLevel(kPlayerFarm, j) + 1) ahead[n++] = j;
    if (n == 0) return;
    const uint32_t j = ahead[RandomBelow(uint16_t(n))];
    const uint32_t manager = GetFarmManager(neighbour);
    const PersonId speaker = FarmManagerToPersonId(manager);
    EventTalk::Jingle();
    g_MessageEngine.SetNumber(newLevel, 0);
    SayFormatted(talk, speaker, msg::kNeighbourComments, workName);
    g_MessageEngine.SetNumber(ComparedFacilityLevel(neighbour, j), 0);
    g_MessageEngine.SetNumber(j, 1);
    SayFormatted(talk, speaker, msg::kNeighbourAhead, kFacilityNames[j]);
    EventTalk::ClosingJingle();
    g_MessageEngine.SetFarmSubject(neighbour, 0);
    g_MessageEngine.SetFarmManagerSubject(manager, 0);
    talk.Say(AdvisorSpeaker(), msg::kNeighbourAdvisor);
}

}  // namespace

uint32_t FacilityReportNameIndex(uint32_t kind)
{
    if (kind >= 1 && kind <= 3) return 0;
    if (kind >= 4 && kind <= 11) return kind - 3;
    return 9;
}

uint32_t ComparedFacilityLevel(uint32_t farm, uint32_t j)
{
    switch (j) {
        case 0: return GetFarmScale(farm);
        case 1: return GetFarmPastureLevel(farm);
        case 2: return GetFarmSlopeLevel(farm);
        case 3: return GetFarmTrackLevel(farm);
        case 4: return GetFarmNurseryLevel(farm);
        case 5: return GetFarmStallionBarnLevel(farm);
        case 6: return GetFarmRestBarnLevel(farm);
        case 7: return GetFarmTourismLevel(farm);
        case 8: return GetFarmVetLevel(farm);
        case 9: return GetFarmSpaLevel(farm);
        default: return 1;
    }
}

uint32_t FindComparedNeighbour()
{
    uint16_t farms[kNoComparedNeighbour + 1];
    const uint32_t n = QueryFarms(kNeighbourFarmsQuery, IsComparedNeighbour, farms);
    if (n == 0) return kNoComparedNeighbour;
    if (n > 1) {
        uint32_t totals[kNoComparedNeighbour];
        for (uint32_t i = 0; i < n; ++i) totals[i] = GetFarmFacilityTotal(farms[i]);
        MergeSorter<uint32_t, uint16_t, uint16_t>(totals, farms, nullptr, n, 0, CompareUnsigned).Sort(0, n - 1, 1);
    }
    // Largest first: the last is the one just ahead of the player.
    return farms[n - 1];
}

// Slot 87: a finished order, reported in the week it is done.
int32_t FacilityCompletionReportCondition() { return GetFacilityReport(kReportPending) != 0; }
int32_t FacilityCompletionReportBody()
{
    if (IsAutoAdvanceActive()) {
        SetFacilityReport(kReportPending, 0);
        return 0;
    }
    const uint32_t kind = GetFacilityReport(kReportType);
    const uint32_t oldLevel = GetFacilityReport(kReportLevelBefore), newLevel = GetFacilityReport(kReportLevelAfter);
    const uint32_t oldSecond = GetFacilityReport(kReportSecondLevelBefore);
    const uint32_t newSecond = GetFacilityReport(kReportSecondLevelAfter);
    const uint32_t k = FacilityReportNameIndex(kind);
    const char* name = kKindNames[k];
    const bool changed = newLevel != oldLevel || newSecond != oldSecond;
    EventTalk::Music(kTalkMusicBright);
    {
        EventTalk talk;
        const PersonId advisor = AdvisorSpeaker();
        if (kind == kPastureKind) {
            talk.Say(advisor, msg::kPastureFinished);
        } else if (!changed) {
            SayFormatted(talk, advisor, msg::kFacilityWorkDone, name);
        } else {
            SayFormatted(talk, advisor, msg::kFacilityFinished, name);
            if (newSecond == 0) {
                g_MessageEngine.SetNumber(newLevel, 0);
                g_MessageEngine.SetNumber(k, 1);
                SayFormatted(talk, advisor, msg::kFacilityNewLevel, name);
            } else {
                SayFormatted(talk, advisor, msg::kFacilityExtended, name);
            }
        }
        if (newSecond == 0 && changed) CompareWithNeighbour(talk, name, newLevel);
    }
    SetFacilityReport(kReportPending, 0);
    ClearFacilityReport();
    return 0;
}
