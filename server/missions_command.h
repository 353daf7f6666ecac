#pragma once
// `mizzletrek-server missions ...`: the operator's view and control of the day's mission and
// challenge records.
#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace mz::server {

struct MissionsCommand {
  std::string action;     // "show", "set" or "clear"
  std::string date;       // YYYY-MM-DD; "" = today (UTC)
  int days = 7;           // show: how many days from `date`
  std::string mission;    // set: "ITEM;COUNT;KIND;AMOUNT" or "none"
  std::string challenge;  // set: "WORD;KIND;LOW,HIGH" or "none"
  bool clearMission = false;
  bool clearChallenge = false;
};

/// Adds the `missions` sub-command and its own sub-commands to `app`, filling `command`.
CLI::App* AddMissionsCommand(CLI::App& app, MissionsCommand& command);
/// Runs it against the database; returns the process exit code. Output goes to stdout, errors to stderr.
int RunMissionsCommand(const MissionsCommand& command, const std::string& dbPath, const std::string& contentDir,
                       int64_t nowSeconds);

}  // namespace mz::server
