// The checks of a headless season: what must hold of the world after the weekly hooks and after
// each race day. Each failure is one line naming the check and the ids it found; the run puts
// the date before it. Nothing here changes the world or draws a random number.
#pragma once

#include <string>
#include <vector>

// Every held race of the year, its week passed or not: its declared count as kept equals a recount's.
std::vector<std::string> CheckDeclaredCounts();
// No slot above its capacity, no horse in two slots, every entered horse's next race its slot's
// race; after the hooks also every held race with 0 or at least 5 runners.
std::vector<std::string> CheckRaceEntries(bool afterHooks);
// Every result of this year: no runners, or 5 up to its race's field size.
std::vector<std::string> CheckYearResults();
// The player's money within 0..9,999,999; the race-right lists without a duplicate and with no
// id but 0..9999 and the empty mark; every horse's next race none, a rest or a valid race.
std::vector<std::string> CheckWorldValues();

// Every active detailed horse: condition 55..105, fatigue 0..100, weight within 40 kg of its
// base, experience level at most its experience; none that has been in its stable at pasture
// with 0 rest weeks.
std::vector<std::string> CheckHorseCare();
// No unowned yearling at a domestic farm unless no owner could take it (after week 35's
// distribution).
std::vector<std::string> CheckYearlingsShared();
// What the sales leave (weeks 31, 40 and 51): young horses of the sale's owner 58 only at home
// in weeks 17..30 and abroad in weeks 48..50; consigned broodmares only in weeks 38..39; the ten
// featured sale entries each a broodmare or empty; the player at most 20 young horses of an age;
// every purchase made on the player's behalf since the last call left the money at or above the
// reserve (RecordAutoPurchase, installed as the sales' observer, keeps the ones that did not).
std::vector<std::string> CheckSales();
void RecordAutoPurchase(uint32_t moneyLeft, uint32_t reserve);
// Every domestic three-year-old still before its stable is one that no newcomer race of
// November's row admits (after November's month end).
std::vector<std::string> CheckDebutsAfterNovember();

// After the spring's births (week 14 of the first year): no mare still in foal; every young
// horse of age 1 born of a used sire and dam, with an ability record of its own, at its dam's
// farm and bred there, unowned or the player's (then in a foal slot), each field in range; other
// owners' speeds capped with the stars guaranteed (six of 69 or more at home, eight of 74 or
// more in each foreign region); no matings of the season left counted; 1,000..1,300 births and
// none dropped.
std::vector<std::string> CheckNewCrop();

// Every active domestic mare aged 16 or less but the player's is booked (state 3), after week
// 17's mating pass.
std::vector<std::string> CheckMaresBooked();
// After June's conception checks (week 26): no mare unconfirmed but at the farms of 香港 and
// 豪州; every open mare without a mate; at most 700 in foal at home (all 700 unless no mare that
// could conceive was left open) and 250 in each foreign region; no book full.
std::vector<std::string> CheckMatingSeasonClosed();
// The births of a later spring (week 14): 1,000..1,300 young horses of age 1.
std::vector<std::string> CheckLaterBirths();
// Every runner entered for a fan-vote race is in race-right list 3 (after the race week's
// entries).
std::vector<std::string> CheckVotedRunners();

// After week 8's invitation: at most one domestic horse, 6..8 of the second foreign group and
// 5..7 of the first plan the invitation race.
std::vector<std::string> CheckPointsInvitation();
// A foreign group's 20 places of that invitation, as the week's selection makes them: its horses
// of 5 and older in their stables that can go 1800 m or more, those for dirt (or both) by
// earnings, topped up with the turf ones.
std::vector<uint16_t> InvitationPlaces(uint32_t first, uint32_t last);
// After the special races' selection (the votes, the international invitees): someone is listed
// for the race; every invitee plans its race (but at pasture, where none can be planned); no
// domestic horse without a vote plans a vote race.
std::vector<std::string> CheckSpecialEntrants(uint16_t race);

std::vector<std::string> RunSeasonChecks(bool afterHooks);
// The checks of a weekly turn: the invitations and votes in their weeks, in the fan votes' race
// weeks their runners, and in weeks 14, 18, 26, 31, 40 and 51 the live checks of the tables; the
// births of each spring in week 14 and the mating season's close in week 26.
std::vector<std::string> RunWeeklyTurnChecks();
// After the year-end phase: the live checks of the tables and what a year change leaves.
std::vector<std::string> RunYearEndChecks();
// The checks of a month end: after November's, the debuts.
std::vector<std::string> RunMonthEndChecks();
