/*
 * Drives the interface by script text and reads it back as a snapshot, over a canvas each test
 * builds by hand. The host given to the runner carries a step callback that advances a frame, so a
 * scripted tap passes through input before the button's listener fires. Listeners write their
 * button's name into a log owned by the test, and that log shows which button was reached and in
 * what order.
 */
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Snapshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIAutomation.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class AutomationTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    RegisterAutomation();
    host.step = [] {
      Step();
      return true;
    };
  }
  // The listener keeps the name pointer itself, so pass a literal or another string that outlives
  // the clicks; the same holds for the log.
  Button* Bound(const char* name, Vector2 pos, const char* binding, std::vector<std::string>* log) {
    if (!canvas) canvas = Canvas::Create("Canvas");
    Image* img = Panel(name, canvas->transform(), {200, 100}, pos);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->Bind(binding, b, [log, name] { log->push_back(name); });
    return b;
  }
  ScriptHost host;
  Canvas* canvas = nullptr;
};

TEST_F(AutomationTest, TapPressesTheNthTappableButtonThroughInput) {
  std::vector<std::string> log;
  Bound("Tile0", {0, 400}, "UIItemProduct.ClickMe", &log);
  Button* locked = Bound("Tile1", {0, 200}, "UIItemProduct.ClickMe", &log);
  Bound("Tile2", {0, 0}, "UIItemProduct.ClickMe", &log);
  Button* hidden = Bound("Tile3", {0, -200}, "UIItemProduct.ClickMe", &log);
  Bound("Close", {0, -400}, "ProductPanel.ClickClose", &log);
  // Locking Tile1 and shrinking Tile3 leaves Tile0 as index 0 and Tile2 as index 1 for the script.
  locked->SetInteractable(false);
  hidden->transform()->SetLocalScale({0, 0, 0});  // grown later by a tween, say
  Step();

  EXPECT_EQ(ScriptRunner::Run("tap UIItemProduct.ClickMe 1\ntap ProductPanel.ClickClose\n", host), 0)
      << ScriptRunner::lastError();
  EXPECT_EQ(log, (std::vector<std::string>{"Tile2", "Close"}));
  EXPECT_FALSE(Input::GetMouseButton(0));  // released again

  // The blank first line still counts, hence script:2 in the error, and index 2 is one past the
  // two tappable tiles.
  EXPECT_EQ(ScriptRunner::Run("\ntap UIItemProduct.ClickMe 2\n", host), 1);
  EXPECT_EQ(ScriptRunner::lastError(),
            "script:2: tap: 2 active, visible, interactable button(s) bound to UIItemProduct.ClickMe, no index 2");
  EXPECT_EQ(ScriptRunner::Run("tap WinPanelScript.ClickNoThanks", host), 1);
  EXPECT_EQ(ScriptRunner::lastError(),
            "script:1: tap: no active, visible, interactable button bound to WinPanelScript.ClickNoThanks");
  EXPECT_EQ(ScriptRunner::Run("tap", host), 1);
  // Still the two entries from the first script: none of the failed taps pressed anything.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(AutomationTest, LabelsMemberListsVisibleTextsInHierarchyOrder) {
  canvas = Canvas::Create("Canvas");
  auto label = [&](const char* text, Transform* parent) {
    Label* l = Box("Label", parent, {400, 80})->gameObject()->AddComponent<Label>();
    l->SetText(text);
    return l;
  };
  RectTransform* panel = Box("Panel", canvas->transform(), {800, 800});
  label("<b>Level</b> 3", panel);
  label("$1.5K", canvas->transform());
  label("faded", canvas->transform())->SetAlpha(0.f);
  RectTransform* off = Box("Off", canvas->transform(), {100, 100});
  label("in a closed panel", off);
  off->gameObject()->SetActive(false);
  // An empty text on a visible label is still listed, unlike the faded and closed ones.
  label("", canvas->transform());
  Step();
  auto snap = Snapshot::Take();
  ASSERT_TRUE(snap.contains("labels"));
  EXPECT_EQ(snap["labels"], nlohmann::ordered_json({"Level 3", "$1.5K", ""}));
}

}  // namespace
}  // namespace uitest
