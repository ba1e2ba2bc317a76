/*
 * Holds the table of authoring subcommands, and the ones that regenerate derived fields in the
 * content files. A lookup goes through Find to All, which fills the table on its first call; the
 * chosen command then passes a parser and an edit to Rewrite. The edit computes new values on the
 * parsed records and copies them into the JSON, which is what gets saved, so fields an edit does
 * not touch survive as they were read.
 */
#include "game/core/AuthorCommands.h"

#include <iostream>

#include "engine/platform/Log.h"
#include "game/core/ContentReader.h"
#include "game/core/GameContent.h"
#include "game/core/LevelManager.h"
#include "game/economy/GameConfig.h"
#include "game/economy/ToolConfig.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;

// A function-local static, so the table exists as soon as something registers, even from another
// file's static initialiser.
std::vector<AuthorCommand>& Registry() {
  static std::vector<AuthorCommand> commands;
  return commands;
}

// Reads, validates, lets `edit` change the parsed records and the JSON, and writes the file back.
template <class Parse, class Edit>
int Rewrite(const std::string& contentDir, const char* fileName, Parse parse, Edit edit) {
  std::string path = contentDir + "/" + fileName;
  try {
    json j = GameContent::ReadJson(path);
    // Parsing checks the whole file first, so an edit works on validated records and a broken file
    // is not rewritten.
    auto records = parse(j, path);
    edit(records, j);
    // The file on disk stays untouched until here; a throw from any step above skips the write.
    GameContent::WriteJson(path, j);
    return 0;
  } catch (const ContentError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
}

int NameLevels(const std::string& dir, const std::vector<std::string>&) {
  return Rewrite(dir, GameContent::kLevelsFile, GameContent::ParseLevels, [](LevelCatalogue& c, json& j) {
    LevelManager::NameAndNumber(c.levels, c.chapters, c.difficulties);
    // The parser pushes one record per array entry, in order, so index i is the same entry in the
    // records and in the JSON. The naming step has to keep that order, and the other edits rely on
    // it too.
    for (size_t i = 0; i < c.levels.size(); ++i) {
      j["levels"][i]["name"] = c.levels[i].name;
      j["levels"][i]["id"] = c.levels[i].id;
    }
    for (size_t i = 0; i < c.chapters.size(); ++i) j["chapters"][i]["name"] = c.chapters[i].name;
    for (size_t i = 0; i < c.difficulties.size(); ++i) j["difficulties"][i]["name"] = c.difficulties[i].name;
  });
}

int GenSpecialBonus(const std::string& dir, const std::vector<std::string>&) {
  return Rewrite(dir, GameContent::kLevelsFile, GameContent::ParseLevels, [](LevelCatalogue& c, json& j) {
    LevelManager::AutoGenValueSpecialBonus(c.levels);
    // Just moneyBonus is copied back; a change to another field of the record would not reach the
    // file.
    for (size_t i = 0; i < c.levels.size(); ++i) j["levels"][i]["moneyBonus"] = c.levels[i].moneyBonus;
  });
}

int NameEconomy(const std::string& dir, const std::vector<std::string>&) {
  return Rewrite(dir, GameContent::kEconomyFile, GameContent::ParseEconomy, [](EconomyTables& t, json& j) {
    GameConfig::Validate(t.comboConfigs, t.screwQualityConfig, t.moneyBonusConfig, t.offlineEarningConfig);
    for (size_t i = 0; i < t.comboConfigs.size(); ++i) j["comboConfigs"][i]["name"] = t.comboConfigs[i].name;
    // The key must name the array the table was parsed from: operator[] on a missing key or index
    // adds an entry instead of failing.
    auto rows = [&](const char* key, const auto& table) {
      for (size_t i = 0; i < table.size(); ++i) {
        j[key][i]["name"] = table[i].name;
        j[key][i]["level"] = table[i].level;
      }
    };
    rows("screwQualityConfig", t.screwQualityConfig);
    rows("moneyBonusConfig", t.moneyBonusConfig);
    rows("offlineEarningConfig", t.offlineEarningConfig);
  });
}

int GenOfflineEarning(const std::string& dir, const std::vector<std::string>&) {
  return Rewrite(dir, GameContent::kEconomyFile, GameContent::ParseEconomy, [](EconomyTables& t, json& j) {
    GameConfig::AutoGenOfflineEarning(t.offlineEarningConfig);
    // A float stored directly would be widened to double and written with stray digits: 1.21f
    // would come out as 1.2100000381469727.
    for (size_t i = 0; i < t.offlineEarningConfig.size(); ++i)
      j["offlineEarningConfig"][i]["value"] = ContentReader::FloatNumber(t.offlineEarningConfig[i].value);
  });
}

int NameTools(const std::string& dir, const std::vector<std::string>&) {
  return Rewrite(dir, GameContent::kToolsFile, GameContent::ParseTools, [](ToolCatalogue& c, json& j) {
    ToolConfig::Validate(c.tools, c.rareThresholds);
    for (size_t i = 0; i < c.tools.size(); ++i) {
      j["tools"][i]["name"] = c.tools[i].name;
      // DataManager gives a tool missing from an old save its catalogue index as id, while a new
      // game uses _id; the two agree as long as _id equals the index.
      j["tools"][i]["_id"] = c.tools[i]._id;
    }
    for (size_t i = 0; i < c.rareThresholds.size(); ++i) j["rareThresholds"][i]["name"] = c.rareThresholds[i].name;
  });
}

void RegisterCoreCommands() {
  AuthorCommands::Register({"name-levels", "levels.json: name and number levels, chapters and difficulty profiles", NameLevels});
  AuthorCommands::Register({"gen-special-bonus", "levels.json: moneyBonus = baseCoin x 4 for every level", GenSpecialBonus});
  AuthorCommands::Register({"name-economy", "economy.json: name the combo entries, name and number the table rows", NameEconomy});
  AuthorCommands::Register({"gen-offline-earning", "economy.json: each marketing row's value = the row before x 1.1", GenOfflineEarning});
  AuthorCommands::Register({"name-tools", "tools.json: name and number the tools, name the rare thresholds", NameTools});
}

}  // namespace

void AuthorCommands::Register(AuthorCommand command) {
  auto& reg = Registry();
  // Replacing in place keeps the command's position in the list.
  for (auto& c : reg)
    if (c.name == command.name) {
      c = std::move(command);
      return;
    }
  reg.push_back(std::move(command));
}

const std::vector<AuthorCommand>& AuthorCommands::All() {
  static bool registered = false;
  if (!registered) {
    // Set before registering, so a call to All from within the registration returns the table as
    // it stands instead of recursing.
    registered = true;
    RegisterCoreCommands();
    RegisterPlayAuthorCommands();
  }
  return Registry();
}

// Null when no command has that exact name. The pointer refers into the table's vector, so a later
// Register can invalidate it.
const AuthorCommand* AuthorCommands::Find(std::string_view name) {
  for (const auto& c : All())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace game
