/*
 * Attaches worn models to a character and finds, hides or removes them again by name. A template's
 * ItemAddHero holds the fittings; SetModelUseItem picks one by body type, copies the template
 * under the bone it names and gives the copy the name by which the other functions find it. No
 * list of attached models is kept: the object tree is the only record.
 */
#include "game/objects/item_add_hero.h"

#include "engine/core/field_visitor.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_object.h"

using mz::SceneObject;
using mz::Transform;

const SetupItemBody* ItemAddHero::FittingFor(const std::string& codeBody) const {
  for (const SetupItemBody& s : setupItem)
    if (s.codeBody == codeBody) return &s;
  return nullptr;
}

void ItemAddHero::Visit(mz::FieldVisitor& v) {
  // The visitor knows lists of plain values only, so the fittings travel as five lists of one length.
  std::vector<std::string> codes, bones;
  std::vector<mz::Vector3> points, angles, scales;
  for (const SetupItemBody& s : setupItem) {
    codes.push_back(s.codeBody);
    bones.push_back(s.nameBoneAdd);
    points.push_back(s.localPoint);
    angles.push_back(s.localAngle);
    scales.push_back(s.localScale);
  }
  v("codeBody", codes);
  v("nameBoneAdd", bones);
  v("localPoint", points);
  v("localAngle", angles);
  v("localScale", scales);
  // The visitor may have changed the lists, so the fittings are rebuilt from them. The codes
  // decide how many there are; a shorter list leaves defaults, with scale 1 so that the model does
  // not shrink to nothing.
  setupItem.resize(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    setupItem[i].codeBody = codes[i];
    setupItem[i].nameBoneAdd = i < bones.size() ? bones[i] : "";
    setupItem[i].localPoint = i < points.size() ? points[i] : mz::Vector3{};
    setupItem[i].localAngle = i < angles.size() ? angles[i] : mz::Vector3{};
    setupItem[i].localScale = i < scales.size() ? scales[i] : mz::Vector3{1, 1, 1};
  }
}

namespace {

// Looks at a child, then at everything below it, before the next child. The starting object itself
// is not tested, and an object being destroyed is passed over.
SceneObject* FindDepthFirst(SceneObject* o, const std::string& name) {
  for (int i = 0; i < o->childCount(); ++i) {
    SceneObject* c = o->GetChild(i);
    if (c->name() == name && !c->isDestroying()) return c;
    if (SceneObject* f = FindDepthFirst(c, name)) return f;
  }
  return nullptr;
}

}  // namespace

namespace Modules {

SceneObject* SetModelUseItem(Transform* tran, const std::string& codeBody, const ItemAddHero* itemAdd,
                             const std::string& nameItem) {
  if (!tran || !itemAdd) return nullptr;
  const SetupItemBody* fit = itemAdd->FittingFor(codeBody);
  if (!fit) return nullptr;
  // No bone named: the character itself (a removed model, nameless until the end of the frame,
  // must not be taken for it).
  SceneObject* bone = fit->nameBoneAdd.empty() ? nullptr : FindDepthFirst(tran->gameObject(), fit->nameBoneAdd);
  // A bone name that is not found also ends here, with the model on the character itself.
  Transform* at = bone ? &bone->transform() : tran;
  SceneObject* copy = mz::Instantiate(itemAdd->gameObject(), at);
  if (!copy) return nullptr;
  copy->SetName(nameItem);
  copy->SetActive(true);
  // Set after the copy has its parent, as these values are relative to the bone.
  copy->transform().SetLocalPosition(fit->localPoint);
  copy->transform().SetLocalEulerAngles(fit->localAngle);
  copy->transform().SetLocalScale(fit->localScale);
  return copy;
}

SceneObject* GetModelUseItem(Transform* tran, const std::string& nameItem) {
  return tran ? FindDepthFirst(tran->gameObject(), nameItem) : nullptr;
}

SceneObject* HideModelUseItem(Transform* tran, const std::string& nameItem) {
  SceneObject* o = GetModelUseItem(tran, nameItem);
  if (o) o->SetActive(false);
  return o;
}

void RemoveModelUseItem(Transform* tran, const std::string& nameItem) {
  // Each pass takes one copy out of the search, so several models of the same name all go and the
  // loop ends.
  while (SceneObject* o = GetModelUseItem(tran, nameItem)) {
    o->SetActive(false);
    o->SetName("");
    mz::Destroy(o);
  }
}

}  // namespace Modules
