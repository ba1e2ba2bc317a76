#include "game/core/DataManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/LevelManager.h"
#include "game/core/TimeText.h"
#include "game/economy/ToolConfig.h"

namespace game {

void DataManager::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  InitData();
}

namespace {

// A save table far longer than its catalogue was not written by this game: reading it would keep a
// huge record alive and rewrite it on every save. Longer than the catalogue by a little is a
// catalogue that shrank, which the save keeps.
size_t TableLimit(size_t catalogue) { return std::max<size_t>(1000, catalogue * 10); }

bool TablesFit(const game::GameData& d, std::string& error) {
  struct Table {
    const char* name;
    size_t length, catalogue;
  };
  const Table tables[] = {
      {"productData", d.productData.size(), LevelManager::I()->LevelDTOs().size()},
      {"toolData", d.toolData.size(), ToolConfig::I()->ToolsConfigs().size()},
      {"chapterDatas", d.chapterDatas.size(), LevelManager::I()->ChapterDTOs().size()},
      {"mascots", d.mascots.size(), 0},
  };
  for (const auto& t : tables)
    if (t.length > TableLimit(t.catalogue)) {
      error = std::string(t.name) + ": " + std::to_string(t.length) + " entries for a catalogue of " +
              std::to_string(t.catalogue);
      return false;
    }
  return true;
}

}  // namespace

void DataManager::InitData() {
  const nlohmann::json* stored = engine::PlayerPrefs::Find(KEY_DATA);
  std::string text = stored && stored->is_string() ? stored->get<std::string>() : "";
  std::string error;
  if (stored && !stored->is_string()) {
    // A number where the save belongs is as broken as a bad text: keep it, do not overwrite it.
    text = stored->dump();
    error = "not a text";
  }
  game::GameData loaded;
  if (text.empty()) {
    NewGame();
  } else if (error.empty() && game::GameData::FromText(text, loaded, error) && TablesFit(loaded, error)) {
    _gameData = std::move(loaded);
    Reconcile();
  } else {
    // Never throw progress away: keep the text for a person to recover, then start afresh.
    engine::PlayerPrefs::SetString(KEY_DATA_CORRUPT, text);
    engine::Log::Error(std::string("Saved progress \"") + KEY_DATA + "\" is unreadable (" + error +
                       "); kept under \"" + KEY_DATA_CORRUPT + "\", starting a new game");
    NewGame();
  }
  SaveData();
}

void DataManager::NewGame() {
  _gameData = game::GameData{};
  _gameData.timeQuitGame = TimeText::Now();
  for (const auto& tool : ToolConfig::I()->ToolsConfigs()) _gameData.toolData.emplace_back(tool._id, tool._isDefault);
  for (const auto& level : LevelManager::I()->LevelDTOs())
    _gameData.productData.emplace_back(level.id, !level.isSpecialLevel, false);
  const auto& chapters = LevelManager::I()->ChapterDTOs();
  for (size_t i = 0; i < chapters.size(); ++i) _gameData.chapterDatas.push_back(i == 0);
}

void DataManager::Reconcile() {
  const auto& tools = ToolConfig::I()->ToolsConfigs();
  while (_gameData.toolData.size() < tools.size()) {
    size_t p = _gameData.toolData.size();
    _gameData.toolData.emplace_back(static_cast<int>(p), tools[p]._isDefault);
  }
  const auto& levels = LevelManager::I()->LevelDTOs();
  while (_gameData.productData.size() < levels.size()) {
    const auto& level = levels[_gameData.productData.size()];
    _gameData.productData.emplace_back(level.id, !level.isSpecialLevel, false);
  }
  const auto& chapters = LevelManager::I()->ChapterDTOs();
  // Chapter 0 is open in every game; a save without chapter flags must not lock level 0 away.
  if (_gameData.chapterDatas.empty() && !chapters.empty()) _gameData.chapterDatas.push_back(true);
  while (_gameData.chapterDatas.size() < chapters.size()) _gameData.chapterDatas.push_back(false);
  // Level 0 is playable in every game, so that the search for a playable level always ends there;
  // a save that locks it (or its chapter) would leave the player in front of nothing.
  if (!_gameData.productData.empty() && !_gameData.productData[0]._isUnlocked) {
    engine::Log::Warning("Saved progress locks level 1; unlocked again");
    _gameData.productData[0]._isUnlocked = true;
  }
  if (!_gameData.chapterDatas.empty() && !_gameData.chapterDatas[0]) {
    engine::Log::Warning("Saved progress locks chapter 1; unlocked again");
    _gameData.chapterDatas[0] = true;
  }
  if (!TimeText::Parse(_gameData.timeQuitGame)) _gameData.timeQuitGame = TimeText::Now();
  // A missing mission record reads as a zeroed one already.

  // A selected tool that the catalogue no longer has would leave the player without a tool in
  // hand: go back to the first tool owned from the start.
  const int selected = _gameData.toolSelected;
  if (!tools.empty() && std::ranges::none_of(tools, [selected](const ToolDTO& t) { return t._id == selected; })) {
    auto owned = std::ranges::find_if(tools, &ToolDTO::_isDefault);
    const int fallback = owned != tools.end() ? owned->_id : tools.front()._id;
    engine::Log::Warning("Saved tool " + std::to_string(_gameData.toolSelected) +
                         " is not in the tool catalogue; tool " + std::to_string(fallback) + " selected");
    _gameData.toolSelected = fallback;
  }
}

void DataManager::SaveData() { engine::PlayerPrefs::SetString(KEY_DATA, _gameData.ToText()); }

int DataManager::ChapterSlot(int level) const { return LevelManager::I()->ChapterIndexOfLevel(level); }

bool DataManager::IsUnlockChapter(int level) const {
  size_t slot = static_cast<size_t>(ChapterSlot(level));
  if (slot >= _gameData.chapterDatas.size()) return false;
  return _gameData.chapterDatas[slot];
}

void DataManager::UnlockChapter(int level) {
  size_t slot = static_cast<size_t>(ChapterSlot(level));
  if (slot < _gameData.chapterDatas.size()) _gameData.chapterDatas[slot] = true;
}

void DataManager::ClearData() { engine::PlayerPrefs::DeleteAll(); }

}  // namespace game
