/*
 * Holds the catalogue tables and the lookups over them. Items builds all four tables together on
 * its first call and hands out references to them from then on, and FindItem scans one of them by
 * code. Flags that follow from the shape or from a list of codes are filled in while a table is
 * made, so the finished rows are read-only data. The Visit methods at the end hand the fields of
 * the model components to a visitor under fixed names.
 */
#include "game/collection/collection_items.h"

#include "engine/core/field_visitor.h"

namespace collection {

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::hero: return "hero";
    case Kind::skis: return "hoverboard";
    case Kind::jetpack: return "jetpack";
    case Kind::boat: return "boat";
  }
  return "";
}

namespace {

// Sale comes before speed here, the reverse of Gear. The lone 25 that ends row 003 is therefore a
// sale of 25 %, and row 005 has to write a 0 for the sale to reach its speed of 0.03.
Item Hero(const char* code, int price, int note, const char* body, bool male, int headgear, unsigned top, unsigned legs,
          unsigned hat, int sale = 0, float speed = 0) {
  Item i;
  i.code = code;
  i.price = price;
  i.note = note;
  i.codeBody = body;
  i.maleHero = male;
  i.shape = headgear;
  i.main = top;
  i.second = legs;
  i.accent = hat;
  i.sale = sale;
  i.speedPercent = speed;
  return i;
}

// Speed comes before sale: board 004 writes an explicit 0 speed to reach its sale of 30. The hero
// fields and the flags keep the defaults of Item.
Item Gear(const char* code, int price, int note, int shape, unsigned main, unsigned second, unsigned accent,
          float speed = 0, int sale = 0) {
  Item i;
  i.code = code;
  i.price = price;
  i.note = note;
  i.shape = shape;
  i.main = main;
  i.second = second;
  i.accent = accent;
  i.speedPercent = speed;
  i.sale = sale;
  return i;
}

// The code names the item and the body is a separate choice: 003 stands on body "001" and 006 on
// "002". Codes must stay unique within a table, because FindItem stops at the first match.
std::vector<Item> MakeHeroes() {
  // The headgear (shape): 0 hair, 1 hard hat, 2 beanie, 3 headphones, 4 bandana, 5 helmet, 6 top knot.
  return {
      Hero("001", 5000, 0, "001", true, 0, 0xff6a2b, 0x2f6fd6, 0x4a2c1d),
      Hero("002", 12000, 1, "002", true, 1, 0x3d8b37, 0x5b4636, 0xffc300),
      Hero("003", 8000, 2, "001", false, 2, 0xb23a8a, 0x2d2d44, 0x48cae4, 25),
      Hero("004", 15000, 3, "001", true, 3, 0x1e1e24, 0x6c757d, 0xef233c),
      Hero("005", 25000, 4, "001", false, 4, 0xffd166, 0x118ab2, 0xe63946, 0, 0.03f),
      Hero("006", 40000, 5, "002", true, 5, 0x8d99ae, 0x2b2d42, 0xf77f00, 20, 0.05f),
      Hero("007", 60000, 6, "001", false, 6, 0x7209b7, 0xf8f9fa, 0x3a0ca3, 0, 0.08f),
  };
}

std::vector<Item> MakeBoards() {
  // The deck (shape): 0 rounded, 1 pointed nose, 2 swallow tail, 3 wide cruiser, 4 hoverbike.
  std::vector<Item> b = {
      Gear("001", 1000, 0, 0, 0x90be6d, 0xf9f7f3, 0x43aa8b),
      Gear("002", 1500, 1, 1, 0xf94144, 0xffffff, 0xf9c74f, 0.01f),
      Gear("003", 1000, 2, 0, 0x277da1, 0xf9c74f, 0xffffff),
      Gear("004", 2000, 3, 2, 0xf3722c, 0x2b2d42, 0xffffff, 0, 30),
      Gear("005", 2500, 4, 3, 0x4d908e, 0xe9ff70, 0x1d3557, 0.01f),
      Gear("006", 3000, 5, 1, 0xffbe0b, 0x3a86ff, 0xff006e, 0.02f),
      Gear("007", 4000, 6, 2, 0x00b4d8, 0x03045e, 0xcaf0f8, 0.02f),
      Gear("008", 5000, 7, 0, 0x8338ec, 0x3a0ca3, 0x06ffa5, 0.03f),
      Gear("009", 6000, 8, 1, 0xe76f51, 0x264653, 0xe9c46a, 0.03f),
      Gear("010", 7500, 9, 3, 0xdee2e6, 0x6c757d, 0x212529, 0.02f, 20),
      Gear("011", 9000, 10, 2, 0x06d6a0, 0x073b4c, 0x00f5d4, 0.04f),
      Gear("012", 11000, 11, 3, 0xff8fab, 0xfb6f92, 0xffe5ec, 0.04f),
      Gear("013", 14000, 12, 4, 0xd62828, 0x212529, 0xfcbf49, 0.05f),
      Gear("014", 18000, 13, 4, 0x023e8a, 0xadb5bd, 0x48cae4, 0.06f),
      Gear("015", 22000, 14, 4, 0x2d6a4f, 0x1b4332, 0x95d5b2, 0.07f),
      Gear("016", 26000, 15, 4, 0x6a4c93, 0x1d1d1d, 0xff595e, 0.07f, 15),
      Gear("017", 28000, 16, 0, 0x4cc9f0, 0x7209b7, 0xf72585, 0.08f),
      Gear("018", 1000, 17, 3, 0xbc6c25, 0xfefae0, 0x283618),
      Gear("019", 32000, 18, 1, 0xffea00, 0x000000, 0x80ff72, 0.09f),
      Gear("020", 40000, 19, 4, 0x111111, 0x3c096c, 0xff9e00, 0.1f),
  };
  // Derived from the deck shape so that the flag and the look cannot disagree; it comes out true
  // for 013 to 016 and for 020.
  for (Item& i : b) i.isHoverbike = i.shape == 4;
  // Matched by code and not by position, so rows can be moved freely, but a code without a row is
  // passed over silently. Board 014 ends up both a hoverbike and a swipe board.
  for (const char* code : {"002", "006", "011", "014", "017", "019"})
    for (Item& i : b)
      if (i.code == code) i.haveSwipe = true;
  return b;
}

std::vector<Item> MakeJetpacks() {
  // The build (shape): 0 one tank, 1 twin tanks, 2 three tanks, 3 wings, 4 furnace, 5 broom.
  std::vector<Item> j = {
      Gear("001", 3000, 0, 0, 0xadb5bd, 0xe63946, 0xffb703),
      Gear("002", 5000, 1, 1, 0xe63946, 0xf1faee, 0xffb703, 0.01f),
      Gear("003", 8000, 2, 2, 0x3a86ff, 0xffbe0b, 0xff006e, 0.02f),
      Gear("004", 11000, 3, 3, 0xf8f9fa, 0x0077b6, 0x90e0ef, 0.03f, 20),
      Gear("005", 15000, 4, 4, 0x343a40, 0xf77f00, 0xd62828, 0.04f),
      Gear("006", 19000, 5, 5, 0x7f5539, 0xe6ccb2, 0x9d4edd, 0.05f),
      Gear("007", 24000, 6, 3, 0x2b2d42, 0xef233c, 0xedf2f4, 0.06f),
      Gear("008", 30000, 7, 2, 0xffd60a, 0x003566, 0x00f5d4, 0.08f),
  };
  for (Item& i : j) {
    // Shape 3 marks 004 and 007 as wings and shape 5 marks 006 as the broom. A row has one shape,
    // so it can never be both.
    i.isWing = i.shape == 3;
    i.isBroom = i.shape == 5;
  }
  return j;
}

// Boats have no flags to derive, so the rows go out as written.
std::vector<Item> MakeBoats() {
  // The hull (shape): 0 dinghy, 1 speedboat, 2 tug, 3 catamaran, 4 sail.
  return {
      Gear("001", 2000, 0, 0, 0xf4a261, 0xffffff, 0x264653),
      Gear("002", 3000, 1, 1, 0xe63946, 0xf1faee, 0x1d3557, 0.01f),
      Gear("003", 4000, 2, 0, 0x2a9d8f, 0xe9c46a, 0xffffff),
      Gear("004", 5000, 3, 2, 0xfca311, 0x14213d, 0xe5e5e5, 0.01f),
      Gear("005", 6500, 4, 4, 0xffffff, 0x0077b6, 0xf94144, 0.02f, 25),
      Gear("006", 8000, 5, 3, 0x90e0ef, 0x03045e, 0xffffff, 0.02f),
      Gear("007", 10000, 6, 1, 0x6c757d, 0xffba08, 0x000000, 0.03f),
      Gear("008", 12000, 7, 0, 0xff70a6, 0xffd670, 0x70d6ff, 0.03f),
      Gear("009", 14000, 8, 3, 0x606c38, 0xfefae0, 0xdda15e, 0.04f),
      Gear("010", 17000, 9, 1, 0x0096c7, 0xcaf0f8, 0x03045e, 0.05f),
      Gear("011", 20000, 10, 4, 0x3c096c, 0xffd60a, 0xff9e00, 0.05f),
      Gear("012", 23000, 11, 0, 0x000000, 0xffffff, 0xff6d00, 0.06f, 15),
      Gear("013", 27000, 12, 1, 0x5a189a, 0xe0aaff, 0x00f5d4, 0.07f),
      Gear("014", 31000, 13, 2, 0x8d0801, 0xf1faee, 0x000000, 0.08f),
      Gear("015", 35000, 14, 3, 0x00b4d8, 0xffd166, 0xef476f, 0.09f),
      Gear("016", 40000, 15, 4, 0x14213d, 0xfca311, 0xe5e5e5, 0.1f),
  };
}

}  // namespace

const std::vector<Item>& Items(Kind kind) {
  // Built once, on the first call for any kind, and const afterwards. The references returned here
  // and the pointers from FindItem therefore stay valid for the rest of the run and must not be
  // freed.
  static const std::vector<Item> heroes = MakeHeroes(), boards = MakeBoards(), jetpacks = MakeJetpacks(),
                                 boats = MakeBoats();
  switch (kind) {
    case Kind::hero: return heroes;
    case Kind::skis: return boards;
    case Kind::jetpack: return jetpacks;
    case Kind::boat: return boats;
  }
  // Reached only with a value outside the enum.
  return heroes;
}

// The comparison is exact, so "13" does not find "013". Callers have to check for null before they
// read the item.
const Item* FindItem(Kind kind, const std::string& code) {
  for (const Item& i : Items(kind))
    if (i.code == code) return &i;
  return nullptr;
}

}  // namespace collection

// The names are plain strings, separate from the members: renaming a member leaves its visited
// name as it was, and a new member stays unknown to visitors until it gets a line here.
void SkisController::Visit(mz::FieldVisitor& v) {
  v("idSkis", idSkis);
  v("costSkis", costSkis);
  v("noteSkis", noteSkis);
  v("iconSale", iconSale);
  v("speedPercent", speedPercent);
  v("effectUnlock", effectUnlock);
  v("isHoverbike", isHoverbike);
  v("haveSwipe", haveSwipe);
  v("audioSwipe", audioSwipe);
}

void JetpackController::Visit(mz::FieldVisitor& v) {
  v("idJetpack", idJetpack);
  v("costJetpack", costJetpack);
  v("noteJetpack", noteJetpack);
  v("iconSale", iconSale);
  v("speedPercent", speedPercent);
  v("effectUnlock", effectUnlock);
  v("isWing", isWing);
  v("isBroom", isBroom);
}

void BoatController::Visit(mz::FieldVisitor& v) {
  v("idBoat", idBoat);
  v("costBoat", costBoat);
  v("noteBoat", noteBoat);
  v("iconSale", iconSale);
  v("speedPercent", speedPercent);
  v("effectUnlock", effectUnlock);
}
