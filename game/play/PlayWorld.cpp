/*
 * Connects level play to the automation layer and supplies the ground collider. Registration loads
 * the content first and only then adds a script command and a snapshot member. Both look up the
 * current model through the game flow each time they run, so they follow level changes without
 * holding on to a model. The script command waits for an armed screw, presses the pointer, holds
 * it for a time computed from the wanted band and waits for the verdict.
 */
#include "game/play/PlayWorld.h"

#include <cmath>
#include <cstdio>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "game/core/GamePlayMananager.h"
#include "game/play/ModelGame.h"
#include "game/play/PlayContent.h"
#include "game/play/Screw.h"

namespace game {

using json = nlohmann::ordered_json;

namespace {

// Null when there is no flow or the flow has no model yet; callers must handle both.
ModelGame* CurrentModel() {
  auto* flow = GamePlayMananager::Current();
  return flow ? flow->ModelGame() : nullptr;
}

json Vec(const engine::Vector3& v) { return json::array({v.x, v.y, v.z}); }

json ModelSnapshot() {
  ModelGame* model = CurrentModel();
  if (!model) return nullptr;
  json parts = json::array();
  // Reports the model parts when the model lists them, otherwise its rigid bodies. A missing entry
  // is written as null, so the remaining positions keep their indices.
  if (!model->_modelParts.empty()) {
    for (const auto& p : model->_modelParts)
      parts.push_back(p ? Vec(p->transform()->position()) : json(nullptr));
  } else {
    for (const auto& rb : model->_rigidbodies)
      parts.push_back(rb ? Vec(rb->transform()->position()) : json(nullptr));
  }
  json j = json::object();
  j["current_state"] = model->CurrentState();
  j["stages"] = model->ObjectGameStates().size();
  j["done"] = model->IsDoneModel();
  j["fallen"] = model->IsFallen();
  j["parts"] = std::move(parts);
  return j;
}

// Held time for a band: the middle of its share of the drive.
double BandShare(const std::string& band, const ComboDTO& c, engine::ScriptContext& ctx) {
  if (band == "bad") return BandMiddle(TypeCombo::Bad, c.percentBad, c.percentGood);
  if (band == "good") return BandMiddle(TypeCombo::Good, c.percentBad, c.percentGood);
  if (band == "perfect") {
    if (static_cast<double>(c.percentBad) + c.percentGood >= 1.0) ctx.Fail("screw: this level has no Perfect band");
    return BandMiddle(TypeCombo::Perfect, c.percentBad, c.percentGood);
  }
  // Fail must not return: no return statement follows it here, and ScrewCommand reads args[0]
  // right after its own count check.
  ctx.Fail("screw: expected bad, good, perfect or over, got '" + band + "'");
}

void ScrewCommand(const engine::ScriptRunner::Args& args, engine::ScriptContext& ctx) {
  if (args.size() != 1 && args.size() != 3) ctx.Fail("screw: expected BAND [X Y]");
  const std::string& band = args[0];
  float x = engine::Screen::width() * 0.5f, y = engine::Screen::height() * 0.5f;
  if (args.size() == 3) {
    x = static_cast<float>(ctx.Number(args[1], "X"));
    y = static_cast<float>(ctx.Number(args[2], "Y"));
  }
  if (band != "over") {
    ComboDTO probe;
    BandShare(band, probe, ctx);  // a bad word fails before any time passes
  }
  if (!ctx.AdvanceUntil([] { return ArmedScrew() != nullptr; }, 10.0)) ctx.Fail("screw: no screw was armed within 10 s");
  // Frames pass while this is held and the screw may be destroyed meanwhile. Hence a Ref instead
  // of a raw pointer, and `judged` counts a vanished screw as finished.
  engine::Ref<Screw> screw(ArmedScrew());
  auto* flow = GamePlayMananager::I();
  // Copied before the press, so the waits below do not depend on the flow's state once the level
  // has ended.
  double duration = flow->LevelDifficult().duration;
  double tolerance = flow->LevelDifficult().tolerance;
  auto judged = [screw] { return !screw || !screw->_isActive; };

  ctx.PointerDown(x, y);
  ctx.Frames(1);  // the press frame: nothing moves yet
  if (band == "over") {
    // Held on until the screw is taken as over-driven, then let go (nothing is judged then).
    bool lost = ctx.AdvanceUntil(judged, duration + tolerance + 2.0);
    ctx.PointerUp();
    ctx.Frames(1);
    if (!lost) ctx.Fail("screw: the over-driven screw did not end the level");
    return;
  }
  // Converts the share of the drive into frames at 60 per second, using the screw's own
  // percentages. A share of 0.5 of a 2 s drive is held for 60 frames.
  int held = static_cast<int>(std::lround(BandShare(band, screw->_comboDTO, ctx) * duration * 60.0));
  ctx.Frames(held);
  ctx.PointerUp();
  if (!ctx.AdvanceUntil(judged, 2.0)) ctx.Fail("screw: the release was not judged");
}

}  // namespace

Screw* ArmedScrew() {
  ModelGame* model = CurrentModel();
  if (!model) return nullptr;
  int i = model->CurrentState();
  const auto& stages = model->ObjectGameStates();
  // Rejects an index outside the stage list, including one equal to its size.
  if (i < 0 || i >= static_cast<int>(stages.size())) return nullptr;
  Screw* screw = stages[static_cast<size_t>(i)].screw.Get();
  if (!screw || !screw->_isActive || !screw->_isRelease || !screw->gameObject()->activeInHierarchy()) return nullptr;
  return screw;
}

// With percentBad 0.3 and percentGood 0.4 the middles are 0.15 for Bad, 0.3 + 0.2 = 0.5 for Good
// and (0.7 + 1) / 2 = 0.85 for Perfect.
double BandMiddle(TypeCombo band, double percentBad, double percentGood) {
  switch (band) {
    case TypeCombo::Bad: return percentBad / 2.0;
    case TypeCombo::Good: return percentBad + percentGood / 2.0;
    case TypeCombo::Perfect: return (percentBad + percentGood + 1.0) / 2.0;
    case TypeCombo::None: break;
  }
  return 1.0;
}

bool RegisterPlay(const engine::AppConfig& config) {
  std::string error;
  // Comes before the registrations, so a content error leaves neither the command nor the snapshot
  // member registered.
  if (!PlayContent::Load(config.contentDir, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  engine::ScriptRunner::RegisterCommand("screw", ScrewCommand);
  engine::Snapshot::Register("model", ModelSnapshot);
  return true;
}

void BuildPlayWorld(engine::Transform* plane) {
  auto* ground = engine::GameObject::Create("Ground");
  if (plane) ground->transform()->SetParent(plane, false);
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize({60.f, 1.f, 60.f});
  // Half the box's height of 1 below the origin puts its top face at local y = 0, level with the
  // ground object itself. Changing the height means changing this offset too.
  box->SetCenter({0.f, -0.5f, 0.f});
}

}  // namespace game
