#pragma once
// Button: click listeners, an interactable switch with a disabled look, a pressed tint, and the
// binding labels ("Owner.Handler") by which automation scripts find it (`tap`).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIEventSystem.h"

namespace engine::ui {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  Button();
  ~Button() override;

  /// The buttons on active objects of the loaded scenes that `keep` accepts, in hierarchy order
  /// (scene, then depth first, then component order): the order `tap OWNER.HANDLER N` counts in.
  /// Kept from a list of live buttons, so it costs the matches, not a walk of every object.
  static std::vector<Button*> InHierarchyOrder(const std::function<bool(const Button&)>& keep);
  /// The same for the buttons bound to `binding`, found by an index rather than a look at every button.
  static std::vector<Button*> BoundInHierarchyOrder(std::string_view binding);
  /// As above, into `out` (its storage kept by the caller from look to look).
  static void BoundInHierarchyOrder(std::string_view binding, std::vector<Button*>& out);

  /// Adds a click handler of `owner` under the binding label `binding` ("WinPanelScript.ClickNoThanks").
  /// The handler is dropped once `owner` is destroyed.
  void Bind(std::string binding, const Component* owner, std::function<void()> handler);
  /// A binding label alone (the handler was added to onClick some other way).
  void AddBinding(std::string binding);
  const std::vector<std::string>& bindings() const { return bindings_; }
  bool HasBinding(std::string_view binding) const;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);

  /// The graphic that shows the pressed and disabled looks; the Graphic on the same object unless
  /// set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  Color normalColor() const { return normal_; }
  void SetNormalColor(const Color& c) { normal_ = c; }
  Color pressedColor() const { return pressed_; }
  void SetPressedColor(const Color& c) { pressed_ = c; }
  Color disabledColor() const { return disabled_; }
  void SetDisabledColor(const Color& c) { disabled_ = c; }

  bool isPressed() const { return pressedBy_ != kNone; }
  /// Active, interactable, and its target graphic (or its own rectangle) shows on screen.
  bool IsTappable() const;
  /// As IsTappable; when tappable, `centre` is the rectangle's centre in window pixels (y down),
  /// as the element's ScreenCenter gives it, from the same matrix.
  bool IsTappable(Vector2& centre) const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int kNone = -1000;
  void ApplyLook();
  std::vector<std::string> bindings_;
  bool interactable_ = true;
  Ref<Graphic> target_;
  bool targetSet_ = false;
  Color normal_ = Color::white();
  Color pressed_{0.78f, 0.78f, 0.78f, 1.f};
  Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
  int pressedBy_ = kNone;
  size_t liveIndex_ = 0;  // place in the list of live buttons, whose order nothing reads
};

}  // namespace engine::ui
