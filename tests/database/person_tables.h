// The world's person tables for a test: owners, their preferences, the organisations and
// special persons, the farms, farm managers, trainers and jockeys, the rival horses, the
// chronology, the user-name pool, the custom faces, and the race horses, stallions, broodmares
// pedigree entries and sire lines with their ability records (which the persons' and farms' lists read; every race-horse id free), allocated (cleared, none records
// written) while the object lives.
#pragma once

class PersonTables {
public:
    PersonTables();
    ~PersonTables();
    PersonTables(const PersonTables&) = delete;
    PersonTables& operator=(const PersonTables&) = delete;

private:
    bool ownsHorseTables_ = false;
    bool ownsBreedingTables_ = false;
};
