// The information windows of horses and persons that other screens open: one horse or person
// after another over a list of ids. For now each is a plain window with the name and buttons to
// page and close (and to visit, for owners and farms), and on horses the talk, the dealings and
// the commands on the player's own; the windows of the horses and persons
// give the real pages. Trainers are browsed by TrainerBrowseLoop.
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
int32_t BrowseJockeyWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t pageSet);
int32_t BrowseOwnerWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t pageSet);
int32_t BrowseFarmWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t pageSet);

// A command a caller adds to the window of one horse: its caption, and the window's result when
// it is chosen.
struct InfoWindowCommand {
    const char* caption;
    int32_t result;
};
inline constexpr int32_t kInfoWindowCommands = 2;


