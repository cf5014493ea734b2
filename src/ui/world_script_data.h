// What the game's message scripts learn of the world: every property of the script property
// table answered through the database getter it stands for, the calendar values of the game
// state, the draws of the game's random generator, and the two standard subjects (the selected
// special person and the manager of the player's farm). A subject of the kind's none id reads
// what the getters give for their none records; a code the kind lacks reads 0 and no text.
#pragma once

#include "ui/script_data_source.h"

class WorldScriptData : public ScriptDataSource {
public:
    uint32_t GetNumber(SubjectKind kind, uint16_t id, uint8_t code) override;
    const char* GetText(SubjectKind kind, uint16_t id, uint8_t code) override;
    uint32_t GetCalendarValue(uint8_t code) override;
    uint32_t DrawChance(uint32_t percent) override;
    uint32_t DrawBelow(uint32_t n) override;
    uint16_t GetSelectedSpecialPerson() override;
    uint16_t GetPlayerFarmManager() override;
};

extern WorldScriptData g_WorldScriptData;

// The start-up's opening of the message engine on FRLDATAA.FRL with its block buffer,
// answering from the world. A file that cannot be opened leaves every text empty.
void OpenMessageEngine(uint32_t blockBufferSize);

// Whether the world answers the code for the kind, and whether as a text: the script property
// table must name exactly these.
enum class WorldAnswer : uint8_t { None, Number, Text };
WorldAnswer GetWorldAnswer(SubjectKind kind, uint8_t code);
