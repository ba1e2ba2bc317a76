#pragma once
// The sound catalogue: named clips by category, played on an effects source and a music source.
// During play the audible sound is the drill's own (ToolDrill); nothing in the flow calls these.
#include <map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/services/SoundObject.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
 public:
  engine::Ref<engine::AudioSource> _sourceFX;
  engine::Ref<engine::AudioSource> _sourceMX;
  std::vector<SoundObject> _soundObjects;

  /// The catalogue the game ships: every clip synthesised, one entry per category.
  static std::vector<SoundObject> DefaultCatalogue();

  void Awake() override;

  void PlaySoundFX(CategorySound categorySound);
  void PlaySoundFXLoop(CategorySound categorySound, float timeEnd);
  engine::Routine StopSoundFXLoop(float _timeEnd);
  void PlayMusicMX(CategorySound categoryMusic, int indexPlay);
  void StopAllMusic();
  void StopMusic(int index);
  void PauseMusic(int index);
  void ResumeMusic(int index);
  void UnPauseAllMusic();
  void SetVolumnSound(int vol);
  void SetVolumnMusic(int vol);

  /// The entry of a category; null when the catalogue has none (a data fault, logged).
  const SoundObject* Find(CategorySound category) const;

 private:
  std::map<CategorySound, SoundObject> _mapper;
};

}  // namespace game
