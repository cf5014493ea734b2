/*
 * Keeps one shared location value, kOverseasEntryLocationNone until set, behind a plain getter and
 * setter.
 */
#include "game/overseas_entry.h"

#include "database/layer_hooks.h"

namespace {
uint32_t g_OverseasEntryLocation = kOverseasEntryLocationNone;
}

uint32_t GetOverseasEntryLocation() { return g_OverseasEntryLocation; }
void SetOverseasEntryLocation(uint32_t location) { g_OverseasEntryLocation = location; }
