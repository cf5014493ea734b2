// Race declarations: the computer horses the calendar needs beyond those that choose their own
// next race, declared for next week's races so that fields are not empty: spare domestic
// horses for the domestic races, foreign horses for the overseas races, local-track horses for
// the regional race and a few for the central races open to them. A declaration only sets the
// horse's next race, which counts it in the race's declared count; the entries are made in the
// race's week.
#pragma once

#include <cstdint>

// At WeekIndex 0 only: this week's domestic and overseas races too.
void PrefillYearStartRaces();
// Next week's regional, overseas and domestic races.
void DeclareNextWeekFields();

// ---- The parts, for the tests ----------------------------------------------------------------------

// The context race (a valid code of the week) the scores and declarations below mean.
void SetDeclarationRace(uint16_t code);
// A candidate's score for the context race; 0 leaves it out.
using DeclarationScore = uint32_t (*)(uint32_t horse);
// The n best-scored candidates of the ids (count of them) declared for the context race.
void DeclareBestCandidates(uint32_t count, const uint16_t* ids, DeclarationScore score, uint32_t n);
// The same with a bound that no non-zero score of a horse exceeds: a horse whose bound is no
// more than the n-th score kept is passed over unscored.
void DeclareBestCandidatesWithin(uint32_t count, const uint16_t* ids, DeclarationScore score, DeclarationScore bound,
                                 uint32_t n);
// The first n eligible horses of a spare list declared for the context race, each marked used
// (10000) in the list.
void DeclareFromList(uint32_t count, uint16_t* list, uint32_t n);
// The short-table domestic horses of class 2 and above without a next race, shuffled, then by
// class (kinds 0 and 1: home region first); their count. The list needs room for 3,601 ids.
uint32_t ListSpareDomesticHorses(uint16_t* list, uint32_t kind);

void DeclareOverseasFields(uint32_t period, uint32_t week);
void DeclareRegionalFields(uint32_t period, uint32_t week);
void DeclareDomesticFields(uint32_t period, uint32_t week);

uint32_t ScoreRegionalG1Runner(uint32_t horse);
uint32_t ScoreRegionalRunner(uint32_t horse);
uint32_t ScoreExchangeRaceRunner(uint32_t horse);
uint32_t ScoreOverseasG1Runner(uint32_t horse);
uint32_t ScoreOverseasGradedRunner(uint32_t horse);
uint32_t ScoreOverseasRunner(uint32_t horse);
uint32_t ScoreMainRaceRunner(uint32_t horse);

// A local-track horse and a race: 0 at its home track (home region + 43), 1 in its track group,
// 2 elsewhere.
uint32_t GetTrackRelation(uint32_t horse, uint32_t race);
// The groups of the race tracks and of the home tracks.
uint32_t GetRaceTrackGroup(uint32_t track);
uint32_t GetHomeTrackGroup(uint32_t track);
// A foreign horse and the context race: 0 a horse of the race's country (double weight), 1 a
// horse of the right side, 2 no candidate.
uint32_t GetOverseasRelation(uint32_t horse, uint32_t race);
