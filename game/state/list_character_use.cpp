/*
 * Gathers the wearable models and board icons on one component and copies them into Modules, where
 * the icon lookup reads them.
 */
#include "game/state/list_character_use.h"

#include "engine/core/scene_object.h"
#include "game/state/modules.h"

// Repeated calls return the same component, so several modules can add to one set of lists.
ListCharacterUse* ListCharacterUse::On(mz::SceneObject* holder) {
  if (!holder) return nullptr;
  if (auto* lists = holder->GetComponent<ListCharacterUse>()) return lists;
  return holder->AddComponent<ListCharacterUse>();
}

void ListCharacterUse::Publish() {
  // Each assignment replaces the whole list, so entries added only in Modules are lost.
  Modules::listHeroUse = listHeroUse;
  Modules::listSkisUse = listSkisUse;
  Modules::listJetpackUse = listJetpackUse;
  Modules::listBoatUse = listBoatUse;
  Modules::listIcon = listIcon;
}

void ListCharacterUse::Visit(mz::FieldVisitor& v) {
  v("listHeroUse", listHeroUse);
  v("listSkisUse", listSkisUse);
  v("listJetpackUse", listJetpackUse);
  v("listBoatUse", listBoatUse);
}

namespace Modules {

SpriteRef ChangeIconHoverboard(const std::string& codeSkis) {
  const std::string& code = !codeSkis.empty() ? codeSkis : !codeSkisTrying.empty() ? codeSkisTrying : codeSkisUse;
  for (const IconHoverBuy& entry : listIcon)
    if (entry.code == code) return entry.icon;
  return nullptr;
}

}  // namespace Modules
