#include "ui/world_script_data.h"

#include "framework/random.h"
#include "ui/message_engine.h"

WorldScriptData g_WorldScriptData;

uint32_t WorldScriptData::GetNumber(SubjectKind, uint16_t, uint8_t) { return 0; }

const char* WorldScriptData::GetText(SubjectKind, uint16_t, uint8_t) { return ""; }

uint32_t WorldScriptData::GetCalendarValue(uint8_t) { return 0; }

uint32_t WorldScriptData::DrawChance(uint32_t percent) { return uint32_t(RandomChance(percent)); }

uint32_t WorldScriptData::DrawBelow(uint32_t n)
{
    // The generator draws below a 16-bit bound.
    return RandomBelow(uint16_t(n > 0xFFFF ? 0xFFFF : n));
}

uint16_t WorldScriptData::GetSelectedSpecialPerson() { return 0; }

uint16_t WorldScriptData::GetPlayerFarmManager() { return 0; }
