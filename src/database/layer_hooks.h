// What the database asks of the layers above it. The database reaches up through these
// declarations only, never through those layers' own headers; each is defined where its layer
// lives, and that file includes this header so that the two cannot drift apart.
#pragma once

#include <cstdint>

// The message engine (ui/message_engine.cpp): the text of a message, valid until the next.
// The chronology and the hall of fame take their formats and titles from it.
const char* GetMessageText(uint32_t id);

// The start-up's steps that belong to the layers above, in the order the start-up runs them:
// the message engine opened on FRLDATAA.FRL with its block buffer, answering from the world (a
// file that cannot be opened leaves every text empty; ui/world_script_data.cpp); the font table
// built (ui/font_table.cpp); the event manager set up (events/event_manager.cpp).
void OpenMessageEngine(uint32_t blockBufferSize);
void FontTable();
void SetUpEventManager();
// The title's plain backdrop cleared once the main window shows (game/title_flow.cpp).
void ClearBackdrop();

// The fatal ends call it first: the race display's loader thread, which may be decoding into the
// blocks about to be freed, is told to stop and is joined (no message is pumped meanwhile).
// Nothing happens when no loader runs or when called on the loader thread itself
// (race_view/loader_thread.cpp).
void StopLoaderBeforeFatalEnd();

// The auto-advance's progress panel closed when it is shown (game/auto_advance.cpp): cancelling
// the auto-advance takes it down.
void CloseAutoAdvancePanel();
// The location of the race abroad the weekly turn's overseas entry is entering, 0xFFFFFFFF for
// none (game/overseas_entry.cpp): the jockey choice of the player's horses abroad compares it.
uint32_t GetOverseasEntryLocation();

// The next-race choice by rule, stored as the horse's next race (race/next_race.cpp): a player's
// horse whose plan has run out gets its next race from it.
void ChooseNextRace(uint32_t horse, uint32_t soon);

// The name word chosen at the year change for the player's kept young horse k (0..5), 0xFFFF for
// none (year_end/young_horses.cpp): the duplicate-name index counts those names as taken.
uint16_t GetYearChangeNameWord(uint32_t k);
