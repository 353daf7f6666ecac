#pragma once
// The catalogue as JSON, for checks from outside the game (--dump-catalogue): per kind ("hero",
// "hoverboard", "jetpack", "boat") a list of {code, price, speedPercent, flags, hash}, the hash
// being that of the built model's geometry and colours.
#include <string>

namespace mz {
class Scene;
}

namespace collection {

/// Builds the models in `scene` when they are not built yet, then describes them.
std::string CatalogueJson(mz::Scene& scene);

}  // namespace collection
