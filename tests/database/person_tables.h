// The world's person tables for a test: owners, their preferences, the organisations and
// special persons, the farms, farm managers, trainers and jockeys, the rival horses, the
// chronology, the user-name pool and the custom faces, allocated (cleared, none records
// written) while the object lives.
#pragma once

class PersonTables {
public:
    PersonTables();
    ~PersonTables();
    PersonTables(const PersonTables&) = delete;
    PersonTables& operator=(const PersonTables&) = delete;
};
