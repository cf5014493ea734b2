// What many screens share: the plain full-screen window they derive from, one text said
// through the dialogue window by the player's advisor (or another person) without disturbing a
// conversation that is open, and the placement screen's question whether the player's farm
// keeps broodmares. The bottom command bar's icons are those of the information windows
// (screens/info/command_icons.h).
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "ui/person_ids.h"

// A full-screen window whose children get the ticks; screens create and show themselves.
class Screen : public Window {
public:
    Screen() = default;
    void OnTick(Event& e) override;
};

// 2 idle; 1 the dialogue window was opened by OpenAdvisorMessage; 0 it was open already and
// only its speaker changed.
extern int32_t g_AdvisorMessageState;

// kAdvisorPerson stands for the selected special person.
void OpenAdvisorMessage(PersonId person);
// Closes what OpenAdvisorMessage opened (or, forced, whatever is open).
void CloseAdvisorMessage(int forced);
// Open, the text said with a click to end it, close.
void ShowAdvisorMessage(const char* text, PersonId person);

// 1 when a broodmare stands on the player's farm 41.
int PlayerFarmHasBroodmares();
