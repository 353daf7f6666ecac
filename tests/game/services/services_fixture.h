#pragma once
// The settings and the language list as a player meets them: the whole game booted headless on a
// fresh profile (the run's fixture), the gear pressed, rows pressed with the pointer. The browser
// is a recorder and the planes are recording hooks, so nothing leaves the test.
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/ui/dialog_animator.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_inspect.h"
#include "game/lang/all_languages.h"
#include "game/services/message_list_language.h"
#include "game/services/message_setting.h"
#include "game/services/plane_hooks.h"
#include "tests/game/run/run_fixture.h"

namespace servicestest {

class ServicesTest : public runtest::RunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunTest::SetUp());
    mz::device::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    PlaneHooks::removeAllPlane = [this](mz::SceneObject*) { planeCalls.push_back("removeAll"); };
    PlaneHooks::callPlaneStart = [this](mz::SceneObject*) { planeCalls.push_back("start"); };
    PlaneHooks::removeCallPlane = [this](mz::SceneObject*) { planeCalls.push_back("stop"); };
  }
  void TearDown() override {
    mz::device::SetUrlOpener(nullptr);
    PlaneHooks::removeAllPlane = PlaneHooks::callPlaneStart = PlaneHooks::removeCallPlane = nullptr;
    AllLanguages::listSupport.fill(true);
    RunTest::TearDown();
  }

  MessageSetting& Setting() { return *Page().mesSetting->GetComponent<MessageSetting>(); }
  MessageListLanguage& List() { return *Page().listLanguageBox->GetComponent<MessageListLanguage>(); }
  static bool Open(const mz::Ref<mz::SceneObject>& box) {
    auto* anim = box ? box->GetComponent<mz::DialogAnimator>() : nullptr;
    return box && box->activeInHierarchy() && anim && anim->isShown();
  }

  /// A tap on the shown object with this path under the main page, as a script's click does.
  void ClickPath(const std::string& underPage) {
    Frames(1);
    std::string why;
    std::optional<mz::Vector2> at = mz::ui_inspect::ClickPoint("CanvasMain/PageMainGame/" + underPage, &why);
    ASSERT_TRUE(at) << why;
    ClickAt(*at);
  }

  /// The gear of the menu, and the box's pop-in.
  void OpenSettings() {
    Click("ButtonSetting");
    Seconds(0.5f);
    ASSERT_TRUE(Open(Page().mesSetting)) << "the gear opened no settings";
  }
  void OpenList() {
    Click("ButtonLanguage");
    Seconds(0.5f);
    ASSERT_TRUE(Open(Page().listLanguageBox)) << "the language row opened no list";
  }
  /// The rows of the list, in order.
  std::vector<mz::SceneObject*> Rows() {
    std::vector<mz::SceneObject*> rows;
    mz::SceneObject* content = List().contentList.Get();
    for (int i = 0; i < content->childCount(); ++i)
      if (mz::SceneObject* r = content->GetChild(i); r->activeSelf()) rows.push_back(r);
    return rows;
  }
  static std::string TextOf(const mz::Ref<mz::Text>& label) { return label ? label->text : "(none)"; }

  std::vector<std::string> opened;      // addresses the browser was asked to open
  std::vector<std::string> planeCalls;  // what the planes were told
};

}  // namespace servicestest
