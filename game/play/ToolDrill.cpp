/*
 * Fades the drill sound with quarter-second volume tweens. Both use the audio source as their
 * target, which is how PlaySound can cancel a fade-out that StopSound began.
 */
#include "game/play/ToolDrill.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"

namespace game {

void ToolDrill::PlaySound() {
  if (engine::PlayerPrefs::GetInt("Data_SF", 0) != 0) return;
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  // A fade-out still running (a press soon after the last let-go) would stop the new sound.
  engine::tween::Kill(source);
  engine::tween::To(
      source, [](engine::AudioSource*) { return 0.f; },
      [](engine::AudioSource* s, float v) { s->SetVolume(v); }, 1.f, 0.25f);
  // The volume tween starts either way, but playback needs an active object.
  if (source->gameObject()->activeInHierarchy()) source->Play();
}

void ToolDrill::StopSound() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  // The callback runs after the fade, so it holds a Ref and checks it again instead of keeping the
  // raw pointer.
  engine::Ref<engine::AudioSource> ref(source);
  engine::tween::To(
      source, [](engine::AudioSource*) { return 1.f; },
      [](engine::AudioSource* s, float v) { s->SetVolume(v); }, 0.f, 0.25f)
      .OnComplete([ref] {
        if (auto* s = ref.Get()) s->Stop();
      });
}

}  // namespace game
