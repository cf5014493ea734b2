// A player on the sale floor for the tests and benchmarks: in the catalogue it clicks the
// buttons given, in turn (the lot list, the three advisers, or leaving); in an auction it bids
// again whenever a rival leads and the money allows, or only watches. Its Pump runs at every
// pump of the scripted responder (its onPump); the boxes, lists and windows the buttons bring
// are answered by the responder.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "support/dialogue_recorder.h"

// Catalogue commands: 768 the lot list, 769..771 the advisers' picks, 172 leave.
inline constexpr uint32_t kCatalogueList = 768, kCatalogueSecretary = 769, kCatalogueManager = 770,
                          kCatalogueTrainer = 771, kCatalogueLeave = 172;

class SaleFloorPlayer {
public:
    std::deque<uint32_t> catalogue;  // clicked in turn; none left leaves the floor
    bool outbid = true;              // bid again whenever a rival leads
    // Told of each phase as it shows ("catalogue", "window", "opening", "rival", "bid", "sold"), to save a frame.
    std::function<void(const std::string& phase)> onPhase;

    int catalogues = 0, auctions = 0, bids = 0, rivalLeads = 0;

    // Lots to take from the lot list, in turn; with none left the first buyable lot.
    std::deque<uint32_t> lots;

    void Pump();
    // For the responder's onScreen at a list: when it is the lot list the catalogue opened, the
    // next list answer of the queue becomes the row of the lot wanted.
    void OnList(std::deque<ScriptedAnswer>& queue);

private:
    uint32_t lastAction_ = 0;
    bool inCatalogue_ = false;
    const void* auction_ = nullptr;
    uint32_t leader_ = 0xFFFFFFFF;
    bool sold_ = false;
    bool lotListPending_ = false;
    bool clicked_ = false;
    bool inWindow_ = false;

    static bool IsShown(uint16_t id);
    static bool ButtonsIn();

    void Phase(const std::string& phase);
};
