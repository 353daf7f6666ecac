#include "game/state/run_lifecycle.h"

#include <cassert>
#include <string>

#include "game/state/debug_controller.h"
#include "game/state/modules.h"

namespace RunLifecycle {

bool Allowed(StatusGame from, StatusGame to) {
  for (const Move& m : kMoves)
    if (m.from == from && m.to == to) return true;
  return false;
}

bool ChangeStatus(StatusGame to, std::string_view why) {
  const StatusGame from = Modules::statusGame;
  if (!Allowed(from, to)) {
    DebugController::Log(std::string("statusGame: refused ") + Name(from) + " -> " + Name(to) + " (" +
                         std::string(why) + ")");
    assert(!"statusGame: a move the run lifecycle does not allow (refused)");
    return false;
  }
  Modules::statusGame = to;
  return true;
}

const char* Name(StatusGame status) {
  switch (status) {
    case StatusGame::menu: return "menu";
    case StatusGame::start: return "start";
    case StatusGame::play: return "play";
    case StatusGame::pause: return "pause";
    case StatusGame::flyScene: return "flyScene";
    case StatusGame::over: return "over";
    case StatusGame::bonusEffect: return "bonusEffect";
    case StatusGame::stop: return "stop";
  }
  return "?";
}

}  // namespace RunLifecycle
