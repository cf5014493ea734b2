// The player's mating screen (the home screen's command 161): the player picks an open mare of
// the farm, picks a stallion for her, hears the farm manager's opinion of the pairing and books
// it, paying the stud fee. The stallion-and-mare window's opinion and booking commands lead here
// too.
#pragma once

#include <cstdint>

#include "breeding/foal_forecast.h"

// May change the money: the caller redraws the date and money panel when it comes back.
void RunPlayerMatingScreen();
// Check the mare, let the player choose a stallion and book it (the mare window's breeding
// command).
void MateChosenMare(uint32_t mare);
// 1 when the stallion can be booked for the mare, else 0 after the farm manager said why.
int CanBookStallion(uint32_t stallion, uint32_t mare);
// The check for the mare being mated, then the booking question: 1 on yes.
int ConfirmStallionForMare(uint32_t stallion);
// The farm manager's opinion of the pairing, with the booking question when asked (its answer
// is returned; 0 otherwise).
int ShowManagerMatingOpinion(uint32_t mare, uint32_t stallion, int ask);
void BookPlayerMating(uint32_t mare, uint32_t stallion);

// ---- The rules, for the screen and its tests ------------------------------------------------------

// A mare at the player's farm, 16 or younger, empty or not in foal.
bool IsMateableMare(uint32_t mare);
// A stallion at stud on a domestic farm, or abroad on a farm rated 50 or more.
bool IsCandidateStallion(uint32_t stallion);
// Why the screen does not open (1000..1003), 0 when it opens.
uint32_t MatingScreenRefusal();
// The mare being mated (2310 none).
uint32_t GetMatingScreenMare();
void SetMatingScreenMare(uint32_t mare);
// The farm manager's recommendation, 1004 with the stallion, 1005 with the stallion, or 1006.
uint32_t ChooseRecommendedStallion(uint32_t& stallion);
// The message CanBookStallion says (1008..1010), 0 when the booking may go on.
uint32_t StallionBookingRefusal(uint32_t stallion, uint32_t mare);
// The remark of the opinion (1041..1055) and the ancestor it names (20000 none).
struct MatingRemark {
    uint32_t message = 0;
    uint32_t ancestor = 20000;
};
MatingRemark ChooseMatingRemark(const MatingForecast& forecast, uint32_t closeCross, uint32_t wideCross);
// The forecast of the pairing as the opinion reads it.
MatingForecast ForecastPairing(uint32_t stallion, uint32_t mare);
// The survey's remark (36001..36004) for a value, 0 when the mare is not surveyed.
bool NeedsPedigreeSurvey(uint32_t mare);
uint32_t PedigreeSurveyValue(uint32_t mare);
uint32_t PedigreeSurveyRemark(uint32_t value);
// The survey of a mare shown: said and learned when she needs it.
void RunPedigreeSurvey(uint32_t mare);
// The introduction the first time the screen opens (group-10 flag 3).
void RunMatingIntroduction();
