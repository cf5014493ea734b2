// The breeding world's steps of the year that the weekly turn runs at fixed weeks: the foals'
// birth, the yearly mating pass and the five sales.
#pragma once

#include <cstdint>

// April, week 1: the foals of the mated mares are born.
void RunFoalBirth();
// May, week 1: every mare is given a stallion.
void AssignMatings();
// The sales of WeekIndex 30, 38, 39, 48 and 50.
void RunAugustSale();
void RunLateSeptemberSale();
void RunOctoberSale();
void RunDecemberSalePass();
void RunDecemberSale();
