/*
 * Gives server tests a ScoreService and the means to drive it without a socket. SetUp goes through
 * Restart, which opens the store the first time and builds a service over it; Post and World build
 * forms and send them through Call. Rows turns the text of a list reply back into fields for the
 * checks.
 */
#pragma once
// A score service on a fresh database in a temporary folder, with a hand-driven clock and no rate
// limits unless a test sets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/core/clock.h"
#include "server/core/daily_rotation.h"
#include "server/core/score_service.h"
#include "server/core/score_store.h"
#include "server/core/week_clock.h"

namespace mz::server::testing {

/// A folder removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mz-server-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
    // buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The error_code overload reports a failed removal instead of throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Unix time of a UTC date and time.
inline int64_t At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  // For 2025-02-12 at the default noon: 20131 days * 86400 + 43200 = 1739361600.
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

/// Splits a list reply into rows and each row into fields, as the game reads it.
inline std::vector<std::vector<std::string>> Rows(const std::string& body) {
  std::vector<std::vector<std::string>> rows;
  if (body == "null" || body.empty()) return rows;
  size_t start = 0;
  // The pass at start == size is harmless: "a;b\n" gives one row, then an empty line that is
  // skipped.
  while (start <= body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    const std::string line = body.substr(start, end - start);
    if (!line.empty()) {
      std::vector<std::string> fields;
      size_t from = 0;
      for (;;) {
        const size_t semi = line.find(';', from);
        // Empty fields are kept, so "a;;b" gives three fields and column numbers stay put.
        fields.push_back(line.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
        if (semi == std::string::npos) break;
        from = semi + 1;
      }
      rows.push_back(fields);
    }
    start = end + 1;
  }
  return rows;
}

class ServiceFixture : public ::testing::Test {
 protected:
  // A Wednesday in ISO week 2025-W07.
  inline static const int64_t kStart = At(2025, 2, 12);

  void SetUp() override { Restart(ServiceOptions{200, {}, RateLimit{0, 0}, RateLimit{0, 0}}); }

  // The store outlives a restart, so a test can change the options and still find the scores
  // posted before. The old service goes first, while the store it was built on is still open.
  void Restart(ServiceOptions options) {
    service_.reset();
    if (!store_) {
      std::string error;
      StoreOptions storeOptions;
      storeOptions.fullSync = false;
      storeOptions.readers = 2;
      store_ = ScoreStore::Open(folder_.File("scores.db"), storeOptions, error);
      ASSERT_TRUE(store_) << error;
    }
    service_ = std::make_unique<ScoreService>(*store_, clock_, DailyRotation::BuiltIn(), std::move(options));
  }

  Reply Call(Endpoint endpoint, const Form& form, const std::string& address = "10.0.0.1") {
    return service_->Handle(endpoint, form, address);
  }

  static Form ScoreForm(const std::string& id, const std::string& name, int64_t score, int64_t week,
                        const std::string& country = "VN") {
    return Form{{"table", "useKorvala"}, {"idUser", id},  {"name", name},  {"avatar", "Null"},
                {"score", std::to_string(score)}, {"scoreWeek", std::to_string(week)}, {"country", country},
                {"win", "0"},          {"lose", "0"},    {"fail", "0"}};
  }

  Reply Post(const std::string& id, const std::string& name, int64_t score, int64_t week,
             const std::string& country = "VN") {
    return Call(Endpoint::kPostScore, ScoreForm(id, name, score, week, country));
  }

  std::string World(int limit = 15) {
    return Call(Endpoint::kGetScore, {{"table", "useKorvala"}, {"limit", std::to_string(limit)}, {"order", "ScoreWeek"}})
        .body;
  }

  // Members are destroyed in reverse order: the service, then the store, and the folder under the
  // database last.
  TempFolder folder_;
  ManualClock clock_{kStart};
  std::unique_ptr<ScoreStore> store_;
  std::unique_ptr<ScoreService> service_;
};

}  // namespace mz::server::testing
