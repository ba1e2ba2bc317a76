/*
 * Registers the author commands that check the content folder, draw a contact sheet, or work out
 * screw values and store them in the product files. The screw commands differ in the function they
 * hand to OnProducts, which parses each product, builds its model in a freshly reset engine, runs
 * that function and copies the screws' values back into the JSON. Writing starts once the last
 * model has gone through. The commands defined here return 1 when the arguments, the products
 * folder or the settings store cannot be used, 2 when content is refused, and 0 otherwise.
 */
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/AuthorCommands.h"
#include "game/core/ContentReader.h"
#include "game/core/GameContent.h"
#include "game/play/ModelGame.h"
#include "game/play/PlayContent.h"
#include "game/play/Screw.h"
#include "game/play/WorldContent.h"
#include "game/scenes/ContactSheet.h"
#include "game/services/ServicesConfig.h"

namespace game {

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Gives the [x, y, z] array form that PlayContent::ParseProduct reads back, so a file rewritten by
// a command can be loaded again.
json Vec(const engine::Vector3& v) {
  return json::array({ContentReader::FloatNumber(v.x), ContentReader::FloatNumber(v.y), ContentReader::FloatNumber(v.z)});
}

/// The product files named in `args` (by name, without ".json"), or every one.
bool ProductFiles(const std::string& dir, const std::vector<std::string>& args, std::vector<fs::path>& out) {
  fs::path folder = fs::path(dir) / PlayContent::kProductsDir;
  if (args.empty()) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the files run, and the first broken
    // one get reported, in the same order each time.
    std::sort(out.begin(), out.end());
    if (ec) {
      std::cerr << folder.string() << ": cannot be read\n";
      return false;
    }
    return true;
  }
  // The extension is added here, so "pump" becomes pump.json in the products folder. Whether that
  // file exists is left to the reading in OnProducts.
  for (const auto& name : args) {
    // Names only: a product is a file of the products folder, never a path elsewhere.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.') {
      std::cerr << "not a product name: '" << name << "'\n";
      return false;
    }
    out.push_back(folder / (name + ".json"));
  }
  return true;
}

/// Builds each product, lets `op` work on its model, then writes the screws' values back; nothing
/// is written unless every file went through, so a broken file leaves the folder as it was.
template <class Op>
int OnProducts(const std::string& dir, const std::vector<std::string>& args, Op op) {
  std::vector<fs::path> files;
  if (!ProductFiles(dir, args, files)) return 1;
  // Holds the edited documents until all files have passed; the loop after this one is the only
  // place that writes.
  std::vector<std::pair<std::string, json>> results;
  for (const fs::path& f : files) {
    std::string file = f.string();
    try {
      json j = GameContent::ReadJson(file);
      // Parsing comes before any indexing into `j`: it proves that "stages" is an array and that
      // each entry has a "screw" object, which the write-back below takes for granted.
      ProductDef def = PlayContent::ParseProduct(j, file);
      engine::Engine::Reset();
      engine::GameObject* go = engine::Instantiate(PlayContent::ProductPrefab(f.stem().string(), std::move(def)));
      auto* model = go->GetComponent<ModelGame>();
      op(*model);
      const auto& stages = model->ObjectGameStates();
      // ProductPrefab adds one state per entry of "stages", in file order, so state i and
      // j["stages"][i] are the same screw.
      for (size_t i = 0; i < stages.size(); ++i) {
        Screw* screw = stages[i].screw.Get();
        // A reference into `j`, so the assignments edit the document in place and leave its other
        // fields alone. All four values are written whichever command runs, and a field the file
        // left out, such as "posDone", is added.
        json& s = j["stages"][i]["screw"];
        s["position"] = Vec(screw->transform()->localPosition());
        s["posDone"] = Vec(screw->_posDone);
        s["rotRobotArm"] = Vec(screw->RotRobotArm());
        s["rotDrillMachine"] = Vec(screw->RotDrillMachine());
      }
      // The reset comes after the values are copied into `j`, because the screws belong to the
      // engine state that it clears.
      engine::Engine::Reset();
      results.emplace_back(file, std::move(j));
    } catch (const ContentError& e) {
      engine::Engine::Reset();
      std::cerr << e.what() << "\n";
      return 2;
    }
  }
  for (const auto& [file, j] : results) {
    GameContent::WriteJson(file, j);
    std::cout << file << ": " << j["stages"].size() << " screws\n";
  }
  return 0;
}

int AutoPosDone(const std::string& dir, const std::vector<std::string>& args) {
  return OnProducts(dir, args, [](ModelGame& m) { m.GetPosDoneScrewAuto(); });
}

int AutoRotRobotArm(const std::string& dir, const std::vector<std::string>& args) {
  return OnProducts(dir, args, [](ModelGame& m) { m.AutoSetRotRobotArm(); });
}

int AutoRotDrillMachine(const std::string& dir, const std::vector<std::string>& args) {
  return OnProducts(dir, args, [](ModelGame& m) { m.AutoSetRotDrillMachine(); });
}

// A screw with no surface below it is reported and keeps its position and seat. The run goes on,
// the file is still written, and the exit code stays 0.
int AlignScrews(const std::string& dir, const std::vector<std::string>& args) {
  return OnProducts(dir, args, [](ModelGame& m) {
    for (const auto& s : m.ObjectGameStates()) {
      Screw* screw = s.screw.Get();
      if (!screw->AutoAlignWithModel())
        std::cerr << screw->gameObject()->name() << ": no surface within " << Screw::_lenghtRay << " below it\n";
      else
        screw->GetAutoPosDone();  // the seat follows the screw it belongs to
    }
  });
}

int LoadToolRotations(const std::string& dir, const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  std::string data;
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == "--data" && i + 1 < args.size()) {
      data = args[i + 1];
      // Takes out both the option and its value, so that what is left is product names only:
      // "--data saves pump" leaves "pump". A "--data" in last place has no value, is not matched
      // here, and ends in the message below.
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  if (data.empty()) {
    std::cerr << "load-tool-rotations: expected --data DIR (the folder of the stored settings)\n";
    return 1;
  }
  // The store has to be open while OnProducts runs, since the load functions are called from
  // inside it; it is closed once the last product is done.
  if (!engine::PlayerPrefs::Open(data)) return 1;
  int code = OnProducts(dir, args, [](ModelGame& m) {
    m.LoadRotRobotArm();
    m.LoadRotDrillMachine();
  });
  engine::PlayerPrefs::Close();
  return code;
}

// Every check the game makes at start-up, on the whole folder, without starting it. The three
// catalogue files are checked each on its own, so one run names each broken one; the effect and
// scenery files last, as at start-up.
int Validate(const std::string& dir, const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::cerr << "validate: takes no arguments, got '" << args[0] << "'\n";
    return 1;
  }
  std::vector<std::string> errors;
  GameContent content;
  // Each parser's result is dropped, as only a thrown ContentError matters here. The lambdas
  // capture nothing, which lets them convert to plain function pointers.
  const std::pair<const char*, void (*)(const json&, const std::string&)> files[] = {
      {GameContent::kLevelsFile, [](const json& j, const std::string& f) { GameContent::ParseLevels(j, f); }},
      {GameContent::kEconomyFile, [](const json& j, const std::string& f) { GameContent::ParseEconomy(j, f); }},
      {GameContent::kToolsFile, [](const json& j, const std::string& f) { GameContent::ParseTools(j, f); }},
  };
  for (const auto& [name, parse] : files) {
    const std::string path = dir + "/" + name;
    try {
      parse(GameContent::ReadJson(path), path);
    } catch (const ContentError& e) {
      errors.push_back(e.what());
    }
  }
  // The catalogues load first because PlayContent::Load compares its files with
  // GameContent::Current(). The || stops at the first failure, so `error` holds the message of the
  // load that failed.
  std::string error;
  // The models are checked against the catalogues, so they need the three to be whole.
  if (errors.empty() && (!GameContent::Current().Load(dir, error) || !PlayContent::Load(dir, error)))
    errors.push_back(error);
  if (errors.empty() && !WorldContent::Load(dir, error)) errors.push_back(error);
  // The services file stands on its own: checked whatever the others hold.
  if (!ServicesConfig::Load(dir, error)) errors.push_back(error);
  for (const auto& e : errors) std::cerr << e << "\n";
  if (!errors.empty()) return 2;
  std::cout << dir << ": content is valid\n";
  return 0;
}

}  // namespace

void RegisterPlayAuthorCommands() {
  AuthorCommands::Register({"validate", "every content check the game makes at start-up, on the whole folder", Validate});
  AuthorCommands::Register({"auto-pos-done", "products/*.json [NAME...]: each screw's seat 0.19 body lengths below it", AutoPosDone});
  AuthorCommands::Register({"align-screws", "products/*.json [NAME...]: each screw onto the surface below it, and its seat", AlignScrews});
  AuthorCommands::Register({"auto-rot-robot-arm", "products/*.json [NAME...]: robot-arm rotation of each screw from its angles", AutoRotRobotArm});
  AuthorCommands::Register({"auto-rot-drill-machine", "products/*.json [NAME...]: drill-machine rotation of each screw from its angles", AutoRotDrillMachine});
  AuthorCommands::Register({"contact-sheet", "OUT.png: every level's product and every tool in one picture (needs a display)",
                            [](const std::string& dir, const std::vector<std::string>& args) {
                              if (args.size() != 1) {
                                std::cerr << "contact-sheet: expected OUT.png\n";
                                return 1;
                              }
                              return ContactSheet::Write(dir, args[0]);
                            }});
  AuthorCommands::Register({"load-tool-rotations", "products/*.json --data DIR [NAME...]: tool rotations saved in the stored settings", LoadToolRotations});
}

}  // namespace game
