// What the game's message scripts learn of the world, and the opening of the game's message
// file. Until the database getters stand behind it, the world answers every number with 0
// and every text with "", and draws from the game's random generator.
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

