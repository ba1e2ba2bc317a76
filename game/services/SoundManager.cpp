/*
 * Plays sounds by category through one source for effects and one for music. Awake copies the
 * configured list into a map, and the play methods look their clip up there, so it must run before
 * them, and later changes to the list have no effect until it runs again. A missing source or an
 * unknown category plays nothing.
 */
#include "game/services/SoundManager.h"

#include "engine/platform/Log.h"

namespace game {

std::vector<SoundObject> SoundManager::DefaultCatalogue() {
  return {{"Fx_Click", CategorySound::Fx_Click, engine::AudioClip::Click(), false, 1.f},
          {"Fx_Win", CategorySound::Fx_Win, engine::AudioClip::WinJingle(), false, 1.f}};
}

void SoundManager::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  _mapper.clear();
  // The first entry of a category wins; later ones are ignored.
  for (const auto& s : _soundObjects) _mapper.try_emplace(s.type, s);
}

// The pointer leads into the map and holds only until Awake clears it, so use it at once and do
// not store it.
const SoundObject* SoundManager::Find(CategorySound category) const {
  auto it = _mapper.find(category);
  if (it != _mapper.end()) return &it->second;
  engine::Log::Warning("Not find in config " + std::string(ToString(category)));
  return nullptr;
}

void SoundManager::PlaySoundFX(CategorySound categorySound) {
  auto* fx = _sourceFX.Get();
  const SoundObject* s = Find(categorySound);
  if (fx && s) fx->PlayOneShot(s->audioClip);
}

void SoundManager::PlaySoundFXLoop(CategorySound categorySound, float timeEnd) {
  auto* fx = _sourceFX.Get();
  const SoundObject* s = Find(categorySound);
  if (!fx || !s) return;
  fx->SetClip(s->audioClip);
  fx->SetLoop(true);
  fx->Play();
  // Play returns immediately; the coroutine ends the loop after `timeEnd` seconds.
  StartCoroutine(StopSoundFXLoop(timeEnd));
}

engine::Routine SoundManager::StopSoundFXLoop(float _timeEnd) {
  // The source is fetched after the wait, not before it, because it may have gone in the meantime.
  co_await engine::WaitForSeconds(_timeEnd);
  // The looping switch stays on for the next loop.
  if (auto* fx = _sourceFX.Get()) fx->Stop();
}

void SoundManager::PlayMusicMX(CategorySound categoryMusic, int indexPlay) {
  auto* mx = _sourceMX.Get();
  const SoundObject* s = Find(categoryMusic);
  if (!mx || !s) return;
  mx->SetClip(s->audioClip);
  mx->Play();
}

void SoundManager::StopAllMusic() {
  if (auto* mx = _sourceMX.Get()) mx->Stop();
}
void SoundManager::StopMusic(int index) { StopAllMusic(); }

void SoundManager::PauseMusic(int index) {
  if (auto* mx = _sourceMX.Get()) mx->Pause();
}

void SoundManager::ResumeMusic(int index) {
  if (auto* mx = _sourceMX.Get()) mx->UnPause();
}

// A stopped source has nothing to resume, so it is started with Play instead.
void SoundManager::UnPauseAllMusic() {
  auto* mx = _sourceMX.Get();
  if (!mx) return;
  if (mx->isPlaying() || mx->isPaused())
    mx->UnPause();
  else
    mx->Play();
}

// The number is passed on unscaled: 1 becomes 1.0, not one percent.
void SoundManager::SetVolumnSound(int vol) {
  if (auto* fx = _sourceFX.Get()) fx->SetVolume(static_cast<float>(vol));
}

void SoundManager::SetVolumnMusic(int vol) {
  if (auto* mx = _sourceMX.Get()) mx->SetVolume(static_cast<float>(vol));
}

}  // namespace game
