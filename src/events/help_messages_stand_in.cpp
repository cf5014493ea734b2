// Standing in, each recording its call and saying nothing, until the explanations exist.
#include "database/stand_ins.h"
#include "events/help_messages.h"

// Each body passes its function's own name as a literal, so a rename must change the string too.
// None goes through OfferFirstVisitHelp, so no question is asked; a real definition has to replace
// its line here, or the two clash at link time.
void ShowNewspaperHelp() { RecordStandInCall("ShowNewspaperHelp"); }
void ShowRaceProgrammeHelp() { RecordStandInCall("ShowRaceProgrammeHelp"); }
void ShowAutoAdvanceHelp() { RecordStandInCall("ShowAutoAdvanceHelp"); }
void ShowFacilitiesHelp() { RecordStandInCall("ShowFacilitiesHelp"); }
void ShowRecordsHelp() { RecordStandInCall("ShowRecordsHelp"); }
void ShowHallOfFameHelp() { RecordStandInCall("ShowHallOfFameHelp"); }
void ShowTrophyRoomHelp() { RecordStandInCall("ShowTrophyRoomHelp"); }
void ShowChronologyHelp() { RecordStandInCall("ShowChronologyHelp"); }
void ShowSireLineHelp() { RecordStandInCall("ShowSireLineHelp"); }
void ShowEndWeekHelp() { RecordStandInCall("ShowEndWeekHelp"); }
