// The month end: the monthly balance, development and the month's events.
#pragma once

void RunMonthlyTurn();
