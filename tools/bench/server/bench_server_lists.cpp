// Time of one list request through the request handler (query plus reply text) on a large database:
// the world list against the country and league lists, which must stay within twice its time.
//
//   MZ_BENCH_DB=FILE bench_server_lists      (a database filled by mz_server_seed)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "server/core/clock.h"
#include "server/core/score_service.h"
#include "server/core/score_store.h"

namespace {

using namespace mz::server;

// The service is built from the store and the clock, so it is declared after them and would be
// destroyed before them.
struct Bench {
  std::unique_ptr<ScoreStore> store;
  SystemClock clock;
  std::unique_ptr<ScoreService> service;
};

// The static initialiser runs on the first call only, so all benchmarks share one open database
// and one service, which live until the process ends. A missing variable exits with 2, a database
// that won't open with 1.
Bench* Shared() {
  static Bench* bench = [] {
    const char* path = std::getenv("MZ_BENCH_DB");
    if (path == nullptr) {
      std::cerr << "set MZ_BENCH_DB to a database filled by mz_server_seed\n";
      std::exit(2);
    }
    auto* b = new Bench();
    std::string error;
    StoreOptions options;
    options.readers = 2;
    b->store = ScoreStore::Open(path, options, error);
    if (!b->store) {
      std::cerr << error << "\n";
      std::exit(1);
    }
    b->service = std::make_unique<ScoreService>(*b->store, b->clock, DailyRotation::BuiltIn(), ServiceOptions{});
    return b;
  }();
  return bench;
}

// The database is opened before the loop and the form is built by the caller, so neither is timed.
// The row count sits inside the loop, so its scan of the reply is part of the time.
void RunList(benchmark::State& state, Endpoint endpoint, const Form& form) {
  Bench* bench = Shared();
  size_t rows = 0;
  for (auto _ : state) {
    const Reply reply = bench->service->Handle(endpoint, form, "127.0.0.1");
    // Marks the benchmark as failed with the reply's text, so that a quick error reply isn't
    // reported as a fast list.
    if (reply.status != 200) state.SkipWithError(reply.body.c_str());
    // Line breaks plus one: 14 breaks make 15 rows, and an empty body would count as 1.
    rows = static_cast<size_t>(std::count(reply.body.begin(), reply.body.end(), '\n') + 1);
    benchmark::DoNotOptimize(reply.body.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["players"] = static_cast<double>(bench->store->PlayerCount());
}

// The table and the limit of 15 are common to all lists, so the times differ by endpoint, order
// and filter, not by the number of rows asked for.
Form List(std::initializer_list<std::pair<std::string, std::string>> extra) {
  Form form{{"table", "useKorvala"}, {"limit", "15"}};
  for (const auto& [name, value] : extra) form.Set(name, value);
  return form;
}

void BM_WorldList(benchmark::State& state) { RunList(state, Endpoint::kGetScore, List({{"order", "ScoreWeek"}})); }
// VN heads the seeder's country list with weight 1, about 21 % of the players.
void BM_CountryList_Largest(benchmark::State& state) {
  RunList(state, Endpoint::kGetScoreCountry, List({{"order", "ScoreWeek"}, {"country", "VN"}}));
}
// HR is 59th in the seeder's list with weight 1/59, under 0.4 % of the players: the same query
// over few matches.
void BM_CountryList_Small(benchmark::State& state) {
  RunList(state, Endpoint::kGetScoreCountry, List({{"order", "ScoreWeek"}, {"country", "HR"}}));
}
// The top band has no upper bound, so no maxScore is sent.
void BM_LeagueList_Legendary(benchmark::State& state) {
  RunList(state, Endpoint::kGetScoreRank, List({{"order", "Score"}, {"minScore", "10000000"}}));
}
void BM_LeagueList_Diamond(benchmark::State& state) {
  RunList(state, Endpoint::kGetScoreRank, List({{"order", "Score"}, {"minScore", "1000000"}, {"maxScore", "10000000"}}));
}
// The narrowest band: with the seeder's log-uniform scores it holds about 5 % of the players,
// against some 12 % for 100000 to 500000.
void BM_LeagueList_Gold(benchmark::State& state) {
  RunList(state, Endpoint::kGetScoreRank, List({{"order", "Score"}, {"minScore", "500000"}, {"maxScore", "1000000"}}));
}
void BM_LeagueList_Silver(benchmark::State& state) {
  RunList(state, Endpoint::kGetScoreRank, List({{"order", "Score"}, {"minScore", "100000"}, {"maxScore", "500000"}}));
}
void BM_SpecialList(benchmark::State& state) { RunList(state, Endpoint::kGetDCScore, List({{"order", "ScoreDoge"}})); }

BENCHMARK(BM_WorldList);
BENCHMARK(BM_CountryList_Largest);
BENCHMARK(BM_CountryList_Small);
BENCHMARK(BM_LeagueList_Legendary);
BENCHMARK(BM_LeagueList_Diamond);
BENCHMARK(BM_LeagueList_Gold);
BENCHMARK(BM_LeagueList_Silver);
BENCHMARK(BM_SpecialList);

}  // namespace

BENCHMARK_MAIN();
