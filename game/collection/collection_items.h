#pragma once
// What the collection sells: the four kinds, the catalogue of each (codes, prices, descriptions,
// sale badges, speed bonuses, flags) and the components the item models carry. Heroes carry the
// runner's HeroController; boards, jetpacks and boats carry the controllers below.
//
//   const collection::Item* item = collection::FindItem(collection::Kind::skis, "013");
//   item->price;             // whole diamonds, what the label shows and the purchase charges
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace collection {

enum class Kind { hero = 0, skis = 1, jetpack = 2, boat = 3 };
inline constexpr Kind kKinds[] = {Kind::hero, Kind::skis, Kind::jetpack, Kind::boat};

/// The kind's name in the catalogue dump ("hero", "hoverboard", "jetpack", "boat").
const char* KindName(Kind kind);

/// One catalogue item. The look is read by the model builder.
struct Item {
  std::string code;       // three digits
  int price = 0;          // diamonds
  int note = 0;           // index into the kind's description table
  int sale = 0;           // the sale badge's percentage; 0: no badge
  float speedPercent = 0; // a fraction: 0.05 is +5 %
  // Hero.
  std::string codeBody = "001";
  bool maleHero = true;
  // Board.
  bool isHoverbike = false;
  bool haveSwipe = false;
  // Jetpack.
  bool isWing = false;
  bool isBroom = false;
  // The look: a shape variant and three colours (0xRRGGBB).
  int shape = 0;
  unsigned main = 0, second = 0, accent = 0;
};

/// The kind's items in display order.
const std::vector<Item>& Items(Kind kind);
/// The item of that code, or null.
const Item* FindItem(Kind kind, const std::string& code);

}  // namespace collection

/// On a board model: its code, price and what the run reads of it.
class SkisController : public mz::Component {
  MZ_COMPONENT(SkisController)
 public:
  std::string idSkis;
  float costSkis = 0;
  int noteSkis = 0;
  int iconSale = 0;  // sale percentage shown on the badge; 0: none
  float speedPercent = 0;
  std::string effectUnlock = "UnlockBurst";
  bool isHoverbike = false;
  bool haveSwipe = false;
  std::vector<std::string> audioSwipe;  // the four swipe sounds (left, right, up, down) of a board that has them
  void Visit(mz::FieldVisitor& v) override;
};

class JetpackController : public mz::Component {
  MZ_COMPONENT(JetpackController)
 public:
  std::string idJetpack;
  float costJetpack = 0;
  int noteJetpack = 0;
  int iconSale = 0;
  float speedPercent = 0;
  std::string effectUnlock = "UnlockBurst";
  bool isWing = false;
  bool isBroom = false;
  void Visit(mz::FieldVisitor& v) override;
};

class BoatController : public mz::Component {
  MZ_COMPONENT(BoatController)
 public:
  std::string idBoat;
  float costBoat = 0;
  int noteBoat = 0;
  int iconSale = 0;
  float speedPercent = 0;
  std::string effectUnlock = "UnlockBurst";
  void Visit(mz::FieldVisitor& v) override;
};
