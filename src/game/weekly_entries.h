// The week's race entries: the fields and jockeys of every race of this week.
#pragma once

void EnterWeekRaces();
