/*
 * Runs the curtain for two kinds of transition. LoadScene fades out, loads a scene with its
 * activation held back, lets it in at full cover and fades in; DoFade does the same around a
 * callback with no scene change. It also mirrors the save-failure state into a notice each frame
 * and records the player's consent.
 */
#include "game/ui/UIAllGame.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/services/AdsManager.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {
constexpr float kFadeTime = 0.25f;
}

void UIAllGame::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  // Takes the authored tint at zero alpha, so each scene swap starts its fade from a fully clear
  // curtain.
  if (auto* bg = _bg.Get()) _colorBG = bg->color().WithAlpha(0.f);
}

void UIAllGame::Update() {
  auto* notice = _saveNotice.Get();
  const bool failing = engine::PlayerPrefs::writeFailing();
  if (notice && notice->activeSelf() != failing) notice->SetActive(failing);
}

void UIAllGame::SetCurtain(bool on) {
  if (auto* bg = _bg.Get()) bg->gameObject()->SetActive(on);
}

void UIAllGame::LoadScene(int id, float delay, Action callBack) {
  StartCoroutine(IELoadScenne(id, delay, std::move(callBack)));
}

// Each fade takes 0.25 s, so with a delay of 1 s the callback comes 1.5 s after the call at the
// earliest. It runs once the curtain is off, unlike DoFade's second callback.
engine::Routine UIAllGame::IELoadScenne(int id, float delay, Action callBack) {
  if (delay != 0.f) co_await engine::WaitForSeconds(delay);
  if (auto* bg = _bg.Get()) {
    bg->SetColor(_colorBG);
    SetCurtain(true);
    engine::tween::DOFade(bg, 1.f, kFadeTime);
  }
  auto op = engine::SceneManager::LoadSceneAsync(id);
  // Held back so the new scene cannot appear before the curtain is opaque, however fast it loads.
  op->allowSceneActivation = false;
  co_await engine::WaitForSeconds(kFadeTime);
  // The frame's `op` keeps the load alive; the condition holds a plain pointer, so no copy of the
  // shared pointer lives in a temporary of the await expression.
  engine::AsyncOperation* load = op.get();
  // Waits for 0.9 rather than 1 because activation is still held back here.
  engine::WaitUntil loaded([load] { return load->progress() >= 0.9f; });
  co_await std::move(loaded);
  op->allowSceneActivation = true;
  if (auto* bg = _bg.Get()) engine::tween::DOFade(bg, 0.f, kFadeTime);
  co_await engine::WaitForSeconds(kFadeTime);
  SetCurtain(false);
  if (callBack) callBack();
}

void UIAllGame::DoFade(Action callBack1, Action callBack2) {
  auto* bg = _bg.Get();
  if (!bg) {
    // A bare overlay (no curtain authored): still run both steps, in order.
    if (callBack1) callBack1();
    if (callBack2) callBack2();
    return;
  }
  SetCurtain(true);
  engine::tween::DOFade(bg, 1.f, kFadeTime).OnComplete([this, callBack1 = std::move(callBack1), callBack2 = std::move(callBack2)] {
    if (callBack1) callBack1();
    // Looked up again, since callBack1 has run in between and may have changed the scene.
    if (auto* b = _bg.Get())
      engine::tween::DOFade(b, 0.f, kFadeTime).OnComplete([this, callBack2] {
        if (callBack2) callBack2();
        SetCurtain(false);
      });
  });
}

void UIAllGame::ShowGDPRConsent() {
  if (auto* g = _gdprConsent.Get()) g->SetActive(true);
}

void UIAllGame::ClickAcceptGDPR() {
  // Stored first, so the answer is kept even when there is no ad manager to tell.
  engine::PlayerPrefs::SetInt("Accept_Gdpr_Consent", 1);
  if (auto* ads = AdsManager::I()) ads->GrantConsent();
  if (auto* g = _gdprConsent.Get()) g->SetActive(false);
}

}  // namespace game
