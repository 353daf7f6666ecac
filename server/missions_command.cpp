/*
 * Lets an operator print, set and remove the stored mission and challenge records of single days.
 * CLI11 fills one shared MissionsCommand while parsing, and a callback notes which sub-command was
 * chosen; the run step then resolves the day, loads the rotation, opens the store and branches on
 * that choice. A stored operator record wins over the rotation, which answers for days that have
 * none. After a change, both records of the day are read back and printed, so the operator sees
 * what now applies. Exit code 2 stands for unusable arguments, 1 for a content or storage failure.
 */
#include "server/missions_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "server/core/daily_rotation.h"
#include "server/core/score_store.h"
#include "server/core/week_clock.h"

namespace mz::server {

// The options and callbacks keep references to `command`, so it must stay alive and in place until
// `app` has been parsed.
CLI::App* AddMissionsCommand(CLI::App& app, MissionsCommand& command) {
  CLI::App* missions = app.add_subcommand("missions", "Show or set the day's mission and challenge records");
  // Options that `missions` does not know are passed up to `app`, so the program's general options
  // may also follow the sub-command.
  missions->fallthrough();
  // Exactly one of the three must be given, so `action` is set by a single callback.
  missions->require_subcommand(1);

  CLI::App* show = missions->add_subcommand("show", "Print the records the game receives, day by day");
  show->fallthrough();
  show->add_option("--date", command.date, "First day, YYYY-MM-DD (UTC); default today");
  show->add_option("--days", command.days, "Number of days")->check(CLI::Range(1, 366));
  show->callback([&command] { command.action = "show"; });

  CLI::App* set = missions->add_subcommand("set", "Set the operator's record of a day");
  set->fallthrough();
  set->add_option("--date", command.date, "Day, YYYY-MM-DD (UTC); default today");
  set->add_option("--mission", command.mission, "\"ITEM;COUNT;KIND;AMOUNT\", or \"none\" for no mission that day");
  set->add_option("--challenge", command.challenge, "\"WORD;KIND;LOW,HIGH\", or \"none\" for no challenge that day");
  set->callback([&command] { command.action = "set"; });

  CLI::App* clear = missions->add_subcommand("clear", "Remove the operator's record of a day (the rotation applies)");
  clear->fallthrough();
  clear->add_option("--date", command.date, "Day, YYYY-MM-DD (UTC); default today");
  // Under `clear` this is a flag without a value, while `set` takes a text under the same name;
  // hence the separate fields.
  clear->add_flag("--mission", command.clearMission, "Only the mission");
  clear->add_flag("--challenge", command.clearChallenge, "Only the challenge");
  clear->callback([&command] { command.action = "clear"; });
  return missions;
}

namespace {

// Builds the text for one record: the operator's if the store has one, otherwise the rotation's.
// Nothing is cached, so a call after a change shows the change.
std::string Describe(ScoreStore& store, const DailyRotation& rotation, int64_t days, DailyKind kind) {
  const int dayKey = DayKeyOfDays(days);
  if (const auto record = store.Override(dayKey, kind)) {
    // An empty stored record is not the same as no record: it says that the day has none, and it
    // keeps the rotation from filling in.
    if (record->record.empty()) return "null  (operator, revision " + std::to_string(record->revision) + ": none)";
    return DailyRecordText(dayKey, record->revision, record->record) + "  (operator, revision " +
           std::to_string(record->revision) + ")";
  }
  const std::string fields = kind == DailyKind::kMission ? FormatMissionEntry(rotation.MissionOfDay(days))
                                                         : FormatChallengeEntry(rotation.ChallengeOfDay(days));
  // Revision 0 goes with a rotation record, which has no stored revision of its own.
  return DailyRecordText(dayKey, 0, fields) + "  (rotation)";
}

}  // namespace

int RunMissionsCommand(const MissionsCommand& command, const std::string& dbPath, const std::string& contentDir,
                       int64_t nowSeconds) {
  int64_t day = DayNumber(nowSeconds);
  // An empty date keeps the day of `nowSeconds`. A bad one ends the run before the content or the
  // database is touched.
  if (!command.date.empty()) {
    const auto parsed = ParseIsoDate(command.date);
    if (!parsed) {
      std::cerr << "missions: --date must be a real date as YYYY-MM-DD, not \"" << command.date << "\"\n";
      return 2;
    }
    day = *parsed;
  }
  std::string error;
  auto rotation = contentDir.empty() ? std::optional(DailyRotation::BuiltIn())
                                     : DailyRotation::FromContent(contentDir, error);
  if (!rotation) {
    std::cerr << "missions: " << error << "\n";
    return 1;
  }
  StoreOptions options;
  options.readers = 1;
  auto store = ScoreStore::Open(dbPath, options, error);
  if (!store) {
    std::cerr << "missions: cannot open " << dbPath << ": " << error << "\n";
    return 1;
  }
  const int dayKey = DayKeyOfDays(day);

  if (command.action == "show") {
    // `day` is a running count of days, so adding `i` crosses month and year ends without special
    // care; Describe derives the key for each day.
    for (int i = 0; i < command.days; ++i) {
      std::cout << FormatIsoDate(day + i) << "  mission    " << Describe(*store, *rotation, day + i, DailyKind::kMission)
                << "\n";
      std::cout << FormatIsoDate(day + i) << "  challenge  "
                << Describe(*store, *rotation, day + i, DailyKind::kChallenge) << "\n";
    }
    return 0;
  }

  if (command.action == "set") {
    if (command.mission.empty() && command.challenge.empty()) {
      std::cerr << "missions set: give --mission, --challenge or both\n";
      return 2;
    }
    // Check both before storing either, so a typo never leaves half a change behind.
    std::string missionFields, challengeFields;
    // "none" skips the parsing and leaves the fields empty, which is the stored form of "no
    // mission that day". An option that was not given is empty itself, and its record is left
    // alone further down.
    if (!command.mission.empty() && command.mission != "none") {
      const auto entry = ParseMissionEntry(command.mission);
      if (!entry) {
        std::cerr << "missions set: --mission must be ITEM;COUNT;KIND;AMOUNT (item 0-99, count 1-100000, kind 0-"
                  << kRewardKinds - 1 << ", amount 1-1000000), not \"" << command.mission << "\"\n";
        return 2;
      }
      // The stored text is written anew from the parsed entry, so it has the same form as the
      // rotation's entries.
      missionFields = FormatMissionEntry(*entry);
    }
    if (!command.challenge.empty() && command.challenge != "none") {
      const auto entry = ParseChallengeEntry(command.challenge);
      if (!entry) {
        std::cerr << "missions set: --challenge must be WORD;KIND;LOW,HIGH (1-16 letters or digits, kind 0-"
                  << kRewardKinds - 1 << ", LOW < HIGH), not \"" << command.challenge << "\"\n";
        return 2;
      }
      challengeFields = FormatChallengeEntry(*entry);
    }
    // A result of 0 means that nothing was stored.
    if (!command.mission.empty() && store->SetOverride(dayKey, DailyKind::kMission, missionFields, nowSeconds) == 0) {
      std::cerr << "missions set: storage error\n";
      return 1;
    }
    if (!command.challenge.empty() &&
        store->SetOverride(dayKey, DailyKind::kChallenge, challengeFields, nowSeconds) == 0) {
      std::cerr << "missions set: storage error\n";
      return 1;
    }
  } else if (command.action == "clear") {
    // With neither flag given, both records are cleared. With just `--mission`, `both` is false
    // and the challenge stays.
    const bool both = !command.clearMission && !command.clearChallenge;
    if ((both || command.clearMission) && !store->ClearOverride(dayKey, DailyKind::kMission)) return 1;
    if ((both || command.clearChallenge) && !store->ClearOverride(dayKey, DailyKind::kChallenge)) return 1;
  } else {
    std::cerr << "missions: give show, set or clear\n";
    return 2;
  }
  std::cout << FormatIsoDate(day) << "  mission    " << Describe(*store, *rotation, day, DailyKind::kMission) << "\n";
  std::cout << FormatIsoDate(day) << "  challenge  " << Describe(*store, *rotation, day, DailyKind::kChallenge)
            << "\n";
  return 0;
}

}  // namespace mz::server
