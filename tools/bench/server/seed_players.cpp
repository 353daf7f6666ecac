// mz_server_seed: fills a score database with many players for load and list benchmarks.
//
//   mz_server_seed --db FILE [--players N] [--seed S]
//
// All-time scores are spread log-uniformly from 100 to 50,000,000, so every league band holds
// players; four in five players scored this week; countries follow a steep popularity curve, as
// real players do; one in ten played the special mode.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <iostream>
#include <random>

#include "server/core/clock.h"
#include "server/core/score_store.h"
#include "server/core/week_clock.h"

// Generates players one by one, collects their posts in two lists, one for this week and one for
// the week before, and hands both to the store in batches. Keys continue from the number of
// players already stored, so a second call adds players instead of repeating the first ones. All
// random draws come from one generator, so adding, removing or reordering a draw changes every
// value after it for the same seed.
int main(int argc, char** argv) {
  using namespace mz::server;
  CLI::App app{"Fill a score database with generated players"};
  std::string db;
  int64_t players = 1'000'000;
  unsigned seed = 7;
  app.add_option("--db", db, "Database file")->required();
  app.add_option("--players", players, "Number of players")->check(CLI::Range(int64_t{1}, int64_t{100'000'000}));
  app.add_option("--seed", seed, "Random seed");
  CLI11_PARSE(app, argc, argv);

  std::string error;
  StoreOptions options;
  options.fullSync = false;
  options.readers = 1;
  auto store = ScoreStore::Open(db, options, error);
  if (!store) {
    std::cerr << "mz_server_seed: " << error << "\n";
    return 1;
  }
  const int64_t now = SystemClock().NowSeconds();
  const int week = WeekOf(now).weekKey;
  // Found from the time a week ago, not by subtracting 1 from the key, so nothing depends on how
  // keys are numbered across a year's end.
  const int lastWeek = WeekOf(now - 7 * 86400).weekKey;

  // The order sets how common a country is, so moving an entry changes its share. The bench's
  // largest and small country lists rely on the places of VN and HR.
  static const char* kCountries[] = {"VN", "US", "BR", "IN", "ID", "RU", "DE", "FR", "GB", "MX", "JP", "KR",
                                     "TR", "TH", "PH", "IT", "ES", "PL", "CA", "AR", "EG", "SA", "NG", "PK",
                                     "UA", "NL", "MY", "CO", "PE", "CL", "SE", "BE", "CZ", "RO", "PT", "GR",
                                     "HU", "AT", "CH", "IL", "DK", "FI", "NO", "IE", "NZ", "SG", "HK", "TW",
                                     "ZA", "KE", "MA", "DZ", "BD", "LK", "VE", "EC", "BG", "RS", "HR", "Null"};
  constexpr int kCountryCount = static_cast<int>(std::size(kCountries));
  std::vector<double> weights;
  // Weights 1, 1/2, 1/3 and so on add up to about 4.68 over 60 entries: the first gets some 21 %,
  // the second 11 %, the last under 0.4 %.
  for (int i = 0; i < kCountryCount; ++i) weights.push_back(1.0 / (i + 1));
  std::mt19937_64 random(seed);
  std::discrete_distribution<int> country(weights.begin(), weights.end());
  std::uniform_real_distribution<double> unit(0.0, 1.0);

  const auto started = std::chrono::steady_clock::now();
  std::vector<ScorePost> thisWeek, earlier;
  const int64_t base = store->PlayerCount();
  for (int64_t i = 0; i < players; ++i) {
    ScorePost post;
    post.key = "seed-" + std::to_string(base + i);
    post.name = "Runner " + std::to_string(base + i);
    post.avatar = "http://127.0.0.1/Holtmire/Quendar/Avatars/00" + std::to_string(1 + i % 7) + ".jpg";
    post.country = kCountries[country(random)];
    // Uniform in the logarithm: a draw of 0 gives about 100, 0.5 about 70,710, and near 1 just
    // under 50,000,000.
    post.score = static_cast<int64_t>(std::exp(std::log(100.0) + unit(random) * std::log(500000.0)));
    // A fraction of the all-time score, so the week never exceeds it.
    post.scoreWeek = static_cast<int64_t>(static_cast<double>(post.score) * unit(random));
    (unit(random) < 0.8 ? thisWeek : earlier).push_back(post);
    // The special score is a second post under the same key, without a weekly score. It always
    // goes to this week's list, even when the player's first post is in the earlier one.
    if (unit(random) < 0.1) {
      ScorePost special = post;
      special.scoreWeek.reset();
      special.scoreDoge = static_cast<int64_t>(100 + unit(random) * 2'000'000);
      thisWeek.push_back(special);
    }
    // Counts posts, not players, and keeps memory bounded for large N. The last player flushes
    // whatever is left.
    if (thisWeek.size() + earlier.size() >= 20000 || i + 1 == players) {
      // The earlier list goes first, so a player's ordinary post is stored before a special one
      // from the other list. If it fails, this week's list isn't tried.
      if (!store->BulkInsertForTesting(earlier, lastWeek, now - 7 * 86400) ||
          !store->BulkInsertForTesting(thisWeek, week, now)) {
        std::cerr << "mz_server_seed: storage error\n";
        return 1;
      }
      thisWeek.clear();
      earlier.clear();
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "players: " << store->PlayerCount() << " (added " << players << " in " << seconds << " s)\n";
  return 0;
}
