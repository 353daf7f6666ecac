#pragma once
// The models the player can wear or ride: heroes, boards, jetpacks and boats, and one icon per board.
// One component on the loading scene's resource object (it outlives the loading scene); the module
// that makes a kind of model adds them here before the scene starts, and at its start the lists are
// copied into Modules once, where the menu, the shop and the collection read them.
//
//   ListCharacterUse::On(parts.listResources)->listSkisUse.push_back(board);   // a loading-scene step
//   Modules::ChangeIconHoverboard("");   // the icon of the board in use (on trial, else equipped)
#include <string>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

class ListCharacterUse : public mz::Component {
  MZ_COMPONENT(ListCharacterUse)
 public:
  Modules::ObjectList listHeroUse, listSkisUse, listJetpackUse, listBoatUse;
  std::vector<IconHoverBuy> listIcon;

  /// The lists of `holder`, given it when it has none.
  static ListCharacterUse* On(mz::SceneObject* holder);

  /// Copies the five lists into Modules (at start; again after a late addition).
  void Publish();
  void Start() override { Publish(); }
  void Visit(mz::FieldVisitor& v) override;
};

namespace Modules {

/// The icon of board `codeSkis` in listIcon (exact code); for "" the board on trial when there is
/// one, else the equipped board. Null when no icon has that code.
SpriteRef ChangeIconHoverboard(const std::string& codeSkis);

}  // namespace Modules
