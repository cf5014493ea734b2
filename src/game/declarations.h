// Race declarations and invitations: horses to and from overseas races, the year's first
// races, and the fields of next week.
#pragma once

void RunInvitations();
// Acts only at WeekIndex 0.
void PrefillYearStartRaces();
void DeclareNextWeekFields();
