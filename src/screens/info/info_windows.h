// The information windows of horses and persons that other screens open: one horse or person
// after another over a list of ids. For now each is a plain window with the name and buttons to
// page and close (and to visit, for owners and farms), and on horses the talk, the dealings and
// the commands on the player's own; the windows of the horses and persons
// give the real pages. Jockeys and trainers have their own windows.
#pragma once

#include <cstdint>

// The kinds of entities the information windows and lists show.
enum EntityKind : int32_t {
    kEntityStallion,
    kEntityBroodmare,
    kEntityFoal,
    kEntityRaceHorse,
    kEntityJockey,
    kEntityOwner,
    kEntityFarm,
    kEntityKinds,
};
// The none id of the kind's id space.
uint32_t EntityNoneId(EntityKind kind);
const char* EntityName(EntityKind kind, uint32_t id);

// Results that end a browse: 5 closes (the command that opened it ends), 7 chooses the visit of
// the shown person.
inline constexpr int32_t kInfoBrowseClose = 5;
inline constexpr int32_t kInfoBrowseVisit = 7;

// Each shows the entity at the position of the first `count` ids, pages through them (both
// ways, wrapping) and returns the result that ended the browse with the position reached.
int32_t BrowseFoalCards(const uint16_t* ids, int32_t count, int32_t& position, int32_t pageSet);
// The same with the player's farm manager saying the remark (a message on foal subject 0) on
// each young horse shown; 0 none.
int32_t BrowseFoalCards(const uint16_t* ids, int32_t count, int32_t& position, int32_t pageSet, uint32_t remark);

// A command a caller adds to the window of one horse: its caption, and the window's result when
// it is chosen.
struct InfoWindowCommand {
    const char* caption;
    int32_t result;
};
inline constexpr int32_t kInfoWindowCommands = 2;

// The window of one young horse shown modally with the caller's commands
// (at most two): the result of the command chosen, kInfoBrowseClose when closed.
int32_t ShowFoalCard(uint32_t foal, int32_t mode, const InfoWindowCommand* commands = nullptr, int32_t count = 0);


// A farm's presentation drawn on a full-screen window: its scene, its name and its stallions.
class Window;
void ShowFarmPresentation(uint32_t farm, Window* window);

