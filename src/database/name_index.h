// The duplicate-name index: every horse name the world holds, so that a new name is never one
// already in use. Built on demand in g_WorkPool by a naming step of the year change or a
// name-entry dialog, used to check and add names, and freed when that step ends.
//
// Names are kept in form 0, in the name code, at most 18 codes; a key is the 16-bit sum of the
// code's bytes times 65536 plus the entry's index, and the keys are sorted once a build so that
// only names of an equal sum are compared.
#pragma once

#include <cstdint>

// The world's names: 10,000 race horses, 5,500 dams of short-table horses, 20,000 pedigree
// entries, 100 sire lines, 450 x 4 notable offspring, 11,520 sire-line tree entries, 275 record
// holders, 30 hall-of-fame horses and the 6 names of the year change.
inline constexpr uint32_t kNameIndexWorldNames = 49231;
// The names that may be added while an index exists before it grows in ordinary memory.
inline constexpr uint32_t kNameIndexExtraNames = 5000;
inline constexpr uint32_t kNameIndexEntrySize = 19;

// A source of names hands each of its names (form 0, Shift-JIS) to the index through this.
using TakenNameSink = void (*)(const char* text);
using TakenNameSource = void (*)(TakenNameSink add);

// The sources, in the order BuildNameIndex reads them. Each lives in its table's module and adds
// nothing until that table holds names: then it adds the name of every used entry.
void AddRaceHorseNamesToIndex(TakenNameSink add);         // race_horses.cpp: race horses 0..9999
void AddShortHorseDamNamesToIndex(TakenNameSink add);     // race_horses_short.cpp: dams of 4500..9999
void AddPedigreeNamesToIndex(TakenNameSink add);          // pedigrees.cpp: used pedigree entries
void AddSireLineNamesToIndex(TakenNameSink add);          // sire_lines.cpp: used sire lines
void AddNotableOffspringNamesToIndex(TakenNameSink add);  // stallions.cpp: 4 of each used stallion
void AddSireLineTreeNamesToIndex(TakenNameSink add);      // sire_line_tree.cpp: used tree entries
void AddRecordHolderNamesToIndex(TakenNameSink add);      // japan_records.cpp: the 275 holders
void AddHallOfFameNamesToIndex(TakenNameSink add);        // hall_of_fame.cpp: the 30 horses
void AddYearChangeNamesToIndex(TakenNameSink add);        // name_index.cpp: the year change's 6

inline constexpr uint32_t kNameIndexSourceCount = 9;
// For tests and tools: sources read in place of the nine, until called again with none.
void UseNameIndexSources(const TakenNameSource* sources, uint32_t count);

// Takes the index's areas from g_WorkPool (the program ends through FatalOutOfMemory when the
// pool cannot hold them), adds every source's names and sorts the keys, pumping. A build while
// an index exists frees that one first.
void BuildNameIndex();
void FreeNameIndex();
bool IsNameIndexBuilt();
// The names the index holds, those of the sources and those added.
uint32_t GetNameIndexCount();

// Whether the name (Shift-JIS, or its form-0 code) is one the index holds; false for the empty
// name and while no index is built.
bool IsDuplicateName(const char* text);
bool IsDuplicateNameCode(const uint8_t* code);
// Adds the name. Past the extra area's 5,000 names the index grows in ordinary memory: a name
// left out would let its duplicate through.
void AddNameToIndex(const char* text);
void AddNameCodeToIndex(const uint8_t* code);
