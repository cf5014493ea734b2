// The breeding world's steps of the year that the weekly turn runs at fixed weeks: the foals'
// birth and the yearly mating pass (the sales are sales.h's).
#pragma once

#include <cstdint>

// April, week 1: the foals of the mated mares are born.
void RunFoalBirth();
// May, week 1: every mare is given a stallion.
void AssignMatings();
