#pragma once
// Worn item models: a template (shoes, magnet, board, jetpack...) carries one fitting per body type,
// and attaching it copies the template onto the bone that fitting names.
//
//   SceneObject* magnet = Modules::SetModelUseItem(&hero->transform(), hero->codeBody, magnetTemplate, "Magnet");
//   Modules::RemoveModelUseItem(&hero->transform(), "Magnet");
//
// Body types are the hero's `codeBody`: "001" is the standard block figure, "002" the broad one.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace mz {
class SceneObject;
class Transform;
}  // namespace mz

/// How a worn model sits on one body type.
struct SetupItemBody {
  std::string codeBody;     // the body type it fits
  std::string nameBoneAdd;  // the bone it is attached to ("ForeArmR"); the character itself when absent
  mz::Vector3 localPoint;
  mz::Vector3 localAngle;  // Euler degrees
  mz::Vector3 localScale{1, 1, 1};
};

/// On a worn model's template: its fitting for each body type.
class ItemAddHero : public mz::Component {
  MZ_COMPONENT(ItemAddHero)

 public:
  std::vector<SetupItemBody> setupItem;

  /// The first fitting for `codeBody`, or null.
  const SetupItemBody* FittingFor(const std::string& codeBody) const;
  void Visit(mz::FieldVisitor& v) override;
};

namespace Modules {

/// Copies `itemAdd`'s object onto the bone its fitting for `codeBody` names (searched depth first
/// under `tran`; `tran` itself when no bone has that name), named `nameItem`, with the fitting's
/// local place, angles and scale. No fitting for the body: nothing is attached, null is returned.
mz::SceneObject* SetModelUseItem(mz::Transform* tran, const std::string& codeBody, const ItemAddHero* itemAdd,
                                 const std::string& nameItem);
/// The first descendant of `tran` named `nameItem` (depth first), not counting models being removed.
mz::SceneObject* GetModelUseItem(mz::Transform* tran, const std::string& nameItem);
/// Hides the attached model and returns it (null when there is none).
mz::SceneObject* HideModelUseItem(mz::Transform* tran, const std::string& nameItem);
/// Removes every attached model of that name. It is hidden and loses its name at once (destruction
/// waits for the end of the frame), so a model attached again in the same frame is not mistaken for it.
void RemoveModelUseItem(mz::Transform* tran, const std::string& nameItem);

}  // namespace Modules
