#pragma once
// Game flow controller: runs one level from the lobby to a win or a loss, pays the reward, and is
// the front door to level, money and the upgrade levels (every write saves).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Enums.h"
#include "game/core/LevelDTO.h"
#include "game/core/LevelDifficult.h"
#include "game/core/Singleton.h"

namespace game {

class ModelGame;
class ToolDrillControl;

class GamePlayMananager : public Singleton<GamePlayMananager> {
 public:
  // Authored.
  engine::Ref<ToolDrillControl> _toolDrillControl;
  engine::Ref<engine::Camera> _maimCam;
  engine::Ref<engine::MeshRenderer> _planeRenderer;
  bool _isTest = false;
  engine::Ref<game::ModelGame> _modelGameTest;

  // Created anew with every load of the game scene.
  GamePlayMananager() { m_IsNeedDestroy = true; }

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  const game::LevelDTO& LevelDTO() const { return _levelDTO; }
  TypeStateGame StateGame() const { return _stateGame; }
  game::ModelGame* ModelGame() const { return _modelGame.Get(); }
  engine::MeshRenderer* PlaneRenderer() const { return _planeRenderer.Get(); }
  const std::vector<TypeCombo>& TypeCombos() const { return _typeCombos; }
  TypeToolDrill TypeToolDrillEquipped() const { return _typeToolDrill; }

  const game::LevelDifficult& LevelDifficult() const { return _levelDifficult; }
  void SetLevelDifficult(const game::LevelDifficult& v) { _levelDifficult = v; }
  game::TypeGameOver TypeGameOver() const { return _typeGameOver; }
  void SetTypeGameOver(game::TypeGameOver v) { _typeGameOver = v; }
  int Money_In_Game() const { return _moneyInGame; }
  void SetMoney_In_Game(int v) { _moneyInGame = v; }

  /// Clamped into the catalogue on reading; stored as given.
  int Level_Playing() const;
  void SetLevel_Playing(int v);
  int LEVEL() const;
  void SetLEVEL(int v);
  /// Play moves on to the level after the one being played, and LEVEL (the highest level reached)
  /// follows it up. True when LEVEL rose, that is the next level is a new one.
  bool AdvanceLevel();
  int64_t MONEY() const;
  /// Stores, raises the money event with new - old, saves.
  void SetMONEY(int64_t v);
  /// MONEY + delta, held at the 64-bit limits instead of wrapping.
  void AddMONEY(int64_t delta);
  int CapacityLevel() const;
  void SetCapacityLevel(int v);
  int QualityLevel() const;
  void SetQualityLevel(int v);
  int MarketingLevel() const;
  void SetMarketingLevel(int v);

  void InitGame();
  void CheckPreInit();
  void StartGame();
  void AddComboType(TypeCombo type);
  void GameOver(game::TypeGameOver type, float delayShowUI);
  void GameWin();
  void CalculatorCoin();
  int GetEarningCoin(const game::LevelDTO& levelDTO, float percentPerfect) const;
  void RandomValueMultipleMoney();
  void CompletedLevel();
  void RestartGame(float delay, std::function<void()> callBack);
  void ReplayGame();
  float GetLevelProgress() const;
  int GetCurrentState() const;
  void ResetVariable();

 private:
  void SaveQuitTime();
  void InstantiateModel();
  void ShowPanelIfMissionCompleted();

  game::LevelDTO _levelDTO;
  TypeStateGame _stateGame = TypeStateGame::None;
  std::vector<TypeCombo> _typeCombos;
  engine::Ref<game::ModelGame> _modelGame;
  TypeToolDrill _typeToolDrill = TypeToolDrill::RobotArm;
  int _totalComboBad = 0;
  game::LevelDifficult _levelDifficult;
  game::TypeGameOver _typeGameOver = game::TypeGameOver::ScrewTooMuch;
  int _moneyInGame = 0;
  int _initDepth = 0;
};

}  // namespace game
