// A new game: the initial world, then the player's registration, step by step in the message
// window, of everything that makes the player's owner (56) and farm (41): face, name and its
// reading, birthday, sex, home base and crown names, then the racing colours, the secretary,
// the form of address and the farm's location, layout, name, reading and suffix.
#pragma once

#include <cstdint>

// Loads the initial world and registers the player: 1 registered, 0 abandoned (back to the
// title).
int StartNewGame();
// Owners 56 and 57 and farm 41 reset, the race-right lists and the custom faces cleared, then
// the registration; its result.
int PrepareNewGameTables();
// The whole flow: 1 registered, 0 abandoned at the card.
int RunRegistration();

// The entry steps, also the actions of the registration card; each repeats until the player
// confirms and then switches its items on on the card.
void EnterFamilyName();
void EnterGivenName();
void EnterNameReading();
void EnterSex();
void EnterHomeBase();
void EnterCrownNames();
void EnterOneCrownName();
void EnterTwoCrownNames();
// The rule that picks one of two crown names: 0 at random, 1 by the horse's sex, 2 home-bred or
// not; stored for owner 56.
uint32_t ChooseCrownNameRule();

// Crown name k (0, 1) as the registration holds it until the player accepts.
const char* RegistrationCrownName(uint32_t k);

// After the card: the secretary, the form of address and the farm.
void ChooseSecretary();
void ChooseFormOfAddress();
void FoundPlayerFarm();

// The forms of address offered: items 0..5 a name and a word of the table of the player's sex
// (item 1 the given name, the others the family name), item 6 "その他".
inline constexpr int32_t kFormOfAddressItems = 7;
const char* FormOfAddressItemText(int32_t item);
// The price of the player's farm at location 0..6 of the location map, in units of 10,000 yen;
// 0 for other locations.
uint32_t GetPlayerFarmPrice(uint32_t location);
