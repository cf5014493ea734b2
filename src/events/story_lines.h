// What the story lines of the events ask of the rest of the game.
#pragma once

#include <cstdint>

// The race horse leaves the world (the year change frees its id): a story line that follows it
// lets it go, so that no story slot names the next horse given that id.
void ReleaseStoryHorse(uint32_t horse);
// The jockey retires at the year change: a story line that follows him lets him go.
void ReleaseStoryJockey(uint32_t jockey);
