#pragma once
// Everything the game needs around the engine in one place, shared by the executable and the
// scenario tests: the modules of the frame in their order, every component type, every scene.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/run/run_ledger.h"

namespace mz {
class PhysicsWorld;
class RenderSystem;
class UiModule;
class WebModule;
}  // namespace mz
class SavedDataNotice;

/// Registers every component type of the engine and the game (once per process is enough; again is
/// harmless).
void RegisterGameComponents();
/// Registers the scenes: "Boot", "LoadData", "MainGame" (with the track) and "UiGallery".
void RegisterGameScenes();

class GameRuntime {
 public:
  struct Options {
    /// Draw with GL: the caller made a window whose context is current.
    bool drawing = false;
    /// Open the sound device (otherwise the silent output keeps the same source states). Either
    /// way every sound player of the game plays through it.
    bool sound = false;
  };

  /// Makes the engine with its modules: web, physics, sound, drawing (or the drawing-free stand-in),
  /// the interface on top, and the run ledger's sampling.
  explicit GameRuntime(const Options& options);
  ~GameRuntime();

  mz::Engine& engine() { return *engine_; }
  mz::PhysicsWorld& physics() { return *physics_; }
  mz::UiModule& ui() { return *ui_; }
  mz::RenderSystem* render() { return render_.get(); }
  SavedDataNotice& savedDataNotice() { return *savedDataNotice_; }
  /// Why drawing could not start (empty when it did or was not asked for).
  const std::string& renderError() const { return renderError_; }

 private:
  std::unique_ptr<mz::Engine> engine_;
  std::unique_ptr<mz::WebModule> web_;
  std::unique_ptr<mz::PhysicsWorld> physics_;
  std::unique_ptr<mz::RenderSystem> render_;
  std::unique_ptr<mz::UiModule> ui_;
  std::unique_ptr<SavedDataNotice> savedDataNotice_;
  RunLedger::Module ledger_;
  std::string renderError_;
};
