#pragma once
// The run lifecycle: the one place that changes Modules::statusGame. Every module asks for a change
// with the state it wants and why; the change happens only when the table below allows the move
// from the current state.
//
//   RunLifecycle::ChangeStatus(StatusGame::over, "crash");
//
// A move the table does not list is a fault in the caller: it fails a debug build's assertion, and
// otherwise leaves the state as it was and writes a line to the debug overlay. A module that brings
// a new move (the bonus road's bonusEffect, say) adds its row here.
#include <string_view>

#include "game/state/status_game.h"

namespace RunLifecycle {

struct Move {
  StatusGame from;
  StatusGame to;
  const char* when;  // what makes this move
};

// clang-format off
inline constexpr Move kMoves[] = {
    {StatusGame::menu,     StatusGame::start,    "the menu's play transition has ended"},
    {StatusGame::start,    StatusGame::play,     "the intro has ended"},
    {StatusGame::play,     StatusGame::flyScene, "the flying camera picks the runner up"},
    {StatusGame::flyScene, StatusGame::play,     "the flight puts the runner down"},
    {StatusGame::play,     StatusGame::over,     "a crash, or a fall below the track"},
    {StatusGame::over,     StatusGame::over,     "a second crash before the first has ended (bounced into an obstacle)"},
    {StatusGame::menu,     StatusGame::over,     "a hero-page or scratch-card action that needs the page reset"},
    {StatusGame::over,     StatusGame::play,     "a rebirth"},
    {StatusGame::play,     StatusGame::stop,     "the runner freezes the run"},
    {StatusGame::flyScene, StatusGame::stop,     "the runner freezes the run"},
    {StatusGame::over,     StatusGame::stop,     "the runner freezes the run; the save-me offer is dropped"},
    // The page reset ends whatever was going on.
    {StatusGame::menu,        StatusGame::menu, "the page reset"},
    {StatusGame::start,       StatusGame::menu, "the page reset"},
    {StatusGame::play,        StatusGame::menu, "the page reset"},
    {StatusGame::pause,       StatusGame::menu, "the page reset"},
    {StatusGame::flyScene,    StatusGame::menu, "the page reset"},
    {StatusGame::over,        StatusGame::menu, "the page reset"},
    {StatusGame::bonusEffect, StatusGame::menu, "the page reset"},
    {StatusGame::stop,        StatusGame::menu, "the page reset"},
};
// clang-format on

/// Whether the table lets the game go from `from` to `to`.
bool Allowed(StatusGame from, StatusGame to);

/// Moves Modules::statusGame to `to` when the table allows it from the current state, and says
/// whether it did. A refused move asserts in a debug build and is written to the debug overlay.
bool ChangeStatus(StatusGame to, std::string_view why);

/// The member's name ("menu", "play" ...), for logs and dumps.
const char* Name(StatusGame status);

}  // namespace RunLifecycle
