// The texts of the bag deliveries: the call when a courier hands the runner a bag (the prize's
// title, playDeliveryComplete, is with the run's texts). Same language order as every list of the
// table.
#include "game/lang/all_languages.h"

namespace AllLanguages {

const LangText playDelivery = {
    "DELIVERY!", "ДОСТАВКА!", "LIVRAISON !", "LIEFERUNG!", "¡ENTREGA!", "ENTREGA!", "توصيل!", "配達だ！",
    "배달 시작!", "送货啦！", "GIAO HÀNG!",
};

const std::vector<NamedText>& BagTexts() {
  static const std::vector<NamedText> all = {
      {"playDelivery", &playDelivery},
  };
  return all;
}

}  // namespace AllLanguages
