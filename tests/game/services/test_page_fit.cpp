// Every page and dialog the main page holds, opened in every language: each label on it fits its
// rect and, where it shrinks to fit, stays readable. The pages are found through the main page's
// fields, and opened with the relabel routine their component registered (runui::AddPage), so a page
// that lands later is checked the day it is wired in.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_inspect.h"
#include "game/lang/all_languages.h"
#include "game/run/run_ui.h"
#include "tests/game/services/services_fixture.h"

namespace servicestest {
namespace {

/// The scene objects the main page's fields name.
class ObjectFields final : public mz::FieldVisitor {
 public:
  std::vector<std::pair<std::string, mz::SceneObject*>> objects;
  void Field(const char*, bool&) override {}
  void Field(const char*, int&) override {}
  void Field(const char*, float&) override {}
  void Field(const char*, std::string&) override {}
  void Field(const char*, mz::Vector2&) override {}
  void Field(const char*, mz::Vector3&) override {}
  void Field(const char*, mz::Quaternion&) override {}
  void Field(const char*, mz::Color&) override {}
  void Field(const char*, std::vector<int>&) override {}
  void Field(const char*, std::vector<float>&) override {}
  void Field(const char*, std::vector<std::string>&) override {}
  void Field(const char*, std::vector<mz::Vector3>&) override {}
  void Field(const char* name, mz::RefBase& v, mz::RefTarget) override {
    if (auto* o = dynamic_cast<mz::SceneObject*>(v.GetObject())) objects.emplace_back(name, o);
  }
  void Field(const char*, std::vector<mz::RefBase>&, mz::RefTarget) override {}
};

/// The main page's fields that hold a page or a box (the others hold layers, holders and templates):
/// each, once built, must open in the check.
const std::set<std::string> kPageFields = {
    "containHeroConstruct", "containAchievement", "containShopItem", "containHighScore", "containOpenBox",
    "containWheelSpin",     "containScratchCard", "containRank",     "mesPauseGame",     "mesSaveMeBox",
    "mesSaveMeFullBox",     "mesNotEnoughKey",    "mesSetting",      "getSkisBox",       "getKeysBox",
    "missionsBox",          "challengeBox",       "listLanguageBox", "rateBox",          "shareFBBox",
    "inviteFBBox",          "bonusFirstBox",      "resultOnlineBox", "listTaskBox",      "mesBuyHoverMore",
    "mesBuyScoreMore",
};

/// The smallest size a label may shrink to: half its own size, and never under 12 pixels.
constexpr float kFloorShare = 0.5f;
constexpr float kFloorPixels = 12;

class PageFitTest : public ServicesTest {
 protected:
  struct Opened {
    std::string field;
    mz::SceneObject* object;
  };

  /// Every page (a relabel routine) and dialog (a pop-in box) of the main page, opened in the
  /// current language.
  std::vector<Opened> OpenEveryPage() {
    ObjectFields fields;
    Page().Visit(fields);
    std::vector<Opened> pages;
    std::set<mz::SceneObject*> seen;
    for (auto& [name, object] : fields.objects) {
      if (!object->GetComponent<mz::RectTransform>() || !seen.insert(object).second) continue;
      auto* pop = object->GetComponent<mz::DialogAnimator>();
      const bool wasActive = object->activeSelf();
      object->SetActive(true);
      if (runui::Relabel(object) == 0 && !pop) {
        object->SetActive(wasActive);
        EXPECT_FALSE(kPageFields.count(name)) << name << " is a page or box of the main page, but has neither a relabel "
                                                 "routine registered with runui::AddPage nor a pop-in to open it by";
        continue;  // a layer, a holder or a template: not a page
      }
      if (pop && !pop->isShown()) pop->SetTrigger(mz::DialogAnimator::kTriOpen);
      pages.push_back({name, object});
    }
    return pages;
  }
};

TEST_F(PageFitTest, EveryLabelOfEveryPageFitsInEveryLanguage) {
  Boot();
  std::set<std::string> pagesSeen;
  for (int lang = 0; lang < AllLanguages::kLanguageCount; ++lang) {
    SCOPED_TRACE(AllLanguages::listLangShort[static_cast<size_t>(lang)]);
    Modules::indexLanguage = lang;
    std::vector<Opened> pages = OpenEveryPage();
    Seconds(0.6f);  // every pop-in settled
    for (const Opened& page : pages) runui::Relabel(page.object);  // as when it is opened again
    Frames(1);
    const std::vector<mz::ui_inspect::ShownLabel> labels = mz::ui_inspect::ShownLabels();
    for (const Opened& page : pages) {
      const std::string prefix = mz::ui_inspect::PathOf(page.object) + "/";
      int onPage = 0;
      for (const auto& l : labels) {
        if (l.path.rfind(prefix, 0) != 0) continue;
        ++onPage;
        auto* text = const_cast<mz::Text*>(l.text);
        EXPECT_FALSE(l.overflow) << page.field << ": " << l.path << " \"" << text->text << "\" overflows its "
                                 << l.w << " x " << l.h << " rect";
        const float own = static_cast<float>(text->resizeTextForBestFit ? text->resizeTextMaxSize : text->fontSize);
        const float used = text->layout().fontSize;
        EXPECT_GE(used, std::max(kFloorPixels, kFloorShare * own))
            << page.field << ": " << l.path << " \"" << text->text << "\" shrinks to " << used << " of " << own;
      }
      if (onPage > 0) pagesSeen.insert(page.field);
    }
  }
  // The pages and boxes built today; the shop and collection pages join when they are built.
  for (const char* page : {"containMainGame", "containHighScore", "containAchievement", "mesPauseGame", "mesSetting",
                           "listLanguageBox", "mesSaveMeBox", "mesNotEnoughKey", "bonusFirstBox"})
    EXPECT_TRUE(pagesSeen.count(page)) << page << " was not opened with labels on it";
}

}  // namespace
}  // namespace servicestest
