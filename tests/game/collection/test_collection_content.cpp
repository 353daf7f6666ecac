// What the collection sells: every item a model of its own with its code, price and facts, the
// descriptions in every language, the worn models fitted to both body types, and the list's scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/collection/change_mesh_items.h"
#include "game/collection/collection_items.h"
#include "game/collection/collection_models.h"
#include "game/collection/collection_rules.h"
#include "game/lang/all_languages.h"
#include "game/objects/item_add_hero.h"
#include "game/runner/hero_controller.h"
#include "engine/ui/ui_texture.h"
#include "game/state/list_character_use.h"
#include "game/state/modules.h"
#include "tests/game/game_runtime_fixture.h"

namespace {

using collection::Kind;

// Adds nothing to the base fixture. The tests take scene() from it and read the static lists and
// codes in Modules.
class CollectionContent : public mztest::GameRuntimeTest {};

// Walks each kind's built models and looks every one up in the catalogue by the code read back
// from the model itself, so a model and its entry have to agree. The count is an ASSERT: a wrong
// one ends the test before the later kinds are looked at.
TEST_F(CollectionContent, EveryItemIsADistinctModelWithItsCodePriceAndFacts) {
  // The table below holds references to the Modules lists, so what it checks is whatever this call
  // puts in them.
  collection::FillModelLists(scene());
  struct Case {
    Kind kind;
    const Modules::ObjectList& models;
    size_t count;
    int minPrice, maxPrice;
  };
  const Case cases[] = {{Kind::hero, Modules::listHeroUse, 7, 5000, 60000},
                        {Kind::skis, Modules::listSkisUse, 20, 1000, 40000},
                        {Kind::jetpack, Modules::listJetpackUse, 8, 3000, 30000},
                        {Kind::boat, Modules::listBoatUse, 16, 2000, 40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(collection::KindName(c.kind));
    ASSERT_EQ(c.models.size(), c.count);
    std::set<std::string> codes;
    std::set<uint64_t> hashes;
    int sales = 0;
    for (const auto& m : c.models) {
      const std::string code = collection::CodeOf(c.kind, m.Get());
      const collection::Item* item = collection::FindItem(c.kind, code);
      ASSERT_TRUE(item) << code;
      codes.insert(code);
      hashes.insert(collection::ModelHash(m.Get()));
      EXPECT_GE(item->price, c.minPrice) << code;
      EXPECT_LE(item->price, c.maxPrice) << code;
      EXPECT_GE(item->speedPercent, 0) << code;
      EXPECT_LE(item->speedPercent, 0.1f) << code;
      // The comparison adds 1 for each item on sale; every kind needs at least one.
      sales += item->sale > 0;
    }
    // A set drops duplicates, so two equal boards among the 20 would leave 19 here. The hash check
    // below works the same way.
    EXPECT_EQ(codes.size(), c.count) << "codes are unique";
    EXPECT_EQ(hashes.size(), c.count) << "no two models look alike";
    EXPECT_GE(sales, 1);
  }
  // A model built again hashes the same.
  mz::SceneObject* again = collection::BuildModel(scene(), Kind::skis, collection::Items(Kind::skis)[12], nullptr);
  // Index 12 is used in both the catalogue and the model list, so this relies on the two having
  // the same order. It also gives the distinctness check its worth: a hash that changed from build
  // to build would make even identical models look different.
  EXPECT_EQ(collection::ModelHash(again), collection::ModelHash(Modules::listSkisUse[12].Get()));
}

TEST_F(CollectionContent, TheCodesTheDefaultsNameExistAndFlagsAgreeWithThem) {
  // Uses EXPECT, so one run reports every code that the catalogue lacks, not just the first.
  auto exists = [](Kind k, const Modules::StringList& codes) {
    for (const std::string& c : codes) {
      if (c == "xxx") continue;  // the placeholder that keeps a saved list from being empty
      EXPECT_TRUE(collection::FindItem(k, c)) << collection::KindName(k) << " " << c;
    }
  };
  exists(Kind::hero, Modules::listHeroUnlock);
  exists(Kind::hero, Modules::listHeroTrial);
  // The braces make a temporary list, which sends the single codes through the same check as the
  // saved lists.
  exists(Kind::hero, {Modules::codeHeroUse, Modules::codeHeroReward});
  exists(Kind::skis, Modules::listSkisUnlock);
  exists(Kind::skis, Modules::listSkisTrial);
  exists(Kind::skis, {Modules::codeSkisUse, Modules::codeSkisReward});
  exists(Kind::jetpack, Modules::listJetpackTrial);
  exists(Kind::boat, Modules::listBoatUnlock);
  // The game's list of hoverbike codes is the boards built as hoverbikes.
  Modules::StringList bikes;
  for (const collection::Item& i : collection::Items(Kind::skis))
    if (i.isHoverbike) bikes.push_back(i.code);
  // Vector equality also compares order, so listIDSkisHover has to name the hoverbikes in
  // catalogue order.
  EXPECT_EQ(bikes, Modules::listIDSkisHover);
  int wings = 0, brooms = 0, swipes = 0, broad = 0;
  // The flags count as 0 or 1, and the comma lets one loop feed both counters.
  for (const collection::Item& i : collection::Items(Kind::jetpack)) wings += i.isWing, brooms += i.isBroom;
  for (const collection::Item& i : collection::Items(Kind::skis)) swipes += i.haveSwipe;
  for (const collection::Item& i : collection::Items(Kind::hero)) broad += i.codeBody == "002";
  EXPECT_GE(wings, 1);
  // Exactly one, while the other traits only need to occur at least once.
  EXPECT_EQ(brooms, 1);
  EXPECT_GE(swipes, 1);
  EXPECT_GE(broad, 1);
}

TEST_F(CollectionContent, DescriptionsInElevenLanguagesOnePerItem) {
  struct Case {
    Kind kind;
    const std::vector<AllLanguages::LangText>& table;
  };
  const Case cases[] = {{Kind::hero, AllLanguages::heroInfoHero()},
                        {Kind::skis, AllLanguages::heroInfoHoverboard()},
                        {Kind::jetpack, AllLanguages::heroInfoJetpack()},
                        {Kind::boat, AllLanguages::heroInfoBoat()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(collection::KindName(c.kind));
    EXPECT_EQ(c.table.size(), collection::Items(c.kind).size());
    std::set<size_t> notes;
    for (const collection::Item& i : collection::Items(c.kind)) notes.insert(static_cast<size_t>(i.note));
    // Together with the equal sizes above, this means no two items share a note: a repeated one
    // would make the set smaller than the table.
    EXPECT_EQ(notes.size(), c.table.size()) << "each item its own description";
    for (size_t l = 0; l < AllLanguages::kLanguageCount; ++l) {
      std::set<std::string> cells;
      for (const AllLanguages::LangText& t : c.table) {
        EXPECT_NE(t[l].find('\n'), std::string::npos) << "a name, then facts";
        cells.insert(t[l]);
      }
      // Within one language all the texts differ, which catches a row pasted twice and left
      // unedited.
      EXPECT_EQ(cells.size(), c.table.size()) << "language " << l;
      // Language 0 is the reference the others are compared with, so it is skipped here. Only the
      // first row is compared.
      if (l > 0) {
        EXPECT_NE(c.table[0][l], c.table[0][0]) << "language " << l << " is translated";
      }
    }
  }
}

// Puts each pair of skis and each jetpack on one hero of each body, checks which object it hangs
// from, then takes it off again.
TEST_F(CollectionContent, EveryWornModelFitsBothBodyTypes) {
  collection::FillModelLists(scene());
  for (const char* code : {"001", "002"}) {  // "001" the standard body, "002" the broad one
    mz::SceneObject* hero = collection::BuildModel(scene(), Kind::hero, *collection::FindItem(Kind::hero, code), nullptr);
    const std::string body = hero->GetComponent<HeroController>()->codeBody;
    // The loop variable is a hero code but serves as a body code too. That holds for these two
    // heroes, not for all of them, so it is asserted before anything is fitted.
    ASSERT_EQ(body, code);
    struct Worn {
      const Modules::ObjectList& models;
      const char* name;
      const char* bone;  // where it sits
    };
    for (const Worn& w : {Worn{Modules::listSkisUse, "Skis", ""}, Worn{Modules::listJetpackUse, "Rocket", "Spine"}})
      for (const auto& m : w.models) {
        const auto* fit = m->GetComponent<ItemAddHero>();
        ASSERT_TRUE(fit) << m->name();
        mz::SceneObject* worn = Modules::SetModelUseItem(&hero->transform(), body, fit, w.name);
        ASSERT_TRUE(worn) << m->name() << " on body " << body;
        // Skis have no JetpackController, so the component is tested before its flag is read.
        const bool broom = m->GetComponent<JetpackController>() && m->GetComponent<JetpackController>()->isBroom;
        const std::string bone = broom ? "Hips" : w.bone;
        // An empty bone name means the model hangs from the hero's root object, as the skis do.
        // The broom goes on the hips, the other jetpacks on the spine.
        EXPECT_EQ(worn->transform().parent()->gameObject()->name(), bone.empty() ? hero->name() : bone) << m->name();
        // Every model of a kind is worn under the same name, so each is removed before the next
        // goes on.
        Modules::RemoveModelUseItem(&hero->transform(), w.name);
      }
  }
}

TEST(CollectionList, ScrollOffsetKeepsTheViewedEntryInView) {
  struct Case {
    int position, count;
    float offset;
  };
  // The expected offsets move 140 per entry and stop at count - 3 entries. With 10 entries,
  // position 6 gives -840, while 7, 8 and 9 all give -980; with 4 entries, position 3 stops at
  // -140.
  const Case cases[] = {{0, 3, 0},    {2, 3, 0},     {0, 10, 0},    {1, 10, -140}, {6, 10, -840},
                        {7, 10, -980}, {8, 10, -980}, {9, 10, -980}, {3, 4, -140}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(collection::ScrollOffset(c.position, c.count), c.offset) << c.position << " of " << c.count;
}

}  // namespace

namespace {

// The single-mesh stand-ins follow the item in use: the tried one first, else the selected one.
class ChangeMeshItems : public mztest::GameRuntimeTest {};

TEST_F(ChangeMeshItems, TheStandInTakesTheItemInUseByItsExactCode) {
  struct Case {
    const char* selected;
    const char* trying;
    const char* shown;  // whose material the parent wears; "" for unchanged
  };
  // In turn: the selected board, a tried board winning over it, an unknown code, and "03", which
  // is only part of "003" and so must not match.
  const Case cases[] = {{"003", "", "003"}, {"003", "015", "015"}, {"999", "", ""}, {"03", "", ""}};
  const std::vector<SetupMeshHoverboard> boards = collection::BoardMeshes();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selected) + "/" + c.trying);
    Modules::codeSkisUse = c.selected;
    Modules::codeSkisTrying = c.trying;
    mz::SceneObject* holder = scene().CreateObject("Board");
    auto* r = holder->AddComponent<mz::MeshRenderer>();
    r->SetColor(mz::Color::white());
    // Noted before the change component exists, so the unmatched cases can show that the parent
    // kept this very material.
    const mz::MaterialPtr before = r->sharedMaterial(0);
    mz::SceneObject* o = scene().CreateObject("Change", &holder->transform());
    // Kept inactive until listHoverboard is filled. The checks follow the activation with no frame
    // between, so the swap has to happen when the object becomes active.
    o->SetActive(false);
    auto* change = o->AddComponent<ChangeMeshHoverboard>();
    change->listHoverboard = boards;
    o->SetActive(true);
    if (*c.shown) {
      const auto it = std::find_if(boards.begin(), boards.end(), [&](const SetupMeshHoverboard& s) { return s.id == c.shown; });
      EXPECT_EQ(r->sharedMaterial(0), it->material);
      EXPECT_EQ(change->oldCode, c.shown);
    } else {
      EXPECT_EQ(r->sharedMaterial(0), before);
      // A code that matches no board is not recorded either.
      EXPECT_EQ(change->oldCode, "");
    }
  }
}

}  // namespace

namespace {

class BoardIcons : public mztest::GameRuntimeTest {};

TEST_F(BoardIcons, EachBoardHasAnIconDrawnFromItsModelAndTheBoardInUseIsFound) {
  // Fills Modules::listIcon as well as the model lists, so it has to come before the size check.
  collection::FillModelLists(scene());
  ASSERT_EQ(Modules::listIcon.size(), 20u);
  std::set<std::vector<uint8_t>> pictures;
  for (const IconHoverBuy& icon : Modules::listIcon) {
    ASSERT_TRUE(icon.icon && icon.icon->texture) << icon.code;
    const std::vector<uint8_t>& px = icon.icon->texture->pixels();
    size_t opaque = 0;
    // Pixels are four bytes with alpha last, so the walk starts at byte 3. Only full alpha counts;
    // half-transparent edges do not.
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] == 255;
    // Bytes / 4 gives pixels, and / 10 a tenth of them: a 100 by 100 icon would need more than
    // 1000 opaque pixels.
    EXPECT_GT(opaque, px.size() / 4 / 10) << icon.code << ": the board covers a good part of its icon";
    pictures.insert(px);
  }
  EXPECT_EQ(pictures.size(), 20u) << "every board looks like itself";
  Modules::codeSkisUse = "018";
  Modules::codeSkisTrying = "";
  // With nothing on trial the selected board decides. Code "018" is expected at index 17, so the
  // icons have to stay in code order.
  EXPECT_EQ(Modules::ChangeIconHoverboard(""), Modules::listIcon[17].icon);
  // The selection stays "018", so getting the icon of "015" shows that the trial takes precedence.
  Modules::codeSkisTrying = "015";
  EXPECT_EQ(Modules::ChangeIconHoverboard(""), Modules::listIcon[14].icon);
}

}  // namespace
