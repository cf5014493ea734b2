// The events of each group in slot order: slot k of a group always names the same event, since
// its done flag is saved. Each event is a condition and a body named for it (NameCondition,
// NameBody), written by the module of its family.
#pragma once

#include <cstdint>

// Group 1: the weekly scripted events (goals, introductions, the opening weeks, milestones, story
// lines, rival players, organisations, farm life, the facility report).
#define FURLONGA_EVENT_GROUP_1(X) \
    X(DomesticGoalCeremony) X(OverseasGoalCeremony) X(FarmGoalCeremony) X(AdvisorReview) \
    X(ClubPartnerChange) X(FarmManagerChange) X(RivalPlayersIntroduction) X(NeighbouringFarm) \
    X(FarmManagerIntroduction) X(StartingHorses) X(FirstDeparture) X(NeighbourVisit) X(FirstBroodmare) \
    X(FacilitiesAdvice) X(FirstSummer) X(SiblingNick) X(FarmManagerFirstSpring) X(ClassicRacesTalk) \
    X(FirstWin) X(FirstG1Win) X(FirstGradedWin) X(FirstOverseasG1Win) X(SummerVisitorsNoTourism) \
    X(SummerVisitorsSmallTourism) X(SummerVisitorsLargeTourism) X(InjuredStarAtFarm) X(InjuredStarRearm) \
    X(Owner11HorseRunning) X(Owner11JuneTalk) X(Owner11StoryHorseWin) X(Owner11StoryHorseWinless) \
    X(Owner11StoryHorseGradedWin) X(Owner11StoryHorseYearEnd) X(Owner11SummerTalk) X(Owner11DecemberTalk) \
    X(Owner13FarmQuiz) X(Owner23Acquaintance) X(Owner23RivalryProposal) X(Owner23RivalryRace) \
    X(Owner23RivalryEnd) X(Owner7Visit) X(Owner35Quiz) X(PartnerJockeyProposal) X(PartnerJockeyG1Win) \
    X(PlaceholderSlot44) X(PartnerJockeyWinTogether) X(PartnerJockeyFirstWin) X(PartnerJockeyThirtyWins) \
    X(PartnerJockeyLaterWin) X(BestFarmAnnouncement) X(ClubFounding) X(ClubCrownNames) \
    X(RivalListsOfTheYear) X(RivalRunsOwner40) X(RivalRunsOwner41) X(RivalRunsOwner42) X(RivalRunsOwner43) \
    X(RivalRunsOwner44) X(RivalRunsOwner45) X(RivalRunsOwner46) X(RivalRunsOwner47) X(RivalFirstWin) \
    X(RivalGradedWinOwner40) X(RivalGradedWinOwner41) X(RivalGradedWinOwner42) X(RivalGradedWinOwner43) \
    X(RivalGradedWinOwner44) X(RivalGradedWinOwner45) X(RivalGradedWinOwner46) X(RivalGradedWinOwner47) \
    X(SaleYearlingRanking) X(ForeignTwoYearOldRanking) X(Organization2FirstTalk) \
    X(Organization2HomeBredYearling) X(Organization2FastestYearling) X(Organization2FarmFacilities) \
    X(Organization4Spa) X(Organization1FirstTalk) X(Organization1Markings) X(Organization1And0Talk) \
    X(Organization0RestingStar) X(Organization0Visit) X(Organization3Vet) X(Organization3VetExpanded) \
    X(YoungHorseInterest) X(YoungHorseInterestRearm) X(SeriesPrize) X(FacilityCompletionReport) \
    X(UncleFirstFortune) X(UncleDebt) X(FarmIncidentYearlingCold) X(FarmIncidentYearlingSummer) \
    X(FarmIncidentCoatChange) X(FarmIncidentTwoYearOld) X(FarmIncidentGradedWinnerVisit) \
    X(FarmIncidentStallionVisitors) X(FarmIncidentTourists) X(FarmIncidentSlope) X(FarmIncidentTemper) \
    X(FarmIncidentVeteranTemper) X(FarmIncidentSpaRest) X(PlaceholderSlot101) X(PedigreeRemarkByDam) \
    X(PedigreeRemarkBySire) X(PlaceholderSlot104) X(PromisingTwoYearOld) X(FormTalkVeteran) \
    X(FormTalkHundredStarts) X(FormTalkTwoYearOld) X(FormTalkSpringDouble) X(FormTalkFilliesDouble) \
    X(BestOwnerAgain) X(BestBreederAgain) X(FarmGoalReached)

// Group 2: the character events offered on the home screen.
#define FURLONGA_EVENT_GROUP_2(X) \
    X(Owner11G1Winner) X(Owner11HundredWins) X(Owner13G1Winner) X(Owner13HundredWins) \
    X(Owner13PurchaseOffer) X(Owner13GreyGradedWinner) X(Owner13GreyWinners) X(Owner13GreyStallions) \
    X(Owner13SaleCandidate) X(RivalryHorse1G1Win) X(RivalryHorse2G1Win) X(RivalryHorse1GradedWin) \
    X(RivalryHorse2GradedWin) X(RivalryHorse1Win) X(RivalryHorse2Win) X(RivalryHorse2SpringTalk) \
    X(RivalryHorse2SummerTalk) X(Owner23G1Winner) X(Owner23HundredWins) X(Owner23PurchaseOffer) \
    X(Owner23DarkGradedWinner) X(Owner23JuneSaleCandidate) X(Owner23NovemberSaleCandidate) X(Owner7G1Winner) \
    X(Owner7HundredWins) X(Owner7PurchaseOffer) X(Owner7ChestnutGradedWinner) X(Owner7JuneSaleCandidate) \
    X(Owner7NovemberSaleCandidate) X(Owner35G1Winner) X(Owner35HundredWins) X(Owner35PlayerG1Winner) \
    X(Owner35OverseasProspect) X(Owner35PlayerOverseasWinner) X(Owner35OverseasRunner) \
    X(Owner35OverseasWinner) X(BestFarmNotice) X(NewRivalByScale) X(NewRivalByFarm) X(NewRivalMares) \
    X(NewRivalYearlings) X(NewRivalFoalSale) X(NewRivalBroodmareSale) X(NewRivalTrainingSale) \
    X(RivalG1Runner) X(RivalFirstG1Win) X(RivalG1Win) X(RivalFourYearOld) X(Acquaintance4ForeignYoungHorse) \
    X(Acquaintance15SaleMare) X(Acquaintance28SaleYearling) X(Acquaintance32GradedWinner) \
    X(Acquaintance25GradedWinners) X(Acquaintance30ForeignYoungHorses) X(Acquaintance22G1Winners) \
    X(Acquaintance18YoungHorses) X(Acquaintance14FeatureWinner) X(Acquaintance8ClassicWinners) \
    X(Acquaintance21FeatureDouble) X(TrainerG1Runner) X(TrainerG1Hope) X(TrainerG1Outsider) \
    X(FarmManagerPromisingTwoYearOlds) X(FarmManagerCalmYearlings) X(FarmManagerFieryYearlings) \
    X(FarmManagerTwoYearOldChoice)

// Group 3: the race-card talks before a race.
#define FURLONGA_EVENT_GROUP_3(X) \
    X(Organization5Favourite) X(Organization5And2Talk) X(Organization4Outsider) X(Organization4Talk) \
    X(RivalBeforeRaceA) X(Owner31HomeBred) X(RivalBeforeRaceB) X(Owner19FarmSired) X(RivalBeforeRaceC) \
    X(FriendlyOwnerChat)

// Group 4: the Saturday announcement.
#define FURLONGA_EVENT_GROUP_4(X) \
    X(SaturdayAnnouncement)

// Group 5: the after-race events.
#define FURLONGA_EVENT_GROUP_5(X) \
    X(AllGradedWonMilestone) X(SecondMilestone) X(ThirdMilestone) X(DomesticGradedSweep) X(FirstMilestone) \
    X(Organization5And2Win) X(Organization1MarkedWinner) X(Organization0KantoWin) \
    X(Organization4OutsiderWin) X(PartnershipProposal) X(RivalCongratulationA) X(RivalCongratulationB) \
    X(Owner24Congratulation) X(Owner2Congratulation) X(RivalCongratulationC) X(Owner0Congratulation) \
    X(FirstG1WinTalk) X(FirstGradedWinTalk) X(FirstOverseasG1WinTalk) X(SeventhMilestone) \
    X(FirstRegionalG1WinTalk) X(FirstRegionalGradedWinTalk) X(FirstWinTalk) X(FriendlyOwnerFollowUp)

// Group 7: the trainer-visit events.
#define FURLONGA_EVENT_GROUP_7(X) \
    X(TrainerFirstFriendship) X(TrainerLastWeekWin) X(TrainerDebutTalk) X(TrainerRaceThisWeek) \
    X(TrainerJockeyIntroduction) X(TrainerHorseTalk) X(TrainerStableStar) X(TrainerYearStanding) \
    X(TrainerSmallTalk)

// Group 8: the farm-visit events.
#define FURLONGA_EVENT_GROUP_8(X) \
    X(ForeignFarmIntroduction) X(Owner36FarmTalk) X(Owner37FarmTalk) X(Organization2Introduction) \
    X(Organization4Introduction) X(Organization3FirstTalk) X(Organization3SecondTalk) \
    X(FarmManagerSmallTalk)

// Group 9: the owner-visit events.
#define FURLONGA_EVENT_GROUP_9(X) \
    X(ClubProposal) X(OwnerTalk)

// Turns one list name into two declarations: ClubProposal gives ClubProposalCondition and
// ClubProposalBody. Both take no argument and return int32_t, the shape of EventFunction, so their
// addresses fit the group tables. Those tables are built from the same lists, which keeps a
// condition and its body at the same index. Every listed name therefore needs both functions
// defined somewhere, even a placeholder; a missing one shows up as a link error, not as a null
// entry.
#define FURLONGA_DECLARE_EVENT(name) \
    int32_t name##Condition();          \
    int32_t name##Body();
// A name's position is its slot: FriendlyOwnerChat, tenth in group 3, is slot 9 and has done flag
// 267 + 9 = 276. Add new events at the end of a list, since inserting or removing a name shifts
// the later ones onto each other's saved flags. PlaceholderSlot44 holds such a position in group
// 1. A list longer than its group's slot count fails to compile, and a shorter one leaves nulls
// behind it. A list for another group needs a line here as well as its tables and a case in
// EventModuleTables.
FURLONGA_EVENT_GROUP_1(FURLONGA_DECLARE_EVENT)
FURLONGA_EVENT_GROUP_2(FURLONGA_DECLARE_EVENT)
FURLONGA_EVENT_GROUP_3(FURLONGA_DECLARE_EVENT)
FURLONGA_EVENT_GROUP_4(FURLONGA_DECLARE_EVENT)
FURLONGA_EVENT_GROUP_5(FURLONGA_DECLARE_EVENT)
FURLONGA_EVENT_GROUP_7(FURLONGA_DECLARE_EVENT)
FURLONGA_EVENT_GROUP_8(FURLONGA_DECLARE_EVENT)
FURLONGA_EVENT_GROUP_9(FURLONGA_DECLARE_EVENT)
#undef FURLONGA_DECLARE_EVENT
