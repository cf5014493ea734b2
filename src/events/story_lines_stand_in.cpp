// Standing in, recording its call, until the story lines are built.
#include "events/story_lines.h"

#include "database/stand_ins.h"

void ReleaseStoryHorse(uint32_t horse) { RecordStandInCall("ReleaseStoryHorse", horse); }
void ReleaseStoryJockey(uint32_t jockey) { RecordStandInCall("ReleaseStoryJockey", jockey); }
