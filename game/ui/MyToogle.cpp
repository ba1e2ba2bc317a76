/*
 * Awake finds the button and image on its own object, Start loads the state and draws it, and a
 * click flips it.
 */
#include "game/ui/MyToogle.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {

namespace {
// Objects of the same name share one stored value, and renaming an object leaves its saved state
// behind.
std::string KeyOf(const engine::Component* c) { return "DataToogle" + c->gameObject()->name(); }
}  // namespace

void MyToogle::Awake() {
  m_myBtn = GetComponent<engine::ui::Button>();
  m_myImg = GetComponent<engine::ui::Image>();
}

void MyToogle::Start() {
  if (auto* btn = m_myBtn.Get()) btn->onClick.AddListener(this, [this] { OnClick(); });
  // Without isSave the switch starts on, whatever was set before Start.
  _isOn = true;
  if (isSave) _isOn = engine::PlayerPrefs::GetInt(KeyOf(this), 1) == 1;
  ShowSprite();
}

void MyToogle::ShowSprite() {
  if (!spriteOn || !spriteOff) return;
  if (auto* img = m_myImg.Get()) img->SetSprite(_isOn ? spriteOn : spriteOff);
}

void MyToogle::OnClick() {
  _isOn = !_isOn;
  if (isSave) engine::PlayerPrefs::SetInt(KeyOf(this), _isOn ? 1 : 0);
  ShowSprite();
  // Called last, so the listener already sees the new state in IsOn and in the settings.
  if (actionOnChange) actionOnChange(_isOn);
}

}  // namespace game
