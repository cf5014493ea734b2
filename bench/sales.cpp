// The five sale steps on the player's behalf (automatic advance) on the generated world of a new
// game, each on a fresh world; the bidders of one lot of the young-horse sale; and ten lots of
// the young-horse sale's floor played headless, each with its lot talk and its auction on
// screen. The goals: under 50 ms a sale, and a lot that opens without a visible pause.
#include <benchmark/benchmark.h>

#include <vector>

#include "breeding/auction.h"
#include "breeding/lot_talks.h"
#include "breeding/sales.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "support/dialogue_recorder.h"
#include "support/sale_floor_player.h"
#include "support/simulate_years.h"

namespace {

// A new game in automatic advance, the player keen on every sale, and 250 of the domestic young
// horses (about what the distribution consigns) put up for the young-horse sale.
bool FreshWorld()
{
    static int ready = -1;
    if (ready < 0) ready = StartSimulationWorld(false) ? 1 : 0;
    if (ready != 1 || !StartNewGameWorld()) return false;
    SetAutoAdvanceWeeks(10);
    SetMoney(500000);
    for (uint32_t k = 0; k < 3; ++k) SetPlayerPreferenceScore(k, 95);
    uint32_t n = 0;
    for (uint32_t f = 0; f < kFoalCount && n < 250; ++f) {
        if (IsFoalIdFree(f) || IsFoalOwnedByPlayer(f) || !IsFoalOnDomesticFarm(f)) continue;
        SetFoalAgeField(f, 0);
        SetFoalOwner(f, kSaleConsignmentOwner);
        ++n;
    }
    return true;
}

// The generated world's foreign young horses have owners already; the year's crop abroad waits
// for the consignment without one.
void FreeForeignCrop()
{
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && IsFoalOnForeignFarm(f)) SetFoalOwner(f, kOwnerNone);
}
void ConsignForeignCrop()
{
    FreeForeignCrop();
    ConsignTrainingSaleYearlings();
}

void RunSale(benchmark::State& state, void (*before)(), void (*sale)())
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshWorld()) return state.SkipWithError("no game could be started: build the default target first");
        if (before) before();
        state.ResumeTiming();
        sale();
    }
}

void YoungHorseSale(benchmark::State& state) { RunSale(state, nullptr, RunYoungHorseSale); }
void OwnerConsignments(benchmark::State& state) { RunSale(state, nullptr, ConsignOwnerBroodmares); }
void BroodmareSale(benchmark::State& state) { RunSale(state, ConsignOwnerBroodmares, RunBroodmareSale); }
void TrainingConsignment(benchmark::State& state) { RunSale(state, FreeForeignCrop, ConsignTrainingSaleYearlings); }
void TrainingSale(benchmark::State& state) { RunSale(state, ConsignForeignCrop, RunTrainingSale); }
BENCHMARK(YoungHorseSale)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OwnerConsignments)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BroodmareSale)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TrainingConsignment)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TrainingSale)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bidders of one lot of the largest sale (the young-horse sale's lots all up).
void BiddersOfAYoungHorseLot(benchmark::State& state)
{
    if (!FreshWorld()) return state.SkipWithError("no game could be started");
    ScopedSale sale(kYoungHorseSale);
    std::vector<uint16_t> lots;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && GetFoalOwner(f) == kSaleConsignmentOwner) lots.push_back(uint16_t(f));
    for (uint16_t f : lots) SetFoalOwner(f, kOwnerNone);
    SetSaleLots(lots.data(), uint32_t(lots.size()));
    PrepareYoungHorseSaleOwners();
    if (lots.empty()) return state.SkipWithError("no lots");
    size_t k = 0;
    for (auto _ : state) ChooseYoungHorseBidders(lots[k++ % lots.size()]);
    state.counters["lots"] = double(lots.size());
}
BENCHMARK(BiddersOfAYoungHorseLot)->Unit(benchmark::kMillisecond);

// Ten lots of the largest sale on the floor, played as the player: the lot talk, then the auction
// on its screen, bidding again whenever a rival leads (the clock of the headless backend runs the
// countdown without waiting). Time per lot.
void SaleFloorLots(benchmark::State& state)
{
    if (!FreshWorld()) return state.SkipWithError("no game could be started");
    SetAutoAdvanceWeeks(0);
    SetMoney(900000);
    ScopedSale sale(kYoungHorseSale);
    std::vector<uint16_t> lots;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && GetFoalOwner(f) == kSaleConsignmentOwner) lots.push_back(uint16_t(f));
    for (uint16_t f : lots) SetFoalOwner(f, kOwnerNone);
    SetSaleLots(lots.data(), uint32_t(lots.size()));
    PrepareYoungHorseSaleOwners();
    SetSaleAdviser(0);
    SetSalePurchasesLeft(20);
    if (lots.size() < 10) return state.SkipWithError("no lots");
    DialogueRecorder responder;
    SaleFloorPlayer floor;
    responder.onPump = [&floor] { floor.Pump(); };
    size_t k = 0;
    for (auto _ : state) {
        const uint16_t lot = lots[k++ % lots.size()];
        AdviseOnSaleYoungHorse(lot);
        RunYoungHorseAuction(lot);
    }
    state.counters["lots"] = double(lots.size());
}
BENCHMARK(SaleFloorLots)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
