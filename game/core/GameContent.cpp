/*
 * Turns the three content JSON files into checked tables and hands them to the managers that use
 * them. Load takes each file through ReadJson and ParseText, which limit size and nesting, and
 * then through a Parse function that builds records with ContentReader; the first bad field ends
 * the load with a ContentError. The tables stay in the GameContent object until the Apply
 * overloads copy them into LevelManager, GameConfig and ToolConfig, so Load has to come first. The
 * authoring commands share the readers and parsers, and save through WriteJson.
 */
#include "game/core/GameContent.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/JsonText.h"
#include "engine/render/Material.h"
#include "game/core/ContentReader.h"
#include "game/core/LevelManager.h"
#include "game/economy/GameConfig.h"
#include "game/economy/ToolConfig.h"

namespace game {

using json = nlohmann::ordered_json;

// Checks fields one by one first, then the rules that span records: the first level, a profile for
// each difficulty in use, and the test level's range. Unknown keys are ignored.
LevelCatalogue GameContent::ParseLevels(const json& j, const std::string& file) {
  ContentReader r(file);
  r.Object(j, "");
  LevelCatalogue c;
  // Optional, like levelTest below: when the key is absent the catalogue keeps its default.
  if (j.contains("isTest")) c.isTest = r.Bool(j, "", "isTest");
  // At least one entry is demanded, so that levels[0] exists for the check after the loop and
  // size() - 1 below is not negative.
  const json& levels = r.Array(j, "", "levels", 1);
  const json& chapters = r.Array(j, "", "chapters", 1);
  const json& profiles = r.Array(j, "", "difficulties", 1);
  for (size_t i = 0; i < levels.size(); ++i) {
    std::string p = ContentReader::Index("levels", i);
    const json& e = r.Object(levels[i], p);
    LevelDTO l;
    l.name = r.String(e, p, "name");
    l.id = r.Int(e, p, "id", 0);
    l.modelGame = r.String(e, p, "modelGame", false);
    l.baseCoin = r.Double(e, p, "baseCoin", 0.0, 1e9);
    l.isSpecialLevel = r.Bool(e, p, "isSpecialLevel");
    l.moneyBonus = r.Int(e, p, "moneyBonus", 0);
    l.typeDifficult = r.Enum<TypeLevelDifficult>(e, p, "typeDifficult");
    c.levels.push_back(std::move(l));
  }
  // Level 0 must stay playable: chapter 0 starts unlocked and the search for a playable level ends there.
  if (c.levels[0].isSpecialLevel) r.Fail("levels[0].isSpecialLevel", "the first level must not be special");
  for (size_t i = 0; i < chapters.size(); ++i) {
    std::string p = ContentReader::Index("chapters", i);
    const json& e = r.Object(chapters[i], p);
    ChapterDTO ch;
    ch.name = r.String(e, p, "name");
    ch.costUnlock = r.Int(e, p, "costUnlock", 0);
    c.chapters.push_back(std::move(ch));
  }
  // Collects the types that have a profile. Levels can be checked against it only after the loop,
  // once the profiles have all been read.
  std::set<TypeLevelDifficult> seen;
  for (size_t i = 0; i < profiles.size(); ++i) {
    std::string p = ContentReader::Index("difficulties", i);
    const json& e = r.Object(profiles[i], p);
    LevelDifficult d;
    d.name = r.String(e, p, "name");
    d.type = r.Enum<TypeLevelDifficult>(e, p, "type");
    // The nested path makes errors read like difficulties[1].comboConfig.percentBad.
    std::string cp = ContentReader::Join(p, "comboConfig");
    const json& combo = r.Object(r.Member(e, p, "comboConfig"), cp);
    d.comboConfig.percentBad = r.Float(combo, cp, "percentBad", 0.0, 1.0);
    d.comboConfig.percentGood = r.Float(combo, cp, "percentGood", 0.0, 1.0);
    d.comboConfig.percentPerfect = r.Float(combo, cp, "percentPerfect", 0.0, 1.0);
    // A drive shorter than a fifth of a second cannot be judged by a hand; past ten seconds one attempt
    // drags on for minutes.
    d.duration = r.Float(e, p, "duration", kMinDuration, kMaxDuration);
    d.tolerance = r.Float(e, p, "tolerance", 0.0, kMaxTolerance);
    seen.insert(d.type);
    c.difficulties.push_back(std::move(d));
  }
  // If levels[3] is Hard and no profile is, the load fails at levels[3].typeDifficult. Without
  // this check a level could reach play with nothing to set its combo bands, duration and
  // tolerance.
  for (size_t i = 0; i < c.levels.size(); ++i)
    if (!seen.count(c.levels[i].typeDifficult))
      r.Fail(ContentReader::Index("levels", i) + ".typeDifficult",
             "no difficulty profile of type " + ToString(c.levels[i].typeDifficult));
  // An index into levels, not an id: with 24 levels it may be 0 to 23.
  if (j.contains("levelTest"))
    c.levelTest = r.Int(j, "", "levelTest", 0, static_cast<int64_t>(c.levels.size()) - 1);
  return c;
}

EconomyTables GameContent::ParseEconomy(const json& j, const std::string& file) {
  ContentReader r(file);
  r.Object(j, "");
  EconomyTables t;
  const json& rot = r.Object(r.Member(j, "", "rotMat"), "rotMat");
  t.rotMatColor = r.Color(rot, "rotMat", "color");
  const json& combos = r.Array(j, "", "comboConfigs", 1);
  // Records the bands met, so that a missing one can be named after the loop.
  std::set<TypeCombo> bands;
  for (size_t i = 0; i < combos.size(); ++i) {
    std::string p = ContentReader::Index("comboConfigs", i);
    const json& e = r.Object(combos[i], p);
    ComboConfigDTO c;
    c.name = r.String(e, p, "name");
    c.typeCombo = r.Enum<TypeCombo>(e, p, "typeCombo");
    c.color = r.Color(e, p, "color");
    c.colorUI = r.Color(e, p, "colorUI");
    c.icon = r.String(e, p, "icon");
    bands.insert(c.typeCombo);
    t.comboConfigs.push_back(std::move(c));
  }
  for (TypeCombo band : {TypeCombo::Bad, TypeCombo::Good, TypeCombo::Perfect})
    if (!bands.count(band)) r.Fail("comboConfigs", "no entry for the band " + ToString(band));

  // One reader for the three upgrade tables, whose rows share the fields name, level, value and
  // cost. Each table needs at least one row.
  auto rows = [&](const char* key, auto& out) {
    const json& a = r.Array(j, "", key, 1);
    for (size_t i = 0; i < a.size(); ++i) {
      std::string p = ContentReader::Index(key, i);
      const json& e = r.Object(a[i], p);
      // decltype(out) is a reference type, which has no members; decay_t strips the reference to
      // reach the vector's row type.
      typename std::decay_t<decltype(out)>::value_type row;
      row.name = r.String(e, p, "name");
      row.level = r.Int(e, p, "level");
      row.value = r.Float(e, p, "value", 0.0, 1e9);
      row.cost = r.Int(e, p, "cost", 0);
      out.push_back(std::move(row));
    }
  };
  rows("screwQualityConfig", t.screwQualityConfig);
  rows("moneyBonusConfig", t.moneyBonusConfig);
  rows("offlineEarningConfig", t.offlineEarningConfig);
  return t;
}

ToolCatalogue GameContent::ParseTools(const json& j, const std::string& file) {
  ContentReader r(file);
  r.Object(j, "");
  ToolCatalogue c;
  const json& tools = r.Array(j, "", "tools", 1);
  for (size_t i = 0; i < tools.size(); ++i) {
    std::string p = ContentReader::Index("tools", i);
    const json& e = r.Object(tools[i], p);
    ToolDTO t;
    t.name = r.String(e, p, "name");
    t._id = r.Int(e, p, "_id", 0);
    t._typeTool = r.Enum<TypeTool>(e, p, "_typeTool");
    t._typeDrill = r.Enum<TypeToolDrill>(e, p, "_typeDrill");
    t._toolDrill = r.String(e, p, "_toolDrill", false);
    t._icon = r.String(e, p, "_icon");
    t._percentPerfectPlus = r.Int(e, p, "_percentPerfectPlus", 0);
    t._isDefault = r.Bool(e, p, "_isDefault");
    t._isShowIcon = r.Bool(e, p, "_isShowIcon");
    t._cost = r.Int(e, p, "_cost", 0);
    // From here on the fields come in pairs, a flag and its value. Both are required even where
    // the flag is false.
    t.isConsucutiveDay = r.Bool(e, p, "isConsucutiveDay");
    t.valueConsucutiveDay = r.Int(e, p, "valueConsucutiveDay", 0);
    t.isCompleteLevel = r.Bool(e, p, "isCompleteLevel");
    t.valueCompleteLevel = r.Int(e, p, "valueCompleteLevel", 0);
    t.isPlayNewLevel = r.Bool(e, p, "isPlayNewLevel");
    t.valuePlayNewLevel = r.Int(e, p, "valuePlayNewLevel", 0);
    t.isUpgradeFeatures = r.Bool(e, p, "isUpgradeFeatures");
    t.valueUpgradeFeatures = r.Int(e, p, "valueUpgradeFeatures", 0);
    t.isUnlockChapter = r.Bool(e, p, "isUnlockChapter");
    t.valueUnlockChapter = r.Int(e, p, "valueUnlockChapter", 0);
    t.isUnlockSpecialLv = r.Bool(e, p, "isUnlockSpecialLv");
    t.valueUnlockSpecialLv = r.Int(e, p, "valueUnlockSpecialLv", 0);
    c.tools.push_back(std::move(t));
  }
  // A new game selects tool 0, so the player has to own it.
  if (!c.tools[0]._isDefault) r.Fail("tools[0]._isDefault", "the first tool must be a default tool");
  // The key must be present, but the list may be empty.
  const json& thresholds = r.Array(j, "", "rareThresholds", 0);
  for (size_t i = 0; i < thresholds.size(); ++i) {
    std::string p = ContentReader::Index("rareThresholds", i);
    const json& e = r.Object(thresholds[i], p);
    RareToolProgress t;
    t.name = r.String(e, p, "name");
    // Thresholds must rise strictly: 5, 10, 10 fails at rareThresholds[2].levelDone, because equal
    // neighbours leave a gap of zero.
    t.levelDone = r.Int(e, p, "levelDone", 0);
    // The reward bar divides by the gap between thresholds.
    if (i > 0 && t.levelDone <= c.rareThresholds.back().levelDone)
      r.Fail(p + ".levelDone", "must be greater than the threshold before it");
    c.rareThresholds.push_back(std::move(t));
  }
  return c;
}

// Refuses directories and other non-regular files before opening, then reads no more than one byte
// past the cap, whatever size the file reports.
json GameContent::ReadJson(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw ContentError(path + ": cannot be read");
  // If the size cannot be had, ec stays set and the code below falls back to a buffer of the cap
  // plus one byte.
  const auto bytes = std::filesystem::file_size(path, ec);
  if (!ec && bytes > kMaxFileBytes)
    throw ContentError(path + ": (root): is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot be read");
  // One byte past the size it claims: a file that grows while read is still caught by the cap.
  std::string text((ec ? kMaxFileBytes : static_cast<size_t>(bytes)) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short read is the normal case, since the buffer is a byte too long; gcount tells how much
  // really arrived.
  text.resize(static_cast<size_t>(in.gcount()));
  // The extra byte was filled, so the file has grown since it was measured. For a reported 100
  // bytes, 101 were read; reading goes on up to the cap plus one, which is enough for ParseText to
  // refuse a file that is too large. The subtraction cannot go below zero, as the reported size
  // was at most the cap.
  if (text.size() > bytes && !ec) {
    std::string more(kMaxFileBytes + 1 - text.size(), '\0');
    in.read(more.data(), static_cast<std::streamsize>(more.size()));
    text.append(more.data(), static_cast<size_t>(in.gcount()));
  }
  return ParseText(text, path);
}

json GameContent::ParseText(const std::string& text, const std::string& path) {
  // Repeated here because text may come from a file that grew, or straight from a caller. The
  // shift by 20 turns bytes into units of 1048576.
  if (text.size() > kMaxFileBytes)
    throw ContentError(path + ": (root): is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  // The checks walk nested parts recursively: a deep enough file would exhaust the stack.
  if (!engine::JsonNestingWithin(text, kMaxDepth))
    throw ContentError(path + ": (root): nests deeper than " + std::to_string(kMaxDepth) + " levels");
  // With exceptions off, a syntax error gives a discarded value, which becomes a ContentError like
  // the other failures.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) throw ContentError(path + ": (root): is not valid JSON");
  return j;
}

// Writes a neighbouring temporary file and renames it over the target, so a failed write leaves
// the old content in place. Being in the same directory keeps the rename on one file system.
void GameContent::WriteJson(const std::string& path, const json& j) {
  std::string text = j.dump(2) + "\n";
  std::string tmp = path + ".tmp";
  {
    // The inner block closes the stream before the rename; Windows would not move a file that is
    // still open.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw ContentError(path + ": cannot be written");
    out << text;
    // Flushed by hand so that a full disk shows in the check below; an error met in the destructor
    // would go unnoticed.
    out.flush();
    if (!out) throw ContentError(path + ": cannot be written");
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw ContentError(path + ": cannot be replaced");
  }
}

// On failure, error receives the message and the tables keep what they held before. Other
// exception types are not caught here.
bool GameContent::Load(const std::string& dir, std::string& error) {
  try {
    std::string lp = dir + "/" + kLevelsFile, ep = dir + "/" + kEconomyFile, tp = dir + "/" + kToolsFile;
    LevelCatalogue l = ParseLevels(ReadJson(lp), lp);
    EconomyTables e = ParseEconomy(ReadJson(ep), ep);
    ToolCatalogue t = ParseTools(ReadJson(tp), tp);
    // Stored only after all three files have parsed, so a fault in the tools file cannot leave new
    // levels beside old tools.
    levels = std::move(l);
    economy = std::move(e);
    tools = std::move(t);
    return true;
  } catch (const ContentError& err) {
    error = err.what();
    return false;
  }
}

// Copies, so the manager's tables can change without touching the content, and a later Load has no
// effect on it until Apply runs again.
void GameContent::Apply(LevelManager& m) const {
  m._isTest = levels.isTest;
  m._levelTest = levels.levelTest;
  m._levelDTOs = levels.levels;
  m._chapterDTOs = levels.chapters;
  m._levelDifficults = levels.difficulties;
}

void GameContent::Apply(GameConfig& g) const {
  // The file holds just a colour; the material is made from it here.
  g._rotMat = engine::Material::Make(economy.rotMatColor, "ScrewMaterial");
  g._comboConfigs = economy.comboConfigs;
  g._screwQualityConfig = economy.screwQualityConfig;
  g._moneyBonusConfig = economy.moneyBonusConfig;
  g.offlineEarningConfig = economy.offlineEarningConfig;
}

void GameContent::Apply(ToolConfig& t) const {
  t._toolsConfigs = tools.tools;
  t._rareToolConfig = tools.rareThresholds;
}

// One shared instance, made on the first call; its tables hold their defaults until a Load
// succeeds.
GameContent& GameContent::Current() {
  static GameContent content;
  return content;
}

}  // namespace game
