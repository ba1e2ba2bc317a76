/*
 * Runs the tween shortcuts on real elements, checking their end values as time is stepped, then
 * destroys a target in the middle of its tween.
 */
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class UITweensTest : public UIFixture {};

TEST_F(UITweensTest, ShortcutsReachTheirEndAndDieWithTheElement) {
  Canvas* canvas = Canvas::Create("Canvas");
  Image* img = Panel("Knob", canvas->transform(), {100, 100}, {10, 0});
  RectTransform* rt = img->rectTransform();
  // The depth of 7 shows later that tweening X leaves Z alone.
  rt->SetAnchoredPosition3D({10, 0, 7});
  img->SetFillMethod(FillMethod::Radial360);
  tween::DOAnchorPosX(rt, 50.f, 0.1f);
  tween::DOFillAmount(img, 0.f, 0.2f);
  tween::DOFade(img, 0.25f, 0.2f);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 50.f);
  EXPECT_FLOAT_EQ(rt->localPosition().z, 7.f);
  // Half of the 0.2 s tween has passed, so the fill is still above 0.
  EXPECT_GT(img->fillAmount(), 0.f);
  // Brings the total to 0.25 s, past the end of both 0.2 s tweens.
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.f);
  EXPECT_FLOAT_EQ(img->alpha(), 0.25f);

  tween::DOAnchorPos(rt, {-20, 30}, 0.2f);
  Label* label = Box("Text", canvas->transform(), {100, 100})->gameObject()->AddComponent<Label>();
  tween::DOColor(label, Color::red(), 0.2f);
  Object::Destroy(img->gameObject());
  Seconds(0.3f);  // the element is gone: its tweens are killed, not run on freed memory
  EXPECT_EQ(label->color(), Color::red());
}

}  // namespace
}  // namespace uitest
