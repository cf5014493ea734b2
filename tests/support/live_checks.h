// The checks of the world's tables as the game holds them: those that hold in any week of a
// running game (live), run by the headless years on the live tables, and those that hold only
// for a new game's world as the start-up and LoadInitialWorld leave it (initial), run by the
// world checker with the live ones. A fault names the check, the record and what is wrong;
// nothing here changes the world or draws a random number.
#pragma once

#include <span>
#include <string>
#include <vector>

struct LiveFault {
    std::string check;
    std::string who;  // "horse 5", "owner 12", "farms"; empty for a rule of the whole world
    std::string detail;

    std::string Text() const;
};

// Initial: a new game's world (the live checks too); Live: any week; YearEnd: right after a year
// change (the live checks too).
enum class CheckScope { Initial, Live, YearEnd };

struct LiveCheck {
    const char* name;
    CheckScope scope;
    void (*run)(std::vector<LiveFault>& out);
    // The title of the work a check waits for: it is listed and skipped until then.
    const char* waitingFor = nullptr;
};

// Every check, in the order they run.
std::span<const LiveCheck> LiveChecks();
// The checks of the scope that do not wait (the initial and year-end scopes run the live checks
// too: what holds in any week holds at the start and after a year change).
std::vector<LiveFault> RunWorldChecks(CheckScope scope);
// A new world: the checks that compare with their previous checkpoint start afresh (the initial
// scope does so itself; the headless years at their start).
void ForgetCheckpoints();
// One check by name, whether it waits or not; nothing for an unknown name.
std::vector<LiveFault> RunWorldCheck(const std::string& name);

// The pieces the world checker also runs among its own checks of the horse file: every ability
// record held by one horse and each held one used and with its distance codes as computed, the
// free ones reset; every id of a horse, young horse, stallion, broodmare, pedigree entry, line
// and ability record in range or none and at a used record of its kind.
void CheckAbilityHolders(std::vector<LiveFault>& out);
void CheckReferences(std::vector<LiveFault>& out);
// A check's faults as another checker's own (a record of check, who and detail).
template <typename Fault>
void AppendFaultsOf(void (*check)(std::vector<LiveFault>&), std::vector<Fault>& out)
{
    std::vector<LiveFault> found;
    check(found);
    for (LiveFault& f : found) out.push_back({std::move(f.check), std::move(f.who), std::move(f.detail)});
}

// What the creation-failure counters hold, as "births dropped 3, ..." (empty when all are 0).
std::string DescribeCreationFailures();
