// A strong branch founds a new sire line at the year change; otherwise a distinguished stallion
// or broodmare may enter the famous-horse register, whose career record outlives the horse.
#pragma once

#include <cstdint>

// Founds line d from stallion h's branch: its name, root, flags, type, nicks, a career record
// for h, the branch's entries moved into the line and the branch dissolved into h's sons.
void FoundSireLine(uint32_t h, uint32_t d);
// One candidate drawn, its career recorded; false when no record is free or none qualifies.
bool RecordFamousHorse();
// The head of the oldest strong branch that qualifies for a line of its own, 450 for none.
uint32_t FindSireLineCandidate();
