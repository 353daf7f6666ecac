/*
 * Turns the built collection models into JSON text. The lists are filled first, then each model is
 * matched to its catalogue row by the code on its component. Price, speed and flags come from the
 * row, while the hash is computed from the model itself, so a change of geometry shows there.
 */
#include "game/collection/collection_catalogue_dump.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/collection/collection_items.h"
#include "game/collection/collection_models.h"
#include "game/state/modules.h"

namespace collection {

std::string CatalogueJson(mz::Scene& scene) {
  FillModelLists(scene);
  // Indexed by the value of Kind, so the order must follow the enum: hero 0 to boat 3.
  const Modules::ObjectList* lists[] = {&Modules::listHeroUse, &Modules::listSkisUse, &Modules::listJetpackUse, &Modules::listBoatUse};
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (Kind kind : kKinds) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const mz::Ref<mz::SceneObject>& model : *lists[static_cast<int>(kind)]) {
      const std::string code = CodeOf(kind, model.Get());
      const Item* item = FindItem(kind, code);
      if (!item) continue;
      nlohmann::ordered_json flags = nlohmann::ordered_json::object();
      switch (kind) {
        case Kind::hero:
          flags["codeBody"] = item->codeBody;
          flags["maleHero"] = item->maleHero;
          break;
        case Kind::skis:
          flags["isHoverbike"] = item->isHoverbike;
          flags["haveSwipe"] = item->haveSwipe;
          break;
        case Kind::jetpack:
          flags["isWing"] = item->isWing;
          flags["isBroom"] = item->isBroom;
          break;
        case Kind::boat: break;
      }
      // Written only for items on sale, so a reader takes a missing key as 0.
      if (item->sale > 0) flags["sale"] = item->sale;
      char hash[24];
      // 64 bits padded to 16 hex digits; as text, no JSON reader can round them to a double.
      std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(ModelHash(model.Get())));
      nlohmann::ordered_json row;
      row["code"] = code;
      row["price"] = item->price;
      row["speedPercent"] = item->speedPercent;
      row["flags"] = flags;
      row["hash"] = hash;
      rows.push_back(row);
    }
    out[KindName(kind)] = rows;
  }
  return out.dump(1);
}

}  // namespace collection
